#pragma once
// Small game popups beside the message boxes: a yes/no popup with a do-not-show-again box, and
// the popup that shows an ID with share buttons.
#include <functional>
#include <string>

#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/widgets/toggles.h"
#include "engine/ui/text.h"

namespace Ludra {

// The sprite of a popup button's frame.
struct PopupButtonFrameSprites {
  static std::string Name(ButtonFrameType type);
};

class CheckBoxPopup : public LudraPopupBase {
 public:
  static std::string& PrefabPath();

  // Plain texts: they show as soon as they are set, with no font asset to wait for.
  engine::Ref<engine::Text> _checkBoxText, _titleText, _text, _yesButtonText, _noButtontext;
  engine::Ref<LudraButton> _yesButton, _noButton;
  engine::Ref<Zel::UI::ToggleUI::Zel_Toggle> _notShowToggle;

  std::function<void()> OnYesButtonClickedListener;
  std::function<void()> OnNoButtonClickedListener;
  // Runs on every close: after yes, after no and on any other close.
  std::function<void()> OnCloseButtonClickedListener;
  std::function<void(bool)> OnToggleValueChangedListener;

  void SetTitleText(const std::string& text);
  void SetText(const std::string& text);
  void SetCheckBoxText(const std::string& text);
  void SetYesButtonText(const std::string& text);
  void SetNoButtonText(const std::string& text);
  void SetNoButtonFontSize(float size);
  void SetYesButtonFrameType(ButtonFrameType type);
  void SetNoButtonFrameType(ButtonFrameType type);
  void SetToggleValue(bool on);
  bool IsToggleOn() const;

  void Close() override;

 protected:
  void OnAwake() override;
  void OnFinalize() override;

 private:
  void OnYesButtonClicked();
  void OnNoButtonClicked();
  engine::Ref<LudraImageCustom> _yesButtonImage, _noButtonImage;
  int64_t yesToken_ = 0, noToken_ = 0;
};

class IdCopyPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "IdCopyPopup";

  engine::Ref<LudraButton> _okButton, _twitterButton, _lineButton;
  engine::Ref<LudraTextMeshProText> _titleTxt, _description1Txt, _description2Txt;

  const std::string& UserId() const { return userId_; }
  void SetUserId(const std::string& id) { userId_ = id; }
  std::function<void()> OnOkButtonClickedListener;
  // The share buttons hand over the ID and leave the popup open.
  std::function<void(const std::string&)> OnTwitterButtonClickedListener;
  std::function<void(const std::string&)> OnLineButtonClickedListener;

  void SetTitle(const std::string& title);
  void SetDescription(const std::string& description1, const std::string& description2);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnAwake() override;
  void OnFinalize() override;

 private:
  std::string userId_;
  int64_t okToken_ = 0, twitterToken_ = 0, lineToken_ = 0;
};

// The check-box popup's layout under `CheckBoxPopup::PrefabPath()` (title, text, the
// do-not-show-again toggle with its text, yes and no buttons with their frames and texts).
void RegisterCheckBoxPopupTemplate();

// The ID copy popup's layout under `IdCopyPopup::PrefabPath` (title, two descriptions, OK and the
// two share buttons); kept when already registered.
void RegisterIdCopyPopupTemplate();

}  // namespace Ludra
