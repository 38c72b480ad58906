#pragma once
// The cherry petals that fall over the menus and the end credits: one endless emitter over the whole screen.

namespace DEVizedu2 {
class ParticleEmitter;
}

namespace ZarkinVask {

inline constexpr const char* PetalTexture = "Resources/Particles/Sakura_Petal_01.png";

// A new petal emitter, not yet handed to the particle manager.
[[nodiscard]] DEVizedu2::ParticleEmitter* createPetalEmitter();
// A petal emitter for the end credits, handed to the particle manager and run 30 s ahead so the screen is
// already full of petals.
void addCreditsPetals();

} // namespace ZarkinVask
