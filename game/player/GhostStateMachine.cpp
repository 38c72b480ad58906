/*
 * Passes the engine's state hooks on to ghost-typed ones, and from the InUse state to the ghost's
 * own use hooks. One state object serves every ghost, so anything that differs between ghosts must
 * be kept in the ghost.
 */
#include "game/player/GhostStateMachine.h"

#include "engine/objects/TransformComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "game/player/BaseGhost.h"

namespace ZarkinVask {

namespace {

GhostStateMachine::InUseState inUseState;

} // namespace

GhostStateMachine::InUseState* const GhostStateMachine::InUse = &inUseState;

void GhostStateMachine::State::enter(DEVizedu2::GameObject* owner, float)
{
    // The cast is unchecked; it holds because the machine's constructor accepts only a BaseGhost
    // as owner.
    onEnter(static_cast<BaseGhost*>(owner));
}

void GhostStateMachine::State::update(DEVizedu2::GameObject* owner, float dt)
{
    onUpdate(static_cast<BaseGhost*>(owner), dt);
}

void GhostStateMachine::State::exit(DEVizedu2::GameObject* owner, float)
{
    onExit(static_cast<BaseGhost*>(owner));
}

GhostStateMachine::GhostStateMachine(BaseGhost* owner) : StateMachine(owner) {}

void GhostStateMachine::InUseState::onEnter(BaseGhost* ghost)
{
    if (auto* transform = ghost->getComponent<DEVizedu2::TransformComponent>()) {
        transform->scale = ghost->initialScale;
    }
    if (auto* body = ghost->getComponent<DEVizedu2::KinematicsComponent>()) {
        body->velocity = {};
    }
    // Comes last, so a scale or velocity set by the kind's hook is not overwritten by the resets
    // above.
    ghost->beginUse();
}

void GhostStateMachine::InUseState::onUpdate(BaseGhost* ghost, float dt)
{
    ghost->updateUse(dt);
}

void GhostStateMachine::InUseState::onExit(BaseGhost* ghost)
{
    ghost->endUse();
}

} // namespace ZarkinVask
