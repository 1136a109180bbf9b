// The strengthen screen against the loopback server's unit answers: the panel a unit opens on,
// the prediction while pieces are chosen (the piece that reaches the cap stays, any further piece
// is taken back), an upgrade that books the pieces and the gold and turns to the limit-break
// panel at the cap, the limit break with materials, browsing that wraps, and a refused upgrade
// that gives the header and the modal back and changes nothing.
#include "client/features/character/ui/character_strengthen_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "engine/time.h"

#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/character/testing/character_screen_scenario.h"
#include "client/screens/see_line.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/popups/item_get_route_popup.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "testserver/unit_answers.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using master_testing::TableOf;

// Rarity 3 caps at 5, 10, 15 for limit breaks 0, 1, 2 (costs 1,000 and 2,000 gold); every level
// needs 100. Materials S 301 (50 exp, 100 gold), M 302 (200 exp, 300 gold), L 303 (held by no one).
// Limit break 0 of type 1 asks 2 pieces of 401; limit break 1 one of 401 and three of 403 (none
// held), no second material. Units 101 (level 1) and 102 (level 5, at its cap).
std::vector<mdbuild::MasterTable> StrengthenScenarioTables() {
  // The rows run to level 15, the highest level_max in the limit-break rows below. With exp_max
  // flat at 100, totals are easy to follow: 400 exp takes a unit from level 1 to level 5.
  std::vector<master_testing::Row> levels;
  for (int level = 1; level <= 15; ++level)
    levels.push_back({{"rarity", "3"}, {"level", std::to_string(level)}, {"exp_max", "100"}});
  // A limit-break row holds the cap at that count and the gold for leaving it. Going from 0 to 1
  // costs the 1,000 of row 0 and moves the cap from the 5 of row 0 to the 10 of row 1. Row 2 costs
  // 0 because limit_break_max is 2 and nothing follows it. The second condition row names
  // materials 1 and 3 and leaves out 2, so that a gap between the slots can be tested.
  return {
      TableOf<MasterUnit>(
          {{{"unit_id", "101"}, {"character_id", "1"}, {"rarity", "3"}, {"type", "1"}, {"variation_id", "1011"}},
           {{"unit_id", "102"}, {"character_id", "2"}, {"rarity", "3"}, {"type", "1"}, {"variation_id", "1021"}}}),
      TableOf<MasterUnitRarity>({{{"rarity", "3"}, {"limit_break_max", "2"}, {"use_unit_limit_break_crystal_id", "801"}}}),
      TableOf<MasterUnitRarityLevel>(levels),
      TableOf<MasterUnitRarityLimitBreak>(
          {{{"rarity", "3"}, {"limit_break", "0"}, {"level_max", "5"}, {"limit_break_money", "1000"}},
           {{"rarity", "3"}, {"limit_break", "1"}, {"level_max", "10"}, {"limit_break_money", "2000"}},
           {{"rarity", "3"}, {"limit_break", "2"}, {"level_max", "15"}, {"limit_break_money", "0"}}}),
      TableOf<MasterUnitUpgradeMaterial>(
          {{{"unit_upgrade_material_id", "301"}, {"type", "0"}, {"size", "1"}, {"exp", "50"}, {"money", "100"}},
           {{"unit_upgrade_material_id", "302"}, {"type", "0"}, {"size", "2"}, {"exp", "200"}, {"money", "300"}},
           {{"unit_upgrade_material_id", "303"}, {"type", "0"}, {"size", "3"}, {"exp", "1000"}, {"money", "1000"}}}),
      TableOf<MasterUnitLimitBreakConditions>(
          {{{"rarity", "3"}, {"type", "1"}, {"limit_break", "0"}, {"unit_limit_break_material_id1", "401"}, {"count1", "2"}},
           {{"rarity", "3"},
            {"type", "1"},
            {"limit_break", "1"},
            {"unit_limit_break_material_id1", "401"},
            {"count1", "1"},
            {"unit_limit_break_material_id3", "403"},
            {"count3", "3"}}}),
  };
}

// The expected sums start from these amounts: 5,000 gold, ten of 301, two of 302, two of 401 and
// one crystal 801. Changing one of them means reworking the numbers in the tests below. Materials
// 303 and 403 are absent from the lists, and the screens are expected to show them with a count of
// 0.
const char* kStrengthenScenarioLogin = R"({"PlayerInfo":{"Money":5000},"PartyList":[],
  "UnitList":[{"UnitId":101,"LimitBreak":0,"Level":1,"Exp":0,"Luck":1,"OverDriveLevel":1,"GetTime":1},
              {"UnitId":102,"LimitBreak":0,"Level":5,"Exp":0,"Luck":1,"OverDriveLevel":1,"GetTime":2}],
  "UnitUpgradeMaterialList":[{"UnitUpgradeMaterialId":301,"Count":10},{"UnitUpgradeMaterialId":302,"Count":2}],
  "UnitLimitBreakMaterialList":[{"UnitLimitBreakMaterialId":401,"Count":2}],
  "UnitLimitBreakCrystalList":[{"UnitLimitBreakCrystalId":801,"Count":1}]})";

