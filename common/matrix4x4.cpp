/*
 * Builds transform and projection matrices, applies them to points and directions, and multiplies,
 * transposes and inverts them. Elements are reached through At(row, col), so the formulas read in
 * row and column order whatever the storage order. The builders start from the identity and
 * overwrite what differs, except Perspective, which starts from zeros. Determinant and Inverse
 * share one set of 2x2 minors, so the order of those minors must agree with the formulas in both.
 */
#include "common/matrix4x4.h"

#include "common/math_helpers.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Translation(const Vector3& t) {
    Matrix4x4 result = Identity();
    result.At(0, 3) = t.x;
    result.At(1, 3) = t.y;
    result.At(2, 3) = t.z;
    return result;
}

Matrix4x4 Matrix4x4::Rotation(const Quaternion& r) {
    // The formulas below give a pure rotation only for a unit quaternion. A zero quaternion
    // normalises to the identity and so yields the identity matrix.
    const Quaternion q = Normalize(r);
    Matrix4x4 result = Identity();
    result.At(0, 0) = 1 - 2 * (q.y * q.y + q.z * q.z);
    result.At(0, 1) = 2 * (q.x * q.y - q.w * q.z);
    // For a quarter turn about +Y, q.y and q.w are both about 0.707, so this element is 1 and +Z
    // is carried onto +X.
    result.At(0, 2) = 2 * (q.x * q.z + q.w * q.y);
    result.At(1, 0) = 2 * (q.x * q.y + q.w * q.z);
    result.At(1, 1) = 1 - 2 * (q.x * q.x + q.z * q.z);
    result.At(1, 2) = 2 * (q.y * q.z - q.w * q.x);
    result.At(2, 0) = 2 * (q.x * q.z - q.w * q.y);
    result.At(2, 1) = 2 * (q.y * q.z + q.w * q.x);
    result.At(2, 2) = 1 - 2 * (q.x * q.x + q.y * q.y);
    return result;
}

Matrix4x4 Matrix4x4::Scaling(const Vector3& s) {
    Matrix4x4 result = Identity();
    result.At(0, 0) = s.x;
    result.At(1, 1) = s.y;
    result.At(2, 2) = s.z;
    return result;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4x4 result = Rotation(r);
    // Scaling the columns of the rotation equals multiplying by Scaling(s) on the right, so the
    // result matches Translation * Rotation * Scaling without the two full products. The
    // translation is written afterwards and stays unscaled.
    for (int row = 0; row < 3; ++row) {
        result.At(row, 0) *= s.x;
        result.At(row, 1) *= s.y;
        result.At(row, 2) *= s.z;
    }
    result.At(0, 3) = t.x;
    result.At(1, 3) = t.y;
    result.At(2, 3) = t.z;
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float near, float far) {
    // Negated comparisons so that NaN is rejected too.
    if (!(fovYDegrees > 0 && fovYDegrees < 180)) {
        throw std::invalid_argument("Perspective: field of view must be between 0 and 180 degrees");
    }
    if (!(aspect > 0)) {
        throw std::invalid_argument("Perspective: aspect ratio must be positive");
    }
    if (!(near > 0 && far > near)) {
        throw std::invalid_argument("Perspective: need 0 < near < far");
    }
    // Cotangent of half the vertical angle: 90 degrees gives a focal of about 1, so at depth 5 a
    // height of 5 lands on the top edge.
    const float focal = 1 / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    Matrix4x4 result;
    result.At(0, 0) = focal / aspect;
    result.At(1, 1) = focal;
    // These two terms map depth once divided by w. With near 1 and far 3 they are 2 and -3: depth
    // 1 gives (2 - 3) / 1 = -1 and depth 3 gives (6 - 3) / 3 = 1.
    result.At(2, 2) = (far + near) / (far - near);
    result.At(2, 3) = -2 * far * near / (far - near);
    // Copies view z into w. Element (3, 3) must stay 0 for this, which is why the matrix does not
    // start as the identity.
    result.At(3, 2) = 1;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float near,
                           float far) {
    // Only equal ends are refused, as they would divide by zero. A reversed range, such as bottom
    // above top, is accepted and mirrors that axis.
    if (!(right != left && top != bottom && far != near)) {
        throw std::invalid_argument("Ortho: left/right, bottom/top and near/far must differ");
    }
    Matrix4x4 result = Identity();
    result.At(0, 0) = 2 / (right - left);
    result.At(1, 1) = 2 / (top - bottom);
    result.At(2, 2) = 2 / (far - near);
    // Moves the middle of the range to 0 after scaling. For left 0 and right 10, x becomes 0.2 * x
    // - 1, so 0 maps to -1 and 10 to 1.
    result.At(0, 3) = -(right + left) / (right - left);
    result.At(1, 3) = -(top + bottom) / (top - bottom);
    result.At(2, 3) = -(far + near) / (far - near);
    return result;
}

