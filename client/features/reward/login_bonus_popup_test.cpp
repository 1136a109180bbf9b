// The login bonus popup frame by frame: the stamp's fall and sound, the tap rules, the sheets in
// turn with their open sound and display status, and who speaks.
#include "client/features/reward/login_bonus_popup.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/reward/reward_install.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/sound/sound_asset_naming.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// Builds a plan with rewards for days 1 to `days`. Today's count may lie above that range, which
// gives a sheet without a stamp for today. Event, title, period and login count are left for the
// test to set.
LoginBonusSheetPlan LoginBonusPlanOf(LoginBonusApiClient::BonusType type, int32_t id, LoginBonusSheetKind kind, int32_t days,
                                     int32_t today, bool openSound) {
  LoginBonusSheetPlan plan;
  plan.Type = type;
  plan.TargetId = id;
  plan.Kind = kind;
  plan.TodayStampCount = today;
  for (int32_t day = 1; day <= days; ++day) plan.Stamps[day] = {4, 0, 100 * day};
  plan.PlayOpenSound = openSound;
  return plan;
}

// Fixture with a game world, a small master table and a resource server kept in memory of the
// test. Open brings a popup to its first sheet; the helpers below then count sounds and read what
// was reported.
class LoginBonusPopupTest : public testing_support::ClientScenario {
 protected:
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    ClientScenario::SetUp();
    // Reset here and again in TearDown, so no test sees the master data of another.
    MasterDataEnvironment::Reset();
    // The single row is set 5, which the event in the tap test names. Its motions 3 and 41 differ
    // from the default character's 1 and -1, so a mix-up would show.
    mdbuild::WriteMasterFile({master_testing::TableOf<MasterCubismSet>(
                                 {{{"cubism_set_id", "5"}, {"body_motion", "3"}, {"eye_motion", "2"}, {"mouth_motion", "41"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    InstallReward();
    logic = std::make_shared<Zel::ResourceControl::testing::FixtureLogic>(world->dataDir() + "/res");
    Zel::ResourceControl::Zel_ResourceManager::Instance()->Initialize(logic);
    // The record is reached through the class and not through an instance, so it is emptied before
    // the test starts counting.
    LudraSoundManager::ClearRecordedSystemSe();
    // A fixed seed makes the voice draws the same on each run.
    engine::Random::InitState(7);
    world->Tick();
  }
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
  }
  // Kept as a member so that tests can publish assets and read how often each was fetched.
  std::shared_ptr<Zel::ResourceControl::testing::FixtureLogic> logic;
  // Opens a popup with the given plans and returns when its first sheet is showing. By then the
  // download of event assets is over and the first stamping has been started.
  LoginBonusPopup* Open(std::vector<LoginBonusSheetPlan> sheets, int32_t loginCount = 12) {
    // Cleared on each call, because a test may open several popups and would otherwise take the
    // end of the first for the end of the next.
    closed = false;
    // One answer per plan, since a sheet that is ended by a tap sends one request. This has to run
    // before the plans are moved away below.
    for (size_t i = 0; i < sheets.size(); ++i) Answer("/loginbonus/updatedisplaystatus", "{}");
    auto* popup = LudraPopupManager::CreateOncePopup<LoginBonusPopup>(LoginBonusPopup::PrefabPath);
    popup->Setup(std::move(sheets), loginCount, nullptr);
    popup->SetDestroyedAction([this] { closed = true; });
    popup->Open();
    RunUntil([popup] { return popup->CurrentSheet() != nullptr; });
    // Taken once the first sheet is up, so that sheet's own open sound, if its plan asks for one,
    // belongs to the baseline. SheetSounds therefore counts the sheets that follow.
    openSounds = Sounds(SeDefine::System::Popup);  // the popup's own opening
    return popup;
  }
  // The sheets the server heard of, as "type/target", in order.
  std::vector<std::string> Reported() {
    // Waits for the requests to settle, because the popup does not wait for them before it closes.
    EXPECT_TRUE(Idle());
    std::vector<std::string> out;
    for (const auto& body : Bodies("/loginbonus/updatedisplaystatus")) {
      // Cuts each value out between its key and the next comma or brace, so the order of the
      // fields does not matter. The offsets 7 and 11 are the lengths of the quoted keys with their
      // colons: Type 1 and TargetId 7 become "1/7".
      auto type = body.find("\"Type\":"), target = body.find("\"TargetId\":");
      out.push_back(body.substr(type + 7, body.find_first_of(",}", type) - type - 7) + "/" +
                    body.substr(target + 11, body.find_first_of(",}", target) - target - 11));
    }
    return out;
  }
  int32_t SheetSounds() { return Sounds(SeDefine::System::Popup) - openSounds; }
  // Seconds of frames of 1/100 s.
  void Advance(double seconds) {
    // The added half rounds to the nearest frame. Without it a product just below a whole number,
    // such as 0.29 times 100, would lose one tick.
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) world->Tick(0.01);
  }
  int32_t Sounds(SeDefine::System se) {
    int32_t n = 0;
    // Adds 1 for a match and 0 otherwise.
    for (const auto& r : LudraSoundManager::RecordedSystemSe()) n += r.se == se;
    return n;
  }
  bool closed = false;
  int32_t openSounds = 0;
};

// Follows one stamping along its timeline with summed times: 0.19 s, 0.60 s, 0.64 s and 0.89 s
// after the first sheet came up.
TEST_F(LoginBonusPopupTest, LoginBonusDayThreeStampsTheDaysBeforeAndFallsToday) {
  auto* popup = Open({LoginBonusPlanOf(LoginBonusApiClient::BonusType::Normal, 7, LoginBonusSheetKind::Normal, 10, 3, false)});
  ASSERT_NE(popup, nullptr);
  auto* sheet = popup->CurrentSheet();
  ASSERT_EQ(sheet, popup->_normalSheet.get());
  // Day 3 counts as active too: the stamping switches its mark on at once, though it is still
  // transparent.
  for (int32_t day = 1; day <= 10; ++day)
    EXPECT_EQ(sheet->StampViews[day - 1]->_stampImage->gameObject()->activeSelf(), day <= 3) << day;
  EXPECT_EQ(sheet->_loginCountText->gameObject()->activeSelf(), false) << "the plan asks for no login count";
  auto* today = sheet->TodayStamp();
  ASSERT_EQ(today, sheet->StampViews[2].get());
  EXPECT_EQ(sheet->AnimationState(), LoginBonusAnimationState::Playing);
  engine::Transform* stamp = today->_stampImage->transform();
  // The start pose is in place before the delay has passed, so these two values hold from the
  // first frame.
  EXPECT_FLOAT_EQ(stamp->localScale().x, 15.0f);
  EXPECT_FLOAT_EQ(today->_stampImage->color().a, 0.0f);
  auto* canvas = today->_stampImage->gameObject()->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), 12);
  // The fall starts after 0.2 s and takes 0.64 s in-quart; the sound comes at 0.62 s.
  Advance(0.19);
  // 0.19 s is still inside the 0.2 s delay, so the scale has not moved.
  EXPECT_FLOAT_EQ(stamp->localScale().x, 15.0f);
  Advance(0.41);
  // 0.60 s in total, just short of the sound at 0.2 + 0.42 = 0.62 s.
  EXPECT_EQ(Sounds(SeDefine::System::MagicCircleOpen), 0);
  const float half = stamp->localScale().x;  // 0.4 of 0.64 s in: 15 − 14 × 0.625⁴
  // 0.15258789 is 0.625 to the fourth power, which puts the expected scale near 12.86.
  EXPECT_NEAR(half, 15.0f - 14.0f * 0.15258789f, 0.05f);
  // Brings the total to 0.64 s, past the sound but well before the landing at 0.84 s.
  Advance(0.04);
  EXPECT_EQ(Sounds(SeDefine::System::MagicCircleOpen), 1);
  // Brings the total to 0.89 s, so the fall is over and its completion has run.
  Advance(0.25);
  EXPECT_EQ(sheet->AnimationState(), LoginBonusAnimationState::Finished);
  EXPECT_FLOAT_EQ(stamp->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(today->_stampImage->color().a, 1.0f);
  EXPECT_EQ(today->_stampImage->gameObject()->GetComponent<engine::Canvas>(), nullptr) << "the stamp's own canvas is gone";
  EXPECT_EQ(SheetSounds(), 0) << "a single sheet opens without the sound";

  // A tap ends the sheet; it reports itself and the popup closes after the interval.
  EXPECT_TRUE(engine::testing::Tap(popup->_anyTapButton));
  // One tap was enough here because the stamping had already finished.
  ASSERT_TRUE(RunUntil([&] { return closed; }));
  EXPECT_EQ(Reported(), (std::vector<std::string>{"1/7"}));
}

// Before the first sheet: every event sheet's background, and the voices of the events that have
// a character; an event without one brings only its background.
TEST_F(LoginBonusPopupTest, LoginBonusEventBackgroundsAndVoicesComeDownBeforeTheFirstSheet) {
  auto speaking = std::make_shared<MasterEventLoginBonus>();
  speaking->event_login_bonus_id = 40;
  speaking->character_id = 23;
  speaking->bg_name = "bg_event_40";
  auto silent = std::make_shared<MasterEventLoginBonus>();
  silent->event_login_bonus_id = 41;
  silent->bg_name = "bg_event_41";
  const auto voices40 = SoundAssetNaming::GetVoiceEventLoginbonusAssetKeyList(40);
  const auto voices41 = SoundAssetNaming::GetVoiceEventLoginbonusAssetKeyList(41);
  // An empty list would let the fetch loop further down pass without checking anything.
  ASSERT_FALSE(voices40.empty());
  std::vector<std::string> published{"bg_event_40", "bg_event_41"};
  published.insert(published.end(), voices40.begin(), voices40.end());
  published.insert(published.end(), voices41.begin(), voices41.end());
  // The silent event's voices are published as well, so a count of zero means that they were not
  // asked for, not that the server lacked them.
  for (const auto& key : published) logic->Publish(key, {1, 2, 3});
  auto first = LoginBonusPlanOf(LoginBonusApiClient::BonusType::Event, 40, LoginBonusSheetKind::Event5, 5, 1, false);
  first.Event = speaking;
  auto second = LoginBonusPlanOf(LoginBonusApiClient::BonusType::Event, 41, LoginBonusSheetKind::Event5, 5, 1, true);
  second.Event = silent;
  auto* popup = Open({first, second});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(logic->fetches["bg_event_40"], 1);
  // This background belongs to the second sheet, while Open returns at the first. Its fetch shows
  // that the assets of the whole run come down up front.
  EXPECT_EQ(logic->fetches["bg_event_41"], 1);
  for (const auto& key : voices40) EXPECT_EQ(logic->fetches[key], 1) << key;
  for (const auto& key : voices41) EXPECT_EQ(logic->fetches[key], 0) << key << ": no character, no voice";
}

// Walks through three sheets, default character, event character, default character, and checks
// the tap rules, the pause between sheets, the sounds and the reports on the way.
TEST_F(LoginBonusPopupTest, LoginBonusTapsFinishTheStampThenEndTheSheetAndSheetsFollowInTurn) {
  auto event = std::make_shared<MasterEventLoginBonus>();
  event->event_login_bonus_id = 40;
  event->character_id = 23;
  event->variation_id = 2;
  // Refers to the row written in SetUp, from which the motions checked below come.
  event->cubism_set_id = 5;
  event->bg_name = "bg_event_40";
  auto eventPlan = LoginBonusPlanOf(LoginBonusApiClient::BonusType::Event, 40, LoginBonusSheetKind::Event5, 5, 1, true);
  eventPlan.Event = event;
  // Given to this plan alone, so the normal sheet later shows that the title is hidden without a
  // path.
  eventPlan.TitleImagePath = "login_bonus_title_40";
  auto* popup =
      Open({LoginBonusPlanOf(LoginBonusApiClient::BonusType::Beginner, 3, LoginBonusSheetKind::Event10, 7, 2, false), eventPlan,
            LoginBonusPlanOf(LoginBonusApiClient::BonusType::Normal, 9, LoginBonusSheetKind::Normal, 10, 1, true)});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CurrentSheet(), popup->_eventSheet10.get());
  EXPECT_TRUE(popup->ShownCharacter().IsDefault);
  EXPECT_EQ(popup->ShownCharacter().CharacterId, 11);
  EXPECT_EQ(popup->ShownCharacter().BodyMotion, 1);
  EXPECT_EQ(popup->ShownCharacter().Position, (engine::Vector2{510, 19}));
  EXPECT_EQ(popup->ShownCharacter().BgName, "bg_3");
  // A tap while today's stamp falls finishes it; the next ends the sheet.
  EXPECT_TRUE(engine::testing::Tap(popup->_anyTapButton));
  // No frame passes between the tap and this check: the stamping's completion runs inside the tap.
  EXPECT_EQ(popup->CurrentSheet()->AnimationState(), LoginBonusAnimationState::Finished);
  EXPECT_FLOAT_EQ(popup->CurrentSheet()->TodayStamp()->_stampImage->transform()->localScale().x, 1.0f);
  // Longer than the voice delay of 0.3 s, so the default character makes its first draw while its
  // sheet is still up.
  Advance(0.5);
  EXPECT_TRUE(engine::testing::Tap(popup->_anyTapButton));
  // 0.32 s later the event's sheet, with the open sound, its own character and motions.
  Advance(0.3);
  // 0.3 s falls inside the interval of 0.32 s: the first sheet has ended and the next has not
  // begun.
  EXPECT_EQ(popup->CurrentSheet(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return popup->CurrentSheet() == popup->_eventSheet5.get(); }));
  // The sound is the event sheet's; the plan of the first sheet asks for none.
  EXPECT_EQ(SheetSounds(), 1);
  EXPECT_FALSE(popup->ShownCharacter().IsDefault);
  EXPECT_EQ(popup->ShownCharacter().CharacterId, 23);
  EXPECT_EQ(popup->ShownCharacter().BodyMotion, 3);
  EXPECT_EQ(popup->ShownCharacter().MouthMotion, 41);
  EXPECT_EQ(popup->ShownCharacter().BgName, "bg_event_40");
  EXPECT_EQ(popup->ShownCharacter().Position, (engine::Vector2{510, 19}));
  EXPECT_EQ(popup->CurrentSheet()->TitleImagePath, "login_bonus_title_40");
  EXPECT_TRUE(popup->CurrentSheet()->_titleImage->gameObject()->activeSelf());
  // Longer than the 0.84 s a stamping needs with its delay, so the single tap below ends the sheet
  // instead of finishing the stamp.
  Advance(1.0);
  EXPECT_TRUE(engine::testing::Tap(popup->_anyTapButton));
  ASSERT_TRUE(RunUntil([&] { return popup->CurrentSheet() == popup->_normalSheet.get(); }));
  EXPECT_FALSE(popup->CurrentSheet()->_titleImage->gameObject()->activeSelf()) << "the normal sheet has no title image";
  // Gives the voice its 0.3 s and the stamp its 0.84 s, so the second draw is recorded and one tap
  // is again enough.
  Advance(1.0);
  // The default character spoke on the first sheet and again after the event's: two draws of 1–7.
  ASSERT_EQ(popup->DefaultVoices().size(), 2u);
  for (int32_t v : popup->DefaultVoices()) {
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 7);
  }
  EXPECT_TRUE(engine::testing::Tap(popup->_anyTapButton));
  ASSERT_TRUE(RunUntil([&] { return closed; }));
  // One report per sheet in the order shown: Beginner is type 5, Event 3 and Normal 1, each
  // followed by its target id.
  EXPECT_EQ(Reported(), (std::vector<std::string>{"5/3", "3/40", "1/9"}));
}

