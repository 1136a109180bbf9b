#pragma once
// The solo continue offer: the price in stones, the player's stones (in the caution colour while
// they fall short) and the two buttons. The back key does nothing on it: the player has to
// choose.
#include <cstdint>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "engine/ui/text.h"

namespace Ludra {

class LudraButton;

class InGameContinuePopup : public LudraPopupBase {
 public:
  static constexpr const char* kResourceName = "InGameContinuePopup";
  static constexpr const char* kMainTextKey = "InGameContinuePopupText";

  engine::Ref<engine::Text> _mainText, _useCountText, _cristalCountText;
  engine::Ref<LudraButton> RetireButton, ContinueButton;

  void SetText(int64_t requiredCount, int64_t currentCount);
  void RemapReferences(const engine::CloneMap& map) override;
  static void RegisterTemplate();

 protected:
  void OnOpenBefore() override;
};

}  // namespace Ludra
