#pragma once
// The mission screen (`MissionScreen`, 41): the daily, weekly, rank and limited missions in four
// tabs, receiving one cleared mission or every cleared mission of a tab, the rank plate with its
// rank-up celebration, and the jump to where an uncleared mission is played. The presenter
// decides; the view and its cells only show. The navigator (character 2) comments on tabs and
// receipts with the `Mission` voices.
//
// The list recycles its cells ("Mission<MissionId>" after the mission each shows), 150 apart, in
// the order of `MissionScrollViewCellData::CreateMissionScrollViewCellData`.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/item_models.h"
#include "client/features/reward/mission_models.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/common/effects/out_game_effects.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/widgets/frame_background_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

class LudraImageCustom;

// The button face a cell's action button takes.
enum class MissionCellButtonFrame : int32_t { Normal = 0, Positive = 1 };

class MissionScrollViewCell : public ScrollView::LudraScrollViewCell<MissionScrollViewCellData> {
  using Base = ScrollView::LudraScrollViewCell<MissionScrollViewCellData>;

 public:
  static constexpr float CellSize = 150.0f;
  static constexpr const char* ReceiptKey = "Receipt";
  static constexpr const char* ChallengeKey = "Challenge";
  MissionScrollViewCell() = default;
  MissionScrollViewCell(const MissionScrollViewCell& o)
      : Base(o), _button(o._button), _buttonText(o._buttonText), _grayOut(o._grayOut), _completed(o._completed),
        _titleText(o._titleText), _progressCountText(o._progressCountText), _targetText(o._targetText), _iconRoot(o._iconRoot),
        _remainTimeText(o._remainTimeText) {}
  void RemapReferences(const engine::CloneMap& map) override;
  // Fills the cell from its mission at the server's current time.
  void SetupData(const MissionScrollViewCellData& data) override;
  // Fills the cell from its mission; `now` is the server's Unix time. A pooled cell takes the
  // name of the mission it shows.
  void SetupData(const MissionScrollViewCellData& data, int32_t now);
  const std::optional<MissionScrollViewCellData>& Data() const { return CellData; }

  engine::Ref<LudraButton> _button;
  engine::Ref<engine::Text> _buttonText;
  engine::Ref<engine::RectTransform> _grayOut, _completed;
  engine::Ref<engine::Text> _titleText, _progressCountText, _targetText;
  engine::Ref<engine::RectTransform> _iconRoot;
  engine::Ref<engine::Text> _remainTimeText;
  // The gauge's fill (ProgressValue / target), set at once.
  float GaugeValue = 0;
  MissionCellButtonFrame ButtonFrame = MissionCellButtonFrame::Normal;
  // The reward the medium icon shows (the master's item type, id and count).
  RewardInfoModel IconReward;
  std::function<void(MissionScrollViewCell*)> OnButtonClickedListener;

 protected:
  void OnAwake() override;
};

// The list of a tab: the engine's recycling list of cells 150 high, each named after the mission
// it shows ("Mission<MissionId>"); every cell's button calls `OnAnyCellButtonClickedListener` with
// that cell.
class MissionScrollView : public ScrollView::LudraScrollView<MissionScrollViewCell, MissionScrollViewCellData> {
  using Base = ScrollView::LudraScrollView<MissionScrollViewCell, MissionScrollViewCellData>;

 public:
  std::function<void(MissionScrollViewCell*)> OnAnyCellButtonClickedListener;
  using Base::Activate;
  // Shows the cells from the top (group 0, no fitting), then wires every cell's button.
  void Activate(const std::vector<MissionScrollViewCellData>& cells, int32_t now);
  // The pooled cells now showing a mission.
  std::vector<MissionScrollViewCell*> Cells() const;

 protected:
  void SetTheContents(MissionScrollViewCell* cell, int32_t index, const MissionScrollViewCellData& data) override;

 private:
  int32_t now_ = 0;
};

class MissionScreenView : public LudraScreenView {
 public:
  static constexpr const char* LimitTimeFormatKey = "MissionLimitTimeFormat";  // month, day, hour, minute
  static constexpr const char* AllReceiveTextKey = "MissionAllReceiveButtonText";
  static constexpr int32_t TabCount = 4;
  // The navigator's motions: A while it speaks after a receipt, B otherwise and at the end.
  static constexpr CubismMotionSet PresetA{3, 12, 11};
  static constexpr CubismMotionSet PresetB{1, 12, 11};
  // Plays a navigator voice (start motion, end motion, voice group, number); the presenter hands
  // its own once the screen has come in, an empty one before.
  using VoiceAction =
      std::function<void(std::optional<CubismMotionSet>, const CubismMotionSet&, VoiceDefine::SysemPrefix, int32_t)>;

  engine::Ref<LudraButton> _tabButtons[TabCount];
  engine::Ref<engine::Text> _tabBadgeTexts[TabCount];
  engine::Ref<engine::RectTransform> _limitTimeRoot, _rankFrameRoot, _listRoot, CubismCharacterRootTransform;
  engine::Ref<engine::Text> _limitTimeText, _allReceiveButtonText;
  engine::Ref<LudraImageCustom> _rankPlateImage;
  engine::Ref<LudraButton> _allReceiveButton;
  engine::Ref<MissionScrollView> _scrollView;  // on the list's root
  // The framed panel behind the list: it opens as the screen comes in and closes as it leaves.
  engine::Ref<FrameBackgroundView> _frameBackgroundView;
  // The tab shown as chosen (None before the first list).
  MissionTabIndex ActiveTab = MissionTabIndex::None;
  // The mission rank the plate shows.
  int32_t ShownRank = 0;
  // The rank-up celebration's grade-up effect (its template is made with the screen's); without
  // one the celebration goes straight to its popup (logged).
  OutGameEffectLoader EffectLoader;
  // Shows a text in the navigator's balloon (the presenter's talk).
  std::function<void(const std::string&)> OnBalloonTextListener;

