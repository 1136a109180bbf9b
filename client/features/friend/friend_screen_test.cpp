// The friend screen: its row rules (types, the order after a support, the notice text) and the
// screen itself against the loopback server's friend answers, players signing in on their own
// sessions and the server clock held by the test.
#include "client/features/friend/friend_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/core/log/localization.h"
#include "client/core/native/native_services.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/friend/friend_install.h"
#include "client/features/friend/friend_popups.h"
#include "client/features/friend/player_information_popup.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/protocol/clients/home_api_clients.h"
#include "client/protocol/clients/supporter_api_client.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/screens/common/popups/check_box_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "testserver/endpoint_answers.h"
#include "testserver/friend_answers.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using Cell = FriendConst::CellType;

// Trust tops at 30, 10 friends at most; a support gives 10 friend points and 20 trust.
const std::vector<std::pair<std::string, std::string>> kFriendScreenConfig = {
    {"3", "30"}, {"4", "10"}, {"14", "10"}, {"15", "20"}};

// The environment and the config cache are dropped before the file is written, so that a value
// read by an earlier test can't stand in for the ones written here.
void FriendScreenWriteMaster() {
  std::vector<std::vector<std::pair<std::string, std::string>>> rows;
  for (const auto& [id, param] : kFriendScreenConfig) rows.push_back({{"config_id", id}, {"param", param}});
  MasterDataEnvironment::Reset();
  GameConfigRepository::CacheClear();
  mdbuild::WriteMasterFile({master_testing::TableOf<MasterConfig>(rows)}, MasterDataDatabase::MasterDbFilePath(),
                           CryptDatabaseSettings::CipherKey());
}

// Builds the few record fields the row rules read. The name is "P" plus the code, and trust is 0
// unless a test asks for more.
SupporterLabel FriendScreenLabel(const std::string& code, int32_t status, int32_t isSupport, int32_t lastLogin,
                                 int32_t trust = 0) {
  SupporterLabel l;
  l.PlayerCode = code;
  l.PlayerName = "P" + code;
  l.Status = status;
  l.IsSupport = isSupport;
  l.LastLoginUnixTime = lastLogin;
  l.FriendlyPoint = trust;
  return l;
}

// Reduces rows to their codes, so that a whole order can be compared in one expectation and a
// failure prints both lists.
std::vector<std::string> FriendScreenCodes(const std::vector<FriendListCellData>& rows) {
  std::vector<std::string> codes;
  for (const auto& r : rows) codes.push_back(r.FriendInfoModel.PlayerCode);
  return codes;
}

// Serves the tests of the row rules, which need the master config for the trust numbers but
// neither a server nor a screen.
class FriendScreenModels : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<engine::TestWorld>();
    FriendScreenWriteMaster();
  }
  // Undoes SetUp in reverse: the master state goes first and the world last.
  void TearDown() override {
    GameConfigRepository::CacheClear();
    MasterDataEnvironment::Reset();
    world_.reset();
  }
  std::unique_ptr<engine::TestWorld> world_;
};

TEST_F(FriendScreenModels, FriendRowsTakeTheirTypesAndTrustFromTheRecord) {
  // The four records cover a supportable friend, a friend by status 4 who is already supported, a
  // sent request, and a friend whose trust of 45 lies above the maximum of 30.
  const auto rows = BuildFriendListRows({FriendScreenLabel("a", 1, 1, 0, 10), FriendScreenLabel("b", 4, 0, 0, 30),
                                         FriendScreenLabel("c", 2, 0, 0), FriendScreenLabel("d", 1, 0, 0, 45)});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].CellType, Cell::SupportCell);
  EXPECT_EQ(rows[1].CellType, Cell::ListCell);
  EXPECT_EQ(rows[2].CellType, Cell::ApplyingCell);
  EXPECT_TRUE(rows[2].FriendInfoModel.IsFriendRequest());
  for (const auto& r : rows) EXPECT_FLOAT_EQ(r.CellSize, 124.f);
  EXPECT_FLOAT_EQ(rows[0].FriendInfoModel.TrustValue(), 10.f / 30.f);
  EXPECT_FALSE(rows[0].FriendInfoModel.IsTrustMax());
  // A count of 30 against a maximum of 30 already counts as full, as the comparison includes
  // equality.
  EXPECT_TRUE(rows[1].FriendInfoModel.IsTrustMax());
  EXPECT_FLOAT_EQ(rows[3].FriendInfoModel.TrustValue(), 1.5f) << "not clamped";

  // 1700000000 is 2023-11-14 22:13:20 UTC: the 15th, 07:13 in Japan.
  const DateTime login = BuildFriendListRows({FriendScreenLabel("e", 1, 0, 1700000000)})[0].FriendInfoModel.LastLoginDateTime();
  EXPECT_EQ(login.ToString("yyyy/MM/dd"), "2023/11/15");
  EXPECT_EQ(login.Hour(), 7);
  EXPECT_EQ(login.Minute(), 13);

  // Works on a copy, so the row itself keeps its 10 points. The configured gain of 20 brings the
  // copy to exactly 30 of 30.
  FriendInfoModel m = rows[0].FriendInfoModel;
  m.AddTrustValue();
  EXPECT_EQ(m.TrustCount(), 30);
  EXPECT_FLOAT_EQ(m.TrustValue(), 1.f);
}