// Each test using this fixture gets its own scenario from SetUp, so gold and pieces spent in one
// test do not carry over into the sums of the next.
class CharacterStrengthenScenario : public character_testing::CharacterScreenScenario<ScreenName::CharacterStrengthenListScreen> {
 protected:
  CharacterStrengthenScenario() : CharacterScreenScenario("strengthen-scenario") {}
  void SetUp() override {
    // The sink goes in before the scenario starts, so lines logged during the setup are collected
    // too. It captures this fixture, which is why TearDown has to take it out again.
    SeeLine::Sink() = [this](const std::string& line) { seen.push_back(line); };
    SetUpScenario(StrengthenScenarioTables(), kStrengthenScenarioLogin,
                  [](testserver::LoopbackServer& server, std::shared_ptr<testserver::EndpointAnswerState> answers) {
                    testserver::InstallUnitAnswers(server, answers);
                  });
  }
  void TearDown() override {
    // Cleared first, so that nothing logged during the base teardown or after it reaches a fixture
    // that is going away.
    SeeLine::Sink() = nullptr;
    CharacterScreenScenario::TearDown();
  }
  // Compares whole lines, not parts of them, and says nothing about when or how often a line came.
  bool Seen(const std::string& line) const { return std::find(seen.begin(), seen.end(), line) != seen.end(); }
  // Grows from SetUp to TearDown and is not emptied between steps, so a match may stem from an
  // earlier step of the same test.
  std::vector<std::string> seen;
  // The limit break sent by the confirmation's OK has been answered. The OK sends it a few frames
  // after the tap, and a quick answer can start and end within one frame, so waiting first for
  // `IsRequesting()` to turn true misses it on a busy machine; the server's record does not.
  bool LimitBreakAnswered(CharacterStrengthenScreenPresenter* screen, size_t sentBefore) {
    // sentBefore has to be read before the tap on OK. With 0 bodies before, the wait ends once
    // there is 1 and the screen is no longer requesting. A count read after the tap could already
    // include the request, and the wait would then look for a second one.
    return RunUntil([&] { return Bodies("/unit/limitbreak").size() > sentBefore && !screen->IsRequesting(); });
  }
  // The success effect once it shows (after the flights' two seconds and the count-up).
  OutGameSuccessEffectView* ResultShown() {
    // Stays null when the effect does not appear before RunUntil gives up, so callers assert on
    // the result before they tap it.
    OutGameSuccessEffectView* shown = nullptr;
    RunUntil([&] {
      auto views = engine::FindObjectsOfType<OutGameSuccessEffectView>();
      shown = views.empty() ? nullptr : views.front();
      return shown != nullptr;
    });
    return shown;
  }
  // Reduces the recorded entries to their sound ids, in order, so that a test can compare the
  // whole sequence at once. The record reaches back to the last ClearRecordedSystemSe, so tests
  // clear it just before the tap they want to hear first.
  static std::vector<SeDefine::System> Sounds() {
    std::vector<SeDefine::System> out;
    for (const auto& r : LudraSoundManager::RecordedSystemSe()) out.push_back(r.se);
    return out;
  }
  // The list gives the browsing order and the unit is the entry to open on: 102 in {101, 102}
  // opens at index 1. The base call is qualified because this Open hides the base's template of
  // the same name.
  CharacterStrengthenScreenPresenter* Open(int32_t unit, std::vector<int32_t> list) {
    return CharacterScreenScenario::Open<CharacterStrengthenScreenPresenter>(ScreenName::CharacterStrengthenScreen, unit, list);
  }
};

