/*
 * Builds the message boxes, wires their clicks and runs the two commands that put a small one on
 * screen. The templates registered at the end give a popup its parts. OnAwake then attaches the
 * click handlers and resets the popup to a single OK button, after which SetOkButton or
 * SetYesNoButton stores the caller's actions. A click runs the stored action and then, unless told
 * otherwise, closes the popup if it still exists. The commands are coroutines that wait on a
 * completion flag set by the popup's destroyed action.
 */
#include "client/screens/common/popup/simple_popups.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popup_builder.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace Ludra::Popups {
namespace {

// NoButtonText returns a reference, so a popup without that label needs a string that outlives the
// call.
const std::string kEmpty;

using PopupLayout::BuildFrame;
using PopupLayout::MakeButton;
using PopupLayout::MakeRect;
using PopupLayout::MakeText;

// Only the frame height varies. The other parts keep the defaults of SimplePopupLayout, so a popup
// 700 high still has its title at y 120 and its buttons at y -110.
template <class T>
engine::GameObject* BuildSimple(const std::string& path, float height) {
  SimplePopupLayout layout;
  layout.height = height;
  return BuildSimplePopupTemplate<T>(path, layout);
}

template <class T>
engine::GameObject* BuildAutoClose(const std::string& path) {
  T* popup = nullptr;
  engine::Transform* inner = nullptr;
  engine::GameObject* root = BuildFrame<T>(path, 500, true, popup, inner);
  // No OK or No button is built here either, so this template adds no button of its own.
  popup->SetCloseButtonActive(false);
  popup->_titleText = MakeText("TitleText", inner, {0, 60}, {500, 40});
  popup->_text = MakeText("Text", inner, {0, -20}, {500, 120});
  return root;
}

// Changes the width and reads the height back: a button of 197.4 by 60 set to the large width
// becomes 504 by 60.
void SetButtonWidth(LudraButton* b, float width) {
  if (!b) return;
  engine::RectTransform* r = b->rectTransform();
  r->SetSizeDelta({width, r->sizeDelta().y});
}

}  // namespace

bool LudraSimplePopupBase::IsOkButtonShown() const { return _okButton && _okButton->gameObject()->activeSelf(); }
bool LudraSimplePopupBase::IsNoButtonShown() const { return _noButton && _noButton->gameObject()->activeSelf(); }

// The copy constructor takes over the original's references, and this redirects the two that this
// class adds to the clone's own parts. A new reference field needs a line in both places.
void LudraSimplePopupBase::RemapReferences(const engine::CloneMap& map) {
  Ludra::LudraSimplePopup::RemapReferences(map);
  map.Remap(_noButton);
  map.Remap(_noButtonText);
}

void LudraSimplePopupBase::OnInitializeBegin() {
  // The framework's simple popup closes on OK by itself; here the click handlers decide.
  LudraPopupBase::OnInitializeBegin();
}

void LudraSimplePopupBase::OnAwake() {
  Ludra::LudraSimplePopup::OnAwake();
  // The handlers hold a Ref instead of a raw pointer and test it on each click, so a click that
  // outlasts the popup does nothing.
  engine::Ref<LudraSimplePopupBase> self = this;
  if (_okButton)
    okToken_ = _okButton->AddClickListener([self] {
      if (self) self->OnOkButtonClicked();
    });
  if (_noButton)
    noToken_ = _noButton->AddClickListener([self] {
      if (self) self->OnNoButtonClicked();
    });
  // The popup starts with one button, the localised OK label and no action. Labels and actions set
  // before OnAwake are replaced here.
  SetOkButton(nullptr, std::nullopt);
}

// A token of 0 means no listener is attached, so zeroing both makes a repeated call skip the
// removal.
void LudraSimplePopupBase::OnFinalize() {
  if (_okButton && okToken_) _okButton->RemoveClickListener(okToken_);
  if (_noButton && noToken_) _noButton->RemoveClickListener(noToken_);
  okToken_ = noToken_ = 0;
  Ludra::LudraSimplePopup::OnFinalize();
}

