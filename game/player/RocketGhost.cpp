/*
 * Registers the rocket ghost by name and sets up its kind and dormant look.
 */
#include "game/player/RocketGhost.h"

#include "engine/graphics/Animation.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/resources/ResourceManager.h"

namespace ZarkinVask {

namespace {

const DEVizedu2::TypeRegistration<RocketGhost> registration("RocketGhost");

} // namespace

RocketGhost::RocketGhost()
{
    // The base starts every ghost as Empty, so each kind has to name itself.
    kind = GhostKind::Rocket;
    dormantAnimation = DEVizedu2::ResourceManager::get<DEVizedu2::Animation>("Resources/Ghosts/RocketGhost_Dormant.anim");
}

} // namespace ZarkinVask
