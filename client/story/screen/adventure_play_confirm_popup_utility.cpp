/*
 * Asks the player whether to skip or play a story scene and reports the answer. The two
 * enumerators gather asset keys behind a modal, then hand them to OpenAdventurePlayConfirmPopup,
 * which works out the download size and builds the popup. The buttons only set marks; the popup's
 * destroyed action turns the marks into the report and the callback. The enumerators wait on a
 * shared Answer that this callback fills, and then call their own `ended`.
 */
#include "client/story/screen/adventure_play_confirm_popup_utility.h"

#include <memory>

#include "client/battle/sequence/in_game_result_direction.h"
#include "client/battle/sequence/in_game_start_data.h"
#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/core/log/localization.h"
#include "client/protocol/clients/quest_api.h"
#include "client/resources/files/ludra_file_lists.h"
#include "client/resources/files/server_asset_utility.h"
#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/story/player/adventure_asset_key_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {

// Does nothing when there is no modal manager, so the key gathering also runs without one.
void SetModal(bool on) {
  if (LudraModalManager::Exist()) LudraModalManager::Instance()->SetActiveModal(ExtensionModalType::LoadAdvAssetkey, on);
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& keys) { to.insert(to.end(), keys.begin(), keys.end()); }

// Runs the key listing of one scenario to its end.
engine::Steps CollectKeys(std::string resourceValue, std::shared_ptr<std::vector<std::string>> into) {
  // The list is shared because the callback and the waiting caller both hold it across frames.
  // Keys are appended and not assigned, since the battle flow collects two scenarios into one
  // list.
  engine::Steps list = AdventureAssetKeyUtility::GetAdventureScriptAssetKeyListEnumerator(
      std::move(resourceValue), [into](std::vector<std::string> keys) { Append(*into, keys); });
  co_yield list;
}

// `reported` is needed beside the two flags: choosing to play leaves both of them false, which
// would look the same as no answer yet.
struct Answer {
  bool reported = false;
  bool isSkip = false, isCancel = false;
};

// Checks once per frame and ends only when `reported` is set. The popup function therefore has to
// call back in every case, including when no popup can be made.
engine::Steps WaitForAnswer(std::shared_ptr<Answer> answer) {
  while (!answer->reported) co_yield engine::NextFrame{};
}

}  // namespace

// Returned by reference so that a caller can install a source by assigning to it. It may be empty,
// which the battle flow checks before calling.
auto AdventurePlayConfirmPopupUtility::FirstDownloadResourceListSource()
    -> engine::Hook<AdventurePlayConfirmPopupUtility::FirstDownloadSource>& {
  static engine::RunResetValue<engine::Hook<FirstDownloadSource>> source;
  return *source;
}

auto AdventurePlayConfirmPopupUtility::DownloadSizeSource() -> engine::Hook<int64_t(const std::vector<std::string>&)>& {
  static engine::RunResetValue<engine::Hook<int64_t(const std::vector<std::string>&)>> source;
  return *source;
}

// A size of zero or below leaves out the download line.
std::string AdventurePlayConfirmPopupUtility::ConfirmText(int64_t bytes) {
  std::string text = Localization::Get(kTextKey);
  if (bytes > 0) text += Localization::Format(kDownloadSizeKey, ServerAssetUtility::GetAssetMBSize(bytes));
  return text;
}

// Keys unknown to the server are left out before the size is asked for. With three keys of which
// the server lists one, only that one is counted; with none listed the result is 0 and the size is
// not asked for at all.
int64_t AdventurePlayConfirmPopupUtility::DownloadRequiredSize(const std::vector<std::string>& assetKeyList) {
  std::vector<std::string> listed;
  for (const auto& key : assetKeyList)
    if (LudraServerFileManager::Instance()->GetAssetData(key)) listed.push_back(key);
  if (listed.empty()) return 0;
  return ServerAssetUtility::GetDownloadRequiredAssetSize(listed);
}

engine::Steps AdventurePlayConfirmPopupUtility::OpenAdventurePlayConfirmPopupEnumerator(std::string resourceValue, Ended ended,
                                                                                        AdventureType referrer) {
  SetModal(true);
  auto keys = std::make_shared<std::vector<std::string>>();
  engine::Steps collect = CollectKeys(resourceValue, keys);
  co_yield collect;
  // The modal is lifted before the popup opens, so that it does not block the popup's buttons.
  SetModal(false);
  auto answer = std::make_shared<Answer>();
  // The callback can run inside this very call, when the popup cannot be made, so the Answer has
  // to exist beforehand. The wait below then ends at its first check.
  OpenAdventurePlayConfirmPopup(
      *keys,
      [answer](bool isSkip, bool isCancel) {
        answer->isSkip = isSkip;
        answer->isCancel = isCancel;
        answer->reported = true;
      },
      resourceValue, referrer);
  engine::Steps wait = WaitForAnswer(answer);
  co_yield wait;
  Zel::Common::SafeCall(ended, answer->isSkip, answer->isCancel);
}

