/*
 * Does the heavier work behind the maths types: turning angles and directions into quaternions and
 * back, composing and inverting matrices, testing boxes, rays and planes, and building camera
 * projections. TRS bakes a rotation into a matrix with scale and position, and a projection times
 * a view matrix goes to CalculateFrustumPlanes, whose planes TestPlanesAABB checks boxes against.
 * Nothing is kept between calls. Zero quaternions, zero look directions and singular matrices give
 * identity instead of NaN.
 */
#include "engine/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Needs a unit quaternion, since nothing here divides by its length. TRS expands the same nine
// terms, so a change of sign convention must be made in both.
Vector3 Quaternion::operator*(const Vector3& v) const {
  // v' = q v q^-1, expanded.
  float x2 = x * 2, y2 = y * 2, z2 = z * 2;
  float xx = x * x2, yy = y * y2, zz = z * z2, xy = x * y2, xz = x * z2, yz = y * z2;
  float wx = w * x2, wy = w * y2, wz = w * z2;
  return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z, (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}

// The axis need not be unit length. The half angle is used because q v q^-1 applies the turn
// twice: 90 degrees about up gives (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  Quaternion qx = AngleAxis(ex, Vector3::right());
  Quaternion qy = AngleAxis(ey, Vector3::up());
  Quaternion qz = AngleAxis(ez, Vector3::forward());
  // The rightmost factor acts first. eulerAngles is solved for exactly this order and breaks if it
  // changes.
  return qy * qx * qz;
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  float n = Dot(q, q);
  if (n <= 0) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::normalized() const {
  float n = std::sqrt(Dot(*this, *this));
  if (n < 1e-8f) return identity();
  return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r.sqrMagnitude() == 0) {
    // forward parallel to up: pick any right vector perpendicular to forward
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::right(), f).normalized();
  }
  // The given up is only a hint; the real one is rebuilt here, already unit length because f and r
  // are unit and perpendicular.
  Vector3 u = Vector3::Cross(f, r);
  // rotation matrix with columns r, u, f
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // Each branch makes s four times the component it sets to 0.25f * s, chosen large so the
  // divisions stay away from zero. Looking along (0, 0, -1) gives m00 = -1, m11 = 1, m22 = -1 and
  // trace -1; the third branch then finds s = 4 and q = (0, 1, 0, 0), a half turn about up.
  float trace = m00 + m11 + m22;
  Quaternion q;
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
  return q.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b0, float t) {
  t = mathf::Clamp01(t);
  Quaternion b = b0;
  float d = Dot(a, b);
  // q and -q are the same rotation, so flipping b keeps the blend on the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // sin(th) tends to 0 for near-equal rotations, so these are blended linearly and normalized
  // instead of divided by it.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
  }
  float th = std::acos(d);
  float sa = std::sin((1 - t) * th) / std::sin(th), sb = std::sin(t * th) / std::sin(th);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos out
  // of its domain. Turns below about 0.16 degrees read as exactly 0.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative such as -1e-6 rounds to exactly 360 after the addition; this brings it back to
  // 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of q = qy * qx * qz.
  Quaternion q = normalized();
  float sinx = 2 * (q.w * q.x - q.y * q.z);
  sinx = mathf::Clamp(sinx, -1.0f, 1.0f);
  float ex, ey, ez;
  // With pitch near +-90 degrees, yaw and roll turn about the same axis, so roll is set to 0 and
  // yaw takes up both: Euler(90, 30, 10) reads back as (90, 20, 0). The cutoff starts at about
  // 89.2 degrees.
  if (std::fabs(sinx) > 0.9999f) {
    ex = std::copysign(90.0f, sinx);
    ey = std::atan2(2 * (q.w * q.y - q.x * q.z), 1 - 2 * (q.y * q.y + q.z * q.z)) * kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinx) * kRad2Deg;
    ey = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y)) * kRad2Deg;
    ez = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z)) * kRad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
  Matrix4x4 out;
  // The columns are the rotated scaled axes (the rotation of (s.x, 0, 0) and so on), worked out
  // once from the quaternion.
  const float x2 = r.x * 2, y2 = r.y * 2, z2 = r.z * 2;
  const float xx = r.x * x2, yy = r.y * y2, zz = r.z * z2, xy = r.x * y2, xz = r.x * z2, yz = r.y * z2;
  const float wx = r.w * x2, wy = r.w * y2, wz = r.w * z2;
  const Vector3 cx{(1 - (yy + zz)) * s.x, (xy + wz) * s.x, (xz - wy) * s.x};
  const Vector3 cy{(xy - wz) * s.y, (1 - (xx + zz)) * s.y, (yz + wx) * s.y};
  const Vector3 cz{(xz + wy) * s.z, (yz - wx) * s.z, (1 - (xx + yy)) * s.z};
  out.m[0][0] = cx.x;
  out.m[0][1] = cx.y;
  out.m[0][2] = cx.z;
  out.m[0][3] = 0;
  out.m[1][0] = cy.x;
  out.m[1][1] = cy.y;
  out.m[1][2] = cy.z;
  out.m[1][3] = 0;
  out.m[2][0] = cz.x;
  out.m[2][1] = cz.y;
  out.m[2][2] = cz.z;
  out.m[2][3] = 0;
  out.m[3][0] = t.x;
  out.m[3][1] = t.y;
  out.m[3][2] = t.z;
  out.m[3][3] = 1;
  return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector3 v = MultiplyPoint3x4(p);
  float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
  // A w of 0 would divide by zero, so the undivided point is returned. With PerspectiveMatrix w
  // equals z, so a point at depth 4 is divided by 4.
  return w != 0 ? v / w : v;
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
  // Gauss-Jordan elimination with partial pivoting, in double for stability.
  double a[4][8];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) a[r][c] = at(r, c);
    for (int c = 0; c < 4; ++c) a[r][4 + c] = (r == c) ? 1.0 : 0.0;
  }
  for (int col = 0; col < 4; ++col) {
    int piv = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[piv][col])) piv = r;
    if (std::fabs(a[piv][col]) < 1e-12) return Matrix4x4{};  // singular: identity, as a safe answer
    if (piv != col)
      for (int c = 0; c < 8; ++c) std::swap(a[piv][c], a[col][c]);
    // d, and f below, are copied first because the loops overwrite the very entries they are read
    // from.
    double d = a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] /= d;
    for (int r = 0; r < 4; ++r)
      if (r != col) {
        double f = a[r][col];
        for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
      }
  }
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.at(r, c) = static_cast<float>(a[r][4 + c]);
  return out;
}

