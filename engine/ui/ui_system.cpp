#include "engine/ui/ui_system.h"

#include <typeinfo>

#include "engine/game_object.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/material.h"
#include "engine/ui/raycast_cache.h"
#include "engine/ui/text.h"
#include "engine/run_reset_value.h"

namespace engine {
void RunGraphicRebuilds();
}

namespace engine::ui {

namespace {
// Left to the end of the process on purpose: what it holds are engine objects, whose slot table
// may be gone by the time static objects are destroyed.
RunResetValue<UiState, RunResetAtExit::kKept>& UiRun() {
  static RunResetValue<UiState, RunResetAtExit::kKept> s{[](UiState& st) {
    for (const auto& n : Shader::BuiltinNames()) st.shaders[n] = std::make_shared<Shader>(n);
  }};
  return s;
}
bool g_alive = false;

void InstallHooks(UiState& st) {
  if (st.hooks_installed || !Engine::Exists()) return;
  st.hooks_installed = true;
  Engine& e = Engine::Current();
  st.input_hook = e.AddFrameHook(FramePhase::Input, [] {
    State().in_frame = true;
    BeginInputFrame();
    ProcessUiInput();
  });
  st.pre_render_hook = e.AddFrameHook(FramePhase::PreRender, [] { RunUiPass(); });
  e.AddFrameHook(FramePhase::EndOfFrame, [] { State().in_frame = false; });
}
}  // namespace

UiState::UiState() : input(std::make_unique<InputState>()) { g_alive = true; }
UiState::~UiState() { g_alive = false; }

UiState& State() {
  UiState& s = *UiRun();
  InstallHooks(s);
  return s;
}

uint32_t KindOf(const Component* c) {
  // Asked for every component of every canvas tree each frame: a small direct-mapped table in
  // front of the map answers most calls without hashing into buckets.
  struct Slot {
    const std::type_info* type = nullptr;
    uint32_t kind = 0;
  };
  static Slot recent[256];
  // Never destroyed: an engine torn down from an exit handler still asks while the process's
  // statics go, and a type's entry stays true for the whole process.
  static auto& kinds = *new std::unordered_map<const std::type_info*, uint32_t>;
  const std::type_info* ti = &typeid(*c);
  Slot& slot = recent[(reinterpret_cast<uintptr_t>(ti) >> 4) & 255];
  if (slot.type == ti) return slot.kind;
  auto it = kinds.find(ti);
  if (it != kinds.end()) {
    slot = {ti, it->second};
    return it->second;
  }
  uint32_t k = 0;
  if (dynamic_cast<const Canvas*>(c)) k |= kCanvas;
  if (dynamic_cast<const Graphic*>(c)) k |= kGraphic;
  if (dynamic_cast<const Mask*>(c)) k |= kMask;
  if (dynamic_cast<const ICanvasRaycastFilter*>(c)) k |= kFilter;
  if (dynamic_cast<const CanvasGroup*>(c)) k |= kCanvasGroup;
  if (dynamic_cast<const IMeshModifier*>(c)) k |= kMeshModifier;
  if (dynamic_cast<const IMaterialModifier*>(c)) k |= kMaterialModifier;
  if (dynamic_cast<const CanvasRenderer*>(c)) k |= kCanvasRenderer;
  if (dynamic_cast<const Behaviour*>(c)) k |= kBehaviour;
  if (dynamic_cast<const RectTransform*>(c)) k |= kRectTransform;
  kinds.emplace(ti, k);
  slot = {ti, k};
  return k;
}

bool StateExists() { return g_alive && UiRun().ifMade() != nullptr; }

std::vector<std::string>& SortingLayerNames() {
  static RunResetValue<std::vector<std::string>> layers;
  if (layers->empty()) *layers = {"Default", "Popup", "FrontPopup", "Modal", "Front"};
  return *layers;
}

void PlaceRootCanvases() {
  auto canvases = State().canvases;
  for (Canvas* c : canvases)
    if (IsAlive(c) && c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdatePlacement();
}

void RunUiPass() {
  PlaceRootCanvases();
  LayoutGroup::RunAll();
  RunGraphicRebuilds();
}

}  // namespace engine::ui
