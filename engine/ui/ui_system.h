#pragma once
// State of the UI layer for one engine run, and the frame hooks that drive it. Internal to
// engine/ui: other code uses the public headers.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Renderer;
class Canvas;
class Graphic;
class GraphicRaycaster;
class EventSystem;
class Shader;
class ToggleGroup;
class Texture2D;
class Material;
class BaseRaycaster;
class RichText;
}  // namespace engine

namespace engine::ui {

struct InputState;
class RootCanvasCache;

struct UiState {
  UiState();
  ~UiState();
  std::vector<Renderer*> renderers;        // every renderer, in creation order
  std::vector<Canvas*> canvases;           // enabled canvases
  std::vector<Graphic*> graphics;          // enabled graphics
  std::vector<BaseRaycaster*> raycasters;  // enabled raycasters
  std::vector<EventSystem*> event_systems;
  std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
  std::shared_ptr<Texture2D> white_texture;
  std::shared_ptr<Material> default_material;
  std::unique_ptr<InputState> input;
  std::unordered_map<const Canvas*, std::unique_ptr<RootCanvasCache>> raycast_caches;
  uint64_t raycast_pass = 0;
  bool hooks_installed = false;
  bool in_frame = false;  // between the input phase and the end of the frame
  int pre_render_hook = 0;
  int input_hook = 0;
};

// The state of the running engine's UI; installs the frame hooks on first use in each run.
UiState& State();
bool StateExists();
// Runs the layout and rebuild pass now (what the pre-render hook does every frame).
void RunUiPass();
// Places the root canvases over the screen or in front of their cameras (before hit tests too,
// so that a canvas made this frame is where it will be drawn).
void PlaceRootCanvases();

}  // namespace engine::ui

namespace engine {
class Component;
class Transform;
struct Rect;
}  // namespace engine
namespace engine::ui {
// What the rebuild pass knows about the graphic it is rebuilding (found walking down the
// tree once, instead of walking up from every graphic).
struct RebuildContext {
  const Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  const Transform* sortRoot = nullptr;
  int stencilDepth = 0;
  bool pixelPerfect = false;
  float rect[4] = {0, 0, 0, 0};  // x, y, width, height
};
const RebuildContext*& CurrentRebuildContext();
const RebuildContext* RebuildContextFor(const Graphic* g);

// What a component is, by its dynamic type (worked out once per type): saves the casts of
// walks that look at every component of many objects.
enum KindBits : uint32_t {
  kCanvas = 1,
  kGraphic = 2,
  kMask = 4,
  kFilter = 8,
  kCanvasGroup = 16,
  kMeshModifier = 32,
  kMaterialModifier = 64,
  kCanvasRenderer = 128,
  kBehaviour = 256,
  kRectTransform = 512
};
uint32_t KindOf(const engine::Component* c);

// Implemented by the event system: reads the frame's input and routes pointer events.
void ProcessUiInput();
// Starts a new input frame (injected device state becomes the frame's state).
void BeginInputFrame();
std::vector<std::string>& SortingLayerNames();
}  // namespace engine::ui
