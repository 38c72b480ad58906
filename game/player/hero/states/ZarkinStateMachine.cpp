/*
 * Holds the single object behind each land, balloon and rocket state, publishes them through
 * constant pointers, and starts a player's machine on them. Engine calls to enter, update and exit
 * arrive at the State base, which casts the owner and passes control to the hook of the concrete
 * state. The first machine built fills the shared transition lists, and later ones reuse them.
 * Since states are told apart by address, transitions and isInInstrumentState compare pointers
 * rather than types.
 */
#include "game/player/hero/states/ZarkinStateMachine.h"

#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinSwimState.h"
#include "game/player/hero/states/ZarkinTurtleState.h"

namespace ZarkinVask {

namespace {

ZarkinStateMachine::InitState initState;
ZarkinStateMachine::IdleState idleState;
// Overrides only the entry hook, so its update and exit are those of IdleState.
ZarkinStateMachine::CuteIdleState cuteIdleState;
ZarkinStateMachine::MovingState movingState;
// Inherits its exit from MovingState, so changes to that hook also affect walking with the
// instrument.
ZarkinStateMachine::MovingVaskmingState movingVaskmingState;
ZarkinStateMachine::JumpingState jumpingState;
ZarkinStateMachine::JumpedState jumpedState;
ZarkinStateMachine::FallingState fallingState;
ZarkinStateMachine::VaskmingState vaskmingState;
ZarkinStateMachine::UseGhostState useGhostState;
ZarkinStateMachine::BalloonUseGhostState balloonUseGhostState;
ZarkinStateMachine::StuckState stuckState;
ZarkinStateMachine::BalloonMovementState balloonMovementState;
ZarkinStateMachine::RocketMovementState rocketMovementState;
ZarkinStateMachine::RocketPlacingState rocketPlacingState;

} // namespace

// These pointers are constant-initialised, so they hold valid addresses even during another file's
// static initialisation, though the objects may not be constructed yet. The pointers are fixed,
// but the states' timers remain writable through them.
ZarkinStateMachine::InitState* const ZarkinStateMachine::Init = &initState;
ZarkinStateMachine::IdleState* const ZarkinStateMachine::Idle = &idleState;
ZarkinStateMachine::CuteIdleState* const ZarkinStateMachine::CuteIdle = &cuteIdleState;
ZarkinStateMachine::MovingState* const ZarkinStateMachine::Moving = &movingState;
ZarkinStateMachine::MovingVaskmingState* const ZarkinStateMachine::MovingVaskming = &movingVaskmingState;
ZarkinStateMachine::JumpingState* const ZarkinStateMachine::Jumping = &jumpingState;
ZarkinStateMachine::JumpedState* const ZarkinStateMachine::Jumped = &jumpedState;
ZarkinStateMachine::FallingState* const ZarkinStateMachine::Falling = &fallingState;
ZarkinStateMachine::VaskmingState* const ZarkinStateMachine::Vaskming = &vaskmingState;
ZarkinStateMachine::UseGhostState* const ZarkinStateMachine::UseGhost = &useGhostState;
ZarkinStateMachine::BalloonUseGhostState* const ZarkinStateMachine::BalloonUseGhost = &balloonUseGhostState;
ZarkinStateMachine::StuckState* const ZarkinStateMachine::Stuck = &stuckState;
ZarkinStateMachine::BalloonMovementState* const ZarkinStateMachine::BalloonMovement = &balloonMovementState;
ZarkinStateMachine::RocketMovementState* const ZarkinStateMachine::RocketMovement = &rocketMovementState;
ZarkinStateMachine::RocketPlacingState* const ZarkinStateMachine::RocketPlacing = &rocketPlacingState;

void ZarkinStateMachine::State::enter(DEVizedu2::GameObject* owner, float)
{
    onEnter(static_cast<Zarkin*>(owner));
}

void ZarkinStateMachine::State::update(DEVizedu2::GameObject* owner, float dt)
{
    onUpdate(static_cast<Zarkin*>(owner), dt);
}

void ZarkinStateMachine::State::exit(DEVizedu2::GameObject* owner, float)
{
    onExit(static_cast<Zarkin*>(owner));
}

ZarkinStateMachine::ZarkinStateMachine(Zarkin* owner) : StateMachine(owner)
{
    // The states are shared by every player of the run; the first one's machine gives them their table.
    if (Init->transitions.empty()) {
        // Land rows go in first, and must include one for Init: without it every new machine would
        // append the whole table again.
        addLandTransitions();
        ZarkinTurtleState::addTransitions();
        ZarkinSwimState::addTransitions();
    }
    // Comes after the tables so Init already has its way to Idle. InitState overrides no hook, so
    // entering it does nothing to the player.
    changeState(Init, 0.0f);
}

// A missing player or machine counts as not playing. A new instrument state must be added to this
// list to be recognised.
bool isInInstrumentState(const Zarkin* player)
{
    if (!player || !player->stateMachine) {
        return false;
    }
    const DEVizedu2::State* state = player->stateMachine->currentState;
    return state == ZarkinStateMachine::Vaskming || state == ZarkinStateMachine::MovingVaskming ||
           state == ZarkinSwimState::Vaskming || state == ZarkinSwimState::SwimmingVaskming ||
           state == ZarkinTurtleState::Vaskming;
}

} // namespace ZarkinVask
