/*
 * Fixes the order and timing in which queued events reach their handlers, and what happens when
 * the set of handlers changes during a dispatch. Events go in through postEvent, an update hands
 * them to the registered probes, and each probe appends what it heard to a shared list that the
 * tests compare with the expected sequence. A queued event lives until the update after its
 * dispatch, which lets the tests recognise it by address. The later tests cover collision events,
 * which can also be heard per object id. A headless core has to exist while events are posted and
 * dispatched.
 */
#include "engine/core/EventSystem.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventAggregator.h"
#include "engine/physics/CollisionEvent.h"
#include "tests/support/EventProbe.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/ProbeState.h"

namespace {

using DEVizedu2::Event;
using DEVizedu2::EventSystem;
using DEVizedu2::postEvent;
using testsupport::EventProbe;
using testsupport::HeardEvent;
using testsupport::HeadlessCore;
using testsupport::TrackedEvent;
using Log = std::vector<std::string>;

constexpr float SubStep = 1.0f / 60.0f;

// Counts the handlers connected for a name as the distance between the two ends of its range, so a
// name connected twice counts twice and an unknown one gives 0. Handlers connected for an object
// id are kept apart, in objectListeners().
std::size_t registeredUnder(const std::string& name)
{
    auto [first, last] = EventSystem::findListeners(name);
    return static_cast<std::size_t>(std::distance(first, last));
}

// The event system of a headless core, updated directly.
struct Dispatcher {
    HeadlessCore game;
    // Initialised from game, so it has to be declared after it. The cast relies on the
    // EventDispatcher slot holding an EventSystem.
    EventSystem& events = *static_cast<EventSystem*>(game.core().getSystem(DEVizedu2::SystemType::EventDispatcher));
    void update() { events.update(SubStep); }
};

// Who heard what, as "listener:event" with the events told apart by their address.
std::vector<std::string> calls(const std::vector<HeardEvent>& heard, const std::vector<const Event*>& posted)
{
    std::vector<std::string> out;
    for (const HeardEvent& h : heard) {
        std::size_t index = 0;
        // Addresses identify an event only while the posted events are still alive, so this has to
        // run before the update that deletes them. An address that is not in the list ends the
        // search at posted.size(): with three events it is shown as e4, which fails the comparison
        // instead of reading past the end.
        while (index < posted.size() && posted[index] != h.address) {
            ++index;
        }
        out.push_back(h.listener + ":e" + std::to_string(index + 1));
    }
    return out;
}

struct OrderCase {
    const char* label;
    int handlers;
    int events;
    std::vector<std::string> expected;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.label; }
};

class DispatchOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Fewer registry entries than queued events: each handler hears all its events (listener-major); otherwise each
// event reaches all its handlers (event-major).
TEST_P(DispatchOrderTest, WalksTheSmallerOfTheRegistryAndTheQueuedEvents)
{
    // With S system listeners, the first case compares S + 2 entries with S + 3 events and walks
    // the registry. The second compares S + 2 with S + 2, so a tie goes to the event-major walk,
    // as does S + 3 against S + 1.
    const OrderCase& c = GetParam();
    Dispatcher dispatcher;
    // The systems' own listeners count towards the registry: as many unheard events balance them, so the
    // comparison is between the case's handlers and events.
    const std::size_t systemListeners = EventSystem::listeners().size();
    for (std::size_t i = 0; i < systemListeners; ++i) {
        postEvent(new Event("Unheard"));
    }
    std::vector<HeardEvent> heard;
    std::vector<std::unique_ptr<EventProbe>> probes;
    for (int i = 0; i < c.handlers; ++i) {
        probes.push_back(std::make_unique<EventProbe>("h" + std::to_string(i + 1), heard));
        probes.back()->listen("Ping");
    }
    std::vector<const Event*> posted;
    for (int i = 0; i < c.events; ++i) {
        auto* event = new Event("Ping");
        // The event system deletes the event later; the pointer is kept here just to tell which
        // event a handler was given.
        posted.push_back(event);
        postEvent(event);
    }

    dispatcher.update();

    EXPECT_EQ(calls(heard, posted), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, DispatchOrderTest,
    ::testing::Values(OrderCase{"listenerMajor", 2, 3, {"h1:e1", "h1:e2", "h1:e3", "h2:e1", "h2:e2", "h2:e3"}},
                      OrderCase{"eventMajor", 2, 2, {"h1:e1", "h2:e1", "h1:e2", "h2:e2"}},
                      OrderCase{"eventMajorMoreHandlers", 3, 1, {"h1:e1", "h2:e1", "h3:e1"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Upper case sorts before lower case, because B is byte 66, a is 97 and b is 98. The posting order
// b, a, B, a therefore goes out as B, a, a, b, whatever order the names were connected in.
TEST(EventSystemTest, NamesAreWalkedInByteOrderAndEventsOfANameInPostingOrder)
{
    Dispatcher dispatcher;
    std::vector<HeardEvent> heard;
    EventProbe probe("p", heard);
    for (const char* name : {"b", "B", "a"}) {
        probe.listen(name);
    }
    for (const char* name : {"b", "a", "B", "a"}) {
        postEvent(new Event(name));
    }

    dispatcher.update();

    EXPECT_EQ(testsupport::eventNames(heard), (Log{"B", "a", "a", "b"}));
}

// A handler may keep using an event it was given until the next update begins its work, since the
// first update deletes nothing. The second one deletes both events, including the one nobody
// listened for, and does not deliver Ping again.
TEST(EventSystemTest, AnEventIsDispatchedAtTheNextUpdateAndDeletedAtTheOneAfter)
{
    Dispatcher dispatcher;
    Log log;
    std::vector<HeardEvent> heard;
    EventProbe probe("p", heard);
    probe.listen("Ping");
    postEvent(new TrackedEvent("Ping", log));
    postEvent(new TrackedEvent("Unheard", log));

    dispatcher.update();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(log.empty());

    dispatcher.update();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(log, (Log{"Ping.deleted", "Unheard.deleted"}));
}

TEST(EventSystemTest, EventsPostedByTheStateManagerGoOutInTheSameSubStepAndByAHandlerInTheNext)
{
    // Declared before the core, because the state and the tracked events write to it when they are
    // deleted and that can be as late as the core's destruction.
    Log log;
    auto* state = new testsupport::ProbeState("A", log);
    testsupport::HeadlessCoreOptions options;
    options.firstState = state;
    HeadlessCore game(options);
    std::vector<HeardEvent> heard;
    EventProbe probe("p", heard);
    probe.listen("FromState");
    probe.listen("FromHandler");
    probe.onHear = [&](const Event* event) {
        log.push_back("heard " + event->name);
        if (event->name == "FromState") {
            postEvent(new TrackedEvent("FromHandler", log));
        }
    };
    bool posted = false;
    state->onCall = [&](const std::string& operation) {
        // The flag limits this to the first update; without it each later sub-step would post
        // another event and the log would not end.
        if (operation == "update" && !posted) {
            posted = true;
            postEvent(new TrackedEvent("FromState", log));
        }
    };
    game.start();

    // A sub-step lasts about 0.0167 s, so 0.02 s does not fit into one. Within a sub-step the
    // state updates first and the event system follows, where last time's events are deleted
    // before the new ones go out: hence FromState.deleted comes before heard FromHandler.
    game.step(0.02f); // two sub-steps
    game.step(SubStep);

    EXPECT_EQ(log, (Log{"A.load", "A.initialize", "A.update", "heard FromState",          // sub-step 1
                        "A.update", "FromState.deleted", "heard FromHandler",             // sub-step 2
                        "A.update", "FromHandler.deleted"}));                            // next frame
}

TEST(EventSystemTest, AnEventPostedBetweenFramesIsDispatchedInTheNextFramesFirstSubStep)
{
    Log log;
    auto* state = new testsupport::ProbeState("A", log);
    testsupport::HeadlessCoreOptions options;
    options.firstState = state;
    HeadlessCore game(options);
    std::vector<HeardEvent> heard;
    EventProbe probe("p", heard);
    probe.listen("Outside");
    probe.onHear = [&](const Event* event) { log.push_back("heard " + event->name); };
    game.start();
    game.step(SubStep);
    // Drops the entries for loading, initialising and the first update, so that the expected log
    // starts with the frame after the post.
    log.clear();

    postEvent(new TrackedEvent("Outside", log));
    // The event waits for the event system's turn, so the state's update still comes before it.
    // The second sub-step of this same frame already deletes it, which leaves a bare A.update for
    // the last frame.
    game.step(0.02f);
    game.step(SubStep);

    EXPECT_EQ(log, (Log{"A.update", "heard Outside", "A.update", "Outside.deleted", "A.update"}));
}

// Both probes connect the same member function, and comparing delegates ignores the bound object.
// The owner passed at registration is what keeps the destruction of first from removing the entry
// of second.
TEST(EventSystemTest, UnregisteringTellsHandlersOfTheSameFunctionApartByOwnerOnly)
{
    Dispatcher dispatcher;
    std::vector<HeardEvent> heard;
    auto first = std::make_unique<EventProbe>("first", heard);
    EventProbe second("second", heard);
    first->listen("Ping");
    second.listen("Ping");

    first.reset();
    postEvent(new Event("Ping"));
    dispatcher.update();

    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].listener, "second");
    EXPECT_EQ(registeredUnder("Ping"), 1u);
}

// Registration does not filter duplicates: each listen adds an entry of its own, and the probe's
// destruction has to remove both. A leftover entry would point at a destroyed listener at the next
// dispatch.
TEST(EventSystemTest, ANameConnectedTwiceIsHeardTwiceAndBothGoWithTheListener)
{
    Dispatcher dispatcher;
    std::vector<HeardEvent> heard;
    {
        EventProbe probe("p", heard);
        probe.listen("Ping");
        probe.listen("Ping");
        postEvent(new Event("Ping"));
        dispatcher.update();
        EXPECT_EQ(heard.size(), 2u);
        EXPECT_EQ(registeredUnder("Ping"), 2u);
    }
    EXPECT_EQ(registeredUnder("Ping"), 0u);
}

void noHandler(const Event*) {}

TEST(EventSystemTest, UnregisteringAHandlerThatIsNotRegisteredChangesNothing)
{
    Dispatcher dispatcher;
    std::vector<HeardEvent> heard;
    EventProbe probe("p", heard);
    EventProbe stranger("s", heard);
    probe.listen("Ping");

    // Each of the three calls gets one part wrong: here it is the function, while the name and the
    // owner match a real entry.
    EventSystem::unregisterListener("Ping", DEVizedu2::EventHandler(&noHandler), &probe);
    // The handler is exactly the registered one, but the owner is another probe.
    EventSystem::unregisterListener("Ping", DEVizedu2::EventHandler(&probe, &EventProbe::onEvent), &stranger);
    // Function and owner are right, but nothing is connected under this name.
    EventSystem::unregisterListener("Pong", DEVizedu2::EventHandler(&probe, &EventProbe::onEvent), &probe);

    EXPECT_EQ(registeredUnder("Ping"), 1u);
}

TEST(EventSystemTest, DispatchNowDeliversAtOnceAndLeavesTheEventToTheCaller)
{
    Dispatcher dispatcher;
    Log log;
    std::vector<HeardEvent> heard;
    EventProbe probe("p", heard);
    probe.listen("Animation_EndOfAnimation");
    {
        // The event is on the stack, so it must never enter the queue: an update would later use
        // and delete an object that is gone.
        TrackedEvent event("Animation_EndOfAnimation", log);
        EventSystem::dispatchNow(&event);
        EXPECT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].address, &event);
    }
    // Two updates are enough to dispatch and then delete a queued event. The count stays at 1 and
    // the log holds one deletion, the one from the end of the scope above.
    dispatcher.update();
    dispatcher.update();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(log, Log{"Animation_EndOfAnimation.deleted"});
}

// Listener-major with three events against two or three entries, event-major with one event.
struct ChangeCase {
    const char* label;
    int events;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.label; }
};

class ChangeDuringDispatchTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeDuringDispatchTest, AListenerDestroyedByAHandlerIsSkippedAndErasedAfterTheWalk)
{
    Dispatcher dispatcher;
    std::vector<HeardEvent> heard;
    EventProbe first("first", heard);
    auto doomed = std::make_unique<EventProbe>("doomed", heard);
    EventProbe last("last", heard);
    for (EventProbe* probe : {&first, doomed.get(), &last}) {
        probe->listen("Ping");
    }
    // This runs once per event the first probe hears; after the first time doomed is already empty
    // and the reset does nothing.
    first.onHear = [&](const Event*) { doomed.reset(); };
    for (int i = 0; i < GetParam().events; ++i) {
        postEvent(new Event("Ping"));
    }

    dispatcher.update();

    for (const HeardEvent& h : heard) {
        EXPECT_NE(h.listener, "doomed");
    }
    // The two surviving probes each hear every event, which gives 8 calls for four events and 2
    // for one. The entry of the destroyed probe has to be passed over without being called, while
    // the other entries keep their place in the walk.
    EXPECT_EQ(heard.size(), 2u * static_cast<std::size_t>(GetParam().events));
    EXPECT_EQ(registeredUnder("Ping"), 2u);
}

// Disconnecting takes effect at once, even though the walk is still under way. With four events
// the quitter hears one and the other probe four, 5 calls in all; with one event it is 1 + 1.
TEST_P(ChangeDuringDispatchTest, AListenerThatDisconnectsItselfHearsNothingMore)
{
    Dispatcher dispatcher;
    std::vector<HeardEvent> heard;
    EventProbe quitter("quitter", heard);
    EventProbe other("other", heard);
    quitter.listen("Ping");
    other.listen("Ping");
    quitter.onHear = [&](const Event*) { quitter.disconnectAll(); };
    for (int i = 0; i < GetParam().events; ++i) {
        postEvent(new Event("Ping"));
    }

    dispatcher.update();

    std::size_t quitterCalls = 0;
    for (const HeardEvent& h : heard) {
        // The comparison counts as 1 or 0.
        quitterCalls += h.listener == "quitter";
    }
    EXPECT_EQ(quitterCalls, 1u);
    EXPECT_EQ(heard.size(), 1u + static_cast<std::size_t>(GetParam().events));
    EXPECT_EQ(registeredUnder("Ping"), 1u);
}

