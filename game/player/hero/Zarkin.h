#pragma once
// The hero: a game object made by the object factory from the level's archetype of "Type" "Zarkin", with a
// transform, graphics, an animation, a body and a box collider from it. It owns the player's state machine
// and its ghost inventory, reads its tuning and key bindings from the game settings and holds the player's
// sounds and animations. There is one player per level; other objects reach it through Zarkin::instance.
//
// The settings, bindings, box offsets and resource handles are program-wide: the last player constructed
// leaves them in force after it is gone.

#include "engine/core/Event.h"
#include "engine/math/Vec2.h"
#include "engine/objects/GameObject.h"
#include "game/player/ghosts/GhostInventory.h"
#include "game/player/hero/ZarkinControls.h"
#include "game/player/hero/ZarkinResources.h"

namespace ZarkinVask {

class BaseGhost;
class StickyGhost;
class ZarkinStateMachine;

inline constexpr const char* PlayerTypeName = "Zarkin";

class Zarkin : public DEVizedu2::GameObject, public GhostInventory {
public:
    // Takes over Zarkin::instance, builds the state machine (which enters ZarkinStateMachine::Init), listens
    // for the end of animations, loads the resources and reads the settings.
    Zarkin();
    // Clears Zarkin::instance. The ghosts in the inventory are the object factory's and stay.
    ~Zarkin() override;

    // Attaches an action component, sets the body's terminal velocity and saves the player's own box.
    void initialize() override;
    // The slot keys (inventory controls only).
    void update(float dt) override;

    // Files a picked-up ghost into the slot of its kind, or into the first free slot.
    void addGhost(BaseGhost* ghost);
    static void playSummonSound(GhostKind kind);
    // Returns from CuteIdle to Idle when the player's own animation ends.
    void onAnimationEnd(const DEVizedu2::Event* event);

    ZarkinStateMachine* stateMachine = nullptr; // also the object's component of type 6 (owned as such)
    float throwForce = 0.0f;      // launch impulse of a thrown ghost
    float moveForce = 0.0f;       // force added per update while walking, swimming or steering in the air
    float turtleSwimSpeed = 0.0f; // force per update while riding the turtle ghost
    float jumpForce = 0.0f;       // jump impulse, times the inverse mass
    float stateTimer = 0.0f;      // idle time in Idle; hold time left in the instrument states
    bool inventoryControls = false; // the selected-slot keys are in use
    StickyGhost* stuckTo = nullptr; // the planted sticky ghost the player hangs on; null when none
    bool ridingTurtle = false;
    bool holdingBalloon = false;  // set by the balloon ghost while it lifts the player
    DEVizedu2::Vec2 terminalVelocity;       // the body's terminal velocity on land
    DEVizedu2::Vec2 turtleTerminalVelocity; // the body's terminal velocity while riding
    bool inputLocked = false; // set by the shrines; never cleared by the player

    static Zarkin* instance; // the live player; null when none
    static ZarkinControls controls;
    static DEVizedu2::Vec2 turtleColliderScale;
    static DEVizedu2::Vec2 turtleColliderPos;
    static DEVizedu2::Vec2 turtleLandColliderScale;
    static DEVizedu2::Vec2 turtleLandColliderPos;
    static DEVizedu2::Vec2 ghostFollowOffset; // where following ghosts aim, relative to the player
    static float collectionRadius;            // how close a returning ghost must come to be picked up
    static DEVizedu2::Vec2 ownBoxScaleOffset; // the player's own box, restored after a turtle ride
    static DEVizedu2::Vec2 ownBoxPositionOffset;
    static ZarkinResources resources;

private:
    void readSettings();
    // The switch keys, then the slot keys.
    void updateSelection();
};

} // namespace ZarkinVask
