#include "client/features/event/raid/raid_event_top_screen.h"

#include <algorithm>
#include <utility>

#include "client/battle/hud/unit/in_game_world_raid_boss_hp_gauge.h"
#include "client/data/master/tables/unit_master.h"
#include "client/features/event/raid/raid_ap_boost_popup.h"
#include "client/features/event/raid/raid_event_ranking_popup.h"
#include "client/features/event/raid/raid_event_reward_popup.h"
#include "client/features/event/raid/raid_event_reward_text_popup.h"
#include "client/features/event/raid/raid_event_stage_storage.h"
#include "client/features/event/raid/raid_event_unit_info_popup.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/ui/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/resources.h"

namespace Ludra {

void RaidEventTopScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(_apText);
  map.Remap(_rankText);
  map.Remap(_damageText);
  map.Remap(_stateText);
  map.Remap(_battleButton);
  map.Remap(_rankingButton);
  map.Remap(_rewardButton);
  map.Remap(_bossInfoButton);
  map.Remap(_apInfoView);
  map.Remap(_unitInfoView);
}

void RaidEventTopScreenView::SetTop(const ResponseRaidTop& top) {
  if (_apText) _apText->SetText(std::to_string(top.BP));
  if (_rankText) _rankText->SetText(std::to_string(top.Rank));
  if (_damageText) _damageText->SetText(top.TotalDamage.value_or("0"));
}

void RaidEventTopScreenView::SetState(RaidAttackState state) {
  if (_stateText) _stateText->SetText(RaidEventTopScreenPresenter::StateText(state));
  if (_battleButton) _battleButton->SetInteractable(state == RaidAttackState::Fight);
}

const char* RaidEventTopScreenPresenter::StateText(RaidAttackState state) {
  switch (state) {
    case RaidAttackState::Fight: return "fight";
    case RaidAttackState::CoolTime: return "cooltime";
    case RaidAttackState::End: break;
  }
  return "end";
}

std::string RaidEventTopScreenPresenter::SeeLineOf(int32_t raidId, const ResponseRaidTop& top, RaidAttackState state) {
  return "see: event raid " + std::to_string(raidId) + " rank " + std::to_string(top.Rank) + " state " + StateText(state) +
         " ap " + std::to_string(top.BP) + " damage " + top.TotalDamage.value_or("0");
}

engine::Steps RaidEventTopScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = TopView();
  if (!v) co_return;
  engine::Ref<RaidEventTopScreenPresenter> self(this);
  if (v->_rankingButton)
    v->_rankingButton->AddClickListener([self] {
      if (self) self->OnRankingButtonClicked();
    });
  if (v->_rewardButton)
    v->_rewardButton->AddClickListener([self] {
      if (self) self->OnRewardButtonClicked();
    });
  if (v->_bossInfoButton)
    v->_bossInfoButton->AddClickListener([self] {
      if (self) self->OnBossInfoButtonClicked();
    });
  if (!v->_battleButton) co_return;
  v->_battleButton->SetInteractable(false);
  v->_battleButton->AddClickListener([self] {
    if (self) self->OnBattleButtonClicked();
  });
}

void RaidEventTopScreenPresenter::OnRewardButtonClicked() {
  auto* m = TopModel();
  const auto raid = RaidEventStageStorage::Instance().Master();
  if (busy_ || !m || !m->Top || !raid) return;
  RaidEventRewardPopup::Open(*m->Top, *raid);
}

void RaidEventTopScreenPresenter::OnBossInfoButtonClicked() {
  auto* m = TopModel();
  const auto raid = RaidEventStageStorage::Instance().Master();
  if (busy_ || bossInfoAsked_ || !m || !m->Top || !raid) return;
  const auto manage = raid->EnemyManage(m->Top->Rank);
  const auto enemy = manage ? EnemyMasterRepository::GetEnemy(manage->enemy1_id) : nullptr;
  if (!enemy) return;
  bossInfoAsked_ = true;
  engine::Ref<RaidEventTopScreenPresenter> self(this);
  StartCoroutine([](engine::Ref<RaidEventTopScreenPresenter> self, std::shared_ptr<const MasterRaidEvent> raid,
                    std::shared_ptr<const MasterEnemy> enemy, ResponseRaidTop top) -> engine::Steps {
    std::optional<ResponseRaidInfo> answer;
    engine::Steps request =
        RaidEventApiUtility::RequestLimitedEventRaidInfoEnumerator([&answer](const ResponseRaidInfo& r) { answer = r; });
    co_yield request;
    if (!self) co_return;
    self->bossInfoAsked_ = false;
    if (!answer) co_return;
    const ResponseRaidInfo info = *answer;
    LudraPopupManager::CreateOncePopup<RaidEventUnitInfoPopup>(
        RaidEventUnitInfoPopup::PrefabPath, [info, raid, enemy, top](RaidEventUnitInfoPopup* p) {
          if (!p) return;
          p->SetData(info, *raid, *enemy, std::max<int64_t>(0, top.DamagedHP), top.Rank);
          p->Open();
        });
  }(self, raid, enemy, *m->Top));
}

