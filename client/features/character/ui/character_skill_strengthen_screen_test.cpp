// The skill strengthen screen against the loopback server's skill answers: the cells (never more
// than the rarity's limit-break maximum), paging that wraps (a one-unit list pages to itself), an
// upgrade chosen in the strengthen popup that updates the cell of its slot, a limit break through
// its popup, each answer followed by its effects (flights, count-up and result; the result effect,
// the new mark and the result popup), the skip, and a refused limit break that gives the header
// back and keeps the skill.
#include "client/features/character/ui/character_skill_strengthen_screen.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/skill.records.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/popups/item_get_route_popup.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "client/features/character/testing/character_screen_scenario.h"
#include "testserver/character_answers.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using master_testing::TableOf;

// Unit 101: skills 1 (level 1, 30 exp, limit break 1, cap 3) and 3 (at its cap). Unit 102: five
// skills, but rarity 3 allows three limit breaks, so three cells.
std::vector<mdbuild::MasterTable> SkillScreenTables() {
  return {
      TableOf<MasterUnit>({{{"unit_id", "101"}, {"character_id", "1"}, {"rarity", "3"}, {"skill_1", "1001"}, {"skill_3", "1003"}},
                           {{"unit_id", "102"},
                            {"character_id", "2"},
                            {"rarity", "3"},
                            {"skill_1", "1001"},
                            {"skill_2", "1002"},
                            {"skill_3", "1003"},
                            {"skill_4", "1004"},
                            {"skill_5", "1005"}}}),
      TableOf<MasterUnitRarity>({{{"rarity", "3"}, {"limit_break_max", "3"}, {"skill_limit_break_max", "2"}}}),
      TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "0"}, {"level_max", "20"}},
                                           {{"rarity", "3"}, {"limit_break", "1"}, {"level_max", "40"}},
                                           {{"rarity", "3"}, {"limit_break", "2"}, {"level_max", "60"}}}),
      TableOf<MasterSkillActive>({{{"skill_id", "1001"}, {"name", "Slash"}},
                                  {{"skill_id", "1002"}, {"name", "Guard"}},
                                  {{"skill_id", "1003"}, {"name", "Thrust"}},
                                  {{"skill_id", "1004"}, {"name", "Cut"}},
                                  {{"skill_id", "1005"}, {"name", "Blow"}}}),
      TableOf<MasterUnitSkillLevel>({{{"level", "1"}, {"exp_max", "100"}}, {{"level", "2"}, {"exp_max", "100"}}}),
      TableOf<MasterUnitSkillLimitBreak>(
          {{{"limit_break", "1"}, {"level_max", "3"}}, {{"limit_break", "2"}, {"level_max", "5"}}}),
      TableOf<MasterUnitSkillUpgradeMaterial>(
          {{{"unit_skill_upgrade_material_id", "501"}, {"type", "0"}, {"size", "1"}, {"exp", "10"}, {"money", "100"}},
           {{"unit_skill_upgrade_material_id", "502"}, {"type", "0"}, {"size", "2"}, {"exp", "50"}, {"money", "1000"}}}),
      TableOf<MasterSkillActiveLimitBreakConditions>({{{"skill_id", "1001"},
                                                       {"limit_break", "1"},
                                                       {"unit_skill_limit_break_material_id1", "601"},
                                                       {"count1", "1"},
                                                       {"money", "100"},
                                                       {"hp_bonus", "1500"}},
                                                      {{"skill_id", "1003"},
                                                       {"limit_break", "1"},
                                                       {"unit_skill_limit_break_material_id1", "601"},
                                                       {"count1", "2"},
                                                       {"unit_skill_limit_break_material_id2", "602"},
                                                       {"count2", "1"},
                                                       {"unit_skill_limit_break_material_id3", "603"},
                                                       {"count3", "5"},
                                                       {"money", "1200"},
                                                       {"offense_bonus", "1250"}}}),
      // 603 has no row: its slot is hidden and never short.
      TableOf<MasterUnitSkillLimitBreakMaterial>({{{"unit_skill_limit_break_material_id", "601"}, {"role", "2"}, {"size", "1"}},
                                                  {{"unit_skill_limit_break_material_id", "602"}, {"role", "2"}, {"size", "2"}}}),
  };
}

