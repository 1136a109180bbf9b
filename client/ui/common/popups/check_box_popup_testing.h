#pragma once
// For tests: a memory key store for the local save and a check-box popup template with its yes
// and no buttons and its toggle, as the material warnings' tests use them.
#include <memory>

#include "client/ui/common/popups/check_box_popup.h"
#include "client/ui/framework/ui_framework_test_util.h"
#include "sdk/keystore/keystore.h"

namespace Ludra::testing_support {

inline void UseTestCheckBoxPopup() {
  using engine::testing::MakeButton;
  sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  Zel::UI::testing::RegisterGamePopupTemplate<CheckBoxPopup>(CheckBoxPopup::PrefabPath(), [](CheckBoxPopup* p) {
    auto* inner = p->_innerCanvasGroup->transform();
    p->_yesButton = MakeButton<LudraButton>("YesButton", inner, {-100, -100}, {120, 60});
    p->_noButton = MakeButton<LudraButton>("NoButton", inner, {100, -100}, {120, 60});
    p->_notShowToggle = MakeButton<Zel::UI::ToggleUI::Zel_Toggle>("NotShowToggle", inner, {0, 0}, {60, 60});
  });
}

}  // namespace Ludra::testing_support
