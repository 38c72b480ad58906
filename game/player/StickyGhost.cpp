/*
 * Registers the sticky ghost by name and sets up its kind and dormant look.
 */
#include "game/player/StickyGhost.h"

#include "engine/graphics/Animation.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/resources/ResourceManager.h"

namespace ZarkinVask {

namespace {

const DEVizedu2::TypeRegistration<StickyGhost> registration("StickyGhost");

} // namespace

StickyGhost::StickyGhost()
{
    // Overrides the Empty that the base class gives a new ghost.
    kind = GhostKind::Sticky;
    dormantAnimation = DEVizedu2::ResourceManager::get<DEVizedu2::Animation>("Resources/Ghosts/StickyGhost_Dormant.anim");
}

} // namespace ZarkinVask
