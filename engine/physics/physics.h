#pragma once
// Query-only physics: box, sphere and capsule colliders and rays against them. There is no
// simulation; a collider's world shape is read from its transform (position, rotation and
// lossy scale) at the moment of each query, so a collider moved this frame is hit where it is.
//
// Rays: the direction is normalised; hits lie within `maxDistance` (unlimited by default) of
// the origin; a collider that is disabled, on an inactive object or on a layer outside the mask
// is never hit; a ray that starts inside a collider does not hit it; triggers are hit unless
// the query (or `Physics::queriesHitTriggers`) says otherwise. Several hits are ordered nearest
// first, equal distances by the colliders' creation order.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/transform.h"
#include "engine/math.h"
#include "engine/camera/camera.h"

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;  // valid within the frame of the query
  Transform* transform = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

class Collider : public Behaviour {
 public:
  Collider();
  Collider(const Collider& o);
  ~Collider() override;
  bool isTrigger = false;
  // World-space box around the shape.
  virtual Bounds bounds() const = 0;
  // This collider alone (the start-inside and trigger rules apply; layers do not).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // The distance along a unit ray to the shape's surface; false when missed or starting inside.
  virtual bool Intersect(const Vector3& origin, const Vector3& dir, float& t, Vector3& normal) const = 0;

  // Every collider of the run, in creation order.
  static const std::vector<Collider*>& all();
};

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size{1, 1, 1};
  Bounds bounds() const override;
  bool Intersect(const Vector3& origin, const Vector3& dir, float& t, Vector3& normal) const override;
};

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  Bounds bounds() const override;
  bool Intersect(const Vector3& origin, const Vector3& dir, float& t, Vector3& normal) const override;
  // World centre and radius (scaled by the largest axis of the lossy scale).
  Vector3 worldCenter() const;
  float worldRadius() const;
};

class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // the axis of its length: 0 x, 1 y, 2 z
  Bounds bounds() const override;
  bool Intersect(const Vector3& origin, const Vector3& dir, float& t, Vector3& normal) const override;
  // The two centres of the end spheres in world space, and the world radius.
  void WorldSegment(Vector3& a, Vector3& b, float& r) const;
};

struct Physics {
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int32_t kAllLayers = -1;

  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int32_t layerMask = kAllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int32_t layerMask = kAllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int32_t layerMask = kAllLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int32_t layerMask = kAllLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Writes the nearest hits (at most `size`) into the caller's buffer; returns how many.
  static int RaycastNonAlloc(const Ray& ray, RaycastHit* results, int size, float maxDistance = kInfinity,
                             int32_t layerMask = kAllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = kInfinity,
                             int32_t layerMask = kAllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    return RaycastNonAlloc(ray, results.data(), static_cast<int>(results.size()), maxDistance, layerMask, q);
  }

  // Whether queries that use the global setting hit triggers (true; each run starts with it).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool v);
};

}  // namespace engine
