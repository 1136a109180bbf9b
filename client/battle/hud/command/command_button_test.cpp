// The command panel: what each slot shows for a unit, the grey tints, the SP button's light, the
// long press by a held touch and the press feedback.
#include <gtest/gtest.h>

#include "client/battle/hud/command/battle_hud_command_templates.h"
#include "client/battle/hud/command/in_game_command_button.h"
#include "client/battle/hud/command/in_game_command_button_group.h"
#include "client/battle/hud/unit/testing/hud_unit_test_util.h"
#include "client/battle/rules/testing/battle_master.h"
#include "client/data/user/battle_unit_models.h"
#include "client/data/user/skill_models.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

using namespace battle_testing;
using engine::InputFrame;
using engine::InputSimulator;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

// The id of the one overdrive in the test's master data; the detail row below spells the same
// number as text.
constexpr int32_t Overdrive = 70;

// Puts a real command panel over small master tables: three skills and one overdrive. Every
// select, long-press start and long-press end is logged as a word and a command name in `events`,
// so tests can check the order and number of calls as well as their targets.
class BattleHudCommandButton : public BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    damages.push_back({{"parameter_id", "2"},
                       {"target_id", "0"},
                       {"target", "1"},
                       {"range", "0"},
                       {"genre", "2"},
                       {"hit_rate", "10000"},
                       {"hit_number", "1"}});
    for (int32_t id : {60, 61, 62}) {
      // The cost is the id less 57, so S60, S61 and S62 cost 3, 4 and 5 MP. Only S60 has a
      // reading.
      actives.push_back({{"skill_id", S(id)}, {"name", "S" + S(id)}, {"ruby", id == 60 ? "R" : ""}, {"cost", S(id - 57)}});
      AddDetail({id, id, 2, 100});
    }
    extra.push_back(TableOf<MasterOverdrive>({{{"overdrive_id", S(Overdrive)}, {"name", "Burst"}}}));
    extra.push_back(TableOf<MasterOverdriveDetail>({{{"manage_id", "70"}, {"overdrive_id", "70"}, {"effect_id", "2"}}}));
    // The rows have to be in place before this call, which installs the tables that the units and
    // the panel look up.
    InstallBattleMaster();
    RegisterBattleHudCommandTemplates();
    canvas = engine::testing::MakeCanvas("Canvas");
    auto* root = engine::InstantiateTemplate(BattleHudCommandTemplates::CommandButtonGroup, canvas->transform());
    group = root->GetComponent<InGameCommandButtonGroupPresenter>();
    group->Initialize();
    testing::GiveTextsAFont(root);
    group->OnAnyCommandSelectedListener = [this](const CommandPtr& c) { events.push_back("select " + Name(c)); };
    group->OnAnyCommandLongTapStartListener = [this](const CommandPtr& c) { events.push_back("start " + Name(c)); };
    group->OnAnyCommandLongTapEndListener = [this](const CommandPtr& c) { events.push_back("end " + Name(c)); };
    world_->Tick(1.0 / 60);
  }
  void TearDown() override {
    // Auto-run and the time scale are static, so they are put back for the next test, including
    // after a test that failed half-way.
    InputSimulator::SetAutoRun(true);
    engine::Time::SetTimeScale(1);
    BattleMasterFixture::TearDown();
  }
  // A null command logs as "none", while a command without a name logs as an empty string. That is
  // why the attack button's end appears as "end ".
  static std::string Name(const CommandPtr& c) { return c ? c->CommandName() : "none"; }
  // A unit with the given skills (of 60-62) and, when asked, the overdrive.
  std::shared_ptr<PlayerBattleDataModel> Unit(std::vector<int32_t> skills, bool overdrive, int32_t sp = 0) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = 1;
    m->Hp = 1000;
    for (int32_t id : skills) m->ActiveSkills.push_back(std::make_shared<LudraUnitActiveSkillModel>(1, id, 1, 0, 0));
    if (overdrive) m->UnitOverDriveModel = std::make_shared<LudraUnitOverdriveModel>(1, Overdrive, 1);
    auto u = PlayerBattleDataModel::Create(true, true, false, "A", m, nullptr, 0, 0, {});
    u->SetCurrentSp(sp);
    // 10 MP pays for any one of the three skills, so a skill turns grey only when a test lowers
    // the MP or adds another reason.
    u->SetCurrentMp(10);
    return u;
  }
  // Hands the panel a list holding just this unit, makes it the current one and fades the panel in
  // at once. The tick lets the new state settle before the checks.
  void Show(const std::shared_ptr<PlayerBattleDataModel>& u) {
    group->SetUnitList({u});
    group->SetCurrentUnit(u);
    group->StartCoroutine(group->FadeInEnumerator(0));
    world_->Tick(1.0 / 60);
  }
  InGameCommandButtonPresenter* Slot(int i) const { return group->commandButtonArray[i]; }
  // Counts any tint other than plain white as grey, so the tests do not depend on the exact shade.
  static bool Gray(const InGameCommandButtonPresenter* b) { return b->view->background->color() != engine::Color{1, 1, 1, 1}; }
  Vector2 Centre(const engine::Component* c) const {
    Vector2 p;
    InputSimulator::ScreenPointOf(c->gameObject(), p);
    return p;
  }
  // Queues one frame holding a single touch, then ticks once to play it. One call is thus one
  // frame of 1/60 s, which is what the hold times below are counted in.
  void TouchFrame(TouchPhase phase, Vector2 at) {
    InputFrame f;
    Touch t;
    t.position = at;
    t.phase = phase;
    f.touches.push_back(t);
    InputSimulator::Queue(f);
    world_->Tick(1.0 / 60);
  }
  // Holds at `at` for about `seconds` (frames of 1/60 s).
  void HoldAt(Vector2 at, double seconds, bool begin) {
    // The Began frame comes on top of the held ones: 0.3 s with `begin` is 1 + 18 = 19 frames,
    // about 0.32 s.
    if (begin) TouchFrame(TouchPhase::Began, at);
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) TouchFrame(TouchPhase::Stationary, at);
  }

  engine::Canvas* canvas = nullptr;
  InGameCommandButtonGroupPresenter* group = nullptr;
  std::vector<std::string> events;
};

