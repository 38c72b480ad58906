// The tutorial level, played through its pop-up pages with keys held across frames: the walking page at the
// start, each trigger's page on its first touch and put away by its own key or event, the first grave's
// three pages in turn, and a run from the start to the shrine that ends on the world map.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/level/Level.h"
#include "game/flow/level/ScoreCounter.h"
#include "game/flow/worldmap/WorldMap.h"
#include "game/objects/Shrine.h"
#include "game/objects/tutorial/TutorialTriggers.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/LevelSession.h"

namespace {

using namespace ZarkinVask;
using DEVizedu2::Vec2;

constexpr const char* TutorialLevel = "Resources/Levels/tutorial.qfl";
constexpr int Second = 60; // frames

bool visible(DEVizedu2::GameObject* node)
{
    const auto* look = node ? node->getComponent<DEVizedu2::GraphicsComponent>() : nullptr;
    return look && look->visible;
}

// The page picture is up: the scroll is open.
bool pageOpen(const TutorialScroll& scroll)
{
    return visible(scroll.content);
}

// Any part of the scroll is visible.
bool scrollShown(const TutorialScroll& scroll)
{
    return visible(scroll.leftRoller) || visible(scroll.paper) || visible(scroll.content);
}

struct TutorialScenarioTest : ::testing::Test {
    TutorialScenarioTest() : level(session.enterLevel(TutorialLevel)) {}

    Zarkin& hero() { return *Zarkin::instance; }
    Vec2& heroAt() { return hero().getComponent<DEVizedu2::TransformComponent>()->position; }
    template <class T>
    T* find(const char* type)
    {
        return dynamic_cast<T*>(session.findObject(type));
    }
    // The key held for that many frames, then released for two.
    void tap(int key, int frames = 4)
    {
        session.game.pressKey(key);
        session.frames(frames);
        session.game.releaseKey(key);
        session.frames(2);
    }
    void putHeroAt(Vec2 at)
    {
        heroAt() = at;
        session.frames(3);
    }
    // Frames until the condition holds, at most that many; the frames it took, or -1.
    int framesUntil(int most, const std::function<bool()>& condition)
    {
        for (int frame = 0; frame <= most; ++frame) {
            if (condition()) {
                return frame;
            }
            session.frames(1);
        }
        return -1;
    }

