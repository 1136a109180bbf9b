// The after-reward popups: which commands a receipt queues and in what order, the have-unit
// popup's text, rows and layout, and the duplicate title popup, played through the popup queue.
#include "client/features/reward/reward_popups.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/mission.records.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/reward/reward_install.h"
#include "client/features/reward/reward_popup.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popups/reward_popup_services.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using master_testing::TableOf;
using Zel::UI::Popup::PopupState;

// UpLuck is the gain, not the new value. The popup subtracts it from the owned unit's luck to get
// the left side of a row: a gain of 4 on an owned 12 reads 8 → 12.
UpLuckInfo LuckOf(int32_t unit, int32_t up) {
  UpLuckInfo i;
  i.UnitId = unit;
  i.UpLuck = up;
  return i;
}
UpOverDriveLevelInfo OverdriveOf(int32_t unit, int32_t up) {
  UpOverDriveLevelInfo i;
  i.UnitId = unit;
  i.UpOverDriveLevel = up;
  return i;
}
// Count is the number before any deduction. The popup takes the overdrive levels gained off it, so
// the 4 crystals given to unit 100 below show as 2.
GetUnitLimitBreakCrystalInfo CrystalOf(int32_t unit, int32_t crystal, int32_t count) {
  GetUnitLimitBreakCrystalInfo i;
  i.UnitId = unit;
  i.UnitLimitBreakCrystalId = crystal;
  i.Count = count;
  return i;
}

// The character area's release step, ended at once.
class RewardPopupsTestDoneCommand : public PopupCommandBase {
 public:
  // `co_return` makes this a coroutine that finishes with no wait. The open callback is left
  // unnamed and never called, so the queue has to move on from the command's end alone.
  engine::Steps Execute(std::function<void()>) override { co_return; }
};

