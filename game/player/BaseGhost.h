#pragma once
// The base of the five usable ghost kinds. A ghost is a managed object of the level; the player's inventory
// holds pointers to it, and using it hands it to its own state machine, whose InUse state performs the use
// through the kind's beginUse, updateUse and endUse.

#include "engine/math/Vec2.h"
#include "engine/objects/GameObject.h"
#include "game/player/GhostKind.h"

namespace ZarkinVask {

class GhostStateMachine;

class BaseGhost : public DEVizedu2::GameObject {
public:
    virtual void beginUse() {}
    virtual void updateUse(float dt) {}
    virtual void endUse() {}

    DEVizedu2::Vec2 initialScale;         // the transform scale at initialisation; given back when used
    GhostKind kind = GhostKind::Empty;    // set by each kind's constructor
    GhostStateMachine* stateMachine = nullptr; // the ghost's own machine, also its component of type 6
};

} // namespace ZarkinVask
