#pragma once
// UI graphics: the components that draw into a canvas. Nothing is rasterised; each graphic
// builds its mesh (vertices with position, colour and uv, and triangles) in the rebuild pass,
// and the mesh, the material it draws with and its colours can be read back.
//
// Rebuild pass (every frame, after LateUpdate, from the PreRender hook; or Canvas::
// ForceUpdateCanvases): root canvases are placed, then every graphic on an active object whose
// vertices are dirty, or whose rectangle changed since its last build, fills a VertexHelper
// through OnPopulateMesh, then every enabled mesh modifier on its object changes the vertices
// (in component order); a graphic whose material is dirty takes its material through every
// enabled material modifier on its object (in component order).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/material.h"
#include "engine/ui/texture.h"

namespace engine {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 FromColor(const Color& c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct UIVertex {
  Vector3 position;
  Vector3 normal{0, 0, -1};
  Vector4 tangent{1, 0, 0, -1};
  Color32 color{255, 255, 255, 255};
  Vector2 uv0;
  Vector2 uv1;
  static UIVertex simpleVert() { return {}; }
};

// A built mesh: what the canvas renderer of a graphic holds, and the shape a mesh filter or a
// skinned renderer draws. Models of the fixtures carry a name and bounds without vertices.
struct Mesh {
  std::string name;
  std::vector<UIVertex> vertices;
  std::vector<int> indices;  // triangles, three per triangle
  Bounds bounds;             // local space
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  int vertexCount() const { return static_cast<int>(vertices.size()); }
  // Bounds of the vertex positions (unchanged when there are none).
  void RecalculateBounds() {
    if (vertices.empty()) return;
    Bounds b(vertices[0].position, Vector3::zero());
    for (const auto& v : vertices) b.Encapsulate(v.position);
    bounds = b;
  }
};

// Builds a mesh vertex by vertex; mesh modifiers read and replace its stream.
class VertexHelper {
 public:
  VertexHelper() = default;
  explicit VertexHelper(const Mesh& m) : verts_(m.vertices), indices_(m.indices) {}
  void Clear() {
    verts_.clear();
    indices_.clear();
  }
  int currentVertCount() const { return static_cast<int>(verts_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }
  void AddVert(const Vector3& position, Color32 color, Vector2 uv0, Vector2 uv1 = {}, Vector3 normal = {0, 0, -1},
               Vector4 tangent = {1, 0, 0, -1});
  void AddVert(const UIVertex& v) { verts_.push_back(v); }
  void AddTriangle(int i0, int i1, int i2);
  // Four vertices (bottom-left, top-left, top-right, bottom-right) and triangles (0, 1, 2),
  // (2, 3, 0) relative to the first.
  void AddUIVertexQuad(const UIVertex quad[4]);
  void PopulateUIVertex(UIVertex& v, int i) const { v = verts_.at(static_cast<size_t>(i)); }
  void SetUIVertex(const UIVertex& v, int i) { verts_.at(static_cast<size_t>(i)) = v; }
  // The triangle stream: three vertices per triangle, in index order.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  // Replaces the contents with a triangle stream (every three vertices one triangle).
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  // Replaces the contents with vertices and indices.
  void AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices);
  void FillMesh(Mesh& m) const;
  const std::vector<UIVertex>& vertices() const { return verts_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> verts_;
  std::vector<int> indices_;
};

class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class IMaterialModifier {
 public:
  virtual ~IMaterialModifier() = default;
  virtual std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> baseMaterial) = 0;
};

// What the canvas holds for one graphic: its mesh, its materials and a tint of its own that
// colour transitions and cross-fades set.
class CanvasRenderer : public Component {
 public:
  CanvasRenderer() = default;
  CanvasRenderer(const CanvasRenderer& o)
      : Component(o), cull(o.cull), hasPopInstruction(o.hasPopInstruction), popMaterialCount(o.popMaterialCount),
        color_(o.color_), materials_(o.materials_), texture_(o.texture_), mesh_(o.mesh_) {}
  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float GetAlpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  // The alpha of the enclosing canvas groups (their product).
  float GetInheritedAlpha() const;
  bool cull = false;
  bool hasPopInstruction = false;
  int popMaterialCount = 0;
  int materialCount() const { return static_cast<int>(materials_.size()); }
  void SetMaterialCount(int n) { materials_.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  void SetMaterial(std::shared_ptr<Material> m, int index = 0);
  std::shared_ptr<Material> GetMaterial(int index = 0) const;
  void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  void SetMesh(const Mesh& m) { mesh_ = m; }
  void SetMesh(Mesh&& m) { mesh_ = std::move(m); }
  const Mesh& GetMesh() const { return mesh_; }
  void Clear() {
    mesh_.Clear();
    materials_.clear();
    texture_.reset();
  }

 private:
  Color color_ = Color::white();
  std::vector<std::shared_ptr<Material>> materials_;
  std::shared_ptr<Texture> texture_;
  Mesh mesh_;
};

// Base of UI components: a behaviour whose IsActive means active and enabled.
class UIBehaviour : public MonoBehaviour {
 public:
  UIBehaviour() = default;
  UIBehaviour(const UIBehaviour& o) : MonoBehaviour(o) {}
  virtual bool IsActive() const { return isActiveAndEnabled(); }
  RectTransform* rectTransform() const;
};

class Graphic : public UIBehaviour {
 public:
  Graphic();
  Graphic(const Graphic& o);
  ~Graphic() override;

  Color color() const { return color_; }
  virtual void SetColor(const Color& c);
  bool raycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool v) { raycast_target_ = v; }
  // Extra margin of the hit area (left, bottom, right, top); positive values shrink it.
  Vector4 raycastPadding() const { return raycast_padding_; }
  void SetRaycastPadding(Vector4 p) { raycast_padding_ = p; }

  // The material set on the graphic, or its default material.
  virtual std::shared_ptr<Material> material() const;
  virtual void SetMaterial(std::shared_ptr<Material> m);
  virtual std::shared_ptr<Material> defaultMaterial() const { return defaultGraphicMaterial(); }
  // The material after the material modifiers of the last rebuild (the plain material before
  // the first one).
  std::shared_ptr<Material> materialForRendering() const;
  virtual std::shared_ptr<Texture> mainTexture() const;
  // The shared "UI/Default" material of the running engine.
  static std::shared_ptr<Material> defaultGraphicMaterial();

  Canvas* canvas() const;
  CanvasRenderer* canvasRenderer() const;
  // Order among the graphics of its canvas (0 first drawn); -1 when not drawn.
  int depth() const;

  void SetAllDirty();
  virtual void SetLayoutDirty() {
    layout_dirty_ = true;
    MarkObjectChanged();
  }
  virtual void SetVerticesDirty() {
    vertices_dirty_ = true;
    MarkObjectChanged();
  }
  virtual void SetMaterialDirty() {
    material_dirty_ = true;
    MarkObjectChanged();
  }
  bool verticesDirty() const { return vertices_dirty_; }
  bool materialDirty() const { return material_dirty_; }
  // Builds what is dirty now (the rebuild pass calls it).
  void Rebuild();
  // Builds everything now, dirty or not.
  void ForceRebuild();
  // The mesh of the last rebuild.
  const Mesh& mesh() const;

  // Whether a pointer at the screen point hits this graphic, given that it lies inside the
  // rectangle: every enabled raycast filter on this object and its parents may veto (canvas
  // groups up to one that ignores its parents; the walk stops at a canvas that overrides
  // sorting).
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
  Rect GetPixelAdjustedRect() const;
  Vector2 PixelAdjustPoint(Vector2 point) const;
  virtual void SetNativeSize() {}

  // Colour and alpha fades land at once (nothing is drawn between frames); the tint goes to
  // the canvas renderer, so the graphic's own colour stays.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  void OnEnable() override;
  void OnDisable() override;

  // Every graphic of the running engine (enabled or not), in creation order.
  static const std::vector<Graphic*>& allGraphics();

 protected:
  // Builds the mesh: by default one quad over the pixel-adjusted rectangle in the colour, with
  // uvs (0,0), (0,1), (1,1), (1,0).
  virtual void OnPopulateMesh(VertexHelper& vh);
  virtual void UpdateMaterial();
  virtual void UpdateGeometry();
  Color color_ = Color::white();
  std::shared_ptr<Material> material_;

 private:
  friend void RunGraphicRebuilds();
  void CollectModifiers();
  // The rebuild pass visits only what changed: a dirty graphic marks its object.
  void MarkObjectChanged();
  bool raycast_target_ = true;
  Vector4 raycast_padding_;
  mutable Ref<CanvasRenderer> renderer_;
  struct Modifier {
    Ref<Component> component;
    Behaviour* behaviour;  // null when the modifier is no behaviour
    IMeshModifier* mesh;
    IMaterialModifier* material;
  };
  std::vector<Modifier> mesh_modifiers_, material_modifiers_;
  uint64_t modifiers_signature_ = 0;
  bool layout_dirty_ = true, vertices_dirty_ = true, material_dirty_ = true;
  Rect last_rect_{-1, -1, -1, -1};
  std::shared_ptr<Material> material_for_rendering_;
};

// A graphic that masks take into account (its material gets the stencil of enclosing masks).
class MaskableGraphic : public Graphic, public IMaterialModifier {
 public:
  MaskableGraphic() = default;
  MaskableGraphic(const MaskableGraphic& o) : Graphic(o), maskable_(o.maskable_) {}
  bool maskable() const { return maskable_; }
  void SetMaskable(bool v) {
    maskable_ = v;
    SetMaterialDirty();
  }
  // With active masks above it: a stencil material for the enclosing depth; else the base.
  std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> baseMaterial) override;
  int stencilDepth() const { return stencil_depth_; }

 private:
  bool maskable_ = true;
  int stencil_depth_ = 0;
  std::shared_ptr<Material> mask_material_;
};

enum class StencilOp { Keep = 0, Zero = 1, Replace = 2, IncrementSaturate = 3, DecrementSaturate = 4, Invert = 5 };
enum class CompareFunction {
  Disabled = 0,
  Never = 1,
  Less = 2,
  Equal = 3,
  LessEqual = 4,
  Greater = 5,
  NotEqual = 6,
  GreaterEqual = 7,
  Always = 8
};
enum class ColorWriteMask { None = 0, Alpha = 1, Blue = 2, Green = 4, Red = 8, All = 15 };

// The cache of stencil materials: one material per base material and stencil setting, counted
// by its users. The setting is recorded in the material's properties "_Stencil", "_StencilOp",
// "_StencilComp", "_StencilReadMask", "_StencilWriteMask" and "_ColorMask".
class StencilMaterial {
 public:
  struct Entry {
    std::shared_ptr<Material> base, custom;
    int stencilId = 0;
    StencilOp op = StencilOp::Keep;
    CompareFunction compare = CompareFunction::Always;
    ColorWriteMask colorWriteMask = ColorWriteMask::All;
    int readMask = 255, writeMask = 255;
    int count = 0;
  };
  static std::shared_ptr<Material> Add(std::shared_ptr<Material> base, int stencilId, StencilOp op, CompareFunction compare,
                                       ColorWriteMask colorWriteMask, int readMask = 255, int writeMask = 255);
  static void Remove(const std::shared_ptr<Material>& custom);
  static void ClearAll();
  static const std::vector<Entry>& entries();
};

class MaskUtilities {
 public:
  // Active and enabled masks enclosing `transform` (its own object excluded), counted up to
  // and including `stopAfter` (or to the root canvas).
  static int GetStencilDepth(const Transform* transform, const Transform* stopAfter);
  static Transform* FindRootSortOverrideCanvas(const Transform* start);
};

// Masks the graphics below it to the graphic on its object (stencil). Pointer hits below it
// count only inside its rectangle.
class Mask : public UIBehaviour, public IMaterialModifier, public ICanvasRaycastFilter {
 public:
  Mask() = default;
  Mask(const Mask& o) : UIBehaviour(o), showMaskGraphic_(o.showMaskGraphic_) {}
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }
  Graphic* graphic() const;
  bool MaskEnabled() const { return IsActive() && graphic() != nullptr; }
  std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> baseMaterial) override;
  bool IsRaycastLocationValid(Vector2 sp, const Camera* cam) const override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool showMaskGraphic_ = true;
  std::shared_ptr<Material> mask_material_;
};

// Clips the graphics below it to its rectangle; pointer hits below it count only inside.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  RectMask2D() = default;
  RectMask2D(const RectMask2D& o) : UIBehaviour(o) {}
  bool IsRaycastLocationValid(Vector2 sp, const Camera* cam) const override;
};

// Base of mesh modifiers: marks the graphic's vertices dirty when enabled or disabled.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
 public:
  BaseMeshEffect() = default;
  BaseMeshEffect(const BaseMeshEffect& o) : UIBehaviour(o) {}
  Graphic* graphic() const;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
