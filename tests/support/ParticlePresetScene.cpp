/*
 * Starts particle presets from the rows of one table, in the surroundings they react to. A row
 * goes to terrainFor for the ground or water around a point, loadTerrain turns those patches into
 * the core's tile map, and startPreset makes the owner, the strategies and the emitter. Both
 * terrainFor and startPreset need the same point, since the owner's place and the water's height
 * are worked out from it. The core has to be running, because owners go to its object factory and
 * emitters to its particle manager.
 */
#include "tests/support/ParticlePresetScene.h"

#include <numbers>

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/graphics/particles/ParticleEmitterUpdaters.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/graphics/particles/ParticleUpdaters.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/tiles/LevelSystem.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TileNode.h"
#include "tests/support/ParticleFixtures.h"
#include "tests/support/PhysicsWorld.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

using namespace DEVizedu2;

namespace {

constexpr float HalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr unsigned TileSize = 64;

// The sideways sway of the player's bubbles: 4 to 12 units, a quarter turn of phase, four swings a second.
ParticleUpdaters::SHM_xAxis bubbleSway()
{
    return {{4.0f, 12.0f}, HalfPi, 8.0f * std::numbers::pi_v<float>};
}

// The table holds bare names: "Drop_01" becomes "Resources/Particles/Drop_01.png".
std::string particleTexture(const char* name)
{
    return std::string("Resources/Particles/") + name + ".png";
}

// A body that keeps its velocity: no gravity, no friction.
void makeBodyDrift(KinematicsComponent& body, Vec2 velocity)
{
    KinematicsProperties drift;
    drift.velocity = velocity;
    drift.friction = 1.0f;
    drift.hasGravity = false;
    body.setProperties(drift);
}

// y grows upwards, so top is the larger value. Left and top belong to the patch while right and
// bottom do not, so a cell centre on the edge between two adjoining patches falls in just one of
// them.
bool inside(const TerrainPatch& patch, float x, float y)
{
    return x >= patch.left && x < patch.right && y <= patch.top && y > patch.bottom;
}

} // namespace

