#pragma once
// The raid top screen (`RaidEventTopScreen`, 66): the raid the footer chose, its attack state
// (fight, cool time, end) kept current frame by frame, and the player's AP, rank and damage from
// the server's top answer. A raid no longer held (or an id naming none) sends the player home
// through the raid-period popup instead. Each state it sets is told on the see-log:
// "see: event raid <id> rank <Rank> state fight|cooltime|end ap <AP> damage <D>".
#include <memory>
#include <optional>
#include <string>

#include "client/features/event/raid/raid_ap_info_view.h"
#include "client/features/event/raid/raid_event_top_3d_root_view.h"
#include "client/features/event/raid/raid_event_top_rules.h"
#include "client/features/event/raid/raid_event_unit_info_popup.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

class RaidEventTopScreenModel : public ScreenModelBase {
 public:
  int32_t RaidId = 0;
  std::optional<ResponseRaidTop> Top;  // the latest top answer
  RaidTopState State;
};

class RaidEventTopScreenView : public LudraScreenView {
 public:
  // The player's medals of the raid's exchange.
  struct Medal {
    engine::Ref<engine::GameObject> _self;
    engine::Ref<LudraImageCustom> _icon;
    engine::Ref<engine::Text> _value;
  };
  // The badge of the attack state: its icon and its text.
  struct AttackState {
    engine::Ref<LudraImageCustom> _textImage;
    engine::Ref<engine::Text> _stateText;
    std::string MaterialName;  // the text's font material of the state
  };
  static constexpr const char* FightTextKey = "RaidTopAttackStateFight";
  static constexpr const char* CoolTimeTextKey = "RaidTopAttackStateCoolTime";
  static constexpr const char* EndTextKey = "RaidTopAttackStateEnd";
  static constexpr const char* FightMaterial = "RaidTopAttackFight";
  static constexpr const char* CoolTimeMaterial = "RaidTopAttackCoolTime";
  static constexpr const char* EndMaterial = "RaidTopAttackEnd";
  static constexpr float TapGroupHideDuration = 0.5f;
  // The key of the state's text (`FightTextKey`, `CoolTimeTextKey`, `EndTextKey`).
  static const char* StateTextKey(RaidAttackState state);

  RaidEventTopScreenView() = default;
  RaidEventTopScreenView(const RaidEventTopScreenView& o)
      : LudraScreenView(o), _apText(o._apText), _rankText(o._rankText), _damageText(o._damageText), _stateText(o._stateText),
        _battleButton(o._battleButton), _rankingButton(o._rankingButton), _rewardButton(o._rewardButton),
        _unitInfoButton(o._unitInfoButton), _exchangeButton(o._exchangeButton), _changeButton(o._changeButton),
        _tapCanvasCloseButton(o._tapCanvasCloseButton), _updateInfoButton(o._updateInfoButton), _uiGroup(o._uiGroup),
        _panelGroup(o._panelGroup), _tapGroup(o._tapGroup), _medal(o._medal), _attackState(o._attackState),
        _dragDetector(o._dragDetector), _pinchDetector(o._pinchDetector), _3dRootView(o._3dRootView), _apInfoView(o._apInfoView),
        _unitInfoView(o._unitInfoView) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _apText, _rankText, _damageText, _stateText;
  // Open only in the fight state: it opens the AP boost popup, which leads to the party select.
  engine::Ref<LudraButton> _battleButton;
  // The menu: the ranking, the reward lists, the boss information and the medal exchange.
  engine::Ref<LudraButton> _rankingButton, _rewardButton, _unitInfoButton, _exchangeButton;
  // Viewer mode on; the full-screen area that ends it; the top asked for again.
  engine::Ref<LudraButton> _changeButton, _tapCanvasCloseButton, _updateInfoButton;
  // The screen's controls; the panel shown while the screen enters and leaves; viewer mode's tap area.
  engine::Ref<engine::CanvasGroup> _uiGroup, _panelGroup, _tapGroup;
  Medal _medal;
  AttackState _attackState;
  float _canvasActiveDuration = 0.3f;
  engine::Ref<DragImageDetector> _dragDetector;
  engine::Ref<Zel::InputSystem::PinchDetector> _pinchDetector;
  engine::Ref<RaidEventTop3dRootView> _3dRootView;
  engine::Ref<RaidEventAPInfoView> _apInfoView;      // the AP panel
  engine::Ref<RaidEventUnitInfoView> _unitInfoView;  // the boss panel
  void SetTop(const ResponseRaidTop& top);
  void SetState(RaidAttackState state);
  void DrawFight();
  void DrawCoolTime();
  void DrawEnd();
  // Hidden for a raid without an exchange; else the count of the medal `id` the player holds.
  void SetMedal(bool isExchange, int32_t id);
  void Open(int32_t id);

