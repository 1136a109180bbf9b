/*
 * Keeps 3D characters in a cache keyed by variation id and shows one at a time, with the presenter
 * forwarding calls to the view and reacting to gacha changes. Building the cache makes characters
 * without models; a load coroutine later fills one, poses it, places it and sets IsCached. The
 * update steps only wait for that flag, so the current unit's load must already have been started,
 * by the first-show call or by the previous look-ahead. loading3dCharacter tells CancelLoading
 * which character to put back. Templates must be registered before Initialize and before the cache
 * is built.
 */
#include "client/features/gacha/ui/pickup/gacha_pickup_3d_direct.h"

#include "client/core/util/scene_object_extensions.h"
#include "client/screens/screen_setting.h"
#include "engine/resources.h"
#include "engine/application.h"

namespace Ludra {

namespace {
// Whether the master's motion id names a motion of the characters.
bool GachaPickUpIsDefinedMotion(int32_t id) {
  // The cast accepts any integer, so an id outside the list falls out of the switch and gives
  // false. None counts as defined. A motion added to MotionEnum has to be listed here too, or its
  // units play the win timeline instead.
  switch (static_cast<MotionEnum>(id)) {
    case MotionEnum::Idle:
    case MotionEnum::Tired:
    case MotionEnum::HomeIdle:
    case MotionEnum::Jump:
    case MotionEnum::Flotage:
    case MotionEnum::Run:
    case MotionEnum::FrontStep:
    case MotionEnum::BackStep:
    case MotionEnum::AttackWeapon:
    case MotionEnum::AttackMagicInvocation:
    case MotionEnum::SkillA:
    case MotionEnum::SkillB:
    case MotionEnum::SkillC:
    case MotionEnum::Overdrive1:
    case MotionEnum::Overdrive2:
    case MotionEnum::Overdrive3:
    case MotionEnum::Overdrive4:
    case MotionEnum::Overdrive5:
    case MotionEnum::Overdrive6:
    case MotionEnum::Overdrive7:
    case MotionEnum::Overdrive8:
    case MotionEnum::Overdrive9:
    case MotionEnum::DefenseStart:
    case MotionEnum::DefenseLoop:
    case MotionEnum::DefenseEnd:
    case MotionEnum::Charge:
    case MotionEnum::Win:
    case MotionEnum::TapReaction:
    case MotionEnum::Escape:
    case MotionEnum::Damage:
    case MotionEnum::CriticalDamage:
    case MotionEnum::Down:
    case MotionEnum::Death:
    case MotionEnum::Awoke:
    case MotionEnum::None: return true;
  }
  return false;
}

// Parking moves the character to (100, 100, 100), away from the display spot at (0, 0, 10); the
// object stays active and keeps its place in the cache.
void GachaPickUpPark(Character3dGachaWorldPresenter* character) {
  character->transform()->SetLocalPosition(GachaPickUp3dDirectView::ParkedPosition);
}
}  // namespace

// ---- view

void GachaPickUp3dDirectView::RemapReferences(const engine::CloneMap& map) {
  // A clone's copied references still point into the source hierarchy until they are remapped
  // here. The copy constructor takes only the settings and these references, so the cache, the
  // load state and the counts start empty in a clone.
  MonoBehaviour::RemapReferences(map);
  map.Remap(characterRoot);
  map.Remap(camera);
  map.Remap(loadingEffectRoot);
}

float GachaPickUp3dDirectView::AdjustmentRatio() {
  return ScreenSettingRepository::GetAdjustmentScreenRatio(engine::Screen::width(), engine::Screen::height());
}

void GachaPickUp3dDirectView::CreateMagicCircle() {
  // Makes repeated calls keep the existing circle.
  if (magicCircleObj) return;
  if (magicCirclePrefab.path.empty() || !engine::Templates::Has(magicCirclePrefab.path)) {
    engine::Debug::LogError("GachaPickUp3dDirectView: no magic circle template " + magicCirclePrefab.path);
    return;
  }
  engine::Transform* parent = characterRoot ? characterRoot.get() : transform();
  magicCircleObj = engine::InstantiateTemplate(magicCirclePrefab.path, parent);
  engine::GameObject* circle = magicCircleObj.get();
  // With the default offset this is (0, 0, 10) + (-0.01, -0.04, 0) = (-0.01, -0.04, 10).
  magicCirclePosition = CharacterPosition + magicCirclePositionOffset;
  circle->transform()->SetPositionAndRotation(*magicCirclePosition, engine::Quaternion::Euler(MagicCircleAnglea));
  circle->transform()->SetLocalScale(MagicCircleScale * AdjustmentRatio());
  Zel::Common::SceneObjectUtility::SetLayer(circle, MagicCircleLayer, true);
  MagicCircleMeshRenderer = circle->GetComponentInChildren<engine::MeshRenderer>(true);
  circle->SetActive(false);
}

void GachaPickUp3dDirectView::SetMagicCircleActive(bool active) {
  if (engine::GameObject* circle = magicCircleObj.get()) circle->SetActive(active);
}

void GachaPickUp3dDirectView::CreateCharactersUsedInEachGachaTable(
    const std::vector<std::shared_ptr<const GachaInfoModel>>& gachas) {
  // The running load must end first, because its coroutine works on one of the characters
  // destroyed just below.
  CancelLoading();
  for (auto& [id, character] : Character3dModelCacheDictionary)
    if (character) engine::Object::Destroy(character->gameObject());
  Character3dModelCacheDictionary.clear();
  currentShowCharacter = nullptr;
  cacheBuilt_ = true;
  engine::Transform* parent = characterRoot ? characterRoot.get() : transform();
  for (const auto& gacha : gachas) {
    // Gachas without a pick-up contribute no characters, and null entries are tolerated.
    if (!gacha || !gacha->IsPickupUpdate()) continue;
    for (const GachaAppealInfo& info : gacha->PickupUnitInfoList()) {
      const GachaAppealUnitInfoModel unit(info);
      const int32_t variation = unit.VariationId();
      // Several gachas, or several units, may share a variation; the first occurrence makes the
      // character and later ones reuse it.
      if (Character3dModelCacheDictionary.count(variation)) continue;
      engine::GameObject* made = engine::InstantiateTemplate(character3dGachaWorldPresenterPrefab.path, parent);
      auto* character = made ? made->GetComponent<Character3dGachaWorldPresenter>() : nullptr;
      if (!character) {
        engine::Debug::LogError("GachaPickUp3dDirectView: no character template " + character3dGachaWorldPresenterPrefab.path);
        if (made) engine::Object::DestroyImmediate(made);
        // Each further unit would use the same template, so the build stops here. Characters made
        // before this point stay in the cache.
        return;
      }
      made->SetName("PickUpCharacter" + std::to_string(variation));
      character->Initialize();
      character->Id = variation;
      // The character waits parked until Load3dModelEnumerator has given it a model and moves it
      // into place.
      GachaPickUpPark(character);
      Character3dModelCacheDictionary[variation] = character;
    }
  }
}

// Gives null for a variation that no pick-up gacha featured when the cache was built, so callers
// have to check the result.
Character3dGachaWorldPresenter* GachaPickUp3dDirectView::CharacterOf(int32_t variationId) const {
  auto it = Character3dModelCacheDictionary.find(variationId);
  return it == Character3dModelCacheDictionary.end() ? nullptr : it->second.get();
}

int32_t GachaPickUp3dDirectView::LoadCount(int32_t variationId) const {
  auto it = loadCounts_.find(variationId);
  return it == loadCounts_.end() ? 0 : it->second;
}

void GachaPickUp3dDirectView::StartLoad(Character3dGachaWorldPresenter* character, int32_t variationId) {
  // Counts starts rather than completed loads: a load that is cancelled and begun again adds 2.
  ++loadCounts_[variationId];
  loading3dModelCoroutine =
      StartCoroutine(Load3dModelEnumerator(engine::Ref<Character3dGachaWorldPresenter>(character), variationId));
}

engine::Steps GachaPickUp3dDirectView::Load3dModelEnumerator(engine::Ref<Character3dGachaWorldPresenter> character,
                                                             int32_t variationId) {
  // Set before the first yield, so a request for the same character made while the model loads
  // finds it here and does not start a second load.
  loading3dCharacter = character;
  {
    // The nested steps live in their own block: they must outlast the yield that runs them, and
    // are destroyed before the posing below begins.
    engine::Steps load = character->Load3dModelEnumerator(variationId, true, nullptr);
    co_yield load;
  }
  // The character can be destroyed while this coroutine is suspended, so the reference is tested
  // again before use.
  if (!character) co_return;
  SetStartPose(character.get());
  character->transform()->SetLocalPosition(CharacterPosition);
  character->transform()->SetLocalEulerAngles(CharacterAngles);
  character->transform()->SetLocalScale(CharacterScale * AdjustmentRatio());
  // A load may finish well before the unit's turn, so the model stays hidden until the update
  // steps enable it.
  if (auto& m = character->Model()) m->Set3dObjectEnabled(false);
  // Set last, since the update steps poll this flag and show the model as soon as it is true; the
  // pose, the placing and the hiding must be done by then.
  character->IsCached = true;
  loading3dCharacter = nullptr;
}

void GachaPickUp3dDirectView::SetStartPose(Character3dGachaWorldPresenter* character) {
  // The win motion has to be playing before it can be paused and rewound; together the three calls
  // hold the model on that motion's first frame.
  character->PlayMotion(MotionEnum::Win, true, nullptr);
  character->PauseMotion(true);
  character->SetCurrentMotionFirstTime();
}

void GachaPickUp3dDirectView::ShowLoadingEffect(Character3dGachaWorldPresenter* character) {
  // The effect is created once per character and only switched on afterwards. Its position is (0,
  // 0, 10) + (0, 1.1, 0) = (0, 1.1, 10), times the screen ratio. Without an effect root, null is
  // passed as the parent.
  if (!character->HasLoadingEffect())
    character->CreateLoadingEffect(camera.get(), (CharacterPosition + LoadingEffectOffset) * AdjustmentRatio(),
                                   loadingEffectRoot ? static_cast<engine::Transform*>(loadingEffectRoot.get()) : nullptr);
  character->SetActiveLoadingEffect(true);
}

void GachaPickUp3dDirectView::LoadStartFirstShowPickUp3dCharacter(const GachaAppealUnitInfoModel& unit) {
  Character3dGachaWorldPresenter* character = CharacterOf(unit.VariationId());
  // An unknown variation is ignored, and a loaded character needs neither a load nor the effect.
  if (!character || character->IsCached) return;
  // The same model is never loaded twice at once.
  if (loading3dCharacter.get() != character) StartLoad(character, unit.VariationId());
  ShowLoadingEffect(character);
}

// Both units are taken by value because the steps outlive the call: they may be suspended for many
// frames while the model loads.
engine::Steps GachaPickUp3dDirectView::UpdatePickUp3dCharacterEnumerator(GachaAppealUnitInfoModel current,
                                                                         GachaAppealUnitInfoModel next) {
  // Hiding comes first, so the previous unit is gone even while the current one still waits for
  // its model.
  HideAllCharacter();
  engine::Ref<Character3dGachaWorldPresenter> shown(CharacterOf(current.VariationId()));
  currentShowCharacter = shown;
  if (shown) {
    // A cached character may have been left in another pose by an earlier showing, so it is put
    // back to the start pose before it becomes visible.
    if (shown->IsCached)
      SetStartPose(shown.get());
    else
      ShowLoadingEffect(shown.get());
    while (shown && !shown->IsCached) co_yield engine::NextFrame{};
    // The wait also ends when the character is destroyed, for instance by a rebuild of the cache;
    // there is nothing left to show then.
    if (!shown) co_return;
    if (auto& m = shown->Model()) m->Set3dObjectEnabled(true);
    if (GachaPickUpIsDefinedMotion(current.MotionId())) {
      // Only a motion from the master pauses at its end; the timeline branch leaves this setting
      // alone.
      shown->SetIsEndMotionPause(true);
      shown->PlayMotion(static_cast<MotionEnum>(current.MotionId()), true, nullptr);
    } else {
      shown->PlayMotion(TimelineMotion::Win, nullptr, nullptr);
    }
  }
  // Runs even if the current unit has no character. With a single unit, next equals current and is
  // cached by now, so no load starts.
  Character3dGachaWorldPresenter* ahead = CharacterOf(next.VariationId());
  if (ahead && !ahead->IsCached && loading3dCharacter.get() != ahead) StartLoad(ahead, next.VariationId());
}

void GachaPickUp3dDirectView::HideAllCharacter() {
  if (!cacheBuilt_) return;
  // Only the character last shown can have a motion or timeline to reset. currentShowCharacter
  // itself is kept, so hiding does not forget it.
  if (auto* shown = currentShowCharacter.get(); shown && shown->IsCached) {
    shown->SetCurrentMotionFirstTime();
    shown->StopTimeLineMotion();
  }
  for (auto& [id, character] : Character3dModelCacheDictionary)
    if (character && character->IsCached)
      if (auto& m = character->Model()) m->Set3dObjectEnabled(false);
}

void GachaPickUp3dDirectView::CancelLoading() {
  // Read before the reference is cleared below, because the character is still needed for the
  // clean-up.
  Character3dGachaWorldPresenter* character = loading3dCharacter.get();
  if (loading3dModelCoroutine) StopCoroutine(loading3dModelCoroutine);
  loading3dModelCoroutine = engine::Coroutine();
  loading3dCharacter = nullptr;
  // A finished load has already cleared loading3dCharacter, so a cached character is not parked
  // here and keeps its display position.
  if (!character) return;
  character->SetActiveLoadingEffect(false);
  character->CancelLoadingModel(true);
  GachaPickUpPark(character);
}

// ---- presenter

void GachaPickUp3dDirectPresenter::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(view);
}