// Built on the first call and kept, so the reference stays valid between tests. A field that a row
// leaves out keeps its default from PresetStart: no owner, zero offsets and velocities, the
// preset's own strategies.
const std::vector<PresetStart>& presetStarts()
{
    using E = ParticleEffect;
    using O = PresetOwner;
    using S = PresetStrategies;
    static const std::vector<PresetStart> starts = {
        // The level's petals fall from a line across the whole level, starting at the template.
        {.name = "SakuraPetals", .effect = E::SakuraPetals, .texture = "Sakura_Petal_01", .spawnOffset = {-330, 170}},
        // A tree's petals fall from a line along its crown onto the ground below.
        {.name = "SakuraPetalObject", .effect = E::SakuraPetalObject, .texture = "Sakura_Petal_01",
         .spawnOffset = {-200, 80}},
        // A rocket ghost flying right leaves smoke and throws sparks behind it; its mirrored twin flies left.
        {.name = "RocketSmoke", .effect = E::RocketSmoke, .texture = "BombSmoke_Gray_02", .owner = O::Body,
         .ownerOffset = {-110, 0}, .velocity = {150, 0}},
        {.name = "RocketSpark", .effect = E::RocketSpark, .texture = "BombSparks_Yellow_04", .owner = O::Body,
         .ownerOffset = {-110, 0}, .velocity = {150, 0}},
        {.name = "RocketSparkAlt", .effect = E::RocketSparkAlt, .texture = "BombSparks_Yellow_04",
         .owner = O::Mirrored, .ownerOffset = {110, 0}, .velocity = {-150, 0}},
        {.name = "BombExplosionSmoke", .effect = E::BombExplosionSmoke, .texture = "BombSmoke_Gray_02"},
        {.name = "BombExplosionSpark", .effect = E::BombExplosionSpark, .texture = "BombSparks_Yellow_01"},
        // A bomb ghost's fuse: smoke while it stands, sparks while it walks right.
        {.name = "BombFuseSmoke", .effect = E::BombFuseSmoke, .texture = "BombSmoke_Gray_02", .owner = O::Body},
        {.name = "BombFuseSpark", .effect = E::BombFuseSpark, .texture = "BombSparks_Yellow_04", .owner = O::Body,
         .ownerOffset = {-30, 0}, .velocity = {40, 0}},
        {.name = "MusicNote", .effect = E::MusicNote, .texture = "MusicNote_04", .spawnOffset = {0, -60}},
        {.name = "MusicNoteSmall", .effect = E::MusicNoteSmall, .texture = "MusicNote_05", .spawnOffset = {0, -60}},
        // What a note leaves when it pops.
        {.name = "MusicNotePop", .effect = E::MusicNotePop, .texture = "Line_Gray_01"},
        // The player diving into water at the surface: a splash that stays there, bubbles that follow the
        // sinking player, bubbles while it swims, drips once it is out.
        {.name = "WaterSplash", .effect = E::WaterSplash, .texture = "Drop_01", .owner = O::Body,
         .ownerOffset = {0, -100}, .velocityAtStart = {0, -1024}, .strategies = S::Splash},
        {.name = "WaterSplashBubbles", .effect = E::WaterSplashBubbles, .texture = "Bubble_01", .owner = O::Body,
         .ownerOffset = {0, 60}, .velocityAtStart = {0, -1024}, .velocity = {0, -120},
         .strategies = S::SplashBubbles},
        {.name = "WaterBubbles", .effect = E::WaterBubbles, .texture = "Bubble_01", .owner = O::Body,
         .ownerOffset = {0, -120}, .strategies = S::Bubbles},
        {.name = "WaterDrippingFromObjectAfterBeingInWater", .effect = E::WaterDrippingFromObjectAfterBeingInWater,
         .texture = "Drop_01", .owner = O::Body},
        // A destroyed destructible block, centred on the point.
        {.name = "DestructibleTileDebris", .effect = E::DestructibleTileDebris,
         .texture = "DestructibleTile_Debris_01", .owner = O::TileId, .tileId = 8},
        {.name = "DestructibleTileDust", .effect = E::DestructibleTileDust, .texture = "BombSmoke_Gray_02",
         .owner = O::TileId, .tileId = 8},
        {.name = "GraveIdle", .effect = E::GraveIdle, .texture = "Ghost_Sticky_MagicSpark_01"},
        {.name = "CollectableGhostCollected", .effect = E::CollectableGhostCollected,
         .texture = "Ghost_Collectable_MagicSpark_01"},
        // Dust at the feet of a player walking right, and of one landing.
        {.name = "FootStepDust", .effect = E::FootStepDust, .texture = "BombSmoke_Gray_02", .owner = O::Body,
         .spawnOffset = {0, -50}, .velocityAtStart = {300, 0}},
        {.name = "FallLandDust", .effect = E::FallLandDust, .texture = "BombSmoke_Gray_01", .spawnOffset = {0, -50}},
        {.name = "ShrineMagic_01", .effect = E::ShrineMagic_01, .texture = "Shrine_Spark"},
        {.name = "ShrineKanji_01", .effect = E::ShrineKanji_01, .texture = "Shrine_Kanji_Break"},
        // The seal in front of the shrine.
        {.name = "ShrineSealShatter", .effect = E::ShrineSealShatter, .texture = "Shrine_Seal_Shatter",
         .spawnOffset = {-12, 0}},
    };
    return starts;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PresetStart.
void PrintTo(const PresetStart& start, std::ostream* out)
{
    *out << start.name;
}

std::vector<TerrainPatch> terrainFor(const PresetStart& start, Vec2 at)
{
    const Vec2 owner = at + start.ownerOffset;
    switch (start.effect) {
    case ParticleEffect::SakuraPetalObject:
        // The floor is 70 units deep, more than the 64 of a cell, so at least one row of cell
        // centres falls inside it wherever the grid starts. With the point and the map's origin
        // both at y 0 it spans -130 to -200 and catches the row centred at -160.
        return {{false, at.x - 400.0f, at.y - 130.0f, at.x + 400.0f, at.y - 200.0f}};
    // The top edge lies half a cell above the owner, which makes the row holding the owner the
    // highest one inside. For WaterSplash at y 0 the owner starts at -100 and the water reaches up
    // to -68: with the map's origin at y 0, the row centred at -96 is in and the one at -32 is
    // out.
    case ParticleEffect::WaterSplash:
    case ParticleEffect::WaterSplashBubbles:
        // The owner is in the surface row.
        return {{true, owner.x - 300.0f, owner.y + 32.0f, owner.x + 300.0f, owner.y - 250.0f}};
    case ParticleEffect::WaterBubbles:
        // The owner starts 120 below the point, so it is 310 under the top of the water and 70
        // above its lower edge.
        return {{true, at.x - 250.0f, at.y + 190.0f, at.x + 250.0f, at.y - 190.0f}};
    default:
        return {};
    }
}

TileMap& loadTerrain(Core& core, const TempFolder& folder, Vec2 origin, unsigned columns, unsigned rows,
                     const std::vector<TerrainPatch>& patches)
{
    // Two grids of the same size, one for each layer, so a cell can hold terrain and water at
    // once. The filler '.' becomes tile id 0.
    std::vector<std::string> terrain(rows, std::string(columns, '.'));
    std::vector<std::string> water(rows, std::string(columns, '.'));
    for (unsigned column = 0; column < columns; ++column) {
        // A cell belongs to a patch when its centre does, so a patch thinner than a cell can miss
        // them all. With the origin at (0, 0), column 2 and row 1 have their centre at (160, -96).
        const float x = origin.x + (static_cast<float>(column) + 0.5f) * TileSize;
        for (unsigned row = 0; row < rows; ++row) {
            const float y = origin.y - (static_cast<float>(row) + 0.5f) * TileSize;
            for (const TerrainPatch& patch : patches) {
                if (!inside(patch, x, y)) {
                    continue;
                }
                if (!patch.water) {
                    terrain[row][column] = '#';
                } else {
                    // Surface when the cell above lies outside this same patch. Other patches are
                    // not asked, so water stacked from two patches gets a surface row in each, and
                    // the map's top row always counts as surface.
                    const bool top = row == 0 || !inside(patch, x, y + TileSize);
                    water[row][column] = top ? '~' : 'w';
                }
            }
        }
    }
    // Static, so maps loaded for different cores in one run get different file names; a repeated
    // name could bring back a map read earlier.
    static int mapsWritten = 0;
    auto& level = *static_cast<LevelSystem*>(core.getSystem(SystemType::Level));
    level.setTileMap(writeTileMap(folder, {terrain, water}, "terrain" + std::to_string(mapsWritten++)));
    TileMap& map = *level.getTileMap();
    // The written file holds no origin, so it is set on the loaded map. The layers keep a tile
    // size of their own, which has to agree with the map's.
    map.origin = origin;
    map.tileWidth = TileSize;
    map.tileHeight = TileSize;
    for (TileLayer* layer : map.layers) {
        layer->setTileSize(TileSize, TileSize);
        for (const auto& nodeColumn : layer->nodes) {
            for (Objects::TileNode* node : nodeColumn) {
                if (node) {
                    node->getComponent<GraphicsComponent>()->visible = false;
                }
            }
        }
    }
    return map;
}

StartedPreset startPreset(const PresetStart& start, Vec2 at, float depth)
{
    StartedPreset started;
    const Vec2 ownerAt = at + start.ownerOffset;
    // The emitter has one slot for its owner: it takes an object's id or, for a destroyed tile,
    // the collision id. It stays 0 when there is neither.
    unsigned ownerSlot = start.owner == PresetOwner::TileId ? start.tileId : 0;
    KinematicsComponent* body = nullptr;
    if (start.owner == PresetOwner::Body || start.owner == PresetOwner::Mirrored) {
        started.owner = &addOwner(ownerAt, start.velocityAtStart, true);
        body = started.owner->getComponent<KinematicsComponent>();
        // addOwner has set the velocity already, but this also turns gravity off, and the
        // properties carry the velocity with them, so it is given again.
        makeBodyDrift(*body, start.velocityAtStart);
        if (start.owner == PresetOwner::Mirrored) {
            auto* sprite = new GraphicsComponent;
            sprite->flipX = true;
            sprite->visible = false;
            started.owner->addComponent(sprite);
        }
        ownerSlot = started.owner->id;
    }

    // Left null, these leave the preset its own strategies.
    ParticleEmitter::ParticleUpdater* updater = nullptr;
    ParticleEmitter::ParticleEmitterUpdater* emitterUpdater = nullptr;
    switch (start.strategies) {
    case PresetStrategies::Preset:
        break;
    case PresetStrategies::Splash:
        updater = new ParticleUpdaters::WaterSplash(ParticleUpdaters::FaceVelocity(HalfPi));
        break;
    case PresetStrategies::SplashBubbles:
        // Updater and emitter updater share the height at which the owner starts. For a point at y
        // 0 that is 60, inside the water whose top edge terrainFor puts at 92.
        updater = new ParticleUpdaters::WaterSplashBubbles(bubbleSway(), ownerAt.y);
        emitterUpdater = new ParticleEmitterUpdaters::WaterSplashBubbles(ownerAt.y);
        break;
    case PresetStrategies::Bubbles:
        updater = new ParticleUpdaters::WaterBubbles(new ParticleUpdaters::SHM_xAxis(bubbleSway()));
        break;
    }

    started.emitter = new ParticleEmitter(start.effect, whiteTemplate(ownerAt + start.spawnOffset), depth,
                                          particleTexture(start.texture), ownerSlot, updater, emitterUpdater);
    if (body) {
        // This must follow the emitter's constructor, which is where velocityAtStart can be read.
        // A WaterSplash is made while its owner falls at 1024, and then the owner stands still
        // because the row gives no lasting velocity.
        makeBodyDrift(*body, start.velocity);
    }
    ParticleManager::current()->addEmitter(started.emitter);
    return started;
}

} // namespace testsupport
