/*
 * Runs the in-battle menu with its overdrive switch, three volume sliders and withdraw button.
 * Show creates the popup, fills it from the local save settings and opens it, and the controls are
 * wired as it opens. A slider move goes straight to the settings in memory and to the sound
 * manager, while the switch waits in the cached view data until SaveSettings. Saving happens when
 * a slider is released and when the popup closes. The last part builds the popup's object tree in
 * code and registers it under the path that Show asks for.
 */
#include "client/battle/presentation/panels/battle_menu_popup.h"

#include <cmath>

#include "client/core/util/action_extensions.h"
#include "client/data/user/local_save_data.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/image.h"

namespace Ludra {

namespace {

// A stored volume as the menu shows it: v is the stored whole number over 100, so the nearest
// whole number of v x 100 is that number again.
int32_t StoredVolumeOf(float v) { return static_cast<int32_t>(std::lround(static_cast<double>(v) * 100.0)); }
// A moved slider's volume: whole percent, rounded down.
int32_t MovedVolumeOf(float v) { return static_cast<int32_t>(std::floor(v * 100.0f)); }

void SetVolumeText(const engine::Ref<engine::Text>& t, int32_t volume) {
  if (t) t->SetText(std::to_string(volume));
}

}  // namespace

BattleMenuPopupViewData BattleMenuPopupViewData::FromSettings(bool isMulti) {
  const auto& s = LudraLocalSaveManager::LocalData().SettingData;
  BattleMenuPopupViewData d;
  d.IsMultiModel = isMulti;
  // Multi shows the switch as on whatever the stored flag says, and SaveSettings leaves the flag
  // alone in that mode.
  d.OverdriveSwitch = isMulti || s.SpecialSkillEffectFlag == 1;
  // Volumes are stored as whole percent and the sliders run from 0 to 1, so a stored 70 becomes
  // 0.7.
  d.VoiceSliderValue = static_cast<float>(s.VoiceVolume) / 100.0f;
  d.BgmSliderValue = static_cast<float>(s.BgmVolume) / 100.0f;
  d.SeSliderValue = static_cast<float>(s.SeVolume) / 100.0f;
  return d;
}

// Copies the widget references only. The listeners, the cached view data and the click token of
// this class start at their defaults, so a clone does not inherit the callbacks of its source.
BattleMenuPopup::BattleMenuPopup(const BattleMenuPopup& o)
    : LudraPopupBase(o), _overdirveToggle(o._overdirveToggle), _voiceSlider(o._voiceSlider), _bgmSlider(o._bgmSlider),
      _seSlider(o._seSlider), _voiceText(o._voiceText), _bgmText(o._bgmText), _seText(o._seText),
      WithdrawButton(o.WithdrawButton), _overdriveGrayout(o._overdriveGrayout) {}

void BattleMenuPopup::RemapReferences(const engine::CloneMap& map) {
  // The references named below are the same ones the copy constructor takes over; a new widget
  // field has to be added to both.
  LudraPopupBase::RemapReferences(map);
  map.Remap(_overdirveToggle);
  for (auto* s : {&_voiceSlider, &_bgmSlider, &_seSlider}) map.Remap(*s);
  for (auto* t : {&_voiceText, &_bgmText, &_seText}) map.Remap(*t);
  map.Remap(WithdrawButton);
  map.Remap(_overdriveGrayout);
}

BattleMenuPopup* BattleMenuPopup::Show(bool isMulti, std::function<void()> onWithdraw, std::function<void(bool)> onShowing,
                                       std::function<void(bool)> onBattleLogToggled) {
  BattleMenuPopup* popup = LudraPopupManager::CreateOncePopup<BattleMenuPopup>(
      kPrefabPath, [isMulti, onWithdraw, onShowing, onBattleLogToggled](BattleMenuPopup* p) {
        // The opener hears true once the popup has opened and false only when it is destroyed, not
        // when closing begins.
        p->openedEvent.Add([onShowing] { Zel::Common::SafeCall(onShowing, true); });
        p->SetDestroyedAction([onShowing] { Zel::Common::SafeCall(onShowing, false); });
        p->SetUiView(BattleMenuPopupViewData::FromSettings(isMulti));
        // In multi the player can neither withdraw here nor use the switch, which is greyed out by
        // the next call.
        p->SetWithdrawButtonInteractable(!isMulti);
        p->SetOverdriveGrayOut(isMulti);
        if (p->WithdrawButton)
          p->withdrawToken_ = p->WithdrawButton->AddClickListener([onWithdraw] { Zel::Common::SafeCall(onWithdraw); });
        p->OnOverdriveButtonClickedListener = [](bool) {};
        p->OnBattleLogToggledListener = onBattleLogToggled;
      });
  // Creation can yield null; nothing is opened then, and the caller receives the null.
  if (popup) popup->Open();
  return popup;
}

void BattleMenuPopup::SetUiView(const BattleMenuPopupViewData& viewData) {
  _cacheViewData = viewData;
  // By place in the group: the buttons learn their indexes only when the group is initialised
  // (as the popup opens), after the opener has shown the view.
  if (_overdirveToggle) {
    const auto& buttons = _overdirveToggle->_toggleButtonViewList;
    // Place 0 is off and place 1 is on, matching the list made in BuildBattleMenuPopup. With the
    // switch on, only the second button is selected.
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i]) buttons[i]->SetSelecting(static_cast<int32_t>(i) == (viewData.OverdriveSwitch ? 1 : 0));
  }
  // Set silently, because a notification would run OnSliderChanged and write the settings and
  // sound volumes again from a call that only displays them. The number texts must therefore be
  // set by hand below.
  if (_voiceSlider) _voiceSlider->SetValueWithoutNotify(viewData.VoiceSliderValue);
  if (_bgmSlider) _bgmSlider->SetValueWithoutNotify(viewData.BgmSliderValue);
  if (_seSlider) _seSlider->SetValueWithoutNotify(viewData.SeSliderValue);
  SetVolumeText(_voiceText, StoredVolumeOf(viewData.VoiceSliderValue));
  SetVolumeText(_bgmText, StoredVolumeOf(viewData.BgmSliderValue));
  SetVolumeText(_seText, StoredVolumeOf(viewData.SeSliderValue));
}

