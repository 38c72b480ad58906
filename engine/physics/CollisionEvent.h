#pragma once
// The event posted for every contact after each collision pass: its name tells whether the pair started,
// kept or stopped touching. It is about its two owners: a handler connected for one of them
// (EventListener::connectFor) hears it, and so does every handler connected for the name alone.

#include "engine/core/ClassCast.h"
#include "engine/core/Event.h"
#include "engine/core/PooledAllocation.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {

inline constexpr const char CollisionStartEvent[] = "CollisionStart";
inline constexpr const char CollisionContinuedEvent[] = "CollisionContinued";
inline constexpr const char CollisionEndEvent[] = "CollisionEnd";

// Several are posted for every body every step, so their storage is pooled.
class CollisionEvent : public Event {
public:
    static void* operator new(std::size_t size) { return poolAllocate<CollisionEvent>(size); }
    static void operator delete(void* block, std::size_t size) noexcept { poolFree<CollisionEvent>(block, size); }
    CollisionEvent(const char* name, void* sender, int objectIdA, int objectIdB, const Vec2& normal,
                   float penetration)
        : Event(name, sender), objectIdA(objectIdA), objectIdB(objectIdB), normal(normal), penetration(penetration)
    {
        // Delivered to the two owners' handlers, so an object hears its own contacts only.
        objects = {objectIdA, objectIdB};
        objectCount = objectIdA == objectIdB ? 1 : 2;
    }

    int objectIdA;     // the two owners; B is TileMapObjectId for the tile map
    int objectIdB;
    Vec2 normal;       // from A to B
    float penetration;
};

// The event as a collision event, or null when it is none; handlers ask for every contact of their object
// every step.
[[nodiscard]] inline const CollisionEvent* asCollisionEvent(const Event* event)
{
    return classCast<const CollisionEvent>(event);
}

} // namespace DEVizedu2
