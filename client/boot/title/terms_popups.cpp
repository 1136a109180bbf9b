/*
 * Builds and runs the title's consent and age questions. Builders lay out each template with its
 * widgets wired, and the popup classes add click listeners on initialising and report a choice
 * through a listener before they close. TermsQuestion picks the terms popup that fits the edition
 * and the list of changed terms, and turns its end into one yes or no. The purchase hook does the
 * same for the age question, where closing without a choice also counts as an answer. The
 * templates have to be registered before a popup is created.
 */
#include "client/boot/title/terms_popups.h"

#include "client/boot/title/popup_layout.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/boot/purchase/ludra_iap_manager.h"
#include "client/boot/wakeup/wake_up_manage_regist.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "sdk/webview/web_view.h"

#include <sstream>

namespace Ludra {
namespace {

using title_layout::MakePopupRoot;
using title_layout::MakeRect;
using title_layout::MakeText;
using title_layout::PopupCloseButton;

// `labelOut` hands back the label for popups that set the caption later; others pass the text in
// and leave it null.
LudraButton* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos, const std::string& label,
                        engine::Text** labelOut = nullptr) {
  engine::GameObject* g = MakeRect(name, parent, pos, {240, 60});
  g->AddComponent<engine::Image>();
  auto* b = g->AddComponent<LudraButton>();
  engine::Text* t = MakeText("Text", g->transform(), {}, {240, 60}, label);
  if (labelOut) *labelOut = t;
  return b;
}

engine::GameObject* BuildTermsPopup() {
  engine::GameObject* root = nullptr;
  engine::Transform* inner = nullptr;
  auto* p = MakePopupRoot<TermsServiceAgreeConfirmPopup>(TermsServiceAgreeConfirmPopup::kPrefabPath, {700, 500}, root, inner,
                                                         PopupCloseButton::Without);
  // This text and the one below have no member in the popup, so what is looked up while the
  // template is built is what the popup shows.
  MakeText("TitleText", inner, {0, 200}, {600, 50}, Localization::Get("TermsServicePopupTitle"));
  MakeText("Text", inner, {0, 90}, {600, 150}, Localization::Get("TermsServicePopupText"));
  p->_termsServiceButton = MakeButton("TermsServiceButton", inner, {0, -30}, Localization::Get("TermsServiceButtonText"));
  p->_disagreeButton = MakeButton("DisagreeButton", inner, {-150, -170}, Localization::Get("TermsServiceDisagree"));
  p->_agreeButton = MakeButton("AgreeButton", inner, {150, -170}, Localization::Get("TermsServiceAgree"));
  return root;
}

engine::GameObject* BuildAgePopup() {
  engine::GameObject* root = nullptr;
  engine::Transform* inner = nullptr;
  // A close button (and so the back key) leaves the question unanswered: the purchase that asked
  // it stops there, as its caller reads a close without a choice.
  auto* p = MakePopupRoot<AgeConfirmPopup>(AgeConfirmPopup::kPrefabPath, {700, 500}, root, inner, PopupCloseButton::With);
  // The texts stay empty here and are filled from their localization keys in OnInitializeBegin.
  p->_titleText = MakeText("TitleText", inner, {0, 210}, {600, 40});
  p->_text = MakeText("Text", inner, {0, 140}, {600, 80});
  p->_lessThan16Text = MakeText("LessThan16Text", inner, {-220, 40}, {200, 60});
  p->_16To19Text = MakeText("16To19Text", inner, {0, 40}, {200, 60});
  p->_over20Text = MakeText("Over20Text", inner, {220, 40}, {200, 60});
  // One variable serves three buttons, so each label has to be stored in its member before the
  // next MakeButton call overwrites it.
  engine::Text* label = nullptr;
  p->_lessThan16Button = MakeButton("LessThan16Button", inner, {-220, -100}, "", &label);
  p->_lessThan16ButtonText = label;
  p->_16To19Button = MakeButton("16To19Button", inner, {0, -100}, "", &label);
  p->_16To19ButtonText = label;
  p->_over20Button = MakeButton("Over20Button", inner, {220, -100}, "", &label);
  p->_over20ButtonText = label;
  return root;
}

// A tick box: a button with the tick image inside it, and its caption beside it.
LudraButton* MakeCheckBox(const std::string& name, engine::Transform* parent, engine::Vector2 pos, const std::string& caption,
                          engine::Ref<engine::Image>& tick, engine::Text** captionOut = nullptr) {
  engine::GameObject* g = MakeRect(name, parent, pos, {48, 48});
  g->AddComponent<engine::Image>();
  auto* b = g->AddComponent<LudraButton>();
  engine::GameObject* t = MakeRect("CheckImage", g->transform(), {}, {40, 40});
  tick = t->AddComponent<engine::Image>();
  // The tick lies over the button, so it must let taps through or a ticked box could not be
  // cleared.
  tick->SetRaycastTarget(false);
  // Hidden means not ticked. This object's active flag is the tick state that the popups read back
  // through Shown.
  t->SetActive(false);
  // The caption hangs under the box's parent, not under the button, so it is no part of the tap
  // area. For a box at x = -300, which ends at -276, the caption is centred at -40 and runs from
  // -260 to 180, a gap of 16.
  engine::Text* text = MakeText("Text", parent, {pos.x + 260, pos.y}, {440, 48}, caption);
  if (captionOut) *captionOut = text;
  return b;
}

// The agree button with a frame image whose sprite tells whether it takes taps.
LudraButton* MakeAgreeButton(engine::Transform* parent, engine::Vector2 pos, engine::Ref<LudraImageCustom>& image,
                             engine::Ref<engine::Text>& label) {
  engine::GameObject* g = MakeRect("AgreeButton", parent, pos, {300, 64});
  // A LudraImageCustom and not a plain Image, because SetAgreeButtonLook swaps the frame by sprite
  // name.
  image = g->AddComponent<LudraImageCustom>();
  auto* b = g->AddComponent<LudraButton>();
  label = MakeText("Text", g->transform(), {}, {300, 64}, Localization::Get("TermsServiceAgree"));
  return b;
}

engine::GameObject* BuildTermsEnPopup() {
  engine::GameObject* root = nullptr;
  engine::Transform* inner = nullptr;
  // With no close button and no button to disagree, the agree button is the only one here that
  // closes the popup.
  auto* p = MakePopupRoot<TermsServiceAgreeConfirmEnPopup>(TermsServiceAgreeConfirmEnPopup::kPrefabPath, {760, 560}, root, inner,
                                                           PopupCloseButton::Without);
  p->_popupTitleText = MakeText("PopupTitleText", inner, {0, 230}, {660, 50}, Localization::Get("TermsServicePopupTitle"));
  MakeText("Text", inner, {0, 150}, {660, 100}, Localization::Get("TermsServicePopupText"));
  p->_termsServiceButton = MakeButton("TermsServiceButton", inner, {-170, 40}, Localization::Get("TermsServiceButtonText"));
  p->_privacyPolicyButton = MakeButton("PrivacyPolicyButton", inner, {170, 40}, Localization::Get("PrivacyPolicyButtonText"));
  p->_agreeTOSCheckButton = MakeCheckBox("AgreeTOSCheckButton", inner, {-300, -50},
                                         Localization::Get("TermsServiceAgreeTOSCheckText"), p->_agreeTOSCheckImage);
  p->_agreePPCheckButton = MakeCheckBox("AgreePPCheckButton", inner, {-300, -110},
                                        Localization::Get("TermsServiceAgreePPCheckText"), p->_agreePPCheckImage);
  p->_agreeButton = MakeAgreeButton(inner, {0, -210}, p->_agreeButtonImage, p->_agreeButtonText);
  return root;
}

engine::GameObject* BuildTermsUpdatedEnPopup() {
  engine::GameObject* root = nullptr;
  engine::Transform* inner = nullptr;
  auto* p = MakePopupRoot<TermsServiceUpdatedAgreeConfirmEnPopup>(TermsServiceUpdatedAgreeConfirmEnPopup::kPrefabPath, {760, 560},
                                                                  root, inner, PopupCloseButton::Without);
  // The title, description, open button, tick caption and caution stay empty until Initialize
  // fills them, since they depend on which terms changed.
  p->_popupTitleText = MakeText("PopupTitleText", inner, {0, 230}, {660, 50});
  p->_headerDescriptionText = MakeText("HeaderDescriptionText", inner, {0, 150}, {660, 100});
  engine::Text* open = nullptr;
  p->_openPopupButton = MakeButton("OpenPopupButton", inner, {0, 40}, "", &open);
  p->_openPopupText = open;
  engine::Text* caption = nullptr;
  p->_agreeCheckButton = MakeCheckBox("AgreeCheckButton", inner, {-300, -60}, "", p->_agreeCheckImage, &caption);
  p->_agreeCheckText = caption;
  p->_footerCautionText = MakeText("FooterCautionText", inner, {0, -130}, {660, 50});
  p->_agreeButton = MakeAgreeButton(inner, {0, -210}, p->_agreeButtonImage, p->_agreeButtonText);
  return root;
}

// Returns a reference so that the getter and the setter of GameEditionSetting work on the same
// value, which is reset with each engine run.
GameEdition& Value() {
  static engine::RunResetValue<GameEdition> edition;
  return *edition;
}

// Reads the object's own active flag, so the answer doesn't depend on whether the popup around it
// is active yet. A missing image counts as not ticked.
bool Shown(const engine::Ref<engine::Image>& image) { return image && image->gameObject()->activeSelf(); }

// Touches the object only when the state really changes.
void Show(engine::Ref<engine::Image>& image, bool shown) {
  if (image && image->gameObject()->activeSelf() != shown) image->gameObject()->SetActive(shown);
}

// The agree button's look: a positive frame in a light text that takes taps, or a plain frame in
// grey that does not.
void SetAgreeButtonLook(LudraButton* button, LudraImageCustom* image, engine::Text* text, bool agreeable) {
  // Button, image and text are checked one by one, so a layout that lacks one still gets the rest
  // of the look.
  if (button) button->SetInteractable(agreeable);
  if (image)
    image->SetSpriteName(
        SpriteNameUtility::GetButtonFrameSpriteName(agreeable ? ButtonFrameType::Positive : ButtonFrameType::Normal));
  // The colours are byte values scaled to the range 0 to 1: 0xF1 / 255 is about 0.945 and 0x80 /
  // 255 about 0.502.
  if (text)
    text->SetColor(agreeable ? engine::Color{1.0f, 0xF1 / 255.0f, 0xD2 / 255.0f, 1.0f}
                             : engine::Color{0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1.0f});
}

// Looks the key up and sets the result; a label that is missing from the layout is skipped.
void SetText(engine::Ref<engine::Text>& t, const char* key) {
  if (engine::Text* p = t.get()) p->SetText(Localization::Get(key));
}

}  // namespace

