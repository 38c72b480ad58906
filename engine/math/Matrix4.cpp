/*
 * Builds transforms and multiplies them for row vectors, each builder changing only the elements
 * of an identity that it needs. Order matters: scaling by 2 and then moving by 3 takes x = 1 to 5,
 * the reverse to 8.
 */
#include "engine/math/Matrix4.h"

#include <cmath>

namespace DEVizedu2 {

Matrix4 Matrix4::translation(float x, float y, float z)
{
    Matrix4 result;
    result.m[12] = x;
    result.m[13] = y;
    result.m[14] = z;
    return result;
}

Matrix4 Matrix4::scaling(float x, float y, float z)
{
    Matrix4 result;
    result.m[0] = x;
    result.m[5] = y;
    result.m[10] = z;
    return result;
}

Matrix4 Matrix4::rotationZ(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 result;
    // A quarter turn takes (1, 0) to (0, 1).
    result.m[0] = c;
    result.m[1] = s;
    result.m[4] = -s;
    result.m[5] = c;
    return result;
}

Matrix4 Matrix4::operator*(const Matrix4& b) const
{
    // Sums go into a separate matrix, so both operands stay intact even when they are the same
    // one.
    Matrix4 product;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += at(r, k) * b.at(k, c);
            product.at(r, c) = sum;
        }
    }
    return product;
}

std::array<float, 4> operator*(const std::array<float, 4>& p, const Matrix4& matrix)
{
    std::array<float, 4> result{};
    for (int c = 0; c < 4; ++c) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k)
            sum += p[k] * matrix.at(k, c);
        result[c] = sum;
    }
    return result;
}

} // namespace DEVizedu2
