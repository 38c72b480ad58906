#pragma once
// The audio system with no sound card: the shared mixer on a silent sink. Each update() moves every channel
// on by the time the clock has run since the last one, so channels end when they would have been heard to.

#include "platform/Clock.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/SilentSink.h"

namespace platform::headless {

class SilentAudio : public audio::MixerAudio {
public:
    // clock must outlive this object.
    explicit SilentAudio(Clock& clock) : sink(clock) {}
    ~SilentAudio() override;

protected:
    void startOutput() override;
    void advanceOutput() override;

private:
    audio::SilentSink sink;
};

} // namespace platform::headless