TEST_P(ChangeDuringDispatchTest, AListenerConnectedByAHandlerFirstHearsEventsAtTheNextUpdate)
{
    Dispatcher dispatcher;
    std::vector<HeardEvent> heard;
    EventProbe recruiter("recruiter", heard);
    EventProbe recruit("recruit", heard);
    recruiter.listen("Ping");
    bool recruited = false;
    // The flag lets the recruiting happen once, however many events the recruiter hears. The
    // passing probe is destroyed when the block ends, before the walk is over, so its waiting
    // registration has to be withdrawn with it or a dead listener would be registered afterwards.
    recruiter.onHear = [&](const Event*) {
        if (!recruited) {
            recruited = true;
            recruit.listen("Ping");
            // Connected and gone again within the same walk: never registered at all.
            EventProbe passing("passing", heard);
            passing.listen("Ping");
        }
    };
    for (int i = 0; i < GetParam().events; ++i) {
        postEvent(new Event("Ping"));
    }

    dispatcher.update();
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(GetParam().events));
    // The recruiter and the recruit; the passing probe has left no entry.
    EXPECT_EQ(registeredUnder("Ping"), 2u);

    heard.clear();
    postEvent(new Event("Ping"));
    dispatcher.update();
    EXPECT_EQ(testsupport::eventNames(heard).size(), 2u);
    // Handlers of a name are called in the order they were connected, so the recruit comes second.
    EXPECT_EQ(heard[1].listener, "recruit");
}