// Each case builds rows from records, supports one code and compares the whole order. In the
// first, x is passed over as still supportable, z stays ahead because 500 is not earlier than 500,
// and w at 300 marks the place for s. In the third, z has status 4 and still counts as a friend,
// so s follows it and precedes the request.
TEST_F(FriendScreenModels, FriendSupportedRowMovesAmongFriendsByLastLogin) {
  // Friends first (supportable x, y; supported z logged in at 500, w at 300), then requests.
  struct Case {
    const char* name;
    std::vector<SupporterLabel> rows;
    std::string supported;
    std::vector<std::string> order;
  } cases[] = {
      {"equal last login goes after",
       {FriendScreenLabel("s", 1, 0, 500), FriendScreenLabel("x", 1, 1, 900), FriendScreenLabel("z", 1, 0, 500),
        FriendScreenLabel("w", 1, 0, 300), FriendScreenLabel("r", 2, 0, 800)},
       "s",
       {"x", "z", "s", "w", "r"}},
      {"later than every supported one goes before them",
       {FriendScreenLabel("x", 1, 1, 900), FriendScreenLabel("s", 1, 0, 700), FriendScreenLabel("z", 1, 0, 500)},
       "s",
       {"x", "s", "z"}},
      {"earliest goes last among friends, before requests",
       {FriendScreenLabel("s", 1, 0, 100), FriendScreenLabel("r", 2, 0, 50), FriendScreenLabel("z", 4, 0, 500)},
       "s",
       {"z", "s", "r"}},
      {"other statuses are dropped",
       {FriendScreenLabel("s", 1, 0, 100), FriendScreenLabel("o", 0, 0, 50), FriendScreenLabel("q", 3, 0, 50)},
       "s",
       {"s"}},
  };
  // The case name is printed with a mismatch, because the loop's expectation sits on the same line
  // for each case.
  for (const auto& c : cases) {
    auto rows = BuildFriendListRows(c.rows);
    UpdateFriendListData(rows, c.supported);
    EXPECT_EQ(FriendScreenCodes(rows), c.order) << c.name;
  }
  // With a single row the list is empty once that row is taken out, so it must be put back at the
  // end. Its trust goes from 10 to 30.
  auto rows = BuildFriendListRows({FriendScreenLabel("s", 1, 0, 100, 10)});
  UpdateFriendListData(rows, "s");
  EXPECT_EQ(rows[0].FriendInfoModel.TrustCount(), 30) << "the moved row carries the support's trust";
}

// Checks which lines appear and where the blank ones fall. The support line has no blank line in
// front, while the other three sections bring their own, even as the first text of the notice.
TEST_F(FriendScreenModels, FriendNoticeLines) {
  Localization::LoadTable("Japanese",
                          "Key,Japanese\nFriendInformationPopupSupport,{0} supports\nFriendInformationPopupPoint,{0} points\n"
                          "FriendInformationPopupFriend,New friend\nFriendInformationPopupApplying,New request\n");
  struct Case {
    int32_t support, points, friends, petitions;
    std::string text;
  } cases[] = {{0, 0, 0, 0, ""},
               {0, 30, 0, 0, "\n30 points\n"},
               {2, 30, 1, 1, "2 supports\n\n30 points\n\nNew friend\n\nNew request\n"},
               {1, 0, 0, 1, "1 supports\n\nNew request\n"}};
  for (const auto& c : cases) {
    SupporterNoticeInfo n;
    n.SupportCount = c.support;
    n.FriendPoint = c.points;
    n.NewSupporterCount = c.friends;
    n.NewPetitionCount = c.petitions;
    EXPECT_EQ(BuildFriendNoticeText(n), c.text);
  }
}

// ---- the screen against the loopback server

constexpr int64_t kFriendScreenStart = 1'800'000'000;  // 2027/1/15 17:00 UTC+9

// The process id in the name keeps test processes that run at the same time out of each other's
// files.
fs::path FriendScreenRoot() { return fs::temp_directory_path() / ("friend-screen-" + std::to_string(::getpid())); }

// Writes the config as JSON under the root handed to the server, from the same list as the
// client's master file. Both sides then agree on the numbers; with two lists, a gauge or count
// could differ without a fault in the screen.
testserver::ServerOptions FriendScreenOptions() {
  fs::create_directories(FriendScreenRoot() / "tables");
  std::string rows;
  // The comma depends on whether something has been written yet, so the first entry gets none and
  // the array stays valid JSON.
  for (const auto& [id, param] : kFriendScreenConfig)
    rows += std::string(rows.empty() ? "" : ",") + R"({"config_id":")" + id + R"(","param":")" + param + R"("})";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the options are returned.
  std::ofstream(FriendScreenRoot() / "tables" / "master_config.json") << "[" << rows << "]";
  testserver::ServerOptions o;
  o.root = FriendScreenRoot().string();
  return o;
}

