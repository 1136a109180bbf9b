/*
 * Shows a stage title or a boss name as one animation: the view takes the look for the case, fills
 * in the texts, slides its root in through two moves and fades out. The presenter runs those steps
 * and then deactivates the object. Initialize deactivates it too and no method here activates it,
 * so that is left to the caller before each showing.
 */
#include "client/battle/hud/periphery/in_game_stage_title.h"

#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/material.h"

namespace Ludra {

namespace {

void StageTitleSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}
// A null material leaves the text with the one it has.
void StageTitleSetMaterial(LudraTextMeshProText* text, const std::shared_ptr<engine::Material>& m) {
  if (text && m) text->SetFontSharedMaterial(m);
}
void StageTitleSetText(LudraTextMeshProText* text, const std::string& s) {
  if (text) text->SetText(s);
}
// Reads the whole position and writes it back with a new y, so x and z keep their values.
void StageTitleSetY(engine::Component* c, float y) {
  if (!c) return;
  auto p = c->transform()->localPosition();
  p.y = y;
  c->transform()->SetLocalPosition(p);
}
void StageTitleSetX(engine::RectTransform* rt, float x) {
  if (!rt) return;
  auto p = rt->anchoredPosition();
  p.x = x;
  rt->SetAnchoredPosition(p);
}

}  // namespace

// Parks the root at its start position before hiding it, so the first frame after an activation
// does not show it at its resting place.
void InGameStageTitleView::Initialize() {
  StageTitleSetX(animationRoot.get(), StartX);
  gameObject()->SetActive(false);
}

void InGameStageTitleView::SwitchToStageTitle() {
  for (auto* t : {largeText.get(), mediumText.get(), smallText.get()}) StageTitleSetMaterial(t, storyMaterial);
  if (horiBarLight) horiBarLight->SetColor(StoryTitleColor);
  StageTitleSetActive(vertBar.get(), true);
  StageTitleSetActive(vertBarLight.get(), true);
  StageTitleSetActive(smallText.get(), true);
  StageTitleSetY(mediumText.get(), MediumTextPosYForStageTitle);
}

// The small text is only hidden and keeps its old string, which is why ShowBossNameEnumerator sets
// just two texts.
void InGameStageTitleView::SwitchToBossName() {
  for (auto* t : {largeText.get(), mediumText.get(), smallText.get()}) StageTitleSetMaterial(t, bossMaterial);
  if (horiBarLight) horiBarLight->SetColor(BossTitleColor);
  if (vertBarLight) vertBarLight->SetColor(BossTitleColor);
  StageTitleSetActive(vertBar.get(), false);
  StageTitleSetActive(vertBarLight.get(), false);
  StageTitleSetActive(smallText.get(), false);
  StageTitleSetY(mediumText.get(), MediumTextPosYForBossTitle);
}

engine::Steps InGameStageTitleView::SlideEnumerator() {
  // The previous showing ended at alpha 0 with the root at x 0, so both are put back before
  // sliding again.
  if (canvasGroup) canvasGroup->SetAlpha(1);
  StageTitleSetX(animationRoot.get(), StartX);
  // Without a root or a group the steps end at once, and the presenter goes straight on to
  // deactivate the object.
  if (!animationRoot || !canvasGroup) co_return;
  auto sequence = engine::tween::Tweens::NewSequence();
  // The parts run one after another: to the first stop, on to x 0, then the fade, which starts
  // only once the root has arrived.
  sequence.Append(engine::tween::AnchorPosX(animationRoot.get(), FirstStopX, FirstMoveSeconds))
      .Append(engine::tween::AnchorPosX(animationRoot.get(), 0, SecondMoveSeconds))
      .Append(engine::tween::Fade(canvasGroup.get(), 0, FadeSeconds).SetEase(engine::tween::kDefaultEase));
  // Waiting on the whole sequence keeps the caller's steps open until the fade has ended;
  // deactivating the object earlier would cut the animation short.
  std::shared_ptr<engine::CustomYieldInstruction> done = sequence.WaitForCompletion();
  co_yield done;
}

