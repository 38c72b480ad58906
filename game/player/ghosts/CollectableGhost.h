#pragma once
// The level's score pickups: small ghosts placed in the level file that fly into the player when touched,
// then raise the level's collectable counter by one and vanish in a burst of sparks. They have no state
// machine and never enter the inventory. The HUD and the world map show the same archetype as icons.

#include <memory>

#include "engine/objects/GameObject.h"

namespace DEVizedu2 {
class Event;
class Sound;
} // namespace DEVizedu2

namespace ZarkinVask {

class CollectableGhost : public DEVizedu2::GameObject {
public:
    // Seconds of flight towards the player before the collectable counts.
    static constexpr float FlyDuration = 0.12f;

    // Loads the pick-up sound.
    CollectableGhost();

    // Listens for the player's touch.
    void initialize() override;
    // Once touched: the flight, then the count, the sound, the sparks and the deletion.
    void update(float dt) override;
    void free() override {}

    // A "CollisionStart" between this collectable and the player marks it collected.
    void onCollisionStart(const DEVizedu2::Event* event);

    std::shared_ptr<DEVizedu2::Sound> pickUpSound;
    bool collected = false;             // the player has touched it
    float flyDuration = FlyDuration;
    float flyElapsed = 0.0f;            // seconds flown so far

private:
    void count();
};

} // namespace ZarkinVask
