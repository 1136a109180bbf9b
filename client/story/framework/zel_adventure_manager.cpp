/*
 * Builds the object tree of a story screen and runs one story at a time on it. The builder makes
 * the canvas and its layers first, then fills the manager's fields from the given part makers or,
 * where one is empty, from the framework's own. StartAdventure starts the coroutine Run, which
 * shows the screen, resets the sub-managers, loads and parses the rows, steps the engine once per
 * frame, then hides the screen, resets again and reports through the callback. The running flag
 * guards that whole path, and an empty error text means that it ended without a load failure.
 */
#include "client/story/framework/zel_adventure_manager.h"

#include "client/story/player/story_observer.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/run_reset_value.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Zel::Adventure {

// This function and the next each hold a static of their own, so makers put into one set do not
// appear in the other. Callers get a reference and change the set in place.
AdventureSceneParts& ZelAdventureSceneParts() {
  static engine::RunResetValue<AdventureSceneParts> parts;
  return *parts;
}

AdventureSceneParts& LudraAdventureSceneParts() {
  static engine::RunResetValue<AdventureSceneParts> parts;
  return *parts;
}

// Finds a layer by its object name, so the names the builders pass must match those in
// kAdventureLayers. Without a canvas, or for an unknown name, the answer is null.
engine::RectTransform* AdventureSceneTree::Layer(std::string_view name) const {
  if (!canvas) return nullptr;
  engine::Transform* t = canvas->Find(name);
  return t ? t->gameObject()->rectTransform() : nullptr;
}

namespace {

// Stretched rather than sized, so the object follows its parent when the canvas scales to another
// screen.
engine::GameObject* FullScreen(const std::string& name, engine::Transform* parent) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  engine::RectTransformUtility::StretchToParent(g->rectTransform());
  return g;
}

}  // namespace

