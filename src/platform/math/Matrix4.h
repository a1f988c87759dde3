/*
 * Builds, combines, applies and inverts 4x4 transforms for column vectors. TRS makes a matrix from
 * its parts, operator* chains matrices from right to left, and the Multiply functions carry points
 * or directions through the result. Translation sits in column 3, which points pick up and
 * directions skip. Inverse treats the same 16 floats as one flat array.
 */
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace swirl
{

// 4x4 matrix, column-major (m[column][row]) as OpenGL expects it.
struct Matrix4
{
    // A new matrix is the identity, and TRS and Inverse depend on that for the entries they leave
    // alone.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return {}; }
    /// Translation, rotation and scale: scale first, then rotation, then translation.
    static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s)
    {
        // The fourth entry of each column is never written below, so the bottom row stays 0, 0, 0,
        // 1 and the result is affine.
        Matrix4 o;
        // These products give a pure rotation when r has unit length; any other length would
        // distort the axes.
        float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
        float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
        float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
        // Each of the first three columns is a rotated axis times its own scale factor, which is
        // why scale acts before rotation. With no rotation, scale 2 and translation (5, 0, 0), the
        // point (1, 0, 0) lands on 2 + 5 = 7 along x.
        o.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
        o.m[0][1] = (2 * (xy + wz)) * s.x;
        o.m[0][2] = (2 * (xz - wy)) * s.x;
        o.m[1][0] = (2 * (xy - wz)) * s.y;
        o.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
        o.m[1][2] = (2 * (yz + wx)) * s.y;
        o.m[2][0] = (2 * (xz + wy)) * s.z;
        o.m[2][1] = (2 * (yz - wx)) * s.z;
        o.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
        o.m[3][0] = t.x;
        o.m[3][1] = t.y;
        o.m[3][2] = t.z;
        return o;
    }
    // The product applies b first, then this matrix, so a parent's matrix goes on the left of its
    // child's. Swapping the operands generally gives another transform.
    Matrix4 operator*(const Matrix4& b) const
    {
        Matrix4 o;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                o.m[c][r] =
                    m[0][r] * b.m[c][0] + m[1][r] * b.m[c][1] + m[2][r] * b.m[c][2] + m[3][r] * b.m[c][3];
        return o;
    }
    // Ignores the bottom row, which is exact for affine matrices such as those from TRS. A
    // perspective matrix needs MultiplyPointProjective.
    Vector3 MultiplyPoint(Vector3 p) const
    {
        return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
                m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
                m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
    }
    /// Full projective transform: divides by w.
    Vector3 MultiplyPointProjective(Vector3 p) const
    {
        float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
        Vector3 v = MultiplyPoint(p);
        // With w at zero the point has no finite image, so the undivided coordinates are returned
        // instead of a division by zero.
        return w != 0 ? v / w : v;
    }
    // Leaves out column 3, so moving an object does not alter its directions. Scale still applies,
    // and the result may need normalising.
    Vector3 MultiplyVector(Vector3 v) const
    {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }
    Vector3 GetTranslation() const { return {m[3][0], m[3][1], m[3][2]}; }
    /// General inverse (identity when singular).
    Matrix4 Inverse() const;
    // Points to 16 consecutive floats, column after column, with the translation at indices 12 to
    // 14. The pointer is good for as long as this matrix lives.
    const float* Data() const { return &m[0][0]; }
};

// Computes the adjugate (the transposed cofactors) and divides it by the determinant. No affine
// shortcut is taken, so projection matrices work too.
inline Matrix4 Matrix4::Inverse() const
{
    const float* a = &m[0][0];
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses four cofactors already computed, expanding along the first four floats. For a uniform
    // scale of 2, inv[0] is 2 * 2 * 1 = 4 and det is 2 * 4 = 8, so the first entry becomes 4 / 8 =
    // 0.5.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4 o;
    // Tests for exact zero: a nearly singular matrix passes and yields very large entries. A
    // caller cannot tell the identity returned here from a real inverse.
    if (det == 0)
        return o;
    float* d = &o.m[0][0];
    for (int i = 0; i < 16; ++i)
        d[i] = inv[i] / det;
    return o;
}

} // namespace swirl
