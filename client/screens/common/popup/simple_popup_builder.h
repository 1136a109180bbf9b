#pragma once
// The built-in template of an OK / No simple popup: its frame, title, text and both buttons, for
// every popup that derives from the simple-popup base. Sizes differ by popup; the parts are the same.
#include <string>

#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/popup_layout.h"

namespace Ludra::Popups {

struct SimplePopupLayout {
  float height = 500;
  float titleY = 120;
  float textY = 20;
  float textHeight = 120;
  float buttonY = -110;
};

template <class T>
engine::GameObject* BuildSimplePopupTemplate(const std::string& path, const SimplePopupLayout& layout) {
  using namespace PopupLayout;
  T* popup = nullptr;
  engine::Transform* inner = nullptr;
  engine::GameObject* root = BuildFrame<T>(path, layout.height, true, popup, inner);
  const float width = LudraSimplePopupBase::Normal_Width;
  popup->_titleText = MakeText("TitleText", inner, {0, layout.titleY}, {500, 40});
  popup->_text = MakeText("Text", inner, {0, layout.textY}, {500, layout.textHeight});
  popup->_okButton = MakeButton("OkButton", inner, {120, layout.buttonY}, {width, 60});
  popup->_okButtonText = MakeText("Text", popup->_okButton->transform(), {}, {width, 60});
  popup->_noButton = MakeButton("NoButton", inner, {-120, layout.buttonY}, {width, 60});
  popup->_noButtonText = MakeText("Text", popup->_noButton->transform(), {}, {width, 60});
  return root;
}

}  // namespace Ludra::Popups
