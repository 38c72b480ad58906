#pragma once
// The player's state machine: the states poll the keys through the player's key tests and move the body by
// forces and velocities. One object per state for the whole program; what must be kept per player lives in
// the player (one player exists at a time, so the few states with fields of their own keep them there).
//
// Other code tests the current state by identity (the five instrument states above all) and enters some
// states directly with changeState: Stuck, BalloonMovement, RocketMovement and ZarkinTurtleState::Init.
//
// The land states are here; the swimming states are ZarkinSwimState's, the turtle-riding states
// ZarkinTurtleState's. All use this machine and this state base, and the constructor adds all three tables.

#include "engine/behavior/State.h"
#include "engine/behavior/StateMachine.h"
#include "engine/math/Vec2.h"

namespace ZarkinVask {

class Zarkin;

class ZarkinStateMachine : public DEVizedu2::StateMachine {
public:
    // The base of every player state: the engine's enter, update and exit, with the owner taken as the
    // player, forward to hooks that do nothing unless a state defines them.
    class State : public DEVizedu2::State {
    public:
        void enter(DEVizedu2::GameObject* owner, float dt) final;
        void update(DEVizedu2::GameObject* owner, float dt) final;
        void exit(DEVizedu2::GameObject* owner, float dt) final;

        virtual void onEnter(Zarkin* /*player*/) {}
        virtual void onUpdate(Zarkin* /*player*/, float /*dt*/) {}
        virtual void onExit(Zarkin* /*player*/) {}
    };

    class InitState : public State {};
    class IdleState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;
        void onExit(Zarkin* player) override;
    };
    class CuteIdleState : public IdleState {
    public:
        void onEnter(Zarkin* player) override;
    };
    class MovingState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;
        void onExit(Zarkin* player) override;
    };
    class MovingVaskmingState : public MovingState {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;

        float hitTimer = 0.0f; // seconds since entry or since the last hit
        float holdTime = 0.0f; // how long after the last hit the walk goes on without the instrument
    };
    class JumpingState : public State {
    public:
        void onEnter(Zarkin* player) override;
    };
    class JumpedState : public State {
    public:
        void onUpdate(Zarkin* player, float dt) override;
        void onExit(Zarkin* player) override;

        float jumpTimer = 0.0f; // seconds since the jump; held at the boost's end once the rise is over
    };
    class FallingState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;
        void onExit(Zarkin* player) override;

        float fallTimer = 0.0f; // seconds since the fall began
    };
    class VaskmingState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;
    };
    class UseGhostState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;

        float useTimer = 0.0f; // seconds since the use began; shared by every use state
    };
    class BalloonUseGhostState : public State {
    public:
        void onEnter(Zarkin* player) override;
    };
    class StuckState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onExit(Zarkin* player) override;
    };
    class BalloonMovementState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;
        void onExit(Zarkin* player) override;

        DEVizedu2::Vec2 savedTerminalVelocity; // the body's terminal velocity before the float
        float lift = 0.0f;                     // upward force added per update, growing while the float lasts
    };
    class RocketMovementState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;
        void onExit(Zarkin* player) override;

        DEVizedu2::Vec2 savedTerminalVelocity; // the body's terminal velocity before the ride
    };
    // Entered by nothing; kept for the rocket's placing animation, which is never played.
    class RocketPlacingState : public State {
    public:
        void onEnter(Zarkin* player) override;
    };

    static InitState* const Init;
    static IdleState* const Idle;
    static CuteIdleState* const CuteIdle;
    static MovingState* const Moving;
    static MovingVaskmingState* const MovingVaskming;
    static JumpingState* const Jumping;
    static JumpedState* const Jumped;
    static FallingState* const Falling;
    static VaskmingState* const Vaskming;
    static UseGhostState* const UseGhost;
    static BalloonUseGhostState* const BalloonUseGhost;
    static StuckState* const Stuck;
    static BalloonMovementState* const BalloonMovement;
    static RocketMovementState* const RocketMovement;
    static RocketPlacingState* const RocketPlacing;

    // Adds the player's whole transition table to the shared states unless an earlier player did, then
    // enters Init.
    explicit ZarkinStateMachine(Zarkin* owner);

    // The rows of the land states, in the order each state tests them.
    static void addLandTransitions();
};

// The player's machine is in one of its instrument states, which ghosts and graves listen to.
[[nodiscard]] bool isInInstrumentState(const Zarkin* player);

// The body's terminal velocity while walking, saved by the walking states and given back when they end.
extern DEVizedu2::Vec2 walkTerminalVelocity;

// Walking, and steering in the air, in water and on a balloon: a push along the ground from the held
// direction keys, stopped by walls; on slopes (walking states only) the push follows the slope and the
// sprite leans with it.
void moveUpdate(Zarkin* player, float dt);

} // namespace ZarkinVask
