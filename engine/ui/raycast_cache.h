#pragma once
// Internal: the structure of each root canvas's tree (which objects carry graphics and
// canvases), kept for hit tests. Positions, rectangles, activity, enabled flags, raycast targets
// and paddings are read live at every hit test; only which components sit where is cached. The
// cache is read again when the shape of any tree changed (engine::HierarchyVersion: parents,
// sibling order, components added or removed, objects destroyed) or one of its canvases was
// enabled or disabled (which decides the canvas each graphic belongs to). Frames where nothing
// of that changes, most of them, reuse it.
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
  Vector3 world;  // the hit point
  bool facing;    // the graphic's front faces the ray
};

class RootCanvasCache {
 public:
  // Hits under the screen point for every graphic of the root canvas's tree, in draw order.
  const std::vector<CanvasHit>& HitTest(const Canvas* root, Vector2 sp, const Camera* cam, uint64_t pass);
  // The raycast filters of the graphic's node and its ancestors, evaluated from the cache.
  bool EvaluateFilters(int node, Vector2 sp, const Camera* cam) const;

 private:
  struct Node {
    Ref<Transform> t;
    RectTransform* rt;
    int parent;
    int first_graphic, graphic_count;
    int first_filter, filter_count;
    const Canvas* owner;
  };
  struct GraphicEntry {
    Ref<Graphic> g;
    CanvasRenderer* renderer;
  };
  struct FilterEntry {
    Ref<Component> c;
    const Behaviour* behaviour;
    const ICanvasRaycastFilter* filter;
    const CanvasGroup* group;
    const Canvas* canvas;
    bool canvas_enabled;  // as the build found it
  };
  void Build(const Canvas* root);
  bool Stale(const Canvas* root) const;
  // Whether a graphic of the node has a negative raycast padding (a hit area beyond its rect);
  // true too when one is gone, so that the caller meets it and builds again.
  bool AnyGraphicGrows(const Node& n) const;
  std::vector<Node> nodes_;
  std::vector<GraphicEntry> graphics_;
  std::vector<FilterEntry> filters_;
  std::vector<Vector3> ray_o_, ray_d_;
  std::vector<Rect> rects_;
  std::vector<uint8_t> active_;
  std::vector<CanvasHit> hits_;
  uint64_t built_version_ = 0;  // engine::HierarchyVersion() at the last build; 0: never built
  uint64_t last_pass_ = 0;
  Vector2 last_point_{-1e30f, -1e30f};
  const Canvas* built_root_ = nullptr;
};

// While a cache tests a graphic, Graphic::Raycast reads its filters from the cache.
struct FilterContext {
  const RootCanvasCache* cache = nullptr;
  const Graphic* graphic = nullptr;
  int node = -1;
};
const FilterContext*& CurrentFilterContext();

// Per frame (and per structure of the tree): a canvas's root canvas and sorting canvas.
const Canvas* RootOf(const Canvas* c);
const Canvas* SortingCanvasOf(const Canvas* c);

RootCanvasCache& CacheFor(const Canvas* root);
uint64_t NextRaycastPass();

}  // namespace engine::ui
