/*
 * Spawns managed objects in a running world and packs plain values into the events they react to.
 * placeOf returns a reference into the transform, so a test can move an object by assigning to it.
 */
#include "tests/support/GhostFixtures.h"

namespace testsupport {

DEVizedu2::GameObject& spawnObject(PlayerWorld& world, const std::string& archetype, DEVizedu2::Vec2 position)
{
    DEVizedu2::GameObject* object = DEVizedu2::ObjectFactory::instance->create(archetype);
    // Placed before the frame of 0 s, so the object is already in position when that frame runs.
    object->getComponent<DEVizedu2::TransformComponent>()->position = position;
    world.game().step(0.0f);
    return *object;
}

DEVizedu2::CollisionEvent collision(const char* name, unsigned a, unsigned b, DEVizedu2::Vec2 normal,
                                    float penetration)
{
    return DEVizedu2::CollisionEvent(name, nullptr, static_cast<int>(a), static_cast<int>(b), normal, penetration);
}

ZarkinVask::VaskmingEvent hitAt(DEVizedu2::Vec2 point)
{
    return ZarkinVask::VaskmingEvent(nullptr, point.x, point.y);
}

DEVizedu2::Vec2& placeOf(DEVizedu2::GameObject& object)
{
    return object.getComponent<DEVizedu2::TransformComponent>()->position;
}

} // namespace testsupport
