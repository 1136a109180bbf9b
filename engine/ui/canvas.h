#pragma once
// Canvases (the roots that UI graphics are drawn under), canvas scalers, canvas groups and the
// rect-transform helpers that convert between screen points and rectangles.
//
// Screen points are in pixels with the origin at the bottom-left corner of the screen. A root
// canvas in overlay mode is placed over the screen: its rect has the screen's size divided by
// the scale factor, its pivot at the centre and its world position at the screen's centre, so
// that world units are screen pixels. In camera mode it is placed `planeDistance` in front of
// its camera and scaled so that it fills the camera's view.
#include <string>
#include <vector>

#include "engine/transform.h"
#include "engine/math.h"
#include "engine/camera/camera.h"

namespace engine {

class Graphic;

// Sorting layers by name. The value of a layer is its place in the list (drawn in ascending
// order); the id of a name never changes within a process.
class SortingLayer {
 public:
  // The layers of every engine run: "Default", "Popup", "FrontPopup", "Modal", "Front".
  static const std::vector<std::string>& layers();
  // Replaces the list (a project's own order); "Default" is kept first when missing.
  static void SetLayers(std::vector<std::string> names);
  static int NameToID(const std::string& name);
  static std::string IDToName(int id);
  // The place of the layer in the list; 0 (as "Default") for an unknown layer.
  static int GetLayerValueFromID(int id);
  static int GetLayerValueFromName(const std::string& name);
  static bool IsValid(int id);
};

// Raised for every component that may veto a pointer hit on the graphics at or below it.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
 public:
  Canvas();
  Canvas(const Canvas& o);
  ~Canvas() override;

  RenderMode renderMode() const { return render_mode_; }
  void SetRenderMode(RenderMode m) {
    render_mode_ = m;
    UpdatePlacement();
  }
  Camera* worldCamera() const { return world_camera_.get(); }
  void SetWorldCamera(Camera* c) {
    world_camera_ = c;
    UpdatePlacement();
  }
  float planeDistance() const { return plane_distance_; }
  void SetPlaneDistance(float d) {
    plane_distance_ = d;
    UpdatePlacement();
  }

  // The sorting of this canvas: its own when it is a root or overrides sorting, otherwise the
  // sorting of the canvas it is nested in.
  const std::string& sortingLayerName() const;
  void SetSortingLayerName(const std::string& name);
  int sortingLayerID() const;
  void SetSortingLayerID(int id);
  int sortingOrder() const;
  void SetSortingOrder(int order) { sorting_order_ = order; }
  // The values set on this canvas itself, whatever it inherits.
  int ownSortingOrder() const { return sorting_order_; }
  int ownSortingLayerID() const { return sorting_layer_id_; }
  bool overrideSorting() const { return override_sorting_; }
  void SetOverrideSorting(bool v);
  bool pixelPerfect = false;
  int targetDisplay = 0;

  float scaleFactor() const;
  void SetScaleFactor(float f);
  float referencePixelsPerUnit() const { return reference_pixels_per_unit_; }
  void SetReferencePixelsPerUnit(float v) { reference_pixels_per_unit_ = v; }

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The canvas that decides this canvas's sorting (a root or an overriding canvas).
  const Canvas* sortingCanvas() const;
  // The canvas this one is nested in, or null.
  Canvas* parentCanvas() const;
  // The camera events on this canvas are seen through: null for overlay canvases; the world
  // camera, or the main camera when none is set, otherwise.
  Camera* eventCamera() const;
  Vector2 renderingDisplaySize() const;
  RectTransform* rectTransform() const;

  // Places a root canvas over the screen (overlay) or in front of its camera; nothing for
  // nested and world-space canvases. Runs every frame before the rebuild pass.
  void UpdatePlacement();
  // Runs the layout and rebuild pass now.
  static void ForceUpdateCanvases();
  // Enabled graphics whose nearest enabled canvas is `canvas`, in hierarchy order.
  static std::vector<Graphic*> GetGraphicsForCanvas(const Canvas* canvas);

 private:
  RenderMode render_mode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> world_camera_;
  float plane_distance_ = 100.0f;
  int sorting_layer_id_ = 0;
  int sorting_order_ = 0;
  bool override_sorting_ = false;
  float scale_factor_ = 1.0f;
  float reference_pixels_per_unit_ = 100.0f;
};

