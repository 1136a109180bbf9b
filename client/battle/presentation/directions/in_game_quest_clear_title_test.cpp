/*
 * Steps the battle result's presentation parts through a simulated engine world and checks what
 * they show, play, log and report. Each fixture has its world or master data in place before a
 * test makes objects, and time moves only when a test ticks the world. The clear title and stage
 * fail suites take the frame rate as their parameter, so their time checks allow a margin of two
 * frames. The mission and level-up tests check models against master rows, without running a
 * coroutine.
 */
#include <gtest/gtest.h>

#include "client/battle/presentation/directions/in_game_quest_clear_title.h"
#include "client/battle/presentation/directions/in_game_quest_mission_model.h"
#include "client/battle/presentation/directions/in_game_result_slider.h"
#include "client/battle/presentation/directions/in_game_result_tween_factory.h"
#include "client/battle/presentation/directions/in_game_stage_fail.h"
#include "client/battle/rules/battle_unit.h"
#include "client/battle/rules/testing/battle_master.h"
#include "client/data/master/tables/skill_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/time.h"

namespace Ludra {
namespace {

// The parameter is the frame rate, so Dt is 1/60 or 1/30 s. The title is instantiated from its
// registered template, so the tests also depend on the template's references being remapped to the
// new instance.
class BattlePresentationResult : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    world_ = std::make_unique<engine::TestWorld>();
    RegisterInGameQuestClearTitleTemplate();
    title_ =
        engine::InstantiateTemplate(InGameQuestClearTitleTemplate::TemplatePath)->GetComponent<InGameQuestClearTitlePresenter>();
    title_->Initialize();
    view_ = title_->_view.get();
    // The template sets no add-colour material, and without one InitializeShow makes no copy and
    // TitleMaterial() stays null.
    view_->_addColorMaterial = std::make_shared<engine::Material>(nullptr);
    // The record is kept by the class, not by a fixture, so a jingle from an earlier test would
    // otherwise be counted here.
    LudraSoundManager::ClearRecordedSystemSe();
  }
  double Dt() const { return 1.0 / GetParam(); }
  float Frame() const { return static_cast<float>(Dt()); }
  // Runs `steps` on the title, calling `each` after every frame with the seconds since the start.
  void Run(engine::Steps steps, const std::function<void(float)>& each = {}) {
    const float start = engine::Time::time();
    engine::Coroutine c = title_->StartCoroutine(std::move(steps));
    // The cap of 600 frames, 10 s at 60 fps and 20 s at 30 fps, turns a coroutine that never ends
    // into a failed check instead of a hang. The frame in which the coroutine ends still reaches
    // `each`.
    for (int i = 0; i < 600 && c.IsRunning(); ++i) {
      world_->Tick(Dt());
      if (each) each(engine::Time::time() - start);
    }
    // A fatal assertion leaves only this helper; the calling test goes on with its own checks.
    ASSERT_FALSE(c.IsRunning());
  }
  size_t ClearSounds(bool withFinish) const {
    size_t n = 0;
    // Adds 1 for each matching record. One jingle played with a callback gives 1 for
    // ClearSounds(true) and 0 for ClearSounds(false).
    for (const auto& r : LudraSoundManager::RecordedSystemSe())
      n += r.se == SeDefine::System::QuestClear && r.hasFinish == withFinish;
    return n;
  }

  std::unique_ptr<engine::TestWorld> world_;
  InGameQuestClearTitlePresenter* title_ = nullptr;
  InGameQuestClearTitleView* view_ = nullptr;
};

