/*
 * Turns a guild top answer into observable state and plays the notices that follow from it.
 * RequestLegionTop hands the answer to Fill; the gauge, the level-up text and the notice chain
 * read what Fill stored, so a top has to arrive first. Popups and the two awaited requests share
 * one pattern: a callback sets a shared flag that a coroutine polls once a frame.
 * GuildTopNotificationSequence ties these together and tells the server what has been shown.
 */
#include "client/features/guild/top/guild_top_model.h"

#include <memory>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/guild/info/guild_info_model.h"
#include "client/net/api/api_manager.h"

namespace Ludra {
namespace {

// The flag is taken by value, so the coroutine frame keeps it alive together with the callbacks
// that set it.
engine::Steps GuildTopWaitFor(std::shared_ptr<bool> done) {
  while (!*done) co_yield engine::NextFrame{};
}

// Sends `request` (modal) at once; the sequence returned ends when its answer or refusal has come.
template <class Req, class Resp>
engine::Steps GuildTopAwait(Req request, std::function<void(const Resp&)> callback, std::function<void(int32_t)> errorCallback) {
  // Not a coroutine itself: the request goes out during this call, even if the caller drops the
  // returned steps.
  auto done = std::make_shared<bool>(false);
  ApiManager::Instance()->Send(RequestDataFactory::Create<Req, Resp>(
      std::move(request),
      [done, callback](const Resp& response) {
        *done = true;
        Zel::Common::SafeCall(callback, response);
      },
      [done, errorCallback](int32_t code) {
        *done = true;
        // A refusal must set the flag as well, or a sequence waiting on it would yield forever.
        Zel::Common::SafeCall(errorCallback, code);
      },
      true, nullptr));
  return GuildTopWaitFor(done);
}

// Waits until the opener's popup has closed; no opener: closed at once.
template <class Opener, class... Args>
engine::Steps GuildTopShow(Opener opener, Args... args) {
  if (!opener) co_return;
  auto closed = std::make_shared<bool>(false);
  // The arguments were taken by value, so strings and lists stay valid in the frame while the
  // popup is open.
  opener(args..., [closed] { *closed = true; });
  while (!*closed) co_yield engine::NextFrame{};
}

}  // namespace

// Reads the signed-in player's data, not the model; missing player data or missing notices count
// as no level-up.
bool GuildTopModel::IsNotifyLevelUp() {
  const auto& data = DataManager::PlayerData();
  return data && data->PlayerInfo.LegionNotificationInfo && data->PlayerInfo.LegionNotificationInfo->IsNotifyLevelUpAsBool();
}

void GuildTopModel::Fill(const ResponseLegionTop& r) {
  // Stored before any property notifies, so subscribers that read GuildId get the new guild.
  // Fields assigned further down still hold the previous answer at that moment.
  guildId_ = r.LegionId;
  EmblemFrameId.SetValueAndForceNotify(r.LegionEmblemFrameId);
  EmblemSymbolId.SetValueAndForceNotify(r.LegionEmblemSymbolId);
  EmblemColorId.SetValueAndForceNotify(r.LegionEmblemColorId);
  GuildName.SetValueAndForceNotify(r.Name.value_or(""));
  GuildLevel.SetValue(r.Level);
  GuildExp.SetValue(r.Exp);
  addExp_ = r.AddExp;
  addPoint_ = r.AddPoint;
  DailyLoginCount.SetValue(r.DailyLoginCount);
  GuildMemberCount.SetValue(r.MemberCount);
  GuildDailyPoint.SetValue(r.LegionDailyPoint);
  PlayerDailyPoint.SetValue(r.PlayerDailyPoint);
  // An absent list becomes empty instead of keeping the last one, otherwise IsNotifyGetReward
  // would report old bonuses again.
  LegionBonusRewardList = r.LegionBonusRewardList.value_or(std::vector<LegionRewardInfo>{});
  PlayerBonusRewardList = r.PlayerBonusRewardList.value_or(std::vector<LegionRewardInfo>{});
  LeaderUnitIdList = r.LeaderUnitIdList.value_or(std::vector<int32_t>{});
  PickupMissionList = r.PickupMissionInfoList.value_or(std::vector<LegionPickupMissionInfo>{});
  AchievedMissionCount = r.AchievedMissionCount;
  MissionMaxCount = r.MissionMaxCount;
  MissionCount = r.MissionCount;
}

void GuildTopModel::RequestLegionTop(std::function<void()> onSuccess, std::function<void(int32_t)> onError) {
  // A weak reference lets the callbacks notice that the model was destroyed; capturing alive_
  // itself would keep the flag alive and defeat the check.
  std::weak_ptr<bool> alive = alive_;
  ApiManager::Instance()->Send(RequestDataFactory::Create<::Ludra::RequestLegionTop, ResponseLegionTop>(
      ::Ludra::RequestLegionTop{},
      [this, alive, onSuccess](const ResponseLegionTop& response) {
        if (alive.expired()) return;  // the screen's model is gone
        Fill(response);
        Zel::Common::SafeCall(onSuccess);
      },
      [alive, onError](int32_t code) {
        if (!alive.expired()) Zel::Common::SafeCall(onError, code);
      },
      true, nullptr));
}

void GuildTopModel::RequestOffNotifyLevelUp() {
  RequestLegionOffnotify request;
  request.TypeList = std::vector<int32_t>{1};
  ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionOffnotify, ResponseLegionOffnotify>(
      std::move(request), nullptr, nullptr, true, nullptr));
}

