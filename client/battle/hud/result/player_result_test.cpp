// The player result page over master rows: the quest missions lighting their stars and opening
// or shaking the box, the player's level stepping across two level-ups to the cap, the gained
// experience, the level-up popups in order and waited for (also after a skip), and the unit
// panels filling side by side with their unit icons, paired by unit id when the after list comes in
// another order.
#include <gtest/gtest.h>

#include "client/battle/input/in_game_mode.h"
#include "client/battle/hud/result/in_game_player_result.h"
#include "client/battle/hud/result/player_level_up_popup.h"
#include "client/battle/treasure/treasure_box.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/popups/reward_popup_services.h"
#include "client/ui/common/ui_color_const.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "client/battle/sequence/in_game_questend_models.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/core/log/localization.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/ui/framework/widgets/gauges.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::TableOf;

// A concrete behaviour with no logic, needed because coroutines are started on a component.
class PlayerResultTestRunner : public engine::MonoBehaviour {};

// Limit break stays 0, the single step the fixture installs for rarity 3, so the level maximum
// resolves to 40.
UnitInfo PlayerResultUnit(int32_t id, int32_t level, int32_t exp) {
  UnitInfo u;
  u.UnitId = id;
  u.LimitBreak = 0;
  u.Level = level;
  u.Exp = exp;
  return u;
}

// The two flags say whether closeness was already earned today in single and in multi play; the
// earned-today mark is tested with them.
CharacterInfo PlayerResultCharacter(int32_t id, int32_t level, int32_t point, int32_t single = 0, int32_t multi = 0) {
  CharacterInfo c;
  c.CharacterId = id;
  c.FriendlyLevel = level;
  c.FriendlyPoint = point;
  c.SingleDoneFlg = single;
  c.MultiDoneFlg = multi;
  return c;
}

// A closeness level-up command that stays until the test lets it end.
class PlayerResultTestFriendship : public PopupCommandBase {
 public:
  // The flag is shared with the test, which ends the command by setting it to true.
  explicit PlayerResultTestFriendship(std::shared_ptr<bool> release) : release_(std::move(release)) {}
  engine::Steps Execute(std::function<void()> openEvent) override {
    // The open event fires at once, then the command polls the flag once per frame, so it counts
    // as opened while it is still being waited for.
    if (openEvent) openEvent();
    while (!*release_) co_yield engine::NextFrame{};
  }

 private:
  std::shared_ptr<bool> release_;
};

