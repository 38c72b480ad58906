/*
 * Plays a small level with a player, the camera area and a crate, and checks when the level's
 * camera override goes on and off. play loads the level and runs one frame; enter and leave then
 * dispatch contact events by object id, so the physics is not needed. One case instead places the
 * game's own player in the area and lets the physics raise the contacts. play must come first,
 * since the contact helpers read the ids of the current player and area. The results are read from
 * the level: cameraOverride, overrideTarget and overrideZoom.
 */
#include "game/objects/HillCamera.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/EventSystem.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/TransformComponent.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/physics/CollisionEvent.h"
#include "game/flow/level/Level.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/LevelSession.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace DEVizedu2;
using namespace ZarkinVask;

constexpr const char* Hero = R"({"Type": "tests/support/levels/Hero.qfo", "Instances": [{}]})";
// The game's own player, whose body touches the area through the physics.
constexpr const char* BodiedHero = R"({"Type": "Resources/Zarkin/Zarkin.qfo", "Instances": [{}]})";
constexpr const char* Crate = R"({"Type": "tests/support/objects/Crate.qfo", "Instances": [{}]})";

struct HillCameraTest : ::testing::Test {
    HillCamera& play(float x, float y, const char* hero = Hero)
    {
        // The closing braces end the position, the transform and the instance, then the instance
        // list and the type entry.
        const std::string hill = R"({"Type": "Resources/Objects/HillCamera.qfo", "Instances": [{"Transform": )"
                                 R"({"Position": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) +
                                 "}}}]}";
        const std::string text = std::string(R"({"Objects": [)") + hero + ", " + hill + ", " + Crate + "]}";
        level = &session.enterLevel(folder.write("level.qfl", text));
        session.frames(1);
        hillCamera = dynamic_cast<HillCamera*>(session.findObject("HillCamera"));
        // ASSERT_ macros need a function that returns void, so this helper, which returns a
        // reference, uses EXPECT_.
        EXPECT_NE(hillCamera, nullptr);
        EXPECT_NE(Zarkin::instance, nullptr);
        return *hillCamera;
    }
    void contact(const char* name, unsigned a, unsigned b)
    {
        // The event can live on the stack because dispatchNow runs the handlers before it returns;
        // the tests check the outcome with no frame in between.
        CollisionEvent event(name, nullptr, static_cast<int>(a), static_cast<int>(b), {}, 0.0f);
        EventSystem::dispatchNow(&event);
    }
    // enter names the player first and leave names the area first, so the handler has to accept
    // the two ids in either order.
    void enter() { contact(CollisionStartEvent, Zarkin::instance->id, hillCamera->id); }
    void leave() { contact(CollisionEndEvent, hillCamera->id, Zarkin::instance->id); }

    // Members are destroyed in reverse order, so the session ends before the folder that holds its
    // level file.
    testsupport::TempFolder folder;
    testsupport::LevelSession session;
    Levels::Level* level = nullptr;
    HillCamera* hillCamera = nullptr;
};

TEST_F(HillCameraTest, TheCameraLockAndTheCherryTreeAreRegisteredWithConstructors)
{
    for (const char* name : {"HillCamera", "SakuraTree"}) {
        const TypeRecord* record = TypeRegistry::findType(name);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_TRUE(record->hasConstructor()) << name;
    }
}

TEST_F(HillCameraTest, ThePhysicsOfAPlayerStandingInTheAreaLocksTheCameraAndTheFollowResumesOutside)
{
    play(0.0f, 0.0f, BodiedHero);
    // No contact is sent by hand here: these frames give the physics time to find the overlap at
    // the origin.
    session.frames(2);
    EXPECT_TRUE(level->cameraOverride);
    EXPECT_FLOAT_EQ(level->overrideTarget.x, 6100.0f);

    // The player is moved by setting its position, so the lock is released only once the physics
    // sees that the contact has ended.
    Zarkin::instance->getComponent<TransformComponent>()->position = {5000.0f, 0.0f};
    session.frames(2);
    EXPECT_FALSE(level->cameraOverride);
}

TEST_F(HillCameraTest, TheAreaIsNeverDrawn)
{
    play(3000.0f, 0.0f);
    const auto* graphics = hillCamera->getComponent<GraphicsComponent>();
    ASSERT_NE(graphics, nullptr); // the archetype gives it a picture
    EXPECT_FALSE(graphics->visible);
}

TEST_F(HillCameraTest, ThePlayerEnteringHoldsTheCameraOnTheFixedViewWhereverTheAreaStands)
{
    // Each pass enters a new level and refreshes level and hillCamera. Both places must give the
    // same target and zoom, which shows that the view is not worked out from the area's position.
    for (const Vec2 at : {Vec2{3000.0f, 0.0f}, Vec2{-3000.0f, 800.0f}}) {
        SCOPED_TRACE(testing::Message() << "area at " << at.x << ", " << at.y);
        play(at.x, at.y);
        EXPECT_FALSE(level->cameraOverride);
        enter();
        EXPECT_TRUE(level->cameraOverride);
        EXPECT_FLOAT_EQ(level->overrideTarget.x, 6100.0f);
        EXPECT_FLOAT_EQ(level->overrideTarget.y, -1510.0f);
        EXPECT_FLOAT_EQ(level->overrideZoom, 0.25f);
        leave();
        EXPECT_FALSE(level->cameraOverride);
    }
}

TEST_F(HillCameraTest, EveryEntryReappliesTheFocusAndTheFirstLeavingReleasesIt)
{
    play(3000.0f, 0.0f);
    enter();
    level->overrideZoom = 1.0f; // something else moved the focus meanwhile
    // A second start while the lock is already held must write the focus again, bringing the zoom
    // from 1.0 back to 0.25.
    enter();
    EXPECT_FLOAT_EQ(level->overrideZoom, 0.25f);
    // Two entries and one leaving: if entries were counted, one would remain and the lock would
    // still hold.
    leave();
    EXPECT_FALSE(level->cameraOverride);
    leave(); // a second end changes nothing
    EXPECT_FALSE(level->cameraOverride);
}

TEST_F(HillCameraTest, ContactsOfOtherBodiesLeaveTheCameraAlone)
{
    play(3000.0f, 0.0f);
    const GameObject* crate = session.findObject("Crate");
    ASSERT_NE(crate, nullptr);
    // Each of these contacts has only one of the two ids that matter, so a handler that checked
    // just one of them would lock the camera.
    contact(CollisionStartEvent, crate->id, hillCamera->id);          // another body in the area
    contact(CollisionStartEvent, Zarkin::instance->id, crate->id);    // the player elsewhere
    EXPECT_FALSE(level->cameraOverride);

    enter();
    contact(CollisionEndEvent, hillCamera->id, crate->id); // the other body leaving keeps the lock
    EXPECT_TRUE(level->cameraOverride);
}

} // namespace