// An ordinary function that returns the slide's steps, not a coroutine itself. The look and texts
// are therefore set during the call, and the string references are not needed afterwards.
engine::Steps InGameStageTitleView::ShowStageTitleEnumerator(const std::string& battleTitle, const std::string& storyTitle,
                                                             const std::string& englishTitle) {
  SwitchToStageTitle();
  StageTitleSetText(largeText.get(), battleTitle);
  StageTitleSetText(mediumText.get(), storyTitle);
  StageTitleSetText(smallText.get(), englishTitle);
  return SlideEnumerator();
}

engine::Steps InGameStageTitleView::ShowBossNameEnumerator(const std::string& bossName, const std::string& bossTitle) {
  SwitchToBossName();
  StageTitleSetText(largeText.get(), bossName);
  StageTitleSetText(mediumText.get(), bossTitle);
  return SlideEnumerator();
}

void InGameStageTitlePresenter::Initialize() {
  if (view) view->Initialize();
}

// This one is a coroutine, so it takes the strings by value: references could dangle by the time
// its body runs. Without a view it ends and leaves the object's active state alone.
engine::Steps InGameStageTitlePresenter::ShowStageTitleEnumerator(std::string battleTitle, std::string storyTitle,
                                                                  std::string englishTitle) {
  if (!view) co_return;
  engine::Steps show = view->ShowStageTitleEnumerator(battleTitle, storyTitle, englishTitle);
  co_yield show;
  gameObject()->SetActive(false);
}

// Works like the stage title's steps, with the strings by value for the same reason.
engine::Steps InGameStageTitlePresenter::ShowBossNameEnumerator(std::string bossName, std::string bossTitle) {
  if (!view) co_return;
  engine::Steps show = view->ShowBossNameEnumerator(bossName, bossTitle);
  co_yield show;
  gameObject()->SetActive(false);
}

void InGameStageTitleTemplates::Register() {
  engine::Templates::Register(Path, [] {
    auto* go = engine::GameObject::CreateUI("InGameStageTitle");
    auto* view = go->AddComponent<InGameStageTitleView>();
    view->canvasGroup = go->AddComponent<engine::CanvasGroup>();
    // Bars and texts are children of this root, so one x tween moves them together, while the fade
    // group on the outer object covers them all.
    auto* root = engine::GameObject::CreateUI("animationRoot", go->transform());
    root->rectTransform()->SetSizeDelta({900, 300});
    view->animationRoot = root->rectTransform();
    auto child = [root](const char* name, engine::Vector2 at, engine::Vector2 size) {
      auto* c = engine::GameObject::CreateUI(name, root->transform());
      c->rectTransform()->SetSizeDelta(size);
      c->rectTransform()->SetAnchoredPosition(at);
      return c;
    };
    view->vertBar = child("vertBar", {-420, -60}, {8, 240})->AddComponent<LudraImageCustom>();
    view->vertBarLight = child("vertBarLight", {-420, -60}, {16, 240})->AddComponent<LudraImageCustom>();
    view->horiBarLight = child("horiBarLight", {0, -120}, {900, 8})->AddComponent<LudraImageCustom>();
    view->largeText = child("largeText", {0, -60}, {800, 90})->AddComponent<LudraTextMeshProText>();
    // Starts at the stage title's height; each switch of look sets the y again.
    view->mediumText = child("mediumText", {0, InGameStageTitleView::MediumTextPosYForStageTitle}, {800, 50})
                           ->AddComponent<LudraTextMeshProText>();
    view->smallText = child("smallText", {0, -230}, {800, 36})->AddComponent<LudraTextMeshProText>();
    // Two materials from the same shader, so that each look can have its own settings without
    // changing the other.
    view->storyMaterial = engine::Material::Create("TextMeshPro/Distance Field", "InGameStageTitle_Story");
    view->bossMaterial = engine::Material::Create("TextMeshPro/Distance Field", "InGameStageTitle_Boss");
    go->AddComponent<InGameStageTitlePresenter>()->view = view;
    return go;
  });
}

}  // namespace Ludra
