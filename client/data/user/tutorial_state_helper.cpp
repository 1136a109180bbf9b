// The tutorial's state queries (declared with the player data in data_manager.h, where the
// game's callers reach them).
#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {
constexpr int32_t kTutorialEndStep = static_cast<int32_t>(TutorialStep::End);
constexpr int32_t kTutorialGoalStep = static_cast<int32_t>(TutorialStep::NotGiveNameGoalEffect);

// Answers null both when there is no player record and when a record exists but its `PlayerInfo`
// was never assigned, so the callers below need only one null test. The pointer refers into the
// shared player data, so use it at once and do not keep it.
const PlayerInfo* TutorialStatePlayerInfo() {
  const auto& p = DataManager::PlayerData();
  return p && p->PlayerInfo.IsAssigned() ? &p->PlayerInfo : nullptr;
}

int32_t TutorialStateLocalStep() { return LudraLocalSaveManager::LocalData().PlayerSaveData.TutorialStep; }

// Common end of both ways to open a help popup. With no opener installed it logs and runs `ended`
// at once, so a caller waiting on it still goes on; `destroyed` is not called on that path.
// Otherwise both callbacks are handed to the opener, which decides when they run.
void OpenPersonalTutorialPopup(int32_t tutorialNo, bool fromInnerData, bool record, std::function<void()> ended,
                               std::function<void()> destroyed) {
  auto& open = TutorialStateHelper::PersonalTutorialOpener();
  if (!open) {
    Zel::Common::DebugLog::LogWarning("personal tutorial " + std::to_string(tutorialNo) + ": no help popup installed");
    if (ended) ended();
    return;
  }
  open(tutorialNo, TutorialStateHelper::PersonalTutorialPageCount(tutorialNo), fromInnerData, record, std::move(ended),
       std::move(destroyed));
}
}  // namespace

// The reference serves both sides: the popup's owner assigns its function through it, and the open
// call below reads the same hook.
engine::Hook<void(const std::vector<TutorialStateHelper::PersonalTutorialSelectButton>&)>&
TutorialStateHelper::PersonalTutorialSelectOpener() {
  static engine::RunResetValue<engine::Hook<void(const std::vector<PersonalTutorialSelectButton>&)>> open;
  return *open;
}

void TutorialStateHelper::OpenPersonalTutorialSelect(const std::vector<PersonalTutorialSelectButton>& buttons) {
  auto& open = PersonalTutorialSelectOpener();
  if (!open) {
    Zel::Common::DebugLog::LogWarning("personal tutorial select: no help popup installed");
    return;
  }
  open(buttons);
}

auto TutorialStateHelper::PersonalTutorialOpener() -> engine::Hook<TutorialStateHelper::PersonalTutorialOpen>& {
  static engine::RunResetValue<engine::Hook<PersonalTutorialOpen>> open;
  return *open;
}

// The rows are (tutorial number, page count). They are not sorted, as 40 stands after 51, and the
// numbers have gaps, so neither a binary search nor indexing by number would work.
const std::vector<std::pair<int32_t, int32_t>>& TutorialStateHelper::PersonalTutorialPageTable() {
  static const std::vector<std::pair<int32_t, int32_t>> table = {
      {1, 3},  {2, 4},  {3, 3},  {4, 3},  {5, 2},  {6, 3},  {7, 3},  {8, 3},  {9, 2},  {10, 3}, {11, 4},
      {12, 4}, {13, 2}, {14, 3}, {15, 3}, {16, 3}, {17, 3}, {18, 3}, {19, 2}, {20, 3}, {21, 4}, {22, 2},
      {23, 3}, {24, 6}, {25, 2}, {26, 2}, {30, 3}, {31, 1}, {32, 1}, {50, 4}, {51, 3}, {40, 5}};
  return table;
}

// A linear scan of the table: 24 gives 6, while 27 has no row and gives 0. The popup is still
// opened with 0 pages for an unlisted number, since no caller here tests for it.
int32_t TutorialStateHelper::PersonalTutorialPageCount(int32_t tutorialNo) {
  for (const auto& [no, pages] : PersonalTutorialPageTable())
    if (no == tutorialNo) return pages;
  return 0;
}

// Agreement is read from the saved client id alone, so this can be true while `IsPlayerInfo` is
// still false.
bool TutorialStateHelper::IsAgreementTermsService() { return !HostSaveText(&HostSaveData::ClientId).Get().empty(); }

bool TutorialStateHelper::IsPlayerInfo() { return TutorialStatePlayerInfo() != nullptr; }

// False covers two states, a finished tutorial and no player info yet; use `IsPlayerInfo` to tell
// them apart. The end step itself counts as finished: 999 is playing, 1000 is not.
bool TutorialStateHelper::IsTutorialPlaying() {
  const PlayerInfo* info = TutorialStatePlayerInfo();
  return info && info->TutorialStep < kTutorialEndStep;
}

// The -1 for missing player info is below the end and goal steps, so comparing the result with `<`
// would take "unknown" for "early in the tutorial". The queries here test for the info first.
int32_t TutorialStateHelper::GetTutorialStep() {
  const PlayerInfo* info = TutorialStatePlayerInfo();
  if (!info) {
    Zel::Common::DebugLog::LogWarning("tutorial step asked before any player info");
    return -1;
  }
  return info->TutorialStep;
}

