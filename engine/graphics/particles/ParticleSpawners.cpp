/*
 * Places each new particle and, for many effects, gives it a direction, speed or rotation. Effect
 * spawners run shape spawners first, either held as parts or made on the spot, then set the
 * motion. Position offsets add up, while a later direction or speed replaces the earlier one, and
 * FaceVelocity has to run after the direction is set. Apart from the ring's current angle, no
 * spawner changes its own fields while spawning.
 */
#include "engine/graphics/particles/ParticleSpawners.h"

#include <cmath>

#include "engine/graphics/particles/ParticleDraws.h"
#include "engine/graphics/particles/ParticleWorld.h"

namespace DEVizedu2 {

// The order follows the tile ids, not the angles: DestructibleTileDebris indexes this array with
// the id minus 9, so entries must not be rearranged.
const std::array<Vec2, 4> slopeDiagonals = {directionAt(Pi / 4.0f), directionAt(3.0f * Pi / 4.0f),
                                            directionAt(7.0f * Pi / 4.0f), directionAt(5.0f * Pi / 4.0f)};

namespace ParticleSpawners {
namespace {

// The first destructible slope id; the full destructible block is one below it.
constexpr int FirstDestructibleSlopeId = 9;
constexpr int DestructibleSlopeCount = 4;

const Vec2 Up{0.0f, 1.0f};
const Vec2 Down{0.0f, -1.0f};

// Where the bomb's fuse burns, for an owner moving left; mirrored for one moving right.
const Vec2 FuseOffset{22.0f, 20.0f};

} // namespace

void CircleInterior::spawn(ParticleEmitter&, Particle& particle)
{
    const float u = unitDraw();
    const float theta = angleDraw();
    // With radius 32, an angle of 90 degrees and u = 0.25, the offset is 0 across and 8 up.
    particle.position += Vec2{radius * std::cos(theta), radius * std::sin(theta) * u};
}

void CircleCircumference::spawn(ParticleEmitter&, Particle& particle)
{
    particle.position += directionAt(angleDraw()) * radius;
}

void LineSegment::spawn(ParticleEmitter&, Particle& particle)
{
    const float u = unitDraw();
    particle.position += Vec2{std::cos(angle) * u * length, std::sin(angle) * u * length};
}

void Box::spawn(ParticleEmitter&, Particle& particle)
{
    const float x = xRange.random();
    const float y = yRange.random();
    particle.position += Vec2{x, y};
}

void FaceVelocity::spawn(ParticleEmitter&, Particle& particle)
{
    // For a zero direction atan2 gives 0, so the particle simply gets the offset as its rotation.
    particle.rotation = std::atan2(particle.direction.y, particle.direction.x) + angleOffset;
}

// A count of 10 gives steps of 36 degrees; a count of 0 gives step 0 instead of a division by
// zero. The start angle is drawn once here, so copies of the ring begin at the same angle.
CircleOuterRadiusSetOrderWithVelocityDir::CircleOuterRadiusSetOrderWithVelocityDir(int count, float radius)
    : angleStep(count != 0 ? TwoPi / static_cast<float>(count) : 0.0f), currentAngle(angleDraw()), radius(radius)
{
}

void CircleOuterRadiusSetOrderWithVelocityDir::spawn(ParticleEmitter&, Particle& particle)
{
    particle.direction = directionAt(currentAngle);
    // With radius 0 the particles share one start point and differ only in direction. After count
    // spawns the angle has gone full circle and the same places come round again.
    particle.position += particle.direction * radius;
    currentAngle += angleStep;
}

void RocketSmoke::spawn(ParticleEmitter& emitter, Particle& particle)
{
    // Going down 16 and then up by 0 to 32 centres the smoke column on the start position, from 16
    // below to 16 above.
    particle.position.y -= 16.0f;
    LineSegment(Pi / 2.0f, 32.0f).spawn(emitter, particle);
}

void RocketSpark::spawn(ParticleEmitter& emitter, Particle& particle)
{
    // The mirrored range spans 22.5 degrees either side of right, the other 157.5 to 202.5
    // degrees, the same spread around left.
    static const FloatRange mirroredAngles{-Pi / 8.0f, Pi / 8.0f};
    static const FloatRange angles{7.0f * Pi / 8.0f, 9.0f * Pi / 8.0f};
    particle.position.y -= 8.0f;
    LineSegment(Pi / 2.0f, 16.0f).spawn(emitter, particle);
    const float angle =
        ParticleWorld::ownerFlippedX(emitter.ownerKinematics) ? mirroredAngles.random() : angles.random();
    particle.direction = directionAt(angle);
    particle.speed = 512.0f + unitDraw() * 512.0f;
}

void BombExplosionSmoke::spawn(ParticleEmitter& emitter, Particle& particle)
{
    CircleInterior(64.0f).spawn(emitter, particle);
    particle.direction = directionAt(angleDraw());
    particle.speed = 512.0f + unitDraw() * 512.0f;
}

void BombExplosionSpark::spawn(ParticleEmitter& emitter, Particle& particle)
{
    circle.spawn(emitter, particle);
    particle.direction = directionAt(angleDraw());
    particle.speed = 758.0f + unitDraw() * 266.0f;
}

namespace {

// The fuse's side and the angle of the spray for an owner moving right or not.
float placeAtFuse(ParticleEmitter& emitter, Particle& particle, float angleMovingRight, float angleOtherwise,
                  float spread)
{
    // An owner without horizontal motion counts as moving left, so its fuse burns at the
    // unmirrored offset, 22 right and 20 up.
    const bool movingRight = ParticleWorld::velocityOf(emitter.ownerKinematics).x > 0.0f;
    if (movingRight) {
        particle.position += Vec2{-FuseOffset.x, FuseOffset.y};
        return angleMovingRight + unitDraw() * spread;
    }
    particle.position += FuseOffset;
    return angleOtherwise + unitDraw() * spread;
}

} // namespace

void BombFuseSmoke::spawn(ParticleEmitter& emitter, Particle& particle)
{
    // The smoke fans over 45 degrees: 157.5 to 202.5 for an owner moving right, otherwise -22.5 to
    // 22.5.
    const float angle = placeAtFuse(emitter, particle, 7.0f * Pi / 8.0f, -Pi / 8.0f, Pi / 4.0f);
    particle.direction = directionAt(angle);
    particle.speed = 32.0f + unitDraw() * 32.0f;
}

void BombFuseSpark::spawn(ParticleEmitter& emitter, Particle& particle)
{
    // Sparks use the same centre directions as the smoke with twice the spread, 90 degrees.
    const float angle = placeAtFuse(emitter, particle, 3.0f * Pi / 4.0f, -Pi / 4.0f, Pi / 2.0f);
    particle.direction = directionAt(angle);
    particle.speed = 256.0f + unitDraw() * 256.0f;
}

void MusicNote::spawn(ParticleEmitter& emitter, Particle& particle)
{
    box.spawn(emitter, particle);
    // A draw of 0 gives 135 degrees and a draw of 1 gives 45, a cone centred on straight up.
    const float angle = 3.0f * Pi / 4.0f - unitDraw() * Pi / 2.0f;
    particle.direction = directionAt(angle);
    particle.speed = 512.0f + unitDraw() * 512.0f;
    // The offset of -90 degrees makes a note flying straight up stand at rotation 0, so the cone
    // tilts notes by at most 45 degrees either way.
    FaceVelocity(-Pi / 2.0f).spawn(emitter, particle);
}

void MusicNotePopSetOrder::spawn(ParticleEmitter& emitter, Particle& particle)
{
    ring.spawn(emitter, particle);
    // Scaled by 0, the draw adds nothing: each particle starts at exactly 512, which keeps the
    // ring even.
    particle.speed = 512.0f + unitDraw() * 0.0f;
    faceVelocity.spawn(emitter, particle);
}

void WaterSplash::spawn(ParticleEmitter& emitter, Particle& particle)
{
    static const FloatRange angles{0.0f, Pi};
    particle.position.y += 0.05f;
    LineSegment(Pi / 2.0f, 16.0f).spawn(emitter, particle);
    particle.direction = directionAt(angles.random());
    particle.speed = speedRange.random();
}

void WaterSplashBubbles::spawn(ParticleEmitter& emitter, Particle& particle)
{
    box.spawn(emitter, particle);
    particle.direction = Up;
    particle.speed = 128.0f + unitDraw() * 128.0f;
}

void WaterBubbles::spawn(ParticleEmitter&, Particle& particle)
{
    // The position is left as given, so bubbles rise from a single point.
    particle.direction = Up;
    particle.speed = 128.0f + unitDraw() * 128.0f;
}

void WaterDrippingFromObjectAfterBeingInWater::spawn(ParticleEmitter& emitter, Particle& particle)
{
    box.spawn(emitter, particle);
    particle.direction = Down;
}

namespace {

// The square of a tile of the current map around its centre.
Box tileSquare()
{
    // The width is read when the spawner is built, so the box keeps its size for the whole effect.
    const float tileWidth = ParticleWorld::currentTileWidth();
    const FloatRange half{-tileWidth / 2.0f, tileWidth / 2.0f};
    return Box(half, half);
}

} // namespace

DestructibleTileDebris::DestructibleTileDebris(int tileId, const Vec2& tileCentre)
    : box(tileSquare()),
      tileCentre(tileCentre),
      slopeIndex(tileId >= FirstDestructibleSlopeId && tileId < FirstDestructibleSlopeId + DestructibleSlopeCount
                     ? tileId - FirstDestructibleSlopeId
                     : -1)
{
}

void DestructibleTileDebris::spawn(ParticleEmitter& emitter, Particle& particle)
{
    box.spawn(emitter, particle);
    if (slopeIndex >= 0) {
        const Vec2& diagonal = slopeDiagonals[static_cast<std::size_t>(slopeIndex)];
        // Signed distance past the diagonal. For a 45 degree slope, a chunk 10 right and 6 up of
        // the centre lies 16 / 1.414, about 11.3, beyond; moving it back by that much lands it at
        // 2 right and 2 down, on the diagonal itself.
        const float beyond = diagonal.dot(particle.position) - diagonal.dot(tileCentre);
        if (beyond > 0.0f) {
            particle.position -= diagonal * beyond;
        }
    }
    particle.direction = directionAt(angleDraw());
    particle.speed = 128.0f + unitDraw() * 128.0f;
}

void DestructibleTileDust::spawn(ParticleEmitter& emitter, Particle& particle)
{
    // The debris spawner also sets a random direction and a speed of 128 to 256, so dust starts
    // out like the chunks.
    debris.spawn(emitter, particle);
}

void GraveIdle::spawn(ParticleEmitter& emitter, Particle& particle)
{
    circle.spawn(emitter, particle);
}

void CollectableGhostCollected::spawn(ParticleEmitter&, Particle& particle)
{
    particle.direction = directionAt(angleDraw());
    particle.speed = 1024.0f + unitDraw() * 0.0f;
}

FootStepDust::FootStepDust(const Vec2& velocity) : circle(16.0f), direction(velocity), speed(0.0f)
{
    // Splits the velocity into unit direction and length: (300, 400) becomes (0.6, 0.8) and 500,
    // and the dust then leaves along (-0.6, -0.8) at 50.
    speed = direction.normalize();
}

void FootStepDust::spawn(ParticleEmitter& emitter, Particle& particle)
{
    circle.spawn(emitter, particle);
    particle.direction = -direction;
    particle.speed = speed * 0.1f;
}

void FallLandDust::spawn(ParticleEmitter& emitter, Particle& particle)
{
    box.spawn(emitter, particle);
    // Measured from the template position, so this must follow the box offset: an offset of (24,
    // 7) gives the direction (0.96, 0.28).
    particle.direction = (particle.position - emitter.particleTemplate.position).normalized();
    particle.speed = 128.0f + unitDraw() * 128.0f;
}

void ShrineMagic_01::spawn(ParticleEmitter& emitter, Particle& particle)
{
    line.spawn(emitter, particle);
    particle.direction = Up;
    particle.speed = 32.0f + unitDraw() * 64.0f;
}

void ShrineKanji_01::spawn(ParticleEmitter& emitter, Particle& particle)
{
    line.spawn(emitter, particle);
    particle.direction = Up;
    particle.speed = 32.0f + unitDraw() * 64.0f;
}

void ShrineSealShatter::spawn(ParticleEmitter& emitter, Particle& particle)
{
    // The ring sets the direction that faceVelocity reads two lines below, so each shard ends up
    // turned to its own outward angle.
    ring.spawn(emitter, particle);
    particle.speed = 64.0f;
    faceVelocity.spawn(emitter, particle);
}

} // namespace ParticleSpawners
} // namespace DEVizedu2
