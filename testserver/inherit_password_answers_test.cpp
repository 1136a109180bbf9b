/*
 * Drives the check, regist and execute answers by calling the installed handlers directly with
 * hand-built calls. The tests log a device in or name a player, issue an ID within that player's
 * session and, where an account is to move, call execute without a session, as a device that has
 * not logged in yet would. Login is then used to see which client id still reaches the player. The
 * fixture's helpers are static and take the server as an argument, so the last test can use them
 * on a server built with its own options.
 */
#include "testserver/inherit_password_answers.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {
namespace {

// The code an old device's login gets once its account has moved; refusals of the transfer calls
// themselves use the header's codes.
constexpr int64_t kAlreadyPlayerInherited = 33;

struct DataTransferServer : ::testing::Test {
  LoopbackServer server;
  void SetUp() override { Install(server); }
  static void Install(LoopbackServer& s) {
    InstallEndpointAnswers(s);
    InstallInheritPasswordAnswers(s);
  }
  // An empty `player` leaves the call without a session, which is how login and execute are sent
  // here. `call.server` is set by hand because the handler is invoked directly.
  static ApiAnswer CallOn(LoopbackServer& s, const std::string& path, boost::json::object body, const std::string& player) {
    ApiCall call;
    call.path = path;
    call.body = std::move(body);
    if (!player.empty()) call.session = SessionInfo{"token", "key", "salt", player, ""};
    call.server = &s;
    return s.Handler(path)(call);
  }
  ApiAnswer Call(const std::string& path, boost::json::object body, const std::string& player = "100000001") {
    return CallOn(server, path, std::move(body), player);
  }
  static ApiAnswer Login(LoopbackServer& s, const std::string& clientId) {
    return CallOn(s, "/manage/login", {{"ClientId", clientId}}, "");
  }
  // These readers use `at`, which throws on a missing key, so an answer of the wrong shape fails
  // the test instead of yielding a default.
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  static int64_t Status(const ApiAnswer& a) { return a.info.at("Status").to_number<int64_t>(); }
  static std::string Field(const ApiAnswer& a, const char* k) { return std::string(a.response.as_object().at(k).as_string()); }
};

// Accepted lengths run from 8 to 16, both ends included: 7 and 17 characters are refused, 8 and 16
// pass. The last case has a valid length, so only the mismatch can explain its refusal.
TEST_F(DataTransferServer, PasswordLengthsAndConfirmation) {
  struct Case {
    std::string password, confirm;
    int64_t code;
  } cases[] = {{"abcdefg", "abcdefg", kInheritViolationPasswordLength},
               {"abcdefgh", "abcdefgh", 0},
               {"abcdefghijklmnop", "abcdefghijklmnop", 0},
               {"abcdefghijklmnopq", "abcdefghijklmnopq", kInheritViolationPasswordLength},
               {"abcdefgh", "abcdefgX", kInheritDifferentFromPasswordAndConfirm}};
  for (const auto& c : cases) {
    ApiAnswer a = Call("/inherit/idpassword/regist", {{"Password", c.password}, {"ConfirmPassword", c.confirm}});
    EXPECT_EQ(Code(a), c.code) << c.password;
    if (c.code == 0) {
      // The mask keeps the length: 8 characters come back as 8 stars.
      EXPECT_EQ(Field(a, "Password"), std::string(c.password.size(), '*')) << "never echoed in the clear";
      EXPECT_EQ(Field(a, "InheritId").size(), 10u);
    } else {
      EXPECT_EQ(Status(a), 2) << "an error dialog that goes back to the input";
    }
  }
}

// The issuing player's own account moves: the new device logs in as that player, the old
// device's client id is refused with "already inherited" (and the old one's answers say so).
TEST_F(DataTransferServer, TheRightPasswordHandsTheIssuersAccountToTheNewDevice) {
  const std::string player = Field(Login(server, "old-device"), "PlayerCode");
  EXPECT_EQ(Field(Login(server, "old-device"), "PlayerCode"), player) << "a client keeps its player";

  ApiAnswer none = Call("/inherit/idpassword/check", {}, player);
  EXPECT_EQ(Code(none), kInheritNoRegist);
  EXPECT_EQ(Status(none), 3) << "no dialog: the state popup opens next and tells that none is issued";
  ApiAnswer issued = Call("/inherit/idpassword/regist", {{"Password", "secret-99"}, {"ConfirmPassword", "secret-99"}}, player);
  std::string id = Field(issued, "InheritId");
  EXPECT_EQ(Field(Call("/inherit/idpassword/check", {}, player), "InheritId"), id);

  // The first pair has a real ID with a wrong password, the second an ID that was not issued. Both
  // must give the same code, so the answer does not reveal whether an ID exists.
  for (const auto& [tryId, password] : {std::pair<std::string, std::string>{id, "secret-98"}, {"0000000000", "secret-99"}}) {
    ApiAnswer wrong = Call("/inherit/idpassword/execute", {{"InheritId", tryId}, {"Password", password}}, "");
    EXPECT_EQ(Code(wrong), kInheritMistake) << tryId;
    EXPECT_EQ(Status(wrong), 3) << "no dialog: the client's failure popup lets the player correct the input";
  }
  EXPECT_EQ(Code(Login(server, "old-device")), 0) << "a wrong try moves nothing";

  ApiAnswer moved = Call("/inherit/idpassword/execute", {{"InheritId", id}, {"Password", "secret-99"}}, "");
  ASSERT_EQ(Code(moved), 0);
  EXPECT_EQ(Field(moved, "PlayerCode"), player);
  // The handover gives out a fresh client id; the login with it must reach the same player code as
  // before.
  const std::string newClient = Field(moved, "ClientId");
  EXPECT_NE(newClient, "old-device");
  EXPECT_EQ(Field(Login(server, newClient), "PlayerCode"), player);
  EXPECT_EQ(Code(Login(server, "old-device")), kAlreadyPlayerInherited);
  EXPECT_EQ(Code(Call("/inherit/idpassword/execute", {{"InheritId", id}, {"Password", "secret-99"}}, "")), kInheritMistake)
      << "the id is spent";
}

// Five wrong passwords and the id no longer opens, not even with the right one, until its owner
// issues it again; ids are drawn at random, not counted up.
TEST_F(DataTransferServer, AnIdTakesFiveWrongPasswordsAndIdsAreNotSequential) {
  const std::string player = Field(Login(server, "owner"), "PlayerCode");
  auto issue = [&](const char* password) {
    return Field(Call("/inherit/idpassword/regist", {{"Password", password}, {"ConfirmPassword", password}}, player),
                 "InheritId");
  };
  const std::string id = issue("secret-99");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Code(Call("/inherit/idpassword/execute", {{"InheritId", id}, {"Password", "guess-" + std::to_string(i)}}, "")),
              kInheritMistake);
  EXPECT_EQ(Code(Call("/inherit/idpassword/execute", {{"InheritId", id}, {"Password", "secret-99"}}, "")), kInheritMistake)
      << "the limit holds for the right password too";
  EXPECT_EQ(Code(Login(server, "owner")), 0) << "nothing moved";
  // Issuing again must also lift the limit on wrong tries, or the execute that follows would still
  // be refused despite its correct password.
  EXPECT_EQ(issue("secret-77"), id) << "the owner's id is issued again with the new password";
  EXPECT_EQ(Code(Call("/inherit/idpassword/execute", {{"InheritId", id}, {"Password", "secret-77"}}, "")), 0);