// The terms and privacy buttons of all the popups here lead through these two calls, so a change
// of page is made in one place.
void LegalPages::OpenTermsOfService() { Popups::ShopSidePopupOpeners::OpenTermsServicePopup(); }
void LegalPages::OpenPrivacyPolicy() { Popups::ShopSidePopupOpeners::OpenPrivacyPolicyPopup(); }

// `prepared` is where the caller sets its listeners, before it opens the popup. The result can be
// null, which TermsQuestion::Open handles.
TermsServiceAgreeConfirmPopup* TermsServiceAgreeConfirmPopup::Create(
    std::function<void(TermsServiceAgreeConfirmPopup*)> prepared) {
  return LudraPopupManager::CreateOncePopup<TermsServiceAgreeConfirmPopup>(kPrefabPath, std::move(prepared));
}

void TermsServiceAgreeConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_termsServiceButton);
  map.Remap(_agreeButton);
  map.Remap(_disagreeButton);
}

// The captured Ref is looked up again on each tap, so a tap that comes after the popup is gone
// does nothing.
void TermsServiceAgreeConfirmPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  engine::Ref<TermsServiceAgreeConfirmPopup> self = this;
  if (LudraButton* b = _termsServiceButton.get()) b->AddClickListener([] { LegalPages::OpenTermsOfService(); });
  if (LudraButton* b = _agreeButton.get())
    b->AddClickListener([self] {
      TermsServiceAgreeConfirmPopup* p = self.get();
      if (!p) return;
      // The listener runs before Close, so the choice is already recorded when the end of the
      // popup is reported.
      if (p->OnAgreeButtonClickedListener) p->OnAgreeButtonClickedListener();
      p->Close();
    });
  if (LudraButton* b = _disagreeButton.get())
    b->AddClickListener([self] {
      TermsServiceAgreeConfirmPopup* p = self.get();
      if (!p) return;
      // Same order as for agreeing. A caller that sets no listener here still sees the popup
      // close, and TermsQuestion reads that as no.
      if (p->OnDisagreeButtonClickedListener) p->OnDisagreeButtonClickedListener();
      p->Close();
    });
}

