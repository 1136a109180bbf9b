// The present box's counting and page rules, and its receipt popup through the popup queue.
#include "client/features/reward/present_box_models.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/features/reward/present_all_receive_popup.h"
#include "client/features/reward/reward_install.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// Builds a present through the network record, so the tests also pass through the model's
// constructor. The last reward argument, the send type, is fixed at 0.
PresentInfoModel PresentBoxPresentOf(const std::string& id, int32_t type, int32_t itemId, int32_t count) {
  PresentInfo info;
  info.PlayerPresentId = id;
  info.Reward = RewardInfo(type, itemId, count, 0);
  return PresentInfoModel(info);
}

// Only Title and Count are filled; the sum under test reads Count alone.
ReceivedPresentInfo PresentBoxLineOf(const std::string& title, int32_t count) {
  ReceivedPresentInfo line;
  line.Title = title;
  line.Count = count;
  return line;
}

TEST(PresentBoxCountTest, AskedCountSumsTheSentPresentsOfThePage) {
  std::vector<PresentInfoModel> page = {PresentBoxPresentOf("a", 4, 0, 500), PresentBoxPresentOf("b", 6, 0, 3),
                                        PresentBoxPresentOf("c", 2, 10, 1)};
  // Presents a and c give 500 + 1. Adding b in the next check brings 3 more, hence 504.
  EXPECT_EQ(PresentReceiveCount::AskedCount(page, {"a", "c"}), 501);
  EXPECT_EQ(PresentReceiveCount::AskedCount(page, {"a", "b", "c"}), 504);
  // An id that is not on the page contributes nothing and raises no error.
  EXPECT_EQ(PresentReceiveCount::AskedCount(page, {"gone"}), 0);
}

// Both line lists are filled in every case and only the id lists change. A group missing from the
// sum therefore shows that its empty id list shut it out, not that there was nothing to add.
TEST(PresentBoxCountTest, ReportedCountTakesEachGroupOnlyWithItsIdList) {
  struct Case {
    const char* name;
    std::vector<std::string> received, notReceived;
    int32_t reported;
  } cases[] = {
      {"both groups", {"Gold"}, {"Unit"}, 501},
      {"no received ids", {}, {"Unit"}, 1},
      {"no refused ids", {"Gold"}, {}, 500},
      {"neither", {}, {}, 0},
  };
  for (const auto& c : cases) {
    ResponsePresentReceive response;
    response.ReceivedList = c.received;
    response.ReceivedInfoList = std::vector<ReceivedPresentInfo>{PresentBoxLineOf("Gold", 500)};
    response.NotReceivedList = c.notReceived;
    response.NotReceivedInfoList = std::vector<ReceivedPresentInfo>{PresentBoxLineOf("Unit", 1)};
    EXPECT_EQ(PresentReceiveCount::ReportedCount(response), c.reported) << c.name;
  }
  // 504 asked, 501 reported: three units expired on the way; all reported: nothing expired.
  EXPECT_TRUE(PresentReceiveCount::IsPresentExpired(504, 501));
  EXPECT_FALSE(PresentReceiveCount::IsPresentExpired(501, 501));
}

// Presents a and c both hold unit 10 and are gone, so 10 appears once. Present b is not of the
// unit type, d is still on the next page, and e adds 30. Present f exists only afterwards and
// plays no part.
TEST(PresentBoxCountTest, ReceivedUnitsAreThoseTheNextPageNoLongerHolds) {
  std::vector<PresentInfoModel> before = {PresentBoxPresentOf("a", 2, 10, 1), PresentBoxPresentOf("b", 4, 0, 100),
                                          PresentBoxPresentOf("c", 2, 10, 1), PresentBoxPresentOf("d", 2, 20, 1),
                                          PresentBoxPresentOf("e", 2, 30, 1)};
  std::vector<PresentInfoModel> after = {PresentBoxPresentOf("d", 2, 20, 1), PresentBoxPresentOf("f", 2, 40, 1)};
  EXPECT_EQ(PresentReceiveCount::ReceivedUnitIds(before, after), (std::vector<int32_t>{10, 30}));
}