void GachaPickUp3dDirectPresenter::Initialize() {
  model_ = std::make_unique<GachaPickUp3dDirectModel>();
  // The circle is made before the subscription, so that the first gacha received can already
  // switch it on or off.
  if (view) view->CreateMagicCircle();
  engine::Ref<GachaPickUp3dDirectPresenter> self(this);
  gachaSubscription_ = model_->GachaInfoModel().Subscribe([self](const std::shared_ptr<const GachaInfoModel>& gacha) {
    // The property starts out null, and a null gacha changes nothing. The captured reference is
    // tested so that a destroyed presenter is not called.
    if (self && gacha) self->OnGachaInfoModelChanged(*gacha);
  });
}

void GachaPickUp3dDirectPresenter::OnGachaInfoModelChanged(const GachaInfoModel& gacha) {
  // The old gacha's load and visible model are cleared before the circle is set for the new one.
  StopUpdate();
  if (view) view->SetMagicCircleActive(gacha.IsPickupUpdate());
}

void GachaPickUp3dDirectPresenter::StopUpdate() {
  if (!view) return;
  view->CancelLoading();
  view->HideAllCharacter();
}

void GachaPickUp3dDirectPresenter::CreateCharactersUsedInEachGachaTable(
    const std::vector<std::shared_ptr<const GachaInfoModel>>& gachas) {
  if (view) view->CreateCharactersUsedInEachGachaTable(gachas);
}

