/*
 * Holds the parameters and parts of a portrait model and works out how its drawables are shown.
 * Animation writes values into the Model by property name; renderers combine part, drawable and
 * controller values into their own opacity and sorting order. Changes on a RenderController are
 * pushed to the renderers below it at once, while a part's opacity reaches them when RecordState
 * or SetOpacity next refreshes them. RecordState also takes the snapshot that Describe prints.
 */
#include "sdk/portrait/portrait.h"

#include <algorithm>
#include <charconv>

#include "engine/component_describer.h"
#include "engine/component_types.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"

namespace sdk::portrait {

namespace {

constexpr std::string_view kInstanceSuffix = " (Instance)";

// Gives the shortest text that reads back as the same float, so 0.1f prints as "0.1" and not as a
// long run of digits.
std::string Num(float v) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

void RegisterDescribers() {
  // Each Model constructor comes through here; the flag keeps the describer from being registered
  // again.
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::RegisterComponentDescriber<Model>([](const Model& m) { return m.Describe(); });
}

const Drawable* DrawableOf(const engine::Component& c) { return c.GetComponent<Drawable>(); }

}  // namespace

// ---- model -------------------------------------------------------------------------------------

Model::Model() { RegisterDescribers(); }

Parameter& Model::AddParameter(std::string id, float minimum, float maximum, float defaultValue) {
  Parameter p;
  p.id = std::move(id);
  p.minimum = minimum;
  // A maximum below the minimum is raised to it, because std::clamp needs ordered bounds. With 10
  // and 5 the range becomes 10 to 10, and a default of 7 becomes 10.
  p.maximum = std::max(minimum, maximum);
  p.defaultValue = std::clamp(defaultValue, p.minimum, p.maximum);
  p.value = p.defaultValue;
  parameters_.push_back(std::move(p));
  return parameters_.back();
}

Part& Model::AddPart(std::string id, float opacity) {
  parts_.push_back(Part{std::move(id), opacity});
  return parts_.back();
}

// The first match wins, so a second parameter added under the same id cannot be reached by id.
Parameter* Model::FindParameter(const std::string& id) {
  for (auto& p : parameters_)
    if (p.id == id) return &p;
  return nullptr;
}
// Casting const away is acceptable here because the other overload only searches.
const Parameter* Model::FindParameter(const std::string& id) const { return const_cast<Model*>(this)->FindParameter(id); }

Part* Model::FindPart(const std::string& id) {
  for (auto& p : parts_)
    if (p.id == id) return &p;
  return nullptr;
}
const Part* Model::FindPart(const std::string& id) const { return const_cast<Model*>(this)->FindPart(id); }

bool Model::SetParameterValue(const std::string& id, float value) {
  Parameter* p = FindParameter(id);
  if (!p) return false;
  p->value = std::clamp(value, p->minimum, p->maximum);
  return true;
}

bool Model::SetPartOpacity(const std::string& id, float opacity) {
  Part* p = FindPart(id);
  if (!p) return false;
  // Stored as given, without the clamping that parameters get, and the renderers are not told.
  p->opacity = opacity;
  return true;
}

// A property is a prefix followed by the id, and whatever follows the prefix is looked up as it
// stands. An unknown prefix or id returns false and changes nothing.
bool Model::SetAnimatedFloat(std::string_view property, float value) {
  if (property.starts_with(kParameterPrefix))
    return SetParameterValue(std::string(property.substr(kParameterPrefix.size())), value);
  if (property.starts_with(kPartPrefix)) return SetPartOpacity(std::string(property.substr(kPartPrefix.size())), value);
  return false;
}

// When the result is false, the output argument keeps the value it had.
bool Model::GetAnimatedFloat(std::string_view property, float& out) const {
  if (property.starts_with(kParameterPrefix)) {
    const Parameter* p = FindParameter(std::string(property.substr(kParameterPrefix.size())));
    if (!p) return false;
    out = p->value;
    return true;
  }
  if (property.starts_with(kPartPrefix)) {
    const Part* p = FindPart(std::string(property.substr(kPartPrefix.size())));
    if (!p) return false;
    out = p->opacity;
    return true;
  }
  return false;
}

std::vector<engine::GameObject*> Model::DrawableObjects() const {
  std::vector<engine::GameObject*> out;
  for (Drawable* d : gameObject()->GetComponentsInChildren<Drawable>(true)) out.push_back(d->gameObject());
  return out;
}

std::vector<DrawableRenderer*> Model::Renderers() const { return gameObject()->GetComponentsInChildren<DrawableRenderer>(true); }

void Model::RecordState() {
  record_ = Record{};
  record_.frame = engine::Time::frameCount();
  for (const auto& p : parameters_) record_.parameters.emplace_back(p.id, p.value);
  for (DrawableRenderer* r : Renderers()) {
    // Must come before the reading below, since part opacities may have changed since the last
    // refresh. The sorting order is taken as it stands.
    r->OnModelOpacityDidChange();
    const Drawable* d = DrawableOf(*r);
    record_.drawables.push_back({d ? d->id : r->gameObject()->name(), r->opacity(), r->sortingOrder});
  }
}

// Prints the snapshot, not the live values: changes made after RecordState do not show until it
// runs again. A parameter P at 0.5 and a drawable D with opacity 1 and order 3 give
// "parameters=[P:0.5] drawables=[D:1@3]".
std::string Model::Describe() const {
  std::string s = "parameters=[";
  for (size_t i = 0; i < record_.parameters.size(); ++i)
    s += (i ? " " : "") + record_.parameters[i].first + ":" + Num(record_.parameters[i].second);
  s += "] drawables=[";
  for (size_t i = 0; i < record_.drawables.size(); ++i) {
    const auto& d = record_.drawables[i];
    s += (i ? " " : "") + d.id + ":" + Num(d.opacity) + "@" + std::to_string(d.sortingOrder);
  }
  return s + "]";
}

// ---- renderers ---------------------------------------------------------------------------------

void DrawableRenderer::OnModelOpacityDidChange() {
  const Drawable* d = DrawableOf(*this);
  const auto* controller = GetComponentInParent<RenderController>(true);
  const auto* model = GetComponentInParent<Model>(true);
  float part = 1;
  if (d && model && !d->partId.empty())
    if (const Part* p = model->FindPart(d->partId)) part = p->opacity;
  // Computed afresh from its three sources, so repeated calls do not compound. Controller 0.5,
  // part 0.5 and drawable 0.8 give 0.2; a missing source counts as 1.
  opacity_ = (controller ? controller->Opacity() : 1.0f) * part * (d ? d->opacity : 1.0f);
}

void DrawableRenderer::OnControllerSortingDidChange() {
  const Drawable* d = DrawableOf(*this);
  const auto* controller = GetComponentInParent<RenderController>(true);
  // Controller order 100 and render order 3 give 103, so drawables keep their order among
  // themselves when the whole model is moved.
  sortingOrder = (controller ? controller->SortingOrder() : 0) + (d ? d->renderOrder : 0);
  // Without a controller the renderer keeps the layer it had.
  if (controller) sortingLayerID = engine::SortingLayer::NameToID(controller->SortingLayer());
}

engine::Bounds DrawableRenderer::bounds() const {
  const Drawable* d = DrawableOf(*this);
  if (!d || d->vertexPositions.empty()) return MeshRenderer::bounds();
  // Starts as an empty-sized box at the first vertex. Starting at the origin would stretch the
  // bounds to include it even when the drawable lies elsewhere.
  engine::Bounds local(d->vertexPositions[0], engine::Vector3::zero());
  for (const auto& v : d->vertexPositions) local.Encapsulate(v);
  const auto* model = GetComponentInParent<Model>(true);
  // Vertex positions are taken to be in the model's space, so the model's transform is used, and
  // the renderer's own when there is no model above.
  const engine::Transform* space = model ? model->transform() : transform();
  return local.Transformed(space->localToWorldMatrix());
}

// ---- render controller -------------------------------------------------------------------------

std::vector<DrawableRenderer*> RenderController::Renderers() const {
  return gameObject()->GetComponentsInChildren<DrawableRenderer>(true);
}

void RenderController::SetOpacity(float v) {
  opacity_ = v;
  for (DrawableRenderer* r : Renderers()) r->OnModelOpacityDidChange();
}

void RenderController::SetSortingOrder(int32_t v) {
  sortingOrder_ = v;
  for (DrawableRenderer* r : Renderers()) r->OnControllerSortingDidChange();
}

void RenderController::SetSortingLayer(std::string name) {
  sortingLayer_ = std::move(name);
  for (DrawableRenderer* r : Renderers()) r->OnControllerSortingDidChange();
}

// ---- materials ---------------------------------------------------------------------------------

std::shared_ptr<engine::Material> CreateStandardMaterial(const std::string& name) {
  auto m = engine::Material::Create(engine::Shader::Register(name), name);
  m->SetFloat(kStencilRefProperty, 0);
  return m;
}

std::string BaseMaterialName(const std::string& name) {
  // The length check comes first because the unsigned subtraction would wrap for a short name.
  // "Skin (Instance)" becomes "Skin"; one suffix is removed per call, so a doubled one leaves
  // "Skin (Instance)".
  if (name.size() >= kInstanceSuffix.size() &&
      std::string_view(name).substr(name.size() - kInstanceSuffix.size()) == kInstanceSuffix)
    return name.substr(0, name.size() - kInstanceSuffix.size());
  return name;
}

}  // namespace sdk::portrait

