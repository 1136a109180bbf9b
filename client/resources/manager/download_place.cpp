/*
 * Moves each waiter out of the line by one route only: a claim, a withdrawal or a place passed on,
 * decided under the line's lock. The line's count of held places rises in TryClaim and falls in
 * GiveBack, while PassOn only moves the held flag between two places.
 */
#include "client/resources/manager/download_place.h"

#include <algorithm>

namespace Zel::ResourceControl {

DownloadPlace::DownloadPlace(std::shared_ptr<DownloadPlaceLine> line, std::function<bool()> tryTake,
                             std::function<void()> giveBack)
    : line_(std::move(line)), tryTake_(std::move(tryTake)), giveBack_(std::move(giveBack)) {}

void DownloadPlace::GiveBack() {
  if (!held_.exchange(false)) return;
  line_->Gave();
  if (giveBack_) giveBack_();
}

DownloadPlaceLine::WaiterPtr DownloadPlaceLine::Wait(const std::shared_ptr<DownloadPlace>& place, std::function<void()> start) {
  auto w = std::make_shared<Waiter>();
  w->place = place;
  w->start = std::move(start);
  std::lock_guard<std::mutex> g(lock_);
  line_.push_back(w);
  ++waiting_;
  return w;
}

DownloadPlaceLine::Claim DownloadPlaceLine::TryClaim(const WaiterPtr& w) {
  std::lock_guard<std::mutex> g(lock_);
  if (w->passed) return Claim::Passed;
  // tryTake_ is asked last because success already counts a place as used. It runs under the lock,
  // so it must not call back into this line.
  if (!w->inLine || !w->place->tryTake_ || !w->place->tryTake_()) return Claim::None;
  line_.erase(std::find(line_.begin(), line_.end(), w));
  w->inLine = false;
  w->start = nullptr;
  --waiting_;
  w->place->held_ = true;
  Took();
  return Claim::Taken;
}

bool DownloadPlaceLine::Withdraw(const WaiterPtr& w) {
  std::lock_guard<std::mutex> g(lock_);
  if (w->passed) return false;
  if (w->inLine) {
    line_.erase(std::find(line_.begin(), line_.end(), w));
    w->inLine = false;
    w->start = nullptr;
    --waiting_;
  }
  return true;
}

bool DownloadPlaceLine::PassOn(DownloadPlace& from) {
  std::function<void()> start;
  {
    std::lock_guard<std::mutex> g(lock_);
    // Being exactly at the limit is fine, since passing on leaves the count unchanged.
    if (!from.held_ || line_.empty() || held_ > limit_) return false;
    WaiterPtr w = std::move(line_.front());
    line_.pop_front();
    w->inLine = false;
    w->passed = true;
    --waiting_;
    from.held_ = false;
    w->place->held_ = true;
    start = std::move(w->start);
  }
  // Runs after the lock is released, so the started transfer may use the line itself.
  if (start) start();
  return true;
}

}  // namespace Zel::ResourceControl
