#pragma once
// The player result page: the player's level and experience gauge filling across level-ups with
// the experience gained, and below it one panel per party unit filling its experience and
// closeness gauges side by side. After the animations it lists the level-up popups to open.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/hud/result/in_game_quest_mission_group.h"
#include "client/battle/hud/result/in_game_result_presenter.h"
#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/hook.h"

namespace Ludra {

// ---- one unit's panel ----

class InGameResultUnitInfoView : public Zel::Common::MonoBase {
 public:
  engine::Ref<engine::Transform> IconRoot;
  engine::Ref<engine::Text> lvNowValueText, lvMaxValueText, friendShipLvValueText, gotExpValueText, gotFriendPointValueText;
  engine::Ref<engine::GameObject> levelUpText, friendShiplevelUpText, friendShipPointTodayGot, friendShipRootObj;
  engine::Ref<InGameResultGaugeView> ExpGaugeView, FriendShipPointGaugeView;
  engine::Ref<engine::CanvasGroup> CanvasGroup_;

  void SetLevelText(int32_t level, int32_t levelMax);
  void SetLevelParamView(int32_t rarity, int32_t level, int32_t levelMax, int32_t exp);
  void SetFriendShipLevelText(int32_t level);
  void SetFriendShipLevelParamView(int32_t level, int32_t point);
  void SetLevelUpTextActive(bool active);
  void SetFriendShipLevelUpTextActive(bool active);
  void SetFriendShipPointTodayGotTextActive(bool active);
  void SetGotExpValueTextActive(bool active);
  void SetGotFriendPointValueTextActive(bool active);
  engine::tween::Tween StartMoveUpGotExpValueText();
  engine::tween::Tween StartMoveUpGotFriendPointValueText();
};

class InGameResultUnitInfoPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr float RiseY = 10, RiseSeconds = 0.5f;
  static constexpr const char* kNoAfterRecord = "A result unit has no record after the battle: its panel shows it unchanged";

  engine::Ref<InGameResultUnitInfoView> view;
  ResultUnitInfoModel Model;
  // Makes the unit's icon (set with the template).
  std::shared_ptr<const ItemIconLoaderScriptableObject> itemIconLoaderSO;
  // The unit's icon under the view's `IconRoot`: the before unit at size M, no level text.
  engine::Ref<IconBase> UnitIcon;

  // `after` none: the panel shows the before state and fills nothing.
  void Initialize(const InGameResultStage& stage, const UnitModel& before, std::optional<CharacterInfo> beforeCharacter,
                  std::shared_ptr<UnitModel> after, std::optional<CharacterInfo> afterCharacter);
  // Both fills at time 0 (each one only when it has something to fill).
  engine::tween::Sequence ParameterUpSequence();
  std::optional<engine::tween::Sequence> StartExpUpSequence();
  std::optional<engine::tween::Sequence> StartFriendlyPointUpSequence();
  // One level's segment of the experience fill; a level-up shows the next level.
  engine::tween::Tween StartExpUpSliderSequence(int32_t level, float updateValue, float endValue, bool isLevelUp,
                                                int32_t levelMax);
  // One closeness level's segment; none at the highest level (the gauge stays full).
  std::optional<engine::tween::Tween> StartFriendlyPointUpSliderSequence(int32_t level, float updateValue, float endValue,
                                                                         bool isLevelUp);
};

// The panels' group object (its layout is the template's; it does nothing itself).
class InGameResultUnitInfoGroupView : public Zel::Common::MonoBase {};

// The panels in party order, all filling at once after the player's gauge.
class InGameResultUnitInfoGroupPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr const char* kNoSlot = "A result unit beyond the panel slots is not shown";

  engine::Ref<InGameResultUnitInfoGroupView> view;
  std::string unitInfoPresenterPrefab;
  std::vector<engine::Ref<engine::Transform>> unitInfoRootList;
  std::vector<engine::Ref<InGameResultUnitInfoPresenter>> unitInfoPresenterList;
  engine::tween::Sequence parameterUpSeqence;
  InGameResultUnitInfoGroupModel Model;

  void Initialize(std::shared_ptr<const QuestEndResultModel> result);
  void SetData(const QuestEndResultModel& result);
  engine::Steps BehaviourEnunerator();
  void SetParameterUpSequence();
  void SkipPerformance();
};

// ---- the player information group ----

class InGameResultPlayerInfoGroupView : public Zel::Common::MonoBase {
 public:
  engine::Ref<engine::Text> playerLevelValueText, nextLevelExpValueText, gotExpValueText;
  engine::Ref<engine::GameObject> nextLevelExpRootObj, levelUpText;
  engine::Ref<InGameResultGaugeView> InGameResultGaugeView_;
  engine::Ref<engine::CanvasGroup> CanvasGroup_;

