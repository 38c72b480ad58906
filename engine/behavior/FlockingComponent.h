#pragma once
// Steering of one ghost in a flock: it heads for a follow point while keeping apart from the other members,
// matching their heading and holding together with them. The behaviour system keeps the components in flocks
// and, after the state machines, gives every enabled member one steering step; the ghost's own machine moves
// the follow point and disables the component while the ghost is not following.
//
// The component is always made in code: it cannot be cloned and reads and writes nothing.

#include <deque>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

struct FlockingSettings;

class FlockingComponent : public IComponent {
public:
    static constexpr ComponentType Type = ComponentType::Flocking;
    // The share of its steering a ghost already inside its follow zone still gets.
    static constexpr float InZoneSteeringFactor = 0.1f;
    // Ghost_FollowDecel counts in these seconds: arrive wants to cover the distance in decel × 0.1 s.
    static constexpr float DecelerationUnit = 0.1f;

    // Enabled, in flock 0, with an empty history, not attached yet.
    FlockingComponent(const Vec2& target, GameObject* ghost);

    [[nodiscard]] IComponent* clone() const override { return nullptr; }
    void read(Serializer&) override {}
    void write(Serializer&) override {}

    // True when the object has what steering reads and writes: a transform and a body. Flock members
    // without them are left out of their group and never steered.
    [[nodiscard]] static bool canSteer(const GameObject* object);

    // One steering step against the group (the steerable ghosts of the enabled members, this one among
    // them): the body's velocity changes by the steering × inverse mass, a tenth of that inside the follow
    // zone. The change is the same whatever the time step.
    void applySteering(const std::vector<GameObject*>& group, const FlockingSettings& settings);
    // Whether the follow point lies within Ghost_FollowRadius of the ghost's collider shape; never for a ghost
    // without a box or circle.
    [[nodiscard]] bool isInFollowZone(const FlockingSettings& settings) const;
    // Separation, arrive, alignment and cohesion, each weighted and added within the Ghost_MaxForce budget.
    // The first addition that finds no budget left ends it and the total so far is returned as it is;
    // otherwise the total is smoothed with the history and remembered.
    [[nodiscard]] Vec2 computeSteering(const std::vector<GameObject*>& group, const FlockingSettings& settings);
    // Adds what of force fits into the length left below maxForce: all of it, or its direction cut to the
    // room left. False, with total unchanged, when no room is left.
    static bool addWithinForceBudget(Vec2& total, const Vec2& force, float maxForce);

    std::deque<Vec2> history; // the last smoothed steering vectors, newest first
    GameObject* ghost;        // the object steered; its transform, body and collider are used
    Vec2 target;              // the follow point, written by the ghost's state machine
    bool disabled = false;    // neither steers nor counts as a member of its flock
    int flockKey = 0;         // the flock it belongs to; every ghost uses 0, so all ghosts form one flock

private:
    // The position and velocity of a group member other than this ghost.
    struct Neighbour {
        Vec2 position;
        Vec2 velocity;
    };

    // Fills `neighbours` with the group's steerable members but this ghost.
    void gatherOthers(const std::vector<GameObject*>& group);
    [[nodiscard]] static Vec2 separation(const Vec2& position, const std::vector<Neighbour>& others);
    [[nodiscard]] Vec2 arrive(const Vec2& position, const Vec2& velocity, const FlockingSettings& settings) const;
    [[nodiscard]] static Vec2 alignment(const Vec2& velocity, const std::vector<Neighbour>& others);
    [[nodiscard]] static Vec2 cohesion(const Vec2& position, const Vec2& velocity,
                                       const std::vector<Neighbour>& others, const FlockingSettings& settings);
    // The average of s and the history; s itself while the history is empty.
    [[nodiscard]] Vec2 smooth(const Vec2& s) const;
    // Puts s in front of the history and keeps at most smoothAmount entries.
    void remember(const Vec2& s, unsigned smoothAmount);

    std::vector<Neighbour> neighbours; // scratch of computeSteering, kept so a step allocates nothing
};

} // namespace DEVizedu2
