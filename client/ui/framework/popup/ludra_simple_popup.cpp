/*
 * Builds the message popup's object tree, registers that builder under the prefab path, and
 * creates the popup through the popup manager under the same path. Initialization then ties the OK
 * button to Close, and the getters read straight from the text components.
 */
#include "client/ui/framework/popup/ludra_simple_popup.h"

#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace Ludra {
namespace {

// The getters return references, so a missing text component needs a string that outlives the
// call.
const std::string kEmpty;

const std::string& TextOf(const engine::Ref<engine::Text>& t) { return t ? t.get()->text() : kEmpty; }

// The popup on a camera canvas: "Contents" (800 x 600) in the common frame without a close
// button, the "Inner" group holding title, text and the OK button.
engine::GameObject* BuildSimplePopup() {
  LudraSimplePopup* popup = nullptr;
  engine::Transform* inner = nullptr;
  // Fills popup and inner, which are null until then; the height of 600 gives a 600 x 400
  // background and a 500 x 300 "Inner".
  engine::GameObject* root = PopupLayout::BuildFrame(LudraSimplePopup::kPrefabPath, 600, false, popup, inner);
  popup->_titleText = PopupLayout::MakeText("TitleText", inner, {0, 120}, {500, 40});
  popup->_text = PopupLayout::MakeText("Text", inner, {0, 20}, {500, 120});
  popup->_okButton = PopupLayout::MakeButton("OkButton", inner, {0, -110}, {200, 60});
  popup->_okButtonText = PopupLayout::MakeText("Text", popup->_okButton->transform(), {}, {200, 60});
  return root;
}

}  // namespace

const std::string& LudraSimplePopupBase::TitleText() const { return TextOf(_titleText); }
const std::string& LudraSimplePopupBase::Text() const { return TextOf(_text); }
const std::string& LudraSimplePopupBase::OkButtonText() const { return TextOf(_okButtonText); }

void LudraSimplePopupBase::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  if (LudraButton* ok = _okButton.get()) {
    // The listener keeps a Ref and checks it at the click, so a click that finds the popup gone
    // does nothing.
    engine::Ref<LudraSimplePopupBase> self = this;
    ok->AddClickListener([self] {
      if (LudraSimplePopupBase* p = self.get()) p->Close();
    });
  }
}

LudraSimplePopup* SimplePopupFactory::Create(std::function<void(LudraSimplePopup*)> prepared) {
  return LudraPopupManager::CreateOncePopup<LudraSimplePopup>(LudraSimplePopup::kPrefabPath, std::move(prepared));
}

void RegisterSimplePopupTemplate() { engine::Templates::Register(LudraSimplePopup::kPrefabPath, BuildSimplePopup); }

}  // namespace Ludra
