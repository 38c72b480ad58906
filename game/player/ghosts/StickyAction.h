#pragma once
// The hold of a planted sticky ghost: while it runs, a player who touches the ghost is pulled onto it and
// hangs there in the Stuck state. The first instrument hit anywhere ends it and lets the player go.

#include "engine/actions/Action.h"
#include "engine/actions/ActionList.h"
#include "engine/core/EventListener.h"

namespace DEVizedu2 {
class CollisionEvent;
class Event;
} // namespace DEVizedu2

namespace ZarkinVask {

class StickyGhost;

class StickyAction : public DEVizedu2::Action, public DEVizedu2::EventListener {
public:
    // How far beside the ghost the player hangs, and how long the pull there takes.
    static constexpr float HangOffsetX = 30.0f;
    static constexpr float PullTime = 1.0f;
    static constexpr float PullElasticPeriod = 0.3f;
    // A player already touching the ghost is grabbed by the continued contact only this soon after the start.
    static constexpr float LateGrabWindow = 0.05f;
    // The timer after a grab, past the late-grab window.
    static constexpr float TimerAfterGrab = 2.0f;

    explicit StickyAction(StickyGhost* ghost);
    ~StickyAction() override;

    // Advances the timer and the pull; the pull is dropped while the player is not Stuck. Never finishes.
    void update(float dt) override;
    void start() override;
    // Lets go of the player held on this ghost.
    void stop() override;

    void grabPlayer(const DEVizedu2::CollisionEvent& event);
    void onCollisionStart(const DEVizedu2::Event* event);
    void onCollisionContinued(const DEVizedu2::Event* event);
    void finish(const DEVizedu2::Event* event);

    StickyGhost* ghost;                   // not owned
    float timer = 0.0f;                   // seconds since start; TimerAfterGrab once a grab happened
    DEVizedu2::ActionList pullActions;    // the grab's animation and pull
};

} // namespace ZarkinVask
