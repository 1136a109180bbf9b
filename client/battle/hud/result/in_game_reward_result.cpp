/*
 * Fills and runs the reward page, from the luck bonus cells with their treasure boxes to the drop,
 * world raid and campaign groups and the event point panel. The page copies data from the result
 * model into its groups once, in `Initialize`; the show, skip and hide routines then work only on
 * those groups. The luck group makes one cell per winner and joins the cells' box openings into a
 * single staggered sequence. After the show, one popup routine opens the reward popups in order,
 * records the new event point total and runs a tutorial in single play. Every class that holds
 * references also remaps them when its template is cloned.
 */
#include "client/battle/hud/result/in_game_reward_result.h"

#include "client/battle/input/in_game_mode.h"
#include "client/battle/hud/result/in_game_result_drop_item_group.h"
#include "client/battle/presentation/directions/in_game_result_tween_factory.h"
#include "client/battle/sequence/in_game_next_screen.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/core/app/coroutine_sequence.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/battle_unit_models.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/item_models.h"
#include "client/battle/treasure/treasure_box.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {

// Accepts null because not every template has every text field.
void RewardPageSetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

// Fills the fields common to all popup kinds; the caller adds the reward data that belongs to its
// kind.
InGameRewardResultPopup RewardPagePopup(InGameRewardResultPopup::Kind kind, const char* name, int32_t total, int32_t next) {
  InGameRewardResultPopup p;
  p.Type = kind;
  p.Template = name;
  p.TotalEventPoint = total;
  p.NextRewardPointDiff = next;
  return p;
}

// Quest type of world raids.
constexpr int32_t kRewardPageRaidQuest = 71;

}  // namespace

// ---- the luck cell ----

void InGameResultLuckBonusUnitInfoView::Initilize(int32_t playerNo, bool isMultiMode) {
  if (auto* t = playerText.get()) {
    // In single play there is just one player, so the number is hidden and its text is left as it
    // was.
    t->gameObject()->SetActive(isMultiMode);
    if (isMultiMode) t->SetText(Localization::Format(PlayerNoKey, playerNo));
  }
}

void InGameResultLuckBonusUnitInfoView::SetLuckValueText(int32_t luck) {
  RewardPageSetText(luckValueText.get(), std::to_string(luck));
}

void InGameResultLuckBonusUnitInfoView::SetBonus(bool active, int32_t value) {
  if (auto* root = bonusRoot.get()) root->SetActive(active);
  // When inactive the old text stays in place, which doesn't show because the text sits under the
  // hidden root. A value of 15 is written as prefix, "15" and suffix, so the texts around the
  // number stay localized.
  if (active)
    RewardPageSetText(bonusText.get(),
                      Localization::Get(BonusPrefixKey) + std::to_string(value) + Localization::Get(BonusSuffixKey));
}

// Points this object's references at the clone's own parts. A reference left out here would keep
// pointing into the template, so each new field that holds one needs a line, list entries
// included.
void InGameResultLuckBonusUnitInfoView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(playerText);
  map.Remap(luckValueText);
  map.Remap(bonusText);
  map.Remap(IconRoot);
  for (auto& slot : TreasureBoxTransformList) map.Remap(slot);
  map.Remap(bonusRoot);
}

void InGameResultLuckBonusUnitInfoPresenter::Initialize(int32_t playerNo, bool isMultiMode) {
  Model = ResultLuckBonusModel{};
  if (view) view->Initilize(playerNo, isMultiMode);
}

void InGameResultLuckBonusUnitInfoPresenter::SetData(int32_t /*unitId*/, int32_t /*level*/, int32_t /*rarity*/, int32_t luck,
                                                     const std::vector<RewardInfo>& rewards, int32_t bonus) {
  if (!view) return;
  view->SetLuckValueText(luck);
  view->SetBonus(bonus > 0, bonus);
  // The full list is kept even when there are fewer slots than rewards, so readers of the model
  // must limit themselves to the boxes that exist.
  Model.LuckRewardList = rewards;
  for (size_t i = 0; i < rewards.size(); ++i) {
    // Two limits apply: the fixed presenter array and the slots the view really has. With two
    // slots and three rewards, the first two get boxes, the third is logged and the loop stops.
    if (i >= static_cast<size_t>(BoxSlots) || i >= view->TreasureBoxTransformList.size()) {
      engine::Debug::LogError(std::string(kRewardsBeyondSlots) + " (" + std::to_string(rewards.size()) + " rewards)", this);
      break;
    }
    auto* go = engine::InstantiateTemplate(boxPrefab, view->TreasureBoxTransformList[i].get());
    auto* box = go ? go->GetComponent<TreasureBoxPresenter>() : nullptr;
    // A box that can't be made leaves its array entry null, so box `i` always belongs to reward
    // `i`. The opening below relies on this and passes over the gap.
    if (!box) continue;
    box->Initialize(IconBase::IconSize::S);
    box->SwitchTreasureBox(static_cast<TreasureBoxType>(RewardInfoModel(rewards[i]).TreasureBox()));
    treasureBoxPresenterArray[i] = box;
  }
}

