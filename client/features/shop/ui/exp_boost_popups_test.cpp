// The exp boost confirmation against the loopback server's boosts: the purchase and use texts,
// a purchase and a use sent with the refresh after each answer (and after a refused purchase), and
// the expiry the use writes into the player's profile.
#include "client/features/shop/ui/exp_boost_popups.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/protocol/clients/login_scenario.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_test_util.h"
#include "testserver/endpoint_answers.h"
#include "testserver/shop_answers.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using Zel::UI::Popup::PopupState;
constexpr int64_t kBoostNow = 1'800'000'000;  // 2027-01-15 17:00:00 server time

fs::path BoostRoot() { return fs::temp_directory_path() / ("boost-popup-" + std::to_string(::getpid())); }
testserver::ServerOptions BoostOptions(std::vector<std::string>* lines) {
  fs::create_directories(BoostRoot() / "tables");
  std::ofstream(BoostRoot() / "tables" / "master_player_boost_item.json")
      << R"([{"boost_item_id":"3","limit_time_nomal":"1:30:00","limit_time_vip":"3:00:00"}])";
  std::ofstream(BoostRoot() / "tables" / "master_shop_package.json")
      << R"([{"shop_package_id":"3","category":"1","money_type":"5","price":"40","limit_buy":"1"}])";
  std::ofstream(BoostRoot() / "login.json") << R"({"StoneInfo":{"Paid":0,"Free":100}})";
  testserver::ServerOptions o;
  o.root = BoostRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

class ExpBoostScenario : public testing_support::LoginScenario {
 protected:
  ExpBoostScenario() : LoginScenario(BoostOptions(&lines)) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    server.SetClock([] { return kBoostNow; });
    testserver::InstallShopAnswers(server, testserver::InstallEndpointAnswers(server));
    ClientScenario::SetUp();
    ASSERT_TRUE(LogIn({}));
    Localization::LoadTable(
        "Japanese",
        "Key,Japanese\nExpBoostPurchasePopupText,{0} for {1} ({2} left)\nExpBoostConsumePopupText,{0} until {1}\n"
        "ExpBoostPurchasePopupTitle,Buy\n");
    RegisterExpBoostPopupTemplates();
  }
  void TearDown() override { TearDownLoggedIn(BoostRoot()); }
  ExpBoostCommonConfirmPopup* Open(ExpBoostPopupType type) {
    auto* p = LudraPopupManager::CreateOncePopup<ExpBoostCommonConfirmPopup>(ExpBoostCommonConfirmPopup::PrefabPath,
                                                                             [&](ExpBoostCommonConfirmPopup* c) {
                                                                               c->Initialize(type);
                                                                               c->ShopPackageId = 3;
                                                                               c->FinshedAction = [this] { ++finished; };
                                                                             });
    if (p) p->Open();
    return Zel::UI::testing::WaitActivePopup<ExpBoostCommonConfirmPopup>(*world);
  }
  int StateLines(const std::string& part) {
    int n = 0;
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  std::vector<std::string> lines;
  int finished = 0;
};

TEST_F(ExpBoostScenario, TheTextsNameTheItemTheStonesAndTheEndTime) {
  auto* p = Open(ExpBoostPopupType::Purchase);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_title->text(), "Buy");
  p->SetPurchaseSentenseText("Boost", 1200, 3);
  EXPECT_EQ(p->_sentence->text(), "Boost for 1,200 (3 left)");
  p->SetConsumeSentenseText("Boost", Zel::Common::DateTime(2027, 1, 15, 9, 5, 0));
  EXPECT_EQ(p->_sentence->text(), "Boost until 9:05") << "hours without a leading zero";
}

TEST_F(ExpBoostScenario, APurchaseAndAUseAreSentAndTheOpenerRefreshesAfterEachAnswer) {
  auto* buy = Open(ExpBoostPopupType::Purchase);
  ASSERT_NE(buy, nullptr);
  buy->_button->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return finished == 1; }));
  EXPECT_EQ(StateLines("Action=boostbuy BoostItemId=3 Held=1"), 1);

  auto* again = Open(ExpBoostPopupType::Purchase);  // one a day: refused, the refresh still runs
  ASSERT_NE(again, nullptr);
  again->_button->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return finished == 2; }));
  EXPECT_EQ(StateLines("Action=boostbuy"), 1);

  auto* use = Open(ExpBoostPopupType::Consume);
  ASSERT_NE(use, nullptr);
  use->_button->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return finished == 3; }));
  EXPECT_EQ(StateLines("Action=boostuse BoostItemId=3 Held=0 Expiry=" + std::to_string(kBoostNow + 5400)), 1);
  EXPECT_EQ(PlayerManager::PlayerModel().ExpBoostExpireTime(), kBoostNow + 5400) << "the profile holds the expiry";
}

}  // namespace
}  // namespace Ludra