const char* kSkillScreenLogin = R"({"PlayerInfo":{"Money":20000},"PartyList":[],
  "UnitList":[{"UnitId":101,"LimitBreak":0,"Level":1,"Exp":0,"Luck":1,"Skill1LimitBreak":1,"Skill1Level":1,"Skill1Exp":30,
    "Skill2LimitBreak":0,"Skill2Level":0,"Skill2Exp":0,"Skill3LimitBreak":1,"Skill3Level":3,"Skill3Exp":0,"Skill4LimitBreak":0,
    "Skill4Level":0,"Skill4Exp":0,"Skill5LimitBreak":0,"Skill5Level":0,"Skill5Exp":0,"OverDriveLevel":1,"GetTime":1},
   {"UnitId":102,"LimitBreak":0,"Level":1,"Exp":0,"Luck":1,"Skill1LimitBreak":1,"Skill1Level":1,"Skill1Exp":0,
    "Skill2LimitBreak":1,"Skill2Level":1,"Skill2Exp":0,"Skill3LimitBreak":1,"Skill3Level":1,"Skill3Exp":0,"Skill4LimitBreak":1,
    "Skill4Level":1,"Skill4Exp":0,"Skill5LimitBreak":1,"Skill5Level":1,"Skill5Exp":0,"OverDriveLevel":1,"GetTime":2}],
  "UnitSkillLimitBreakMaterialList":[{"UnitSkillLimitBreakMaterialId":601,"Count":2}],
  "UnitSkillUpgradeMaterialList":[{"UnitSkillUpgradeMaterialId":501,"Count":20},{"UnitSkillUpgradeMaterialId":502,"Count":3}]})";

class CharacterSkillStrengthenScenario
    : public character_testing::CharacterScreenScenario<ScreenName::CharacterSkillStrengthenListScreen> {
 protected:
  CharacterSkillStrengthenScenario() : CharacterScreenScenario("skill-screen") {}
  void SetUp() override {
    SetUpScenario(SkillScreenTables(), kSkillScreenLogin,
                  [](testserver::LoopbackServer& server, std::shared_ptr<testserver::EndpointAnswerState> answers) {
                    testserver::InstallCharacterAnswers(server, answers);
                  });
    Localization::LoadTable(
        "English", "Key,English\nLevel_max_text,Cap {0}\nLevel_s,Lv {0}\nPlusValue,+{0}\nStatusHp,HP\nStatusOffense,ATK\n");
  }
  CharacterSkillStrengthenStageEffectView* Stage(CharacterSkillStrengthenScreenPresenter* s) {
    return s->_stageEffectPresenter ? s->_stageEffectPresenter->_view.get() : nullptr;
  }
  template <class V>
  V* EffectShown() {
    V* shown = nullptr;
    RunUntil([&] {
      auto views = engine::FindObjectsOfType<V>();
      shown = views.empty() ? nullptr : views.front();
      return shown != nullptr;
    });
    return shown;
  }
  // Chooses two S and three M pieces for the first cell's skill and sends the upgrade.
  void UpgradeFirstSkill(CharacterSkillStrengthenScreenPresenter* screen) {
    EXPECT_TRUE(engine::testing::Tap(screen->View()->_scrollPresenter->Cells()[0]->_presenter->_view->_strengthenButton));
    auto* popup =
        Prepared<CharacterSkillStrengthenPopup>([&] { return screen->OpenStrengthenPopup(); },
                                                [](CharacterSkillStrengthenPopup* p) { return p->Selection() != nullptr; });
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(engine::testing::Tap(popup->UseMaterialS->IconButton()));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(engine::testing::Tap(popup->UseMaterialM->IconButton()));
    EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
    ASSERT_TRUE(RunUntil([&] { return screen->IsEffectPlaying(); }));
  }
  CharacterSkillStrengthenScreenPresenter* Open(int32_t unit, std::vector<int32_t> list) {
    return CharacterScreenScenario::Open<CharacterSkillStrengthenScreenPresenter>(ScreenName::CharacterSkillStrengthenScreen,
                                                                                  unit, list);
  }
  // The popup once it is prepared (its counts set).
  template <class P>
  P* Prepared(std::function<P*()> get, std::function<bool(P*)> ready) {
    P* popup = nullptr;
    RunUntil([&] {
      popup = get();
      return popup && ready(popup);
    });
    return popup;
  }
  static int32_t ShownUnit(CharacterSkillStrengthenScreenPresenter* s) { return s->ScreenModel()->UnitData->UnitId; }
};

