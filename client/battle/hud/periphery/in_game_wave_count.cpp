/*
 * Runs three pieces of the battle HUD: the wave and turn counter, the turn banner, and the wave
 * banner, which can hold a turn banner inside it. The counter is driven by data: its presenter
 * subscribes to a model, and the view rewrites its texts when a value changes. The banners are
 * driven by steps that set their start state, play a timeline and end when it is over. Initialize
 * leaves both banner objects inactive, so they have to be activated before a show. The templates
 * at the end build the objects by code and link each presenter to its view, but leave Initialize
 * to whoever creates them.
 */
#include "client/battle/hud/periphery/in_game_wave_count.h"

#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/core/app/coroutine_sequence.h"
#include "client/core/log/localization.h"
#include "client/core/util/string_format.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/particles/particles.h"
#include "engine/resources.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace Ludra {

namespace {

void WaveCountPlaySe(SeDefine::InGame se) {
  // Without a sound manager the banner simply plays in silence.
  if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeInGame(se);
}

void WaveCountSetText(LudraTextMeshProText* text, const std::string& format, int32_t n) {
  // A layout may leave a text out; its value is then dropped here, as happens to the turn limit of
  // the plain counter.
  if (text) text->SetText(Zel::Common::StringFormatUtility::Fmt(format, {n}));
}

// A canvas group's alpha to `to` within `duration`, linear; 0 sets it at once.
engine::Steps WaveCountFade(engine::CanvasGroup* group, bool isFadeIn, float duration) {
  if (!group) co_return;
  const float to = isFadeIn ? 1.0f : 0.0f;
  // A duration of zero or less needs no tween, so the caller gets the final alpha without waiting
  // a frame for it.
  if (duration <= 0) {
    group->SetAlpha(to);
    co_return;
  }
  auto tween = engine::tween::Fade(group, to, duration).SetEase(engine::tween::Ease::Linear);
  // The instruction is kept in a named local so it lives in the frame for as long as the fade is
  // awaited.
  std::shared_ptr<engine::CustomYieldInstruction> done = tween.WaitForCompletion();
  co_yield done;
}

void WaveCountSetWidth(LudraImageCustom* image, float width) {
  // Sets the width through the current anchors, so the image gets this size whatever its anchors
  // are.
  if (image) image->gameObject()->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

}  // namespace

// ---- the counter ----

void InGameWaveCountView::Initialize() {
  // The counter starts invisible and appears only through FadeEnumerator.
  if (canvasGroup) canvasGroup->SetAlpha(0);
}

void InGameWaveCountView::SetWaveCountText(int32_t currentWave, int32_t lastWave) {
  WaveCountSetText(waveCurrentCountText.get(), waveCurrentCountFormat, currentWave);
  WaveCountSetText(waveMaxCountText.get(), waveMaxCountFormat, lastWave);
}

void InGameWaveCountView::SetTurnCountText(int32_t currentTurn) {
  WaveCountSetText(turnCurrentCountText.get(), turnMaxCountFormat, currentTurn);
}

void InGameWaveCountView::SetMaxTurnCountText(int32_t count) {
  WaveCountSetText(turnMaxCountText.get(), turnMaxCountFormat, count);
}

engine::Steps InGameWaveCountView::FadeEnumerator(bool isFadeIn, float duration) {
  return WaveCountFade(canvasGroup.get(), isFadeIn, duration);
}

void InGameWaveCountPresenter::Initialize() {
  if (view) view->Initialize();
  // Each call makes a new model, so a model fetched earlier no longer drives the view. The model
  // must exist before Bind, which subscribes to it.
  model_ = std::make_shared<InGameWaveCountModel>();
  Bind();
}

void InGameWaveCountPresenter::Bind() {
  // Drops the subscriptions of an earlier Initialize, so that an old model cannot write to the
  // view any more.
  bindings_.Clear();
  if (!view) return;
  engine::Ref<InGameWaveCountView> v = view;
  // The callback is stored in the model's own properties; a shared pointer in it would make the
  // model keep itself alive.
  std::weak_ptr<InGameWaveCountModel> weak = model_;
  // Either wave value changing writes the latest pair.
  auto waves = [v, weak](int32_t) {
    auto m = weak.lock();
    if (v && m) v->SetWaveCountText(m->CurrentWave().Value(), m->WaveMax().Value());
  };
  // Both properties share one callback that reads both values again, so the two texts cannot show
  // a mix of old and new. Going from wave 1 of 3 to wave 2 writes 2 and 3.
  bindings_.Add(model_->CurrentWave().Subscribe(waves));
  bindings_.Add(model_->WaveMax().Subscribe(waves));
  bindings_.Add(model_->CurrentTurn().Subscribe([v](int32_t n) {
    if (v) v->SetTurnCountText(n);
  }));
  bindings_.Add(model_->MaxTurn().Subscribe([v](int32_t n) {
    if (v) v->SetMaxTurnCountText(n);
  }));
}

engine::Steps InGameWaveCountPresenter::FadeInEnumerator(float duration) {
  // With no view the caller still gets steps it can yield, and they end at once.
  return view ? view->FadeEnumerator(true, duration) : engine::Steps::Empty();
}

engine::Steps InGameWaveCountPresenter::FadeOutEnumerator(float duration) {
  return view ? view->FadeEnumerator(false, duration) : engine::Steps::Empty();
}

// ---- the turn banner ----

void InGameTurnCountCutInView::Initialize() {
  if (canvasGroup) canvasGroup->SetAlpha(0);
}

void InGameTurnCountCutInView::SetTurnCountText(int32_t turn, std::optional<int32_t> turnLimit) {
  if (!turnCountText) return;
  // The test is whether a limit is present, not its value, so a limit of 0 still picks the text
  // with a limit.
  std::string format = Localization::Get(turnLimit ? TurnWithLimitKey : TurnKey);
  // An empty result from the localization falls back to a built-in format of the same kind, so the
  // arguments still match it.
  if (format.empty()) format = turnLimit ? TurnWithLimitFallback : TurnFallback;
  // Turn 3 with a limit of 10 passes {3, 10}; without a limit only {3} is passed.
  std::vector<Zel::Common::FormatArg> args{turn};
  if (turnLimit) args.emplace_back(*turnLimit);
  turnCountText->SetText(Zel::Common::StringFormatUtility::Fmt(format, args));
}

engine::Steps InGameTurnCountCutInView::FadeEnumerator(bool isFadeIn, float duration) {
  return WaveCountFade(canvasGroup.get(), isFadeIn, duration);
}

void InGameTurnCountCutInPresenter::Initialize() {
  if (view) view->Initialize();
  model_ = std::make_shared<InGameTurnCountCutInModel>();
  // Stays inactive until a show; ShowTurnCountCutInEnumerator does not activate it, so the caller
  // must do so first and switch it off afterwards.
  gameObject()->SetActive(false);
}

engine::Steps InGameTurnCountCutInPresenter::ShowTurnCountCutInEnumerator(int32_t turn, float duration, float waitTime,
                                                                          std::optional<int32_t> turnLimit) {
  // The sound comes before the checks, so it plays even when there is no view to show.
  WaveCountPlaySe(SeDefine::InGame::TURN);
  if (!view) co_return;
  view->SetTurnCountText(turn, turnLimit);
  engine::CanvasGroup* group = view->canvasGroup.get();
  if (!group) co_return;
  // In, hold and out as one timeline, so the banner lasts exactly its 2 x duration + wait.
  namespace tw = engine::tween;
  // With a fade of 0.2 s and a wait of 1 s the banner lasts 0.2 + 1 + 0.2 = 1.4 s.
  auto sequence = tw::Tweens::NewSequence();
  sequence.Append(tw::Fade(group, 1, duration).SetEase(tw::Ease::Linear))
      .AppendInterval(waitTime)
      .Append(tw::Fade(group, 0, duration).SetEase(tw::Ease::Linear));
  std::shared_ptr<engine::CustomYieldInstruction> done = sequence.WaitForCompletion();
  co_yield done;
}

// ---- the wave banner ----

void InGameWaveCountCutInView::Initialize(InGameCanvas* canvas) { inGameCanvas = canvas; }

// Hides both the normal and the boss group, so nothing shows if the banner is activated before a
// wave is chosen.
void InGameWaveCountCutInView::InitializeAnimation() {
  for (auto* group : {normalWaveCanvasGroup.get(), bossWaveCanvasGroup.get()})
    if (group) group->SetAlpha(0);
}

// Puts every animated part back to its start, because a finished show leaves the group at alpha 0,
// the corners wide and the band open. Without this a second wave would start from those end
// values. Each part is optional and skipped when missing.
void InGameWaveCountCutInView::InitializeWaveAnimation() {
  if (normalWaveCanvasGroup) normalWaveCanvasGroup->SetAlpha(1);
  if (bossWaveCanvasGroup) bossWaveCanvasGroup->SetAlpha(0);
  for (auto* corner : {frameTopLeft.get(), frameTopRight.get(), frameBottomLeft.get(), frameBottomRight.get()})
    WaveCountSetWidth(corner, FrameStartWidth);
  if (background) background->gameObject()->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 0);
  if (waveTextGroup) waveTextGroup->SetSpacing(startSpacing);
  if (waveTextCanvasGroup) waveTextCanvasGroup->SetAlpha(0);
  // White at alpha 0: the flash later changes only the alpha, so the colour has to be set here.
  if (light) light->SetColor({1, 1, 1, 0});
}