// Runs the real screen with its requests answered by the loopback server. Tests sign players in
// with As, open the screen with Enter and wait with Settle after each step that starts a request.
class FriendScreenScenario : public testing_support::ClientScenario {
 protected:
  // The options are an argument of the base constructor, so the config file is on disk before the
  // base is built with them.
  FriendScreenScenario() : ClientScenario(FriendScreenOptions()) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    // The inner call runs first, and the friend answers are installed with what it returns.
    testserver::InstallFriendAnswers(server, testserver::InstallEndpointAnswers(server));
    ClientScenario::SetUp();
    // The clock is fixed at 17:00 Japan time, which lets a test reach the next server day by a
    // known number of hours.
    UseTestClock(kFriendScreenStart);
    FriendScreenWriteMaster();
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nFriendScreenFriendCountFormat,{0}/{1}\nFriendNotListTabList,No friends\n"
                            "FriendNotListTabApprovalPending,No requests\nPlusValue,+{0}\nFriendInformationPopupTitle,News\n"
                            "FriendInformationPopupApplying,New request\n");
    Popups::RegisterCommonPopupTemplates();
    // The templates and the friend screen are registered before Enter asks for a move to it.
    InstallFriend();
    world->Tick();
  }
  // Player data, singletons and master state are cleared while the base scenario still stands. The
  // temporary folder goes last, after the base has been torn down.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    GameConfigRepository::CacheClear();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
    fs::remove_all(FriendScreenRoot());
  }
  // Signs in as `code` on its own session and reaches home.
  void As(const std::string& code) {
    // The token is derived from the code, so signing in again as the same player uses the same
    // token. ASSERT_TRUE leaves just this helper: a failed sign-in is recorded, but the calling
    // test runs on.
    const std::string token = "tok" + code;
    server.SetSession(token, "PersonalKey-0002", "salt", code);
    session->playerToken = token;
    session->playerCode = code;
    session->onetimeToken = server.CurrentOnetimeToken();
    ASSERT_TRUE(Run(MyPageApi::RequestMypageTopEnumerator([](const ResponseMypageTop&) {})));
    // The client's own record of the player is set as well, so that it names the same player as
    // the session. The copy-button test reads the own code from it.
    PlayerData player;
    player.PlayerCode = code;
    DataManager::SetPlayerData(player);
  }
  // The session still belongs to `from` afterwards, so a test has to call As again before it acts
  // as someone else.
  void Apply(const std::string& from, const std::string& to) {
    As(from);
    ASSERT_TRUE(Run(SupporterApiClient::RequestSupporterApplyEnumerator(
        to, [](const auto&) {}, nullptr)));
  }
  // Returns what the last look at the current screen found. That is null when it is no friend
  // screen, so callers check the result before they use it.
  FriendScreenPresenter* Enter() {
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::FriendScreen, {.dispose = true, .makeScreenAhead = true});
    FriendScreenPresenter* screen = nullptr;
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      screen = dynamic_cast<FriendScreenPresenter*>(m->CurrentScreen());
      // An open popup counts as having arrived even while the screen is busy. Waiting for an idle
      // screen alone could hang on a notice that the test itself has to answer.
      return screen && !m->IsScreenChanging() && (!screen->IsBusy() || ActiveSimplePopup());
    });
    return screen;
  }
  // Popups in other states, such as one that is closing, are passed over. Null means that none is
  // active.
  static LudraSimplePopup* ActiveSimplePopup() {
    for (auto* p : engine::FindObjectsOfType<LudraSimplePopup>())
      if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) return p;
    return nullptr;
  }
  // Waits until the screen is no longer busy. Tests assert the result, as expectations after a
  // failed wait would look at a half-finished step.
  bool Settle(FriendScreenPresenter* s) {
    return RunUntil([&] { return !s->IsBusy(); });
  }
  // Lists the object names in row order: "Friend" plus the code for a player, such as
  // "Friend100000002", and "FriendSearch" for the search row.
  static std::vector<std::string> RowNames(FriendScreenPresenter* s) {
    std::vector<std::string> names;
    for (auto& row : s->FriendView()->_list->Rows()) names.push_back(row->gameObject()->name());
    return names;
  }
  // Looks the row up anew on each call. Rows move after a support and can be made again, so a
  // pointer from before such a step shouldn't be kept.
  static FriendListScrollViewCell* Row(FriendScreenPresenter* s, const std::string& code) {
    return s->FriendView()->_list->RowOf(code);
  }
  static bool CommonModal() {
    return LudraModalManager::Instance()->IsActiveModalFromModalType(static_cast<int32_t>(Zel::UI::Popup::ModalType::Common));
  }
  // A missing component counts as not shown, so a test can ask about a part without a null check
  // of its own.
  static bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  // Callers take the number of popups before an action and pass it as `from`. An earlier popup
  // with the same title then can't satisfy the check.
  bool SystemPopupTitled(size_t from, const std::string& title) const {
    for (size_t i = from; i < ui->popups.size(); ++i)
      if (ui->popups[i].content.title == title) return true;
    return false;
  }
  const std::string aoi = "100000001", ben = "100000002", cara = "100000003";
};

