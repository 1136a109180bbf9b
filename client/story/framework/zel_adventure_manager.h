#pragma once
// The story manager: plays one story script at a time on its story screen. A scene is one step
// sequence of the manager (started on its own object, which stays active; the story screen, a
// child, is active only while a scene runs):
//   1. refused while a scene runs ("Adventure still running!" to the caller, nothing else);
//   2. the screen activated; begin: SetUp of the UI, input, graphic and colour-mask managers;
//   3. the script loaded and parsed (LoadCommandList); no list: the caller gets
//      "Command Parse Failed. resourceValue : " + key, the end steps (8) run, the scene is over;
//   4. two frames; the engine-prev hook (may download; reports whether the scene may start);
//   5. the engine stepped once per frame until it ends or StopAdventure;
//   6. the engine-after hook; 7. the screen deactivated; 8. the end hook (the managers set up
//      again), the scene no longer running; the caller gets the error text (empty on success).
//
// Two ready managers are factories registered with engine::Templates (RegisterStoryTemplates,
// client/story/player/story_templates.h): the framework's "Adventure/Zel_AdventureManagerStandard"
// and the game's "LudraAdventureManager", both on a 1334 x 750 story canvas. What each builds into
// its tree (UI, graphic, colour mask, input, position manager) comes from AdventureSceneParts, so
// each area installs its own part there.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/story/framework/zel_adventure_command.h"
#include "client/story/framework/zel_adventure_ui.h"
#include "client/story/framework/zel_adventure_views.h"
#include "client/story/script/ludra_adventure_resource_loader.h"
#include "client/story/script/zel_adventure_command_parser.h"
#include "client/story/script/zel_adventure_engine.h"
#include "client/story/script/zel_adventure_position_manager.h"
#include "engine/camera/camera.h"
#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/hook.h"

namespace Zel::Adventure {

class Zel_AdventureManager;

// The story canvas's reference size.
inline constexpr float kAdventureCanvasWidth = 1334;
inline constexpr float kAdventureCanvasHeight = 750;

// The layers of the story canvas, back to front; each a full-screen rectangle.
inline constexpr std::string_view kAdventureLayers[] = {
    "Background", "Character", "Still", "GraphicText", "Effect", "Picture", "Mask",
    "Text",       "Overlay",   "Input", "Selection",   "Menu",   "Log",     "Movie",
};

// The tree a manager template is being built into, handed to each part's builder.
struct AdventureSceneTree {
  engine::GameObject* root = nullptr;    // the manager's object (always active)
  engine::GameObject* screen = nullptr;  // the story screen (active while a scene runs)
  engine::RectTransform* canvas = nullptr;
  Zel_AdventureManager* manager = nullptr;
  // The named layer of kAdventureLayers (null for another name).
  engine::RectTransform* Layer(std::string_view name) const;
};

// What a manager template builds; unset, a builder builds the framework's own part.
struct AdventureSceneParts {
  engine::Hook<Zel_AdventureUIManagerBase*(const AdventureSceneTree&)> UIManager;
  engine::Hook<Zel_AdventureInputManagerBase*(const AdventureSceneTree&)> InputManager;
  engine::Hook<Zel_AdventureGraphicManagerBase*(const AdventureSceneTree&)> GraphicManager;
  engine::Hook<Zel_AdventureColorMaskManagerBase*(const AdventureSceneTree&)> ColorMaskManager;
  // Made on the manager's first PositionManager() and kept.
  engine::Hook<std::shared_ptr<Zel_AdventurePositionManager>(Zel_IAdventureManager*)> PositionManager;
  // Anything else an area adds to the tree (movie view, skip button, log), in order.
  std::vector<std::function<void(const AdventureSceneTree&)>> Extras;
};

// The parts of each template; reset with every engine run, filled by RegisterStoryTemplates.
AdventureSceneParts& ZelAdventureSceneParts();
AdventureSceneParts& LudraAdventureSceneParts();

// The framework's own parts (what an empty builder stands for), for builders that extend them.
namespace AdventureFrameworkParts {
Zel_AdventureUIManagerBase* BuildUIManager(const AdventureSceneTree& tree);
Zel_AdventureInputManagerBase* BuildInputManager(const AdventureSceneTree& tree);
Zel_AdventureGraphicManagerBase* BuildGraphicManager(const AdventureSceneTree& tree);
Zel_AdventureColorMaskManagerBase* BuildColorMaskManager(const AdventureSceneTree& tree);
}  // namespace AdventureFrameworkParts

// Builds a manager template's tree: the root named `name` with the manager `addManager` puts on
// it, the screen, the canvas and its layers, then each part (the manager's references wired).
// Used by the registered factories.
engine::GameObject* BuildAdventureManagerTree(const std::string& name,
                                              const std::function<Zel_AdventureManager*(engine::GameObject*)>& addManager,
                                              const AdventureSceneParts& parts);

class Zel_AdventureManager : public engine::MonoBehaviour, public Zel_IAdventureManager {
 public:
  using EndCallback = std::function<void(const std::string& errorMessage)>;  // empty on success

