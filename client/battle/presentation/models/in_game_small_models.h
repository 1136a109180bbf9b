#pragma once
// The small models of the battle's panels and HUD: the result panels' models, the models
// without values that give each presenter its model type, the variants of the in-battle unit
// state, and the ambient colour of the battle background.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/battle/rules/unit_status.h"
#include "client/characters3d/character/character3d_model.h"
#include "client/data/user/battle_unit_models.h"
#include "client/data/user/item_models.h"
#include "client/net/messages/inventory.records.h"
#include "client/net/messages/shared.records.h"
#include "engine/math.h"
#include "engine/rx/rx.h"

namespace Ludra {

// The quest-end result lives with the battle sequence; the panels only hold it.
class QuestEndResultModel;
using QuestEndResultPtr = std::shared_ptr<const QuestEndResultModel>;

// ---- result panels ---------------------------------------------------------------------------
struct ResultPlayerInfoGroupModel {
  QuestEndResultPtr RequestQuestEndModel;
};

struct InGameResultUnitInfoGroupModel {
  QuestEndResultPtr RequestQuestEndModel;
};

// The owner copies the clear gold and friend points from the result.
struct InGameResultDropItemGroupModel {
  QuestEndResultPtr RequestQuestEndModel;
  int32_t GetClearGold = 0;
  int32_t GetClearFriendPoint = 0;

  // Holds the result and copies its two numbers (none clears them). A template so that this
  // library needs only the result's declaration; the owner instantiates it with the full type.
  template <class Result>
  void SetRequestQuestEndModel(std::shared_ptr<const Result> result) {
    GetClearGold = result ? result->GetClearGold() : 0;
    GetClearFriendPoint = result ? result->GetClearFriendPoint() : 0;
    RequestQuestEndModel = std::move(result);
  }
};

// The luck rewards of one unit.
struct ResultLuckBonusModel {
  std::vector<RewardInfo> LuckRewardList;
};

// The result pages' and groups' models: the quest end result each shows.
struct PlayerResultModel {
  QuestEndResultPtr RequestQuestEndModel;
};
struct RewardResultModel {
  QuestEndResultPtr RequestQuestEndModel;
};
struct FriendResultModel {
  QuestEndResultPtr RequestQuestEndModel;
};
struct FriendResultGroupModel {
  QuestEndResultPtr RequestQuestEndModel;
};
// The luck bonus group keeps nothing of its own.
struct LuckBonusGroupModel {};

struct ResultUnitInfoModel {
  std::shared_ptr<UnitModel> BeforeUnitInfoModel;
  std::shared_ptr<UnitModel> AfterUnitInfoModel;
  std::optional<CharacterInfo> BeforeCharacterInfo;
  std::optional<CharacterInfo> AfterCharacterInfo;
};

// One cell of the result's drop item list.
struct ResultDropItemCellData {
  explicit ResultDropItemCellData(std::shared_ptr<::Ludra::RewardInfoModel> model) : RewardInfoModel(std::move(model)) {}
  // One cell per reward, in order, each with a model of its own.
  static std::vector<std::shared_ptr<ResultDropItemCellData>> CreateScrollViewCellDataList(
      const std::vector<RewardInfo>& rewards);

  std::shared_ptr<::Ludra::RewardInfoModel> RewardInfoModel;
};

// The status shown by one status icon; the icon presenter subscribes to it.
class UnitStatusIconModel {
 public:
  engine::rx::ReadOnlyReactiveProperty<UnitStatusPtr> Stauts() const { return status_.AsReadOnly(); }
  void SetStatus(const UnitStatusPtr& status) { status_.SetValue(status); }

 private:
  engine::rx::ReactiveProperty<UnitStatusPtr> status_{nullptr};
};

// ---- models without values: each owner makes one as its model --------------------------------
class InGameFaderModel {};
class InGameSkillDetailModel {};
class InGameTurnCountCutInModel {};
class InGameTargetSelectModel {};
class InGameCommandTargetArrowModel {};
class InGameProgressPresenterModel {};
class InGameStageFailModel {};
class InGameFinishTitleModel {};
class InGameQuestMissionModel {};
class InGameQuestMissionStarModel {};
class CountSkillUiModel {};

// ---- in-battle unit states ---------------------------------------------------------------------
class StackSkillDirectionState : public Character3dInGameDirectionState {
 public:
  bool IsStackSkill = false;
};

// A unit state that adds nothing; no code makes one.
class Character3dInGamePlainState : public Character3dInGameDirectionState {};

// ---- the battle background's ambient light -----------------------------------------------------
struct BackGroundSetterUtility {
  // The background setter's colour when the stage has none of its own: grey.
  static constexpr engine::Color DefaultAmbientColor{0.5f, 0.5f, 0.5f, 1.0f};
  // The setter's ambient colour when a setter is given (the stage's background setter passes its
  // own), otherwise the default.
  static engine::Color GetAmbientColor(const std::optional<engine::Color>& setterAmbientColor) {
    return setterAmbientColor ? *setterAmbientColor : DefaultAmbientColor;
  }
  template <class Setter>
  static engine::Color GetAmbientColor(const Setter* setter) {
    return setter ? engine::Color(setter->AmbientColor) : DefaultAmbientColor;
  }
};

}  // namespace Ludra