namespace AdventureFrameworkParts {

// The image is fully transparent but remains a raycast target, which gives the button the whole
// screen to be tapped on.
Zel_AdventureInputManagerBase* BuildInputManager(const AdventureSceneTree& tree) {
  engine::GameObject* g = FullScreen("InputManager", tree.Layer("Input"));
  auto* image = g->AddComponent<engine::Image>();
  image->SetColor({0, 0, 0, 0});
  auto* input = g->AddComponent<Zel_AdventureInputManager>();
  input->button = g->AddComponent<engine::Button>();
  return input;
}

Zel_AdventureColorMaskManagerBase* BuildColorMaskManager(const AdventureSceneTree& tree) {
  engine::GameObject* g = FullScreen("ColorMaskManager", tree.Layer("Mask"));
  auto* image = g->AddComponent<engine::Image>();
  image->SetColor({0, 0, 0, 0});
  // The mask covers the whole screen even while transparent; as a raycast target it would take the
  // taps meant for what lies under it.
  image->SetRaycastTarget(false);
  auto* mask = g->AddComponent<Zel_AdventureColorMaskManager>();
  mask->colorImage = image;
  return mask;
}

// The managers hang under the root while their views go into the canvas layers. Switching the
// story screen off therefore hides the views but leaves the manager objects active.
Zel_AdventureGraphicManagerBase* BuildGraphicManager(const AdventureSceneTree& tree) {
  engine::GameObject* g = engine::GameObject::Create("GraphicManager", tree.root->transform());
  auto* graphic = g->AddComponent<Zel_AdventureGraphicManager>();

  // Taking the manager as auto* keeps its concrete type, so the callers can set originalView on
  // the result without a cast.
  auto makeManager = [&](auto* manager, engine::RectTransform* area) {
    manager->areaRectTransform = area;
    return manager;
  };
  {  // backgrounds: a full-screen image
    engine::GameObject* m = engine::GameObject::Create("BackgroundManager", g->transform());
    auto* manager = makeManager(m->AddComponent<Zel_AdventureBackgroundManager>(), tree.Layer("Background"));
    engine::GameObject* view = FullScreen("BackgroundView", tree.Layer("Background"));
    auto* v = view->AddComponent<Zel_AdventureBackgroundView>();
    v->imageCustom = view->AddComponent<Zel::UI::ImageUI::Zel_ImageCustom>();
    view->AddComponent<Zel_AdventureTween>();
    // The pattern is switched off before it is handed over, so it is not drawn itself. The
    // character and label patterns below are treated the same way.
    view->SetActive(false);
    manager->originalView = v;
    graphic->backgroundManager = manager;
  }
  {  // characters: a 500 x 700 picture
    engine::GameObject* m = engine::GameObject::Create("CharacterManager", g->transform());
    auto* manager = makeManager(m->AddComponent<Zel_AdventureCharacterManager>(), tree.Layer("Character"));
    engine::GameObject* view = engine::GameObject::CreateUI("CharacterView", tree.Layer("Character"));
    // A fixed size, unlike the background: a character is placed at a point of its layer instead
    // of filling it.
    view->rectTransform()->SetSizeDelta({500, 700});
    auto* v = view->AddComponent<Zel_AdventureCharacterView>();
    v->imageCustom = view->AddComponent<Zel::UI::ImageUI::Zel_ImageCustom>();
    view->AddComponent<Zel_AdventureTween>();
    view->SetActive(false);
    manager->originalView = v;
    graphic->characterManager = manager;
  }
  {  // free labels: a 600 x 80 text of size 32
    engine::GameObject* m = engine::GameObject::Create("GraphicTextViewManager", g->transform());
    auto* manager = makeManager(m->AddComponent<Zel_AdventureGraphicTextViewManager>(), tree.Layer("GraphicText"));
    engine::GameObject* view = engine::GameObject::CreateUI("GraphicTextView", tree.Layer("GraphicText"));
    view->rectTransform()->SetSizeDelta({600, 80});
    auto* v = view->AddComponent<Zel_AdventureGraphicTextView>();
    v->canvasGroup = view->AddComponent<engine::CanvasGroup>();
    // The text sits on the view's own object, so GetComponent on the view finds it. The choice
    // button differs: its label is a child.
    auto* text = view->AddComponent<Ludra::LudraText>();
    text->SetFontSize(32);
    v->textView.Set(text);
    view->AddComponent<Zel_AdventureTween>();
    view->SetActive(false);
    manager->originalView = v;
    graphic->textViewManager = manager;
  }
  return graphic;
}

Zel_AdventureUIManagerBase* BuildUIManager(const AdventureSceneTree& tree) {
  // Under the root like the graphic manager, while the windows it refers to are made inside the
  // canvas layers.
  engine::GameObject* g = engine::GameObject::Create("UIManager", tree.root->transform());
  auto* ui = g->AddComponent<Zel_AdventureUIManager>();
  {  // main window: 1100 x 200 at the bottom, text size 30
    engine::GameObject* w = engine::GameObject::CreateUI("MainTextWindow", tree.Layer("Text"));
    w->rectTransform()->SetSizeDelta({1100, 200});
    // With a centred pivot and anchor, the window reaches from -355 to -155.
    w->rectTransform()->SetAnchoredPosition({0, -255});
    auto* window = w->AddComponent<Zel_AdventureViewMainTextManager>();
    window->areaRectTransform = w->rectTransform();
    engine::GameObject* label = engine::GameObject::CreateUI("Message", w->transform());
    engine::RectTransformUtility::StretchToParent(label->rectTransform());
    label->AddComponent<engine::Text>()->SetFontSize(30);
    window->autoText = label->AddComponent<Zel::UI::Text::Zel_TextCharacterFeed>();
    ui->mainTextManager = window;
  }
  {  // overlay window: full screen, text size 30
    engine::GameObject* w = FullScreen("OverlayTextWindow", tree.Layer("Overlay"));
    auto* window = w->AddComponent<Zel_AdventureViewOverlayTextManager>();
    window->areaRectTransform = w->rectTransform();
    window->canvasGroup = w->AddComponent<engine::CanvasGroup>();
    engine::GameObject* label = engine::GameObject::CreateUI("Message", w->transform());
    // A fixed 1000 x 600 instead of stretching like the main window's label, so the text does not
    // run to the edges of the full-screen window.
    label->rectTransform()->SetSizeDelta({1000, 600});
    label->AddComponent<engine::Text>()->SetFontSize(30);
    window->autoText = label->AddComponent<Zel::UI::Text::Zel_TextCharacterFeed>();
    ui->overlayTextManager = window;
  }
  {  // choices: 600 x 80 buttons over a 700 x 500 area
    engine::GameObject* s = engine::GameObject::CreateUI("SelectionManager", tree.Layer("Selection"));
    // Choice positions are scaled by half of this height. Three choices at -50, 0 and 50 per cent
    // of 250 stand at -125, 0 and 125; with buttons 80 high that leaves gaps of 45. Changing
    // either size changes the gaps.
    s->rectTransform()->SetSizeDelta({700, 500});
    auto* selection = s->AddComponent<Zel_AdventureSelectionManager>();
    selection->canvasGroup = s->AddComponent<engine::CanvasGroup>();
    selection->areaRectTransform = s->rectTransform();
    engine::GameObject* b = engine::GameObject::CreateUI("ViewSelection", s->transform());
    b->rectTransform()->SetSizeDelta({600, 80});
    b->AddComponent<engine::Image>();
    auto* view = b->AddComponent<Zel_AdventureViewSelection>();
    view->cachedCanvasGroup = b->AddComponent<engine::CanvasGroup>();
    view->button = b->AddComponent<engine::Button>();
    engine::GameObject* label = engine::GameObject::CreateUI("Text", b->transform());
    engine::RectTransformUtility::StretchToParent(label->rectTransform());
    auto* text = label->AddComponent<Ludra::LudraText>();
    text->SetFontSize(28);
    view->text.Set(text);
    // The pattern stays a child of the choice area, so it must be inactive or it would show as an
    // extra button.
    b->SetActive(false);
    selection->viewSelection = view;
    ui->adventureSelectionManager = selection;
  }
  return ui;
}

}  // namespace AdventureFrameworkParts

