// The guide over the menus: which guide a step selects, how its entries advance (past the end,
// read-once entries, taps while the balloon fades in), and the calls the screens make through
// the tutorial state's guide hooks.
#include "client/features/tutorial/tutorial_game_manager.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

class TutorialGuideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No character image is on the asset server: the balloon still shows once the fetch ends.
    logic = std::make_shared<Zel::ResourceControl::testing::FixtureLogic>(world.dataDir() + "/res");
    Zel::ResourceControl::Zel_ResourceManager::Instance()->Initialize(logic);
    InstallTutorialGuide();
    world.Tick();
  }
  void TearDown() override {
    TutorialStateHelper::Guide() = {};
    Zel::Common::Zel_SingletonBehaviourBase::RemoveAllSingleton();
  }
  // The manager set up and started for `step`.
  TutorialGameManager* Started(int32_t step) {
    TutorialStateHelper::GuideInit(step);
    TutorialStateHelper::GuideStart();
    world.Tick();
    return TutorialGameManager::Exist() ? TutorialGameManager::Instance() : nullptr;
  }
  // The index of the one entry shown, -1 for none (-2 when more than one shows).
  static int32_t Shown(TutorialGameStepPresenter* p) {
    int32_t shown = -1;
    for (size_t i = 0; i < p->stepObjList.size(); ++i)
      if (p->stepObjList[i]->gameObject()->activeSelf()) shown = shown == -1 ? static_cast<int32_t>(i) : -2;
    return shown;
  }

  Zel::UI::testing::GameWorld world;
  std::shared_ptr<Zel::ResourceControl::testing::FixtureLogic> logic;
};

TEST_F(TutorialGuideTest, EachStepStartsItsOwnGuideAndOtherStepsDoNothing) {
  struct Case {
    int32_t step;
    bool gacha, party;
  } cases[] = {{900, true, false}, {910, false, true}, {800, false, false}, {990, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    TutorialGameManager* m = Started(c.step);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->currentTutorialStep, c.step);
    EXPECT_EQ(m->view->retryGachaRoot->activeSelf(), c.gacha);
    EXPECT_EQ(m->view->partyFormationRoot->activeSelf(), c.party);
    EXPECT_EQ(Shown(m->view->retryGachaStep.get()), c.gacha ? 0 : -1);
    EXPECT_EQ(Shown(m->view->partyFormationStep.get()), c.party ? 0 : -1);
    if (!c.gacha && !c.party) {
      // Nothing to act on: every call leaves both guides as they are.
      TutorialStateHelper::GuideNext();
      TutorialStateHelper::GuideNext(2);
      TutorialStateHelper::GuideEvent();
      EXPECT_EQ(Shown(m->view->retryGachaStep.get()), -1);
      EXPECT_EQ(Shown(m->view->partyFormationStep.get()), -1);
      EXPECT_EQ(m->SelectedPresenter(), nullptr);
    }
    Zel::Common::Zel_SingletonBehaviourBase::RemoveAllSingleton();
    world.Tick();
  }
}

TEST_F(TutorialGuideTest, EntriesAdvanceHideOnLeavingAndShowNothingPastTheEnd) {
  TutorialGameManager* m = Started(910);
  ASSERT_NE(m, nullptr);
  auto* guide = m->view->partyFormationStep.get();
  const auto count = static_cast<int32_t>(guide->stepObjList.size());
  ASSERT_EQ(count, 6);
  // The player leaves home for the character top: the entry hides; arriving shows the next.
  TutorialStateHelper::GuideEvent();
  EXPECT_EQ(Shown(guide), -1);
  TutorialStateHelper::GuideNext();
  EXPECT_EQ(Shown(guide), 1);
  // From an entry: the one after it shows.
  TutorialStateHelper::GuideNext(3);
  EXPECT_EQ(Shown(guide), 4);
  TutorialStateHelper::GuideNext();
  EXPECT_EQ(Shown(guide), 5);
  // Past the last: it hides and nothing more shows.
  TutorialStateHelper::GuideNext();
  EXPECT_EQ(Shown(guide), -1);
  EXPECT_EQ(guide->step, count);
  TutorialStateHelper::GuideNext();
  EXPECT_EQ(Shown(guide), -1);
}

