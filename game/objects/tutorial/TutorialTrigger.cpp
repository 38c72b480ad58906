/*
 * Queues the steps of tutorial pages on the trigger's own action list, alternating calls with
 * waits, because a page's steps return before their animations end. It also offers tests for
 * player contacts and keys.
 */
#include "game/objects/tutorial/TutorialTrigger.h"

#include <string>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/ScriptActions.h"
#include "engine/core/InputEvents.h"
#include "game/objects/PlayerContact.h"
#include "game/player/hero/Zarkin.h"

namespace ZarkinVask {

namespace {

constexpr int StepLane = 0;

} // namespace

TutorialTrigger::TutorialTrigger()
{
    steps = new DEVizedu2::ActionComponent;
    addComponent(steps);
}

std::unique_ptr<TutorialScroll> TutorialTrigger::loadHiddenPage(const char* fileName)
{
    std::unique_ptr<TutorialScroll> page = TutorialScroll::load(std::string(PageFolder) + fileName);
    // A new page has its paper visible, so it is hidden before anything is queued.
    page->hide();
    return page;
}

void TutorialTrigger::queueCall(TutorialScroll& page, void (TutorialScroll::*step)())
{
    // The delegate keeps the page's address, so the page must outlive the queued call.
    steps->addAction(new DEVizedu2::CallFunc(DEVizedu2::Delegate<void()>(&page, step)), StepLane);
}

void TutorialTrigger::queueWait(float seconds)
{
    steps->addAction(new DEVizedu2::Wait(seconds, true), StepLane);
}

void TutorialTrigger::queueShow(TutorialScroll& page, float waitBeforeOpening, bool frameFirst)
{
    if (frameFirst) {
        queueCall(page, &TutorialScroll::showFrame);
    }
    queueCall(page, &TutorialScroll::appear);
    queueWait(waitBeforeOpening);
    queueCall(page, &TutorialScroll::open);
}

// With waits of 2, 0.6 and 0.6 seconds, the page closes at 2, starts fading at 2.6 and is hidden
// at 3.2.
void TutorialTrigger::queuePutAway(TutorialScroll& page, float waitBeforeClosing, float waitBeforeFading,
                                   float waitBeforeHiding)
{
    if (waitBeforeClosing > 0.0f) {
        queueWait(waitBeforeClosing);
    }
    queueCall(page, &TutorialScroll::close);
    queueWait(waitBeforeFading);
    queueCall(page, &TutorialScroll::disappear);
    queueWait(waitBeforeHiding);
    queueCall(page, &TutorialScroll::hide);
}

bool TutorialTrigger::touchedByPlayer(const DEVizedu2::Event* event) const
{
    return isPlayerContact(*this, event);
}

std::optional<int> TutorialTrigger::keyOf(const DEVizedu2::Event* event)
{
    if (!Zarkin::instance || !event) {
        return std::nullopt;
    }
    // The cast is unchecked, so pass keyboard events only.
    return static_cast<const DEVizedu2::KeyboardEvent*>(event)->key;
}

bool TutorialTrigger::isOneOf(int key, std::initializer_list<int> codes)
{
    for (const int code : codes) {
        // A code of -1 matches nothing, not even a key of -1.
        if (code != -1 && code == key) {
            return true;
        }
    }
    return false;
}

} // namespace ZarkinVask