engine::Steps GuildTopModel::RequestGuildMemberGetLeaderUnitInfo(
    std::function<void(const ResponseLegionMemberGetleaderunitinfo&)> callback, std::function<void(int32_t)> errorCallback) {
  RequestLegionMemberGetleaderunitinfo request;
  // guildId_ is -1 until Fill has run, so a top answer has to come first.
  request.LegionId = guildId_;
  return GuildTopAwait<RequestLegionMemberGetleaderunitinfo, ResponseLegionMemberGetleaderunitinfo>(
      std::move(request), std::move(callback), std::move(errorCallback));
}

engine::Steps GuildTopModel::RequestGuildBonusGetNotify(std::function<void(const ResponseLegionPopupFirst&)> callback,
                                                        std::function<void(int32_t)> errorCallback) {
  RequestLegionPopupFirst request;
  request.LegionId = guildId_;
  return GuildTopAwait<RequestLegionPopupFirst, ResponseLegionPopupFirst>(std::move(request), std::move(callback),
                                                                          std::move(errorCallback));
}

// 60 experience against a maximum of 100 gives 0.6.
float GuildTopModel::ExpGaugeCalc() const { return GuildLevelGauge(GuildLevel.Value(), static_cast<float>(GuildExp.Value())); }

std::pair<std::string, std::string> GuildTopModel::GetGuildLevelUpDescription() const {
  const int32_t level = GuildLevel.Value();
  auto cur = MasterLegionLevelRepository::RetrieveByLegionLevel(level);
  if (!cur) return {Localization::Get(kLevelUpNoRowKey), std::string()};
  std::string description = Localization::Get(kLevelUpHeaderKey) + Localization::Get(kLevelUpSeparatorKey) +
                            Localization::Format(kLevelUpLevelKey, level - 1, level);
  std::string attention;
  // Values are compared with the row one level below. Without it, as at level 1 or after a gap in
  // the table, the text ends at the level line.
  if (auto prev = MasterLegionLevelRepository::RetrieveByLegionLevel(level - 1)) {
    // Adds a line for a changed value and returns whether it changed: people 10 to 15 is listed,
    // 15 to 15 is not.
    auto line = [&](const char* key, int64_t before, int64_t after) {
      if (before != after) description += Localization::Format(key, before, after);
      return before != after;
    };
    line(kLevelUpPeopleMaxKey, prev->LegionPeopleMax(), cur->LegionPeopleMax());
    line(kLevelUpPos1MaxKey, prev->LegionPos1Max(), cur->LegionPos1Max());
    line(kLevelUpPos2MaxKey, prev->LegionPos2Max(), cur->LegionPos2Max());
    if (line(kLevelUpMissionMaxKey, prev->LegionMissionMax(), cur->LegionMissionMax()))
      attention = Localization::Get(kLevelUpMissionNoticeKey);
    line(kLevelUpMissionLevelMaxKey, prev->LegionMissionLevelMax(), cur->LegionMissionLevelMax());
  }
  return {description, attention};
}

GuildTopPopups& GuildTopPopups::Installed() {
  static GuildTopPopups popups;
  return popups;
}

// Each condition is tested when the chain reaches it, so a Fill during playback affects the later
// notices.
engine::Steps GuildTopNotificationSequence(GuildTopModel& model, GuildTopPopups popups) {
  if (model.HasAddExp()) {
    engine::Steps shown = GuildTopShow(popups.expGained, model.AddExp());
    co_yield shown;
  }
  if (GuildTopModel::IsNotifyLevelUp()) {
    engine::Steps effect = GuildTopShow(popups.levelUpEffect);
    co_yield effect;
    const auto text = model.GetGuildLevelUpDescription();
    engine::Steps shown = GuildTopShow(popups.levelUp, text.first, text.second);
    co_yield shown;
    // Sent after the text has closed; a sequence stopped before that leaves the level-up
    // unacknowledged.
    model.RequestOffNotifyLevelUp();
  }
  if (model.HasAddPoint()) {
    engine::Steps shown = GuildTopShow(popups.pointGained, model.AddPoint());
    co_yield shown;
  }
  if (model.IsNotifyGetReward()) {
    engine::Steps shown = GuildTopShow(popups.bonusReceived, model.LegionBonusRewardList, model.PlayerBonusRewardList);
    co_yield shown;
    // Sent, not awaited: it only tells the server the bonuses were seen.
    model.RequestGuildBonusGetNotify(nullptr, nullptr);
  }
}

}  // namespace Ludra
