/*
 * Shows the price of a continue next to the player's stones and offers two buttons.
 * RegisterTemplate() builds the widgets, RemapReferences() carries the references over to a copy,
 * and SetText() fills in the numbers, again if they change while the popup is open. No tap
 * handling happens here: the buttons are public for the caller to listen to.
 */
#include "client/battle/hud/periphery/in_game_continue_popup.h"

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/string_format.h"
#include "client/ui/common/ui_color_const.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace Ludra {

// A copy has to point at its own widgets, not at those it was cloned from. A new widget reference
// needs a line here too.
void InGameContinuePopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_mainText);
  map.Remap(_useCountText);
  map.Remap(_cristalCountText);
  map.Remap(RetireButton);
  map.Remap(ContinueButton);
}

void InGameContinuePopup::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  // Set after the base class's hook, so nothing done there can switch the back key on again.
  SetAndroidBack(false);
}

void InGameContinuePopup::SetText(int64_t requiredCount, int64_t currentCount) {
  if (_mainText) {
    std::string text = Localization::Get(kMainTextKey);
    try {
      // A price of 10 turns "Continue for {0} stones?" into "Continue for 10 stones?". If
      // formatting throws, the assignment does not happen and the raw text is shown.
      text = Zel::Common::StringFormatUtility::Fmt(text, {requiredCount});
    } catch (const Zel::Common::FormatException&) {
      engine::Debug::LogError(std::string("the text of ") + kMainTextKey + " does not fit the price");
    }
    _mainText->SetText(text);
  }
  if (_useCountText) _useCountText->SetText(Zel::Common::StringUtility::Get3digitSeparatorString(requiredCount));
  if (_cristalCountText) {
    _cristalCountText->SetText(Zel::Common::StringUtility::Get3digitSeparatorString(currentCount));
    // Having exactly the price is enough: 10 of 10 is normal, 3 of 10 is caution.
    _cristalCountText->SetColor(currentCount < requiredCount ? UIColorConst::TextColorCaution : UIColorConst::TextColorMainColor);
  }
}

void InGameContinuePopup::RegisterTemplate() {
  engine::Templates::Register(kResourceName, [] {
    using namespace PopupLayout;
    InGameContinuePopup* p = nullptr;
    engine::Transform* in = nullptr;
    // BuildFrame() sets both p and in, so the widgets can be made only after it.
    engine::GameObject* root = BuildFrame(kResourceName, 600, false, p, in);
    p->_mainText = MakeText("_mainText", in, {0, 130}, {500, 120});
    p->_useCountText = MakeText("_useCountText", in, {120, 30}, {200, 40});
    p->_cristalCountText = MakeText("_cristalCountText", in, {120, -20}, {200, 40});
    p->RetireButton = MakeButton("RetireButton", in, {-120, -150}, {220, 60});
    MakeText("Text", p->RetireButton->transform(), {}, {220, 60})->SetText(Localization::Get("InGameContinuePopupRetireButton"));
    p->ContinueButton = MakeButton("ContinueButton", in, {120, -150}, {220, 60});
    MakeText("Text", p->ContinueButton->transform(), {}, {220, 60})
        ->SetText(Localization::Get("InGameContinuePopupContinueButton"));
    return root;
  });
}

}  // namespace Ludra
