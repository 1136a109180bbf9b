/*
 * Creates, fills and removes result effects, each made of an effect object and a view built from a
 * registered template. The loader picks a prefab by type, clones it, hands over the options and
 * listeners of the matching parameter block and calls LoadPrefabAsset, which makes the view
 * through CreateView and sets its texts. The view passes completion and taps back through the
 * actions set in CreateView, and the effect forwards them to its listeners before it removes
 * itself. _isRemove is shared by these paths and lets removal happen once. The view templates have
 * to be registered before an effect is created.
 */
#include "client/screens/common/effects/out_game_effects.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
using Type = OutGameEffectConst::EffectType;

// Text references are optional: a view that lacks one skips that text.
void SetTextSafe(const engine::Ref<LudraTextMeshProText>& t, const std::string& text) {
  if (t) t->SetText(text);
}
void PlaySe(SeDefine::System se) {
  if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(se);
}

}  // namespace

// ---- views ------------------------------------------------------------------------------------

void OutGameUpgradeEffectView::RemapReferences(const engine::CloneMap& map) {
  // A cloned view has to work on its own children and not on those of its template. Derived views
  // call this first and then remap the fields they add.
  map.Remap(_anyTapButton);
  map.Remap(_animationText);
  map.Remap(_overlay);
}

void OutGameUpgradeEffectView::Awake() {
  if (_anyTapButton) tapToken_ = _anyTapButton->AddClickListener([this] { OnClicledAnyTapButton(); });
  // The timeline starts with the view; its clip finds the view by the reference "View".
  if (auto* director = GetComponent<engine::PlayableDirector>()) {
    // Bound before Play, because the clip looks the view up when its playable is created. The name
    // must equal the exposedName set in RegisterEffectView.
    director->SetReferenceValue("View", this);
    director->Play();
  }
}

void OutGameUpgradeEffectView::OnDestroy() {
  if (_anyTapButton) _anyTapButton->RemoveClickListener(tapToken_);
}

void OutGameUpgradeEffectView::SetAnimationText(const std::string& text) {
  // The text is kept in the field even when the view has no text component to show it.
  animationText_ = text;
  SetTextSafe(_animationText, text);
}
void OutGameUpgradeEffectView::SetOverlayActive(bool active) {
  if (_overlay) _overlay->SetActive(active);
}
void OutGameUpgradeEffectView::OnCompleteAction() {
  // The listener is empty until CreateView sets it, so an earlier call does nothing.
  if (_onCompleteAnimationListener) _onCompleteAnimationListener();
}
void OutGameUpgradeEffectView::OnClicledAnyTapButton() {
  if (_onAnyTapButtnClickedActionListener) _onAnyTapButtnClickedActionListener();
}

void OutGameSkillLimitBreakEffectView::RemapReferences(const engine::CloneMap& map) {
  OutGameUpgradeEffectView::RemapReferences(map);
  map.Remap(_resultText);
  map.Remap(_beforeLevelText);
  map.Remap(_afterLevelText);
}
void OutGameSkillLimitBreakEffectView::Awake() {
  OutGameUpgradeEffectView::Awake();
  // This text is the same for each limit break, so it is set here; the success view gets its text
  // later, from LoadPrefabAsset, because it depends on the status.
  SetAnimationText(Localization::Get(AnimationTextKey));
  SetTextSafe(_resultText, Localization::Get(ResultTextKey));
}
std::string OutGameSkillLimitBreakEffectView::LevelText(int32_t level) {
  // Without a localized format the bare number is shown, so level 5 becomes "5".
  if (Localization::Get(LevelFormatKey).empty()) return std::to_string(level);
  return Localization::Format(LevelFormatKey, level);
}
void OutGameSkillLimitBreakEffectView::SetBeforeLevelText(int32_t level) { SetTextSafe(_beforeLevelText, LevelText(level)); }
void OutGameSkillLimitBreakEffectView::SetAfterLevelText(int32_t level) { SetTextSafe(_afterLevelText, LevelText(level)); }

