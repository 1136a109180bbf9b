/*
 * Plays the stage effect of an upgrade, in which lights fly from the chosen materials to a target,
 * and then shows the result. Callers queue flights first; starting the play loads the effect
 * prefabs, puts glows at the starts, sets the callbacks of the flight list and only then runs it.
 * Those callbacks play the sounds, make the landing flashes, and finally clean up and return
 * control to the caller. A base class holds the loading, flashes, skip screen and result display
 * that the two views share. Flights must be added before the list plays, because additions during
 * play are ignored.
 */
#include "client/screens/common/character/strengthen_stage_effect.h"

#include <memory>
#include <string>
#include <utility>

#include "client/core/log/debug_log.h"
#include "client/core/util/collection_helpers.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Ludra {

using Zel::Common::DebugLog;

BezierPathScriptableObject BezierPathScriptableObject::From(const Zel::ResourceControl::BezierPathAsset& asset) {
  BezierPathScriptableObject path;
  path.Time = asset.Time;
  path.AnimCurve = asset.AnimCurve;
  for (const auto& [p1, p2] : asset.BezierKeyList) path.BezierKeyList.push_back({p1, p2});
  path.IsTargetPosition = asset.IsTargetPosition;
  path.TargetPosition = asset.TargetPosition;
  path.IsStartPosition = asset.IsStartPosition;
  path.StartPosition = asset.StartPosition;
  return path;
}

// ---- the shared base ----

void StageEffectViewBase::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_gatherEffectPrefab);
  map.Remap(_gatherEffectRoot);
  map.Remap(_skipScreen);
  map.Remap(_effectLight);
  map.Remap(_glowEffect);
  map.Remap(_absorptionEffect);
  // The loader's entries hold prefab references of their own, so a clone must have each one
  // remapped or it would go on using the source object's prefabs.
  for (auto& o : _effectLoader._effectObjects) map.Remap(o._effectPrefab);
}

// The screen is wired here but stays hidden, so it cannot take taps until a play shows it. A view
// without a skip screen works too, just without skipping.
void StageEffectViewBase::Awake() {
  if (!_skipScreen) return;
  WireSkipScreen();
  _skipScreen->gameObject()->SetActive(false);
}

// Drops the callbacks that a play has set on the flight list, so that neither they nor the
// caller's function inside them outlive the view.
void StageEffectViewBase::OnDestroy() {
  _gatherEffectList.OnStart = nullptr;
  _gatherEffectList.OnEnd = nullptr;
  _gatherEffectList.OnComplete = nullptr;
}

// The skip screen's only listener: the skip of the moment, if any.
void StageEffectViewBase::WireSkipScreen() {
  // Wiring runs on waking and again at every ShowSkipScreen. Without this removal the listeners
  // would pile up and one tap would run the skip several times.
  _skipScreen->onClick.RemoveAllListeners();
  engine::Ref<StageEffectViewBase> self(this);
  _skipScreen->AddClickListener([self] {
    // OnSkipListener is looked up at the moment of the tap, so SetSkip can replace or clear it
    // without wiring the button again.
    if (self && self->OnSkipListener) self->OnSkipListener();
  });
}

void StageEffectViewBase::ShowSkipScreen() {
  if (!_skipScreen) return;
  WireSkipScreen();
  _skipScreen->gameObject()->SetActive(true);
}

// Loads ahead of a play, with the light and with the common modal up. `done` runs after the last
// load has reported back, and also when nothing was left to load.
void StageEffectViewBase::LoadEffectPrefab(std::function<void()> done) {
  StartCoroutine(LoadEffectsEnumerator(true, true, std::move(done)));
}

