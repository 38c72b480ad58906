#pragma once
// What the shrine and the final shrine share about their seal: the magic that lights them (sparks and kanji
// rising from the shrine), the shake a counted hit gives it, and the shattering of the seal.

#include "engine/math/Vec2.h"

namespace DEVizedu2 {
class GameObject;
class ParticleEmitter;
class Sound;
class TransformComponent;
} // namespace DEVizedu2

namespace ZarkinVask {

// The seal and its shatter stand this far from the shrine's position.
inline constexpr DEVizedu2::Vec2 SealOffset{-12.0f, 0.0f};
inline constexpr float SealSize = 214.0f;
inline constexpr float SealDepth = 1000.0f;
inline constexpr const char* SealTexture = "Resources/Textures/Shrine_Seal.png";
inline constexpr const char* SealBreakSoundFile = "Resources/Sounds/FX/Other/GlassBreak.sound";

// Two endless emitters at the shrine, just above it: sparks, then kanji.
void startShrineMagic(const DEVizedu2::TransformComponent& shrine, DEVizedu2::ParticleEmitter*& spark,
                      DEVizedu2::ParticleEmitter*& kanji);
// An upward jolt on every live particle of both emitters, over the last frame's measured time.
void shakeShrineMagic(DEVizedu2::ParticleEmitter* spark, DEVizedu2::ParticleEmitter* kanji);
// The break sound; both emitters pushed up, stopped and dropped; the seal's shards flying from its place; the
// seal hidden.
void shatterShrineSeal(DEVizedu2::Vec2 shrinePosition, DEVizedu2::ParticleEmitter*& spark,
                       DEVizedu2::ParticleEmitter*& kanji, DEVizedu2::Sound* breakSound, DEVizedu2::GameObject* seal);

} // namespace ZarkinVask
