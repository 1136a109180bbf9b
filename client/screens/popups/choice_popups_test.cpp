#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/app/zel_plain_singleton.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/user/data_manager.h"
#include "client/screens/popups/choice_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

using namespace Ludra;
using namespace Ludra::Popups;
using Zel::UI::Popup::PopupState;

namespace {

constexpr int32_t kNow = 1800000000;
constexpr int32_t kMarathon = 31;
constexpr int32_t kTime = 22;

class QuestChoiceNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterChoicePopupTemplates();
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nMyPageQuestChoiceLimitTimeText,残り{0}{1}\nTime_Days,日\nTime_Hours,時間\n"
                            "Time_Minutes,分\nTime_Seconds,秒\nTime_LessThanMinutes,分未満\n");
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kNow; };
    ServerTimeUtility::UpdateLocalTime();
  }
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
  }
  static void SetMessages(std::vector<MypageButtonMessageNew> messages) {
    Ludra::PlayerData data;
    data.PlayerInfo.SingleQuestButtonMessageInfoList = std::move(messages);
    DataManager::SetPlayerData(data);
  }
  static MypageButtonMessageNew Message(int32_t questType, int32_t endTime) {
    MypageButtonMessageNew m;
    m.QuestType = questType;
    m.EventId = 7;
    m.StartTime = kNow - 86400;
    m.EndTime = endTime;
    return m;
  }
  MyPageQuestChoicePopup* Open() {
    auto* p = LudraPopupManager::CreateOncePopup<MyPageQuestChoicePopup>(MyPageQuestChoicePopup::PrefabPath,
                                                                         [](MyPageQuestChoicePopup* q) { q->Initialize(); });
    p->Open();
    EXPECT_TRUE(world.TickUntil([&] { return p->CurrentState() == PopupState::Active; }, 200, 0.05));
    return p;
  }
  bool CloseAndWait() {
    return world.TickUntil([] { return engine::FindObjectsOfType<MyPageQuestChoicePopup>().empty(); }, 200, 0.05);
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(QuestChoiceNoticeTest, QuestChoiceNoticesShowTheTimeLeftOfTheFirstOpenRecordOfTheirType) {
  struct Case {
    const char* name;
    std::vector<MypageButtonMessageNew> messages;
    bool area, event, strengthen;
    std::string eventText, strengthenText;
  };
  const std::vector<Case> cases = {
      {"none", {}, false, false, false, "", ""},
      {"other types only", {Message(21, kNow + 3600), Message(23, kNow + 3600)}, false, false, false, "", ""},
      {"event ended, time quest alone",
       {Message(kMarathon, kNow - 10), Message(kTime, kNow + 2 * 86400 + 5 * 3600)},
       true,
       false,
       true,
       "",
       "残り2日"},
      {"event ending now counts as ended", {Message(kMarathon, kNow)}, false, false, false, "", ""},
      {"end 0 never passes: under a minute", {Message(kMarathon, 0)}, true, true, false, "残り1分未満", ""},
      {"hours and minutes",
       {Message(kTime, kNow + 45 * 60 + 30), Message(kMarathon, kNow + 3 * 3600 + 1800)},
       true,
       true,
       true,
       "残り3時間",
       "残り45分"},
      {"under a minute left", {Message(kTime, kNow + 40)}, true, false, true, "", "残り1分未満"},
      {"only the first record of a type counts",
       {Message(kTime, kNow - 1), Message(kTime, kNow + 7200)},
       false,
       false,
       false,
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetMessages(c.messages);
    MyPageQuestChoicePopup* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_eventInfoRoot->activeSelf(), c.area);
    EXPECT_EQ(p->_eventTextRoot->activeSelf(), c.event);
    EXPECT_EQ(p->_strengthenQuestTextRoot->activeSelf(), c.strengthen);
    if (c.event) {
      EXPECT_EQ(p->_eventLimitTimeText->text(), c.eventText);
    }
    if (c.strengthen) {
      EXPECT_EQ(p->_strengthenQuestLimitTimeText->text(), c.strengthenText);
    }
    EXPECT_TRUE(engine::testing::Tap(p->_storyButton));
    ASSERT_TRUE(CloseAndWait());
  }
}

TEST_F(QuestChoiceNoticeTest, QuestChoiceEveryNamedButtonClosesThePopupWithOrWithoutItsListener) {
  SetMessages({Message(kMarathon, kNow + 600)});
  std::vector<std::string> chosen;
  for (const char* name : {"StoryButton", "SingleButton", "TreasureHouseButton"}) {
    for (bool withListener : {false, true}) {
      SCOPED_TRACE(std::string(name) + (withListener ? " with listener" : " without"));
      MyPageQuestChoicePopup* p = Open();
      ASSERT_NE(p, nullptr);
      if (withListener) {
        p->OnStoryButtonClickedListener = [&] { chosen.push_back("story"); };
        p->OnSingleButtonClickedListener = [&] { chosen.push_back("single"); };
        p->OnTreasureHouseButtonClickedListener = [&] { chosen.push_back("treasure"); };
      }
      engine::Ref<LudraButton> button = std::string(name) == "StoryButton"    ? p->_storyButton
                                        : std::string(name) == "SingleButton" ? p->_singleButton
                                                                              : p->_treasureHouseButton;
      ASSERT_TRUE(button);
      EXPECT_EQ(button->gameObject()->name(), name);
      EXPECT_TRUE(engine::testing::Tap(button));
      ASSERT_TRUE(CloseAndWait());
    }
  }
  EXPECT_EQ(chosen, (std::vector<std::string>{"story", "single", "treasure"}));
}

TEST_F(QuestChoiceNoticeTest, QuestChoiceTextsAreSetOnceWhenThePopupOpens) {
  SetMessages({Message(kTime, kNow + 2 * 3600 + 10)});
  MyPageQuestChoicePopup* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_strengthenQuestLimitTimeText->text(), "残り2時間");
  ServerTimeUtility::ApiInfoTimeSource() = [] { return kNow + 3600; };
  ServerTimeUtility::UpdateLocalTime();
  world.Tick(0.05);
  EXPECT_EQ(p->_strengthenQuestLimitTimeText->text(), "残り2時間");
  EXPECT_TRUE(engine::testing::Tap(p->_singleButton));
  ASSERT_TRUE(CloseAndWait());
}

}  // namespace
