/*
 * Registers the balloon ghost by name and sets up its kind and dormant look.
 */
#include "game/player/BalloonGhost.h"

#include "engine/graphics/Animation.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/resources/ResourceManager.h"

namespace ZarkinVask {

namespace {

const DEVizedu2::TypeRegistration<BalloonGhost> registration("BalloonGhost");

} // namespace

BalloonGhost::BalloonGhost()
{
    // Replaces the base's default of Empty, which names no usable ghost.
    kind = GhostKind::Balloon;
    dormantAnimation = DEVizedu2::ResourceManager::get<DEVizedu2::Animation>("Resources/Ghosts/BalloonGhost_Dormant.anim");
}

} // namespace ZarkinVask