void InGameWaveCountCutInView::InitializeBossAnimation() {
  InitializeAnimation();
  if (light) light->SetColor({0, 0, 0, 0});
}

std::optional<std::string> InGameWaveCountCutInView::GetWaveCountImageName(int32_t wave) {
  // There are digit sprites for 1 to 7 only. Wave 3 gives the sprite name with 3 in it; 0 or 8
  // logs an error and gives no name.
  if (wave >= 1 && wave <= 7) return Zel::Common::StringFormatUtility::Fmt(WaveDigitSpriteFormat, {wave});
  engine::Debug::LogError(std::to_string(wave) + kNoWaveDigit);
  return std::nullopt;
}

void InGameWaveCountCutInView::SetDigit(LudraImageCustom* image, int32_t wave) {
  if (!image) return;
  const auto name = GetWaveCountImageName(wave);
  // An image without a digit is hidden rather than left with its old sprite, and the next valid
  // wave switches it on again.
  image->gameObject()->SetActive(name.has_value());
  if (!name) return;
  image->SetSpriteName(*name);
  // Must follow the sprite change, since the native size is that of the sprite now set.
  image->SetNativeSize();
}

engine::Steps InGameWaveCountCutInView::ShowNormalWaveEnumerator(int32_t currentWave, int32_t lastWave) {
  WaveCountPlaySe(SeDefine::InGame::Wave);
  // The start state and the digits are set before the timeline is built, so its first frame
  // already shows the right wave.
  InitializeWaveAnimation();
  SetDigit(numerator.get(), currentWave);
  SetDigit(denominator.get(), lastWave);
  namespace tw = engine::tween;
  // Parts are inserted at fixed times, not appended, so a missing part leaves a gap and does not
  // shift the others.
  auto sequence = tw::Tweens::NewSequence();
  // 0-0.2 s the corners open.
  for (auto* corner : {frameTopLeft.get(), frameTopRight.get(), frameBottomLeft.get(), frameBottomRight.get()})
    if (corner) sequence.Insert(0, tw::Width(corner->gameObject()->rectTransform(), FrameEndWidth, 0.2f));
  // 0.2-0.4 s the band, the text and its row spacing together.
  if (background) sequence.Insert(0.2f, tw::Height(background->gameObject()->rectTransform(), BackgroundHeight, 0.2f));
  if (waveTextCanvasGroup) sequence.Insert(0.2f, tw::Fade(waveTextCanvasGroup.get(), 1, 0.2f));
  if (waveTextGroup) sequence.Insert(0.2f, tw::LayoutSpacing(waveTextGroup.get(), endSpacing, 0.2f));
  // 0.4-0.8 s the light flashes; a pause; 1.8-2.0 s the banner fades.
  if (light) {
    // Two tweens back to back make the flash: alpha 0 to 1 until 0.6 s, then back to 0 by 0.8 s.
    sequence.Insert(0.4f, tw::Fade(light.get(), 1, 0.2f));
    sequence.Insert(0.6f, tw::Fade(light.get(), 0, 0.2f));
  }
  if (normalWaveCanvasGroup) sequence.Insert(1.8f, tw::Fade(normalWaveCanvasGroup.get(), 0, 0.2f));
  // The banner lasts its 2 s whichever parts a layout has.
  sequence.InsertCallback(2.0f, [] {});
  std::shared_ptr<engine::CustomYieldInstruction> done = sequence.WaitForCompletion();
  co_yield done;
}

