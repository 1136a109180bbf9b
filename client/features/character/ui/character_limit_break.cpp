#include "client/features/character/ui/character_limit_break.h"

#include "client/core/log/localization.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/resources.h"

namespace Ludra {

float CharacterLimitBreakData::SizeOf(int32_t modelSize) const {
  for (const auto& entry : CharacterViewSizeList)
    if (entry.MasterModelSize == modelSize) return entry.Size;
  return 1.0f;
}

void CharacterLimitBreakView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_characterImage);
  map.Remap(_beforeLevelText);
  map.Remap(_afterLevelText);
  map.Remap(_character3dRoot);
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
  shown_.BeforeLevel = LimitBreakLevelText(BeforeLevelFormat, beforeLevel);
  shown_.AfterLevel = LimitBreakLevelText(AfterLevelFormat, afterLevel);
  if (_beforeLevelText) _beforeLevelText->SetText(shown_.BeforeLevel);
  if (_afterLevelText) _afterLevelText->SetText(shown_.AfterLevel);
}

void CharacterLimitBreakPresenter::Initialize() {
  if (_view) _view->Initialize();
  engine::Ref<CharacterLimitBreakPresenter> self(this);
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
  voicePrefix_ = VoicePrefixOf(limitBreakCount);
  voiceCharacterId_ = characterId;
  voiceTypeId_ = typeId;
}

void CharacterLimitBreakPresenter::LoadCharacter(int32_t id, int32_t modelSize, std::function<void()> onLoadEnd) {
  const float size = _sizeData ? _sizeData->SizeOf(modelSize) : 1.0f;
  if (_view && _view->_character3dRoot) _view->_character3dRoot->SetLocalScale({size, size, size});
  if (!_view || !_view->_characterImage) {
    if (onLoadEnd) onLoadEnd();
    return;
  }
  _view->_characterImage->LoadAsset(ResourcePathUtility::GetCharacterImage(id), {}, [onLoadEnd](bool) {
    if (onLoadEnd) onLoadEnd();
  });
}

void CharacterLimitBreakPresenter::PlayAnimation() {
  gameObject()->SetActive(true);
  if (playing_ || ended_) return;
  playing_ = true;
  timeline_ = StartCoroutine(TimelineEnumerator());
}

engine::Steps CharacterLimitBreakPresenter::TimelineEnumerator() {
  const float start = _view ? _view->ActivationStart : 0.0f;
  const float end = _view ? _view->ActivationEnd : 0.0f;
  co_yield engine::WaitForSeconds{start};
  OnActivationStart();
  co_yield engine::WaitForSeconds{end > start ? end - start : 0.0f};
  timeline_ = {};
  EndEffect();
}

void CharacterLimitBreakPresenter::OnActivationStart() {
  if (auto* sound = LudraSoundManager::Instance()) sound->PlayVoiceType(voicePrefix_, voiceCharacterId_, voiceTypeId_);
  if (OnStartAnimation) OnStartAnimation();
}

void CharacterLimitBreakPresenter::EndEffect() {
  if (ended_) return;
  ended_ = true;
  playing_ = false;
  if (timeline_) StopCoroutine(timeline_);
  timeline_ = {};
  auto end = OnEndAnimation;
  engine::Object::Destroy(gameObject());
  if (end) end();
}

void CharacterLimitBreakPresenter::TouchSkipEffect() { EndEffect(); }

void RegisterCharacterLimitBreakTemplate() {
  const std::string path = ResourcePathUtility::GetOutGameEffectCharaLimitBreakPrefabPath();
  if (engine::Templates::Has(path)) return;
  engine::Templates::Register(path, [] {
    using namespace PopupLayout;
    engine::GameObject* root = engine::GameObject::CreateUI("CharacterLimitBreak");
    root->rectTransform()->SetSizeDelta({1920, 1080});
    auto* view = root->AddComponent<CharacterLimitBreakView>();
    view->_characterImage = MakeRect("CharacterImage", root->transform(), {0, 0}, {1024, 1024})->AddComponent<LudraImageCustom>();
    view->_character3dRoot = MakeRect("Character3dRoot", root->transform(), {0, -200}, {10, 10})->transform();
    view->_beforeLevelText =
        MakeRect("BeforeLevel", root->transform(), {-200, -400}, {300, 60})->AddComponent<LudraTextMeshProText>();
    view->_afterLevelText =
        MakeRect("AfterLevel", root->transform(), {200, -400}, {300, 60})->AddComponent<LudraTextMeshProText>();
    view->_cameraObject = MakeRect("Camera", root->transform(), {}, {10, 10});
    view->_resultEffectObject = MakeRect("ResultEffect", root->transform(), {}, {10, 10});
    view->_touchButton = MakeButton("TouchButton", root->transform(), {}, {1920, 1080});
    auto* sizes = root->AddComponent<CharacterLimitBreakData>();
    sizes->CharacterViewSizeList = {{1, 1.0f}, {2, 0.9f}, {3, 0.8f}};
    auto* presenter = root->AddComponent<CharacterLimitBreakPresenter>();
    presenter->_view = view;
    presenter->_sizeData = sizes;
    return root;
  });
}

}  // namespace Ludra
