/*
 * Pins down the matrix conventions: row vectors multiplied from the left, counter-clockwise
 * rotation, and products that apply their left factor first. Exact comparison serves whole-number
 * products, a tolerance the rotated points.
 */
#include "engine/math/Matrix4.h"

#include <gtest/gtest.h>

#include <numbers>

namespace DEVizedu2 {
namespace {

void expectRow(const std::array<float, 4>& actual, const std::array<float, 4>& expected)
{
    // The float cosine of a quarter turn is not exactly 0, so the elements are compared within
    // 0.00001.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "element " << i;
}

TEST(Matrix4Test, ProductIsComputedInFull)
{
    Matrix4 a, b;
    // a holds 1 to 16 and b 17 to 32, row by row. The first element is 1*17 + 2*21 + 3*25 + 4*29 =
    // 250.
    for (int i = 0; i < 16; ++i) {
        a.m[i] = static_cast<float>(i + 1);
        b.m[i] = static_cast<float>(i + 17);
    }
    const std::array<float, 16> expected = {250,  260,  270,  280,  618,  644,  670,  696,
                                            986, 1028, 1070, 1112, 1354, 1412, 1470, 1528};
    EXPECT_EQ((a * b).m, expected);
    EXPECT_EQ((a * Matrix4::identity()).m, a.m);
    EXPECT_EQ((Matrix4::identity() * a).m, a.m);
}

TEST(Matrix4Test, RotationZTurnsRowVectorsCounterClockwise)
{
    const Matrix4 quarter = Matrix4::rotationZ(std::numbers::pi_v<float> / 2);
    expectRow(std::array<float, 4>{1, 0, 0, 1} * quarter, {0, 1, 0, 1});
    expectRow(std::array<float, 4>{0, 1, 0, 1} * quarter, {-1, 0, 0, 1});
    EXPECT_EQ(Matrix4::rotationZ(0.0f).m, Matrix4::identity().m);
}

TEST(Matrix4Test, ProductAppliesTheLeftMatrixFirst)
{
    const Matrix4 move = Matrix4::translation(2, 0, 0);
    const Matrix4 turn = Matrix4::rotationZ(std::numbers::pi_v<float> / 2);
    const Matrix4 stretch = Matrix4::scaling(3, -1, 1);
    const std::array<float, 4> point{1, 0, 0, 1};
    expectRow(point * (move * turn), {0, 3, 0, 1});  // moved to (3, 0), then turned
    expectRow(point * (turn * move), {2, 1, 0, 1});  // turned to (0, 1), then moved
    expectRow(point * (stretch * move), {5, 0, 0, 1});
    expectRow(std::array<float, 4>{0, 2, 0, 1} * stretch, {0, -2, 0, 1});
    // With row vectors the translation sits in the last row, so x is element 12.
    EXPECT_EQ(move.m[12], 2.0f);
}

} // namespace
} // namespace DEVizedu2
