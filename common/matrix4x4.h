#pragma once

#include "common/quaternion.h"
#include "common/vector3.h"
#include "common/vector4.h"

#include <stdexcept>

namespace engine {

// Column-major: element (row, col) is m[col * 4 + row]; vectors are columns, so in A * B the
// transform B is applied first.
struct Matrix4x4 {
    float m[16] = {};

    static constexpr Matrix4x4 Identity() {
        return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    }
    static Matrix4x4 Translation(const Vector3& t);
    static Matrix4x4 Rotation(const Quaternion& r);
    static Matrix4x4 Scaling(const Vector3& s);
    // Scale first, then rotate, then translate.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);

    // View space is the camera's own space (the inverse of its world matrix): the camera looks
    // along +Z, +Y up. Clip space is the usual -1..1 cube with w = view z, so view depth near
    // maps to -1 and far to +1. Throws std::invalid_argument for a degenerate frustum.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float near, float far);
    // Same spaces as Perspective, without the divide: x in [left, right], y in [bottom, top],
    // z in [near, far] map onto -1..1. Throws std::invalid_argument when a range is empty.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float near, float far);

    constexpr float& At(int row, int col) { return m[Index(row, col)]; }
    constexpr float At(int row, int col) const { return m[Index(row, col)]; }

    // Full transform followed by the divide by w.
    Vector3 MapPoint(const Vector3& p) const;
    // Affine transform: the bottom row is taken as (0, 0, 0, 1).
    Vector3 MapPointAffine(const Vector3& p) const;
    // The upper 3x3 only: directions and offsets, no translation.
    Vector3 MapDirection(const Vector3& v) const;

private:
    static constexpr int Index(int row, int col) {
        if (row < 0 || row > 3 || col < 0 || col > 3) {
            throw std::out_of_range("Matrix4x4 row and column must be 0 to 3");
        }
        return col * 4 + row;
    }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
Matrix4x4 Transpose(const Matrix4x4& a);
// General inverse; a singular matrix (zero determinant) gives the all-zero matrix.
Matrix4x4 Inverse(const Matrix4x4& a);
float Determinant(const Matrix4x4& a);

} // namespace engine