// Follows one unit through the whole path, each stage building on the one before: gold goes 5,000,
// 4,100, 3,100, and unit 101 goes from level 1 to 5 and then to limit break 1 at the same level.
TEST_F(CharacterStrengthenScenario, CharacterStrengthenPredictsUpgradesAndLimitBreaks) {
  auto* screen = Open(101, {101, 102});
  ASSERT_NE(screen, nullptr);
  auto* view = screen->View();
  auto* scroll = view->_materialScroll.get();
  EXPECT_EQ(view->Shown().Panel, CharacterStrengthenViewType::Strengthen);
  EXPECT_EQ(view->Shown().NeedGold, "0");
  ASSERT_NE(scroll->Icon(MaterialSize::Large)->Model(), nullptr);
  EXPECT_EQ(scroll->Icon(MaterialSize::Large)->Model()->HaveCount, 0) << "a size not held shows with none";
  EXPECT_EQ(scroll->Icon(MaterialSize::Large)->MaterialId(), 303);
  // The icon is still there for a size with none held, but its button is off, so no piece of it
  // can be chosen.
  EXPECT_FALSE(scroll->Icon(MaterialSize::Large)->IconButton()->interactable());

  // S ×3: 150 exp from level 1 → level 2 with 50 of 100; 300 gold.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(engine::testing::Tap(scroll->Icon(MaterialSize::Small)->IconButton()));
  // AddLevel is the level that would be reached, not the number of levels gained: starting from
  // level 1, one level gained reads 2.
  EXPECT_EQ(view->Shown().AddLevel, 2);
  // What is still missing for the next level: 150 exp spends 100 on level 1 and leaves 50, so 100
  // - 50 = 50 remain.
  EXPECT_EQ(view->Shown().NextExp, "50");
  EXPECT_EQ(view->Shown().NeedGold, "300");
  EXPECT_TRUE(view->Shown().AddTextsShown);
  EXPECT_TRUE(view->_applyStrengthenButton->interactable());
  // M ×2: 550 exp → the cap (level 5) is reached by the fifth piece; a sixth is taken back.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(engine::testing::Tap(scroll->Icon(MaterialSize::Middle)->IconButton()));
  // After four pieces the sum is 350 exp, level 4 with 50 of 100, so the cap is not reached and
  // the fifth piece is accepted. It brings 550, which is 150 more than the 400 needed for level 5.
  EXPECT_EQ(view->Shown().AddLevel, 5);
  // At the cap the bar is full, whatever the surplus.
  EXPECT_FLOAT_EQ(view->Shown().UpExpRatio, 1.0f);
  EXPECT_EQ(screen->ScreenModel()->UseUpgradeItemCount, 5);
  // The tap itself succeeds, as the button is still on at the cap. The piece is undone afterwards,
  // which shows in the unchanged count and in the gold staying at 900 instead of 1,000.
  EXPECT_TRUE(engine::testing::Tap(scroll->Icon(MaterialSize::Small)->IconButton()));
  EXPECT_EQ(scroll->Icon(MaterialSize::Small)->UseCount(), 3) << "a piece past the cap is taken back";
  EXPECT_EQ(view->Shown().NeedGold, "900");
  // The see-log follows each prediction and the result.
  EXPECT_TRUE(Seen("see: strengthen unit 101 level 2 next 50 gold 300"));
  // At the cap the line carries the word limit-break where the missing exp stood before.
  EXPECT_TRUE(Seen("see: strengthen unit 101 level 5 next limit-break gold 900"));

  // Drops the sounds of the piece taps, so the list compared below begins with the apply button.
  LudraSoundManager::ClearRecordedSystemSe();
  EXPECT_TRUE(engine::testing::Tap(view->_applyStrengthenButton));
  ASSERT_TRUE(RunUntil([&] { return !screen->IsRequesting(); }));
  // The S and M flights start together under the skip screen; the header waits for the result.
  StrengthenStageEffectView* stage = screen->_stageEffectPresenter->_view.get();
  ASSERT_TRUE(RunUntil([&] { return stage->IsSkipScreenEnable(); }));
  EXPECT_EQ(scroll->Icon(MaterialSize::Small)->UseCount(), 0) << "the pieces are booked as the flights start";
  OutGameSuccessEffectView* result = ResultShown();
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(stage->IsSkipScreenEnable()) << "hidden when the count-up ends";
  EXPECT_EQ(view->StatusBoard->view->Shown().NowLevel, "5");
  using S = SeDefine::System;
  // The apply button's tap sound first.
  EXPECT_EQ(Sounds(), (std::vector<S>{S::Tap, S::MaterialLightBall, S::MaterialLightBall, S::MaterialAbsorption,
                                      S::MaterialAbsorption, S::Success}));
  // The effect waits for this tap. The header and the modal are checked after it, when the
  // sequence is over.
  EXPECT_TRUE(engine::testing::Tap(result->_anyTapButton));
  const UnitModel& unit = *screen->ScreenModel()->UnitData;
  EXPECT_EQ(unit.Level, 5);
  // The surplus of 150 exp is not kept: a unit at its cap stands at 0.
  EXPECT_EQ(unit.Exp, 0);
  // 5,000 less three S at 100 and two M at 300, which is 900.
  EXPECT_EQ(DataManager::PlayerData()->PlayerInfo.Money, 4100);
  // Ten held less the three booked. The fourth S was taken back and is not charged.
  EXPECT_EQ(scroll->Icon(MaterialSize::Small)->Model()->HaveCount, 7);
  EXPECT_EQ(scroll->Icon(MaterialSize::Small)->UseCount(), 0);
  EXPECT_EQ(scroll->Icon(MaterialSize::Middle)->Model()->HaveCount, 0);
  EXPECT_TRUE(HeaderEnabled());
  EXPECT_FALSE(CommonModal());
  EXPECT_TRUE(Printed("state: unit Action=upgrade Unit=101 Level=5 Exp=0 LimitBreak=0")) << "the server kept it";
  EXPECT_TRUE(Printed("Money=4100"));
  EXPECT_TRUE(Seen("see: strengthen result unit 101 grade 1 level 1 -> 5"));
  // At the cap with limit breaks left: the limit-break panel, payable with the two pieces of 401.
  EXPECT_EQ(view->Shown().Panel, CharacterStrengthenViewType::LimitBreak);
  ASSERT_TRUE(view->Shown().LimitBreak);
  const CharacterLimitBreakPanel& panel = *view->Shown().LimitBreak;
  ASSERT_EQ(panel.Materials.size(), 1u);
  // The flags stand for S, M and L in that order. The condition row for limit break 0 names
  // material 1 alone, so the other two are off.
  EXPECT_EQ(panel.GetRouteButtons, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(panel.Money, 1000);
  // Two of 401 are held against two needed, and 4,100 gold covers the 1,000.
  EXPECT_TRUE(panel.RebirthEnabled);
  // The crystal is a second way to pay for the pieces, open here because one 801 is held.
  EXPECT_TRUE(panel.SpecialEnabled);
  EXPECT_EQ(view->Shown().LimitBreakGold, "1,000");

  // The confirmation shows the cost and the pieces; its OK sends the limit break.
  EXPECT_TRUE(engine::testing::Tap(view->_applyRebirthButton));
  CharacterRebirthConfirmPopup* confirm = nullptr;
  // Waits for the slots as well as the popup, since the checks below index the first slot.
  ASSERT_TRUE(RunUntil([&] {
    confirm = screen->OpenRebirthPopup();
    return confirm && !confirm->Slots().empty();
  }));
  EXPECT_FALSE(confirm->IsUseCrystal());
  EXPECT_EQ(confirm->Shown().Money, "1,000");
  EXPECT_EQ(confirm->Slots()[0].MaterialId, 401);
  EXPECT_EQ(confirm->Slots()[0].HaveCount, 2);
  world->Tick(10);
  // Opens the popup by hand if it has not become active by now. The OK tap needs an active popup,
  // so the next line waits for that state in either case.
  if (!confirm->IsCurrentState(PopupState::Active)) confirm->Open();
  ASSERT_TRUE(RunUntil([&] { return confirm->IsCurrentState(PopupState::Active); }));
  LudraSoundManager::ClearRecordedSystemSe();
  const size_t limitBreaksSent = Bodies("/unit/limitbreak").size();
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  ASSERT_TRUE(LimitBreakAnswered(screen, limitBreaksSent));
  EXPECT_TRUE(screen->ScreenModel()->IsLimitBreakEffect);
  // The answer alone does not end the sequence: the effect flag and the modal stay on until the
  // cut is through.
  EXPECT_TRUE(CommonModal());
  // The light balls lead into the cut, which shows the caps before and after.
  engine::Ref<CharacterLimitBreakPresenter> cut;
  ASSERT_TRUE(RunUntil([&] {
    // Held as a Ref, so that it reads as empty once the cut object is destroyed. The check after
    // the effect relies on that.
    cut = view->CharacterOverLimit;
    return cut && cut->IsPlaying();
  }));
  EXPECT_EQ(cut->VoicePrefix(), VoiceDefine::TypePrefix::Outgame_Limitbreak_01) << "limit break 1";
  EXPECT_EQ(cut->_voiceTypeData->TypePrefix, static_cast<int32_t>(VoiceDefine::TypePrefix::Outgame_Limitbreak_01))
      << "the timeline's voice clip plays it";
  // The caps of rows 0 and 1, not the unit's own level, which stays 5 throughout.
  EXPECT_EQ(cut->_view->Shown().BeforeLevel, "5");
  EXPECT_EQ(cut->_view->Shown().AfterLevel, "10");
  EXPECT_NE(cut->Model(), nullptr);
  ASSERT_NE(cut->_view->_character3d.get(), nullptr) << "the 3D character";
  EXPECT_EQ(cut->_view->_character3d->transform()->parent(), cut->_view->_character3dRoot.get());
  // The cut's timeline drives it: the moment when its action clip starts (0.5 s), the end when
  // the clip ends (3 s), each once.
  const float played = engine::Time::time();
  std::vector<float> starts, ends;
  // The handlers already set are kept and called from the new ones. Replacing them outright would
  // cut off what the screen does at these moments.
  auto onStart = cut->OnStartAnimation;
  auto onEnd = cut->OnEndAnimation;
  cut->OnStartAnimation = [&starts, played, onStart] {
    starts.push_back(engine::Time::time() - played);
    if (onStart) onStart();
  };
  cut->OnEndAnimation = [&ends, played, onEnd] {
    ends.push_back(engine::Time::time() - played);
    if (onEnd) onEnd();
  };
  ASSERT_TRUE(RunUntil([&] { return !screen->ScreenModel()->IsLimitBreakEffect; }));
  EXPECT_FALSE(cut) << "the cut goes at its end";
  // The size is asserted before the entry is read, and it also proves that the moment came exactly
  // once.
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_NEAR(starts[0], 0.5f, 0.1f);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0], 3.0f, 0.1f);
  EXPECT_TRUE(!screen->OpenRebirthPopup() || !screen->OpenRebirthPopup()->IsCurrentState(PopupState::Active));
  using S = SeDefine::System;
  // Three light balls 0.2 s apart, the limit-break moment, the board's flash (its end effect
  // does not load here: silent).
  EXPECT_EQ(Sounds(),
            (std::vector<S>{S::Tap, S::MaterialLightBall, S::MaterialLightBall, S::MaterialLightBall, S::LimitBreakEffect}));
  EXPECT_EQ(screen->ScreenModel()->UnitData->LimitBreak, 1);
  // Now read from the row for limit break 1.
  EXPECT_EQ(screen->ScreenModel()->UnitData->LevelMax(), 10);
  // 4,100 less the 1,000 of the row for limit break 0, the step that was paid.
  EXPECT_EQ(DataManager::PlayerData()->PlayerInfo.Money, 3100);
  // Level 5 is below the new cap of 10, so the unit can take pieces again and the material row has
  // its cells back.
  EXPECT_EQ(view->Shown().Panel, CharacterStrengthenViewType::Strengthen);
  EXPECT_TRUE(scroll->HasCells());
  EXPECT_FALSE(screen->ScreenModel()->IsLimitBreakEffect);
  EXPECT_FALSE(CommonModal());
  EXPECT_TRUE(Printed("state: unit Action=limitbreak Unit=101 Level=5 Exp=0 LimitBreak=1"));
}

