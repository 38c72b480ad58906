#pragma once
// A sound system running without a Core, started the way the Core starts it: the platform bundle installed,
// maxChannels set, initialize. Going, it unloads every cached resource first (so sounds are released while
// the audio system still runs, as at the end of the main loop), then shuts the system down and uninstalls
// the bundle.

#include <memory>

#include "engine/core/Core.h"
#include "engine/sound/SoundSystem.h"
#include "platform/headless/HeadlessPlatform.h"

namespace testsupport {

class StartedSoundSystem {
public:
    // bundle must outlive this object and have a clock (the system's timer reads it).
    explicit StartedSoundSystem(platform::Bundle& bundle, int maxChannels = 32);
    StartedSoundSystem(const StartedSoundSystem&) = delete;
    StartedSoundSystem& operator=(const StartedSoundSystem&) = delete;
    ~StartedSoundSystem();

    DEVizedu2::InstalledBundle installed;
    DEVizedu2::SoundSystem system;
};

// The same on the headless bundle, whose silent sink keeps time by the manual clock.
class HeadlessSound {
public:
    explicit HeadlessSound(int maxChannels = 32);

    [[nodiscard]] platform::headless::SilentAudio& audio() { return bundle->silentAudio(); }
    [[nodiscard]] platform::headless::ManualClock& clock() { return bundle->manualClock(); }
    [[nodiscard]] DEVizedu2::SoundSystem& system() { return started->system; }
    [[nodiscard]] platform::AudioGroup group(int index) const;

    // Seconds the clock has moved since the start.
    [[nodiscard]] double now() const { return elapsed; }
    // Moves the clock on by seconds, then runs one sound-system update.
    void advance(double seconds);
    // Moves the clock to seconds after the start, then runs one sound-system update.
    void runTo(double seconds);

private:
    std::unique_ptr<platform::headless::HeadlessBundle> bundle;
    std::unique_ptr<StartedSoundSystem> started;
    double elapsed = 0.0; // seconds the clock moved since the start
};

} // namespace testsupport