// The list uses 2 and 3 and the history 4 and 5, so reading the wrong answer, or swapping page and
// last page, would give a different number.
TEST(PresentBoxScreenModelTest, PageAndLastPageFollowTheShownTab) {
  PresentBoxScreenModel model;
  EXPECT_EQ(model.Page(), 1);  // no answer yet
  ResponsePresentList list;
  list.Page = 2;
  list.LastPage = 3;
  model.ResponsePresentListData = list;
  ResponsePresentHistory history;
  history.Page = 4;
  history.LastPage = 5;
  model.ResponsePresentHistoryData = history;
  EXPECT_EQ(model.Page(), 2);
  EXPECT_EQ(model.LastPage(), 3);
  model.TabType = PresentBoxTabType::History;
  EXPECT_EQ(model.Page(), 4);
  EXPECT_EQ(model.LastPage(), 5);
  model.TabType = PresentBoxTabType::Message;
  EXPECT_EQ(model.Page(), 1);
  EXPECT_EQ(model.LastPage(), 1);
  // The enum has a fixed underlying type, so casting 7 to it is well defined and reaches the path
  // behind the switch.
  model.TabType = static_cast<PresentBoxTabType>(7);
  EXPECT_EQ(model.Page(), 1);
  EXPECT_EQ(model.LastPage(), 1);
}

// Covers three small rules: -1 means unread, the history line takes its send type from its reward,
// and a row's cell type follows from the record it is constructed with.
TEST(PresentBoxScreenModelTest, MessageReadStateAndHistorySendType) {
  MessageInfo unread;
  unread.OpenedTime = -1;
  EXPECT_FALSE(MessageInfoModel(unread).IsMessageReaded());
  MessageInfo read;
  read.OpenedTime = 1700000000;
  EXPECT_TRUE(MessageInfoModel(read).IsMessageReaded());
  AcquisitionHistoryInfo line;
  line.Reward = RewardInfo(4, 0, 100, 1);
  EXPECT_EQ(AcquisitionHistoryInfoModel(line).SendType, 1);
  EXPECT_EQ(PresentListCellData(MessageInfoModel(read)).CellType, PresentCellType::MessageCell);
}

// Sets up texts, installed reward features and a ticking world for tests that need real popups and
// scroll lists.
class PresentAllReceivePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first line of the table names its columns. The keys must equal the constants the popup
    // code looks up, as the tests compare the resulting texts.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nPresentAllReceiveReceivedHeading,Received\n"
                            "PresentAllReceiveNotReceivedHeading,Not received\nPresentAllReceiveExpiredNote,Some expired\n"
                            "PresentReceivePopupTitle,Presents\n");
    InstallReward();
    world.Tick();
  }
  // Singletons outlive a test object, so they are removed here to give the next test a fresh
  // start.
  void TearDown() override { Zel::Common::Zel_SingletonBase::RemoveAllSingleton(); }
  Zel::UI::testing::GameWorld world;
};

// Checks the order, the text and the computed height of each cell without opening a popup.
TEST_F(PresentAllReceivePopupTest, CellsListReceivedThenRefusedThenTheExpiryNote) {
  auto cells = PresentAllReceiveCellData::CreatePresentAllReceiveScrollViewCellData({"Gold×500", "Stones×3"}, {"Sword"}, true);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].Description, "Received");
  EXPECT_EQ(PresentAllReceiveScrollViewCell::NameText(cells[0]), "Gold×500\nStones×3\n");
  EXPECT_EQ(cells[1].Description, "Not received");
  EXPECT_EQ(PresentAllReceiveScrollViewCell::NameText(cells[1]), "\nSword\n");  // after one blank line
  EXPECT_EQ(cells[2].Description, "Some expired");
  EXPECT_FALSE(cells[2].PresentNameList.has_value());
  // Heights: two names 95 + 24 + 29.4; one name 119; the note alone 95.
  auto* list = engine::GameObject::CreateUI("List")->AddComponent<PresentAllReceiveScrollView>();
  // A null cell is enough here because the height is computed from the data's name count alone.
  EXPECT_NEAR(list->GetPrototypeCellSize(nullptr, 0, cells[0]), 148.4f, 1e-3f);
  EXPECT_NEAR(list->GetPrototypeCellSize(nullptr, 1, cells[1]), 119.0f, 1e-3f);
  EXPECT_NEAR(list->GetPrototypeCellSize(nullptr, 2, cells[2]), 95.0f, 1e-3f);
  // Only the note: both lists empty.
  auto note = PresentAllReceiveCellData::CreatePresentAllReceiveScrollViewCellData({}, {}, true);
  ASSERT_EQ(note.size(), 1u);
  EXPECT_EQ(note[0].Description, "Some expired");
  // One received name, nothing refused and no expiry leave just the first cell.
  EXPECT_TRUE(PresentAllReceiveCellData::CreatePresentAllReceiveScrollViewCellData({"A"}, {}, false).size() == 1u);
}