AgeConfirmPopup* AgeConfirmPopup::Create(std::function<void(AgeConfirmPopup*)> prepared) {
  return LudraPopupManager::CreateOncePopup<AgeConfirmPopup>(kPrefabPath, std::move(prepared));
}

void AgeConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  // Walks the addresses of the members, so each Ref is changed in place. A text added to the class
  // has to join this list.
  for (auto* t : {&_titleText, &_text, &_lessThan16Text, &_16To19Text, &_over20Text, &_lessThan16ButtonText, &_16To19ButtonText,
                  &_over20ButtonText})
    map.Remap(*t);
  for (auto* b : {&_lessThan16Button, &_16To19Button, &_over20Button}) map.Remap(*b);
}

void AgeConfirmPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  SetText(_titleText, "AgeConfirm_Title");
  SetText(_text, "AgeConfirm_Text");
  SetText(_lessThan16Text, "AgeConfirm_LessThan16Text");
  SetText(_16To19Text, "AgeConfirm_16To19Text");
  SetText(_over20Text, "AgeConfirm_Over20Text");
  SetText(_lessThan16ButtonText, "AgeConfirm_LessThan16ButtonText");
  SetText(_16To19ButtonText, "AgeConfirm_16To19ButtonText");
  SetText(_over20ButtonText, "AgeConfirm_Over20ButtonText");
  engine::Ref<AgeConfirmPopup> self = this;
  // `button` is used only during the call, while the listener keeps its own copies of `self` and
  // `age`, so it outlives this function without dangling.
  auto wire = [self](engine::Ref<LudraButton>& button, AgeType age) {
    if (LudraButton* b = button.get())
      b->AddClickListener([self, age] {
        if (AgeConfirmPopup* p = self.get()) p->Answer(age);
      });
  };
  wire(_lessThan16Button, AgeType::Under16);
  wire(_16To19Button, AgeType::Over16AndUnder20);
  wire(_over20Button, AgeType::Over20);
}