TEST_F(BattleHudCommandButton, TheMpAreaShowsTheCostAsAGaugeOrAll) {
  auto* v = Slot(0)->view;
  struct Case {
    int32_t mp;
    bool area, gauge;
    float width;
    std::string text;
  };
  // The gauge is 12 wide for each MP, so 3 gives 36 and 7 gives 84. A cost of 10 swaps the gauge
  // for "ALL", and 0 hides the whole area.
  for (const Case& c : {Case{3, true, true, 36, "3"}, Case{10, true, false, 0, "ALL"}, Case{0, false, false, 0, ""},
                        Case{7, true, true, 84, "7"}}) {
    SCOPED_TRACE(c.mp);
    v->SetMp(c.mp);
    EXPECT_EQ(v->rectTransformMpRoot->gameObject()->activeSelf(), c.area);
    // With the area hidden, what its gauge and text hold does not matter.
    if (!c.area) continue;
    EXPECT_EQ(v->mpGauge->gameObject()->activeSelf(), c.gauge);
    if (c.gauge) {
      EXPECT_FLOAT_EQ(v->mpGauge->gameObject()->rectTransform()->sizeDelta().x, c.width);
    }
    EXPECT_EQ(v->mpText->text(), c.text);
  }
  // A skill's name sits at 0 under a reading and at 6 without; other commands keep their place.
  auto y = [&] { return v->commandNameText->gameObject()->rectTransform()->anchoredPosition().y; };
  v->SetCommandNameRuby("R", true);
  EXPECT_EQ(y(), 0.0f);
  EXPECT_TRUE(v->commandNameRubyText->gameObject()->activeSelf());
  v->SetCommandNameRuby("", true);
  EXPECT_EQ(y(), 6.0f);
  EXPECT_FALSE(v->commandNameRubyText->gameObject()->activeSelf());
  v->SetCommandNameRuby("", false);
  EXPECT_EQ(y(), 6.0f);
}

