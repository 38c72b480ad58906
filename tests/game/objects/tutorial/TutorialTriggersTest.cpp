/*
 * Loads the three tutorial triggers into a level and sends them key presses and a hit, to check
 * that their handlers cope with a missing player. Both kinds of event go through the event system,
 * as in play, and afterwards the action count and the progress flags must be unchanged.
 */
#include "game/objects/tutorial/TutorialTriggers.h"

#include <gtest/gtest.h>

#include "engine/actions/ActionComponent.h"
#include "engine/core/EventSystem.h"
#include "engine/core/InputEvents.h"
#include "engine/objects/ObjectFactory.h"
#include "game/player/hero/VaskmingEvent.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/LevelSession.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace ZarkinVask;

// A level with no hero: the triggers' handlers find no player and change nothing, whatever the key.
TEST(TutorialTriggersTest, WithoutAPlayerTheKeyAndHitHandlersDoNothing)
{
    testsupport::TempFolder folder;
    testsupport::LevelSession session;
    session.enterLevel(folder.write("level.qfl", R"({"Objects": [
        {"Type": "Resources/Objects/TriggerTutorialBegin.qfo", "Instances": [{}]},
        {"Type": "Resources/Objects/TriggerTutorialFirstGrave.qfo", "Instances": [{}]},
        {"Type": "Resources/Objects/TriggerTutorialLevelEnd.qfo", "Instances": [{}]}]})"));
    ASSERT_EQ(Zarkin::instance, nullptr);
    auto* begin = dynamic_cast<TriggerTutorialBegin*>(session.findObject("TriggerTutorialBegin"));
    auto* grave = dynamic_cast<TriggerTutorialFirstGrave*>(session.findObject("TriggerTutorialFirstGrave"));
    auto* end = dynamic_cast<TriggerTutorialLevelEnd*>(session.findObject("TriggerTutorialLevelEnd"));
    ASSERT_TRUE(begin && grave && end);
    // Set by hand, so that the missing player, and not a trigger that has yet to be shown, is what
    // the handlers meet.
    grave->shown = true;
    end->shown = true;
    // The count is compared with its earlier value, not with zero, so actions queued while loading
    // do not matter.
    const int beforeBegin = begin->steps->actions->actionCount;
    for (const int key : {-1, 37, 39, 65, 68, 83, 87}) {
        DEVizedu2::KeyboardEvent press(DEVizedu2::KeyTriggeredEvent, nullptr, key);
        DEVizedu2::EventSystem::dispatchNow(&press);
    }
    // The hit carries no player either, so a handler cannot fall back on the one in the event.
    VaskmingEvent hit(nullptr, 0.0f, 0.0f);
    DEVizedu2::EventSystem::dispatchNow(&hit);
    EXPECT_EQ(begin->steps->actions->actionCount, beforeBegin);
    EXPECT_FALSE(grave->firstDone);
    EXPECT_FALSE(end->done);
}

} // namespace
