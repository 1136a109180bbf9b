/*
 * Drives the sleep, back key and event system managers inside a test world and checks the setting,
 * target or threshold that results. The back key tests install recording routes in the static
 * route table and compare the recorded calls with an exact list, so a second target taking the
 * same key would fail them too. Because that table outlives a test, each of these tests empties it
 * at the end.
 */
#include "client/core/app/device_managers.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"

namespace Ludra {
namespace {

using Sleep = LudraSleepManager::SleepType;

TEST(SleepManager, NeverSleepsWhileAnyActivityNeedsTheScreen) {
  engine::TestWorld w;
  // Starting from never-sleep proves that creating the manager is what brings the system setting
  // back.
  engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
  LudraSleepManager* m = LudraSleepManager::Instance();
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kSystemSetting);
  m->SetNeverSleepActive(Sleep::Downloading, true);
  m->SetNeverSleepActive(Sleep::MoviePlaying, true);
  // Downloading is still set here, so turning the movie flag off must not let the display sleep.
  m->SetNeverSleepActive(Sleep::MoviePlaying, false);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  EXPECT_TRUE(m->IsNeverSleepActive(Sleep::Downloading));
  m->SetNeverSleepActive(Sleep::Downloading, false);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kSystemSetting);

  // An unchanged flag does not re-evaluate: the direct setting stays.
  m->SetNeverSleepTimeout(true);
  // Downloading is already false, so the setter returns before it evaluates.
  m->SetNeverSleepActive(Sleep::Downloading, false);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  // Unknown types are ignored and read false.
  m->SetNeverSleepActive(static_cast<Sleep>(9), true);
  EXPECT_FALSE(m->IsNeverSleepActive(static_cast<Sleep>(9)));

  m->SetNeverSleepActive(Sleep::InGamePlaying, true);
  // The map is ordered by key, which fixes the order of the lines at 1, 2, 3.
  EXPECT_EQ(m->ShowNeverSleepStatusLog(), "type : 1=True\ntype : 2=False\ntype : 3=False\n");
  m->ActiveOffAllNeverSleep();
  EXPECT_FALSE(m->IsNeverSleepActive(Sleep::InGamePlaying));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kSystemSetting);
}

// Records which target took the key.
struct Routing {
  BackKeyRoutes::PopupKind popup = BackKeyRoutes::PopupKind::None;
  bool blocked = false;
  bool menuOn = false;
  bool hasScreen = true;
  std::vector<std::string> calls;

  // The hooks capture this object, so it has to stay alive and in place for as long as the
  // returned routes may be called.
  BackKeyRoutes Routes() {
    BackKeyRoutes r;
    r.foregroundPopup = [this] { return popup; };
    r.backForegroundPopup = [this] { calls.push_back("popup"); };
    r.isInputBlocked = [this] { return blocked; };
    r.isHeaderMenuOn = [this] { return menuOn; };
    r.closeHeaderMenu = [this] { calls.push_back("menu"); };
    r.backCurrentScreen = [this] {
      if (hasScreen) calls.push_back("screen");
      return hasScreen;
    };
    return r;
  }
};

TEST(BackKey, GoesToTheFirstTargetThatClaimsIt) {
  using K = BackKeyRoutes::PopupKind;
  struct Case {
    const char* name;
    K popup;
    bool blocked, menuOn, listener;
    const char* expected;  // "" nothing
  };
  // Several rows open more than one target at once, to show which one wins: the normal popup, for
  // instance, takes the key although the header menu is open as well.
  const Case cases[] = {
      {"listener before an open popup", K::Normal, false, false, true, "listener"},
      {"front popup through a modal layer", K::Front, true, false, false, "popup"},
      {"normal popup under a modal layer", K::Normal, true, false, false, ""},
      {"normal popup", K::Normal, false, true, false, "popup"},
      {"open header menu", K::None, false, true, false, "menu"},
      {"current screen", K::None, false, false, false, "screen"},
      {"screen under a modal layer", K::None, true, false, false, ""},
  };
  engine::TestWorld w;
  AndroidBackKeyManager* m = AndroidBackKeyManager::Instance();
  for (const Case& c : cases) {
    Routing r;
    r.popup = c.popup;
    r.blocked = c.blocked;
    r.menuOn = c.menuOn;
    // Replaces the previous row's routes, whose hooks point to a recorder that no longer exists.
    AndroidBackKeyManager::Routes() = r.Routes();
    // The manager is shared by all rows, and a listener left from an earlier one would take the
    // key first and write to that row's dead recorder.
    m->RemoveAllBackKeyClickedListener();
    if (c.listener) m->AddBackKeyClickedListener([&r] { r.calls.push_back("listener"); });
    m->OnBackKeyClicked();
    std::vector<std::string> expected;
    // An empty string adds nothing, so such a row demands that no target at all is called.
    if (*c.expected) expected.push_back(c.expected);
    EXPECT_EQ(r.calls, expected) << c.name;
  }
  AndroidBackKeyManager::Routes() = {};
}

TEST(BackKey, ReleasedEscapeKeyReachesTheScreen) {
  engine::TestWorld w;
  Routing r;
  AndroidBackKeyManager::Routes() = r.Routes();
  AndroidBackKeyManager::Instance()->Initilize();
  engine::InputSimulator::PressBack();
  // Several frames pass, yet exactly one call is expected: the key acts on its release and not on
  // each frame.
  w.Ticks(3);
  EXPECT_EQ(r.calls, std::vector<std::string>{"screen"});
  AndroidBackKeyManager::Routes() = {};
}

TEST(EventSystemManager, DragThresholdScalesWithDensityButNeverShrinks) {
  // The last case shows the truncation: 5 x 250 / 160 is 7.8125, which becomes 7.
  const std::tuple<int, float, int> cases[] = {{5, 480, 15}, {5, 120, 5}, {10, 160, 10}, {5, 250, 7}};
  for (auto [base, dpi, expected] : cases) EXPECT_EQ(EventSystemManager::DragThresholdFor(base, dpi), expected);

  engine::TestWorld w;
  engine::Screen::SetDpi(480);
  engine::EventSystem::Ensure()->pixelDragThreshold = 5;
  EventSystemManager* m = EventSystemManager::Instance();
  m->Initialize();
  engine::EventSystem* own = m->gameObject()->GetComponent<engine::EventSystem>();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->pixelDragThreshold, 15);
  m->SetEnabled(false);
  EXPECT_FALSE(m->IsEnabledEventSystem());
  m->SetEnabled(true);
  EXPECT_TRUE(m->IsEnabledEventSystem());
  // Puts the density back to 160, where thresholds are left as they are, since it was set through
  // a static call.
  engine::Screen::SetDpi(160);
}

}  // namespace
}  // namespace Ludra
