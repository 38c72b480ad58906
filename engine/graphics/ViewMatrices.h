#pragma once
// The view and projection matrices the renderer builds, in the row-vector convention of Matrix4 with a
// left-handed view space (x right, y up, z into the screen).

#include <optional>

#include "engine/math/Matrix4.h"

namespace DEVizedu2 {

struct Point3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The view from eye toward target with the given up direction.
[[nodiscard]] Matrix4 lookAtLeftHanded(Point3 eye, Point3 target, Point3 up);
// The orthographic projection of a width x height box centred on the view axis, depth nearZ to farZ.
[[nodiscard]] Matrix4 orthographicLeftHanded(float width, float height, float nearZ, float farZ);
// None when the matrix has no inverse.
[[nodiscard]] std::optional<Matrix4> inverse(const Matrix4& matrix);

} // namespace DEVizedu2
