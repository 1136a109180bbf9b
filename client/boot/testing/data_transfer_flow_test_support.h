#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>
#include <memory>

#include "engine/game_object.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra::transfer_flow {

// Points the transport at the server with a logged-in session.
void Connect(testserver::LoopbackServer& server, const std::string& personalKey);
// The device's saved player (the session's player is "1" after `Connect`).
void SetStoredPlayer(const std::string& clientId, const std::string& playerCode);
void Disconnect();
// Presses the first button of the transport's open error dialog; false when none is open.
bool PressServerDialog();
// Texts for `keys`: each the key itself followed by " {0}", so a formatted text shows its first
// argument and no two keys share a text; an entry "Key=Text" gives its own text.
void LoadKeyTexts(const std::vector<std::string>& keys);
std::string StoredClientId();
std::string StoredPlayerCode();

// A started loopback server, a world and a transport pointed at the server, with the waits
// the account popup scenarios share.
class AccountPopupScenario : public ::testing::Test {
 protected:
  // Call first in SetUp.
  void Start(const std::string& personalKey);
  void TearDown() override;
  bool RunUntil(const std::function<bool()>& done) { return testserver::TickUntil(*world, done); }
  // The popup of type T that is open and shown, if any.
  template <class T>
  T* Shown() {
    for (auto* p : engine::FindObjectsOfType<T>())
      if (p->gameObject()->activeInHierarchy() && p->IsPopupActive()) return p;
    return nullptr;
  }
  template <class T>
  T* WaitShown() {
    T* found = nullptr;
    EXPECT_TRUE(RunUntil([&] { return (found = Shown<T>()) != nullptr; })) << typeid(T).name();
    return found;
  }
  // Requests to `path` the server has recorded so far.
  size_t Sent(const std::string& path) const;

  testserver::LoopbackServer server;
  std::unique_ptr<engine::TestWorld> world;
};

}  // namespace Ludra::transfer_flow
