/*
 * Plays the overdrive cut-in as two sets of steps: a start that resets the view, launches the
 * entry tweens together and waits out the display time, and an end that fades the cover back in
 * and deactivates the object. The presenter wraps both, adding the unit's voice and the playing
 * flag and handing its callbacks to the view. The cache loading belongs before the first start,
 * since a particle layer whose prefab has not arrived is left out of the entry. Reset supplies the
 * values the tweens start from and PlayEntry their targets, so the two have to be changed
 * together.
 */
#include "client/battle/hud/periphery/in_game_secret_cut_in.h"

#include <cmath>

#include "client/battle/rules/battle_unit.h"
#include "client/battle/rules/skill_option.h"
#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/skill_master.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/particles/particles.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/time.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/texture.h"

namespace Ludra {

namespace {

// A null component gives a null rect, so callers need only one test before they move or scale the
// art.
engine::RectTransform* SecretCutInRect(engine::Component* c) { return c ? c->gameObject()->rectTransform() : nullptr; }

void SecretCutInSetText(LudraTextMeshProText* text, const std::string& s) {
  if (text) text->SetText(s);
}

// The view's parts a cut-in needs; the first one missing, or empty when all are there.
std::string SecretCutInMissingPart(const SecretCutInView& v) {
  // Only the parts listed here are reported. The texts and the particle prefabs may be absent
  // without a log line, and PlayEntry skips them.
  if (!v.characterImageFront) return "characterImageFront is missing";
  if (!v.characterImageBack) return "characterImageBack is missing";
  if (!v.uiBaseCanvasGroup) return "uiBaseCanvasGroup is missing";
  if (!v.fadeImage) return "fadeImage is missing";
  for (const auto& band : {v.backgroundImagesTop, v.backgroundImagesBottom})
    for (const auto& image : band)
      if (!image) return "a background image is missing";
  return {};
}

// Calls `each` with the raw image of the top and bottom bands, passing over empty slots, so the
// callers need no null test of their own.
template <typename Each>
void SecretCutInEachBand(SecretCutInView& v, Each each) {
  for (auto* band : {&v.backgroundImagesTop, &v.backgroundImagesBottom})
    for (auto& image : *band)
      if (image) each(image.get());
}

}  // namespace

// ---- view ----

void SecretCutInView::OnStart() {
  SecretCutInSetText(secretName.get(), "");
  SecretCutInSetText(rubyText.get(), "");
  // The rects are declared with zero size and Update changes only their x, so the full texture
  // width and height have to be set here.
  uvScrollOffsetTop.width = uvScrollOffsetTop.height = 1;
  uvScrollOffsetBottom.width = uvScrollOffsetBottom.height = 1;
  gameObject()->SetActive(false);
}

void SecretCutInView::Update() {
  // The two band pairs scroll in opposite directions on the engine's clock.
  const double cycles = static_cast<double>(engine::Time::time()) * scrollSpeed;
  // Keeps only the fraction of the cycle count, dropping the whole cycles in double before
  // narrowing to float. At 10.6 s and a speed of 0.5 there are 5.3 cycles, so r is 0.3: the top
  // bands take x 0.7 and the bottom bands 0.3.
  const float r = static_cast<float>(cycles - std::floor(cycles));
  uvScrollOffsetTop.x = 1 - r;
  uvScrollOffsetBottom.x = r;
  for (auto& image : backgroundImagesTop)
    if (image) image->SetUvRect(uvScrollOffsetTop);
  for (auto& image : backgroundImagesBottom)
    if (image) image->SetUvRect(uvScrollOffsetBottom);
}

// The particle instances are created without a parent, so they are destroyed explicitly here in
// case the view goes away before a closing has done it.
void SecretCutInView::OnDestroy() {
  frontParticlePrefab = nullptr;
  middleParticlePrefab = nullptr;
  DestroyParticleInstances();
}

// Requests every variation's art through the front image alone. Whichever art that leaves on it
// does not matter, because PlayEntry requests the unit's own art again by the same path function.
void SecretCutInView::LoadCharacterImagesForCache(const std::vector<int32_t>& variationIds) {
  if (!characterImageFront) return;
  for (int32_t id : variationIds) characterImageFront->LoadAsset(ResourcePathUtility::GetCharacterImage(id));
}

void SecretCutInView::LoadCutInParticlePrefabsForCache() {
  // The callbacks may run after the view is gone, so each tests `self` before storing its prefab.
  // Until then the prefab field stays null.
  engine::Ref<SecretCutInView> self(this);
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(ResourcePathUtility::GetOverDriveCutInFrontParticle(), gameObject(),
                                                             [self](engine::GameObject* go) {
                                                               if (self) self->frontParticlePrefab = go;
                                                             });
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(ResourcePathUtility::GetOverDriveCutInMiddleParticle(), gameObject(),
                                                             [self](engine::GameObject* go) {
                                                               if (self) self->middleParticlePrefab = go;
                                                             });
}

// Puts back the start state that the entry tweens move away from; they are given end values only.
// Without it a second cut-in would begin with the art at its final place and the texts and bands
// already visible.
void SecretCutInView::Reset() {
  if (auto* front = SecretCutInRect(characterImageFront.get())) {
    front->SetAnchoredPosition({frontCharaDefaultPos.x, frontCharaDefaultPos.y});
    front->SetLocalScale(frontCharaStartScale);
  }
  if (auto* back = SecretCutInRect(characterImageBack.get()))
    back->SetAnchoredPosition({backCharaDefaultPos.x, backCharaDefaultPos.y});
  if (uiBaseCanvasGroup) uiBaseCanvasGroup->SetAlpha(0);
  // An opaque white cover hides the reset pose until PlayEntry fades it out.
  if (fadeImage) fadeImage->SetColor({1, 1, 1, 1});
  SecretCutInEachBand(*this, [](engine::RawImage* image) { image->SetColor({1, 1, 1, 0}); });
}

// Any rarity other than 4 or 5, such as 3 or 6, falls back to 0, so the result is within the
// three-element texture array for every input.
int32_t SecretCutInView::BackgroundTextureIndex(int32_t rarity) {
  if (rarity == 4) return 1;
  if (rarity == 5) return 2;
  return 0;
}

void SecretCutInView::SetBackGroundTexture(int32_t rarity) {
  const auto& texture = backgroundTextures[static_cast<size_t>(BackgroundTextureIndex(rarity))];
  SecretCutInEachBand(*this, [&texture](engine::RawImage* image) { image->SetTexture(texture); });
}

// Walks over pointers to the two fields so that the fields themselves are cleared. A second call,
// as when OnDestroy follows a closing, then finds nothing to destroy.
void SecretCutInView::DestroyParticleInstances() {
  for (auto* instance : {&frontParticleInstance, &middleParticleInstance}) {
    if (*instance) engine::Object::Destroy(instance->get());
    *instance = nullptr;
  }
}

// Both checks come before any tween, particle or text is touched, so a false return leaves the
// view as Reset made it. On success it returns at once, with the tweens still running.
bool SecretCutInView::PlayEntry(int32_t overdriveId, const PlayerBattleDataModel* unit, int32_t chargedPercentage,
                                std::string& error) {
  auto overdrive = SkillMasterRepository::GetOverdrive(overdriveId);
  if (!overdrive) {
    error = "Invalid OverDrive id=" + std::to_string(overdriveId);
    return false;
  }
  if (!unit || !unit->Unit()) {
    error = "MasterUnit is null.";
    return false;
  }
  // The cover opens, then turns transparent black so that the closing fades to black.
  engine::Ref<engine::Image> cover = fadeImage;
  if (cover)
    engine::tween::Fade(cover.get(), 0, CoverFadeSeconds).SetEase(engine::tween::kDefaultEase).OnComplete([cover] {
      if (cover) cover->SetColor({0, 0, 0, 0});
    });
  if (frontParticlePrefab) {
    frontParticleInstance = engine::Instantiate(frontParticlePrefab.get());
    // Inactive children are included, so renderers switched on later are sorted too. They go one
    // above the base order, 101 for a base of 100; the middle layer keeps the orders of its
    // prefab.
    for (auto* renderer : frontParticleInstance->GetComponentsInChildren<engine::ParticleSystemRenderer>(true))
      renderer->sortingOrder = SortingOrder + 1;
  }
  if (middleParticlePrefab) middleParticleInstance = engine::Instantiate(middleParticlePrefab.get());
  SetBackGroundTexture(unit->Rarity());
  SecretCutInSetText(rubyText.get(), overdrive->ruby);
  SecretCutInSetText(secretName.get(), overdrive->name);
  SecretCutInSetText(chargedPercentageText.get(), Localization::Get(kChargeLabelKey));
  SecretCutInSetText(chargedPercentageNum.get(),
                     "Lv." + std::to_string(SpGauge::GetSpGaugeCount(static_cast<float>(chargedPercentage))));
  const std::string image = ResourcePathUtility::GetCharacterImage(unit->Unit()->VariationId);
  if (characterImageFront) characterImageFront->LoadAsset(image);
  if (characterImageBack) characterImageBack->LoadAsset(image);
  if (auto* front = SecretCutInRect(characterImageFront.get())) {
    // Scale, x and y are separate tweens of equal length so that each can follow its own curve.
    engine::tween::Scale(front, frontCharaEndScale, FrontEntrySeconds).SetEase(frontCharaScaleCurve);
    engine::tween::AnchorPosX(front, frontCharaMoveToPos.x, FrontEntrySeconds).SetEase(frontCharaPosXCurve);
    engine::tween::AnchorPosY(front, frontCharaMoveToPos.y, FrontEntrySeconds).SetEase(frontCharaPosYCurve);
  }
  if (auto* back = SecretCutInRect(characterImageBack.get())) {
    // The back art waits 0.25 s, moves for 10 frames (0.17 s) and then for 154 frames (2.57 s),
    // ending about 2.98 s after the entry. That is past the 2.5 s display, so it is still moving
    // when a closing that follows directly begins, and stops just before that closing's 0.5 s are
    // over.
    auto sequence = engine::tween::Tweens::NewSequence();
    sequence.AppendInterval(BackDelaySeconds)
        .Append(engine::tween::AnchorPos(back, {backCharaMoveToPos[0].x, backCharaMoveToPos[0].y},
                                         FrameToSecond(BackFirstMoveFrames)))
        .Append(engine::tween::AnchorPos(back, {backCharaMoveToPos[1].x, backCharaMoveToPos[1].y},
                                         FrameToSecond(BackSecondMoveFrames)));
  }
  // The texts start at 0.15 s and are fully visible at 0.25 s, the moment the front art arrives.
  if (uiBaseCanvasGroup)
    engine::tween::Fade(uiBaseCanvasGroup.get(), 1, TextFadeSeconds)
        .SetDelay(TextDelaySeconds)
        .SetEase(engine::tween::kDefaultEase);
  SecretCutInEachBand(*this, [this](engine::RawImage* image) {
    engine::tween::Fade(image, 1, BandFadeSeconds).SetEase(scrollBackGroundAlphaCurve);
  });
  return true;
}

// The unit and the callback are taken by value because the steps run on after the call has
// returned; the shared pointer keeps the unit alive over the frame wait. A missing part is logged
// but does not stop the cut-in.
engine::Steps SecretCutInView::StartCutInEnumerator(int32_t overdriveId, std::shared_ptr<PlayerBattleDataModel> unit,
                                                    int32_t chargedPercentage, std::function<void()> completeCallback) {
  float display = DisplaySeconds;
  if (std::string missing = SecretCutInMissingPart(*this); !missing.empty())
    engine::Debug::LogError(kResetErrorPrefix + missing, this);
  Reset();
  // The reset state is held for one frame before the entry begins.
  co_yield engine::NextFrame{};
  std::string error;
  if (!PlayEntry(overdriveId, unit.get(), chargedPercentage, error)) {
    engine::Debug::LogError(kErrorPrefix + error, this);
    // With no display time the wait is skipped but the complete callback still runs, so a caller
    // waiting for it is not held up by a bad id or unit.
    display = 0;
  }
  // The entry tweens run on while the caller goes on.
  if (display > 0) co_yield engine::WaitForSeconds{display};
  Zel::Common::ActionExtensions::SafeCall(completeCallback);
}

engine::Steps SecretCutInView::EndCutInEnumerator(std::function<void()> endCallback) {
  // The fade moves alpha only, so the colour it brings up is the one the cover already has: black
  // once the entry's own fade has completed.
  if (fadeImage) engine::tween::Fade(fadeImage.get(), 1, CloseSeconds).SetEase(engine::tween::kDefaultEase);
  co_yield engine::WaitForSeconds{CloseSeconds};
  // The particles are removed only now that the cover hides them. The callback follows while the
  // object is still active, and the deactivation comes last.
  DestroyParticleInstances();
  Zel::Common::ActionExtensions::SafeCall(endCallback);
  gameObject()->SetActive(false);
}

// ---- presenter ----

void SecretCutInPresenter::Initialize(const std::vector<int32_t>& variationIds, int32_t baseSortingOrder) {
  if (!view) return;
  view->LoadCharacterImagesForCache(variationIds);
  view->LoadCutInParticlePrefabsForCache();
  // PlayEntry reads this when it creates the front particle, so a later change does not reach an
  // instance already made.
  view->SortingOrder = baseSortingOrder;
}

engine::Steps SecretCutInPresenter::StartCutInEnumerator(int32_t overdriveId, std::shared_ptr<PlayerBattleDataModel> unit,
                                                         int32_t chargedPercentage, std::function<void()> endCallback) {
  IsPlayingCutIn = true;
  // The voice needs the unit, so it is played before the pointer is moved into the view's steps
  // below.
  if (auto* sound = LudraSoundManager::Instance(); sound && unit && unit->Unit())
    sound->PlayVoiceUnit(VoiceDefine::UnitPrefix::Od, unit->Unit()->CharacterId, unit->Unit()->VariationId);
  if (!view) {
    // With no view the callback runs at once, and the flag stays set until EndCutInEnumerator
    // clears it.
    Zel::Common::ActionExtensions::SafeCall(endCallback);
    co_return;
  }
  engine::Steps show = view->StartCutInEnumerator(overdriveId, std::move(unit), chargedPercentage, std::move(endCallback));
  co_yield show;
}

// The callback is either handed to the view or called here, and the flag is cleared on both paths.
engine::Steps SecretCutInPresenter::EndCutInEnumerator(std::function<void()> endCallback) {
  if (view) {
    engine::Steps end = view->EndCutInEnumerator(std::move(endCallback));
    co_yield end;
  } else {
    Zel::Common::ActionExtensions::SafeCall(endCallback);
  }
  IsPlayingCutIn = false;
}

// ---- template ----

void SecretCutInTemplates::Register() {
  engine::Templates::Register(Path, [] {
    auto* go = engine::GameObject::CreateUI("SecretCutIn");
    go->rectTransform()->SetSizeDelta({1920, 1080});
    auto* view = go->AddComponent<SecretCutInView>();
    auto child = [](const char* name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size) {
      auto* c = engine::GameObject::CreateUI(name, parent);
      c->rectTransform()->SetSizeDelta(size);
      c->rectTransform()->SetAnchoredPosition(at);
      return c;
    };
    // Back to front: the bands, the back art, the front art, the texts, the cover.
    const char* top[] = {"backgroundImagesTop0", "backgroundImagesTop1"};
    const char* bottom[] = {"backgroundImagesBottom0", "backgroundImagesBottom1"};
    // Each pair is mirrored around the centre: the top bands sit at y 270 and 390, the bottom ones
    // at -270 and -390. At 240 high, the two bands of a pair overlap by 120.
    for (int i = 0; i < 2; ++i) {
      view->backgroundImagesTop[i] =
          child(top[i], go->transform(), {0, 270.0f + 120 * i}, {1920, 240})->AddComponent<engine::RawImage>();
      view->backgroundImagesBottom[i] =
          child(bottom[i], go->transform(), {0, -270.0f - 120 * i}, {1920, 240})->AddComponent<engine::RawImage>();
    }
    // The order has to match BackgroundTextureIndex: default, then 4 stars, then 5 stars.
    const char* names[] = {"SecretCutInBand_Default", "SecretCutInBand_Star4", "SecretCutInBand_Star5"};
    for (int i = 0; i < 3; ++i)
      view->backgroundTextures[i] = engine::Texture2D::Create(4, 4, engine::TextureFormat::RGBA32, false, names[i]);
    view->characterImageBack =
        child("characterImageBack", go->transform(), {0, 0}, {1024, 1024})->AddComponent<LudraImageCustom>();
    view->characterImageFront =
        child("characterImageFront", go->transform(), {0, 0}, {1024, 1024})->AddComponent<LudraImageCustom>();
    auto* ui = child("uiBase", go->transform(), {420, -330}, {900, 260});
    view->uiBaseCanvasGroup = ui->AddComponent<engine::CanvasGroup>();
    view->rubyText = child("rubyText", ui->transform(), {0, 80}, {800, 40})->AddComponent<LudraTextMeshProText>();
    view->secretName = child("secretName", ui->transform(), {0, 20}, {800, 80})->AddComponent<LudraTextMeshProText>();
    view->chargedPercentageText =
        child("chargedPercentageText", ui->transform(), {-200, -70}, {300, 50})->AddComponent<LudraTextMeshProText>();
    view->chargedPercentageNum =
        child("chargedPercentageNum", ui->transform(), {150, -70}, {300, 60})->AddComponent<LudraTextMeshProText>();
    view->fadeImage = child("fadeImage", go->transform(), {0, 0}, {1920, 1080})->AddComponent<engine::Image>();
    // The editor values of this project's cut-in: the art sweeps in from the right, grows a little
    // and settles; the back art drifts slowly to the left.
    view->scrollSpeed = 0.5f;
    view->frontCharaDefaultPos = {900, -60, 0};
    view->frontCharaMoveToPos = {-260, 0, 0};
    view->frontCharaStartScale = {0.8f, 0.8f, 1};
    view->frontCharaEndScale = {1, 1, 1};
    view->backCharaDefaultPos = {-200, 0, 0};
    // The first target is 360 units from the start and is reached in 10 frames; the second is 100
    // further on and takes 154.
    view->backCharaMoveToPos = {engine::Vector3{160, 0, 0}, engine::Vector3{260, 0, 0}};
    view->frontCharaScaleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    view->frontCharaPosXCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    view->frontCharaPosYCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    view->scrollBackGroundAlphaCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    go->AddComponent<SecretCutInPresenter>()->view = view;
    return go;
  });
}

}  // namespace Ludra