TEST_F(CharacterStrengthenScenario, CharacterStrengthenSkipEndsTheCountUpOnTheNewLevel) {
  auto* screen = Open(101, {101});
  ASSERT_NE(screen, nullptr);
  auto* view = screen->View();
  // M ×1: 200 exp from level 1 → level 3 with 0 of 100.
  EXPECT_TRUE(engine::testing::Tap(view->_materialScroll->Icon(MaterialSize::Middle)->IconButton()));
  LudraSoundManager::ClearRecordedSystemSe();
  EXPECT_TRUE(engine::testing::Tap(view->_applyStrengthenButton));
  StrengthenStageEffectView* stage = screen->_stageEffectPresenter->_view.get();
  UpgradeStatusBoardPresenter* board = view->StatusBoard.get();
  // Waits for the count-up itself. A tap before that would fall into the flights and test a
  // different moment.
  ASSERT_TRUE(RunUntil([&] { return board->IsCoroutineStart; }));
  EXPECT_TRUE(stage->IsSkipScreenEnable());
  EXPECT_TRUE(engine::testing::Tap(stage->_skipScreen));
  // The checks follow the tap without a wait: the skip has to stop the count-up, hide its screen
  // and put the board on the final level at once.
  EXPECT_FALSE(board->IsCoroutineStart);
  EXPECT_FALSE(stage->IsSkipScreenEnable());
  EXPECT_EQ(board->view->Shown().NowLevel, "3");
  EXPECT_FLOAT_EQ(board->BoardModel()->Exp().Value(), 0.0f);
  OutGameSuccessEffectView* result = ResultShown();
  ASSERT_NE(result, nullptr);
  // The skip screen is gone: the next tap is the result's.
  EXPECT_TRUE(engine::testing::Tap(result->_anyTapButton));
  EXPECT_TRUE(HeaderEnabled());
  // Level 3 is below the cap of 5, so the panel does not change, and with the pieces booked the
  // cost is back at 0.
  EXPECT_EQ(view->Shown().Panel, CharacterStrengthenViewType::Strengthen);
  EXPECT_EQ(view->Shown().NeedGold, "0");
  using S = SeDefine::System;
  // The taps' sounds: the apply button, then the skip screen and the result.
  EXPECT_EQ(Sounds(), (std::vector<S>{S::Tap, S::MaterialLightBall, S::MaterialAbsorption, S::Success, S::Tap, S::Tap}));
}