// Each effect loads only once; the loads run side by side.
engine::Steps StageEffectViewBase::LoadEffectsEnumerator(bool withLight, bool withModal, std::function<void()> done) {
  if (withModal)
    if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(ModalType::Common, true);
  // The count is shared by handle because the load callbacks may run after this coroutine's frame
  // is gone.
  auto pending = std::make_shared<int>(0);
  engine::Ref<StageEffectViewBase> self(this);
  auto load = [&](engine::Ref<engine::GameObject> StageEffectViewBase::*field, const std::string& key) {
    if (this->*field) return;
    // Counted before the load starts, so a callback that runs at once brings the count back to 0
    // and not below it. A first run with the light waits for 3 loads, one without it for 2.
    ++*pending;
    Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(key, gameObject(), [self, field, pending](engine::GameObject* g) {
      // A load that gives no object leaves the field empty but is still counted off below, so the
      // wait ends. MakeFlash then skips the missing effect.
      if (self && g) self.get()->*field = g;
      --*pending;
    });
  };
  if (withLight) load(&StageEffectViewBase::_effectLight, ResourcePathUtility::GetOutGameEffectStrengthenLightPath());
  load(&StageEffectViewBase::_glowEffect, ResourcePathUtility::GetOutGameEffectStrengthenGlowPath());
  load(&StageEffectViewBase::_absorptionEffect, ResourcePathUtility::GetOutGameEffectStrengthenAbsorptionPath());
  while (*pending > 0) co_yield engine::NextFrame{};
  if (withModal)
    if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(ModalType::Common, false);
  if (done) done();
}

void StageEffectViewBase::RegisterEffectTemplates() {
  // A light ball, its glow at the start and the flash where it lands.
  const std::pair<std::string, engine::Vector2> effects[] = {
      {ResourcePathUtility::GetOutGameEffectStrengthenLightPath(), {60, 60}},
      {ResourcePathUtility::GetOutGameEffectStrengthenGlowPath(), {240, 240}},
      {ResourcePathUtility::GetOutGameEffectStrengthenAbsorptionPath(), {320, 320}}};
  for (const auto& effect : effects) {
    const std::string& path = effect.first;
    // Makes repeated registration harmless: a path that already has a template keeps it.
    if (engine::Templates::Has(path)) continue;
    // The path and size are captured by value, since the template is built later, when the local
    // array is gone.
    engine::Templates::Register(path, [path, size = effect.second] {
      // The object is named after the last part of the path: "a/b/Glow" gives "Glow". With no
      // slash, rfind gives npos, npos + 1 wraps to 0, and the whole path is the name.
      engine::GameObject* root = PopupLayout::MakeRect(path.substr(path.rfind('/') + 1), nullptr, {}, size);
      // The images ignore raycasts so that a flash cannot catch a tap meant for the skip screen.
      root->AddComponent<engine::Image>()->SetRaycastTarget(false);
      return root;
    });
  }
}

// Copies the flight prototype under the gather root, or under the view itself when no root is set.
// Without a prototype it builds a bare flight instead.
GatherEffect* StageEffectViewBase::MakeFlight() {
  engine::Transform* root = _gatherEffectRoot ? _gatherEffectRoot.get() : transform();
  if (!_gatherEffectPrefab) return engine::GameObject::CreateUI("GatherEffect", root)->AddComponent<GatherEffect>();
  engine::GameObject* made = engine::Instantiate(_gatherEffectPrefab->gameObject(), root);
  // The template keeps its prototype inactive, so the copy has to be switched on.
  made->SetActive(true);
  return made->GetComponent<GatherEffect>();
}

// Picks one curve at random, each equally likely. The result points into the path's own list, so
// it holds only as long as that list is unchanged.
const GatherEffect::BezierKey* StageEffectViewBase::PickKey(const BezierPathScriptableObject* path) {
  if (!path || path->BezierKeyList.empty()) return nullptr;
  // Both bounds are inclusive: 3 keys give 0 to 2. The empty check above must come first, since
  // size() - 1 would wrap around for an empty list.
  std::uniform_int_distribution<size_t> pick(0, path->BezierKeyList.size() - 1);
  return &path->BezierKeyList[pick(Zel::Common::RandomUtility::Generator())];
}

engine::GameObject* StageEffectViewBase::MakeFlash(engine::GameObject* prefab, engine::Vector3 at) {
  if (!prefab) return nullptr;
  engine::GameObject* made = engine::Instantiate(prefab, transform());
  made->transform()->SetPosition(at);
  made->SetActive(true);
  // Remembered so that ClearFlashes can destroy it when the effect ends.
  flashes_.emplace_back(made);
  return made;
}