engine::Steps InGameWaveCountCutInView::ShowBossWaveEnumerator() {
  WaveCountPlaySe(SeDefine::InGame::BossAlert);
  // The flag and the instance are shared with the load callback, which owns its copies and so may
  // run even after this coroutine is gone.
  auto arrived = std::make_shared<bool>(false);
  auto instance = std::make_shared<engine::Ref<engine::GameObject>>();
  engine::Ref<engine::CanvasGroup> parent = bossWaveCanvasGroup;
  int32_t canvasOrder = 0;
  // Without a canvas the order stays 0. With a canvas order of 10, renderers of order 0 and 2
  // become 11 and 13: above the canvas and still in their own order.
  if (InGameCanvas* canvas = inGameCanvas.get(); canvas && canvas->Canvas) canvasOrder = canvas->Canvas->sortingOrder();
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(
      ResourcePathUtility::Get3dBossWaveEffectPath(), gameObject(),
      [arrived, instance, parent, canvasOrder](engine::GameObject* prefab) {
        *arrived = true;
        // The flag is already set at this point, so a failed load ends the waiting loop below
        // instead of holding the wave forever.
        if (!prefab) return;
        engine::GameObject* effect = engine::Instantiate(prefab, parent ? parent->transform() : nullptr);
        // Over the battle canvas from its first frame.
        for (auto* renderer : effect->GetComponentsInChildren<engine::ParticleSystemRenderer>(true))
          renderer->sortingOrder = canvasOrder + renderer->sortingOrder + 1;
        *instance = effect;
      });
  while (!*arrived) co_yield engine::NextFrame{};
  // A failed load would leave the wave waiting for an instance that never comes: the banner
  // logs it and keeps the wave's timing without the effect.
  if (!*instance) engine::Debug::LogError(kBossEffectMissing, this);
  // Counted from the end of the load, so a slow load makes the whole step longer but does not
  // shorten the effect.
  co_yield engine::WaitForSeconds{BossEffectSeconds};
  // The Ref is asked again after the wait, because the effect may have been destroyed with its
  // parent in the meantime.
  if (engine::GameObject* effect = instance->get()) engine::Object::Destroy(effect);
}

