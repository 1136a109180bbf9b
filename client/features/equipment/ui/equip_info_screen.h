#pragma once
// The equipment information screen (`EquipInfoScreen`, 17): one equipment in full, its
// protection toggle, the picture viewer, and stepping through the list the calling screen gave.
// The calling screen's selection is kept untouched and handed back on the way back.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/features/equipment/equip_info_model.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/common/equipment/equip_hand_over.h"
#include "client/screens/common/icons/equip_frame_image_view.h"
#include "client/ui/framework/image/image_groups.h"
#include "client/ui/framework/widgets/frame_background_view.h"
#include "client/ui/framework/widgets/gauges.h"
#include "client/ui/framework/widgets/gestures.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

class EquipInfoScreenView : public LudraScreenView {
 public:
  // The picture's frame background fades in and out; the text of the event bonus.
  static constexpr const char* EventBonusTextKey = "EventBonusDetailWindowText";

  void Initialize();
  void SetEquipment(const EquipmentInfoModel& equipment);
  void SetLockButton(int32_t protectFlag);
  // The event bonus of the equipment shown; hidden without one.
  void ShowEventBonus(const EquipmentInfoModel& equipment);
  void HideEventBonus();
  void SetChangeButtonsActive(bool active);
  // The frame's show animation, then the event bonus; the frame's hide animation, then no bonus.
  engine::Steps ShowEnumerator(std::shared_ptr<EquipmentInfoModel> equipment);
  engine::Steps HideEnumerator();

  engine::Ref<LudraButton> LoupeButton, LockButton, LeftButton, RightButton;
  engine::Ref<LudraImageCustom> LockButtonImage, LockIcon;
  engine::Ref<engine::Text> NameText, RubyText, LevelText, LevelMaxText, HpText, OffenseText, DefenseText, SpeedText,
      NextLevelText, PassiveSkillDetailText, EventBonusText;
  engine::Ref<LineUpImageGroupView> RarityStars;
  std::array<engine::Ref<LudraImageCustom>, 4> LimitBreakMarks;
  engine::Ref<LudraGaugeViewBase> ExpGauge;
  engine::Ref<engine::GameObject> PassiveSkillTitleRoot, EventBonusRoot;
  engine::Ref<engine::Transform> FrameImageRoot;
  engine::Ref<EquipFrameImageView> FrameImage;
  engine::Ref<FrameBackgroundView> frameBackgroundView;
  // The gauge value last set (the gauge shows it animated).
  float ShownExperienceRatio = 0;
};

class EquipInfoScreenPresenter : public LudraScreenPresenter, public IEquipInformationReceiver {
 public:
  // The picture viewer's type of an equipment picture.
  static constexpr int32_t IllustTypeEquip = 0;

  EquipInfoScreenPresenter() = default;
  EquipInfoScreenPresenter(const EquipInfoScreenPresenter& o)
      : LudraScreenPresenter(o), _flickImageDetector(o._flickImageDetector) {}
  void RemapReferences(const engine::CloneMap& map) override;

  ScreenName GetScreenName() const override { return ScreenName::EquipInfoScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<EquipInfoScreenModel>(); }
  EquipInfoScreenModel* ScreenModel() const { return dynamic_cast<EquipInfoScreenModel*>(Model()); }
  EquipInfoScreenView* ScreenView() const { return dynamic_cast<EquipInfoScreenView*>(_view.get()); }
  BackgroundId GetBackgroundId() const override;

  // For the calling screens, in the move's send-parameter callback.
  void SetPlayerEquipDataModel(std::shared_ptr<EquipmentInfoModel> equipment, const EquipmentModelList* list) override;
  void SetEquipChangeEnabled(bool enabled) override;
  void SetProtectIconActive(bool active) override;
  void SetIsMulti(bool isMulti) override;
  void SetBackScreenSelectSaveData(std::any data) override;
  // Back to the screen that opened this one, keeping it; the screens that handed a selection get
  // it back.
  void OnBackScreen() override;

  // The change buttons and flicks: step through the list (wrapping), then hide and show again.
  void EquipChangeButtonAction(int32_t step);
  void OnLockButtonClicked();
  void OnLoupeButtonClicked();
  // Whether a protect request is on its way.
  bool IsProtectRequesting() const { return protectRequesting_; }

  engine::Steps OnInitialize() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps OnOutEnumerator() override;

  engine::Ref<FlickImageDetector> _flickImageDetector;

 private:
  engine::Steps ProtectEnumerator();
  engine::Steps ChangeEnumerator();
  void OnFlick(MoveDirection direction);

  bool changeEnabled_ = true;
  bool protectRequesting_ = false;
  engine::Coroutine change_;
};

void RegisterEquipInfoScreenTemplate();

}  // namespace Ludra
