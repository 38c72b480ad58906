// Collectable ghosts: touched by the player they fly into it and, 0.12 s later, raise the level's counter
// once and vanish.

#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/Label.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/sound/Sound.h"
#include "game/flow/level/Level.h"
#include "game/player/ghosts/CollectableGhost.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/GhostFixtures.h"
#include "tests/support/LevelSession.h"
#include "tests/support/TempFolder.h"

namespace {

using DEVizedu2::Vec2;
using testsupport::collision;
using testsupport::placeOf;
using ZarkinVask::CollectableGhost;
using ZarkinVask::Zarkin;

constexpr const char* CollectableArchetype = "Resources/Ghosts/CollectableGhost.qfo";

// A level without terrain: the player at the origin, collectables at (400, 0) and (-400, 0), and with
// `touching` one more on the player.
std::string levelText(const testsupport::TempFolder& folder, bool withPlayer, bool touching = false)
{
    // The hero's archetype is written to the same folder and its path becomes the type in the
    // level text. It is written even when no player is placed, which does no harm.
    const std::string hero = folder.write("Hero.qfo", testsupport::playerArchetypeText());
    // The text stops inside the instance list; the next statement closes it, with or without the
    // third collectable.
    std::string objects = R"({"Type": ")" + std::string(CollectableArchetype) + R"(", "Instances": [
        {"Transform": {"Position": {"x": 400, "y": 0}}}, {"Transform": {"Position": {"x": -400, "y": 0}}})";
    objects += touching ? R"(, {"Transform": {"Position": {"x": 0, "y": 0}}}]})" : "]}";
    if (withPlayer) {
        objects = R"({"Type": ")" + hero + R"(", "Instances": [{}]}, )" + objects;
    }
    return R"({"Objects": [)" + objects + "]}";
}

// touch calls onCollisionStart directly, without the event system, so the tests choose exactly
// which contact a collectable sees. Only the case of a player running into one leaves this to the
// physics.
class CollectableGhostTest : public ::testing::Test {
protected:
    // Runs no frame, so the collectables are still at the places given in the level text.
    void enter(bool withPlayer, bool touching = false)
    {
        level = &session.enterLevel(folder.write("level.qfl", levelText(folder, withPlayer, touching)));
    }
    // The x is compared exactly, which works only while the collectable stands where it was
    // placed. Once it has begun to fly it is no longer found here, so the tests fetch it first and
    // keep the pointer.
    CollectableGhost* collectableAt(float x)
    {
        for (const auto& [id, object] : session.game.core().objectFactory.objects) {
            auto* collectable = dynamic_cast<CollectableGhost*>(object);
            if (collectable && collectable->initialized && placeOf(*collectable).x == x) {
                return collectable;
            }
        }
        return nullptr;
    }
    void touch(CollectableGhost& collectable, int otherId, const char* name = DEVizedu2::CollisionStartEvent)
    {
        const auto contact = collision(name, collectable.id, static_cast<unsigned>(otherId));
        collectable.onCollisionStart(&contact);
    }
    ZarkinVask::ScoreCounter& counter() { return level->hud->scoreCounter; }

    testsupport::TempFolder folder;
    testsupport::LevelSession session;
    ZarkinVask::Levels::Level* level = nullptr;
};

TEST_F(CollectableGhostTest, ATouchedCollectableFliesToThePlayerAndCountsOnceAfterItsFlight)
{
    enter(true);
    CollectableGhost* collectable = collectableAt(400.0f);
    ASSERT_NE(collectable, nullptr);
    // The total comes from the two collectables placed in the level, before either is touched.
    ASSERT_EQ(counter().total, 2u);
    // The second touch arrives during the flight and must not lead to a second count.
    touch(*collectable, static_cast<int>(Zarkin::instance->id));
    touch(*collectable, static_cast<int>(Zarkin::instance->id));
    EXPECT_TRUE(collectable->collected);

    // Each update closes a growing share of the way; the count waits for the whole flight.
    float gap = (placeOf(*Zarkin::instance) - placeOf(*collectable)).length();
    int frames = 0;
    // Seven updates make 7 / 60 = 0.117 s, still short of 0.12, and the eighth makes 0.133 s, so
    // the loop runs eight times. The counter must still be zero in the last pass: it rises one
    // update later.
    while (collectable->flyElapsed < CollectableGhost::FlyDuration) {
        session.frames(1);
        ++frames;
        const float newGap = (placeOf(*Zarkin::instance) - placeOf(*collectable)).length();
        EXPECT_LT(newGap, gap);
        gap = newGap;
        EXPECT_EQ(counter().count, 0u);
    }
    EXPECT_EQ(frames, 8); // 0.12 s at 60 updates a second, counted over the frames
    // By the end of the flight, at least nine tenths of the 400 must be closed.
    EXPECT_LT(gap, 400.0f * 0.1f);
    // The id is copied now because the next frame removes the collectable, after which its pointer
    // must not be used.
    const unsigned id = collectable->id;
    session.frames(1);
    EXPECT_EQ(counter().count, 1u);
    EXPECT_EQ(counter().label->text, "1/2");
    EXPECT_EQ(session.game.core().objectFactory.getObject(id), nullptr);
    // Far longer than another flight, so a second count from the repeated touch would show up
    // here.
    session.frames(30);
    EXPECT_EQ(counter().count, 1u);
}

TEST_F(CollectableGhostTest, OnlyTheStartOfThePlayersTouchCollects)
{
    enter(true);
    CollectableGhost& collectable = *collectableAt(400.0f);
    CollectableGhost& other = *collectableAt(-400.0f);
    // Each contact fails in one way: the other body is a collectable, then the tile map, and then
    // it is the player but the contact is a continued one.
    touch(collectable, static_cast<int>(other.id));
    touch(collectable, static_cast<int>(DEVizedu2::TileMapObjectId));
    touch(collectable, static_cast<int>(Zarkin::instance->id), DEVizedu2::CollisionContinuedEvent);
    // The player touching another collectable.
    const auto elsewhere = collision(DEVizedu2::CollisionStartEvent, other.id, Zarkin::instance->id);
    collectable.onCollisionStart(&elsewhere);
    EXPECT_FALSE(collectable.collected);
    // Twenty frames outlast the flight of eight and the update that counts, so a wrongly started
    // flight would have raised the counter.
    session.frames(20);
    EXPECT_EQ(counter().count, 0u);
}

TEST_F(CollectableGhostTest, APlayerRunningIntoACollectableCollectsIt)
{
    enter(true, true);
    // The third collectable lies on the player, so the physics raises the contact by itself. The
    // frames cover the contact, the flight and the count.
    session.frames(30);
    EXPECT_EQ(counter().count, 1u);
    // The collectable at 400 is still there, so only the one that was touched has been taken.
    EXPECT_NE(collectableAt(400.0f), nullptr);
}

TEST_F(CollectableGhostTest, WithoutAPlayerATouchDoesNothing)
{
    enter(false);
    ASSERT_EQ(Zarkin::instance, nullptr);
    CollectableGhost& collectable = *collectableAt(400.0f);
    // The id does not matter, since there is no player whose id it could match.
    touch(collectable, 1);
    session.frames(20);
    EXPECT_FALSE(collectable.collected);
    EXPECT_EQ(counter().count, 0u);
}

} // namespace