  std::set<int64_t> ids;
  for (int i = 0; i < 20; ++i) {
    const std::string other = Field(Login(server, "device-" + std::to_string(i)), "PlayerCode");
    const std::string issued = Field(
        Call("/inherit/idpassword/regist", {{"Password", "pass-word"}, {"ConfirmPassword", "pass-word"}}, other), "InheritId");
    ASSERT_EQ(issued.size(), 10u);
    // The length is checked on the string beforehand, because the conversion to a number drops
    // leading zeros.
    ids.insert(std::stoll(issued));
  }
  ASSERT_EQ(ids.size(), 20u);
  int64_t adjacent = 0;
  // The set is sorted, so each ID is compared with its nearest smaller one. Twenty IDs counted up
  // would give 19 gaps of exactly 1; fewer than 3 are tolerated, since random draws may land side
  // by side.
  for (auto it = std::next(ids.begin()); it != ids.end(); ++it) adjacent += (*it - *std::prev(it) == 1);
  EXPECT_LT(adjacent, 3) << "the ids count up";
}

// The fixture's server has default options, so this test builds its own. No regist call is made:
// the ID has to come from the login alone.
TEST(DataTransferServerOption, EachNewPlayerHoldsAnIdWithTheGivenPasswordFromItsFirstLogin) {
  ServerOptions options;
  options.transferPassword = "given-pass-1";
  LoopbackServer server(options);
  DataTransferServer::Install(server);
  const std::string player = DataTransferServer::Field(DataTransferServer::Login(server, "device-a"), "PlayerCode");
  const std::string id =
      DataTransferServer::Field(DataTransferServer::CallOn(server, "/inherit/idpassword/check", {}, player), "InheritId");
  ASSERT_EQ(id.size(), 10u);
  // A second login of the same device must not replace the ID.
  DataTransferServer::Login(server, "device-a");
  EXPECT_EQ(DataTransferServer::Field(DataTransferServer::CallOn(server, "/inherit/idpassword/check", {}, player), "InheritId"),
            id);
  ApiAnswer moved =
      DataTransferServer::CallOn(server, "/inherit/idpassword/execute", {{"InheritId", id}, {"Password", "given-pass-1"}}, "");
  EXPECT_EQ(DataTransferServer::Field(moved, "PlayerCode"), player);
  // The player's account now lives on the new device, whose login issues nothing new.
  DataTransferServer::Login(server, DataTransferServer::Field(moved, "ClientId"));
  EXPECT_EQ(DataTransferServer::Code(DataTransferServer::CallOn(server, "/inherit/idpassword/check", {}, player)),
            kInheritNoRegist);
}

}  // namespace
}  // namespace Ludra::testserver
