/*
 * Runs the review prompt from the limit check to the store page, and decides which lead moments
 * may offer it. TryReview starts ReviewTask, which checks the limits, asks the player through
 * AskReview, opens the store through Review and ends in OnEndReviewTask, where the caller's
 * callback runs. The limits live in the local save: one prompt a day and a maximum number a month.
 * isRunning_ admits one review at a time, and StoreReviewPopupCommand waits for a running one
 * before it starts its own.
 */
#include "client/platform/store_review.h"

#include <exception>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/popups/shop_side_popups.h"
#include "engine/log.h"
#include "engine/run_reset_value.h"
#include "sdk/native/native_plugin.h"

namespace Ludra {
using Zel::Common::DateTime;
using Zel::Common::TimeSpan;

template <class T>
void Zel_StoreReview<T>::TryReview(bool isAutoDestroy) {
  if (isRunning_) {
    engine::Debug::LogError(RunningErrorText);
    return;
  }
  this->StartCoroutine(ReviewTask(isAutoDestroy));
}

template <class T>
engine::Steps Zel_StoreReview<T>::ReviewTask(bool isAutoDestroy) {
  isRunning_ = true;
  // Disabled is tested first, so a disabled review skips the condition check and leaves the saved
  // date and counters alone.
  if (mode == Mode::Disabled || !CheckTryReviewCondition()) {
    isRunning_ = false;
    OnEndReviewTask(isAutoDestroy);
    co_return;
  }
  // Starts as true for the path that does not ask; the callback shares ownership, so it can write
  // the answer whenever it is called.
  auto goAhead = std::make_shared<bool>(true);
  if (isAskReview()) {
    engine::Steps ask = AskReview([goAhead](bool ok) { *goAhead = ok; });
    co_yield ask;
  }
  if (*goAhead) OnTryReviewEnd(Review());
  // Cleared before OnEndReviewTask, so the caller's callback already finds the review ended.
  isRunning_ = false;
  OnEndReviewTask(isAutoDestroy);
}

// True means the store page was requested, not that the player wrote a review. Modes other than
// Android and an empty store id give false, and then nothing is counted by OnTryReviewEnd.
template <class T>
bool Zel_StoreReview<T>::Review() {
  if (mode != Mode::Android) return false;
  const std::string id = androidStoreId();
  if (id.empty()) {
    engine::Debug::LogError("AndroidのStoreIdがないのはおかしい");
    return false;
  }
  sdk::native::StorePage::Open("market://details?id=" + id);
  return true;
}

// The member templates are defined in this .cpp, so this instantiation provides their code to
// other users; another T would need a line of its own.
template class Zel_StoreReview<LudraStoreReview>;

// ---- the game's review ----

namespace {
LudraStoreReviewSaveData& StoreReviewSave() { return LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData; }

// Drops the fraction of a second, 2.9 s becoming 2, which the day and month comparisons do not
// need.
int64_t StoreReviewSecondsOf(const DateTime& t) { return t.Ticks() / TimeSpan::TicksPerSecond; }

// The last try in the save's fixed form; a text in an older form still parses, and one that
// cannot be read counts as long ago.
DateTime StoreReviewLastTry(const std::string& text) {
  int64_t seconds = 0;
  if (LocalSaveDateText::Parse(text, seconds)) return DateTime(seconds * TimeSpan::TicksPerSecond);
  if (auto parsed = DateTime::TryParse(text)) return *parsed;
  // Zero ticks differ from the present in both day and month, so CheckTryReviewCondition resets
  // both limits.
  return DateTime(0);
}
}  // namespace

// An empty value is filled again at each call, so writing an empty string through the reference
// brings the default back.
std::string& LudraStoreReview::AndroidStoreIdSetting() {
  static engine::RunResetValue<std::string> id;
  if ((*id).empty()) *id = "jp.ludra.game";
  return *id;
}

// A hook set here replaces the web view for the help page. It must call its second argument once
// the page is done: AskReview waits for that, and isRunning_ refuses new reviews meanwhile.
auto LudraStoreReview::HelpPage() -> engine::Hook<void(const std::string&, std::function<void()>)>& {
  static engine::Hook<void(const std::string&, std::function<void()>)> help;
  return help;
}

// A task turned down by the limits reaches OnEndReviewTask without a yield, so the callback must
// be stored before the start.
void LudraStoreReview::TryReview(std::function<void()> onEndReviewCallback) {
  OnEndReviewCallback = std::move(onEndReviewCallback);
  TryReview(true);
}

// Besides answering, this updates the save: the check time is stored even when the answer is no,
// so the next call compares with this one, not with the last prompt. From 31 January to 1 February
// both limits reset; from 1 to 2 February only the daily flag does, and a month count at its
// maximum still refuses.
bool LudraStoreReview::CheckTryReviewCondition() {
  auto& save = StoreReviewSave();
  const DateTime now = ServerTimeUtility::GetCurrentDateTime();
  const DateTime last = StoreReviewLastTry(save.LastTryReviewDateTime);
  // The whole calendar date and the (year, month) pair: the same day of another month, or the
  // same month of another year, is another day and another month.
  if (now.Date() != last.Date()) save.SetIsOpenedReviewPopup(false);
  if (now.Year() != last.Year() || now.Month() != last.Month()) save.SetMonthShowReviewCount(0);
  save.SetLastTryReviewDateTime(LocalSaveDateText::Format(StoreReviewSecondsOf(now)));
  LudraLocalSaveManager::SaveLocalData();
  return !save.IsOpenedReviewPopup && save.MonthShowReviewCount < MonthShowReviewCountMax;
}

void LudraStoreReview::SetShowReviewFlag() {
  auto& save = StoreReviewSave();
  // AskReview counts the prompt, and OnTryReviewEnd calls this again after the store opens; the
  // early return keeps one review from counting twice.
  if (save.IsOpenedReviewPopup) return;
  save.SetIsOpenedReviewPopup(true);
  save.SetMonthShowReviewCount(save.MonthShowReviewCount + 1);
  LudraLocalSaveManager::SaveLocalData();
}

void LudraStoreReview::OnTryReviewEnd(bool tryReviewResult) {
  if (tryReviewResult) SetShowReviewFlag();
}

void LudraStoreReview::OnEndReviewTask(bool isAutoDestroy) {
  // The local copy keeps the function alive while it runs, even if the callback assigns a new
  // OnEndReviewCallback.
  if (auto callback = OnEndReviewCallback) callback();
  Zel_StoreReview<LudraStoreReview>::OnEndReviewTask(isAutoDestroy);
}

engine::Steps LudraStoreReview::AskReview(std::function<void(bool)> reviewOKCallback) {
  struct Flags {
    bool store = false, result = false, complete = false, help = false;
  };
  // The popup's callbacks share these flags, so they stay valid even if a callback outlives the
  // coroutine.
  auto flags = std::make_shared<Flags>();
  SetShowReviewFlag();  // the limits count the prompt when it opens
  Popups::ShopSidePopupOpeners::OpenStoreReviewPopup([flags] { flags->store = flags->result = flags->complete = true; },
                                                     [flags] {
                                                       flags->help = true;
                                                       auto helpEnded = [flags] { flags->complete = true; };
                                                       if (const auto& help = HelpPage())
                                                         help(Popups::ServiceUrlTable::HelpQAUrl(), helpEnded);
                                                       else
                                                         Popups::WebViewPopup::CreatePopup(
                                                             Localization::Get("ConfigTopScreenHelpTitle"),
                                                             Popups::ServiceUrlTable::HelpQAUrl(), helpEnded);
                                                     },
                                                     [flags] {
                                                       // Ends the wait with result false if neither button
                                                       // callback has run. After help, the wait goes on
                                                       // until helpEnded, and the result stays false, so
                                                       // the store is not opened.
                                                       if (!flags->store && !flags->help) flags->complete = true;
                                                     });
  while (!flags->complete) co_yield engine::NextFrame{};
  if (reviewOKCallback) reviewOKCallback(flags->result);
}

// ---- lead moments ----

std::shared_ptr<const MasterReviewLead> StoreReviewLeadCondition::GetMasterReviewLead(int32_t id) {
  try {
    return master_lookup::One<MasterReviewLead>(KeyColumn, id);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("review lead: the master row could not be read: ") + e.what());
    return nullptr;
  }
}

