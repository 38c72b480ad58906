#pragma once
// Actions that write what happens to them into a shared trace, for tests of lanes, lists and the action
// system: "+A" when A starts, "-A" when it stops (which a list does when A finishes), "!A" when an instant A
// executes, "~A" when A is deleted (only with traceDeletion).

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"

namespace testsupport {

struct ActionTrace {
    std::vector<std::string> entries;

    void add(const std::string& entry) { entries.push_back(entry); }
    // The entries since the last take, joined by spaces, and forgets them.
    std::string take();
};

class TracedInterval : public DEVizedu2::IntervalAction {
public:
    TracedInterval(std::string name, ActionTrace& trace, float duration, bool blocking, bool looping = false)
        : IntervalAction(duration, blocking, looping), name(std::move(name)), trace(trace)
    {
    }
    ~TracedInterval() override;

    void start() override;
    void stop() override;
    // Moves the target, when there is one, from 0 towards 10; stop puts it at 10.
    void step(float t) override;

    std::string name;
    ActionTrace& trace;
    float* target = nullptr;
    bool traceDeletion = false;
};

class TracedInstant : public DEVizedu2::InstantAction {
public:
    TracedInstant(std::string name, ActionTrace& trace, bool blocking = false, bool looping = false)
        : InstantAction(blocking, looping), name(std::move(name)), trace(trace)
    {
    }
    ~TracedInstant() override;

    // Traces "!name", then runs the effect, when there is one.
    void execute() override;

    std::string name;
    ActionTrace& trace;
    std::function<void()> effect;
    bool traceDeletion = false;
};

} // namespace testsupport
