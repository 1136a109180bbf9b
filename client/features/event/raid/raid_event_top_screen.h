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
#include "client/features/event/raid/raid_event_top_rules.h"
#include "client/features/event/raid/raid_event_unit_info_popup.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/widgets/ludra_button.h"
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
  RaidEventTopScreenView() = default;
  RaidEventTopScreenView(const RaidEventTopScreenView& o)
      : LudraScreenView(o), _apText(o._apText), _rankText(o._rankText), _damageText(o._damageText), _stateText(o._stateText),
        _battleButton(o._battleButton), _rankingButton(o._rankingButton), _rewardButton(o._rewardButton),
        _bossInfoButton(o._bossInfoButton), _apInfoView(o._apInfoView), _unitInfoView(o._unitInfoView) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _apText, _rankText, _damageText, _stateText;
  // Open only in the fight state: it opens the AP boost popup, which leads to the party select.
  engine::Ref<LudraButton> _battleButton;
  // Asks the server for the raid's ranking and shows it in the ranking popup.
  engine::Ref<LudraButton> _rankingButton;
  // The reward lists of the rank being fought.
  engine::Ref<LudraButton> _rewardButton;
  // Asks the server for every rank's record and shows the boss information.
  engine::Ref<LudraButton> _bossInfoButton;
  engine::Ref<RaidEventAPInfoView> _apInfoView;      // the AP panel
  engine::Ref<RaidEventUnitInfoView> _unitInfoView;  // the boss panel
  void SetTop(const ResponseRaidTop& top);
  void SetState(RaidAttackState state);
};

class RaidEventTopScreenPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::RaidEventTopScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<RaidEventTopScreenModel>(); }
  RaidEventTopScreenModel* TopModel() const { return dynamic_cast<RaidEventTopScreenModel*>(Model()); }
  RaidEventTopScreenView* TopView() const { return dynamic_cast<RaidEventTopScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnInEnumerator() override;
  // The battle button: the AP boost popup, in the fight state once the top answer is in.
  void OnBattleButtonClicked();
  // The ranking button: "/raid/ranking", then the ranking popup (nothing opens when it fails).
  void OnRankingButtonClicked();
  // The reward button: the reward lists over the latest top answer.
  void OnRewardButtonClicked();
  // The boss information button: "/raid/info", then the boss popup of the rank's boss.
  void OnBossInfoButtonClicked();

  // Asks the server for the top again (after a battle or a reward read) and shows it.
  engine::Steps RequestTopEnumerator();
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
  void ApplyState(bool force);

  bool busy_ = true;
  bool periodPopupOpened_ = false;
  bool apPanelReady_ = false;
  bool rankingAsked_ = false;
  bool bossInfoAsked_ = false;
  bool unitPanelReady_ = false;
};

}  // namespace Ludra