bool StoreReviewLeadCondition::CheckOsType(const std::shared_ptr<const MasterReviewLead>& master) {
  // A null master, as after a failed read, gives false, so a missing row means no prompt.
  return master && (master->os_type == static_cast<int32_t>(ReviewOsType::All) ||
                    master->os_type == static_cast<int32_t>(ReviewOsType::Android));
}

bool StoreReviewLeadCondition::IsLeadMainStoryClear() {
  return CheckOsType(GetMasterReviewLead(static_cast<int32_t>(ReviewLead::MainStory)));
}
bool StoreReviewLeadCondition::IsLeadMarathonSingleClear() {
  return CheckOsType(GetMasterReviewLead(static_cast<int32_t>(ReviewLead::EventStory)));
}
bool StoreReviewLeadCondition::IsLeadGetGachaStar5() {
  return CheckOsType(GetMasterReviewLead(static_cast<int32_t>(ReviewLead::GachaResult)));
}

// Finishes also when the limits turn the review down, since ReviewTask calls OnEndReviewTask on
// that path too. openEvent runs at once, before the wait for another review.
engine::Steps StoreReviewPopupCommand::Execute(std::function<void()> openEvent) {
  if (openEvent) openEvent();
  // A review already running (a quest's lead moment) would refuse this start and keep the
  // callback of its own start: wait for it to end rather than wait forever for ours.
  while (LudraStoreReview::Exist() && LudraStoreReview::Instance()->IsRunning()) co_yield engine::NextFrame{};
  auto ended = std::make_shared<bool>(false);
  LudraStoreReview* review = LudraStoreReview::Instance();
  if (!review) co_return;
  review->TryReview([ended] { *ended = true; });
  while (!*ended) co_yield engine::NextFrame{};
}

}  // namespace Ludra