// Gives one opening per box, in reward order, without playing any of them; the group decides when
// each one starts. The icon that appears is made from the reward at the same index.
std::vector<engine::tween::Sequence> InGameResultLuckBonusUnitInfoPresenter::GetTreasureBoxOpenSequence() {
  std::vector<engine::tween::Sequence> list;
  for (size_t i = 0; i < Model.LuckRewardList.size() && i < static_cast<size_t>(BoxSlots); ++i) {
    auto* box = treasureBoxPresenterArray[i].get();
    if (!box) continue;
    const RewardInfoModel reward(Model.LuckRewardList[i]);
    list.push_back(
        box->OpenSequence(ItemIconData(reward, true), static_cast<TreasureBoxType>(reward.TreasureBox()), "", nullptr));
  }
  return list;
}

void InGameResultLuckBonusUnitInfoPresenter::RemapReferences(const engine::CloneMap& map) {
  map.Remap(view);
  for (auto& box : treasureBoxPresenterArray) map.Remap(box);
}

// ---- the luck group ----

void InGameResultLuckBonusGroupView::RemapReferences(const engine::CloneMap& map) {
  for (auto& slot : LuckBonusUnitInfoTransformList) map.Remap(slot);
  map.Remap(CanvasGroup_);
}

void InGameResultLuckBonusGroupPresenter::Initialize(const QuestEndResultModel& result) {
  // The group starts transparent and one reference screen width to the side, which is the pose the
  // show sequence brings it in from. Until that sequence runs or is completed, the group can't be
  // seen.
  if (view && view->CanvasGroup_) view->CanvasGroup_->SetAlpha(0);
  SetData(result);
  auto p = transform()->localPosition();
  p.x = InGameResultTweenFactory::ReferenceScreenWidth;
  transform()->SetLocalPosition(p);
}

void InGameResultLuckBonusGroupPresenter::SetData(const QuestEndResultModel& result) {
  if (!view) return;
  const bool multi = result.StageData().IsMultiMode;
  // Makes the cell of winner `i` and adds it to `unitInfoList`, whose order later decides the
  // order in which the boxes open. Null means no slot or no usable template; the callers skip that
  // winner and go on with the next one.
  auto cell = [&](size_t i, int32_t playerNo) -> InGameResultLuckBonusUnitInfoPresenter* {
    if (i >= view->LuckBonusUnitInfoTransformList.size()) {
      engine::Debug::LogError(std::string(kWinnersBeyondSlots) + " (winner " + std::to_string(i + 1) + ")", this);
      return nullptr;
    }
    auto* go = engine::InstantiateTemplate(view->LuckBonusUnitInfoPrefab, view->LuckBonusUnitInfoTransformList[i].get());
    auto* presenter = go ? go->GetComponent<InGameResultLuckBonusUnitInfoPresenter>() : nullptr;
    if (!presenter) return nullptr;
    presenter->Initialize(playerNo, multi);
    unitInfoList.emplace_back(presenter);
    return presenter;
  };
  // In single play the cells are numbered by position from 1, and each one shows the party bonus
  // rate of the result as it is.
  if (result.Mode() == InGameMode::Single) {
    const auto list = result.LuckRewardMap();
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const auto& entry = (*list)[i];
      auto* c = cell(i, static_cast<int32_t>(i) + 1);
      if (!c) continue;
      const LuckUnitInfo unit = entry.LuckUnitInfo.value_or(LuckUnitInfo{});
      const auto master = MasterUnitAccessor::GetUnit(unit.UnitId);
      c->SetData(unit.UnitId, unit.Level, master ? master->rarity : 0, unit.Luck,
                 entry.LuckRewardList.value_or(std::vector<RewardInfo>{}), result.EventPointPartyBonusRate());
    }
    return;
  }
  // Every other mode reads the map of several players, where each entry carries its own player
  // number and the bonus is worked out per player from that player's party.
  const auto list = result.MultiLuckRewardMap();
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& entry = (*list)[i];
    auto* c = cell(i, entry.LuckPlayerNo);
    if (!c) continue;
    // A missing unit falls back to a default one, and an unknown unit to rarity 0, so the cell and
    // its rewards are still shown.
    const LuckUnitInfo unit = entry.LuckUnitInfo.value_or(LuckUnitInfo{});
    const auto master = MasterUnitAccessor::GetUnit(unit.UnitId);
    int32_t bonus = 0;
    // The bonus stays 0, and its label hidden, when the quest has no party bonus or the winner's
    // party isn't among the room's players.
    if (result.EventPointPartyBonusRate() > 0)
      if (auto room = FindRoomPlayerInfo(entry.LuckPlayerNo, result, RoomPlayerInfoList))
        bonus = CalculationPlayerBonus(*room, master ? master->unit_id : unit.UnitId, unit.Luck);
    c->SetData(unit.UnitId, unit.Level, master ? master->rarity : 0, unit.Luck,
               entry.LuckRewardList.value_or(std::vector<RewardInfo>{}), bonus);
  }
}

