// The command screen: its set-up, how a chosen command is aimed and registered, the ally list,
// unit switches, the co-op countdown and the view's layers and glows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/command/battle_hud_command_templates.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/sequence/in_game_command_wait.h"
#include "client/battle/sequence/in_game_progress_presenter.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/game_object.h"
#include "sdk/sound/sound.h"
#include "client/battle/hud/command/in_game_command_button_group.h"
#include "client/data/user/skill_models.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "client/battle/hud/command/in_game_command_input_presenter.h"
#include "client/battle/hud/command/in_game_command_input_view.h"
#include "client/battle/hud/command/in_game_command_time_limit.h"
#include "client/battle/hud/command/in_game_skill_detail.h"
#include "client/battle/hud/command/in_game_target_select.h"
#include "client/battle/hud/unit/testing/hud_unit_test_util.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_view.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/battle/hud/unit/unit_status_icon.h"
#include "client/battle/rules/testing/battle_master.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/user/battle_unit_models.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_test_util.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

using namespace battle_testing;

// Skills by their primary option's target and range.
enum SkillId : int32_t {
  // These ids double as master rows: SetUp gives each one an active skill named "S" plus the id at
  // a cost of 2 MP, with one effect whose target and range decide how the screen aims it.
  EnemySingle = 60,
  EnemyAll = 61,
  AllySingle = 62,
  SelfSingle = 63,
  BuddySingle = 64,
  SuicideSingle = 65,
  AllyRandom = 66,
};
// An overdrive id, kept apart from the skill ids because it is looked up in the overdrive tables;
// its detail row reuses damage effect 2, so it is aimed like a single-enemy skill.
constexpr int32_t OverdriveSkill = 70;

// Builds the command screen over a small set of master rows and records what it reports. The usual
// order in a test is Make, then Show, then a command or tap, then at least one frame before the
// result is read. Make replaces p, party and enemy, so pointers taken from an earlier screen must
// not be used for the new one.
class BattleHudCommandInputPresenter : public BattleMasterFixture {
 protected:
  // Rows are gathered in the fixture's tables first and installed together near the end, so a new
  // row has to be added before InstallBattleMaster. The canvas comes last, ready for Make to place
  // the screen under it.
  void SetUp() override {
    BattleMasterFixture::SetUp();
    // Adds a damage effect on the enemy side; just the id and the range differ between the effects
    // made here.
    auto damage = [&](int32_t id, int32_t range) {
      damages.push_back({{"parameter_id", S(id)},
                         {"target_id", "0"},
                         {"target", "1"},
                         {"range", S(range)},
                         {"genre", "2"},
                         {"hit_rate", "10000"},
                         {"hit_number", "1"}});
    };
    // Range 0 is one enemy, which the screen aims at the target cursor; range 1 below is all
    // enemies, which is registered with no target.
    damage(2, 0);
    damage(3, 1);
    // The last two numbers are the target and the range. The ally pair shows why both matter:
    // target 0 with range 0 opens the unit list, while target 0 with range 2 registers at once
    // without a target.
    AddBuff(BuffId(11), 100, 2, 1, 0, 0);  // ally, single
    AddBuff(BuffId(12), 100, 2, 1, 2, 0);  // myself
    AddBuff(BuffId(13), 100, 2, 1, 3, 0);  // buddy
    AddBuff(BuffId(14), 100, 2, 1, 4, 0);  // myself, may fall
    AddBuff(BuffId(15), 100, 2, 1, 0, 2);  // ally, random
    // Runs on across the calls so that the seven skill details get the distinct ids 1 to 7.
    int32_t manage = 1;
    // Makes a skill and its single detail row, which ties the skill to its effect. The cost of 2
    // is what the MP checks rely on: a unit with 1 MP is refused and one with 10 is not.
    auto skill = [&](int32_t id, int32_t effect) {
      actives.push_back({{"skill_id", S(id)}, {"name", "S" + S(id)}, {"cost", "2"}});
      AddDetail({manage++, id, effect, 100});
    };
    skill(EnemySingle, 2);
    skill(EnemyAll, 3);
    skill(AllySingle, BuffId(11));
    skill(SelfSingle, BuffId(12));
    skill(BuddySingle, BuffId(13));
    skill(SuicideSingle, BuffId(14));
    skill(AllyRandom, BuffId(15));
    // The overdrive needs both its own row and a detail row; the detail points at effect 2, the
    // single-enemy damage added above.
    extra.push_back(TableOf<MasterOverdrive>({{{"overdrive_id", S(OverdriveSkill)}, {"name", "Burst"}}}));
    extra.push_back(TableOf<MasterOverdriveDetail>(
        {{{"manage_id", S(OverdriveSkill)}, {"overdrive_id", S(OverdriveSkill)}, {"effect_id", "2"}}}));
    extra.push_back(TableOf<MasterEnemy>({PlainEnemyRow({{"hate_threshold", "0"}})}));
    // A whole battle also reads the enemies' AI and the weapon genres.
    extra.push_back(TableOf<MasterEnemyAi>({}));
    extra.push_back(TableOf<MasterWeaponGenre>({}));
    InstallBattleMaster();
    RegisterBattleHudCommandTemplates();
    canvas = engine::testing::MakeCanvas("Canvas");
  }
  void TearDown() override {
    // The time scale is static and would carry over into the next test, so it is put back to 1
    // here.
    engine::Time::SetTimeScale(1);
    BattleMasterFixture::TearDown();
  }