// Follows two friends from their requests to full trust in one run, each stage building on the
// state the one before it left on the server: approve both, support one, support the rest, be
// refused on the same day, and support again on the next.
TEST_F(FriendScreenScenario, FriendScreenApprovesSupportsAndOrdersTheList) {
  As(aoi);  // known to the server before anyone asks
  Apply(ben, aoi);
  Apply(cara, aoi);
  // Apply left the session with cara, so aoi has to sign in again before the screen opens.
  As(aoi);
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  auto* v = s->FriendView();
  // The notice after entering: requests are waiting.
  auto* notice = ActiveSimplePopup();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->TitleText(), "News");
  // Just the waiting requests have a positive count, so the text is that one section with its
  // leading blank line.
  EXPECT_EQ(notice->Text(), "\nNew request\n");
  EXPECT_TRUE(engine::testing::Tap(notice->_okButton));
  ASSERT_TRUE(Settle(s));
  // No friends yet: the empty text and background, nothing to support.
  EXPECT_TRUE(RowNames(s).empty());
  EXPECT_EQ(v->_list->_notListText->text(), "No friends");
  EXPECT_TRUE(Shown(v->_list->_notListBackground.get()));
  EXPECT_FALSE(v->_bulkSupportButton->interactable());
  // No friends of the 10 that the config allows.
  EXPECT_EQ(v->_friendCountText->text(), "0/10");
  EXPECT_EQ(v->SelectedTab, 0);

  // The received requests: approve both.
  EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[1]));
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(RowNames(s), (std::vector<std::string>{"Friend" + ben, "Friend" + cara}));
  // On this tab the count is that of the received requests: two now, and none once both are
  // approved.
  EXPECT_EQ(v->_friendCountText->text(), "2/10");
  EXPECT_FALSE(Shown(v->_bulkSupportButton.get())) << "only on the friend list";
  auto* benRow = Row(s, ben);
  EXPECT_TRUE(Shown(benRow->_listCellView->_approveButton.get()));
  EXPECT_TRUE(Shown(benRow->_listCellView->_rejectButton.get()));
  EXPECT_FALSE(Shown(benRow->_listCellView->_supportButton.get()));
  // The row is looked up inside the loop because the first approval changes the list.
  for (const std::string& code : {ben, cara}) {
    const size_t before = ui->popups.size();
    EXPECT_TRUE(engine::testing::Tap(Row(s, code)->_listCellView->_approveButton));
    ASSERT_TRUE(Settle(s));
    EXPECT_TRUE(SystemPopupTitled(before, "FriendApprovalTitle")) << code;
  }
  EXPECT_TRUE(RowNames(s).empty());
  EXPECT_EQ(v->_list->_notListText->text(), "No requests");
  EXPECT_EQ(v->_friendCountText->text(), "0/10");

  // The friend list: both supportable.
  EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[0]));
  ASSERT_TRUE(Settle(s));
  // Approving was enough to make both players friends; no support has been given yet, so both rows
  // still offer it.
  EXPECT_EQ(s->FriendListData().size(), 2u);
  EXPECT_EQ(v->_friendCountText->text(), "2/10");
  EXPECT_TRUE(v->_bulkSupportButton->interactable());
  EXPECT_FALSE(Shown(v->_list->_notListText.get()));
  for (const auto& r : s->FriendListData()) EXPECT_EQ(r.CellType, Cell::SupportCell);
  ASSERT_NE(Row(s, cara), nullptr);
  EXPECT_TRUE(Row(s, cara)->_listCellView->_supportButton->interactable());

  // Supporting one: the modal layer stays up while its trust rises, then the row moves below the
  // still supportable friend and its button no longer takes taps.
  const std::string first = s->FriendListData()[0].FriendInfoModel.PlayerCode;
  const std::string second = s->FriendListData()[1].FriendInfoModel.PlayerCode;
  EXPECT_TRUE(engine::testing::Tap(Row(s, first)->_listCellView->_supportButton));
  // The layer is up just for the length of the animation, so the test has to catch it before it
  // waits for the screen to settle.
  ASSERT_TRUE(RunUntil([&] { return CommonModal(); }));
  EXPECT_TRUE(Shown(Row(s, first)->_listCellView->_trustUpSlider.get()));
  ASSERT_TRUE(Settle(s));
  EXPECT_FALSE(CommonModal());
  // The other friend is still supportable and is passed over, which leaves the end of the friends
  // as the place for the supported one.
  EXPECT_EQ(FriendScreenCodes(s->FriendListData()), (std::vector<std::string>{second, first}));
  EXPECT_FALSE(Row(s, first)->_listCellView->_supportButton->interactable());
  EXPECT_TRUE(Shown(Row(s, first)->_listCellView->_supportButton.get()));
  EXPECT_FALSE(Shown(Row(s, first)->_listCellView->_trustUpSlider.get()));
  // One support adds 20 to a trust of 0, against the maximum of 30.
  EXPECT_FLOAT_EQ(Row(s, first)->_listCellView->TrustGaugeValue, 20.f / 30.f);
  // The reward text shows the 10 friend points of the config, not the 20 points of trust.
  EXPECT_EQ(v->_rewardText->text(), "+10");
  EXPECT_TRUE(v->_bulkSupportButton->interactable()) << "one friend left to support";
  EXPECT_EQ(Bodies("/supporter/support").size(), 1u);

  // Support all: only the one left is asked for; afterwards nothing is supportable.
  EXPECT_TRUE(engine::testing::Tap(v->_bulkSupportButton));
  ASSERT_TRUE(Settle(s));
  // The request body must name the friend left over and leave out the one already supported.
  const auto bulk = Bodies("/supporter/bulksupport");
  ASSERT_EQ(bulk.size(), 1u);
  EXPECT_NE(bulk[0].find(second), std::string::npos);
  EXPECT_EQ(bulk[0].find(first), std::string::npos);
  EXPECT_FALSE(v->_bulkSupportButton->interactable());
  for (const auto& r : s->FriendListData()) EXPECT_FALSE(r.FriendInfoModel.IsSupport());
  EXPECT_FALSE(CommonModal());

  // A second support the same day is refused (704, shown by nobody): the list stays, input free.
  const auto order = FriendScreenCodes(s->FriendListData());
  // Calls the handler directly, since the row's button takes no taps by now. The request must
  // still go out, which the count of two bodies shows, and its refusal must not change the order.
  s->OnSupport(s->FriendListData()[0]);
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(Bodies("/supporter/support").size(), 2u);
  EXPECT_EQ(FriendScreenCodes(s->FriendListData()), order);
  EXPECT_FALSE(CommonModal());

  // The next server day both are supportable again; a second support reaches the maximum (30).
  AdvanceClock(7 * 3600);
  // Going to the search tab and back brings the friend list up to the new day; the clock alone
  // changes nothing the test looks at.
  EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[2]));
  ASSERT_TRUE(Settle(s));
  EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[0]));
  ASSERT_TRUE(Settle(s));
  EXPECT_TRUE(v->_bulkSupportButton->interactable());
  EXPECT_TRUE(engine::testing::Tap(Row(s, first)->_listCellView->_supportButton));
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(Bodies("/supporter/support").size(), 3u);
  // The gauge is full and the incentive icon at its maximum once the row has moved.
  ASSERT_NE(Row(s, first), nullptr);
  // Two supports of 20 add up to 40 against a maximum of 30, yet the gauge is expected at 1 and
  // not at 1.33.
  EXPECT_FLOAT_EQ(Row(s, first)->_listCellView->TrustGaugeValue, 1.f);
  EXPECT_EQ(Row(s, first)->_listCellView->TrustIncentiveSprite, "friend_trust_max");
  EXPECT_FALSE(CommonModal());
}

// The trust-max popup of each flow: entering with a notice that names friends at the maximum,
// supporting one, supporting all. The answers are scripted; the names and count come from them.
TEST_F(FriendScreenScenario, FriendNewsWaitsForTheFirstVisitsHelpPages) {
  // The first visit's help pages stay open until the test closes them.
  std::vector<int32_t> helpPages;
  std::function<void()> closeHelp;
  // Stands in for the help pages: it notes the number it was asked for and keeps the callback for
  // their end, so the test decides when they close.
  TutorialStateHelper::PersonalTutorialOpener() = [&](int32_t no, int32_t, bool, bool, std::function<void()> ended,
                                                      std::function<void()>) {
    helpPages.push_back(no);
    closeHelp = std::move(ended);
  };
  As(aoi);
  Apply(ben, aoi);
  As(aoi);
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  // A filled callback is the sign that the pages were asked for. Calling it while it is empty
  // would throw.
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(closeHelp); }));
  EXPECT_EQ(helpPages, (std::vector<int32_t>{static_cast<int32_t>(PersonalTutorialNumber::Supporter)}));
  ASSERT_TRUE(Settle(s));
  // The news could come a few frames late, so its absence is checked after 30 more frames and not
  // right away.
  for (int frame = 0; frame < 30; ++frame) world->Tick();
  EXPECT_EQ(ActiveSimplePopup(), nullptr) << "the news stays back while the help pages are open";
  // Runs the kept callback as if the player had closed the pages; the news held back until now
  // must follow.
  closeHelp();
  ASSERT_TRUE(RunUntil([&] { return ActiveSimplePopup() != nullptr; }));
  EXPECT_EQ(ActiveSimplePopup()->Text(), "\nNew request\n");
  TutorialStateHelper::PersonalTutorialOpener() = nullptr;
}