// The normal sheet shows the player's login count as its day; a count the server never sent (-1)
// is hidden, never "-1".
TEST_F(LoginBonusPopupTest, LoginBonusNormalSheetShowsTheLoginCountAndHidesAnUnknownOne) {
  // Supplies the format behind the sheet's count key, so a count of 1 becomes the text expected
  // below.
  Localization::LoadTable("Japanese", "Key,Japanese\nLoginBonus_LoginCountFormat,{0}日目\n");
  const struct {
    int32_t count;
    bool shown;
    const char* text;
  } cases[] = {{1, true, "1日目"}, {-1, false, ""}};
  // Both cases run in the same world, so each popup has to be gone before the next one opens.
  for (const auto& c : cases) {
    auto plan = LoginBonusPlanOf(LoginBonusApiClient::BonusType::Normal, 1, LoginBonusSheetKind::Normal, 7, 1, false);
    plan.ShowLoginCount = true;
    auto* popup = Open({plan}, c.count);
    ASSERT_NE(popup, nullptr);
    engine::Text* text = popup->CurrentSheet()->_loginCountText.get();
    EXPECT_EQ(text->gameObject()->activeSelf(), c.shown) << c.count;
    // With an unknown count the text is hidden and not written, so its content is left unchecked.
    if (c.shown) {
      EXPECT_EQ(text->text(), c.text);
    }
    EXPECT_TRUE(engine::testing::Tap(popup->_anyTapButton));  // finishes the stamp
    Advance(0.5);
    EXPECT_TRUE(engine::testing::Tap(popup->_anyTapButton));
    ASSERT_TRUE(RunUntil([&] { return closed; }));
  }
}

