#include "client/battle/sequence/quest_resume_manager.h"

#include <optional>
#include <string>

#include "client/battle/hud/in_game_mode.h"
#include "client/protocol/clients/multi_api.h"
#include "client/protocol/clients/quest_api.h"
#include "engine/log.h"

namespace Ludra {

engine::Steps QuestResumeManager::CheckAlteredEnumerator(std::function<void(InGameSnapshotReadOutcome)> callback) {
  std::string message;
  InGameSnapshotReadOutcome outcome = InGameSnapshotStore::Read(nullptr, &message);
  if (outcome == InGameSnapshotReadOutcome::Altered) {
    std::optional<std::string> token;
    engine::Steps playing = QuestApi::RequestQuestPlayingEnumerator([&token](const ResponseQuestPlaying& r) {
      if (r.Token && !r.Token->empty()) token = *r.Token;
    });
    co_yield playing;
    if (token) {
      engine::Steps retire = QuestApi::RequestQuestRetireEnumerator(*token, RetireStatus::Altered, nullptr);
      co_yield retire;
    } else {
      bool inRoom = false;
      engine::Steps multi = MultiApi::RequestMultiQuestPlayingNewEnumerator(
          [&inRoom](const ResponseMultiquestPlayingnew& r) { inRoom = r.RoomPlayerInfoList && !r.RoomPlayerInfoList->empty(); },
          [](int32_t) {});
      co_yield multi;
      if (inRoom) {
        engine::Steps retire = MultiApi::RequestMultiQuestRetire(RetireStatus::Altered, nullptr);
        co_yield retire;
      }
    }
    InGameSnapshotStore::Delete();
  }
  if (callback) callback(outcome);
}

namespace {

void ConvertReturnData(InGameMode mode) {
  auto current = InGameSnapshotStore::Current();
  InGameSnapshot converted = current ? *current : InGameSnapshot{};
  converted.PersonalData.ShouldReturn = true;
  converted.ReturnData.Mode = static_cast<int32_t>(mode);
  InGameSnapshotStore::Write(converted);
}

}  // namespace

void QuestResumeManager::ConvertReturnDataToSingle() { ConvertReturnData(InGameMode::Single); }
void QuestResumeManager::ConvertReturnDataToMulti() { ConvertReturnData(InGameMode::Multi); }
void QuestResumeManager::ConvertReturnDataToMultiFallback() { ConvertReturnData(InGameMode::MultiFallback); }

bool QuestResumeManager::IsAdvSkipForSoloResume(ReturnType returnType, const InGameSnapshot& saved) {
  return returnType == ReturnType::ReturnSingle && saved.PersonalData.IsAdvSkip;
}

}  // namespace Ludra
