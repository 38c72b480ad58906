// vaskHit, declared in GhostUse.h: the instrument strike every instrument state makes, with its sound, its
// event and its music note.

#include "engine/core/EventAggregator.h"
#include "engine/sound/Sound.h"
#include "game/player/ghosts/GhostUse.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/VaskmingEvent.h"
#include "game/player/hero/ZarkinEffects.h"

namespace ZarkinVask {

namespace {

constexpr float InstrumentHoldTime = 0.3f; // the instrument states end this long after the last hit

} // namespace

void vaskHit(Zarkin* player)
{
    if (DEVizedu2::Sound* vask = Zarkin::resources.vaskSound.get()) {
        vask->play();
    }
    player->stateTimer = InstrumentHoldTime;
    const DEVizedu2::TransformComponent* transform = transformOf(player);
    const DEVizedu2::Vec2 position = transform ? transform->position : DEVizedu2::Vec2{};
    DEVizedu2::postEvent(new VaskmingEvent(static_cast<DEVizedu2::GameObject*>(player), position.x, position.y));
    spawnMusicNote(player);
}

} // namespace ZarkinVask
