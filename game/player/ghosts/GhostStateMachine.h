#pragma once
// The state machine every usable ghost runs, on nine shared state objects whose hooks take the ghost as owner:
//   Initialize      dormant in its grave, until the grave's summon picks it up
//   PickedUp        in the inventory, following the player by flocking
//   InUse           thrown, ridden or planted: the kind's use
//   Returning       recalled by the instrument, pulled towards the player
//   Idle            coasting to a stop after a recall ended
//   Falling, Land   dropping after a use and lying on the ground
//   FallingRocket   the spent rocket dropping
//   FallingBalloon  the spent balloon rising away
// Touching the player picks a ghost up again from Returning, Idle, Falling and Land; a returning ghost is
// also picked up within the collection radius while the instrument plays.

#include "engine/behavior/State.h"
#include "engine/behavior/StateMachine.h"

namespace DEVizedu2 {
class CollisionEvent;
class Event;
class GameObject;
} // namespace DEVizedu2

namespace ZarkinVask {

class BaseGhost;

class GhostStateMachine : public DEVizedu2::StateMachine {
public:
    // The base of every ghost state: the engine's enter, update and exit, with the owner taken as the ghost,
    // forward to hooks that do nothing unless a state defines them.
    class State : public DEVizedu2::State {
    public:
        void enter(DEVizedu2::GameObject* owner, float dt) final;
        void update(DEVizedu2::GameObject* owner, float dt) final;
        void exit(DEVizedu2::GameObject* owner, float dt) final;

        virtual void onEnter(BaseGhost* /*ghost*/) {}
        virtual void onUpdate(BaseGhost* /*ghost*/, float /*dt*/) {}
        virtual void onExit(BaseGhost* /*ghost*/) {}
    };

    class InitializeState : public State {
    public:
        void onEnter(BaseGhost* ghost) override;
        void onUpdate(BaseGhost* ghost, float dt) override;
    };
    class IdleState : public State {
    public:
        void onEnter(BaseGhost* ghost) override;
        void onUpdate(BaseGhost* ghost, float dt) override;
    };
    class PickedUpState : public State {
    public:
        void onEnter(BaseGhost* ghost) override;
        void onUpdate(BaseGhost* ghost, float dt) override;
        void onExit(BaseGhost* ghost) override;
    };
    // The initial scale is given back, the ghost stops, and its kind takes over.
    class InUseState : public State {
    public:
        void onEnter(BaseGhost* ghost) override;
        void onUpdate(BaseGhost* ghost, float dt) override;
        void onExit(BaseGhost* ghost) override;
    };
    class ReturningState : public State {
    public:
        void onEnter(BaseGhost* ghost) override;
        void onUpdate(BaseGhost* ghost, float dt) override;
    };
    class FallingState : public State {
    public:
        void onEnter(BaseGhost* ghost) override;
        void onUpdate(BaseGhost* ghost, float dt) override;
        void onExit(BaseGhost* ghost) override;
    };
    class LandState : public State {
    public:
        void onEnter(BaseGhost* ghost) override;
    };
    // Falls as Falling does, without the water check.
    class FallingRocketState : public State {
    public:
        void onEnter(BaseGhost* ghost) override;
        void onExit(BaseGhost* ghost) override;
    };
    class FallingBalloonState : public State {
    public:
        void onEnter(BaseGhost* ghost) override;
        void onUpdate(BaseGhost* ghost, float dt) override;
        void onExit(BaseGhost* ghost) override;
    };

    static InitializeState* const Initialize;
    static IdleState* const Idle;
    static PickedUpState* const PickedUp;
    static InUseState* const InUse;
    static ReturningState* const Returning;
    static FallingState* const Falling;
    static LandState* const Land;
    static FallingRocketState* const FallingRocket;
    static FallingBalloonState* const FallingBalloon;

    // Adds the transition table to the shared states unless an earlier machine did, enters Initialize and
    // connects the ghost, as listener, to "CollisionStart" and "CollisionContinued".
    explicit GhostStateMachine(BaseGhost* owner);

    // A contact with the world (either world id): the ghost's world hook, then landOrPushOut while falling.
    void onCollisionStart(const DEVizedu2::Event* event);
    // A contact with the player: the ghost's player hook, then a pick-up from Returning, Idle, Falling or Land.
    void onCollisionContinued(const DEVizedu2::Event* event);
    // Ground below (normal y < 0): the ghost lands. A wall or a ceiling: pushed out by the penetration + 1
    // along the normal, with its horizontal speed gone.
    void landOrPushOut(const DEVizedu2::CollisionEvent& event);

    // Transition conditions, given the ghost as owner.
    static bool isZarkinVaskming(DEVizedu2::GameObject* owner, float dt);
    static bool notIsZarkinVaskming(DEVizedu2::GameObject* owner, float dt);
    static bool withinCollectionRadius(DEVizedu2::GameObject* owner, float dt);
    static bool groundBelowGone(DEVizedu2::GameObject* owner, float dt);

private:
    [[nodiscard]] BaseGhost* ghost() const;
    // The ghost is object A or B of the event; other is then set to the other object's id.
    [[nodiscard]] bool involvesGhost(const DEVizedu2::CollisionEvent& event, int& other) const;
};

} // namespace ZarkinVask