// An entry may already be destroyed by the time this runs, hence the test before Destroy.
void StageEffectViewBase::ClearFlashes() {
  for (auto& f : flashes_)
    if (f) engine::Object::Destroy(f.get());
  flashes_.clear();
}

// Counts the flashes still alive, not the entries: with 3 made and 1 destroyed elsewhere it gives
// 2.
size_t StageEffectViewBase::FlashCount() const {
  size_t n = 0;
  for (const auto& f : flashes_) n += f ? 1 : 0;
  return n;
}

void StageEffectViewBase::PlayStartSounds() { StartCoroutine(PlaySeEnumerator()); }

engine::Steps StageEffectViewBase::PlaySeEnumerator() {
  auto* sound = LudraSoundManager::Instance();
  if (sound) sound->PlaySeSystem(SeDefine::System::MaterialLightBall);
  co_yield engine::WaitForSeconds{AbsorptionSeDelay};
  // Fetched again because the sound manager may have changed or gone during the wait.
  sound = LudraSoundManager::Instance();
  if (sound) sound->PlaySeSystem(SeDefine::System::MaterialAbsorption);
}

// `data` must already carry onClose, because a result that does show is closed through the data.
// The separate argument serves the failure path alone.
void StageEffectViewBase::ShowResult(const OutGameEffectData& data, const std::function<void()>& onClose) {
  if (_effectLoader.CreateEffect(data)) return;
  // Nobody may wait on a result that cannot show: it closes at once.
  DebugLog::LogError("StrengthenStageEffect: no result effect to show", this);
  if (onClose) onClose();
}

void StageEffectViewBase::ShowStrengthenResult(int32_t successStatus, int32_t beforeLevel, int32_t afterLevel,
                                               std::function<void()> onClose) {
  OutGameEffectData data(OutGameEffectConst::EffectType::Success);
  // onClose goes into the data for the shown effect and again to ShowResult, which calls it
  // directly only if nothing could be created.
  data.SuccessEffectData.emplace(static_cast<SuccessStatus>(successStatus), beforeLevel, afterLevel, true, false, nullptr,
                                 onClose);
  ShowResult(data, onClose);
}

// False also when the view has no skip screen, in which case a skip set with SetSkip does not run
// its action.
bool StageEffectViewBase::IsSkipScreenEnable() const { return _skipScreen && _skipScreen->gameObject()->activeSelf(); }

void StageEffectViewBase::SkipScreenHide() {
  if (_skipScreen) _skipScreen->gameObject()->SetActive(false);
}

// ---- the character and equipment stage effect ----

void StrengthenStageEffectView::RemapReferences(const engine::CloneMap& map) {
  StageEffectViewBase::RemapReferences(map);
  map.Remap(_gatherTarget);
  map.Remap(_gatherRange);
}

void StrengthenStageEffectView::AddGatherEffect(const BezierPathScriptableObject* path, engine::Vector3 start, float waitTime,
                                                float addTime) {
  // The running list must not grow. Checking here as well avoids drawing a random curve or logging
  // an error for a flight that would be dropped anyway.
  if (_gatherEffectList.IsPlay()) return;
  const GatherEffect::BezierKey* key = PickKey(path);
  if (!key) {
    DebugLog::LogError("StrengthenStageEffect: no curve set for a flight", this);
    return;
  }
  AddGatherEffect(path, start, waitTime, addTime, *key);
}

