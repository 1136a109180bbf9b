#pragma once
// The battle's settings menu ("BattleMenuPopup", opened from the battle menu's settings button):
// the switch that cuts the overdrive direction to its cut-in, the voice, BGM and SE volume
// sliders (0 to 100 shown), and the withdraw button. Volumes reach the sound manager and the
// in-memory settings at once and the device store when a slider is released or the popup
// closes. In co-op the switch shows on, is greyed out and is never stored, and withdrawing is
// not offered.
//
// Mended: opening shows each stored volume as stored (53 shows 53; floor(0.53f x 100) would
// show 52); a moved slider still stores floor(v x 100) (0.999 gives 99).
#include <cstdint>
#include <functional>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "client/ui/framework/widgets/toggles.h"
#include "client/ui/framework/widgets/ui_helpers.h"
#include "engine/ui/text.h"

namespace Ludra {

struct BattleMenuPopupViewData {
  bool OverdriveSwitch = false;
  float VoiceSliderValue = 0, BgmSliderValue = 0, SeSliderValue = 0;
  bool IsMultiModel = false;

  // The opener's values from the stored settings: co-op, or the special-skill effect flag 1,
  // switches the overdrive direction off; the volumes are the stored ones over 100.
  static BattleMenuPopupViewData FromSettings(bool isMulti);
};

class BattleMenuPopup : public LudraPopupBase {
 public:
  static constexpr const char* kPrefabPath = "BattleMenuPopup";

  BattleMenuPopup() = default;
  BattleMenuPopup(const BattleMenuPopup& o);
  void RemapReferences(const engine::CloneMap& map) override;

  // Creates, prepares and opens the popup as the progress presenter does: `onShowing` hears
  // true when it has opened and false when it is gone (the battle menu's "showing a popup"
  // mark); the withdraw button runs `onWithdraw` and is usable only outside co-op; the switch is
  // greyed out in co-op. None when the template cannot be made.
  static BattleMenuPopup* Show(bool isMulti, std::function<void()> onWithdraw, std::function<void(bool)> onShowing,
                               std::function<void(bool)> onBattleLogToggled = {});

  // Keeps the view data and shows it: the switch's button 1 (on) or 0, the three sliders and
  // their texts.
  void SetUiView(const BattleMenuPopupViewData& viewData);
  void SetWithdrawButtonInteractable(bool active);
  void SetOverdriveGrayOut(bool isGrayout);
  // Outside co-op the special-skill effect flag follows the switch; the device settings are saved.
  void SaveSettings();
  const BattleMenuPopupViewData& ViewData() const { return _cacheViewData; }

  engine::Ref<ToggleButtonGroupView> _overdirveToggle;
  engine::Ref<LudraSlider> _voiceSlider, _bgmSlider, _seSlider;
  engine::Ref<engine::Text> _voiceText, _bgmText, _seText;
  engine::Ref<LudraColorTintButton> WithdrawButton;
  engine::Ref<engine::GameObject> _overdriveGrayout;
  std::function<void(bool)> OnOverdriveButtonClickedListener;
  // Set by the opener; no control of this popup raises it.
  std::function<void(bool)> OnBattleLogToggledListener;

 protected:
  void OnOpenBefore() override;
  void OnCloseBefore() override;

 private:
  enum class Volume { Voice, Bgm, Se };
  void SetEvent();
  void OnSliderChanged(Volume kind, float value);
  BattleMenuPopupViewData _cacheViewData;
  int64_t withdrawToken_ = 0;
};

void RegisterBattleMenuPopupTemplate();

}  // namespace Ludra
