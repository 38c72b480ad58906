#pragma once
// The effect presets an emitter is built with: each id gives the emitter its pool, rates, ranges, template
// changes and strategies (ParticleEmitter::applyPreset).

namespace DEVizedu2 {

enum class ParticleEffect : int {
    SakuraPetals = 0,
    SakuraPetalObject = 1,
    RocketSmoke = 2,
    RocketSpark = 3,
    RocketSparkAlt = 4,
    BombExplosionSmoke = 5,
    BombExplosionSpark = 6,
    BombFuseSmoke = 7,
    BombFuseSpark = 8,
    MusicNote = 9,
    MusicNoteSmall = 10,
    MusicNotePop = 11,
    WaterSplash = 12,
    WaterSplashBubbles = 13,
    WaterBubbles = 14,
    WaterDrippingFromObjectAfterBeingInWater = 15,
    DestructibleTileDebris = 16,
    DestructibleTileDust = 17,
    GraveIdle = 18,
    CollectableGhostCollected = 19,
    FootStepDust = 20,
    FallLandDust = 21,
    ShrineMagic_01 = 22,
    ShrineKanji_01 = 23,
    ShrineSealShatter = 24,
};

inline constexpr int ParticleEffectCount = 25;

} // namespace DEVizedu2