Vector3 Matrix4x4::MapPoint(const Vector3& p) const {
    const Vector4 h = *this * Vector4{p, 1};
    // Needs a non-zero w. Under a Perspective matrix w is the view depth, so a point at depth 0
    // has no image.
    return Vector3{h.x, h.y, h.z} / h.w;
}

Vector3 Matrix4x4::MapPointAffine(const Vector3& p) const {
    return MapDirection(p) + Vector3{At(0, 3), At(1, 3), At(2, 3)};
}

// Under non-uniform scale this does not keep surface normals perpendicular to their surface; those
// need the inverse transpose.
Vector3 Matrix4x4::MapDirection(const Vector3& v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // The product is gathered in a separate matrix, so assigning the result back to an operand, as
    // in m = m * n, works.
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a.At(row, k) * b.At(k, col);
            }
            result.At(row, col) = sum;
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    Vector4 result;
    for (int row = 0; row < 4; ++row) {
        result[row] =
            a.At(row, 0) * v.x + a.At(row, 1) * v.y + a.At(row, 2) * v.z + a.At(row, 3) * v.w;
    }
    return result;
}

Matrix4x4 Transpose(const Matrix4x4& a) {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            result.At(row, col) = a.At(col, row);
        }
    }
    return result;
}

namespace {

// The 2x2 minors of the top two rows (s) and the bottom two rows (c) from which both the
// determinant and the adjugate are built (Laplace expansion along row pairs).
struct Minors {
    float s[6];
    float c[6];
};

Minors ComputeMinors(const Matrix4x4& a) {
    auto minor2 = [&a](int r0, int r1, int c0, int c1) {
        return a.At(r0, c0) * a.At(r1, c1) - a.At(r1, c0) * a.At(r0, c1);
    };
    return {{minor2(0, 1, 0, 1), minor2(0, 1, 0, 2), minor2(0, 1, 0, 3), minor2(0, 1, 1, 2),
             minor2(0, 1, 1, 3), minor2(0, 1, 2, 3)},
            {minor2(2, 3, 0, 1), minor2(2, 3, 0, 2), minor2(2, 3, 0, 3), minor2(2, 3, 1, 2),
             minor2(2, 3, 1, 3), minor2(2, 3, 2, 3)}};
}

float DeterminantOf(const Minors& n) {
    const float* s = n.s;
    const float* c = n.c;
    // Each product joins a top minor with the bottom minor of the two remaining columns, and the
    // sign follows from the column pair. For the identity only s[0] * c[5] is non-zero, giving 1.
    return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
}

} // namespace

float Determinant(const Matrix4x4& a) {
    return DeterminantOf(ComputeMinors(a));
}

Matrix4x4 Inverse(const Matrix4x4& a) {
    const Minors n = ComputeMinors(a);
    const float det = DeterminantOf(n);
    // Tests for exactly zero, so a nearly singular matrix is still inverted and may give very
    // large elements. Callers can recognise the singular case by the all-zero result.
    if (det == 0) {
        return Matrix4x4{};
    }
    const float* s = n.s;
    const float* c = n.c;
    auto e = [&a](int row, int col) { return a.At(row, col); };
    // The transpose of the cofactor matrix, written out already transposed. The first two columns
    // combine elements of rows 0 and 1 with the bottom minors c; the last two combine rows 2 and 3
    // with the top minors s. For Scaling by 2 on each axis, the first entry is 2 * 2 = 4 and det
    // is 8, so the inverse gets 0.5.
    const float adjugate[4][4] = {{e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3],
                                   -e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3],
                                   e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3],
                                   -e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]},
                                  {-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1],
                                   e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1],
                                   -e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1],
                                   e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]},
                                  {e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0],
                                   -e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0],
                                   e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0],
                                   -e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]},
                                  {-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0],
                                   e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0],
                                   -e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0],
                                   e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]}};
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Copied element by element through At because the local array is laid out by rows and
            // the matrix by columns; a block copy would transpose the result.
            result.At(row, col) = adjugate[row][col] / det;
        }
    }
    return result;
}

} // namespace engine
