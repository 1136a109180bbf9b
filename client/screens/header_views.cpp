/*
 * Builds the header's UI objects in code and refreshes them from values handed in. Each view's
 * Build creates its children once, and HeaderView's Build also creates and builds the two blocks
 * it holds. Build has to come before the setters, since several of them dereference the built
 * references without a check. The setters write to a widget only when its value differs, so they
 * can be called repeatedly at little cost. Sprite and achievement keys are just stored here for
 * others to read back.
 */
#include "client/screens/header_views.h"

#include "engine/game_object.h"

namespace Ludra {
namespace {

void SetActiveChanged(engine::GameObject* g, bool v) {
  // A null object is skipped, and one already in the wanted state gets no SetActive call.
  if (g && g->activeSelf() != v) g->SetActive(v);
}

void SetTextChanged(engine::Text* t, const std::string& v) {
  if (t && t->text() != v) t->SetText(v);
}

engine::GameObject* Place(const char* name, engine::Transform* parent, engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
  go->rectTransform()->SetAnchoredPosition(position);
  go->rectTransform()->SetSizeDelta(size);
  return go;
}

engine::Text* MakeText(const char* name, engine::Transform* parent, engine::Vector2 position, engine::Vector2 size) {
  auto* t = Place(name, parent, position, size)->AddComponent<engine::Text>();
  // Labels never take a tap from the buttons beneath them.
  t->SetRaycastTarget(false);
  return t;
}

// The image goes on the same object as the button and becomes its target graphic. Pass imageOut
// when the caller needs to restyle that image later; null skips it.
engine::Button* MakeButton(const char* name, engine::Transform* parent, engine::Vector2 position, engine::Vector2 size,
                           engine::Image** imageOut = nullptr) {
  engine::GameObject* go = Place(name, parent, position, size);
  auto* image = go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  if (imageOut) *imageOut = image;
  return button;
}

}  // namespace

void HeaderTitleAndBackView::Build() {
  // BackButton doubles as the built flag, so a second call adds no duplicate children.
  if (BackButton) return;
  engine::Transform* t = transform();
  BackButton = MakeButton("BackButton", t, {-600, 320}, {110, 80});
  _titleText = MakeText("TitleText", t, {-380, 320}, {320, 60});
}

void HeaderTitleAndBackView::SetTitleText(const std::string& title) { SetTextChanged(_titleText.get(), title); }

void HeaderTitleAndBackView::SetEnableBackButton(bool enable) { SetActiveChanged(BackButton->gameObject(), enable); }

void HeaderMyPageView::Build() {
  if (_nameText) return;
  engine::Transform* t = transform();
  engine::Image* image = nullptr;
  AchievementButton = MakeButton("AchievementButton", t, {-600, 320}, {100, 100}, &image);
  _achievementImage = image;
  _nameText = MakeText("PlayerNameText", t, {-420, 335}, {260, 40});
  _levelLabelText = MakeText("LevelLabelText", t, {-500, 295}, {80, 30});
  _levelText = MakeText("LevelText", t, {-440, 295}, {80, 30});
  _expGauge = Place("ExpGauge", t, {-380, 270}, {240, 10})->AddComponent<engine::Image>();
  _expGauge->SetType(engine::Image::Type::Filled);
  _expGauge->SetRaycastTarget(false);
}

// Needs Build first: the texts tolerate null, but the gauge is dereferenced directly.
void HeaderMyPageView::Set(const std::string& name, const std::string& levelLabel, const std::string& level, float expGauge,
                           const std::string& achievementKey) {
  SetTextChanged(_nameText.get(), name);
  SetTextChanged(_levelLabelText.get(), levelLabel);
  SetTextChanged(_levelText.get(), level);
  if (_expGauge->fillAmount() != expGauge) _expGauge->SetFillAmount(expGauge);
  // Only the key is kept; the achievement image is not changed here.
  achievementKey_ = achievementKey;
}

void HeaderView::Build(engine::Transform* main, engine::Transform* common, engine::Transform* menu) {
  if (_staminaText) return;
  MyPageView = engine::GameObject::CreateUI("HeaderMyPageView", main)->AddComponent<HeaderMyPageView>();
  MyPageView->Build();
  // Both blocks start hidden, and Set never switches them, so whoever holds this view must
  // activate the one it wants.
  MyPageView->gameObject()->SetActive(false);
  TitleAndBackView = engine::GameObject::CreateUI("HeaderTitleAndBackView", main)->AddComponent<HeaderTitleAndBackView>();
  TitleAndBackView->Build();
  TitleAndBackView->gameObject()->SetActive(false);

  _staminaBlock = Place("StaminaBlock", common, {60, 330}, {300, 70});
  engine::Transform* stamina = _staminaBlock->transform();
  engine::Image* image = nullptr;
  StaminaButton = MakeButton("StaminaButton", stamina, {0, 0}, {300, 70}, &image);
  _staminaSymbolImage = image;
  // Positions from here are relative to the stamina block. The current and maximum texts are 80
  // wide with positions 80 apart (-40 and 40), so they meet without overlapping.
  _staminaText = MakeText("StaminaText", stamina, {-40, 0}, {80, 40});
  _staminaMaxText = MakeText("StaminaMaxText", stamina, {40, 0}, {80, 40});
  _staminaTimeText = MakeText("StaminaTimeText", stamina, {0, -28}, {120, 24});
  StoneButton = MakeButton("StoneButton", common, {300, 330}, {160, 70});
  // The stone text is a sibling of StoneButton at the same position, not its child, so
  // deactivating the button would leave the text showing.
  _stoneText = MakeText("StoneText", common, {300, 330}, {120, 40});
  _moneyText = MakeText("MoneyText", common, {480, 330}, {160, 40});
  TutorialButton = MakeButton("TutorialButton", common, {-120, 330}, {90, 70});
  TutorialButton->gameObject()->SetActive(false);

  // The overlay lies under the menu button and catches touches outside the open menu: all of
  // the screen's 1920 x 1080 layout, so that no touch beside it reaches what lies under the menu.
  OverlayButton = MakeButton("OverlayButton", menu, {0, 0}, {1920, 1080}, &image);
  // A clear colour hides the overlay while its image stays in place as the button's graphic.
  image->SetColor(engine::Color::clear());
  OverlayButton->gameObject()->SetActive(false);
  MenuButton = MakeButton("MenuButton", menu, {610, 330}, {100, 80}, &image);
  _menuButtonImage = image;
}

// Applies a full state, not a change: a default Values empties the texts and hides the stamina
// block, timer, overlay and tutorial button.
void HeaderView::Set(const Values& v) {
  SetActiveChanged(_staminaBlock.get(), v.staminaBlock);
  SetTextChanged(_staminaText.get(), v.stamina);
  SetTextChanged(_staminaMaxText.get(), v.staminaMax);
  // With staminaTime_ false the text is emptied as well as hidden, so no old time remains when the
  // timer is shown again.
  SetTextChanged(_staminaTimeText.get(), v.staminaTime_ ? v.staminaTime : std::string());
  SetActiveChanged(_staminaTimeText->gameObject(), v.staminaTime_);
  SetTextChanged(_moneyText.get(), v.money);
  SetTextChanged(_stoneText.get(), v.stone);
  SetActiveChanged(OverlayButton->gameObject(), v.overlay);
  SetActiveChanged(TutorialButton->gameObject(), v.tutorialButton);
  menuSprite_ = v.menuSprite;
  staminaSymbol_ = v.staminaSymbol;
}

}  // namespace Ludra
