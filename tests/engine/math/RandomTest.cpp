/*
 * Checks the random helpers against the known sequence of the runtime generator, including how
 * many draws each call takes. The generator is global state, so each test seeds it with 1 before
 * drawing.
 */
#include "engine/math/Random.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <iterator>

namespace DEVizedu2 {
namespace {

// The generator's first values after a fresh start.
constexpr int FirstDraws[] = {41, 18467, 6334};

float expectedDraw(int drawn, float min, float max)
{
    // A draw of 41 between 10 and 20 gives 10 + 41 / 32767 * 10, about 10.0125.
    return min + (static_cast<float>(drawn) / 32767.0f) * (max - min);
}

TEST(RandomInRangeTest, DrawsFromTheRuntimeGenerator)
{
    platform::crt::srand(1);
    for (int drawn : FirstDraws)
        EXPECT_EQ(randomInRange(10.0f, 20.0f), expectedDraw(drawn, 10.0f, 20.0f));

    // The same sequence every run.
    platform::crt::srand(1);
    EXPECT_EQ(randomInRange(10.0f, 20.0f), expectedDraw(FirstDraws[0], 10.0f, 20.0f));
}

TEST(RandomInRangeTest, EqualBoundsStillDraw)
{
    platform::crt::srand(1);
    EXPECT_EQ(randomInRange(2.0f, 2.0f), 2.0f);
    // Getting the second value here proves that the call above used up the first, though its
    // result could only be 2.
    EXPECT_EQ(platform::crt::rand(), FirstDraws[1]);
}

TEST(RandomInRangeTest, ReversedBoundsStayBetweenThem)
{
    platform::crt::srand(1);
    for (int i = 0; i < 1000; ++i) {
        // The span is 1 - 5 = -4, so the result runs from 5 down to 1.
        const float value = randomInRange(5.0f, 1.0f);
        ASSERT_GE(value, 1.0f);
        ASSERT_LE(value, 5.0f);
    }
}

// One draw each, taken modulo the bound, in the generator's order.
TEST(RandomBelowTest, TakesOneDrawModuloTheBound)
{
    platform::crt::srand(1);
    constexpr int Bounds[] = {2, 3, 5};
    for (std::size_t i = 0; i < std::size(Bounds); ++i)
        EXPECT_EQ(randomBelow(Bounds[i]), FirstDraws[i] % Bounds[i]) << Bounds[i];
}

TEST(FloatRangeTest, EqualBoundsGiveMinWithoutADraw)
{
    platform::crt::srand(1);
    EXPECT_EQ((FloatRange{2.0f, 2.0f}.random()), 2.0f);
    // This range still receives the first draw, so the equal-bounds range before it took none.
    EXPECT_EQ((FloatRange{0.8f, 1.05f}.random()), expectedDraw(FirstDraws[0], 0.8f, 1.05f));
}

} // namespace
} // namespace DEVizedu2
