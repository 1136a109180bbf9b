#include "client/boot/title/terms_popups.h"

#include "client/boot/title/popup_layout.h"
#include "client/core/log/localization.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "sdk/webview/web_view.h"

namespace Ludra {
namespace {

using title_layout::MakePopupRoot;
using title_layout::MakeRect;
using title_layout::MakeText;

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
  auto* p = MakePopupRoot<TermsServiceAgreeConfirmPopup>(TermsServiceAgreeConfirmPopup::kPrefabPath, {700, 500}, root, inner);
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
  auto* p = MakePopupRoot<AgeConfirmPopup>(AgeConfirmPopup::kPrefabPath, {700, 500}, root, inner);
  p->_titleText = MakeText("TitleText", inner, {0, 210}, {600, 40});
  p->_text = MakeText("Text", inner, {0, 140}, {600, 80});
  p->_lessThan16Text = MakeText("LessThan16Text", inner, {-220, 40}, {200, 60});
  p->_16To19Text = MakeText("16To19Text", inner, {0, 40}, {200, 60});
  p->_over20Text = MakeText("Over20Text", inner, {220, 40}, {200, 60});
  engine::Text* label = nullptr;
  p->_lessThan16Button = MakeButton("LessThan16Button", inner, {-220, -100}, "", &label);
  p->_lessThan16ButtonText = label;
  p->_16To19Button = MakeButton("16To19Button", inner, {0, -100}, "", &label);
  p->_16To19ButtonText = label;
  p->_over20Button = MakeButton("Over20Button", inner, {220, -100}, "", &label);
  p->_over20ButtonText = label;
  return root;
}

void SetText(engine::Ref<engine::Text>& t, const char* key) {
  if (engine::Text* p = t.get()) p->SetText(Localization::Get(key));
}

}  // namespace

void LegalPages::OpenTermsOfService() {
  sdk::webview::WebView::Open(Localization::Get("TermsOfServiceTitle"), kTermsOfServiceUrl, nullptr, nullptr);
}
void LegalPages::OpenPrivacyPolicy() {
  sdk::webview::WebView::Open(Localization::Get("PrivacyPolicyTitle"), kPrivacyPolicyUrl, nullptr, nullptr);
}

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

void TermsServiceAgreeConfirmPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  engine::Ref<TermsServiceAgreeConfirmPopup> self = this;
  if (LudraButton* b = _termsServiceButton.get()) b->AddClickListener([] { LegalPages::OpenTermsOfService(); });
  if (LudraButton* b = _agreeButton.get())
    b->AddClickListener([self] {
      TermsServiceAgreeConfirmPopup* p = self.get();
      if (!p) return;
      if (p->OnAgreeButtonClickedListener) p->OnAgreeButtonClickedListener();
      p->Close();
    });
  if (LudraButton* b = _disagreeButton.get())
    b->AddClickListener([self] {
      TermsServiceAgreeConfirmPopup* p = self.get();
      if (!p) return;
      if (p->OnDisagreeButtonClickedListener) p->OnDisagreeButtonClickedListener();
      p->Close();
    });
}

AgeConfirmPopup* AgeConfirmPopup::Create(std::function<void(AgeConfirmPopup*)> prepared) {
  return LudraPopupManager::CreateOncePopup<AgeConfirmPopup>(kPrefabPath, std::move(prepared));
}

void AgeConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* t : {&_titleText, &_text, &_lessThan16Text, &_16To19Text, &_over20Text, &_lessThan16ButtonText,
                  &_16To19ButtonText, &_over20ButtonText})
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
  answered_ = true;
  if (OnAgeTypeButtonClickedListener) OnAgeTypeButtonClickedListener(age);
  Close();
}

void RegisterTermsPopupTemplates() {
  engine::Templates::Register(TermsServiceAgreeConfirmPopup::kPrefabPath, BuildTermsPopup);
  engine::Templates::Register(AgeConfirmPopup::kPrefabPath, BuildAgePopup);
}

}  // namespace Ludra
