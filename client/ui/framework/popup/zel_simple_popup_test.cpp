#include <gtest/gtest.h>

#include "client/ui/framework/popup/zel_popup_manager.h"
#include "client/ui/framework/popup/zel_simple_popup.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/tween/ease.h"

using namespace Zel::UI::Popup;
using namespace Zel::UI::testing;
namespace tw = engine::tween;

namespace {

class SimplePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPopupTemplate<Zel_SimplePopup>("Zel_SimplePopup");
    world.Tick();
  }
  FrameworkWorld world;
};

TEST_F(SimplePopupTest, DefaultsGrowAndFadeInWithOutQuintAndShrinkOutWithInQuint) {
  engine::Ref<Zel_SimplePopup> p = Zel_PopupManager::InstantiatePopup<Zel_SimplePopup>("Zel_SimplePopup");
  EXPECT_EQ(p->hideTransformData.duration, 0.25f);
  EXPECT_EQ(p->hideTransformData.easing, tw::Ease::InQuint);
  EXPECT_EQ(p->showTransformData.easing, tw::Ease::OutQuint);
  p->Open();
  ASSERT_TRUE(world.TickUntil([&] { return p->CurrentState() == PopupState::Opening; }, 10, 0.05));
  auto* contents = p->contents.get();
  auto* group = contents->GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(contents->localScale().x, 0.5f);
  EXPECT_EQ(group->alpha(), 0.0f);
  world.Tick(0.05);  // the tweens start: one advance of 0.05 s is a fifth of 0.25 s
  float k = tw::Evaluate(tw::Ease::OutQuint, 0.2f);
  EXPECT_NEAR(contents->localScale().x, 0.5f + 0.5f * k, 1e-5);
  EXPECT_NEAR(group->alpha(), k, 1e-5);
  ASSERT_TRUE(world.TickUntil([&] { return p->CurrentState() == PopupState::Active; }, 20, 0.05));
  EXPECT_EQ(contents->localScale(), (engine::Vector3{1, 1, 1}));
  EXPECT_EQ(group->alpha(), 1.0f);
  p->Close();  // the close tween is made in this call and first advances in the next frame
  world.Tick(0.05);
  EXPECT_NEAR(contents->localScale().x, 1 - 0.5f * tw::Evaluate(tw::Ease::InQuint, 0.2f), 1e-5);
  ASSERT_TRUE(world.TickUntil([&] { return p->CurrentState() == PopupState::Deactive; }, 20, 0.05));
  EXPECT_EQ(contents->localScale().x, 0.5f);
  EXPECT_EQ(group->alpha(), 0.0f);
}

TEST_F(SimplePopupTest, EqualRecordsOrNoDurationGoOnAtOnce) {
  using TD = Zel_SimplePopupBase::TransformData;
  EXPECT_EQ(TD::Set(1, 0, 1, 0, 0).scaleTo, 0.01f);
  EXPECT_EQ(TD::Set(1, 0.5f, 1, 0, 0).scaleTo, 0.5f);
  EXPECT_FALSE(TD::IsPossibleMove(TD::Default(), TD::Default()));
  EXPECT_FALSE(TD::IsPossibleMove(TD::Default(), TD::Set(0, 2, 1, 0, 0)));
  EXPECT_TRUE(TD::IsPossibleMove(TD::Default(), TD::Set(0.1f, 1, 1, 5, 0)));
  engine::Ref<Zel_SimplePopup> p = Zel_PopupManager::InstantiatePopup<Zel_SimplePopup>("Zel_SimplePopup");
  p->OptionSetTransformData(TD::Default(), TD::Default());
  p->Open();
  int64_t opening = -1, active = -1;
  p->openedEvent.Add([&] { active = engine::Time::frameCount(); });
  ASSERT_TRUE(world.TickUntil(
      [&] {
        if (opening < 0 && p->CurrentState() != PopupState::Initializing) opening = engine::Time::frameCount();
        return active >= 0;
      },
      10));
  EXPECT_EQ(active, opening);  // opened within the frame its open began
  EXPECT_EQ(p->contents->localScale().x, 1.0f);
}

}  // namespace

namespace {

TEST_F(SimplePopupTest, ResourceLoaderLoadsThroughItsOneResourceObject) {
  engine::Templates::Register("Extra/Panel", [] { return engine::GameObject::Create("Panel"); });
  auto* loader = engine::GameObject::Create("Loader")->AddComponent<Zel_PopupResourceLoader>();
  engine::GameObject* got = nullptr;
  loader->LoadAsset<engine::GameObject>("Extra/Panel", "Panel", "", [&](engine::GameObject* g) { got = g; });
  auto first = loader->PopupObject();
  world.Ticks(3);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->name(), "Panel");
  loader->LoadAsset<engine::GameObject>("Other", "OtherName", "Sub", [](engine::GameObject*) {});
  EXPECT_EQ(loader->PopupObject(), first);
  EXPECT_EQ(first->AssetKey(), "Other");
  EXPECT_EQ(first->AssetName(), "OtherName");
  EXPECT_EQ(first->SubAssetName(), "Sub");
}

}  // namespace
