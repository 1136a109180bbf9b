#pragma once
// Internal: the structure of each root canvas's tree (which objects carry graphics and
// canvases), read once per frame for hit tests. Positions, active and enabled flags are read
// live at every hit test; only which components sit where is cached, and the cache is rebuilt
// at the first hit test of each frame or whenever the number of objects, graphics or canvases
// changed.
#include <cstdint>
#include <vector>

#include "engine/ui/event_system.h"

namespace engine::ui {

struct Affine {
  float m[3][3];  // m[row][col]
  Vector3 t;
  static Affine Identity();
  static Affine FromTRS(const Vector3& p, const Quaternion& q, const Vector3& s);
  static Affine FromMatrix(const Matrix4x4& m);
  Affine operator*(const Affine& o) const;
  Vector3 Apply(const Vector3& v) const;
  Vector3 ApplyVector(const Vector3& v) const;
  bool Inverse(Affine& out) const;
};

struct CanvasHit {
  Graphic* graphic;
  const Canvas* owner;
  int depth;
  float distance;
  Vector3 worldPosition;
};

class RootCanvasCache {
 public:
  // Hits under the screen point for every graphic of the root canvas's tree, in draw order.
  const std::vector<CanvasHit>& HitTest(const Canvas* root, Vector2 sp, const Camera* cam, uint64_t pass);

 private:
  struct Node {
    Ref<Transform> t;
    int parent;
    int first_graphic;
    int graphic_count;
    const Canvas* owner;
  };
  void Build(const Canvas* root);
  std::vector<Node> nodes_;
  std::vector<Ref<Graphic>> graphics_;
  std::vector<Affine> world_;
  std::vector<uint8_t> active_;
  std::vector<CanvasHit> hits_;
  int64_t built_frame_ = -1;
  size_t sig_objects_ = 0, sig_graphics_ = 0, sig_canvases_ = 0;
  uint64_t last_pass_ = 0;
  Vector2 last_point_{-1e30f, -1e30f};
  const Canvas* built_root_ = nullptr;
};

RootCanvasCache& CacheFor(const Canvas* root);
uint64_t NextRaycastPass();

}  // namespace engine::ui
