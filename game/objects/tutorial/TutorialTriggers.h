#pragma once
// The eight tutorial triggers. Each shows its page when the player first touches it (Begin when the level
// starts; WorldMap never) and puts it away when the player does what the page teaches or after a fixed time.

#include <memory>

#include "game/objects/tutorial/TutorialTrigger.h"

namespace ZarkinVask {

// "Call the ghost back": put away by an instrument key.
class TriggerTutorialCallback : public TutorialTrigger {
public:
    TriggerTutorialCallback();
    void onTrigger(const DEVizedu2::Event* event) override;
    void onKeyTriggered(const DEVizedu2::Event* event);

    std::unique_ptr<TutorialScroll> scroll;
    bool shown = false;
    bool done = false;
};

// The collectables: put away by time, queued with the showing.
class TriggerTutorialCollectable : public TutorialTrigger {
public:
    TriggerTutorialCollectable();
    void onTrigger(const DEVizedu2::Event* event) override;

    std::unique_ptr<TutorialScroll> scroll;
    bool shown = false;
};

// Walking: shown when the level starts, put away by Left or Right (each press queues it again).
class TriggerTutorialBegin : public TutorialTrigger {
public:
    TriggerTutorialBegin();
    void initialize() override;
    void onTrigger(const DEVizedu2::Event*) override {}
    void onKeyTriggered(const DEVizedu2::Event* event);

    std::unique_ptr<TutorialScroll> scroll;
};

// The first grave: play at it, use the ghost it gave, call the ghost back; one page per stage.
class TriggerTutorialFirstGrave : public TutorialTrigger {
public:
    TriggerTutorialFirstGrave();
    void onTrigger(const DEVizedu2::Event* event) override;
    void onKeyTriggered(const DEVizedu2::Event* event);

    std::unique_ptr<TutorialScroll> graveScroll;
    std::unique_ptr<TutorialScroll> useGhostScroll;
    std::unique_ptr<TutorialScroll> callbackScroll;
    bool shown = false;
    bool firstDone = false;
    bool secondDone = false;
    bool thirdDone = false;
};

// Jumping: put away by a jump key (each press queues it again).
class TriggerTutorialJump : public TutorialTrigger {
public:
    TriggerTutorialJump();
    void onTrigger(const DEVizedu2::Event* event) override;
    void onKeyTriggered(const DEVizedu2::Event* event);

    std::unique_ptr<TutorialScroll> scroll;
    bool shown = false;
};

// The shrine: put away at once by the first instrument hit after it showed.
class TriggerTutorialLevelEnd : public TutorialTrigger {
public:
    TriggerTutorialLevelEnd();
    void onTrigger(const DEVizedu2::Event* event) override;
    void onVaskming(const DEVizedu2::Event* event);

    std::unique_ptr<TutorialScroll> scroll;
    bool shown = false;
    bool done = false;
};

// Switching ghosts: put away by a switch key.
class TriggerTutorialSwitchGhost : public TutorialTrigger {
public:
    TriggerTutorialSwitchGhost();
    void onTrigger(const DEVizedu2::Event* event) override;
    void onKeyTriggered(const DEVizedu2::Event* event);

    std::unique_ptr<TutorialScroll> scroll;
    bool shown = false;
    bool done = false;
};

// Two world-map pages built in code and kept hidden: nothing shows them. Its key handler puts each away once
// its flag is set (the direction keys the first, Enter the second); nothing sets the flags.
class TriggerTutorialWorldMap : public TutorialTrigger {
public:
    static constexpr DEVizedu2::Vec2 PagePosition{-510.0f, 260.0f};
    static constexpr DEVizedu2::Vec2 PageSize{171.0f, 100.0f};
    static constexpr int EnterKey = 13;

    TriggerTutorialWorldMap();
    // Clears the action list before the pages go, so no queued step outlives them.
    ~TriggerTutorialWorldMap() override;
    void onTrigger(const DEVizedu2::Event*) override {}
    void onKeyTriggered(const DEVizedu2::Event* event);

    std::unique_ptr<TutorialScroll> firstScroll;
    std::unique_ptr<TutorialScroll> secondScroll;
    bool firstShown = false;
    bool secondShown = false;
};

} // namespace ZarkinVask
