#pragma once
// Shared handles of the player's sounds and animations. Every player constructor loads them; they stay in
// force for the rest of the run, so the files stay loaded from one level to the next.

#include <array>
#include <memory>

namespace DEVizedu2 {
class Animation;
class Sound;
}

namespace ZarkinVask {

inline constexpr const char* LandSoundFile = "Resources/Sounds/FX/Player/Player_Land.sound";
inline constexpr const char* HoldBalloonAnimationFile = "Resources/Zarkin/Zarkin_HoldBalloon.anim";
inline constexpr const char* MountAnimationFile = "Resources/Zarkin/Zarkin_Mount.anim";

struct ZarkinResources {
    using SoundHandle = std::shared_ptr<DEVizedu2::Sound>;
    using AnimationHandle = std::shared_ptr<DEVizedu2::Animation>;

    // Fetches every handle from the resource caches. A handle left over from a core that has gone (whose
    // caches were dropped with it) is forgotten without releasing anything on the running one.
    void load();

    std::array<SoundHandle, 3> jumpSounds;
    SoundHandle vaskSound;
    SoundHandle throwSound;
    SoundHandle throwGruntSound;
    SoundHandle changeGhostSound;
    SoundHandle cantChangeGhostSound;
    SoundHandle footstepSound;
    SoundHandle splashSound;
    std::array<SoundHandle, 5> swimSounds;
    SoundHandle stickSound;
    SoundHandle unstickSound;

    AnimationHandle idle;
    AnimationHandle cuteIdle;
    AnimationHandle run;
    AnimationHandle runVask;
    AnimationHandle vask;
    AnimationHandle jump;
    AnimationHandle throwing;
    AnimationHandle fall;
    AnimationHandle mount;
    AnimationHandle stuck;
    AnimationHandle swimIdle;
    AnimationHandle swim;
    AnimationHandle swimVask;
    AnimationHandle mountVask;
};

} // namespace ZarkinVask
