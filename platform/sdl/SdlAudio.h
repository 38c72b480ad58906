#pragma once
// The audio system on the sound card: the shared mixer run in SDL's audio callback at 48000 Hz stereo float.
// When no device opens (no sound card, as on CI), the silent sink keeps time instead and everything behaves
// the same, without sound.

#include <cstdint>
#include <optional>

#include "platform/Clock.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/SilentSink.h"
#include "platform/sdl/SdlSubsystem.h"

namespace platform::sdl {

class SdlAudio : public audio::MixerAudio {
public:
    // clock drives the silent sink and must outlive this object.
    explicit SdlAudio(Clock& clock) : silentSink(clock) {}
    ~SdlAudio() override;

    // True while the system runs on an opened device rather than the silent sink.
    [[nodiscard]] bool hasDevice() const { return device != 0; }

protected:
    void startOutput() override;
    void stopOutput() override;
    void advanceOutput() override;

private:
    static void fill(void* self, std::uint8_t* stream, int bytes);

    audio::SilentSink silentSink;
    std::optional<SdlSubsystem> subsystem; // held while the system runs on a device
    std::uint32_t device = 0;              // SDL's audio device id; 0 when none is open
};

} // namespace platform::sdl
