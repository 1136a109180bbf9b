// A kind's places and its line: a finished transfer passes its place on to the first waiter,
// which starts; the count of places in use moves only when a place is taken or given back.
#include "client/resources/manager/download_place.h"

#include <gtest/gtest.h>

#include <vector>

namespace Zel::ResourceControl {
namespace {

// The main thread's count of one kind, as the resource manager keeps it.
struct PlaceKind {
  int32_t max = 1;
  int32_t now = 0;
  std::shared_ptr<DownloadPlaceLine> line = std::make_shared<DownloadPlaceLine>();
  explicit PlaceKind(int32_t m) : max(m) { line->SetLimit(m); }
  std::shared_ptr<DownloadPlace> Place() {
    return std::make_shared<DownloadPlace>(
        line,
        [this] {
          if (now >= max) return false;
          ++now;
          return true;
        },
        [this] { --now; });
  }
};

TEST(DownloadPlaces, AFinishedTransferPassesItsPlaceToTheFirstWaiterOnly) {
  PlaceKind kind(1);
  auto running = kind.Place();
  std::vector<int> started;
  auto runningWaiter = kind.line->Wait(running, [&] { started.push_back(0); });
  ASSERT_EQ(kind.line->TryClaim(runningWaiter), DownloadPlaceLine::Claim::Taken);
  EXPECT_TRUE(running->IsHeld());
  EXPECT_EQ(kind.now, 1);
  EXPECT_TRUE(started.empty()) << "a place taken on the main thread is started by its taker";

  auto first = kind.Place(), second = kind.Place();
  auto w1 = kind.line->Wait(first, [&] { started.push_back(1); });
  auto w2 = kind.line->Wait(second, [&] { started.push_back(2); });
  EXPECT_EQ(kind.line->TryClaim(w1), DownloadPlaceLine::Claim::None) << "no place is free";
  EXPECT_EQ(kind.line->WaitingCount(), 2);

  EXPECT_TRUE(kind.line->PassOn(*running));
  EXPECT_EQ(started, std::vector<int>{1});
  EXPECT_FALSE(running->IsHeld());
  EXPECT_TRUE(first->IsHeld());
  EXPECT_EQ(kind.line->TryClaim(w1), DownloadPlaceLine::Claim::Passed);
  EXPECT_FALSE(kind.line->Withdraw(w1)) << "its transfer runs";
  running->GiveBack();
  EXPECT_EQ(kind.now, 1) << "a place passed on is not given back";
  EXPECT_FALSE(kind.line->PassOn(*running)) << "it holds no place any more";

  EXPECT_TRUE(kind.line->Withdraw(w2));
  EXPECT_EQ(kind.line->WaitingCount(), 0);
  EXPECT_FALSE(kind.line->PassOn(*first)) << "no one waits: the place stays";
  EXPECT_TRUE(first->IsHeld());
  first->GiveBack();
  EXPECT_EQ(kind.now, 0);
  EXPECT_EQ(kind.line->TryClaim(w2), DownloadPlaceLine::Claim::None) << "a withdrawn waiter takes nothing";
  EXPECT_EQ(started, std::vector<int>{1});
}

// A limit lowered while its places are in use: nothing is passed on until the places in use are
// within it again.
TEST(DownloadPlaces, ALoweredLimitStopsThePassingOnUntilPlacesComeBack) {
  PlaceKind kind(2);
  auto a = kind.Place(), b = kind.Place(), waiting = kind.Place();
  for (auto& p : {a, b}) ASSERT_EQ(kind.line->TryClaim(kind.line->Wait(p, [] {})), DownloadPlaceLine::Claim::Taken);
  int starts = 0;
  auto w = kind.line->Wait(waiting, [&] { ++starts; });
  kind.max = 1;
  kind.line->SetLimit(1);
  EXPECT_FALSE(kind.line->PassOn(*a));
  a->GiveBack();
  EXPECT_EQ(kind.line->TryClaim(w), DownloadPlaceLine::Claim::None) << "one place in use is the limit";
  EXPECT_TRUE(kind.line->PassOn(*b));
  EXPECT_EQ(starts, 1);
  b->GiveBack();
  EXPECT_EQ(kind.now, 1);
  waiting->GiveBack();
  EXPECT_EQ(kind.now, 0);
}

}  // namespace
}  // namespace Zel::ResourceControl