void RaidEventTopScreenPresenter::OnRankingButtonClicked() {
  if (busy_ || rankingAsked_) return;
  rankingAsked_ = true;
  engine::Ref<RaidEventTopScreenPresenter> self(this);
  StartCoroutine([](engine::Ref<RaidEventTopScreenPresenter> self) -> engine::Steps {
    std::optional<ResponseRaidRanking> answer;
    engine::Steps request =
        RaidEventApiUtility::RequestLimitedEventRaidRankingEnumerator([&answer](const ResponseRaidRanking& r) { answer = r; });
    co_yield request;
    if (!self) co_return;
    self->rankingAsked_ = false;
    if (answer) RaidEventRankingListPopup::Open(*answer);
  }(self));
}

void RaidEventTopScreenPresenter::OnBattleButtonClicked() {
  auto* m = TopModel();
  if (busy_ || !m || !m->Top || m->State.State != RaidAttackState::Fight) return;
  RaidEventAPBoostPopup::OpenOverScreen();
}

engine::Steps RaidEventTopScreenPresenter::OnInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
  auto* m = TopModel();
  const auto raid = RaidEventStageStorage::Instance().Master();
  if (!m || RaidEventTopRules::ShouldOpenRaidPeriodPopup(raid.get())) {
    // Nothing of the raid can be shown: its period popup takes the player home.
    periodPopupOpened_ = true;
    busy_ = false;
    CommonPopupUtility::OpenRaidPeriodPopup();
    co_return;
  }
  m->RaidId = raid->raid_id;
  engine::Steps top = RequestTopEnumerator();
  co_yield top;
}

engine::Steps RaidEventTopScreenPresenter::RequestTopEnumerator() {
  busy_ = true;
  std::optional<ResponseRaidTop> answer;
  engine::Steps request =
      RaidEventApiUtility::RequestLimitedEventRaidTopEnumerator([&answer](const ResponseRaidTop& r) { answer = r; });
  co_yield request;
  auto* m = TopModel();
  // A failed request leaves the screen as it was (the request layer told the player).
  if (m && answer) {
    RaidEventTopRules::SetStorage(RaidEventStageStorage::Instance(), *answer);
    m->Top = std::move(answer);
    if (auto* v = TopView()) {
      v->SetTop(*m->Top);
      if (const auto raid = RaidEventStageStorage::Instance().Master(); raid && v->_apInfoView) {
        if (apPanelReady_)
          v->_apInfoView->UpdateInfo(*raid);
        else
          v->_apInfoView->Initialized(*raid);
        apPanelReady_ = true;
      }
      // The boss panel shows the boss of the rank being fought.
      const auto raid = RaidEventStageStorage::Instance().Master();
      const auto manage = raid ? raid->EnemyManage(m->Top->Rank) : nullptr;
      const auto enemy = manage ? EnemyMasterRepository::GetEnemy(manage->enemy1_id) : nullptr;
      if (v->_unitInfoView && enemy) {
        if (unitPanelReady_)
          v->_unitInfoView->UpdateInfo(*m->Top, *enemy);
        else
          v->_unitInfoView->Initialized(*m->Top, *enemy);
        unitPanelReady_ = true;
      }
    }
    ApplyState(true);
    DrawRewardTextPopup();
  }
  busy_ = false;
}

void RaidEventTopScreenPresenter::DrawRewardTextPopup() {
  auto* m = TopModel();
  const auto raid = RaidEventStageStorage::Instance().Master();
  if (!m || !m->Top || !raid) return;
  RaidRewardTextTurn turn = RaidEventTopRules::NextRewardText(*m->Top);
  if (turn.kind == RaidRewardTextTurn::Kind::None) return;
  engine::Ref<RaidEventTopScreenPresenter> self(this);
  LudraPopupManager::CreateOncePopup<RaidEventRewardTextPopup>(RaidEventRewardTextPopup::PrefabPath,
                                                               [self, raid, turn](RaidEventRewardTextPopup* p) {
                                                                 if (!p) return;
                                                                 if (turn.kind == RaidRewardTextTurn::Kind::Ranking) {
                                                                   p->SetRanking(turn.Ranking, *raid);
                                                                   p->SetDestroyedAction([self] {
                                                                     if (self) self->DrawRewardTextPopup();
                                                                   });
                                                                 } else {
                                                                   p->SetEntry(turn.Join, *raid);
                                                                 }
                                                                 p->OpenRows();
                                                               });
}

void RaidEventTopScreenPresenter::Update() {
  LudraScreenPresenter::Update();
  if (apPanelReady_)
    if (auto* v = TopView(); v && v->_apInfoView && v->_apInfoView->gameObject()->activeSelf()) v->_apInfoView->UpdateTime();
  // The boss panel counts down; the state check below follows the window's change.
  if (auto* v = TopView(); v && unitPanelReady_ && v->_unitInfoView) v->_unitInfoView->UpdateBattleTime();
  ApplyState(false);
}

