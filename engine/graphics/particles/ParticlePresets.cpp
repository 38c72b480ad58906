// ParticleEmitter::applyPreset: the 25 effects of the game, each a row of emission duration, pool capacity
// and ranges, followed by its changes to the caller's template and its strategies.

#include <array>
#include <cmath>

#include "engine/graphics/particles/ParticleDraws.h"
#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/graphics/particles/ParticleEmitterUpdaters.h"
#include "engine/graphics/particles/ParticleSpawners.h"
#include "engine/graphics/particles/ParticleUpdaters.h"
#include "engine/graphics/particles/ParticleWorld.h"

namespace DEVizedu2 {
namespace {

// The table fills these fields by position, so their order here must match the order of the values
// in each row.
struct PresetRow {
    float duration = 0.0f; // seconds; -1 endless
    int capacity = 0;
    FloatRange rate;
    FloatRange lifetime;
    FloatRange size;
    FloatRange angularVelocity;
    FloatRange rotation;
};

constexpr float QuarterPi = Pi / 4.0f;
constexpr float Endless = -1.0f;

// Capacities and ranges that some presets replace by values they compute (marked "computed").
constexpr std::array<PresetRow, ParticleEffectCount> presetRows = {{
    /* SakuraPetals */ {Endless, 1000, {2, 10}, {40, 40}, {32, 64}, {-0.2f, 0}, {0, 0}},
    /* SakuraPetalObject */ {Endless, 1000, {2, 10}, {20, 20}, {8, 16}, {-0.2f, 0}, {0, 0}},
    /* RocketSmoke */ {Endless, 120, {30, 30}, {6, 6}, {76.8f, 115.2f}, {-3, 3}, {-3, 3}},
    /* RocketSpark */ {Endless, 50, {25, 50}, {3, 4}, {32, 48}, {0, 0}, {0, 0}},
    /* RocketSparkAlt */ {Endless, 50, {25, 50}, {3, 4}, {32, 48}, {0, 0}, {0, 0}},
    /* BombExplosionSmoke */ {0.1f, 12, {80, 120}, {2, 6}, {512, 1024}, {-3, 3}, {-3, 3}},
    /* BombExplosionSpark */ {0.1f, 25, {150, 250}, {3, 4}, {16, 32}, {0, 0}, {0, 0}},
    /* BombFuseSmoke */ {Endless, 250, {40, 50}, {4, 5}, {24, 48}, {-3, 3}, {-3, 3}},
    /* BombFuseSpark */ {Endless, 60, {25, 30}, {1.5f, 2}, {16, 32}, {0, 0}, {0, 0}},
    /* MusicNote (spin computed) */ {0.1f, 1, {10, 10}, {2, 2}, {48, 48}, {0, 0}, {-QuarterPi, QuarterPi}},
    /* MusicNoteSmall (spin computed) */ {0.1f, 1, {10, 10}, {2, 2}, {32, 32}, {0, 0}, {-QuarterPi, QuarterPi}},
    /* MusicNotePop (capacity computed) */ {0.1f, 0, {200, 250}, {2, 2}, {8, 8}, {0, 0}, {0, 0}},
    /* WaterSplash (duration, capacity, rate computed) */ {0, 0, {0, 0}, {20, 20}, {24, 48}, {0, 0}, {0, 0}},
    /* WaterSplashBubbles (duration, capacity, rate computed) */ {0, 0, {0, 0}, {20, 20}, {8, 16}, {0, 0}, {0, 0}},
    /* WaterBubbles */ {Endless, 10, {0.1f, 0.5f}, {5, 5}, {32, 42}, {0, 0}, {0, 0}},
    /* WaterDrippingFromObjectAfterBeingInWater */ {2.5f, 36, {10, 10}, {2, 4}, {16, 32}, {0, 0}, {0, 0}},
    /* DestructibleTileDebris */ {0.1f, 40, {300, 400}, {8, 8}, {16, 32}, {-3, 3}, {-3, 3}},
    /* DestructibleTileDust (size computed) */ {0.1f, 4, {400, 600}, {4, 6}, {0, 0}, {-3, 3}, {-3, 3}},
    /* GraveIdle */ {Endless, 50, {10, 20}, {2.5f, 2.5f}, {12, 16}, {-2, 2}, {-3, 3}},
    /* CollectableGhostCollected (capacity computed) */ {0.1f, 0, {200, 200}, {4, 4}, {16, 16}, {0, 0}, {0, 0}},
    /* FootStepDust */ {0.15f, 2, {140, 150}, {3, 5}, {32, 64}, {-3, 3}, {-3, 3}},
    /* FallLandDust */ {0.15f, 8, {140, 150}, {1, 2}, {32, 64}, {-3, 3}, {-3, 3}},
    /* ShrineMagic_01 */ {Endless, 250, {40, 60}, {6, 8}, {8, 12}, {-0.2f, 0.2f}, {-3, 3}},
    /* ShrineKanji_01 */ {Endless, 20, {0.25f, 1}, {8, 10}, {24, 32}, {0, 0}, {0, 0}},
    /* ShrineSealShatter */ {0.1f, 10, {320, 320}, {10, 20}, {100, 100}, {-3, 3}, {0, 0}},
}};

// The falling petals drift down and to the left at 247.5 degrees.
constexpr float PetalFallAngle = 4.31969f;
constexpr float PetalFallSpeed = 128.0f;

// An object entering the water at this vertical speed makes a splash of size 1.
constexpr float SplashReferenceSpeed = 512.0f;

// The tile collision id of a full destructible block; debris of any other (a slope) is halved.
constexpr int FullDestructibleBlock = 8;

const Color Smoke{0.75f, 0.75f, 0.75f, 1.0f};
const Color Dust{1.0f, 0.8f, 0.6f, 0.5f};

// The side of a tile of the map current when the first tile-dust effect was made; kept for the rest of the
// run (0 until a map exists).
float destructibleTileDustSize()
{
    // Only a positive width ends the lookup; while the width is 0, each call asks the world again.
    static float size = 0.0f;
    if (size <= 0.0f) {
        size = ParticleWorld::currentTileWidth();
    }
    return size;
}

// A music note spins one way at a constant pi/4 per second, the way picked at random.
float noteSpin()
{
    static const std::array<float, 2> spins = {-QuarterPi, QuarterPi};
    return spins[static_cast<std::size_t>(randomBelow(2))];
}

Color musicNoteColor()
{
    // With a single entry the index range is 0 to 0, so each note gets this dark grey.
    static const std::array<Color, 1> musicNotePalette = {{{0.15f, 0.15f, 0.15f, 1.0f}}};
    static const FloatRange paletteIndex{0.0f, static_cast<float>(musicNotePalette.size() - 1)};
    return musicNotePalette[static_cast<std::size_t>(paletteIndex.random())];
}

// Sparks start at twice the template's colour with full alpha.
void sparkColor(Color& color)
{
    // The alpha is set after the doubling, so it ends at 1 whatever the multiplication does to it.
    color *= 2.0f;
    color.a = 1.0f;
}

ParticleEmitterUpdaters::SakuraPetals* petalWind(FloatRange newPetalSpeed)
{
    return new ParticleEmitterUpdaters::SakuraPetals({3.53429f, 3.92699f}, {32, 64}, {1.25f, 2.5f}, {5, 10},
                                                     newPetalSpeed);
}

} // namespace

// Copies the effect's row into the emitter, lets the effect's case amend it, then installs the
// updaters and sizes the pool. The caller must set the template and ownerId beforehand, since
// several cases read them or adjust them in place. Those adjustments add up: applying MusicNote
// twice would lower the template position by 64 instead of 32.
void ParticleEmitter::applyPreset(ParticleEffect effect)
{
    namespace Spawners = ParticleSpawners;
    namespace Updaters = ParticleUpdaters;

    addUnitQuad();
    const int id = static_cast<int>(effect);
    if (id < 0 || id >= ParticleEffectCount) {
        // No such effect: an emitter that emits nothing, removed at its first update.
        emitting = false;
        capacity = 0;
        pool.clear();
        return;
    }
    // The check above keeps the index inside the table; the enum's values must follow the order of
    // the rows.
    const PresetRow& row = presetRows[static_cast<std::size_t>(id)];
    duration = row.duration;
    capacity = row.capacity;
    rate = row.rate;
    lifetime = row.lifetime;
    size = row.size;
    angularVelocity = row.angularVelocity;
    rotation = row.rotation;

    // What the table gives unless the effect keeps the caller's.
    ParticleUpdater* tableUpdater = nullptr;
    // Both table pointers own what they point to until the resets at the end take them over. A
    // case that sets a keep flag must therefore leave the matching pointer null, or its object
    // would never be deleted.
    ParticleEmitterUpdater* tableEmitterUpdater = nullptr;
    bool keepParticleUpdater = false;
    bool keepEmitterUpdater = false;
    Particle& t = particleTemplate;

    switch (effect) {
    case ParticleEffect::SakuraPetals:
        t.direction = directionAt(PetalFallAngle);
        // This speed is only a starting value: the wind updater draws a new one from 96 to 256 at
        // each update, before petals spawn.
        t.speed = PetalFallSpeed;
        // Angle 0 makes the segment horizontal, so petals start anywhere from the template
        // position to 3000 units to its right.
        spawner = std::make_unique<Spawners::LineSegment>(0.0f, 3000.0f);
        tableEmitterUpdater = petalWind({96, 256});
        break;
    case ParticleEffect::SakuraPetalObject:
        t.direction = directionAt(PetalFallAngle);
        t.speed = PetalFallSpeed;
        spawner = std::make_unique<Spawners::LineSegment>(0.0f, 400.0f);
        tableUpdater = new Updaters::SakuraPetalObject;
        // Same wind as the full-scale petals, but new petals get only 32 to 64 as their speed.
        tableEmitterUpdater = petalWind({32, 64});
        break;
    case ParticleEffect::RocketSmoke:
        t.color = Smoke;
        spawner = std::make_unique<Spawners::RocketSmoke>();
        tableUpdater = new Updaters::RocketSmoke;
        break;
    case ParticleEffect::RocketSpark:
    // Both rocket spark effects share this case, and their table rows hold equal values, so
    // nothing set here tells them apart.
    case ParticleEffect::RocketSparkAlt:
        sparkColor(t.color);
        spawner = std::make_unique<Spawners::RocketSpark>();
        tableUpdater = new Updaters::RocketSpark(Updaters::FaceVelocity(Pi / 2.0f));
        break;
    case ParticleEffect::BombExplosionSmoke:
        t.color = Smoke;
        spawner = std::make_unique<Spawners::BombExplosionSmoke>();
        tableUpdater = new Updaters::BombExplosionSmoke;
        break;
    case ParticleEffect::BombExplosionSpark:
        sparkColor(t.color);
        // Sparks start within 32 units of the centre, half the radius that the smoke spawner uses
        // for the same explosion.
        spawner = std::make_unique<Spawners::BombExplosionSpark>(Spawners::CircleInterior(32.0f));
        tableUpdater = new Updaters::BombExplosionSpark(Updaters::FaceVelocity(Pi / 2.0f));
        break;
    case ParticleEffect::BombFuseSmoke:
        t.color = {0.75f, 0.75f, 0.75f, 1.5f};
        spawner = std::make_unique<Spawners::BombFuseSmoke>();
        tableUpdater = new Updaters::BombFuseSmoke;
        break;
    case ParticleEffect::BombFuseSpark:
        sparkColor(t.color);
        spawner = std::make_unique<Spawners::BombFuseSpark>();
        tableUpdater = new Updaters::BombFuseSpark(Updaters::FaceVelocity(Pi / 2.0f));
        break;
    case ParticleEffect::MusicNote: {
        const float spin = noteSpin();
        // Both ends are equal, so a draw from the range can only give the chosen spin. It replaces
        // the zeros of the table row.
        angularVelocity = {spin, spin};
        t.color = musicNoteColor();
        // Lowers the start point itself, so the box of the spawner is centred 32 units below the
        // position the caller gave.
        t.position.y -= 32.0f;
        spawner = std::make_unique<Spawners::MusicNote>(Spawners::Box({-16, 16}, {-6, 6}));
        tableUpdater = new Updaters::MusicNote;
        break;
    }
    case ParticleEffect::MusicNoteSmall: {
        const float spin = noteSpin();
        angularVelocity = {spin, spin};
        // Unlike MusicNote, this keeps the caller's colour and scales its alpha, so a template
        // alpha of 0.2 becomes 1.
        t.color.a *= 5.0f;
        spawner = std::make_unique<Spawners::MusicNote>(Spawners::Box({-16, 16}, {-6, 6}));
        tableUpdater = new Updaters::MusicNote;
        break;
    }
    case ParticleEffect::MusicNotePop:
        // Gives 8 to 12 particles. The count must be drawn before the ring is built, because the
        // ring divides the full circle by it: 10 particles leave 36 degrees apart, and any other
        // count would leave a gap or an overlap.
        capacity = 8 + randomBelow(5);
        t.color.a = 0.8f;
        spawner = std::make_unique<Spawners::MusicNotePopSetOrder>(
            Spawners::CircleOuterRadiusSetOrderWithVelocityDir(capacity, 0.0f), Spawners::FaceVelocity(0.0f));
        tableUpdater = new Updaters::MusicNotePop;
        break;
    // The owner's velocity has to be read before ownerId is cleared at the end of this case. An
    // impact at 768 gives d = 1.5: a duration of 0.15 seconds, a rate of 75 to 150 and drop speeds
    // of 384 to 768.
    case ParticleEffect::WaterSplash: {
        // The splash grows with the speed at which the owner hit the water.
        const float d = std::fabs(ParticleWorld::ownerVelocity(ownerId).y) / SplashReferenceSpeed;
        duration = 0.1f * d;
        // The cast drops the fraction, so capacity grows in whole steps: d = 1.5 counts as 1 and
        // gives 8 to 12 drops, d = 2 gives 16 to 24 in even numbers. Any impact slower than 512
        // yields 0 here and takes the small splash of 3 to 6 drops below.
        capacity = static_cast<int>(d) * (8 + randomBelow(5));
        if (capacity == 0) {
            capacity = 3 + randomBelow(4);
        }
        rate = {50.0f * d, 100.0f * d};
        t.color.a = 2.0f;
        spawner = std::make_unique<Spawners::WaterSplash>(FloatRange{256.0f * d, 512.0f * d});
        // The particle updater that the emitter had before this call stays in place. The emitter
        // updater is not kept, so an earlier one is removed.
        keepParticleUpdater = true;
        // The splash stays where it started.
        ownerId = 0;
        break;
    }
    // Scales like the splash but keeps its ownerId. An impact at 1024 gives d = 2: 40 bubbles at
    // most in the pool, 1 second of emission and a rate of 40 to 80. Below 512 the truncated d is
    // 0 and the capacity falls back to 3.
    case ParticleEffect::WaterSplashBubbles: {
        const float d = std::fabs(ParticleWorld::ownerVelocity(ownerId).y) / SplashReferenceSpeed;
        duration = 0.5f * d;
        capacity = static_cast<int>(d) * 20;
        if (capacity == 0) {
            capacity = 3;
        }
        rate = {20.0f * d, 40.0f * d};
        spawner = std::make_unique<Spawners::WaterSplashBubbles>(Spawners::Box({-32, 32}, {-36, 36}));
        keepParticleUpdater = true;
        // Whatever stops the bubbles early, such as a WaterSplashBubbles updater with its stop
        // height, must be on the emitter before this call; the case neither creates nor replaces
        // one.
        keepEmitterUpdater = true;
        break;
    }
    case ParticleEffect::WaterBubbles:
        spawner = std::make_unique<Spawners::WaterBubbles>();
        keepParticleUpdater = true;
        // With both flags set the table contributes only numbers and the spawner; behaviour over
        // time stays with the updaters the emitter already has.
        keepEmitterUpdater = true;
        break;
    case ParticleEffect::WaterDrippingFromObjectAfterBeingInWater:
        t.color.a = 1.0f;
        spawner = std::make_unique<Spawners::WaterDrippingFromObjectAfterBeingInWater>(
            Spawners::Box({-32, 32}, {-36, 36}));
        tableUpdater = new Updaters::WaterDrippingFromObjectAfterBeingInWater;
        // The constructor reads rate.max and duration from this emitter, so it must run after the
        // row has been copied. It sees 10 and 2.5 and derives the fade from them.
        tableEmitterUpdater = new ParticleEmitterUpdaters::WaterDrippingFromObjectAfterBeingInWater(*this);
        break;
    case ParticleEffect::DestructibleTileDebris:
        // The owner id carries the destroyed tile's collision id, the template position its centre.
        spawner = std::make_unique<Spawners::DestructibleTileDebris>(static_cast<int>(ownerId), t.position);
        tableUpdater = new Updaters::DestructibleTileDebris;
        // A slope fills only half the tile, so it gets 20 chunks instead of 40.
        if (static_cast<int>(ownerId) != FullDestructibleBlock) {
            capacity /= 2;
        }
        // The value was a tile id, not an object's id. Left in place, an 8 could match a real
        // object with that id, and ParticleManager::stopEmittersOf would stop this emitter along
        // with that object's own. The spawner has already taken its copy.
        ownerId = 0;
        break;
    case ParticleEffect::DestructibleTileDust: {
        const float tileSize = destructibleTileDustSize();
        // A tile width of 64 gives puffs of 16 to 128, so the largest are twice as wide as the
        // tile.
        size = {0.25f * tileSize, 2.0f * tileSize};
        t.color = {0.8f, 0.8f, 0.8f, 0.5f};
        spawner = std::make_unique<Spawners::DestructibleTileDust>(static_cast<int>(ownerId), t.position);
        tableUpdater = new Updaters::DestructibleTileDust;
        // Dust follows the same rule as the debris: 4 puffs for a full block, 2 for a slope.
        if (static_cast<int>(ownerId) != FullDestructibleBlock) {
            capacity /= 2;
        }
        ownerId = 0;
        break;
    }
    case ParticleEffect::GraveIdle:
        t.color.a = 0.9f;
        spawner = std::make_unique<Spawners::GraveIdle>(Spawners::CircleCircumference(70.0f));
        tableUpdater = new Updaters::GraveIdle(Updaters::Gravitate(128.0f));
        break;
    case ParticleEffect::CollectableGhostCollected:
        // Draws 16 to 20 particles. No ring is involved here, so the spawner need not know the
        // count.
        capacity = 16 + randomBelow(5);
        t.color.a = 0.9f;
        spawner = std::make_unique<Spawners::CollectableGhostCollected>();
        tableUpdater = new Updaters::CollectableGhostCollected;
        break;
    case ParticleEffect::FootStepDust:
        t.color = Dust;
        // The spawner stores the velocity at this moment, so a later change of the walker's speed
        // does not alter the dust. That is also why the owner can be let go two lines on.
        spawner = std::make_unique<Spawners::FootStepDust>(ParticleWorld::ownerVelocity(ownerId));
        tableUpdater = new Updaters::FootStepDust;
        ownerId = 0;
        break;
    case ParticleEffect::FallLandDust:
        t.color = Dust;
        // The box is wide and flat, 64 by 12 units around the template position, and the spawner
        // derives each puff's direction from where in it the puff lands.
        spawner = std::make_unique<Spawners::FallLandDust>(Spawners::Box({-32, 32}, {-6, 6}));
        tableUpdater = new Updaters::FallLandDust;
        break;
    case ParticleEffect::ShrineMagic_01:
        t.color = {1.0f, 1.0f, 1.0f, 1.0f};
        // Moves the start to the left end of the spawn line: the 232 units run from 127 left of
        // the caller's position to 105 right of it, 100 units below.
        t.position -= Vec2{127.0f, 100.0f};
        spawner = std::make_unique<Spawners::ShrineMagic_01>(Spawners::LineSegment(0.0f, 232.0f));
        tableUpdater = new Updaters::ShrineMagic_01;
        break;
    case ParticleEffect::ShrineKanji_01:
        t.color = {1.0f, 1.0f, 1.0f, 1.2f};
        // Here the 200 units run from 114 left to 86 right of the caller's position, again 100
        // units below.
        t.position -= Vec2{114.0f, 100.0f};
        spawner = std::make_unique<Spawners::ShrineKanji_01>(Spawners::LineSegment(0.0f, 200.0f));
        tableUpdater = new Updaters::ShrineKanji_01;
        break;
    case ParticleEffect::ShrineSealShatter:
        t.color = {1.0f, 1.0f, 1.0f, 0.9f};
        // The 10 must equal the capacity in the table row, so that the shards close the ring at 36
        // degree steps. They start 75 units from the centre.
        spawner = std::make_unique<Spawners::ShrineSealShatter>(
            Spawners::CircleOuterRadiusSetOrderWithVelocityDir(10, 75.0f), Spawners::FaceVelocity(0.0f));
        tableUpdater = new Updaters::ShrineSealShatter;
        break;
    }

    // A null pointer clears the updater the emitter had. SakuraPetals sets no particle updater,
    // for example, so it ends up without one.
    if (!keepParticleUpdater) {
        particleUpdater.reset(tableUpdater);
    }
    if (!keepEmitterUpdater) {
        emitterUpdater.reset(tableEmitterUpdater);
    }
    // Comes last because several cases change the capacity. The assignment also replaces any
    // particles left from an earlier preset with default ones.
    pool.assign(static_cast<std::size_t>(capacity), Particle{});
}

} // namespace DEVizedu2
