/*
 * Pins down how a Delegate calls, copies, moves and compares. A call goes through a call object
 * that the delegate holds, and the tests read callObject() to see whether two delegates have
 * separate ones or one was handed over. Counter's running total shows which object a bound member
 * function worked on.
 */
#include "engine/core/Delegate.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using DEVizedu2::Delegate;

int twice(int value)
{
    return 2 * value;
}

int thrice(int value)
{
    return 3 * value;
}

struct Counter {
    int total = 0;
    int add(int value) { return total += value; }
    int subtract(int value) { return total -= value; }
};

struct OtherCounter {
    int add(int value) { return value; }
};

TEST(DelegateTest, CallsAFreeFunctionOrAMemberFunctionOnItsObject)
{
    Counter counter;
    const Delegate<int(int)> free(&twice);
    const Delegate<int(int)> member(&counter, &Counter::add);

    EXPECT_EQ(free(21), 42);
    EXPECT_EQ(member(5), 5);
    EXPECT_EQ(member(5), 10);
    EXPECT_EQ(counter.total, 10);
    // The call type tells the two kinds of target apart: 0 for a free function, 1 for a member
    // function.
    EXPECT_EQ(free.callObject()->callType(), 0);
    EXPECT_EQ(member.callObject()->callType(), 1);
}

TEST(DelegateTest, ACopyOwnsItsOwnCallObject)
{
    Counter counter;
    auto original = std::make_unique<Delegate<int(int)>>(&counter, &Counter::add);
    Delegate<int(int)> copy(*original);
    Delegate<int(int)> assigned;
    assigned = *original;

    EXPECT_NE(copy.callObject(), original->callObject());
    original.reset();
    EXPECT_EQ(copy(1), 1);
    // Copying duplicates the call object but not the Counter it points to, so the total runs on:
    // the call through copy made it 1 and this one makes it 2.
    EXPECT_EQ(assigned(1), 2);
}

TEST(DelegateTest, MovingHandsTheCallObjectOver)
{
    Delegate<int(int)> source(&twice);
    const auto* call = source.callObject();

    Delegate<int(int)> taken(std::move(source));

    EXPECT_EQ(taken.callObject(), call);
    EXPECT_FALSE(source); // NOLINT(bugprone-use-after-move): moved-from delegates are empty
}

TEST(DelegateTest, AnEmptyDelegateDoesNothingAndReturnsTheDefault)
{
    const Delegate<int(int)> empty;
    const Delegate<void()> nothing;

    EXPECT_FALSE(empty);
    EXPECT_EQ(empty(7), 0);
    nothing();
}

TEST(DelegateTest, EqualityComparesTheFunctionAndItsKindButNotTheBoundObject)
{
    Counter first;
    Counter second;
    OtherCounter other;
    struct Case {
        Delegate<int(int)> a;
        Delegate<int(int)> b;
        bool same;
    };
    const Case cases[] = {
        {{&first, &Counter::add}, {&second, &Counter::add}, true},
        {{&first, &Counter::add}, {&first, &Counter::subtract}, false},
        {{&first, &Counter::add}, {&other, &OtherCounter::add}, false},
        {{&first, &Counter::add}, {&twice}, false},
        {{&twice}, {&twice}, true},
        {{&twice}, {&thrice}, false},
        {{}, {}, true},
        {{&twice}, {}, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].a.sameFunction(cases[i].b), cases[i].same) << "case " << i;
        // The comparison has to be symmetric, so each pair is also tried the other way round, such
        // as an empty delegate against &twice.
        EXPECT_EQ(cases[i].b.sameFunction(cases[i].a), cases[i].same) << "case " << i;
    }
}

} // namespace
