/*
 * Paces footstep sounds by the time spent walking; the dust and note effects have empty bodies.
 */
#include "game/player/ZarkinEffects.h"

#include "engine/sound/Sound.h"
#include "game/player/PlayerParts.h"
#include "game/player/ZarkinStateMachine.h"
#include "platform/Random.h"

namespace ZarkinVask {

namespace {

constexpr float FootstepInterval = 0.23f;
constexpr float FootstepLowestPitch = 0.7f;
constexpr float FootstepPitchRange = 0.3f;

float footstepTimer = 0.0f; // walking time since the last footstep, for whichever player walks

} // namespace

void playFootstep(Zarkin* player, float dt)
{
    const DEVizedu2::State* state = player->stateMachine ? player->stateMachine->currentState : nullptr;
    if (state != ZarkinStateMachine::Moving && state != ZarkinStateMachine::MovingVaskming) {
        return;
    }
    // Standing still neither advances nor clears the timer: after 0.2 s of walking and a pause,
    // another 0.04 s brings the next step.
    footstepTimer += dt;
    if (footstepTimer <= FootstepInterval) {
        return;
    }
    // The excess is dropped, so updates of 0.1 s give a step every 0.3 s.
    footstepTimer = 0.0f;
    const float r = static_cast<float>(platform::crt::rand()) / platform::crt::RandMax;
    if (DEVizedu2::Sound* footstep = Zarkin::resources.footstepSound.get()) {
        // r runs from 0 to 1, giving 0.7 to 1.0; 0.5 gives 0.85.
        footstep->setFrequency(FootstepLowestPitch + FootstepPitchRange * r);
        footstep->play();
    }
    spawnFootstepDust(player);
}

void spawnFootstepDust(Zarkin*) {}

void spawnTouchdownDust(Zarkin*) {}

void spawnMusicNote(Zarkin*) {}

} // namespace ZarkinVask
