#pragma once
// The base of the five usable ghost kinds. A ghost is a managed object of the level, built from its kind's
// archetype (a transform, graphics, an animation, a body and a circle collider); the player's inventory holds
// pointers to it. Its own state machine carries it from its grave into the inventory, through its uses and
// back: the machine's InUse state performs a use through the kind's beginUse, updateUse and endUse, and
// everything a ghost does between uses is the machine's.

#include <memory>

#include "engine/math/Vec2.h"
#include "engine/objects/GameObject.h"
#include "game/player/ghosts/GhostKind.h"

namespace DEVizedu2 {
class ActionComponent;
class Animation;
class AnimationComponent;
class ColliderComponent;
class CollisionEvent;
class FlockingComponent;
class GraphicsComponent;
class KinematicsComponent;
class Sound;
class TransformComponent;
} // namespace DEVizedu2

namespace ZarkinVask {

class GhostStateMachine;

inline constexpr const char* GhostPickUpSoundFile = "Resources/Sounds/FX/Ghosts/Ghost_PickUp.sound";
inline constexpr const char* GhostLandSoundFile = "Resources/Sounds/FX/Ghosts/Ghost_Land.sound";

class BaseGhost : public DEVizedu2::GameObject {
public:
    // The transform scale of every dormant, following or returning ghost.
    static constexpr DEVizedu2::Vec2 dormantScale{45.0f, 45.0f};

    // Loads the pick-up and landing sounds.
    BaseGhost();
    ~BaseGhost() override;

    // Keeps the archetype's scale, then attaches the state machine (which enters Initialize and so makes the
    // ghost dormant), an empty action component and a disabled flocking component aimed at the follow point.
    void initialize() override;
    void update(float) override {}
    void free() override {}

    // Hooks of the collision handlers; no kind gives them a body.
    virtual void onWorldContact(const DEVizedu2::CollisionEvent&) {}
    virtual void onPlayerContact(const DEVizedu2::CollisionEvent&) {}
    // The use, performed by the machine's InUse state.
    virtual void beginUse() {}
    virtual void updateUse(float) {}
    virtual void endUse() {}

    // Into the inventory: the machine switches to PickedUp. Without arguments, so a script can call it.
    void pickUp();
    // Dormant looks: scale dormantScale, no rotation, the dormant animation looping.
    void resetToDormant();

    // The ghost's components; each null when it has none.
    [[nodiscard]] DEVizedu2::TransformComponent* transform() const;
    [[nodiscard]] DEVizedu2::KinematicsComponent* body() const;
    [[nodiscard]] DEVizedu2::GraphicsComponent* graphics() const;
    [[nodiscard]] DEVizedu2::AnimationComponent* animation() const;
    [[nodiscard]] DEVizedu2::ColliderComponent* collider() const;
    [[nodiscard]] DEVizedu2::ActionComponent* actions() const;
    [[nodiscard]] DEVizedu2::FlockingComponent* flocking() const;

    DEVizedu2::Vec2 initialScale;      // the archetype's scale, kept by initialize; given back when used
    DEVizedu2::Vec2 wallNormal;        // from the ghost into the wall a thrown ghost stuck to, before snapping
    GhostKind kind = GhostKind::Empty; // set by each kind's constructor
    // Shown while dormant, following or returning; set by each kind's constructor.
    std::shared_ptr<DEVizedu2::Animation> dormantAnimation;
    std::shared_ptr<DEVizedu2::Sound> pickUpSound;
    std::shared_ptr<DEVizedu2::Sound> landSound;
    GhostStateMachine* stateMachine = nullptr; // made by initialize; also the ghost's component of type 6, owned so
};

// Where a following ghost aims: the player's position plus the follow offset, or minus it while the player's
// sprite is mirrored. The fallback when there is no player.
[[nodiscard]] DEVizedu2::Vec2 ghostFollowPoint(const DEVizedu2::Vec2& fallback);

} // namespace ZarkinVask
