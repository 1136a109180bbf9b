/*
 * Sizes and places root canvases, resolves what nested canvases and groups inherit, and turns
 * screen points into points on rectangles. A scaler computes a scale from the screen size and
 * hands it to its root canvas, which then rewrites its own rect transform. Inherited values are
 * not stored: sorting, scale, event camera and group effects are found by walking up the parents
 * at each call. Hit tests go from screen point to ray, to the rectangle's plane, to local space.
 * Canvases register themselves in the shared UI state, and layer ids live in a process-wide table.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raycast_cache.h"
#include "engine/ui/ui_system.h"

namespace engine {

// ----------------------------------------------------------------------------- SortingLayer

namespace {
// The two tables mirror each other: names[ids[n]] is n for each registered name. Entries are only
// appended, so an id stays valid as an index.
struct LayerIds {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;  // index = id
};
// Ids are process-wide: a name keeps its id in every run.
LayerIds& Ids() {
  static LayerIds l = [] {
    LayerIds x;
    x.ids["Default"] = 0;
    x.names.push_back("Default");
    return x;
  }();
  return l;
}
}  // namespace

const std::vector<std::string>& SortingLayer::layers() { return ui::SortingLayerNames(); }

// Changes the order only; ids already given out stay as they are. {"A", "B"} becomes Default, A,
// B, so A sorts at 1. A list that already names "Default" keeps it where it stands.
void SortingLayer::SetLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  ui::SortingLayerNames() = std::move(names);
}

// A lookup that also registers: an unknown name gets the next free id, whether or not it is in the
// layer list. The id is the size before the append, which keeps it equal to the index in names.
int SortingLayer::NameToID(const std::string& name) {
  auto& l = Ids();
  auto it = l.ids.find(name);
  if (it != l.ids.end()) return it->second;
  int id = static_cast<int>(l.names.size());
  l.ids[name] = id;
  l.names.push_back(name);
  return id;
}

std::string SortingLayer::IDToName(int id) {
  auto& l = Ids();
  return id >= 0 && id < static_cast<int>(l.names.size()) ? l.names[static_cast<size_t>(id)] : std::string();
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
  const auto& v = layers();
  auto it = std::find(v.begin(), v.end(), name);
  return it == v.end() ? 0 : static_cast<int>(it - v.begin());
}

// Goes through the name, because an id is an order of registration and a value is a place in the
// current list; the two need not agree.
int SortingLayer::GetLayerValueFromID(int id) { return GetLayerValueFromName(IDToName(id)); }

// Having an id is not enough: NameToID also gives ids to names outside the list, and those are not
// valid here.
bool SortingLayer::IsValid(int id) {
  const auto& v = layers();
  return std::find(v.begin(), v.end(), IDToName(id)) != v.end();
}

// ----------------------------------------------------------------------------- Canvas

Canvas::Canvas() { ui::State().canvases.push_back(this); }

// The copy has to register itself, since the canvas list holds addresses. A new setting must be
// added to this list too, or copies silently get its default.
Canvas::Canvas(const Canvas& o)
    : Behaviour(o), pixelPerfect(o.pixelPerfect), targetDisplay(o.targetDisplay), render_mode_(o.render_mode_),
      world_camera_(o.world_camera_), plane_distance_(o.plane_distance_), sorting_layer_id_(o.sorting_layer_id_),
      sorting_order_(o.sorting_order_), override_sorting_(o.override_sorting_), scale_factor_(o.scale_factor_),
      reference_pixels_per_unit_(o.reference_pixels_per_unit_) {
  ui::State().canvases.push_back(this);
}

Canvas::~Canvas() {
  // The shared UI state may already be gone when a canvas is destroyed; then there is no list to
  // leave.
  if (!ui::StateExists()) return;
  auto& v = ui::State().canvases;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  // The cache is keyed by address, so an entry left behind could be taken for that of a later
  // canvas at the same address.
  ui::State().raycast_caches.erase(this);
}

// Walked up from every canvas and selectable each frame: the component's kind (one table
// lookup) stands in for a run-time cast.
Canvas* Canvas::parentCanvas() const {
  // Starts at the parent, so a canvas never finds itself. Disabled canvases are passed over, and
  // the search goes on above them.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (ui::KindOf(c.get()) & ui::kCanvas)
        if (auto* cv = static_cast<Canvas*>(c.get()); cv->enabled()) return cv;
  return nullptr;
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

void Canvas::SetOverrideSorting(bool v) {
  // The comparison needs the old value, so it comes before the assignment. Setting the same value
  // again marks nothing.
  if (v != override_sorting_ && gameObject()) gameObject()->MarkChanged();
  override_sorting_ = v;
}

RectTransform* Canvas::rectTransform() const { return gameObject()->rectTransform(); }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = c->parentCanvas()) c = p;
  return const_cast<Canvas*>(c);
}

// Climbs to the nearest canvas that overrides sorting, or to the root. With C inside B inside A
// and only B overriding, both B and C sort as B.
const Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  while (!c->override_sorting_) {
    Canvas* p = c->parentCanvas();
    if (!p) break;
    c = p;
  }
  return c;
}

const std::string& Canvas::sortingLayerName() const {
  // The returned reference points to one buffer per thread, which the next call overwrites, even
  // for another canvas. Copy the name to keep it or to compare two.
  static thread_local std::string name;
  name = SortingLayer::IDToName(sortingLayerID());
  return name;
}

// An unknown name only draws a warning; it still gets an id, so it sorts properly once SetLayers
// lists it.
void Canvas::SetSortingLayerName(const std::string& name) {
  if (std::find(SortingLayer::layers().begin(), SortingLayer::layers().end(), name) == SortingLayer::layers().end())
    Debug::LogWarning("Canvas: unknown sorting layer \"" + name + "\"; it sorts as \"Default\"", this);
  sorting_layer_id_ = SortingLayer::NameToID(name);
}

// Reads the inherited id, while the setter writes this canvas's own. On a nested canvas without
// override, a value just set is therefore not what this returns.
int Canvas::sortingLayerID() const { return sortingCanvas()->sorting_layer_id_; }
void Canvas::SetSortingLayerID(int id) { sorting_layer_id_ = id; }
int Canvas::sortingOrder() const { return sortingCanvas()->sorting_order_; }

float Canvas::scaleFactor() const {
  if (isRootCanvas()) return scale_factor_;
  return rootCanvas()->scale_factor_;
}

void Canvas::SetScaleFactor(float f) {
  // UpdatePlacement divides by the scale, so zero and negative values are dropped and the old
  // scale stays.
  if (f <= 0) return;
  scale_factor_ = f;
  UpdatePlacement();
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->render_mode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  // A camera-mode canvas without a camera is placed as an overlay, so it must report no camera
  // either. Only world-space canvases reach the main-camera fallback below.
  if (root->render_mode_ == RenderMode::ScreenSpaceCamera && !root->world_camera_) return nullptr;
  if (Camera* c = root->world_camera_.get()) return c;
  return Camera::main();
}

Vector2 Canvas::renderingDisplaySize() const {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::UpdatePlacement() {
  if (!gameObject() || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  RenderMode mode = render_mode_;
  Camera* cam = world_camera_.get();
  // Only the local copy changes, so the canvas returns to camera mode as soon as a camera is set.
  if (mode == RenderMode::ScreenSpaceCamera && !cam) mode = RenderMode::ScreenSpaceOverlay;
  if (mode == RenderMode::WorldSpace) return;
  float s = scale_factor_;
  Vector2 screen = renderingDisplaySize();
  // The rect shrinks by the scale that is later applied to the transform: 1920 x 1080 at scale 2
  // gives a rect of 960 x 540 that still covers the whole screen.
  Vector2 size = screen / s;
  // Placement runs each frame, so the setters are called only for values that differ.
  auto set_if = [](bool changed, auto fn) {
    if (changed) fn();
  };
  // With both anchors on one point, sizeDelta is the size itself, so the anchors are set before
  // size and position.
  set_if(rt->anchorMin() != Vector2{0, 0}, [&] { rt->SetAnchorMin({0, 0}); });
  set_if(rt->anchorMax() != Vector2{0, 0}, [&] { rt->SetAnchorMax({0, 0}); });
  set_if(rt->pivot() != Vector2{0.5f, 0.5f}, [&] { rt->SetPivot({0.5f, 0.5f}); });
  set_if(rt->sizeDelta() != size, [&] { rt->SetSizeDelta(size); });
  if (mode == RenderMode::ScreenSpaceOverlay) {
    set_if(rt->anchoredPosition3D() != Vector3{screen.x / 2, screen.y / 2, 0}, [&] {
      rt->SetAnchoredPosition3D({screen.x / 2, screen.y / 2, 0});
    });
    set_if(!(rt->localRotation() == Quaternion::identity()), [&] { rt->SetLocalRotation(Quaternion::identity()); });
    set_if(rt->localScale() != Vector3{s, s, s}, [&] { rt->SetLocalScale({s, s, s}); });
    return;
  }
  // In front of the camera, filling its view at the plane distance.
  Rect pr = cam->pixelRect();
  // Height of the camera's view at the canvas plane, in world units. An orthographic size of 5
  // gives 10 at any distance; a field of view of 60 degrees at distance 100 gives about 115.5.
  float view_h =
      cam->orthographic ? cam->orthographicSize * 2 : 2 * plane_distance_ * std::tan(cam->fieldOfView * 0.5f * kDeg2Rad);
  float unit = pr.height > 0 ? view_h / pr.height : 1.0f;
  Vector3 pos = cam->transform()->position() + cam->transform()->rotation() * Vector3{0, 0, plane_distance_};
  // World units per canvas unit. With a view 10 high on 1000 pixels and scale 2, unit is 0.01 and
  // k is 0.02; the rect is 500 high, and 500 * 0.02 fills the view.
  float k = unit * s;
  set_if(rt->position() != pos, [&] { rt->SetPosition(pos); });
  Quaternion r = cam->transform()->rotation();
  set_if(!(rt->localRotation() == r), [&] { rt->SetLocalRotation(r); });
  set_if(rt->localScale() != Vector3{k, k, k}, [&] { rt->SetLocalScale({k, k, k}); });
}

void Canvas::ForceUpdateCanvases() { ui::RunUiPass(); }

std::vector<Graphic*> Canvas::GetGraphicsForCanvas(const Canvas* canvas) {
  std::vector<Graphic*> out;
  if (!canvas) return out;
  std::function<void(Transform*)> walk = [&](Transform* t) {
    GameObject* g = t->gameObject();
    if (!g->activeInHierarchy()) return;
    // The starting canvas is exempt, or the walk would end at once. Any other enabled canvas cuts
    // off its whole subtree, its own object's graphics included.
    if (t != canvas->transform())
      for (const auto& c : g->components())
        if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled()) return;
    // An object's graphics are added before those of its children, which gives parent-first order.
    for (const auto& c : g->components())
      if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->isActiveAndEnabled()) out.push_back(gr);
    for (Transform* ch : t->children()) walk(ch);
  };
  walk(canvas->transform());
  return out;
}

// ----------------------------------------------------------------------------- CanvasScaler

namespace {
// Points (1/72 inch) per physical unit.
float CanvasScalerPointsPerUnit(CanvasScaler::Unit unit) {
  // The values are how many of the unit make one inch, so dpi divided by one gives pixels per
  // unit: 96 dpi is about 37.8 per centimetre and 1.33 per point.
  switch (unit) {
    case CanvasScaler::Unit::Centimeters: return 2.54f;
    case CanvasScaler::Unit::Millimeters: return 25.4f;
    case CanvasScaler::Unit::Inches: return 1.0f;
    case CanvasScaler::Unit::Points: return 72.0f;
    case CanvasScaler::Unit::Picas: return 6.0f;
  }
  return 1.0f;
}
}  // namespace

float CanvasScaler::ComputeScale(Vector2 screen) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: return scaleFactor;
    case ScaleMode::ConstantPhysicalSize: {
      const float dpi = Screen::dpi() > 0 ? Screen::dpi() : fallbackScreenDPI;
      return dpi / CanvasScalerPointsPerUnit(physicalUnit);
    }
    case ScaleMode::ScaleWithScreenSize: break;
  }
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Interpolated in log space so that halving one side and doubling the other cancel out.
  float lw = std::log2(sx), lh = std::log2(sy);
  // For a 1600 x 900 screen and an 800 x 600 reference the ratios are 2 and 1.5. A match of 0.5
  // averages their logs, 1 and 0.585, and gives 2^0.79, about 1.73; Expand would give 1.5 and
  // Shrink 2.
  return std::pow(2.0f, mathf::LerpUnclamped(lw, lh, mathf::Clamp01(matchWidthOrHeight)));
}

float CanvasScaler::ComputeReferencePixelsPerUnit() const {
  if (uiScaleMode != ScaleMode::ConstantPhysicalSize || defaultSpriteDPI <= 0) return referencePixelsPerUnit;
  // With the defaults in points this is 100 * 72 / 96 = 75.
  return referencePixelsPerUnit * CanvasScalerPointsPerUnit(physicalUnit) / defaultSpriteDPI;
}

void CanvasScaler::Handle() {
  Canvas* c = GetComponent<Canvas>();
  if (!c || !c->isRootCanvas()) return;
  float s = ComputeScale(c->renderingDisplaySize());
  // Runs each frame, so placement is redone only when the scale changes.
  if (s > 0 && s != c->scaleFactor()) c->SetScaleFactor(s);
  c->SetReferencePixelsPerUnit(ComputeReferencePixelsPerUnit());
}

void CanvasScaler::OnDisable() {
  Canvas* c = GetComponent<Canvas>();
  if (!c || !c->isRootCanvas()) return;
  if (c->scaleFactor() != 1.0f) c->SetScaleFactor(1.0f);
  c->SetReferencePixelsPerUnit(100.0f);
}

// ----------------------------------------------------------------------------- CanvasGroup

void CanvasGroup::SetInteractable(bool v) { interactable_ = v; }

namespace {
// Calls f on enabled groups, nearest first, until f returns false. A null object has no groups, so
// callers get their starting value: alpha 1, or true.
template <class F>
void WalkGroups(const GameObject* obj, F&& f) {
  for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject()->components()) {
      if (!(ui::KindOf(c.get()) & ui::kCanvasGroup)) continue;
      auto* g = static_cast<CanvasGroup*>(c.get());
      if (!g->enabled()) continue;
      if (!f(*g)) return;
      // Noted rather than returned at once, so that other groups on the same object still count;
      // only the parents are left out.
      if (g->ignoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* obj) {
  float a = 1.0f;
  WalkGroups(obj, [&](const CanvasGroup& g) {
    a *= g.alpha();
    // Keeps going, as each group contributes a factor: 0.5 inside 0.5 gives 0.25. The two checks
    // below can stop at the first false.
    return true;
  });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* obj) {
  bool v = true;
  WalkGroups(obj, [&](const CanvasGroup& g) {
    v = v && g.interactable();
    return v;
  });
  return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* obj) {
  bool v = true;
  WalkGroups(obj, [&](const CanvasGroup& g) {
    v = v && g.blocksRaycasts();
    return v;
  });
  return v;
}

// ----------------------------------------------------------------------------- RectTransformUtility

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, Vector2 sp) {
  if (cam) return cam->ScreenPointToRay({sp.x, sp.y, 0});
  // Without a camera, world units are taken as pixels. A plane that this ray would meet at z below
  // -100 lies behind its origin and counts as a miss.
  return Ray{{sp.x, sp.y, -100.0f}, Vector3::forward()};
}

namespace {
// Where the ray meets the rectangle's plane, when it does in front of its origin.
bool RayOnRectanglePlane(const RectTransform* rect, const Ray& ray, Vector3& world) {
  // The sign of the normal does not matter: it appears in both parts of the division below, so a
  // rectangle can be hit from either side.
  Vector3 normal = rect->rotation() * Vector3{0, 0, -1};
  Vector3 p0 = rect->position();
  float denom = Vector3::Dot(ray.direction, normal);
  // A ray almost parallel to the plane would divide by nearly zero.
  if (std::fabs(denom) < 1e-8f) return false;
  float t = Vector3::Dot(p0 - ray.origin, normal) / denom;
  if (t < 0) return false;
  world = ray.GetPoint(t);
  return true;
}
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                              Vector3& world) {
  world = {};
  if (!rect) return false;
  return RayOnRectanglePlane(rect, ScreenPointToRay(cam, sp), world);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 sp, const CameraProjection& cam,
                                                              Vector3& world) {
  world = {};
  if (!rect) return false;
  return RayOnRectanglePlane(rect, cam.ScreenPointToRay({sp.x, sp.y, 0}), world);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                              Vector2& local) {
  // Cleared first, so a miss leaves zero rather than an old value.
  local = {};
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, sp, cam, world)) return false;
  Vector3 l = rect->InverseTransformPoint(world);
  local = {l.x, l.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                        Vector4 padding) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, local)) return false;
  Rect r = rect->rect();
  // Left and bottom edges count as inside, right and top do not, so a point on the shared edge of
  // two neighbours hits only one. Padding is in local units: -50 to 50 with a left padding of 10
  // accepts x from -40 to just under 50.
  return local.x >= r.xMin() + padding.x && local.x < r.xMax() - padding.z && local.y >= r.yMin() + padding.y &&
         local.y < r.yMax() - padding.w;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
  if (!cam) return {world.x, world.y};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rect, const Camera* cam) {
  Vector3 c[4];
  rect->GetWorldCorners(c);
  // Starts inverted, so the first corner sets both bounds. A rotated rectangle gets the larger
  // upright box around it.
  Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (auto& w : c) {
    Vector2 s = WorldToScreenPoint(cam, w);
    mn = {std::min(mn.x, s.x), std::min(mn.y, s.y)};
    mx = {std::max(mx.x, s.x), std::max(mx.y, s.y)};
  }
  return Rect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, const Transform*, const Canvas* canvas) {
  if (!canvas || !canvas->rootCanvas()->pixelPerfect) return point;
  // Halves round up for negative values too: -2.5 becomes -2, where std::round would give -3.
  return {std::floor(point.x + 0.5f), std::floor(point.y + 0.5f)};
}

Rect RectTransformUtility::PixelAdjustRect(const RectTransform* rect, const Canvas* canvas) {
  Rect r = rect->rect();
  if (!canvas || !canvas->rootCanvas()->pixelPerfect) return r;
  // The edges are rounded, not the size, so the width may change: 0.4 to 10.6 becomes 0 to 11.
  Vector2 mn = PixelAdjustPoint(r.min(), rect, canvas), mx = PixelAdjustPoint(r.max(), rect, canvas);
  return Rect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

void RectTransformUtility::StretchToParent(RectTransform* rect) {
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  // With the anchors on the parent's corners, sizeDelta is the difference from the parent's size,
  // so zero makes them equal.
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
}

}  // namespace engine
