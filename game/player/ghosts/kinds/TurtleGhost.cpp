#include "game/player/ghosts/kinds/TurtleGhost.h"

#include "engine/graphics/Animation.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/resources/ResourceManager.h"

namespace ZarkinVask {

namespace {

const DEVizedu2::TypeRegistration<TurtleGhost> registration("TurtleGhost");

constexpr const char* DormantAnimationFile = "Resources/Ghosts/TurtleGhost_Dormant.anim";

} // namespace

TurtleGhost::TurtleGhost()
{
    kind = GhostKind::Turtle;
    dormantAnimation = DEVizedu2::ResourceManager::get<DEVizedu2::Animation>(DormantAnimationFile);
}

} // namespace ZarkinVask
