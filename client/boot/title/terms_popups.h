#pragma once
// The legal questions of start-up: the terms agreement asked before the first registration (and
// whenever the server reports new terms) and the age group asked before a purchase. Closing the
// terms popup any other way than by its agree button counts as not agreeing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/net/messages/shared.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/ui/image.h"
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

// The web page popups the legal texts open: the shared web view popup on the game's terms page and
// on the publisher's privacy page, so they get the same page checks as every other web page.
struct LegalPages {
  static void OpenTermsOfService();
  static void OpenPrivacyPolicy();
};

// Which edition of the game runs. The English edition asks its legal terms with one check box per
// text (and an updated text on its own); the Japanese one with agree and disagree buttons.
enum class GameEdition : int32_t { Japanese = 0, English = 1 };
struct GameEditionSetting {
  // Japanese unless set; reset each engine run.
  static GameEdition Current();
  static void Set(GameEdition edition);
};

// The kinds of terms a login's `TermsTypeList` names.
enum class TermsType : int32_t { TermsOfService = 1, PrivacyPolicy = 2 };

// The texts of the updated-terms popup and what its page button opens.
class IUpdatedTermsPopupSetting {
 public:
  virtual ~IUpdatedTermsPopupSetting() = default;
  virtual std::string PopupTitleLocalizationKey() const = 0;
  virtual std::string HeaderDescriptionLocalizationKey() const = 0;
  virtual std::string OpenPopupButtonLocalizationKey() const = 0;
  virtual void OnOpenPopupButtonClicked() const = 0;
  virtual std::string AgreeCheckLocalizationKey() const = 0;
  virtual std::string FooterCautionLocalizationKey() const = 0;
};

class UpdatedTermsOfServiceSetting : public IUpdatedTermsPopupSetting {
 public:
  std::string PopupTitleLocalizationKey() const override { return "UpdatedTermsOfService_PopupTitle"; }
  std::string HeaderDescriptionLocalizationKey() const override { return "UpdatedTermsOfService_HeaderDescription"; }
  std::string OpenPopupButtonLocalizationKey() const override { return "UpdatedTermsOfService_OpenPopupButton"; }
  void OnOpenPopupButtonClicked() const override;
  std::string AgreeCheckLocalizationKey() const override { return "UpdatedTermsOfService_AgreeCheck"; }
  std::string FooterCautionLocalizationKey() const override { return "UpdatedTermsOfService_FooterCaution"; }
};

class UpdatedPrivacyPolicySetting : public IUpdatedTermsPopupSetting {
 public:
  std::string PopupTitleLocalizationKey() const override { return "UpdatedPrivacyPolicy_PopupTitle"; }
  std::string HeaderDescriptionLocalizationKey() const override { return "UpdatedPrivacyPolicy_HeaderDescription"; }
  std::string OpenPopupButtonLocalizationKey() const override { return "UpdatedPrivacyPolicy_OpenPopupButton"; }
  void OnOpenPopupButtonClicked() const override;
  std::string AgreeCheckLocalizationKey() const override { return "UpdatedPrivacyPolicy_AgreeCheck"; }
  std::string FooterCautionLocalizationKey() const override { return "UpdatedPrivacyPolicy_FooterCaution"; }
};

// The English terms question: a box to tick for the terms of service and one for the privacy
// policy; the agree button takes taps only with both ticked.
class TermsServiceAgreeConfirmEnPopup : public LudraPopupBase {
 public:
  static constexpr const char* kPrefabPath = "TermsServiceAgreeConfirmEnPopup";
  engine::Ref<engine::Text> _popupTitleText;
  engine::Ref<LudraButton> _termsServiceButton, _privacyPolicyButton, _agreeButton;
  std::function<void()> OnAgreeButtonClickedListener;
  engine::Ref<LudraButton> _agreeTOSCheckButton, _agreePPCheckButton;
  engine::Ref<engine::Image> _agreeTOSCheckImage, _agreePPCheckImage;
  engine::Ref<LudraImageCustom> _agreeButtonImage;
  engine::Ref<engine::Text> _agreeButtonText;
  bool _TOSAgreedFlag = false, _PPAgreedFlag = false;

  static TermsServiceAgreeConfirmEnPopup* Create(std::function<void(TermsServiceAgreeConfirmEnPopup*)> prepared);
  void RemapReferences(const engine::CloneMap& map) override;
  void ChangePopupTitleForUpdate();
  std::string DumpState() const;

 protected:
  // The flags start from the check images as the layout shows them.
  void OnInitializeBegin() override;

 private:
  void SetAgreeButton();
};

// The English question on one updated text (terms of service or privacy policy), its texts from a
// setting object.
class TermsServiceUpdatedAgreeConfirmEnPopup : public LudraPopupBase {
 public:
  static constexpr const char* kPrefabPath = "TermsServiceUpdatedAgreeConfirmEnPopup";
  engine::Ref<engine::Text> _popupTitleText;
  engine::Ref<LudraButton> _openPopupButton;
  engine::Ref<engine::Text> _openPopupText;
  engine::Ref<LudraButton> _agreeButton;
  std::function<void()> OnAgreeButtonClickedListener;
  engine::Ref<LudraButton> _agreeCheckButton;
  engine::Ref<engine::Image> _agreeCheckImage;
  engine::Ref<engine::Text> _agreeCheckText;
  engine::Ref<LudraImageCustom> _agreeButtonImage;
  engine::Ref<engine::Text> _agreeButtonText, _headerDescriptionText, _footerCautionText;
  bool _agreedFlag = false;
  std::shared_ptr<const IUpdatedTermsPopupSetting> _behavior;

  static TermsServiceUpdatedAgreeConfirmEnPopup* Create(std::function<void(TermsServiceUpdatedAgreeConfirmEnPopup*)> prepared);
  void RemapReferences(const engine::CloneMap& map) override;
  // The texts from the setting's keys; the page button opens what the setting opens.
  void Initialize(std::shared_ptr<const IUpdatedTermsPopupSetting> behavior);
  using LudraPopupBase::Initialize;
  std::string DumpState() const;

 protected:
  void OnInitializeBegin() override;

 private:
  void SetAgreeButton();
};

// Asks the terms in the popup of the running edition: the Japanese question; in the English
// edition the updated-text question when `termsTypeList` names exactly one text with a setting
// (terms of service or privacy policy), else the two-box question. `destroyed` runs once, when the
// popup is gone, telling whether the player agreed (at once with false when no popup can be made).
struct TermsQuestion {
  static void Open(const std::vector<int32_t>& termsTypeList, std::function<void(bool agreed)> destroyed);
};

// Registers the popups' trees and the dump describers of the English ones.
void RegisterTermsPopupTemplates();
// The purchase layer's hooks that the title area fills: the purchase flow's age question (this
// area's age popup, one answer per open, 99 when it closed without one) and the wake-up's start
// of the purchase manager once the terms stand agreed.
void InstallTitlePurchaseHooks();

}  // namespace Ludra