TEST_F(BattleHudCommandButton, EachSlotShowsTheUnitsCommandsAndTheirAvailability) {
  // Two skills, no overdrive: slot 5 and the SP button hidden and empty.
  auto u = Unit({60, 61}, false);
  Show(u);
  EXPECT_EQ(Slot(0)->CommandData()->Mode, CommandMode::Attack);
  EXPECT_EQ(Slot(1)->CommandData()->Mode, CommandMode::Charge);
  EXPECT_EQ(Slot(2)->CommandData()->Mode, CommandMode::Guard);
  EXPECT_EQ(Name(Slot(3)->CommandData()), "S60");
  EXPECT_EQ(Name(Slot(4)->CommandData()), "S61");
  // Skills fill slots 3 to 5 in order, so a unit with two leaves the last one without a command.
  EXPECT_FALSE(Slot(5)->gameObject()->activeSelf());
  EXPECT_EQ(Slot(5)->CommandData(), nullptr);
  EXPECT_FALSE(group->spCommandButtonPresenter->gameObject()->activeSelf());
  EXPECT_EQ(group->spCommandButtonPresenter->CommandData(), nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Gray(Slot(i))) << i;
  EXPECT_EQ(Slot(3)->view->mpText->text(), "3");

  // Too little MP greys a skill; an uncontrollable unit greys every normal command.
  u->SetCurrentMp(3);
  // 3 MP would still pay for S60 but not for S61, which costs 4. The sleep is what greys the other
  // slots, attack, charge and guard included.
  u->StatusDataGroup.Add2TurnAbnormal(SkillEnum::AbnormalType::Sleep);
  // The same unit is set again so that the panel works out the availability anew from its changed
  // MP and status.
  group->SetCurrentUnit(u);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Gray(Slot(i))) << i;
  EXPECT_TRUE(Slot(3)->view->Button->interactable()) << "outside the tutorial a grey button still takes taps";

  // The SP button: grey and unlit below 100 SP or sealed, lit and normal otherwise.
  struct Case {
    int32_t sp;
    bool sealed, lit;
  };
  // 99 and 100 sit on either side of the threshold; the third case has enough SP and is held back
  // by the seal alone.
  for (const Case& c : {Case{99, false, false}, Case{100, false, true}, Case{100, true, false}}) {
    // Gives 990, 1000 and 1001, so the two cases with 100 SP can be told apart in a failure.
    SCOPED_TRACE(c.sp * 10 + c.sealed);
    auto o = Unit({}, true, c.sp);
    if (c.sealed) o->StatusDataGroup.Add2TurnAbnormal(SkillEnum::AbnormalType::Sealed);
    Show(o);
    auto* sp = group->spCommandButtonPresenter;
    EXPECT_TRUE(sp->gameObject()->activeSelf());
    EXPECT_EQ(sp->CommandData()->CommandType, CommandTypeEnum::Overdrive);
    EXPECT_EQ(sp->view->IsLightPlaying(), c.lit);
    EXPECT_EQ(sp->view->background->color() == engine::Color(1, 1, 1, 1), c.lit);
  }
}