void InGameWaveCountCutInPresenter::Initialize(InGameCanvas* canvas) {
  // The turn banner is made here from its template and placed under TurnCountRoot. Each call makes
  // another one, so Initialize should run once per object. If the template, root or presenter is
  // missing, the wave banner plays without a turn banner.
  if (!turnCutinPrefab.empty() && view && view->TurnCountRoot)
    if (auto* go = engine::InstantiateTemplate(turnCutinPrefab, view->TurnCountRoot.get()))
      if (auto* inner = go->GetComponent<InGameTurnCountCutInPresenter>()) {
        // This also makes the inner banner inactive; ShowNormalWaveEnumerator switches it on for
        // the length of a show.
        inner->Initialize();
        turnCutinPresenter = inner;
      }
  if (view) {
    view->Initialize(canvas);
    view->InitializeAnimation();
  }
  gameObject()->SetActive(false);
}

void InGameWaveCountCutInPresenter::InitializeAnimation() {
  if (view) view->InitializeAnimation();
}

engine::Steps InGameWaveCountCutInPresenter::ShowNormalWaveEnumerator(int32_t currentWave, int32_t lastWave, int32_t turn) {
  if (!view) co_return;
  engine::Ref<InGameTurnCountCutInPresenter> inner = turnCutinPresenter;
  // Has to happen before the sequence runs, since Initialize left the inner banner inactive.
  if (inner) inner->gameObject()->SetActive(true);
  auto sequence = std::make_shared<Zel::Common::CoroutineSequence>(this);
  // The wave and turn banners share one timeline: the wave starts at 0, the turn at
  // InnerTurnStart, and the run ends when both are over. The turn is shown without a limit.
  sequence->Insert(0, view->ShowNormalWaveEnumerator(currentWave, lastWave));
  if (inner)
    sequence->Insert(InnerTurnStart, inner->ShowTurnCountCutInEnumerator(turn, InnerTurnFade, InnerTurnWait, std::nullopt));
  engine::Steps run = sequence->Run();
  co_yield run;
  if (inner) inner->gameObject()->SetActive(false);
}