  // Every number is derived from the id so that a mix-up between units shows in a check: unit 2
  // has 1002 HP, character 12 and variation 102. The model has no active skills, so tests that
  // need a filled skill button build their unit by hand.
  static std::shared_ptr<PlayerBattleDataModel> Unit(int32_t id, bool own = true) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = 1000 + id;
    m->CharacterId = 10 + id;
    m->VariationId = 100 + id;
    return PlayerBattleDataModel::Create(true, own, false, own ? "A" : "B", m, nullptr, 0, 0, {});
  }
  // Makes the screen over own units 1-3 (or the units given), shown and taking touches.
  void Make(InGameMode mode = InGameMode::Single, bool tutorial = false,
            std::vector<std::shared_ptr<PlayerBattleDataModel>> units = {}) {
    // Keeps the shared pointers that the screen also gets, so a test can change a unit's HP, MP or
    // SP through party and compare units by identity. An empty list means the default three units.
    party = units.empty() ? std::vector<std::shared_ptr<PlayerBattleDataModel>>{Unit(1), Unit(2), Unit(3)} : units;
    auto* root = engine::InstantiateTemplate(BattleHudCommandTemplates::CommandInput, canvas->transform());
    p = root->GetComponent<InGameCommandInputPresenter>();
    p->Initialize({mode, tutorial, std::make_shared<InGameCommandInputModel::PlayerUnitList>(party)});
    // Text is measured with its font, so the template's texts need one before sizes or layout are
    // read.
    testing::GiveTextsAFont(root);
    // Both callbacks write into the fixture's lists. A missing unit is noted as "none", which lets
    // a test tell arrows being hidden from no call at all.
    p->OnAnyCommandSelectedListener = [this](const CommandPtr& c) { selected.push_back(c); };
    p->SetPlayerCommandTargetArrowDelegate = [this](const UnitPtr& u) { arrows.push_back(u ? u->UniqueUnitId() : "none"); };
    enemy = EnemyBattleDataModel::Create({1, 1, 1, 0, 0}, {party.begin(), party.end()}, 1, false);
    // Puts the target cursor on the enemy. Attacks and single-enemy skills take their target from
    // this cursor, so without it the expected targets in the tests would not hold.
    p->Model()->SetCurrentTargetCursorBattleData(enemy);
  }
  // Picks the first unit before the fade, so the screen has a current unit when it appears. The
  // fade time is 0 and two frames let the coroutine finish.
  void Show() {
    p->SwitchFirstUnitImmediate();
    p->StartCoroutine(p->ShowEnumerator(0));
    Frames(2);
  }
  // Advances the world by whole frames; coroutines, tweens and simulated taps move on just as
  // these ticks run.
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) world_->Tick(dt);
  }
  // Rounds to the nearest number of frames: 0.25 s at 1/60 is 15 frames, while 0.02 s at 1/30 is
  // 0.6 of a frame and becomes 1. Checks close to a time limit must allow for this rounding.
  void Seconds(double s, double dt = 1.0 / 60) { Frames(static_cast<int>(s / dt + 0.5), dt); }
  // Makes the command a skill button would hand over, without the unit owning the skill or a
  // button showing it.
  CommandPtr Skill(int32_t id, const std::shared_ptr<PlayerBattleDataModel>& u) {
    return std::make_shared<InGameCommandData>(u, BattleSkill::Active(u->UnitId(), id, 1, 0, 0));
  }
  // Three kinds of answer: a target's id, "none" for a command registered without a target, and
  // "unregistered" for no command. The first entry for the unit counts, so a command chosen again
  // must replace the older one for a test to see the new target.
  std::string Registered(const std::shared_ptr<PlayerBattleDataModel>& u) const {
    for (const auto& c : *p->Model()->CurrentCommandList())
      if (c->BattleData == u) return c->SelectedTargetBattleData ? c->SelectedTargetBattleData->UniqueUnitId() : "none";
    return "unregistered";
  }

  engine::Canvas* canvas = nullptr;
  InGameCommandInputPresenter* p = nullptr;
  std::vector<std::shared_ptr<PlayerBattleDataModel>> party;
  UnitPtr enemy;
  // Commands the screen reported as chosen, in order. A refused or cancelled command must leave no
  // entry here.
  std::vector<CommandPtr> selected;
  // Unique ids handed to the target arrow delegate, in order, with "none" for a call without a
  // unit.
  std::vector<std::string> arrows;
};

// Runs Initialize for a solo, a co-op and a tutorial battle. Parts a mode does not use are
// destroyed, and destruction takes effect with the next frame, so the pointers are checked both
// before and after one tick.
TEST_F(BattleHudCommandInputPresenter, InitializeBuildsThePartsAndDropsWhatTheBattleDoesNotUse) {
  struct Case {
    InGameMode mode;
    bool tutorial;
    bool waitDisplayKept, tutorialKept, timeLimit;
  };
  for (const Case& c : {Case{InGameMode::Single, false, false, false, false}, Case{InGameMode::Multi, false, true, false, true},
                        Case{InGameMode::Single, true, false, true, false}}) {
    // Names the failing case by the mode in the tens and the tutorial flag in the units.
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.tutorial);
    Make(c.mode, c.tutorial);
    auto* v = p->View();
    const auto& g = p->hpSpGaugePresenter->Model();
    // These are the gauge's starting values, before any unit is shown: 1000 HP, whereas the first
    // unit of the party has 1001.
    EXPECT_EQ(g->Hp, 1000);
    EXPECT_EQ(g->HpLimit, 1000);
    EXPECT_EQ(g->Sp, 0);
    EXPECT_EQ(g->SpLimit, 200);
    EXPECT_EQ(g->Mp, 10);
    EXPECT_EQ(g->Role, 1);
    auto* icons = p->unitStatusIconGroupPresenter;
    EXPECT_EQ(icons->_iconList.size(), 5u);
    EXPECT_EQ(icons->_view->_grid->cellSize().x, 56.0f);
    // Unlike the parts checked after the tick, this one is already present or null when Initialize
    // returns.
    EXPECT_EQ(p->timeLimitPresenter != nullptr, c.timeLimit);
    EXPECT_EQ(v->canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(v->canvasGroup->blocksRaycasts());
    EXPECT_FALSE(v->blockingButton->gameObject()->activeSelf());
    EXPECT_FALSE(v->targetSelectBackground->gameObject()->activeSelf());
    ASSERT_NE(v->commandWaitUICanvasGroup, nullptr) << "nothing goes before the next frame";
    ASSERT_NE(v->tutorialBalloonCanvasGroup, nullptr);
    Frames(1);
    EXPECT_EQ(v->commandWaitUICanvasGroup != nullptr, c.waitDisplayKept);
    EXPECT_EQ(v->tutorialBalloonCanvasGroup != nullptr, c.tutorialKept);
    EXPECT_EQ(v->tutorialBackground != nullptr, c.tutorialKept);
    // Without a time limit display the countdown does nothing.
    p->StartCountDown(ServerTimeUtility::GetCurrentUnixTime() + 10);
    p->StopCountDown();
    // The next case makes its own screen on the same canvas, so this one is removed and given a
    // frame to go.
    engine::Object::Destroy(p->gameObject());
    Frames(1);
  }
}

