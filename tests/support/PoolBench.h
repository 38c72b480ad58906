#pragma once
// A hand-driven player over a pool: the bench's floor lies under three rows of water, the surface row from
// y = 256 down to 192 and deep water below it down to the floor's top at 64.

#include <string>

#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/PlayerWorld.h"

namespace testsupport {

struct PoolBench : HandDrivenPlayer {
    static constexpr float SurfaceTop = 256.0f;
    // Heights of the collider centre (the water tests look 20 units below it).
    static constexpr float AtTheSurface = SurfaceTop - 6.0f; // the position itself is in the surface row too
    static constexpr float UnderTheSurface = 150.0f;
    static constexpr float OnThePoolFloor = StandingHeight;
    static constexpr float AboveTheWater = SurfaceTop + 200.0f;

    // The player in the pool at that height.
    explicit PoolBench(float height)
    {
        const std::string air(40, '.');
        const std::string floor(40, '#');
        world.loadTiles({{air, air, air, air, air, floor},
                         {air, air, std::string(40, '~'), std::string(40, 'w'), std::string(40, 'w'), air}},
                        {0.0f, FloorTop + 5 * 64.0f});
        placeAt(height);
        body().terminalVelocity = {420.0f, 1500.0f};
    }

    void placeAt(float height) { transform().position.y = height; }
    DEVizedu2::TransformComponent& transform() { return *zarkin().getComponent<DEVizedu2::TransformComponent>(); }
    DEVizedu2::AnimationComponent& animation() { return *zarkin().getComponent<DEVizedu2::AnimationComponent>(); }
    bool facingRight() { return zarkin().getComponent<DEVizedu2::GraphicsComponent>()->flipX; }
};

} // namespace testsupport