void AgeConfirmPopup::Answer(AgeType age) {
  // One answer per open: a second tap while the popup closes is not reported again.
  if (answered_) return;
  // Set before the listener runs, so a tap or call that arrives from inside it is ignored as well.
  answered_ = true;
  // Has to come before Close: the purchase hook reads a close as "no age chosen" unless an age was
  // reported first.
  if (OnAgeTypeButtonClickedListener) OnAgeTypeButtonClickedListener(age);
  Close();
}

GameEdition GameEditionSetting::Current() { return Value(); }
void GameEditionSetting::Set(GameEdition edition) { Value() = edition; }

// The two settings share one popup class and differ in the page this opens and in the localization
// keys they supply.
void UpdatedTermsOfServiceSetting::OnOpenPopupButtonClicked() const { LegalPages::OpenTermsOfService(); }
void UpdatedPrivacyPolicySetting::OnOpenPopupButtonClicked() const { LegalPages::OpenPrivacyPolicy(); }

TermsServiceAgreeConfirmEnPopup* TermsServiceAgreeConfirmEnPopup::Create(
    std::function<void(TermsServiceAgreeConfirmEnPopup*)> prepared) {
  return LudraPopupManager::CreateOncePopup<TermsServiceAgreeConfirmEnPopup>(kPrefabPath, std::move(prepared));
}

// The tick images and the agree frame need mapping too; otherwise taps would change objects
// outside this popup.
void TermsServiceAgreeConfirmEnPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* t : {&_popupTitleText, &_agreeButtonText}) map.Remap(*t);
  for (auto* b : {&_termsServiceButton, &_privacyPolicyButton, &_agreeButton, &_agreeTOSCheckButton, &_agreePPCheckButton})
    map.Remap(*b);
  map.Remap(_agreeTOSCheckImage);
  map.Remap(_agreePPCheckImage);
  map.Remap(_agreeButtonImage);
}

void TermsServiceAgreeConfirmEnPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  // The flags start from what the layout shows, so flag and picture agree from the first moment.
  // The template hides both ticks, which gives false for both.
  _TOSAgreedFlag = Shown(_agreeTOSCheckImage);
  _PPAgreedFlag = Shown(_agreePPCheckImage);
  SetAgreeButton();
  engine::Ref<TermsServiceAgreeConfirmEnPopup> self = this;
  if (LudraButton* b = _termsServiceButton.get()) b->AddClickListener([] { LegalPages::OpenTermsOfService(); });
  if (LudraButton* b = _privacyPolicyButton.get()) b->AddClickListener([] { LegalPages::OpenPrivacyPolicy(); });
  if (LudraButton* b = _agreeTOSCheckButton.get())
    b->AddClickListener([self] {
      if (auto* p = self.get()) {
        // The new state is the opposite of what is on screen: a hidden tick gives true and is then
        // shown. Flag, image and agree button are updated in that order, since SetAgreeButton
        // reads the flag.
        p->_TOSAgreedFlag = !Shown(p->_agreeTOSCheckImage);
        Show(p->_agreeTOSCheckImage, p->_TOSAgreedFlag);
        p->SetAgreeButton();
      }
    });
  if (LudraButton* b = _agreePPCheckButton.get())
    b->AddClickListener([self] {
      if (auto* p = self.get()) {
        // Works as the terms box does, on its own flag and image; the two boxes meet only in
        // SetAgreeButton.
        p->_PPAgreedFlag = !Shown(p->_agreePPCheckImage);
        Show(p->_agreePPCheckImage, p->_PPAgreedFlag);
        p->SetAgreeButton();
      }
    });
  // The handler doesn't look at the flags again. It relies on SetAgreeButton having kept the
  // button from taking taps until both boxes are ticked.
  if (LudraButton* b = _agreeButton.get())
    b->AddClickListener([self] {
      if (auto* p = self.get()) {
        Zel::Common::SafeCall(p->OnAgreeButtonClickedListener);
        p->Close();
      }
    });
}

void TermsServiceAgreeConfirmEnPopup::SetAgreeButton() {
  // Both ticks are needed: terms on and privacy off leaves the button grey, and clearing either
  // box later turns it grey again.
  SetAgreeButtonLook(_agreeButton.get(), _agreeButtonImage.get(), _agreeButtonText.get(), _TOSAgreedFlag && _PPAgreedFlag);
}

// Replaces the title given by the template. OnInitializeBegin doesn't write the title, so this may
// be called before or after it.
void TermsServiceAgreeConfirmEnPopup::ChangePopupTitleForUpdate() {
  if (_popupTitleText) _popupTitleText->SetText(Localization::Get("TermsServicePopupTitleOnlyUpdatedToS"));
}

// A fresh popup from the template reads "TermsServiceAgreeConfirmEnPopup(tos=off pp=off
// agree=off)". The last value is asked of the button and not worked out from the flags, so a
// button out of step with its ticks shows up.
std::string TermsServiceAgreeConfirmEnPopup::DumpState() const {
  std::ostringstream o;
  o << "TermsServiceAgreeConfirmEnPopup(tos=" << (_TOSAgreedFlag ? "on" : "off") << " pp=" << (_PPAgreedFlag ? "on" : "off")
    << " agree=" << (_agreeButton && _agreeButton->IsInteractable() ? "on" : "off") << ")";
  return o.str();
}

TermsServiceUpdatedAgreeConfirmEnPopup* TermsServiceUpdatedAgreeConfirmEnPopup::Create(
    std::function<void(TermsServiceUpdatedAgreeConfirmEnPopup*)> prepared) {
  return LudraPopupManager::CreateOncePopup<TermsServiceUpdatedAgreeConfirmEnPopup>(kPrefabPath, std::move(prepared));
}

void TermsServiceUpdatedAgreeConfirmEnPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  // The tick's caption and the open button's label are listed as well, because Initialize writes
  // to them through these references.
  for (auto* t :
       {&_popupTitleText, &_openPopupText, &_agreeCheckText, &_agreeButtonText, &_headerDescriptionText, &_footerCautionText})
    map.Remap(*t);
  for (auto* b : {&_openPopupButton, &_agreeButton, &_agreeCheckButton}) map.Remap(*b);
  map.Remap(_agreeCheckImage);
  map.Remap(_agreeButtonImage);
}

