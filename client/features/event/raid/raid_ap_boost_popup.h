#pragma once
// The AP boost popup ("RaidEventAPBoostPopup"), opened by the raid top's battle button: the AP
// (1 to 6) the next raid battle spends, starting from the last chosen. OK with too few AP opens
// the AP recovery popup (a finished recovery closes it and this popup); otherwise the cost is
// stored and, once the popup is gone, the party selection opens for the raid episode.
#include <array>
#include <cstdint>
#include <string>

#include "client/features/event/raid/raid_event_top_rules.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

class RaidEventAPBoostPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "RaidEventAPBoostPopup";
  static constexpr const char* RecoveryPopupPath = "AttackPointRecoveryPopup";
  static constexpr int32_t RaidEpisodeId = 10101101;  // the player's raid episode record
  static constexpr const char* CostTextKey = "RaidEventAPBoostPopupCostText";
  static constexpr const char* DamageTextKey = "RaidEventAPBoostPopupDamageText";
  static constexpr float IconPopFromScale = 0.3f, IconPopDuration = 0.15f, _animDelayTime = 0.01f;

  RaidEventAPBoostPopup() = default;
  RaidEventAPBoostPopup(const RaidEventAPBoostPopup& o)
      : LudraPopupBase(o), _okButton(o._okButton), _resetButton(o._resetButton), _maxButton(o._maxButton),
        _addCostButton(o._addCostButton), _removeCostButton(o._removeCostButton), costImages(o.costImages),
        _costText(o._costText), _damageText(o._damageText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _okButton, _resetButton, _maxButton, _addCostButton, _removeCostButton;
  std::array<engine::Ref<LudraImageCustom>, RaidApBoostChoice::MaxCost> costImages;
  engine::Ref<engine::Text> _costText, _damageText;

  // Binds the buttons and shows the stored cost (called once, before the popup opens).
  void Setup();
  void AddCost(int32_t value);
  void OnOk();
  int32_t Cost() const { return choice_.Cost; }
  const RaidApBoostChoice& Choice() const { return choice_; }
  bool IsTransition() const { return isTransition_; }
  // What the popup's recovery path opened (the recovery popup is not always there).
  int32_t RecoveryOpenCount() const { return recoveryOpened_; }
  // How many icon pops have been started.
  int32_t PopCount() const { return popCount_; }

  static void RegisterTemplate();
  // Opens the popup over the current screen.
  static RaidEventAPBoostPopup* OpenOverScreen();
  // The party selection for the raid of the storage: the quest selection is set to a solo raid
  // battle of that raid, then the current screen gives way to the party select.
  static void MoveToPartySelect();

 protected:
  void OnFinalize() override;

 private:
  void ShowCost();
  RaidApBoostChoice choice_;
  int32_t prevCost_ = 0;
  bool isTransition_ = false;
  int32_t recoveryOpened_ = 0;
  int32_t popCount_ = 0;
};

}  // namespace Ludra
