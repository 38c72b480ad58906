/*
 * Drives a ghost through its life: dormant, carried, in use, falling, landed or recalled. State
 * changes come from two sides: a table of conditions set up once, and the two collision handlers,
 * which call changeState directly for landings and for the player's touch. The state objects are
 * shared by all ghosts, so whatever belongs to one ghost is kept in the BaseGhost passed to them
 * or in its components. Enter and exit work in pairs, turning gravity, friction and following on
 * and off again.
 */
#include "game/player/ghosts/GhostStateMachine.h"

#include "engine/behavior/FlockingComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/Archetype.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/physics/Shapes.h"
#include "engine/sound/Sound.h"
#include "game/player/ghosts/BaseGhost.h"
#include "game/player/ghosts/GhostMotion.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/ZarkinControls.h"
#include "game/player/hero/states/ZarkinStateMachine.h"

namespace ZarkinVask {

namespace {

using DEVizedu2::KinematicsComponent;
using DEVizedu2::Vec2;

constexpr Vec2 NoSpeedLimit{-1.0f, -1.0f}; // a terminal velocity component <= 0 caps nothing
constexpr float IdleDampingDivisor = 10.0f; // an idle ghost loses 1/10 of its speed per update, times inverse mass
constexpr float FallingFriction = 0.98f;
constexpr float RestingFriction = 1.0f;
constexpr float BalloonRiseSpeed = 250.0f;  // units per second
constexpr float PushOutMargin = 1.0f;       // beyond the penetration, off a wall or a ceiling

// One object per state serves every ghost at once, so a state must not store anything about the
// ghost it is handling.
GhostStateMachine::InitializeState initializeState;
GhostStateMachine::IdleState idleState;
GhostStateMachine::PickedUpState pickedUpState;
GhostStateMachine::InUseState inUseState;
GhostStateMachine::ReturningState returningState;
GhostStateMachine::FallingState fallingState;
GhostStateMachine::LandState landState;
GhostStateMachine::FallingRocketState fallingRocketState;
GhostStateMachine::FallingBalloonState fallingBalloonState;

// The sprite is mirrored while the ghost moves right or stands.
void faceVelocity(BaseGhost* ghost)
{
    DEVizedu2::GraphicsComponent* graphics = ghost->graphics();
    const KinematicsComponent* body = ghost->body();
    if (graphics && body) {
        graphics->flipX = body->velocity.x >= 0.0f;
    }
}

// The fall starts with no vertical speed, while the horizontal speed is kept. Each state that
// calls this on entry calls stopFalling on exit; otherwise gravity would stay on in the next
// state.
void startFalling(BaseGhost* ghost)
{
    if (KinematicsComponent* body = ghost->body()) {
        body->velocity.y = 0.0f;
        body->setGravity(true);
        body->friction = FallingFriction;
    }
}

void stopFalling(BaseGhost* ghost)
{
    if (KinematicsComponent* body = ghost->body()) {
        body->friction = RestingFriction;
        body->setGravity(false);
    }
}

// Only changes that depend on a condition are listed. Landing and pick-up by touch come from the
// collision handlers, and no row leaves Initialize, PickedUp or InUse, so those states last until
// changeState is called.
void addTransitions()
{
    using M = GhostStateMachine;
    M::addTransition(&M::isZarkinVaskming, M::Idle, M::Returning);
    M::addTransition(&M::notIsZarkinVaskming, M::Returning, M::Idle);
    M::addTransition(&M::withinCollectionRadius, M::Returning, M::PickedUp);
    M::addTransition(&M::isZarkinVaskming, M::Falling, M::Returning);
    M::addTransition(&M::isZarkinVaskming, M::Land, M::Returning);
    M::addTransition(&M::groundBelowGone, M::Land, M::Falling);
    M::addTransition(&M::isZarkinVaskming, M::FallingRocket, M::Returning);
    M::addTransition(&M::isZarkinVaskming, M::FallingBalloon, M::Returning);
}

} // namespace

GhostStateMachine::InitializeState* const GhostStateMachine::Initialize = &initializeState;
GhostStateMachine::IdleState* const GhostStateMachine::Idle = &idleState;
GhostStateMachine::PickedUpState* const GhostStateMachine::PickedUp = &pickedUpState;
GhostStateMachine::InUseState* const GhostStateMachine::InUse = &inUseState;
GhostStateMachine::ReturningState* const GhostStateMachine::Returning = &returningState;
GhostStateMachine::FallingState* const GhostStateMachine::Falling = &fallingState;
GhostStateMachine::LandState* const GhostStateMachine::Land = &landState;
GhostStateMachine::FallingRocketState* const GhostStateMachine::FallingRocket = &fallingRocketState;
GhostStateMachine::FallingBalloonState* const GhostStateMachine::FallingBalloon = &fallingBalloonState;

// The cast holds because the constructor accepts nothing but a BaseGhost as owner.
void GhostStateMachine::State::enter(DEVizedu2::GameObject* owner, float)
{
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

GhostStateMachine::GhostStateMachine(BaseGhost* owner) : StateMachine(owner)
{
    // The states are shared by every ghost of the run; the first machine gives them their table.
    static const bool tableAdded = (addTransitions(), true);
    (void)tableAdded;
    // The first state is set before the handlers are connected, since they compare currentState.
    changeState(Initialize, 0.0f);
    // Only the ghost's own contacts.
    const int self = static_cast<int>(owner->id);
    // Both handlers are bound to this machine, so it must live as long as the connections do.
    owner->connectFor(DEVizedu2::CollisionStartEvent, self,
                      DEVizedu2::EventHandler(this, &GhostStateMachine::onCollisionStart));
    owner->connectFor(DEVizedu2::CollisionContinuedEvent, self,
                      DEVizedu2::EventHandler(this, &GhostStateMachine::onCollisionContinued));
}

BaseGhost* GhostStateMachine::ghost() const
{
    return static_cast<BaseGhost*>(owner);
}

// Finds the other party whichever side of the pair the ghost is on. other is written only when the
// result is true.
bool GhostStateMachine::involvesGhost(const DEVizedu2::CollisionEvent& event, int& other) const
{
    const int self = static_cast<int>(owner->id);
    if (event.objectIdA == self) {
        other = event.objectIdB;
        return true;
    }
    if (event.objectIdB == self) {
        other = event.objectIdA;
        return true;
    }
    return false;
}

void GhostStateMachine::onCollisionStart(const DEVizedu2::Event* event)
{
    const auto* contact = DEVizedu2::asCollisionEvent(event);
    int other = 0;
    if (!contact || !involvesGhost(*contact, other)) {
        return;
    }
    const bool world = other == static_cast<int>(DEVizedu2::ReservedObjectId) ||
                       other == static_cast<int>(DEVizedu2::TileMapObjectId);
    if (!world) {
        return;
    }
    // The ghost's own reaction comes first and in every state. currentState is read afterwards, so
    // a state change made in that reaction decides whether the ghost lands.
    ghost()->onWorldContact(*contact);
    // FallingBalloon is left out, so world contacts neither land a rising balloon nor push it out.
    if (currentState == Falling || currentState == FallingRocket) {
        landOrPushOut(*contact);
    }
}

// The normal points from the ghost into what it hit. Ground gives a negative y and lands the
// ghost; anything else counts as a wall or a ceiling. For a wall on the right with normal (1, 0)
// and penetration 3, the ghost is moved 4 units left and loses its horizontal speed, while its
// fall goes on.
void GhostStateMachine::landOrPushOut(const DEVizedu2::CollisionEvent& event)
{
    BaseGhost* self = ghost();
    KinematicsComponent* body = self->body();
    if (event.normal.y < 0.0f) {
        if (body) {
            body->setGravity(false);
            body->velocity.y = 0.0f;
        }
        changeState(Land, 0.0f);
        return;
    }
    if (DEVizedu2::TransformComponent* place = self->transform()) {
        place->position -= event.normal * (event.penetration + PushOutMargin);
    }
    if (body) {
        body->velocity.x = 0.0f;
    }
}

// Listens to the continued contact, not the start, so a ghost that already overlaps the player
// when it becomes collectable is still picked up; its start event would have passed in an earlier
// state.
void GhostStateMachine::onCollisionContinued(const DEVizedu2::Event* event)
{
    const auto* contact = DEVizedu2::asCollisionEvent(event);
    int other = 0;
    if (!contact || !involvesGhost(*contact, other) || other == 0 || !DEVizedu2::ObjectFactory::instance) {
        return;
    }
    const DEVizedu2::GameObject* touched = DEVizedu2::ObjectFactory::instance->getObject(static_cast<unsigned>(other));
    if (!touched || !touched->archetype || touched->archetype->type != PlayerTypeName) {
        return;
    }
    ghost()->onPlayerContact(*contact);
    // PickedUp is absent so that a carried ghost is not added to the inventory again on each
    // contact. A ghost in use, a falling rocket and a rising balloon are not collected by touch
    // either.
    if (currentState == Returning || currentState == Idle || currentState == Falling || currentState == Land) {
        changeState(PickedUp, 0.0f);
    }
}

bool GhostStateMachine::isZarkinVaskming(DEVizedu2::GameObject*, float)
{
    return isInInstrumentState(Zarkin::instance);
}

// The exact opposite of the recall condition, so Idle to Returning and Returning to Idle cannot
// both hold for the same player state.
bool GhostStateMachine::notIsZarkinVaskming(DEVizedu2::GameObject* owner, float dt)
{
    return !isZarkinVaskming(owner, dt);
}

bool GhostStateMachine::withinCollectionRadius(DEVizedu2::GameObject* owner, float)
{
    const Zarkin* player = Zarkin::instance;
    const DEVizedu2::TransformComponent* playerPlace = player ? transformOf(player) : nullptr;
    const auto* ghost = static_cast<const BaseGhost*>(owner);
    const DEVizedu2::ColliderComponent* collider = ghost->collider();
    const DEVizedu2::TransformComponent* place = ghost->transform();
    // Only circle colliders are collected by distance; a returning ghost with another shape has to
    // touch the player.
    if (!playerPlace || !place || !collider || !collider->shape ||
        collider->shape->kind != DEVizedu2::Physics::ShapeKind::Circle) {
        return false;
    }
    const auto* circle = static_cast<const DEVizedu2::Physics::Circle*>(collider->shape);
    const Vec2 centre = place->position + circle->positionOffset;
    const float reach = circle->radius(*place) + Zarkin::collectionRadius;
    const Vec2 apart = playerPlace->position - centre;
    // Squares are compared to avoid the root. With a reach of 80 and the player 48 across and 60
    // up, 2304 + 3600 = 5904 is below 6400, so the ghost is collected.
    return apart.dot(apart) < reach * reach;
}

// hasGroundBelow answers false without a tile map or a collider, so a landed ghost then starts to
// fall.
bool GhostStateMachine::groundBelowGone(DEVizedu2::GameObject* owner, float)
{
    return !hasGroundBelow(static_cast<const BaseGhost*>(owner));
}

// --- the states

void GhostStateMachine::InitializeState::onEnter(BaseGhost* ghost)
{
    ghost->resetToDormant();
}

void GhostStateMachine::InitializeState::onUpdate(BaseGhost* ghost, float)
{
    // Cleared on every update, so a push from elsewhere does not build up while the ghost waits in
    // this state.
    if (KinematicsComponent* body = ghost->body()) {
        body->velocity = {};
    }
}

void GhostStateMachine::IdleState::onEnter(BaseGhost* ghost)
{
    ghost->resetToDormant();
}

void GhostStateMachine::IdleState::onUpdate(BaseGhost* ghost, float)
{
    KinematicsComponent* body = ghost->body();
    if (!body || body->velocity.isZero()) {
        return;
    }
    // With inverse mass 1, a speed of 200 becomes 180, then 162; with 0.5 it becomes 190. Both
    // axes shrink by the same share, which keeps the direction. The step is per update and does
    // not use dt.
    body->velocity.x += -body->velocity.x / IdleDampingDivisor * body->inverseMass;
    body->velocity.y += -body->velocity.y / IdleDampingDivisor * body->inverseMass;
}

void GhostStateMachine::PickedUpState::onEnter(BaseGhost* ghost)
{
    ghost->resetToDormant();
    DEVizedu2::playSound(ghost->pickUpSound);
    if (KinematicsComponent* body = ghost->body()) {
        body->terminalVelocity = NoSpeedLimit;
    }
    // The inventory entry is made here, so every way into this state adds the ghost, by touch or
    // by distance.
    if (Zarkin::instance) {
        Zarkin::instance->addGhost(ghost);
    }
    // Following is enabled on entry and disabled again on exit, so that the flocking does not
    // steer a ghost in use or falling.
    if (DEVizedu2::FlockingComponent* follow = ghost->flocking()) {
        follow->disabled = false;
    }
}

void GhostStateMachine::PickedUpState::onUpdate(BaseGhost* ghost, float)
{
    faceVelocity(ghost);
    if (DEVizedu2::FlockingComponent* follow = ghost->flocking()) {
        // Recomputed on every update, with the previous target as the input.
        follow->target = ghostFollowPoint(follow->target);
    }
}

void GhostStateMachine::PickedUpState::onExit(BaseGhost* ghost)
{
    if (KinematicsComponent* body = ghost->body()) {
        body->terminalVelocity = NoSpeedLimit;
    }
    if (DEVizedu2::FlockingComponent* follow = ghost->flocking()) {
        follow->disabled = true;
    }
}

void GhostStateMachine::InUseState::onEnter(BaseGhost* ghost)
{
    if (DEVizedu2::TransformComponent* place = ghost->transform()) {
        place->scale = ghost->initialScale;
    }
    if (KinematicsComponent* body = ghost->body()) {
        body->velocity = {};
    }
    // Called last, so the use starts at the initial scale and at rest, and any speed or scale it
    // sets is not overwritten here.
    ghost->beginUse();
}

void GhostStateMachine::InUseState::onUpdate(BaseGhost* ghost, float dt)
{
    ghost->updateUse(dt);
}

void GhostStateMachine::InUseState::onExit(BaseGhost* ghost)
{
    // Runs however the use ends, so cleanup that must not be missed belongs in endUse.
    ghost->endUse();
}

void GhostStateMachine::ReturningState::onEnter(BaseGhost* ghost)
{
    ghost->resetToDormant();
    // The first pull ignores the ghost's speed; the later ones in onUpdate do not.
    pullTowardsPlayer(ghost, RecallPull::Always);
}

void GhostStateMachine::ReturningState::onUpdate(BaseGhost* ghost, float)
{
    // A strike pulls only below a squared speed of 500000, about 707. A ghost sent off at 1000
    // falls under that after 35 updates of this damping alone, as 0.99 to the power of 35 is about
    // 0.703.
    if (isVaskKeyTriggered()) {
        pullTowardsPlayer(ghost, RecallPull::OnlyWhenSlow);
    }
    if (KinematicsComponent* body = ghost->body()) {
        body->velocity *= ReturningDamping;
    }
    // Comes after the pull and the damping so that the sprite follows the new velocity.
    faceVelocity(ghost);
}

void GhostStateMachine::FallingState::onEnter(BaseGhost* ghost)
{
    startFalling(ghost);
}

void GhostStateMachine::FallingState::onUpdate(BaseGhost* ghost, float)
{
    // Repeated on every update because gravity stays on and changes the vertical speed again.
    stopUnderWaterCeiling(ghost);
}

void GhostStateMachine::FallingState::onExit(BaseGhost* ghost)
{
    stopFalling(ghost);
}

void GhostStateMachine::LandState::onEnter(BaseGhost* ghost)
{
    // The horizontal speed is not touched, so a ghost may slide on; once no ground is left below,
    // groundBelowGone sends it back to Falling, which turns gravity on again.
    if (KinematicsComponent* body = ghost->body()) {
        body->velocity.y = 0.0f;
        body->setGravity(false);
    }
    DEVizedu2::playSound(ghost->landSound);
}

// Falls and lands like Falling, but is a state of its own so that onCollisionContinued does not
// collect the rocket before it has landed or been recalled.
void GhostStateMachine::FallingRocketState::onEnter(BaseGhost* ghost)
{
    startFalling(ghost);
}

void GhostStateMachine::FallingRocketState::onExit(BaseGhost* ghost)
{
    stopFalling(ghost);
}

// Gravity is not switched on here. With the vertical speed cleared, the climb comes from the
// position step in onUpdate.
void GhostStateMachine::FallingBalloonState::onEnter(BaseGhost* ghost)
{
    if (KinematicsComponent* body = ghost->body()) {
        body->velocity.y = 0.0f;
        body->friction = FallingFriction;
    }
}

void GhostStateMachine::FallingBalloonState::onUpdate(BaseGhost* ghost, float dt)
{
    if (DEVizedu2::TransformComponent* place = ghost->transform()) {
        // Moves the transform directly, so friction does not slow the climb: a dt of 0.02 lifts
        // the ghost by 5 units.
        place->position.y += BalloonRiseSpeed * dt;
    }
}

void GhostStateMachine::FallingBalloonState::onExit(BaseGhost* ghost)
{
    // Only the friction is restored, as entering this state left gravity alone.
    if (KinematicsComponent* body = ghost->body()) {
        body->friction = RestingFriction;
    }
}

} // namespace ZarkinVask