// Goes one step past the computed heights and reads the sizes the opened list really holds. The 95
// of the note is below the estimate of 119, so this would fail if cells were raised to the
// estimate.
TEST_F(PresentAllReceivePopupTest, TheListLaysEachCellOutAtItsComputedHeight) {
  struct Case {
    const char* name;
    std::vector<std::string> received, refused;
    bool expired;
    std::vector<float> heights;
  } cases[] = {
      {"names and the note", {"Gold×500", "Stones×3"}, {"Sword"}, true, {148.4f, 119.0f, 95.0f}},
      {"the note alone", {}, {}, true, {95.0f}},
  };
  for (const auto& c : cases) {
    // The cells are supplied in the creation callback, so the list has its data before Open is
    // called.
    auto* popup = LudraPopupManager::CreateOncePopup<PresentAllReceivePopup>(
        PresentAllReceivePopup::PrefabPath, [&c](PresentAllReceivePopup* p) { p->Initialize(c.received, c.refused, c.expired); });
    ASSERT_NE(popup, nullptr) << c.name;
    popup->Open();
    // The Ref turns false once the popup is destroyed. The loop below relies on that, as a raw
    // pointer would simply dangle.
    engine::Ref<PresentAllReceivePopup> ref(popup);
    ASSERT_TRUE(world.TickUntil([&] { return ref && ref->CurrentState() == PopupState::Active; }, 300, 0.05)) << c.name;
    const auto& sizes = ref->_scrollView->CellSizeList();
    ASSERT_EQ(sizes.size(), c.heights.size()) << c.name;
    for (size_t i = 0; i < sizes.size(); ++i) EXPECT_NEAR(sizes[i].size, c.heights[i], 1e-3f) << c.name << " " << i;
    ref->Close();
    // Waits until the popup is really gone, so the next case does not start beside the old one.
    ASSERT_TRUE(world.TickUntil([&] { return !ref; }, 300, 0.05)) << c.name;
  }
}

// Follows the whole path: the command is queued, the popup opens with the answer, OK is pressed,
// and the queue ends after the popup has been destroyed.
TEST_F(PresentAllReceivePopupTest, CommandShowsTheAnswerAndEndsWhenThePopupIsGone) {
  ResponsePresentReceive response;
  response.ReceivedList = std::vector<std::string>{"Gold×500"};
  response.NotReceivedList = std::vector<std::string>{"Sword"};
  int okPressed = 0, closed = 0;
  // The queue and the counters live on the test's stack and are used by the callbacks, so the test
  // waits for the end of play before it returns.
  PopupCommandQueue queue(LudraPopupManager::Instance()->Mono());
  queue.AddCommand(std::make_shared<PresentAllReceivePopupCommand>(
      response, false, [&] { ++okPressed; }, [&] { ++closed; }));
  bool ended = false;
  queue.Play([&](bool) { ended = true; });
  PresentAllReceivePopup* popup = nullptr;
  ASSERT_TRUE(world.TickUntil(
      [&] {
        // The command creates the popup itself, so the test has to look for it. Accepting it only
        // in the Active state keeps the tap from landing during the opening.
        for (auto* p : engine::FindObjectsOfType<PresentAllReceivePopup>())
          if (p->CurrentState() == PopupState::Active) popup = p;
        return popup != nullptr;
      },
      300, 0.05));
  EXPECT_EQ(popup->_titleText->text(), "Presents");
  ASSERT_EQ(popup->CellData().size(), 2u);  // no expiry note without the flag
  // The refused group is second and carries the one blank line that separates it from the received
  // names.
  EXPECT_EQ(popup->CellData()[1].LineSpaceCount, 1);
  EXPECT_TRUE(engine::testing::Tap(popup->_button));  // the queue's modal layer covers the test canvas
  // No tick lies between the tap and this check, so the listener must have run within the press
  // itself.
  EXPECT_EQ(okPressed, 1);
  ASSERT_TRUE(world.TickUntil([&] { return ended; }, 300, 0.05));
  // By the time the queue reports its end, the closed callback has run exactly once.
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace Ludra
