#pragma once
// The popup after the player result when the player's level went up: the level before and after
// and what grew with it (stamina maximum, equipment limit), one row each.
#include <cstdint>
#include <functional>
#include <string>

#include "client/core/app/mono_base.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "engine/ui/text.h"

namespace Ludra {

class LudraColorTintButton;

class LevelUpParameterView : public Zel::Common::MonoBase {
 public:
  engine::Ref<engine::Text> _parameterNameText, _beforeValueText, _afterValueText;
  void SetParameter(const std::string& name, int32_t before, int32_t after);
  void RemapReferences(const engine::CloneMap& map) override;
};

class PlayerLevelUpPopup : public LudraPopupBase {
 public:
  engine::Ref<LudraColorTintButton> _button;
  engine::Ref<LevelUpParameterView> _levelUpParameterViewBase;
  engine::Ref<engine::Transform> _levelUpParameterViewRoot;
  engine::Ref<engine::Text> _beforePlayerLevelText, _afterPlayerLevelValueText;
  std::function<void()> OnButtonClickedListener;

  // The levels' texts and one row per parameter, 30 units apart downwards.
  void SetLevelUpParameter(int32_t beforeLevel, int32_t afterLevel);
  void OnButtonClicked();
  void RemapReferences(const engine::CloneMap& map) override;
  // The template at `AssetPathTable::GetPlayerLevelUpPopupPrefab()`.
  static void RegisterTemplate();

 protected:
  engine::Steps OnInitializeOnce() override;
};

}  // namespace Ludra
