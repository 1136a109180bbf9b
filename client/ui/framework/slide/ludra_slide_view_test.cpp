/*
 * Checks slide sounds, ownership of the common input block and the pager strip in a simulated
 * world. Slide views are created from registered templates, so they go through cloning before they
 * are used. Recorded sounds and the state of the block are then compared around the start, end and
 * destruction of a slide.
 */
#include <gtest/gtest.h>

#include "client/core/native/string_utility.h"
#include "client/ui/framework/slide/ludra_slide_view.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"

using namespace Ludra;
using namespace engine;
using namespace engine::testing;

namespace {

class Banner : public LudraSlideViewLayoutContents<int> {
 public:
  using LudraSlideViewLayoutContents::LudraSlideViewLayoutContents;
  void SetupContents(const int& d) override { shown = d; }
  // -1 is none of the data values used here, so it marks a banner that was never set up.
  int shown = -1;
};
class BannerView : public LudraSlideViewLaytout<Banner, int> {};

class LudraSlideViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
    // The record is static, so sounds from an earlier test would otherwise be counted.
    LudraSoundManager::ClearRecordedSystemSe();
  }
  // Each test passes a different name per view because the name is also the template's key. The
  // block setting is made on the template and has to survive the copy for the blocking test to
  // pass.
  BannerView* Make(bool modal, const std::string& name) {
    Templates::Register(name, [modal, name] {
      GameObject* g = GameObject::CreateUI(name);
      GameObject* strip = GameObject::CreateUI("Strip", g->transform());
      GameObject* tpl = GameObject::CreateUI("Banner", strip->transform());
      tpl->rectTransform()->SetSizeDelta({500, 200});
      auto* v = g->AddComponent<BannerView>();
      v->contentsParent = strip->rectTransform();
      v->contentsResource = tpl->AddComponent<Banner>();
      v->drawContentsNum = 1;
      v->_isActiveModalDuringSlide = modal;
      return g;
    });
    auto* v = InstantiateTemplate(name, canvas->transform())->GetComponent<BannerView>();
    v->SetData({10, 20, 30}, 0);
    return v;
  }
  bool CommonOn() {
    return LudraModalManager::Instance()->IsActiveModalFromModalType(static_cast<int32_t>(Zel::UI::Popup::ModalType::Common));
  }
  Zel::UI::testing::FrameworkWorld world;
  Canvas* canvas = nullptr;
};

// The quiet view goes first, while the block is still off, to show that sliding alone does not set
// it. Each view adds one sound, giving two in total.
TEST_F(LudraSlideViewTest, EachSlideSoundsOnceAndBlocksForItsDuration) {
  auto* quiet = Make(false, "Quiet");
  quiet->SlideAfter();
  EXPECT_EQ(LudraSoundManager::RecordedSystemSe().size(), 1u);
  EXPECT_FALSE(CommonOn());
  auto* blocking = Make(true, "Blocking");
  blocking->SlideAfter();
  EXPECT_TRUE(CommonOn());
  EXPECT_EQ(blocking->GetSlideContentsByIndex(1)->ContentsSize(), (Vector2{500, 200}));
  world.Ticks(20, 0.02);  // 0.4 s: the slide is over
  EXPECT_FALSE(CommonOn());
  EXPECT_EQ(LudraSoundManager::RecordedSystemSe().size(), 2u);
}

// The first view never slid and so owns nothing: destroying it must leave the foreign block on.
// The second is destroyed 0.05 s into its slide, before the normal end could release the block.
TEST_F(LudraSlideViewTest, DestroyedViewReleasesOnlyItsOwnBlock) {
  auto* other = Make(true, "Other");
  LudraModalManager::Instance()->SetActiveModal(Zel::UI::Popup::ModalType::Common, true);  // someone else's block
  Object::DestroyImmediate(other->gameObject());
  EXPECT_TRUE(CommonOn());
  LudraModalManager::Instance()->SetActiveModal(Zel::UI::Popup::ModalType::Common, false);
  auto* sliding = Make(true, "Sliding");
  sliding->SlideAfter();
  world.Tick(0.05);
  EXPECT_TRUE(CommonOn());
  Object::DestroyImmediate(sliding->gameObject());
  EXPECT_FALSE(CommonOn());
}

TEST_F(LudraSlideViewTest, PageViewHidesItsArrowsUntilShown) {
  GameObject* g = MakeRect("Pager", canvas->transform(), {}, {600, 100});
  auto* pv = g->AddComponent<PageView>();
  pv->PagerLeftButton = MakeButton<LudraColorTintButton>("Left", g->transform(), {-200, 0});
  pv->PagerRightButton = MakeButton<LudraColorTintButton>("Right", g->transform(), {200, 0});
  pv->_pageText = MakeRect("Text", g->transform())->AddComponent<RichText>();
  pv->Initilize();
  EXPECT_FALSE(pv->PagerLeftButton->gameObject()->activeSelf());
  EXPECT_FALSE(pv->PagerRightButton->gameObject()->activeSelf());
  // The arrow was hidden by Initilize and has to be active to receive the taps.
  pv->SetPagerRightButtonActiveSafe(true);
  InputSimulator::Tap(pv->PagerRightButton->gameObject());  // no listener: nothing happens
  int rights = 0;
  pv->OnRightButtonClickedListener = [&] { ++rights; };
  InputSimulator::Tap(pv->PagerRightButton->gameObject());
  EXPECT_EQ(rights, 1);
  pv->SetPageText(2, 5);
  // Compares with the shared helper's result, so the test fixes the order of the numbers and the
  // separator, not the exact text.
  EXPECT_EQ(pv->_pageText->text(), Zel::Common::StringUtility::ToSlashText("2", "5", PageView::kPageSeparator));
}

}  // namespace