// The playing test comes first so that missing player info ends the expression there, without the
// warning `GetTutorialStep` would log.
bool TutorialStateHelper::IsTutorialPlayingAndRetryGachaStep() {
  return IsTutorialPlaying() && GetTutorialStep() == static_cast<int32_t>(TutorialStep::RetryGacha);
}

bool TutorialStateHelper::IsTutorialPlayingAndPartyUpdateStep() {
  return IsTutorialPlaying() && GetTutorialStep() == static_cast<int32_t>(TutorialStep::PartyUpdate);
}

// True strictly below the goal step: 789 is before it, 790 is not. The tutorial goes on after the
// goal, so from 790 to 999 this is false while `IsTutorialPlaying` is true.
bool TutorialStateHelper::IsTutorialGoalEffectBefore() {
  const PlayerInfo* info = TutorialStatePlayerInfo();
  if (!info) {
    Zel::Common::DebugLog::LogWarning("tutorial goal asked before any player info");
    return false;
  }
  return info->TutorialStep < kTutorialGoalStep;
}

// These two read the step from the local save, so they need no player info and can differ from the
// queries above once the local step has been cleared.
bool TutorialStateHelper::IsLocalSaveDataTutorialPlaying() { return TutorialStateLocalStep() < kTutorialEndStep; }
bool TutorialStateHelper::IsLocalSaveDataTutorialGoalEffectBefore() { return TutorialStateLocalStep() < kTutorialGoalStep; }

// Moves only the local step to the end; the step in the player info stays as it was. The save must
// follow the change, or the old step would be written and come back at the next load.
void TutorialStateHelper::LocalSaveDataTutorialPlayingClear() {
  ++PlayingClears();
  LudraLocalSaveManager::LocalData().PlayerSaveData.SetTutorialStep(kTutorialEndStep);
  LudraLocalSaveManager::SaveLocalData();
}

bool TutorialStateHelper::IsPersonalTutorialPlayed(int32_t tutorialNo) {
  const auto& p = DataManager::PlayerData();
  return p && std::find(p->TutorialList.begin(), p->TutorialList.end(), tutorialNo) != p->TutorialList.end();
}

// With 7 in the played list and the step at 1000, 24 is due and 7 is not; at step 900 neither is.
bool TutorialStateHelper::IsExecutePersonalTutorial(int32_t tutorialNo) {
  return !IsTutorialPlaying() && !IsPersonalTutorialPlayed(tutorialNo);
}

// `ended` runs either way: at once when the popup is not due, otherwise when the opener chooses to
// call it. Callers must therefore cope with it running before this returns.
void TutorialStateHelper::ExecutePersonalTutorial(int32_t tutorialNo, std::function<void()> ended,
                                                  std::function<void()> destroyed) {
  if (!IsExecutePersonalTutorial(tutorialNo)) {
    if (ended) ended();
    return;
  }
  OpenPersonalTutorialPopup(tutorialNo, true, true, std::move(ended), std::move(destroyed));
}

void TutorialStateHelper::OpenPersonalTutorial(int32_t tutorialNo, std::function<void()> ended) {
  OpenPersonalTutorial(tutorialNo, true, std::move(ended));
}

// Skips the due test, so a page already seen opens again, and passes `record` as false, unlike the
// once-only path above.
void TutorialStateHelper::OpenPersonalTutorial(int32_t tutorialNo, bool fromInnerData, std::function<void()> ended) {
  OpenPersonalTutorialPopup(tutorialNo, fromInnerData, false, std::move(ended), nullptr);
}

TutorialStateHelper::GuideHooks& TutorialStateHelper::Guide() {
  static GuideHooks hooks;
  return hooks;
}
// Each guide call adds its line here before looking at its hook, so the call is listed even when
// no hook is installed.
std::vector<std::string>& TutorialStateHelper::GuideCalls() {
  static std::vector<std::string> calls;
  return calls;
}
void TutorialStateHelper::GuideSetAnimationTarget(const std::string& targetName) {
  GuideCalls().push_back("SetAnimationTarget " + targetName);
  if (Guide().SetAnimationTarget) Guide().SetAnimationTarget(targetName);
}
void TutorialStateHelper::GuideNext() {
  GuideCalls().push_back("OnNext");
  if (Guide().OnNext) Guide().OnNext();
}
// Uses a hook of its own, `OnNextFrom`, so installing `OnNext` does not cover this overload. Index
// 3 is listed as "OnNext 3".
void TutorialStateHelper::GuideNext(int32_t stepIndex) {
  GuideCalls().push_back("OnNext " + std::to_string(stepIndex));
  if (Guide().OnNextFrom) Guide().OnNextFrom(stepIndex);
}
void TutorialStateHelper::GuideInit(int32_t step) {
  GuideCalls().push_back("InitGameTutorial " + std::to_string(step));
  if (Guide().Init) Guide().Init(step);
}
void TutorialStateHelper::GuideStart() {
  GuideCalls().push_back("StartTutorial");
  if (Guide().Start) Guide().Start();
}
void TutorialStateHelper::GuideEvent() {
  GuideCalls().push_back("OnEvent");
  if (Guide().OnEvent) Guide().OnEvent();
}

}  // namespace Ludra