TEST_F(CharacterSkillStrengthenScenario, CharacterSkillStrengthenCellsAndPaging) {
  auto* screen = Open(101, {101, 102});
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->CellDataList().size(), 2u) << "two filled slots";
  EXPECT_TRUE(screen->View()->_rightButton->gameObject()->activeSelf());
  EXPECT_TRUE(engine::testing::Tap(screen->View()->_rightButton));
  RunUntil([&] { return ShownUnit(screen) == 102; });
  EXPECT_EQ(screen->CellDataList().size(), 3u) << "five skills, three limit breaks";
  EXPECT_TRUE(engine::testing::Tap(screen->View()->_rightButton));  // past the last: the first
  RunUntil([&] { return ShownUnit(screen) == 101; });
  EXPECT_EQ(ShownUnit(screen), 101);
  EXPECT_TRUE(engine::testing::Tap(screen->View()->_leftButton));  // before the first: the last
  RunUntil([&] { return ShownUnit(screen) == 102; });
  EXPECT_EQ(ShownUnit(screen), 102);
  // The detail toggle flips every cell and is kept for the next character.
  EXPECT_TRUE(engine::testing::Tap(screen->View()->_detailButton));
  EXPECT_TRUE(screen->CellDataList()[0].InGameSkillDetailView);
  screen->UnitChangeButtonAction(0);
  world->Tick(30);
  EXPECT_TRUE(screen->CellDataList()[0].InGameSkillDetailView);
}

TEST_F(CharacterSkillStrengthenScenario, CharacterSkillStrengthenOneUnitListPagesToItself) {
  auto* screen = Open(101, {101});
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->View()->_rightButton->gameObject()->activeSelf());
  EXPECT_TRUE(engine::testing::Tap(screen->View()->_rightButton));
  world->Tick(30);
  EXPECT_EQ(ShownUnit(screen), 101);
}

