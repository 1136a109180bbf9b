#pragma once
// Small models of the player's items and of reward entries: the owned-item base (id, count, time
// limit), one material model per kind of unit and skill material over its master row, and the
// reward entry that quests, missions and present lists show.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/data/master/tables/unit.records.h"
#include "client/net/messages/inventory.records.h"
#include "client/net/messages/shared.records.h"
#include "engine/hook.h"

namespace Ludra {

class ItemModelBase {
 public:
  virtual ~ItemModelBase() = default;
  virtual ItemType Type() const = 0;
  virtual int32_t Count() const { return count_; }
  virtual void SetCount(int32_t v) { count_ = v; }
  virtual int32_t Id() const { return id_; }
  virtual void SetId(int32_t v) { id_ = v; }
  virtual std::string Description() const = 0;
  virtual std::string Name() const { return ""; }
  virtual bool CanUse() const { return false; }
  // Unix time in seconds at which the item expires; 0 (or below) for none.
  virtual int32_t LimitTime() const { return limitTime_; }
  virtual void SetLimitTime(int32_t v) { limitTime_ = v; }
  virtual bool IsLimitTime() const { return LimitTime() > 0; }
  // Over once less than one second remains (an item expiring now is over).
  virtual bool IsLimitTimeOver() const;

 private:
  int32_t id_ = 0;
  int32_t count_ = 0;
  int32_t limitTime_ = 0;
};

// A material model over its kind's master row, read once on first use. Without a row the name and
// description are empty.
template <class Row, ItemType Kind>
class MaterialModelBase : public ItemModelBase {
 public:
  ItemType Type() const override { return Kind; }
  std::string Name() const override {
    auto row = MasterData();
    return row ? row->name : "";
  }
  std::string Description() const override {
    auto row = MasterData();
    return row ? row->description : "";
  }
  const std::shared_ptr<const Row>& MasterData() const {
    if (!read_) {
      read_ = true;
      row_ = Lookup(Id());
    }
    return row_;
  }

 protected:
  static std::shared_ptr<const Row> Lookup(int32_t id);

 private:
  mutable bool read_ = false;
  mutable std::shared_ptr<const Row> row_;
};

class UnitUpgradeMaterialModel : public MaterialModelBase<MasterUnitUpgradeMaterial, ItemType::UnitUpgradeMaterial> {
 public:
  explicit UnitUpgradeMaterialModel(const UnitUpgradeMaterialInfo& info);
  explicit UnitUpgradeMaterialModel(int32_t id);
  // The record the model was built from; null when built from an id.
  const std::shared_ptr<const UnitUpgradeMaterialInfo>& GetUnitUpgradeMaterialModel() const { return info_; }

 private:
  std::shared_ptr<const UnitUpgradeMaterialInfo> info_;
};

class UnitLimitBreakMaterialModel : public MaterialModelBase<MasterUnitLimitBreakMaterial, ItemType::UnitLimitBreakMaterial> {
 public:
  explicit UnitLimitBreakMaterialModel(const UnitLimitBreakMaterialInfo& info);
  explicit UnitLimitBreakMaterialModel(int32_t id) { SetId(id); }
};

class UnitLimitBreakCrystalModel : public MaterialModelBase<MasterUnitLimitBreakCrystal, ItemType::UnitLimitBreakCrystal> {
 public:
  explicit UnitLimitBreakCrystalModel(const UnitLimitBreakCrystalInfo& info);
  explicit UnitLimitBreakCrystalModel(int32_t id) { SetId(id); }
};

class UnitSkillUpgradeMaterialModel : public MaterialModelBase<MasterUnitSkillUpgradeMaterial, ItemType::SkillUpgradeMaterial> {
 public:
  explicit UnitSkillUpgradeMaterialModel(const UnitSkillUpgradeMaterialInfo& info);
  explicit UnitSkillUpgradeMaterialModel(int32_t id) { SetId(id); }
};

class UnitSkillLimitBreakMaterialModel
    : public MaterialModelBase<MasterUnitSkillLimitBreakMaterial, ItemType::SkillLimitBreakMaterial> {
 public:
  explicit UnitSkillLimitBreakMaterialModel(const UnitSkillLimitBreakMaterialInfo& info);
  explicit UnitSkillLimitBreakMaterialModel(int32_t id) { SetId(id); }
};

// One reward entry: item type, id, count and how it is sent.
class RewardInfoModel {
 public:
  // The item texts and treasure box of an item type and id; the item information utility fills
  // them (until it does, names are empty and the box is 0).
  static engine::Hook<std::string(int32_t, int32_t)>& ItemNameSource();
  static engine::Hook<int32_t(int32_t, int32_t)>& TreasureBoxSource();

  static constexpr int32_t kAchevementItemType = 19;

  RewardInfoModel() = default;
  explicit RewardInfoModel(const RewardInfo& info)
      : ItemType(info.ItemType), ItemId(info.ItemId), Count(info.Count), SendType(info.SendType) {}
  RewardInfoModel(int32_t itemType, int32_t itemId, int32_t count) : ItemType(itemType), ItemId(itemId), Count(count) {}

  int32_t ItemType = 0;
  int32_t ItemId = 0;
  int32_t Count = 0;
  int32_t SendType = 0;
  std::string ItemName() const;
  int32_t TreasureBox() const;
  bool IsAchevementType() const { return ItemType == kAchevementItemType; }
};

}  // namespace Ludra
