/*
 * Actions that append a marked name to a trace they hold by reference. The trace has to outlive
 * them, since even their destructors may add to it.
 */
#include "tests/support/TracedActions.h"

namespace testsupport {

namespace {

constexpr float TargetEnd = 10.0f;

} // namespace

std::string ActionTrace::take()
{
    std::string joined;
    for (const std::string& entry : entries) {
        // A space goes before every entry but the first: "+A" and "-A" join to "+A -A".
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += entry;
    }
    entries.clear();
    return joined;
}

TracedInterval::~TracedInterval()
{
    if (traceDeletion) {
        trace.add("~" + name);
    }
}

void TracedInterval::start()
{
    IntervalAction::start();
    trace.add("+" + name);
}

void TracedInterval::stop()
{
    started = false;
    // Stopping early still lands on the end value: at t = 0.3 the target is 3, and stop makes it
    // 10.
    if (target) {
        *target = TargetEnd;
    }
    trace.add("-" + name);
}

void TracedInterval::step(float t)
{
    if (target) {
        *target = TargetEnd * t;
    }
}

TracedInstant::~TracedInstant()
{
    if (traceDeletion) {
        trace.add("~" + name);
    }
}

void TracedInstant::execute()
{
    // Traced first, so entries made by the effect follow this one.
    trace.add("!" + name);
    if (effect) {
        effect();
    }
}

} // namespace testsupport