TEST_F(BattleHudCommandButton, TheTutorialLocksThePanelAndALessonUnlocksOneButton) {
  // The mode is set before the unit is shown. The unit could afford everything (10 MP, 150 SP), so
  // the grey slots below come from the tutorial lock.
  group->SetTutorialMode(true);
  Show(Unit({60, 61, 62}, true, 150));
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(Gray(Slot(i))) << i;
    EXPECT_FALSE(Slot(i)->view->Button->interactable()) << i;
  }
  EXPECT_FALSE(group->spCommandButtonPresenter->view->Button->interactable());
  EXPECT_FALSE(group->view->IsHighLighting());
  group->EnableSkill1CommandButton();
  EXPECT_TRUE(Slot(3)->view->Button->interactable());
  // The lesson frees exactly one slot; the others stay locked.
  for (int i : {0, 1, 2, 4, 5}) EXPECT_FALSE(Slot(i)->view->Button->interactable()) << i;
  EXPECT_TRUE(group->view->IsHighLighting());
  auto* light = group->view->tutorialLight;
  EXPECT_FLOAT_EQ(light->transform()->localScale().x, 0.85f);
  // The light grows to 1.2 times its base scale while fading, linearly over 1 s.
  for (int i = 0; i < 30; ++i) world_->Tick(1.0 / 60);
  // 30 ticks are 0.5 s, half of the 1 s run: the scale is half-way from 1 to 1.2 times 0.85, about
  // 0.935, and the alpha has dropped from 1 to 0.5.
  EXPECT_NEAR(light->transform()->localScale().x, 0.85f * 1.1f, 0.01f);
  EXPECT_NEAR(light->color().a, 0.5f, 0.02f);
  // A non-interactable button ignores presses in the tutorial.
  InputSimulator::Hold(Slot(0)->view->Button->gameObject(), 0.5f);
  // The hold lasts long enough for a press to shrink the button, so a scale of still 1 shows that
  // the press was ignored.
  EXPECT_EQ(Slot(0)->view->Button->transform()->localScale().x, 1.0f);
  EXPECT_TRUE(events.empty());
  // A new unit locks the panel again and stops the highlight.
  group->SetCurrentUnit(Unit({60}, false));
  EXPECT_FALSE(Slot(3)->view->Button->interactable());
  EXPECT_FALSE(group->view->IsHighLighting());
  EXPECT_EQ(light->color().a, 0.0f);
}

TEST_F(BattleHudCommandButton, TheSpButtonsLightPausesLongerAtLowerSpAndShowsTheLevel) {
  auto* sp = group->spCommandButtonPresenter;
  sp->Initialize();
  // One pass: fade in 1 s, hold 0.1 s, fade out 1 s, then the pause.
  struct Case {
    int32_t sp;
    double pause;
  };
  for (const Case& c : {Case{199, 2.0}, Case{200, 1.0}, Case{300, 0.5}}) {
    SCOPED_TRACE(c.sp);
    // The SP is passed straight in, so no unit has to be shown.
    sp->PlayLight(c.sp);
    sp->PlayLight(c.sp);  // again: still one loop
    // Fade in, hold and fade out take 1 + 0.1 + 1 s. With 199 SP the pause adds 2, which makes a
    // pass of 4.1 s.
    const double pass = 2.1 + c.pause;
    auto at = [&](double t) {
      // Moves on by `t` from wherever the last call stopped; adding 0.5 rounds to the nearest
      // whole frame.
      for (int i = 0; i < static_cast<int>(t * 60 + 0.5); ++i) world_->Tick(1.0 / 60);
    };
    at(0.5);
    EXPECT_NEAR(sp->view->backgroundLight->color().a, 0.2f, 0.02f);
    // Stops 0.1 s before the next pass. With 199 SP that is 4.0 s in, well after the fade-out
    // ended at 2.1 s.
    at(pass - 0.5 - 0.1);  // in the pause
    EXPECT_EQ(sp->view->backgroundLight->color().a, 0.0f);
    // The first 0.1 s uses up the pause, which leaves 0.5 s of fade-in, the same point as the
    // first check. A wrong pause or a second loop would shift this value.
    at(0.6);  // half-way into the next pass's fade-in
    EXPECT_NEAR(sp->view->backgroundLight->color().a, 0.2f, 0.03f);
    sp->StopLight();
    // Stopping puts the light's alpha and scale back at once, so the next case starts from the
    // same state.
    EXPECT_EQ(sp->view->frameLight->color().a, 0.0f);
    EXPECT_EQ(sp->view->frameLight->transform()->localScale().x, 1.0f);
  }
  // The text shows a level worked out from the points: 90 is still level 0, 100 is the first point
  // of level 1, and 175 is level 4.
  for (auto [points, text] : std::vector<std::pair<int32_t, std::string>>{{175, "Lv.4"}, {90, "Lv.0"}, {100, "Lv.1"}}) {
    sp->Model()->SetSplevel(points);
    EXPECT_EQ(sp->view->spLevelText->text(), text);
  }
}