TEST_F(FriendScreenScenario, FriendTrustMaxPopupsNameTheFriendsAndTheirCount) {
  Localization::LoadTable("Japanese",
                          "Key,Japanese\nFriendScreenFriendCountFormat,{0}/{1}\nPlusValue,+{0}\n"
                          "FriendTrustMaxPopupBottomText,{0} players\n");
  As(aoi);
  // A friend who can be supported, with trust of 10 and a last login 10,000 seconds before the
  // test clock's start.
  auto label = [](const std::string& code, const std::string& name) {
    return R"({"PlayerCode":")" + code + R"(","PlayerName":")" + name +
           R"(","Status":1,"IsSupport":1,"LastLoginUnixTime":1799990000,"FriendlyPoint":10})";
  };
  // The four notice counts are 0, which leaves the notice text empty. What opens on entering is
  // then the trust-max popup for the two names.
  Answer("/supporter/newlist", R"({"SupportList":[)" + label(ben, "Ren") + "," + label(cara, "Mira") +
                                   R"(],"SupporterCount":2,"Notice":{"SupportCount":0,"FriendPoint":0,"NewSupporterCount":0,)"
                                   R"("NewPetitionCount":0,"FriendlyMaxPlayerNameList":["Ren","Mira"],"FriendlyMaxCount":2}})");
  Answer("/supporter/support", R"({"FriendlyMaxPlayerName":"Ren","FriendlyMaxCount":1})");
  Answer("/supporter/bulksupport", R"({"FriendPointUp":10,"FriendlyMaxPlayerNameList":["Mira","Sora"],"FriendlyMaxCount":2})");
  // Waits for an active trust-max popup and gives null if none comes, so each caller checks the
  // result.
  auto trustMax = [&]() -> FriendTrustMaxPopup* {
    FriendTrustMaxPopup* shown = nullptr;
    RunUntil([&] {
      for (auto* p : engine::FindObjectsOfType<FriendTrustMaxPopup>())
        if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) shown = p;
      return shown != nullptr;
    });
    return shown;
  };
  auto close = [&](FriendTrustMaxPopup* p) {
    // The reference turns empty once the popup is destroyed. Waiting for that keeps the next
    // trustMax call from finding the popup that is just being closed.
    engine::Ref<FriendTrustMaxPopup> ref(p);
    ASSERT_TRUE(engine::InputSimulator::Tap(p->_okButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return !ref; }));
  };

  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  FriendTrustMaxPopup* entry = trustMax();
  ASSERT_NE(entry, nullptr) << "the notice names two friends at the maximum";
  // The names of the notice end with a line break, unlike those of the two support flows below.
  EXPECT_EQ(entry->_nameText->text(), "Ren\nMira\n") << "each name followed by a line break";
  EXPECT_EQ(entry->_countText->text(), "2 players");
  close(entry);
  ASSERT_TRUE(Settle(s));

  ASSERT_NE(Row(s, ben), nullptr);
  ASSERT_TRUE(engine::InputSimulator::Tap(Row(s, ben)->_listCellView->_supportButton->gameObject()));
  FriendTrustMaxPopup* one = trustMax();
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->_nameText->text(), "Ren");
  EXPECT_EQ(one->_countText->text(), "1 players");
  // The screen settles while the popup is still open, so the re-ordering must not wait for the
  // player to close it.
  ASSERT_TRUE(Settle(s)) << "the rows re-ordered, input given back";
  close(one);

  ASSERT_TRUE(engine::InputSimulator::Tap(s->FriendView()->_bulkSupportButton->gameObject()));
  FriendTrustMaxPopup* bulk = trustMax();
  ASSERT_NE(bulk, nullptr);
  EXPECT_EQ(bulk->_nameText->text(), "Mira\nSora") << "no line break after the last";
  EXPECT_EQ(bulk->_countText->text(), "2 players");
  ASSERT_TRUE(Settle(s)) << "the rows re-ordered, input given back";
  close(bulk);
  // The first friend was supported above, so cara is the one left for the bulk request.
  EXPECT_NE(LastBody("/supporter/bulksupport").find(cara), std::string::npos);
}

