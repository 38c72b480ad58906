/*
 * Pins the platform's own rand to a known sequence for seed 1 and to the range from 0 to RandMax.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

TEST(RandomTest, RuntimeGeneratorSequenceFromFreshState)
{
    // Seeding here keeps the result independent of earlier tests.
    platform::crt::srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724};
    for (int value : expected)
        EXPECT_EQ(platform::crt::rand(), value);
}

TEST(RandomTest, ValuesStayInRange)
{
    platform::crt::srand(12345);
    for (int i = 0; i < 100000; ++i) {
        int v = platform::crt::rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, platform::crt::RandMax);
    }
}
