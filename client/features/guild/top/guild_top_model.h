#pragma once
// The guild top screen's state: one "/legion/top" answer (emblem, name, level, experience, the
// day's points and logins, pick-up missions, leader units, what was gained since the last visit),
// the level-up text, and the chain of notices the screen plays after it has come in.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/net/messages/guild.records.h"
#include "client/screens/screen_presenter_base.h"
#include "engine/rx/rx.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace Ludra {

class GuildTopModel : public ScreenModelBase {
 public:
  engine::rx::ReactiveProperty<int32_t> EmblemFrameId{0}, EmblemSymbolId{0}, EmblemColorId{0};
  engine::rx::ReactiveProperty<std::string> GuildName;
  engine::rx::ReactiveProperty<int32_t> GuildLevel{0}, GuildExp{0};
  engine::rx::ReactiveProperty<int32_t> GuildMemberCount{0}, DailyLoginCount{0}, GuildDailyPoint{0}, PlayerDailyPoint{0};

  int32_t GuildId() const { return guildId_; }
  bool HasAddExp() const { return addExp_ > 0; }
  bool HasAddPoint() const { return addPoint_ > 0; }
  int32_t AddExp() const { return addExp_; }
  int32_t AddPoint() const { return addPoint_; }
  std::vector<LegionRewardInfo> LegionBonusRewardList, PlayerBonusRewardList;
  bool IsNotifyGetReward() const { return !LegionBonusRewardList.empty() || !PlayerBonusRewardList.empty(); }
  std::vector<int32_t> LeaderUnitIdList;
  std::vector<LegionPickupMissionInfo> PickupMissionList;
  int32_t AchievedMissionCount = 0, MissionMaxCount = 0, MissionCount = 0;
  // The player's own guild notices say the guild has levelled up.
  static bool IsNotifyLevelUp();

  // Fills the model from one answer, in the answer's order (emblem and name always notify).
  void Fill(const ResponseLegionTop& response);
  // "/legion/top" with the modal; exactly one of the callbacks runs.
  void RequestLegionTop(std::function<void()> onSuccess, std::function<void(int32_t)> onError);
  // Tells the server the level-up notice was shown.
  void RequestOffNotifyLevelUp();
  // "/legion/member/getleaderunitinfo" and "/legion/popupfirst" for this guild, sent at the call;
  // the sequence returned ends once the answer has come (`callback` gets it) or was refused.
  engine::Steps RequestGuildMemberGetLeaderUnitInfo(std::function<void(const ResponseLegionMemberGetleaderunitinfo&)> callback,
                                                    std::function<void(int32_t)> errorCallback);
  engine::Steps RequestGuildBonusGetNotify(std::function<void(const ResponseLegionPopupFirst&)> callback,
                                           std::function<void(int32_t)> errorCallback);

  void SetGuildName(const std::string& name) { GuildName.SetValueAndForceNotify(name); }
  void SetGuildEmblemFarame(int32_t id) { EmblemFrameId.SetValueAndForceNotify(id); }
  void SetGuildEmblemSymbol(int32_t id) { EmblemSymbolId.SetValueAndForceNotify(id); }
  void SetGuildEmblemColor(int32_t id) { EmblemColorId.SetValueAndForceNotify(id); }

  // Experience over the current level's maximum; a level without its row shows a full gauge.
  float ExpGaugeCalc() const;
  // (description, attention) of a level-up to the current level.
  std::pair<std::string, std::string> GetGuildLevelUpDescription() const;

  static constexpr int32_t kNotJoinPlayerCode = 6907;  // the player is no longer in the guild

  // Text keys of the level-up description, in their roles.
  static constexpr const char* kLevelUpNoRowKey = "GuildLevelUpNoRowDescription";
  static constexpr const char* kLevelUpHeaderKey = "GuildLevelUpHeader";
  static constexpr const char* kLevelUpSeparatorKey = "GuildLevelUpSeparator";
  static constexpr const char* kLevelUpLevelKey = "GuildLevelUpLevelFormat";
  static constexpr const char* kLevelUpPeopleMaxKey = "GuildLevelUpPeopleMaxFormat";
  static constexpr const char* kLevelUpPos1MaxKey = "GuildLevelUpPos1MaxFormat";
  static constexpr const char* kLevelUpPos2MaxKey = "GuildLevelUpPos2MaxFormat";
  static constexpr const char* kLevelUpMissionMaxKey = "GuildLevelUpMissionMaxFormat";
  static constexpr const char* kLevelUpMissionLevelMaxKey = "GuildLevelUpMissionLevelMaxFormat";
  static constexpr const char* kLevelUpMissionNoticeKey = "GuildLevelUpMissionNotice";

 private:
  int32_t guildId_ = -1;
  int32_t addExp_ = 0;
  int32_t addPoint_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // answers after the model is gone are dropped
};

// The popups of the notice chain and of the top's errors. Each opener calls `closed` once its
// popup is gone; an opener that is not set counts as closed at once. The area's installer fills
// them with the game's popups.
struct GuildTopPopups {
  engine::Hook<void(int32_t addExp, std::function<void()> closed)> expGained;
  engine::Hook<void(std::function<void()> closed)> levelUpEffect;
  engine::Hook<void(const std::string& description, const std::string& attention, std::function<void()> closed)> levelUp;
  engine::Hook<void(int32_t addPoint, std::function<void()> closed)> pointGained;
  engine::Hook<void(const std::vector<LegionRewardInfo>& guild, const std::vector<LegionRewardInfo>& player,
                    std::function<void()> closed)>
      bonusReceived;
  // A refused top or bonus list: 6907 (no longer in the guild) leads home from either button.
  engine::Hook<void(int32_t code)> requestError;

  static GuildTopPopups& Installed();
};

// Plays the pending notices one after another, each once the previous popup has closed: the
// experience gained, the level-up (effect, then text; the server is told afterwards), the points
// gained, the bonuses received (the server is told afterwards).
// `model` must outlive the sequence (the screen's model does).
engine::Steps GuildTopNotificationSequence(GuildTopModel& model, GuildTopPopups popups);

}  // namespace Ludra