// Covers the life of a request sent from the search tab: the recommended players, the request
// itself, an empty search, the code copy, and the sent request on the friend list up to its
// cancelling.
TEST_F(FriendScreenScenario, FriendSearchTabShowsThreeRecommendationsAndMovesTheNextUp) {
  const std::vector<std::string> others = {"100000002", "100000003", "100000004", "100000005", "100000006"};
  // Signing in once makes each player known to the server, which can then recommend them to aoi.
  for (const auto& code : others) As(code);
  As(aoi);
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  auto* v = s->FriendView();
  EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[2]));
  ASSERT_TRUE(Settle(s));
  EXPECT_FALSE(Shown(v->_friendCountGroup.get()));
  EXPECT_FALSE(Shown(v->_bulkSupportButton.get()));
  ASSERT_EQ(s->RecommendUserData().size(), 6u) << "the search row and five players";
  const auto names = RowNames(s);
  // The screen holds six rows but shows four: the search row and three of the five players.
  ASSERT_EQ(names.size(), 4u) << "the search row and the first three";
  EXPECT_EQ(names[0], "FriendSearch");
  auto* search = s->FriendView()->_list->Rows()[0];
  EXPECT_TRUE(Shown(search->_searchCellView.get()));
  EXPECT_FALSE(Shown(search->_listCellView.get()));
  EXPECT_EQ(search->_searchCellView->_ownCodeText->text(), "100,000,001");
  // Index 0 is the search row, so the first player stands at 1. Both codes are copied as strings
  // because the request below changes these lists.
  const std::string firstShown = s->ListTargetData()[1].FriendInfoModel.PlayerCode;
  // Index 4 is the fourth player, the first one not shown yet and thus the next to move up.
  const std::string fourth = s->RecommendUserData()[4].FriendInfoModel.PlayerCode;
  auto* row = Row(s, firstShown);
  EXPECT_TRUE(Shown(row->_listCellView->_friendRequestButton.get()));
  EXPECT_TRUE(row->_listCellView->_friendRequestButton->interactable());
  EXPECT_FALSE(Shown(row->_listCellView->_supportButton.get()));
  EXPECT_FALSE(Shown(row->_listCellView->_cancelGroup.get()));

  // A request to a shown player: the next one moves up without a new recommend request.
  const size_t recommends = Bodies("/supporter/recommend").size();
  const size_t before = ui->popups.size();
  EXPECT_TRUE(engine::testing::Tap(row->_listCellView->_friendRequestButton));
  ASSERT_TRUE(Settle(s));
  EXPECT_TRUE(SystemPopupTitled(before, "FriendRequestApplyTitle"));
  EXPECT_EQ(Bodies("/supporter/recommend").size(), recommends);
  // The asked player leaves the held list, six rows becoming five, while the shown page stays at
  // four.
  EXPECT_EQ(s->RecommendUserData().size(), 5u);
  EXPECT_EQ(RowNames(s).size(), 4u);
  // With the first player gone the others each move up by one, and the fourth takes the last shown
  // place.
  EXPECT_EQ(s->ListTargetData()[3].FriendInfoModel.PlayerCode, fourth);

  // Searching with nothing typed asks nothing.
  const size_t finds = Bodies("/supporter/find").size();
  const size_t popups = ui->popups.size();
  search = s->FriendView()->_list->Rows()[0];  // the page was made again
  EXPECT_TRUE(engine::testing::Tap(search->_searchCellView->_searchButton));
  // A few frames give a wrongly sent search the time to reach the server before the count is
  // compared.
  world->Ticks(5);
  EXPECT_EQ(Bodies("/supporter/find").size(), finds);
  EXPECT_TRUE(SystemPopupTitled(popups, "FriendErrorSupporterNotFoundTitle"));

  // The copy button puts the own code on the clipboard and opens the code-copy popup with it.
  EXPECT_TRUE(engine::testing::Tap(search->_searchCellView->_copyButton));
  auto* copy = Zel::UI::testing::WaitActivePopup<IdCopyPopup>(*world);
  ASSERT_NE(copy, nullptr);
  const std::string own = DataManager::PlayerData() ? DataManager::PlayerData()->PlayerCode.Get() : std::string();
  EXPECT_EQ(Zel::Common::ClipboardUtility::GetClipboardText(), own);
  EXPECT_EQ(copy->UserId(), own);
  // Closing may destroy the popup. The reference tells that apart from a popup that is still there
  // but no longer active, and the wait accepts either.
  engine::Ref<IdCopyPopup> copyRef(copy);
  copy->Close();
  ASSERT_TRUE(RunUntil([&] { return !copyRef || copyRef->CurrentState() != Zel::UI::Popup::PopupState::Active; }));

  // The sent request is on the friend list as a request to cancel; cancelling removes it at once.
  EXPECT_TRUE(engine::testing::Tap(v->_tabButtons[0]));
  ASSERT_TRUE(Settle(s));
  // The friend list now holds a player who is no friend yet: the sent request gets the applying
  // cell, with the cancel group in place of the support button.
  ASSERT_EQ(s->FriendListData().size(), 1u);
  EXPECT_EQ(s->FriendListData()[0].CellType, Cell::ApplyingCell);
  EXPECT_EQ(v->_friendCountText->text(), "1/10") << "sent requests count too";
  auto* sent = Row(s, firstShown);
  ASSERT_NE(sent, nullptr);
  EXPECT_TRUE(Shown(sent->_listCellView->_cancelGroup.get()));
  EXPECT_FALSE(Shown(sent->_listCellView->_supportButton.get()));
  EXPECT_TRUE(engine::testing::Tap(sent->_listCellView->_cancelButton));
  // Cancelling asks for confirmation first, and no request is counted until its OK button has been
  // tapped.
  auto* confirm = Zel::UI::testing::WaitActivePopup<LudraSimplePopup>(*world);
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  // Waits for the request itself before settling, because the screen might still look idle right
  // after the tap.
  ASSERT_TRUE(RunUntil([&] { return Bodies("/supporterpetition/cancel").size() == 1; }));
  ASSERT_TRUE(Settle(s));
  EXPECT_TRUE(s->FriendListData().empty());
  EXPECT_EQ(v->_friendCountText->text(), "0/10");
}

