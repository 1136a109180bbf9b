/*
 * Builds app links for Twitter, LINE, Facebook and YouTube and opens them, with the browser as
 * fallback. The Open methods, apart from OpenLineWithValidScheme, first stop in the editor; they
 * then hand the link to the native launcher and open a web page only if it returns false. The
 * Create methods only build strings, passing query values through SocialFill and EscapeComponent.
 * SendLineMessage differs: it checks the installation first and shows a popup instead of a web
 * page.
 */
#include "client/platform/social_app_launcher.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "client/core/log/localization.h"
#include "client/core/native/native_dialogs.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "sdk/native/native_plugin.h"

namespace Ludra {
namespace {
constexpr const char* kTwitterApp = "twitter";
constexpr const char* kFacebookApp = "facebook";
constexpr const char* kLineApp = "line";
constexpr const char* kYoutubeApp = "youtube";
// The install check takes this package name, while opening takes the short name kLineApp, so both
// must mean the same app.
constexpr const char* kLinePackage = "jp.naver.line.android";

// True tells the caller to stop; the warning has then been logged.
bool SocialInEditor(const char* what) {
  if (!engine::Application::isEditor()) return false;
  engine::Debug::LogWarning(std::string("social: ") + what + " does nothing in the editor");
  return true;
}

void SocialOpenInBrowser(const std::string& url) { Zel::Common::Zel_OpenBrowser::Instance()->LaunchUrl(url, nullptr, nullptr); }

// One query value filled into a format with one "{0}".
std::string SocialFill(std::string format, const std::vector<std::string>& query, size_t count) {
  // A wrong count gives an empty string, not an error. The format must hold each mark from {0} up
  // to count - 1: for a missing one, find returns npos and replace throws std::out_of_range.
  if (query.size() != count) return "";
  for (size_t i = 0; i < count; ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // Escaping turns { into %7B, so a value that contains "{1}" is not taken for the next mark.
    // With "oaMessage/{0}/?{1}" and the values @bot and hi, the two steps give
    // "oaMessage/%40bot/?{1}" and then "oaMessage/%40bot/?hi".
    format.replace(format.find(mark), mark.size(), SocialAppLauncher::EscapeComponent(query[i]));
  }
  return format;
}

void SocialCheckTwitter(TwitterSchemes scheme) {
  // The enum's int32_t base lets a cast produce other numbers, such as 8, which the callers'
  // switches have no case for.
  if (static_cast<int32_t>(scheme) < 0 || static_cast<int32_t>(scheme) > 7)
    throw std::out_of_range("scheme: not a Twitter scheme (" + std::to_string(static_cast<int32_t>(scheme)) + ")");
}
}  // namespace

// Works byte by byte, so in the default C locale a UTF-8 é, bytes C3 A9, becomes %C3%A9. The bytes
// are read as unsigned char because std::isalnum is undefined for negative values other than EOF.
std::string SocialAppLauncher::EscapeComponent(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the closing zero.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

bool SocialAppLauncher::IsInstalledApplication(const std::string& packageName) {
  // In the editor nothing counts as installed, so SendLineMessage takes its popup path there.
  if (SocialInEditor("the install check")) return false;
  return sdk::native::AppLauncher::IsInstalled(packageName);
}

// Schemes without a {0} ignore the query, so OpenTwitter with one value still gives "timeline";
// the others need exactly one value.
std::string SocialAppLauncher::CreateTwitterScheme(TwitterSchemes scheme, const std::vector<std::string>& query) {
  SocialCheckTwitter(scheme);
  switch (scheme) {
    case TwitterSchemes::OpenTwitter:
    case TwitterSchemes::OpenTimeline: return "timeline";
    case TwitterSchemes::OpenMentions: return "mentions";
    case TwitterSchemes::OpenMessages: return "messages";
    case TwitterSchemes::OpenSearch: return SocialFill("search?query={0}", query, 1);
    case TwitterSchemes::Tweet: return SocialFill("post?message={0}", query, 1);
    case TwitterSchemes::OpenUserByName: return SocialFill("user?screen_name={0}", query, 1);
    case TwitterSchemes::OpenUserById: return SocialFill("user?id={0}", query, 1);
  }
  return "";
}

std::string SocialAppLauncher::CreateTwitterIntent(TwitterSchemes scheme, const std::vector<std::string>& query) {
  SocialCheckTwitter(scheme);
  switch (scheme) {
    case TwitterSchemes::OpenTwitter:
    // An empty path makes the browser fallback open the site's front page.
    case TwitterSchemes::OpenTimeline: return "";
    case TwitterSchemes::OpenMentions: return "notifications/mentions";
    case TwitterSchemes::OpenMessages: return "messages";
    case TwitterSchemes::OpenSearch: return SocialFill("search?q={0}", query, 1);
    case TwitterSchemes::Tweet: return SocialFill("intent/tweet?text={0}", query, 1);
    case TwitterSchemes::OpenUserByName: return SocialFill("{0}", query, 1);
    case TwitterSchemes::OpenUserById: return SocialFill("intent/user?user_id={0}", query, 1);
  }
  return "";
}

std::string SocialAppLauncher::CreateLineScheme(LineSchemes scheme, const std::vector<std::string>& query) {
  switch (scheme) {
    case LineSchemes::OpenBot: return SocialFill("ti/p/{0}", query, 1);
    case LineSchemes::SendMessage: return SocialFill("msg/text/{0}", query, 1);
    case LineSchemes::SendMessageToBot: return SocialFill("oaMessage/{0}/?{1}", query, 2);
    case LineSchemes::OpenProfile: return "nv/profile";
    case LineSchemes::OpenLineId: return "nv/profileSetId";
    case LineSchemes::OpenOfficialSticker: return SocialFill("shop/detail/{0}", query, 1);
    case LineSchemes::OpenCategoryRank: return SocialFill("shop/category/{0}", query, 1);
    case LineSchemes::OpenOfficialStickerAuthorPage: return SocialFill("shop/author/{0}", query, 1);
    case LineSchemes::OpenCreatorsSticker: return SocialFill("shop/sticker/detail/{0}", query, 1);
    case LineSchemes::OpenCreatorsStickerAuthorPage: return SocialFill("shop/sticker/author/{0}", query, 1);
  }
  // The switch has no default, so a value outside 0 to 9 falls through to this throw.
  throw std::out_of_range("scheme: not a LINE scheme (" + std::to_string(static_cast<int32_t>(scheme)) + ")");
}

void SocialAppLauncher::OpenTwitterWithScheme(TwitterSchemes scheme, const std::vector<std::string>& query) {
  if (SocialInEditor("Twitter")) return;
  if (!sdk::native::AppLauncher::Open(kTwitterApp, "twitter://" + CreateTwitterScheme(scheme, query)))
    SocialOpenInBrowser("https://twitter.com/" + CreateTwitterIntent(scheme, query));
}

void SocialAppLauncher::OpenFacebookWithId(const std::string* id) {
  // The editor test comes first, so its warning is logged even for a null id; on a device a null
  // id opens nothing.
  if (SocialInEditor("Facebook") || !id) return;
  if (!sdk::native::AppLauncher::Open(kFacebookApp, "fb://page/" + EscapeComponent(*id)))
    SocialOpenInBrowser("https://www.facebook.com/" + EscapeComponent(*id));
}

void SocialAppLauncher::OpenFacebook(const std::string& message) {
  if (SocialInEditor("Facebook")) return;
  if (!sdk::native::AppLauncher::Open(kFacebookApp, message)) SocialOpenInBrowser("https://www.facebook.com/");
}

void SocialAppLauncher::OpenLineWithScheme(LineSchemes scheme, const std::vector<std::string>& query) {
  if (SocialInEditor("LINE")) return;
  OpenLineWithValidScheme(CreateLineScheme(scheme, query));
}

void SocialAppLauncher::OpenLineWithValidScheme(const std::string& urlScheme) {
  if (!sdk::native::AppLauncher::Open(kLineApp, "line://" + urlScheme)) SocialOpenInBrowser("https://line.me/");
}

void SocialAppLauncher::OpenYoutubeVideo(const std::string& videoId) {
  if (SocialInEditor("YouTube")) return;
  if (!sdk::native::AppLauncher::Open(kYoutubeApp, videoId)) SocialOpenInBrowser("https://www.youtube.com/watch?v=" + videoId);
}

void SocialAppLauncher::OpenYoutubePlaylist(const std::string& url) {
  if (SocialInEditor("YouTube")) return;
  if (!sdk::native::AppLauncher::Open(kYoutubeApp, url)) SocialOpenInBrowser(url);
}

std::string LineMessageUtility::GetLineScheme() { return kLinePackage; }

void LineMessageUtility::SendLineMessage(const std::string& message, std::function<void()> onOpen) {
  if (SocialAppLauncher::IsInstalledApplication(GetLineScheme())) {
    SocialAppLauncher::OpenLineWithScheme(LineSchemes::SendMessage, {message});
    return;
  }
  // Runs only on the path without the messenger, before the popup is built; a message handed to
  // LINE never calls it.
  if (onOpen) onOpen();
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get("LineNotInstalledTitle"));
    p->SetText(Localization::Get("LineNotInstalledText"));
    p->SetOkButtonText(Localization::Get("ConfirmText"));
    p->SetIsOverridePopup(true);
  });
  if (popup) popup->Open();
}

}  // namespace Ludra