// Builds the popup directly and gives it the test's own OK handler, so the pieces handed back are
// compared and not sent. The held counts therefore stay the same from case to case.
TEST_F(CharacterStrengthenScenario, CharacterLimitBreakConfirmPutsEachMaterialInItsOwnSlot) {
  auto* screen = Open(102, {102});
  ASSERT_NE(screen, nullptr);
  using Slot = CharacterRebirthConfirmPopup::MaterialSlot;
  // The cases fill these in this order: Icon{401, 2, 2} is material 401, 2 needed, 2 held.
  struct Icon {
    int32_t id, need, have;
  };
  struct Case {
    const char* name;
    int32_t limitBreak;
    bool special;
    // An empty optional means that the slot must be hidden and have no icon, which is checked as
    // strictly as a filled one.
    std::optional<Icon> left, center, right;
    std::vector<std::pair<int32_t, int32_t>> materials, crystals;  // what OK hands back: id, count
  } cases[] = {
      {"material 1 only", 0, false, Icon{401, 2, 2}, std::nullopt, std::nullopt, {{401, 2}}, {}},
      {"materials 1 and 3", 1, false, Icon{401, 1, 2}, std::nullopt, Icon{403, 3, 0}, {{401, 1}, {403, 3}}, {}},
      {"the crystal", 0, true, std::nullopt, Icon{801, 1, 1}, std::nullopt, {}, {{801, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, so that setting its limit break does not touch the screen's unit and the next case
    // starts from the same one.
    UnitModel unit = *screen->ScreenModel()->UnitData;
    unit.LimitBreak = c.limitBreak;
    std::vector<std::pair<int32_t, int32_t>> materials, crystals;
    // The view is set and the handler attached in this callback. The unit is captured by value,
    // while the two result lists are captured by reference and must outlive the popup.
    auto* popup = LudraPopupManager::CreateOncePopup<CharacterRebirthConfirmPopup>(
        CharacterRebirthConfirmPopup::PrefabPath, [&, unit](CharacterRebirthConfirmPopup* p) {
          if (c.special)
            p->SetViewSpecialLimitBreak(unit);
          else
            p->SetViewNormalLimitBreak(unit);
          p->OnLimitBreakButton = [&](int32_t, std::vector<UnitLimitBreakMaterialInfo> m,
                                      std::vector<UnitLimitBreakCrystalInfo> k) {
            for (const auto& x : m) materials.emplace_back(x.UnitLimitBreakMaterialId, x.Count);
            for (const auto& x : k) crystals.emplace_back(x.UnitLimitBreakCrystalId, x.Count);
          };
        });
    ASSERT_NE(popup, nullptr);
    // Lets the last wait of the loop notice that the popup is destroyed, which a plain pointer
    // could not show.
    engine::Ref<CharacterRebirthConfirmPopup> ref(popup);
    popup->Open();
    ASSERT_TRUE(RunUntil([&] { return ref && ref->IsCurrentState(PopupState::Active); }));
    // Walks all three slots, not just the expected ones. In the case with materials 1 and 3 this
    // shows that 403 stays on the right and does not move up into the free centre.
    const std::pair<Slot, std::optional<Icon>> slots[] = {{Slot::Left, c.left}, {Slot::Center, c.center}, {Slot::Right, c.right}};
    for (const auto& [slot, want] : slots) {
      SCOPED_TRACE(static_cast<int>(slot));
      EXPECT_EQ(ref->IsSlotShown(slot), want.has_value());
      NeedMaterialIcon* icon = ref->SlotIcon(slot);
      // Asserted, because the lines after the continue read both the icon and the expected values.
      ASSERT_EQ(icon != nullptr, want.has_value());
      if (!want) continue;
      EXPECT_EQ(icon->MaterialId(), want->id);
      EXPECT_EQ(icon->HaveCount(), want->have);
      EXPECT_EQ(icon->Shown().NeedCount, std::to_string(want->need));
      EXPECT_EQ(icon->ImagePath(), c.special ? ResourcePathUtility::GetLimitBreakCrystalIcon(want->id)
                                             : ResourcePathUtility::GetLimitbreakMaterialIcon(want->id));
    }
    ASSERT_TRUE(engine::InputSimulator::Tap(ref->_okButton->gameObject()));
    // Either list may be the one to fill: the crystal case leaves materials empty, the others
    // leave crystals empty. Comparing both afterwards also catches pieces that land in the wrong
    // list.
    ASSERT_TRUE(RunUntil([&] { return !materials.empty() || !crystals.empty(); }));
    EXPECT_EQ(materials, c.materials);
    EXPECT_EQ(crystals, c.crystals);
    ref->Close();
    // The popup's handler refers to lists that end with this pass of the loop, so the popup has to
    // be gone before the next case begins.
    ASSERT_TRUE(RunUntil([&] { return !ref; }));
  }
}

// Unit 102 is already at its cap, so the screen opens on the limit-break panel and no upgrade is
// needed first.
TEST_F(CharacterStrengthenScenario, CharacterStrengthenSpecialLimitBreakSendsOneCrystal) {
  auto* screen = Open(102, {102});
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(engine::testing::Tap(screen->View()->_useSpecialMaterialButton));
  CharacterRebirthConfirmPopup* confirm = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    confirm = screen->OpenRebirthPopup();
    return confirm && !confirm->Slots().empty();
  }));
  EXPECT_TRUE(confirm->IsUseCrystal());
  ASSERT_EQ(confirm->Slots().size(), 1u);
  EXPECT_EQ(confirm->Slots()[0].MaterialId, 801);
  // The crystal count is 1, where the same step with materials asks for two of 401.
  EXPECT_EQ(confirm->Slots()[0].NeedCount, 1);
  world->Tick(10);
  const size_t limitBreaksSent = Bodies("/unit/limitbreak").size();
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  ASSERT_TRUE(LimitBreakAnswered(screen, limitBreaksSent));
  // A tap on the cut ends it at once; the chain still runs to its end.
  ASSERT_TRUE(RunUntil([&] { return screen->View()->CharacterOverLimit && screen->View()->CharacterOverLimit->IsPlaying(); }));
  int ends = 0;
  // Taken after the wait, while the cut is known to exist and play.
  auto* cut = screen->View()->CharacterOverLimit.get();
  auto chained = cut->OnEndAnimation;
  // Counts the end and then passes it on, because the screen's effect flag clears through that
  // same chain.
  cut->OnEndAnimation = [&ends, chained] {
    ++ends;
    if (chained) chained();
  };
  EXPECT_TRUE(engine::testing::Tap(cut->_view->_touchButton));
  // Checked right after the tap, with no wait between. The same check after the effect is over
  // shows that the end is not reported twice.
  EXPECT_EQ(ends, 1);
  ASSERT_TRUE(RunUntil([&] { return !screen->ScreenModel()->IsLimitBreakEffect; }));
  EXPECT_EQ(ends, 1) << "the cut's own end no longer comes";
  EXPECT_EQ(screen->View()->Shown().Panel, CharacterStrengthenViewType::Strengthen);
  EXPECT_EQ(screen->ScreenModel()->UnitData->LimitBreak, 1);
  // A spent crystal may leave the list or stay in it with a count of 0; both are accepted.
  EXPECT_TRUE(DataManager::PlayerData()->UnitLimitBreakCrystalList.empty() ||
              DataManager::PlayerData()->UnitLimitBreakCrystalList[0].Count == 0);
  // The crystal stands in for the pieces but not for the gold: 5,000 less 1,000.
  EXPECT_EQ(DataManager::PlayerData()->PlayerInfo.Money, 4000);
}