void LudraSimplePopupBase::OnOpenBefore() {
  Ludra::LudraSimplePopup::OnOpenBefore();
  std::string body = LoggedBody();
  // Line breaks in the body become spaces, so "A\nB" is logged as "A B". The search may resume at
  // the same position because the replaced character no longer matches.
  std::string::size_type at = 0;
  while ((at = body.find('\n', at)) != std::string::npos) body[at] = ' ';
  // Only the body is withheld; the title is logged for a sensitive popup too.
  if (_isSensitive) body.clear();
  LudraLoggerManager::LogAutoFormat(engine::LogType::Log, this, "OnOpenBefore",
                                    "Simple Popup Title:" + LoggedTitle() + " Body:" + body);
}

void LudraSimplePopupBase::SetOkButton(std::function<void()> onClickListener, std::optional<std::string> buttonText) {
  SetOkButtonText(buttonText ? *buttonText : Localization::Get(kOkKey));
  if (_okButton) _okButton->gameObject()->SetActive(true);
  if (_noButton) _noButton->gameObject()->SetActive(false);
  // Replaces the earlier action. With nullptr the button has no action, and a click still closes
  // the popup by default.
  _onOkButtonClickedListener = std::move(onClickListener);
}

// Yes reuses the OK button with its label and action slot, so a click on Yes arrives in
// OnOkButtonClicked, and the OK width setters size the Yes button.
void LudraSimplePopupBase::SetYesNoButton(std::function<void()> onClickYesListener, std::function<void()> onClickNoListener,
                                          std::optional<std::string> yesBtnText, std::optional<std::string> noBtnText) {
  SetOkButtonText(yesBtnText ? *yesBtnText : Localization::Get(kYesKey));
  SetNoButtonText(noBtnText ? *noBtnText : Localization::Get(kNoKey));
  if (_okButton) _okButton->gameObject()->SetActive(true);
  if (_noButton) _noButton->gameObject()->SetActive(true);
  _onOkButtonClickedListener = std::move(onClickYesListener);
  _onNoButtonClickedListener = std::move(onClickNoListener);
}

void LudraSimplePopupBase::SetOkButtonActive(bool v) {
  if (_okButton) _okButton->gameObject()->SetActive(v);
}

void LudraSimplePopupBase::SetOkButtonLargeWidthEnabled(bool large) {
  SetButtonWidth(_okButton.get(), large ? Large_Width : Normal_Width);
}

void LudraSimplePopupBase::SetNoButtonText(const std::string& text) {
  if (_noButtonText) _noButtonText->SetText(text);
}

const std::string& LudraSimplePopupBase::NoButtonText() const { return _noButtonText ? _noButtonText->text() : kEmpty; }

void LudraSimplePopupBase::OnOkButtonClicked() {
  engine::Ref<LudraSimplePopupBase> self = this;
  Zel::Common::SafeCall(_onOkButtonClickedListener);
  // The action may have destroyed this popup. `self` is then null and must be tested first, before
  // the member flag is read or Close is called.
  if (self && _isCloseWhenButtonClicked) Close();
}

void LudraSimplePopupBase::OnNoButtonClicked() {
  engine::Ref<LudraSimplePopupBase> self = this;
  Zel::Common::SafeCall(_onNoButtonClickedListener);
  if (self && _isCloseWhenButtonClicked) Close();
}

void LudraSimplePopup::SetTextRectSizeOption(float x, float y) {
  if (_text) _text->rectTransform()->SetSizeDelta({x, y});
}
void LudraSimplePopup::SetTextFontSize(float size) {
  // The cast drops the fraction: 24.9 becomes 24.
  if (_text) _text->SetFontSize(static_cast<int>(size));
}
void LudraSimplePopup::SetTextLineSpacing(float spacing) {
  if (_text) _text->SetLineSpacing(spacing);
}
void LudraSimplePopup::SetOkButtonWidth(float width) { SetButtonWidth(_okButton.get(), width); }
void LudraSimplePopup::SetNoButtonWidth(float width) { SetButtonWidth(_noButton.get(), width); }
void LudraSimplePopup::DescriptionChangeOverflowMode() {
  if (_text) {
    _text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  }
}

void LudraSimpleDynamicFontPopup::SetText(const std::string& text) {
  if (engine::Text* t = _text.get()) {
    // The sample is put into the real text part so that it is measured with that part's own font
    // and size. If it measures 480, the area becomes 488 wide; the height is kept.
    t->SetText(kWidthSample);
    engine::RectTransform* r = t->rectTransform();
    r->SetSizeDelta({t->preferredWidth() + MessageAddWidth, r->sizeDelta().y});
  }
  // Must come last, since it replaces the sample that is still in the text part.
  LudraSimplePopupBase::SetText(text);
}

