// The story text windows: the saved message speed, the segments of a message typed into one
// label, the arrow's places, the overlay's centring, the log entries and the see lines. Frames of
// 0.25 s; Fast types 4 characters a frame.
#include <gtest/gtest.h>

#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/ui/framework/text/story_message_speed.h"
#include "client/story/testing/story_text_testing.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

using testing::StoryTextWorld;

void SetSavedSpeed(int32_t type) { LudraLocalSaveManager::LocalData().SettingData.SetAdvMessageSpeedType(type); }

TEST(StoryWindowSpeed, TheSavedSettingReachesStoryMessageSpeedWhenTheWindowsInitialise) {
  struct Case {
    int32_t saved;
    float perSecond;
    bool error;
  };
  for (Case c : {Case{0, 16, false}, Case{1, 10, false}, Case{2, 6, false}, Case{7, 10, true}}) {
    SCOPED_TRACE(c.saved);
    StoryTextWorld w;
    SetSavedSpeed(c.saved);
    w.SetUpUI();
    EXPECT_EQ(StoryMessageSpeed::Setting(), c.saved);
    EXPECT_FLOAT_EQ(w.Main()->AutoText()->SendCharacterNumThreshold(), c.perSecond);
    EXPECT_FLOAT_EQ(w.Overlay()->AutoText()->SendCharacterNumThreshold(), c.perSecond);
    bool logged = false;
    for (const auto& line : w.world().logs()) logged |= line.type == engine::LogType::Error;
    EXPECT_EQ(logged, c.error);
  }
}

TEST(StoryWindowSpeed, SlowShowsTwelveCharactersInTwoSeconds) {
  StoryTextWorld w;
  SetSavedSpeed(2);
  w.SetUpUI();
  w.Main()->SetText("abcdefghijkl");
  // The feed's first step counts a frame already: 6 a second is 1.5 characters a frame.
  const char* shown[] = {"ab", "abc", "abcde", "abcdef", "abcdefgh", "abcdefghi", "abcdefghijk"};
  for (const char* expected : shown) {
    w.Tick();
    EXPECT_EQ(w.MainLabel(), expected);
  }
  EXPECT_FALSE(w.Main()->IsShowAllText());
  w.Tick();  // the eighth frame: 2 s
  EXPECT_EQ(w.MainLabel(), "abcdefghijkl");
  EXPECT_TRUE(w.Main()->IsShowAllText());
}

TEST(StoryWindowSegments, WaitsPausesAndStopsInOneLabel) {
  StoryTextWorld w;
  SetSavedSpeed(0);
  w.SetUpUI();
  w.Main()->SetText("abcd{wait3}efgh{stop2}ijkl{pause}mn");
  ASSERT_EQ(w.ui->AdvLogDataList().size(), 1u);
  const auto& entry = w.ui->AdvLogDataList()[0];
  EXPECT_EQ(entry->Text, "abcd");
  w.Tick();
  EXPECT_EQ(w.MainLabel(), "abcd");
  // The wait runs from the next frame: 1.5 s, six frames, and the next segment starts typing.
  for (int i = 0; i < 5; ++i) {
    w.Tick();
    EXPECT_EQ(w.MainLabel(), "abcd") << i;
    EXPECT_FALSE(w.Main()->IsNextArrowActive());
  }
  w.Tick();
  EXPECT_FLOAT_EQ(w.Main()->WaitTime(), 0);
  EXPECT_EQ(entry->Text, "abcdefgh");
  w.Tick();
  EXPECT_EQ(w.MainLabel(), "abcdefgh");  // the earlier segment stays
  // A numbered stop: the arrow first, then 1 s, then on.
  w.Tick();
  EXPECT_TRUE(w.Main()->IsNextArrowActive());
  w.Tick(3);
  EXPECT_EQ(w.Main()->SeparateText().SeparateTextIndex, 1);
  w.Tick();
  EXPECT_EQ(w.Main()->SeparateText().SeparateTextIndex, 2);
  EXPECT_FALSE(w.Main()->IsNextArrowActive());
  w.Tick(2);
  EXPECT_EQ(w.MainLabel(), "abcdefghijkl");
  EXPECT_TRUE(w.Main()->IsNextArrowActive());
  // A pause waits: nothing moves on by itself.
  w.Tick(12);
  EXPECT_EQ(w.Main()->SeparateText().SeparateTextIndex, 2);
  EXPECT_EQ(entry->Text, "abcdefghijkl");
  w.Main()->SetSeparateNextText();
  w.Tick(2);
  EXPECT_EQ(w.MainLabel(), "abcdefghijklmn");
  EXPECT_EQ(entry->Text, "abcdefghijklmn");
  EXPECT_TRUE(w.Main()->IsNextArrowActive());
  EXPECT_EQ(w.Seen(), (std::vector<std::string>{"see: message \"abcd\"", "see: message \"efgh\"", "see: message \"ijkl\"",
                                                "see: message \"mn\""}));
}

TEST(StoryWindowSegments, AWaitWithoutANumberGoesOnOnceShown) {
  StoryTextWorld w;
  SetSavedSpeed(0);
  w.SetUpUI();
  w.Main()->SetText("abcd{wait}ef");
  w.Tick();  // typed
  w.Tick();  // seen whole: on at once
  EXPECT_EQ(w.Main()->SeparateText().SeparateTextIndex, 1);
}

