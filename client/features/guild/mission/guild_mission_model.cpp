/*
 * Holds the missions of the guild mission screen and derives what a cell shows from server values
 * and master rows. RequestMissionList fills the list. A receive request later changes the missions
 * in place and hands its subscribers an update action, which re-sorts the list and announces it
 * once the subscriber runs it. Missions reach the screen model through their parent pointer, for
 * the common expiry time and for receiving a reward. Response handlers hold a weak pointer to
 * alive_, which Dispose drops, so a late response does not touch a model that is gone.
 */
#include "client/features/guild/mission/guild_mission_model.h"

#include <algorithm>
#include <cmath>

#include "client/core/log/debug_log.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_manager.h"

namespace Ludra {

namespace {

// Without player data or without a guild the lookup is made with level 0. Callers must be ready
// for a null row.
std::shared_ptr<const MasterLegionLevel> GuildMissionLevelRow() {
  const auto& data = DataManager::PlayerData();
  const int32_t level = data && data->PlayerInfo.LegionInfo ? data->PlayerInfo.LegionInfo->Level : 0;
  return MasterLegionLevelRepository::RetrieveByLegionLevel(level);
}

// The result points into the player data and is not a copy, so use it at once and do not keep it.
// Null means that some part of the path to the list is absent; an empty list is returned as it is.
const std::vector<NotificationMissionLevelUpInfo>* GuildMissionLevelUps() {
  const auto& data = DataManager::PlayerData();
  if (!data || !data->PlayerInfo.LegionNotificationInfo || !data->PlayerInfo.LegionNotificationInfo->MissionInfo) return nullptr;
  const auto& list = data->PlayerInfo.LegionNotificationInfo->MissionInfo->LevelUpInfoList;
  return list ? &*list : nullptr;
}

// The success handler may be null, which the requests that switch notices off make use of.
template <class Request, class Response>
void GuildMissionSend(Request request, std::function<void(const Response&)> onSuccess) {
  // Refusals go to the request manager's common handling; the screen has no error path.
  ApiManager::Instance()->Send(
      RequestDataFactory::Create<Request, Response>(std::move(request), std::move(onSuccess), nullptr, true, nullptr));
}

}  // namespace

// ---- one mission ----

std::shared_ptr<const MasterLegionMission> GuildMissionModel::MissionMaster() const {
  // The optional tells "not looked up yet" from "looked up and no row", so a missing row is not
  // searched for again. A later change of the mission's id would not be seen here.
  if (!master_) master_ = LegionMissionMasterQuery::RetrieveByLegionMissionId(MissionInfo.MasterLegionMissionId);
  return *master_;
}

std::shared_ptr<const MasterLegionMissionDetail> GuildMissionModel::DetailMaster() const {
  // The row belongs to the level at the first call. A mission that moves to another level needs a
  // new model object, which is what a fresh mission list brings.
  if (!detail_)
    detail_ = MasterLegionMissionDetailRepository::RetrieveBylegionMissionIdAndLevel(MissionInfo.MasterLegionMissionId,
                                                                                     MissionInfo.Level);
  return *detail_;
}

bool GuildMissionModel::IsEvent() const {
  auto m = MissionMaster();
  return m && m->EventType() == 1;
}

int32_t GuildMissionModel::MissionValue() const {
  auto d = DetailMaster();
  return d ? d->MissionValue() : 0;
}

float GuildMissionModel::MissionProgress() const {
  const int32_t value = MissionValue();
  if (value == 0) return 0.f;
  return static_cast<float>(MissionInfo.Progress) / static_cast<float>(value);
}

int32_t GuildMissionModel::MissionProgressRatio() const { return static_cast<int32_t>(MissionProgress() * 100.f); }

// Rounds down, which differs from a plain cast below zero: a progress of -1 against a target of 3
// gives -34, not -33.
int32_t GuildMissionModel::MissionMvpProgressRatio() const {
  const int32_t value = MissionValue();
  if (value == 0) return 0;
  return static_cast<int32_t>(std::floor(static_cast<float>(MissionInfo.MvpProgress) / static_cast<float>(value) * 100.f));
}

std::shared_ptr<const MasterLegionMissionDetail> GuildMissionModel::LastLevelDetailMaster() const {
  auto level = GuildMissionLevelRow();
  if (!level) return nullptr;
  // The cap comes from the guild's level, not from the mission. With a cap of 2, a mission that
  // has rows for levels 1 and 2 yields the second, while a mission with a row for level 1 alone
  // yields null.
  for (const auto& row : MasterLegionMissionDetailRepository::LegionMissionIdAll(MissionInfo.MasterLegionMissionId))
    if (row && row->Level() == level->LegionMissionLevelMax()) return row;
  return nullptr;
}

int32_t GuildMissionModel::GetMissionLastLevel() const {
  auto last = LastLevelDetailMaster();
  return last ? last->Level() : MissionInfo.Level;
}

bool GuildMissionModel::IsLastLevelClear() const {
  // An achieved time of -1 means not achieved. When no last-level row is found, the level
  // comparison holds by itself and the achieved time alone decides.
  return GetMissionLastLevel() == MissionInfo.Level && MissionInfo.AchievedTime != -1;
}

bool GuildMissionModel::IsAllComplete() const { return IsLastLevelClear() && MissionInfo.ReceivedTime != -1; }

// Looks at the best contributor's own progress, not the guild's. Because the ratio is rounded
// down, 199 of 200 gives 99 and does not count, while 200 of 200 does. It stays false as long as
// the reward can still be received.
bool GuildMissionModel::IsMissionComplete() const { return MissionMvpProgressRatio() > 99 && !MissionInfo.ReceivableAsBool(); }

bool GuildMissionModel::IsShowQuestLimitText() const {
  auto m = MissionMaster();
  return m && m->EndDate() != kNoEndDate;
}

bool GuildMissionModel::IsLevelUpped() const {
  const auto* ups = GuildMissionLevelUps();
  if (!ups) return false;
  // Compares the mission id alone; the level in the notice plays no part.
  return std::any_of(ups->begin(), ups->end(), [this](const NotificationMissionLevelUpInfo& u) {
    return u.MasterLegionMissionId == MissionInfo.MasterLegionMissionId;
  });
}

bool GuildMissionModel::IsChallengableButton() const {
  if (IsLastLevelClear() || MissionMvpProgressRatio() > 99) return false;
  // The expiry is shared by the whole list and lives in the parent, so a mission without a parent
  // cannot be challenged. The second of expiry itself still counts.
  return parent_ && parent_->CurrentExpiredTime() >= ServerTimeUtility::GetCurrentUnixTime();
}

void GuildMissionModel::RequestReceive() {
  auto m = MissionMaster();
  // Without a master row the id from the server's record is sent instead.
  if (parent_) parent_->RequestRewardReceive(MissionInfo.Sequence, m ? m->LegionMissionId() : MissionInfo.MasterLegionMissionId);
}

std::shared_ptr<const MasterLegionMission> GuildMissionRewardRow::MissionMaster() const {
  if (!master_) master_ = LegionMissionMasterQuery::RetrieveByLegionMissionId(MissionId);
  return *master_;
}

// ---- the screen's model ----

void GuildMissionScreenModel::Dispose() {
  // An empty alive_ also marks the model as disposed. The destructor calls this again after an
  // explicit Dispose, and the subjects must not be completed twice.
  if (!alive_) return;
  *alive_ = false;
  // This is the one lasting strong reference, so dropping it expires the weak pointers held by the
  // response handlers and update actions.
  alive_.reset();
  MissionInfoList.Dispose();
  ExpiredTime.Dispose();
  OnRewardReceived.OnCompleted();
  OnRewardBulkReceived.OnCompleted();
}

void GuildMissionScreenModel::RequestMissionList() {
  std::weak_ptr<bool> alive = alive_;
  GuildMissionSend<RequestLegionMissionList, ResponseLegionMissionList>(
      RequestLegionMissionList{}, [this, alive](const ResponseLegionMissionList& r) {
        if (alive.expired()) return;
        // The sequence and expiry are stored before the list is published, because cells drawn
        // from that notification ask the parent for the expiry time.
        currentSequence_ = r.CurrentSequence;
        currentExpiredTime_ = r.ExpiredTime;
        ExpiredTime.SetValue(r.ExpiredTime);
        std::vector<std::shared_ptr<GuildMissionModel>> missions;
        // An absent list is treated as an empty one. The property then holds an empty vector and
        // not null, which is what the presenter waits for before it binds.
        for (const LegionMissionInfo& info : r.LegionMissionInfoList.value_or(std::vector<LegionMissionInfo>{}))
          missions.push_back(std::make_shared<GuildMissionModel>(this, info));
        MissionInfoList.SetValueAndForceNotify(
            std::make_shared<std::vector<std::shared_ptr<GuildMissionModel>>>(ConvertMissionList(missions)));
      });
}

// Changes the shared list in place and notifies nobody; the redraw comes from the caller's side. A
// mission is dropped when the time is past its limit: with a limit of 1000 it stays at 1000, with
// the flag cleared, and leaves at 1001.
void GuildMissionScreenModel::ExpireOrClear(const std::function<bool(const GuildMissionModel&)>& which) {
  auto list = MissionInfoList.Value();
  if (!list) return;
  const int32_t now = ServerTimeUtility::GetCurrentUnixTime();
  std::erase_if(*list, [&](const std::shared_ptr<GuildMissionModel>& m) {
    if (!which(*m)) return false;
    if (now > m->MissionInfo.ReceiveExpiredTime) return true;
    m->MissionInfo.SetReceivableAsBool(false);
    return false;
  });
}

// Puts off the re-sorting so that the list need not jump about while the reward is being shown.
// The action can be run after the model is disposed, when it does nothing.
GuildMissionScreenModel::UpdateAction GuildMissionScreenModel::MakeUpdate() {
  std::weak_ptr<bool> alive = alive_;
  return [this, alive] {
    if (alive.expired()) return;
    auto list = MissionInfoList.Value();
    if (!list) return;
    *list = ConvertMissionList(*list);
    // The pointer is the same as before and just the contents differ, so the notification has to
    // be forced.
    MissionInfoList.SetValueAndForceNotify(list);
  };
}

void GuildMissionScreenModel::RequestRewardReceive(int32_t sequence, int32_t missionId) {
  RequestLegionMissionReceive request;
  request.Sequence = sequence;
  request.MasterLegionMissionId = missionId;
  std::weak_ptr<bool> alive = alive_;
  GuildMissionSend<RequestLegionMissionReceive, ResponseLegionMissionReceive>(
      std::move(request), [this, alive, sequence, missionId](const ResponseLegionMissionReceive& r) {
        if (alive.expired()) return;
        // The sequence and the id must both match. The lambda may capture by reference because
        // ExpireOrClear has finished with it when it returns.
        ExpireOrClear([&](const GuildMissionModel& m) {
          return m.MissionInfo.Sequence == sequence && m.MissionInfo.MasterLegionMissionId == missionId;
        });
        OnRewardReceived.OnNext({r, MakeUpdate()});
      });
}

void GuildMissionScreenModel::RequestBulkReceive() {
  auto list = MissionInfoList.Value();
  RequestLegionMissionBulkReceive request;
  std::vector<LegionMissionBulkReceiveRequestInfo> infos;
  // Without a list, or with nothing receivable, the request still goes out with an empty list of
  // infos.
  if (list)
    for (const auto& m : *list)
      if (m->MissionInfo.ReceivableAsBool()) {
        LegionMissionBulkReceiveRequestInfo i;
        i.Sequence = m->MissionInfo.Sequence;
        i.MasterLegionMissionId = m->MissionInfo.MasterLegionMissionId;
        infos.push_back(i);
      }
  request.LegionMissionBulkReceiveRequestInfoList = std::move(infos);
  std::weak_ptr<bool> alive = alive_;
  GuildMissionSend<RequestLegionMissionBulkReceive, ResponseLegionMissionBulkReceive>(
      std::move(request), [this, alive](const ResponseLegionMissionBulkReceive& r) {
        if (alive.expired()) return;
        // The received mark has to be set before ExpireOrClear runs. That call clears the
        // receivable flag, which is what picks out the missions here.
        if (auto missions = MissionInfoList.Value())
          for (const auto& m : *missions)
            if (m->MissionInfo.ReceivableAsBool()) m->MissionInfo.ReceivedTime = kReceivedMark;
        ExpireOrClear([](const GuildMissionModel& m) { return m.MissionInfo.ReceivableAsBool(); });
        OnRewardBulkReceived.OnNext({r, MakeUpdate()});
      });
}

void GuildMissionScreenModel::RequestNotifiDisable() {
  const auto* ups = GuildMissionLevelUps();
  if (!ups || ups->empty()) return;
  RequestLegionOffnotifyMissionLevelUp request;
  // The notices are copied, as the request goes its own way while the player data may change.
  request.LevelUpInfoList = *ups;
  GuildMissionSend<RequestLegionOffnotifyMissionLevelUp, ResponseLegionOffnotifyMissionLevelUp>(std::move(request), nullptr);
}

// A list that has not arrived counts as having nothing to receive.
bool GuildMissionScreenModel::AnyReceivable() const {
  auto list = MissionInfoList.Value();
  return list && std::any_of(list->begin(), list->end(), [](const auto& m) { return m->MissionInfo.ReceivableAsBool(); });
}

void GuildMissionScreenModel::RequestMissionNotiOff() {
  if (AnyReceivable()) return;
  RequestLegionOffnotify request;
  request.TypeList = std::vector<int32_t>{2};
  GuildMissionSend<RequestLegionOffnotify, ResponseLegionOffnotify>(std::move(request), nullptr);
}

std::vector<std::shared_ptr<GuildMissionModel>> GuildMissionScreenModel::ConvertMissionList(
    const std::vector<std::shared_ptr<GuildMissionModel>>& list) {
  std::vector<std::shared_ptr<GuildMissionModel>> events, others;
  for (const auto& m : list) {
    if (!m) continue;
    // Asking for the row here also stores it in the mission, so the sort and the cells use the
    // stored one.
    if (!m->DetailMaster()) {
      Zel::Common::DebugLog::LogError("guild mission " + std::to_string(m->MissionInfo.MasterLegionMissionId) + " level " +
                                      std::to_string(m->MissionInfo.Level) + ": no detail row, left out");
      continue;
    }
    (m->IsEvent() ? events : others).push_back(m);
  }
  // The groups are sorted apart, so an event mission with no progress still stands before another
  // mission whose reward is waiting.
  auto out = SortMissionList(std::move(events));
  for (auto& m : SortMissionList(std::move(others))) out.push_back(std::move(m));
  return out;
}

std::vector<std::shared_ptr<GuildMissionModel>> GuildMissionScreenModel::SortMissionList(
    std::vector<std::shared_ptr<GuildMissionModel>> list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    const LegionMissionInfo &x = a->MissionInfo, &y = b->MissionInfo;
    if (x.ReceivableAsBool() != y.ReceivableAsBool()) return x.ReceivableAsBool();
    // Not achieved is -1 and so comes before a real time: among missions with nothing to receive,
    // those still under way stand above those already achieved.
    if (x.AchievedTime != y.AchievedTime) return x.AchievedTime < y.AchievedTime;
    if (a->MissionProgress() != b->MissionProgress()) return a->MissionProgress() > b->MissionProgress();
    if (a->IsAllComplete() != b->IsAllComplete()) return !a->IsAllComplete();
    // An unreceived mission, at -1, goes first. One that carries kReceivedMark, at 100, goes
    // before one with a real Unix time.
    return x.ReceivedTime < y.ReceivedTime;
  });
  return list;
}

// Entries of the same type add up, and types outside the four are passed over. The sums are 64-bit
// because two entries of 2,000,000,000 already exceed 32 bits.
GuildMissionRewardSums GuildMissionScreenModel::CountRewardInfo(const std::vector<LegionRewardInfo>& list) {
  GuildMissionRewardSums sums;
  for (const LegionRewardInfo& r : list) {
    if (r.ItemType == kItemMoney) sums.gold += r.Count;
    if (r.ItemType == kItemFriendPoint) sums.friendPoint += r.Count;
    if (r.ItemType == kItemGuildExp) sums.guildExp += r.Count;
    if (r.ItemType == kItemGuildPoint) sums.guildPoint += r.Count;
  }
  return sums;
}

}  // namespace Ludra