engine::Steps InGameWaveCountCutInPresenter::ShowBossWaveEnumerator() {
  // Only the view's steps are played here; the boss wave does not bring up the inner turn banner.
  if (!view) co_return;
  engine::Steps boss = view->ShowBossWaveEnumerator();
  co_yield boss;
}

// ---- templates ----

namespace {

// Makes a UI child with a given size and position relative to its anchors, so the templates can
// state their layout as plain numbers.
engine::GameObject* WaveCountChild(const char* name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size) {
  auto* c = engine::GameObject::CreateUI(name, parent);
  c->rectTransform()->SetSizeDelta(size);
  c->rectTransform()->SetAnchoredPosition(at);
  return c;
}

engine::GameObject* WaveCountBuildCounter(bool worldRaid) {
  auto* go = engine::GameObject::CreateUI(worldRaid ? "InGameWaveCountWorldRaid" : "InGameWaveCount");
  go->rectTransform()->SetSizeDelta({360, 80});
  auto* view = go->AddComponent<InGameWaveCountView>();
  view->canvasGroup = go->AddComponent<engine::CanvasGroup>();
  auto text = [go](const char* name, float x) {
    return WaveCountChild(name, go->transform(), {x, 0}, {72, 48})->AddComponent<LudraTextMeshProText>();
  };
  view->waveCurrentCountText = text("waveCurrentCountText", -140);
  view->waveMaxCountText = text("waveMaxCountText", -70);
  view->turnCurrentCountText = text("turnCurrentCountText", 40);
  // Only the world raid counter has a text for the turn limit. In the plain one the field stays
  // empty and SetMaxTurnCountText does nothing.
  if (worldRaid) view->turnMaxCountText = text("turnMaxCountText", 120);
  go->AddComponent<InGameWaveCountPresenter>()->view = view;
  return go;
}

}  // namespace

