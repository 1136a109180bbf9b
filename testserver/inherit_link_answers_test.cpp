/*
 * Calls the link handlers directly with hand-built ApiCalls and follows a link from connect
 * through check, upgrade and release, and through a restore to the login after it. Each test gets
 * a new server, so it starts without links or names. Tokens are made by GameServices with the
 * default key, the one the installed handlers verify with, so a test can vary the user, the key or
 * the text to get a bad one.
 */
#include "testserver/inherit_link_answers.h"

#include <gtest/gtest.h>

#include "sdk/gameservices/game_services.h"

namespace Ludra::testserver {
namespace {

using sdk::gameservices::GameServices;

struct PlatformLinkServer : ::testing::Test {
  LoopbackServer server;
  std::shared_ptr<EndpointAnswerState> accounts;
  // The endpoint answers go in first: the link answers pick up their handlers and use the account
  // state they return.
  void SetUp() override {
    accounts = InstallEndpointAnswers(server);
    InstallInheritLinkAnswers(server, accounts);
  }
  // `player` empty: a session-less call, as the check and the restore are.
  ApiAnswer Call(const std::string& path, boost::json::object body, const std::string& player = "") {
    ApiCall call;
    call.path = path;
    // Serialized before the next line moves `body` away.
    call.json = boost::json::serialize(body);
    call.body = std::move(body);
    // The player code is the field the link handlers read; the other texts are fillers.
    if (!player.empty()) call.session = SessionInfo{"token", "key", "salt", player, ""};
    call.server = &server;
    return server.Handler(path)(call);
  }
  static std::string Token(const std::string& user, const std::string& key = sdk::gameservices::kDefaultTokenKey) {
    return GameServices::MakeIdToken(user, key);
  }
  ApiAnswer Check(const std::string& asking, const std::string& user, const std::string& token) {
    return Call("/inherit/link/check", {{"PlayerCode", asking}, {"LinkId", user}, {"IdToken", token}});
  }
  ApiAnswer Restore(const std::string& user, const std::string& token) {
    return Call("/inherit/link/androidrestore", {{"GooglePlayId", user}, {"IdToken", token}});
  }
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  static const boost::json::object& Res(const ApiAnswer& a) { return a.response.as_object(); }
  static std::string Linked(const ApiAnswer& a) {
    return std::string(Res(a).at("LinkPlayerInfo").as_object().at("PlayerCode").as_string());
  }
};

TEST_F(PlatformLinkServer, CheckAndRestoreRefuseAMissingOrForeignToken) {
  ASSERT_EQ(Code(Call("/inherit/link/connect", {{"LinkId", "g-alice"}}, "100000001")), 0);
  struct Case {
    const char* what;
    std::string token;
    int64_t code;
  } cases[] = {{"none", "", kLinkTokenEmpty},
               {"another user's", Token("g-mallory"), kLinkTokenError},
               {"another key", Token("g-alice", "guessed-key"), kLinkTokenError},
               {"altered", Token("g-alice").substr(0, Token("g-alice").size() - 1) + "0", kLinkTokenError},
               {"bare user id", "g-alice", kLinkTokenError},
               {"valid", Token("g-alice"), 0}};
  // Check and restore get the same tokens and have to give the same codes. The valid one at the
  // end shows that the link itself was in order all along.
  for (const auto& c : cases) {
    EXPECT_EQ(Code(Check("", "g-alice", c.token)), c.code) << c.what;
    ApiAnswer restored = Restore("g-alice", c.token);
    EXPECT_EQ(Code(restored), c.code) << c.what;
    if (c.code != 0) {
      // A refused restore may come without a response object, so that is asked first; what matters
      // is that no player code gets out.
      EXPECT_FALSE(restored.response.is_object() && Res(restored).contains("PlayerCode")) << c.what;
    }
  }
}

TEST_F(PlatformLinkServer, LinkCheckNamesTheHolderAndRestoreHandsItToTheNextLogin) {
  const std::string token = Token("g-alice");
  ApiAnswer none = Check("100000001", "g-alice", token);
  EXPECT_EQ(Linked(none), "");
  EXPECT_EQ(Res(none).at("SameFlg").as_int64(), 0);

  Call("/profile/playername", {{"PlayerName", "Alice"}}, "100000001");
  ASSERT_EQ(Code(Call("/inherit/link/connect", {{"LinkId", "g-alice"}}, "100000001")), 0);
  EXPECT_EQ(Code(Call("/inherit/link/connect", {{"LinkId", "g-alice"}}, "100000002")), kLinkAlreadyLinked);
  ApiAnswer own = Check("100000001", "g-alice", token);
  EXPECT_EQ(Res(own).at("SameFlg").as_int64(), 1);
  ApiAnswer other = Check("100000002", "g-alice", token);
  EXPECT_EQ(Res(other).at("SameFlg").as_int64(), 0);
  // Player 100000002's refused connect must have left the link where it was.
  EXPECT_EQ(Linked(other), "100000001");
  EXPECT_EQ(Res(other).at("LinkPlayerInfo").as_object().at("PlayerName").as_string(), "Alice");

  ApiAnswer restored = Restore("g-alice", token);
  ASSERT_EQ(Code(restored), 0);
  EXPECT_EQ(Res(restored).at("PlayerCode").as_string(), "100000001");
  ASSERT_TRUE(restored.bodyError.empty()) << restored.bodyError;
  // The client id is tried on the ordinary login, which shows that moveAccount really handed the
  // player over.
  ApiAnswer login = Call("/manage/login", {{"ClientId", Res(restored).at("ClientId")}});
  EXPECT_EQ(Res(login).at("PlayerCode").as_string(), "100000001") << "the next login is the linked player";

  // The token is valid, so the refusal is about the link: 2400 and not 25.
  EXPECT_EQ(Code(Restore("g-bob", Token("g-bob"))), kLinkNoRegist);
}

TEST_F(PlatformLinkServer, UpgradeMovesTheLinkAndOnlyItsHolderReleasesIt) {
  const std::string token = Token("g-alice");
  Call("/inherit/link/connect", {{"LinkId", "g-alice"}}, "100000001");
  EXPECT_EQ(Code(Call("/inherit/link/disconnect", {{"LinkId", "g-alice"}}, "100000002")), kLinkAlreadyLinked);
  ASSERT_EQ(Code(Call("/inherit/link/androidupgrade", {{"GooglePlayId", "g-alice"}}, "100000002")), 0);
  // The same token still fits, since it names the platform user and not the player the link points
  // to.
  EXPECT_EQ(Linked(Check("", "g-alice", token)), "100000002");
  ASSERT_EQ(Code(Call("/inherit/link/disconnect", {{"LinkId", "g-alice"}}, "100000002")), 0);
  EXPECT_EQ(Linked(Check("", "g-alice", token)), "");
}

TEST_F(PlatformLinkServer, BodiesAreCheckedAgainstTheRequestKeys) {
  // PlayerCode is missing here and IdToken in the next call; the complaint is read from bodyError,
  // apart from the result code.
  EXPECT_FALSE(Call("/inherit/link/check", {{"LinkId", "g-alice"}, {"IdToken", Token("g-alice")}}).bodyError.empty());
  EXPECT_FALSE(Call("/inherit/link/androidrestore", {{"GooglePlayId", "g-alice"}}).bodyError.empty());
  const std::string good = Check("1", "g-alice", Token("g-alice")).bodyError;
  EXPECT_TRUE(good.empty()) << good;
}

}  // namespace
}  // namespace Ludra::testserver