void BattleMenuPopup::SetWithdrawButtonInteractable(bool active) {
  if (WithdrawButton) WithdrawButton->SetInteractable(active, true);
}

void BattleMenuPopup::SetOverdriveGrayOut(bool isGrayout) {
  if (_overdriveGrayout) _overdriveGrayout->SetActive(isGrayout);
}

void BattleMenuPopup::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  SetEvent();
}

void BattleMenuPopup::OnCloseBefore() {
  // Catches what no slider release has saved, above all a change of the switch, which lives only
  // in the cached view data until now.
  SaveSettings();
  LudraPopupBase::OnCloseBefore();
}

void BattleMenuPopup::SetEvent() {
  // The handlers capture this reference and test it before use, so a call that arrives when it is
  // empty does nothing.
  engine::Ref<BattleMenuPopup> self(this);
  auto bind = [self](const engine::Ref<LudraSlider>& slider, Volume kind) {
    if (!slider) return;
    // Applied on each change so that the new volume is heard during the drag, while the save waits
    // for the release and one drag does not save at every step.
    slider->onValueChanged.AddListener([self, kind](float v) {
      if (self) self->OnSliderChanged(kind, v);
    });
    slider->SetOnPointerUpListener([self] {
      if (self) self->SaveSettings();
    });
  };
  bind(_voiceSlider, Volume::Voice);
  bind(_bgmSlider, Volume::Bgm);
  bind(_seSlider, Volume::Se);
  if (_overdirveToggle)
    _overdirveToggle->Initialize([self](int32_t index) {
      if (!self) return;
      // Only remembered here; SaveSettings turns it into the stored flag.
      self->_cacheViewData.OverdriveSwitch = index == 1;
      if (self->OnOverdriveButtonClickedListener) self->OnOverdriveButtonClickedListener(index == 1);
    });
}

void BattleMenuPopup::OnSliderChanged(Volume kind, float value) {
  // The rounded volume is what gets shown, stored and played: a slider at 0.456 gives the text 45,
  // the setting 45 and a category volume of 0.45. The cached view data keeps the raw 0.456.
  int32_t volume = MovedVolumeOf(value);
  auto& settings = LudraLocalSaveManager::LocalData().SettingData;
  auto* sound = LudraSoundManager::Instance();
  float categoryVolume = static_cast<float>(volume) / 100.0f;
  switch (kind) {
    case Volume::Voice:
      _cacheViewData.VoiceSliderValue = value;
      SetVolumeText(_voiceText, volume);
      settings.SetVoiceVolume(volume);
      // Without a sound manager the text and the setting are still updated; the other two kinds
      // follow the same rule.
      if (sound) sound->SetSettingVoiceVolume(categoryVolume);
      break;
    case Volume::Bgm:
      _cacheViewData.BgmSliderValue = value;
      SetVolumeText(_bgmText, volume);
      settings.SetBgmVolume(volume);
      if (sound) sound->SetSettingBgmVolume(categoryVolume);
      break;
    case Volume::Se:
      _cacheViewData.SeSliderValue = value;
      SetVolumeText(_seText, volume);
      settings.SetSeVolume(volume);
      if (sound) sound->SetSettingSeVolume(categoryVolume);
      break;
  }
}