// Goes from player number to player code to room record. The result lists only the other members,
// so a number not found there is taken to be the local player, whose code comes from the user
// data. Gives nothing when no room record has that code.
std::optional<RoomPlayerInfo> InGameResultLuckBonusGroupPresenter::FindRoomPlayerInfo(
    int32_t playerNo, const QuestEndResultModel& result, const std::vector<RoomPlayerInfo>& roomPlayers) {
  std::optional<std::string> code;
  if (const auto members = result.OtherMemberList())
    for (const auto& m : *members)
      if (m.PlayerNo == playerNo) {
        code = m.PlayerCode.value_or("");
        break;
      }
  if (!code) {
    const auto& data = DataManager::PlayerData();
    code = data ? data->PlayerCode.Get() : std::string();
  }
  // The code must be the record's own: one code can be a part of another.
  for (const auto& room : roomPlayers)
    if (room.PlayerCode.value_or("") == *code) return room;
  return std::nullopt;
}

// Adds the event bonus of the winning unit and that of the equipment in the same party part, in
// percent. A unit bonus of 20 with an equipment rate of 1500 gives 20 + 1500 / 100 = 35.
int32_t InGameResultLuckBonusGroupPresenter::CalculationPlayerBonus(const RoomPlayerInfo& record, int32_t unitId, int32_t luck) {
  const PartyPartInfo* part = nullptr;
  if (record.PartyPartList)
    for (const auto& p : *record.PartyPartList)
      if (p.UnitInfo && p.UnitInfo->UnitId == unitId) {
        part = &p;
        break;
      }
  // A party without the winner's unit has nothing to read its bonus from.
  if (!part) return 0;
  int32_t a = 0;
  // Only the first row counts, even if the master lists several. The unit's percentage depends on
  // its luck, which is why `luck` is passed in.
  for (const auto& row : LimitedEventMasterRepository::FindPartyBonusList(static_cast<int32_t>(ItemType::Unit), unitId)) {
    a = LimitedEventPartyBonusModel(row, luck).BonusEffectPercentage();
    break;
  }
  if (part->EquipmentInfo)
    for (const auto& row : LimitedEventMasterRepository::FindPartyBonusList(static_cast<int32_t>(ItemType::Equipment),
                                                                            part->EquipmentInfo->EquipmentId)) {
      // The division drops the remainder, so a rate of 1250 adds 12. Luck plays no part for
      // equipment.
      a += row->bonus_effect_rate / 100;
      break;
    }
  return a;
}

// Built on first use and kept, so the show routine and a skip act on the same sequence.
void InGameResultLuckBonusGroupPresenter::SetShowSequence() {
  sequence = InGameResultTweenFactory::CreateInGameShowSequence(transform(), view ? view->CanvasGroup_.get() : nullptr, 0);
}

// The start time runs on across cells instead of restarting in each one. Two cells with two boxes
// each open at 0, 1, 2 and 3 times `BoxIntervalSeconds`. A missing box yields no opening, so it
// leaves no gap in the rhythm.
void InGameResultLuckBonusGroupPresenter::SetLuckBonusOpenSequence() {
  luckBonusOpenSeqence = engine::tween::Tweens::NewSequence();
  float at = 0;
  for (auto& cell : unitInfoList) {
    if (!cell) continue;
    for (auto& open : cell->GetTreasureBoxOpenSequence()) {
      luckBonusOpenSeqence.Insert(at, open);
      at += BoxIntervalSeconds;
    }
  }
}

