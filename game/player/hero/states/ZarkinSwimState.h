#pragma once
// The player's states in water, on the machine and state base of ZarkinStateMachine. The land states enter
// ZarkinSwimState::Init when they find the player in water; the physics lifts the body in water and these
// states shape the ride on top of it: the upward speed is capped, the player slows at the surface, steers with
// the walking routine, plays strokes and splashes, and leaves the water through ExitWater (a jump at the
// surface, or the water gone).

#include "engine/math/Vec2.h"
#include "game/player/hero/states/ZarkinStateMachine.h"

namespace ZarkinVask {

class ZarkinSwimState {
public:
    using State = ZarkinStateMachine::State;

    // Entering the water: the splash, its effects, and the depth behind the water's surface.
    class InitState : public State {
    public:
        void onEnter(Zarkin* player) override;
    };
    class FloatingState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;
        void onExit(Zarkin* player) override;

        // The body's terminal velocity when Floating was entered; every swim state gives it back on leaving.
        DEVizedu2::Vec2 savedTerminalVelocity;
    };
    class SwimmingState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;
        void onExit(Zarkin* player) override;
    };
    class SwimmingVaskmingState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;
        void onExit(Zarkin* player) override;

        float hitTimer = 0.0f; // seconds since entry; a hit does not restart it
        float holdTime = 0.0f; // how long after entry the swim goes on without the instrument
    };
    // A use in water, on the land use state's timer; it lasts one update.
    class UseGhostState : public State {
    public:
        void onEnter(Zarkin* player) override;
    };
    class VaskmingState : public State {
    public:
        void onEnter(Zarkin* player) override;
        void onUpdate(Zarkin* player, float dt) override;
        void onExit(Zarkin* player) override;
    };
    // Passed in one update on the way out of the water.
    class ExitWaterState : public State {
    public:
        void onExit(Zarkin* player) override;
    };

    static InitState* const Init;
    static FloatingState* const Floating;
    static SwimmingState* const Swimming;
    static SwimmingVaskmingState* const SwimmingVaskming;
    static UseGhostState* const UseGhost;
    static VaskmingState* const Vaskming;
    static ExitWaterState* const ExitWater;

    // The rows of the swim states, in the order each state tests them; added after the turtle rows.
    static void addTransitions();
};

// The update of Floating, shared by the other swim states; it works on Floating's saved terminal velocity. A
// fast rise is capped at 300, and at the surface the vertical limit decays toward 45.
void floatUpdate(Zarkin* player, float dt);
// A jump at the water's surface (not while the input is locked), or no water left under the player.
[[nodiscard]] bool wantsExitWater(const Zarkin* player);
// One of the five strokes, chosen at random, unless one is still playing.
void playSwimStroke();
// The splash sound at a pitch between 0.7 and 1.1.
void playSplashSound();

} // namespace ZarkinVask
