#pragma once
// The player's states while riding the turtle ghost, on the machine and state base of ZarkinStateMachine.
// The turtle ghost's use enters Init. A rider steers in four directions with a push of its own, gravity off
// in water and on when stranded out of it; it can play the instrument and use other ghosts, and leaves the
// turtle through Dismount (a jump at the surface or out of the water), which gives the player its own body
// back in one update.

#include "game/player/hero/states/ZarkinStateMachine.h"

namespace ZarkinVask {

class ZarkinTurtleState {
public:
    using State = ZarkinStateMachine::State;

    // Mounting: gravity off, the rider's speed limit, drawn behind the water's surface, the land box.
    class InitState : public State {
    public:
        void onEnter(Zarkin* player) override;
    };
    class IdleState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;
    };
    class SwimmingState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;
    };
    // Stranded out of the water: gravity and the land speed limit until the water is back or the rider
    // jumps off.
    class FallingState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onExit(Zarkin* player) override;
    };
    // A use from the turtle's back: no throw animation and no sound, whatever the result.
    class UseGhostState : public State {
    public:
        void onEnter(Zarkin* player) override;
    };
    class VaskmingState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;
    };
    // Passed in one update: its exit gives the player back its own gravity, speed limit, box and depth.
    class DismountState : public State {
    public:
        void onExit(Zarkin* player) override;
    };

    static InitState* const Init;
    static IdleState* const Idle;
    static SwimmingState* const Swimming;
    static FallingState* const Falling;
    static UseGhostState* const UseGhost;
    static VaskmingState* const Vaskming;
    static DismountState* const Dismount;

    // The rows of the turtle states, in the order each state tests them; added after the land rows.
    static void addTransitions();
};

// Any of the four direction keys held, locked input or not.
[[nodiscard]] bool wantsTurtleMove();
// A jump key pressed at the water's surface or out of the water, locked input or not.
[[nodiscard]] bool wantsDismount();
// The rider's steering: a stroke at the surface or in deep water, a push of the turtle's swim speed along each
// held direction not blocked by a wall (a diagonal pushes the two together, so harder), the sprite turned to the
// horizontal push, and the vertical speed damped by the body's friction.
void turtleSwimUpdate(Zarkin* player, float dt);

} // namespace ZarkinVask