void RaidEventTopScreenPresenter::ApplyState(bool force) {
  auto* m = TopModel();
  if (!m || !m->Top) return;
  const auto raid = RaidEventStageStorage::Instance().Master();
  if (!raid) return;
  RaidTopState now = RaidEventTopRules::StateOf(*raid);
  const bool changed = now.State != m->State.State;
  m->State = std::move(now);
  if (!changed && !force) return;
  if (auto* v = TopView()) {
    v->SetState(m->State.State);
    if (v->_unitInfoView) {
      switch (m->State.State) {
        case RaidAttackState::Fight: v->_unitInfoView->SetFightBattleStateText(); break;
        case RaidAttackState::CoolTime: v->_unitInfoView->SetCoolTimeBattleStateText(); break;
        case RaidAttackState::End: v->_unitInfoView->SetEndBattleStateText(); break;
      }
      v->_unitInfoView->SetBattleTime(m->State.CountdownTo);
    }
  }
  SeeLine::Print(SeeLineOf(m->RaidId, *m->Top, m->State.State));
}

void RaidEventTopScreenPresenter::RegisterTemplate() {
  const std::string name(ScreenNameText(ScreenName::RaidEventTopScreen));
  engine::Templates::Register(name, [name] {
    RaidEventTopScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<RaidEventTopScreenPresenter>(name, view);
    view->_stateText = PopupLayout::MakeText("StateText", root->transform(), {0, 420}, {600, 50});
    view->_rankText = PopupLayout::MakeText("RankText", root->transform(), {-600, 420}, {200, 50});
    view->_apText = PopupLayout::MakeText("ApText", root->transform(), {600, -420}, {200, 50});
    view->_damageText = PopupLayout::MakeText("DamageText", root->transform(), {0, -420}, {600, 50});
    view->_battleButton = PopupLayout::MakeButton("BattleButton", root->transform(), {650, -330}, {360, 120});
    view->_rankingButton = PopupLayout::MakeButton("RankingButton", root->transform(), {650, -190}, {240, 90});
    view->_rewardButton = PopupLayout::MakeButton("RewardButton", root->transform(), {650, -90}, {240, 90});
    view->_bossInfoButton = PopupLayout::MakeButton("BossInfoButton", root->transform(), {650, 10}, {240, 90});
    engine::GameObject* panel = PopupLayout::MakeRect("APInfoView", root->transform(), {-560, -330}, {640, 160});
    auto* ap = panel->AddComponent<RaidEventAPInfoView>();
    for (size_t i = 0; i < ap->_images.size(); ++i)
      ap->_images[i] = PopupLayout::MakeRect("ApIcon" + std::to_string(i), panel->transform(), {-250.0f + 80 * i, 30}, {64, 64})
                           ->AddComponent<LudraImageCustom>();
    ap->_valueText = PopupLayout::MakeText("ValueText", panel->transform(), {-150, -50}, {200, 40});
    ap->_recaveryTimeText = PopupLayout::MakeText("RecoveryTimeText", panel->transform(), {80, -50}, {240, 40});
    ap->_recaveryButton = PopupLayout::MakeButton("RecoveryButton", panel->transform(), {260, -50}, {100, 60});
    view->_apInfoView = ap;
    engine::GameObject* boss = PopupLayout::MakeRect("UnitInfoView", root->transform(), {-560, 300}, {640, 200});
    boss->SetActive(false);  // woken once its parts are set
    auto* unit = boss->AddComponent<RaidEventUnitInfoView>();
    unit->_nameText = PopupLayout::MakeText("NameText", boss->transform(), {-100, 70}, {400, 40});
    unit->_rankText = PopupLayout::MakeText("RankText", boss->transform(), {220, 70}, {160, 40});
    engine::GameObject* back = PopupLayout::MakeRect("BackHpBar", boss->transform(), {0, 20}, {600, 24});
    unit->_backHpBar = back->AddComponent<LudraImageCustom>();
    engine::GameObject* front = PopupLayout::MakeRect("TopHpBar", boss->transform(), {0, 20}, {600, 24});
    unit->_topHpBar = front->AddComponent<LudraImageCustom>();
    for (int i = 0; i < InGameWorldRaidBossHpGauge::BarImageCount; ++i)
      unit->_barSprites.push_back("raid_boss_hp_bar_" + std::to_string(i));
    unit->_hpText = PopupLayout::MakeText("HpText", boss->transform(), {0, -15}, {300, 30});
    unit->_damageText = PopupLayout::MakeText("MyDamageText", boss->transform(), {-150, -50}, {300, 30});
    unit->_entryText = PopupLayout::MakeText("MyEntryText", boss->transform(), {150, -50}, {300, 30});
    unit->_stateText = PopupLayout::MakeText("BattleStateText", boss->transform(), {-150, -85}, {300, 30});
    unit->_remainLabelText = PopupLayout::MakeText("RemainLabelText", boss->transform(), {60, -85}, {120, 30});
    unit->_timeText = PopupLayout::MakeText("BattleTimeText", boss->transform(), {200, -85}, {200, 30});
    boss->SetActive(true);
    view->_unitInfoView = unit;
    return root;
  });
}

}  // namespace Ludra
