/*
 * Tests the popup manager together with the modal manager and the storing object: sorting orders,
 * creation by path and by popup object, close-all and wait calls, and the blocking of taps. The
 * fixture registers the popup templates, then each test asks for popups and drives the engine
 * frame by frame through the world member, since popups change state over frames. Waits for a
 * state or an answer are bounded by a number of ticks, so one that never comes fails an assertion
 * instead of hanging the run. Both managers are reached through their static Instance().
 */
#include <gtest/gtest.h>

#include "client/ui/framework/popup/zel_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"

using namespace Zel::UI::Popup;
using namespace Zel::UI::testing;
using Zel::ResourceControl::Zel_PopupObject;

namespace {

class PlainPopup : public Zel_PopupBase {};

// Keeps k orders of room above itself.
class RoomPopup : public Zel_PopupBase {
 public:
  // With this popup at order 3, the next one gets 3 + 3 + 1 = 7 instead of 4.
  int32_t OptionAddSortingOrder() const override { return 3; }
};

// Opening takes three frames; the base refuses a close meanwhile.
class SlowPopup : public Zel_PopupBase {
 protected:
  // Each yield hands control back until the next frame, so the popup stays in Opening over several
  // ticks and a test can act on it in that state.
  engine::Steps OnOpenPopupStart() override {
    for (int i = 0; i < 3; ++i) co_yield engine::NextFrame{};
  }
};

class PopupManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPopupTemplate<PlainPopup>("PlainPopup");
    RegisterPopupTemplate<RoomPopup>("RoomPopup");
    RegisterPopupTemplate<SlowPopup>("SlowPopup");
    // This template can be loaded but its object carries no popup, so a creation from it fails
    // later than one from a name that was never registered.
    engine::Templates::Register("NotAPopup", [] { return engine::GameObject::Create("NotAPopup"); });
    world.Tick();
  }
  Zel_PopupManager* M() { return Zel_PopupManager::Instance(); }
  // Asks about the Popup kind alone, so another active kind can't make it true.
  bool PopupKindOn() { return Zel_ModalManager::Instance()->IsActiveModalFromModalType(static_cast<int32_t>(ModalType::Popup)); }
  // Returns right after Open(), while the popup is still initialising; a test that needs it Active
  // has to tick first.
  PlainPopup* OpenPlain(PopupInstanceExistanceMode mode = PopupInstanceExistanceMode::Persistently) {
    PlainPopup* p = mode == PopupInstanceExistanceMode::Temporary ? Zel_PopupManager::CreateOncePopup<PlainPopup>("PlainPopup")
                                                                  : Zel_PopupManager::InstantiatePopup<PlainPopup>("PlainPopup");
    p->Open();
    return p;
  }
  FrameworkWorld world;
};

TEST_F(PopupManagerTest, SortingOrdersStackAndLeaveRoomAboveAPopupThatAsksForIt) {
  // An empty list gives 0, which is why the first popup below gets 0 + 1 = 1.
  EXPECT_EQ(M()->GetMaxSortingOrder(), 0);
  auto* a = Zel_PopupManager::InstantiatePopup<PlainPopup>("PlainPopup");
  auto* b = Zel_PopupManager::InstantiatePopup<PlainPopup>("PlainPopup");
  auto* c = Zel_PopupManager::InstantiatePopup<RoomPopup>("RoomPopup");
  auto* d = Zel_PopupManager::InstantiatePopup<PlainPopup>("PlainPopup");
  EXPECT_EQ(a->SortingOrder(), 1);
  EXPECT_EQ(b->SortingOrder(), 2);
  EXPECT_EQ(c->SortingOrder(), 3);
  EXPECT_EQ(d->SortingOrder(), 3 + 3 + 1);
  // All popups live under the one storing object of the scene, drawn by its camera.
  auto* storing = M()->GetCurrentPopupStoringObject();
  EXPECT_EQ(storing->CurrentPopupList().size(), 4u);
  EXPECT_EQ(a->transform()->parent(), storing->transform());
  EXPECT_EQ(a->CachedCanves()->worldCamera(), storing->popupCamera.get());
}

TEST_F(PopupManagerTest, EqualOrdersPickTheFirstAddedAndClosedPopupsStillCount) {
  auto* a = Zel_PopupManager::InstantiatePopup<PlainPopup>("PlainPopup");
  auto* b = Zel_PopupManager::InstantiatePopup<PlainPopup>("PlainPopup");
  // b had order 2; lowering it to 1 makes a tie with a, which was added first.
  b->SetSortingOrder(1);
  EXPECT_EQ(M()->FindForegroundPopup(true), a);
  world.Ticks(3);  // both Deactive now
  // With false the Deactive popups are passed over and nobody is left, yet the highest order below
  // still counts them and stays 1.
  EXPECT_EQ(M()->FindForegroundPopup(false), nullptr);
  EXPECT_EQ(M()->GetMaxSortingOrder(), 1);
}