void OutGameSuccessEffectView::RemapReferences(const engine::CloneMap& map) {
  OutGameUpgradeEffectView::RemapReferences(map);
  map.Remap(_resultText);
  map.Remap(_beforeLevelText);
  map.Remap(_afterLevelText);
  map.Remap(_levelupView);
}
void OutGameSuccessEffectView::Awake() {
  OutGameUpgradeEffectView::Awake();
  SetTextSafe(_resultText, Localization::Get(ResultTextKey));
}
void OutGameSuccessEffectView::SetBeforeLevelText(int32_t level) {
  SetTextSafe(_beforeLevelText, OutGameSkillLimitBreakEffectView::LevelText(level));
}
void OutGameSuccessEffectView::SetAfterLevelText(int32_t level) {
  SetTextSafe(_afterLevelText, OutGameSkillLimitBreakEffectView::LevelText(level));
}
void OutGameSuccessEffectView::SetLevelUpViewActivity(bool active) {
  if (_levelupView) _levelupView->SetActive(active);
}

// ---- effects ----------------------------------------------------------------------------------

void OutGameEffectBase::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_canvas);
  map.Remap(_parant);
}

void OutGameEffectBase::SetRenderCamera(engine::Camera* camera) {
  if (!_canvas) return;
  _canvas->SetWorldCamera(camera);
  _canvas->SetPlaneDistance(CanvasPlaneDistance);
  _canvas->SetSortingLayerName(OutGameEffectConst::SortingLayerName);
}

void OutGameEffectBase::OnCompleteAnimation() {
  // A removed effect reports nothing more: its timeline stops as its object goes.
  if (_isRemove) return;
  // The listener runs before the removal. It may call Remove itself, since the second call then
  // returns at the guard. Without IsAutoRemove the effect stays up until a tap or an outside
  // Remove.
  if (_onCompleteAnimation) _onCompleteAnimation();
  if (IsAutoRemove) Remove();
}

void OutGameEffectBase::OnAnyTapButtonClicked() {
  if (_isRemove) return;  // a tap after the removal
  // A tap removes the effect whatever IsAutoRemove says.
  if (_onAnyTapButtonClickedListener) _onAnyTapButtonClickedListener();
  Remove();
}

void OutGameEffectBase::Remove() {
  if (_isRemove) return;
  // This flag is what turns away later completions, taps and repeated removals, so it is set
  // before the object is given up.
  _isRemove = true;
  engine::Object::Destroy(gameObject());
}

// Makes the view, places it and connects it to this effect. Returns null when the template is
// missing, nothing was made or the object holds no effect view, so the caller must check the
// result before setting texts.
OutGameUpgradeEffectView* OutGameEffectBase::CreateView(const std::string& path, bool overlay) {
  if (!engine::Templates::Has(path)) {
    Zel::Common::DebugLog::LogError("OutGameEffect: no view template " + path, this);
    // Nobody may wait for an effect that cannot play: report its end and a tap, then go.
    auto complete = _onCompleteAnimation;
    auto clicked = _onAnyTapButtonClickedListener;
    // Called through local copies, so the second listener is the one set at entry even if the
    // first call replaces it.
    if (complete) complete();
    if (clicked) clicked();
    Remove();
    return nullptr;
  }
  SetRenderCamera(UIRootManager::Instance() ? UIRootManager::Instance()->UICamera() : nullptr);
  // Without a parent reference the view goes under the effect's own transform.
  engine::GameObject* made = engine::InstantiateTemplate(path, _parant ? _parant.get() : transform());
  if (!made) return nullptr;
  view_.Reset(made);
  auto* view = made->GetComponent<OutGameUpgradeEffectView>();
  if (!view) {
    Zel::Common::DebugLog::LogError("OutGameEffect: the template " + path + " holds no effect view", this);
    return nullptr;
  }
  view->SetOverlayActive(overlay);
  // The actions hold a checked reference and not a bare this, so a call from the view after the
  // effect is gone does nothing.
  engine::Ref<OutGameEffectBase> self(this);
  view->SetCompleteAnimationAction([self] {
    if (self) self->OnCompleteAnimation();
  });
  view->SetAnyTapButtonClickedAction([self] {
    if (self) self->OnAnyTapButtonClicked();
  });
  return view;
}

