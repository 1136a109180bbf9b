#pragma once
// The store review prompt: at a few moments of progress the game asks the player to rate it,
// at most once a day and five times a calendar month (both on the server's calendar), never
// twice at the same time. The popup offers the store page or the help pages.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/core/app/zel_singleton.h"
#include "client/data/master/tables/config.records.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "engine/hook.h"
#include "engine/steps.h"

namespace Ludra {

// The review task, generic in the game's review type: the concurrency guard, the ask step and
// the store hand-off.
template <class T>
class Zel_StoreReview : public Zel::Common::Zel_SingletonBehaviour<T> {
 public:
  enum class Mode : int32_t { Disabled = 0, Default = 1, Android = 2, iOS = 3 };
  static constexpr const char* RunningErrorText = "現在レビュー機能実行中 同時起動はNG";

  Mode mode = Mode::Android;
  // The mode an editor run would simulate; the device build never reads it.
  static inline Mode SimulateMode = Mode::Default;
  bool isAskReview() const { return mode == Mode::Android; }
  bool IsRunning() const { return isRunning_; }

  // Starts the review task unless one is running (refused, logged).
  void TryReview(bool isAutoDestroy);

 protected:
  virtual std::string androidStoreId() const = 0;
  virtual void OnTryReviewEnd(bool tryReviewResult) = 0;
  virtual void OnEndReviewTask(bool isAutoDestroy) {
    if (isAutoDestroy) T::RemoveInstance();
  }
  virtual engine::Steps AskReview(std::function<void(bool)> reviewOKCallback) = 0;
  virtual bool CheckTryReviewCondition() = 0;
  // Opens the store page; false without a store identifier or off Android.
  bool Review();

 private:
  engine::Steps ReviewTask(bool isAutoDestroy);
  bool isRunning_ = false;
};

class LudraStoreReview : public Zel_StoreReview<LudraStoreReview> {
 public:
  static constexpr int32_t MonthShowReviewCountMax = 5;
  std::function<void()> OnEndReviewCallback;

  // The package identifier of the app in the store (a setting of the build).
  static std::string& AndroidStoreIdSetting();
  // Opens the help branch's page (`url`) in a web view popup whose support-mail links compose
  // the inquiry mail; `destroyed` runs once that popup is gone. Unset: the page opens in a plain
  // web view popup, whose support-mail links do nothing.
  static engine::Hook<void(const std::string& url, std::function<void()> destroyed)>& HelpPage();

  void TryReview(std::function<void()> onEndReviewCallback);
  using Zel_StoreReview<LudraStoreReview>::TryReview;

  // Counts one prompt when none was opened on the day of the last try.
  static void SetShowReviewFlag();
  bool CheckTryReviewCondition() override;

 protected:
  std::string androidStoreId() const override { return AndroidStoreIdSetting(); }
  void OnTryReviewEnd(bool tryReviewResult) override;
  void OnEndReviewTask(bool isAutoDestroy) override;
  engine::Steps AskReview(std::function<void(bool)> reviewOKCallback) override;
};

// Whether a lead moment is enabled for this platform, from the master rows.
struct StoreReviewLeadCondition {
  static constexpr const char* KeyColumn = "review_lead_id";
  static constexpr int32_t MainStoryEpisodeID_1_2_1 = 10102101;
  static bool IsLeadMainStoryClear();
  static bool IsLeadMarathonSingleClear();
  static bool IsLeadGetGachaStar5();
  // None when the row is missing or cannot be read.
  static std::shared_ptr<const MasterReviewLead> GetMasterReviewLead(int32_t id);
  static bool CheckOsType(const std::shared_ptr<const MasterReviewLead>& master);
};

// The review prompt as one step of a popup queue (after a draw's results): it starts the review
// and ends when the review task has ended, whether or not a prompt opened.
class StoreReviewPopupCommand : public PopupCommandBase {
 public:
  engine::Steps Execute(std::function<void()> openEvent) override;
};

}  // namespace Ludra