// Without the cut's template the chain still ends: logged, the loading bar and the modal gone,
// the popup closed, the board and the panel on the new unit.
TEST_F(CharacterStrengthenScenario, CharacterLimitBreakWithoutItsCutStillEnds) {
  auto* screen = Open(102, {102});
  ASSERT_NE(screen, nullptr);
  // Removed after the screen has opened, so opening is not affected and the limit break meets the
  // gap only when it wants the cut.
  engine::Templates::Unregister(ResourcePathUtility::GetOutGameEffectCharaLimitBreakPrefabPath());
  EXPECT_TRUE(engine::testing::Tap(screen->View()->_applyRebirthButton));
  CharacterRebirthConfirmPopup* confirm = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    confirm = screen->OpenRebirthPopup();
    return confirm && !confirm->Slots().empty();
  }));
  world->Tick(10);
  if (!confirm->IsCurrentState(PopupState::Active)) confirm->Open();
  ASSERT_TRUE(RunUntil([&] { return confirm->IsCurrentState(PopupState::Active); }));
  const size_t limitBreaksSent = Bodies("/unit/limitbreak").size();
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  ASSERT_TRUE(LimitBreakAnswered(screen, limitBreaksSent));
  // A short tick is enough here, as there is no cut to play through before the flag and the modal
  // are released.
  world->Tick(0.1);
  EXPECT_FALSE(screen->ScreenModel()->IsLimitBreakEffect);
  EXPECT_FALSE(CommonModal());
  EXPECT_TRUE(!screen->OpenRebirthPopup() || !screen->OpenRebirthPopup()->IsCurrentState(PopupState::Active));
  EXPECT_EQ(screen->View()->Shown().Panel, CharacterStrengthenViewType::Strengthen);
  EXPECT_EQ(screen->ScreenModel()->UnitData->LimitBreak, 1);
  // Looks for the text anywhere in a log entry, so the rest of the entry may change freely.
  EXPECT_TRUE(std::any_of(world->logs().begin(), world->logs().end(), [](const auto& e) {
    return e.text.find("GetOutGameEffectCharaLimitBreakPrefabPath : not file") != std::string::npos;
  }));
  // Puts the template back, since the registry is reached statically and tests that play the cut
  // depend on it.
  RegisterCharacterLimitBreakTemplate();
}