// Sends one command after another from the same unit through OnAnyCommandSelected and reads the
// target it was registered with. Attacks and single-enemy skills go to the cursor's enemy, charge,
// guard and own-unit skills to the unit itself, and all or random ranges to none.
TEST_F(BattleHudCommandInputPresenter, ACommandIsAimedByItsModeOrItsSkillsTargetAndRange) {
  Make();
  Show();
  auto a = party[0];
  struct Case {
    const char* name;
    std::function<CommandPtr()> make;
    std::string target;
  };
  const std::string self = a->UniqueUnitId(), foe = enemy->UniqueUnitId();
  const std::vector<Case> cases = {
      {"attack", [&] { return std::make_shared<InGameCommandData>(a, CommandMode::Attack); }, foe},
      {"charge", [&] { return std::make_shared<InGameCommandData>(a, CommandMode::Charge); }, self},
      {"guard", [&] { return std::make_shared<InGameCommandData>(a, CommandMode::Guard); }, self},
      {"enemy single", [&] { return Skill(EnemySingle, a); }, foe},
      {"enemy all", [&] { return Skill(EnemyAll, a); }, "none"},
      {"ally random", [&] { return Skill(AllyRandom, a); }, "none"},
      {"myself", [&] { return Skill(SelfSingle, a); }, self},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Refilled for each case, so that no skill is refused for want of MP.
    a->SetCurrentMp(10);
    auto command = c.make();
    // A wrong target is set beforehand on purpose. If the screen left the field alone, the check
    // would find the third unit instead of the enemy, the unit itself or none.
    command->SelectedTargetBattleData = party[2];
    selected.clear();
    p->OnAnyCommandSelected(command);
    Frames(1);
    EXPECT_EQ(Registered(a), c.target);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], command) << "the button's own command is registered";
  }
  // A primary target of no kind the screen aims: logged, registered with its target unchanged.
  auto suicide = Skill(SuicideSingle, a);
  // The same preset as in the cases above, but here it must survive, since this target kind has no
  // aiming rule.
  suicide->SelectedTargetBattleData = party[2];
  p->OnAnyCommandSelected(suicide);
  Frames(1);
  // The log line ends with the skill's master name, "S" plus 65 from SetUp.
  EXPECT_TRUE(Logged("想定外:S65"));
  EXPECT_EQ(Registered(a), party[2]->UniqueUnitId());

  // Refused without a sound or a record: too little MP, an uncontrollable unit.
  selected.clear();
  auto b = party[1];
  // One MP against a cost of 2, so the skill is refused.
  b->SetCurrentMp(1);
  p->OnAnyCommandSelected(Skill(EnemySingle, b));
  // The second refusal uses a plain attack, which a unit with 1 MP may still choose, so the sleep
  // is the reason it fails and not the MP.
  b->StatusDataGroup.Add2TurnAbnormal(SkillEnum::AbnormalType::Sleep);
  p->OnAnyCommandSelected(std::make_shared<InGameCommandData>(b, CommandMode::Attack));
  Frames(1);
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(Registered(b), "unregistered");
}

// Checks the SP limit on both sides, 99 and 100, and then how long the tap voice's cue name stays
// cached while the screen switches between units.
TEST_F(BattleHudCommandInputPresenter, AnOverdriveNeedsAHundredSpAndKeepsTheCueOfItsTapVoice) {
  Make();
  Show();
  auto a = party[0];
  auto overdrive = [&] {
    return std::make_shared<InGameCommandData>(a, BattleSkill::Overdrive(OverdriveSkill, 1), CommandTypeEnum::Overdrive);
  };
  a->SetCurrentSp(99);
  p->OnAnyCommandSelected(overdrive());
  Frames(1);
  EXPECT_EQ(Registered(a), "unregistered");
  // A refused overdrive must not start its voice either, so no cue name is kept.
  EXPECT_TRUE(p->Model()->OverdriveButtonClickViceCache().empty());
  a->SetCurrentSp(100);
  p->OnAnyCommandSelected(overdrive());
  Frames(1);
  EXPECT_EQ(Registered(a), enemy->UniqueUnitId());
  // The cue name ends in the unit's variation id padded to eight digits: unit 1 has variation 101,
  // hence 00000101.
  EXPECT_EQ(p->Model()->OverdriveButtonClickViceCache(), "voice_unit_od_tap_00000101");

  // A switch to a unit without a command lets the voice play on; to a commanded one it stops it.
  p->StartCoroutine(p->SwitchEnumerator(party[1], true));
  // A switch takes two fades of up to 0.12 s, so 0.3 s sees it through.
  Seconds(0.3);
  EXPECT_FALSE(p->Model()->OverdriveButtonClickViceCache().empty());
  // This unit already has its overdrive registered, which is what makes the switch stop the voice
  // and clear the cached name.
  p->StartCoroutine(p->SwitchEnumerator(a, true));
  Seconds(0.3);
  EXPECT_TRUE(p->Model()->OverdriveButtonClickViceCache().empty());
}

