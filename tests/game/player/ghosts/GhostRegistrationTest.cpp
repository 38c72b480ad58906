// Level files name the ghost, grave and collectable classes through their archetypes' "Type": each must be
// registered, or the factory silently makes a plain object.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Archetype.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TypeRegistry.h"
#include "game/player/ghosts/CollectableGhost.h"
#include "game/player/graves/Grave.h"
#include "tests/support/PlayerWorld.h"

namespace {

// One row of the table below: the same class named three ways, so that a mismatch between
// registry, data file and C++ class shows up.
struct Registered {
    const char* type;
    const char* archetype; // a data file whose "Type" it is
    // A std::function so that rows can hold different instantiations of is<T> in one vector.
    std::function<bool(DEVizedu2::GameObject*)> isOfClass;
};

// dynamic_cast gives null for an object that is not a T, so the plain object the factory falls
// back to fails here. An object of a class derived from T would pass.
template <class T>
bool is(DEVizedu2::GameObject* object)
{
    return dynamic_cast<T*>(object) != nullptr;
}

TEST(GhostRegistrationTest, EveryGhostGraveAndCollectableClassIsMadeFromItsArchetype)
{
    using namespace ZarkinVask;
    const std::vector<Registered> classes = {
        {"StickyGhost", "Resources/Ghosts/StickyGhost.qfo", is<StickyGhost>},
        {"BombGhost", "Resources/Ghosts/BombGhost.qfo", is<BombGhost>},
        {"RocketGhost", "Resources/Ghosts/RocketGhost.qfo", is<RocketGhost>},
        {"TurtleGhost", "Resources/Ghosts/TurtleGhost.qfo", is<TurtleGhost>},
        {"BalloonGhost", "Resources/Ghosts/BalloonGhost.qfo", is<BalloonGhost>},
        {"StickyGrave", "Resources/Objects/StickyGrave.qfo", is<StickyGrave>},
        {"BombGrave", "Resources/Objects/BombGrave.qfo", is<BombGrave>},
        {"RocketGrave", "Resources/Objects/RocketGrave.qfo", is<RocketGrave>},
        {"TurtleGrave", "Resources/Objects/TurtleGrave.qfo", is<TurtleGrave>},
        {"BalloonGrave", "Resources/Objects/BalloonGrave.qfo", is<BalloonGrave>},
        {"CollectableGhost", "Resources/Ghosts/CollectableGhost.qfo", is<CollectableGhost>},
    };
    testsupport::PlayerWorld world;
    for (const Registered& entry : classes) {
        SCOPED_TRACE(entry.type);
        const DEVizedu2::TypeRecord* record = DEVizedu2::TypeRegistry::findType(entry.type);
        // An ASSERT because the record is dereferenced next. It leaves the whole test, so rows
        // after a missing type are not looked at.
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->hasConstructor());
        DEVizedu2::GameObject* object = DEVizedu2::ObjectFactory::instance->create(entry.archetype);
        ASSERT_NE(object, nullptr);
        // Ties the data file to the row: the "Type" read from the archetype must be the very name
        // that was looked up in the registry.
        EXPECT_EQ(object->archetype->type, entry.type);
        EXPECT_TRUE(entry.isOfClass(object));
    }
}

TEST(GhostRegistrationTest, EachGhostKindHasItsKindAndDormantAnimation)
{
    using namespace ZarkinVask;
    testsupport::PlayerWorld world;
    const std::vector<std::pair<const char*, GhostKind>> kinds = {
        {"Resources/Ghosts/StickyGhost.qfo", GhostKind::Sticky},
        {"Resources/Ghosts/BombGhost.qfo", GhostKind::Bomb},
        {"Resources/Ghosts/RocketGhost.qfo", GhostKind::Rocket},
        {"Resources/Ghosts/TurtleGhost.qfo", GhostKind::Turtle},
        {"Resources/Ghosts/BalloonGhost.qfo", GhostKind::Balloon}};
    for (const auto& [archetype, kind] : kinds) {
        SCOPED_TRACE(archetype);
        // The cast is unchecked, so a wrongly registered class would be read as a BaseGhost here.
        // The test above is what establishes the class.
        auto* ghost = static_cast<BaseGhost*>(DEVizedu2::ObjectFactory::instance->create(archetype));
        EXPECT_EQ(ghost->kind, kind);
        // Checked straight after creation, without a game step, so the animation has to be there
        // by the time the factory returns.
        EXPECT_NE(ghost->dormantAnimation, nullptr);
    }
}

} // namespace
