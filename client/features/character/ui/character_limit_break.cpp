/*
 * Plays the limit-break cut from a code-built template: a view, a presenter and a director whose
 * timeline is parsed from JSON. The presenter's Initialize hooks up the clip callbacks and the
 * touch button, so it has to run before PlayAnimation, which binds the clips' scene objects and
 * starts the director. The clip's start triggers the win motion, and its end or a tap leads to
 * EndEffect, which destroys the object. The flags playing_ and ended_ only move forward, so one
 * instance plays at most once.
 */
#include "client/features/character/ui/character_limit_break.h"

#include "client/characters3d/character/model_viewer.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/resources.h"

namespace Ludra {

// The first matching entry wins if a size is listed twice. With the template's list, size 3 gives
// 0.8, while size 4 matches nothing and gives 1.
float CharacterLimitBreakData::SizeOf(int32_t modelSize) const {
  for (const auto& entry : CharacterViewSizeList)
    if (entry.MasterModelSize == modelSize) return entry.Size;
  return 1.0f;
}

// The copy constructor leaves a clone's references pointing at the source's objects; this
// redirects them to the clone's own. A new reference field has to be added in both places. The
// prefab is a path string, so it needs no remapping.
void CharacterLimitBreakView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_characterImage);
  map.Remap(_beforeLevelText);
  map.Remap(_afterLevelText);
  map.Remap(_character3dRoot);
  map.Remap(_character3d);
  map.Remap(_playableDirector);
  map.Remap(_touchButton);
  map.Remap(_cameraObject);
  map.Remap(_resultEffectObject);
}

void CharacterLimitBreakView::Initialize() {
  if (_cameraObject) _cameraObject->SetActive(false);
  if (_resultEffectObject) _resultEffectObject->SetActive(false);
}

namespace {
// The cap as its format shows it; the bare number while the format has no text.
std::string LimitBreakLevelText(const char* format, int32_t level) {
  if (Localization::Get(format).empty()) return std::to_string(level);
  return Localization::Format(format, level);
}
}  // namespace

void CharacterLimitBreakView::SetLimitBreakLevel(int32_t beforeLevel, int32_t afterLevel) {
  // The texts are stored before the labels are tested, so Shown() reports them even when a label
  // is absent.
  shown_.BeforeLevel = LimitBreakLevelText(BeforeLevelFormat, beforeLevel);
  shown_.AfterLevel = LimitBreakLevelText(AfterLevelFormat, afterLevel);
  if (_beforeLevelText) _beforeLevelText->SetText(shown_.BeforeLevel);
  if (_afterLevelText) _afterLevelText->SetText(shown_.AfterLevel);
}

void CharacterLimitBreakPresenter::Initialize() {
  model_ = std::make_shared<CharacterLimitBreakModel>();
  if (_view) _view->Initialize();
  // The callbacks are held by other components, so they capture a Ref and test it before each use
  // instead of relying on a bare this.
  engine::Ref<CharacterLimitBreakPresenter> self(this);
  if (_activeActionData) {
    // These two hooks are the timeline's only way back into the presenter: without them the clip
    // would pass with no win motion and nothing but a tap would end the cut.
    _activeActionData->OnStart = [self] {
      if (self) self->OnActivationStart();
    };
    _activeActionData->OnEnd = [self] {
      if (self) self->EndEffect();
    };
  }
  if (_view && _view->_touchButton)
    _view->_touchButton->AddClickListener([self] {
      if (self) self->TouchSkipEffect();
    });
}

VoiceDefine::TypePrefix CharacterLimitBreakPresenter::VoicePrefixOf(int32_t limitBreakCount) {
  using P = VoiceDefine::TypePrefix;
  switch (limitBreakCount) {
    case 3: return P::Outgame_Limitbreak_02;
    case 4: return P::Outgame_Limitbreak_03;
    case 5: return P::Outgame_Limitbreak_04;
    default: return P::Outgame_Limitbreak_01;
  }
}

void CharacterLimitBreakPresenter::SetLimitBreakVoice(int32_t limitBreakCount, int32_t characterId, int32_t typeId) {
  // Stored ahead of the null test, so VoicePrefix() gives the chosen voice even with no voice data
  // component.
  voicePrefix_ = VoicePrefixOf(limitBreakCount);
  if (!_voiceTypeData) return;
  _voiceTypeData->TypePrefix = static_cast<int32_t>(voicePrefix_);
  _voiceTypeData->CharacterId = characterId;
  _voiceTypeData->TypeId = typeId;
}