namespace {
// The view is made in the first step, so a caller that only starts the sequence sees it at once.
engine::Steps Done() { co_return; }
}  // namespace

// This is a plain function, not a coroutine: the view is built during the call itself, and the
// returned Done() has nothing left to do. The data is read before the return, so the reference
// need not outlive the call. The other two LoadPrefabAsset methods work the same way.
engine::Steps OutGameUpgradeEffect::LoadPrefabAsset(const OutGameEffectData& data) {
  if (!data.UpgradeEffectData) return Done();
  const auto& p = *data.UpgradeEffectData;
  if (auto* view = CreateView(OutGameEffectConst::UpgradeEffectPath, p.IsOverlayActive)) {
    view->SetAnimationText(p.AnimationText);
    // Played only once a view exists, so an effect that could not be built stays silent.
    PlaySe(SeDefine::System::UpgradeEffect);
  }
  return Done();
}

engine::Steps OutGameSuccessEffect::LoadPrefabAsset(const OutGameEffectData& data) {
  if (!data.SuccessEffectData) return Done();
  const auto& p = *data.SuccessEffectData;
  const int32_t status = static_cast<int32_t>(p.Status);
  auto* view =
      dynamic_cast<OutGameSuccessEffectView*>(CreateView(OutGameEffectConst::SuccessEffectPath(status), p.IsOverlayActive));
  // CreateView returns the base view type. The cast passes null through and gives null for another
  // view class, so this one check covers both cases.
  if (!view) return Done();
  // The range matches the three success templates registered in RegisterViewTemplates; outside it
  // the text stays as the template has it.
  if (status >= 1 && status <= 3) view->SetAnimationText(Localization::Get(OutGameSuccessEffectView::StatusTextKey(status)));
  view->SetBeforeLevelText(p.BeforeLevel);
  view->SetAfterLevelText(p.AfterLevel);
  // Going from level 4 to 5 shows the level-up part; 4 to 4 hides it.
  view->SetLevelUpViewActivity(p.AfterLevel != p.BeforeLevel);
  switch (p.Status) {
    case SuccessStatus::Success: PlaySe(SeDefine::System::Success); break;
    case SuccessStatus::GreatSuccess: PlaySe(SeDefine::System::GreatSuccess); break;
    case SuccessStatus::SuperSuccess: PlaySe(SeDefine::System::SuperSuccess); break;
  }
  return Done();
}

engine::Steps OutGameSkillLimitBreakEffect::LoadPrefabAsset(const OutGameEffectData& data) {
  if (!data.LimitBreakEffectData) return Done();
  const auto& p = *data.LimitBreakEffectData;
  auto* view = dynamic_cast<OutGameSkillLimitBreakEffectView*>(
      CreateView(OutGameEffectConst::SkillLimitBreakEffectPath, p.IsOverlayActive));
  if (!view) return Done();
  view->SetBeforeLevelText(p.BeforeLevel);
  view->SetAfterLevelText(p.AfterLevel);
  PlaySe(SeDefine::System::GreatSuccess);
  return Done();
}

// ---- loader -----------------------------------------------------------------------------------

namespace {
// Shared by the three kinds of effect. Their parameter blocks are separate types, but each has
// IsAutoRemove, OnComplete and OnAnyClicked, which is all that is read here. A missing block is
// logged and gives null.
template <class Param>
OutGameEffectBase* Create(OutGameEffectBase* prefab, const OutGameEffectData& data, const std::optional<Param>& block,
                          const char* what) {
  if (!block) {
    Zel::Common::DebugLog::LogError(std::string("OutGameEffectLoader: no ") + what + " parameters");
    return nullptr;
  }
  engine::GameObject* made = engine::Instantiate(prefab->gameObject());
  made->SetActive(true);
  auto* effect = made->GetComponent<OutGameEffectBase>();
  // The option and both listeners are set before LoadPrefabAsset, because a missing view template
  // makes CreateView call them straight away.
  effect->IsAutoRemove = block->IsAutoRemove;
  effect->SetCompleteAnimation(block->OnComplete);
  effect->SetAnyTapButtonClicked(block->OnAnyClicked);
  // Loading can end in Remove, so the result is handed out through a checked reference rather than
  // as the bare pointer.
  engine::Ref<OutGameEffectBase> ref(effect);
  effect->StartCoroutine(effect->LoadPrefabAsset(data));
  return ref.get();  // none when a missing view removed it at once
}
}  // namespace

