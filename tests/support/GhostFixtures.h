#pragma once
// Ghosts, graves and their stimuli for tests on a PlayerWorld: objects made from the game's own archetypes and
// initialised by a frame of 0 s, collision events as the physics posts them, and instrument hits.

#include <string>

#include "engine/math/Vec2.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/CollisionEvent.h"
#include "game/player/hero/VaskmingEvent.h"
#include "tests/support/PlayerWorld.h"

namespace testsupport {

// A managed Ghost made from that archetype (its kind's own by default), at that position, initialised.
template <class Ghost>
Ghost& spawnGhost(PlayerWorld& world, DEVizedu2::Vec2 position, const std::string& archetype = Ghost::ArchetypeFile)
{
    Ghost* ghost = DEVizedu2::createFromArchetype<Ghost>(archetype);
    ghost->template getComponent<DEVizedu2::TransformComponent>()->position = position;
    world.game().step(0.0f);
    return *ghost;
}

// A managed object made by the factory from the archetype file, at that position, initialised.
DEVizedu2::GameObject& spawnObject(PlayerWorld& world, const std::string& archetype, DEVizedu2::Vec2 position);

// A collision event between the two objects; the normal points from a to b.
[[nodiscard]] DEVizedu2::CollisionEvent collision(const char* name, unsigned a, unsigned b,
                                                  DEVizedu2::Vec2 normal = {}, float penetration = 0.0f);

// An instrument hit struck at that point.
[[nodiscard]] ZarkinVask::VaskmingEvent hitAt(DEVizedu2::Vec2 point);

// The object's position.
[[nodiscard]] DEVizedu2::Vec2& placeOf(DEVizedu2::GameObject& object);

} // namespace testsupport