// The caller's addManager decides which manager class goes on the root. It runs before the screen
// exists, so the component is added with its fields still unset.
engine::GameObject* BuildAdventureManagerTree(const std::string& name,
                                              const std::function<Zel_AdventureManager*(engine::GameObject*)>& addManager,
                                              const AdventureSceneParts& parts) {
  engine::GameObject* root = engine::GameObject::Create(name);
  Zel_AdventureManager* manager = addManager(root);
  engine::GameObject* screen = engine::GameObject::Create("AdventureObject", root->transform());
  engine::GameObject* canvasObject = engine::GameObject::CreateUI("Canvas", screen->transform());
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {kAdventureCanvasWidth, kAdventureCanvasHeight};
  // Without a raycaster no tap reaches the story's input, menu or skip button.
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  canvasObject->rectTransform()->SetSizeDelta({kAdventureCanvasWidth, kAdventureCanvasHeight});
  // The layers must be there before the part makers run, because Layer looks them up by name.
  // Their order in the list becomes their sibling order under the canvas.
  for (std::string_view layer : kAdventureLayers) FullScreen(std::string(layer), canvasObject->transform());

  AdventureSceneTree tree{root, screen, canvasObject->rectTransform(), manager};
  manager->adventureObject = screen;
  manager->canvas = canvasObject->rectTransform();
  namespace F = AdventureFrameworkParts;
  // Each maker gets the same tree, manager included, so a later one can already use the parts
  // assigned before it: UI, then input, graphics and colour mask.
  manager->uiManager = parts.UIManager ? parts.UIManager(tree) : F::BuildUIManager(tree);
  manager->inputManager = parts.InputManager ? parts.InputManager(tree) : F::BuildInputManager(tree);
  manager->graphicManager = parts.GraphicManager ? parts.GraphicManager(tree) : F::BuildGraphicManager(tree);
  manager->colorMaskManager = parts.ColorMaskManager ? parts.ColorMaskManager(tree) : F::BuildColorMaskManager(tree);
  // Stored, not called: PositionManager calls it on first use, so this field has no framework
  // builder beside it.
  manager->positionManagerFactory = parts.PositionManager;
  // Extras come last, when the parts above are in place. Empty entries are skipped, as calling an
  // empty std::function throws.
  for (const auto& extra : parts.Extras)
    if (extra) extra(tree);
  return root;
}

// ---- the manager ------------------------------------------------------------------------------

void Zel_AdventureManager::Awake() {
  // The field may still be null here, as the tree builder assigns it after adding the component.
  if (adventureObject) adventureObject->SetActive(false);
}

// Made on the first call and then kept. The manager owns the loader, so the returned pointer is
// good only as long as the manager; the parser below follows the same pattern.
Zel_AdventureResourceLoader* Zel_AdventureManager::ResourceLoader() {
  if (!resourceLoader_) resourceLoader_ = MakeResourceLoader();
  return resourceLoader_.get();
}

Zel_AdventureCommandParser* Zel_AdventureManager::CommandParser() {
  if (!commandParser_) commandParser_ = MakeCommandParser();
  return commandParser_.get();
}

// The factory counts only until the first call; one set later has no effect, because the position
// manager is cached.
Zel_AdventurePositionManager* Zel_AdventureManager::PositionManager() {
  if (!positionManager_)
    positionManager_ =
        positionManagerFactory ? positionManagerFactory(this) : std::make_shared<Zel_AdventurePositionManager>(this);
  return positionManager_.get();
}

std::shared_ptr<Zel_AdventureResourceLoader> Zel_AdventureManager::MakeResourceLoader() {
  return std::make_shared<Zel_AdventureResourceLoader>();
}

std::shared_ptr<Zel_AdventureCommandParser> Zel_AdventureManager::MakeCommandParser() {
  return std::make_shared<Zel_AdventureCommandParser>(this);
}

