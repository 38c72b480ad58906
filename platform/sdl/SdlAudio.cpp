#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

namespace platform::sdl {
namespace {

constexpr Uint16 CallbackFrames = 1024; // about 21 ms a callback at 48000 Hz

} // namespace

SdlAudio::~SdlAudio()
{
    close();
}

void SdlAudio::startOutput()
{
    subsystem.emplace(SDL_INIT_AUDIO);
    if (subsystem->ok()) {
        SDL_AudioSpec wanted{};
        wanted.freq = Audio::OutputRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = audio::Mixer::OutputChannels;
        wanted.samples = CallbackFrames;
        wanted.callback = &SdlAudio::fill;
        wanted.userdata = this;
        // No changes allowed: SDL converts to whatever the device takes, so the callback always gets ours.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device != 0) {
            SDL_PauseAudioDevice(device, 0);
            return;
        }
    }
    subsystem.reset();
    silentSink.start();
}

void SdlAudio::stopOutput()
{
    if (device != 0) {
        // Waits for a callback under way to return.
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    subsystem.reset();
}

void SdlAudio::advanceOutput()
{
    if (device == 0) {
        skip(silentSink.framesDue());
    }
}

void SdlAudio::fill(void* self, std::uint8_t* stream, int bytes)
{
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * audio::Mixer::OutputChannels);
    static_cast<SdlAudio*>(self)->render(reinterpret_cast<float*>(stream), frames);
}

} // namespace platform::sdl