  static constexpr std::string_view StillRunningMessage = "Adventure still running!";

  void Awake() override;

  // Starts the scene of the script asset `resourceValue` (see the file comment).
  virtual void StartAdventure(const std::string& resourceValue, EndCallback callback);
  // The running scene stops before its next engine step and ends normally (no error).
  void StopAdventure() { isForceEnd_ = true; }
  bool IsAdventureRunning() const { return isRunning_; }
  bool IsForceEnd() const { return isForceEnd_; }

  // Loads with ResourceLoader (dependent on the manager's object), one step per frame; with rows
  // the callback gets CommandParser's list, otherwise none.
  engine::Steps LoadCommandList(std::string resourceValue, std::function<void(std::optional<AdventureCommandList>)> callback);

  Zel_AdventureResourceLoader* ResourceLoader() override;
  Zel_AdventureCommandParser* CommandParser() override;
  Zel_AdventureUIManagerBase* UIManager() override { return uiManager.get(); }
  Zel_AdventureInputManagerBase* InputManager() override { return inputManager.get(); }
  Zel_AdventureGraphicManagerBase* GraphicManager() override { return graphicManager.get(); }
  Zel_AdventureColorMaskManagerBase* ColorMaskManager() override { return colorMaskManager.get(); }
  Zel_AdventurePositionManager* PositionManager() override;
  Zel_AdventureEngine* Engine() override { return &engine_; }

  // The story screen object (a child of the manager's object).
  engine::GameObject* AdventureObject() const { return adventureObject.get(); }
  engine::RectTransform* Canvas() const { return canvas.get(); }

  engine::Ref<engine::GameObject> adventureObject;
  engine::Ref<engine::RectTransform> canvas;
  engine::Ref<Zel_AdventureUIManagerBase> uiManager;
  engine::Ref<Zel_AdventureInputManagerBase> inputManager;
  engine::Ref<Zel_AdventureGraphicManagerBase> graphicManager;
  engine::Ref<Zel_AdventureColorMaskManagerBase> colorMaskManager;
  std::function<std::shared_ptr<Zel_AdventurePositionManager>(Zel_IAdventureManager*)> positionManagerFactory;

 protected:
  // Hooks of the run, in the order they run. (The list is taken by value: a step sequence keeps
  // its arguments for its whole run.)
  virtual void OnBegin();
  virtual engine::Steps OnEnginePrev(AdventureCommandList commandList, std::function<void(bool)> started);
  virtual void OnEngineAfter() {}
  virtual void OnEnd();

  virtual std::shared_ptr<Zel_AdventureResourceLoader> MakeResourceLoader();
  virtual std::shared_ptr<Zel_AdventureCommandParser> MakeCommandParser();
  // SetUp of the UI, input, graphic and colour-mask managers, in that order (absent ones skipped).
  void SetUpManagers();

 private:
  engine::Steps Run(std::string resourceValue, EndCallback callback);

  std::shared_ptr<Zel_AdventureResourceLoader> resourceLoader_;
  std::shared_ptr<Zel_AdventureCommandParser> commandParser_;
  std::shared_ptr<Zel_AdventurePositionManager> positionManager_;
  Zel_AdventureEngine engine_;
  bool isRunning_ = false;
  bool isForceEnd_ = false;
};

// The framework's ready manager, template "Adventure/Zel_AdventureManagerStandard".
class Zel_AdventureManagerStandard : public Zel_AdventureManager {
 public:
  static constexpr std::string_view PrefabPath = "Adventure/Zel_AdventureManagerStandard";
};

}  // namespace Zel::Adventure
