/*
 * Fills the player's set of shared sound and animation handles from the resource caches. The two
 * refresh overloads are chosen by the handle's type: an animation is simply replaced, while an
 * outgoing sound is first stripped of its audio handles. load can be run again for a new player;
 * where the cache returns the same sound object, that sound is left untouched. A fetch that
 * returns null leaves a null handle, which is why players of these sounds test the pointer first.
 */
#include "game/player/hero/ZarkinResources.h"

#include "engine/graphics/Animation.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"

namespace ZarkinVask {

namespace {

using DEVizedu2::Animation;
using DEVizedu2::Sound;
namespace ResourceManager = DEVizedu2::ResourceManager;

// A sound kept past the end of the core that loaded it names audio of a system that is gone; its handles
// could match objects of the running system, so they are dropped before the sound goes.
void refresh(ZarkinResources::SoundHandle& handle, const char* file)
{
    ZarkinResources::SoundHandle fresh = ResourceManager::get<Sound>(file);
    // An unchanged object is still the running system's sound, and clearing its handles would cut
    // it off from its audio. A first load has no old handle to clear.
    if (handle && handle != fresh) {
        // Clears the sound object itself, so other holders of the old handle lose its audio too.
        handle->sound = {};
        handle->channel = {};
    }
    // Has to come last: the assignment may release the final reference to the old sound, and its
    // handles must be empty by then.
    handle = std::move(fresh);
}

void refresh(ZarkinResources::AnimationHandle& handle, const char* file)
{
    handle = ResourceManager::get<Animation>(file);
}

} // namespace

void ZarkinResources::load()
{
    // JumpingState picks an index at random over the whole array, so a change to the array's size
    // needs a matching line here.
    refresh(jumpSounds[0], "Resources/Sounds/FX/Player/Player_Jump1.sound");
    refresh(jumpSounds[1], "Resources/Sounds/FX/Player/Player_Jump2.sound");
    refresh(jumpSounds[2], "Resources/Sounds/FX/Player/Player_Jump3.sound");
    refresh(vaskSound, "Resources/Sounds/FX/Player/Player_Vask.sound");
    refresh(throwSound, "Resources/Sounds/FX/Player/Player_Throw.sound");
    refresh(throwGruntSound, "Resources/Sounds/FX/Player/Player_ThrowGrunt.sound");
    refresh(changeGhostSound, "Resources/Sounds/FX/Player/Player_ChangeGhost.sound");
    refresh(cantChangeGhostSound, "Resources/Sounds/FX/Player/Player_CantChangeGhost.sound");
    refresh(footstepSound, "Resources/Sounds/FX/Player/Player_Footstep.sound");
    refresh(splashSound, "Resources/Sounds/FX/Player/Player_Splash.sound");
    refresh(swimSounds[0], "Resources/Sounds/FX/Player/Player_Swim1.sound");
    refresh(swimSounds[1], "Resources/Sounds/FX/Player/Player_Swim2.sound");
    refresh(swimSounds[2], "Resources/Sounds/FX/Player/Player_Swim3.sound");
    refresh(swimSounds[3], "Resources/Sounds/FX/Player/Player_Swim4.sound");
    refresh(swimSounds[4], "Resources/Sounds/FX/Player/Player_Swim5.sound");
    refresh(stickSound, "Resources/Sounds/FX/Player/Player_Stick.sound");
    refresh(unstickSound, "Resources/Sounds/FX/Player/Player_Unstick.sound");

    refresh(idle, "Resources/Zarkin/Zarkin_Idle.anim");
    refresh(cuteIdle, "Resources/Zarkin/Zarkin_CuteIdle.anim");
    refresh(run, "Resources/Zarkin/Zarkin_Run.anim");
    refresh(runVask, "Resources/Zarkin/Zarkin_RunVask.anim");
    refresh(vask, "Resources/Zarkin/Zarkin_Vask.anim");
    refresh(jump, "Resources/Zarkin/Zarkin_Jump.anim");
    refresh(throwing, "Resources/Zarkin/Zarkin_Throw.anim");
    refresh(fall, "Resources/Zarkin/Zarkin_Fall.anim");
    // RocketMovementState fetches its animation by the same constant, so both names lead to one
    // file.
    refresh(mount, MountAnimationFile);
    refresh(stuck, "Resources/Zarkin/Zarkin_Stuck.anim");
    refresh(swimIdle, "Resources/Zarkin/Zarkin_SwimIdle.anim");
    refresh(swim, "Resources/Zarkin/Zarkin_Swim.anim");
    refresh(swimVask, "Resources/Zarkin/Zarkin_SwimVask.anim");
    refresh(mountVask, "Resources/Zarkin/Zarkin_MountVask.anim");
}

} // namespace ZarkinVask
