// The server ends a co-op battle for this client (its time-out, or a player abandoned it): the
// game's own popups, answered by taps. Kept apart from the other co-op tests: the screen system's
// declarations and the API layer's do not meet in one file.
#include <gtest/gtest.h>

#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/battle/multi/in_game_multi_battle.h"
#include "client/battle/multi/testing/in_game_multi_test_peer.h"
#include "client/core/log/localization.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"

namespace Ludra {
namespace {

using namespace battle_testing;

// ---- the server ends the battle: time-out and abandon ----

class BattleSequenceCoopServerEnd : public SoloBattleFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, and the server must be running before the co-op socket is
    // installed on it.
    SoloBattleFixture::SetUp();
    server.Start();
    InstallCoopSocket(server);
    Zel::UI::RegisterUiFrameworkTemplates();
    // This path is shared by the whole process, so `TearDown` puts the plain name back.
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
    Popups::RegisterCommonPopupTemplates();
    // Counts the reloads, so the test can tell that none happens before the tap and exactly one
    // after it.
    LudraSceneManager::ReloadHooks().beforeReload = [this] { ++reloads; };
  }
  void TearDown() override {
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = "Zel_PopupStoringObject";
    // A table with only its header row drops the texts the last case loaded.
    Localization::LoadTable("English", "Key,English\n");
    RemoveCoopSocket();
    server.Stop();
    SoloBattleFixture::TearDown();
  }
  void Connect() { EXPECT_TRUE(ConnectInGame(*world_)); }
  static MultiMessagePacket Packet(ServerCommand cmd) {
    return MultiMessagePacket::Create("0", "r1", static_cast<int32_t>(cmd), "");
  }
  // The popups that are active now.
  std::vector<Popups::LudraSimplePopup*> Active() const {
    std::vector<Popups::LudraSimplePopup*> out;
    // Popups that are still opening or closing are left out, so a wait on this list ends only when
    // the popup has settled.
    for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
      if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) out.push_back(p);
    return out;
  }
  int reloads = 0;
  testserver::LoopbackServer server;
};

// Runs the same checks for both endings. The time-out arrives as a packet, while the abandon is a
// direct call that also takes a callback.
TEST_F(BattleSequenceCoopServerEnd, ClosesEverythingAndOnlyTheTitleIsLeft) {
  struct Case {
    const char* name;
    bool abandon;
    const char* prefix;
  } cases[] = {{"time-out", false, "SocketMultiInGameTimeOut"}, {"abandon", true, "SocketMultiInGameAbandon"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string p = c.prefix;
    // The texts are built from the case's prefix, for example "SocketMultiInGameAbandon title", so
    // the checks below prove that each ending uses its own keys.
    Localization::LoadTable(
        "English", "Key,English\n" + p + "Title," + p + " title\n" + p + "Text," + p + " text\n" + p + "Button," + p + " ok\n");
    // Both cases share one fixture, so the count starts again for each.
    reloads = 0;
    // Each case needs a new connection, since the one before it ends closed.
    Connect();
    InGameMultiModel mu;
    mu.Attach();
    bool closedFlow = false;
    // Must stay unset: it would mean that the client's own close was handled as a lost connection.
    mu.OnSocketClosedListener = [&] { closedFlow = true; };
    // Gives the list something to lose, so the check that it is empty has a meaning.
    mu.CatchPacket(Packet(ServerCommand::IngameResult));
    // A popup already open is closed first.
    auto* other = CommonPopupUtility::CreateLudraSimplePopupS([](Popups::LudraSimplePopup* q) { q->SetTitleText("other"); });
    ASSERT_TRUE(other);
    other->Open();
    // The reference turns null once the popup is destroyed, where the raw pointer would dangle.
    engine::Ref<Popups::LudraSimplePopup> otherRef = other;
    ASSERT_TRUE(testserver::TickUntil(
        *world_, [&] { return Active().size() == 1; }, 10));
    // The time-out passes no callback, so this stays false there and becomes true only for the
    // abandon.
    bool destroyed = false;
    if (c.abandon)
      mu.OnInGameAbandon([&] { destroyed = true; });
    else
      mu.CatchPacket(Packet(ServerCommand::IngameTimeout));
    // Checked before any tick, so the emptying has to happen inside the call itself.
    EXPECT_TRUE(mu.MessagePacketList.empty()) << "emptied at once";
    Popups::LudraSimplePopup* popup = nullptr;
    ASSERT_TRUE(testserver::TickUntil(
        *world_,
        [&] {
          auto active = Active();
          // Accepts only a single active popup that is not the earlier one; while both are active,
          // the wait goes on.
          popup = active.size() == 1 && active[0] != otherRef.get() ? active[0] : nullptr;
          return popup != nullptr;
        },
        10));
    EXPECT_FALSE(otherRef) << "the earlier popup is gone";
    EXPECT_EQ(popup->TitleText(), p + " title");
    EXPECT_EQ(popup->Text(), p + " text");
    EXPECT_EQ(popup->OkButtonText(), p + " ok");
    EXPECT_FALSE(popup->IsCloseButtonExist());
    EXPECT_FALSE(popup->IsNoButtonShown());
    // The connection closes while the popup is still unanswered; the reload waits for the tap.
    EXPECT_TRUE(testserver::TickUntil(
        *world_, [] { return WebSocketManager::Instance()->IsIngameSocketClosed(); }, 10));
    EXPECT_EQ(reloads, 0);
    engine::Ref<Popups::LudraSimplePopup> ref = popup;
    engine::InputSimulator::Tap(popup->_okButton->gameObject());
    // Waits for the popup's destruction, not just its closing, because the reload and the callback
    // are checked right after it.
    ASSERT_TRUE(testserver::TickUntil(
        *world_, [&] { return !ref; }, 10));
    EXPECT_EQ(reloads, 1) << "OK reloads the game to the title";
    EXPECT_EQ(destroyed, c.abandon) << "the callback runs once the popup is gone";
    EXPECT_FALSE(closedFlow) << "a connection closed by this client starts no closed-connection flow";
    // The reload's own run is not part of this test.
    LudraSceneManager::Instance()->gameObject()->SetActive(false);
    // Removed at once so that the reload does not run on into the next case.
    engine::Object::DestroyImmediate(LudraSceneManager::Instance()->gameObject());
  }
}

}  // namespace
}  // namespace Ludra