TEST_F(PopupManagerTest, CreationsByPopupObjectBeforeEitherExistsShareAnOrder) {
  std::vector<PlainPopup*> made;
  // A new popup object for each call, so the two creations share no request state.
  auto obj = [] { return std::make_shared<Zel_PopupObject>("PlainPopup", "PlainPopup"); };
  Zel_PopupManager::CreateOncePopup<PlainPopup>(obj(), [&](PlainPopup* p) { made.push_back(p); });
  Zel_PopupManager::CreateOncePopup<PlainPopup>(obj(), [&](PlainPopup* p) { made.push_back(p); });
  EXPECT_TRUE(PopupKindOn());  // nothing exists yet, but creations are under way
  ASSERT_TRUE(world.TickUntil([&] { return made.size() == 2; }, 10));
  ASSERT_TRUE(made[0] && made[1]);
  // Neither popup was there to be counted when the orders were worked out, so both come to 0 + 1.
  EXPECT_EQ(made[0]->SortingOrder(), 1);
  EXPECT_EQ(made[1]->SortingOrder(), 1);
  EXPECT_TRUE(M()->Contains(made[0]));
}

// Once the application quits and its manager is gone, a popup asked for (a late answer or a
// chain's next step during the shutdown) is not made: by path it is null, by popup object it is
// never answered, and nothing reaches for the missing manager.
TEST_F(PopupManagerTest, APopupAskedForWhileTheApplicationQuitsIsNotMade) {
  // The quit notice has to go first: after RemoveInstance() there is no manager to send it to, and
  // Instance() does not make another.
  M()->OnApplicationQuit();
  Zel_PopupManager::RemoveInstance();
  ASSERT_EQ(Zel_PopupManager::Instance(), nullptr);
  EXPECT_EQ(Zel_PopupManager::CreateOncePopup<PlainPopup>("PlainPopup"), nullptr);
  EXPECT_EQ(Zel_PopupManager::InstantiatePopup<PlainPopup>("PlainPopup"), nullptr);
  int answers = 0;
  auto obj = [] { return std::make_shared<Zel_PopupObject>("PlainPopup", "PlainPopup"); };
  Zel_PopupManager::CreateOncePopup<PlainPopup>(obj(), [&](PlainPopup*) { ++answers; });
  Zel_PopupManager::InstantiatePopup<PlainPopup>(obj(), [&](PlainPopup*) { ++answers; });
  // Gives a late answer time to arrive; without these frames a count of 0 would prove little.
  world.Ticks(5);
  EXPECT_EQ(answers, 0);
}

TEST_F(PopupManagerTest, FailedCreationByPopupObjectReleasesTheModalKind) {
  // Two ways to fail: no template under the key, and a template whose object is not a popup. Both
  // run on the same manager, so a creation counter left up by the first would show in the second.
  for (const char* key : {"NoSuchTemplate", "NotAPopup"}) {
    SCOPED_TRACE(key);
    int answers = 0;
    // Starts as a non-null marker that is never dereferenced, so the null seen later must have
    // come from the callback.
    PlainPopup* got = reinterpret_cast<PlainPopup*>(1);
    Zel_PopupManager::CreateOncePopup<PlainPopup>(std::make_shared<Zel_PopupObject>(key, key), [&](PlainPopup* p) {
      ++answers;
      got = p;
    });
    EXPECT_TRUE(PopupKindOn());
    world.Ticks(5);
    // A failure is still answered, exactly once and with null, so a caller waiting for its popup
    // is not left hanging.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(M()->CreateCounter(), 0);
    EXPECT_FALSE(PopupKindOn());
  }
}

TEST_F(PopupManagerTest, PopupKindFollowsTheForegroundPopupsState) {
  auto* p = OpenPlain();
  EXPECT_TRUE(PopupKindOn());  // initialising
  ASSERT_TRUE(world.TickUntil([&] { return p->CurrentState() == PopupState::Active; }, 10));
  // The kind is on only while the foreground popup is in transition here; once it is Active, its
  // own layer does the blocking and the shared one is released.
  EXPECT_FALSE(PopupKindOn());
  EXPECT_FALSE(Zel_ModalManager::Instance()->IsActiveModal());
}