engine::Steps AdventurePlayConfirmPopupUtility::OpenInGameAdventurePlayConfirmPopupEnumerator(
    int32_t questType, int32_t episodeId, std::vector<PartySlotInfo> partySlotInfoList, Ended ended) {
  SetModal(true);
  auto keys = std::make_shared<std::vector<std::string>>();
  // Either scenario name can be empty, and its keys are then skipped. A quest without any story
  // still reaches the popup, with only the battle's keys if there are some.
  const std::string before = Zel::Adventure::AdventureCommandParameterParser::GetScenarioName(questType, episodeId);
  if (!before.empty()) {
    engine::Steps collect = CollectKeys(before, keys);
    co_yield collect;
  }
  const std::string after = InGameStageClearDirectionBehaviour::GetScenarioName(questType, episodeId);
  if (!after.empty()) {
    engine::Steps collect = CollectKeys(after, keys);
    co_yield collect;
  }
  SetModal(false);
  InGameSingleStartData startData =
      InGameStartData::CreateInGameSingleStartDataForResourceList(questType, episodeId, std::move(partySlotInfoList));
  // Adds the battle's own download to the scenario keys, so that the popup shows one total size
  // for both.
  if (auto& source = FirstDownloadResourceListSource()) Append(*keys, source(startData));
  auto answer = std::make_shared<Answer>();
  // With both scenarios present the report names the one after the battle, with only the first it
  // names that one. With neither the name is empty and no report is sent.
  OpenAdventurePlayConfirmPopup(
      *keys,
      [answer](bool isSkip, bool isCancel) {
        answer->isSkip = isSkip;
        answer->isCancel = isCancel;
        answer->reported = true;
      },
      after.empty() ? before : after, AdventureType::Quest);
  engine::Steps wait = WaitForAnswer(answer);
  co_yield wait;
  Zel::Common::SafeCall(ended, answer->isSkip, answer->isCancel);
}

Popups::LudraSimplePopup* AdventurePlayConfirmPopupUtility::OpenAdventurePlayConfirmPopup(std::vector<std::string> assetKeyList,
                                                                                          Ended ended, std::string scenarioName,
                                                                                          AdventureType referrer) {
  // The size is fixed before the popup is built; it is not refreshed while the popup is open.
  const auto& source = DownloadSizeSource();
  const int64_t size = source ? source(assetKeyList) : DownloadRequiredSize(assetKeyList);
  struct Marks {
    bool skip = false, play = false;
  };
  // Shared by both button callbacks and the destroyed action, all of which run after this function
  // has returned.
  auto marks = std::make_shared<Marks>();
  Popups::LudraSimplePopup* popup =
      CommonPopupUtility::CreateLudraSimplePopupS([marks, size, ended, scenarioName, referrer](Popups::LudraSimplePopup* p) {
        p->SetTitleText(Localization::Get(kTitleKey));
        p->SetText(ConfirmText(size));
        // The yes button means skip and the no button means play, so neither of them is a cancel.
        // Cancelling is closing the popup without pressing either.
        p->SetYesNoButton([marks] { marks->skip = true; }, [marks] { marks->play = true; }, Localization::Get(kSkipKey),
                          Localization::Get(kPlayKey));
        p->SetOkButtonFrameType(Popups::FrameType::Positive);
        p->SetNoButtonFrameType(Popups::FrameType::Positive);
        p->SetDepthPriority(DepthPriority::Front);
        // Skip sends 1 and calls ended(true, false); play sends 0 and calls ended(false, false);
        // neither button sends nothing and calls ended(false, true). An empty scenario name
        // suppresses the report but not the callback.
        p->SetDestroyedAction([marks, ended, scenarioName, referrer] {
          const bool answered = marks->skip || marks->play;
          if (answered && !scenarioName.empty())
            AdventureApiUtility::RequestAdventureSkip(scenarioName, static_cast<int32_t>(referrer), marks->skip ? 1 : 0, 0, 0,
                                                      nullptr);
          Zel::Common::SafeCall(ended, marks->skip, !answered);
        });
      });
  // A cancel is reported at once, which also releases an enumerator waiting for the answer.
  if (!popup) {
    Zel::Common::DebugLog::LogError("AdventurePlayConfirmPopup: the popup could not be made");
    Zel::Common::SafeCall(ended, false, true);
    return nullptr;
  }
  popup->Open();
  return popup;
}

}  // namespace Ludra