// Scales the root canvas on its object to the screen (a scaler on a nested canvas does nothing;
// nested canvases take their root's scale). Checked when enabled and every frame, so a new screen
// size is taken in the frame it comes:
//   ConstantPixelSize    the canvas scale is `scaleFactor`
//   ScaleWithScreenSize  a layout made for `referenceResolution` is scaled to the screen by
//     MatchWidthOrHeight  the width's ratio, the height's, or in between (`matchWidthOrHeight`
//                         0..1, blended in log space: halving one side and doubling the other
//                         cancel out)
//     Expand              the smaller ratio: the canvas is at least the reference size on both
//                         axes, so a layout of that size lies wholly on the screen
//     Shrink              the larger ratio: the canvas is at most the reference size
//   ConstantPhysicalSize the screen's dots per inch (`fallbackScreenDPI` when it reports none)
//                         over the points of `physicalUnit`; sprites count `defaultSpriteDPI`
// The canvas's reference pixels per unit is `referencePixelsPerUnit` (times the unit's points over
// the sprites' dots per inch for a physical size).
class CanvasScaler : public MonoBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;
  float referencePixelsPerUnit = 100.0f;
  Unit physicalUnit = Unit::Points;
  float fallbackScreenDPI = 96.0f;
  float defaultSpriteDPI = 96.0f;

  // The scale this scaler gives for a screen of the given size (1 for a reference resolution
  // without area); a physical size reads the screen's dots per inch.
  float ComputeScale(Vector2 screen) const;
  // The reference pixels per unit it hands its canvas.
  float ComputeReferencePixelsPerUnit() const;
  // Applies the scale and reference pixels per unit to the canvas on this object.
  void Handle();
  void OnEnable() override { Handle(); }
  void Update() override { Handle(); }
  // A disabled scaler leaves its canvas at scale 1 and 100 reference pixels per unit.
  void OnDisable() override;
};

// Fades and blocks a subtree: alpha multiplies into every graphic below; blocks-raycasts off
// lets pointer hits pass through; interactable off makes selectables below non-interactable.
class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
 public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup& o)
      : Behaviour(o), alpha_(o.alpha_), blocks_raycasts_(o.blocks_raycasts_), interactable_(o.interactable_),
        ignore_parent_groups_(o.ignore_parent_groups_) {}

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = mathf::Clamp01(a); }
  bool blocksRaycasts() const { return blocks_raycasts_; }
  void SetBlocksRaycasts(bool v) { blocks_raycasts_ = v; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  bool ignoreParentGroups() const { return ignore_parent_groups_; }
  void SetIgnoreParentGroups(bool v) { ignore_parent_groups_ = v; }

  bool IsRaycastLocationValid(Vector2, const Camera*) const override { return blocks_raycasts_; }

  // Through nested enabled groups from `obj` upward (stopping after a group that ignores its
  // parents): the product of alphas, and whether all of them are interactable / block rays.
  static float EffectiveAlpha(const GameObject* obj);
  static bool EffectiveInteractable(const GameObject* obj);
  static bool EffectiveBlocksRaycasts(const GameObject* obj);

 protected:
 private:
  float alpha_ = 1.0f;
  bool blocks_raycasts_ = true;
  bool interactable_ = true;
  bool ignore_parent_groups_ = false;
};

class RectTransformUtility {
 public:
  // The ray a screen point makes: through the camera, or straight into the screen (from z =
  // -100 along +z) without one.
  static Ray ScreenPointToRay(const Camera* cam, Vector2 screenPoint);
  // The point of the rectangle's plane under a screen point, in the rectangle's local space;
  // false when the ray misses the plane (parallel to it, or the plane is behind).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                 Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                 Vector3& worldPoint);
  // The same through a camera's projection taken beforehand, for many points in one frame.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const CameraProjection& cam,
                                                 Vector3& worldPoint);
  // Whether the screen point lies inside the rectangle (padding: left, bottom, right, top
  // shrinks it).
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                           Vector4 padding = {});
  static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& world);
  // The rectangle's bounds on the screen (the box of its four corners).
  static Rect ScreenRect(const RectTransform* rect, const Camera* cam);
  static Vector2 PixelAdjustPoint(Vector2 point, const Transform* elementTransform, const Canvas* canvas);
  static Rect PixelAdjustRect(const RectTransform* rect, const Canvas* canvas);
  // Stretches the rectangle over its parent: anchors (0, 0)-(1, 1), offsets zero.
  static void StretchToParent(RectTransform* rect);
};

}  // namespace engine
