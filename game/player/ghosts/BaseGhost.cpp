/*
 * Equips a ghost with its sounds, state machine and further components, and offers null-tolerant
 * access to them. The constructor only fetches sounds; initialize needs the archetype's transform
 * to be present already if its scale is to be kept. From then on the state machine directs the
 * ghost, and pickUp merely asks it to change state.
 */
#include "game/player/ghosts/BaseGhost.h"

#include "engine/actions/ActionComponent.h"
#include "engine/behavior/FlockingComponent.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/Zarkin.h"

namespace ZarkinVask {

BaseGhost::BaseGhost()
    : pickUpSound(DEVizedu2::ResourceManager::get<DEVizedu2::Sound>(GhostPickUpSoundFile)),
      landSound(DEVizedu2::ResourceManager::get<DEVizedu2::Sound>(GhostLandSoundFile))
{
}

BaseGhost::~BaseGhost() = default;

void BaseGhost::initialize()
{
    DEVizedu2::TransformComponent* place = transform();
    if (place) {
        // Must be read before the machine is attached, because going dormant overwrites the scale
        // with 45 by 45.
        initialScale = place->scale;
    }
    stateMachine = new GhostStateMachine(this);
    addComponent(stateMachine);
    addComponent(new DEVizedu2::ActionComponent);
    // The ghost's own position, so without a player it is aimed at the place where it already is.
    const DEVizedu2::Vec2 fallback = place ? place->position : DEVizedu2::Vec2{};
    auto* follow = new DEVizedu2::FlockingComponent(ghostFollowPoint(fallback), this);
    // Switched off before it is added, so the ghost does not set off after the player while still
    // dormant.
    follow->disabled = true;
    addComponent(follow);
}

void BaseGhost::pickUp()
{
    // Null until initialize has run; a call before that does nothing.
    if (stateMachine) {
        stateMachine->changeState(GhostStateMachine::PickedUp, 0.0f);
    }
}

void BaseGhost::resetToDormant()
{
    // A ghost lacking a transform or an animation just skips that half.
    if (DEVizedu2::TransformComponent* place = transform()) {
        place->scale = dormantScale;
        place->rotation = 0.0f;
    }
    if (DEVizedu2::AnimationComponent* animated = animation()) {
        animated->setAnimation(dormantAnimation);
        animated->looping = true;
    }
}

DEVizedu2::TransformComponent* BaseGhost::transform() const
{
    return getComponent<DEVizedu2::TransformComponent>();
}

DEVizedu2::KinematicsComponent* BaseGhost::body() const
{
    return getComponent<DEVizedu2::KinematicsComponent>();
}

DEVizedu2::GraphicsComponent* BaseGhost::graphics() const
{
    return getComponent<DEVizedu2::GraphicsComponent>();
}

DEVizedu2::AnimationComponent* BaseGhost::animation() const
{
    return getComponent<DEVizedu2::AnimationComponent>();
}

DEVizedu2::ColliderComponent* BaseGhost::collider() const
{
    return getComponent<DEVizedu2::ColliderComponent>();
}

DEVizedu2::ActionComponent* BaseGhost::actions() const
{
    // Looked up afresh on each call, like the other components, so no stored pointer can go stale.
    return getComponent<DEVizedu2::ActionComponent>();
}

DEVizedu2::FlockingComponent* BaseGhost::flocking() const
{
    return getComponent<DEVizedu2::FlockingComponent>();
}

DEVizedu2::Vec2 ghostFollowPoint(const DEVizedu2::Vec2& fallback)
{
    const Zarkin* player = Zarkin::instance;
    const DEVizedu2::TransformComponent* place = player ? transformOf(player) : nullptr;
    if (!place) {
        return fallback;
    }
    // The whole offset changes sign, y included. With the player at (100, 50) and an offset of
    // (40, 10), facing right gives (60, 40) and facing left (140, 60).
    return isFacingRight(player) ? place->position - Zarkin::ghostFollowOffset
                                 : place->position + Zarkin::ghostFollowOffset;
}

} // namespace ZarkinVask
