/*
 * Follows game states through the calls the GameStateManager makes on them: first start, switch,
 * restart, replaced request and shutdown. Probe states write each call and their own deletion to
 * one log, so the order across two states can be compared as a whole. A state passed to
 * setNextState belongs to the manager from then on, and the tests do not delete it. A request is
 * carried out at the start of a sub-step, before the state's update.
 */
#include "engine/core/GameStateManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ResourceManager.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/ProbeState.h"

namespace {

using testsupport::HeadlessCore;
using testsupport::HeadlessCoreOptions;
using testsupport::ProbeState;
using Log = std::vector<std::string>;

constexpr float SubStep = 1.0f / 60.0f;

// A started core whose first state is the probe "A".
struct StateFixture {
    // The member order matters in both directions: the probe needs the log and the core needs the
    // probe when they are built, and the core deletes its states, which still write to the log,
    // before the log goes.
    Log log;
    ProbeState* first = new ProbeState("A", log);
    HeadlessCore game{[this] {
        HeadlessCoreOptions options;
        options.firstState = first;
        return options;
    }()};

    StateFixture() { game.start(); }
    DEVizedu2::GameStateManager& manager() { return game.core().gameStateManager; }
};

TEST(GameStateManagerTest, TheFirstSubStepSwitchesFromTheDummyStateToTheFirstState)
{
    StateFixture fixture;
    // Starting the core is not enough to enter the state; until the first sub-step the manager
    // runs a placeholder.
    EXPECT_NE(fixture.manager().currentState, fixture.first);

    fixture.game.step(SubStep);

    EXPECT_EQ(fixture.log, (Log{"A.load", "A.initialize", "A.update"}));
    EXPECT_EQ(fixture.manager().currentState, fixture.first);
    EXPECT_EQ(fixture.manager().nextState, nullptr);
}

// The new state is loaded before the old one is deleted, so for a moment both exist. Nothing of
// the switch happens inside A.update itself, which means a state can request its successor and
// finish its own update normally.
TEST(GameStateManagerTest, ASwitchRequestedInASubStepHappensAtTheStartOfTheNextOneInOrder)
{
    StateFixture fixture;
    fixture.game.step(SubStep);
    fixture.log.clear();
    auto* second = new ProbeState("B", fixture.log);
    fixture.first->onCall = [&](const std::string& operation) {
        if (operation == "update") {
            fixture.manager().setNextState(second);
        }
    };

    fixture.game.step(0.02f); // two sub-steps

    EXPECT_EQ(fixture.log, (Log{"A.update", "A.free", "A.unload", "B.load", "A.delete", "B.initialize", "B.update"}));
    EXPECT_EQ(fixture.manager().currentState, second);
}

// A request for the running state is told by its pointer. It skips the load and the deletion, so
// what load set up is still there when initialize runs again.
TEST(GameStateManagerTest, RequestingTheCurrentStateRestartsItWithoutUnloadLoadOrDelete)
{
    StateFixture fixture;
    fixture.game.step(SubStep);
    fixture.log.clear();

    fixture.manager().setNextState(fixture.first);
    fixture.game.step(SubStep);

    EXPECT_EQ(fixture.log, (Log{"A.free", "A.initialize", "A.update"}));
    EXPECT_EQ(fixture.manager().currentState, fixture.first);
}

// The pause holds back neither the switch nor the new state's update in the same sub-step.
TEST(GameStateManagerTest, AStateRequestedWhileThePausedGameRunsStillSwitchesAtOnce)
{
    StateFixture fixture;
    fixture.game.step(SubStep);
    fixture.game.core().paused = true;
    fixture.log.clear();

    fixture.manager().setNextState(new ProbeState("B", fixture.log));
    fixture.game.step(SubStep);

    EXPECT_EQ(fixture.log, (Log{"A.free", "A.unload", "B.load", "A.delete", "B.initialize", "B.update"}));
}

TEST(GameStateManagerTest, ARequestMadeWhileTheStatesSwitchStaysPendingForTheNextUpdate)
{
    StateFixture fixture;
    fixture.game.step(SubStep);
    fixture.log.clear();
    auto* second = new ProbeState("B", fixture.log);
    auto* third = new ProbeState("C", fixture.log);
    // The request arrives in the middle of the switch to B. The manager must not clear the pending
    // state after calling load, or C would be lost and never deleted. B still gets its initialize
    // and update, and the second step then switches to C.
    second->onCall = [&](const std::string& operation) {
        if (operation == "load") {
            fixture.manager().setNextState(third);
        }
    };

    fixture.manager().setNextState(second);
    fixture.game.step(SubStep);
    fixture.game.step(SubStep);

    EXPECT_EQ(fixture.log, (Log{"A.free", "A.unload", "B.load", "A.delete", "B.initialize", "B.update", "B.free",
                                "B.unload", "C.load", "B.delete", "C.initialize", "C.update"}));
}

struct ReplacedRequestCase {
    const char* label;
    bool firstRequestIsRestart;
    Log expected;
    friend void PrintTo(const ReplacedRequestCase& c, std::ostream* os) { *os << c.label; }
};

class ReplacedRequestTest : public ::testing::TestWithParam<ReplacedRequestCase> {};

// A replaced request was never loaded, so deletion is all it gets, and it comes before the switch
// begins. After a restart request the pending pointer is the running state itself; deleting it on
// replacement would leave the manager calling a destroyed object.
TEST_P(ReplacedRequestTest, AReplacedPendingStateIsDeletedUnlessItIsTheCurrentState)
{
    StateFixture fixture;
    fixture.game.step(SubStep);
    fixture.log.clear();

    if (GetParam().firstRequestIsRestart) {
        fixture.manager().setNextState(fixture.first);
    } else {
        fixture.manager().setNextState(new ProbeState("B", fixture.log));
    }
    fixture.manager().setNextState(new ProbeState("C", fixture.log));
    fixture.game.step(SubStep);

    EXPECT_EQ(fixture.log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ReplacedRequestTest,
    ::testing::Values(
        ReplacedRequestCase{"anotherState", false,
                            {"B.delete", "A.free", "A.unload", "C.load", "A.delete", "C.initialize", "C.update"}},
        ReplacedRequestCase{"aRestart", true,
                            {"A.free", "A.unload", "C.load", "A.delete", "C.initialize", "C.update"}}),
    [](const auto& info) { return std::string(info.param.label); });

struct ShutdownCase {
    const char* label;
    enum { None, Other, Restart } pending;
    Log expected;
    friend void PrintTo(const ShutdownCase& c, std::ostream* os) { *os << c.label; }
};

class ShutdownTest : public ::testing::TestWithParam<ShutdownCase> {};

// The running state goes through the full sequence before a pending one is touched. Both pointers
// must be null afterwards, so that the fixture's own teardown finds nothing left to delete.
TEST_P(ShutdownTest, ShutdownFreesUnloadsAndDeletesTheCurrentStateAndOnlyDeletesAPendingOne)
{
    StateFixture fixture;
    fixture.game.step(SubStep);
    fixture.log.clear();

    switch (GetParam().pending) {
    case ShutdownCase::None: break;
    case ShutdownCase::Other: fixture.manager().setNextState(new ProbeState("B", fixture.log)); break;
    case ShutdownCase::Restart: fixture.manager().setNextState(fixture.first); break;
    }
    fixture.game.core().shutdown();

    EXPECT_EQ(fixture.log, GetParam().expected);
    EXPECT_EQ(fixture.manager().currentState, nullptr);
    EXPECT_EQ(fixture.manager().nextState, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Pending, ShutdownTest,
    ::testing::Values(ShutdownCase{"nothing", ShutdownCase::None, {"A.free", "A.unload", "A.delete"}},
                      ShutdownCase{"anotherState", ShutdownCase::Other, {"A.free", "A.unload", "A.delete", "B.delete"}},
                      // The pending restart names the state just deleted: deleted once.
                      ShutdownCase{"aRestart", ShutdownCase::Restart, {"A.free", "A.unload", "A.delete"}}),
    [](const auto& info) { return std::string(info.param.label); });

// A cached resource that logs when it is built and when it goes.
struct LoggedResource {
    // Static because the resource is built from its file name alone and cannot be given a log. It
    // has to be set before the first one is built and stay set until the last one is destroyed, as
    // both write through it unchecked.
    static inline Log* log = nullptr;
    explicit LoggedResource(const std::string&) { log->push_back("built"); }
    ~LoggedResource() { log->push_back("dropped"); }
};

struct SharedResourceCase {
    const char* label;
    bool oldStateReleasesInUnload; // else only when it is deleted
    Log expected;
    friend void PrintTo(const SharedResourceCase& c, std::ostream* os) { *os << c.label; }
};

class SharedResourceTest : public ::testing::TestWithParam<SharedResourceCase> {};

// The cache drops a resource that no one else holds, and it does so once, after the old state's
// unload. If A lets go in unload, the resource is dropped and B builds it again. If A holds on
// until its deletion, which follows B.load, B receives the cached one and the log shows neither
// built nor dropped.
TEST_P(SharedResourceTest, UnusedResourcesAreDroppedBetweenTheOldStatesUnloadAndTheNewStatesLoad)
{
    StateFixture fixture;
    LoggedResource::log = &fixture.log;
    const std::string file = testing::TempDir() + "zv_state_resource.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a state asks for it.
    std::ofstream(file) << "x";
    // A pointer to a pointer, so that the copy captured by the hook shares one handle with the
    // code that fills and empties it.
    auto handle = std::make_shared<std::shared_ptr<LoggedResource>>();
    fixture.first->onCall = [&, handle, file](const std::string& operation) {
        if (operation == "load") {
            *handle = DEVizedu2::ResourceManager::get<LoggedResource>(file);
        } else if (operation == "unload" && GetParam().oldStateReleasesInUnload) {
            handle->reset();
        }
    };
    auto* second = new ProbeState("B", fixture.log);
    std::shared_ptr<LoggedResource> secondHandle;
    second->onCall = [&](const std::string& operation) {
        if (operation == "load") {
            secondHandle = DEVizedu2::ResourceManager::get<LoggedResource>(file);
        }
    };
    handle.reset(); // the state's hook holds the handle from here on
    fixture.game.step(SubStep);
    // Clears the entries of the first step, including the resource being built for A.
    fixture.log.clear();

    fixture.manager().setNextState(second);
    fixture.game.step(SubStep);

    EXPECT_EQ(fixture.log, GetParam().expected);
    // The handle is given up and the core shut down while the log pointer is still set, since a
    // resource destroyed after the last line would write through null.
    secondHandle.reset();
    fixture.game.core().shutdown();
    LoggedResource::log = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Resources, SharedResourceTest,
    ::testing::Values(SharedResourceCase{"releasedInUnloadIsReadAgain",
                                         true,
                                         {"A.free", "A.unload", "dropped", "B.load", "built", "A.delete",
                                          "B.initialize", "B.update"}},
                      SharedResourceCase{"stillHeldStaysCached",
                                         false,
                                         {"A.free", "A.unload", "B.load", "A.delete", "B.initialize", "B.update"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(GameStateManagerTest, ACoreDestroyedWithoutRunningDeletesTheStatesItStillOwns)
{
    Log log;
    {
        HeadlessCoreOptions options;
        options.firstState = new ProbeState("A", log);
        HeadlessCore game(options);
    }
    EXPECT_EQ(log, Log{"A.delete"});
}

} // namespace