void BattleMenuPopup::SaveSettings() {
  // In multi the switch was forced on by FromSettings. Writing it back would turn a stored 0 into
  // 1 and lose the player's own choice.
  if (!_cacheViewData.IsMultiModel)
    LudraLocalSaveManager::LocalData().SettingData.SetSpecialSkillEffectFlag(_cacheViewData.OverdriveSwitch ? 1 : 0);
  // The volumes need no copying first, as OnSliderChanged has already put them in the settings.
  LudraLocalSaveManager::SaveLocalData();
}

// ---- template ---------------------------------------------------------------------------------

namespace {

LudraSlider* MakeSlider(const std::string& name, engine::Transform* parent, float y) {
  engine::GameObject* g = PopupLayout::MakeRect(name, parent, {-20, y}, {320, 30});
  g->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.2f, 1});
  engine::GameObject* fill = PopupLayout::MakeRect("Fill", g->transform(), {}, {0, 0});
  // Anchors on opposite corners with a size of zero stretch the fill over the whole slider.
  fill->rectTransform()->SetAnchorMin({0, 0});
  fill->rectTransform()->SetAnchorMax({1, 1});
  fill->AddComponent<engine::Image>();
  engine::GameObject* handle = PopupLayout::MakeRect("Handle", g->transform(), {}, {30, 40});
  handle->AddComponent<engine::Image>();
  auto* slider = g->AddComponent<LudraSlider>();
  slider->SetFillRect(fill->rectTransform());
  slider->SetHandleRect(handle->rectTransform());
  // The range has to stay 0 to 1, since the view data divides by 100 and the handlers multiply by
  // it.
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  return slider;
}

// The view sits on the button's own object, and both buttons share the height 110, so the caller
// chooses only the horizontal place.
ToggleButtonView* MakeToggleButton(const std::string& name, engine::Transform* parent, float x) {
  LudraButton* b = PopupLayout::MakeButton(name, parent, {x, 110}, {120, 50});
  auto* view = b->gameObject()->AddComponent<ToggleButtonView>();
  view->_button = b;
  view->_buttonImage = b->gameObject()->AddComponent<LudraImageCustom>();
  return view;
}

// The menu: the overdrive switch (off, on) with its grey-out over it, three sliders with their
// values, and the withdraw button at the bottom.
engine::GameObject* BuildBattleMenuPopup() {
  BattleMenuPopup* popup = nullptr;
  engine::Transform* inner = nullptr;
  // Sets popup and inner through its last two arguments; the lines below use both.
  engine::GameObject* root = PopupLayout::BuildFrame(BattleMenuPopup::kPrefabPath, 640, true, popup, inner);
  engine::GameObject* toggle = PopupLayout::MakeRect("OverdriveToggle", inner, {}, {300, 60});
  auto* group = toggle->AddComponent<ToggleButtonGroupView>();
  // The order carries the meaning: index 0 is off and 1 is on, for SetUiView and the toggle
  // handler alike. The buttons hang under inner rather than under the group, so this list is what
  // ties them to it.
  group->_toggleButtonViewList = {MakeToggleButton("OffButton", inner, 60), MakeToggleButton("OnButton", inner, 190)};
  popup->_overdirveToggle = group;
  // Centred between the buttons at 60 and 190, which gives 125. Together they span 130 + 120 =
  // 250, so a width of 260 covers both with a little to spare.
  engine::GameObject* grayout = PopupLayout::MakeRect("OverdriveGrayout", inner, {125, 110}, {260, 60});
  grayout->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});
  // Hidden until SetOverdriveGrayOut shows it for multi.
  grayout->SetActive(false);
  popup->_overdriveGrayout = grayout;
  popup->_voiceSlider = MakeSlider("VoiceSlider", inner, 40);
  popup->_bgmSlider = MakeSlider("BgmSlider", inner, -20);
  popup->_seSlider = MakeSlider("SeSlider", inner, -80);
  // Each value text shares the height of its slider (40, -20, -80), so moving one means moving the
  // other.
  popup->_voiceText = PopupLayout::MakeText("VoiceText", inner, {200, 40}, {60, 30});
  popup->_bgmText = PopupLayout::MakeText("BgmText", inner, {200, -20}, {60, 30});
  popup->_seText = PopupLayout::MakeText("SeText", inner, {200, -80}, {60, 30});
  engine::GameObject* withdraw = PopupLayout::MakeRect("WithdrawButton", inner, {0, -150}, {200, 60});
  withdraw->AddComponent<engine::Image>();
  popup->WithdrawButton = withdraw->AddComponent<LudraColorTintButton>();
  return root;
}

}  // namespace

// Show creates the popup by this same path, so the two must keep using the one constant.
void RegisterBattleMenuPopupTemplate() { engine::Templates::Register(BattleMenuPopup::kPrefabPath, BuildBattleMenuPopup); }

}  // namespace Ludra
