#pragma once
// The skill strengthen popup's material choice and its preview: the S, M and L skill upgrade
// materials with the player's owned counts, the use counts chosen, and the level, gauge and money
// those counts would give. The preview is the client's estimate; the server's answer decides.
// A choice that would pass the skill's current level cap is taken back on the material that
// caused it; once the cap is reached, the number of items that reached it is the most allowed
// until a removal brings the level below the cap again.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "client/data/master/tables/unit.records.h"
#include "client/data/user/battle_unit_models.h"
#include "client/net/messages/inventory.records.h"

namespace Ludra {

// What the preview needs of the skill.
struct SkillStrengthenSkillState {
  int32_t SkillLevel = 0;
  int32_t CurrentExp = 0;
  float ExpRate = 0.0f;
  int32_t CurrentLevelMax = 0;
  static SkillStrengthenSkillState Of(const SkillInfoModel& skill);
};

struct SkillStrengthenPreview {
  int32_t Exp = 0;  // the exp the chosen items give
  int32_t AfterLevel = 0;
  int32_t AfterLevelMax = 0;
  float CurrentRate = 0.0f;  // the gauge's current bar
  float RiseRate = 0.0f;     // the gauge's rise bar
  int32_t Money = 0;
  bool ShowAfterLevel = false;
  bool OkInteractable = false;
  bool MoneyCaution = false;  // the money text in the shortage colour
};

class SkillStrengthenMaterialSelection {
 public:
  static constexpr int32_t MaterialType = 0;
  static constexpr int32_t NoCapReached = std::numeric_limits<int32_t>::max();

  // Reads the materials of type 0 (a row of a size other than 1..3 is skipped, logged) and the
  // player's owned counts; the preview starts at no items.
  explicit SkillStrengthenMaterialSelection(const SkillStrengthenSkillState& skill);

  // The material of size 1 (S), 2 (M) or 3 (L); 0 when the table has none.
  int32_t MaterialId(int32_t size) const;
  int32_t HaveCount(int32_t size) const;
  int32_t UseCount(int32_t size) const;
  // One more or one fewer item of the material; false when refused (not owned, none chosen, the
  // level cap passed or already reached), the counts and the preview then unchanged.
  bool Add(int32_t materialId);
  bool Remove(int32_t materialId);

  const SkillStrengthenPreview& Preview() const { return preview_; }
  int32_t GetUseMoney() const;
  // One entry for each of S, M, L with items chosen, in that order.
  std::vector<UnitSkillUpgradeMaterialInfo> GetUseUpgradeMaterialInfo() const;
  int32_t UseUpgradeItemCount() const { return useUpgradeItemCount_; }
  // The pieces of a skill upgrade material the player owns (0 when none).
  static int32_t GetHaveMaterialCount(int32_t materialId);
  // The id of the first row of that size (0 when none).
  static int32_t GetMaterialId(const std::vector<MasterUnitSkillUpgradeMaterial>& rows, int32_t size);

 private:
  int32_t SizeIndexOf(int32_t materialId) const;
  // Runs after a use count changed; false when the change was taken back.
  bool OnClickCount(int32_t materialId);
  void UpdatePreview(int32_t exp);

  SkillStrengthenSkillState skill_;
  std::array<std::shared_ptr<const MasterUnitSkillUpgradeMaterial>, 3> rows_{};
  std::array<int32_t, 3> have_{};
  std::array<int32_t, 3> use_{};
  int32_t useUpgradeItemCount_ = NoCapReached;
  SkillStrengthenPreview preview_;
};

}  // namespace Ludra