TEST_F(LoginBonusPopupTest, LoginBonusASheetWithoutTodaysStampClosesThePopupAtTheTap) {
  // Rewards for three days with a count of 5 leave the sheet without a stamp for today. The second
  // plan is there to show that it is dropped.
  auto* popup = Open({LoginBonusPlanOf(LoginBonusApiClient::BonusType::Comeback, 2, LoginBonusSheetKind::Event10, 3, 5, false),
                      LoginBonusPlanOf(LoginBonusApiClient::BonusType::Normal, 9, LoginBonusSheetKind::Normal, 10, 1, true)});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CurrentSheet()->AnimationState(), LoginBonusAnimationState::UnKnown);
  // Time alone changes nothing here: without a stamping the state stays UnKnown, and the sheet
  // waits for a tap.
  Advance(1.0);
  // Only the first sheet's default voice: the second sheet never shows.
  EXPECT_EQ(popup->DefaultVoices().size(), 1u);
  EXPECT_TRUE(engine::testing::Tap(popup->_anyTapButton));
  ASSERT_TRUE(RunUntil([&] { return closed; }));
  // The sheet that was seen is not reported either, since OneSheet leaves on closing_ before it
  // sends the request.
  EXPECT_TRUE(Reported().empty());
  // The second plan asks for the open sound, so a count of zero also shows that its sheet was
  // never set up.
  EXPECT_EQ(SheetSounds(), 0);
}

}  // namespace
}  // namespace Ludra
