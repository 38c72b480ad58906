// The physics system's console commands "ddraw" and "phys", and their texts.

#include <cstdio>
#include <cstdlib>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/objects/Archetype.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/PhysicsSystem.h"

namespace DEVizedu2 {

namespace {

constexpr const char* Rule = "--------------------------------\n";

// Gives null for an event of another class, which both command handlers answer with their usage
// text. The words belong to the event, so the pointer must not outlive it.
const std::vector<std::string>* wordsOf(const Event* event)
{
    const auto* command = dynamic_cast<const ConsoleEvent*>(event);
    return command ? &command->words : nullptr;
}

// "0" or "1" into a switch; false for any other word.
bool readSwitch(const std::string& word, bool& out)
{
    // Any other word leaves out as it was, so a mistyped value does not change a setting.
    if (word == "0" || word == "1") {
        out = word == "1";
        return true;
    }
    return false;
}

} // namespace

void printDebugDrawUsage()
{
    std::printf("%s", Rule);
    std::printf("Usage: ddraw [type] [0 - off, 1 - on]\n");
    std::printf("Types:\n");
    std::printf("<none> - master drawing toggle\n");
    std::printf("kin    - kinematic drawing\n");
    std::printf("coll   - collider drawing\n");
    std::printf("cres   - collision result drawing\n");
    std::printf("ray    - ray drawing\n\n");
    std::printf("%s", Rule);
}

void printPhysicsUsage()
{
    std::printf("%s", Rule);
    std::printf("Usage: phys [command] [flags] [value]\n");
    std::printf("Commands:\n");
    std::printf("grav  [float gravity_amount] - Set gravity\n");
    std::printf("print [cl(collision layers)] - Print collision layer information\n");
    std::printf("print [coll]                 - Print collider layer information\n");
    std::printf("addcl [cl_name]              - Add collision layer\n");
    std::printf("rmcl  [cl_name]              - Remove collision layer\n");
    std::printf("%s", Rule);
}

// The words hold the arguments without the command name. One word sets the master switch; two
// words name a drawing type and its value, so "coll" and "1" turn collider drawing on.
void PhysicsSystem::onDebugDrawCommand(const Event* event)
{
    const std::vector<std::string>* words = wordsOf(event);
    bool understood = false;
    if (words && words->size() == 1) {
        understood = readSwitch((*words)[0], debugDraw.debugDrawEnabled);
    } else if (words && words->size() == 2) {
        const std::string& type = (*words)[0];
        // Stays null for an unknown type, which then ends in the usage text.
        bool* target = nullptr;
        if (type == "kin") {
            target = &debugDraw.drawKinematics;
        } else if (type == "coll") {
            target = &debugDraw.drawColliders;
        } else if (type == "cres") {
            target = &debugDraw.drawCollisionResults;
        } else if (type == "ray") {
            target = &debugDraw.drawRays;
        }
        // The null test must come first, since readSwitch writes through the reference.
        understood = target && readSwitch((*words)[1], *target);
    }
    if (!understood) {
        printDebugDrawUsage();
    }
    // The core keeps its own copy of the master switch, so it is brought into step here. After a
    // command that was not understood this only passes on the current value.
    if (Core::instance) {
        Core::instance->debugDraw = debugDraw.debugDrawEnabled;
    }
}

// Each command is matched with its exact number of words, so a missing or surplus word falls
// through to the usage text.
void PhysicsSystem::onPhysicsCommand(const Event* event)
{
    const std::vector<std::string>* words = wordsOf(event);
    if (!words || words->empty()) {
        printPhysicsUsage();
        return;
    }
    const std::vector<std::string>& w = *words;
    const std::string& command = w[0];
    // The comma has to be a word of its own. The words "grav", "-900", "," and "50" set y to -900
    // and x to 50: vertical comes first, and the two-word form leaves x alone.
    if (command == "grav" && (w.size() == 2 || (w.size() == 4 && w[2] == ","))) {
        // atof gives 0 for text that is not a number, so such a word sets this axis to 0. The
        // settings reach the collision manager with the next update that runs the collision pass.
        settings.gravity.y = static_cast<float>(std::atof(w[1].c_str()));
        std::printf("Gravity set to: %f\n", static_cast<double>(settings.gravity.y));
        if (w.size() == 4) {
            settings.gravity.x = static_cast<float>(std::atof(w[3].c_str()));
            std::printf("Gravity set to: %f\n", static_cast<double>(settings.gravity.x));
        }
    } else if (command == "print" && w.size() == 2 && w[1] == "cl") {
        printCollisionLayers();
    } else if (command == "print" && w.size() == 2 && w[1] == "coll") {
        printColliders();
    } else if (command == "addcl" && w.size() == 2) {
        // Passes the same flag that the constructor gives World, Player and Objects; the listing
        // afterwards shows which pairs resulted.
        collisionManager.addLayer(w[1], true);
        printCollisionLayers();
    } else if (command == "rmcl" && w.size() == 2) {
        // Tested before removeLayer is called, so the default layer gets its own message and is
        // not handed over for removal from here.
        if (w[1] == CollisionManager::DefaultLayerName) {
            std::printf("Cannot remove default layer!\n");
        } else if (collisionManager.removeLayer(w[1])) {
            std::printf("Collision layer \"%s\" removed.\n\n", w[1].c_str());
            printCollisionLayers();
        } else {
            std::printf("Collision layer \"%s\" not found!\n", w[1].c_str());
        }
    } else {
        printPhysicsUsage();
    }
}

void PhysicsSystem::printCollisionLayers() const
{
    std::printf("%s", Rule);
    std::printf("Collision Layers:\n\n");
    const auto& layers = collisionManager.layers;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        std::printf("Layer Name: %s(%i)\n", layers[i]->name.c_str(), layers[i]->id);
        std::printf(" -Collides With:");
        bool first = true;
        for (std::size_t j = 0; j < layers.size(); ++j) {
            // The pair is looked up by position in the list, not by the printed id. The inner loop
            // also visits the layer itself, so a layer that collides with its own kind lists its
            // own name.
            if (!collisionManager.layersPair(static_cast<int>(i), static_cast<int>(j))) {
                continue;
            }
            // The comma goes before every name but the first, so none is left at the end of the
            // line.
            if (!first) {
                std::printf(",");
            }
            std::printf(" %s", layers[j]->name.c_str());
            first = false;
        }
        std::printf("\n\n");
    }
    std::printf("%s", Rule);
}

// Rows follow the buckets and, within each, the order of its colliders, so colliders of one bucket
// appear together.
void PhysicsSystem::printColliders() const
{
    std::printf("%s", Rule);
    std::printf("Colliders:\n\n");
    std::printf("Collision Layer              | ID  | OwnerAchetype\n");
    for (const LayerBucket& bucket : collisionManager.buckets) {
        for (const ColliderComponent* collider : bucket.colliders) {
            // A collider without an owner or archetype is still listed, with an empty last column.
            const std::string archetype =
                collider->owner && collider->owner->archetype ? collider->owner->archetype->name : std::string();
            // snprintf cuts a row that does not fit and still ends it with a zero. The 25 in the
            // format is a minimum width, so a longer layer name pushes the later columns right
            // instead of being cut.
            char line[512];
            std::snprintf(line, sizeof line, "%-25s(%i) | %-3i | %s", collider->layerName.c_str(), collider->layerId,
                          collider->objectId(), archetype.c_str());
            // Printed through "%s", so a percent sign in a layer or archetype name stays plain
            // text.
            std::printf("%s\n", line);
        }
    }
    std::printf("%s", Rule);
}

} // namespace DEVizedu2
