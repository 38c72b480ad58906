/*
 * Checks that a trigger hears about the start of contacts and can tell whether it takes part in
 * one. Creating a trigger registers it as a listener, an event sent at once calls its override,
 * and destroying it takes the registration away. Because listeners are shared between tests, each
 * trigger lives no longer than its test or case needs.
 */
#include "engine/objects/Trigger.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <vector>

#include "engine/core/EventSystem.h"
#include "engine/physics/CollisionEvent.h"

namespace {

using namespace DEVizedu2;

class ProbeTrigger : public Trigger {
public:
    void onTrigger(const Event* event) override
    {
        ++calls;
        // Holds the id of the body on the other side, or nothing when neither side of the contact
        // is this trigger.
        other = otherBody(*this, event);
    }

    int calls = 0;
    std::optional<unsigned> other;
};

TEST(TriggerTest, EveryCollisionStartReachesTheOverrideWhichTellsItsOwnContactsApart)
{
    struct Case {
        const char* what;
        int a;
        int b;
        std::optional<unsigned> other;
    };
    const std::vector<Case> cases = {
        {"the trigger as A", 5, 9, 9u},
        {"the trigger as B", 9, 5, 9u},
        {"two other bodies", 8, 9, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new trigger for each case starts the count at zero, and the previous one has already
        // stopped listening.
        ProbeTrigger trigger;
        trigger.id = 5;
        CollisionEvent contact(CollisionStartEvent, nullptr, c.a, c.b, {}, 0.0f);
        EventSystem::dispatchNow(&contact);
        // The override is called even for a contact between 8 and 9, so telling its own contacts
        // apart is left to the trigger with id 5.
        EXPECT_EQ(trigger.calls, 1) << c.what;
        EXPECT_EQ(trigger.other, c.other) << c.what;
    }
}

TEST(TriggerTest, OnlyTheStartOfAContactIsATrigger)
{
    ProbeTrigger trigger;
    trigger.id = 5;
    CollisionEvent stop(CollisionEndEvent, nullptr, 5, 9, {}, 0.0f);
    CollisionEvent going(CollisionContinuedEvent, nullptr, 5, 9, {}, 0.0f);
    EventSystem::dispatchNow(&stop);
    EventSystem::dispatchNow(&going);
    EXPECT_EQ(trigger.calls, 0);
}

TEST(TriggerTest, ADestroyedTriggerHearsNothing)
{
    const auto startListeners = [] {
        const EventSystem::Range range = EventSystem::findListeners(CollisionStartEvent);
        return std::distance(range.first, range.second);
    };
    ProbeTrigger survivor;
    survivor.id = 5;
    // Taken as a baseline with the survivor already listening, so the test does not depend on how
    // many listeners exist in total.
    const auto registered = startListeners();
    auto* trigger = new ProbeTrigger;
    trigger->id = 5;
    EXPECT_EQ(startListeners(), registered + 1);
    delete trigger;
    EXPECT_EQ(startListeners(), registered) << "its registration goes with it";
    CollisionEvent contact(CollisionStartEvent, nullptr, 5, 9, {}, 0.0f);
    // Delivered to the live trigger alone (a call into the deleted one would be seen by the sanitizer).
    EventSystem::dispatchNow(&contact);
    EXPECT_EQ(survivor.calls, 1);
}

} // namespace
