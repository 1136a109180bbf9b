// The game's story UI as the "LudraAdventureManager" template builds it, on the 1334 x 750 story
// canvas (sizes in docs/story.md): the main window at the bottom, the overlay window full screen,
// the choices, the text menu over the main window's right end, the skip button at the top right
// and the message log above everything but the movie.
#include "client/story/framework/zel_adventure_manager.h"
#include "client/story/text/ludra_adventure_ui_manager.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/multiple_text.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

using namespace Zel::Adventure;

namespace {

// Used as the key the template is registered under and as the path stored in the UI manager; the
// two must stay equal for the button to be found.
constexpr const char* kSkipButtonTemplate = "Adventure/AdvSkipButton";

// Both anchors are set to the same point, so the size is the rectangle's real size whatever its
// parent measures, and the position is the distance from that anchor to the pivot. With anchor and
// pivot at {1, 1}, an offset of {-24, -24} puts the top right corner 24 inside the parent's
// corner.
engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 pivot,
                         engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  engine::RectTransform* r = g->rectTransform();
  r->SetAnchorMin(anchor);
  r->SetAnchorMax(anchor);
  r->SetPivot(pivot);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(position);
  return g;
}

// Labels do not take part in raycasts, so a tap on the words is left to the button or window they
// lie on.
engine::Text* Label(engine::GameObject* g, int fontSize, engine::Color color = engine::Color::white()) {
  auto* t = g->AddComponent<engine::Text>();
  t->SetFontSize(fontSize);
  t->SetColor(color);
  t->SetRaycastTarget(false);
  return t;
}

// Built at the centre of its parent and hidden; a window that wants it elsewhere moves it
// afterwards, as the main window does.
engine::GameObject* Arrow(engine::Transform* parent) {
  engine::GameObject* arrow = Rect("NextArrow", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {24, 24});
  arrow->AddComponent<engine::Image>()->SetRaycastTarget(false);
  arrow->SetActive(false);
  return arrow;
}

// The label, its feed (typing with the size and colour markup kept whole) and its ruby.
engine::Text* MessageLabel(LudraAdventureViewTextManager* window, engine::GameObject* label, int fontSize) {
  engine::Text* text = Label(label, fontSize);
  // The feed and the ruby go onto the label's own object, beside the Text they work with, and the
  // window keeps a reference to all three.
  window->messageText = text;
  window->autoText = label->AddComponent<LudraAutoText>();
  window->rubyText = label->AddComponent<RubyText>();
  return text;
}

// The window's centre lies 255 below the middle of the canvas and it is 200 high, so it spans -355
// to -155. The canvas ends at -375, which leaves a margin of 20 below.
LudraAdventureViewMainTextManager* BuildMainWindow(const AdventureSceneTree& tree) {
  // 1100 x 200 at the bottom; name at the top left, three lines of text size 28 below it.
  engine::GameObject* w = Rect("MainTextWindow", tree.Layer("Text"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -255}, {1100, 200});
  w->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
  auto* window = w->AddComponent<LudraAdventureViewMainTextManager>();
  window->areaRectTransform = w->rectTransform();
  window->nameText = Label(Rect("Name", w->transform(), {0, 1}, {0, 1}, {60, -14}, {600, 32}), 26);
  // The name ends 46 below the top edge (14 + 32) and the message starts at 56. Its 120 hold three
  // lines of 28, and it ends at 176 of the window's 200.
  MessageLabel(window, Rect("Message", w->transform(), {0, 1}, {0, 1}, {60, -56}, {904, 120}), 28);
  engine::GameObject* arrow = Arrow(w->transform());
  // Measured from the window's centre: x 500 is 50 short of the right edge at 550. The text column
  // ends at -550 + 60 + 904 = 414, so the arrow stays clear of the words.
  arrow->transform()->SetLocalPosition({500, -70, 0});
  window->nextArrow = arrow;
  return window;
}

