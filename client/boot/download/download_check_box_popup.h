#pragma once
// A confirmation that states a download size and carries a check box for automatic download.
// While the box is ticked (the saved popup setting), a gauge counts one second down and the popup
// then closes by itself, through the same path as the caller's close.
#include <cstdint>
#include <functional>
#include <string>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Ludra {

class DownloadCheckBoxPopup : public LudraPopupBase {
 public:
  static constexpr const char* TemplatePath = "DownloadCheckBoxPopup";
  static constexpr float kAutoCloseSeconds = 1.0f;

  engine::Ref<engine::Text> titleText, text, yesButtonText, checkBoxText, checkText;
  engine::Ref<LudraButton> yesButton;
  engine::Ref<engine::Image> yesButtonImage;
  engine::Ref<engine::Toggle> checkToggle;
  // The one-second countdown, 0 to 1 (a filled image).
  engine::Ref<engine::Image> gaugeView;
  float timer = 0;
  std::function<void()> OnYesButtonClickedListener;
  std::function<void(bool)> OnToggleValueChangedListener;
  std::function<void()> OnCloseButtonClickedListener;

  void SetTitleText(const std::string& value);
  void SetText(const std::string& value);
  // The body as "DownloadSizeCheckboxPopupText" with the size in megabytes.
  void SetText(int64_t size);
  void SetYesButtonText(const std::string& value);
  void SetCheckBoxText(const std::string& value);
  void SetYesButtonFrameType(ButtonFrameType frameType);
  void SetToggleValue(bool isOn);
  bool IsToggleOn() const;
  // The caller's close listener, then the popup closes as every popup does.
  void Close() override;

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;
  // The sprite the yes button's frame was given (the headless engine draws no atlas).
  const std::string& YesButtonSpriteName() const { return yesButtonSpriteName_; }

 protected:
  void OnInitializeBegin() override;
  void OnFinalize() override;

 private:
  void OnYesButtonClicked();
  void OnToggleValueChanged(bool isOn);
  void SetGauge(float value);
  std::string yesButtonSpriteName_;
  int64_t yesClickToken_ = 0;
};

void RegisterDownloadCheckBoxPopupTemplate();

}  // namespace Ludra
