// The story's 2D characters: slots, draw order, grey-out and scale, silhouettes, lip sync, and
// their commands played through the block runner. Portraits are the portrait fixture's (a model
// with body_101 / body_102, eye_11 and mouth_11 / mouth_12), characters 3 and 25 of size class S.
#include <gtest/gtest.h>

#include "client/story/testing/story_stage_test_fixture.h"
#include "engine/particles/particles.h"
#include "engine/render/renderers.h"

namespace Zel::Adventure {
namespace {
using Ludra::StoryScriptBuilder;
using RowPtr = std::shared_ptr<Zel_AdventureUniversalData>;

class StoryCharacterTest : public testing::StoryStageFixture {
 protected:
  static RowPtr CharacterRow(int32_t index, std::initializer_list<std::pair<const char*, std::string>> more = {}) {
    std::vector<std::string> keys = {"Arg1", "Arg2", "Arg3"}, values = {"3", "1", std::to_string(index)};
    for (auto& [k, v] : more) {
      keys.emplace_back(k);
      values.push_back(v);
    }
    return std::make_shared<Zel_AdventureUniversalData>("row_1", keys, values);
  }
  static int32_t SortingOrder(LudraAdventureCubismCharacterView* v) {
    return v->CharacterCubismPresenter()->Model()->_sortingOrder.Value();
  }
  static float Scale(LudraAdventureCubismCharacterView* v) { return v->CharacterCubismPresenter()->Model()->_scale.Value(); }
  static engine::Color Tint(LudraAdventureCubismCharacterView* v) {
    return v->CharacterCubismPresenter()->View()->CubismModel()->Renderers().front()->color;
  }
};

TEST_F(StoryCharacterTest, OneCharacterTwiceIsTwoSlotsAndADeleteRenumbersTheRest) {
  LudraAdventureCubismCharacterView* first = LoadCharacter(3, 1, 0);
  LudraAdventureCubismCharacterView* second = LoadCharacter(3, 1, 1);
  ASSERT_EQ(Characters()->ViewDataList().size(), 2u);
  ASSERT_TRUE(first->CharacterCubismPresenter() && second->CharacterCubismPresenter());
  EXPECT_NE(first->CharacterCubismPresenter(), second->CharacterCubismPresenter());
  EXPECT_EQ(second->Model().Index(), 1);
  EXPECT_EQ(graphic->GetObjectByName("CH_3_1_1"), second);

  Characters()->RemoveCharacter(*CharacterRow(0));
  ASSERT_EQ(Characters()->ViewDataList().size(), 1u);
  EXPECT_EQ(Characters()->ViewDataList()[0].Key, "CH_3_1_1");
  EXPECT_EQ(second->Model().Index(), 0);
  EXPECT_EQ(graphic->GetObjectByName("CH_3_1_0"), nullptr);
  EXPECT_EQ(lines.back(), "see: character CH_3_1_0 gone");

  // Removal and emotions pass over a slot that does not exist; nothing is made for them.
  Characters()->RemoveCharacter(*CharacterRow(5));
  Characters()->RemoveEmotion(*CharacterRow(6));
  Characters()->AddEmotion(*CharacterRow(7, {{"Arg4", "3"}}));
  EXPECT_EQ(Characters()->ViewDataList().size(), 1u);

  // A new scene's set-up empties the stage.
  graphic->SetUp(player.get());
  EXPECT_EQ(graphic->GetObjectByName("CH_3_1_1"), nullptr);
}

TEST_F(StoryCharacterTest, DrawOrderFollowsPrioritySizeAndCreation) {
  LudraAdventureCubismCharacterView* a = LoadCharacter(3, 1, 0);
  LudraAdventureCubismCharacterView* b = LoadCharacter(3, 1, 1);
  EXPECT_EQ(SortingOrder(a), 10);
  EXPECT_EQ(SortingOrder(b), 11) << "equal priority and size: the later one in front";

  // The new size counts at once, before its tween has moved anything.
  auto scaleRow = CharacterRow(0, {{"Arg4", "120"}, {"Time", "1"}});
  engine::Steps scale = Characters()->SetScaleEnumerator(*scaleRow);
  EXPECT_EQ(SortingOrder(a), 11);
  EXPECT_EQ(SortingOrder(b), 10);
  EXPECT_GE(RunSteps(std::move(scale)), 0);

  // Front: one above the stage's highest priority, even for a character that already has it.
  a->Model().SetShowPriority(2);
  b->Model().SetShowPriority(2);
  Characters()->SetPriority(*CharacterRow(1, {{"Arg4", "front"}}));
  EXPECT_EQ(b->Model().ShowPriority(), 3);
  EXPECT_EQ(SortingOrder(b), 11);
  EXPECT_EQ(lines.back(), "see: character CH_3_1_1 front");
  // Another Arg4 only re-sorts.
  Characters()->SetPriority(*CharacterRow(0, {{"Arg4", "back"}}));
  EXPECT_EQ(a->Model().ShowPriority(), 2);

  // Emotions draw at 30, above the characters.
  const std::string key = Ludra::ResourcePathUtility::GetAdvEmotionPrefab(3);
  engine::Templates::Register(key, [] {
    engine::GameObject* go = engine::GameObject::Create("Mark");
    go->AddComponent<engine::ParticleSystem>();
    go->AddComponent<engine::MeshRenderer>();
    return go;
  });
  registered.push_back(key);
  a->CharacterCubismPresenter()->SetCharacterActive(true);
  Characters()->AddEmotion(*CharacterRow(0, {{"Arg4", "3"}}));
  Ludra::CharacterCubismView* view = a->CharacterCubismPresenter()->View();
  ASSERT_GE(StepUntil([&] { return view->EmotionObject() != nullptr; }, 60), 0);
  for (engine::Renderer* r : view->EmotionObject()->GetComponentsInChildren<engine::Renderer>(true))
    EXPECT_EQ(r->sortingOrder, 30);
}

TEST_F(StoryCharacterTest, GreyOutRunsItsWholeTimeAndEndsOnTheExactRate) {
  dt = 0.15;
  LudraAdventureCubismCharacterView* a = LoadCharacter(3, 1, 0);
  EXPECT_EQ(a->Model().ColorRate(), 0.5f) << "fresh: greyed";
  EXPECT_EQ(Tint(a), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(Scale(a), 1.0f);

  // "off" in 0.3 s: two frames of 0.15 s; half way the default out-quad ease stands at 0.75.
  auto offRow = CharacterRow(0, {{"Arg4", "off"}, {"Time", "0.3"}});
  engine::Steps off = Characters()->SetGrayoutEnumerator(*offRow);
  ASSERT_TRUE(off.MoveNext());
  world_->Tick(dt);
  ASSERT_TRUE(off.MoveNext());
  EXPECT_NEAR(a->Model().ColorRate(), 0.875f, 1e-4);
  world_->Tick(dt);
  EXPECT_FALSE(off.MoveNext());
  EXPECT_EQ(a->Model().ColorRate(), 1.0f);
  EXPECT_EQ(Tint(a), (engine::Color{1, 1, 1, 1}));

  struct Case {
    const char* what;
    const char* arg1;
    const char* arg4;
    const char* time;
    int frames;
    float rate;
  } cases[] = {
      {"on from full colour", "3", "on", "0.3", 2, 0.5f},
      {"on at 0.5 still runs its time", "3", "on", "0.6", 4, 0.5f},
      {"any other text restores", "3", "ON", "0.3", 2, 1.0f},
  };
  for (const Case& c : cases) {
    auto row = CharacterRow(0, {{"Arg4", c.arg4}, {"Time", c.time}});
    EXPECT_EQ(RunSteps(Characters()->SetGrayoutEnumerator(*row)), c.frames) << c.what;
    EXPECT_EQ(a->Model().ColorRate(), c.rate) << c.what;
  }

  // "all": every slot side by side, in the one time.
  LudraAdventureCubismCharacterView* b = LoadCharacter(3, 1, 1);
  auto all = Row({{"Arg1", "all"}, {"Arg4", "on"}, {"Time", "0.3"}});
  EXPECT_EQ(RunSteps(Characters()->SetGrayoutEnumerator(*all)), 2);
  EXPECT_EQ(a->Model().ColorRate(), 0.5f);
  EXPECT_EQ(b->Model().ColorRate(), 0.5f);
  graphic->SetUp(player.get());
  EXPECT_EQ(RunSteps(Characters()->SetGrayoutEnumerator(*all)), 0) << "no slots: at once";
}

TEST_F(StoryCharacterTest, ScaleWithTimeZeroArrivesAtTheNextTweenUpdate) {
  LudraAdventureCubismCharacterView* a = LoadCharacter(3, 1, 0);
  auto scaleRow = CharacterRow(0, {{"Arg4", "150"}, {"Time", "0"}});
  engine::Steps scale = Characters()->SetScaleEnumerator(*scaleRow);
  EXPECT_EQ(a->Model().ScalingPercent(), 150);
  EXPECT_EQ(Scale(a), 1.0f);
  EXPECT_EQ(RunSteps(std::move(scale)), 1);
  EXPECT_EQ(Scale(a), 1.5f);

  // A load of the same slot keeps its model, size and grey rate.
  Ludra::CharacterCubismPresenter* presenter = a->CharacterCubismPresenter();
  a->Model().SetColorRate(1.0f);
  EXPECT_EQ(LoadCharacter(3, 1, 0), a);
  EXPECT_EQ(a->CharacterCubismPresenter(), presenter);
  EXPECT_EQ(a->Model().ColorRate(), 1.0f);
  EXPECT_EQ(a->Model().ScalingPercent(), 150);

  // Not a number: a script error raised to the caller.
  EXPECT_THROW(RunSteps(Characters()->SetScaleEnumerator(*CharacterRow(0, {{"Arg4", "big"}, {"Time", "0"}}))), StoryScriptError);
}

TEST_F(StoryCharacterTest, SilhouetteColoursAndMiddleRates) {
  LudraAdventureCubismCharacterView* a = LoadCharacter(3, 1, 0);
  Characters()->SetSilhouetteColor(*CharacterRow(0, {{"Arg4", "10,20,30"}, {"Arg5", "255,128,0,x"}}));
  Ludra::CharacterCubismView* view = a->CharacterCubismPresenter()->View();
  engine::Material* image = view->SilhouetteImageMaterial();
  ASSERT_TRUE(image);
  const engine::Color top = image->GetColor(Ludra::CharacterCubismView::ColorTopName);
  const engine::Color bottom = image->GetColor(Ludra::CharacterCubismView::ColorMiddleBottomName);
  // Three numbers are no colour: black; a fourth part that does not read keeps the first three.
  EXPECT_EQ((engine::Vector3{top.r, top.g, top.b}), (engine::Vector3{0, 0, 0}));
  EXPECT_NEAR(bottom.r, 1, 1e-6);
  EXPECT_NEAR(bottom.g, 128 / 255.0f, 1e-6);
  EXPECT_EQ(bottom.b, 0);

  // Size class S: 0.84 and 0.37, moved and clamped to at most 1 and at least 0.
  Characters()->SetSilhouetteColorAddMiddleRate(*CharacterRow(0, {{"Arg4", "0.5"}, {"Arg5", "-0.5"}}));
  EXPECT_FLOAT_EQ(image->GetFloat(Ludra::CharacterCubismView::MiddleTopRateName), 1);
  EXPECT_FLOAT_EQ(image->GetFloat(Ludra::CharacterCubismView::MiddleBottomRateName), 0);
  Characters()->SetSilhouetteColorAddMiddleRate(*CharacterRow(0, {{"Arg4", "-0.04"}, {"Arg5", "0.03"}}));
  EXPECT_FLOAT_EQ(image->GetFloat(Ludra::CharacterCubismView::MiddleTopRateName), 0.80f);
  EXPECT_FLOAT_EQ(image->GetFloat(Ludra::CharacterCubismView::MiddleBottomRateName), 0.40f);
}

TEST_F(StoryCharacterTest, LipSyncReplaysTheCachedMouthAndClosesATalkingOne) {
  LudraAdventureCubismCharacterView* a = LoadCharacter(3, 1, 0);
  Ludra::CharacterCubismView* view = a->CharacterCubismPresenter()->View();
  auto mouthClip = [view] { return view->_multipleAnimationController->GetCurrentPlayableClip(2)->name(); };
  a->CharacterCubismPresenter()->SetCharacterActive(true);

  // The mouth command keeps its row; a page turn plays it again.
  StoryScriptBuilder script;
  script.Command("CubismCHMouthAnim", {{"Arg1", "3"}, {"Arg2", "1"}, {"Arg3", "0"}, {"Arg4", "12"}});
  PlayToEnd(script);
  ASSERT_TRUE(Characters()->CacheMouthData());
  EXPECT_EQ(mouthClip(), "mouth_12");
  Characters()->StopLipSynching();
  EXPECT_EQ(mouthClip(), "mouth_11") << "a talking clip falls back to its closed one";
  Characters()->StopLipSynching();
  EXPECT_EQ(mouthClip(), "mouth_11") << "a closed clip stays";
  Characters()->PlayMouthAnimationByCacheData();
  EXPECT_EQ(mouthClip(), "mouth_12");

  // The cache outlives a scene's set-up.
  graphic->SetUp(player.get());
  EXPECT_TRUE(Characters()->CacheMouthData());
}

TEST_F(StoryCharacterTest, TheSetUpListenerSeesThePreviousSceneFirst) {
  LoadCharacter(3, 1, 0);
  bool sawCharacter = false;
  Characters()->OnInitializeActionListener = [&] { sawCharacter = Characters()->GetCharacterCubismView(3) != nullptr; };
  graphic->SetUp(player.get());
  EXPECT_TRUE(sawCharacter);
  EXPECT_EQ(Characters()->GetCharacterCubismView(3), nullptr);
}

TEST_F(StoryCharacterTest, APrevPhaseLoadStandsBeforeItsBlocksMainPhase) {
  InstallPortrait(3, 1);
  // The visible row comes first, but its block runs the load's prev phase to its end first.
  StoryScriptBuilder script;
  script.Command("cubismchvisible", {{"Arg1", "3"}, {"Arg2", "1"}, {"Arg3", "0"}, {"Arg4", "on"}, {"Time", "0"}})
      .Command("CubismCHSilhouetteMiddleRate", {{"Arg1", "3"}, {"Arg2", "1"}, {"Arg3", "0"}, {"Arg4", "0"}, {"Arg5", "0"}})
      .Command("CubismCHLoad", {{"Arg1", "3"}, {"Arg2", "1"}, {"Arg3", "0"}, {"Position", "[0,0]"}});
  ASSERT_GE(PlayToEnd(script), 0);
  EXPECT_TRUE(problems.empty());
  LudraAdventureCubismCharacterView* a = Characters()->GetView("CH_3_1_0");
  ASSERT_TRUE(a && a->CharacterCubismPresenter());
  EXPECT_TRUE(a->CharacterCubismPresenter()->IsActive()) << "shown, lower-case keyword and all";
  EXPECT_EQ(lines.back(), "see: character CH_3_1_0 in");
}

TEST_F(StoryCharacterTest, BodyAnimationPauseTakesNumbersOnly) {
  LudraAdventureCubismCharacterView* a = LoadCharacter(3, 1, 0);
  a->CharacterCubismPresenter()->SetCharacterActive(true);
  const sdk::portrait::Model* model = a->CharacterCubismPresenter()->View()->CubismModel();
  auto body = [model] { return Ludra::portrait_testing::Parameter(model, "ParamBody"); };
  auto command = [](const char* keyword, const char* arg4) {
    StoryScriptBuilder s;
    s.Command(keyword, {{"Arg1", "3"}, {"Arg2", "1"}, {"Arg3", "0"}, {"Arg4", arg4}});
    return s;
  };
  PlayToEnd(command("CubismCHAnim", "101"));  // ParamBody 0 -> 10 over a second
  for (int i = 0; i < 3; ++i) Step();
  PlayToEnd(command("CubismCHAnimPause", "1"));
  const float paused = body();
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(body(), paused);

  // Not a number: a script error of the row (logged), the clip stays paused.
  world_->ClearLogs();
  PlayToEnd(command("CubismCHAnimPause", "yes"));
  EXPECT_TRUE(world_->LogContains("CubismCHAnimPause")) << "the row's error is logged";
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(body(), paused);

  PlayToEnd(command("CubismCHAnimPause", "0"));
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_GT(body(), paused) << "0 resumes";
}

TEST_F(StoryCharacterTest, ASlotWithoutAModelAnswersAtOnceAndLogsOnce) {
  auto row = CharacterRow(4, {{"Arg4", "on"}, {"Time", "1"}});
  EXPECT_EQ(RunSteps(Characters()->SetVisibleAsyncEnumerator(*row, true)), 0);
  EXPECT_EQ(RunSteps(Characters()->SetSilhouetteVisibleAsyncEnumerator(*row, true)), 0);
  EXPECT_EQ(RunSteps(Characters()->PlayBodyAnimationEnumerator(*CharacterRow(4, {{"Arg4", "101"}}), false)), 0);
  LudraAdventureCubismCharacterView* empty = Characters()->GetView("CH_3_1_4");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->CharacterCubismPresenter(), nullptr);
  EXPECT_EQ(std::count_if(world_->logs().begin(), world_->logs().end(),
                          [](const auto& l) { return l.text.find("CH_3_1_4 has no model") != std::string::npos; }),
            1);
  // Grey-out and scale write the display model only.
  EXPECT_EQ(RunSteps(Characters()->SetScaleEnumerator(*CharacterRow(4, {{"Arg4", "80"}, {"Time", "1"}}))), 0);
  EXPECT_EQ(empty->Model().ScalingPercent(), 80);
  RunSteps(Characters()->SetGrayoutEnumerator(*CharacterRow(4, {{"Arg4", "off"}, {"Time", "0"}})));
  EXPECT_EQ(empty->Model().ColorRate(), 1.0f);
}

// A load whose portrait pack is missing (logged by the portrait runtime) leaves a slot without a
// model: its fade answers at once and no "in" is reported for a character nobody sees.
TEST_F(StoryCharacterTest, ALoadWithoutItsPackLeavesASlotWithoutAModel) {
  auto row = Row({{"Arg1", "77"}, {"Arg2", "1"}, {"Arg3", "0"}, {"Arg4", "on"}, {"Time", "1"}});
  RunSteps(Characters()->Load(*row));
  LudraAdventureCubismCharacterView* view = Characters()->GetCharacter(*row);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->CharacterCubismPresenter(), nullptr);
  EXPECT_EQ(RunSteps(Characters()->SetVisibleAsyncEnumerator(*row, true)), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "see: character CH_77_1_0 in"), 0);
}

}  // namespace
}  // namespace Zel::Adventure