void InGameWaveCountTemplates::Register() {
  // What is registered is a builder function, so the objects come into being when a template is
  // instantiated, not here.
  engine::Templates::Register(Counter, [] { return WaveCountBuildCounter(false); });
  engine::Templates::Register(WorldRaidCounter, [] { return WaveCountBuildCounter(true); });
  engine::Templates::Register(TurnCutIn, [] {
    auto* go = engine::GameObject::CreateUI("InGameTurnCountCutIn");
    go->rectTransform()->SetSizeDelta({600, 120});
    auto* view = go->AddComponent<InGameTurnCountCutInView>();
    view->canvasGroup = go->AddComponent<engine::CanvasGroup>();
    // The banner covers part of the screen but must not take touches meant for what lies under it.
    view->canvasGroup->SetBlocksRaycasts(false);
    view->turnCountText =
        WaveCountChild("turnCountText", go->transform(), {0, 0}, {600, 100})->AddComponent<LudraTextMeshProText>();
    go->AddComponent<InGameTurnCountCutInPresenter>()->view = view;
    return go;
  });
  engine::Templates::Register(WaveCutIn, [] {
    auto* go = engine::GameObject::CreateUI("InGameWaveCountCutIn");
    go->rectTransform()->SetSizeDelta({1920, 400});
    auto* view = go->AddComponent<InGameWaveCountCutInView>();
    auto* normal = WaveCountChild("normalWaveCanvasGroup", go->transform(), {0, 0}, {1920, 400});
    view->normalWaveCanvasGroup = normal->AddComponent<engine::CanvasGroup>();
    view->normalWaveCanvasGroup->SetBlocksRaycasts(false);
    auto* boss = WaveCountChild("bossWaveCanvasGroup", go->transform(), {0, 0}, {1920, 400});
    view->bossWaveCanvasGroup = boss->AddComponent<engine::CanvasGroup>();
    view->bossWaveCanvasGroup->SetBlocksRaycasts(false);
    auto image = [normal](const char* name, engine::Vector2 at, engine::Vector2 size) {
      auto* img = WaveCountChild(name, normal->transform(), at, size)->AddComponent<LudraImageCustom>();
      img->SetRaycastTarget(false);
      return img;
    };
    // The band starts at height 0, the same value InitializeWaveAnimation sets, and opens during
    // the show.
    view->background = image("background", {0, 0}, {1920, 0});
    view->frameTopLeft = image("frameTopLeft", {-700, 80}, {130, 16});
    view->frameTopRight = image("frameTopRight", {700, 80}, {130, 16});
    view->frameBottomLeft = image("frameBottomLeft", {-700, -80}, {130, 16});
    view->frameBottomRight = image("frameBottomRight", {700, -80}, {130, 16});
    auto* row = WaveCountChild("waveTextGroup", normal->transform(), {0, 20}, {800, 100});
    view->waveTextGroup = row->AddComponent<engine::HorizontalLayoutGroup>();
    view->waveTextCanvasGroup = row->AddComponent<engine::CanvasGroup>();
    // Walks over the two fields by address, so one body builds both digits, and the address also
    // picks the object's name. The layout group places them, hence the position {0, 0}.
    for (auto* field : {&view->numerator, &view->denominator}) {
      const char* name = field == &view->numerator ? "numerator" : "denominator";
      auto* img = WaveCountChild(name, row->transform(), {0, 0}, {80, 100})->AddComponent<LudraImageCustom>();
      img->SetRaycastTarget(false);
      *field = img;
    }
    view->light = image("light", {0, 0}, {1920, 124});
    // The root hangs under the banner itself and not under the normal wave group, so the fade of
    // that group does not dim the turn banner.
    view->TurnCountRoot = WaveCountChild("TurnCountRoot", go->transform(), {0, -150}, {600, 120})->transform();
    auto* presenter = go->AddComponent<InGameWaveCountCutInPresenter>();
    presenter->view = view;
    // Only the template's key is stored; the turn banner is made in Initialize, by which time that
    // template must be registered.
    presenter->turnCutinPrefab = TurnCutIn;
    return go;
  });
}

}  // namespace Ludra
