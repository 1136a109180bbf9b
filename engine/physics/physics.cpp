/*
 * Answers ray queries by testing the ray against each registered collider in turn; there is no
 * spatial index, so the cost grows with their number. A collider joins a shared list when
 * constructed and leaves it when destroyed. The static queries go through Collect, which
 * normalises the direction, filters the list, calls the virtual Intersect and sorts what it finds,
 * and they differ only in how much of that sorted result they hand back. Collider::Raycast
 * bypasses the list and tests one shape. Intersect relies on its caller for a unit direction.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/component_describer.h"
#include "engine/game_object.h"
#include "engine/run_reset_value.h"

namespace engine {

namespace {

struct PhysicsState {
  // Not owned. The order of this list is the order of creation, which Collect relies on to settle
  // equal distances.
  std::vector<Collider*> colliders;
  bool hitTriggers = true;
};

RunResetValue<PhysicsState, RunResetAtExit::kKept>& PhysicsRun() {
  // A function-local static is built on first use, so a collider constructed during static
  // initialisation already finds it.
  static RunResetValue<PhysicsState, RunResetAtExit::kKept> s;
  return s;
}
bool g_describers = false;

// Declared early because the Collider constructor calls it; the definition lies in a later unnamed
// namespace block, which is the same namespace within this file.
void RegisterDescribers();

PhysicsState& St() { return *PhysicsRun(); }

// The collider's placement with the lossy scale: what its local shape is carried by.
Matrix4x4 ShapeMatrix(const Transform* t) { return Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale()); }

// World position, rotation and lossy scale; a root's are its local values (the common case,
// read without walking the hierarchy).
void WorldPose(const Transform* t, Vector3& pos, Quaternion& rot, Vector3& scale) {
  if (!t->parent()) {
    pos = t->localPosition();
    rot = t->localRotation();
    scale = t->localScale();
    return;
  }
  pos = t->position();
  rot = t->rotation();
  scale = t->lossyScale();
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Nearest entry of a unit ray into a sphere; false when missed, behind, or starting inside.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
  Vector3 oc = o - c;
  float b = Vector3::Dot(oc, d);
  // With d of unit length the entry solves t*t + 2*b*t + cc = 0. Origin z = 25, centre z = 30,
  // radius 1.5, looking along +z: b = -5, cc = 22.75, h = 2.25, so t = 5 - 1.5 = 3.5.
  float cc = Vector3::Dot(oc, oc) - r * r;
  if (cc <= 0) return false;  // inside (or on) the sphere
  float h = b * b - cc;
  if (h < 0) return false;
  t = -b - std::sqrt(h);
  // cc > 0 gives both roots the same sign, so a negative t means the whole sphere is behind. t has
  // been written even then: callers may read it only on true.
  return t >= 0;
}

float SegmentDistanceSq(const Vector3& p, const Vector3& a, const Vector3& b) {
  Vector3 ab = b - a;
  float len = Vector3::Dot(ab, ab);
  // A segment of no length gives s = 0, the distance to the point a, instead of a division by
  // zero.
  float s = len > 0 ? mathf::Clamp01(Vector3::Dot(p - a, ab) / len) : 0;
  Vector3 q = a + ab * s;
  return (p - q).sqrMagnitude();
}

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
std::string Vec(const Vector3& v) { return "(" + Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + ")"; }

}  // namespace

// ---------------------------------------------------------------------------------------------

Collider::Collider() {
  RegisterDescribers();
  St().colliders.push_back(this);
}
// A copy is a collider of its own and goes to the end of the list. It need not register the
// describers: the first collider ever copied came from the default constructor.
Collider::Collider(const Collider& o) : Behaviour(o), isTrigger(o.isTrigger) { St().colliders.push_back(this); }
Collider::~Collider() {
  PhysicsState* s = PhysicsRun().ifMade();
  if (!s) return;
  auto& v = s->colliders;
  // std::remove keeps the others in their order, so creation order survives a removal.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
const std::vector<Collider*>& Collider::all() { return St().colliders; }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  Vector3 d = ray.direction.normalized();
  // A zero direction has no unit vector, and Intersect could not work with it.
  if (d == Vector3::zero()) return false;
  float t = 0;
  Vector3 n;
  // A hit at exactly maxDistance counts. On a miss `hit` is left as it was.
  if (!Intersect(ray.origin, d, t, n) || t > maxDistance) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.transform = transform();
  hit.distance = t;
  hit.point = ray.origin + d * t;
  hit.normal = n;
  return true;
}

Bounds BoxCollider::bounds() const { return Bounds(center, size).Transformed(ShapeMatrix(transform())); }

// Slab test in the box's rotated frame. The scale goes into the half extents, not into the ray, so
// only a rotation is undone and lengths are kept.
bool BoxCollider::Intersect(const Vector3& origin, const Vector3& dir, float& t, Vector3& normal) const {
  Vector3 pos, sc;
  Quaternion rot;
  WorldPose(transform(), pos, rot, sc);
  // The absolute value keeps the half extents positive under a mirrored (negative) scale; the slab
  // bounds below need -h <= h.
  const Vector3 h{std::fabs(size.x * sc.x) * 0.5f, std::fabs(size.y * sc.y) * 0.5f, std::fabs(size.z * sc.z) * 0.5f};
  // Quick rejection by the sphere around the box: most colliders are far from any one ray.
  const Vector3 c = center == Vector3::zero() ? pos : pos + rot * Vector3::Scale(center, sc);
  const Vector3 oc = c - origin;
  const float along = Vector3::Dot(oc, dir);
  const float r2 = h.sqrMagnitude();
  // Squared distance from the centre to the ray's line against the squared half diagonal; for a 1
  // x 1.5 x 1 box r2 is 1.0625. The small margin keeps rounding from rejecting a ray that grazes a
  // corner.
  if ((oc - dir * along).sqrMagnitude() > r2 * 1.0001f) return false;
  if (along < 0 && oc.sqrMagnitude() > r2) return false;  // behind the origin
  // In the box's own (scaled) frame the ray keeps its parameter: a world distance t is the same
  // t here.
  const Quaternion inv = Quaternion::Inverse(rot);
  const Vector3 lo = inv * (origin - c), ld = inv * dir;
  const float oa[3] = {lo.x, lo.y, lo.z}, da[3] = {ld.x, ld.y, ld.z}, ha[3] = {h.x, h.y, h.z};
  // The faces belong to the inside, so a ray starting exactly on one does not hit the box.
  bool inside = true;
  for (int i = 0; i < 3; ++i)
    if (oa[i] < -ha[i] || oa[i] > ha[i]) inside = false;
  if (inside) return false;
  float tmin = -Physics::kInfinity, tmax = Physics::kInfinity;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing by zero is avoided, and the origin either lies
    // between them for the whole ray or never does.
    if (da[i] == 0) {
      if (oa[i] < -ha[i] || oa[i] > ha[i]) return false;
      continue;
    }
    // tmin collects the latest entry and tmax the earliest exit over the axes. From z = -5 along
    // +z with half extent 0.5, t1 = 4.5 and t2 = 5.5; sign stays -1, giving the normal (0,0,-1).
    float t1 = (-ha[i] - oa[i]) / da[i], t2 = (ha[i] - oa[i]) / da[i];
    float s = -1;  // entering through the face on the side the ray comes from
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    // Strictly greater: where a ray enters exactly at an edge, the earlier axis supplies the
    // normal.
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // The origin is known to be outside, so a negative entry means the box lies behind it.
  if (axis < 0 || tmin < 0) return false;
  t = tmin;
  Vector3 ln;
  (axis == 0 ? ln.x : axis == 1 ? ln.y : ln.z) = sign;
  normal = rot * ln;
  return true;
}

Vector3 SphereCollider::worldCenter() const { return ShapeMatrix(transform()).MultiplyPoint3x4(center); }
float SphereCollider::worldRadius() const {
  Vector3 s = transform()->lossyScale();
  return radius * std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
}
Bounds SphereCollider::bounds() const {
  float r = worldRadius();
  return Bounds(worldCenter(), Vector3{r, r, r} * 2.0f);
}
bool SphereCollider::Intersect(const Vector3& origin, const Vector3& dir, float& t, Vector3& normal) const {
  Vector3 c = worldCenter();
  float r = worldRadius();
  if (!RaySphere(origin, dir, c, r, t)) return false;
  normal = ((origin + dir * t) - c).normalized();
  return true;
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& r) const {
  const Transform* tr = transform();
  Vector3 s = tr->lossyScale();
  float axisScale, radiusScale;
  Vector3 axis;
  switch (direction) {
    case 0:
      axisScale = std::fabs(s.x);
      radiusScale = MaxAbs(s.y, s.z);
      axis = {1, 0, 0};
      break;
    case 2:
      axisScale = std::fabs(s.z);
      radiusScale = MaxAbs(s.x, s.y);
      axis = {0, 0, 1};
      break;
    // Any direction other than 0 and 2 is taken as y; the describer prints it the same way.
    default:
      axisScale = std::fabs(s.y);
      radiusScale = MaxAbs(s.x, s.z);
      axis = {0, 1, 0};
      break;
  }
  r = radius * radiusScale;
  // The height includes both end caps, hence the subtraction: height 2.4, radius 0.3, scale 2
  // gives 2.4 - 0.6 = 1.8. A height too short for its caps clamps to 0, and the capsule becomes a
  // sphere with a equal to b.
  float half = std::max(height * axisScale * 0.5f - r, 0.0f);
  Vector3 c = ShapeMatrix(tr).MultiplyPoint3x4(center);
  // Only rotated, so it stays a unit vector; the scale is already in `half`.
  Vector3 w = tr->rotation() * axis;
  a = c - w * half;
  b = c + w * half;
}

Bounds CapsuleCollider::bounds() const {
  Vector3 a, b;
  float r = 0;
  WorldSegment(a, b, r);
  Bounds out(a, {0, 0, 0});
  out.Encapsulate(b);
  // Growing the segment's box by r on every side takes in both end spheres, and with them the wall
  // between.
  out.extents += Vector3{r, r, r};
  return out;
}

bool CapsuleCollider::Intersect(const Vector3& origin, const Vector3& dir, float& t, Vector3& normal) const {
  Vector3 pa, pb;
  float r = 0;
  WorldSegment(pa, pb, r);
  if (SegmentDistanceSq(origin, pa, pb) <= r * r) return false;  // starts inside
  // The capsule is the union of a side wall and two end spheres; the ray enters it where it
  // first enters any of them.
  bool found = false;
  float best = Physics::kInfinity;
  Vector3 bestNormal;
  const Vector3 ba = pb - pa, oa = origin - pa;
  const float baba = Vector3::Dot(ba, ba);
  // Without a length there is no side wall, and the end spheres alone decide.
  if (baba > 0) {
    const float bard = Vector3::Dot(ba, dir), baoa = Vector3::Dot(ba, oa);
    const float a = baba - bard * bard;
    // a shrinks to 0 as the ray becomes parallel to the axis. Such a ray can enter only through an
    // end sphere, and dividing by a would be unstable; the threshold scales with baba so that
    // capsule size does not matter.
    if (a > 1e-9f * baba) {
      // Quadratic for the endless cylinder, multiplied through by baba. Axis from y = 0.2 to 0.8
      // at z = 60, radius 0.3, ray from (0, 0.5, 55) along +z: a = 0.36, b = -1.8, h = 0.011664,
      // so tc = (1.8 - 0.108) / 0.36 = 4.7.
      const float b = baba * Vector3::Dot(dir, oa) - baoa * bard;
      const float c = baba * Vector3::Dot(oa, oa) - baoa * baoa - r * r * baba;
      const float h = b * b - a * c;
      if (h >= 0) {
        float tc = (-b - std::sqrt(h)) / a;
        float y = baoa + tc * bard;
        // y is the position along the axis times its squared length, so 0 to baba spans the wall;
        // beyond that the cylinder is not part of the capsule.
        if (tc >= 0 && y > 0 && y < baba) {
          found = true;
          best = tc;
          Vector3 p = origin + dir * tc;
          bestNormal = (p - (pa + ba * (y / baba))).normalized();
        }
      }
    }
  }
  for (const Vector3& cap : {pa, pb}) {
    float ts = 0;
    // RaySphere writes its distance even on some misses, so it gets `ts` and not `best`.
    if (RaySphere(origin, dir, cap, r, ts) && ts < best) {
      found = true;
      best = ts;
      bestNormal = ((origin + dir * ts) - cap).normalized();
    }
  }
  if (!found) return false;
  t = best;
  normal = bestNormal;
  return true;
}

// ---------------------------------------------------------------------------------------------

namespace {
// Appends to `out` without clearing it, then sorts the whole vector: callers pass it empty.
void Collect(const Ray& ray, float maxDistance, int32_t mask, QueryTriggerInteraction q, std::vector<RaycastHit>& out) {
  Vector3 d = ray.direction.normalized();
  if (d == Vector3::zero()) return;
  const bool triggers = q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && St().hitTriggers);
  for (Collider* c : St().colliders) {
    // Colliders of template assets stand outside every scene.
    if (!c->gameObject() || c->gameObject()->isTemplateAsset() || !c->isActiveAndEnabled()) continue;
    if (c->isTrigger && !triggers) continue;
    int layer = c->gameObject()->layer();
    // Shifting as unsigned makes the mask -1 mean all 32 layers. Mask 1 << 8 with layer 9 gives
    // 256 >> 9 = 0, so the collider is skipped. The layer must lie within 0 to 31 for the shift to
    // be defined.
    if (((static_cast<uint32_t>(mask) >> layer) & 1u) == 0) continue;
    float t = 0;
    Vector3 n;
    if (!c->Intersect(ray.origin, d, t, n) || t > maxDistance) continue;
    out.push_back(RaycastHit{c, c->transform(), ray.origin + d * t, n, t});
  }
  // Colliders are listed in creation order; a stable sort keeps it among equal distances.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction q) {
  RaycastHit hit;
  return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, q);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction q) {
  return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, q);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask, QueryTriggerInteraction q) {
  // Kept per thread so that repeated queries reuse its capacity; it must be cleared first, or hits
  // of the last query would remain.
  thread_local std::vector<RaycastHit> hits;
  hits.clear();
  Collect(ray, maxDistance, layerMask, q, hits);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask, QueryTriggerInteraction q) {
  std::vector<RaycastHit> hits;
  Collect(ray, maxDistance, layerMask, q, hits);
  return hits;
}
int Physics::RaycastNonAlloc(const Ray& ray, RaycastHit* results, int size, float maxDistance, int32_t layerMask,
                             QueryTriggerInteraction q) {
  if (!results || size <= 0) return 0;
  thread_local std::vector<RaycastHit> hits;
  hits.clear();
  Collect(ray, maxDistance, layerMask, q, hits);
  // Collect has already sorted, so a small buffer loses the farthest hits: 23 hits into 16 places
  // keep the nearest 16. Entries from n on are not touched.
  int n = std::min(size, static_cast<int>(hits.size()));
  std::copy_n(hits.begin(), n, results);
  return n;
}

bool Physics::queriesHitTriggers() { return St().hitTriggers; }
void Physics::SetQueriesHitTriggers(bool v) { St().hitTriggers = v; }

namespace {
void RegisterDescribers() {
  if (g_describers) return;
  g_describers = true;
  // The describers capture this by value because they outlive the call.
  auto trig = [](const Collider& c) { return std::string(c.isTrigger ? " trigger" : ""); };
  RegisterComponentDescriber<BoxCollider>(
      [trig](const BoxCollider& c) { return "center=" + Vec(c.center) + " size=" + Vec(c.size) + trig(c); });
  RegisterComponentDescriber<SphereCollider>(
      [trig](const SphereCollider& c) { return "center=" + Vec(c.center) + " radius=" + Num(c.radius) + trig(c); });
  RegisterComponentDescriber<CapsuleCollider>([trig](const CapsuleCollider& c) {
    // The range check keeps the index within "xyz".
    return "center=" + Vec(c.center) + " radius=" + Num(c.radius) + " height=" + Num(c.height) +
           " axis=" + "xyz"[c.direction < 0 || c.direction > 2 ? 1 : c.direction] + trig(c);
  });
}
}  // namespace

}  // namespace engine