    testsupport::LevelSession session;
    Levels::Level& level;
};

TEST_F(TutorialScenarioTest, TheWalkingPageShowsAtTheStartAndGoesTwoSecondsAfterItOpensWhenTheHeroWalks)
{
    auto* begin = find<TriggerTutorialBegin>("TriggerTutorialBegin");
    ASSERT_NE(begin, nullptr);
    const TutorialScroll& page = *begin->scroll;
    session.frames(Second);
    EXPECT_FALSE(scrollShown(page));
    // A step right before the page is even up: its put-away waits behind the opening.
    tap(Zarkin::controls.right);
    const int appears = framesUntil(2 * Second, [&] { return scrollShown(page); });
    EXPECT_NEAR(60 + 6 + appears, 2 * Second, 3);
    const int opens = framesUntil(2 * Second, [&] { return pageOpen(page); });
    EXPECT_NEAR(opens, 72, 3); // 0.6 s of fade, then 0.6 s of rolling open
    // Two seconds after the opening began, which unveiled the page 0.6 s in.
    const int closes = framesUntil(3 * Second, [&] { return !pageOpen(page); });
    EXPECT_NEAR(closes, 84, 3);
    EXPECT_GE(framesUntil(2 * Second, [&] { return !scrollShown(page); }), 0);
}

// Each trigger: touched, its page opens; touched again nothing more; put away by its key or hit.
TEST_F(TutorialScenarioTest, EachTriggerShowsItsPageOnTheFirstTouchAndPutsItAwayOnItsOwnKeyOrEvent)
{
    struct Case {
        const char* type;
        std::function<const TutorialScroll&(DEVizedu2::GameObject*)> page;
        int dismissKey; // 0: an instrument hit; -1: by time alone
        int framesToClose; // after the dismissal (by time: after the page was unveiled, 0.6 s into the opening)
    };
    const auto scrollOf = [](auto* trigger) -> const TutorialScroll& { return *trigger->scroll; };
    const Case cases[] = {
        {"TriggerTutorialJump", [&](auto* o) -> const TutorialScroll& { return scrollOf(static_cast<TriggerTutorialJump*>(o)); },
         Zarkin::controls.jump1, 2 * Second},
        {"TriggerTutorialCollectable",
         [&](auto* o) -> const TutorialScroll& { return scrollOf(static_cast<TriggerTutorialCollectable*>(o)); }, -1,
         264},
        {"TriggerTutorialSwitchGhost",
         [&](auto* o) -> const TutorialScroll& { return scrollOf(static_cast<TriggerTutorialSwitchGhost*>(o)); },
         Zarkin::controls.switchRight, 2 * Second},
        {"TriggerTutorialCallback",
         [&](auto* o) -> const TutorialScroll& { return scrollOf(static_cast<TriggerTutorialCallback*>(o)); },
         Zarkin::controls.vaskRight, 2 * Second},
        {"TriggerTutorialLevelEnd",
         [&](auto* o) -> const TutorialScroll& { return scrollOf(static_cast<TriggerTutorialLevelEnd*>(o)); }, 0, 0},
    };
    for (const Case& c : cases) {
        DEVizedu2::GameObject* trigger = session.findObject(c.type);
        ASSERT_NE(trigger, nullptr) << c.type;
        const TutorialScroll& page = c.page(trigger);
        const Vec2 at = trigger->getComponent<DEVizedu2::TransformComponent>()->position;
        EXPECT_FALSE(scrollShown(page)) << c.type;
        if (c.dismissKey > 0) {
            tap(c.dismissKey); // before the first touch: nothing
        }
        putHeroAt({at.x, at.y - 10.0f});
        ASSERT_GE(framesUntil(3 * Second, [&] { return pageOpen(page); }), 0) << c.type;
        if (c.dismissKey == -1) {
            EXPECT_NEAR(framesUntil(6 * Second, [&] { return !pageOpen(page); }), c.framesToClose, 4) << c.type;
        } else {
            session.game.pressKey(c.dismissKey ? c.dismissKey : Zarkin::controls.vaskLeft);
            session.frames(3);
            session.game.releaseKey(c.dismissKey ? c.dismissKey : Zarkin::controls.vaskLeft);
            EXPECT_NEAR(framesUntil(3 * Second, [&] { return !pageOpen(page); }), c.framesToClose, 4) << c.type;
        }
        EXPECT_GE(framesUntil(4 * Second, [&] { return !scrollShown(page); }), 0) << c.type;
        // Out above it and falling in again: the page stays away.
        putHeroAt({at.x, at.y + 600.0f});
        session.frames(2 * Second);
        EXPECT_FALSE(scrollShown(page)) << c.type;
    }
}

TEST_F(TutorialScenarioTest, TheFirstGravesPagesFollowThePlayTheUseAndTheCallInTurn)
{
    auto* grave = find<TriggerTutorialFirstGrave>("TriggerTutorialFirstGrave");
    ASSERT_NE(grave, nullptr);
    const Vec2 at = grave->getComponent<DEVizedu2::TransformComponent>()->position;
    const ZarkinControls& keys = Zarkin::controls;
    tap(keys.vaskLeft); // before the touch: nothing
    EXPECT_FALSE(grave->firstDone);
    putHeroAt({at.x, at.y - 10.0f});
    ASSERT_GE(framesUntil(2 * Second, [&] { return pageOpen(*grave->graveScroll); }), 0);

    tap(keys.useGhost); // the use does nothing in the first stage
    EXPECT_FALSE(grave->firstDone);
    tap(keys.vaskLeft);
    EXPECT_TRUE(grave->firstDone);
    EXPECT_FALSE(grave->secondDone);
    EXPECT_GE(framesUntil(6 * Second, [&] { return pageOpen(*grave->useGhostScroll); }), 0);
    EXPECT_FALSE(pageOpen(*grave->graveScroll));

    tap(keys.vaskRight); // the instrument does nothing in the second stage
    EXPECT_FALSE(grave->secondDone);
    tap(keys.useGhost);
    EXPECT_TRUE(grave->secondDone);
    EXPECT_GE(framesUntil(6 * Second, [&] { return pageOpen(*grave->callbackScroll); }), 0);

    tap(keys.vaskBoth);
    EXPECT_TRUE(grave->thirdDone);
    EXPECT_GE(framesUntil(4 * Second, [&] { return !scrollShown(*grave->callbackScroll); }), 0);
}

// Walking right from the start, jumping where the way is blocked, the hero gathers the collectables on the
// way, reaches the shrine and breaks it; the level ends on the world map.
TEST_F(TutorialScenarioTest, TheTutorialCanBeWalkedFromTheStartToTheShrineAndEndsOnTheWorldMap)
{
    auto* shrine = find<Shrine>("Shrine");
    ASSERT_NE(shrine, nullptr);
    const ZarkinControls& keys = Zarkin::controls;
    session.game.pressKey(keys.right);
    float lastX = heroAt().x;
    for (int frame = 0; frame < 40 * Second && !shrine->playerInside; ++frame) {
        session.frames(1);
        if (frame % 20 == 19) {
            if (heroAt().x - lastX < 20.0f) {
                session.game.pressKey(keys.jump1);
                session.frames(15);
                session.game.releaseKey(keys.jump1);
            }
            lastX = heroAt().x;
        }
    }
    ASSERT_TRUE(shrine->playerInside) << heroAt().x;
    session.frames(20);
    session.game.releaseKey(keys.right);
    session.frames(20);
    EXPECT_GE(level.hud->scoreCounter.count, level.collectablesNeeded);
    for (int i = 0; i < 20 && !shrine->broken; ++i) {
        tap(keys.vaskLeft, 2);
    }
    ASSERT_TRUE(shrine->broken);
    EXPECT_GE(framesUntil(15 * Second, [&] { return dynamic_cast<WorldMap*>(session.state()) != nullptr; }), 0);
}

} // namespace
