#pragma once
// The battle HUD's unit furniture behind the units' furniture interfaces: the HP/SP gauge (the
// world-raid boss's screen gauge for the boss), the status icon grid, the target cursor, the
// text and number pop-up layer and the command target arrow, each made from the HUD's template
// under the unit's parent. The pieces this factory does not make (the count-skill counters, the
// barrier and provocation effects) come from the factory it is given.
#include <memory>

#include "client/battle/presentation/units/unit_furniture.h"

namespace Ludra {

class HudUnitFurnitureFactory : public IUnitFurnitureFactory {
 public:
  // `rest` makes the pieces that are not the HUD's (none: those pieces are not made). The HUD's
  // templates are registered here when they are not yet.
  explicit HudUnitFurnitureFactory(std::shared_ptr<IUnitFurnitureFactory> rest);

  std::shared_ptr<IInGameHpSpGauge> CreateHpSpGauge(engine::Transform* parent, const std::string& owner,
                                                    bool worldRaidBoss) override;
  std::string HpSpGaugeTemplate(bool worldRaidBoss) const override;
  std::shared_ptr<IUnitStatusIconGroup> CreateStatusIconGroup(engine::Transform* parent, const std::string& owner) override;
  std::shared_ptr<IInGameTargetCursor> CreateTargetCursor(engine::Transform* parent, const std::string& owner) override;
  std::shared_ptr<IUnitEffectText> CreateUnitEffectText(engine::Transform* parent, const std::string& owner) override;
  std::shared_ptr<IInGameCommandTargetArrow> CreateCommandTargetArrow(engine::Transform* parent,
                                                                      const std::string& owner) override;
  std::shared_ptr<ICountSkillUiGroup> CreateCountSkillGroup(engine::Transform* parent, const std::string& owner) override;
  std::shared_ptr<IUnitBarrierEffect> CreateBarrierEffect(engine::Transform* parent, const std::string& owner) override;
  std::shared_ptr<IUnitProvocationEffect> CreateProvocationEffect(engine::Transform* parent, const std::string& owner) override;

 private:
  std::shared_ptr<IUnitFurnitureFactory> rest_;
};

}  // namespace Ludra
