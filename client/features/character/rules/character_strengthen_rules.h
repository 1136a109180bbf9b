#pragma once
// The strengthen screen's model and its rules over the unit and the chosen materials: which
// panel a unit opens on, the level a selection predicts (never past the current cap: the piece
// that reaches it stays, any further piece is taken back), and stepping through the browsable
// units, which wraps at both ends. Once the last browsable unit reaches its final cap the list
// is empty and the index -1: stepping then does nothing and nothing is stored into the list.
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/screens/screen_presenter_base.h"

namespace Ludra {

enum class CharacterStrengthenViewType : int32_t { Strengthen = 0, LimitBreak = 1 };

class CharacterStrengthenScreenModel : public ScreenModelBase {
 public:
  static constexpr int32_t NoCapCount = INT32_MAX;

  std::shared_ptr<UnitModel> UnitData;
  std::shared_ptr<std::vector<std::shared_ptr<UnitModel>>> UnitList;  // null: no browsing
  int32_t UseUpgradeItemCount = NoCapCount;
  int32_t SuccessStatus = 0;
  bool IsLimitBreakEffect = false;
  CharacterStrengthenViewType TabType = CharacterStrengthenViewType::Strengthen;
  int32_t UnitIndex = 0;

  // The unit on the screen; stored into the list at `UnitIndex` (when that is inside it), and a
  // unit at the highest level of its rarity leaves the list, the index stepping back by one so
  // the next step right lands on the unit that followed.
  void SetUnitInfoModel(std::shared_ptr<UnitModel> dataModel);
  // Adds `addIndex` with wrapping at both ends; false (nothing changes) without units to step to.
  bool StepUnitIndex(int32_t addIndex);
  bool IsArrowVisible() const { return UnitList && UnitList->size() > 1; }
};

// The one piece count, experience and gold of a selection.
struct StrengthenSelection {
  int32_t TotalCount = 0;
  int64_t Exp = 0;
  int64_t Money = 0;
};

struct StrengthenPrediction {
  enum class Kind : int32_t { Refused = 0, Empty = 1, Predicted = 2 };
  Kind Result = Kind::Empty;
  int32_t Level = 0;      // the predicted level
  float Rate = 0;         // the predicted gauge, 1 at the cap
  int64_t RemainExp = 0;  // e - a: what the predicted level still needs
  int32_t UseUpgradeItemCount = CharacterStrengthenScreenModel::NoCapCount;
};

struct CharacterStrengthenRules {
  // LimitBreak when the unit is at its current cap and may still be limit broken.
  static CharacterStrengthenViewType ChoosePanel(const UnitModel& unit);
  // The prediction after a count change. Refused when the total passes the count that reached
  // the cap, or the unit already stands at it; Empty for no pieces.
  static StrengthenPrediction Predict(const UnitModel& unit, const StrengthenSelection& selection, int32_t useUpgradeItemCount);
  // The browsing index after a step: wraps from both ends (and from -1).
  static int32_t WrapIndex(int32_t index, int32_t addIndex, int32_t count);
  // A flick's direction (0 left, 2 right, others) as a step: +1, -1, 0.
  static int32_t FlickStep(int32_t direction);
  // The curve keys of `count` flights: the numbers 0..keyCount-1 shuffled (`RandomUtility`) and
  // taken from the front, so no two flights share one; a flight past keyCount gets keyCount.
  static std::vector<int32_t> BezierRandomKeyNo(int32_t count, int32_t keyCount);
};

}  // namespace Ludra
