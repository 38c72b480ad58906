#pragma once
// The physics system: moves every body, runs the collision pass with the tile map, posts one collision event
// per contact, draws the debug lines and answers ray casts. Owns the "ddraw" and "phys" console commands.

#include <list>

#include "engine/core/ListPlace.h"
#include "engine/core/ISystem.h"
#include "engine/physics/CollisionManager.h"
#include "engine/physics/DebugDrawSettings.h"
#include "engine/physics/PhysicsSettings.h"

namespace DEVizedu2 {

class ColliderComponent;
class Event;
class KinematicsComponent;
struct Contact;
struct Ray;
struct RayResult;

class PhysicsSystem : public ISystem {
public:
    // The id it registers under; Core::system<PhysicsSystem>() finds it by this.
    static constexpr SystemType Type = SystemType::Physics;

    // The longest time one update integrates; the rest of a longer step is dropped.
    static constexpr float maxStep = 0.016f;

    PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;
    ~PhysicsSystem() override;

    // Reads "Resources/Config/DebugDraw.cfg", then the physics keys of "Resources/Config/GameSettings.cfg".
    void initialize() override;
    // With dt > 0: integrate at most maxStep, the collision pass, the events. Whatever dt: the debug lines
    // when the master switch is on.
    void update(float dt) override;
    void shutdown() override {}
    void addComponent(IComponent* component) override;
    void removeComponent(IComponent* component) override;

    // Unlinks the body when it is in the list.
    void removeBody(KinematicsComponent* body);
    void integrate(float h);
    // The collision manager's cast, then the ray's debug drawing.
    void castRay(const Ray& ray, RayResult& result);
    void postCollisionEvents();
    [[nodiscard]] CollisionManager& getCollisionManager() { return collisionManager; }

    // Debug drawing into the graphics system's line buffer.
    void drawDebug();
    void drawKinematics(const KinematicsComponent& body);
    void drawCollider(const ColliderComponent& collider);
    void drawContact(const Contact& contact);
    void drawRay(const Ray& ray, const RayResult& result);

    // Console commands.
    void onDebugDrawCommand(const Event* event);
    void onPhysicsCommand(const Event* event);
    void printCollisionLayers() const;
    void printColliders() const;


    bool enabled = true;                   // false: updates integrate and collide nothing
    MemberList<KinematicsComponent> bodies; // in the order added; not owned
    CollisionManager collisionManager;
    PhysicsSettings settings;
    DebugDrawSettings debugDraw;
};

// The console usage texts.
void printDebugDrawUsage();
void printPhysicsUsage();

} // namespace DEVizedu2
