/*
 * Carries out the longer vector, quaternion and matrix operations. Rotations are built from
 * half-angle sines or from basis vectors, combined by Multiply and applied by Rotate, which also
 * feeds the matrix columns in TRS. Degenerate input is mostly caught by small thresholds that
 * return a neutral result such as the identity. Arguments of acos are kept at or below 1, because
 * rounding can push a dot product just past it.
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace platform {

namespace {

// The hot operations, inlined into the functions below that use them
// (transforms and animation run them thousands of times a frame). They are
// the public operators' exact arithmetic, so results do not change by a bit.
inline Quat Multiply(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Two cross products replace the full product q * v * inverse(q), which holds only for a unit q.
// For 90 degrees about +Y, u is (0, 0.707, 0) and w is 0.707; +Z gives t = (1.414, 0, 0), and the
// sum is (0, 0, 1) + (1, 0, 0) + (0, 0, -1), which is +X.
inline Vec3 Rotate(Quat q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}

// AngleAxis about an axis of unit length: normalizing it again would divide by exactly 1.
inline Quat AngleAxisUnit(float degrees, Vec3 n) {
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

}  // namespace

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.Length();
    // Returning the target itself avoids overshoot and rounding drift; the second test prevents a
    // division by zero when the points coincide and `maxDelta` is negative.
    if (len <= maxDelta || len < 1e-7f) return target;
    return current + d / len * maxDelta;
}

float Angle(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.SqrLength() * b.SqrLength());
    if (denom < 1e-12f) return 0;
    // Without the clamp, nearly parallel vectors could give acos a value like 1.0000001 and yield
    // NaN.
    return std::acos(Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Color LerpColor(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) { return AngleAxisUnit(degrees, axis.Normalized()); }

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first, so roll, pitch, yaw. EulerAngles inverts exactly this
    // order; change both together.
    return Multiply(Multiply(AngleAxisUnit(yDeg, Vec3::Up()), AngleAxisUnit(xDeg, Vec3::Right())),
                    AngleAxisUnit(zDeg, Vec3::Forward()));
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-9f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Quat operator*(Quat a, Quat b) { return Multiply(a, b); }

Vec3 operator*(Quat q, Vec3 v) { return Rotate(q, v); }

float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-12f) return Identity();
    Vec3 r = Cross(up, f);
    if (r.SqrLength() < 1e-12f) {
        // Looking straight along `up`: pick any right vector.
        r = Cross(Vec3::Forward(), f);
        // Still zero when `up` and the view direction both lie along Z.
        if (r.SqrLength() < 1e-12f) r = Vec3::Right();
    }
    r = r.Normalized();
    // f and r are perpendicular unit vectors, so u needs no normalizing.
    Vec3 u = Cross(f, r);
    // Rotation matrix with columns r, u, f -> quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // The branches pick a component that is safely far from zero, because the others are divided
    // by s, four times that component. The identity has trace 3, so s = 4 and w = 1. A half turn
    // about Y has trace -1 and m11 = 1, so the third branch gives s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Dot(a, b);
    if (d > 0.999999f) return Identity();
    // Opposite directions leave no unique axis, and the formula below would shrink to a zero
    // quaternion. Any axis perpendicular to `a` will do; Up steps in when `a` lies along X.
    if (d < -0.999999f) {
        Vec3 axis = Cross(Vec3::Right(), a);
        if (axis.SqrLength() < 1e-6f) axis = Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Cross(a, b);
    // Normalizing (a x b, 1 + cos) halves the angle without trigonometry: at 90 degrees the cross
    // has length 1 and w is 1, so both become 0.707.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float cosTheta = Dot(a, b);
    // q and -q are the same rotation; flipping one takes the shorter way round.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // sin(theta) nears zero here and would spoil the division, while a normalized straight blend
    // is practically the same.
    if (cosTheta > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(cosTheta);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal. The dot is the cosine of half the turn, hence
    // the factor 2 below; turns under about 0.16 degrees are reported as 0.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // With 90 degrees to go and 30 allowed, t is 1/3. A negative allowance is clamped to 0 by
    // Slerp, so nothing moves.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Y * X * Z: read pitch from the rotated forward axis first.
    Quat q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float xr, yr, zr;
    // At a pitch of 90 degrees up or down, yaw and roll turn about the same line, so roll is set
    // to 0 and yaw takes the whole turn. This also keeps asin within its range.
    if (std::fabs(sinX) >= 0.99999f) {
        xr = std::copysign(kPi / 2, sinX);
        yr = 2.0f * std::atan2(q.y, q.w);
        zr = 0;
    } else {
        xr = std::asin(sinX);
        yr = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        zr = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    auto wrap = [](float deg) {
        // fmod keeps the sign, so -90 becomes 270. Values a hair below 360 snap to 0, so that
        // rounding does not turn 0 into 359.9999.
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        if (deg >= 359.9995f) deg = 0;
        return deg;
    };
    return {wrap(xr * kRad2Deg), wrap(yr * kRad2Deg), wrap(zr * kRad2Deg)};
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    // The columns are the scaled axes after rotation, so a point is scaled, then rotated, then
    // moved.
    Vec3 cx = Rotate(r, Vec3{s.x, 0, 0});
    Vec3 cy = Rotate(r, Vec3{0, s.y, 0});
    Vec3 cz = Rotate(r, Vec3{0, 0, s.z});
    out.m[0] = cx.x;
    out.m[1] = cx.y;
    out.m[2] = cx.z;
    out.m[3] = 0;
    out.m[4] = cy.x;
    out.m[5] = cy.y;
    out.m[6] = cy.z;
    out.m[7] = 0;
    out.m[8] = cz.x;
    out.m[9] = cz.y;
    out.m[10] = cz.z;
    out.m[11] = 0;
    out.m[12] = t.x;
    out.m[13] = t.y;
    out.m[14] = t.z;
    out.m[15] = 1;
    return out;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    Mat4 out;
    float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    // A new Mat4 is the identity; its last diagonal entry must be cleared or it would add 1 to w.
    for (float& v : out.m) v = 0;
    out.At(0, 0) = f / aspect;
    out.At(1, 1) = f;
    // View space looks along +Z (left-handed): depth grows with z.
    out.At(2, 2) = (zFar + zNear) / (zFar - zNear);
    // After the divide by w, zNear lands on -1 and zFar on +1. The planes must differ.
    out.At(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    out.At(3, 2) = 1.0f;
    return out;
}

Mat4 Mat4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 out;
    // Entries not set here stay as in the identity, so w remains 1 and size does not change with
    // distance.
    out.At(0, 0) = 2.0f / (r - l);
    out.At(1, 1) = 2.0f / (t - b);
    out.At(2, 2) = 2.0f / (f - n);
    out.At(0, 3) = -(r + l) / (r - l);
    out.At(1, 3) = -(t + b) / (t - b);
    out.At(2, 3) = -(f + n) / (f - n);
    return out;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    // Column by column, a whole column of `a` at a time (the compiler keeps
    // it in one vector register); each entry still sums its four products
    // from zero in the same order, so the result is the same to the bit.
    Mat4 out;
    for (int c = 0; c < 4; ++c) {
        float col[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            const float f = b.m[c * 4 + k];
            for (int r = 0; r < 4; ++r) col[r] += a.m[k * 4 + r] * f;
        }
        for (int r = 0; r < 4; ++r) out.m[c * 4 + r] = col[r];
    }
    return out;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // Affine matrices give w = 1 and skip the divide; a w near zero returns the undivided point.
    if (std::fabs(w) > 1e-12f && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Mat4 Mat4::Inverse() const {
    // Gauss-Jordan on a copy; a singular matrix gives the identity.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = At(r, c);
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        // Taking the largest entry left in the column limits rounding error and copes with a zero
        // on the diagonal.
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-12f) return Identity();
        if (pivot != c)
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        float inv = 1.0f / a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Copied first, because the loop sets a[r][c] to 0 on its way to the later columns.
            float f = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.At(r, c) = a[r][c + 4];
    return out;
}

}  // namespace platform