engine::Steps InGameResultLuckBonusGroupPresenter::ShowEnumerator() {
  if (!sequence) SetShowSequence();
  engine::Steps wait = InGameResultWaitFor(sequence);
  co_yield wait;
}

// The second phase of the group. The page runs it after the show, so the boxes open only once the
// cells are in place.
engine::Steps InGameResultLuckBonusGroupPresenter::BehaviourEnumerator() {
  if (!luckBonusOpenSeqence) SetLuckBonusOpenSequence();
  engine::Steps wait = InGameResultWaitFor(luckBonusOpenSeqence);
  co_yield wait;
}

engine::Steps InGameResultLuckBonusGroupPresenter::HideEnumerator() {
  // Made new on each call and not kept in a member, so `SkipPerformance` doesn't affect a hide
  // that is running.
  auto hide = InGameResultTweenFactory::CreateInGameHideSequence(transform(), view ? view->CanvasGroup_.get() : nullptr);
  engine::Steps wait = InGameResultWaitFor(hide);
  co_yield wait;
}

// A skip can come before the show has reached the boxes, so sequences that don't exist yet are
// built here and then completed. Without that the boxes would stay closed, because the stopped
// show routine never gets to open them.
void InGameResultLuckBonusGroupPresenter::SkipPerformance() {
  if (!sequence) SetShowSequence();
  engine::tween::Tween(sequence).Complete(true);
  if (!luckBonusOpenSeqence) SetLuckBonusOpenSequence();
  engine::tween::Tween(luckBonusOpenSeqence).Complete(true);
}

// ---- the bonus status panel ----

void InGameResultBonusStatusView::Setup(const QuestEndResultModel& result) {
  // Without a party bonus rate of at least 1 there is nothing to explain, so the whole panel is
  // switched off.
  if (result.EventPointPartyBonusRate() < 1) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  const bool host = result.StageData().IsHost;
  SetTitle(host);
  SetValue(result, host);
}

void InGameResultBonusStatusView::SetTitle(bool isHost) {
  RewardPageSetText(titleText.get(), Localization::Get(isHost ? HostTitleKey : GuestTitleKey));
}

// Shows how the gained event points are made up. The total comes from the result as it stands and
// isn't summed here; only the luck part is added up.
void InGameResultBonusStatusView::SetValue(const QuestEndResultModel& result, bool isHost) {
  int32_t luckTotal = 0;
  // Adds counts and not entries: two rewards with counts 3 and 5 add 8. A missing list adds
  // nothing.
  auto add = [&luckTotal](const std::optional<std::vector<RewardInfo>>& rewards) {
    if (rewards)
      for (const auto& r : *rewards) luckTotal += r.Count;
  };
  // A multi result sums the luck rewards of all winners in its map, not only those of the local
  // player.
  if (result.GetQuestendModelType() == QuestendModelType::Multi) {
    if (const auto map = result.MultiLuckRewardMap())
      for (const auto& e : *map) add(e.LuckRewardList);
  } else if (const auto map = result.LuckRewardMap()) {
    for (const auto& e : *map) add(e.LuckRewardList);
  }
  auto n = [](int32_t v) { return Zel::Common::StringUtility::Get3digitSeparatorString(v); };
  // The host's text takes five numbers and the guest's four, without the host bonus. Their order
  // must match the placeholders of the localized texts.
  if (isHost)
    RewardPageSetText(valueText.get(),
                      Localization::Format(HostValueKey, n(result.EventBasePoint()), n(result.EventHostBonusPoint()),
                                           n(result.EventPartyBonusPoint()), n(luckTotal), n(result.AddEventPoint())));
  else
    RewardPageSetText(valueText.get(),
                      Localization::Format(GuestValueKey, n(result.EventBasePoint()), n(result.EventPartyBonusPoint()),
                                           n(luckTotal), n(result.AddEventPoint())));
}

void InGameResultBonusStatusView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(titleText);
  map.Remap(valueText);
}

// ---- the page ----

auto InGameRewardResultPresenter::PopupOpener() -> engine::Hook<void(const InGameRewardResultPopup&, std::function<void()>)>& {
  // One hook for the whole program, returned by reference so that other code can install the
  // function that opens popups. While it is unset the reward popups are logged and passed over.
  static engine::Hook<void(const InGameRewardResultPopup&, std::function<void()>)> hook;
  return hook;
}

auto InGameRewardResultPresenter::MarathonRecorder() -> engine::Hook<void(int32_t, int32_t, int32_t)>& {
  static engine::Hook<void(int32_t, int32_t, int32_t)> hook;
  return hook;
}

