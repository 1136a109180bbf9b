/*
 * Turns mouse and touch state into UI events and finds what lies under a point of the screen.
 * ProcessUiInput hands the frame to the most recently enabled EventSystem, which raycasts for a
 * pointer, sorts the results and takes the front one through press, move and drag steps that call
 * handlers on the objects. A GraphicRaycaster asks the cache of its root canvas, which keeps the
 * tree as a flat list, parents before children, and carries the ray down it. Raycasters under one
 * root share a hit test through the pass number. Raycasters and event systems register in
 * ui::State() when enabled and leave it when disabled or destroyed.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/game_object.h"
#include "engine/hierarchy_version.h"
#include "engine/ui/execute_events.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/input.h"
#include "engine/ui/raycast_cache.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace ui {

// ----------------------------------------------------------------------------- Affine

Affine Affine::Identity() {
  // The braces zero the off-diagonal entries, so that setting the diagonal is enough.
  Affine a{};
  a.m[0][0] = a.m[1][1] = a.m[2][2] = 1;
  return a;
}

// Expands the quaternion to a rotation matrix and multiplies its columns by the scale, so scale
// acts first, then rotation, then translation. The quaternion must have unit length, as nothing
// normalises it here. A quarter turn about z (z = w = 0.7071) with s.x = 2 gives a first column of
// (0, 2, 0): the point (1, 0, 0) lands at (0, 2, 0) + p.
Affine Affine::FromTRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
  Affine a;
  float x = q.x, y = q.y, z = q.z, w = q.w;
  float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
  float r[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                   {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                   {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
  for (int i = 0; i < 3; ++i) {
    a.m[i][0] = r[i][0] * s.x;
    a.m[i][1] = r[i][1] * s.y;
    a.m[i][2] = r[i][2] * s.z;
  }
  a.t = p;
  return a;
}

// Takes the upper three rows only; the bottom row is dropped, so a matrix with a projective part
// does not survive the conversion.
Affine Affine::FromMatrix(const Matrix4x4& m) {
  Affine a;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) a.m[r][c] = m.at(r, c);
  a.t = {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
  return a;
}

// The product applies o first and this second. The new translation is therefore o's translation
// run through the whole of this transform, not the sum of the two.
Affine Affine::operator*(const Affine& o) const {
  Affine a;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) a.m[r][c] = m[r][0] * o.m[0][c] + m[r][1] * o.m[1][c] + m[r][2] * o.m[2][c];
  a.t = Apply(o.t);
  return a;
}

Vector3 Affine::Apply(const Vector3& v) const { return ApplyVector(v) + t; }

// Leaves the translation out, which is what directions need; Apply adds it for points.
Vector3 Affine::ApplyVector(const Vector3& v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Inverts the 3 x 3 part by cofactors over the determinant. When the determinant is nearly zero it
// returns false and leaves out untouched, so callers must check the result before they read out.
bool Affine::Inverse(Affine& out) const {
  float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0], h = m[2][1], i = m[2][2];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  if (std::fabs(det) < 1e-20f) return false;
  float inv = 1.0f / det;
  out.m[0][0] = A * inv;
  out.m[0][1] = -(b * i - c * h) * inv;
  out.m[0][2] = (b * f - c * e) * inv;
  out.m[1][0] = B * inv;
  out.m[1][1] = (a * i - c * g) * inv;
  out.m[1][2] = -(a * f - c * d) * inv;
  out.m[2][0] = C * inv;
  out.m[2][1] = -(a * h - b * g) * inv;
  out.m[2][2] = (a * e - b * d) * inv;
  // Undoing v -> M v + t gives M^-1 v - M^-1 t, so this needs the inverse matrix already filled in
  // above. With a scale of 2 and t = (4, 0, 0) the inverse translation is (-2, 0, 0).
  out.t = -out.ApplyVector(t);
  return true;
}

// ----------------------------------------------------------------------------- RootCanvasCache

RootCanvasCache& CacheFor(const Canvas* root) {
  // The slot is made on first use. The cache sits behind a unique_ptr, so the returned reference
  // stays good when the map grows.
  auto& slot = State().raycast_caches[root];
  if (!slot) slot = std::make_unique<RootCanvasCache>();
  return *slot;
}

// Gives a new number on each call; HitTest reuses its last hits while it is handed the same
// number.
uint64_t NextRaycastPass() { return ++State().raycast_pass; }

namespace {
// Remembers the root and sorting canvas of each canvas asked about, which saves climbing the
// hierarchy for each raycaster. Memo() empties it when the frame number, the object count or the
// canvas count differs from the stored one.
struct CanvasMemo {
  int64_t frame = -1;
  size_t objects = 0, canvases = 0;
  std::unordered_map<const Canvas*, std::pair<const Canvas*, const Canvas*>> map;  // root, sorting
};
CanvasMemo& Memo() {
  static CanvasMemo m;
  auto& st = State();
  int64_t f = Time::frameCount();
  size_t objs = Engine::Current().objectCount();
  if (m.frame != f || m.objects != objs || m.canvases != st.canvases.size()) {
    m.map.clear();
    m.frame = f;
    m.objects = objs;
    m.canvases = st.canvases.size();
  }
  return m;
}
std::pair<const Canvas*, const Canvas*>& MemoFor(const Canvas* c) {
  auto& m = Memo().map;
  auto it = m.find(c);
  if (it != m.end()) return it->second;
  return m[c] = {c->rootCanvas(), c->sortingCanvas()};
}
}  // namespace

const Canvas* RootOf(const Canvas* c) { return MemoFor(c).first; }
const Canvas* SortingCanvasOf(const Canvas* c) { return MemoFor(c).second; }

// Returns a reference to the pointer itself, so that HitTest can set it and put it back. It is
// null on a thread until a hit test there calls Graphic::Raycast.
const FilterContext*& CurrentFilterContext() {
  static thread_local const FilterContext* ctx = nullptr;
  return ctx;
}

// Flattens the tree under root depth first. A parent thus has a lower index than its children,
// which HitTest relies on, and graphics_ ends up in hierarchy order, later entries lying above
// earlier ones. Nodes, graphics and filters refer to each other by index ranges, so the order of
// the pushes below matters.
void RootCanvasCache::Build(const Canvas* root) {
  nodes_.clear();
  graphics_.clear();
  filters_.clear();
  built_root_ = root;
  std::function<bool(Transform*, int, const Canvas*)> walk = [&](Transform* t, int parent, const Canvas* owner) {
    GameObject* g = t->gameObject();
    int index = static_cast<int>(nodes_.size());
    size_t graphics_before = graphics_.size(), filters_before = filters_.size();
    CanvasRenderer* renderer = nullptr;
    for (const auto& c : g->components()) {
      Component* comp = c.get();
      uint32_t kind = KindOf(comp);
      if (!(kind & (kCanvas | kFilter | kCanvasRenderer))) continue;
      auto* cv = (kind & kCanvas) ? static_cast<Canvas*>(comp) : nullptr;
      // An enabled canvas takes over this object and everything below it; a disabled one leaves
      // the owner inherited from the parent.
      if (cv && cv->enabled()) owner = cv;
      auto* filter = (kind & kFilter) ? dynamic_cast<ICanvasRaycastFilter*>(comp) : nullptr;
      // Canvases are listed even when they filter nothing: Stale compares their enabled flag with
      // the one stored here, and EvaluateFilters looks for their overrideSorting.
      if (cv || filter)
        filters_.push_back(FilterEntry{Ref<Component>(comp), (kind & kBehaviour) ? dynamic_cast<Behaviour*>(comp) : nullptr,
                                       filter, (kind & kCanvasGroup) ? static_cast<CanvasGroup*>(comp) : nullptr, cv,
                                       cv && cv->enabled()});
      if (kind & kCanvasRenderer) renderer = static_cast<CanvasRenderer*>(comp);
    }
    // Pushed before the children are walked, so that they can name this index as their parent. The
    // graphic count is still 0 here and is filled in below.
    nodes_.push_back(Node{Ref<Transform>(t), (KindOf(t) & kRectTransform) ? static_cast<RectTransform*>(t) : nullptr, parent,
                          static_cast<int>(graphics_before), 0, static_cast<int>(filters_before),
                          static_cast<int>(filters_.size() - filters_before), owner});
    // A second loop over the components, because the CanvasRenderer may be listed after the
    // graphic it belongs to.
    for (const auto& c : g->components())
      if (KindOf(c.get()) & kGraphic) graphics_.push_back(GraphicEntry{Ref<Graphic>(dynamic_cast<Graphic*>(c.get())), renderer});
    nodes_[static_cast<size_t>(index)].graphic_count = static_cast<int>(graphics_.size() - graphics_before);
    bool any = graphics_.size() > graphics_before;
    // The call stands left of the || on purpose: the other way round, the first child with a
    // graphic would keep its later siblings from being walked.
    for (Transform* ch : t->children()) any = walk(ch, index, owner) || any;
    // A subtree without graphics can't be hit, so its node and filters are taken off again. Its
    // children have already removed themselves in the same way, and it added nothing to graphics_.
    // If the whole canvas has no graphic, nodes_ ends up empty.
    if (!any) {
      nodes_.resize(static_cast<size_t>(index));
      filters_.resize(filters_before);
    }
    return any;
  };
  walk(root->transform(), -1, root);
  // These arrays run parallel to nodes_ and are sized once here; HitTest overwrites their entries
  // by node index.
  ray_o_.resize(nodes_.size());
  ray_d_.resize(nodes_.size());
  rects_.resize(nodes_.size());
  active_.resize(nodes_.size());
  built_version_ = HierarchyVersion();
}

// Switching a canvas on or off changes which canvas owns the graphics below it, so the enabled
// flags are compared as well as the hierarchy version. The reference f.c is tested first, since
// f.canvas is a raw pointer that must not be read once the component is gone.
bool RootCanvasCache::Stale(const Canvas* root) const {
  if (built_root_ != root || built_version_ != HierarchyVersion()) return true;
  for (const FilterEntry& f : filters_)
    if (f.canvas && (!f.c || f.canvas->enabled() != f.canvas_enabled)) return true;
  return false;
}

// Tells whether a point outside the node's rectangle could still hit one of its graphics. A
// destroyed graphic counts as yes, which lets HitTest go on to its graphics loop, find the dead
// reference and rebuild.
bool RootCanvasCache::AnyGraphicGrows(const Node& n) const {
  for (int k = 0; k < n.graphic_count; ++k) {
    const Graphic* g = graphics_[static_cast<size_t>(n.first_graphic + k)].g.get();
    if (!g) return true;
    Vector4 pad = g->raycastPadding();
    if (pad.x < 0 || pad.y < 0 || pad.z < 0 || pad.w < 0) return true;
  }
  return false;
}

// Climbs from the node to the root canvas and beyond, and returns false at the first filter that
// rejects the point. Destroyed components and inactive behaviours are passed over.
bool RootCanvasCache::EvaluateFilters(int node, Vector2 sp, const Camera* cam) const {
  bool ignore_parent_groups = false;
  bool continue_up = true;
  int i = node;
  for (; i >= 0 && continue_up; i = nodes_[static_cast<size_t>(i)].parent) {
    const Node& n = nodes_[static_cast<size_t>(i)];
    for (int k = 0; k < n.filter_count; ++k) {
      const FilterEntry& f = filters_[static_cast<size_t>(n.first_filter + k)];
      if (!f.c) continue;
      // A canvas with its own sorting ends the climb, but the remaining filters on its own object
      // are still asked, as the flag is tested only between nodes.
      if (f.canvas && f.canvas->enabled() && f.canvas->overrideSorting()) continue_up = false;
      if (!f.filter) continue;
      if (f.behaviour && !f.behaviour->isActiveAndEnabled()) continue;
      bool valid = true;
      if (f.group) {
        // The first group that ignores its parents is still asked itself; groups met after it are
        // skipped, while filters that are not groups keep their say. With an image under group A
        // (ignoring parents) under group B, A is asked and B is not.
        if (!ignore_parent_groups && f.group->ignoreParentGroups()) {
          ignore_parent_groups = true;
          valid = f.filter->IsRaycastLocationValid(sp, cam);
        } else if (!ignore_parent_groups) {
          valid = f.filter->IsRaycastLocationValid(sp, cam);
        }
      } else {
        valid = f.filter->IsRaycastLocationValid(sp, cam);
      }
      if (!valid) return false;
    }
  }
  if (!continue_up) return true;
  // Above the root canvas: rarely anything, read directly.
  const Transform* above = nodes_.empty() || !nodes_[0].t ? nullptr : nodes_[0].t->parent();
  // The same rules as above for objects outside the cache, with ignore_parent_groups carried over
  // from the climb inside it.
  for (const Transform* t = above; t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
      if (!filter) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
      auto* group = dynamic_cast<CanvasGroup*>(c.get());
      if (group && ignore_parent_groups) continue;
      if (group && group->ignoreParentGroups()) ignore_parent_groups = true;
      if (!filter->IsRaycastLocationValid(sp, cam)) return false;
    }
  }
  return true;
}

namespace {
// The ray in a child's space from the ray in its parent's space.
inline void ToLocal(const Transform* t, Vector3& o, Vector3& d) {
  // Undoes the child's transform in reverse order: translation, then rotation, then scale. The
  // direction skips the translation and is not normalised, which keeps the ray's parameter equal
  // in parent and child. For a child at (10, 0, 0) with scale 2, origin (14, 0, -5) and direction
  // (0, 0, 1) become (2, 0, -2.5) and (0, 0, 0.5); both rays meet z = 0 at parameter 5.
  Vector3 p = t->localPosition();
  Quaternion q = t->localRotation();
  Vector3 s = t->localScale();
  o = o - p;
  if (!(q == Quaternion::identity())) {
    Quaternion inv = Quaternion::Inverse(q);
    o = inv * o;
    d = inv * d;
  }
  if (!(s == Vector3::one())) {
    // A scale of zero collapses the rectangle and everything under it to nothing: no point of the
    // screen lies on it (NaN travels down to the children and fails the hit below).
    auto div = [](float a, float b) { return b != 0 ? a / b : std::numeric_limits<float>::quiet_NaN(); };
    o = {div(o.x, s.x), div(o.y, s.y), div(o.z, s.z)};
    d = {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
  }
}
}  // namespace

// Lists the graphics under the point in hierarchy order, so the topmost one comes last. A repeated
// call with the same pass, point and root returns the stored list, which is how several raycasters
// under one root pay for one walk. The returned reference is to a member that the next different
// query overwrites.
const std::vector<CanvasHit>& RootCanvasCache::HitTest(const Canvas* root, Vector2 sp, const Camera* cam, uint64_t pass) {
  if (pass == last_pass_ && sp == last_point_ && root == built_root_) return hits_;
  last_pass_ = pass;
  last_point_ = sp;
  hits_.clear();
  if (Stale(root)) Build(root);
  Ray ray = RectTransformUtility::ScreenPointToRay(cam, sp);
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    Transform* t = n.t.get();
    if (!t) {  // the tree changed under the cache: start again
      Build(root);
      // Without this reset the call below would match the pass and point stored above and return
      // the unfinished list.
      last_pass_ = 0;
      return HitTest(root, sp, cam, pass);
    }
    // Activity is checked on the graphics that lie under the ray only (their object's
    // active-in-hierarchy flag covers every ancestor), so that the walk touches transforms alone.
    RectTransform* rt = n.rt;
    if (n.parent < 0) {
      // The root has no parent entry to start from, so its ray comes from the full world matrix
      // and its rectangle from rect(); descendants are derived from these two.
      Matrix4x4 inv = t->worldToLocalMatrix();
      ray_o_[i] = inv.MultiplyPoint3x4(ray.origin);
      ray_d_[i] = inv.MultiplyVector(ray.direction);
      rects_[i] = rt ? rt->rect() : Rect{};
    } else {
      size_t p = static_cast<size_t>(n.parent);
      ray_o_[i] = ray_o_[p];
      ray_d_[i] = ray_d_[p];
      ToLocal(t, ray_o_[i], ray_d_[i]);
      if (rt) {
        // Rectangles resolved top-down, as RectTransform::rect does bottom-up.
        const Rect& pr = rects_[p];
        // The size is the parent's size times the anchor span plus sizeDelta, and the pivot puts
        // the local origin inside it. In a parent 1920 wide, anchors 0 to 1 with sizeDelta.x = -20
        // give w = 1900; with pivot 0.5 the rectangle runs from x = -950 to 950.
        Vector2 a0 = rt->anchorMin(), a1 = rt->anchorMax(), sd = rt->sizeDelta(), pv = rt->pivot();
        float w = pr.width * (a1.x - a0.x) + sd.x, h = pr.height * (a1.y - a0.y) + sd.y;
        rects_[i] = Rect{-pv.x * w, -pv.y * h, w, h};
      } else {
        // A plain Transform counts as an empty rectangle, so a child that stretches to it gets its
        // size from sizeDelta alone.
        rects_[i] = Rect{};
      }
    }
    // This test must come after the ray and rectangle are stored, because children read them even
    // when this node has no graphic.
    if (n.graphic_count == 0 || !rt) continue;
    const Vector3& o = ray_o_[i];
    const Vector3& d = ray_d_[i];
    // A ray parallel to the rectangle's plane (local z = 0) never meets it, and the division below
    // would blow up.
    if (std::fabs(d.z) < 1e-12f) continue;
    float tt = -o.z / d.z;
    // The plane lies behind the start of the ray.
    if (tt < 0) continue;
    Vector3 hit = o + d * tt;
    // Catches the NaN that a zero scale puts into the ray; the comparisons with NaN above are
    // false and let it through.
    if (!std::isfinite(hit.x) || !std::isfinite(hit.y)) continue;
    // The tests below take in the minimum edges and leave out the maximum ones, so a point on the
    // border shared by two neighbours hits one of them, not both.
    const Rect& r = rects_[i];
    // Outside the rectangle only a negative padding can reach it.
    if ((hit.x < r.xMin() || hit.x >= r.xMax() || hit.y < r.yMin() || hit.y >= r.yMax()) && !AnyGraphicGrows(n)) continue;
    for (int k = 0; k < n.graphic_count; ++k) {
      const GraphicEntry& ge = graphics_[static_cast<size_t>(n.first_graphic + k)];
      Graphic* g = ge.g.get();
      // The graphic was destroyed since the last build, so the indices no longer describe the
      // tree: rebuild and start over, as for a dead transform above.
      if (!g) {
        Build(root);
        last_pass_ = 0;
        return HitTest(root, sp, cam, pass);
      }
      if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
      // The renderer is a raw pointer, so it is checked with IsAlive before its cull flag is read.
      if (ge.renderer && IsAlive(ge.renderer) && ge.renderer->cull) continue;
      // Padding is left, bottom, right, top; positive values shrink the target and negative ones
      // enlarge it. For a rectangle from x = 0 to 100, a pad.z of 20 rejects a hit at 85, and a
      // pad.x of -10 accepts one at -5.
      Vector4 pad = g->raycastPadding();
      if (!(hit.x >= r.xMin() + pad.x && hit.x < r.xMax() - pad.z && hit.y >= r.yMin() + pad.y && hit.y < r.yMax() - pad.w))
        continue;
      // While g->Raycast runs, code under it can find this cache, the graphic and the node index
      // through CurrentFilterContext(). The context lives on the stack, so the previous pointer
      // has to be put back right after the call; saving it also lets hit tests nest.
      FilterContext ctx{this, g, static_cast<int>(i)};
      const FilterContext* saved = CurrentFilterContext();
      CurrentFilterContext() = &ctx;
      bool ok = g->Raycast(sp, cam);
      CurrentFilterContext() = saved;
      if (!ok) continue;
      // The ray's parameter is the same in every space it is carried into.
      hits_.push_back(CanvasHit{g, n.owner, n.first_graphic + k, ray.GetPoint(tt), d.z > 0});
    }
  }
  return hits_;
}

}  // namespace ui

// ----------------------------------------------------------------------------- events

GameObject* BaseEventData::selectedObject() const { return eventSystem ? eventSystem->currentSelectedGameObject() : nullptr; }

// The old press moves to lastPress only when the object changes. Clearing the press on release
// therefore leaves the released object in lastPress, and ProcessPress compares the next press with
// it to count clicks.
void PointerEventData::SetPointerPress(GameObject* g) {
  if (pointer_press_.get() != g) {
    lastPress = pointer_press_;
    pointer_press_ = g;
  }
}

const Camera* PointerEventData::enterEventCamera() const {
  auto* m = pointerCurrentRaycast.module.get();
  return m ? m->eventCamera() : nullptr;
}

const Camera* PointerEventData::pressEventCamera() const {
  auto* m = pointerPressRaycast.module.get();
  return m ? m->eventCamera() : nullptr;
}

namespace execute_events {
// Behaviours must be enabled on an active object; other components have no enabled flag here, so
// their object's activity decides. The pointer must not be null.
bool IsReceiving(const Component* c) {
  if (auto* mb = dynamic_cast<const MonoBehaviour*>(c)) return mb->isActiveAndEnabled();
  if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
  return c->gameObject() && c->gameObject()->activeInHierarchy();
}
}  // namespace execute_events

// ----------------------------------------------------------------------------- raycasters

BaseRaycaster::~BaseRaycaster() {
  // At the end of the process the UI state may be gone before the last raycaster, and then there
  // is no list to leave.
  if (!ui::StateExists()) return;
  auto& v = ui::State().raycasters;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// The search keeps a raycaster from being listed, and so asked, twice.
void BaseRaycaster::OnEnable() {
  auto& v = ui::State().raycasters;
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void BaseRaycaster::OnDisable() {
  auto& v = ui::State().raycasters;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

// Used by code that asks the raycaster directly; the results made in Raycast carry their own
// priorities.
int GraphicRaycaster::sortOrderPriority() const {
  Canvas* c = canvas();
  // Overlay canvases lie above everything seen through a camera; among themselves they sort by
  // layer and order like any canvas.
  if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return INT32_MAX;
  return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
  Canvas* c = canvas();
  if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return 0;
  return BaseRaycaster::renderOrderPriority();
}

namespace {
// Nonzero while RaycastAll is running, so that its raycasters hand the same pass to HitTest. A
// Raycast called on its own finds 0 and takes a fresh pass.
uint64_t g_current_pass = 0;
}

// Adds a result for each suitable hit that belongs to this raycaster's own canvas. The hit list
// covers the whole root canvas, so graphics owned by a nested canvas are left to that canvas's
// raycaster.
void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) {
  Canvas* c = canvas();
  if (!c || !c->enabled()) return;
  const Canvas* root = ui::RootOf(c);
  Camera* cam = nullptr;
  // The camera stays null for an overlay canvas and for a camera canvas that has none assigned; a
  // world-space canvas falls back to the main camera. Without a camera, distances are 0 and the
  // viewport test is skipped.
  if (root->renderMode() != RenderMode::ScreenSpaceOverlay)
    cam = root->worldCamera() ? root->worldCamera() : (root->renderMode() == RenderMode::WorldSpace ? Camera::main() : nullptr);
  if (cam) {
    Rect pr = cam->pixelRect();
    if (!(e.position.x >= pr.xMin() && e.position.x <= pr.xMax() && e.position.y >= pr.yMin() && e.position.y <= pr.yMax()))
      return;
  }
  uint64_t pass = g_current_pass ? g_current_pass : ui::NextRaycastPass();
  const auto& hits = ui::CacheFor(root).HitTest(root, e.position, cam, pass);
  // Leaves before the sorting canvas is looked up when none of the hits is this canvas's.
  bool any = false;
  for (const auto& h : hits) any = any || h.owner == c;
  if (!any) return;
  const Canvas* sorting = ui::SortingCanvasOf(c);
  int layer = SortingLayer::GetLayerValueFromID(sorting->ownSortingLayerID());
  int order = sorting->ownSortingOrder();
  bool overlay = root->renderMode() == RenderMode::ScreenSpaceOverlay;
  Vector3 view = cam ? cam->transform()->forward() : Vector3::forward();
  // Hits are stored bottom to top, so walking backwards gives the topmost the lowest index, which
  // wins the last tie in RaycastComparer.
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if (it->owner != c) continue;
    Graphic* g = it->graphic;
    if (ignoreReversedGraphics && !it->facing) continue;
    Vector3 wp = it->world;
    Vector3 gf = cam ? g->transform()->rotation() * Vector3::forward() : Vector3::forward();
    // Depth along the camera's forward axis, not straight-line distance: from a camera at the
    // origin looking down +z, a hit at (3, 0, 4) is 4 away, not 5. Negative values lie behind the
    // camera and are dropped.
    float dist = cam ? Vector3::Dot(wp - cam->transform()->position(), view) : 0.0f;
    if (cam && dist < 0) continue;
    RaycastResult r;
    r.gameObject = g->gameObject();
    r.module = this;
    r.distance = dist;
    // The number of results before this one is added, counted across the raycasters that share the
    // list.
    r.index = static_cast<float>(results.size());
    r.depth = it->depth;
    r.sortingLayer = layer;
    r.sortingOrder = order;
    r.worldPosition = wp;
    r.worldNormal = -gf;
    r.screenPosition = e.position;
    r.rootCanvas = root;
    r.hasCamera = cam != nullptr;
    r.cameraDepth = cam ? cam->depth : 0;
    // Copied into the result so that sorting needs no call into the module; overlay hits outrank
    // those of other canvases.
    r.sortOrderPriority = overlay ? INT32_MAX : INT32_MIN;
    r.renderOrderPriority = overlay ? INT32_MAX : INT32_MIN;
    results.push_back(r);
  }
}

// ----------------------------------------------------------------------------- EventSystem

EventSystem::~EventSystem() {
  if (!ui::StateExists()) return;
  auto& v = ui::State().event_systems;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Removing before adding moves a re-enabled system to the back of the list, which is where
// current() looks.
void EventSystem::OnEnable() {
  auto& v = ui::State().event_systems;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  v.push_back(this);
}

void EventSystem::OnDisable() {
  auto& v = ui::State().event_systems;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  // Presses and hovers in progress are forgotten here without up or exit events. The click memory
  // is kept.
  pointers_.clear();
}

EventSystem* EventSystem::current() {
  auto& v = ui::State().event_systems;
  return v.empty() ? nullptr : v.back();
}

EventSystem* EventSystem::Ensure() {
  if (EventSystem* es = current()) return es;
  GameObject* g = GameObject::Create("EventSystem");
  return g->AddComponent<EventSystem>();
}

// Compares key by key, the first difference deciding. Camera depth and the two priorities count
// only between results of different raycasters, since they are properties of the raycaster.
bool EventSystem::RaycastComparer(const RaycastResult& a, const RaycastResult& b) {
  // true when a lies above b
  if (a.module.get() != b.module.get()) {
    if (a.hasCamera && b.hasCamera && a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.sortOrderPriority != b.sortOrderPriority) return a.sortOrderPriority > b.sortOrderPriority;
    if (a.renderOrderPriority != b.renderOrderPriority) return a.renderOrderPriority > b.renderOrderPriority;
  }
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  // Depth is an index into one root's list of graphics, so it means nothing between different
  // roots; those go on to distance.
  if (a.depth != b.depth && a.rootCanvas && a.rootCanvas == b.rootCanvas) return a.depth > b.depth;
  if (a.distance != b.distance) return a.distance < b.distance;
  if (a.rootCanvas != b.rootCanvas && a.rootCanvas && b.rootCanvas) {
    // Different root canvases on the same sorting: the later root (in scene order) is on top.
    int ia = a.rootCanvas->transform()->GetSiblingIndex(), ib = b.rootCanvas->transform()->GetSiblingIndex();
    if (ia != ib) return ia > ib;
  }
  return a.index < b.index;
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) {
  results.clear();
  // Done before the hit tests, which read the root canvases' transforms and rectangles.
  ui::PlaceRootCanvases();
  g_current_pass = ui::NextRaycastPass();
  // A copy, because a raycaster enabled or disabled during the loop would change the original
  // list; the check below skips those that have died or gone inactive meanwhile.
  auto raycasters = ui::State().raycasters;
  for (BaseRaycaster* r : raycasters) {
    if (!IsAlive(r) || !r->IsActive()) continue;
    r->Raycast(e, results);
  }
  g_current_pass = 0;
  std::stable_sort(results.begin(), results.end(), RaycastComparer);
}

// A query with a throwaway pointer: it sends no events and leaves the tracked pointers alone.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 sp) {
  PointerEventData e(this);
  e.position = sp;
  std::vector<RaycastResult> out;
  RaycastAll(e, out);
  return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* p = GetPointerData(pointerId);
  return p && p->pointerEnter.alive();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  for (const auto& p : pointers_)
    if (p->pointerId == pointerId) return p.get();
  return nullptr;
}

// Finds the pointer or makes it, and tells which through created. Pointers are held by unique_ptr,
// so a reference stays good when another is added.
PointerEventData& EventSystem::GetPointer(int id, bool& created) {
  for (auto& p : pointers_)
    if (p->pointerId == id) {
      created = false;
      return *p;
    }
  created = true;
  pointers_.push_back(std::make_unique<PointerEventData>(this));
  PointerEventData& p = *pointers_.back();
  p.pointerId = id;
  // A touch pointer is erased when the finger lifts, so the next touch with that id takes its
  // click history from here; otherwise a double tap would count as two single ones.
  for (auto it = click_memory_.begin(); it != click_memory_.end(); ++it)
    if (it->id == id) {
      p.lastPress = it->lastPress;
      p.clickTime = it->clickTime;
      p.clickCount = it->clickCount;
      click_memory_.erase(it);
      break;
    }
  return p;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
  BaseEventData e(this);
  SetSelectedGameObject(selected, e);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& data) {
  // A handler that selects something from inside OnDeselect or OnSelect ends up here: the inner
  // request is logged and dropped, and the outer one carries on.
  if (selecting_) {
    Debug::LogError("Attempting to select while already selecting an object.", this);
    return;
  }
  selecting_ = true;
  if (selected_.get() != selected) {
    // The old object is told before selected_ changes, so its handler still sees itself as
    // selected; OnSelect already sees the new object.
    execute_events::Execute<IDeselectHandler>(selected_.get(), data, &IDeselectHandler::OnDeselect);
    selected_ = selected;
    execute_events::Execute<ISelectHandler>(selected, data, &ISelectHandler::OnSelect);
  }
  selecting_ = false;
}

// Clears the selection when the press lands outside the selected object. Pressing a child of it
// finds the same select handler and keeps it; pressing empty space finds none and deselects.
void EventSystem::DeselectIfSelectionChanged(GameObject* overGo, BaseEventData& data) {
  GameObject* handler = execute_events::GetEventHandler<ISelectHandler>(overGo);
  if (handler != selected_.get()) SetSelectedGameObject(nullptr, data);
}

RaycastResult EventSystem::FirstHit(PointerEventData& p) {
  RaycastAll(p, scratch_);
  // Passes over results whose object has been destroyed; with nothing left, an empty result stands
  // for no hit.
  for (auto& r : scratch_)
    if (r.gameObject) return r;
  return RaycastResult{};
}

namespace {
// Climbs from a to the nearest ancestor that also holds b. Null means that one is missing or that
// they share no ancestor, and then the callers' loops run up to the scene root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* t = a->transform(); t; t = t->parent())
    if (b->transform()->IsChildOf(t)) return t->gameObject();
  return nullptr;
}
}  // namespace

// Moves the hover from the old object to newEnter, leaving their shared ancestors alone. Going
// from Panel/A to Panel/B sends an exit to A and an enter to B, and Panel hears nothing. A null
// newEnter sends exits to the whole hovered list.
void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* newEnter) {
  using namespace execute_events;
  if (!newEnter || !p.pointerEnter) {
    // Walks a copy, since a handler may change p.hovered. This branch also serves when the hovered
    // object was destroyed: its surviving ancestors still get their exits.
    auto hovered = p.hovered;
    for (auto& h : hovered) Execute<IPointerExitHandler>(h.get(), p, &IPointerExitHandler::OnPointerExit);
    p.hovered.clear();
    if (!newEnter) {
      p.pointerEnter = nullptr;
      return;
    }
  }
  if (p.pointerEnter.get() == newEnter) return;
  GameObject* common = CommonRoot(p.pointerEnter.get(), newEnter);
  if (GameObject* old = p.pointerEnter.get()) {
    for (Transform* t = old->transform(); t; t = t->parent()) {
      if (common && t == common->transform()) break;
      GameObject* g = t->gameObject();
      Execute<IPointerExitHandler>(g, p, &IPointerExitHandler::OnPointerExit);
      // Dead references are swept out along with the object just left.
      p.hovered.erase(
          std::remove_if(p.hovered.begin(), p.hovered.end(), [g](const Ref<GameObject>& r) { return r.get() == g || !r; }),
          p.hovered.end());
    }
  }
  p.pointerEnter = newEnter;
  for (Transform* t = newEnter->transform(); t; t = t->parent()) {
    if (common && t == common->transform()) break;
    GameObject* g = t->gameObject();
    Execute<IPointerEnterHandler>(g, p, &IPointerEnterHandler::OnPointerEnter);
    p.hovered.emplace_back(g);
  }
}

// Handles the edges of a press; between them it does nothing. A quick mouse click can report both
// in one frame, and then the two blocks run in order.
void EventSystem::ProcessPress(PointerEventData& p, bool pressed, bool released) {
  using namespace execute_events;
  GameObject* cur = p.pointerCurrentRaycast.gameObject.get();
  if (pressed) {
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    DeselectIfSelectionChanged(cur, p);
    if (p.pointerEnter.get() != cur) HandleEnterExit(p, cur);
    GameObject* newPressed = ExecuteHierarchy<IPointerDownHandler>(cur, p, &IPointerDownHandler::OnPointerDown);
    GameObject* newClick = GetEventHandler<IPointerClickHandler>(cur);
    // An object that handles clicks but not pointer-down still counts as pressed, so repeated
    // clicks on it can be counted.
    if (!newPressed) newPressed = newClick;
    float now = Time::unscaledTime();
    // Reads lastPress, so it must run before SetPointerPress below replaces it. The time runs from
    // press to press: presses on one object at 1.0, 1.2 and 1.6 s give counts of 1, 2 and 1, as
    // the last gap of 0.4 s is too long.
    if (newPressed && newPressed == p.lastPress.get()) {
      p.clickCount = now - p.clickTime < 0.3f ? p.clickCount + 1 : 1;
    } else {
      p.clickCount = 1;
    }
    p.clickTime = now;
    p.SetPointerPress(newPressed);
    p.rawPointerPress = cur;
    p.pointerClick = newClick;
    p.pointerDrag = GetEventHandler<IDragHandler>(cur);
    if (GameObject* d = p.pointerDrag.get())
      Execute<IInitializePotentialDragHandler>(d, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
  if (released) {
    Execute<IPointerUpHandler>(p.pointerPress(), p, &IPointerUpHandler::OnPointerUp);
    GameObject* upHandler = GetEventHandler<IPointerClickHandler>(cur);
    GameObject* click = p.pointerClick.get();
    // A click needs the release to resolve to the same click handler as the press, and no drag to
    // have taken the press away. Otherwise a drag in progress becomes a drop on whatever lies
    // under the pointer.
    if (click && click == upHandler && p.eligibleForClick) {
      Execute<IPointerClickHandler>(click, p, &IPointerClickHandler::OnPointerClick);
    } else if (p.pointerDrag && p.dragging) {
      ExecuteHierarchy<IDropHandler>(cur, p, &IDropHandler::OnDrop);
    }
    p.eligibleForClick = false;
    p.SetPointerPress(nullptr);
    p.rawPointerPress = nullptr;
    p.pointerClick = nullptr;
    // End of drag comes after the drop, and dragging is cleared only afterwards, so the handler
    // still sees it set.
    if (p.pointerDrag && p.dragging) Execute<IEndDragHandler>(p.pointerDrag.get(), p, &IEndDragHandler::OnEndDrag);
    p.dragging = false;
    p.pointerDrag = nullptr;
  }
}

void EventSystem::ProcessMove(PointerEventData& p) { HandleEnterExit(p, p.pointerCurrentRaycast.gameObject.get()); }

void EventSystem::ProcessDrag(PointerEventData& p) {
  using namespace execute_events;
  if (!p.IsPointerMoving() || !p.pointerDrag) return;
  if (!p.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) from the press
    // position gives 100 >= 100 and starts the drag.
    if (!p.useDragThreshold || (p.pressPosition - p.position).sqrMagnitude() >= threshold * threshold) {
      Execute<IBeginDragHandler>(p.pointerDrag.get(), p, &IBeginDragHandler::OnBeginDrag);
      p.dragging = true;
    }
  }
  // Tested again because the begin handler may have cleared or destroyed the dragged object.
  if (p.dragging && p.pointerDrag) {
    // When the press belongs to another object, such as a button inside a dragged list, that
    // object gets its pointer-up now and loses the click. An object that takes both press and drag
    // stays eligible for a click.
    if (p.pointerPress() != p.pointerDrag.get()) {
      Execute<IPointerUpHandler>(p.pointerPress(), p, &IPointerUpHandler::OnPointerUp);
      p.eligibleForClick = false;
      p.SetPointerPress(nullptr);
      p.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(p.pointerDrag.get(), p, &IDragHandler::OnDrag);
  }
}

void EventSystem::SendUpdateSelected() {
  if (GameObject* g = selected_.get()) {
    BaseEventData e(this);
    execute_events::Execute<IUpdateSelectedHandler>(g, e, &IUpdateSelectedHandler::OnUpdateSelected);
  }
}

void EventSystem::ProcessTouches() {
  auto touches = Input::touches();
  for (const Touch& t : touches) {
    bool created = false;
    PointerEventData& p = GetPointer(t.fingerId, created);
    // Copied because the pointer itself is erased further down while the id is still being
    // compared.
    int id = p.pointerId;
    // A new touch has no earlier position to measure from, so its delta is zero.
    p.delta = created || t.phase == TouchPhase::Began ? Vector2{} : t.position - p.position;
    p.position = t.position;
    p.button = PointerEventData::InputButton::Left;
    p.scrollDelta = {};
    p.pointerCurrentRaycast = FirstHit(p);
    bool pressed = t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    ProcessPress(p, pressed, released);
    if (!released) {
      ProcessMove(p);
      ProcessDrag(p);
    } else {
      // A lifted finger hovers over nothing, so exits are sent before the pointer goes. Its click
      // history is saved first, replacing any older entry for the id, since erasing the pointer
      // destroys the data.
      HandleEnterExit(p, nullptr);
      click_memory_.erase(
          std::remove_if(click_memory_.begin(), click_memory_.end(), [id](const ClickMemory& m) { return m.id == id; }),
          click_memory_.end());
      click_memory_.push_back(ClickMemory{id, p.lastPress, p.clickTime, p.clickCount});
      pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [id](auto& q) { return q->pointerId == id; }),
                      pointers_.end());
    }
  }
}

void EventSystem::ProcessMouse() {
  bool created = false;
  Vector2 pos{Input::mousePosition().x, Input::mousePosition().y};
  PointerEventData& left = GetPointer(-1, created);
  left.delta = created ? Vector2{} : pos - left.position;
  left.position = pos;
  left.scrollDelta = Input::mouseScrollDelta();
  left.button = PointerEventData::InputButton::Left;
  left.pointerCurrentRaycast = FirstHit(left);
  // Copied for the other two buttons, which are at the same position and so need no raycast of
  // their own.
  RaycastResult hit = left.pointerCurrentRaycast;
  ProcessPress(left, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
  ProcessMove(left);
  ProcessDrag(left);
  for (int b = 1; b <= 2; ++b) {
    // Buttons 1 and 2 become pointers -2 and -3, beside -1 for the left one; touches use ids from
    // 0 up. They skip ProcessMove, so their hover changes only on a press.
    PointerEventData& p = GetPointer(-1 - b, created);
    p.delta = created ? Vector2{} : pos - p.position;
    p.position = pos;
    p.button = static_cast<PointerEventData::InputButton>(b);
    p.pointerCurrentRaycast = hit;
    ProcessPress(p, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b));
    ProcessDrag(p);
  }
}

void EventSystem::Process() {
  SendUpdateSelected();
  // A touch pointer left over from an earlier frame keeps the touch path in use, so the mouse does
  // not step in while one is still tracked.
  bool touch_pointers = std::any_of(pointers_.begin(), pointers_.end(), [](auto& p) { return p->pointerId >= 0; });
  if (Input::touchCount() > 0 || touch_pointers) {
    ProcessTouches();
  } else {
    ProcessMouse();
    // Looked up again by id, because a handler run by ProcessMouse may have disabled this system
    // and emptied pointers_.
    PointerEventData* left = nullptr;
    for (auto& p : pointers_)
      if (p->pointerId == -1) left = p.get();
    if (left && left->IsScrolling()) {
      GameObject* cur = left->pointerCurrentRaycast.gameObject.get();
      execute_events::ExecuteHierarchy<IScrollHandler>(cur, *left, &IScrollHandler::OnScroll);
    }
  }
}

}  // namespace engine

namespace engine::ui {
// Does nothing while no event system is enabled; it does not create one, as Ensure would.
void ProcessUiInput() {
  if (EventSystem* es = EventSystem::current()) es->Process();
}
}  // namespace engine::ui
