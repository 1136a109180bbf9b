// The paid stone history against a loopback server of three pages: the stones held, page 1 at
// opening, the rows' times, reasons and amounts (consumptions negative), the pager buttons at the
// first, middle and last page, a press while a page is on its way, and an empty page.
#include "client/features/shop/ui/purchase_history_popup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "testserver/endpoint_answers.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using Zel::UI::Popup::PopupState;

// Drives the popup through a full login against a server whose history handler is written in the
// fixture. SetUp installs the handler, logs in and sets the stones held; a test then calls Open
// and reads the row texts back with Column. The handler and the tests share two atomics: asked
// counts the requests that arrived, and holdPageTwo keeps the answer to page 2 back. The handler
// waits in a loop until the test clears that flag, so it has to run on another thread than the
// test.
fs::path HistoryRoot() { return fs::temp_directory_path() / ("stone-history-" + std::to_string(::getpid())); }
// The directory is made before its path goes into the options. The process id in the name keeps
// two test processes running at once out of each other's files.
testserver::ServerOptions HistoryOptions() {
  fs::create_directories(HistoryRoot());
  testserver::ServerOptions o;
  o.root = HistoryRoot().string();
  return o;
}

class PaidStoneHistoryScenario : public testing_support::LoginScenario {
 protected:
  PaidStoneHistoryScenario() : LoginScenario(HistoryOptions()) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    testserver::InstallEndpointAnswers(server);
    // Page 1: a purchase of 1,200 paid stones and a consumption of 300 paid; page 2: one row;
    // page 3: none. A page past 3 is refused.
    server.Handle("/shop/paymentstonehistory", [this](const testserver::ApiCall& call) {
      // Counted before the page is checked or held, so a refused or waiting request counts as
      // well; the tests compare this number to prove that a press sent nothing.
      ++asked;
      // The fallback of -1 lies below the first page, so a body without a page number ends in the
      // refusal.
      const int64_t page = testserver::JsonInt(call.body, "Page", -1);
      while (page == 2 && holdPageTwo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (page < 1 || page > 3) return testserver::ApiAnswer::Error(3, 1);
      json::array rows;
      if (page == 1) {
        rows.push_back(json::object{{"Date", 1800000000}, {"InoutType", 1}, {"Reason", "Bought"}, {"Paid", 1200}, {"Free", 0}});
        // The amount goes out unsigned. The row is expected to read "-300", so the sign has to
        // come from InoutType 2 on the client side.
        rows.push_back(json::object{{"Date", 0}, {"InoutType", 2}, {"Reason", "Gacha"}, {"Paid", 300}, {"Free", 0}});
      } else if (page == 2) {
        rows.push_back(json::object{{"Date", 1800000000}, {"InoutType", 1}, {"Reason", "Login"}, {"Paid", 0}, {"Free", 5}});
      }
      // LastPage is 3 in the empty answer too, which is why the pager can still read "3/3" there.
      return testserver::ApiAnswer::Ok(json::object{{"Page", page}, {"LastPage", 3}, {"StoneHistoryList", std::move(rows)}});
    });
    ClientScenario::SetUp();
    ASSERT_TRUE(LogIn({}));
    auto& p = DataManager::MutablePlayerData();
    // Set after the login, so nothing the login writes to the player data can replace these. Five
    // digits make the expected "12,345" cover the thousands separator.
    p.StoneInfo.Paid = 12345;
    p.StoneInfo.Free = 7;
    RegisterPurchaseHistoryPopupTemplate();
  }
  void TearDown() override { TearDownLoggedIn(HistoryRoot()); }
  // Waits for both conditions, since a popup that is already active may still be without its first
  // answer.
  PurchaseHistoryPopup* Open() {
    auto* p = LudraPopupManager::CreateOncePopup<PurchaseHistoryPopup>(PurchaseHistoryPopup::PrefabPath);
    if (p) p->Open();
    RunUntil([&] { return p->CurrentState() == PopupState::Active && p->ResponseData().has_value(); });
    return p;
  }
  // Reads one text from each row in the order of the row objects. A name other than "date",
  // "reason" or "paid" gives the free amounts.
  std::vector<std::string> Column(PurchaseHistoryPopup* p, const char* name) {
    std::vector<std::string> out;
    for (auto* c : p->_scrollView->gameObject()->GetComponentsInChildren<PurchaseHistoryScrollViewCell>(true)) {
      const std::string n = name;
      out.push_back(n == "date"     ? c->_useDateAndTimeText->text()
                    : n == "reason" ? c->_useText->text()
                    : n == "paid"   ? c->_paidRemainingValueText->text()
                                    : c->_freeRemainingValueText->text());
    }
    return out;
  }
  bool Shown(const engine::Ref<LudraColorTintButton>& b) { return b->gameObject()->activeSelf(); }
  std::atomic<int> asked{0};
  // While set, the answer to page 2 waits: a press lands while that page is on its way.
  std::atomic<bool> holdPageTwo{false};
};