TEST_F(CharacterSkillStrengthenScenario, CharacterSkillStrengthenUpgradeThenLimitBreakThroughThePopups) {
  auto* screen = Open(101, {101});
  ASSERT_NE(screen, nullptr);
  const SkillStrengthenListCellData& cell = screen->CellDataList()[0];
  ASSERT_EQ(cell.SkillData.SkillNo(), 1);
  // Each row has its cell; the cell's strengthen button opens the popup.
  const auto& cells = screen->View()->_scrollPresenter->Cells();
  ASSERT_EQ(cells.size(), screen->CellDataList().size());
  EXPECT_TRUE(engine::testing::Tap(cells[0]->_presenter->_view->_strengthenButton));
  auto* popup = Prepared<CharacterSkillStrengthenPopup>(
      [&] { return screen->OpenStrengthenPopup(); }, [](CharacterSkillStrengthenPopup* p) { return p->Selection() != nullptr; });
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->_okButton->interactable()) << "nothing chosen yet";
  // The preview panel: the level now on both sides, the after group hidden until it rises.
  const auto& panel = popup->_paramPresenter->_view->Shown();
  EXPECT_EQ(panel.BeforeLevel, std::to_string(cell.SkillData.SkillLevel()));
  EXPECT_EQ(panel.AfterLevel, panel.BeforeLevel);
  EXPECT_FALSE(popup->_paramPresenter->_view->_afterLevelObject->activeSelf());
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(engine::testing::Tap(popup->UseMaterialS->IconButton()));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(engine::testing::Tap(popup->UseMaterialM->IconButton()));
  EXPECT_EQ(popup->Selection()->Preview().AfterLevel, 3);
  EXPECT_EQ(panel.AfterLevel, "3");
  EXPECT_TRUE(popup->_paramPresenter->_view->_afterLevelObject->activeSelf());
  EXPECT_EQ(panel.Money, "3,200") << "the 3,200 gold the answer takes";
  EXPECT_FALSE(panel.MoneyCaution);
  EXPECT_FLOAT_EQ(panel.ExpUpRate, popup->Selection()->Preview().RiseRate);
  ASSERT_TRUE(popup->_paramPresenter->Model);
  EXPECT_EQ(popup->_paramPresenter->Model->AddSkillExp, popup->Selection()->Preview().Exp);
  EXPECT_GT(popup->_paramPresenter->Model->AddSkillExp, 0);
  EXPECT_EQ(popup->_paramPresenter->Model->Money, 3200);
  EXPECT_TRUE(popup->_okButton->interactable());
  engine::Ref<CharacterSkillStrengthenPopup> sent(popup);
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  ASSERT_TRUE(RunUntil([&] { return !screen->IsRequesting(); }));
  EXPECT_EQ(DataManager::PlayerData()->PlayerInfo.Money, 16800);
  // The popup fades out (0.5 s) before it closes.
  bool faded = false;
  ASSERT_TRUE(RunUntil([&] {
    if (sent && sent->_contensCanvasGroup)
      faded = faded || (sent->_contensCanvasGroup->alpha() > 0.0f && sent->_contensCanvasGroup->alpha() < 1.0f);
    return !sent || sent->CurrentState() == Zel::UI::Popup::PopupState::Closing;
  }));
  EXPECT_TRUE(faded);
  ASSERT_TRUE(screen->SelectSkillStrengthenCell());
  EXPECT_EQ(*screen->SelectSkillStrengthenCell(), 0u);
  // The S and M flights under the skip screen, then the cell counts up from level 1, the header
  // held until the result effect is tapped away.
  CharacterSkillStrengthenStageEffectView* stage = Stage(screen);
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(RunUntil([&] { return stage->IsActiveSkipScreen(); }));
  EXPECT_EQ(stage->_gatherEffectList.EffectList().size(), 2u) << "one flight for each size chosen";
  EXPECT_TRUE(screen->IsEffectPlaying()) << "the header waits";
  ASSERT_TRUE(RunUntil([&] { return cells[0]->IsCoroutineStart; }));
  EXPECT_TRUE(stage->IsActiveSkipScreen());
  OutGameSuccessEffectView* result = EffectShown<OutGameSuccessEffectView>();
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(cells[0]->IsCoroutineStart);
  EXPECT_FALSE(stage->IsActiveSkipScreen()) << "hidden when the count-up ends";
  EXPECT_EQ(screen->CellDataList()[0].SkillData.SkillLevel(), 3) << "the cell shows the slot's skill after the answer";
  EXPECT_EQ(cells[0]->_presenter->_view->Shown().Level, "3");
  EXPECT_TRUE(screen->IsEffectPlaying()) << "the header waits";
  EXPECT_TRUE(engine::testing::Tap(result->_anyTapButton));
  ASSERT_TRUE(RunUntil([&] { return !screen->IsEffectPlaying(); }));
  EXPECT_TRUE(HeaderEnabled());
  ASSERT_TRUE(screen->ScreenModel()->AfterSkillInfoModel);
  EXPECT_TRUE(screen->ScreenModel()->AfterSkillInfoModel->IsCurrentLevelMax());

  // At its cap: the limit break, paid with one 601 and 100 gold.
  EXPECT_TRUE(engine::testing::Tap(screen->View()->_scrollPresenter->Cells()[0]->_presenter->_view->_limitBreakButton));
  auto* lb =
      Prepared<CharacterSkillLimitBreakPopup>([&] { return screen->OpenLimitBreakPopup(); },
                                              [](CharacterSkillLimitBreakPopup* p) { return p->UnitSkillDataModel.has_value(); });
  ASSERT_NE(lb, nullptr);
  ASSERT_NE(lb->NeedMaterialS, nullptr);
  EXPECT_EQ(lb->NeedMaterialS->HaveCount(), 2);
  EXPECT_FALSE(lb->_needMaterialParentM->activeSelf()) << "no second material";
  EXPECT_TRUE(lb->OkInteractable());
  const size_t limitBreaksSent = Bodies("/unit/skilllimitbreak").size();
  EXPECT_TRUE(engine::testing::Tap(lb->_okButton));
  // The light balls first; the request once the popup has faded. A quick answer can start and end
  // within one frame, so the server's record says that it went, not `IsRequesting()` turning true.
  ASSERT_TRUE(RunUntil([&] { return Bodies("/unit/skilllimitbreak").size() > limitBreaksSent && !screen->IsRequesting(); }));
  EXPECT_EQ(DataManager::PlayerData()->PlayerInfo.Money, 16700);
  // The result effect from level 3 to the new cap 5: the cell shows the old level of the new cap
  // with its cap glowing; the header waits.
  auto* lbResult = EffectShown<OutGameSkillLimitBreakEffectView>();
  ASSERT_NE(lbResult, nullptr);
  const auto& shown = cells[0]->_presenter->_view->Shown();
  EXPECT_EQ(shown.Level, "3");
  EXPECT_EQ(shown.LevelMax, "5");
  EXPECT_TRUE(shown.LevelMaxEmission);
  EXPECT_TRUE(screen->IsEffectPlaying()) << "the header waits";
  EXPECT_TRUE(engine::testing::Tap(lbResult->_anyTapButton));
  // Then the mark of the second limit break under the skip screen, and the result popup.
  auto* done = Prepared<CharacterSkillLimitBreakResultPopup>(
      [] { return engine::FindObjectOfType<CharacterSkillLimitBreakResultPopup>(); },
      [](CharacterSkillLimitBreakResultPopup* p) { return !p->_bonusText->text().empty(); });
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->_beforeLevelMax->text(), "Cap 3");
  EXPECT_EQ(done->_afterLevelMax->text(), "Lv 5");
  EXPECT_EQ(done->_bonusText->text(), "HP  +1,500");
  EXPECT_FALSE(screen->IsEffectPlaying());
  EXPECT_FALSE(stage->IsActiveSkipScreen());
  EXPECT_FALSE(cells[0]->_presenter->_view->Shown().LevelMaxEmission);
  EXPECT_EQ(screen->CellDataList()[0].SkillData.LimitBreakCount(), 2);
  EXPECT_EQ(screen->CellDataList()[0].SkillData.CurrentLevelMax(), 5);
  world->Ticks(30);  // opened
  EXPECT_TRUE(engine::testing::Tap(done->_okButton));
  ASSERT_TRUE(RunUntil([&] { return engine::FindObjectOfType<CharacterSkillLimitBreakResultPopup>() == nullptr; }));
}

