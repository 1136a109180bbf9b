#pragma once
// Stand-in for the 2D character runtime: a layered portrait whose drawables are engine mesh
// renderers. Nothing deforms (no mesh is moved by a parameter); what a portrait would show is
// recorded so tests and the UI dump can read it.
//
// - `Model` (on the portrait's root): parameters (id, minimum, maximum, default, value) and parts
//   (id, opacity). Clips animate it through the properties "parameter/<id>" (clamped to the
//   parameter's range) and "part/<id>" (the part's opacity) on the root (binding path "").
//   Expressions and physics rigs are recorded names only: they never move a parameter.
// - `Drawable` (one per child object): id, part, render order, vertex positions in model space.
// - `DrawableRenderer` (beside each drawable): a mesh renderer whose bounds are the drawable's
//   vertices; colour; the material the caller gives (one of the runtime's standard materials,
//   made with `CreateStandardMaterial`). Its shown opacity = the render controller's opacity x
//   its part's opacity x the drawable's opacity, worked out again when it is told
//   (`OnModelOpacityDidChange`).
// - `RenderController` (on the root): opacity, sorting order and sorting layer; a renderer's
//   sorting order is the controller's plus its drawable's render order. Changing the opacity
//   tells every renderer.
// After each animation pass (the model's LateUpdate, after the animators of the frame) the model
// tells its renderers and records the parameter values, the shown opacities and the sorting
// orders; the dump line shows that record.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/math.h"
#include "engine/records.h"
#include "engine/render/renderers.h"
#include "engine/transform.h"
#include "engine/ui/material.h"

namespace sdk::portrait {

class RenderController;
class DrawableRenderer;

struct Parameter {
  std::string id;
  float minimum = 0;
  float maximum = 1;
  float defaultValue = 0;
  float value = 0;
  ENGINE_RECORD(Parameter, id, minimum, maximum, defaultValue, value)
};

struct Part {
  std::string id;
  float opacity = 1;
  ENGINE_RECORD(Part, id, opacity)
};

class Model : public engine::MonoBehaviour, public engine::IAnimatable {
 public:
  static constexpr std::string_view kParameterPrefix = "parameter/";
  static constexpr std::string_view kPartPrefix = "part/";

  Model();
  Model(const Model& o) = default;

  // Adds a parameter at its default value (clamped to its range).
  Parameter& AddParameter(std::string id, float minimum, float maximum, float defaultValue);
  Part& AddPart(std::string id, float opacity = 1);
  Parameter* FindParameter(const std::string& id);
  const Parameter* FindParameter(const std::string& id) const;
  Part* FindPart(const std::string& id);
  const Part* FindPart(const std::string& id) const;
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<Part>& parts() const { return parts_; }
  // Clamped to the parameter's range; false for an unknown id.
  bool SetParameterValue(const std::string& id, float value);
  bool SetPartOpacity(const std::string& id, float opacity);

  // Recorded names; a portrait's look does not change with them.
  std::vector<std::string> expressions;
  std::string physicsRig;

  // The drawables under the root, in hierarchy order.
  std::vector<engine::GameObject*> DrawableObjects() const;
  std::vector<DrawableRenderer*> Renderers() const;

  bool SetAnimatedFloat(std::string_view property, float value) override;
  bool GetAnimatedFloat(std::string_view property, float& out) const override;

  // What the latest animation pass left.
  struct RecordedDrawable {
    std::string id;
    float opacity = 1;
    int32_t sortingOrder = 0;
  };
  struct Record {
    int64_t frame = -1;
    std::vector<std::pair<std::string, float>> parameters;
    std::vector<RecordedDrawable> drawables;
  };
  const Record& record() const { return record_; }
  // Tells the renderers and records; the model's LateUpdate calls it once per frame.
  void RecordState();
  std::string Describe() const;

  void LateUpdate() override { RecordState(); }

 private:
  std::vector<Parameter> parameters_;
  std::vector<Part> parts_;
  Record record_;
};

class Drawable : public engine::Component {
 public:
  Drawable() = default;
  Drawable(const Drawable&) = default;
  std::string id;
  std::string partId;  // empty: belongs to no part (its part opacity counts as 1)
  int32_t renderOrder = 0;
  float opacity = 1;
  std::vector<engine::Vector3> vertexPositions;  // model space
  ENGINE_RECORD(Drawable, id, partId, renderOrder, opacity, vertexPositions)
};

class DrawableRenderer : public engine::MeshRenderer {
 public:
  DrawableRenderer() = default;
  DrawableRenderer(const DrawableRenderer&) = default;

  engine::Color color = engine::Color::white();
  float opacity() const { return opacity_; }
  // Works the shown opacity out again from the controller, the part and the drawable.
  void OnModelOpacityDidChange();
  // The controller's sorting order plus the drawable's render order, and its sorting layer.
  void OnControllerSortingDidChange();
  // The drawable's vertices carried from model space into world space.
  engine::Bounds bounds() const override;

 private:
  float opacity_ = 1;
};

class RenderController : public engine::MonoBehaviour {
 public:
  RenderController() = default;
  RenderController(const RenderController&) = default;

  float Opacity() const { return opacity_; }
  void SetOpacity(float v);
  int32_t SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int32_t v);
  const std::string& SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(std::string name);
  std::vector<DrawableRenderer*> Renderers() const;

 private:
  float opacity_ = 1;
  int32_t sortingOrder_ = 0;
  std::string sortingLayer_ = "Default";
};

// Registers the runtime's component types for object trees described by data
// (engine::ComponentTypes): "PortraitModel" (parameters, parts, expressions, physicsRig),
// "PortraitDrawable" (id, partId, renderOrder, opacity, vertexPositions),
// "PortraitDrawableRenderer" (materials, color) and "PortraitRenderController" (opacity,
// sortingOrder, sortingLayer). Calling it again changes nothing.
void InstallComponentTypes();

// The stencil property every standard material of the runtime carries.
inline constexpr const char* kStencilRefProperty = "_StencilRef";
// One of the runtime's standard materials under the caller's name, with the stencil property
// at 0.
std::shared_ptr<engine::Material> CreateStandardMaterial(const std::string& name);
// A material's name without the suffix the engine gives instanced copies (" (Instance)").
std::string BaseMaterialName(const std::string& name);

}  // namespace sdk::portrait