TEST_F(PaidStoneHistoryScenario, TheFirstPageListsItsMovementsWithConsumptionsNegative) {
  auto* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_paidStoneRemainingValueText->text(), "12,345");
  EXPECT_EQ(p->_freeStoneRemainingValueText->text(), "7");
  EXPECT_EQ(p->Paging().PageIndex(), 1);
  EXPECT_EQ(Column(p, "reason"), (std::vector<std::string>{"Bought", "Gacha"}));
  EXPECT_EQ(Column(p, "paid"), (std::vector<std::string>{"1,200", "-300"}));
  EXPECT_EQ(Column(p, "free"), (std::vector<std::string>{"0", "0"}));
  // 1800000000 is 2027-01-15 08:00 UTC, so the expected 17:00 is nine hours ahead of UTC, and the
  // month stands without a leading zero. The row with date 0 is compared through the same
  // conversion helper instead of a literal.
  EXPECT_EQ(Column(p, "date"),
            (std::vector<std::string>{"2027/1/15 17:00", ServerTimeUtility::ConvertToDateTime(0).ToString("yyyy/M/d HH:mm")}));
  EXPECT_FALSE(p->_notFound->activeSelf());
  EXPECT_EQ(p->PageView->_pageText->text(), "1/3");
  EXPECT_FALSE(Shown(p->PageView->PagerLeftButton)) << "the first page";
  EXPECT_TRUE(Shown(p->PageView->PagerRightButton));
}

TEST_F(PaidStoneHistoryScenario, APressWhileAPageIsOnItsWayIsIgnoredAndTheLastPageHasNoRightButton) {
  auto* p = Open();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(asked.load(), 1);
  // Set before the first tap, so the answer cannot slip in between the two taps and turn the
  // second into a valid press.
  holdPageTwo = true;
  EXPECT_TRUE(engine::testing::Tap(p->PageView->PagerRightButton));
  EXPECT_TRUE(engine::InputSimulator::Tap(p->PageView->PagerRightButton->gameObject()));  // page 2 not answered yet
  holdPageTwo = false;
  // The index alone would not prove that the answer has come, so the request must have ended too.
  ASSERT_TRUE(RunUntil([&] { return p->Paging().PageIndex() == 2 && !p->Paging().IsRequesting(); }));
  // One request for page 1 and one for page 2; a third would mean that the second tap was sent or
  // queued.
  EXPECT_EQ(asked.load(), 2);
  EXPECT_EQ(Column(p, "reason"), (std::vector<std::string>{"Login"}));
  EXPECT_TRUE(Shown(p->PageView->PagerLeftButton));
  EXPECT_TRUE(Shown(p->PageView->PagerRightButton));

  ASSERT_TRUE(engine::testing::Tap(p->PageView->PagerRightButton));
  ASSERT_TRUE(RunUntil([&] { return p->Paging().PageIndex() == 3 && !p->Paging().IsRequesting(); }));
  EXPECT_TRUE(p->_notFound->activeSelf()) << "an empty page";
  EXPECT_EQ(p->PageView->_pageText->text(), "3/3");
  EXPECT_TRUE(Shown(p->PageView->PagerLeftButton));
  EXPECT_FALSE(Shown(p->PageView->PagerRightButton)) << "the last page";
  engine::InputSimulator::Tap(p->PageView->PagerRightButton->gameObject());  // where the hidden button lies
  // Gives a request that should not exist time to reach the server before the count is read. Three
  // requests are one for each page.
  world->Ticks(10);
  EXPECT_EQ(asked.load(), 3) << "no page past the last";
}

}  // namespace
}  // namespace Ludra