TEST_F(TutorialGuideTest, AReadOnceEntryIsPassedOverWhenReachedAgain) {
  TutorialGameManager* m = Started(900);
  ASSERT_NE(m, nullptr);
  auto* guide = m->view->retryGachaStep.get();
  ASSERT_TRUE(guide->stepObjList[4]->isOneReadSkip);
  ASSERT_FALSE(guide->stepObjList[3]->isOneReadSkip);
  // A long press on a result icon shows the details entry once…
  TutorialStateHelper::GuideNext(3);
  EXPECT_EQ(Shown(guide), 4);
  EXPECT_TRUE(guide->stepObjList[4]->isAlreadyRead);
  // …and reached again from the same place, the entry after it shows.
  TutorialStateHelper::GuideNext(3);
  EXPECT_EQ(Shown(guide), 5);
  // An entry that is not read-once shows every time.
  TutorialStateHelper::GuideNext(2);
  EXPECT_EQ(Shown(guide), 3);
  TutorialStateHelper::GuideNext(2);
  EXPECT_EQ(Shown(guide), 3);
}

TEST_F(TutorialGuideTest, ABalloonTapAdvancesOnlyOnceTheBalloonHasFadedIn) {
  TutorialGameManager* m = Started(910);
  ASSERT_NE(m, nullptr);
  auto* guide = m->view->partyFormationStep.get();
  TutorialStateHelper::GuideNext(4);  // the last entry: a tap there goes on and home
  ASSERT_EQ(Shown(guide), 5);
  auto* balloon = guide->stepObjList[5]->tutorialCharaBalloon.get();
  ASSERT_NE(balloon, nullptr);
  engine::Transform* tapArea = guide->stepObjList[5]->transform()->Find("TapArea");
  ASSERT_NE(tapArea, nullptr);
  // The balloon fades in over 0.2 s once the character image has been fetched.
  ASSERT_TRUE(world.TickUntil([&] { return balloon->canvasGroup->alpha() > 0.0f; }, 120));
  if (balloon->canvasGroup->alpha() < TutorialCharaBalloon::kActiveAlpha) {
    EXPECT_TRUE(engine::testing::Tap(tapArea->gameObject()));
    EXPECT_EQ(Shown(guide), 5) << "a tap while the balloon fades in does not advance";
  }
  balloon->canvasGroup->SetAlpha(0.89f);
  EXPECT_TRUE(engine::testing::Tap(tapArea->gameObject()));
  EXPECT_EQ(Shown(guide), 5);
  ASSERT_TRUE(world.TickUntil([&] { return balloon->IsActive(); }, 120));
  EXPECT_EQ(guide->stepObjList[5]->tutorialCharaBalloon->textBalloonFitSize->text(),
            Localization::Get(PartyFormationGuideEntries()[5].localizationKey));
  EXPECT_TRUE(engine::testing::Tap(tapArea->gameObject()));
  EXPECT_EQ(Shown(guide), -1);
}

TEST_F(TutorialGuideTest, TheMaskFollowsTheScaleOfTheControlItPointsAt) {
  TutorialGameManager* m = Started(900);
  ASSERT_NE(m, nullptr);
  auto* canvas = engine::testing::MakeCanvas("Footer");
  engine::GameObject* button = engine::GameObject::CreateUI("GachaButton", canvas->transform());
  TutorialStateHelper::GuideSetAnimationTarget("GachaButton");
  button->transform()->SetLocalScale({1.2f, 1.2f, 1});
  world.Tick();
  auto* mask = m->view->retryGachaStep->stepObjList[0]->maskImgObjTranform.get();
  EXPECT_FLOAT_EQ(mask->localScale().x, 1.2f);
  button->transform()->SetLocalScale({0.9f, 0.9f, 1});
  world.Tick();
  EXPECT_FLOAT_EQ(mask->localScale().x, 0.9f);
  // An unknown name leaves the target as it was.
  TutorialStateHelper::GuideSetAnimationTarget("NoSuchButton");
  world.Tick();
  EXPECT_FLOAT_EQ(mask->localScale().x, 0.9f);
}

}  // namespace
}  // namespace Ludra
