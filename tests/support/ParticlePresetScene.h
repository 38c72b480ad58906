#pragma once
// The 25 particle presets started the way the game starts them: each with the texture its caller uses, an
// owner object where the preset follows or reads one (a transform, a body, a mirrored sprite), the
// strategies the game hands in to the water presets, and the ground and water it meets around its place.
// Used by the tests that run every preset in a core, headless or on the GL device.

#include <ostream>
#include <string>
#include <vector>

#include "engine/graphics/particles/ParticleEffect.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {
class Core;
class GameObject;
class ParticleEmitter;
class TileMap;
}

namespace testsupport {

class TempFolder;

enum class PresetOwner {
    None,     // the emitter stands where it was made
    Body,     // an object with a transform and a body, which the emitter follows or reads
    Mirrored, // the same with a mirrored (invisible) sprite
    TileId,   // no object: the destroyed tile's collision id goes in the owner slot
};

// The strategies the game makes for the presets that take the caller's.
enum class PresetStrategies {
    Preset,        // the preset's own
    Splash,        // drops that fall back and face their flight
    SplashBubbles, // bubbles that sway and stop at the height the owner entered the water
    Bubbles,       // bubbles that sway and die out of the water
};

struct PresetStart {
    const char* name = "";
    DEVizedu2::ParticleEffect effect = DEVizedu2::ParticleEffect::SakuraPetals;
    const char* texture = ""; // the file name under Resources/Particles, without ".png"
    PresetOwner owner = PresetOwner::None;
    DEVizedu2::Vec2 ownerOffset{};     // where the owner starts, from the point the effect is shown at
    DEVizedu2::Vec2 spawnOffset{};     // the template's position, from the owner (or the point without one)
    DEVizedu2::Vec2 velocityAtStart{}; // the owner's, when the preset reads it
    DEVizedu2::Vec2 velocity{};        // the owner's from then on: no gravity, no friction
    unsigned tileId = 0;               // for PresetOwner::TileId
    PresetStrategies strategies = PresetStrategies::Preset;
};

// Every preset once, in id order.
[[nodiscard]] const std::vector<PresetStart>& presetStarts();
// Test output shows the preset's name.
void PrintTo(const PresetStart& start, std::ostream* out);

// A stretch of the tile map: solid terrain, or water whose top row is the surface.
struct TerrainPatch {
    bool water = false;
    float left, top, right, bottom;
};

// What the preset meets around the point it is shown at: a floor under the petals that settle, water for the
// water presets; nothing for the others.
[[nodiscard]] std::vector<TerrainPatch> terrainFor(const PresetStart& start, DEVizedu2::Vec2 at);

// A map of 64-unit cells, columns x rows from the top-left corner `origin`, with the patches, becomes the
// core's current map. Its tiles are hidden, so only particles are drawn.
DEVizedu2::TileMap& loadTerrain(DEVizedu2::Core& core, const TempFolder& folder, DEVizedu2::Vec2 origin,
                                unsigned columns, unsigned rows, const std::vector<TerrainPatch>& patches);

struct StartedPreset {
    DEVizedu2::ParticleEmitter* emitter = nullptr; // owned by the particle manager
    DEVizedu2::GameObject* owner = nullptr;        // owned by the object factory; null without one
};

// Makes the owner and the emitter for the point and hands the emitter to the running core's particle manager.
StartedPreset startPreset(const PresetStart& start, DEVizedu2::Vec2 at, float depth = 0.0f);

} // namespace testsupport