LudraAdventureViewOverlayTextManager* BuildOverlayWindow(const AdventureSceneTree& tree) {
  // Full screen, dark; the label (text size 28, twelve lines) hangs from its top edge at the
  // middle of the screen and is moved up by half its text so the text is centred.
  engine::GameObject* w = engine::GameObject::CreateUI("OverlayTextWindow", tree.Layer("Overlay"));
  engine::RectTransformUtility::StretchToParent(w->rectTransform());
  w->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
  auto* window = w->AddComponent<LudraAdventureViewOverlayTextManager>();
  window->areaRectTransform = w->rectTransform();
  // Sits on the window's root, so one alpha fades the dark background, the text and the arrow
  // together.
  window->canvasGroup = w->AddComponent<engine::CanvasGroup>();
  // The pivot is on the top edge, so that edge stays put however much text there is. Three lines
  // are 84 high, and moving the label up by 42 puts their middle on the screen's middle.
  MessageLabel(window, Rect("Message", w->transform(), {0.5f, 0.5f}, {0.5f, 1}, {}, {848, 12 * 28}), 28);
  window->nextArrow = Arrow(w->transform());
  return window;
}

// Builds the area for the choices and one button as the pattern for them. The area starts at the
// height for a single choice, 175, and grows by 100 for a second; with buttons 80 high that leaves
// room for a gap of 20.
LudraAdventureSelectionManager* BuildSelection(const AdventureSceneTree& tree) {
  engine::GameObject* s = Rect("SelectionManager", tree.Layer("Selection"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {700, 175});
  auto* selection = s->AddComponent<LudraAdventureSelectionManager>();
  selection->canvasGroup = s->AddComponent<engine::CanvasGroup>();
  selection->areaRectTransform = s->rectTransform();
  engine::GameObject* b = Rect("ViewSelection", s->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 80});
  b->AddComponent<engine::Image>();
  auto* view = b->AddComponent<LudraAdventureViewSelection>();
  // A second group, on the button alone, so one choice can fade independently of the area's own
  // group.
  view->cachedCanvasGroup = b->AddComponent<engine::CanvasGroup>();
  view->button = b->AddComponent<engine::Button>();
  engine::GameObject* label = engine::GameObject::CreateUI("Text", b->transform());
  engine::RectTransformUtility::StretchToParent(label->rectTransform());
  // The choice's text field takes the game's plain text (or a rich text), not a bare engine text:
  // with one the buttons stayed blank.
  auto* choiceText = label->AddComponent<LudraText>();
  choiceText->SetFontSize(28);
  choiceText->SetColor(engine::Color::white());
  choiceText->SetRaycastTarget(false);
  view->text.Set(choiceText);
  // Hidden because it is the pattern and not a choice itself; left active it would show as an
  // empty button.
  b->SetActive(false);
  selection->viewSelection = view;
  return selection;
}

// Returns the button and hands its object back through out, because the callers go on to add an
// image and a label to that object. The pointer is written without a test, so it must not be null.
engine::Button* MenuButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                           engine::GameObject** out) {
  engine::GameObject* g = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {120, 44});
  *out = g;
  return g->AddComponent<engine::Button>();
}

LudraAdventureTextMenu* BuildTextMenu(const AdventureSceneTree& tree, engine::GameObject* menuObj) {
  // Auto and log over the main window's top right corner.
  engine::GameObject* root = Rect("TextMenu", menuObj->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -255}, {1100, 200});
  auto* menu = root->AddComponent<LudraAdventureTextMenu>();
  menu->menuRootObj = root;
  // The row's right edge lies 20 inside the window and its top 30 above it; being 44 high, it
  // overlaps the window by 14. The two buttons of 120 at -70 and 70 fill its width of 260 with 20
  // between them.
  engine::GameObject* buttons = Rect("Buttons", root->transform(), {1, 1}, {1, 1}, {-20, 30}, {260, 44});
  menu->buttonRootObj = buttons;
  engine::GameObject* autoObject = nullptr;
  menu->autoButton = MenuButton("AutoButton", buttons->transform(), {-70, 0}, &autoObject);
  menu->autoButtonBackground = autoObject->AddComponent<LudraImageCustom>();
  menu->autoButtonFadeCanvasGroup = autoObject->AddComponent<engine::CanvasGroup>();
  auto* fade = autoObject->AddComponent<LudraAdventureAutoButtonFade>();
  // The animation and the menu share this one group, so the menu can restore the alpha that the
  // animation has changed. Label and arrow are children of the same object and fade with it.
  fade->canvasGroup = menu->autoButtonFadeCanvasGroup;
  menu->autoButtonFadeAnimation = fade;
  engine::GameObject* autoLabel = engine::GameObject::CreateUI("Text", autoObject->transform());
  engine::RectTransformUtility::StretchToParent(autoLabel->rectTransform());
  menu->autoButtonText = Label(autoLabel, 22);
  menu->autoButtonText->SetText("AUTO");
  engine::GameObject* arrow = Rect("Arrow", autoObject->transform(), {1, 0.5f}, {1, 0.5f}, {-8, 0}, {14, 14});
  menu->autoButtonArrow = arrow->AddComponent<engine::Image>();
  engine::GameObject* logObject = nullptr;
  menu->logButton = MenuButton("LogButton", buttons->transform(), {70, 0}, &logObject);
  logObject->AddComponent<engine::Image>();
  engine::GameObject* logLabel = engine::GameObject::CreateUI("Text", logObject->transform());
  engine::RectTransformUtility::StretchToParent(logLabel->rectTransform());
  Label(logLabel, 22)->SetText("LOG");
  (void)tree;
  return menu;
}