TEST_P(BattlePresentationResult, TheClearTitleFlashesInBeforeTheDarkenedBackground) {
  EXPECT_EQ(view_->_clearTitleGroup->alpha(), 0);
  EXPECT_EQ(view_->_background->alpha(), 0);
  // -1 means not seen yet. If the event never comes, the value stays -1 and the lower-bound checks
  // below fail.
  float backgroundMovedAt = -1, effectsGoneAt = -1;
  Run(title_->ShowEnumerator(true), [&](float t) {
    // Checked after every frame, the first included: the title group appears at once and only the
    // flash is animated.
    EXPECT_EQ(view_->_clearTitleGroup->alpha(), 1);
    if (backgroundMovedAt < 0 && view_->_background->alpha() > 0) backgroundMovedAt = t;
    if (effectsGoneAt < 0 && !view_->_effectRootObj->activeSelf()) effectsGoneAt = t;
  });
  // The background may not move before 0.25 s, and has to by about 0.283 s at 60 fps or 0.317 s at
  // 30 fps.
  EXPECT_GE(backgroundMovedAt, InGameQuestClearTitleView::ShowBackgroundWaitTime);
  EXPECT_LE(backgroundMovedAt, InGameQuestClearTitleView::ShowBackgroundWaitTime + 2 * Frame());
  EXPECT_NEAR(view_->_background->alpha(), 0.8f, 1e-5f);
  EXPECT_GE(effectsGoneAt, InGameQuestClearTitleView::ShowTitleTime);
  // The white flash has faded to the added black, the line shrunk away, the point gone.
  ASSERT_TRUE(view_->TitleMaterial());
  EXPECT_NE(view_->TitleMaterial(), view_->_addColorMaterial) << "the title's own copy";
  const engine::Color c = view_->TitleMaterial()->GetColor(InGameQuestClearTitleView::ColorProperty);
  EXPECT_NEAR(c.r, 0, 1e-5f);
  EXPECT_NEAR(c.a, 1, 1e-5f);
  EXPECT_NEAR(view_->_effectLineImage->transform()->localScale().y, 0, 1e-5f);
  EXPECT_NEAR(view_->_effectPointImage->color().a, 0, 1e-5f);
  EXPECT_EQ(ClearSounds(true), 1u) << "the jingle, which starts the result music when it ends";

  const float start = engine::Time::time();
  bool titleGoneAtOnce = false;
  Run(title_->HideEnumerator(), [&](float) {
    if (!titleGoneAtOnce) titleGoneAtOnce = view_->_clearTitleGroup->alpha() == 0;
  });
  EXPECT_TRUE(titleGoneAtOnce);
  EXPECT_EQ(view_->_background->alpha(), 0);
  // The hide lasts just the background's 0.2 s, so the title's half must add no time of its own.
  EXPECT_NEAR(engine::Time::time() - start, InGameQuestClearTitleView::BackgroundAnimationTime, 2 * Frame());
}

TEST_P(BattlePresentationResult, ALostWorldRaidShowsTheTitleWithoutTheJingle) {
  Run(title_->ShowEnumerator(false));
  // Both counts are needed: a jingle played without its callback would show up only in the second.
  EXPECT_EQ(ClearSounds(true) + ClearSounds(false), 0u);
  EXPECT_EQ(view_->_clearTitleGroup->alpha(), 1);
}

TEST_P(BattlePresentationResult, AFailedTitleImageIsReportedOnceSoTheResultsGoOn) {
  EXPECT_FALSE(title_->IsReadyShowClearTitle());
  EXPECT_FALSE(title_->IsClearTitleLoadFailed()) << "nothing asked for yet";
  // Starts as true so that the check below passes only if the callback really delivered false.
  bool answered = false, arrived = true;
  view_->_questClearImage->LoadAsset("ui/result/no_such_title", "no_such_title", "", [&](bool ok) {
    answered = true;
    arrived = ok;
  });
  EXPECT_FALSE(title_->IsClearTitleLoadFailed()) << "still loading";
  // Waits for the load's answer, for at most 300 frames; the assertion after it tells a timeout
  // from a failed load.
  for (int i = 0; i < 300 && !answered; ++i) world_->Tick(Dt());
  ASSERT_TRUE(answered);
  EXPECT_FALSE(arrived);
  EXPECT_FALSE(title_->IsReadyShowClearTitle());
  EXPECT_TRUE(title_->IsClearTitleLoadFailed());
  // Asked again on purpose: the answer must stay true while the log count below stays at one.
  EXPECT_TRUE(title_->IsClearTitleLoadFailed());
  size_t lines = 0;
  for (const auto& l : world_->logs()) lines += l.text.find("the clear title image did not load") != std::string::npos;
  EXPECT_EQ(lines, 1u);
}