// The last total that was recorded. `RewardPagePopups` compares with it, so an unchanged total
// isn't recorded again.
int32_t& InGameRewardResultPresenter::MarathonPointHeld() {
  static engine::RunResetValue<int32_t> held;
  return *held;
}

// The base call comes first because it stores `result_`, which the popups need. With a null result
// the groups stay as the template made them.
void InGameRewardResultPresenter::Initialize(std::shared_ptr<QuestEndResultModel> result, int64_t playerSideTotalDamage) {
  InGameResultPerformanceBase::Initialize(result, playerSideTotalDamage);
  if (!result) return;
  if (auto* g = luckBonusGroupPresenter.get()) {
    // Must come before the group's `Initialize`, which already looks up each winner's party in
    // this list.
    if (Root) g->RoomPlayerInfoList = Root->RoomPlayerInfoList;
    g->Initialize(*result);
  }
  if (auto* g = dropItemGroupPresenter.get())
    g->Initialize(result, result->EnemyDropRewardList().value_or(std::vector<RewardInfo>{}));
  // Remembered because `OptionalGroups` asks for it on each call: a defeat group hidden here must
  // also stay out of the show, the skip and the hide.
  hasWorldRaidDefeatReward = result->HasWorldRaidDefeatReward();
  if (auto* g = worldRaidApRewardGroupPresenter.get())
    g->Initialize(result, result->WorldRaidApRewardList().value_or(std::vector<RewardInfo>{}));
  if (auto* g = worldRaidDefeatRewardGroupPresenter.get()) {
    if (hasWorldRaidDefeatReward)
      g->Initialize(result, result->WorldRaidDefeatRewardList().value_or(std::vector<RewardInfo>{}));
    else
      g->SetHide(true);
  }
  // These fields exist only on the world raid page, so on the other pages the checks simply fail.
  if (auto* t = worldRaidTotalGotCoinField.get()) t->SetText(Localization::Format("PlusValue", result->WorldRaidTotalGotCoin()));
  if (auto* icon = worldRaidTotalGotCoinIconImage.get(); icon && result->WorldRaidMedalId())
    icon->LoadAsset(ResourcePathUtility::GetExchangeItemImage(*result->WorldRaidMedalId()));
  if (auto* t = worldRaidTotalDamageField.get())
    t->SetText(Localization::Format("InGameResultWorldRaidTotalDamage", playerSideTotalDamage));
  if (auto* g = campaignRewardGroupPresenter.get())
    g->Initialize(result, result->CampaignRewardList().value_or(std::vector<RewardInfo>{}));
  if (auto* b = bonusStatusView.get()) b->Setup(*result);
}

// The groups that only some templates have, always in the same order. Show, opening, hide and skip
// all go through this list, so a new optional group has to be added here to take part in them.
std::vector<InGameResultDropItemGroupPresenter*> InGameRewardResultPresenter::OptionalGroups() const {
  std::vector<InGameResultDropItemGroupPresenter*> groups;
  if (auto* g = worldRaidApRewardGroupPresenter.get()) groups.push_back(g);
  if (auto* g = worldRaidDefeatRewardGroupPresenter.get(); g && hasWorldRaidDefeatReward) groups.push_back(g);
  if (auto* g = campaignRewardGroupPresenter.get()) groups.push_back(g);
  return groups;
}

// Three phases: all groups come in together, then the luck boxes open by themselves, then the
// other groups present their rewards together. A phase begins only when the slowest routine of the
// previous one has finished.
engine::Steps InGameRewardResultPresenter::ShowRewardResultEnumerator() {
  {
    auto together = std::make_shared<Zel::Common::CoroutineSequence>(this);
    if (auto* g = luckBonusGroupPresenter.get()) together->Insert(0, g->ShowEnumerator());
    if (auto* g = dropItemGroupPresenter.get()) together->Insert(0, g->ShowEnumerator());
    for (auto* g : OptionalGroups()) together->Insert(0, g->ShowEnumerator());
    engine::Steps run = together->Run();
    co_yield run;
  }
  if (auto* g = luckBonusGroupPresenter.get()) {
    engine::Steps open = g->BehaviourEnumerator();
    co_yield open;
  }
  {
    auto together = std::make_shared<Zel::Common::CoroutineSequence>(this);
    if (auto* g = dropItemGroupPresenter.get()) together->Insert(0, g->BehaviourEnumerator());
    for (auto* g : OptionalGroups()) together->Insert(0, g->BehaviourEnumerator());
    engine::Steps run = together->Run();
    co_yield run;
  }
}

