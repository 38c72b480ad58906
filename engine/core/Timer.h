#pragma once
// Readings of the performance counter of the installed platform bundle.

namespace platform {
class Clock;
}

namespace DEVizedu2 {

class Timer {
public:
    // Reads the frequency and sets start and last to the current counter.
    Timer();
    virtual ~Timer() = default;

    [[nodiscard]] double read() const;
    // Seconds from last to a new reading, which becomes last.
    double lapSeconds();

    double start;     // a counter reading
    double last;      // the reading the next lap is measured from
    double msPerTick; // 1000 / counter frequency; 0 when the frequency is 0

private:
    platform::Clock* clock;
};

} // namespace DEVizedu2
