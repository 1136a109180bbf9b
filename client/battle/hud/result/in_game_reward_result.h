#pragma once
// The reward page of the results: the luck bonus group (one cell per luck winner with up to two
// treasure boxes, opening 0.1 s apart), the drop item group (and the world-raid and campaign
// variants' further reward groups), the event point breakdown, then the event reward popups, the
// marathon point record and the closeness help before the next button.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/hud/result/in_game_result_presenter.h"
#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/net/messages/event.records.h"
#include "client/net/messages/multi.records.h"
#include "client/net/messages/quest.records.h"
#include "engine/ui/text.h"
#include "engine/hook.h"

namespace Ludra {

class InGameResultDropItemGroupPresenter;
class LudraImageCustom;
class TreasureBoxPresenter;

// ---- the luck bonus group ----

class InGameResultLuckBonusUnitInfoView : public Zel::Common::MonoBase {
 public:
  // The co-op player label (ours): "{0}P".
  static constexpr const char* PlayerNoKey = "InGameResultLuckPlayerNo";
  static constexpr const char* BonusPrefixKey = "InGameResultLuckBonusPrefix";
  static constexpr const char* BonusSuffixKey = "InGameResultLuckBonusSuffix";

  engine::Ref<engine::Text> playerText, luckValueText, bonusText;
  engine::Ref<engine::Transform> IconRoot;
  std::vector<engine::Ref<engine::Transform>> TreasureBoxTransformList;
  engine::Ref<engine::GameObject> bonusRoot;

  void Initilize(int32_t playerNo, bool isMultiMode);
  void SetLuckValueText(int32_t luck);
  void SetBonus(bool active, int32_t value);

  void RemapReferences(const engine::CloneMap& map) override;
};

class InGameResultLuckBonusUnitInfoPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr int32_t BoxSlots = 2;
  static constexpr const char* kRewardsBeyondSlots =
      "The luck winner has more rewards than its cell has boxes; the rest are not shown";

  engine::Ref<InGameResultLuckBonusUnitInfoView> view;
  ResultLuckBonusModel Model;
  std::string boxPrefab;
  engine::Ref<TreasureBoxPresenter> treasureBoxPresenterArray[BoxSlots];

  void Initialize(int32_t playerNo, bool isMultiMode);
  void SetData(int32_t unitId, int32_t level, int32_t rarity, int32_t luck, const std::vector<RewardInfo>& rewards,
               int32_t bonus);
  std::vector<engine::tween::Sequence> GetTreasureBoxOpenSequence();

  void RemapReferences(const engine::CloneMap& map) override;
};

class InGameResultLuckBonusGroupView : public Zel::Common::MonoBase {
 public:
  std::vector<engine::Ref<engine::Transform>> LuckBonusUnitInfoTransformList;
  std::string LuckBonusUnitInfoPrefab;
  engine::Ref<engine::CanvasGroup> CanvasGroup_;

  void RemapReferences(const engine::CloneMap& map) override;
};

class InGameResultLuckBonusGroupPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr float BoxIntervalSeconds = 0.1f;
  static constexpr const char* kWinnersBeyondSlots = "More luck winners than the group has cells; the rest are not shown";

  engine::Ref<InGameResultLuckBonusGroupView> view;
  LuckBonusGroupModel Model;
  std::vector<engine::Ref<InGameResultLuckBonusUnitInfoPresenter>> unitInfoList;
  engine::tween::Sequence luckBonusOpenSeqence, sequence;

  // The room's players of a co-op stage (their parties carry the winners' event bonus).
  std::vector<RoomPlayerInfo> RoomPlayerInfoList;

  void Initialize(const QuestEndResultModel& result);
  void SetData(const QuestEndResultModel& result);
  engine::Steps ShowEnumerator();
  engine::Steps BehaviourEnumerator();
  engine::Steps HideEnumerator();
  void SetShowSequence();
  void SetLuckBonusOpenSequence();
  void SkipPerformance();
  // The room member of a player number: the member list's code for that number, else the
  // player's own; the room record whose code is exactly that one.
  static std::optional<RoomPlayerInfo> FindRoomPlayerInfo(int32_t playerNo, const QuestEndResultModel& result,
                                                          const std::vector<RoomPlayerInfo>& roomPlayers);
  static int32_t CalculationPlayerBonus(const RoomPlayerInfo& record, int32_t unitId, int32_t luck);

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(view); }
};

