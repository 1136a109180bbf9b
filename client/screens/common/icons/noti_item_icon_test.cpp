// The item icon with a badge: its set-up, the badge shown and hidden, its dump line, and a tap on
// its faces reaching its button.
#include "client/screens/common/icons/noti_item_icon.h"

#include <gtest/gtest.h>

#include <sstream>

#include "client/core/log/localization.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/resources.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

std::string Dump() {
  std::ostringstream out;
  engine::DumpUiTree(out);
  return out.str();
}

TEST(NotiItemIconTest, InitializeLabelsAndHidesTheBadgeWhichThenFollowsTheSetter) {
  Zel::UI::testing::FrameworkWorld world;
  Localization::LoadTable("Japanese", "Key,Japanese\nNotiItemIcon_NotiLabel,NEW\n");
  RegisterNotiItemIconTemplate();
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  auto* icon = engine::InstantiateTemplate(NotiItemIcon::PrefabPath, canvas->transform())->GetComponent<NotiItemIcon>();
  ASSERT_NE(icon, nullptr);
  NotiView* badge = icon->_notiIconView.get();
  ASSERT_NE(badge, nullptr);
  icon->limitTimeText->gameObject()->SetActive(true);
  badge->gameObject()->SetActive(true);

  icon->Initialize();
  EXPECT_FALSE(icon->limitTimeText->gameObject()->activeSelf()) << "the item icon's own set-up ran first";
  EXPECT_EQ(badge->Text(), "NEW");
  EXPECT_EQ(badge->_numberText->text(), "NEW");
  EXPECT_FALSE(icon->IsNotiIconActive());
  EXPECT_FALSE(badge->gameObject()->activeSelf());
  EXPECT_NE(Dump().find("NotiItemIcon(badge=off text=\"NEW\")"), std::string::npos) << Dump();

  icon->SetNotiIconActive(true);
  EXPECT_TRUE(badge->gameObject()->activeSelf());
  world.Tick();
  EXPECT_EQ(badge->PulseStarts(), 1) << "a shown badge pulses";
  EXPECT_NE(Dump().find("NotiItemIcon(badge=on text=\"NEW\")"), std::string::npos);
  icon->SetNotiIconActive(false);
  EXPECT_FALSE(badge->gameObject()->activeSelf());
}

// The pictures, count and badge lie over the button: a tap on the icon, on its picture or on its
// shown badge still reaches the button.
TEST(NotiItemIconTest, ATapOnTheIconOrItsBadgeReachesItsButton) {
  Zel::UI::testing::FrameworkWorld world;
  RegisterNotiItemIconTemplate();
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  auto* icon = engine::InstantiateTemplate(NotiItemIcon::PrefabPath, canvas->transform())->GetComponent<NotiItemIcon>();
  ASSERT_NE(icon, nullptr);
  icon->Initialize();
  icon->SetNotiIconActive(true);
  int clicks = 0;
  icon->iconButton->AddClickListener([&clicks] { ++clicks; });
  world.Tick();

  EXPECT_TRUE(engine::testing::Tap(icon->iconButton));
  EXPECT_EQ(clicks, 1);
  // The badge's centre: its touch too goes to the button.
  engine::Vector2 point;
  ASSERT_TRUE(engine::InputSimulator::ScreenPointOf(icon->_notiIconView->gameObject(), point));
  engine::InputSimulator::Tap(point.x, point.y);
  world.Tick();
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace Ludra