  void RemapReferences(const engine::CloneMap& map) override;
  // Readies the frame background, hides the limit-time line and the rank frame, wires the tabs,
  // sets the rank plate.
  void Initialize(std::function<void(MissionScrollViewCell*)> onCell, std::function<void(MissionTabIndex)> onTab);
  // The list, limit line, rank frame and receive-all state of a tab; unless the change follows a
  // receipt or a rank-up, the tab's voice and balloon too.
  void OnTabIndexChanged(MissionTabIndex tab, const MissionSet* set, const VoiceAction& voice, bool isAfterGetReward,
                         bool isRankUp, bool isCurrentTabCompleted, int32_t now);
  // The tab's voice of the `Mission` group through `voice` (nothing when it is empty).
  void PlayVoiceMission(MissionTabIndex tab, const VoiceAction& voice, bool isAfterGetReward, bool isCurrentTabCompleted);
  // The tab's balloon text (none for a rank outside 1..8 on an uncompleted rank tab).
  void SetTabIndexBalllonText(MissionTabIndex tab, const MissionSet* set, bool isCurrentTabCompleted);
  // The badges: the cleared missions of each set.
  void SetNotiCount(const std::vector<int32_t>& clearCounts);
  void SetTabButtonDisenable(MissionTabIndex tab, bool disabled);
  void SetEnabledAllReceiveButtonImage(bool enabled);
  void SetRankPlate();
  // The frame background's opening and closing (nothing without one).
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  // The set's renewal in Japan time: "MissionLimitTimeFormat" with month, day, hour and minute.
  static std::string GetLimitTimeText(int32_t unixTime);
  // The balloon text of a tab: daily, weekly and limited by whether every mission is received;
  // the rank tab by mission rank 1..8 (none for others) or its completed text.
  static std::string TabBalloonKey(MissionTabIndex tab, const MissionSet* set, int32_t missionRank, bool completed);
};

class MissionScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr CubismMotionSet PresetA = MissionScreenView::PresetA;
  static constexpr CubismMotionSet PresetB = MissionScreenView::PresetB;
  static constexpr int32_t NavigatorCharacterId = 2;
  static constexpr int32_t EnterVoice = 1;

  ScreenName GetScreenName() const override { return ScreenName::MissionScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<MissionScreenModel>(); }
  MissionScreenModel* MissionModel() const { return dynamic_cast<MissionScreenModel*>(Model()); }
  MissionScreenView* MissionView() const { return dynamic_cast<MissionScreenView*>(_view.get()); }
  bool IsCreateBalloon() const override { return true; }
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override;
  std::function<void()> GetTutorialBtnClickedEvent() override;

  engine::Steps OnInitialize() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps OnOutEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;

  void UpdateTabMissionSet(MissionTabIndex tab, bool isAfterGetReward, bool isRankUp);
  void OnAnyCellButtonClicked(MissionScrollViewCell* cell);
  void OnTabButtonClicked(MissionTabIndex tab);
  void OnAllReceiveButtonClicked();
  static std::string GetTabMissionCompleteLive2dSerif(MissionTabIndex tab);

  // Whether a request or a receipt's popups are under way (presses wait for nothing then).
  bool IsBusy() const { return busy_; }
  // Every navigator voice asked for (suffixes of the `Mission` group) and the last balloon text.
  const std::vector<int32_t>& PlayedVoices() const { return voices_; }
  const std::string& BalloonText() const { return balloon_; }

 private:
  engine::Steps UpdateMissionListEnumerator(bool isRankUp);
  engine::Steps ReceiveOneEnumerator(MissionScrollViewCellData data);
  engine::Steps ReceiveAllEnumerator(MissionTabIndex tab);
  engine::Steps RankUpEnumerator();
  engine::Steps SimplePopupEnumerator(std::string titleKey, std::string textKey);
  engine::Steps PlayQueueEnumerator(PopupCommandQueue& queue);
  // The day or week turned under a receipt: the update popup, then a reload.
  bool IsSetRenewed(MissionTabIndex tab, const std::optional<MissionAllSet>& update) const;
  engine::Steps RenewedEnumerator(MissionTabIndex tab);
  // The voice action: records the number, then plays it with the navigator's motions.
  void PlayVoice(std::optional<CubismMotionSet> start, const CubismMotionSet& end, VoiceDefine::SysemPrefix prefix,
                 int32_t suffix);
  void SetBalloon(const std::string& text);
  void PlayCompletionVoice(MissionTabIndex tab);
  void Run(engine::Steps steps);

  MissionScreenView::VoiceAction voiceAction_;  // the tab voices play once the screen has come in
  bool busy_ = false;
  std::vector<int32_t> voices_;
  std::string balloon_;
};

void RegisterMissionScreenTemplate();

}  // namespace Ludra
