#pragma once
// The game's simple message popup (title, text, one OK button) and the factory that makes it
// once through the game popup manager.
#include <functional>
#include <string>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

enum class ButtonFrameType : int32_t { Normal = 0, Positive = 1, Negative = 2 };

class LudraSimplePopupBase : public LudraPopupBase {
 public:
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Text> _okButtonText;
  engine::Ref<LudraButton> _okButton;

  void SetTitleText(const std::string& text) { SetTextOf(_titleText, text); }
  void SetText(const std::string& text) { SetTextOf(_text, text); }
  void SetOkButtonText(const std::string& text) { SetTextOf(_okButtonText, text); }
  void SetOkButtonFrameType(ButtonFrameType type) { _okButtonFrameType = type; }
  ButtonFrameType OkButtonFrameType() const { return _okButtonFrameType; }
  const std::string& TitleText() const;
  const std::string& Text() const;
  const std::string& OkButtonText() const;

 protected:
  void OnInitializeBegin() override;

 private:
  static void SetTextOf(engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* p = t.get()) p->SetText(text);
  }
  ButtonFrameType _okButtonFrameType = ButtonFrameType::Normal;
};

class LudraSimplePopup : public LudraSimplePopupBase {
 public:
  static constexpr const char* kPrefabPath = "LudraSimplePopup";
};

struct SimplePopupFactory {
  // Made once (it is destroyed when closed); `prepared` fills it before it opens.
  static LudraSimplePopup* Create(std::function<void(LudraSimplePopup*)> prepared);
};

// Registers the "LudraSimplePopup" tree.
void RegisterSimplePopupTemplate();

}  // namespace Ludra