// A single-ally skill is not registered at once: the screen opens a list and waits for a cell or
// for a tap on the blocking layer. The test goes through the cancel first and then the choice,
// with the same skill.
TEST_F(BattleHudCommandInputPresenter, ASingleAllySkillOpensTheListOfLivingUnitsAndATapBesideItCancels) {
  auto dead = Unit(4);
  // Placed third in the party, between living units, so the list must skip it and still keep the
  // others in order.
  dead->SetCurrentHp(0);
  Make(InGameMode::Single, false, {Unit(1), Unit(2), dead, Unit(3)});
  Show();
  auto a = party[0];
  a->SetCurrentMp(10);
  auto* list = p->targetSelectPresenter;
  auto* v = p->View();

  p->OnAnyCommandSelected(Skill(AllySingle, a));
  Frames(1);
  EXPECT_TRUE(p->IsShowingTargetSelectUi());
  // While the list is open no unit switch may start, because the pending skill still belongs to
  // the current unit.
  EXPECT_FALSE(p->CanSwitchAnimation());
  EXPECT_TRUE(v->blockingButton->gameObject()->activeSelf());
  ASSERT_EQ(list->CellList().size(), 3u) << "every living unit, the acting one included, in party order";
  EXPECT_EQ(list->CellList()[0]->Model()->Unit(), party[0]);
  // The third cell holds the fourth party member, as the dead unit at index 2 has no cell.
  EXPECT_EQ(list->CellList()[2]->Model()->Unit(), party[3]);
  Seconds(0.1);
  // Part way through the opening the width lies strictly between 0 and 880, which shows that it
  // grows and does not jump.
  EXPECT_GT(list->view->background->gameObject()->rectTransform()->sizeDelta().x, 0.0f);
  EXPECT_LT(list->view->background->gameObject()->rectTransform()->sizeDelta().x, 880.0f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(list->view->background->gameObject()->rectTransform()->sizeDelta().x, 880.0f);
  EXPECT_FLOAT_EQ(v->targetSelectBackground->color().a, 0.6f);

  // A tap on the darkened screen beside the list.
  engine::InputSimulator::Tap(100, 1000);
  Seconds(0.5);
  EXPECT_FALSE(p->IsShowingTargetSelectUi());
  EXPECT_FALSE(v->blockingButton->gameObject()->activeSelf());
  EXPECT_FALSE(list->gameObject()->activeSelf());
  // A cancel must undo everything: nothing registered, nothing reported, and the same unit still
  // current.
  EXPECT_EQ(Registered(a), "unregistered");
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(p->Model()->CurrentUnit(), a);

  // Again, and a tap on the second cell aims the skill at its unit.
  p->OnAnyCommandSelected(Skill(AllySingle, a));
  Seconds(0.6);
  ASSERT_EQ(list->CellList().size(), 3u);
  // Cell 1 is party member 1, as the dead unit comes later in the list.
  ASSERT_TRUE(engine::InputSimulator::Tap(list->CellList()[1]->gameObject()));
  Seconds(0.5);
  EXPECT_EQ(Registered(a), party[1]->UniqueUnitId());
  // One entry in all, which also confirms that the cancelled attempt before it reported nothing.
  EXPECT_EQ(selected.size(), 1u);
  EXPECT_TRUE(list->CellList().empty());
}

// The buddy list differs from the ally list in leaving out the acting unit, so three units give
// two cells and a lone unit gives no list to open.
TEST_F(BattleHudCommandInputPresenter, ABuddySkillLeavesTheActingUnitOutAndWithoutABuddyIsAimedAtNone) {
  Make();
  Show();
  auto a = party[0];
  a->SetCurrentMp(10);
  p->OnAnyCommandSelected(Skill(BuddySingle, a));
  Frames(1);
  ASSERT_EQ(p->targetSelectPresenter->CellList().size(), 2u);
  EXPECT_EQ(p->targetSelectPresenter->CellList()[0]->Model()->Unit(), party[1]);
  // The co-op waiting phase closes the open list: the selection ends as cancelled.
  p->StartCoroutine(p->CommandSelectWaitEnumerator(0.2f));
  // Covers the 0.2 s wait and the closing of the list. The pending selection has to end too, or
  // the blocking layer would stay up and swallow taps.
  Seconds(0.5);
  EXPECT_FALSE(p->IsShowingTargetSelectUi());
  EXPECT_EQ(Registered(a), "unregistered");
  EXPECT_FALSE(p->View()->blockingButton->gameObject()->activeSelf());

  // Alone: no list, aimed at none.
  Make(InGameMode::Single, false, {Unit(5)});
  Show();
  party[0]->SetCurrentMp(10);
  p->OnAnyCommandSelected(Skill(BuddySingle, party[0]));
  Frames(1);
  EXPECT_FALSE(p->IsShowingTargetSelectUi());
}

// A switch fades the old unit's parts out, swaps the gauge to the new unit and fades in again. It
// is stepped at 60 and 30 frames a second, since a coarse frame reaches the end of each fade
// later.
TEST_F(BattleHudCommandInputPresenter, ASwitchFadesTheUnitPartsOutAndInWithinPointTwelveSecondsEach) {
  for (double dt : {1.0 / 60, 1.0 / 30}) {
    SCOPED_TRACE(dt);
    Make();
    Show();
    // Drops what the first switch in Show reported, so the check below sees this switch alone.
    arrows.clear();
    auto* gauge = p->hpSpGaugePresenter;
    // 500 is neither the old unit's 1001 nor the new unit's own 1002, so the gauge value tells
    // exactly when the swap happened.
    party[1]->SetCurrentHp(500);
    auto run = p->StartCoroutine(p->SwitchNextUnitEnumerator());
    // A coroutine runs up to its first wait inside StartCoroutine, so the flag and the arrow call
    // are there before any frame has passed.
    EXPECT_TRUE(p->IsSwitchAnimationPlaying);
    EXPECT_FALSE(p->CanSwitchAnimation());
    EXPECT_EQ(arrows, std::vector<std::string>{party[1]->UniqueUnitId()});
    Seconds(0.1, dt);
    EXPECT_EQ(gauge->Model()->Hp, 1001) << "the old unit until its parts are out";
    // At 1/60 this makes 7 frames, about 0.117 s, just short of the fade's 0.12 s; the two frames
    // after it reach the end and let the coroutine see it. At 1/30 the fade is over on the fourth
    // frame.
    Seconds(0.02, dt);
    Frames(2, dt);  // the fade's end is seen on the frame after it
    EXPECT_EQ(gauge->Model()->Hp, 500);
    // A short step into the fade-in: the gauge already shows the new unit, yet the switch must
    // still count as running.
    Seconds(0.03, dt);
    EXPECT_TRUE(run.IsRunning());
    Seconds(0.09, dt);
    Frames(2, dt);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FALSE(p->IsSwitchAnimationPlaying);
    EXPECT_EQ(gauge->View()->_canvasGroup->alpha(), 1.0f);
    engine::Object::Destroy(p->gameObject());
    Frames(1);
  }
  // With one commandable unit there is nothing to switch to.
  Make(InGameMode::Single, false, {Unit(1)});
  Show();
  auto run = p->StartCoroutine(p->SwitchNextUnitEnumerator());
  // The coroutine ended within StartCoroutine, so a caller is not held up for even a frame.
  EXPECT_FALSE(run.IsRunning());
  EXPECT_FALSE(p->IsSwitchAnimationPlaying);
}

// Covers the switches that have nowhere to go: to the unit already shown, on after every unit has
// its command, and the first switch with no living unit.
TEST_F(BattleHudCommandInputPresenter, TheLastCommandHidesTheArrowsAndTappingTheCurrentUnitDoesNothing) {
  Make(InGameMode::Single, false, {Unit(1), Unit(2)});
  Show();
  std::vector<std::string> stopped;
  // Replaces the hook with a recorder; it reads the unit at once, so it relies on being handed
  // one.
  p->StopTargetCursorLoop = [&](const UnitPtr& u) { stopped.push_back(u->UniqueUnitId()); };
  auto tap = p->StartCoroutine(p->SwitchUnitEnumerator(party[0]));
  EXPECT_FALSE(tap.IsRunning());
  EXPECT_FALSE(p->IsSwitchAnimationPlaying);
  // Registers straight in the model, which bypasses the aiming and the switch that a chosen
  // command would set off.
  for (const auto& u : party) p->Model()->CurrentCommandRegister(std::make_shared<InGameCommandData>(u, CommandMode::Guard));
  arrows.clear();
  // Called without a unit, it looks for the next one lacking a command. There is none, so it hides
  // the arrow, stops the cursor on the enemy and ends without an animation.
  p->StartCoroutine(p->SwitchUnitEnumerator());
  EXPECT_EQ(arrows, std::vector<std::string>{"none"});
  EXPECT_EQ(stopped, std::vector<std::string>{enemy->UniqueUnitId()});
  EXPECT_FALSE(p->IsSwitchAnimationPlaying);

  // Every own unit dead: the first switch changes nothing and calls nobody.
  Make(InGameMode::Single, false, {Unit(1)});
  party[0]->SetCurrentHp(0);
  arrows.clear();
  p->SwitchFirstUnitImmediate();
  EXPECT_TRUE(arrows.empty());
  EXPECT_FALSE(p->IsShowingUi);
}

// Follows one countdown in its light colour, a second one started over it in red, and the stop,
// which clears the text at once but fades the display.
TEST_F(BattleHudCommandInputPresenter, TheCountdownShowsTheSecondsLeftLightThenRed) {
  Make(InGameMode::Multi);
  Frames(1);
  auto* limit = p->timeLimitPresenter;
  ASSERT_NE(limit, nullptr);
  testing::GiveTextsAFont(limit->gameObject());
  auto* text = limit->view->timeText;
  const int32_t now = ServerTimeUtility::GetCurrentUnixTime();
  p->StartCountDown(now + 12);
  Seconds(0.25);
  // A quarter of a second into 12 about 11.75 s are left and the text reads 11, not 12.
  EXPECT_EQ(text->text(), "11");
  EXPECT_EQ(text->color(), InGameCommandTimeLimitPresenter::LightTextColor);
  EXPECT_FLOAT_EQ(limit->view->canvasGroup->alpha(), 1.0f);
  // Starting again replaces the countdown without a fade-out between.
  p->StartCountDown(now + 6);
  Frames(1);
  // Checked a single frame after the restart: had the display faded out and in again, it would be
  // below full here.
  EXPECT_FLOAT_EQ(limit->view->canvasGroup->alpha(), 1.0f);
  Seconds(0.25);
  EXPECT_EQ(text->text(), "5");
  // The 5 shown is red while the 11 above was light, so the colour changes somewhere between the
  // two.
  EXPECT_EQ(text->color(), InGameCommandTimeLimitPresenter::RedColor);
  p->StopCountDown();
  EXPECT_EQ(text->text(), "");
  Seconds(0.25);
  EXPECT_FLOAT_EQ(limit->view->canvasGroup->alpha(), 0.0f);
  EXPECT_FALSE(limit->IsCounting());
}

// Drives the view directly, without the screen being shown, to check the blocking layer's tap
// action, the two glows and how the tutorial balloon follows its text.
TEST_F(BattleHudCommandInputPresenter, TheViewsLayersGlowsAndBalloon) {
  Make(InGameMode::Single, true);
  auto* v = p->View();
  int taps = 0, others = 0;
  // The first action must be dropped and not chained; its own counter would show it if both ran.
  v->SetBlocking(true, [&] { ++others; });
  v->SetBlocking(true, [&] { ++taps; });
  // Show has not run here and Initialize leaves the screen closed to raycasts, so taps would not
  // arrive without this.
  v->SetBlockRaycast(true);
  Frames(1);
  engine::InputSimulator::Tap(100, 1000);
  Frames(3);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(others, 0) << "a second call replaces the tap action";
  // With no action the layer still stands and takes the tap, but the earlier action must not fire
  // again.
  v->SetBlocking(true, nullptr);
  engine::InputSimulator::Tap(100, 1000);
  Frames(3);
  EXPECT_EQ(taps, 1);

  // The faint glow is replaced by the strong one; stopping leaves the glow invisible.
  v->StartAttackButtonLightThin();
  Seconds(1.0);
  EXPECT_NEAR(v->attackButtonLight->color().a, 0.7f, 0.02f);
  v->StartAttackButtonLight();
  // The kind is 2 for the strong glow, 1 for the faint one and 0 when none has been started.
  EXPECT_EQ(v->AttackButtonLightKind(), 2);
  Seconds(0.4);
  EXPECT_NEAR(v->attackButtonLight->color().a, 1.0f, 0.02f);
  v->StopAttackButtonLight();
  Seconds(0.2);
  EXPECT_EQ(v->attackButtonLight->color().a, 0.0f);

  // The balloon is the text's size plus (120, 43).
  testing::GiveTextsAFont(p->gameObject());
  Frames(1);
  v->SetTutorialBalloonText("short");
  auto text = v->tutorialBalloonText->gameObject()->rectTransform()->sizeDelta();
  auto balloon = v->tutorialBalloonCanvasGroup->gameObject()->rectTransform()->sizeDelta();
  // For example, a text 200 wide gives a balloon 320 wide.
  EXPECT_FLOAT_EQ(balloon.x, text.x + 120);
  EXPECT_FLOAT_EQ(balloon.y, text.y + 43);
  v->SetTutorialBalloonText("a much longer lesson line\nover two lines");
  auto longer = v->tutorialBalloonCanvasGroup->gameObject()->rectTransform()->sizeDelta();
  EXPECT_GT(longer.x, balloon.x);
  EXPECT_GT(longer.y, balloon.y);
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// Runs the lesson in its own time, with no voice set up, so that the line ends by itself. All
// buttons start locked, the lesson opens the skill button alone, and the attack button follows a
// short while after the command.
TEST_F(BattleHudCommandInputPresenter, TheTutorialLessonUnlocksItsButtonAndLightsTheAttackButtonAfterTheCommand) {
  auto m = std::make_shared<UnitModel>();
  m->UnitId = 1;
  m->Hp = 1000;
  // Puts the skill in slot 3, the first after attack, charge and guard; that is the button this
  // lesson opens.
  m->ActiveSkills.push_back(std::make_shared<LudraUnitActiveSkillModel>(1, EnemySingle, 1, 0, 0));
  auto first = PlayerBattleDataModel::Create(true, true, false, "A", m, nullptr, 0, 0, {});
  first->SetCurrentMp(10);
  Make(InGameMode::Single, true, {first, Unit(2)});
  Show();
  auto* v = p->View();
  auto* group = p->commandButtonGroupPresenter;
  // Has to come before the lesson, as it locks the buttons that the lesson then opens one by one.
  p->StartCoroutine(p->TutorialCommonEumerator());
  EXPECT_FALSE(v->AttackButton->interactable());
  EXPECT_EQ(v->AttackButtonLightKind(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(group->commandButtonArray[i]->view->Button->interactable()) << i;  // 4, 5 hidden

  auto lesson = p->StartCoroutine(p->TutorialWave2Eumerator());
  // Character in (0.2 s), a second's wait, the darkening (0.2 s), the balloon (0.2 s), then out.
  Seconds(1.3);
  EXPECT_FALSE(group->commandButtonArray[3]->view->Button->interactable()) << "still speaking";
  Seconds(0.8);
  EXPECT_TRUE(group->commandButtonArray[3]->view->Button->interactable());
  // The other buttons stay locked, so the player can choose nothing but the lesson's skill.
  EXPECT_FALSE(group->commandButtonArray[0]->view->Button->interactable());
  EXPECT_FALSE(v->blockingButton->gameObject()->activeSelf()) << "the line has ended";
  // The lesson's command, tapped: the attack button lights 0.3 s later.
  ASSERT_TRUE(engine::InputSimulator::Tap(group->commandButtonArray[3]->view->Button->gameObject()));
  Frames(2);
  ASSERT_EQ(Registered(first), enemy->UniqueUnitId());
  EXPECT_FALSE(v->AttackButton->interactable());
  // With the two frames above this is about 0.23 s after the tap, still under the 0.3 s delay; the
  // 0.15 s below takes it to about 0.38 s and past it.
  Seconds(0.2);
  EXPECT_FALSE(v->AttackButton->interactable());
  Seconds(0.15);
  EXPECT_TRUE(v->AttackButton->interactable());
  EXPECT_EQ(v->AttackButtonLightKind(), 1);
  EXPECT_TRUE(group->view->IsHighLighting());
  EXPECT_FALSE(lesson.IsRunning());
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// A lesson's line is a voice of ten seconds: the player's tap on the darkened layer stops it, and
// the lesson goes on at once instead of waiting for the line's end.
TEST_F(BattleHudCommandInputPresenter, ATapStopsTheTutorialLineAndTheLessonGoesOn) {
  const std::string dir = world_->dataDir();
  // The sound system's own folder differs from the one the cue sheet is written to, so the sheet
  // is found through the resolver set below.
  sdk::sound::SoundSystem::SetFolder(dir + "/app");
  const std::string key = "sound/voice/tutorial/voice_tutorial";
  // Opening a file for writing does not create its folders, so they are made first.
  std::filesystem::create_directories(std::filesystem::path(dir + "/dl/" + key).parent_path());
  // The length of 10000 is the ten seconds of the line, far longer than the test waits, so the
  // line cannot end by itself before the tap.
  sdk::sound::WriteCueSheetFile(dir + "/dl/" + key + ".acb", {{"voice_tutorial_002", 10000, 48000, false}});
  std::ofstream(dir + "/dl/" + key + ".awb") << "stream";
  // The folder name is captured by value because the resolver is stored outside the test body and
  // may be called after dir is gone.
  Sound::CueSheetRegistrar::LocalFilePathResolver() = [dir](const std::string& k) -> std::optional<std::string> {
    return dir + "/dl/" + k;
  };
  // Maps the cue to its sheet. This must be done before the lesson asks for the cue, or there
  // would be no voice to stop.
  LudraSoundManager::Instance()->SetCueSheetDictionary(
      LudraSoundManager::ParseCueSheetTable("voice_tutorial,voice_tutorial_002\n"));

  auto m = std::make_shared<UnitModel>();
  m->UnitId = 1;
  m->Hp = 1000;
  m->ActiveSkills.push_back(std::make_shared<LudraUnitActiveSkillModel>(1, EnemySingle, 1, 0, 0));
  auto first = PlayerBattleDataModel::Create(true, true, false, "A", m, nullptr, 0, 0, {});
  first->SetCurrentMp(10);
  Make(InGameMode::Single, true, {first, Unit(2)});
  Show();
  auto* v = p->View();
  auto* skill = p->commandButtonGroupPresenter->commandButtonArray[3]->view->Button;
  p->StartCoroutine(p->TutorialCommonEumerator());
  auto lesson = p->StartCoroutine(p->TutorialWave2Eumerator());
  // Character in (0.2 s), a second's wait, the darkening (0.2 s): the line starts.
  Seconds(1.5);
  ASSERT_FALSE(LudraSoundManager::Instance()->Core().VoiceSourceList().empty()) << "the lesson's line plays";
  // 3.5 s in all. Without a voice the same lesson has opened its button by 2.1 s, so a layer that
  // is still up shows that the voice is holding it.
  Seconds(2);
  EXPECT_TRUE(v->blockingButton->gameObject()->activeSelf()) << "still speaking after 3.5 s";
  EXPECT_FALSE(skill->interactable());

  ASSERT_TRUE(engine::InputSimulator::Tap(v->blockingButton->gameObject()));
  // One frame is enough: the tap ends the wait itself and not just the sound.
  Frames(1);
  EXPECT_FALSE(v->blockingButton->gameObject()->activeSelf()) << "the tap ended the line";
  // The balloon and the darkening go (0.2 s), then the lesson's button opens.
  Seconds(0.3);
  EXPECT_TRUE(skill->interactable());
  // The button being open does not finish the lesson; it runs on until the skill has been
  // registered.
  EXPECT_TRUE(lesson.IsRunning()) << "the lesson now waits for its command";
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// The tree dump names the screen's phase, its unit and the attack button's glow, and for each
// command button its command, whether the command can be used and whether the button takes taps.
TEST_F(BattleHudCommandInputPresenter, TheTreeDumpShowsThePhaseTheUnitAndEachButton) {
  auto m = std::make_shared<UnitModel>();
  m->UnitId = 1;
  m->Hp = 1000;
  m->ActiveSkills.push_back(std::make_shared<LudraUnitActiveSkillModel>(1, EnemySingle, 1, 0, 0));
  auto first = PlayerBattleDataModel::Create(true, true, false, "A", m, nullptr, 0, 0, {});
  first->SetCurrentMp(1);  // the skill costs 2
  Make(InGameMode::Single, false, {first, Unit(2)});
  // Takes a fresh dump at each call, so the phase can be compared before and after the screen is
  // shown.
  auto dump = [this] {
    std::ostringstream out;
    engine::DumpUiTree(out, p->gameObject());
    return out.str();
  };
  // The space after idle is part of the match, so a longer phase name would not pass.
  EXPECT_NE(dump().find("CommandInput(phase=idle "), std::string::npos) << "not shown yet";
  Show();
  // The faint glow is kind 1, which the dump prints as light=1.
  p->StartAttackButtonLightThin();
  const std::string shown = dump();
  EXPECT_NE(shown.find("CommandInput(phase=selecting unit=" + first->UniqueUnitId() + " light=1)"), std::string::npos) << shown;
  // With 1 MP the three plain commands stay available, while skill 60 at a cost of 2 does not. For
  // the skill just the availability is matched, as its text stops before the interactable part.
  for (const char* line :
       {"CommandButton(command=attack available=1 interactable=1)", "CommandButton(command=charge available=1 interactable=1)",
        "CommandButton(command=guard available=1 interactable=1)", "CommandButton(command=skill:60 available=0"})
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
  EXPECT_NE(shown.find("SpCommandButton(command="), std::string::npos);
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// One turn of a solo battle played on the command screen by taps, as a player plays it: the first
// unit's enemy skill held for its detail (no command), its ally skill cancelled on the darkened
// layer and then aimed at the third unit from the list; an enemy tapped as the second unit's
// attack target; a figure tap back to the first unit and one to the third again; the third unit's
// overdrive; the attack button. The battle fights exactly those commands; the next turn opens
// with plain attacks as defaults and the faint glow.
TEST_F(BattleHudCommandInputPresenter, AWholeTurnPlayedByTapsIsTheTurnTheBattleFights) {
  // Builds an own unit with full battle values, since this turn is really fought. Speed rises with
  // the id and the 5000 HP are the same for all three; skills and overdrive are given just where
  // the turn needs them.
  auto member = [](int32_t id, std::vector<int32_t> skills, bool overdrive) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = 5000;
    m->Offense = 100;
    m->Defense = 200;
    m->Speed = 100 + id;
    m->HateLimit = 100;
    m->OverdriveLevel = 1;
    m->CharacterId = 10 + id;
    m->VariationId = 100 + id;
    for (int32_t skill : skills) m->ActiveSkills.push_back(std::make_shared<LudraUnitActiveSkillModel>(id, skill, 1, 0, 0));
    if (overdrive) m->UnitOverDriveModel = std::make_shared<LudraUnitOverdriveModel>(id, OverdriveSkill, 1);
    return PlayerBattleDataModel::Create(true, true, false, "A", m, nullptr, 0, 0, {});
  };
  auto a = member(1, {EnemySingle, AllySingle}, false), b = member(2, {}, false), c = member(3, {}, true);
  // Enough for the 2 MP skill, and for the third unit exactly the 100 SP an overdrive needs.
  a->SetCurrentMp(10);
  c->SetCurrentSp(100);
  auto battle = std::make_shared<InGameBattleModel>();
  battle->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(InGameCommandInputModel::PlayerUnitList{a, b, c});
  // One wave of two enemies, so that tapping the second one changes the target away from the
  // first.
  battle->Waves = {{{{1, 1, 1, 0, 0}, {1, 2, 1, 0, 0}}}};
  InGameSeams seams = RecordingInGameSeams(std::make_shared<SeamRecorder>());
  // The table wraps the recording HUD and then takes its place in the seams, so it has to be made
  // from the old value before the assignment below.
  auto table = std::make_shared<InGameHudSequenceTable>(seams.Hud);
  seams.Hud = table;
  // Stores the battle's own screen in p, so the fixture's helpers work on it although Make was not
  // called.
  p = CreateBattleHudPresenters({canvas->transform(), canvas->transform()}, *battle, table.get()).CommandInput;
  ASSERT_NE(p, nullptr);
  InGameCommandWaitBehaviour* wait = nullptr;
  // Keeps hold of the command wait for the unit taps below and then passes it on to the table as
  // the battle expects. The battle is captured as a plain pointer because it owns this function: a
  // shared pointer would form a cycle and neither would be freed.
  battle->Seams.PlayerInput = [table, &wait, m = battle.get()](InGameCommandWaitBehaviour& w) {
    wait = &w;
    table->TakeCommandWait(w, *m);
  };
  auto* progress = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
  InGameSoloBattle::Initialize(progress, seams, battle);
  // Taps and holds then do not advance the world by themselves, so the test decides how many
  // frames follow each one.
  engine::InputSimulator::SetAutoRun(false);
  InGameSoloBattle::Start(progress);

  // The screen takes taps once it has faded in and no switch or list is under way.
  auto idle = [&] {
    auto* v = p->View();
    // The wait is tested first: until the battle has asked for input there is no command wait to
    // work with.
    return wait && !p->IsSwitchAnimationPlaying && !p->IsShowingTargetSelectUi() && v->canvasGroup->alpha() >= 1.0f &&
           v->canvasGroup->blocksRaycasts() && p->commandButtonGroupPresenter->view->canvasGroup->blocksRaycasts();
  };
  auto until = [&](const std::function<bool()>& done) {
    // Gives up after 1200 frames, 20 s of game time, so that a stuck battle fails the check and
    // does not hang the test.
    for (int i = 0; i < 1200 && !done(); ++i) world_->Tick(1.0 / 60);
    return done();
  };
  // The three frames first are needed: right after a tap the screen still looks idle, and checking
  // at once would succeed before the tap was handled.
  auto settled = [&] {
    Frames(3);
    return until(idle);
  };
  ASSERT_TRUE(until(idle)) << "the first command wait shows the screen";
  // Made when the screen bound to the battle's command input.
  auto* group = p->commandButtonGroupPresenter;
  // Looked up at each call. Slots 0 to 2 are attack, charge and guard, and slots 3 and 4 hold the
  // unit's two skills.
  auto button = [&](int slot) { return group->commandButtonArray[slot]->view->Button->gameObject(); };
  auto current = [&] { return battle->CommandInput->CurrentUnit(); };
  ASSERT_EQ(current(), a);
  ASSERT_TRUE(group->commandButtonArray[3]->CommandData() && group->commandButtonArray[4]->CommandData());
  ASSERT_EQ(group->commandButtonArray[3]->CommandData()->SkillData->Id(), EnemySingle);
  ASSERT_EQ(group->commandButtonArray[4]->CommandData()->SkillData->Id(), AllySingle);

  // Held: the skill's detail shows after the long press, and the release chooses nothing.
  auto* detail = p->skillDetailPresenter->view->canvasGroup;
  engine::InputSimulator::Hold(button(3), 0.8f);
  // At 0.7 s the 0.8 s hold is still on; the 0.5 s that follow include the release and the
  // detail's fade-out.
  Seconds(0.7);
  EXPECT_GT(detail->alpha(), 0.9f) << "the detail is up while the skill is held";
  Seconds(0.5);
  EXPECT_EQ(detail->alpha(), 0.0f);
  // The release after a long press must not count as a click, or holding a skill to read it would
  // also choose it.
  EXPECT_EQ(Registered(a), "unregistered");

  // The ally skill: its list, cancelled beside it, then the third unit's cell.
  engine::InputSimulator::Tap(button(4));
  Seconds(0.6);
  ASSERT_TRUE(p->IsShowingTargetSelectUi());
  engine::InputSimulator::Tap(100, 1000);
  Seconds(0.5);
  EXPECT_FALSE(p->IsShowingTargetSelectUi());
  EXPECT_EQ(Registered(a), "unregistered") << "a cancelled list registers nothing";
  // Waits for the list to close fully, because a tap during the closing could land on the blocking
  // layer.
  ASSERT_TRUE(settled());
  engine::InputSimulator::Tap(button(4));
  Seconds(0.6);
  ASSERT_EQ(p->targetSelectPresenter->CellList().size(), 3u);
  // The third cell is the third unit: all three are alive and the acting unit is listed too.
  engine::InputSimulator::Tap(p->targetSelectPresenter->CellList()[2]->gameObject());
  ASSERT_TRUE(settled());
  EXPECT_EQ(Registered(a), c->UniqueUnitId());
  ASSERT_EQ(current(), b) << "on to the next unit without a command";

  // The second enemy tapped, then the attack: aimed at that enemy.
  ASSERT_EQ(battle->CurrentWaveEnemyBattleModelList.size(), 2u);
  // Taken from the running battle, as the enemy made by Make does not exist in this test.
  const UnitPtr target = battle->CurrentWaveEnemyBattleModelList[1];
  // The wait's unit-tap handler alone (here and below): no 3D field stands under the HUD in this
  // test, so there is no figure to touch.
  wait->OnUnitTapped(target);
  // Lets the cursor move to the tapped enemy before the attack reads its target from it.
  Frames(2);
  engine::InputSimulator::Tap(button(0));
  ASSERT_TRUE(settled());
  EXPECT_EQ(Registered(b), target->UniqueUnitId());
  ASSERT_EQ(current(), c);

  // A figure tap switches back to the first unit (its command kept), another on to the third.
  wait->OnUnitTapped(a);
  ASSERT_TRUE(settled());
  EXPECT_EQ(current(), a);
  // Going back to a unit only shows it again; its registered command and target have to stay as
  // they were.
  EXPECT_EQ(Registered(a), c->UniqueUnitId());
  wait->OnUnitTapped(c);
  ASSERT_TRUE(settled());
  ASSERT_EQ(current(), c);

  // The overdrive at 100 SP, then the attack button decides the turn.
  engine::InputSimulator::Tap(group->spCommandButtonPresenter->view->Button->gameObject());
  Frames(3);
  // Nothing was tapped for this unit: the cursor is still on the second enemy from the attack
  // before.
  EXPECT_EQ(Registered(c), target->UniqueUnitId());
  engine::InputSimulator::Tap(p->View()->AttackButton->gameObject());
  ASSERT_TRUE(until([&] { return battle->Turns.size() == 1; })) << "the turn is fought";

  // Turns the record of the fought turn into one readable line for each own unit, so a mismatch
  // shows the command and its target in plain text.
  std::map<std::string, std::string> fought;
  for (const auto& r : battle->Turns[0].Record.OneCommandResultDataList) {
    const auto& cmd = r->CommandData;
    // Leaves out the enemies' actions and results without a command or a unit.
    if (!cmd || !cmd->BattleData || !cmd->BattleData->CastToPlayer()) continue;
    std::string what = cmd->CommandType == CommandTypeEnum::Skill       ? "skill " + std::to_string(cmd->SkillData->Id())
                       : cmd->CommandType == CommandTypeEnum::Overdrive ? "overdrive " + std::to_string(cmd->SkillData->Id())
                       : cmd->Mode == CommandMode::Attack               ? std::string("attack")
                                                                        : std::string("other");
    fought[cmd->BattleData->UniqueUnitId()] =
        what + " -> " + (cmd->SelectedTargetBattleData ? cmd->SelectedTargetBattleData->UniqueUnitId() : "none");
  }
  const std::map<std::string, std::string> chosen = {
      {a->UniqueUnitId(), "skill " + std::to_string(AllySingle) + " -> " + c->UniqueUnitId()},
      {b->UniqueUnitId(), "attack -> " + target->UniqueUnitId()},
      {c->UniqueUnitId(), "overdrive " + std::to_string(OverdriveSkill) + " -> " + target->UniqueUnitId()},
  };
  // Comparing whole maps also catches an own unit that did not act, which a check unit by unit
  // could miss.
  EXPECT_EQ(fought, chosen);

  // The next turn: plain attacks as defaults, nothing chosen yet, the faint glow.
  ASSERT_TRUE(until([&] { return battle->CurrentTurn == 2 && idle(); }));
  // The defaults sit in the previous-command list, apart from the current one, so a new turn still
  // counts every unit as without a command.
  EXPECT_TRUE(battle->CommandInput->CurrentCommandList()->empty());
  std::map<std::string, std::string> defaults;
  // The skill and the overdrive of the last turn must have become plain attacks here, not been
  // carried over.
  for (const auto& d : *battle->CommandInput->PrevCommandList())
    if (d->BattleData && d->BattleData->CastToPlayer())
      defaults[d->BattleData->UniqueUnitId()] =
          d->CommandType == CommandTypeEnum::Normal && d->Mode == CommandMode::Attack ? "attack" : "other";
  EXPECT_EQ(defaults, (std::map<std::string, std::string>{
                          {a->UniqueUnitId(), "attack"}, {b->UniqueUnitId(), "attack"}, {c->UniqueUnitId(), "attack"}}));
  EXPECT_EQ(p->View()->AttackButtonLightKind(), 1);
  // The switch is static, so it is set back for the tests that follow.
  engine::InputSimulator::SetAutoRun(true);
  // Destroyed at once and not at the end of a frame, so the battle's coroutines stop before the
  // local variables that its input function refers to go out of scope.
  engine::Object::DestroyImmediate(progress->gameObject());
}

}  // namespace
}  // namespace Ludra
