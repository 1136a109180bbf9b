#include "engine/ui/ui_system.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/material.h"
#include "engine/ui/raycast_cache.h"

namespace engine {
void RunGraphicRebuilds();
}

namespace engine::ui {

namespace {
std::unique_ptr<UiState> g_state;
bool g_reset_registered = false;
bool g_alive = false;
std::vector<std::string> g_layers;

void InstallHooks(UiState& st) {
  if (st.hooks_installed || !Engine::Exists()) return;
  st.hooks_installed = true;
  Engine& e = Engine::Current();
  st.input_hook = e.AddFrameHook(FramePhase::Input, [] {
    BeginInputFrame();
    ProcessUiInput();
  });
  st.pre_render_hook = e.AddFrameHook(FramePhase::PreRender, [] { RunUiPass(); });
}
}  // namespace

UiState::UiState() : input(std::make_unique<InputState>()) { g_alive = true; }
UiState::~UiState() { g_alive = false; }

UiState& State() {
  if (!g_reset_registered) {
    g_reset_registered = true;
    Engine::AddRunResetHook([] {
      g_state.reset();
      StencilMaterial::ClearAll();
      g_layers.clear();
    });
  }
  if (!g_state) {
    g_state = std::make_unique<UiState>();
    for (const auto& n : Shader::BuiltinNames()) g_state->shaders[n] = std::make_shared<Shader>(n);
  }
  InstallHooks(*g_state);
  return *g_state;
}

bool StateExists() { return g_alive && g_state != nullptr; }

std::vector<std::string>& SortingLayerNames() {
  if (g_layers.empty()) g_layers = {"Default", "Popup", "FrontPopup", "Modal", "Front"};
  return g_layers;
}

void RunUiPass() {
  auto& st = State();
  auto canvases = st.canvases;
  for (Canvas* c : canvases)
    if (IsAlive(c) && c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdatePlacement();
  RunGraphicRebuilds();
}

}  // namespace engine::ui
