#pragma once
// States and conditions for the behaviour tests: every operation and every condition test is logged, so a
// test can check what ran, in which order and with which dt.

#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/behavior/State.h"

namespace behaviortest {

// "<name>.<operation> <dt>" per call, conditions as "?<index>".
inline std::vector<std::string> trace;
// The answers of the conditions, by index.
inline std::array<bool, 4> answers{};
inline DEVizedu2::GameObject* lastConditionOwner = nullptr;

inline std::string entry(const std::string& what, float dt)
{
    std::ostringstream text;
    text << what << " " << dt;
    return text.str();
}

template <int Index>
bool condition(DEVizedu2::GameObject* owner, float dt)
{
    lastConditionOwner = owner;
    trace.push_back(entry("?" + std::to_string(Index), dt));
    return answers[Index];
}

inline void reset()
{
    trace.clear();
    answers.fill(false);
    lastConditionOwner = nullptr;
}

class LoggingState : public DEVizedu2::State {
public:
    explicit LoggingState(std::string name) : name(std::move(name)) {}

    void enter(DEVizedu2::GameObject* owner, float dt) override { record("enter", owner, dt, onEnter); }
    void update(DEVizedu2::GameObject* owner, float dt) override { record("update", owner, dt, onUpdate); }
    void exit(DEVizedu2::GameObject* owner, float dt) override { record("exit", owner, dt, onExit); }

    // Each runs after its operation is logged, to act from inside it.
    std::function<void()> onEnter;
    std::function<void()> onUpdate;
    std::function<void()> onExit;
    DEVizedu2::GameObject* lastOwner = nullptr;

private:
    void record(const char* operation, DEVizedu2::GameObject* owner, float dt, const std::function<void()>& hook)
    {
        lastOwner = owner;
        trace.push_back(entry(name + "." + operation, dt));
        if (hook) {
            hook();
        }
    }

    std::string name;
};

} // namespace behaviortest