TEST_F(PopupManagerTest, CloseAllKeepsTheGivenPopupAndTemporaryModeDestroysTheRest) {
  auto* keep = OpenPlain();
  // A Ref turns false when its object is destroyed, so it can be checked afterwards where a raw
  // pointer would dangle. The kept popup survives, so a plain pointer is enough for it.
  engine::Ref<PlainPopup> other = OpenPlain();
  engine::Ref<PlainPopup> third = OpenPlain();
  world.Ticks(5);
  bool done = false;
  M()->CloseAllPopup(
      keep, [&] { done = true; }, PopupInstanceExistanceMode::Temporary);
  ASSERT_TRUE(world.TickUntil([&] { return done; }, 30));
  EXPECT_EQ(keep->CurrentState(), PopupState::Active);
  // One more frame lets the destruction take effect before the Refs are read.
  world.Tick();
  EXPECT_FALSE(other);  // persistent, but the close-all closed it as temporary
  EXPECT_FALSE(third);
}

TEST_F(PopupManagerTest, CloseAllOverAnOpeningPopupLetsItOpenThenClosesIt) {
  engine::Ref<SlowPopup> p = Zel_PopupManager::InstantiatePopup<SlowPopup>("SlowPopup");
  p->Open();
  // The close-all must start in Opening, the state in which the base refuses a close, so it has to
  // wait for the popup before closing it.
  ASSERT_TRUE(world.TickUntil([&] { return p->CurrentState() == PopupState::Opening; }, 10));
  bool done = false;
  M()->CloseAllPopup(
      nullptr, [&] { done = true; }, PopupInstanceExistanceMode::Persistently);
  ASSERT_TRUE(world.TickUntil([&] { return done; }, 30));
  // Persistent mode leaves the object alive after closing, so its state can still be read.
  EXPECT_EQ(p->CurrentState(), PopupState::Deactive);
}

TEST_F(PopupManagerTest, CloseAllEndsWhenAPopupItWaitsForIsDestroyed) {
  auto* p = OpenPlain();
  world.Ticks(5);
  bool done = false;
  M()->CloseAllPopup(
      nullptr, [&] { done = true; }, PopupInstanceExistanceMode::Persistently);
  // No frame has passed since the close-all was asked for. The popup can now never report
  // Deactive, so the wait has to end on its disappearance.
  engine::Object::DestroyImmediate(p->gameObject());
  ASSERT_TRUE(world.TickUntil([&] { return done; }, 10));
}

TEST_F(PopupManagerTest, CloseAllActivePassesOverOpeningPopups) {
  engine::Ref<SlowPopup> slow = Zel_PopupManager::InstantiatePopup<SlowPopup>("SlowPopup");
  auto* active = OpenPlain();
  world.Ticks(3);
  // Opened only after the other popup has had its frames to become Active, so that one is closable
  // while this one is still within its three opening frames.
  slow->Open();
  world.Tick();
  ASSERT_EQ(slow->CurrentState(), PopupState::Opening);
  bool done = false;
  M()->CloseAllActivePopup([&] { done = true; }, PopupInstanceExistanceMode::Persistently);
  ASSERT_TRUE(world.TickUntil([&] { return done; }, 10));
  EXPECT_EQ(active->CurrentState(), PopupState::Deactive);
  // Only Deactive is ruled out, because the slow popup may have gone on from Opening to Active
  // while the other closed.
  EXPECT_NE(slow->CurrentState(), PopupState::Deactive);
}

TEST_F(PopupManagerTest, WaitsAnswerInTheirFirstStepWhenNothingBlocks) {
  OpenPlain();
  world.Ticks(5);
  bool blocking = false, allClosed = false;
  // No tick stands between this call and the check, so the callback must run inside the call
  // itself. The same holds for the all-closed wait below.
  M()->WaitForBlockingPopup([&] { blocking = true; }, PopupState::Active);
  EXPECT_TRUE(blocking);
  M()->CloseAllPopup(
      nullptr, [] {}, PopupInstanceExistanceMode::Persistently);
  world.Ticks(5);
  M()->WaitForAllPopupClose([&] { allClosed = true; });
  EXPECT_TRUE(allClosed);
}

TEST_F(PopupManagerTest, WaitForBlockingPopupWaitsForAClosingPopup) {
  auto* p = Zel_PopupManager::InstantiatePopup<SlowPopup>("SlowPopup");
  world.Ticks(3);
  bool done = false;
  // The popup was never opened, so after three frames it has left Initializing and nothing holds
  // this wait.
  M()->WaitForBlockingPopup([&] { done = true; }, PopupState::Initializing);
  EXPECT_TRUE(done);  // nobody is initialising any more
  p->Open();
  done = false;
  M()->WaitForBlockingPopup([&] { done = true; }, PopupState::Opening);
  // Open() is enough to block this wait, even before the next frame; it is answered once the popup
  // has left Opening, which here means Active.
  EXPECT_FALSE(done);
  ASSERT_TRUE(world.TickUntil([&] { return done; }, 10));
  EXPECT_EQ(p->CurrentState(), PopupState::Active);
}