// Master data, texts, the item name source and the player are set through static calls, so they
// are not members of the fixture. SetUp therefore fills them afresh for each test, and the tests
// move time forward only by ticking `world`.
class RewardAfterProcessFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MasterDataEnvironment::Reset();
    // Unit 300 never turns into crystals; titles 1 and 2 exist.
    mdbuild::WriteMasterFile(
        {TableOf<MasterDuplicateUnitCrystalIgnore>({{{"duplicate_unit_crystal_ignore_id", "1"}, {"unit_id", "300"}}}),
         TableOf<MasterAchievement>({{{"achievement_id", "1"}, {"name", "Hero"}, {"route_text", "Win"}},
                                     {{"achievement_id", "2"}, {"name", "Sage"}, {"route_text", "Read"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    AchievementMasterCache::CacheClear();  // the cache outlives an engine run
    // The sentence takes the unit's name at {0}. "OD " keeps its trailing space because a row puts
    // the number straight after the label, giving "OD 3".
    Localization::LoadTable("Japanese", "Key,Japanese\nHaveUnitPopup_GetItem,Got {0}.\nOverdriveLevel,OD \n");
    // The name carries the id so that a test can read back from the sentence which unit a popup is
    // for.
    RewardInfoModel::ItemNameSource() = [](int32_t, int32_t id) { return "Unit " + std::to_string(id); };
    InstallReward();
    auto& player = DataManager::MutablePlayerData();
    // The values as they stand after the receipt; the before side is worked back from them. This
    // is the only unit the player holds, so units 200, 400 and 500 below have no rows to show.
    UnitInfo unit;
    unit.UnitId = 100;
    unit.OverDriveLevel = 5;
    unit.Luck = 12;
    player.UnitList = {unit};
    world.Tick();
  }
  // Runs before the member `world` is destroyed, so the singletons go while the world still
  // exists. Player data left in place would reach the next test.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // A press of a popup's button. The queue's run keeps the UI root's modal layer up over the
  // test canvas, so the press goes to the button itself rather than through a screen tap.
  static void Press(LudraButton* button) { EXPECT_TRUE(engine::testing::Tap(button)); }
  // The wait is bounded, so callers assert its result: a popup that never opens fails the test
  // instead of hanging it.
  bool Until(const std::function<bool()>& done) { return world.TickUntil(done, 300, 0.05); }
  template <class T>
  T* Active() {
    // A popup that exists but is in another state is passed over, so a test does not press one
    // that is not yet open or is already closing. Null means none is active.
    for (auto* p : engine::FindObjectsOfType<T>())
      if (p->CurrentState() == PopupState::Active) return p;
    return nullptr;
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(RewardAfterProcessFixture, QueuesOneHaveUnitPopupPerUnitWithAllItsValuesThenTheTitles) {
  // The help pages asked for, closed at once.
  std::vector<int32_t> helpPages;
  // Calling `ended` within the request stands for the player closing the page, which is what lets
  // the have-unit popup follow. The callback may be empty, hence the check.
  TutorialStateHelper::PersonalTutorialOpener() = [&](int32_t no, int32_t, bool, bool, std::function<void()> ended,
                                                      std::function<void()>) {
    helpPages.push_back(no);
    if (ended) ended();
  };
  PopupCommandQueue queue(LudraPopupManager::Instance()->Mono());
  // Units are gathered from luck, overdrive, overdrive-over and crystal in turn, which is not the
  // order of the arguments. Luck gives 200, overdrive adds 100, overdrive-over adds 400 and
  // crystal adds 500; the repeats of 200 and 100 are merged into the popup already queued.
  RewardAfterProcessUtility::ExecuteGetRewardAfterProcess(queue, {7, 8}, {OverdriveOf(100, 2), OverdriveOf(200, 1)}, {200, 400},
                                                          {LuckOf(200, 3)}, {CrystalOf(100, 55, 4), CrystalOf(500, 56, 1)},
                                                          "Title", std::vector<int32_t>{2});
  ASSERT_EQ(queue.Count(), 6u);  // friendship, units 200, 100, 400, 500, titles
  std::vector<std::string> shown;
  std::vector<int32_t> released;
  // Set only after the commands are queued: the release step looks the service up when its turn
  // comes, so a command made now is still found.
  FriendshipReleaseServices::Command() = [&](const std::vector<int32_t>& ids) -> std::shared_ptr<PopupCommandBase> {
    released = ids;
    shown.push_back("friendship");
    return std::make_shared<RewardPopupsTestDoneCommand>();
  };
  bool ended = false;
  queue.Play([&](bool) { ended = true; });
  std::vector<HaveUnitPopupContent> contents;
  std::vector<int32_t> units;
  for (int step = 0; step < 4; ++step) {
    HaveUnitPopup* p = nullptr;
    ASSERT_TRUE(Until([&] { return (p = Active<HaveUnitPopup>()) != nullptr; })) << step;
    // Kept as a copy, since the popup and its content are destroyed before the checks after the
    // loop.
    contents.push_back(p->Content());
    // "Got Unit 200." is cut after "Unit " to "200.", and stoi stops at the full stop, giving 200.
    // An empty text gives 0, which matches no expected unit.
    units.push_back(p->_text->text().empty() ? 0 : std::stoi(p->_text->text().substr(p->_text->text().find("Unit ") + 5)));
    EXPECT_EQ(p->_titleText->text(), "Title");
    Press(p->_button.get());
    // Waits until the object is gone, not merely inactive, because the command ends when its popup
    // is destroyed. The next pass then cannot pick up this popup again.
    ASSERT_TRUE(Until([&] { return Active<HaveUnitPopup>() == nullptr && engine::FindObjectsOfType<HaveUnitPopup>().empty(); }));
  }
  EXPECT_EQ(released, (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(units, (std::vector<int32_t>{200, 100, 400, 500}));
  // Unit 100: overdrive +2 from 3 to 5, 4 crystals of id 55 less the 2 levels.
  EXPECT_EQ(contents[1].CrystalId, 55);
  EXPECT_EQ(contents[1].CrystalCount, 2);
  EXPECT_EQ(contents[1].UnitIconX, -170.0f);
  // There is no luck row, because unit 100 is not in the luck list.
  EXPECT_EQ(contents[1].Rows, (std::vector<ChangeParamRow>{{"OverdriveLevel", 3, 5}}));
  EXPECT_EQ(contents[0].CrystalId, 0);
  // With no crystal to show beside it, the unit icon stays in the middle instead of moving to
  // CrystalUnitIconX.
  EXPECT_EQ(contents[0].UnitIconX, 0.0f);

  DuplicateAchievementPopup* titles = nullptr;
  ASSERT_TRUE(Until([&] { return (titles = Active<DuplicateAchievementPopup>()) != nullptr; }));
  EXPECT_EQ(titles->ShownIds(), (std::vector<int32_t>{2}));
  // The queue must not report its end while its last popup is still open.
  EXPECT_FALSE(ended);
  Press(titles->_okButton.get());
  ASSERT_TRUE(Until([&] { return ended; }));
  // The overdrive rises of units 100 and 200 showed their help page first.
  EXPECT_EQ(helpPages, (std::vector<int32_t>{6, 6}));
}

TEST_F(RewardAfterProcessFixture, AReceiptWithNothingToTellShowsNoPopupAndDoesNotHoldTheQueue) {
  PopupCommandQueue queue(LudraPopupManager::Instance()->Mono());
  // The title list is present but empty, which still queues its command. The friendship and
  // have-unit commands are queued only when there are ids for them.
  RewardAfterProcessUtility::ExecuteGetRewardAfterProcess(queue, {}, {}, {}, {}, {}, "", std::vector<int32_t>{});
  ASSERT_EQ(queue.Count(), 1u);  // the titles command, which shows nothing
  bool ended = false;
  queue.Play([&](bool) { ended = true; });
  ASSERT_TRUE(Until([&] { return ended; }));
  EXPECT_TRUE(engine::FindObjectsOfType<DuplicateAchievementPopup>().empty());

  // Unknown title ids are dropped; a character popup nobody installed is logged and skipped.
  PopupCommandQueue second(LudraPopupManager::Instance()->Mono());
  RewardAfterProcessUtility::ExecuteGetRewardAfterProcess(second, {9}, {}, {}, {}, {}, "", std::vector<int32_t>{77, 1});
  ended = false;
  second.Play([&](bool) { ended = true; });
  DuplicateAchievementPopup* titles = nullptr;
  ASSERT_TRUE(Until([&] { return (titles = Active<DuplicateAchievementPopup>()) != nullptr; }));
  EXPECT_EQ(titles->ShownIds(), (std::vector<int32_t>{1}));
  ASSERT_NE(titles->_view, nullptr);
  // Cells() returns a vector by value; binding it to a const reference keeps it alive to the end
  // of the test. The cells themselves belong to the list's pool, so they are read before the popup
  // closes.
  const auto& cells = titles->_view->_scrollView->Cells();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0]->gameObject()->name(), "Achievement1");
  EXPECT_EQ(cells[0]->_nameText->text(), "Hero");
  EXPECT_EQ(cells[0]->_routeText->text(), "Win");
  EXPECT_EQ(cells[0]->IconPath, ResourcePathUtility::GetAchievementIconPath(1));
  EXPECT_TRUE(world.LogContains("friendship release popup not installed"));
  // Closed without the OK button: the queue has to end because the popup went away, however that
  // came about.
  titles->Close();
  ASSERT_TRUE(Until([&] { return ended; }));
}

// Gives the have-unit tests a suite name of their own with the same set-up.
class HaveUnitPopupTest : public RewardAfterProcessFixture {};

TEST_F(HaveUnitPopupTest, TextByCrystalConversion) {
  struct Case {
    const char* name;
    // `crystal` is a crystal id, not a count; 0 means the reward brings none.
    int32_t unit, upOverdrive, upLuck, crystal;
    bool over;
    std::vector<std::string> keys;
  } cases[] = {
      {"converts, nothing rose",
       100,
       0,
       0,
       55,
       false,
       {"HaveUnitPopup_GetItem", "HaveUnitPopup_OverdriveLuckLvMaxToLimitbreakCrystal"}},
      {"converts, overdrive over",
       100,
       1,
       0,
       55,
       true,
       {"HaveUnitPopup_GetItem", "HaveUnitPopup_OverdriveLvMaxToLimitbreakCrystal"}},
      {"converts, a plain rise", 100, 1, 0, 0, false, {"HaveUnitPopup_GetItem"}},
      {"excluded, overdrive over", 300, 0, 0, 0, true, {"HaveUnitPopup_GetItem", "HaveUnitPopup_NotGetCrystal"}},
      {"excluded, not over", 300, 0, 0, 0, false, {"HaveUnitPopup_GetItem"}},
  };
  for (const auto& c : cases) {
    // BuildContent is static and needs no popup on screen, so the choice of sentences is checked
    // without opening anything.
    auto content = HaveUnitPopup::BuildContent(RewardInfoModel(2, c.unit, 3), c.upOverdrive, c.upLuck, c.crystal, c.over);
    EXPECT_EQ(content.TextKeys, c.keys) << c.name;
    // The arrow follows the crystal id alone: an overdrive rise without crystals shows none.
    EXPECT_EQ(content.ShowChangeArrow, c.crystal != 0) << c.name;
  }
  // Both rows from the owned unit's new values; a unit the player lacks gets none, logged.
  auto both = HaveUnitPopup::BuildContent(RewardInfoModel(2, 100, 0), 2, 4, 0, false);
  // Overdrive is 5 - 2 = 3 before and luck 12 - 4 = 8 before, with the overdrive row first.
  EXPECT_EQ(both.Rows, (std::vector<ChangeParamRow>{{"OverdriveLevel", 3, 5}, {"Unit_Parameter_Luck", 8, 12}}));
  auto missing = HaveUnitPopup::BuildContent(RewardInfoModel(2, 999, 0), 2, 4, 0, false);
  EXPECT_TRUE(missing.Rows.empty());
  EXPECT_TRUE(world.LogContains("holds no unit 999"));
}

// The rows' labels and every sentence the have-unit popup can choose are in the built-in table, in
// both languages.
TEST_F(HaveUnitPopupTest, EveryTextAndRowLabelIsInTheBuiltInTable) {
  auto both = HaveUnitPopup::BuildContent(RewardInfoModel(2, 100, 0), 2, 4, 55, true);
  // Without this check an empty row list would let the label loop below pass having tested
  // nothing.
  ASSERT_EQ(both.Rows.size(), 2u);
  for (const char* language : {"Japanese", "English"}) {
    Localization::Load(language);
    for (const auto& row : both.Rows) EXPECT_FALSE(Localization::Get(row.LabelKey).empty()) << language << " " << row.LabelKey;
    // These keys are listed by hand, so a new sentence in BuildContent has to be added here to be
    // covered.
    for (const char* key : {"HaveUnitPopup_GetItem", "HaveUnitPopup_OverdriveLuckLvMaxToLimitbreakCrystal",
                            "HaveUnitPopup_OverdriveLvMaxToLimitbreakCrystal", "HaveUnitPopup_NotGetCrystal"})
      EXPECT_FALSE(Localization::Get(key).empty()) << language << " " << key;
  }
}

TEST_F(HaveUnitPopupTest, LayoutCentresTheSentenceOrStacksRowsBelowIt) {
  auto* p = CommonPopupUtility::CreateHaveUnitPopup<HaveUnitPopup>();
  ASSERT_TRUE(p);
  // Read before the popup is laid out: both layouts below are measured from this height, the
  // second one too, so a repeated SetUnit must not add up shifts.
  float y = p->_text->rectTransform()->anchoredPosition().y;
  p->SetUnit(RewardInfoModel(2, 100, 0), 2, 4, 0, false);
  p->Open();
  world.Tick();
  float preferred = p->_text->preferredHeight();
  auto rows = p->Rows();
  ASSERT_EQ(rows.size(), 2u);
  // The first row sits RowGap below the sentence's height and the next RowPitch further down. With
  // a sentence 40 high, the rows are 76 and 100 below its position.
  EXPECT_FLOAT_EQ(rows[0]->anchoredPosition().y, y - (preferred + 36.0f));
  EXPECT_FLOAT_EQ(rows[1]->anchoredPosition().y, y - (preferred + 36.0f) - 24.0f);
  // Each row shows before on the left and after on the right: overdrive 3 → 5, luck 8 → 12.
  auto* overdrive = rows[0]->gameObject()->GetComponent<ChangeParamView>();
  ASSERT_NE(overdrive, nullptr);
  EXPECT_EQ(overdrive->_leftText->text(), Localization::Get("OverdriveLevel") + "3");
  EXPECT_EQ(overdrive->_rightText->text(), Localization::Get("OverdriveLevel") + "5");
  auto* luck = rows[1]->gameObject()->GetComponent<ChangeParamView>();
  ASSERT_NE(luck, nullptr);
  EXPECT_EQ(luck->_rightText->text(), Localization::Get("Unit_Parameter_Luck") + "12");
  // The sentence keeps a closing line break even when it is the only one.
  EXPECT_EQ(p->_text->text(), "Got Unit 100.\n");

  p->SetUnit(RewardInfoModel(2, 100, 0), 0, 0, 0, false);  // no rows: the sentence is centred in the band
  world.Tick();
  EXPECT_TRUE(p->Rows().empty());
  // Half the space left in SentenceBand is taken off the position. A sentence 40 high moves down
  // by (136 - 40) / 2 = 48; one taller than the band would move up.
  EXPECT_FLOAT_EQ(p->_text->rectTransform()->anchoredPosition().y, y + (136.0f - p->_text->preferredHeight()) * -0.5f);
}

// The reward popup the other areas open through the hook: the item, the present-box note only
// for an item sent there, the button's action, and the destroyed action once it is gone.
TEST_F(RewardAfterProcessFixture, TheRewardPopupShowsTheItemAndThePresentBoxNoteOnlyWhenSentThere) {
  Localization::LoadTable("Japanese", "Key,Japanese\nRewardPopupSendPresentBoxText,Sent to the box\n");
  // Stops the test here if no hook is set, before the loop calls it.
  ASSERT_TRUE(RewardPopupServices::Open());
  for (bool sent : {false, true}) {
    int pressed = 0;
    bool gone = false;
    RewardPopupServices::Request r;
    r.title = "Got";
    r.text = "Unit 100 exchanged";
    r.item = RewardInfoModel(2, 100, 1);
    r.sentToPresentBox = sent;
    r.onButton = [&] { ++pressed; };
    // The callbacks hold references to locals of this pass, so the wait for `gone` below also
    // keeps the popup from outliving them.
    r.destroyed = [&] { gone = true; };
    RewardPopupServices::Open()(std::move(r));
    ASSERT_TRUE(Until([&] { return Active<RewardPopup>() != nullptr; }));
    RewardPopup* popup = Active<RewardPopup>();
    EXPECT_EQ(popup->_titleText->text(), "Got");
    ASSERT_EQ(popup->RewardItems().size(), 1u);
    EXPECT_EQ(popup->RewardItems()[0].ItemId, 100);
    // The note goes on a line of its own after the request's text.
    EXPECT_EQ(popup->_text->text(), sent ? "Unit 100 exchanged\nSent to the box" : "Unit 100 exchanged");
    Press(popup->_button.get());
    ASSERT_TRUE(Until([&] { return gone; })) << sent;
    // Checked once the popup is gone, so a second call made while it closes would be counted too.
    EXPECT_EQ(pressed, 1);
  }
}

}  // namespace
}  // namespace Ludra