// Runs each test above at both rates. At 30 fps the 0.25 s wait is 7.5 frames, so it ends between
// two ticks, which the two-frame margins absorb.
INSTANTIATE_TEST_SUITE_P(Fps, BattlePresentationResult, ::testing::Values(60, 30));

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// Needs only the world and the registered templates; each test makes its own panel, with or
// without a parent.
class BattlePresentationResultStageFail : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    world_ = std::make_unique<engine::TestWorld>();
    RegisterInGameStageFailTemplates();
  }
  double Dt() const { return 1.0 / GetParam(); }
  // The button's click raised alone: the panel stands on no canvas, and its fade is stepped frame
  // by frame at several frame rates, which a tap's own frames would shift.
  void RaiseClick(InGameStageFailPresenter* panel) {
    engine::PointerEventData e;
    panel->_view->Button->OnPointerClick(e);
  }
  std::unique_ptr<engine::TestWorld> world_;
};

TEST_P(BattlePresentationResultStageFail, OnlyATapAfterTheFadeInIsReported) {
  // Both ways of creating the panel must behave alike; the trace tells which one a failure belongs
  // to.
  for (bool raid : {false, true}) {
    SCOPED_TRACE(raid);
    engine::GameObject* parent = engine::GameObject::CreateUI("StageFailUiRoot");
    auto* panel = raid ? InGameStageFailPresenter::CreateRaidEscape(parent->transform())
                       : InGameStageFailPresenter::Create(parent->transform());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->transform()->parent(), parent->transform());
    EXPECT_EQ(panel->gameObject()->name(), raid ? "InGameStageRaidEscape" : "InGameStageFail");
    EXPECT_EQ(panel->_view->_gameoverImage->color().a, 0);
    int taps = 0;
    panel->OnTappedListener = [&taps] { ++taps; };
    engine::Coroutine show = panel->StartCoroutine(panel->ShowEnumerator());
    const float start = engine::Time::time();
    // One frame puts the fade-in under way, so the click lands while it is running.
    world_->Tick(Dt());
    RaiseClick(panel);
    EXPECT_EQ(taps, 0) << "a tap during the fade-in does nothing";
    while (show.IsRunning()) world_->Tick(Dt());
    EXPECT_NEAR(engine::Time::time() - start, InGameStageFailView::ShowSeconds, 2 * Dt());
    EXPECT_EQ(panel->_view->_background->color().a, 1);
    // The count is 1 and not 2: the early tap was dropped, not kept until the fade ended.
    RaiseClick(panel);
    EXPECT_EQ(taps, 1);
  }
}

TEST_P(BattlePresentationResultStageFail, ASecondCloseEndsAtOnceAndTheFirstCompletes) {
  auto* panel = InGameStageFailPresenter::Create(nullptr);
  engine::Coroutine show = panel->StartCoroutine(panel->ShowEnumerator());
  world_->Tick(Dt());
  // Closing starts after a single frame of the show, so it also has to cope with a fade-in that
  // has not finished.
  engine::Coroutine first = panel->StartCoroutine(panel->CloseEnumerator());
  world_->Tick(Dt());
  engine::Coroutine second = panel->StartCoroutine(panel->CloseEnumerator());
  world_->Tick(Dt());
  EXPECT_FALSE(second.IsRunning());
  // The second call ended, yet the panel is still closing: it must not clear the state the first
  // close is using.
  EXPECT_TRUE(panel->IsClosing());
  // The first close has already run for two frames here, so only an upper bound on the remaining
  // time can be checked.
  const float start = engine::Time::time();
  for (int i = 0; i < 200 && panel->IsClosing(); ++i) world_->Tick(Dt());
  EXPECT_LE(engine::Time::time() - start, InGameStageFailView::CloseSeconds + 2 * Dt());
  EXPECT_EQ(panel->_view->_gameoverImage->color().a, 0);
  EXPECT_FALSE(panel->_view->_tapText->gameObject()->activeSelf());
  // Closed: a tap no longer reaches the owner.
  int taps = 0;
  // The listener is set after closing, so a count of 0 means the panel itself holds the tap back,
  // not that nobody was listening.
  panel->OnTappedListener = [&taps] { ++taps; };
  RaiseClick(panel);
  EXPECT_EQ(taps, 0);
}

