#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace swirl
{

// Unit quaternion rotation. Euler angles are degrees applied z first, then x, then y,
// so Euler(0, 90, 0) turns +z (forward) onto +x: a heading of 90 degrees.
struct Quaternion
{
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    constexpr bool operator==(const Quaternion&) const = default;

    /// Rotation composition: (a * b) applies b first, then a.
    constexpr Quaternion operator*(const Quaternion& q) const
    {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    /// Rotates a vector.
    constexpr Vector3 operator*(Vector3 v) const
    {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const
    {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
    }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    /// Rotation of `degrees` about `axis` (normalised here).
    static Quaternion AngleAxis(float degrees, Vector3 axis)
    {
        Vector3 n = axis.Normalized();
        float h = degrees * Mathf::DEG2RAD * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    /// Euler angles in degrees: z, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg)
    {
        return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
               AngleAxis(zDeg, Vector3::Forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    /// Euler angles in degrees in [0, 360), the inverse of Euler().
    Vector3 EulerAngles() const
    {
        // Rotation matrix terms for q = Ry * Rx * Rz.
        float sinX = 2.0f * (w * x - y * z);
        sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
        float ex, ey, ez;
        if (std::fabs(sinX) > 0.99999f)
        {
            // Looking straight up or down: fold z into y.
            ex = std::asin(sinX);
            ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
            ez = 0;
        }
        else
        {
            ex = std::asin(sinX);
            ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
            ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
        }
        return {Mathf::Repeat360(ex * Mathf::RAD2DEG), Mathf::Repeat360(ey * Mathf::RAD2DEG),
                Mathf::Repeat360(ez * Mathf::RAD2DEG)};
    }
    /// The rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// Spherical blend along the shorter arc, t unclamped.
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t)
    {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    /// Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b)
    {
        float d = std::fabs(Dot(a, b));
        return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * Mathf::RAD2DEG;
    }
    /// The rotation turning direction `from` onto `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
};

inline Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0)
        return Identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f)
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Right(), f);
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0)
    {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

inline Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    float d = Dot(a, b);
    if (d < 0)
    {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f)
    {
        Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

inline Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    Vector3 f = from.Normalized(), t = to.Normalized();
    float d = Vector3::Dot(f, t);
    if (d >= 1.0f - 1e-6f)
        return Identity();
    if (d <= -1.0f + 1e-6f)
    {
        Vector3 axis = Vector3::Cross(Vector3::Right(), f);
        if (axis.SqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::Up(), f);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(f, t);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

} // namespace swirl