void TermsServiceUpdatedAgreeConfirmEnPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  Zel::Common::DebugLog::LogWarning("TermsServiceUpdatedAgreeConfirmEnPopup OnInitializeBegin");
  // Taken from the tick image, then passed on to the agree button, so that all three start in the
  // same state.
  _agreedFlag = Shown(_agreeCheckImage);
  SetAgreeButton();
  engine::Ref<TermsServiceUpdatedAgreeConfirmEnPopup> self = this;
  if (LudraButton* b = _openPopupButton.get())
    b->AddClickListener([self] {
      // The setting decides which page opens. Without one the tap does nothing.
      if (auto* p = self.get(); p && p->_behavior) p->_behavior->OnOpenPopupButtonClicked();
    });
  if (LudraButton* b = _agreeCheckButton.get())
    b->AddClickListener([self] {
      if (auto* p = self.get()) {
        // Toggled from the picture, as in the popup with two boxes.
        p->_agreedFlag = !Shown(p->_agreeCheckImage);
        Show(p->_agreeCheckImage, p->_agreedFlag);
        p->SetAgreeButton();
      }
    });
  if (LudraButton* b = _agreeButton.get())
    b->AddClickListener([self] {
      if (auto* p = self.get()) {
        Zel::Common::SafeCall(p->OnAgreeButtonClickedListener);
        p->Close();
      }
    });
}

// Keeps a share of the setting for as long as the popup needs it, since the open button asks it on
// each tap. A null setting is stored but leaves the labels as they are. OnInitializeBegin writes
// none of these labels, so the two may run in either order.
void TermsServiceUpdatedAgreeConfirmEnPopup::Initialize(std::shared_ptr<const IUpdatedTermsPopupSetting> behavior) {
  _behavior = std::move(behavior);
  if (!_behavior) return;
  title_layout::SetLabel(_popupTitleText, Localization::Get(_behavior->PopupTitleLocalizationKey()));
  title_layout::SetLabel(_headerDescriptionText, Localization::Get(_behavior->HeaderDescriptionLocalizationKey()));
  title_layout::SetLabel(_openPopupText, Localization::Get(_behavior->OpenPopupButtonLocalizationKey()));
  title_layout::SetLabel(_agreeCheckText, Localization::Get(_behavior->AgreeCheckLocalizationKey()));
  title_layout::SetLabel(_footerCautionText, Localization::Get(_behavior->FooterCautionLocalizationKey()));
}

void TermsServiceUpdatedAgreeConfirmEnPopup::SetAgreeButton() {
  // One box stands for the single document that changed, so its flag alone decides.
  SetAgreeButtonLook(_agreeButton.get(), _agreeButtonImage.get(), _agreeButtonText.get(), _agreedFlag);
}

std::string TermsServiceUpdatedAgreeConfirmEnPopup::DumpState() const {
  std::ostringstream o;
  o << "TermsServiceUpdatedAgreeConfirmEnPopup(";
  // The concrete type of the setting names the document. With no setting both casts give null and
  // the text starts directly with "agreed=".
  if (dynamic_cast<const UpdatedTermsOfServiceSetting*>(_behavior.get()))
    o << "terms-of-service ";
  else if (dynamic_cast<const UpdatedPrivacyPolicySetting*>(_behavior.get()))
    o << "privacy-policy ";
  o << "agreed=" << (_agreedFlag ? "on" : "off") << " agree=" << (_agreeButton && _agreeButton->IsInteractable() ? "on" : "off")
    << ")";
  return o.str();
}