void CharacterLimitBreakPresenter::LoadCharacter(int32_t id, int32_t modelSize, std::function<void()> onLoadEnd) {
  const float size = _sizeData ? _sizeData->SizeOf(modelSize) : 1.0f;
  // The scale goes on the root, not the character, so it already applies when the character is
  // made beneath it. Model size 2 in the template's list gives 0.9 on all three axes.
  if (_view && _view->_character3dRoot) _view->_character3dRoot->SetLocalScale({size, size, size});
  // Loading continues across frames after this call returns; onLoadEnd is the signal that it is
  // done.
  StartCoroutine(LoadCharacterEnumerator(id, std::move(onLoadEnd)));
}

engine::Steps CharacterLimitBreakPresenter::LoadCharacterEnumerator(int32_t id, std::function<void()> onLoadEnd) {
  // The 3D character under its root, its model for the variation.
  if (CharacterLimitBreakView* view = _view.get();
      view && view->_character3dRoot && engine::Templates::Has(view->_character3dPrefab)) {
    engine::GameObject* made = engine::InstantiateTemplate(view->_character3dPrefab, view->_character3dRoot.get());
    // A failed instantiation or a missing component leaves this null, which skips only the 3D
    // model; the illustration is still loaded.
    view->_character3d = made ? made->GetComponent<Character3dOutGameWorldPresenter>() : nullptr;
    if (Character3dOutGameWorldPresenter* character = view->_character3d.get()) {
      character->Initialize();
      engine::Steps load = character->Load3dModelEnumerator(id, false, nullptr);
      // The illustration is requested after these nested steps. The view is tested again below
      // because it may have gone in the meantime.
      co_yield load;
    }
  }
  // Then the illustration; the load ends when it has arrived (or failed).
  if (!_view || !_view->_characterImage) {
    // With no image to wait for, the end is reported at once, so a caller waiting on it is not
    // left hanging.
    if (onLoadEnd) onLoadEnd();
    co_return;
  }
  // The flag is shared with the load callback, which may run after this coroutine's frame is gone.
  // The callback ignores its result, so a failed load ends the wait too.
  auto loaded = std::make_shared<bool>(false);
  _view->_characterImage->LoadAsset(ResourcePathUtility::GetCharacterImage(id), {}, [loaded](bool) { *loaded = true; });
  while (!*loaded) co_yield engine::NextFrame{};
  if (onLoadEnd) onLoadEnd();
}

void CharacterLimitBreakPresenter::PlayAnimation() {
  // Activation comes before the guard: a repeated call during play shows the object again but does
  // not restart the timeline.
  gameObject()->SetActive(true);
  if (playing_ || ended_) return;
  playing_ = true;
  engine::PlayableDirector* director = _view ? _view->_playableDirector.get() : nullptr;
  if (!director) {
    // No timeline to drive the cut: its moment and its end come at once.
    OnActivationStart();
    EndEffect();
    return;
  }
  // Both names are the exposedName values in the timeline's JSON. They are bound before Play so
  // that the clips can find their data components from the first frame.
  director->SetReferenceValue(CharacterLimitBreakView::ActiveActionReference, _activeActionData.get());
  director->SetReferenceValue(CharacterLimitBreakView::VoiceTypeReference, _voiceTypeData.get());
  director->SetTime(0);
  director->Play();
}

// Reached from the clip's start, or directly from PlayAnimation when there is no director. A
// missing 3D character drops the motion only; OnStartAnimation is still called.
void CharacterLimitBreakPresenter::OnActivationStart() {
  if (Character3dOutGameWorldPresenter* character = _view ? _view->_character3d.get() : nullptr)
    character->PlayMotion(MotionEnum::Win, true, nullptr);
  if (OnStartAnimation) OnStartAnimation();
}

void CharacterLimitBreakPresenter::EndEffect() {
  if (ended_) return;
  // Set before the director is stopped, so if stopping raises the clip's end callback, the nested
  // call returns at the guard above.
  ended_ = true;
  playing_ = false;
  if (engine::PlayableDirector* director = _view ? _view->_playableDirector.get() : nullptr) director->Stop();
  // Copied to a local because the member belongs to the object being destroyed. The listener runs
  // last, when the cut has already been given up for destruction.
  auto end = OnEndAnimation;
  engine::Object::Destroy(gameObject());
  if (end) end();
}

// A tap before the clip starts at 0.5 s ends the cut without OnStartAnimation having been called,
// so listeners cannot count on a start before every end.
void CharacterLimitBreakPresenter::TouchSkipEffect() {
  if (_activeActionData) _activeActionData->OnEnd = nullptr;
  EndEffect();
}

