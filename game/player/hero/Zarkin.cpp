/*
 * Sets up the player and ties it to its state machine. The constructor publishes the live
 * instance, makes the machine, loads the resources and reads the settings; initialize later
 * applies the terminal velocity to the body and records the box's offsets. Some settings land in
 * static members, which are shared and read again with each new player. From then on update
 * refreshes the selection, and the end of an animation can lead from CuteIdle back to Idle.
 */
#include "game/player/hero/Zarkin.h"


#include "engine/actions/ActionComponent.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/physics/Shapes.h"
#include "engine/serialization/GameSettings.h"
#include "engine/serialization/Serializer.h"
#include "engine/serialization/Vec2Json.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/states/ZarkinStateMachine.h"

namespace ZarkinVask {

namespace {

// Constructing this object at program start registers the class under PlayerTypeName.
const DEVizedu2::TypeRegistration<Zarkin> registration(PlayerTypeName);

DEVizedu2::Physics::Box* boxOf(const Zarkin* player)
{
    const DEVizedu2::ColliderComponent* collider = colliderOf(player);
    if (!collider || !collider->shape || collider->shape->kind != DEVizedu2::Physics::ShapeKind::Box) {
        return nullptr;
    }
    return static_cast<DEVizedu2::Physics::Box*>(collider->shape);
}

} // namespace

// Set by the constructor and cleared by the destructor, so code that uses it has to allow for
// null, as spawnWaterDrips does.
Zarkin* Zarkin::instance = nullptr;
ZarkinControls Zarkin::controls;
DEVizedu2::Vec2 Zarkin::turtleColliderScale;
DEVizedu2::Vec2 Zarkin::turtleColliderPos;
DEVizedu2::Vec2 Zarkin::turtleLandColliderScale;
DEVizedu2::Vec2 Zarkin::turtleLandColliderPos;
DEVizedu2::Vec2 Zarkin::ghostFollowOffset;
float Zarkin::collectionRadius = 0.0f;
DEVizedu2::Vec2 Zarkin::ownBoxScaleOffset;
DEVizedu2::Vec2 Zarkin::ownBoxPositionOffset;
ZarkinResources Zarkin::resources;

Zarkin::Zarkin()
{
    instance = this;
    // Built before the resources and settings are loaded, so the machine's constructor must not
    // depend on them.
    stateMachine = new ZarkinStateMachine(this);
    addComponent(stateMachine);
    connect(DEVizedu2::EndOfAnimationEventName, DEVizedu2::EventHandler(this, &Zarkin::onAnimationEnd));
    resources.load();
    readSettings();
}

Zarkin::~Zarkin()
{
    // Whichever player goes, the live one is gone with it: a level holds one player.
    instance = nullptr;
}

void Zarkin::readSettings()
{
    DEVizedu2::GameSettings settings;
    // Without keys everything keeps its present value: a new player's own members their initial
    // ones, the static members whatever an earlier player read.
    if (!settings.holdsKeys()) {
        return;
    }
    // The reader is reached through the local settings object, so no reference to it should be
    // kept past this function.
    DEVizedu2::VirtualReader& reader = settings.reader();
    controls.read(reader);
    reader.read("Zarkin_MoveForce", moveForce);
    reader.read("Zarkin_JumpForce", jumpForce);
    reader.read("Zarkin_ThrowForce", throwForce);
    reader.read("Turtle_SwimSpeed", turtleSwimSpeed);
    reader.read("Ghost_InventoryControls", inventoryControls);
    using DEVizedu2::readVec2;
    readVec2(reader, "Turtle_ColliderScale", turtleColliderScale);
    readVec2(reader, "Turtle_ColliderPos", turtleColliderPos);
    readVec2(reader, "Turtle_LandColliderScale", turtleLandColliderScale);
    readVec2(reader, "Turtle_LandColliderPos", turtleLandColliderPos);
    readVec2(reader, "Zarkin_TerminalVelocity", terminalVelocity);
    readVec2(reader, "Turtle_TerminalVelocity", turtleTerminalVelocity);
    readVec2(reader, "Ghost_FollowOffset", ghostFollowOffset);
    reader.read("Zarkin_CollectionRadius", collectionRadius);
}

void Zarkin::initialize()
{
    addComponent(new DEVizedu2::ActionComponent);
    // The setting was read in the constructor, so terminalVelocity is ready by now; a player
    // without a body skips this.
    if (DEVizedu2::KinematicsComponent* body = bodyOf(this)) {
        body->terminalVelocity = terminalVelocity;
    }
    // Records the offsets before setBoxOffsets can overwrite them; taken later, they could be
    // those of a changed box. Without a box the static values stay as they were.
    if (const DEVizedu2::Physics::Box* box = boxOf(this)) {
        ownBoxScaleOffset = box->scaleOffset;
        ownBoxPositionOffset = box->positionOffset;
    }
}

void Zarkin::update(float)
{
    updateSelection();
}

void Zarkin::onAnimationEnd(const DEVizedu2::Event* event)
{
    // The sender is compared as a bare address, so the cast picks the GameObject base explicitly,
    // as vaskHit does when it posts its event.
    const void* self = static_cast<DEVizedu2::GameObject*>(this);
    // Ends of other objects' animations are ignored, and so are the player's own in any state but
    // CuteIdle, so another state that should end with its animation needs its own handling.
    if (event->sender != self || !stateMachine || stateMachine->currentState != ZarkinStateMachine::CuteIdle) {
        return;
    }
    stateMachine->changeState(ZarkinStateMachine::Idle, 0.0f);
}

} // namespace ZarkinVask
