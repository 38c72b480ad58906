#pragma once
// The level every start of the game plays: a Level whose camera follows the player (or a level object's
// fixed target) inside the level's camera bounds, and which fades in from black when it starts.

#include "game/flow/level/Level.h"

namespace DEVizedu2 {
class Camera;
}

namespace ZarkinVask::Levels {

class GenericLevel : public Level {
public:
    explicit GenericLevel(const std::string& levelFile);

    // Keeps the graphics system's camera.
    void load() override;
    // The level, the camera on the player, and the black overlay that fades out.
    void initialize() override;
    // The camera follow, unless the level has no player or is paused; then the level's update.
    void update(float dt) override;
    // The level's free; every particle emitter goes too.
    void free() override;

    // One camera step toward the target, kept inside the camera bounds.
    void updateCamera();

    DEVizedu2::Camera* camera = nullptr; // the graphics system's camera, not owned; null without one
};

} // namespace ZarkinVask::Levels