namespace sdk::portrait {
namespace {

struct ModelFields {
  std::vector<Parameter> parameters;
  std::vector<Part> parts;
  std::vector<std::string> expressions;
  std::string physicsRig;
  ENGINE_RECORD(ModelFields, parameters, parts, expressions, physicsRig)
  void ApplyTo(Model& m) const {
    // Going through AddParameter applies the range rules and starts the value at the default; a
    // value held in the stored parameter is not carried over. Parameters and parts are appended,
    // so applying this twice to one model would double them.
    for (const Parameter& p : parameters) m.AddParameter(p.id, p.minimum, p.maximum, p.defaultValue);
    for (const Part& p : parts) m.AddPart(p.id, p.opacity);
    m.expressions = expressions;
    m.physicsRig = physicsRig;
  }
};

struct DrawableRendererFields {
  std::vector<std::shared_ptr<engine::Material>> materials;
  engine::Color color = engine::Color::white();
  ENGINE_RECORD(DrawableRendererFields, materials, color)
  void ApplyTo(DrawableRenderer& r) const {
    r.SetSharedMaterials(materials);
    r.color = color;
  }
};

struct RenderControllerFields {
  float opacity = 1;
  int32_t sortingOrder = 0;
  std::string sortingLayer = "Default";
  ENGINE_RECORD(RenderControllerFields, opacity, sortingOrder, sortingLayer)
  void ApplyTo(RenderController& c) const {
    // The setters are used so that renderers already below the controller are refreshed along with
    // it.
    c.SetOpacity(opacity);
    c.SetSortingOrder(sortingOrder);
    c.SetSortingLayer(sortingLayer);
  }
};

}  // namespace

// Three of the types are registered with a record whose ApplyTo fills the component through its
// public members; Drawable is registered without one.
void InstallComponentTypes() {
  engine::ComponentTypes::Register<Model, ModelFields>("PortraitModel");
  engine::ComponentTypes::Register<Drawable>("PortraitDrawable");
  engine::ComponentTypes::Register<DrawableRenderer, DrawableRendererFields>("PortraitDrawableRenderer");
  engine::ComponentTypes::Register<RenderController, RenderControllerFields>("PortraitRenderController");
}

}  // namespace sdk::portrait