TEST_F(BattleHudCommandButton, AHeldSkillAsksForItsDetailAndTheDetailFollowsTheFinger) {
  Show(Unit({60, 61}, false));
  // With auto-run off, the queued touches are played by the test's own ticks, so the length of a
  // press is an exact number of frames.
  InputSimulator::SetAutoRun(false);
  const Vector2 first = Centre(Slot(3)->view->Button), second = Centre(Slot(4)->view->Button);
  HoldAt(first, 0.3, true);
  EXPECT_TRUE(events.empty()) << "no detail before 0.38 s";
  EXPECT_FLOAT_EQ(Slot(3)->view->Button->transform()->localScale().x, 0.9f) << "pressed in 0.1 s";
  // Nine more frames make 28 in all, about 0.47 s, which is past the 0.38 s at which the detail is
  // asked for.
  HoldAt(first, 0.15, false);
  EXPECT_EQ(events, std::vector<std::string>{"start S60"});
  EXPECT_GT(Slot(3)->view->Button->transform()->localScale().x, 0.9f) << "released while the detail shows";
  // Sliding onto the second skill shows its detail.
  TouchFrame(TouchPhase::Moved, second);
  TouchFrame(TouchPhase::Stationary, second);
  EXPECT_EQ(events.back(), "start S61");
  TouchFrame(TouchPhase::Ended, second);
  world_->Tick(1.0 / 60);
  // Exactly three entries: two starts and one end. A tap raised on release would add a fourth.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2], "end S60") << "the end names the pressed button, and no tap follows";

  // The attack button's long press asks for no detail (its end is passed on, and the screen
  // ignores a normal command's); after a cancel the release raises nothing.
  events.clear();
  const Vector2 attack = Centre(Slot(0)->view->Button);
  // 31 frames, about 0.52 s, are long enough for a long press, so the missing "start" comes from
  // the command and not from a short hold.
  HoldAt(attack, 0.5, true);
  TouchFrame(TouchPhase::Ended, attack);
  EXPECT_EQ(events, std::vector<std::string>{"end "});
  events.clear();
  HoldAt(first, 0.5, true);
  // The cancel comes after the start was logged, so the release must add neither an end nor a
  // select.
  group->LongTapCancel();
  TouchFrame(TouchPhase::Ended, first);
  EXPECT_EQ(events, std::vector<std::string>{"start S60"});
}

TEST_F(BattleHudCommandButton, AnUnavailableButtonOnlyShrinksYetItsTapIsRaised) {
  auto u = Unit({62}, false);
  // S62 is the unit's only skill and so sits in slot 3; 1 MP leaves it grey.
  u->SetCurrentMp(1);  // the skill costs 5
  Show(u);
  ASSERT_TRUE(Gray(Slot(3)));
  // The tint is kept so that the checks during and after the press can show that the feedback
  // never changed it.
  const auto grey = Slot(3)->view->background->color();
  InputSimulator::SetAutoRun(false);
  const Vector2 at = Centre(Slot(3)->view->Button);
  // 13 frames, about 0.22 s: time enough for the button to shrink to 0.9, yet short of a long
  // press, so the release counts as a tap.
  HoldAt(at, 0.2, true);
  EXPECT_FLOAT_EQ(Slot(3)->view->Button->transform()->localScale().x, 0.9f);
  EXPECT_EQ(Slot(3)->view->background->color(), grey);
  TouchFrame(TouchPhase::Ended, at);
  // Ten frames give the button time to grow back to full size before its scale is checked.
  for (int i = 0; i < 10; ++i) world_->Tick(1.0 / 60);
  EXPECT_EQ(Slot(3)->view->Button->transform()->localScale().x, 1.0f);
  EXPECT_EQ(Slot(3)->view->background->color(), grey);
  // The panel raises the tap although the unit cannot pay, so whoever listens has to check the
  // command before acting on it.
  EXPECT_EQ(events, std::vector<std::string>{"select S62"});
}

}  // namespace
}  // namespace Ludra
