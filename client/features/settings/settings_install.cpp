#include "client/features/settings/settings_install.h"

#include "client/boot/title/title_support_popup.h"
#include "client/data/user/local_save_data.h"
#include "client/features/settings/belongings_screen.h"
#include "client/features/settings/config_top_screen.h"
#include "client/features/settings/game_setting_popup.h"
#include "client/features/settings/inquiry_mail_utility.h"
#include "client/platform/store_review.h"
#include "client/screens/movie_screen.h"
#include "client/screens/screen_setting.h"
#include "client/sound/sound_asset_naming.h"

namespace Ludra {

void InstallSettings() {
  RegisterConfigTopScreenTemplate();
  // Every playback plays at the volume the player set for its category (0 to 100 in the device
  // settings), from the first sound on.
  SoundAssetNaming::SettingVolumeSource() = [](Sound::SoundCategory category) {
    const SettingSaveData& settings = LudraLocalSaveManager::LocalData().SettingData;
    switch (category) {
      case Sound::SoundCategory::Bgm: return settings.BgmVolume;
      case Sound::SoundCategory::Se: return settings.SeVolume;
      case Sound::SoundCategory::Voice: return settings.VoiceVolume;
    }
    return 100;
  };
  MovieScreenPresenter::RegisterTemplate();  // the opening movie
  BelongingsScreenPresenter::RegisterTemplate();
  GameSettingPopup::RegisterTemplate();
  // A mission link to the achievements arrives here with its link type.
  auto& setUp = ScreenSettingRepository::LinkTypeSetUpHook();
  setUp = [before = setUp](int32_t linkType, ScreenPresenterBase* target) {
    if (before) before(linkType, target);
    if (auto* settings = dynamic_cast<ConfigTopScreenPresenter*>(target)) settings->SetMissionLinkType(linkType);
  };
  // The title's help is the same page in the same web view popup as the settings screen's.
  TitleSupportPopup::SupportServices().openHelpPage = [](const std::string& url) { InquiryMailUtility::OpenHelpPage(url); };
  // The store review prompt's help branch too: its page's support-mail links compose the mail.
  LudraStoreReview::HelpPage() = [](const std::string& url, std::function<void()> destroyed) {
    InquiryMailUtility::OpenHelpPage(url, std::move(destroyed));
  };
  TitleSupportPopup::SupportServices().composeInquiryMail = [](const std::string& message) {
    bool composed = true;
    InquiryMailUtility::InquiryMessageReceived(message, [&composed](bool ok) { composed = composed && ok; });
    return composed;
  };
}

}  // namespace Ludra
