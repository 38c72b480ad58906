/*
 * Builds camera matrices for row vectors, with translation in the last row, and inverts 4x4
 * matrices. The small vector helpers supply the perpendicular axes of the view. Calls share no
 * state.
 */
#include "engine/graphics/ViewMatrices.h"

#include <cmath>

namespace DEVizedu2 {
namespace {

Point3 subtract(Point3 a, Point3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Point3 cross(Point3 a, Point3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(Point3 a, Point3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Point3 normalized(Point3 v)
{
    const float length = std::sqrt(dot(v, v));
    // A zero vector comes back unchanged instead of being divided by zero.
    return length > 0.0f ? Point3{v.x / length, v.y / length, v.z / length} : v;
}

} // namespace

Matrix4 lookAtLeftHanded(Point3 eye, Point3 target, Point3 up)
{
    const Point3 zAxis = normalized(subtract(target, eye));
    // The order of the operands sets the handedness: up (0, 1, 0) and z (0, 0, 1) give x (1, 0,
    // 0). The y axis needs no normalizing, being the cross product of two perpendicular unit
    // vectors.
    const Point3 xAxis = normalized(cross(up, zAxis));
    const Point3 yAxis = cross(zAxis, xAxis);
    Matrix4 view;
    // The axes stand in columns and the last row moves the eye to the origin. With the eye at (0,
    // 0, -10) looking along +z, the world origin lands at depth 10.
    view.m = {xAxis.x, yAxis.x, zAxis.x, 0.0f, //
              xAxis.y, yAxis.y, zAxis.y, 0.0f, //
              xAxis.z, yAxis.z, zAxis.z, 0.0f, //
              -dot(xAxis, eye), -dot(yAxis, eye), -dot(zAxis, eye), 1.0f};
    return view;
}

Matrix4 orthographicLeftHanded(float width, float height, float nearZ, float farZ)
{
    Matrix4 projection;
    // Depth runs from 0 at nearZ to 1 at farZ: for 1 and 101, z = 101 gives 1.01 - 0.01 = 1. Width
    // and height must not be 0, nor nearZ equal farZ.
    projection.m = {2.0f / width, 0.0f, 0.0f, 0.0f, //
                    0.0f, 2.0f / height, 0.0f, 0.0f, //
                    0.0f, 0.0f, 1.0f / (farZ - nearZ), 0.0f, //
                    0.0f, 0.0f, nearZ / (nearZ - farZ), 1.0f};
    return projection;
}

std::optional<Matrix4> inverse(const Matrix4& matrix)
{
    // Gauss-Jordan elimination with partial pivoting on [matrix | identity].
    double work[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            work[r][c] = matrix.at(r, c);
            work[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    }
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int r = column + 1; r < 4; ++r) {
            if (std::fabs(work[r][column]) > std::fabs(work[pivot][column]))
                pivot = r;
        }
        // The pivot is the largest candidate left, so a zero here means the whole rest of the
        // column is zero. The test is exact: a nearly singular matrix is still inverted.
        if (work[pivot][column] == 0.0)
            return std::nullopt;
        if (pivot != column) {
            for (int c = 0; c < 8; ++c)
                std::swap(work[pivot][c], work[column][c]);
        }
        // Copied first, because the loop overwrites this entry.
        const double scale = work[column][column];
        for (int c = 0; c < 8; ++c)
            work[column][c] /= scale;
        for (int r = 0; r < 4; ++r) {
            if (r == column)
                continue;
            const double factor = work[r][column];
            for (int c = 0; c < 8; ++c)
                work[r][c] -= factor * work[column][c];
        }
    }
    Matrix4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            result.at(r, c) = static_cast<float>(work[r][c + 4]);
    }
    return result;
}

} // namespace DEVizedu2