// Installs small master tables with round numbers, builds a result page over them and records the
// popups it opens. Tests call Result for the data, MakePage for the page, then start the page's
// routine on runner and tick the world by hand. The page reports popups through a static hook into
// the popups list.
class PlayerResultFixture : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    std::vector<Row> players, unitLevels, friendly, units;
    // Player levels 1..4 (4 is the cap): 1,000, 2,000, 4,000, 8,000.
    for (int level = 1; level <= 4; ++level)
      players.push_back({{"level", std::to_string(level)},
                         {"exp_max", std::to_string(500 << level)},
                         {"stamina_max", std::to_string(10 + level)},
                         {"equipment_limit", std::to_string(100 * level)}});
    // 100 experience per level makes a unit's experience read as a percentage of its gauge: 50 is
    // 0.5.
    for (int level = 1; level <= 10; ++level)
      unitLevels.push_back({{"rarity", "3"}, {"level", std::to_string(level)}, {"exp_max", "100"}});
    // Closeness levels 1..5, 100 points each; 5 is the highest.
    for (int level = 1; level <= 5; ++level) friendly.push_back({{"level", std::to_string(level)}, {"point_max", "100"}});
    // The character id is the unit id less 90, so units 101 to 104 belong to characters 11 to 14.
    for (int id = 101; id <= 104; ++id)
      units.push_back({{"unit_id", std::to_string(id)}, {"rarity", "3"}, {"character_id", std::to_string(id - 90)}});
    // Episode 1011's three missions; its box holds item 3/10 x1.
    std::vector<Row> evaluations{{{"evaluation_id", "1"}, {"description", "Clear it"}},
                                 {{"evaluation_id", "2"}, {"description", "Within 5 turns"}},
                                 {{"evaluation_id", "3"}, {"description", "Nobody falls"}}};
    // The evaluation ids point at the rows above, in the order in which the page lists the
    // missions.
    std::vector<Row> episodes{{{"main_episode_id", "1011"},
                               {"evaluation_id1", "1"},
                               {"evaluation_id2", "2"},
                               {"evaluation_id3", "3"},
                               {"evaluation_reward_type", "3"},
                               {"evaluation_reward_id", "10"},
                               {"evaluation_reward_count", "1"}}};
    Install({TableOf<MasterPlayerLevel>(players), TableOf<MasterUnitRarityLevel>(unitLevels),
             TableOf<MasterEvaluation>(evaluations), TableOf<MasterMainEpisode>(episodes), TableOf<MasterFriendlyLevel>(friendly),
             TableOf<MasterUnit>(units),
             TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "0"}, {"level_max", "40"}}})});
    UnitRarityLimitBreakRepository::CacheClear();  // the cache outlives an engine run
    Localization::LoadTable("English",
                            "Key,English\nCommon_PlusValue,+{0}\nPlayerLevel,Player level {0}\nMaxStamina,Max stamina\n"
                            "HaveEquipmentLimit,Equipment limit\n");
    // The recorded sounds are static, so those of an earlier test would otherwise show up in
    // Sounds().
    LudraSoundManager::ClearRecordedSystemSe();
    InGameResultTemplates::Register();
    canvas = engine::testing::MakeCanvas("Canvas");
    runner = engine::GameObject::Create("Runner")->AddComponent<PlayerResultTestRunner>();
    // Keeps the popups in the order they open, to be compared with kPopups.
    InGamePlayerResultPresenter::PopupOpened() = [this](const InGamePlayerResultPopup& p) { popups.push_back(p); };
  }
  // Both hooks are static and hold lambdas that refer to this fixture or to a test's locals, so
  // they are emptied before those go away.
  void TearDown() override {
    InGamePlayerResultPresenter::PopupOpened() = nullptr;
    FriendshipLevelUpServices::Command() = nullptr;
    MasterFixture::TearDown();
  }

  // Level 2 at 1,000 of 2,000 to level 4 (the cap) at 2,000 of 8,000: 1,000 + 4,000 + 2,000.
  std::shared_ptr<QuestEndResultModel> Result(InGameMode mode = InGameMode::Single,
                                              std::vector<bool> missionsBefore = {true, false, false},
                                              std::vector<bool> missionsAfter = {true, true, false}) {
    // The player's state after the quest is read from DataManager, while the state before it comes
    // in the response. Hence this data must be set before the page is made.
    PlayerData data;
    data.PlayerInfo.Level = 4;
    data.PlayerInfo.Exp = 2000;
    // Character 11 is held by the player, character 99 is not, so the closeness entry for 99 below
    // has no record to show.
    data.CharacterList = {PlayerResultCharacter(11, 5, 0)};
    DataManager::SetPlayerData(data);
    ResponseQuestend r;
    PlayerInfo before;
    before.Level = 2;
    before.Exp = 1000;
    r.BeforePlayerInfo = before;
    // Unit 101 goes from level 1 at 50 to level 3 at 20, 102 from 0 to 50 within level 5, and 103
    // from 0 to 40 within level 2. Pairing by position instead of by id would give 101 the record
    // of 102.
    r.BeforeUnitList = std::vector<UnitInfo>{PlayerResultUnit(101, 1, 50), PlayerResultUnit(102, 5, 0),
                                             PlayerResultUnit(103, 2, 0), PlayerResultUnit(104, 7, 30)};
    // Another order than the party's, and no record for 104.
    r.AfterUnitList =
        std::vector<UnitInfo>{PlayerResultUnit(102, 5, 50), PlayerResultUnit(101, 3, 20), PlayerResultUnit(103, 2, 40)};
    // Character 11 gains 50 to finish level 3 and 100 for level 4, 150 points in all. Character 12
    // is already at the highest level, and 13 and 14 have no record.
    r.BeforeCharacterList =
        std::vector<CharacterInfo>{PlayerResultCharacter(11, 3, 50, 1, 0), PlayerResultCharacter(12, 5, 0, 0, 1)};
    r.AfterCharacterList =
        std::vector<CharacterInfo>{PlayerResultCharacter(11, 5, 0, 1, 0), PlayerResultCharacter(12, 5, 0, 0, 1)};
    // Three kinds of entry: 11 rose two levels and gets a popup, 12 rose none, and 99 rose one but
    // is not held. Just the first may reach kPopups.
    UpCharacterFriendlyInfo up11, up12, up99;
    up11.CharacterId = 11;
    up11.UpLevel = 2;
    up12.CharacterId = 12;
    up12.UpLevel = 0;
    up99.CharacterId = 99;
    up99.UpLevel = 1;
    r.UpCharacterFriendlyList = std::vector<UpCharacterFriendlyInfo>{up11, up12, up99};
    // Indexes 0 to 2 are read unchecked, so both mission lists need three entries.
    const auto episode = [](const std::vector<bool>& flags) {
      MainEpisodeInfo e;
      e.MainEpisodeId = 1011;
      e.EvaluationId1ClearFlg = flags[0];
      e.EvaluationId2ClearFlg = flags[1];
      e.EvaluationId3ClearFlg = flags[2];
      return e;
    };
    r.BeforeMainEpisodeInfo = episode(missionsBefore);
    r.AfterMainEpisodeInfo = episode(missionsAfter);
    // The stage's multi flag follows the mode; a world raid leaves it false.
    const bool multi = mode == InGameMode::Multi;
    return std::make_shared<QuestEndResultModel>(std::make_shared<ResponseQuestendModel>(r),
                                                 InGameResultStage{1, mode, multi, true, 11});
  }
  // Puts the page under a root as the result flow would, but without running that flow. Root is
  // set before Initialize, and the result is moved into the page.
  InGamePlayerResultPresenter* MakePage(std::shared_ptr<QuestEndResultModel> result) {
    auto* root =
        engine::InstantiateTemplate(InGameResultTemplates::Root, canvas->transform())->GetComponent<InGameResultPresenter>();
    root->Initialize(11, 0);
    auto* page = engine::InstantiateTemplate(InGameResultTemplates::PlayerResult, root->View()->InGameResultPerformanceRoot.get())
                     ->GetComponent<InGamePlayerResultPresenter>();
    page->Root = root;
    page->Initialize(std::move(result), 0);
    // The root's skip button acts on performanceBase, so without this line a tap on it would not
    // reach the page.
    root->performanceBase = page;
    return page;
  }
  InGameResultPlayerInfoGroupView& Info(InGamePlayerResultPresenter* page) { return *page->playerInfoGroupPresenter->view; }
  InGameResultUnitInfoGroupPresenter& Units(InGamePlayerResultPresenter* page) {
    return *page->playerInfoGroupPresenter->unitInfoGroupPresenter;
  }
  // Panels stand in the order of the before list: index 0 is unit 101 and index 3 is unit 104,
  // whatever the order of the after list.
  InGameResultUnitInfoView& Panel(InGamePlayerResultPresenter* page, size_t i) {
    return *Units(page).unitInfoPresenterList[i]->view;
  }
  static float Up(InGameResultGaugeView& g) { return g.gaugeView->_upGaugeSlider->value(); }
  // The open level-up popup, if any.
  static PlayerLevelUpPopup* LevelUpPopup() {
    // The state test leaves out popups that exist but are not open, such as one already closing.
    for (auto* p : engine::FindObjectsOfType<PlayerLevelUpPopup>())
      if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) return p;
    return nullptr;
  }
  // Ticks until the next button shows, closing the level-up popup by its button when it opens.
  bool RunToNextButton(InGamePlayerResultPresenter* page, std::function<void()> eachTick = nullptr) {
    // Gives up after 1,500 ticks of 0.01 s, 15 s of game time, and returns false, so callers must
    // check the result. The button is tested before the tick, so a page that is ready at once uses
    // no time. eachTick runs before the popup is tapped and sees the page as that tick left it.
    for (int i = 0; i < 1500; ++i) {
      if (page->View->IsNextButtonActive()) return true;
      world_->Tick(0.01);
      if (eachTick) eachTick();
      if (auto* popup = LevelUpPopup()) engine::InputSimulator::Tap(popup->_button->gameObject());
    }
    return false;
  }
  // Keeps just the star and box sounds, in playing order, so that other system sounds such as
  // button taps do not disturb the expected lists.
  std::vector<SeDefine::System> Sounds() const {
    std::vector<SeDefine::System> se;
    for (const auto& r : LudraSoundManager::RecordedSystemSe())
      if (r.se == SeDefine::System::ConditionsAchieved_1 || r.se == SeDefine::System::ConditionsAchieved_2 ||
          r.se == SeDefine::System::Result_TreasureBoxOpen || r.se == SeDefine::System::Result_TreasureBoxShake)
        se.push_back(r.se);
    return se;
  }
  size_t ErrorsWith(const std::string& text) const {
    size_t n = 0;
    // Each comparison adds 1 for an error line containing the text and 0 otherwise.
    for (const auto& l : world_->logs()) n += l.type == engine::LogType::Error && l.text.find(text) != std::string::npos;
    return n;
  }

  engine::Canvas* canvas = nullptr;
  PlayerResultTestRunner* runner = nullptr;
  std::vector<InGamePlayerResultPopup> popups;
};