  void Initilize(const QuestEndResultModel& result);
  void SetLevelParamView(int32_t level, int32_t exp);
  void SetPlayerLevelText(int32_t level);
  void SetNextLevelExpValue(int32_t value);
  void SetNextLevelExpRootObjActive(bool active);
  void SetLevelUpTextActive(bool active);
  void SetGotExpValueTextActive(bool active);
  engine::tween::Tween StartMoveUpGotExpValueText();
};

// The player's level before the battle (the answer's) and now (the player data, which the
// answer has already updated).
struct InGameResultPlayerLevels {
  int32_t BeforeLevel = 1, BeforeExp = 0, CurrentLevel = 1, CurrentExp = 0;
  static InGameResultPlayerLevels Of(const QuestEndResultModel& result);
  int32_t GainedExp() const;
};

class InGameResultPlayerInfoGroupPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr float RiseY = 20, RiseSeconds = 0.5f;

  engine::Ref<InGameResultPlayerInfoGroupView> view;
  engine::Ref<InGameResultUnitInfoGroupPresenter> unitInfoGroupPresenter;
  ResultPlayerInfoGroupModel Model;
  engine::tween::Sequence sequence, levelUpSeqence;

  void Initialize(std::shared_ptr<const QuestEndResultModel> result);
  engine::Steps ShowEnumerator();
  engine::Steps BehaviourEnunerator();
  engine::Steps HideEnumerator();
  void SkipPerformance();
  void SetShowSequence();
  void SetLevelUpSequence();
  // One level's segment of the player's fill: the needed experience counts down with the gauge; a
  // level-up shows the next level; at its end the needed experience reads `endRemainValue` (the
  // block is hidden from its start when that is negative: the level cap).
  engine::tween::Tween LevelUpSliderSequence(int32_t level, float updateValue, float endValue, bool isLevelUp,
                                             int32_t endRemainValue);

 private:
  InGameResultPlayerLevels levels_;
};

// ---- the page ----

// A popup the page opens after its animations: the player's level-up or one character's
// closeness level-up (before and after levels).
struct InGamePlayerResultPopup {
  enum class Kind : int32_t { PlayerLevelUp = 0, FriendshipLevelUp = 1 };
  Kind Type = Kind::PlayerLevelUp;
  int32_t CharacterId = 0;
  int32_t BeforeLevel = 0, AfterLevel = 0;
  bool operator==(const InGamePlayerResultPopup&) const = default;
};

class InGamePlayerResultPresenter : public InGameResultPerformanceBase {
 public:
  static constexpr const char* kNoCharacterRecord =
      "A closeness level-up names a character the player does not hold: no popup for it";

  static constexpr const char* kNoFriendshipPopup = "No closeness level-up popup is installed: the page goes on without it";

  engine::Ref<InGameQuestMissionGroupPresenter> questMissionPresenter;
  engine::Ref<InGameResultPlayerInfoGroupPresenter> playerInfoGroupPresenter;

  std::string PanelName() const override { return "PlayerResult"; }
  PlayerResultModel Model() const { return {result_}; }
  void Initialize(std::shared_ptr<QuestEndResultModel> result, int64_t playerSideTotalDamage) override;
  // The popups in the order they open: the player's level-up when the level rose, then one per
  // closeness entry with an up level of at least 1 whose character the player holds.
  std::vector<InGamePlayerResultPopup> LevelUpPopups() const;
  // Told of each popup as it opens (unset: nobody is told; tests and tools watch here). The player's level-up popup is this
  // page's own; the closeness one is the character area's command (`FriendshipLevelUpServices::Command`), each waited for until
  // it has gone.
  static engine::Hook<void(const InGamePlayerResultPopup&)>& PopupOpened();

 protected:
  // The show routine: the page's groups one after another.
  engine::Steps ShowPlayerResultEnumerator();
  engine::Steps ShowEnumerator() override { return ShowPlayerResultEnumerator(); }
  std::vector<engine::Steps> PopupEnumerators() override;
  std::vector<engine::Steps> HideEnumerators() override;
  void SkipGroups() override;
};

// The page's template: the quest mission group, then the player information group with five unit
// panel slots.
struct InGamePlayerResultTemplates {
  static constexpr const char* UnitInfo = "Battle/Hud/Result/InGameResultUnitInfo";
  static constexpr int32_t UnitSlots = 5;
  static engine::GameObject* BuildPage();
  static void Register();
};

}  // namespace Ludra
