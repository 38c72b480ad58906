#pragma once
// The spawners of the effect presets: each adds to the position the template gave the new particle and may
// set its direction, speed and rotation. Shape spawners (circle, line, box, ring) are the building blocks
// of the effect spawners, which hold them as parts.

#include <array>

#include "engine/graphics/particles/ParticleEmitter.h"

namespace DEVizedu2 {

// The diagonals of the four destructible slope kinds (tile collision ids 9 to 12, minus 9): unit vectors
// at 45, 135, 315 and 225 degrees, pointing from the solid half of the tile into the open half.
extern const std::array<Vec2, 4> slopeDiagonals;

namespace ParticleSpawners {

using Spawner = ParticleEmitter::ParticleSpawner;

// A point of the disc; only the y offset shrinks with the first draw, so points gather on the horizontal
// diameter.
class CircleInterior : public Spawner {
public:
    explicit CircleInterior(float radius) : radius(radius) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    float radius;
};

class CircleCircumference : public Spawner {
public:
    explicit CircleCircumference(float radius) : radius(radius) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    float radius;
};

// A point of the segment from the template position along the angle.
class LineSegment : public Spawner {
public:
    LineSegment(float angle, float length) : angle(angle), length(length) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    float angle;
    float length;
};

class Box : public Spawner {
public:
    Box(FloatRange xRange, FloatRange yRange) : xRange(xRange), yRange(yRange) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    FloatRange xRange;
    FloatRange yRange;
};

// Turns the particle to its direction of flight.
class FaceVelocity : public Spawner {
public:
    explicit FaceVelocity(float angleOffset) : angleOffset(angleOffset) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    float angleOffset;
};

// count particles in turn on a ring, each sent outward, starting at a random angle.
class CircleOuterRadiusSetOrderWithVelocityDir : public Spawner {
public:
    CircleOuterRadiusSetOrderWithVelocityDir(int count, float radius);
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    float angleStep;
    float currentAngle;
    float radius;
};

class RocketSmoke : public Spawner {
public:
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
};

// Sparks thrown backwards: to the right of a mirrored owner sprite, else to the left.
class RocketSpark : public Spawner {
public:
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
};

class BombExplosionSmoke : public Spawner {
public:
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
};

class BombExplosionSpark : public Spawner {
public:
    explicit BombExplosionSpark(const CircleInterior& circle) : circle(circle) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    CircleInterior circle;
};

// Smoke at the fuse, on the side away from the owner's horizontal motion.
class BombFuseSmoke : public Spawner {
public:
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
};

class BombFuseSpark : public Spawner {
public:
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
};

// A note shot upward in a cone, turned across its flight.
class MusicNote : public Spawner {
public:
    explicit MusicNote(const Box& box) : box(box) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    Box box;
};

class MusicNotePopSetOrder : public Spawner {
public:
    MusicNotePopSetOrder(const CircleOuterRadiusSetOrderWithVelocityDir& ring, const FaceVelocity& faceVelocity)
        : ring(ring), faceVelocity(faceVelocity)
    {
    }
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    CircleOuterRadiusSetOrderWithVelocityDir ring;
    FaceVelocity faceVelocity;
};

// Drops fanning upward from the entry point.
class WaterSplash : public Spawner {
public:
    explicit WaterSplash(FloatRange speedRange) : speedRange(speedRange) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    FloatRange speedRange;
};

class WaterSplashBubbles : public Spawner {
public:
    explicit WaterSplashBubbles(const Box& box) : box(box) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    Box box;
};

class WaterBubbles : public Spawner {
public:
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
};

// Drops falling from the box; their speed is the template's.
class WaterDrippingFromObjectAfterBeingInWater : public Spawner {
public:
    explicit WaterDrippingFromObjectAfterBeingInWater(const Box& box) : box(box) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    Box box;
};

// Chunks of a destroyed tile: anywhere in the tile's square (its side the current map's tile width), and
// for a slope tile moved onto its diagonal when they fall in the open half.
class DestructibleTileDebris : public Spawner {
public:
    // tileId is the destroyed tile's collision id: 8 a full block, 9 to 12 the slopes.
    DestructibleTileDebris(int tileId, const Vec2& tileCentre);
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    Box box;
    Vec2 tileCentre;
    int slopeIndex; // into slopeDiagonals; -1 for a full tile
};

class DestructibleTileDust : public Spawner {
public:
    DestructibleTileDust(int tileId, const Vec2& tileCentre) : debris(tileId, tileCentre) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    DestructibleTileDebris debris;
};

// On the ring; direction and speed are the template's.
class GraveIdle : public Spawner {
public:
    explicit GraveIdle(const CircleCircumference& circle) : circle(circle) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    CircleCircumference circle;
};

class CollectableGhostCollected : public Spawner {
public:
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
};

// Dust kicked against the walker's velocity at a tenth of its speed.
class FootStepDust : public Spawner {
public:
    // A zero velocity gives a zero direction and speed.
    explicit FootStepDust(const Vec2& velocity);
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    CircleInterior circle;
    Vec2 direction; // unit length, or zero
    float speed;
};

// Dust spreading outward from the landing box.
class FallLandDust : public Spawner {
public:
    explicit FallLandDust(const Box& box) : box(box) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    Box box;
};

class ShrineMagic_01 : public Spawner {
public:
    explicit ShrineMagic_01(const LineSegment& line) : line(line) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    LineSegment line;
};

class ShrineKanji_01 : public Spawner {
public:
    explicit ShrineKanji_01(const LineSegment& line) : line(line) {}
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    LineSegment line;
};

class ShrineSealShatter : public Spawner {
public:
    ShrineSealShatter(const CircleOuterRadiusSetOrderWithVelocityDir& ring, const FaceVelocity& faceVelocity)
        : ring(ring), faceVelocity(faceVelocity)
    {
    }
    void spawn(ParticleEmitter& emitter, Particle& particle) override;
    CircleOuterRadiusSetOrderWithVelocityDir ring;
    FaceVelocity faceVelocity;
};

} // namespace ParticleSpawners
} // namespace DEVizedu2