// A tap on the skip screen (or the back key over it) while the gauge counts up stops the count
// and shows the result at once; taps during the flights skip nothing, and the screen does not
// page while its effects play.
TEST_F(CharacterSkillStrengthenScenario, CharacterSkillStrengthenSkipEndsTheCountUpAtOnce) {
  auto* screen = Open(101, {101, 102});
  ASSERT_NE(screen, nullptr);
  UpgradeFirstSkill(screen);
  CharacterSkillStrengthenStageEffectView* stage = Stage(screen);
  ASSERT_TRUE(RunUntil([&] { return stage->IsActiveSkipScreen(); }));
  auto* cell = screen->View()->_scrollPresenter->Cells()[0].get();
  ASSERT_TRUE(stage->_gatherEffectList.IsPlay());
  engine::InputSimulator::Tap(stage->_skipScreen->gameObject());  // at once, whatever lies on top takes it
  EXPECT_TRUE(stage->IsActiveSkipScreen()) << "nothing to skip while the pieces fly";
  ASSERT_TRUE(RunUntil([&] { return cell->IsCoroutineStart; }));
  screen->UnitChangeButtonAction(1);
  world->Ticks(2);
  EXPECT_EQ(ShownUnit(screen), 101) << "no paging while the effects play";
  ASSERT_TRUE(cell->IsCoroutineStart);
  screen->AndroidBack();
  EXPECT_FALSE(cell->IsCoroutineStart);
  EXPECT_FALSE(stage->IsActiveSkipScreen());
  EXPECT_EQ(cell->_presenter->_view->Shown().Level, "3") << "the result's level at once";
  auto* result = EffectShown<OutGameSuccessEffectView>();
  ASSERT_NE(result, nullptr);
  screen->AndroidBack();
  EXPECT_EQ(M()->CurrentScreen(), screen) << "the back key waits for the result";
  EXPECT_TRUE(engine::testing::Tap(result->_anyTapButton));
  ASSERT_TRUE(RunUntil([&] { return !screen->IsEffectPlaying(); }));
}

TEST_F(CharacterSkillStrengthenScenario, CharacterSkillStrengthenRefusedLimitBreakKeepsTheSkill) {
  auto* screen = Open(101, {101});
  ASSERT_NE(screen, nullptr);
  const SkillInfoModel skill = screen->CellDataList()[0].SkillData;  // below its cap: refused
  const size_t popupsBefore = ui->popups.size();
  // The handler alone: the limit break is offered only at the cap, so no popup's OK sends this one.
  screen->OnStartLimitBreakClicked(skill, SkillLimitBreakConditionsModel(skill));
  ASSERT_TRUE(RunUntil([&] { return !screen->IsRequesting(); }));
  EXPECT_GT(ui->popups.size(), popupsBefore);
  EXPECT_TRUE(HeaderEnabled());
  EXPECT_EQ(screen->CellDataList()[0].SkillData.LimitBreakCount(), 1);
  EXPECT_EQ(DataManager::PlayerData()->PlayerInfo.Money, 20000);
}