TEST_F(PopupManagerTest, ModalKindsAreFlagsNotCounters) {
  auto* modal = Zel_ModalManager::Instance();
  modal->SetActiveModal(ModalType::Popup, true);
  modal->SetActiveModal(ModalType::Popup, true);
  modal->SetActiveModal(ModalType::Download, true);
  // Popup was switched on twice and off once. A counter would still stand at 1 and keep the last
  // check of IsActiveModal() true after Download goes off; a flag is simply off.
  modal->SetActiveModal(ModalType::Popup, false);
  EXPECT_TRUE(modal->IsActiveModal());
  modal->SetActiveModal(ModalType::Download, false);
  EXPECT_FALSE(modal->IsActiveModal());
  // An unregistered value is ignored rather than added, so it can't leave a modal state on.
  modal->SetActiveModal(12345, true);  // never registered
  EXPECT_FALSE(modal->IsActiveModal());
  EXPECT_FALSE(modal->IsActiveModalFromModalType(12345));
  modal->SetActiveModal(ModalType::Server, true);
  modal->RegisterEnumToDictionary(kAllModalTypes);  // a second registration keeps the values
  EXPECT_TRUE(modal->IsActiveModalFromModalType(static_cast<int32_t>(ModalType::Server)));
}

TEST_F(PopupManagerTest, SharedLayerSwallowsTapsWhileBlocking) {
  auto* canvas = engine::testing::MakeCanvas("Screen");
  auto* button = engine::testing::MakeButton("Below", canvas->transform());
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto* modal = Zel_ModalManager::Instance();
  modal->SetActiveModal(ModalType::System, true);
  engine::InputSimulator::Tap(button->gameObject());
  EXPECT_EQ(clicks, 0);
  modal->SetActiveModal(ModalType::System, false);
  // The same tap now gets through, which shows that the button was reachable and that the layer
  // alone stopped the first one.
  engine::InputSimulator::Tap(button->gameObject());
  EXPECT_EQ(clicks, 1);
}

TEST_F(PopupManagerTest, ActiveLocalLayerBlocksTapsBelowWhileThePopupsButtonGetsThem) {
  // The screen below is drawn by the popups' camera on a lower sorting layer.
  auto* canvas = engine::testing::MakeCanvas("Screen");
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  // Asking for the storing object here, before any popup is made, already yields one with a
  // camera. Sharing that camera makes the sorting layers decide which canvas gets a tap.
  canvas->SetWorldCamera(M()->GetCurrentPopupStoringObject()->popupCamera.get());
  auto* below = engine::testing::MakeButton("Below", canvas->transform(), {600, 0});
  int belowClicks = 0, popupClicks = 0;
  below->onClick.AddListener([&] { ++belowClicks; });
  auto* p = OpenPlain();
  ASSERT_TRUE(world.TickUntil([&] { return p->CurrentState() == PopupState::Active; }, 10));
  auto* popupButton = p->transform()->Find("Contents/Button")->GetComponent<engine::Button>();
  popupButton->onClick.AddListener([&] { ++popupClicks; });
  engine::InputSimulator::Tap(below->gameObject());
  engine::InputSimulator::Tap(popupButton->gameObject());
  EXPECT_EQ(belowClicks, 0);
  EXPECT_EQ(popupClicks, 1);
  p->Close();
  world.Ticks(3);
  engine::InputSimulator::Tap(below->gameObject());
  // The count reaches 1 with this tap, so the earlier one was swallowed, not delivered late.
  EXPECT_EQ(belowClicks, 1);
}

TEST_F(PopupManagerTest, ForeignStoringObjectInTheSceneIsAdopted) {
  // Cloned directly instead of through the manager, which must find it in the scene and put its
  // popups there rather than make a second container.
  engine::GameObject* foreign = engine::Instantiate(engine::Resources::LoadTemplate("Zel_PopupStoringObject"));
  auto* p = Zel_PopupManager::InstantiatePopup<PlainPopup>("PlainPopup");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->transform()->parent(), foreign->transform());
  EXPECT_TRUE(M()->Contains(p));
  // The first popup has order 1, so getting 2 shows that orders are counted from the adopted
  // container's list.
  EXPECT_EQ(Zel_PopupManager::InstantiatePopup<PlainPopup>("PlainPopup")->SortingOrder(), 2);
}

}  // namespace