// Only collects what there is to show and opens nothing. An empty or missing list gives no popup,
// so a result without such rewards returns an empty vector.
std::vector<InGameRewardResultPopup> InGameRewardResultPresenter::RewardPopups() const {
  std::vector<InGameRewardResultPopup> popups;
  if (!result_) return popups;
  if (const auto list = result_->EventPointRewardList(); list && !list->empty()) {
    auto p = RewardPagePopup(InGameRewardResultPopup::Kind::EventPointAllReward, "EventPointAllRewardPopup",
                             result_->TotalEventPoint(), 0);
    p.EventPointRewards = *list;
    popups.push_back(std::move(p));
  }
  // World raid points count only for the raid quest type, even if another quest carries such a
  // list.
  if (const auto list = result_->WorldRaidPointRewardList();
      result_->QuestType() == kRewardPageRaidQuest && list && !list->empty()) {
    auto p = RewardPagePopup(InGameRewardResultPopup::Kind::WorldRaidPointAllReward, "WorldRaidPointAllRewardPopup",
                             result_->TotalEventPoint(), result_->WorldRaidNextRewordEventPointDiff());
    p.WorldRaidPointRewards = *list;
    popups.push_back(std::move(p));
  }
  // Left out when the episode reward wasn't received; `RewardPagePopups` shows a notice in its
  // place.
  if (const auto travel = result_->EventEpisodeRewardInfo(); !result_->IsEventEpisodeRewardNotReceived() && travel) {
    auto p = RewardPagePopup(InGameRewardResultPopup::Kind::TravelReward, "TravelRewardResultPopup", 0, 0);
    p.TravelReward = *travel;
    popups.push_back(std::move(p));
  }
  return popups;
}

namespace {

engine::Steps RewardPageOpen(InGameRewardResultPopup popup) {
  auto& opener = InGameRewardResultPresenter::PopupOpener();
  if (!opener) {
    engine::Debug::Log("no opener for the reward popup " + popup.Template + ": not shown");
    co_return;
  }
  // Shared with the callback because the popup can outlive this coroutine, for example when the
  // page is destroyed first.
  auto closed = std::make_shared<bool>(false);
  // The opener has to call this function once the popup has closed. Until it does, the page stays
  // here and the next button doesn't appear.
  opener(popup, [closed] { *closed = true; });
  while (!*closed) co_yield engine::NextFrame{};
}

engine::Steps RewardPageTimeOverPopup() {
  auto closed = std::make_shared<bool>(false);
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([closed](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get(InGameRewardResultPresenter::TravelTimeOverTitleKey));
    p->SetText(Localization::Get(InGameRewardResultPresenter::TravelTimeOverTextKey));
    engine::Ref<Popups::LudraSimplePopup> self(p);
    p->SetOkButton([self] {
      if (self) self->Close();
    });
    // The wait ends when the popup is destroyed, not when OK is pressed, so it also ends if the
    // popup goes away in some other manner.
    p->SetDestroyedAction([closed] { *closed = true; });
  });
  if (!popup) co_return;
  popup->Open();
  while (!*closed) co_yield engine::NextFrame{};
}

// Works on copies of the result pointer and the popup list and never touches the page. The order
// is point popups, then the travel reward or its notice, then the recording of the total, then the
// tutorial.
engine::Steps RewardPagePopups(std::shared_ptr<QuestEndResultModel> result, std::vector<InGameRewardResultPopup> popups) {
  if (!result) co_return;
  int32_t eventId = 0;
  // The event is taken from the first point reward. It stays 0 when there are none, and is then
  // looked up by episode further down.
  if (const auto list = result->EventPointRewardList(); list && !list->empty()) eventId = list->front().LimitedEventId;
  for (const auto& popup : popups) {
    // Travel rewards are held back here so that they come after all the point popups, whatever
    // their place in the list.
    if (popup.Type == InGameRewardResultPopup::Kind::TravelReward) continue;
    engine::Steps open = RewardPageOpen(popup);
    co_yield open;
  }
  if (result->IsEventEpisodeRewardNotReceived()) {
    engine::Steps notice = RewardPageTimeOverPopup();
    co_yield notice;
  } else {
    for (const auto& popup : popups)
      if (popup.Type == InGameRewardResultPopup::Kind::TravelReward) {
        engine::Steps open = RewardPageOpen(popup);
        co_yield open;
      }
  }
  const auto& stage = result->StageData();
  // The marathon screens read the new total: only the one who played it for the room records it.
  if ((!stage.IsMultiMode || stage.IsHost) && result->QuestType() != kRewardPageRaidQuest) {
    int32_t& held = InGameRewardResultPresenter::MarathonPointHeld();
    const int32_t total = result->TotalEventPoint();
    // With 500 held, a total of 500 does nothing, while 620 is recorded and becomes the held
    // value. A total of 0 or less is ignored.
    if (total > 0 && total != held) {
      if (eventId == 0) eventId = LimitedEventMasterRepository::GetLimitedEpisodeEventId(stage.EpisodeId);
      // Updated before the recorder runs, so the total already counts as recorded if this routine
      // is reached again.
      held = total;
      // With a recorder, the event and its total are handed over. Without one, only the event id
      // is stored for the marathon screens.
      if (auto& record = InGameRewardResultPresenter::MarathonRecorder())
        record(eventId, total, -1);
      else
        MarathonEventStorageModel::Instance().EventId = eventId;
    }
  }
  if (result->Mode() == InGameMode::Single) {
    auto ended = std::make_shared<bool>(false);
    // Only in single play. The page waits until the tutorial reports its end, so the next button
    // doesn't appear while it runs.
    TutorialStateHelper::ExecutePersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::CharacterFriendlyPoint),
                                                 [ended] { *ended = true; });
    while (!*ended) co_yield engine::NextFrame{};
  }
}

}  // namespace

