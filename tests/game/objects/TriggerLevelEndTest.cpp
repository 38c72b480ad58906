/*
 * Checks when the level-end trigger reports that the player holds a ghost for each grave. SetUp
 * loads a level with a player, two graves, a crate and the trigger, and the tests then dispatch
 * contact events by id. A contact start with the trigger counts the graves, so ghosts are added
 * before the contact whose result is checked.
 */
#include "game/objects/TriggerLevelEnd.h"

#include <gtest/gtest.h>

#include "engine/core/EventSystem.h"
#include "engine/physics/CollisionEvent.h"
#include "game/player/ghosts/BaseGhost.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/LevelSession.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace DEVizedu2;
using namespace ZarkinVask;

struct TriggerLevelEndTest : ::testing::Test {
    void SetUp() override
    {
        // The two empty instances make two graves. The trigger stands far off at (5000, 5000), so
        // that no contact of its own has counted them before the tests send theirs.
        session.enterLevel(folder.write("level.qfl", R"({"Objects": [
            {"Type": "tests/support/levels/Hero.qfo", "Instances": [{}]},
            {"Type": "tests/support/levels/Grave.qfo", "Instances": [{}, {}]},
            {"Type": "tests/support/objects/Crate.qfo", "Instances": [{}]},
            {"Type": "Resources/Objects/TriggerLevelEnd.qfo",
             "Instances": [{"Transform": {"Position": {"x": 5000, "y": 5000}}}]}]})"));
        session.frames(1);
        trigger = dynamic_cast<TriggerLevelEnd*>(session.findObject("TriggerLevelEnd"));
        crate = session.findObject("Crate");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers unchecked.
        ASSERT_NE(trigger, nullptr);
        ASSERT_NE(crate, nullptr);
        ASSERT_NE(Zarkin::instance, nullptr);
    }
    void contact(const char* name, unsigned a, unsigned b)
    {
        CollisionEvent event(name, nullptr, static_cast<int>(a), static_cast<int>(b), {}, 0.0f);
        EventSystem::dispatchNow(&event);
    }

    testsupport::TempFolder folder;
    testsupport::LevelSession session;
    TriggerLevelEnd* trigger = nullptr;
    GameObject* crate = nullptr;
};

TEST_F(TriggerLevelEndTest, ContactsOfOtherBodiesChangeNothing)
{
    contact(CollisionStartEvent, crate->id, Zarkin::instance->id);
    EXPECT_EQ(trigger->graveCount, 0u);
    contact(CollisionStartEvent, crate->id, trigger->id);
    EXPECT_EQ(trigger->graveCount, 2u); // a contact with the trigger counts the graves
    EXPECT_FALSE(trigger->allGathered);
}

TEST_F(TriggerLevelEndTest, ThePlayerHoldingAGhostPerGraveHasGatheredAllUntilItLeaves)
{
    BaseGhost first;
    BaseGhost second;
    first.kind = GhostKind::Sticky;
    second.kind = GhostKind::Sticky;
    Zarkin::instance->addGhost(&first);
    // One ghost for two graves is too few; the second ghost and a new contact make it two for two.
    contact(CollisionStartEvent, trigger->id, Zarkin::instance->id);
    EXPECT_FALSE(trigger->allGathered);

    Zarkin::instance->addGhost(&second);
    contact(CollisionStartEvent, Zarkin::instance->id, trigger->id);
    EXPECT_TRUE(trigger->allGathered);
    // The crate's leaving must not reset the flag; only the end of the player's own contact does.
    contact(CollisionEndEvent, crate->id, trigger->id);
    EXPECT_TRUE(trigger->allGathered);
    contact(CollisionEndEvent, trigger->id, Zarkin::instance->id);
    EXPECT_FALSE(trigger->allGathered);
    // The slots point at ghosts on this test's stack, which are gone before the fixture tears down
    // the session, so the pointers must be removed first.
    for (auto& slot : Zarkin::instance->slotGhosts) {
        slot.clear(); // the ghosts are this test's, not the factory's
    }
}

} // namespace
