#pragma once
// A 4 x 4 float matrix in the row-vector convention the renderer uploads as it stands: a point is a row
// vector multiplied on the left (p' = p x M), a translation sits in the fourth row (elements 12, 13, 14),
// and a product A x B applies A first, then B.

#include <array>
#include <cstddef>

namespace DEVizedu2 {

struct Matrix4 {
    // Row-major: element (row r, column c) is m[r * 4 + c]. A default matrix is the identity.
    std::array<float, 16> m{1.0f, 0.0f, 0.0f, 0.0f, //
                            0.0f, 1.0f, 0.0f, 0.0f, //
                            0.0f, 0.0f, 1.0f, 0.0f, //
                            0.0f, 0.0f, 0.0f, 1.0f};

    [[nodiscard]] static Matrix4 identity() { return {}; }
    [[nodiscard]] static Matrix4 translation(float x, float y, float z);
    [[nodiscard]] static Matrix4 scaling(float x, float y, float z);
    // Rows (cos, sin, 0, 0), (-sin, cos, 0, 0), (0, 0, 1, 0), (0, 0, 0, 1): counter-clockwise by angle
    // radians for row vectors.
    [[nodiscard]] static Matrix4 rotationZ(float angle);

    [[nodiscard]] float& at(int row, int column) { return m[static_cast<std::size_t>(row * 4 + column)]; }
    [[nodiscard]] float at(int row, int column) const { return m[static_cast<std::size_t>(row * 4 + column)]; }

    // this x b: element (r, c) is the sum over k of this(r, k) x b(k, c).
    [[nodiscard]] Matrix4 operator*(const Matrix4& b) const;
};

// The row vector p times the matrix.
[[nodiscard]] std::array<float, 4> operator*(const std::array<float, 4>& p, const Matrix4& matrix);

} // namespace DEVizedu2