// The limit-break popup of skill 3 (at its cap): two of 601 and one of 602 (603 has no row),
// 1,200 gold, offense +1,250.
class SkillLimitBreakPopupScenario : public CharacterSkillStrengthenScenario {
 protected:
  CharacterSkillLimitBreakPopup* OpenPopup(CharacterSkillStrengthenScreenPresenter* screen) {
    EXPECT_TRUE(engine::testing::Tap(screen->View()->_scrollPresenter->Cells()[1]->_presenter->_view->_limitBreakButton));
    auto* popup = Prepared<CharacterSkillLimitBreakPopup>(
        [&] { return screen->OpenLimitBreakPopup(); },
        [](CharacterSkillLimitBreakPopup* p) { return p->UnitSkillDataModel.has_value(); });
    if (popup) world->Ticks(30);
    EXPECT_TRUE(popup && popup->IsCurrentState(Zel::UI::Popup::PopupState::Active)) << "the screen opens it";
    return popup;
  }
  static void Hold(int32_t money, int32_t of601, int32_t of602) {
    auto& player = DataManager::MutablePlayerData();
    player.PlayerInfo.Money = money;
    player.UnitSkillLimitBreakMaterialList.clear();
    for (auto [id, count] : {std::pair{601, of601}, std::pair{602, of602}}) {
      UnitSkillLimitBreakMaterialInfo held;
      held.UnitSkillLimitBreakMaterialId = id;
      held.Count = count;
      player.UnitSkillLimitBreakMaterialList.push_back(held);
    }
  }
};

TEST_F(SkillLimitBreakPopupScenario, SkillLimitBreakPopupChecksMaterialsThenMoney) {
  auto* screen = Open(101, {101});
  ASSERT_NE(screen, nullptr);
  auto* popup = OpenPopup(screen);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->SkillConditionsModel.SkillId, 1003);
  EXPECT_TRUE(popup->_needMaterialParentS->activeSelf());
  EXPECT_TRUE(popup->_needMaterialParentM->activeSelf());
  EXPECT_FALSE(popup->_needMaterialParentL->activeSelf()) << "603 has no master row";
  EXPECT_EQ(popup->NeedMaterialS->ImagePath(), ResourcePathUtility::GetSkillLimitbreakMaterialIcon(2, 1));
  EXPECT_EQ(popup->NeedMaterialM->ImagePath(), ResourcePathUtility::GetSkillLimitbreakMaterialIcon(2, 2));
  EXPECT_EQ(popup->NeedMaterialM->MaterialId(), 602);
  EXPECT_EQ(popup->Shown().LimitBreakBonus, "ATK  +1,250");
  EXPECT_EQ(popup->Shown().LimitBreakBonusIcon, "status_offence");
  struct Case {
    int32_t money, of601, of602;
    bool ok, caution;
  } cases[] = {
      {1200, 2, 1, true, false},   // exactly enough of everything
      {1199, 2, 1, false, true},   // one gold short
      {5000, 1, 1, false, false},  // one piece of 601 short
      {100, 2, 0, false, true},    // both short
  };
  for (const Case& c : cases) {
    Hold(c.money, c.of601, c.of602);
    popup->Fill(popup->UnitSkillDataModel.value());
    EXPECT_EQ(popup->OkInteractable(), c.ok) << c.money << " " << c.of601 << " " << c.of602;
    EXPECT_EQ(popup->Shown().NeedMoneyCaution, c.caution) << c.money;
    EXPECT_EQ(popup->Shown().NeedMoney, "1,200");
  }
  // The first slot's button tells where 601 is found.
  Zel::UI::testing::RegisterGamePopupTemplate<ItemGetRouteDescriptionPopup>(
      ItemGetRouteDescriptionPopup::ItemGetRouteDescriptionPopupPath);
  EXPECT_TRUE(engine::testing::Tap(popup->_needMaterialSGetRouteDescriptionButton));
  EXPECT_TRUE(RunUntil([] { return engine::FindObjectOfType<ItemGetRouteDescriptionPopup>() != nullptr; }));
  engine::Templates::Unregister(ItemGetRouteDescriptionPopup::ItemGetRouteDescriptionPopupPath);
}