OutGameEffectBase* OutGameEffectLoader::CreateUpgradeEffect(OutGameEffectBase* prefab, const OutGameEffectData& data) {
  return Create(prefab, data, data.UpgradeEffectData, "upgrade effect");
}
OutGameEffectBase* OutGameEffectLoader::CreateSuccessEffect(OutGameEffectBase* prefab, const OutGameEffectData& data) {
  return Create(prefab, data, data.SuccessEffectData, "success effect");
}
OutGameEffectBase* OutGameEffectLoader::CreateSkillLimitBreakEffect(OutGameEffectBase* prefab, const OutGameEffectData& data) {
  return Create(prefab, data, data.LimitBreakEffectData, "skill limit break effect");
}

// The first entry with the right type and a prefab decides. An entry whose prefab is empty is
// skipped, so a later one of the same type can still serve; with no match the result is null.
OutGameEffectBase* OutGameEffectLoader::CreateEffect(const OutGameEffectData& data) const {
  for (const EffectObject& o : _effectObjects) {
    if (!o._effectPrefab || o._effectType != data.EffectType) continue;
    switch (data.EffectType) {
      case Type::Gradeup: return CreateUpgradeEffect(o._effectPrefab.get(), data);
      case Type::Success: return CreateSuccessEffect(o._effectPrefab.get(), data);
      case Type::SkillLimitBreak: return CreateSkillLimitBreakEffect(o._effectPrefab.get(), data);
    }
    return nullptr;
  }
  return nullptr;
}

namespace {
// The three clip assets differ only in the behaviour they create. A clip stores just a name, and
// the view is looked up through the resolver of the graph being built, so the asset is not tied to
// one view.
template <class Behaviour, class View>
engine::Playable OutGameEffectEndPlayable(engine::PlayableGraph graph, const engine::ExposedReference<View>& ref) {
  auto playable = engine::ScriptPlayable<Behaviour>::Create(graph);
  if (auto* b = playable.GetBehaviour()) b->View = ref.Resolve(graph.GetResolver());
  return playable;
}
}  // namespace

engine::Playable OutGameUpgradeEffectPlayableAsset::CreatePlayable(engine::PlayableGraph graph, engine::GameObject*) {
  return OutGameEffectEndPlayable<OutGameUpgradeEffectPlayableBehaviour>(graph, View);
}
engine::Playable OutGameSuccessEffectPlayableAsset::CreatePlayable(engine::PlayableGraph graph, engine::GameObject*) {
  return OutGameEffectEndPlayable<OutGameSuccessEffectPlayableBehaviour>(graph, View);
}
engine::Playable OutGameSkillLimitBreakEffectPlayableAsset::CreatePlayable(engine::PlayableGraph graph, engine::GameObject*) {
  return OutGameEffectEndPlayable<OutGameSkillLimitBreakEffectPlayableBehaviour>(graph, View);
}