INSTANTIATE_TEST_SUITE_P(Fps, BattlePresentationResultStageFail, ::testing::Values(60, 30));

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// The group starts one reference width to the right and fully transparent. Its y of 5 is there to
// show that the slide moves x alone.
class BattlePresentationResultTweens : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<engine::TestWorld>();
    engine::GameObject* go = engine::GameObject::CreateUI("MissionGroup");
    group_ = go->AddComponent<engine::CanvasGroup>();
    group_->SetAlpha(0);
    go->transform()->SetLocalPosition({InGameResultTweenFactory::ReferenceScreenWidth, 5, 0});
  }
  engine::Transform* T() { return group_->transform(); }
  std::unique_ptr<engine::TestWorld> world_;
  engine::CanvasGroup* group_ = nullptr;
};

TEST_F(BattlePresentationResultTweens, AGroupSlidesInFadingFromTheFirstAlphaAndLeavesToZero) {
  auto show = InGameResultTweenFactory::CreateInGameShowSequence(T(), group_, 0);
  world_->Tick(1.0 / 60);
  // SetUp left the alpha at 0, so reaching 0.3 within one frame means the tween jumps to its first
  // alpha instead of climbing from 0.
  EXPECT_GE(group_->alpha(), 0.3f) << "the fade starts from the first alpha";
  world_->Ticks(30);
  // After 1 + 30 frames the group is about half way, give or take 30 units; after 40 more it has
  // arrived.
  EXPECT_NEAR(T()->localPosition().x, InGameResultTweenFactory::ReferenceScreenWidth / 2, 30);
  world_->Ticks(40);
  EXPECT_NEAR(T()->localPosition().x, 0, 1e-3f);
  EXPECT_NEAR(T()->localPosition().y, 5, 1e-5f);
  EXPECT_NEAR(group_->alpha(), 1, 1e-5f);

  auto hide = InGameResultTweenFactory::CreateInGameHideSequence(T(), group_);
  world_->Ticks(70);
  // It leaves on the side opposite to the one it came from, so x ends at minus the reference
  // width.
  EXPECT_NEAR(T()->localPosition().x, -InGameResultTweenFactory::ReferenceScreenWidth, 1e-3f);
  EXPECT_EQ(group_->alpha(), 0) << "the fade stops at the first alpha, then the group is cleared";
}