using Popup = InGamePlayerResultPopup;
// Kind, character id (0 for the player), level before and level after. The player's popup has to
// come first.
const std::vector<Popup> kPopups{{Popup::Kind::PlayerLevelUp, 0, 2, 4}, {Popup::Kind::FriendshipLevelUp, 11, 3, 5}};

// Adds nothing to the fixture; it gives the player tests a suite name of their own.
class BattleResultPlayer : public PlayerResultFixture {};

// Runs the whole page without a skip and watches it on each tick, since the steps in between
// cannot be seen from the final state.
TEST_F(BattleResultPlayer, TheLevelStepsTwiceTheCapHidesItsBlockAtTheLastSegmentAndThePopupsFollow) {
  auto* page = MakePage(Result());
  auto& info = Info(page);
  // Level 2 needs 2,000 and the player has 1,000, so 1,000 remain and the gauge starts at 0.5.
  EXPECT_EQ(info.playerLevelValueText->text(), "2");
  EXPECT_EQ(info.nextLevelExpValueText->text(), "1000");
  EXPECT_EQ(info.gotExpValueText->text(), "+7,000");
  EXPECT_FALSE(info.gotExpValueText->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Up(*info.InGameResultGaugeView_), 0.5f);
  engine::Coroutine run = runner->StartCoroutine(page->BehaviourEnunerator());
  // A level is appended when the shown text changes, so a jump straight from 2 to 4 would leave 3
  // out of the list and fail.
  std::vector<std::string> levels{"2"};
  bool risen = false, blockHiddenBeforeLastLevel = false;
  EXPECT_TRUE(RunToNextButton(page, [&] {
    risen = risen || info.gotExpValueText->gameObject()->activeSelf();
    if (info.playerLevelValueText->text() != levels.back()) levels.push_back(info.playerLevelValueText->text());
    // Once true this stays true. The level list is updated on the line above, so its last entry is
    // the level shown on this very tick.
    blockHiddenBeforeLastLevel = blockHiddenBeforeLastLevel || (!info.nextLevelExpRootObj->activeSelf() && levels.back() != "4");
  }));
  EXPECT_EQ(levels, (std::vector<std::string>{"2", "3", "4"}));
  EXPECT_TRUE(risen) << "the gained experience rises";
  EXPECT_FALSE(blockHiddenBeforeLastLevel);
  EXPECT_FALSE(info.nextLevelExpRootObj->activeSelf()) << "level 4 is the cap";
  EXPECT_TRUE(info.levelUpText->activeSelf());
  // 2,000 of the 8,000 for level 4 is 0.25; the gauge still fills at the cap although the block
  // with the remaining experience is hidden.
  EXPECT_NEAR(Up(*info.InGameResultGaugeView_), 0.25f, 1e-4);
  EXPECT_EQ(popups, kPopups) << "the unheld character 99 and the entry without a level are left out";
  EXPECT_EQ(ErrorsWith(InGamePlayerResultPresenter::kNoCharacterRecord), 1u);
  engine::InputSimulator::Tap(page->View->NextButton->gameObject());
  // The routine ends only after the next button is pressed; 400 ticks allow 4 s for the page to
  // leave.
  EXPECT_TRUE(world_->TickUntil([&] { return !run.IsRunning(); }, 400, 0.01));
}