std::vector<engine::Steps> InGameRewardResultPresenter::PopupEnumerators() {
  std::vector<engine::Steps> steps;
  // Everything goes into one routine, because the steps between and after the popups must keep
  // their order with them. The popup list is built at this moment, after the show has ended.
  steps.push_back(RewardPagePopups(result_, RewardPopups()));
  return steps;
}

std::vector<engine::Steps> InGameRewardResultPresenter::HideEnumerators() {
  std::vector<engine::Steps> steps;
  // These routines are started together by the page protocol, so their order here doesn't show on
  // screen.
  if (auto* g = luckBonusGroupPresenter.get()) steps.push_back(g->HideEnumerator());
  if (auto* g = dropItemGroupPresenter.get()) steps.push_back(g->HideEnumerator());
  for (auto* g : OptionalGroups()) steps.push_back(g->HideEnumerator());
  return steps;
}

// Called by the base after it has stopped the show coroutine, so no routine of this page's show is
// still driving the groups while they are completed.
void InGameRewardResultPresenter::SkipGroups() {
  if (auto* g = luckBonusGroupPresenter.get()) g->SkipPerformance();
  if (auto* g = dropItemGroupPresenter.get()) g->SkipPerformance();
  for (auto* g : OptionalGroups()) g->SkipPerformance();
}

// The base remaps its own references first. The optional groups are null on some pages and are
// passed to the map all the same.
void InGameRewardResultPresenter::RemapReferences(const engine::CloneMap& map) {
  InGameResultPerformanceBase::RemapReferences(map);
  map.Remap(luckBonusGroupPresenter);
  map.Remap(dropItemGroupPresenter);
  map.Remap(worldRaidApRewardGroupPresenter);
  map.Remap(worldRaidDefeatRewardGroupPresenter);
  map.Remap(campaignRewardGroupPresenter);
  map.Remap(bonusStatusView);
  map.Remap(worldRaidTotalGotCoinField);
  map.Remap(worldRaidTotalDamageField);
  map.Remap(worldRaidTotalGotCoinIconImage);
}

// ---- templates ----

void InGameRewardResultTemplates::Register() {
  InGameResultDropItemGroupTemplates::Register();
  engine::Templates::Register(LuckBonusUnitInfo, [] {
    using T = InGameResultTemplates;
    auto* go = T::Rect("InGameResultLuckBonusUnitInfo", nullptr, {}, {360, 160});
    auto* view = go->AddComponent<InGameResultLuckBonusUnitInfoView>();
    auto text = [&](const char* n, engine::Vector2 at, engine::Transform* parent) {
      return T::Rect(n, parent, at, {160, 36})->AddComponent<engine::Text>();
    };
    view->playerText = text("playerText", {-100, 60}, go->transform());
    view->IconRoot = T::Rect("IconRoot", go->transform(), {-120, 0}, {100, 100})->transform();
    view->luckValueText = text("luckValueText", {-120, -60}, go->transform());
    // The boxes stand at x = 20 and 140; with a width of 110 this leaves 10 units between them.
    for (int i = 0; i < InGameResultLuckBonusUnitInfoPresenter::BoxSlots; ++i)
      view->TreasureBoxTransformList.emplace_back(T::Rect(i == 0 ? "TreasureBox0" : "TreasureBox1", go->transform(),
                                                          {20.0f + 120.0f * static_cast<float>(i), 0}, {110, 110})
                                                      ->transform());
    view->bonusRoot = T::Rect("bonusRoot", go->transform(), {80, 60}, {160, 36});
    // The text is a child of `bonusRoot`, so switching the root off hides both.
    view->bonusText = text("bonusText", {}, view->bonusRoot->transform());
    auto* cell = go->AddComponent<InGameResultLuckBonusUnitInfoPresenter>();
    cell->view = view;
    // Only the path is stored; the box itself is instantiated in `SetData`, once per reward.
    cell->boxPrefab = InGameResultDropItemGroupTemplates::TreasureBox;
    return go;
  });
}

