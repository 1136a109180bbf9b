/*
 * Drives a yes/no popup with a check box and a popup that offers a user ID for sharing, and
 * registers the template of each. The template functions create the parts and store them in the
 * popup's public references. OnAwake attaches handlers to those parts, and OnFinalize detaches
 * them. The handlers look up the caller's listeners at the moment of the click, so listeners can
 * be set or changed after OnAwake. The text setters skip a part that is absent.
 */
#include "client/screens/common/popups/check_box_popup.h"

#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
// A template because the two popups use different text classes, engine::Text and
// LudraTextMeshProText.
template <class T>
void SetTextSafe(const engine::Ref<T>& t, const std::string& text) {
  if (t) t->SetText(text);
}
}  // namespace

std::string PopupButtonFrameSprites::Name(ButtonFrameType type) {
  switch (type) {
    case ButtonFrameType::Positive: return "common_btn_frame_positive";
    case ButtonFrameType::Negative: return "common_btn_frame_negative";
    // Normal and values without a case of their own get the normal frame.
    default: return "common_btn_frame_normal";
  }
}

// Returns a modifiable reference to one shared string, so a caller can change the path.
// Registration copies it, so a change made afterwards does not move the registered template.
std::string& CheckBoxPopup::PrefabPath() {
  static std::string path = "CheckBoxPopup";
  return path;
}

void CheckBoxPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  if (_yesButton) {
    // The frame setters work on this cached image. Until OnAwake has run it is null, and setting a
    // frame type has no effect.
    _yesButtonImage = _yesButton->GetComponent<LudraImageCustom>();
    yesToken_ = _yesButton->AddClickListener([this] { OnYesButtonClicked(); });
  }
  if (_noButton) {
    _noButtonImage = _noButton->GetComponent<LudraImageCustom>();
    noToken_ = _noButton->AddClickListener([this] { OnNoButtonClicked(); });
  }
  if (_notShowToggle) {
    // Cleared before the listener is attached, so this reset is not reported to the caller as a
    // change.
    _notShowToggle->SetIsOn(false);
    _notShowToggle->AddValueChangedListener([this](bool on) {
      if (OnToggleValueChangedListener) OnToggleValueChangedListener(on);
    });
  }
}

// The listeners capture `this`, so they are detached before the base class finishes the popup.
void CheckBoxPopup::OnFinalize() {
  if (_yesButton) _yesButton->RemoveClickListener(yesToken_);
  if (_noButton) _noButton->RemoveClickListener(noToken_);
  if (_notShowToggle) _notShowToggle->AddValueChangedListener(nullptr);
  LudraPopupBase::OnFinalize();
}

void CheckBoxPopup::SetTitleText(const std::string& text) { SetTextSafe(_titleText, text); }
void CheckBoxPopup::SetText(const std::string& text) { SetTextSafe(_text, text); }
void CheckBoxPopup::SetCheckBoxText(const std::string& text) { SetTextSafe(_checkBoxText, text); }
void CheckBoxPopup::SetYesButtonText(const std::string& text) { SetTextSafe(_yesButtonText, text); }
void CheckBoxPopup::SetNoButtonText(const std::string& text) { SetTextSafe(_noButtontext, text); }
void CheckBoxPopup::SetNoButtonFontSize(float size) {
  // The cast drops the fraction: 20.8 becomes 20.
  if (_noButtontext) _noButtontext->SetFontSize(static_cast<int32_t>(size));
}
void CheckBoxPopup::SetYesButtonFrameType(ButtonFrameType type) {
  if (_yesButtonImage) _yesButtonImage->SetSpriteName(PopupButtonFrameSprites::Name(type));
}
void CheckBoxPopup::SetNoButtonFrameType(ButtonFrameType type) {
  if (_noButtonImage) _noButtonImage->SetSpriteName(PopupButtonFrameSprites::Name(type));
}
void CheckBoxPopup::SetToggleValue(bool on) {
  if (_notShowToggle) _notShowToggle->SetIsOn(on);
}
// A popup without a toggle answers false, the same as an unchecked box.
bool CheckBoxPopup::IsToggleOn() const { return _notShowToggle && _notShowToggle->isOn(); }

// The order on Yes is the Yes listener, then the close listener inside Close, then the actual
// closing. No follows the same pattern.
void CheckBoxPopup::OnYesButtonClicked() {
  if (OnYesButtonClickedListener) OnYesButtonClickedListener();
  Close();
}

void CheckBoxPopup::OnNoButtonClicked() {
  if (OnNoButtonClickedListener) OnNoButtonClickedListener();
  Close();
}

// As an override, this also runs the listener for closes that do not start at one of the two
// buttons. The listener runs first, while the popup is still open.
void CheckBoxPopup::Close() {
  if (OnCloseButtonClickedListener) OnCloseButtonClickedListener();
  LudraPopupBase::Close();
}

void IdCopyPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  if (_okButton)
    okToken_ = _okButton->AddClickListener([this] {
      if (OnOkButtonClickedListener) OnOkButtonClickedListener();
      Close();
    });
  if (_twitterButton)
    twitterToken_ = _twitterButton->AddClickListener([this] {
      // The ID is read at the click, so SetUserId may be called after OnAwake, and the latest ID
      // is the one passed on.
      if (OnTwitterButtonClickedListener) OnTwitterButtonClickedListener(userId_);
    });
  if (_lineButton)
    lineToken_ = _lineButton->AddClickListener([this] {
      if (OnLineButtonClickedListener) OnLineButtonClickedListener(userId_);
    });
}

void IdCopyPopup::OnFinalize() {
  if (_okButton) _okButton->RemoveClickListener(okToken_);
  if (_twitterButton) _twitterButton->RemoveClickListener(twitterToken_);
  if (_lineButton) _lineButton->RemoveClickListener(lineToken_);
  LudraPopupBase::OnFinalize();
}

// Redirects the button and text references to the clone's parts. The loops go over addresses so
// that the members themselves are changed, not copies; a new part must be added to the matching
// list.
void IdCopyPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* b : {&_okButton, &_twitterButton, &_lineButton}) map.Remap(*b);
  for (auto* t : {&_titleTxt, &_description1Txt, &_description2Txt}) map.Remap(*t);
}

void IdCopyPopup::SetTitle(const std::string& title) { SetTextSafe(_titleTxt, title); }
void IdCopyPopup::SetDescription(const std::string& description1, const std::string& description2) {
  SetTextSafe(_description1Txt, description1);
  SetTextSafe(_description2Txt, description2);
}

void RegisterCheckBoxPopupTemplate() {
  // A copy of the path is captured, which keeps the key and the path given to BuildFrame equal
  // even if PrefabPath() is changed later.
  const std::string path = CheckBoxPopup::PrefabPath();
  engine::Templates::Register(path, [path] {
    using namespace PopupLayout;
    CheckBoxPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    // BuildFrame fills in `popup` and `inner`; the parts below are placed under `inner`.
    engine::GameObject* root = BuildFrame<CheckBoxPopup>(path, 640, true, popup, inner);
    // The frames' sprites are set on the buttons' own images.
    auto button = [](const char* name, engine::Transform* parent, engine::Vector2 at) {
      engine::GameObject* g = MakeRect(name, parent, at, {220, 70});
      // OnAwake looks for this image on the button's own object. Without it, the frame type
      // setters would do nothing.
      g->AddComponent<LudraImageCustom>();
      return g->AddComponent<LudraButton>();
    };
    popup->_titleText = MakeText("TitleText", inner, {0, 200}, {500, 50});
    popup->_text = MakeText("Text", inner, {0, 90}, {500, 140});
    engine::GameObject* toggle = MakeRect("NotShowToggle", inner, {-150, -40}, {60, 60});
    toggle->AddComponent<LudraImageCustom>();
    popup->_notShowToggle = toggle->AddComponent<Zel::UI::ToggleUI::Zel_Toggle>();
    popup->_checkBoxText = MakeText("CheckBoxText", inner, {60, -40}, {340, 60});
    popup->_noButton = button("NoButton", inner, {-130, -170});
    popup->_noButtontext = MakeText("Text", popup->_noButton->transform(), {}, {200, 60});
    popup->_yesButton = button("YesButton", inner, {130, -170});
    popup->_yesButtonText = MakeText("Text", popup->_yesButton->transform(), {}, {200, 60});
    return root;
  });
}

void RegisterIdCopyPopupTemplate() {
  // A repeated call leaves the existing template in place.
  if (engine::Templates::Has(IdCopyPopup::PrefabPath)) return;
  engine::Templates::Register(IdCopyPopup::PrefabPath, [] {
    using namespace PopupLayout;
    IdCopyPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<IdCopyPopup>(IdCopyPopup::PrefabPath, 600, true, popup, inner);
    // Captures `inner` by value, so it has to be defined after BuildFrame has set that pointer.
    auto text = [inner](const char* name, engine::Vector2 at) {
      return MakeRect(name, inner, at, {460, 40})->AddComponent<LudraTextMeshProText>();
    };
    popup->_titleTxt = text("Title", {0, 180});
    popup->_description1Txt = text("Description1", {0, 100});
    popup->_description2Txt = text("Description2", {0, 20});
    popup->_twitterButton = MakeButton("TwitterButton", inner, {-120, -80}, {200, 60});
    popup->_lineButton = MakeButton("LineButton", inner, {120, -80}, {200, 60});
    popup->_okButton = MakeButton("OkButton", inner, {0, -180}, {200, 60});
    return root;
  });
}

}  // namespace Ludra