TEST_F(BattlePresentationResultTweens, ASkippedShowLeavesTheGroupInPlaceAndVisible) {
  // The target of 120 differs from the other test's 0, so the end position has to come from the
  // argument.
  auto show = InGameResultTweenFactory::CreateInGameShowSequence(T(), group_, 120);
  world_->Tick(1.0 / 60);
  // Kill(true) completes the tween before ending it. After one frame the group is still far from
  // its target, so the values below can only come from that completion.
  show.Kill(true);
  EXPECT_NEAR(T()->localPosition().x, 120, 1e-3f);
  EXPECT_NEAR(group_->alpha(), 1, 1e-5f);
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// An episode with fixed answers. The tests vary only the evaluation ids and their clear flags, two
// lists matched by index; the remaining overrides return plain constants.
class MissionEpisode : public EpisodeInfoModelBase {
 public:
  MissionEpisode(std::vector<int32_t> ids, std::vector<bool> cleared) : ids_(std::move(ids)), cleared_(std::move(cleared)) {}
  std::string Title() const override { return "E"; }
  EpisodeType Type() const override { return EpisodeType{}; }
  int32_t EpisodeId() const override { return 1; }
  std::vector<int32_t> EvaluationIdList() const override { return ids_; }
  std::vector<bool> EvaluationIdClearFlgList() const override { return cleared_; }
  std::shared_ptr<RewardInfoModel> EvaluationRewardInfoModel() const override {
    // The 10 is the item id that the box check reads back.
    return std::make_shared<RewardInfoModel>(3, 10, 1);
  }
  // Inside the class the method's name hides the type of the same name, so the type has to be
  // qualified.
  Ludra::QuestStatus QuestStatus() const override { return Ludra::QuestStatus::None; }
  int32_t EnemyManageId() const override { return 1; }
  int32_t RecommendedLevel() const override { return 1; }
  int32_t ConsumeStamina() const override { return 0; }
  bool IsInfo() const override { return true; }
  bool IsClear() const override { return false; }

 private:
  std::vector<int32_t> ids_;
  std::vector<bool> cleared_;
};

class BattlePresentationResultMissions : public battle_testing::BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    // The ids match those given to MissionEpisode, and the descriptions become the mission texts.
    // The rows are added before InstallBattleMaster so that it can include them.
    extra.push_back(battle_testing::TableOf<MasterEvaluation>({{{"evaluation_id", "1"}, {"description", "Clear it"}},
                                                               {{"evaluation_id", "2"}, {"description", "Within 5 turns"}},
                                                               {{"evaluation_id", "3"}, {"description", "Nobody falls"}}}));
    InstallBattleMaster();
  }
};

TEST_F(BattlePresentationResultMissions, StarsLightInOrderAndTheBoxFollowsTheSet) {
  using S = InGameQuestMissionGroupModel::ClearStatusType;
  using Box = InGameQuestMissionGroupModel::BoxStep;
  struct Case {
    std::vector<bool> before, after;
    std::vector<S> statuses;
    std::vector<std::pair<size_t, bool>> lit;  // mission index, last-clear sound
    S box;
    Box boxStep;
  };
  // A mission clear only in `after` is CurrentClear and gets a star step; one clear in both is
  // AlreadyClear and gets none. In the second case only index 2 is new, and since it completes the
  // set its step carries the last-clear sound and the box opens. In the third a mission is still
  // open, so the box stays unopened, and in the fourth all were clear before, so the box has no
  // step.
  const std::vector<Case> cases = {
      {{false, false, false},
       {true, true, true},
       {S::CurrentClear, S::CurrentClear, S::CurrentClear},
       {{0, false}, {1, false}, {2, true}},
       S::CurrentClear,
       Box::Open},
      {{true, true, false},
       {true, true, true},
       {S::AlreadyClear, S::AlreadyClear, S::CurrentClear},
       {{2, true}},
       S::CurrentClear,
       Box::Open},
      {{true, true, false}, {true, true, false}, {S::AlreadyClear, S::AlreadyClear, S::NotClear}, {}, S::NotClear, Box::Unopen},
      {{true, true, true},
       {true, true, true},
       {S::AlreadyClear, S::AlreadyClear, S::AlreadyClear},
       {},
       S::AlreadyClear,
       Box::None},
  };
  for (const Case& c : cases) {
    // Both episodes list the same ids, so their flags compare mission by mission.
    MissionEpisode before({1, 2, 3}, c.before), after({1, 2, 3}, c.after);
    InGameQuestMissionGroupModel model;
    model.SetMission(&before, &after, false);
    ASSERT_EQ(model.MissionDataList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(model.MissionDataList[i].ClearStatus, c.statuses[i]) << i;
    // Index 1 holds evaluation id 2, whose row has this description.
    EXPECT_EQ(model.MissionDataList[1].MissionText, "Within 5 turns");
    std::vector<std::pair<size_t, bool>> lit;
    for (const auto& s : model.ClearSteps()) lit.emplace_back(s.MissionIndex, s.IsLastClear);
    EXPECT_EQ(lit, c.lit);
    EXPECT_EQ(model.Box.ClearStatus, c.box);
    EXPECT_EQ(model.BoxClearStep(), c.boxStep);
    // Stops here when the reward is missing, as the next line dereferences it.
    ASSERT_TRUE(model.Box.Reward);
    EXPECT_EQ(model.Box.Reward->ItemId, 10);
  }
}

TEST_F(BattlePresentationResultMissions, AWorldRaidHasNoMissionsAndExtraMissionsMakeNoRow) {
  MissionEpisode before({1, 2}, {false, false});
  InGameQuestMissionGroupModel model;
  // The last argument marks a world raid. The episode does have two missions and a reward, so the
  // empty results come from that flag.
  model.SetMission(&before, &before, true);
  EXPECT_TRUE(model.MissionDataList.empty());
  EXPECT_FALSE(model.Box.Reward);
  EXPECT_EQ(model.GetTreasureBoxlClearStatus(), InGameQuestMissionGroupModel::ClearStatusType::AlreadyClear) << "no missions";
  // The row count is the smaller of missions and slots: 4 missions in 3 slots give 3 and a log
  // line, 2 in 3 give 2.
  EXPECT_EQ(InGameQuestMissionGroupModel::RowCount(4, 3), 3u);
  EXPECT_TRUE(Logged("4 missions for 3 slots"));
  EXPECT_EQ(InGameQuestMissionGroupModel::RowCount(2, 3), 2u);
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

TEST_F(BattlePresentationResultMissions, TheLevelUpRowsShowTheFirstAndLastLevelsValues) {
  // The fixture's master has no player levels: a missing row shows 0, logged.
  auto rows = PlayerLevelUpParameters::Rows(3, 7);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].NameKey, "MaxStamina");
  EXPECT_EQ(rows[1].NameKey, "HaveEquipmentLimit");
  EXPECT_EQ(rows[1].LocalY, -30);
  EXPECT_EQ(rows[0].Before + rows[0].After, 0);
  EXPECT_TRUE(Logged("no player level row for level 3"));
  EXPECT_TRUE(Logged("no player level row for level 7"));
}

