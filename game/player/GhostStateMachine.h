#pragma once
// The state machine every ghost runs, on shared state objects whose hooks take the ghost as owner.

#include "engine/behavior/State.h"
#include "engine/behavior/StateMachine.h"

namespace ZarkinVask {

class BaseGhost;

class GhostStateMachine : public DEVizedu2::StateMachine {
public:
    class State : public DEVizedu2::State {
    public:
        void enter(DEVizedu2::GameObject* owner, float dt) final;
        void update(DEVizedu2::GameObject* owner, float dt) final;
        void exit(DEVizedu2::GameObject* owner, float dt) final;

        virtual void onEnter(BaseGhost* ghost) {}
        virtual void onUpdate(BaseGhost* ghost, float dt) {}
        virtual void onExit(BaseGhost* ghost) {}
    };

    // The ghost is being used: its initial scale is given back, it stops, and its kind takes over.
    class InUseState : public State {
    public:
        void onEnter(BaseGhost* ghost) override;
        void onUpdate(BaseGhost* ghost, float dt) override;
        void onExit(BaseGhost* ghost) override;
    };

    static InUseState* const InUse;

    explicit GhostStateMachine(BaseGhost* owner);
};

} // namespace ZarkinVask