std::shared_ptr<engine::TimelineAsset> CharacterLimitBreakTimeline() {
  // The JSON refers to its tracks and clips by type name, so the types are registered before it is
  // parsed.
  RegisterTimelineBaseTypes();
  RegisterSoundTimelineTypes();
  // The reference names are spliced in from the view's constants, which keeps them equal to those
  // PlayAnimation binds. The voice clip runs from 0.5 s to 2.5 s, ending before the action clip
  // does at 3 s.
  const std::string json =
      std::string(R"({"format":"ludra-timeline","version":1,"name":"chara_limit_break","durationMode":1,"duration":3.5,)") +
      R"("tracks":[{"type":"PlayableTrack","name":"ActiveAction","clips":[{"start":0.5,"duration":2.5,"asset":)" +
      R"({"type":"ActiveActionTimelinePlayableAsset","DataComponent":{"exposedName":")" +
      CharacterLimitBreakView::ActiveActionReference + R"("}}}]},)" +
      R"({"type":"VoiceTypeTimelinePlayableTrack","name":"Voice","clips":[{"start":0.5,"duration":2.0,"asset":)" +
      R"({"type":"VoiceTypeTimelinePlayableClip","DataComponent":{"exposedName":")" +
      CharacterLimitBreakView::VoiceTypeReference + R"("}}}]}]})";
  std::string error;
  auto asset = engine::TimelineAsset::FromJson(json, &error);
  // A parse failure is logged and null is returned to the caller.
  if (!asset) Zel::Common::DebugLog::LogError("CharacterLimitBreak: timeline: " + error);
  return asset;
}

void RegisterCharacterLimitBreakTemplate() {
  const std::string path = ResourcePathUtility::GetOutGameEffectCharaLimitBreakPrefabPath();
  // Repeated calls keep the first registration. The builder below runs when the template is built,
  // not here.
  if (engine::Templates::Has(path)) return;
  engine::Templates::Register(path, [] {
    using namespace PopupLayout;
    engine::GameObject* root = engine::GameObject::CreateUI("CharacterLimitBreak");
    root->rectTransform()->SetSizeDelta({1920, 1080});
    auto* view = root->AddComponent<CharacterLimitBreakView>();
    view->_characterImage = MakeRect("CharacterImage", root->transform(), {0, 0}, {1024, 1024})->AddComponent<LudraImageCustom>();
    view->_character3dRoot = MakeRect("Character3dRoot", root->transform(), {0, -200}, {10, 10})->transform();
    // Registers the template under the path stored next; LoadCharacterEnumerator skips the 3D
    // character if that path has no template.
    ModelViewer::RegisterTemplate();
    view->_character3dPrefab = ModelViewer::kCharacterResourcePath;
    view->_beforeLevelText =
        MakeRect("BeforeLevel", root->transform(), {-200, -400}, {300, 60})->AddComponent<LudraTextMeshProText>();
    view->_afterLevelText =
        MakeRect("AfterLevel", root->transform(), {200, -400}, {300, 60})->AddComponent<LudraTextMeshProText>();
    view->_cameraObject = MakeRect("Camera", root->transform(), {}, {10, 10});
    view->_resultEffectObject = MakeRect("ResultEffect", root->transform(), {}, {10, 10});
    // As large as the root, so a tap anywhere on the cut skips it.
    view->_touchButton = MakeButton("TouchButton", root->transform(), {}, {1920, 1080});
    auto* sizes = root->AddComponent<CharacterLimitBreakData>();
    sizes->CharacterViewSizeList = {{1, 1.0f}, {2, 0.9f}, {3, 0.8f}};
    auto* director = root->AddComponent<engine::PlayableDirector>();
    // The director must wait for PlayAnimation, which binds the clip references first.
    director->SetPlayOnAwake(false);
    director->SetWrapMode(engine::DirectorWrapMode::None);
    director->SetPlayableAsset(CharacterLimitBreakTimeline());
    view->_playableDirector = director;
    auto* presenter = root->AddComponent<CharacterLimitBreakPresenter>();
    presenter->_view = view;
    presenter->_sizeData = sizes;
    presenter->_activeActionData = root->AddComponent<ActiveActionTimelinePlayableAssetData>();
    presenter->_voiceTypeData = root->AddComponent<VoiceTypeTimelinePlayableData>();
    return root;
  });
}

}  // namespace Ludra