// The skip is tapped before the world has ticked, so no group has started its animation. The
// checks that follow also come before a tick, so the skip has to land the final state at once.
TEST_F(BattleResultPlayer, ASkipBeforeTheGroupsBeganLeavesEverythingFinalAndThePopupsStillOpen) {
  auto* page = MakePage(Result());
  engine::Coroutine run = runner->StartCoroutine(page->BehaviourEnunerator());
  engine::InputSimulator::Tap(page->Root->View()->skipButton->gameObject());
  auto& info = Info(page);
  EXPECT_EQ(info.playerLevelValueText->text(), "4");
  EXPECT_FALSE(info.nextLevelExpRootObj->activeSelf());
  EXPECT_NEAR(Up(*info.InGameResultGaugeView_), 0.25f, 1e-4);
  EXPECT_FLOAT_EQ(info.CanvasGroup_->alpha(), 1.0f) << "the group is fully shown";
  EXPECT_EQ(Panel(page, 0).lvNowValueText->text(), "3") << "the unit panels complete too";
  // A skip shortens the animations but not the popups, so the page still has to be run on to its
  // next button.
  ASSERT_TRUE(RunToNextButton(page));
  EXPECT_EQ(popups, kPopups);
  engine::InputSimulator::Tap(page->View->NextButton->gameObject());
  EXPECT_TRUE(world_->TickUntil([&] { return !run.IsRunning(); }, 400, 0.01));
}

