/*
 * Turns UI graphics into meshes and materials on their canvas renderers, and applies masks and
 * raycast filters to them. Setters only mark a graphic dirty; RunGraphicRebuilds then walks each
 * active root canvas top-down and calls Rebuild, which refreshes geometry and material where
 * needed. During that call a thread-local RebuildContext hands the graphic its canvas, rectangle
 * and stencil depth, and code that finds no context for itself gets the same facts by walking up
 * the parents. Materials pass through the modifiers on the object, where masks and maskable
 * graphics take reference-counted stencil copies from one shared list.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/raycast_cache.h"
#include "engine/ui/ui_system.h"
#include "engine/run_reset_value.h"

namespace engine {

// Channels are clamped to 0..1 first, so overbright colours saturate instead of wrapping. Adding
// 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
Color32 Color32::FromColor(const Color& c) {
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// ----------------------------------------------------------------------------- VertexHelper

void VertexHelper::AddVert(const Vector3& position, Color32 color, Vector2 uv0, Vector2 uv1, Vector3 normal, Vector4 tangent) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  v.uv1 = uv1;
  v.normal = normal;
  v.tangent = tangent;
  verts_.push_back(v);
}

void VertexHelper::AddTriangle(int i0, int i1, int i2) {
  indices_.push_back(i0);
  indices_.push_back(i1);
  indices_.push_back(i2);
}

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
  // Read before the push, so the indices point at the new corners: with 4 vertices present the
  // triangles are 4,5,6 and 6,7,4.
  int start = currentVertCount();
  for (int i = 0; i < 4; ++i) verts_.push_back(quad[i]);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

// Expands the indexed mesh into a flat list with one vertex per index, so shared corners are
// repeated: a quad of 4 vertices and 6 indices gives 6 entries. Indices outside the vertex list
// are skipped.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (int i : indices_)
    if (i >= 0 && i < currentVertCount()) stream.push_back(verts_[static_cast<size_t>(i)]);
}

// Replaces the contents with a flat triangle list, the reverse of GetUIVertexStream, without
// merging equal vertices. Indices cover whole triangles only: 7 vertices give 6 indices, and the
// seventh vertex is stored but not drawn.
void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  Clear();
  verts_ = stream;
  indices_.resize(stream.size() - stream.size() % 3);
  for (size_t i = 0; i < indices_.size(); ++i) indices_[i] = static_cast<int>(i);
}

// Replaces both lists rather than appending to them; the indices are taken as given, counted from
// the start of `verts`.
void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices) {
  verts_ = verts;
  indices_ = indices;
}

void VertexHelper::FillMesh(Mesh& m) const {
  m.vertices = verts_;
  m.indices = indices_;
}

// ----------------------------------------------------------------------------- CanvasRenderer

float CanvasRenderer::GetInheritedAlpha() const { return CanvasGroup::EffectiveAlpha(gameObject()); }

// Grows the slot list on demand, leaving skipped slots null: index 2 on an empty list makes three
// slots. A negative index is ignored.
void CanvasRenderer::SetMaterial(std::shared_ptr<Material> m, int index) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= materials_.size()) materials_.resize(static_cast<size_t>(index) + 1);
  materials_[static_cast<size_t>(index)] = std::move(m);
}

std::shared_ptr<Material> CanvasRenderer::GetMaterial(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= materials_.size()) return nullptr;
  return materials_[static_cast<size_t>(index)];
}

// ----------------------------------------------------------------------------- Graphic

Graphic::Graphic() { ui::State().graphics.push_back(this); }

// Only the settings are copied. The renderer, modifier lists and mesh state belong to the source's
// object, so the copy finds or builds its own. It must also register itself, because the default
// constructor does not run for a copy.
Graphic::Graphic(const Graphic& o)
    : UIBehaviour(o), color_(o.color_), material_(o.material_), raycast_target_(o.raycast_target_),
      raycast_padding_(o.raycast_padding_) {
  ui::State().graphics.push_back(this);
}

Graphic::~Graphic() {
  // A graphic may be destroyed after the UI state at shutdown; there is then no list to leave.
  if (!ui::StateExists()) return;
  auto& v = ui::State().graphics;
  auto it = std::find(v.begin(), v.end(), this);
  if (it != v.end()) v.erase(it);
}

const std::vector<Graphic*>& Graphic::allGraphics() { return ui::State().graphics; }

RectTransform* UIBehaviour::rectTransform() const { return gameObject()->rectTransform(); }

void Graphic::MarkObjectChanged() {
  if (GameObject* g = gameObject()) g->MarkChanged();
}

void Graphic::SetColor(const Color& c) {
  // An equal colour costs nothing. A new one needs new vertices, because OnPopulateMesh writes the
  // colour into each of them.
  if (c == color_) return;
  color_ = c;
  SetVerticesDirty();
}

std::shared_ptr<Material> Graphic::material() const { return material_ ? material_ : defaultMaterial(); }

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
  // Compares pointers, so editing the current material in place and setting it again marks nothing
  // dirty.
  if (m == material_) return;
  material_ = std::move(m);
  SetMaterialDirty();
}

// Falls back to the unmodified material until UpdateMaterial has run for the first time.
std::shared_ptr<Material> Graphic::materialForRendering() const {
  return material_for_rendering_ ? material_for_rendering_ : material();
}

std::shared_ptr<Texture> Graphic::mainTexture() const {
  auto m = material();
  if (m && m->mainTexture()) return m->mainTexture();
  return Texture2D::whiteTexture();
}

std::shared_ptr<Material> Graphic::defaultGraphicMaterial() {
  // One default material per engine run (the shader registry is per run).
  auto& st = ui::State();
  // Looked up once and kept, including when the error shader had to stand in for a shader that was
  // not found.
  if (!st.default_material) {
    auto sh = Shader::Find("UI/Default");
    st.default_material = Material::Create(sh ? sh : Shader::ErrorShader(), "Default UI Material");
  }
  return st.default_material;
}

// Finds the nearest enabled canvas, starting with the graphic's own object; disabled canvases are
// passed over. While this graphic is being rebuilt the tree walk has already resolved it, so the
// parents are not searched.
Canvas* Graphic::canvas() const {
  if (const auto* ctx = ui::RebuildContextFor(this)) return ctx->canvas;
  for (const Transform* t = transform(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled()) return cv;
  return nullptr;
}

// Adds a renderer when the object has none, so even this const getter can change the component
// list; do not call it while iterating over that list. The cached one is used only if it still
// sits on this object.
CanvasRenderer* Graphic::canvasRenderer() const {
  if (CanvasRenderer* r = renderer_.get(); r && r->gameObject() == gameObject()) return r;
  CanvasRenderer* r = GetComponent<CanvasRenderer>();
  if (!r) r = gameObject()->AddComponent<CanvasRenderer>();
  renderer_ = r;
  return r;
}

void Graphic::CollectModifiers() {
  // The component list's identity (count and slots); modifiers are looked up again only when
  // it changes.
  uint64_t sig = gameObject()->components().size() * 1315423911ull;
  // Multiplying by 31 at each step makes the order of components count, which matters because
  // modifiers run in that order. The generation tells a new component from an earlier one in the
  // same slot.
  for (const auto& c : gameObject()->components()) sig = sig * 31 + c->slot() * 2654435761ull + c->generation();
  if (sig == modifiers_signature_) return;
  modifiers_signature_ = sig;
  mesh_modifiers_.clear();
  material_modifiers_.clear();
  for (const auto& c : gameObject()->components()) {
    uint32_t kind = ui::KindOf(c.get());
    if (!(kind & (ui::kMeshModifier | ui::kMaterialModifier))) continue;
    // The Behaviour pointer is kept so that callers can test enabled() on each use: switching a
    // modifier on or off does not alter the signature, so it cannot be filtered out here.
    Modifier m{Ref<Component>(c.get()), (kind & ui::kBehaviour) ? dynamic_cast<Behaviour*>(c.get()) : nullptr,
               (kind & ui::kMeshModifier) ? dynamic_cast<IMeshModifier*>(c.get()) : nullptr,
               (kind & ui::kMaterialModifier) ? dynamic_cast<IMaterialModifier*>(c.get()) : nullptr};
    if (m.mesh) mesh_modifiers_.push_back(m);
    if (m.material) material_modifiers_.push_back(m);
  }
}

// Position in the canvas's graphics list, or -1 when there is no canvas, the graphic is inactive
// or it is not listed. The list is fetched and searched on each call, so avoid this in inner
// loops.
int Graphic::depth() const {
  Canvas* c = canvas();
  if (!c || !isActiveAndEnabled()) return -1;
  auto list = Canvas::GetGraphicsForCanvas(c);
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::OnEnable() {
  canvasRenderer();
  SetAllDirty();
}

void Graphic::OnDisable() {}

const Mesh& Graphic::mesh() const { return canvasRenderer()->GetMesh(); }

// One quad over the rectangle, corners in the order (xMin,yMin), (xMin,yMax), (xMax,yMax),
// (xMax,yMin), with texture coordinates running 0 to 1 the same way. Both triangles share one
// winding.
void Graphic::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  Color32 c = Color32::FromColor(color_);
  vh.Clear();
  vh.AddVert({r.xMin(), r.yMin(), 0}, c, {0, 0});
  vh.AddVert({r.xMin(), r.yMax(), 0}, c, {0, 1});
  vh.AddVert({r.xMax(), r.yMax(), 0}, c, {1, 1});
  vh.AddVert({r.xMax(), r.yMin(), 0}, c, {1, 0});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void Graphic::UpdateGeometry() {
  // One helper per thread, reused to save allocations. OnPopulateMesh and the modifiers must
  // therefore not trigger another graphic's UpdateGeometry on the same thread, which would clear
  // the vertices in progress.
  thread_local VertexHelper vh;
  vh.Clear();
  if (rectTransform()) {
    // Rebuild stores the current rectangle here before calling. A negative width or height yields
    // no base vertices, but modifiers still run and the result still replaces the old mesh.
    Rect r = last_rect_;
    if (r.width >= 0 && r.height >= 0) OnPopulateMesh(vh);
  }
  CollectModifiers();
  // Iterates over a copy, since a modifier may change the object's components and cause the member
  // list to be collected again. The component reference is checked for the same reason: an earlier
  // modifier may have destroyed a later one.
  auto mods = mesh_modifiers_;
  for (auto& m : mods) {
    if (!m.component || (m.behaviour && !m.behaviour->enabled())) continue;
    m.mesh->ModifyMesh(vh);
  }
  Mesh mesh;
  vh.FillMesh(mesh);
  canvasRenderer()->SetMesh(std::move(mesh));
}

void Graphic::UpdateMaterial() {
  auto mat = material();
  CollectModifiers();
  // Each modifier receives the material returned by the one before it, in component order; a copy
  // is walked for the same reason as in UpdateGeometry.
  auto mods = material_modifiers_;
  for (auto& m : mods) {
    if (!m.component || (m.behaviour && !m.behaviour->enabled())) continue;
    mat = m.material->GetModifiedMaterial(mat);
  }
  // Only the modified material is stored here; material_ stays as set, so the next update starts
  // again from the unmodified one and stencil changes do not pile up.
  material_for_rendering_ = mat;
  auto* cr = canvasRenderer();
  cr->SetMaterialCount(1);
  cr->SetMaterial(mat, 0);
  cr->SetTexture(mainTexture());
}

void Graphic::Rebuild() {
  if (!gameObject()) return;
  Rect r;
  if (const auto* ctx = ui::RebuildContextFor(this))
    r = Rect{ctx->rect[0], ctx->rect[1], ctx->rect[2], ctx->rect[3]};
  else if (rectTransform())
    r = rectTransform()->rect();
  // A changed rectangle invalidates the vertices but not the material, so resizing alone does not
  // run the material modifiers.
  if (!(r == last_rect_)) {
    last_rect_ = r;
    vertices_dirty_ = true;
  }
  layout_dirty_ = false;
  if (vertices_dirty_) {
    // Cleared before the work, so that a modifier marking the graphic dirty again is not lost; the
    // same holds for the material flag below.
    vertices_dirty_ = false;
    UpdateGeometry();
  }
  if (material_dirty_) {
    material_dirty_ = false;
    UpdateMaterial();
  }
}

// Can be called outside the canvas walk: with no context set, the rectangle, canvas and stencil
// depth are looked up through the object and its parents.
void Graphic::ForceRebuild() {
  SetAllDirty();
  Rebuild();
}

namespace {
// The walk below asks the kind of every component of every canvas tree each frame; a call into
// ui::KindOf per component was a fifth of a frame of a large UI, so the answers it gives are kept
// here as well, in the same kind of direct-mapped table, with ui::KindOf answering misses.
uint32_t WalkKindOf(const Component* c) {
  // A slot holds the last type that mapped to it. A collision only costs a new ui::KindOf call, as
  // the type pointer is compared before the kind is used. The table has no lock, so the walk must
  // stay on one thread.
  struct Slot {
    const std::type_info* type = nullptr;
    uint32_t kind = 0;
  };
  static Slot slots[1024];
  // Dereferencing makes typeid report the component's dynamic type; `c` must not be null.
  const std::type_info* ti = &typeid(*c);
  // Type records of different libraries lie far apart: mix the high bits in, so two kinds seen
  // in every frame rarely share a slot and evict each other.
  const uintptr_t a = reinterpret_cast<uintptr_t>(ti);
  Slot& slot = slots[((a >> 4) ^ (a >> 14) ^ (a >> 24)) & 1023];
  if (slot.type != ti) slot = {ti, ui::KindOf(c)};
  return slot.kind;
}

// Walks a canvas tree top-down, resolving rectangles, canvases and mask depths on the way, and
// rebuilds every active graphic in it that is dirty or whose rectangle changed. A subtree
// without the changed mark, handed the same canvas, sort root, depth, rectangle and snapping as
// at its last visit, has nothing to rebuild and is not entered: walking every object of a large
// UI each frame was a quarter of its frame.
void RebuildTree(Transform* t, Canvas* canvas, const Transform* sort_root, int depth, const Rect& parent_rect, bool is_root,
                 bool pixel_perfect) {
  GameObject* g = t->gameObject();
  // Returns before the mark is cleared, so an inactive object keeps its changed mark until a walk
  // enters it while active. The caller has already checked the root.
  if (!is_root && !g->activeSelf()) return;
  // Cleared first: what the rebuilds below change marks the object again for the next pass.
  g->ClearChangedMark();
  Rect r;
  if (auto* rt = (WalkKindOf(t) & ui::kRectTransform) ? static_cast<RectTransform*>(t) : nullptr) {
    if (is_root) {
      r = rt->rect();
    } else {
      // The rectangle is relative to the pivot. With a 200x100 parent, anchors x 0..1 and y
      // 0.5..0.5, sizeDelta (-20, 30) and pivot (0.5, 0.5): w = 200 - 20 = 180, h = 0 + 30 = 30,
      // giving x = -90, y = -15.
      Vector2 a0 = rt->anchorMin(), a1 = rt->anchorMax(), sd = rt->sizeDelta(), pv = rt->pivot();
      float w = parent_rect.width * (a1.x - a0.x) + sd.x, h = parent_rect.height * (a1.y - a0.y) + sd.y;
      r = Rect{-pv.x * w, -pv.y * h, w, h};
    }
  }
  bool sort_here = is_root;
  bool has_mask = false;
  // An object holds one graphic or two at most; the list lives on the stack unless it has more.
  Graphic* few[4];
  size_t count = 0;
  std::vector<Graphic*> more;
  for (const auto& c : g->components()) {
    Component* comp = c.get();
    uint32_t kind = WalkKindOf(comp);
    if (kind & ui::kCanvas) {
      auto* cv = static_cast<Canvas*>(comp);
      if (cv->enabled()) {
        canvas = cv;
        if (cv->overrideSorting()) sort_here = true;
      }
    }
    // The kind says what the component is, so the casts need no run-time check.
    if (kind & ui::kMask) has_mask = has_mask || static_cast<Mask*>(comp)->MaskEnabled();
    if (kind & ui::kGraphic) {
      auto* graphic = static_cast<Graphic*>(comp);
      if (count < 4)
        few[count++] = graphic;
      else
        more.push_back(graphic);
    }
  }
  // Done after the component loop, so a canvas takes effect whatever its place among the
  // components. Masks above a sorting canvas do not count inside it, hence the restart at 0.
  if (sort_here) {
    sort_root = t;
    depth = 0;
  }
  for (size_t i = 0; i < count + more.size(); ++i) {
    Graphic* gr = i < count ? few[i] : more[i - count];
    // Rebuilding an earlier graphic may have destroyed or disabled this one since it was
    // collected.
    if (!IsAlive(gr) || !gr->isActiveAndEnabled()) continue;
    ui::RebuildContext ctx;
    ctx.graphic = gr;
    ctx.canvas = canvas;
    ctx.sortRoot = sort_root;
    ctx.stencilDepth = depth;
    ctx.pixelPerfect = pixel_perfect;
    ctx.rect[0] = r.x;
    ctx.rect[1] = r.y;
    ctx.rect[2] = r.width;
    ctx.rect[3] = r.height;
    // The context lives on this stack frame, so the pointer must be put back after the call;
    // restoring the saved value also allows nested rebuilds.
    const ui::RebuildContext* saved = ui::CurrentRebuildContext();
    ui::CurrentRebuildContext() = &ctx;
    gr->Rebuild();
    ui::CurrentRebuildContext() = saved;
  }
  // A mask deepens only what is below it, not its own graphic. For a mask inside a mask, the outer
  // graphic has depth 0, the inner one 1, and the inner one's children 2.
  int child_depth = depth + (has_mask ? 1 : 0);
  GameObject::UiWalkState& last = g->uiWalkState();
  // Compares what the children are about to receive, including the depth after this object's mask.
  // If any value differs, all children are visited even without a mark, since their own rectangle
  // or stencil may depend on it.
  const bool handedTheSame = last.valid && last.canvas == canvas && last.sortRoot == sort_root && last.depth == child_depth &&
                             last.rect[0] == r.x && last.rect[1] == r.y && last.rect[2] == r.width && last.rect[3] == r.height &&
                             last.pixelPerfect == pixel_perfect;
  if (!handedTheSame) last = {canvas, sort_root, child_depth, {r.x, r.y, r.width, r.height}, pixel_perfect, true};
  // By index over the live list: a copy cost an allocation per object each frame, and an index
  // stays safe should a rebuild change the hierarchy.
  const auto& children = t->children();
  // With nothing new to hand down, an unmarked child is skipped together with everything below it,
  // so a change deep in the tree has to mark the objects above it as well.
  for (size_t i = 0; i < children.size(); ++i)
    if (Transform* ch = children[i]; IsAlive(ch) && (!handedTheSame || ch->gameObject()->changedMark()))
      RebuildTree(ch, canvas, sort_root, child_depth, r, false, pixel_perfect);
}
}  // namespace

namespace ui {
// Returns a reference to the thread's pointer so that RebuildTree can set and restore it.
const RebuildContext*& CurrentRebuildContext() {
  static thread_local const RebuildContext* ctx = nullptr;
  return ctx;
}
// Matches only the graphic being rebuilt. Another graphic queried during that rebuild gets null
// and must resolve its own canvas and depth.
const RebuildContext* RebuildContextFor(const Graphic* g) {
  const RebuildContext* ctx = CurrentRebuildContext();
  return ctx && ctx->graphic == g ? ctx : nullptr;
}
}  // namespace ui

void RunGraphicRebuilds() {
  // Graphics are drawn by the root canvases they lie under; each tree is walked once.
  auto canvases = ui::State().canvases;
  // Works on a copy because rebuilds may create or destroy canvases, which is also why each is
  // checked for being alive. Nested canvases are skipped here, as the walk from their root reaches
  // them.
  for (Canvas* c : canvases) {
    if (!IsAlive(c) || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    RebuildTree(c->transform(), c, c->transform(), 0, Rect{}, true, c->pixelPerfect);
  }
}

// Asks only the filters on this object and its parents, all of which must accept the point; the
// graphic's own rectangle is not tested here.
bool Graphic::Raycast(Vector2 sp, const Camera* eventCamera) const {
  if (!isActiveAndEnabled()) return false;
  // When a raycast cache has set a context for this graphic, its recorded filters answer instead
  // of the walk.
  if (const ui::FilterContext* ctx = ui::CurrentFilterContext(); ctx && ctx->graphic == this)
    return ctx->cache->EvaluateFilters(ctx->node, sp, eventCamera);
  bool ignore_parent_groups = false;
  for (const Transform* t = transform(); t; t = t->parent()) {
    bool continue_up = true;
    for (const auto& c : t->gameObject()->components()) {
      // Stops the climb after this object: its remaining components are still asked, but filters
      // above an overriding canvas are not.
      if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled() && cv->overrideSorting()) continue_up = false;
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
      if (!filter) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
      if (auto* mb = dynamic_cast<MonoBehaviour*>(c.get()); mb && !mb->isActiveAndEnabled()) continue;
      bool valid = true;
      if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
        // The group that ignores its parents is itself still asked; from then on further groups
        // are skipped. Other filters are not affected: a group higher up can no longer reject the
        // point, but a mask there still can.
        if (!ignore_parent_groups && group->ignoreParentGroups()) {
          ignore_parent_groups = true;
          valid = filter->IsRaycastLocationValid(sp, eventCamera);
        } else if (!ignore_parent_groups) {
          valid = filter->IsRaycastLocationValid(sp, eventCamera);
        }
      } else {
        valid = filter->IsRaycastLocationValid(sp, eventCamera);
      }
      if (!valid) return false;
    }
    if (!continue_up) break;
  }
  return true;
}

Rect Graphic::GetPixelAdjustedRect() const {
  if (!rectTransform()) return {};
  Canvas* c = canvas();
  // During a rebuild the walk's rectangle is returned directly when no snapping is needed. With
  // pixel-perfect on a screen canvas, control falls through to the adjustment below.
  if (const auto* ctx = ui::RebuildContextFor(this);
      ctx && (!c || c->renderMode() == RenderMode::WorldSpace || !ctx->pixelPerfect))
    return Rect{ctx->rect[0], ctx->rect[1], ctx->rect[2], ctx->rect[3]};
  if (!c || c->renderMode() == RenderMode::WorldSpace || c->scaleFactor() == 0 || !c->rootCanvas()->pixelPerfect)
    return rectTransform()->rect();
  return RectTransformUtility::PixelAdjustRect(rectTransform(), c);
}

Vector2 Graphic::PixelAdjustPoint(Vector2 p) const { return RectTransformUtility::PixelAdjustPoint(p, transform(), canvas()); }

// Changes the renderer's colour and leaves color_ alone, so no vertices are rebuilt. Channels
// whose flag is false keep their current value.
void Graphic::CrossFadeColor(const Color& target, float, bool, bool useAlpha, bool useRGB) {
  auto* cr = canvasRenderer();
  Color cur = cr->GetColor();
  Color out = cur;
  if (useRGB) {
    out.r = target.r;
    out.g = target.g;
    out.b = target.b;
  }
  if (useAlpha) out.a = target.a;
  cr->SetColor(out);
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { canvasRenderer()->SetAlpha(alpha); }

// ----------------------------------------------------------------------------- masks

namespace {
std::vector<StencilMaterial::Entry>& StencilEntries() {
  // Never destroyed, as above; each run starts with no stencil materials.
  static RunResetValue<std::vector<StencilMaterial::Entry>, RunResetAtExit::kKept> v;
  return *v;
}
}  // namespace

std::shared_ptr<Material> StencilMaterial::Add(std::shared_ptr<Material> base, int stencilId, StencilOp op,
                                               CompareFunction compare, ColorWriteMask colorWriteMask, int readMask,
                                               int writeMask) {
  // Nothing to change: no stencil reference and full colour writes. The base comes back without an
  // entry, and a later Remove of it finds no match, so callers can pair Add and Remove without
  // checking.
  if ((stencilId <= 0 && colorWriteMask == ColorWriteMask::All) || !base) return base;
  auto& v = StencilEntries();
  for (auto& e : v)
    if (e.base == base && e.stencilId == stencilId && e.op == op && e.compare == compare && e.colorWriteMask == colorWriteMask &&
        e.readMask == readMask && e.writeMask == writeMask) {
      // Equal settings on the same base share one material; each Add must be balanced by one
      // Remove.
      ++e.count;
      return e.custom;
    }
  Entry e;
  e.base = base;
  e.custom = Material::Copy(*base);
  e.custom->SetName("Stencil Id:" + std::to_string(stencilId) + ", Op:" + std::to_string(static_cast<int>(op)) +
                    ", Comp:" + std::to_string(static_cast<int>(compare)) + ", WriteMask:" + std::to_string(writeMask) +
                    ", ReadMask:" + std::to_string(readMask) + ", ColorMask:" + std::to_string(static_cast<int>(colorWriteMask)) +
                    ", Base:" + base->name());
  e.custom->SetInt("_Stencil", stencilId);
  e.custom->SetInt("_StencilOp", static_cast<int>(op));
  e.custom->SetInt("_StencilComp", static_cast<int>(compare));
  e.custom->SetInt("_StencilReadMask", readMask);
  e.custom->SetInt("_StencilWriteMask", writeMask);
  e.custom->SetInt("_ColorMask", static_cast<int>(colorWriteMask));
  e.stencilId = stencilId;
  e.op = op;
  e.compare = compare;
  e.colorWriteMask = colorWriteMask;
  e.readMask = readMask;
  e.writeMask = writeMask;
  e.count = 1;
  v.push_back(e);
  return v.back().custom;
}

void StencilMaterial::Remove(const std::shared_ptr<Material>& custom) {
  if (!custom) return;
  auto& v = StencilEntries();
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->custom == custom) {
      // The entry goes when its last user leaves: a count of 2 drops to 1 and stays, 1 drops to 0
      // and is erased. Holders of the shared pointer keep the material itself alive.
      if (--it->count <= 0) v.erase(it);
      return;
    }
}

void StencilMaterial::ClearAll() { StencilEntries().clear(); }
const std::vector<StencilMaterial::Entry>& StencilMaterial::entries() { return StencilEntries(); }

// Climbs to the canvas where mask counting ends: the first enabled one that is a root or overrides
// sorting. If none is, the highest enabled canvas found is returned, or null when there is none.
Transform* MaskUtilities::FindRootSortOverrideCanvas(const Transform* start) {
  const Transform* found = nullptr;
  for (const Transform* t = start; t; t = t->parent()) {
    auto* c = t->gameObject()->GetComponent<Canvas>();
    if (c && c->enabled()) {
      found = t;
      if (c->isRootCanvas() || c->overrideSorting()) break;
    }
  }
  return const_cast<Transform*>(found);
}

// Counts enabled masks on the parents, up to and including `stopAfter`; a mask on `transform`
// itself is not counted. For canvas > mask A > mask B > image, the image gets 2, B gets 1 and A
// gets 0.
int MaskUtilities::GetStencilDepth(const Transform* transform, const Transform* stopAfter) {
  int depth = 0;
  if (!transform || transform == stopAfter) return 0;
  for (const Transform* t = transform->parent(); t; t = t->parent()) {
    // Counted before the stop test, so a mask on the same object as the canvas applies to its
    // children.
    if (auto* m = t->gameObject()->GetComponent<Mask>(); m && m->MaskEnabled()) ++depth;
    if (t == stopAfter) break;
  }
  return depth;
}

std::shared_ptr<Material> MaskableGraphic::GetModifiedMaterial(std::shared_ptr<Material> base) {
  auto to_use = base;
  stencil_depth_ = 0;
  if (const auto* ctx = ui::RebuildContextFor(this); ctx && maskable_) {
    stencil_depth_ = ctx->stencilDepth;
  } else if (maskable_) {
    Transform* root = MaskUtilities::FindRootSortOverrideCanvas(transform());
    stencil_depth_ = MaskUtilities::GetStencilDepth(transform(), root);
  }
  // A mask's own graphic is handled by the mask (the mask is a later modifier on the object).
  for (const auto& c : gameObject()->components())
    if ((ui::KindOf(c.get()) & ui::kMask) && static_cast<Mask*>(c.get())->IsActive()) stencil_depth_ = 0;
  // The old material is released only after the new one is acquired. With unchanged settings the
  // count goes 1, 2, 1 and the entry survives; releasing first would erase it and force a new
  // copy.
  auto old = mask_material_;
  mask_material_ = nullptr;
  if (stencil_depth_ > 0) {
    // Sets one bit per enclosing mask: depth 2 gives (1 << 2) - 1 = 3, so pixels pass only where
    // both masks have written. The write mask of 0 leaves the stencil untouched.
    int ref = (1 << stencil_depth_) - 1;
    mask_material_ = StencilMaterial::Add(to_use, ref, StencilOp::Keep, CompareFunction::Equal, ColorWriteMask::All, ref, 0);
    to_use = mask_material_;
  }
  StencilMaterial::Remove(old);
  return to_use;
}

std::shared_ptr<Material> Mask::GetModifiedMaterial(std::shared_ptr<Material> base) {
  if (!MaskEnabled()) return base;
  int depth = 0;
  // The context belongs to the mask's graphic, not to the mask, which is a modifier running inside
  // that graphic's rebuild.
  if (const auto* ctx = ui::RebuildContextFor(graphic())) {
    depth = ctx->stencilDepth;
  } else {
    Transform* root = MaskUtilities::FindRootSortOverrideCanvas(transform());
    depth = MaskUtilities::GetStencilDepth(transform(), root);
  }
  if (depth >= 8) return base;  // the stencil buffer has eight bits
  int bit = 1 << depth;
  auto old = mask_material_;
  // With the graphic hidden its colour is not written, but it is still drawn so that it can fill
  // the stencil.
  ColorWriteMask cw = showMaskGraphic_ ? ColorWriteMask::All : ColorWriteMask::None;
  // The outermost mask writes 1 unconditionally. Deeper ones first require all outer bits, then
  // add their own: at depth 2, bit = 4, the test reads with mask 3 and the value written is 7,
  // which is what children at depth 3 compare against.
  if (depth == 0)
    mask_material_ = StencilMaterial::Add(base, 1, StencilOp::Replace, CompareFunction::Always, cw);
  else
    mask_material_ =
        StencilMaterial::Add(base, bit | (bit - 1), StencilOp::Replace, CompareFunction::Equal, cw, bit - 1, bit | (bit - 1));
  StencilMaterial::Remove(old);
  auto* cr = graphic()->canvasRenderer();
  cr->hasPopInstruction = true;
  cr->popMaterialCount = 1;
  return mask_material_;
}

// Tests the rectangle only, not the shape of the mask's graphic. A disabled mask lets the point
// through.
bool Mask::IsRaycastLocationValid(Vector2 sp, const Camera* cam) const {
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, cam);
}

namespace {
// Switching a mask changes the stencil depth of the graphics under it, so their materials must be
// made again.
void DirtyMaterialsBelow(GameObject* g) {
  for (Graphic* gr : g->GetComponentsInChildren<Graphic>(true)) gr->SetMaterialDirty();
}
}  // namespace

void Mask::OnEnable() { DirtyMaterialsBelow(gameObject()); }
void Mask::OnDisable() {
  DirtyMaterialsBelow(gameObject());
  // Gives back this mask's share of the stencil material; clearing the pointer keeps a later
  // update from releasing it twice.
  StencilMaterial::Remove(mask_material_);
  mask_material_ = nullptr;
  if (auto* g = graphic()) {
    g->canvasRenderer()->hasPopInstruction = false;
    g->canvasRenderer()->popMaterialCount = 0;
  }
}

bool RectMask2D::IsRaycastLocationValid(Vector2 sp, const Camera* cam) const {
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, cam);
}

// UpdateGeometry applies only enabled effects, so switching one either way needs new vertices. An
// effect on an object without a graphic does nothing.
void BaseMeshEffect::OnEnable() {
  if (auto* g = graphic()) g->SetVerticesDirty();
}
void BaseMeshEffect::OnDisable() {
  if (auto* g = graphic()) g->SetVerticesDirty();
}

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

}  // namespace engine
