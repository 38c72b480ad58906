#pragma once
// Sound output: sounds, streams, channels and channel groups on one mixer of ours.
// Backends: platform/sdl (SDL audio callback), platform/headless (a silent sink advanced by the clock).

namespace platform {

class Audio {
public:
    virtual ~Audio() = default;
};

} // namespace platform
