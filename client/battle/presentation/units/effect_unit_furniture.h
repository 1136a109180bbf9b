#pragma once
// The unit effects behind the units' furniture interfaces: the count-skill counters (the effects'
// group template under the unit's tracking object), the barrier (`BarrierEffectPresenter` with
// its view on a child "BarrierEffect" of the unit, bound to the unit and to whether it still takes
// part in directions) and the provocation trail (a child "ProvocationEffect"). The engine owns the
// effects; the pieces handed out reach them through engine references, so a piece whose object
// has gone with its unit ends at once. The HUD's pieces come from the factory it is given.
#include <memory>

#include "client/battle/presentation/units/unit_furniture.h"

namespace Ludra {

class EffectUnitFurnitureFactory : public IUnitFurnitureFactory {
 public:
  // `rest` makes the gauge, icons, cursor, pop-up layer and arrow (none: those are not made). The
  // effects' templates are registered here when they are not yet.
  explicit EffectUnitFurnitureFactory(std::shared_ptr<IUnitFurnitureFactory> rest);

  std::shared_ptr<IInGameHpSpGauge> CreateHpSpGauge(engine::Transform* parent, const std::string& owner,
                                                    bool worldRaidBoss) override {
    return rest_ ? rest_->CreateHpSpGauge(parent, owner, worldRaidBoss) : nullptr;
  }
  std::string HpSpGaugeTemplate(bool worldRaidBoss) const override {
    return rest_ ? rest_->HpSpGaugeTemplate(worldRaidBoss) : std::string();
  }
  std::shared_ptr<IUnitStatusIconGroup> CreateStatusIconGroup(engine::Transform* parent, const std::string& owner) override {
    return rest_ ? rest_->CreateStatusIconGroup(parent, owner) : nullptr;
  }
  std::shared_ptr<IInGameTargetCursor> CreateTargetCursor(engine::Transform* parent, const std::string& owner) override {
    return rest_ ? rest_->CreateTargetCursor(parent, owner) : nullptr;
  }
  std::shared_ptr<IUnitEffectText> CreateUnitEffectText(engine::Transform* parent, const std::string& owner) override {
    return rest_ ? rest_->CreateUnitEffectText(parent, owner) : nullptr;
  }
  std::shared_ptr<IInGameCommandTargetArrow> CreateCommandTargetArrow(engine::Transform* parent,
                                                                      const std::string& owner) override {
    return rest_ ? rest_->CreateCommandTargetArrow(parent, owner) : nullptr;
  }
  std::shared_ptr<ICountSkillUiGroup> CreateCountSkillGroup(engine::Transform* parent, const std::string& owner) override;
  std::shared_ptr<IUnitBarrierEffect> CreateBarrierEffect(engine::Transform* unit, const std::string& owner) override;
  std::shared_ptr<IUnitProvocationEffect> CreateProvocationEffect(engine::Transform* unit, const std::string& owner) override;

 private:
  std::shared_ptr<IUnitFurnitureFactory> rest_;
};

}  // namespace Ludra
