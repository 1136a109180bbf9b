// The start effect: which images it asks for, and that it ends (and the slot change effect goes
// on) only once the animator has played its end state through.
#include "client/features/investigation/investigation_start_effect.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/investigation/investigation_detail_view.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

using engine::AnimatorController;
using engine::AnimatorLayerData;
using engine::AnimatorStateData;

// An animator whose only state, "End", plays once in 0.5 s.
engine::Animator* InvestigationEffectAnimator(engine::GameObject* g) {
  auto controller = std::make_shared<AnimatorController>();
  AnimatorLayerData layer;
  AnimatorStateData end;
  end.name = "End";
  end.length = 0.5f;
  layer.states = {end};
  controller->layers = {layer};
  auto* animator = g->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  return animator;
}

TEST(InvestigationStartEffectTest, InvestigationStartImagesByPartySize) {
  struct Case {
    std::vector<int32_t> ids;
    bool medium;
  } cases[] = {{{11}, false}, {{11, 12}, false}, {{11, 12, 13}, true}, {{11, 12, 13, 14}, true}};
  for (const auto& c : cases) {
    const auto paths = InvestigationStartEffect::ImagePaths(c.ids);
    ASSERT_EQ(paths.size(), c.ids.size());
    for (size_t i = 0; i < paths.size(); ++i)
      EXPECT_EQ(paths[i],
                c.medium ? ResourcePathUtility::GetCharacterImageM(c.ids[i]) : ResourcePathUtility::GetCharacterImage(c.ids[i]))
          << c.ids.size();
  }
}

TEST(InvestigationStartEffectTest, InvestigationEffectsEndOnlyAfterTheEndStatePlayedThrough) {
  engine::TestWorld world;
  engine::GameObject* g = engine::GameObject::Create("StartEffect");
  auto* effect = g->AddComponent<InvestigationStartEffect>();
  effect->_root = engine::GameObject::Create("Root");
  for (int i = 0; i < 4; ++i) effect->_placeRoots.push_back(engine::GameObject::Create("Place" + std::to_string(i)));
  effect->_endStateName = "End";
  effect->_animator = InvestigationEffectAnimator(g);
  int completed = 0;
  world.Tick(0.1);
  effect->StartEffect({11, 12, 13}, [&] { ++completed; });
  world.Ticks(2, 0.1);
  EXPECT_TRUE(effect->_root->activeSelf());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(effect->_placeRoots[i]->activeSelf(), i < 3) << i;
  EXPECT_EQ(effect->LoadedImages().size(), 3u);
  EXPECT_EQ(completed, 0) << "0.2 s of 0.5 s";
  world.Ticks(6, 0.1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(effect->_root->activeSelf());
  for (auto& p : effect->_placeRoots) EXPECT_FALSE(p->activeSelf());
  // A second start plays the effect through again, not at once from where the first one ended.
  effect->StartEffect({11}, [&] { ++completed; });
  world.Ticks(2, 0.1);
  EXPECT_EQ(completed, 1) << "0.2 s of the second run";
  world.Ticks(6, 0.1);
  EXPECT_EQ(completed, 2);

  // A slot's change with the effect: the effect first, then the fades around the redraw.
  InvestigationDetailView* detail = BuildInvestigationDetailView(nullptr, 1);
  InvestigationListScrollViewCellData cell;
  cell.StateType = InvestigationStateType::Before;
  detail->SetupData(cell);
  InvestigationDetailViewStateBase* view = detail->CurrentView();
  view->_effectObject = engine::GameObject::Create("Effect", view->transform());
  view->_effectAnimator = InvestigationEffectAnimator(view->_effectObject.get());
  view->_endAnimationStateName = "End";
  std::vector<std::string> order;
  world.Tick(0.1);
  detail->UpdateViewState([&] { order.push_back("before"); }, [&] { order.push_back("change"); }, detail, true);
  world.Ticks(3, 0.1);
  EXPECT_TRUE(order.empty()) << "the effect still plays";
  EXPECT_TRUE(view->_effectObject->activeSelf());
  world.Ticks(20, 0.1);
  EXPECT_EQ(order, (std::vector<std::string>{"before", "change"}));
  EXPECT_FALSE(view->_effectObject->activeSelf());
  EXPECT_FLOAT_EQ(view->_canvasGroup->alpha(), 1.f);
}

// A view without its still image cannot slide: it says so and ends, so that its caller goes on.
class InvestigationStartViewTest : public master_testing::MasterFixture {};

TEST_F(InvestigationStartViewTest, InvestigationStartViewWithoutItsImageEndsWithAnError) {
  engine::TestWorld& world = *world_;
  Install({master_testing::TableOf<MasterUnit>({{{"unit_id", "101"}, {"variation_id", "11"}}})});
  engine::GameObject* g = engine::GameObject::Create("StartEffectView");
  auto* view = g->AddComponent<InvestigationStartEffectView>();
  int ended = 0;
  view->Setup(101, [&] { ++ended; });
  EXPECT_FALSE(g->activeSelf());
  view->StartAnimation();
  EXPECT_TRUE(g->activeSelf());
  EXPECT_EQ(ended, 1);
  bool named = false;
  for (const auto& line : world.logs())
    if (line.type == engine::LogType::Error && line.text.find("StartEffectView") != std::string::npos &&
        line.text.find("still image") != std::string::npos)
      named = true;
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace Ludra