INSTANTIATE_TEST_SUITE_P(Orders, ChangeDuringDispatchTest,
                         ::testing::Values(ChangeCase{"listenerMajor", 4}, ChangeCase{"eventMajor", 1}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace

namespace {

// Makes a collision event between the object ids a and b; the remaining arguments are fillers, as
// these tests look at the name and the ids. The caller owns the result until it is posted.
DEVizedu2::CollisionEvent* collision(const char* name, int a, int b)
{
    return new DEVizedu2::CollisionEvent(name, nullptr, a, b, {}, 0.0f);
}

// A collision event is told from an event of another class that carries the same name, and a class made
// from it is still one.
TEST(EventSystemTest, ACollisionEventIsToldByItsClassNotItsName)
{
    // Stands for a class made from CollisionEvent, which a test for the exact type would turn
    // away.
    struct MarkedCollision : DEVizedu2::CollisionEvent {
        using CollisionEvent::CollisionEvent;
    };
    const DEVizedu2::CollisionEvent plain("CollisionStart", nullptr, 1, 2, {}, 0.0f);
    const MarkedCollision derived("CollisionStart", nullptr, 3, 4, {}, 0.0f);
    const DEVizedu2::Event other("CollisionStart");
    EXPECT_EQ(DEVizedu2::asCollisionEvent(&plain), &plain);
    ASSERT_EQ(DEVizedu2::asCollisionEvent(&derived), &derived);
    EXPECT_EQ(DEVizedu2::asCollisionEvent(&derived)->objectIdB, 4);
    EXPECT_EQ(DEVizedu2::asCollisionEvent(&other), nullptr);
    // A null event is accepted and gives null back, so a caller can pass on what it has without
    // checking first.
    EXPECT_EQ(DEVizedu2::asCollisionEvent(nullptr), nullptr);
}

// A handler connected for an object hears the events about it alone, in posting order, whichever side of
// the pair it is on; a handler connected for the name hears every one; at once or queued alike.
TEST(EventSystemTest, HandlersConnectedForAnObjectHearOnlyItsOwnEventsInPostingOrder)
{
    Dispatcher dispatcher;
    std::vector<HeardEvent> heard;
    EventProbe five("five", heard);
    EventProbe seven("seven", heard);
    EventProbe everyone("everyone", heard);
    five.listenFor(DEVizedu2::CollisionStartEvent, 5);
    seven.listenFor(DEVizedu2::CollisionStartEvent, 7);
    // Connected for a second name as well, which the dispatchNow call further down relies on.
    // Nobody connects for continued events, so e3 must not show up.
    seven.listenFor(DEVizedu2::CollisionEndEvent, 7);
    everyone.listen(DEVizedu2::CollisionStartEvent);
    const std::vector<const Event*> posted = {
        collision(DEVizedu2::CollisionStartEvent, 5, 7), collision(DEVizedu2::CollisionStartEvent, 9, 5),
        collision(DEVizedu2::CollisionContinuedEvent, 7, 5), collision(DEVizedu2::CollisionStartEvent, 7, 9)};
    for (const Event* event : posted) {
        // The list holds const pointers because calls() takes them that way, while posting hands
        // over a mutable event.
        postEvent(const_cast<Event*>(event));
    }

    dispatcher.update();

    // The name-wide handler first, then each event's objects in its order: A, then B.
    EXPECT_EQ(calls(heard, posted), (Log{"everyone:e1", "everyone:e2", "everyone:e4", "five:e1", "seven:e1",
                                         "five:e2", "seven:e4"}));

    heard.clear();
    DEVizedu2::CollisionEvent now(DEVizedu2::CollisionEndEvent, nullptr, 3, 7, {}, 0.0f);
    EventSystem::dispatchNow(&now);
    EXPECT_EQ(calls(heard, {&now}), Log{"seven:e1"});

    seven.disconnectAll();
    five.disconnectAll();
    // The id itself has to leave the map together with its last handler; an empty list left behind
    // would still count as 1.
    EXPECT_EQ(EventSystem::objectListeners().count(5), 0u);
    EXPECT_EQ(EventSystem::objectListeners().count(7), 0u);
}

// The walk rules hold for object handlers too: one destroyed by a handler is skipped and erased after the
// walk, one connected by a handler hears from the next update on.
TEST(EventSystemTest, ObjectHandlersDestroyedOrConnectedDuringADispatchWaitForTheWalkToEnd)
{
    Dispatcher dispatcher;
    std::vector<HeardEvent> heard;
    EventProbe five("five", heard);
    auto doomed = std::make_unique<EventProbe>("doomed", heard);
    EventProbe recruit("recruit", heard);
    five.listenFor(DEVizedu2::CollisionStartEvent, 5);
    doomed->listenFor(DEVizedu2::CollisionStartEvent, 7);
    // Object 5 is side A of the event, so this runs before the handlers of object 7 are reached.
    // It changes the very list that is walked next: doomed must not be called any more, and the
    // recruit not yet.
    five.onHear = [&](const Event*) {
        doomed.reset();
        if (recruit.objectHandlers.empty()) {
            recruit.listenFor(DEVizedu2::CollisionStartEvent, 7);
        }
    };
    postEvent(collision(DEVizedu2::CollisionStartEvent, 5, 7));

    dispatcher.update();
    EXPECT_EQ(eventNames(heard), Log{"CollisionStart"});
    EXPECT_EQ(heard[0].listener, "five");
    // Checked with an assertion that stops the test, because at(7) throws when the id is missing.
    ASSERT_EQ(EventSystem::objectListeners().count(7), 1u);
    EXPECT_EQ(EventSystem::objectListeners().at(7).size(), 1u) << "the doomed entry is gone, the recruit's is in";

    heard.clear();
    postEvent(collision(DEVizedu2::CollisionStartEvent, 5, 7));
    dispatcher.update();
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].listener, "recruit");
}

} // namespace
