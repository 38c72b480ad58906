/*
 * Throws the ghost as a script of queued actions and decides when to call it back. beginUse queues
 * the throw, the planting and the hold on lane 0, where their order matters, and updateUse watches
 * that script from outside. The planted flag joins the two: the script sets it through markPlanted
 * after the throw, updateUse tests the terrain only while it is set, and endUse clears it for the
 * next throw.
 */
#include "game/player/ghosts/kinds/StickyGhost.h"

#include <cmath>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/ScriptActions.h"
#include "engine/actions/SoundActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/objects/TransformComponent.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/TileCollision.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/ghosts/StickyAction.h"
#include "game/player/ghosts/ThrowGhost.h"
#include "game/player/hero/Zarkin.h"
#include "engine/math/Random.h"

namespace ZarkinVask {

namespace {

const DEVizedu2::TypeRegistration<StickyGhost> registration("StickyGhost");

constexpr const char* DormantAnimationFile = "Resources/Ghosts/StickyGhost_Dormant.anim";

// The radius of a circle collider; 0 for any other.
float circleRadius(const BaseGhost& ghost)
{
    const DEVizedu2::TransformComponent* place = ghost.transform();
    const DEVizedu2::ColliderComponent* collider = ghost.collider();
    // A missing collider or another shape gives a radius of 0, which puts updateUse's probe at the
    // ghost's centre.
    const auto* circle = collider ? dynamic_cast<const DEVizedu2::Physics::Circle*>(collider->shape) : nullptr;
    // A scale of 64 with a scaleOffset of 1 gives 32; fabs keeps the radius positive when the
    // scale is negative.
    return place && circle ? std::fabs(place->scale.x * 0.5f * circle->scaleOffset) : 0.0f;
}

} // namespace

StickyGhost::StickyGhost()
{
    kind = GhostKind::Sticky;
    dormantAnimation = DEVizedu2::ResourceManager::get<DEVizedu2::Animation>(DormantAnimationFile);
    splatSound = DEVizedu2::ResourceManager::get<DEVizedu2::Sound>("Resources/Sounds/FX/Ghosts/Sticky_Splat.sound");
    throwSounds = {DEVizedu2::ResourceManager::get<DEVizedu2::Sound>("Resources/Sounds/FX/Ghosts/Sticky_Throw1.sound"),
                   DEVizedu2::ResourceManager::get<DEVizedu2::Sound>("Resources/Sounds/FX/Ghosts/Sticky_Throw2.sound")};
}

void StickyGhost::beginUse()
{
    using namespace DEVizedu2;
    const Zarkin* player = Zarkin::instance;
    const TransformComponent* playerPlace = player ? transformOf(player) : nullptr;
    // Taken now, so the throw starts where the player stood when it was queued. Without a player
    // the ghost's own position serves.
    const Vec2 from = playerPlace ? playerPlace->position : (transform() ? transform()->position : Vec2{});
    AnimationComponent* look = animation();
    if (look) {
        look->setAnimation(ResourceManager::get<Animation>(ThrowAnimationFile));
    }
    ActionComponent* script = actions();
    if (!script) {
        return;
    }
    // updateUse takes a finished script as a reason to recall, so the mark of an earlier throw
    // must not remain.
    script->actions->finished = false;
    script->addAction(new PlaySoundAction(throwSounds[static_cast<std::size_t>(DEVizedu2::randomBelow(2))]), 0);
    script->addAction(new PlaySoundAction(Zarkin::resources.throwSound), 0);
    script->addAction(new PlaySoundAction(Zarkin::resources.throwGruntSound), 0);
    script->addAction(new SetPosition(this, from.x, from.y, false), 0);
    script->addAction(new Wait(ThrowDelay, true, true), 0);
    script->addAction(new ThrowGhost(this), 0);
    // Queued behind the throw, since planted must stay false while the ghost is in the air.
    script->addAction(new CallFunc(Delegate<void()>(this, &StickyGhost::markPlanted), true), 0);
    script->addAction(new PlaySoundAction(splatSound), 0);
    script->addAction(new SetAnimation(StickAnimationFile, look, false, false), 0);
    script->addAction(new StickyAction(this), 0);
}

void StickyGhost::updateUse(float)
{
    const DEVizedu2::TransformComponent* place = transform();
    DEVizedu2::ActionComponent* script = actions();
    if (!place || !script || !stateMachine) {
        return;
    }
    // Steps from the centre by one radius along wallNormal, to look up the terrain at the ghost's
    // edge.
    const DEVizedu2::Vec2 facingWall = place->position + wallNormal * circleRadius(*this);
    const int behind = DEVizedu2::tileCollisionIdAt(DEVizedu2::TerrainLayer, facingWall);
    // An id of 0 counts only once planted; in open air it would end the throw at once.
    const bool recall = script->actions->finished || GhostStateMachine::isZarkinVaskming(this, 0.0f) ||
                        (behind == 0 && planted);
    if (!recall) {
        return;
    }
    // Drops the actions still queued, such as the hold, before the ghost starts its way back.
    script->clear();
    stateMachine->changeState(GhostStateMachine::Returning, 0.0f);
}

void StickyGhost::endUse()
{
    // The stick animation was set without looping, so looping is turned on again for whatever is
    // shown next.
    if (DEVizedu2::AnimationComponent* look = animation()) {
        look->looping = true;
    }
    planted = false;
}

void StickyGhost::markPlanted()
{
    planted = true;
}

} // namespace ZarkinVask