// Takes the curve from the caller, so that several flights can share one key. The path still
// supplies the time and the easing curve.
void StrengthenStageEffectView::AddGatherEffect(const BezierPathScriptableObject* path, engine::Vector3 start, float waitTime,
                                                float addTime, const GatherEffect::BezierKey& key) {
  if (_gatherEffectList.IsPlay()) return;
  if (!path) {
    DebugLog::LogError("StrengthenStageEffect: no curve set for a flight", this);
    return;
  }
  if (_gatherRange && start == engine::Vector3{0, 0, 0}) {
    const float half = _gatherRange->sizeDelta().y / 2;
    if (start.y > half || start.y < -half) {
      const engine::Vector3 centre = _gatherRange->position();
      std::uniform_real_distribution<float> spread(-StartSpread, StartSpread);
      auto& random = Zel::Common::RandomUtility::Generator();
      start = {centre.x + spread(random), centre.y + spread(random), centre.z};
    }
  }
  GatherEffect* flight = MakeFlight();
  if (!flight) return;
  // Without a target the flights gather at the view's own position.
  const engine::Vector3 end = _gatherTarget ? _gatherTarget->position() : transform()->position();
  // addTime lengthens this flight only: a path time of 0.5 with 0.2 added gives 0.7. The curve is
  // passed as a pointer, null when the path has none.
  flight->Initialize(_effectLight.get(), start, key, end, path->Time + addTime, path->IsStartPosition,
                     path->AnimCurve ? &*path->AnimCurve : nullptr);
  _gatherEffectList.Add(flight, waitTime);
}

void StrengthenStageEffectView::PlayGatherEffect(const ResponseUnitUpgrade& response,
                                                 std::function<void(const ResponseUnitUpgrade&)> done) {
  // Stored before the coroutine starts, since both the completion below and a skip read it from
  // the view. A skip handler can therefore be set before the response is known.
  _upgradeResponseUnitData = response;
  engine::Ref<StrengthenStageEffectView> self(this);
  StartCoroutine(PlayGatherEffectEnumerator([self, done] {
    if (self && done && self->_upgradeResponseUnitData) done(*self->_upgradeResponseUnitData);
  }));
}

void StrengthenStageEffectView::PlayGatherEffect(const UpgradeInfo& response, std::function<void(const UpgradeInfo&)> done) {
  // Kept apart from the unit response: a skip handler set for one kind finds nothing to pass on if
  // only the other kind was played.
  _upgradeResponseEquipData = response;
  engine::Ref<StrengthenStageEffectView> self(this);
  StartCoroutine(PlayGatherEffectEnumerator([self, done] {
    if (self && done && self->_upgradeResponseEquipData) done(*self->_upgradeResponseEquipData);
  }));
}

engine::Steps StrengthenStageEffectView::PlayGatherEffectEnumerator(std::function<void()> then) {
  engine::Steps load = LoadEffectsEnumerator(true, true, nullptr);
  co_yield load;
  const auto& flights = _gatherEffectList.EffectList();
  // Flights are set up as the pieces are counted, before the first play has loaded the light.
  for (const auto& f : flights)
    if (f.Effect && !f.Effect->HasEffectPrefab()) f.Effect->SetEffectPrefab(_effectLight.get());
  // One glow stands for all the flights, at the mean of their starts: (0,0,0) and (4,2,0) put it
  // at (2,1,0). The check also prevents a division by zero.
  if (!flights.empty()) {
    engine::Vector3 sum{0, 0, 0};
    for (const auto& f : flights)
      if (f.Effect) sum = sum + f.Effect->GetInitPosition();
    const float n = static_cast<float>(flights.size());
    MakeFlash(_glowEffect.get(), {sum.x / n, sum.y / n, sum.z / n});
  }
  engine::Ref<StrengthenStageEffectView> self(this);
  // The three callbacks are set before Play below, so that no event of the run is missed.
  _gatherEffectList.OnStart = [self](int32_t) {
    if (self) self->PlayStartSounds();
  };
  _gatherEffectList.OnEnd = [self](int32_t) {
    if (!self) return;
    self->MakeFlash(self->_absorptionEffect.get(),
                    self->_gatherTarget ? self->_gatherTarget->position() : self->transform()->position());
  };
  _gatherEffectList.OnComplete = [self, then] {
    if (!self) return;
    // This lambda captures nothing and takes its values as parameters on purpose. A coroutine
    // copies its parameters into its own frame, while captures would die with the temporary lambda
    // before the wait is over.
    self->StartCoroutine([](engine::Ref<StrengthenStageEffectView> view, std::function<void()> after) -> engine::Steps {
      co_yield engine::WaitForSeconds{EffectRemainSeconds};
      if (!view) co_return;
      view->ClearFlashes();
      // Flashes and flights are cleared before `after` runs, so whatever it adds for a next play
      // is not wiped.
      view->_gatherEffectList.Clear();
      if (after) after();
    }(self, then));
  };
  StartCoroutine(_gatherEffectList.Play(true));
  // Shown only once loading is over and the flights have started, so a skip cannot come in the
  // middle of a load.
  ShowSkipScreen();
}