engine::Steps SimplePopupSCommand::Execute(std::function<void()> openEvent) {
  // The popup's callback and the wait below share this flag by pointer, so it stays valid for them
  // even if the command goes first. Resetting it lets the command run again.
  std::shared_ptr<bool> complete = complete_;
  *complete = false;
  LudraSimplePopup* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
  if (!popup) {
    // With no popup there is no destroyed action to call the listener, so it is called here.
    Zel::Common::SafeCall(OnPopupClosedListener);
    if (IsForceEndWhenDestroyed) SetIsForceEnd(true);
    co_return;
  }
  if (openEvent) popup->openedEvent.Add(openEvent);
  popup->SetTitleText(Title);
  popup->SetText(Text);
  popup->SetOkButton(OnOkButtonClickedListener, OkButtonText);
  popup->SetOkButtonFrameType(OkButtonFrameType);
  // Set before Open, so that a popup that goes away early still reports it. The listener runs
  // before the flag is raised, so its effects are in place when the wait ends. It is a copy:
  // changing OnPopupClosedListener later does not affect this popup.
  popup->SetDestroyedAction([closed = OnPopupClosedListener, complete] {
    Zel::Common::SafeCall(closed);
    *complete = true;
  });
  popup->Open();
  engine::WaitUntil done{[complete] { return *complete; }};
  co_yield done;
  // Reads a member after the wait, so the command must live until its popup is gone.
  if (IsForceEndWhenDestroyed) SetIsForceEnd(true);
}

std::string InputErrorPopupCommand::TextKeyOf(int32_t error) {
  if (error == 43) return "InputIncludeNgWord";
  if (error == 502 || error == 2000) return "InputSpeceOnly";
  return "InputErrorCanNotUse";
}

engine::Steps InputErrorPopupCommand::Execute(std::function<void()> openEvent) {
  std::shared_ptr<bool> complete = complete_;
  *complete = false;
  // These codes repeat those in TextKeyOf; change both together. Another code, such as 7, is
  // logged but still gets a popup with the generic text.
  if (Error != 43 && Error != 502 && Error != 2000)
    Zel::Common::DebugLog::LogError(std::string(kTypeError) + ": " + std::to_string(Error));
  LudraSimplePopup* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
  if (!popup) co_return;
  if (openEvent) popup->openedEvent.Add(openEvent);
  popup->SetTitleText(Localization::Get("InputError"));
  popup->SetText(Localization::Get(TextKeyOf(Error)));
  // OK has no action of its own; completion comes from the destroyed action, however the popup
  // ends.
  popup->SetOkButton(nullptr, Localization::Get("ConfirmText"));
  popup->SetOkButtonFrameType(FrameType::Positive);
  popup->SetDepthPriority(DepthPriority::Front);
  popup->SetDestroyedAction([complete] { *complete = true; });
  popup->Open();
  engine::WaitUntil done{[complete] { return *complete; }};
  co_yield done;
}

// Each constant serves both as the registration key and as the path passed to the builder, so the
// two must match. S, M and L differ only in frame height: 500, 600 and 700.
void RegisterCommonPopupTemplates() {
  using C = CommonPopupUtility;
  engine::Templates::Register(C::kSimplePopupS, [] { return BuildSimple<LudraSimplePopup>(C::kSimplePopupS, 500); });
  engine::Templates::Register(C::kSimplePopupM, [] { return BuildSimple<LudraSimplePopup>(C::kSimplePopupM, 600); });
  engine::Templates::Register(C::kSimplePopupL, [] { return BuildSimple<LudraSimplePopup>(C::kSimplePopupL, 700); });
  engine::Templates::Register(C::kSimpleDynamicFontPopupM,
                              [] { return BuildSimple<LudraSimpleDynamicFontPopup>(C::kSimpleDynamicFontPopupM, 600); });
  engine::Templates::Register(C::kAutoClosePopupM, [] { return BuildAutoClose<LudraAutoClosePopup>(C::kAutoClosePopupM); });
  engine::Templates::Register(C::kAutoCloseDynamicFontPopupM,
                              [] { return BuildAutoClose<LudraAutoCloseDynamicFontPopup>(C::kAutoCloseDynamicFontPopupM); });
}

}  // namespace Ludra::Popups