// OK: the Common modal on, a light ball and a sound at each active root 0.2 s apart (the second
// root is off: no ball, still its wait), 0.4 s, the 0.2 s fade, then the hand-over and the close;
// the back key does nothing meanwhile.
TEST_F(SkillLimitBreakPopupScenario, SkillLimitBreakPopupStartPlaysTheBallsThenHandsOver) {
  auto* screen = Open(101, {101});
  ASSERT_NE(screen, nullptr);
  Hold(5000, 2, 1);
  auto* popup = OpenPopup(screen);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->OkInteractable());
  ASSERT_EQ(popup->_limitBreakEffectRoot.size(), 3u);
  popup->_limitBreakEffectRoot[1]->gameObject()->SetActive(false);
  int handed = 0;
  float handedAt = 0;
  popup->OnOkButtonClickedListener = [&](const SkillInfoModel& skill, const SkillLimitBreakConditionsModel& c) {
    ++handed;
    handedAt = engine::Time::time();
    EXPECT_EQ(skill.SkillNo(), 3);
    EXPECT_EQ(c.Money, 1200);
  };
  LudraSoundManager::ClearRecordedSystemSe();
  engine::Ref<CharacterSkillLimitBreakPopup> ref(popup);
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  EXPECT_TRUE(popup->IsLimitBreak);
  EXPECT_TRUE(CommonModal());
  EXPECT_FALSE(popup->OkInteractable());
  auto balls = [&] { return popup->_limitBreakEffectRoot[0]->childCount() + popup->_limitBreakEffectRoot[2]->childCount(); };
  ASSERT_TRUE(RunUntil([&] { return !ref || balls() > 0; })) << "the start effect loaded";
  ASSERT_TRUE(ref) << "closed early";
  const float start = engine::Time::time();
  const auto state = popup->CurrentState();
  popup->AndroidBack();
  world->Tick(2);
  EXPECT_TRUE(ref && popup->CurrentState() == state) << "the back key waits for the effect";
  ASSERT_TRUE(RunUntil([&] { return balls() == 2; }));
  EXPECT_EQ(popup->_limitBreakEffectRoot[1]->childCount(), 0);
  ASSERT_TRUE(RunUntil([&] { return handed > 0; }));
  EXPECT_EQ(handed, 1);
  // Three waits of 0.2 s, 0.4 s, the 0.2 s fade (each wait ends on a frame: a few frames late).
  EXPECT_GE(handedAt - start, 3 * 0.2f + 0.4f + 0.2f - 0.001f);
  EXPECT_LT(handedAt - start, 3 * 0.2f + 0.4f + 0.2f + 0.2f);
  EXPECT_EQ(balls(), 0) << "the balls go with the fade";
  using S = SeDefine::System;
  std::vector<S> sounds;
  for (const auto& r : LudraSoundManager::RecordedSystemSe()) sounds.push_back(r.se);
  EXPECT_EQ(sounds, (std::vector<S>{S::Tap, S::MaterialLightBall, S::MaterialLightBall}));  // the start's tap first
  EXPECT_FALSE(CommonModal());
  EXPECT_TRUE(RunUntil([&] { return !ref || !popup->IsCurrentState(Zel::UI::Popup::PopupState::Active); }));
  EXPECT_EQ(handed, 1);
}

// Without its start effect the limit break does not start: the popup closes, nothing is handed
// over and the modal is released.
TEST_F(SkillLimitBreakPopupScenario, SkillLimitBreakPopupWithoutItsStartEffectClosesUnsent) {
  auto* screen = Open(101, {101});
  ASSERT_NE(screen, nullptr);
  Hold(5000, 2, 1);
  auto* popup = OpenPopup(screen);
  ASSERT_NE(popup, nullptr);
  const std::string start = ResourcePathUtility::GetOutGameEffectLimitBreakStartPath();
  engine::Templates::Unregister(start);
  int handed = 0;
  popup->OnOkButtonClickedListener = [&](const SkillInfoModel&, const SkillLimitBreakConditionsModel&) { ++handed; };
  engine::Ref<CharacterSkillLimitBreakPopup> ref(popup);
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  EXPECT_TRUE(RunUntil([&] { return !ref || !popup->IsCurrentState(Zel::UI::Popup::PopupState::Active); }));
  RegisterCharacterSkillStrengthenScreenTemplates();
  EXPECT_EQ(handed, 0);
  EXPECT_FALSE(CommonModal());
  EXPECT_FALSE(screen->IsRequesting());
}

}  // namespace
}  // namespace Ludra
