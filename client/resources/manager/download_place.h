#pragma once
// A place among the downloads one kind runs at once, and the line through which a finished
// transfer passes its place straight on to the next entry of its kind.
//
// One place at a time, a file's end used to reach the main thread (a frame, a wake-up), which
// then gave the place back and started the next file's transfer, waking the transfer worker
// again: two thread hand-overs between files on top of the transfer. An entry waiting for a place
// now prepares its transfer and stands in its kind's line; a transfer that ends complete (its
// file written and closed) starts the first transfer in line on the transfer worker itself and
// its place goes with it. Whatever the entry still does on the main thread (the move into place,
// validation, its local row) runs beside the next transfer, as validation did before.
//
// The count of places in use (the kind's `nowDownloadCount`) stays the main thread's: an entry
// takes a free place there and gives it back there; a place passed on is neither given back nor
// taken, so the count is right at every moment. A place is passed on only while the kind's places
// in use are within its limit (a limit lowered meanwhile is met as places are given back).
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace Zel::ResourceControl {

class DownloadPlaceLine;

// The place one entry holds, or waits for, among its kind's downloads.
class DownloadPlace {
 public:
  // `tryTake` takes a free place of the kind (false when none is free), `giveBack` returns one;
  // both on the main thread, where the kind's count lives.
  DownloadPlace(std::shared_ptr<DownloadPlaceLine> line, std::function<bool()> tryTake, std::function<void()> giveBack);
  // Whether this entry holds a place now (taken, or passed on to it).
  bool IsHeld() const { return held_.load(); }
  // Main thread: gives the place back if this entry holds it (not when it passed it on).
  void GiveBack();
  const std::shared_ptr<DownloadPlaceLine>& Line() const { return line_; }

 private:
  friend class DownloadPlaceLine;
  std::shared_ptr<DownloadPlaceLine> line_;
  std::function<bool()> tryTake_;
  std::function<void()> giveBack_;
  std::atomic<bool> held_{false};
};

// One kind's line of transfers prepared while their entries wait for a place; thread-safe.
class DownloadPlaceLine {
 public:
  // An entry in line: its place and what starts its transfer. Guarded by the line's lock.
  struct Waiter {
    std::shared_ptr<DownloadPlace> place;
    std::function<void()> start;
    bool inLine = true;
    bool passed = false;  // a finished transfer passed its place on and started this one
  };
  using WaiterPtr = std::shared_ptr<Waiter>;
  enum class Claim {
    None,    // no place yet
    Taken,   // a free place taken now: the caller starts its transfer
    Passed,  // a finished transfer passed its place on and started this one
  };

  // Main thread: places `place`'s entry in line with what starts its transfer (run on whichever
  // thread passes a place on to it, or never).
  WaiterPtr Wait(const std::shared_ptr<DownloadPlace>& place, std::function<void()> start);
  // Main thread: what became of a waiter; takes a free place for it when one is.
  Claim TryClaim(const WaiterPtr& waiter);
  // Leaves the line; false when the waiter's transfer was already started (a place passed on).
  bool Withdraw(const WaiterPtr& waiter);
  // Any thread (the transfer worker at a transfer's end): passes `from`'s place on to the first
  // waiter in line and starts its transfer; false (the place stays with `from`) when no one waits,
  // `from` holds none, or the kind runs over its limit.
  bool PassOn(DownloadPlace& from);
  // Entries in line whose transfer has not started.
  int32_t WaitingCount() const { return waiting_.load(); }
  // The kind's limit, as its setting has it (main thread writes it).
  void SetLimit(int32_t limit) { limit_ = limit; }

 private:
  friend class DownloadPlace;
  void Took() { ++held_; }
  void Gave() { --held_; }

  mutable std::mutex lock_;
  std::deque<WaiterPtr> line_;
  std::atomic<int32_t> waiting_{0};
  std::atomic<int32_t> held_{0};  // places of this kind in use
  std::atomic<int32_t> limit_{1};
};

}  // namespace Zel::ResourceControl