// The world is a direct member, so it exists before the test body creates its first object and
// outlives the body's locals.
class BattlePresentationResultSlider : public ::testing::Test {
 protected:
  engine::TestWorld world_;
};

TEST_F(BattlePresentationResultSlider, EveryValueIsReportedAndTheEndOnce) {
  engine::GameObject* go = engine::GameObject::CreateUI("Slider");
  auto* slider = go->AddComponent<engine::Slider>();
  auto* result = go->AddComponent<InGameResultSlider>();
  result->_slider = slider;
  std::vector<float> seen;
  int ended = 0;
  // The callbacks hold references to `seen` and `ended`, so the coroutine has to finish inside
  // this test; the loop gives it 60 frames, or 1 s.
  engine::Coroutine c = result->StartCoroutine(result->StartSliderValueUpEnumerator(
      0.2f, 0.8f, [&seen](float v) { seen.push_back(v); },
      [&ended, slider] {
        ++ended;
        // Checked inside the callback, because the slider must already stand at its end value when
        // the end is reported.
        EXPECT_NEAR(slider->value(), 0.8f, 1e-6f);
      }));
  for (int i = 0; i < 60 && c.IsRunning(); ++i) world_.Tick(1.0 / 60);
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(ended, 1);
  // Half a second at 60 fps is 30 frames; asking for 25 leaves room for a few at the start and
  // end.
  ASSERT_GE(seen.size(), 25u);  // about one per frame over 0.5 s
  // Equal neighbours are allowed, a step back is not.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  // The last report has to be the end value itself, not the last step short of it.
  EXPECT_NEAR(seen.back(), 0.8f, 1e-6f);
  EXPECT_NEAR(slider->value(), 0.8f, 1e-6f);
}

}  // namespace
}  // namespace Ludra