// Builds any of the three reward pages. Groups and fields that a page doesn't need are not
// created, and their null references make the presenter leave them out everywhere.
engine::GameObject* InGameRewardResultTemplates::BuildPage(const char* name, bool worldRaid, bool campaign) {
  using T = InGameResultTemplates;
  auto* go = T::BuildPageBase<InGameRewardResultView>(name);
  auto* page = go->AddComponent<InGameRewardResultPresenter>();
  // Found through the base type, so the page protocol works with the view without knowing its
  // page.
  page->View = go->GetComponent<InGameResultBaseView>();
  auto* luck = T::Rect("LuckBonusGroup", go->transform(), {0, 200}, {1100, 170});
  auto* luckView = luck->AddComponent<InGameResultLuckBonusGroupView>();
  luckView->CanvasGroup_ = luck->AddComponent<engine::CanvasGroup>();
  luckView->LuckBonusUnitInfoPrefab = LuckBonusUnitInfo;
  // The first three slots stand at x = -370, 0 and 370. A cell is 360 wide, which leaves 10 units
  // between neighbours.
  for (int i = 0; i < LuckSlots; ++i)
    luckView->LuckBonusUnitInfoTransformList.emplace_back(T::Rect(("LuckBonusUnitInfo" + std::to_string(i)).c_str(),
                                                                  luck->transform(),
                                                                  {-370.0f + 370.0f * static_cast<float>(i), 0}, {360, 160})
                                                              ->transform());
  auto* luckGroup = luck->AddComponent<InGameResultLuckBonusGroupPresenter>();
  luckGroup->view = luckView;
  page->luckBonusGroupPresenter = luckGroup;
  page->dropItemGroupPresenter = InGameResultDropItemGroupTemplates::Build("DropItemGroup", go->transform(), -30);
  // The three groups of this page follow each other in steps of 140: -30, -170 and -310.
  if (worldRaid) {
    page->worldRaidApRewardGroupPresenter =
        InGameResultDropItemGroupTemplates::Build("WorldRaidApRewardGroup", go->transform(), -170);
    page->worldRaidDefeatRewardGroupPresenter =
        InGameResultDropItemGroupTemplates::Build("WorldRaidDefeatRewardGroup", go->transform(), -310);
    page->worldRaidTotalGotCoinField =
        T::Rect("worldRaidTotalGotCoinField", go->transform(), {-400, -340}, {300, 40})->AddComponent<engine::Text>();
    page->worldRaidTotalGotCoinIconImage =
        T::Rect("worldRaidTotalGotCoinIconImage", go->transform(), {-580, -340}, {40, 40})->AddComponent<LudraImageCustom>();
    page->worldRaidTotalDamageField =
        T::Rect("worldRaidTotalDamageField", go->transform(), {0, -340}, {400, 40})->AddComponent<engine::Text>();
  }
  // Uses the same place, -170, as the world raid AP group. `Register` never sets both flags at
  // once, so the two don't meet on one page.
  if (campaign)
    page->campaignRewardGroupPresenter = InGameResultDropItemGroupTemplates::Build("CampaignRewardGroup", go->transform(), -170);
  // Built for every kind of page; `Setup` decides from the result whether the panel is visible.
  auto* status = T::Rect("BonusStatus", go->transform(), {400, -250}, {400, 120});
  auto* statusView = status->AddComponent<InGameResultBonusStatusView>();
  statusView->titleText = T::Rect("titleText", status->transform(), {0, 40}, {400, 36})->AddComponent<engine::Text>();
  statusView->valueText = T::Rect("valueText", status->transform(), {0, -20}, {400, 80})->AddComponent<engine::Text>();
  page->bonusStatusView = statusView;
  return go;
}

}  // namespace Ludra