void GachaPickUp3dDirectPresenter::LoadStartFirstShowPickUp3dCharacter(const GachaAppealUnitInfoModel& unit) {
  if (view) view->LoadStartFirstShowPickUp3dCharacter(unit);
}

engine::Steps GachaPickUp3dDirectPresenter::UpdatePickUp3dCharacterEnumerator(GachaAppealUnitInfoModel current,
                                                                              GachaAppealUnitInfoModel next) {
  // Without a view the caller still receives steps it can run; they just do nothing.
  if (!view) return engine::Steps::Empty();
  return view->UpdatePickUp3dCharacterEnumerator(std::move(current), std::move(next));
}

// ---- templates

namespace {
// The registration and the view's prefab path both use this key; if they differed, no character
// could be instantiated.
constexpr const char* kGachaPickUpCharacterTemplate = "GachaPickUpCharacter";
}  // namespace

void RegisterGachaPickUp3dTemplates() {
  // The check leaves an already registered template in place, so this function can be called
  // again.
  if (!engine::Templates::Has(GachaPickUp3dDirectView::MagicCircleTemplate))
    engine::Templates::Register(GachaPickUp3dDirectView::MagicCircleTemplate, [] {
      engine::GameObject* circle = engine::GameObject::Create("PickUpMagicCircle");
      circle->AddComponent<engine::MeshRenderer>();
      return circle;
    });
  if (!engine::Templates::Has(kGachaPickUpCharacterTemplate))
    engine::Templates::Register(kGachaPickUpCharacterTemplate, [] {
      engine::GameObject* go = engine::GameObject::Create("PickUpCharacter");
      auto* v = go->AddComponent<Character3dGachaWorldView>();
      auto* c = go->AddComponent<Character3dGachaWorldPresenter>();
      c->_view = v;
      return go;
    });
}

GachaPickUp3dDirectPresenter* MakeGachaPickUp3dDirect(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("PickUp3dDirect", parent);
  auto* view = root->AddComponent<GachaPickUp3dDirectView>();
  auto* presenter = root->AddComponent<GachaPickUp3dDirectPresenter>();
  // The view is linked by hand, since the presenter skips its work without one. Initialize is left
  // to the caller, and loadingEffectRoot stays unset.
  presenter->view = view;
  view->character3dGachaWorldPresenterPrefab.path = kGachaPickUpCharacterTemplate;
  view->characterRoot = engine::GameObject::Create("CharacterRoot", root->transform())->transform();
  engine::GameObject* cameraObject = engine::GameObject::Create("PickUpCamera", root->transform());
  view->camera = cameraObject->AddComponent<engine::Camera>();
  return presenter;
}

}  // namespace Ludra
