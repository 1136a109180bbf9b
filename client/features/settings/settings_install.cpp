#include "client/features/settings/settings_install.h"

#include "client/boot/title/title_support_popup.h"
#include "client/features/settings/inquiry_mail_utility.h"

namespace Ludra {

void InstallSettings() {
  TitleSupportPopup::SupportServices().composeInquiryMail = [](const std::string& message) {
    bool composed = true;
    InquiryMailUtility::InquiryMessageReceived(message, [&composed](bool ok) { composed = composed && ok; });
    return composed;
  };
}

}  // namespace Ludra