// --- Bounds, planes, frusta --------------------------------------------------------------------

void Bounds::Encapsulate(const Vector3& p) {
  // Both corners are read before SetMinMax overwrites the box. A default box is a point at the
  // origin, which stays inside: adding (2, 0, 0) gives centre and extents (1, 0, 0).
  Vector3 lo = min(), hi = max();
  SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
            {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
}

void Bounds::Encapsulate(const Bounds& b) {
  Encapsulate(b.min());
  Encapsulate(b.max());
}

bool Bounds::Contains(const Vector3& p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& b) const {
  Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction, float* distance) const {
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {direction.x, direction.y, direction.z};
  const Vector3 lo3 = min(), hi3 = max();
  const float lo[3] = {lo3.x, lo3.y, lo3.z}, hi[3] = {hi3.x, hi3.y, hi3.z};
  // Starting at 0 rejects boxes behind the origin and reports 0 from inside. For a box spanning
  // -1..1, origin (-5, 0, 0) and direction (2, 0, 0) give t1 = 2 and t2 = 3, so the distance is 2.
  float tmin = 0, tmax = INFINITY;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces would divide by zero; it can hit only if it starts
    // between them.
    if (d[i] == 0) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (distance) *distance = tmin;
  return true;
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
  Bounds out;
  out.center = m.MultiplyPoint3x4(center);
  // Each world half extent is the sum of the absolute matrix row times the local half extents.
  const float e[3] = {extents.x, extents.y, extents.z};
  float w[3] = {0, 0, 0};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) w[r] += std::fabs(m.at(r, c)) * e[c];
  out.extents = {w[0], w[1], w[2]};
  return out;
}

bool Plane::Raycast(const Vector3& origin, const Vector3& direction, float* enter) const {
  float vd = Vector3::Dot(direction, normal);
  float num = -Vector3::Dot(origin, normal) - distance;
  if (std::fabs(vd) < 1e-12f) {
    if (enter) *enter = 0;
    return false;
  }
  float t = num / vd;
  if (enter) *enter = t;
  // A plane behind the origin still leaves its negative t in enter, and an origin on the plane
  // counts as no hit.
  return t > 0;
}

namespace GeometryUtility {

void CalculateFrustumPlanes(const Matrix4x4& m, Plane planes[6]) {
  auto row = [&m](int r) { return Vector4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto make = [](const Vector4& a, const Vector4& b, float sign) {
    Vector3 n{a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z};
    float d = a.w + sign * b.w;
    float len = n.magnitude();
    if (len > 0) {
      n = n / len;
      d /= len;
    }
    return Plane(n, d);
  };
  // Inside the clip volume -w <= x <= w, so w + x and w - x must not be negative; each such sum of
  // matrix rows is a plane facing inwards.
  planes[0] = make(r3, r0, 1);   // left
  planes[1] = make(r3, r0, -1);  // right
  planes[2] = make(r3, r1, 1);   // bottom
  planes[3] = make(r3, r1, -1);  // top
  planes[4] = make(r3, r2, 1);   // near
  planes[5] = make(r3, r2, -1);  // far
}

bool TestPlanesAABB(const Plane planes[6], const Bounds& b) {
  for (int i = 0; i < 6; ++i) {
    const Plane& p = planes[i];
    // r is the box's reach along the normal. With r = 0.5, a centre 0.4 behind the plane keeps the
    // box and one 0.6 behind drops it.
    float r = b.extents.x * std::fabs(p.normal.x) + b.extents.y * std::fabs(p.normal.y) + b.extents.z * std::fabs(p.normal.z);
    if (p.GetDistanceToPoint(b.center) < -r) return false;
  }
  return true;
}

}  // namespace GeometryUtility

Matrix4x4 PerspectiveMatrix(float fovYDegrees, float aspect, float zNear, float zFar) {
  Matrix4x4 m;
  float f = 1.0f / std::tan(fovYDegrees * 0.5f * kDeg2Rad);
  m.at(0, 0) = f / (aspect != 0 ? aspect : 1);
  m.at(1, 1) = f;
  // After the divide by w = z, this and the next entry map near to -1 and far to 1: for 1 and 3
  // they are 2 and -3, and depth 3 gives (6 - 3) / 3 = 1. zNear and zFar must differ.
  m.at(2, 2) = (zFar + zNear) / (zFar - zNear);
  m.at(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  m.at(3, 2) = 1;
  m.at(3, 3) = 0;
  return m;
}

Matrix4x4 OrthographicMatrix(float halfWidth, float halfHeight, float zNear, float zFar) {
  Matrix4x4 m;
  // A zero half size flattens that axis instead of dividing by zero.
  m.at(0, 0) = halfWidth != 0 ? 1.0f / halfWidth : 0;
  m.at(1, 1) = halfHeight != 0 ? 1.0f / halfHeight : 0;
  m.at(2, 2) = 2.0f / (zFar - zNear);
  m.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return m;
}

}  // namespace engine
