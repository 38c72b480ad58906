#pragma once
// One touching pair of colliders, or a collider and the tile map, as the collision pass finds, resolves and
// reports it. A pair keeps its contact from step to step while it keeps touching; a tile contact is new
// every step.

#include <array>

#include "engine/core/PooledAllocation.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {

class ColliderComponent;

struct ContactPoint {
    float x = 0.0f; // world position
    float y = 0.0f;
    float depth = 0.0f;
};

enum class ContactState : int {
    Started = 0,
    Continued = 1,
    Ended = 2,
};

// How a tested pair is treated when it touches.
enum class CollisionResponse : int {
    Solid = 1,     // pushed apart and reported
    LogicOnly = 2, // only reported
};

// A tile contact is made anew every step for every body on the map, so contacts are pooled.
struct Contact {
    static void* operator new(std::size_t size) { return poolAllocate<Contact>(size); }
    static void operator delete(void* block, std::size_t size) noexcept { poolFree<Contact>(block, size); }

    static constexpr int MaxPoints = 4;

    // Stores the point in the first free slot; nothing when all four are used.
    void addPoint(const Vec2& point, float depth);
    void clearPoints();
    // Whether the collider is this contact's A side, whose chain the A links thread.
    [[nodiscard]] bool isSideA(const ColliderComponent& collider) const { return colliderA == &collider; }

    std::array<ContactPoint, MaxPoints> points{};
    std::array<unsigned char, MaxPoints> pointUsed{}; // 1 where the slot holds a point
    Vec2 normal;            // from A to B; unit length except the averaged normal of a tile contact
    float penetration = 0.0f; // overlap along the normal
    int logicOnly = 1;      // 1 when the pair is only reported, never resolved
    int objectIdA = 0;      // owner ids; B is TileMapObjectId for a tile contact
    int objectIdB = 0;
    ColliderComponent* colliderA = nullptr; // null once that collider is gone
    ColliderComponent* colliderB = nullptr; // null once gone, and always for a tile contact
    ContactState state = ContactState::Started;
    // Each contact sits in the chain of collider A (A links) and of collider B (B links).
    Contact* nextA = nullptr;
    Contact* nextB = nullptr;
    Contact* prevA = nullptr;
    Contact* prevB = nullptr;
};

} // namespace DEVizedu2