  // The fades; a new UI or tap fade first completes the running one.
  void ShowUIGroup();
  void HideUIGroup();
  void ShowPanelGroup();
  void HidePanelGroup();
  void ShowTapGroup();
  void HideTapGroup();
  void CanvasAlphaTweenComplete();
  bool IsDragOrPinsh() const;
  void SetTapCanvasActive(bool on);
  // Whether a panel fade runs (the leaving step waits for it).
  bool IsPanelFading() const { return _panelTween.IsActive(); }
  bool IsUIFading() const { return _canvasAlphaTween.IsActive(); }

 private:
  void DrawState(bool fight, const char* key, const char* material, engine::TextAnchor alignment, engine::Color color);
  engine::tween::Tween _canvasAlphaTween, _panelTween;
};

enum class CameraViewMode : int32_t { Normal = 0, Viewer = 1 };

class RaidEventTopScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr int32_t ExchangeBackgroundId = 3;  // the exchange tab's background image
  ScreenName GetScreenName() const override { return ScreenName::RaidEventTopScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<RaidEventTopScreenModel>(); }
  RaidEventTopScreenModel* TopModel() const { return dynamic_cast<RaidEventTopScreenModel*>(Model()); }
  RaidEventTopScreenView* TopView() const { return dynamic_cast<RaidEventTopScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps BeforeInEnumerator() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps OnOutEnumerator() override;
  std::shared_ptr<HeaderSetting> GetHeaderSetting() const override;
  std::optional<std::vector<std::string>> GetPredownloadAssetkeyList() const override;
  std::function<void()> GetTutorialBtnClickedEvent() override;
  // The battle button: the AP boost popup, in the fight state once the top answer is in.
  void OnBattleButtonClicked();
  // The ranking button: "/raid/ranking", then the ranking popup (nothing opens when it fails).
  void OnRankingButtonClicked();
  // The reward button: the reward lists over the latest top answer.
  void OnRewardButtonClicked();
  // The boss information button: the top again (the boss's damage and rank now), "/raid/info",
  // then the boss popup of the rank's boss.
  void OnBossInfoButtonClicked();
  // The exchange button: the shop's exchange tab for this raid's medals.
  void OnExchangeButtonClicked();
  // Viewer mode: the UI and the header go, the tap area comes.
  void OnChangeButtonClicked();
  // The tap area of viewer mode (not while a drag or pinch runs): back to normal mode.
  void OnTapCanvasCloseButtonClicked();
  // Asked by the 3D stage while a gesture runs (not while the screen changes or in viewer mode).
  void HideUIByStage();
  void ShowUIByStage();
  CameraViewMode ViewMode() const { return _cameraViewMode; }
  bool UpdateReady() const { return _updateReady; }

  // Asks the server for the top again (the update-information button, after a reward read) and
  // shows it: the panels, the menu, the state, the storage and the boss's motion.
  engine::Steps RequestTopEnumerator();
  // The first visit of a raid opens its how-to page, the reward texts after it; later visits show
  // the reward texts at once.
  void CheckFirstVisit();
  // Whether the top answer is being waited for (input waits for it).
  bool IsBusy() const { return busy_; }
  // Opens the reward text popup of the rewards the top answer granted: the ranking rewards first,
  // then (once that popup is gone) the join rewards.
  void DrawRewardTextPopup();
  // Whether the screen left for home through the raid-period popup.
  bool OpenedRaidPeriodPopup() const { return periodPopupOpened_; }

  static std::string SeeLineOf(int32_t raidId, const ResponseRaidTop& top, RaidAttackState state);
  static const char* StateText(RaidAttackState state);
  static void RegisterTemplate();

 protected:
  void Update() override;

 private:
  // Sets the state the raid's windows give now; the view and the see-log hear of it when it
  // changed (or always with `force`).
  void UpdateState(bool force);
  // The menu buttons bound anew over the latest answer.
  void InitializedButton();
  // The panels, the menu and the state over the latest answer.
  void ShowTop();
  void HideHeader();
  void ShowHeader(float duration);

  CameraViewMode _cameraViewMode = CameraViewMode::Normal;
  bool _updateReady = false;

  bool busy_ = true;
  bool periodPopupOpened_ = false;
  bool apPanelReady_ = false;
  bool rankingAsked_ = false;
  bool bossInfoAsked_ = false;
  bool unitPanelReady_ = false;
};

}  // namespace Ludra
