#pragma once
// Before a story scene the player has not read: the question whether to skip or play it, with
// the size still to download, and the read report of the answer ("/adventure/read").
//
// A popup destroyed without either button sends no report and counts as cancelled.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/story/screen/treasure_house_adv_play_model.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace Ludra {

struct PartySlotInfo;
struct InGameSingleStartData;
namespace Popups {
class LudraSimplePopup;
}

class AdventurePlayConfirmPopupUtility {
 public:
  static constexpr const char* kTitleKey = "Adv_PlayConfirmTitle";
  static constexpr const char* kTextKey = "Adv_PlayConfirmText";
  static constexpr const char* kDownloadSizeKey = "Adv_PlayConfirmDownloadSize";
  static constexpr const char* kSkipKey = "SkipText";
  static constexpr const char* kPlayKey = "PlayText";

  using Ended = std::function<void(bool isSkip, bool isCancel)>;

  // The scenario's asset keys gathered behind the modal, then the popup; `ended` once at the end.
  static engine::Steps OpenAdventurePlayConfirmPopupEnumerator(std::string resourceValue, Ended ended, AdventureType referrer);
  // The same for a quest with a battle: the before- and after-battle scenarios' keys and the
  // battle's first download; the report names the after-battle scenario when there is one.
  static engine::Steps OpenInGameAdventurePlayConfirmPopupEnumerator(int32_t questType, int32_t episodeId,
                                                                     std::vector<PartySlotInfo> partySlotInfoList, Ended ended);
  // Opens the popup itself (returned, open; null when it cannot be made, `ended` then reports a
  // cancel at once).
  static Popups::LudraSimplePopup* OpenAdventurePlayConfirmPopup(std::vector<std::string> assetKeyList, Ended ended,
                                                                 std::string scenarioName, AdventureType referrer);

  // The popup's text for `bytes` still to download: the text alone at 0, else followed by the
  // size in megabytes through its localised format.
  static std::string ConfirmText(int64_t bytes);
  // The bytes still to download of those keys the server lists.
  static int64_t DownloadRequiredSize(const std::vector<std::string>& assetKeyList);
  // What the popup counts (DownloadRequiredSize unless replaced; tests count their own keys).
  static engine::Hook<int64_t(const std::vector<std::string>&)>& DownloadSizeSource();

  // The first download of a coming battle's stage. The battle directions install it; until then
  // nothing of the battle is counted.
  using FirstDownloadSource = std::function<std::vector<std::string>(const InGameSingleStartData& startData)>;
  static engine::Hook<FirstDownloadSource>& FirstDownloadResourceListSource();
};

}  // namespace Ludra
