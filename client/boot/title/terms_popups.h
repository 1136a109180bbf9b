#pragma once
// The legal questions of start-up: the terms agreement asked before the first registration (and
// whenever the server reports new terms) and the age group asked before a purchase. Closing the
// terms popup any other way than by its agree button counts as not agreeing.
#include <functional>

#include "client/protocol/messages/shared.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

class TermsServiceAgreeConfirmPopup : public LudraPopupBase {
 public:
  static constexpr const char* kPrefabPath = "TermsServiceAgreeConfirmPopup";
  engine::Ref<LudraButton> _termsServiceButton;
  engine::Ref<LudraButton> _agreeButton;
  engine::Ref<LudraButton> _disagreeButton;
  std::function<void()> OnAgreeButtonClickedListener;
  std::function<void()> OnDisagreeButtonClickedListener;

  // Made once through the popup manager; `prepared` sets the listeners before it opens.
  static TermsServiceAgreeConfirmPopup* Create(std::function<void(TermsServiceAgreeConfirmPopup*)> prepared);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;
};

class AgeConfirmPopup : public LudraPopupBase {
 public:
  static constexpr const char* kPrefabPath = "AgeConfirmPopup";
  engine::Ref<engine::Text> _titleText, _text, _lessThan16Text, _16To19Text, _over20Text;
  engine::Ref<LudraButton> _lessThan16Button, _16To19Button, _over20Button;
  engine::Ref<engine::Text> _lessThan16ButtonText, _16To19ButtonText, _over20ButtonText;
  std::function<void(AgeType)> OnAgeTypeButtonClickedListener;

  static AgeConfirmPopup* Create(std::function<void(AgeConfirmPopup*)> prepared);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;

 private:
  void Answer(AgeType age);
  bool answered_ = false;
};

// The web page popups the legal texts open (a web view that records its title and address).
struct LegalPages {
  static constexpr const char* kTermsOfServiceUrl = "https://ludra.example/terms";
  static constexpr const char* kPrivacyPolicyUrl = "https://ludra.example/privacy";
  static void OpenTermsOfService();
  static void OpenPrivacyPolicy();
};

// Registers the two popups' trees.
void RegisterTermsPopupTemplates();

}  // namespace Ludra
