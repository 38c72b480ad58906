/*
 * Keeps no state of its own: the caller holds the two emitter pointers and decides when to light,
 * shake or shatter. Starting fills both pointers, shaking reads them and shattering sets them to
 * null, so the calls belong in that order, though the last two also accept null emitters. Hit
 * progress and the broken state are left to the caller.
 */
#include "game/objects/ShrineSeal.h"

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/particles/EmitterPlacement.h"
#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/objects/TransformComponent.h"
#include "engine/sound/Sound.h"

namespace ZarkinVask {

namespace {

using DEVizedu2::Particle;
using DEVizedu2::ParticleEffect;
using DEVizedu2::ParticleEmitter;
using DEVizedu2::Vec2;

constexpr const char* SparkTexture = "Resources/Particles/Shrine_Spark.png";
constexpr const char* KanjiTexture = "Resources/Particles/Shrine_Kanji_Break.png";
constexpr const char* ShatterTexture = "Resources/Particles/Shrine_Seal_Shatter.png";
constexpr float SparkDepthStep = 0.01f;
constexpr float KanjiDepthStep = 0.02f;
constexpr Vec2 Upward{0.0f, 1.0f};
constexpr float ShakeStrength = 1024.0f;
constexpr float BreakPushStrength = 20.0f;
constexpr float BreakPushTime = 1.0f;

// Read at the moment of the shake, as the caller passes no frame time; without a core it is 0.
float measuredFrameTime()
{
    using DEVizedu2::Core;
    return Core::instance ? Core::instance->frameRateController.measuredDelta : 0.0f;
}

} // namespace

void startShrineMagic(const DEVizedu2::TransformComponent& shrine, ParticleEmitter*& spark, ParticleEmitter*& kanji)
{
    const Particle base = DEVizedu2::particleTemplateAt(shrine.position);
    // Both pointers are overwritten without a look at their old values, so a second call would
    // lose track of the first pair.
    spark = DEVizedu2::addEmitter(ParticleEffect::ShrineMagic_01, base, shrine.zOrder + SparkDepthStep, SparkTexture);
    kanji = DEVizedu2::addEmitter(ParticleEffect::ShrineKanji_01, base, shrine.zOrder + KanjiDepthStep, KanjiTexture);
}

void shakeShrineMagic(ParticleEmitter* spark, ParticleEmitter* kanji)
{
    const float dt = measuredFrameTime();
    for (ParticleEmitter* emitter : {spark, kanji}) {
        if (emitter) {
            // At 60 frames a second, strength times time is 1024 / 60, about 17, close to the
            // break's 20 * 1.
            emitter->applyForce(Upward, ShakeStrength, dt);
        }
    }
}

void shatterShrineSeal(Vec2 shrinePosition, ParticleEmitter*& spark, ParticleEmitter*& kanji, DEVizedu2::Sound* breakSound,
                       DEVizedu2::GameObject* seal)
{
    if (breakSound) {
        breakSound->play();
    }
    // Taking the addresses lets the loop clear the caller's own pointers, so a later shake finds
    // nothing to push.
    for (ParticleEmitter** emitter : {&spark, &kanji}) {
        if (*emitter) {
            (*emitter)->applyForce(Upward, BreakPushStrength, BreakPushTime);
            (*emitter)->emitting = false;
            *emitter = nullptr;
        }
    }
    DEVizedu2::addEmitter(ParticleEffect::ShrineSealShatter, DEVizedu2::particleTemplateAt(shrinePosition + SealOffset),
                          SealDepth, ShatterTexture);
    if (auto* look = seal ? seal->getComponent<DEVizedu2::GraphicsComponent>() : nullptr) {
        look->visible = false;
    }
}

} // namespace ZarkinVask
