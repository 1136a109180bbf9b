#pragma once
// The game's pages on the social apps: each opening builds the app's URL, asks the device to open
// the installed app, and falls back to the web page in the browser. The schemes, formats and
// fallbacks are settings of the build (docs/platform.md).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Ludra {

enum class TwitterSchemes : int32_t {
  OpenTwitter = 0,
  OpenTimeline = 1,
  OpenMentions = 2,
  OpenMessages = 3,
  OpenSearch = 4,
  Tweet = 5,
  OpenUserByName = 6,
  OpenUserById = 7,
};

enum class LineSchemes : int32_t {
  OpenBot = 0,
  SendMessage = 1,
  SendMessageToBot = 2,
  OpenProfile = 3,
  OpenLineId = 4,
  OpenOfficialSticker = 5,
  OpenCategoryRank = 6,
  OpenOfficialStickerAuthorPage = 7,
  OpenCreatorsSticker = 8,
  OpenCreatorsStickerAuthorPage = 9,
};

class SocialAppLauncher {
 public:
  static bool IsInstalledApplication(const std::string& packageName);
  // An unknown scheme value raises std::out_of_range; a wrong number of query values gives an
  // empty scheme part.
  static std::string CreateTwitterScheme(TwitterSchemes scheme, const std::vector<std::string>& query);
  static std::string CreateTwitterIntent(TwitterSchemes scheme, const std::vector<std::string>& query);
  static std::string CreateLineScheme(LineSchemes scheme, const std::vector<std::string>& query);
  static void OpenTwitterWithScheme(TwitterSchemes scheme, const std::vector<std::string>& query);
  static void OpenFacebookWithId(const std::string* id);
  static void OpenFacebook(const std::string& message);
  static void OpenLineWithScheme(LineSchemes scheme, const std::vector<std::string>& query);
  static void OpenLineWithValidScheme(const std::string& urlScheme);
  static void OpenYoutubeVideo(const std::string& videoId);
  static void OpenYoutubePlaylist(const std::string& url);
  // Percent-encoding of a URL component.
  static std::string EscapeComponent(const std::string& text);
};

struct LineMessageUtility {
  static std::string GetLineScheme();
  // Sends through the messenger when it is installed; otherwise runs `onOpen` and tells the player.
  static void SendLineMessage(const std::string& message, std::function<void()> onOpen = nullptr);
};

}  // namespace Ludra