TEST(StoryWindowText, NamesTagsRubyAndMarkup) {
  StoryTextWorld w;
  SetSavedSpeed(0);
  DataManager::MutablePlayerData().PlayerInfo.PlayerName = "Aoi";
  w.SetUpUI();
  w.Main()->SetNameText("{player}'s friend");
  EXPECT_EQ(w.Main()->nameText->text(), "Aoi's friend");
  w.Main()->SetText("Hi {player}, <size=50%>ok</size> <ruby>ab:x</ruby>");
  EXPECT_EQ(w.ui->AdvLogDataList()[0]->Name, "Aoi's friend");
  EXPECT_EQ(w.ui->AdvLogDataList()[0]->Text, "Hi Aoi, <size=14>ok</size> <ruby>ab:x</ruby>");
  w.Tick(6);
  EXPECT_EQ(w.MainLabel(), "Hi Aoi, <size=14>ok</size> ab");
  EXPECT_EQ(w.Seen(), (std::vector<std::string>{"see: name \"Aoi's friend\"", "see: message \"Hi Aoi, ok ab\""}));
}

// The main label: 904 wide (32 full-width characters of size 28, plus 8), its top left corner at
// (-490, 44) in the window; the arrow's own place is (500, -70).
TEST(StoryWindowArrow, BehindAShortPausedTextElseInItsPlace) {
  StoryTextWorld w;
  SetSavedSpeed(0);
  w.SetUpUI();
  EXPECT_FLOAT_EQ(w.Main()->messageText->gameObject()->rectTransform()->sizeDelta().x, 904);
  struct Case {
    std::string text;
    engine::Vector3 arrow;
  };
  std::string threeLines;
  for (int i = 0; i < 70; ++i) threeLines += "あ";
  const Case cases[] = {
      {"abcd{pause}e", {-490 + 30.5f, 44 - (28 + 33), 0}},    // one line, pause: below the text
      {"ab\ncd{pause}e", {-490 + 30.5f, 44 - (56 + 33), 0}},  // two lines
      {threeLines + "{pause}e", {500, -70, 0}},               // three lines: its own place
      {"abcd", {500, -70, 0}},                                // the last segment: its own place
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    w.Main()->ClearText();
    w.Main()->SetText(c.text);
    ASSERT_TRUE(w.TickUntil([&] { return w.Main()->IsNextArrowActive(); }, 40));
    EXPECT_EQ(w.Main()->nextArrow->transform()->localPosition(), c.arrow);
  }
}

// The overlay label: 848 wide (30 characters of 28 plus 8), hanging from its top edge, moved up
// by half the whole message's height.
TEST(StoryWindowOverlay, CentredOnTheWholeMessageWithTheArrowBelowOrBehind) {
  StoryTextWorld w;
  SetSavedSpeed(0);
  w.SetUpUI();
  w.Overlay()->SetText("line1\nline2{pause}x");
  engine::RectTransform* label = w.Overlay()->messageText->gameObject()->rectTransform();
  EXPECT_FLOAT_EQ(label->sizeDelta().x, 848);
  EXPECT_FLOAT_EQ(label->anchoredPosition().y, 28);  // two lines of 28: half is 28
  ASSERT_TRUE(w.TickUntil([&] { return w.Overlay()->IsNextArrowActive(); }, 40));
  EXPECT_EQ(w.Overlay()->nextArrow->transform()->localPosition(), (engine::Vector3{-424 + 30.5f, 28 - 56 - 33, 0}));
  w.Overlay()->SetSeparateNextText();
  ASSERT_TRUE(w.TickUntil([&] { return w.Overlay()->IsNextArrowActive(); }, 40));
  EXPECT_EQ(w.Overlay()->nextArrow->transform()->localPosition(), (engine::Vector3{424 + 28.5f, 28 - 56 + 13.5f, 0}));
  EXPECT_EQ(w.ui->AdvLogDataList()[0]->Name, "");
  EXPECT_EQ(w.ui->AdvLogDataList()[0]->Text, "line1\nline2x");
  EXPECT_EQ(w.Seen(), (std::vector<std::string>{"see: overlay \"line1\nline2\"", "see: overlay \"x\""}));
}

TEST(StoryWindowVisibility, WindowsShowTheButtonRowAndTheOverlayFades) {
  StoryTextWorld w;
  w.SetUpUI();
  LudraAdventureTextMenu* menu = w.ui->TextMenu();
  EXPECT_FALSE(menu->IsButtonRootActive());
  w.Main()->SetVisible(true);
  EXPECT_TRUE(menu->IsButtonRootActive());
  EXPECT_EQ(w.Main()->areaRectTransform->localScale(), (engine::Vector3{1, 1, 1}));
  w.Main()->SetVisible(false);
  EXPECT_FALSE(menu->IsButtonRootActive());
  // The overlay fades by its alpha (the default ease: 0.75 half way) and shows the row at the end.
  engine::Steps show = w.Overlay()->Show(0.5f);
  w.manager->StartCoroutine(show);
  w.Tick();
  EXPECT_FLOAT_EQ(w.Overlay()->canvasGroup->alpha(), 0.75f);
  EXPECT_FALSE(menu->IsButtonRootActive());
  w.Tick(2);
  EXPECT_FLOAT_EQ(w.Overlay()->canvasGroup->alpha(), 1);
  EXPECT_TRUE(w.Overlay()->Visible());
  EXPECT_TRUE(menu->IsButtonRootActive());
}

}  // namespace
}  // namespace Ludra