// A manager may lack parts, so each is checked. Setting up also clears: the graphic manager drops
// its views here.
void Zel_AdventureManager::SetUpManagers() {
  if (auto* m = UIManager()) m->SetUp(this);
  if (auto* m = InputManager()) m->SetUp(this);
  if (auto* m = GraphicManager()) m->SetUp(this);
  if (auto* m = ColorMaskManager()) m->SetUp(this);
}

// The same reset runs at both ends: before a story so that it starts clean, and after it so that
// its views do not linger.
void Zel_AdventureManager::OnBegin() { SetUpManagers(); }
void Zel_AdventureManager::OnEnd() { SetUpManagers(); }

// Answers at once: an empty command list is not started. Run reads the answer from the callback,
// so a sequence that ends without calling it counts as a no.
engine::Steps Zel_AdventureManager::OnEnginePrev(AdventureCommandList commandList, std::function<void(bool)> started) {
  started(!commandList.empty());
  return engine::Steps::Empty();
}

// A coroutine, so the arguments are taken by value: it goes on after the caller's expression has
// ended.
engine::Steps Zel_AdventureManager::LoadCommandList(std::string resourceValue,
                                                    std::function<void(std::optional<AdventureCommandList>)> callback) {
  // Shared with the loader's callback, so the storage stays valid even if this coroutine is
  // destroyed while a load is still under way.
  auto rows = std::make_shared<std::optional<AdventureRowList>>();
  auto arrived = std::make_shared<bool>(false);
  engine::Steps load =
      ResourceLoader()->LoadAsync(resourceValue, gameObject(), [rows, arrived](std::optional<AdventureRowList> r) {
        *rows = std::move(r);
        *arrived = true;
      });
  while (load.MoveNext()) co_yield engine::NextFrame{};
  // No value means that the load failed, and the callback gets nullopt. A list with no rows is not
  // a failure: it goes on to the parser.
  if (!*rows) {
    if (callback) callback(std::nullopt);
    co_return;
  }
  AdventureCommandList commands = CommandParser()->Parse(**rows);
  if (callback) callback(std::move(commands));
}

// While a story runs, a second start is refused: its callback gets the message at once and the
// running story is not disturbed.
void Zel_AdventureManager::StartAdventure(const std::string& resourceValue, EndCallback callback) {
  if (isRunning_) {
    if (callback) callback(std::string(StillRunningMessage));
    return;
  }
  // Both flags are set before the coroutine starts. An old request to end must not stop the new
  // story, and another call in the same frame must already be refused.
  isForceEnd_ = false;
  isRunning_ = true;
  StartCoroutine(Run(resourceValue, std::move(callback)));
}

engine::Steps Zel_AdventureManager::Run(std::string resourceValue, EndCallback callback) {
  if (adventureObject) adventureObject->SetActive(true);
  OnBegin();

  auto commands = std::make_shared<std::optional<AdventureCommandList>>();
  engine::Steps load =
      LoadCommandList(resourceValue, [commands](std::optional<AdventureCommandList> list) { *commands = std::move(list); });
  while (load.MoveNext()) co_yield engine::NextFrame{};

  std::string error;
  // No list means failure and yields an error text. An empty list passes, is turned down by
  // OnEnginePrev, and ends with an empty error.
  if (!*commands) {
    error = CommandParseFailedMessage(resourceValue);
  } else {
    co_yield engine::NextFrame{};
    co_yield engine::NextFrame{};
    // Starts without a value, which stands for "not answered yet" and is read as false below.
    auto started = std::make_shared<std::optional<bool>>();
    engine::Steps prev = OnEnginePrev(**commands, [started](bool ok) { *started = ok; });
    while (prev.MoveNext()) co_yield engine::NextFrame{};
    if (started->value_or(false)) {
      // The loop tests the force-end flag before each step, so a request takes effect without
      // another engine step. One made during loading waits until here and ends the story before
      // its first step.
      engine::Steps run = engine_.Start(this, **commands);
      while (!isForceEnd_ && run.MoveNext()) co_yield engine::NextFrame{};
      // A forced end can leave the loop in the middle of a block whose input callback is still
      // bound, so it is unbound before the managers are reset.
      if (auto block = engine_.CurrentCommandBlock()) block->UnBindInputCallback();
      OnEngineAfter();
    }
  }

  // The screen goes off before the reset, so the clearing is not seen. The coroutine runs on the
  // manager, above this object, and goes on.
  if (adventureObject) adventureObject->SetActive(false);
  OnEnd();
  isForceEnd_ = false;
  // Cleared before the callback, so that the callback may start the next story straight away;
  // otherwise it would be refused as still running.
  isRunning_ = false;
  Ludra::StorySee::StoryEnd(error);
  if (callback) callback(error);
}

}  // namespace Zel::Adventure