// The screen waits for the end callback of the trust animation, so the callback has to come in
// each case: no row for the code, a row filled again midway, and a full run.
TEST_F(FriendScreenScenario, FriendTrustUpEndsWithoutAShownRowAndWhenItsRowGoes) {
  As(ben);
  As(aoi);
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(engine::testing::Tap(s->FriendView()->_tabButtons[2]));
  ASSERT_TRUE(Settle(s));
  FriendListScrollView* list = s->FriendView()->_list.get();
  ASSERT_NE(list->RowOf(ben), nullptr);
  bool none = false;
  // Checked without a tick in between, so the callback must run inside the call itself.
  list->StartCellTrustUpAnimation({"999"}, [&] { none = true; });
  EXPECT_TRUE(none) << "no shown row: done at once";

  bool ended = false;
  list->StartCellTrustUpAnimation({ben}, [&] { ended = true; });
  world->Tick();
  EXPECT_FALSE(ended);
  // Fills the same rows again while the animation is one frame old. Losing the callback here would
  // leave its caller waiting.
  list->Activate(s->ListTargetData(), true);  // the animated row is filled again
  ASSERT_TRUE(RunUntil([&] { return ended; })) << "a row filled again mid-animation still ends it";

  bool played = false;
  list->StartCellTrustUpAnimation({ben}, [&] { played = true; });
  EXPECT_TRUE(Shown(list->RowOf(ben)->_listCellView->_trustUpSlider.get()));
  ASSERT_TRUE(RunUntil([&] { return played; }));
  EXPECT_FALSE(Shown(list->RowOf(ben)->_listCellView->_trustUpSlider.get()));
  // The end state of a full run: the slider stands at its end and its image is fully transparent.
  EXPECT_FLOAT_EQ(list->RowOf(ben)->_listCellView->TrustUpSliderValue, 1.f);
  EXPECT_FLOAT_EQ(list->RowOf(ben)->_listCellView->_trustUpImage->color().a, 0.f);

  // The single form: the row of that code, or done at once when no row shows it.
  const FriendListCellData benData = *list->RowOf(ben)->CellData;
  bool single = false;
  list->StartTrustUpAnimation(benData, [&] { single = true; });
  EXPECT_TRUE(Shown(list->RowOf(ben)->_listCellView->_trustUpSlider.get()));
  ASSERT_TRUE(RunUntil([&] { return single; }));
  FriendListCellData stranger = benData;
  stranger.FriendInfoModel.PlayerCode = "999";
  bool strangerDone = false;
  list->StartTrustUpAnimation(stranger, [&] { strangerDone = true; });
  EXPECT_TRUE(strangerDone);

  // The parts' models tell their view of every row set, also of the same row again.
  FriendScrollListCellModel model;
  int32_t notified = 0;
  // Empty pointers are not counted, so the number rises just for rows that were really set.
  auto subscription = model.ListCellData.Subscribe([&](const std::shared_ptr<FriendListCellData>& r) {
    if (r) ++notified;
  });
  model.SetListCellData(benData);
  // The same data a second time must be told again. A model that swallowed equal values would
  // leave the view of a refilled row as it was.
  model.SetListCellData(benData);
  EXPECT_EQ(notified, 2);
  subscription.Dispose();
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// A row's player button: the player found again, the profile popup on that player; removing the
// friend there brings the friend list back without them.
TEST_F(FriendScreenScenario, FriendRowOpensTheProfileAndARemovalThereReloadsTheList) {
  As(aoi);
  Apply(ben, aoi);
  As(aoi);
  // The request is approved by a direct call, so the screen opens with ben already on the friend
  // list.
  ASSERT_TRUE(Run(SupporterApiClient::RequestSupporterApproveEnumerator(
      ben, [](const auto&) {}, nullptr)));
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  // Whether a notice opens is not the point of this test, so one is closed if present and its
  // absence is accepted.
  if (auto* notice = ActiveSimplePopup()) {
    EXPECT_TRUE(engine::testing::Tap(notice->_okButton));
  }
  ASSERT_TRUE(Settle(s));
  ASSERT_EQ(RowNames(s), (std::vector<std::string>{"Friend" + ben}));
  const size_t finds = Bodies("/supporter/find").size();
  EXPECT_TRUE(engine::testing::Tap(Row(s, ben)->_listCellView->_playerInfoButton));
  PlayerInformationPopup* popup = nullptr;
  // The assignment inside the condition keeps the popup that ended the wait for the checks below.
  ASSERT_TRUE(RunUntil([&] { return (popup = engine::FindObjectOfType<PlayerInformationPopup>()) != nullptr; }));
  world->Ticks(40);
  // Exactly one more search went out: the tap asks the server for the player again and doesn't
  // rely on the row's data.
  EXPECT_EQ(Bodies("/supporter/find").size(), finds + 1);
  EXPECT_EQ(popup->_friendInformationPresenter->PlayerCode(), ben);
  EXPECT_TRUE(popup->_friendInformationPresenter->view->_friendGroup->activeSelf()) << "a friend";

  // Counted before the removal, so the wait below ends with a list request that the removal caused
  // and not with the one from entering.
  const size_t lists = Bodies("/supporter/newlist").size();
  EXPECT_TRUE(engine::testing::Tap(popup->_friendInformationPresenter->view->_deleteButton));
  ASSERT_NE(ui->LastOpen(), nullptr);
  // Answers the confirmation by its first button; the removal request is checked further down.
  ui->Press(*ui->LastOpen(), 0);
  ASSERT_TRUE(RunUntil([&] { return Bodies("/supporter/newlist").size() > lists; }));
  ASSERT_TRUE(Settle(s));
  EXPECT_EQ(Bodies("/supporter/remove").size(), 1u);
  EXPECT_TRUE(RowNames(s).empty());
}

// A code typed into the search row's field (a tap selects it) is searched as typed, and the found
// player opens with the name the server knows.
TEST_F(FriendScreenScenario, FriendSearchByATypedCodeOpensTheFoundPlayer) {
  As(ben);
  // The name is changed under ben's own session, so aoi can learn it just from the server.
  ASSERT_TRUE(Run(ProfileApi::RequestProfilePlayerNameEnumerator(
      "Ben", [] {}, nullptr)));
  As(aoi);
  auto* s = Enter();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(engine::testing::Tap(s->FriendView()->_tabButtons[2]));
  ASSERT_TRUE(Settle(s));
  auto* search = s->FriendView()->_list->Rows()[0];
  ASSERT_TRUE(engine::testing::Tap(search->_searchCellView->_codeInput)) << "the field takes a tap";
  world->Ticks(2);
  engine::InputSimulator::TypeText(ben);
  // Nine characters give 11 frames: one for each typed character and two to spare.
  world->Ticks(static_cast<int>(ben.size()) + 2);
  EXPECT_TRUE(engine::testing::Tap(search->_searchCellView->_searchButton));
  FriendSearchResultsPopup* found = Zel::UI::testing::WaitActivePopup<FriendSearchResultsPopup>(*world);
  ASSERT_NE(found, nullptr);
  const auto finds = Bodies("/supporter/find");
  ASSERT_EQ(finds.size(), 1u);
  // The quotes are part of the match, so the code must be sent as a string of exactly the typed
  // digits, without the separators of the displayed own code.
  EXPECT_NE(finds[0].find("\"PlayerCode\":\"" + ben + "\""), std::string::npos) << finds[0];
  EXPECT_EQ(found->_nameText->text(), "Ben");
}

// A row's leader icon, title icon and guild parts: the icon made once on the player button from
// the character icon's template (its own button off), the unit by its variation with its rarity
// and the leader's level; the emblem from the guild's three choices and the level in guild-level
// digits; no guild, or a guild id below 1, hides the guild parts.
class FriendRowIcons : public ::testing::Test {
 protected:
  // Writes its own master file because the icon needs a unit row besides the config. Both tables
  // go into one call, as they share the one file.
  void SetUp() override {
    world_ = std::make_unique<Zel::UI::testing::GameWorld>();
    std::vector<std::vector<std::pair<std::string, std::string>>> config;
    for (const auto& [id, param] : kFriendScreenConfig) config.push_back({{"config_id", id}, {"param", param}});
    MasterDataEnvironment::Reset();
    GameConfigRepository::CacheClear();
    mdbuild::WriteMasterFile(
        {master_testing::TableOf<MasterConfig>(config),
         master_testing::TableOf<MasterUnit>({{{"unit_id", "101"}, {"variation_id", "7"}, {"rarity", "4"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  }
  // The singletons are removed while the world still exists.
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    GameConfigRepository::CacheClear();
    MasterDataEnvironment::Reset();
    world_.reset();
  }
  // A supportable friend with the given leader and a title id of 12. The unit id decides whether
  // the master has a row for the leader: 101 has one.
  static SupporterLabel Leader(int32_t unitId, int32_t level) {
    SupporterLabel l = FriendScreenLabel("100000009", 1, 1, 0);
    l.LeaderUnitId = unitId;
    l.LeaderUnitLevel = level;
    l.AchievementId = 12;
    return l;
  }
  std::unique_ptr<engine::TestWorld> world_;
};

// Fills one cell again and again with different records, because a row that is reused must show
// the new player and drop what the last one left behind.
TEST_F(FriendRowIcons, FriendRowShowsLeaderIconGuildEmblemAndLevel) {
  Localization::LoadTable("Japanese", "Key,Japanese\nIcon_LevelFormat,Lv.{0}\n");
  InstallFriend();
  // The cell is made from its template alone, without the screen or its list around it.
  auto* cell = engine::InstantiateTemplate(FriendListScrollViewCell::TemplateName)->GetComponent<FriendListScrollViewCell>();
  ASSERT_NE(cell, nullptr);
  world_->Tick();
  SupporterLabel label = Leader(101, 40);
  LegionInfo guild;
  guild.LegionId = 3;
  guild.LegionEmblemSymbolId = 5;
  guild.LegionEmblemFrameId = 2;
  guild.Name = "Knights";
  guild.Level = 12;
  label.LegionInfo = guild;
  cell->SetupData(BuildFriendListRows({label})[0]);
  world_->Ticks(3);  // the icon's texts take their font

  FriendScrollListCellView* view = cell->_listCellView.get();
  CharacterIcon* icon = view->_characterIcon.get();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->transform()->parent(), view->_characterIconRoot.get());
  EXPECT_EQ(icon->transform()->GetSiblingIndex(), 0);
  // The picture follows the variation from the master row, 7, and not the unit id 101. The rarity
  // of 4 in the frame below comes from the same row.
  EXPECT_EQ(icon->IconAssetKey(), "Icon/Character/chara_icon_7");
  EXPECT_EQ(icon->rarityFrame->SpriteName(), IconTexts::RarityFrameName(4));
  EXPECT_EQ(icon->levelText->text(), "Lv.40");
  EXPECT_TRUE(icon->levelText->gameObject()->activeSelf());
  EXPECT_FALSE(icon->iconButton->enabled()) << "the player button under it takes the tap";
  EXPECT_EQ(view->AchievementIconPath, ResourcePathUtility::GetAchievementIconPath(12));
  EXPECT_TRUE(view->_achievementIcon->gameObject()->activeSelf());

  // A player without a title shows no title icon and asks for no picture.
  SupporterLabel untitled = label;
  untitled.AchievementId = 0;
  // The icon was showing before this call, so the check proves that it gets hidden and not that it
  // was never turned on.
  cell->SetupData(BuildFriendListRows({untitled})[0]);
  EXPECT_EQ(view->AchievementIconPath, "");
  EXPECT_FALSE(view->_achievementIcon->gameObject()->activeSelf());
  cell->SetupData(BuildFriendListRows({label})[0]);
  EXPECT_TRUE(view->_achievementIcon->gameObject()->activeSelf());

  // The emblem draws what an emblem given the same three choices draws.
  GuildEmblem* reference = GuildEmblem::Build("Reference", nullptr);
  reference->SetSymbol(5);
  reference->SetFrame(2);
  ASSERT_NE(cell->_guildEmblem, nullptr);
  ASSERT_NE(cell->_guildEmblem->Symbol(), nullptr);
  EXPECT_EQ(cell->_guildEmblem->Symbol()->SymbolKey(), reference->Symbol()->SymbolKey());
  EXPECT_EQ(cell->_guildEmblem->Symbol()->FrameForegroundKey(), reference->Symbol()->FrameForegroundKey());
  EXPECT_EQ(cell->_guildNameText->text(), "Knights");
  std::vector<std::string> digits;
  // A missing image becomes "-", which makes the comparison below fail with a readable list. Level
  // 12 is expected as the digits 1 and 2, in that order.
  for (const auto& image : cell->_guildLevelNumber->ImageNumberList()) digits.push_back(image ? image->SpriteName() : "-");
  EXPECT_EQ(digits, (std::vector<std::string>{SpriteNameUtility::GetGuildLevelNumSpriteName(1),
                                              SpriteNameUtility::GetGuildLevelNumSpriteName(2)}));
  EXPECT_TRUE(cell->_guildRoot->gameObject()->activeSelf());
  EXPECT_TRUE(cell->_guildLevelGroup->gameObject()->activeSelf());

  // Another leader without a master row keeps the one icon as it was.
  cell->SetupData(BuildFriendListRows({Leader(999, 3)})[0]);
  EXPECT_EQ(view->_characterIcon.get(), icon) << "made once";
  EXPECT_EQ(view->_characterIconRoot->childCount(), 1);
  EXPECT_EQ(icon->IconAssetKey(), "Icon/Character/chara_icon_7");

  struct NoGuild {
    const char* name;
    std::optional<LegionInfo> legion;
  } noGuilds[] = {{"no guild record", std::nullopt}, {"guild id 0", LegionInfo{}}};
  for (const auto& c : noGuilds) {
    SCOPED_TRACE(c.name);
    // The full record comes first in each round, so the guild parts are switched on before the
    // record without a guild has to hide them.
    cell->SetupData(BuildFriendListRows({label})[0]);
    SupporterLabel other = label;
    other.LegionInfo = c.legion;
    cell->SetupData(BuildFriendListRows({other})[0]);
    EXPECT_FALSE(cell->_guildRoot->gameObject()->activeSelf());
    EXPECT_FALSE(cell->_guildLevelGroup->gameObject()->activeSelf());
  }
}

}  // namespace
}  // namespace Ludra