LudraAdventureMessageLogManager* BuildMessageLog(const AdventureSceneTree& tree) {
  engine::GameObject* g = engine::GameObject::CreateUI("MessageLog", tree.Layer("Log"));
  engine::RectTransformUtility::StretchToParent(g->rectTransform());
  auto* log = g->AddComponent<LudraAdventureMessageLogManager>();
  log->canvas = g->AddComponent<engine::Canvas>();
  // With its own sorting the log's canvas can be ordered apart from the canvas it is nested in,
  // which lets it lie above the other windows.
  log->canvas->SetOverrideSorting(true);
  g->AddComponent<engine::GraphicRaycaster>();
  // The backlog opens under this object, which fills the layer and carries the canvas and
  // raycaster.
  log->advLogPrefabParent = g->transform();
  return log;
}

// Builds the parts and hands each to the UI manager, which reaches them through these fields and
// not by name. A new window has to be both built and assigned here.
Zel_AdventureUIManagerBase* BuildStoryUI(const AdventureSceneTree& tree) {
  engine::GameObject* g = engine::GameObject::Create("UIManager", tree.root->transform());
  auto* ui = g->AddComponent<LudraAdventureUIManager>();
  ui->mainTextManager = BuildMainWindow(tree);
  ui->overlayTextManager = BuildOverlayWindow(tree);
  ui->adventureSelectionManager = BuildSelection(tree);
  engine::GameObject* menuObj = engine::GameObject::CreateUI("Menu", tree.Layer("Menu"));
  engine::RectTransformUtility::StretchToParent(menuObj->rectTransform());
  ui->menuObj = menuObj;
  ui->textMenu = BuildTextMenu(tree, menuObj);
  // A sibling of the menu object and not its child, so hiding the menu object does not by itself
  // hide the skip button; each has its own active state.
  engine::GameObject* skipRoot = Rect("SkipButtonRoot", tree.Layer("Menu"), {1, 1}, {1, 1}, {-24, -24}, {140, 56});
  skipRoot->SetActive(false);
  ui->skipButtonRootTransform = skipRoot->transform();
  // Just the template's path is stored; the button itself is not built here.
  ui->skipButtonPrefab = kSkipButtonTemplate;
  ui->messageLogManager = BuildMessageLog(tree);
  return ui;
}

// Has no size of its own: it stretches over whatever parent it is placed under, which for the skip
// root means 140 x 56.
engine::GameObject* BuildSkipButton() {
  engine::GameObject* g = engine::GameObject::CreateUI(kSkipButtonTemplate);
  engine::RectTransformUtility::StretchToParent(g->rectTransform());
  g->AddComponent<engine::Image>();
  g->AddComponent<engine::Button>();
  engine::GameObject* label = engine::GameObject::CreateUI("Text", g->transform());
  engine::RectTransformUtility::StretchToParent(label->rectTransform());
  Label(label, 24)->SetText("SKIP");
  return g;
}

}  // namespace

// Has to run before a story scene is built, since it registers the templates and supplies the
// builder that the scene parts use for the UI.
void InstallStoryTextParts() {
  RegisterAdvLogTemplate();
  engine::Templates::Register(kSkipButtonTemplate, BuildSkipButton);
  AdventureSceneParts& parts = LudraAdventureSceneParts();
  // A builder that is already set is kept, so another UI can be installed first and a repeated
  // call changes nothing here.
  if (!parts.UIManager) parts.UIManager = BuildStoryUI;
}

}  // namespace Ludra