// Runs the mission group alone for four before and after states and checks the stars, the order
// and spacing of the sounds, and how the box ends.
TEST_F(BattleResultPlayer, TheMissionsClearedNowLightInTurnAndTheBoxOpensShakesOrStandsOpen) {
  using S = SeDefine::System;
  struct Case {
    std::vector<bool> before, after;
    std::vector<S> sounds;
    bool boxOpened;  // the box ends open (faded away, its icon shown)
  };
  // The third star to light sounds ConditionsAchieved_2, the earlier ones ConditionsAchieved_1.
  // Completing all three now opens the box with a sound, a mission still uncleared shakes it, and
  // a box opened before stands open in silence.
  const std::vector<Case> cases{
      {{false, false, false},
       {true, true, true},
       {S::ConditionsAchieved_1, S::ConditionsAchieved_1, S::ConditionsAchieved_2, S::Result_TreasureBoxOpen},
       true},
      {{true, true, false}, {true, true, true}, {S::ConditionsAchieved_2, S::Result_TreasureBoxOpen}, true},
      {{true, true, false}, {true, true, false}, {S::Result_TreasureBoxShake}, false},
      {{true, true, true}, {true, true, true}, {}, true},
  };
  for (const Case& c : cases) {
    // Sounds from the case before would be counted in this one and spoil both the list and the
    // tick numbers.
    LudraSoundManager::ClearRecordedSystemSe();
    auto* page = MakePage(Result(InGameMode::Single, c.before, c.after));
    auto& group = *page->questMissionPresenter;
    ASSERT_EQ(group._missionPresenters.size(), 3u);
    EXPECT_EQ(group._missionPresenters[1]->_view->_missionText->text(), "Within 5 turns");
    // Before the routine runs, the stars show the missions cleared earlier, not the new result.
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(group._missionPresenters[i]->_star->_view->_star->gameObject()->activeSelf(), c.before[i]) << i;
    auto& box = *group._box->_view;
    const bool allBefore = c.before == std::vector<bool>{true, true, true};
    EXPECT_EQ(box._gotMarkImage->gameObject()->activeSelf(), allBefore) << "the got mark only for a box opened before";
    // The group is passed as a parameter and not captured: a coroutine's parameters are copied
    // into its frame, while captures live in the lambda object, a temporary that is gone once this
    // statement ends.
    engine::Coroutine run = runner->StartCoroutine([](InGameQuestMissionGroupPresenter* g) -> engine::Steps {
      engine::Steps show = g->ShowEnumerator();
      co_yield show;
      engine::Steps clear = g->BehaviourEnunerator();
      co_yield clear;
    }(&group));
    // Each star starts when the one before has finished (0.4 s apart).
    std::vector<int> soundTicks;
    // Notes the tick at which each sound was first seen. The loop stops with the routine, or after
    // 5 s if it hangs, which the check below then reports.
    for (int i = 0; i < 500 && run.IsRunning(); ++i) {
      world_->Tick(0.01);
      if (Sounds().size() > soundTicks.size()) soundTicks.push_back(i);
    }
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(Sounds(), c.sounds);
    // 40 ticks of 0.01 s are the 0.4 s between stars. The last sound is the box's, so the bound
    // leaves its gap out: four sounds give two gaps to check, two sounds give none.
    for (size_t i = 1; i + 1 < soundTicks.size(); ++i) EXPECT_NEAR(soundTicks[i] - soundTicks[i - 1], 40, 2) << i;
    for (size_t i = 0; i < 3; ++i) {
      auto& row = *group._missionPresenters[i];
      EXPECT_EQ(row._star->_view->_star->gameObject()->activeSelf(), c.after[i]) << i;
      // Stars that were lit beforehand play no animation, so the end values are checked for the
      // newly lit ones alone.
      if (c.after[i] && !c.before[i]) {
        EXPECT_FLOAT_EQ(row._star->_view->_star->color().a, 1.0f) << i;
        EXPECT_FLOAT_EQ(row._star->_view->_star->transform()->localScale().x, 1.0f) << i;
        EXPECT_EQ(row._view->_missionText->color(), UIColorConst::MissionClearTextColor) << i;
        EXPECT_FLOAT_EQ(row._view->_missionTextShadow->color().a, 0.0f) << i;
      }
    }
    // An opened box is recognized by its image having faded out.
    EXPECT_EQ(box._boxImage->color().a < 0.01f, c.boxOpened);
    EXPECT_FLOAT_EQ(box._boxImage->transform()->localEulerAngles().z, 0.0f) << "a shake ends upright";
    engine::Object::Destroy(page->Root->gameObject());
    // The tick lets the destruction take effect before the next case builds its page.
    world_->Tick();
  }
}