void StrengthenStageEffectView::SetSkipEvent(std::function<void(const ResponseUnitUpgrade&)> onSkip) {
  engine::Ref<StrengthenStageEffectView> self(this);
  SetSkip([self, onSkip] {
    if (self && onSkip && self->_upgradeResponseUnitData) onSkip(*self->_upgradeResponseUnitData);
  });
}

void StrengthenStageEffectView::SetSkipEvent(std::function<void(const UpgradeInfo&)> onSkip) {
  engine::Ref<StrengthenStageEffectView> self(this);
  SetSkip([self, onSkip] {
    if (self && onSkip && self->_upgradeResponseEquipData) onSkip(*self->_upgradeResponseEquipData);
  });
}

// Sets a skip that works once. It replaces any earlier one and takes effect even if the screen is
// already showing.
void StageEffectViewBase::SetSkip(std::function<void()> then) {
  engine::Ref<StageEffectViewBase> self(this);
  OnSkipListener = [self, then] {
    if (!self) return;
    auto keep = then;  // the listener is cleared below while it runs
    if (self->IsSkipScreenEnable()) {
      // Hidden before the action runs, so that a second tap cannot skip again.
      self->SkipScreenHide();
      if (keep) keep();
    }
    // Clearing the listener destroys this very lambda and its captures, so it has to remain the
    // last statement.
    if (self) self->OnSkipListener = nullptr;
  };
}

void StrengthenStageEffectView::ShowEquipLimitBreakResult(int32_t beforeLevel, int32_t afterLevel, std::function<void()> done) {
  OutGameEffectData data(OutGameEffectConst::EffectType::SkillLimitBreak);
  data.LimitBreakEffectData.emplace(beforeLevel, afterLevel, true, false, nullptr, done);
  ShowResult(data, done);
}

// ---- the skill stage effect ----

void CharacterSkillStrengthenStageEffectView::AddGatherEffect(MaterialType type, engine::Vector3 start, engine::Vector3 target,
                                                              float waitTime) {
  if (_gatherEffectList.IsPlay()) return;
  // L is the fallback: a type that is neither M nor S flies on the L curves.
  const BezierPathScriptableObject* path = type == MaterialType::MaterialM   ? &_effectBezierPathM
                                           : type == MaterialType::MaterialS ? &_effectBezierPathS
                                                                             : &_effectBezierPathL;
  const GatherEffect::BezierKey* key = PickKey(path);
  if (!key) {
    DebugLog::LogError("CharacterSkillStrengthenStageEffect: no curve set for a flight", this);
    return;
  }
  GatherEffect* flight = MakeFlight();
  if (!flight) return;
  // Clears any offset or scale the copy brought from its prototype, before Initialize gives it its
  // path.
  flight->transform()->SetLocalPosition({0, 0, 0});
  flight->transform()->SetLocalScale({1, 1, 1});
  // The light is taken as it is at this moment, and this view's play does not hand it out later.
  // LoadEffectPrefab should therefore have finished before flights are added.
  flight->Initialize(_effectLight.get(), start, *key, target, path->Time, path->IsStartPosition,
                     path->AnimCurve ? &*path->AnimCurve : nullptr);
  _gatherEffectList.Add(flight, waitTime);
}

void CharacterSkillStrengthenStageEffectView::PlayGatherEffect(std::function<void()> done) {
  StartCoroutine(PlayGatherEffectEnumerator(std::move(done)));
}

