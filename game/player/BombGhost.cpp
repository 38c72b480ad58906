/*
 * Registers the bomb ghost by name and sets up its kind and dormant look.
 */
#include "game/player/BombGhost.h"

#include "engine/graphics/Animation.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/resources/ResourceManager.h"

namespace ZarkinVask {

namespace {

const DEVizedu2::TypeRegistration<BombGhost> registration("BombGhost");

} // namespace

BombGhost::BombGhost()
{
    // Without this the ghost would keep the base's kind, Empty.
    kind = GhostKind::Bomb;
    dormantAnimation = DEVizedu2::ResourceManager::get<DEVizedu2::Animation>("Resources/Ghosts/BombGhost_Dormant.anim");
}

} // namespace ZarkinVask