// Taps skip before the first tick, so the missions have to reach their slid-in, fully lit look
// without having been animated.
TEST_F(BattleResultPlayer, ASkipBeforeTheMissionsSlidInLandsTheirClearedLookAndAWorldRaidHasNone) {
  auto* page = MakePage(Result(InGameMode::Single, {false, false, false}, {true, true, true}));
  engine::Coroutine run = runner->StartCoroutine(page->BehaviourEnunerator());
  engine::InputSimulator::Tap(page->Root->View()->skipButton->gameObject());
  auto& group = *page->questMissionPresenter;
  // The group slides in sideways; x at 0 is its resting place.
  EXPECT_FLOAT_EQ(group.transform()->localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(group._view->CanvasGroup->alpha(), 1.0f);
  for (auto& row : group._missionPresenters) {
    EXPECT_TRUE(row->_star->_view->_star->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(row->_star->_view->_star->color().a, 1.0f);
    EXPECT_EQ(row->_view->_missionText->color(), UIColorConst::MissionClearTextColor);
  }
  EXPECT_LT(group._box->_view->_boxImage->color().a, 0.01f) << "the box ends open";
  ASSERT_TRUE(RunToNextButton(page));
  engine::InputSimulator::Tap(page->View->NextButton->gameObject());
  EXPECT_TRUE(world_->TickUntil([&] { return !run.IsRunning(); }, 400, 0.01));
  engine::Object::Destroy(page->Root->gameObject());
  world_->Tick();

  // The result still carries mission flags for episode 1011, so it is the mode that leaves the
  // list empty.
  auto* raid = MakePage(Result(InGameMode::WorldRaid));
  EXPECT_TRUE(raid->questMissionPresenter->_missionPresenters.empty());
}

// Replaces the closeness popup with a command that the test holds open, so that waiting can be
// told apart from merely opening in order.
TEST_F(BattleResultPlayer, TheLevelUpPopupShowsBothLevelsAndIsWaitedForThenEachClosenessPopupInTurn) {
  struct Asked {
    int32_t before, after, character;
    bool autoClose, replace;
  };
  std::vector<Asked> asked;
  auto release = std::make_shared<bool>(false);
  // The arguments are recorded when the page asks for the command; the returned command then
  // blocks until release is set.
  FriendshipLevelUpServices::Command() = [&](int32_t before, int32_t after, const UpCharacterFriendlyInfo& entry, bool autoClose,
                                             bool replace) -> std::shared_ptr<PopupCommandBase> {
    asked.push_back({before, after, entry.CharacterId, autoClose, replace});
    return std::make_shared<PlayerResultTestFriendship>(release);
  };
  auto* page = MakePage(Result());
  engine::Coroutine run = runner->StartCoroutine(page->BehaviourEnunerator());
  ASSERT_TRUE(world_->TickUntil([] { return LevelUpPopup() != nullptr; }, 1500, 0.01));
  PlayerLevelUpPopup& popup = *LevelUpPopup();
  EXPECT_EQ(popup._beforePlayerLevelText->text(), "Player level 2");
  EXPECT_EQ(popup._afterPlayerLevelValueText->text(), "4");
  // The hidden pattern row lies under the same root, so only active views are collected.
  std::vector<std::vector<std::string>> rows;
  for (auto* view : popup._levelUpParameterViewRoot->GetComponentsInChildren<LevelUpParameterView>())
    if (view->gameObject()->activeSelf())
      rows.push_back({view->_parameterNameText->text(), view->_beforeValueText->text(), view->_afterValueText->text(),
                      std::to_string(static_cast<int>(view->transform()->localPosition().y))});
  // The tables give stamina as 10 plus the level and the limit as 100 times the level: levels 2
  // and 4 make 12 to 14 and 200 to 400. The second row lies 30 units below the first.
  EXPECT_EQ(rows,
            (std::vector<std::vector<std::string>>{{"Max stamina", "12", "14", "0"}, {"Equipment limit", "200", "400", "-30"}}));
  // One second passes with the level-up popup left open; a page that did not wait would have asked
  // by now.
  world_->Ticks(100, 0.01);
  EXPECT_TRUE(asked.empty()) << "the closeness popup waits for the level-up popup";
  engine::InputSimulator::Tap(popup._button->gameObject());
  ASSERT_TRUE(world_->TickUntil([&] { return !asked.empty(); }, 200, 0.01));
  ASSERT_EQ(asked.size(), 1u) << "character 12 rose no level, 99 is not held";
  EXPECT_EQ(asked[0].before, 3);
  EXPECT_EQ(asked[0].after, 5);
  EXPECT_EQ(asked[0].character, 11);
  EXPECT_FALSE(asked[0].autoClose);
  EXPECT_FALSE(asked[0].replace);
  // A further second with the command unreleased shows that the page is held by it and not by a
  // delay.
  world_->Ticks(100, 0.01);
  EXPECT_FALSE(page->View->IsNextButtonActive()) << "the page waits for the closeness popup";
  *release = true;
  ASSERT_TRUE(world_->TickUntil([&] { return page->View->IsNextButtonActive(); }, 200, 0.01));
  EXPECT_EQ(popups, kPopups);
  engine::InputSimulator::Tap(page->View->NextButton->gameObject());
  EXPECT_TRUE(world_->TickUntil([&] { return !run.IsRunning(); }, 400, 0.01));
}

// Adds nothing to the fixture; it gives the unit tests a suite name of their own.
class BattleResultUnit : public PlayerResultFixture {};

// Checks the panels first as Initialize left them, then runs the unit group alone and looks at it
// halfway and at its end.
TEST_F(BattleResultUnit, PanelsPairByUnitIdFillSideBySideAndKeepWhatHasNoAfterRecord) {
  auto* page = MakePage(Result());
  auto& units = Units(page);
  // One panel per unit of the before list, so unit 104 gets one although it has no after record.
  ASSERT_EQ(units.unitInfoPresenterList.size(), 4u);
  EXPECT_EQ(ErrorsWith(InGameResultUnitInfoPresenter::kNoAfterRecord), 1u);
  EXPECT_EQ(Panel(page, 0).gotExpValueText->text(), "+170");  // 50 + 100 + 20
  // Level 3 from 50 to 100 gives 50, level 4 gives 100, and level 5 stands at 0.
  EXPECT_EQ(Panel(page, 0).gotFriendPointValueText->text(), "+150");
  EXPECT_EQ(Panel(page, 1).gotExpValueText->text(), "+50");
  EXPECT_FALSE(Panel(page, 2).friendShipRootObj->activeSelf()) << "character 13 has no closeness record";
  EXPECT_TRUE(Panel(page, 0).friendShipRootObj->activeSelf());
  EXPECT_EQ(Panel(page, 0).lvMaxValueText->text(), "40");
  // Each panel shows its before unit's icon at size M without its level text.
  for (size_t i = 0; i < 4; ++i) {
    auto* icon = dynamic_cast<CharacterIcon*>(units.unitInfoPresenterList[i]->UnitIcon.get());
    ASSERT_TRUE(icon) << i;
    EXPECT_EQ(icon->transform()->parent(), Panel(page, i).IconRoot.get()) << i;
    EXPECT_TRUE(icon->gameObject()->activeSelf()) << i;
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 0.8f) << i;
    EXPECT_FALSE(icon->levelText->gameObject()->activeSelf()) << i;
  }
  // The unit group's own routine is started, so the times below count from the start of the gauges
  // and not of the page.
  engine::Coroutine run = runner->StartCoroutine(units.BehaviourEnunerator());
  world_->Ticks(60, 0.01);
  // 0.6 s: unit 101 has passed its first level; 102's single segment (0 -> 0.5) is done.
  EXPECT_EQ(Panel(page, 0).lvNowValueText->text(), "2");
  EXPECT_NEAR(Up(*Panel(page, 1).ExpGaugeView), 0.5f, 1e-4);
  // Unit 103 goes from 0 to 40 of 100 at the same time as the others; filling one after another
  // would leave it behind here.
  EXPECT_NEAR(Up(*Panel(page, 2).ExpGaugeView), 0.4f, 1e-4);
  // 1.6 s have now passed, enough for the three segments of unit 101: 0.5 to 1, 0 to 1 and 0 to
  // 0.2.
  world_->Ticks(100, 0.01);
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(Panel(page, 0).lvNowValueText->text(), "3");
  EXPECT_TRUE(Panel(page, 0).levelUpText->activeSelf());
  EXPECT_NEAR(Up(*Panel(page, 0).ExpGaugeView), 0.2f, 1e-4);
  EXPECT_EQ(Panel(page, 0).friendShipLvValueText->text(), "5");
  EXPECT_TRUE(Panel(page, 0).friendShiplevelUpText->activeSelf());
  EXPECT_FALSE(Panel(page, 1).levelUpText->activeSelf());
  // Character 12 is at the highest level: its gauge stays full, its level unchanged.
  EXPECT_FLOAT_EQ(Up(*Panel(page, 1).FriendShipPointGaugeView), 1.0f);
  EXPECT_EQ(Panel(page, 1).friendShipLvValueText->text(), "5");
  EXPECT_FALSE(Panel(page, 1).friendShiplevelUpText->activeSelf());
  // Unit 104 shows its before state and never moves.
  EXPECT_EQ(Panel(page, 3).lvNowValueText->text(), "7");
  // 30 of 100, the value from the before list.
  EXPECT_NEAR(Up(*Panel(page, 3).ExpGaugeView), 0.3f, 1e-4);
}

// Character 11 has the single flag and character 12 the multi flag, so changing the mode has to
// move the mark from panel 0 to panel 1.
TEST_F(BattleResultUnit, TheEarnedTodayMarkFollowsThePlayMode) {
  struct Case {
    InGameMode mode;
    bool unit101, unit102;
  };
  for (const Case& c : {Case{InGameMode::Single, true, false}, Case{InGameMode::Multi, false, true}}) {
    auto* page = MakePage(Result(c.mode));
    EXPECT_EQ(Panel(page, 0).friendShipPointTodayGot->activeSelf(), c.unit101) << static_cast<int>(c.mode);
    EXPECT_EQ(Panel(page, 1).friendShipPointTodayGot->activeSelf(), c.unit102) << static_cast<int>(c.mode);
    engine::Object::Destroy(page->Root->gameObject());
    world_->Tick();
  }
}

}  // namespace
}  // namespace Ludra
