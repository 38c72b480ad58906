/*
 * Answers player contacts, key events and instrument hits by queueing the steps that show or put
 * away tutorial pages. A handler does not move a page itself: it appends calls and waits to the
 * trigger's lane 0 and returns, and the page changes later as the lane runs. Since the lane works
 * through one step at a time, a put-away queued while its page is still opening waits until the
 * opening is finished. The flags therefore record what has been queued, not what is on screen.
 */
#include "game/objects/tutorial/TutorialTriggers.h"

#include "engine/actions/ActionComponent.h"
#include "engine/core/EventListener.h"
#include "engine/core/InputEvents.h"
#include "engine/core/InputSystem.h"
#include "engine/objects/TypeRegistry.h"
#include "game/player/hero/VaskmingEvent.h"
#include "game/player/hero/Zarkin.h"

namespace ZarkinVask {

namespace {

// These objects exist for their constructors, which run during static initialisation. The string
// is separate from the class name, so renaming a class does not change the name it is registered
// under.
const DEVizedu2::TypeRegistration<TriggerTutorialCallback> callbackRegistration("TriggerTutorialCallback");
const DEVizedu2::TypeRegistration<TriggerTutorialCollectable> collectableRegistration("TriggerTutorialCollectable");
const DEVizedu2::TypeRegistration<TriggerTutorialBegin> beginRegistration("TriggerTutorialBegin");
const DEVizedu2::TypeRegistration<TriggerTutorialFirstGrave> firstGraveRegistration("TriggerTutorialFirstGrave");
const DEVizedu2::TypeRegistration<TriggerTutorialJump> jumpRegistration("TriggerTutorialJump");
const DEVizedu2::TypeRegistration<TriggerTutorialLevelEnd> levelEndRegistration("TriggerTutorialLevelEnd");
const DEVizedu2::TypeRegistration<TriggerTutorialSwitchGhost> switchGhostRegistration("TriggerTutorialSwitchGhost");
const DEVizedu2::TypeRegistration<TriggerTutorialWorldMap> worldMapRegistration("TriggerTutorialWorldMap");

// The usual put-away: two seconds to read on, then the scroll rolls up and fades.
constexpr float ReadOnTime = 2.0f;
// Seconds. With ReadOnTime and two of these, a put-away closes its page 2.0 s after its turn on
// the lane comes, fades it at 2.6 s and hides it at 3.2 s.
constexpr float StepWait = 0.6f;

// Hands out a reference, so handlers compare against the bindings as they are at the moment of the
// event.
const ZarkinControls& keys()
{
    return Zarkin::controls;
}

// True for the left, right or both-hands instrument key; the ghost pages that wait for playing
// share this test.
bool isInstrumentKey(int key)
{
    return TutorialTrigger::isOneOf(key, {keys().vaskLeft, keys().vaskRight, keys().vaskBoth});
}

} // namespace

// -- Callback

TriggerTutorialCallback::TriggerTutorialCallback()
{
    connect(DEVizedu2::KeyTriggeredEvent, DEVizedu2::EventHandler(this, &TriggerTutorialCallback::onKeyTriggered));
    scroll = loadHiddenPage("TutorialCallback.qftut");
}

void TriggerTutorialCallback::onTrigger(const DEVizedu2::Event* event)
{
    // shown is never cleared, so later contacts are ignored and the page is shown once in the
    // trigger's life.
    if (!touchedByPlayer(event) || shown) {
        return;
    }
    // Set as soon as the steps are queued, so a key pressed while the page is still opening
    // already counts. Pressed 0.3 s after the touch, it lets the page open at 0.6 s, and the two
    // seconds of reading start from there.
    shown = true;
    queueShow(*scroll, StepWait);
}

void TriggerTutorialCallback::onKeyTriggered(const DEVizedu2::Event* event)
{
    const std::optional<int> key = keyOf(event);
    // The empty key must be ruled out first, because the last test dereferences it. A key pressed
    // before the contact is not remembered; the player has to press again once the page is queued.
    if (!key || !shown || done || !isInstrumentKey(*key)) {
        return;
    }
    queuePutAway(*scroll, ReadOnTime, StepWait, StepWait);
    done = true;
}

// -- Collectable

TriggerTutorialCollectable::TriggerTutorialCollectable()
{
    scroll = loadHiddenPage("TutorialCollectable.qftut");
}

void TriggerTutorialCollectable::onTrigger(const DEVizedu2::Event* event)
{
    if (!touchedByPlayer(event) || shown) {
        return;
    }
    shown = true;
    // Both halves go onto the lane together, so no key handler or done flag is needed. Counted
    // from the opening, the page closes after 5.0 s, fades at 6.0 s and is hidden at 7.5 s.
    queueShow(*scroll, 1.5f, true);
    queuePutAway(*scroll, 5.0f, 1.0f, 1.5f);
}

// -- Begin

TriggerTutorialBegin::TriggerTutorialBegin()
{
    connect(DEVizedu2::KeyTriggeredEvent, DEVizedu2::EventHandler(this, &TriggerTutorialBegin::onKeyTriggered));
    // Loaded without the hiding helper; initialize hides this page before it queues the showing.
    scroll = TutorialScroll::load(std::string(PageFolder) + "TutorialMovement.qftut");
}

void TriggerTutorialBegin::initialize()
{
    scroll->hide();
    // Holds back the whole lane: the page appears 2.0 s after the start and opens at 2.6 s.
    queueWait(2.0f);
    queueShow(*scroll, StepWait);
}

void TriggerTutorialBegin::onKeyTriggered(const DEVizedu2::Event* event)
{
    const std::optional<int> key = keyOf(event);
    // No shown flag is tested, so a press during the opening wait counts too; its put-away lines
    // up behind the opening.
    if (!key || !isOneOf(*key, {keys().left, keys().right})) {
        return;
    }
    queuePutAway(*scroll, ReadOnTime, StepWait, StepWait);
}

// -- FirstGrave

TriggerTutorialFirstGrave::TriggerTutorialFirstGrave()
{
    connect(DEVizedu2::KeyTriggeredEvent, DEVizedu2::EventHandler(this, &TriggerTutorialFirstGrave::onKeyTriggered));
    graveScroll = loadHiddenPage("TutorialFirstGrave.qftut");
    useGhostScroll = loadHiddenPage("TutorialUseGhost.qftut");
    // Comes from the same file as the page of TriggerTutorialCallback, but this trigger holds it
    // as an object of its own.
    callbackScroll = loadHiddenPage("TutorialCallback.qftut");
}

void TriggerTutorialFirstGrave::onTrigger(const DEVizedu2::Event* event)
{
    if (!touchedByPlayer(event) || shown) {
        return;
    }
    shown = true;
    queueShow(*graveScroll, StepWait);
}

void TriggerTutorialFirstGrave::onKeyTriggered(const DEVizedu2::Event* event)
{
    const std::optional<int> key = keyOf(event);
    if (!key) {
        return;
    }
    // The both-hands instrument key counts here while it is down this update, whichever key the event is
    // for: one event can then pass the first stage and the second.
    const bool firstStageKey = isOneOf(*key, {keys().vaskLeft, keys().vaskRight}) ||
                               (keys().vaskBoth != -1 && DEVizedu2::InputSystem::isKeyTriggered(keys().vaskBoth));
    // The three stages are separate tests in ascending order, not alternatives, and each reads the
    // flags the one before may just have set. Swapping them would change which stages a single
    // event can pass.
    if (firstStageKey && shown && !firstDone) {
        // Leaving and arriving pages share the lane, so they do not overlap: the grave page is
        // hidden at 3.2 s, only then does the next one appear, and it opens at 3.8 s.
        queuePutAway(*graveScroll, ReadOnTime, StepWait, StepWait);
        firstDone = true;
        queueShow(*useGhostScroll, StepWait);
    }
    // Using the ghost before the first stage is passed has no effect here and is not remembered.
    // Once it is passed, the key counts even if the use-ghost page is still waiting for its turn.
    if (shown && firstDone && !secondDone && isOneOf(*key, {keys().useGhost})) {
        queuePutAway(*useGhostScroll, ReadOnTime, StepWait, StepWait);
        secondDone = true;
        queueShow(*callbackScroll, StepWait);
    }
    // Here the event's own key must be an instrument key. An event for the use-ghost key while the
    // both-hands key is down can pass the first two stages, yet stops here unless the two actions
    // share a code.
    if (shown && firstDone && secondDone && !thirdDone && isInstrumentKey(*key)) {
        queuePutAway(*callbackScroll, ReadOnTime, StepWait, StepWait);
        thirdDone = true;
    }
}

// -- Jump

TriggerTutorialJump::TriggerTutorialJump()
{
    connect(DEVizedu2::KeyTriggeredEvent, DEVizedu2::EventHandler(this, &TriggerTutorialJump::onKeyTriggered));
    scroll = loadHiddenPage("TutorialJump.qftut");
}

void TriggerTutorialJump::onTrigger(const DEVizedu2::Event* event)
{
    if (!touchedByPlayer(event) || shown) {
        return;
    }
    shown = true;
    queueShow(*scroll, 1.5f);
}

void TriggerTutorialJump::onKeyTriggered(const DEVizedu2::Event* event)
{
    const std::optional<int> key = keyOf(event);
    // A jump before the contact is ignored, since shown is still false then.
    if (!key || !shown || !isOneOf(*key, {keys().jump1, keys().jump2})) {
        return;
    }
    // Slower than the usual put-away: close at 2.0 s, fade at 3.0 s, hidden at 4.5 s.
    queuePutAway(*scroll, ReadOnTime, 1.0f, 1.5f);
}

// -- LevelEnd

TriggerTutorialLevelEnd::TriggerTutorialLevelEnd()
{
    // Listens for the instrument hit itself rather than for a key, so the bindings play no part in
    // this trigger.
    connect(VaskmingEventName, DEVizedu2::EventHandler(this, &TriggerTutorialLevelEnd::onVaskming));
    scroll = loadHiddenPage("TutorialTouchShrine.qftut");
}

void TriggerTutorialLevelEnd::onTrigger(const DEVizedu2::Event* event)
{
    if (!touchedByPlayer(event) || shown) {
        return;
    }
    shown = true;
    queueShow(*scroll, StepWait, true);
}

void TriggerTutorialLevelEnd::onVaskming(const DEVizedu2::Event*)
{
    // The event's content is not read. The player test stands in for the one that keyOf makes in
    // the key handlers.
    if (!Zarkin::instance || !shown || done) {
        return;
    }
    // A zero first wait queues no wait at all, so the page closes as soon as the lane is free,
    // fades 0.6 s later and is hidden at 1.2 s.
    queuePutAway(*scroll, 0.0f, StepWait, StepWait);
    done = true;
}

// -- SwitchGhost

TriggerTutorialSwitchGhost::TriggerTutorialSwitchGhost()
{
    connect(DEVizedu2::KeyTriggeredEvent,
            DEVizedu2::EventHandler(this, &TriggerTutorialSwitchGhost::onKeyTriggered));
    scroll = loadHiddenPage("TutorialSwitchGhost.qftut");
}

void TriggerTutorialSwitchGhost::onTrigger(const DEVizedu2::Event* event)
{
    if (!touchedByPlayer(event) || shown) {
        return;
    }
    shown = true;
    queueShow(*scroll, StepWait);
}

void TriggerTutorialSwitchGhost::onKeyTriggered(const DEVizedu2::Event* event)
{
    const std::optional<int> key = keyOf(event);
    // Either switch direction will do. Setting done below keeps further switching from queueing
    // the put-away again.
    if (!key || !shown || done || !isOneOf(*key, {keys().switchLeft, keys().switchRight})) {
        return;
    }
    queuePutAway(*scroll, ReadOnTime, StepWait, StepWait);
    done = true;
}

// -- WorldMap

TriggerTutorialWorldMap::TriggerTutorialWorldMap()
{
    // Made straight from an image with a position and size, not from a page file. Both pages get
    // the same rectangle, so they would cover each other if shown together.
    firstScroll = std::make_unique<TutorialScroll>(
        TutorialScrollProperties{std::string(PageFolder) + "WorldMap1.png", PagePosition, PageSize});
    secondScroll = std::make_unique<TutorialScroll>(
        TutorialScrollProperties{std::string(PageFolder) + "WorldMap2.png", PagePosition, PageSize});
    firstScroll->hide();
    secondScroll->hide();
    connect(DEVizedu2::KeyTriggeredEvent, DEVizedu2::EventHandler(this, &TriggerTutorialWorldMap::onKeyTriggered));
}

TriggerTutorialWorldMap::~TriggerTutorialWorldMap()
{
    // A destructor's body runs before the members are destroyed, so the queue is emptied while
    // both pages still exist. The base's own clean-up would come too late, as it runs after the
    // pages are gone.
    steps->clear();
}

void TriggerTutorialWorldMap::onKeyTriggered(const DEVizedu2::Event* event)
{
    const std::optional<int> key = keyOf(event);
    if (!key) {
        return;
    }
    // The two tests are independent, each with its own flag and keys. With no first wait, a page
    // closes at once, fades after 1.0 s and is hidden at 2.5 s.
    if (firstShown && isOneOf(*key, {keys().up, keys().down, keys().left, keys().right})) {
        queuePutAway(*firstScroll, 0.0f, 1.0f, 1.5f);
    }
    if (secondShown && *key == EnterKey) {
        queuePutAway(*secondScroll, 0.0f, 1.0f, 1.5f);
    }
}

} // namespace ZarkinVask