engine::Steps CharacterSkillStrengthenStageEffectView::PlayGatherEffectEnumerator(std::function<void()> done) {
  // Loads neither the light nor the modal, only the glow and the landing flash if they are still
  // missing.
  engine::Steps load = LoadEffectsEnumerator(false, false, nullptr);
  co_yield load;
  // Here every flight gets a glow at its own start, as the flights may also have different
  // targets.
  for (const auto& f : _gatherEffectList.EffectList())
    if (f.Effect) MakeFlash(_glowEffect.get(), f.Effect->GetInitPosition());
  engine::Ref<CharacterSkillStrengthenStageEffectView> self(this);
  _gatherEffectList.OnStart = [self](int32_t) {
    if (self) self->PlayStartSounds();
  };
  _gatherEffectList.OnEnd = [self](int32_t index) {
    if (!self) return;
    const auto& list = self->_gatherEffectList.EffectList();
    // The cast turns a negative index into a huge one, so this single comparison rejects both ends
    // of the range.
    if (static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)].Effect)
      self->MakeFlash(self->_absorptionEffect.get(), list[static_cast<size_t>(index)].Effect->GetGatherPosition());
  };
  // The caller goes on as the last flight lands; the flashes stay two seconds more.
  _gatherEffectList.OnComplete = [self, done] {
    // Called before the view is tested, so the caller is told even if the view has been destroyed.
    if (done) done();
    if (!self) return;
    self->StartCoroutine([](engine::Ref<CharacterSkillStrengthenStageEffectView> view) -> engine::Steps {
      co_yield engine::WaitForSeconds{EffectRemainSeconds};
      if (!view) co_return;
      view->ClearFlashes();
      // The flights stay in the list until the wait ends, because the landing callback looks up
      // its flight there by index.
      view->_gatherEffectList.Clear();
    }(self));
  };
  StartCoroutine(_gatherEffectList.Play(true));
  SkipScreenShow();
}

void CharacterSkillStrengthenStageEffectView::ShowSkillLimitBreakResult(int32_t beforeLevel, int32_t afterLevel,
                                                                        std::function<void()> done) {
  OutGameEffectData data(OutGameEffectConst::EffectType::SkillLimitBreak);
  data.LimitBreakEffectData.emplace(beforeLevel, afterLevel, true, false, nullptr, done);
  ShowResult(data, done);
}

// Needs no stored response, unlike the character and equipment skips, so the action is passed
// straight on.
void CharacterSkillStrengthenStageEffectView::SetSkipEvent(std::function<void()> onSkip) { SetSkip(std::move(onSkip)); }

// ---- template ----

StrengthenStageEffectPresenter* StrengthenStageEffectPresenter::MakeTemplate(engine::Transform* parent, engine::Vector2 target,
                                                                             engine::Vector2 materialArea,
                                                                             engine::Vector2 materialAreaSize) {
  using namespace PopupLayout;
  OutGameEffectLoader::RegisterViewTemplates();
  // Registered along with the object, so that the effect paths have templates before a play asks
  // for them.
  StageEffectViewBase::RegisterEffectTemplates();
  engine::GameObject* root = MakeRect("StrengthenStageEffect", parent, {}, {1920, 1080});
  auto* view = root->AddComponent<StrengthenStageEffectView>();
  view->_gatherEffectRoot = MakeRect("GatherEffectRoot", root->transform(), {}, {10, 10})->transform();
  engine::GameObject* flight = MakeRect("GatherEffect", root->transform(), {}, {10, 10});
  view->_gatherEffectPrefab = flight->AddComponent<GatherEffect>();
  // This object is only the pattern that MakeFlight copies, so it stays inactive and is never
  // flown itself.
  flight->SetActive(false);
  view->_gatherTarget = MakeRect("GatherTarget", root->transform(), target, {10, 10})->transform();
  view->_gatherRange = MakeRect("GatherRange", root->transform(), materialArea, materialAreaSize)->rectTransform();
  view->_skipScreen = MakeButton("SkipScreen", root->transform(), {}, {1920, 1080});
  view->_skipScreen->gameObject()->SetActive(false);
  view->_effectLoader._effectObjects.push_back(
      {OutGameEffectConst::EffectType::Success,
       OutGameEffectLoader::MakeEffectTemplate<OutGameSuccessEffect>(root->transform())});
  auto* presenter = root->AddComponent<StrengthenStageEffectPresenter>();
  presenter->_view = view;
  return presenter;
}

}  // namespace Ludra