TEST_F(CharacterStrengthenScenario, CharacterLimitBreakConfirmTakesTheBackKeyOnlyWhileInputIsOn) {
  auto* screen = Open(102, {102});
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(engine::testing::Tap(screen->View()->_applyRebirthButton));
  CharacterRebirthConfirmPopup* confirm = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    confirm = screen->OpenRebirthPopup();
    return confirm && !confirm->Slots().empty();
  }));
  if (!confirm->IsCurrentState(PopupState::Active)) confirm->Open();
  ASSERT_TRUE(RunUntil([&] { return confirm->IsCurrentState(PopupState::Active); })) << PopupStateName(confirm->CurrentState());
  engine::EventSystem* events = engine::EventSystem::current();
  // Makes an event system when there is none, because the test needs one to switch off. The
  // assertion that follows makes sure the one being switched is the current one.
  if (!events) events = engine::GameObject::CreateUI("EventSystem")->AddComponent<engine::EventSystem>();
  ASSERT_EQ(engine::EventSystem::current(), events);
  events->SetEnabled(false);
  confirm->AndroidBack();
  // Gives a close the time to show, so that a popup still active means the key was ignored.
  world->Tick(0.1);
  EXPECT_TRUE(confirm->IsCurrentState(PopupState::Active)) << "input off: the back key waits";
  events->SetEnabled(true);
  confirm->AndroidBack();
  // The popup may be gone altogether by now. Asking the screen first avoids reading the confirm
  // pointer in that case.
  EXPECT_TRUE(RunUntil([&] { return !screen->OpenRebirthPopup() || !confirm->IsCurrentState(PopupState::Active); }));
}

// Unit 102 is the last of the two, so the first step to the right already has to wrap.
TEST_F(CharacterStrengthenScenario, CharacterStrengthenOpensOnTheLimitBreakPanelAndBrowsesWrapping) {
  auto* screen = Open(102, {101, 102});
  ASSERT_NE(screen, nullptr);
  auto* view = screen->View();
  EXPECT_EQ(view->Shown().Panel, CharacterStrengthenViewType::LimitBreak);
  EXPECT_FALSE(view->_materialScroll->HasCells()) << "the material row waits for a limit break";
  // With two units in the list the arrows are shown; a list of one hides them.
  EXPECT_TRUE(view->_rightUnitChangeButton->gameObject()->activeSelf());
  // Right from the last is the first; left from the first the last; an upward flick the same unit.
  EXPECT_TRUE(engine::testing::Tap(view->_rightUnitChangeButton));
  // The result is not asserted here. If the unit does not change, the next line reports which unit
  // is shown instead.
  RunUntil([&] { return screen->ScreenModel()->UnitData->UnitId == 101; });
  EXPECT_EQ(screen->ScreenModel()->UnitData->UnitId, 101);
  // Lets the change of unit run out before the panel is read and the next arrow is tapped.
  world->Tick(30);
  EXPECT_EQ(view->Shown().Panel, CharacterStrengthenViewType::Strengthen);
  EXPECT_TRUE(engine::testing::Tap(view->_leftUnitChangeButton));
  RunUntil([&] { return screen->ScreenModel()->UnitData->UnitId == 102; });
  // The index counts from 0 in the opened list, so 102 in {101, 102} is 1.
  EXPECT_EQ(screen->ScreenModel()->UnitIndex, 1);
  world->Tick(30);
  screen->OnFlick(MoveDirection::Up);
  world->Tick(30);
  EXPECT_EQ(screen->ScreenModel()->UnitData->UnitId, 102);
}

// The status board follows the panel: the limit-break cap part beside the limit-break panel, the
// level-up part beside the strengthen panel.
TEST_F(CharacterStrengthenScenario, CharacterStrengthenStatusBoardSwitchesItsPartWithThePanel) {
  auto* screen = Open(102, {101, 102});
  ASSERT_NE(screen, nullptr);
  auto* view = screen->View();
  ASSERT_EQ(view->Shown().Panel, CharacterStrengthenViewType::LimitBreak);
  // The same board view is read before and after browsing: the parts are switched on it while the
  // unit changes.
  UpgradeStatusBoardView* board = view->StatusBoard->BoardView();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->_limitBreakLevelMaxObject->activeSelf());
  EXPECT_FALSE(board->_levelUpObject->activeSelf());
  // Wraps from 102 at its cap to 101 at level 1, which is what turns the panel over.
  EXPECT_TRUE(engine::testing::Tap(view->_rightUnitChangeButton));
  RunUntil([&] { return screen->ScreenModel()->UnitData->UnitId == 101; });
  world->Tick(30);
  ASSERT_EQ(view->Shown().Panel, CharacterStrengthenViewType::Strengthen);
  EXPECT_TRUE(board->_levelUpObject->activeSelf());
  EXPECT_FALSE(board->_limitBreakLevelMaxObject->activeSelf());
}