// ---- the bonus status panel ----

class InGameResultBonusStatusView : public Zel::Common::MonoBase {
 public:
  // The titles and formats (ours).
  static constexpr const char* HostTitleKey = "InGameResultBonusStatusTitleHost";
  static constexpr const char* GuestTitleKey = "InGameResultBonusStatusTitle";
  static constexpr const char* HostValueKey = "InGameResultBonusStatusValueHost";
  static constexpr const char* GuestValueKey = "InGameResultBonusStatusValue";

  engine::Ref<engine::Text> titleText, valueText;

  void Setup(const QuestEndResultModel& result);
  void SetTitle(bool isHost);
  void SetValue(const QuestEndResultModel& result, bool isHost);

  void RemapReferences(const engine::CloneMap& map) override;
};

// ---- the page ----

// A popup the reward page opens after its animations, in order; the areas that own them fill
// `InGameRewardResultPresenter::PopupOpener`.
struct InGameRewardResultPopup {
  enum class Kind : int32_t { EventPointAllReward = 0, WorldRaidPointAllReward = 1, TravelReward = 2 };
  Kind Type = Kind::EventPointAllReward;
  std::string Template;
  int32_t TotalEventPoint = 0;
  int32_t NextRewardPointDiff = 0;
  // What it shows: the point rewards reached (the world raid's for its kind), or the travel
  // reward's record.
  std::vector<LimitedEventPointRewardInfo> EventPointRewards;
  std::vector<RaidPointRewardInfo> WorldRaidPointRewards;
  LimitedEventEpisodeRewardInfo TravelReward;
};

class InGameRewardResultPresenter : public InGameResultPerformanceBase {
 public:
  static constexpr const char* TravelTimeOverTitleKey = "MarathonEventTravelRewardListPopupTitle";
  static constexpr const char* TravelTimeOverTextKey = "MarathonEventTravelRewardEventOpenTimeOverText";

  engine::Ref<InGameResultLuckBonusGroupPresenter> luckBonusGroupPresenter;
  engine::Ref<InGameResultDropItemGroupPresenter> dropItemGroupPresenter, worldRaidApRewardGroupPresenter,
      worldRaidDefeatRewardGroupPresenter, campaignRewardGroupPresenter;
  engine::Ref<InGameResultBonusStatusView> bonusStatusView;
  engine::Ref<engine::Text> worldRaidTotalGotCoinField, worldRaidTotalDamageField;
  engine::Ref<LudraImageCustom> worldRaidTotalGotCoinIconImage;
  bool hasWorldRaidDefeatReward = false;

  // Opens a popup and calls `closed` once it is gone; unset: none opens (logged) and the page
  // goes on.
  static engine::Hook<void(const InGameRewardResultPopup&, std::function<void()> closed)>& PopupOpener();
  // Stores the marathon event's points (event id, points, ranking; -1 no ranking); unset: the
  // marathon storage keeps the event and `MarathonPointHeld` the points.
  static engine::Hook<void(int32_t eventId, int32_t points, int32_t ranking)>& MarathonRecorder();
  // The marathon points last recorded (a new total is recorded only when it differs).
  static int32_t& MarathonPointHeld();
  // The popups this result calls for, in order.
  std::vector<InGameRewardResultPopup> RewardPopups() const;

  RewardResultModel Model() const { return {result_}; }
  void Initialize(std::shared_ptr<QuestEndResultModel> result, int64_t playerSideTotalDamage) override;
  std::string PanelName() const override { return "RewardResult"; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  // The show routine: the page's groups one after another.
  engine::Steps ShowRewardResultEnumerator();
  engine::Steps ShowEnumerator() override { return ShowRewardResultEnumerator(); }
  std::vector<engine::Steps> PopupEnumerators() override;
  std::vector<engine::Steps> HideEnumerators() override;
  void SkipGroups() override;

 private:
  std::vector<InGameResultDropItemGroupPresenter*> OptionalGroups() const;
};

struct InGameRewardResultTemplates {
  static constexpr const char* LuckBonusUnitInfo = "Battle/Hud/Result/InGameResultLuckBonusUnitInfo";
  static constexpr int32_t LuckSlots = 3;
  static void Register();
  // The page of a variant ("InGameRewardResult", "InGameWorldRaidRewardResult", "InGameCampaignRewardResult").
  static engine::GameObject* BuildPage(const char* name, bool worldRaid, bool campaign);
};

}  // namespace Ludra