// Puts the clip on a single track from time 0 to length and gives the object a director for it. It
// does not start playback; the view's Awake does that.
engine::PlayableDirector* OutGameEffectLoader::AddViewTimeline(engine::GameObject* viewObject,
                                                               std::shared_ptr<engine::PlayableAsset> clip, double length) {
  auto track = std::make_shared<engine::TrackAsset>();
  track->SetName("OutGameEffect");
  track->AddClip(std::move(clip), 0, length);
  auto timeline = std::make_shared<engine::TimelineAsset>();
  timeline->SetName(viewObject->name());
  timeline->AddRootTrack(track);
  auto* director = viewObject->AddComponent<engine::PlayableDirector>();
  // An automatic start could create the playables before Awake has bound "View", and the clip
  // would then find no view.
  director->SetPlayOnAwake(false);
  director->SetWrapMode(engine::DirectorWrapMode::None);
  // Unscaled time keeps the effect running while the game's time scale is 0.
  director->SetTimeUpdateMode(engine::DirectorUpdateMode::UnscaledGameTime);
  director->SetPlayableAsset(std::move(timeline));
  return director;
}

namespace {
template <class V, class Asset>
void RegisterEffectView(const std::string& path) {
  // A template already registered under this path is kept, so calling this again changes nothing.
  if (engine::Templates::Has(path)) return;
  engine::Templates::Register(path, [] {
    using namespace PopupLayout;
    engine::GameObject* root = engine::GameObject::CreateUI("EffectView");
    root->rectTransform()->SetSizeDelta({1920, 1080});
    auto clip = std::make_shared<Asset>();
    clip->View.exposedName = "View";
    // The director is added before the view, because the view's Awake looks for it on the same
    // object.
    OutGameEffectLoader::AddViewTimeline(root, clip, OutGameEffectLoader::ViewTimelineLength);
    auto* view = root->AddComponent<V>();
    view->_overlay = MakeRect("Overlay", root->transform(), {}, {1920, 1080});
    view->_overlay->template AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    // Hidden by default; CreateView switches it by the IsOverlayActive parameter.
    view->_overlay->SetActive(false);
    view->_animationText =
        MakeRect("AnimationText", root->transform(), {0, 200}, {900, 80})->AddComponent<LudraTextMeshProText>();
    // Compiled only for view classes that have these fields, so one builder serves all of them.
    // The same test below adds the level-up part.
    if constexpr (requires { view->_resultText; }) {
      view->_resultText = MakeRect("ResultText", root->transform(), {0, 80}, {900, 60})->AddComponent<LudraTextMeshProText>();
      view->_beforeLevelText =
          MakeRect("BeforeLevelText", root->transform(), {-200, -60}, {300, 60})->AddComponent<LudraTextMeshProText>();
      view->_afterLevelText =
          MakeRect("AfterLevelText", root->transform(), {200, -60}, {300, 60})->AddComponent<LudraTextMeshProText>();
    }
    if constexpr (requires { view->_levelupView; })
      view->_levelupView = MakeRect("LevelUpView", root->transform(), {0, -160}, {600, 60});
    // As large as the root and added after the other children, so a tap anywhere on the view
    // reaches it.
    view->_anyTapButton = MakeButton("AnyTapButton", root->transform(), {}, {1920, 1080});
    return root;
  });
}
}  // namespace

void OutGameEffectLoader::RegisterViewTemplates() {
  engine::TimelineTypes::RegisterClip<OutGameUpgradeEffectPlayableAsset>("OutGameUpgradeEffectPlayableAsset");
  engine::TimelineTypes::RegisterClip<OutGameSuccessEffectPlayableAsset>("OutGameSuccessEffectPlayableAsset");
  engine::TimelineTypes::RegisterClip<OutGameSkillLimitBreakEffectPlayableAsset>("OutGameSkillLimitBreakEffectPlayableAsset");
  RegisterEffectView<OutGameUpgradeEffectView, OutGameUpgradeEffectPlayableAsset>(OutGameEffectConst::UpgradeEffectPath);
  // One template for each status from 1 to 3, under the same path function that the success effect
  // uses to find its view.
  for (int32_t status = 1; status <= 3; ++status)
    RegisterEffectView<OutGameSuccessEffectView, OutGameSuccessEffectPlayableAsset>(
        OutGameEffectConst::SuccessEffectPath(status));
  RegisterEffectView<OutGameSkillLimitBreakEffectView, OutGameSkillLimitBreakEffectPlayableAsset>(
      OutGameEffectConst::SkillLimitBreakEffectPath);
}

}  // namespace Ludra