// A condition row naming material 1 only: one icon and only the S get-route button, which tells
// where 401 is found.
TEST_F(CharacterStrengthenScenario, CharacterStrengthenLimitBreakPanelRoutesOnlyNamedMaterials) {
  auto* screen = Open(102, {102});
  ASSERT_NE(screen, nullptr);
  auto* view = screen->View();
  ASSERT_EQ(view->Shown().Panel, CharacterStrengthenViewType::LimitBreak);
  EXPECT_EQ(view->NeedMaterialIcons().size(), 1u);
  EXPECT_TRUE(view->_limitBreakMaterialSGetRouteDescriptionButton->gameObject()->activeSelf());
  EXPECT_FALSE(view->_limitBreakMaterialMGetRouteDescriptionButton->gameObject()->activeSelf());
  EXPECT_FALSE(view->_limitBreakMaterialLGetRouteDescriptionButton->gameObject()->activeSelf());
  // Beyond being hidden, the button has no listener attached, since there is no second material to
  // tell about.
  EXPECT_FALSE(view->OnLimitBreakMaterialMGetRouteDescriptionButtonClickedListener);
  // The tap creates this popup from its template, so the template is registered just for this step
  // and taken out at the end.
  Zel::UI::testing::RegisterGamePopupTemplate<ItemGetRouteDescriptionPopup>(
      ItemGetRouteDescriptionPopup::ItemGetRouteDescriptionPopupPath);
  EXPECT_TRUE(engine::testing::Tap(view->_limitBreakMaterialSGetRouteDescriptionButton));
  EXPECT_TRUE(RunUntil([] { return engine::FindObjectOfType<ItemGetRouteDescriptionPopup>() != nullptr; }));
  engine::Templates::Unregister(ItemGetRouteDescriptionPopup::ItemGetRouteDescriptionPopupPath);
}

TEST_F(CharacterStrengthenScenario, CharacterStrengthenRefusedUpgradeGivesTheHeaderBackAndKeepsEverything) {
  auto* screen = Open(101, {101});
  ASSERT_NE(screen, nullptr);
  auto* view = screen->View();
  // Browsing would lead back to the same unit, so the arrows are hidden.
  EXPECT_FALSE(view->_rightUnitChangeButton->gameObject()->activeSelf()) << "one unit: no arrows";
  EXPECT_TRUE(engine::testing::Tap(view->_materialScroll->Icon(MaterialSize::Small)->IconButton()));
  // Another client spent gold meanwhile: the server refuses the now-gold (908).
  DataManager::MutablePlayerData().PlayerInfo.Money = 4000;
  // Counted after the client's gold is set to 4,000 while the server still has the login's 5,000.
  // It is compared as more than before, so popups already in the list do not matter.
  const size_t popupsBefore = ui->popups.size();
  EXPECT_TRUE(engine::testing::Tap(view->_applyStrengthenButton));
  ASSERT_TRUE(RunUntil([&] { return !screen->IsRequesting(); }));
  EXPECT_GT(ui->popups.size(), popupsBefore) << "the transport's error popup";
  EXPECT_TRUE(HeaderEnabled());
  EXPECT_FALSE(CommonModal());
  EXPECT_EQ(screen->ScreenModel()->UnitData->Level, 1);
  // The chosen piece is not booked: all ten are still there, where a successful upgrade would have
  // left nine.
  EXPECT_EQ(view->_materialScroll->Icon(MaterialSize::Small)->Model()->HaveCount, 10);
  // No unit state was printed, so the refusal came before the server changed anything.
  EXPECT_FALSE(Printed("state: unit"));
}

// Needs neither the server nor a screen, so it is a plain test with a small world of its own.
TEST(CharacterLimitBreakCut, VoiceByTheLimitBreakCountAndScaleByTheModelSize) {
  using P = VoiceDefine::TypePrefix;
  // Counts 3, 4 and 5 have voices of their own. The others listed, including 0 and the 6 beyond
  // them, fall back to the first.
  const std::pair<int32_t, P> voices[] = {
      {0, P::Outgame_Limitbreak_01}, {1, P::Outgame_Limitbreak_01}, {2, P::Outgame_Limitbreak_01}, {3, P::Outgame_Limitbreak_02},
      {4, P::Outgame_Limitbreak_03}, {5, P::Outgame_Limitbreak_04}, {6, P::Outgame_Limitbreak_01}};
  for (const auto& [count, prefix] : voices) EXPECT_EQ(CharacterLimitBreakPresenter::VoicePrefixOf(count), prefix) << count;
  engine::TestWorld world;
  auto* sizes = engine::GameObject::CreateUI("Sizes")->AddComponent<CharacterLimitBreakData>();
  // Pairs of model size and scale. Size 2 is found and gives 0.8, while size 7 has no entry and
  // takes the default.
  sizes->CharacterViewSizeList = {{1, 1.0f}, {2, 0.8f}};
  EXPECT_FLOAT_EQ(sizes->SizeOf(2), 0.8f);
  EXPECT_FLOAT_EQ(sizes->SizeOf(7), 1.0f) << "no entry: scale 1";
}

}  // namespace
}  // namespace Ludra
