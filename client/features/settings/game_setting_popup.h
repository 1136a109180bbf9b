#pragma once
// The game settings popup: four tabs (environment, sound, battle, notification) over the
// settings presenter's models. Toggles store their index, sliders their integer value at the
// release; the server's switches are sent before the close and everything else is stored after it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/features/settings/game_setting_popup_presenter.h"
#include "client/screens/common/menu/tab_button_group_view.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/toggles.h"
#include "engine/rx/rx.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Ludra {

// Reports a slider's value when the finger leaves it (a drag only moves the value's text).
class GameSettingSliderRelease : public engine::MonoBehaviour, public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::Slider> slider;
  std::function<void(float)> OnReleased;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(slider); }
  void OnPointerUp(engine::PointerEventData& e) override;
};

class GameSettingPopupEnvironmentView : public engine::MonoBehaviour {
 public:
  engine::Ref<ToggleButtonGroupView> _qualityButtonGroupView, _showTextButtonGroupView, _voiceDownloadButtonGroupView;
  std::function<void(int32_t)> OnQualityButtonClickedListener, OnShowTextButtonClickedListener,
      OnVoiceDownloadButtonClickedListener;
  void RemapReferences(const engine::CloneMap& map) override;
};

class GameSettingPopupSoundView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Slider> _voiceSlider, _bgmSlider, _seSlider;
  engine::Ref<engine::Text> _voiceValueText, _bgmValueText, _seValueText;
  std::function<void(float)> OnVoicePointerUpListener, OnBgmPointerUpListener, OnSePointerUpListener;
  void RemapReferences(const engine::CloneMap& map) override;
};

class GameSettingPopupBattleView : public engine::MonoBehaviour {
 public:
  engine::Ref<ToggleButtonGroupView> _specialSkillEffectButtonGroupView;
  std::function<void(int32_t)> OnSpecialSkillEffectButtonClickedListener;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_specialSkillEffectButtonGroupView); }
};

struct GameSettingPopupNotificationCellData {
  enum class CellTypeEnum : int32_t {
    Information = 0,
    StaminaRecover = 1,
    Event = 2,
    RaidStart = 3,
    RaidOpen = 4,
    CurrentRaidHP = 5,
    APRecovered = 6,
    Investigation = 7
  };
  std::string Title, Text;
  CellTypeEnum CellType = CellTypeEnum::Information;
  std::function<void(int32_t)> OnButtonClickedListener;
  GameSettingPopupNotificationModel* Model = nullptr;
  static GameSettingPopupNotificationCellData Create(std::string title, std::string text, CellTypeEnum cellType,
                                                     std::function<void(int32_t)> listener);
  // The model's flag this cell edits.
  engine::rx::ReactiveProperty<int32_t>* Flag() const;
};

class GameSettingPopupNotificationCell : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> _title, _text;
  engine::Ref<ToggleButtonGroupView> _buttonGroupView;
  void RemapReferences(const engine::CloneMap& map) override;
  // Binds the toggles to the cell's listener, shows the texts and marks the flag's value.
  void SetUp(const GameSettingPopupNotificationCellData& data);
  GameSettingPopupNotificationCellData::CellTypeEnum CellType() const { return cellType_; }

 private:
  GameSettingPopupNotificationCellData::CellTypeEnum cellType_{};
};

// The notification switches' list: its cells are made anew each time the list is filled, from
// the top of `_content` down; the list scrolls (`_scrollRect`) where they run past its view.
class GameSettingPopupNotificationScrollView : public engine::MonoBehaviour {
 public:
  static constexpr float kCellPitch = 120;
  engine::Ref<engine::Transform> _content;
  engine::Ref<engine::ScrollRect> _scrollRect;
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_content);
    map.Remap(_scrollRect);
  }
  void SetData(const std::vector<GameSettingPopupNotificationCellData>& cells);
  const std::vector<engine::Ref<GameSettingPopupNotificationCell>>& Cells() const { return cells_; }

 private:
  std::vector<engine::Ref<GameSettingPopupNotificationCell>> cells_;
};

class GameSettingPopupNotificationView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> _ScollViewRoot, _nonSettingRoot;
  engine::Ref<GameSettingPopupNotificationScrollView> _scrollView;
  // Called each time the tab's object becomes active.
  std::function<void()> OnActivated;
  void RemapReferences(const engine::CloneMap& map) override;
  void OnEnable() override {
    if (OnActivated) OnActivated();
  }
};

class GameSettingPopupView : public engine::MonoBehaviour {
 public:
  engine::Ref<TabButtonGroupView> _tabButtonGroupView;
  std::vector<engine::Ref<engine::GameObject>> _rootList;  // one per tab, in tab order
  engine::Ref<GameSettingPopupEnvironmentView> _environmentView;
  engine::Ref<GameSettingPopupSoundView> _soundView;
  engine::Ref<GameSettingPopupBattleView> _battleView;
  engine::Ref<GameSettingPopupNotificationView> _notificationView;
  void RemapReferences(const engine::CloneMap& map) override;
  // Marks the tab and shows exactly its root.
  void ShowTab(GameSettingTabIndex index);
};

class GameSettingPopup : public LudraPopupBase {
 public:
  static constexpr const char* kNotificationKeyPrefix = "GameSettingNotification";

  engine::Ref<GameSettingPopupView> _view;
  void RemapReferences(const engine::CloneMap& map) override;

  GameSettingPopupPresenter& Presenter() { return _presenter; }
  void Close() override;
  void OnDestroy() override;

  // The notification list in its order, with each cell's texts.
  static std::vector<GameSettingPopupNotificationCellData> NotificationCells(GameSettingPopupNotificationModel& model);
  static void RegisterTemplate();

 protected:
  engine::Steps OnInitializeOnce() override;
  engine::Steps OnClosePopupComplete() override;

 private:
  void BindEnvironment();
  void BindSound();
  void BindBattle();
  void RebuildNotificationCells();

  GameSettingPopupPresenter _presenter;
  engine::rx::CompositeDisposable subscriptions_;
  bool initialized_ = false;
};

}  // namespace Ludra