// Shows one question and calls `destroyed` with true only if the player agreed. The list matters
// only in the English edition; other editions get the popup with agree and disagree buttons
// whatever it holds.
void TermsQuestion::Open(const std::vector<int32_t>& termsTypeList, std::function<void(bool)> destroyed) {
  // Shared by the agree listener, which sets it, and the destroyed action, which reads it after
  // this function has returned.
  auto agreed = std::make_shared<bool>(false);
  auto onAgree = [agreed] { *agreed = true; };
  LudraPopupBase* popup = nullptr;
  if (GameEditionSetting::Current() != GameEdition::English) {
    popup = TermsServiceAgreeConfirmPopup::Create(
        [onAgree](TermsServiceAgreeConfirmPopup* p) { p->OnAgreeButtonClickedListener = onAgree; });
  } else {
    std::shared_ptr<const IUpdatedTermsPopupSetting> setting;
    // The popup for updated terms covers exactly one document. A list with just the privacy policy
    // gets its setting, while an empty list, an unknown type or a list of both documents leaves
    // `setting` null and leads to the popup with two boxes.
    if (termsTypeList.size() == 1 && termsTypeList[0] == static_cast<int32_t>(TermsType::TermsOfService))
      setting = std::make_shared<UpdatedTermsOfServiceSetting>();
    else if (termsTypeList.size() == 1 && termsTypeList[0] == static_cast<int32_t>(TermsType::PrivacyPolicy))
      setting = std::make_shared<UpdatedPrivacyPolicySetting>();
    if (setting)
      popup = TermsServiceUpdatedAgreeConfirmEnPopup::Create([onAgree, setting](TermsServiceUpdatedAgreeConfirmEnPopup* p) {
        p->OnAgreeButtonClickedListener = onAgree;
        // Done while the popup is being prepared, so its texts are in place before Open.
        p->Initialize(setting);
      });
    else
      popup = TermsServiceAgreeConfirmEnPopup::Create(
          [onAgree](TermsServiceAgreeConfirmEnPopup* p) { p->OnAgreeButtonClickedListener = onAgree; });
  }
  // No popup could be made, so the caller gets its answer at once, as a no, and isn't left
  // waiting.
  if (!popup) {
    Zel::Common::SafeCall(destroyed, false);
    return;
  }
  // Set before Open so that no ending is missed. The flag is read when the action runs, not now,
  // so it holds the player's choice; a popup destroyed without a tap on agree reports false.
  popup->SetDestroyedAction([agreed, destroyed] { Zel::Common::SafeCall(destroyed, *agreed); });
  popup->Open();
}

// Has to run before any Create here, since the popups are made from these paths.
void RegisterTermsPopupTemplates() {
  engine::Templates::Register(TermsServiceAgreeConfirmPopup::kPrefabPath, BuildTermsPopup);
  engine::Templates::Register(AgeConfirmPopup::kPrefabPath, BuildAgePopup);
  engine::Templates::Register(TermsServiceAgreeConfirmEnPopup::kPrefabPath, BuildTermsEnPopup);
  engine::Templates::Register(TermsServiceUpdatedAgreeConfirmEnPopup::kPrefabPath, BuildTermsUpdatedEnPopup);
  // The describers make the tick and button states of the two English popups available as text
  // through DumpState.
  engine::RegisterComponentDescriber<TermsServiceAgreeConfirmEnPopup>(
      [](const TermsServiceAgreeConfirmEnPopup& p) { return p.DumpState(); });
  engine::RegisterComponentDescriber<TermsServiceUpdatedAgreeConfirmEnPopup>(
      [](const TermsServiceUpdatedAgreeConfirmEnPopup& p) { return p.DumpState(); });
}

// Connects the purchase code to the title by filling hooks. Nothing is initialised or shown here;
// that happens when the hooks are called.
void InstallTitlePurchaseHooks() {
  WakeUpProcessManageRegist::InitializePurchase() = [] { LudraIAPManager::Instance()->Initialize(nullptr, true); };
  LudraIAPManagerHooks::AgeConfirm() = [](std::function<void(int32_t)> chosen) {
    // The popup can report twice, by its listener and by its closed event, so this flag lets only
    // the first report through. It is shared because both callbacks hold their own copy of
    // `answer`.
    auto answered = std::make_shared<bool>(false);
    auto answer = [chosen, answered](int32_t age) {
      if (*answered) return;
      *answered = true;
      Zel::Common::SafeCall(chosen, age);
    };
    AgeConfirmPopup* popup = AgeConfirmPopup::Create([answer](AgeConfirmPopup* p) {
      p->SetDepthPriority(DepthPriority::Front);
      p->OnAgeTypeButtonClickedListener = [answer](AgeType age) { answer(static_cast<int32_t>(age)); };
      // After a tap on an age this comes second and is dropped: the tap reports the age, then
      // Close raises the event. When the close button or the back key ends the popup, this is the
      // first report and the purchase hears that no age was chosen.
      p->closedEvent.Add([answer] { answer(LudraIAPManager::AgeTypeNone); });
    });
    if (popup) {
      popup->Open();
    } else {
      // Without a popup nobody can answer, so the purchase is told right away that no age was
      // chosen.
      answer(LudraIAPManager::AgeTypeNone);
    }
  };
}

}  // namespace Ludra
