#include "engine/graphics/particles/ParticleEmitterUpdaters.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/Random.h"
#include "tests/support/ParticleFixtures.h"

namespace DEVizedu2 {
namespace {

constexpr float Frame = 1.0f / 60.0f;
// The generator's first draws after a fresh start.
constexpr int Draws[] = {41, 18467, 6334, 26500, 19169};

float fraction(int draw)
{
    return static_cast<float>(draw) / 32767.0f;
}

TEST(ParticleEmitterUpdatersTest, PetalWindAlternatesCalmsAndGustsThatPushTheLivePetals)
{
    platform::crt::srand(1);
    ParticleEmitter petals(ParticleEffect::SakuraPetals, testsupport::whiteTemplate(), 0.0f,
                           "Resources/Particles/Sakura_Petal_01.png");
    auto& wind = dynamic_cast<ParticleEmitterUpdaters::SakuraPetals&>(*petals.emitterUpdater);
    EXPECT_EQ(wind.timer, -1.0f);

    // First update: the petal speed (draw 1), then an odd draw (2) starts a calm of 5 to 10 s (draw 3).
    wind.update(Frame, petals);
    EXPECT_NEAR(petals.particleTemplate.speed, 96.0f + fraction(Draws[0]) * 160.0f, 1e-3f);
    EXPECT_TRUE(wind.calm);
    EXPECT_NEAR(wind.timer, 5.0f + fraction(Draws[2]) * 5.0f, 1e-4f);
    EXPECT_EQ(wind.windStrength, 0.0f);

    // Counting down draws nothing but the next petal speed.
    wind.update(Frame, petals);
    EXPECT_NEAR(petals.particleTemplate.speed, 96.0f + fraction(Draws[3]) * 160.0f, 1e-3f);
    EXPECT_NEAR(wind.timer, 5.0f + fraction(Draws[2]) * 5.0f - Frame, 1e-4f);

    // A gust: angle in 3.53429 to 3.92699 (toward the lower left), strength 32 to 64, pushing live petals.
    bool gusted = false;
    for (int i = 0; i < 100000 && !gusted; ++i) {
        wind.timer = 0.0f;
        wind.update(Frame, petals);
        gusted = !wind.calm;
    }
    ASSERT_TRUE(gusted);
    EXPECT_GE(wind.timer, 1.25f);
    EXPECT_LE(wind.timer, 2.5f);
    EXPECT_GE(wind.windStrength, 32.0f);
    EXPECT_LE(wind.windStrength, 64.0f);
    EXPECT_LT(wind.windDirection.x, 0.0f);
    EXPECT_LT(wind.windDirection.y, 0.0f);

    testsupport::spawnFullPool(petals);
    ASSERT_GT(petals.liveCount, 0);
    Particle& petal = petals.pool[0];
    petal.direction = {0.0f, 1.0f};
    petal.speed = 0.0f;
    wind.update(1.0f, petals);
    EXPECT_NEAR(petal.speed, wind.windStrength, 1e-3f);
    EXPECT_NEAR(petal.direction.x, wind.windDirection.x, 1e-5f);
}

TEST(ParticleEmitterUpdatersTest, SplashBubblesStopOnceTheEmitterReachesTheSurface)
{
    ParticleEmitter bubbles(ParticleEffect::WaterSplashBubbles, testsupport::whiteTemplate({0.0f, 90.0f}), 0.0f,
                            "Resources/Particles/Bubble_01.png");
    ParticleEmitterUpdaters::WaterSplashBubbles stop(100.0f);
    stop.update(Frame, bubbles);
    EXPECT_TRUE(bubbles.emitting);
    bubbles.particleTemplate.position.y = 100.0f;
    stop.update(Frame, bubbles);
    EXPECT_FALSE(bubbles.emitting);
}

TEST(ParticleEmitterUpdatersTest, DripsFadeTheirRateLinearlyToZeroOverTheirDuration)
{
    ParticleEmitter drips(ParticleEffect::WaterDrippingFromObjectAfterBeingInWater, testsupport::whiteTemplate(), 0.0f,
                          "Resources/Particles/Drop_01.png");
    int updates = 0;
    while (drips.emitting && updates < 1000) {
        drips.update(Frame);
        ++updates;
        if (updates == 75) {
            EXPECT_NEAR(drips.rate.max, 5.0f, 1e-3f) << "halfway through 2.5 s";
            EXPECT_EQ(drips.rate.min, drips.rate.max);
        }
    }
    EXPECT_GE(updates, 149);
    EXPECT_LE(updates, 151);
    EXPECT_LE(drips.rate.max, 1e-3f);
    // At most the 12.5 drops of a rate falling from 10 to 0 over 2.5 s; each lives 2 to 4 s.
    EXPECT_GE(drips.liveCount, 8);
    EXPECT_LE(drips.liveCount, 13);
}

} // namespace
} // namespace DEVizedu2
