/*
 * Drives the friend answers through a real server object with a temporary root, and checks answer
 * codes, answer bodies and printed state lines. The fixture writes the config and login samples,
 * installs the endpoint answers and then the friend answers on top. Its helpers send one call as a
 * given player at a given time, so day changes are tested without a clock. State builds up inside
 * a test: who is known, asked or befriended depends on the calls before it, so the order of the
 * steps matters. The co-op gain has no path here and is called directly as a function.
 */
#include "testserver/friend_answers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testserver/handler_call.h"

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// The later offsets count from this moment: 7 hours, or 25200 seconds, remain until midnight in
// UTC+9, so +25199 is still the same server day and +25200 is the next.
constexpr int64_t kFriendNow = 1'800'000'000;  // 2027/1/15 17:00 UTC+9
constexpr int64_t kFriendDay = 86400;

// Trust tops at 30, friends at 2; a support gives 10 friend points and 20 trust.
struct FriendServer : ::testing::Test {
  // The process id in the name keeps test processes that run side by side out of each other's
  // files. Tests of one process use the same path in turn, which is why TearDown has to remove it.
  fs::path root = fs::temp_directory_path() / ("friend-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::shared_ptr<EndpointAnswerState> state;
  // Collects what the server prints, in order. A test that reads back() has to do so right after
  // the call it checks, before another call prints a line.
  std::vector<std::string> lines;
  CoopFriendGain coopGain;
  const std::string aoi = "100000001", ben = "100000002";

  // The files are written before the server is built, so that whatever the installs read from the
  // root is there. The friend answers need the state that InstallEndpointAnswers returns, so that
  // call comes first.
  void SetUp() override {
    fs::create_directories(root / "tables");
    // The streams are temporaries that close at the end of their statement, which puts the text on
    // disk before the next step. The two raw strings join into one JSON array.
    std::ofstream(root / "tables" / "master_config.json")
        << R"([{"config_id":"3","param":"30"},{"config_id":"4","param":"2"},{"config_id":"14","param":"10"},)"
           R"({"config_id":"15","param":"20"}])";
    std::ofstream(root / "login.json") << R"({"PlayerInfo": {"PlayerName": "Newcomer", "Level": 12}})";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    state = InstallEndpointAnswers(*server);
    coopGain = InstallFriendAnswers(*server, state);
  }
  void TearDown() override { fs::remove_all(root); }
  // Sends the body as player `who`. The time is an argument with a fixed default, so the result
  // does not hang on the day the test runs; a test moves to another day by passing a later time.
  ApiAnswer Call(const std::string& who, const std::string& path, json::object body, int64_t now = kFriendNow) {
    return CallHandler(*server, path, std::move(body), now, who);
  }
  // For end points that take one other player: only the answer's code is kept, 0 for success or
  // the refusal's number. The call still has its full effect on the store.
  int64_t Code(const std::string& who, const std::string& path, const std::string& other, int64_t now = kFriendNow) {
    return JsonInt(Call(who, path, {{"PlayerCode", other}}, now).info, "Code");
  }
  // The status is relative to the one who looks, so the two arguments are not interchangeable:
  // after Aoi asks Ben, Aoi sees 2 and Ben sees 3. The other player has to be known, as at()
  // throws when the key is missing.
  int64_t StatusSeen(const std::string& who, const std::string& other) {
    ApiAnswer a = Call(who, "/supporter/find", {{"PlayerCode", other}});
    return JsonInt(a.response.as_object().at("FoundPlayerInfo").as_object(), "Status");
  }
  // A device's login at `now`: the player code it answers.
  std::string Login(const std::string& clientId, int64_t now = kFriendNow) {
    // The call is built by hand, as a login comes from a device and has no player code yet. The
    // body is given both parsed and as text, so the two forms agree.
    ApiCall call;
    call.path = "/manage/login";
    call.body = json::object{{"ClientId", clientId}};
    call.json = json::serialize(call.body);
    call.server = server.get();
    call.serverTime = now;
    return std::string(server->Handler("/manage/login")(call).response.as_object().at("PlayerCode").as_string());
  }
  // Reading the notice uses it up: the next call tells only what came after this one. Keep the
  // result when several of its values are to be checked.
  json::object Notice(const std::string& who) {
    return Call(who, "/supporter/newlist", {}).response.as_object().at("Notice").as_object();
  }
  // Makes a player known without a login: the home call comes first and enters the player, then
  // the name call replaces the name. The level is not taken from login.json on this way.
  void Arrive(const std::string& who, const std::string& name) {
    Call(who, "/mypage/top", {});
    Call(who, "/profile/playername", {{"PlayerName", name}});
  }
};

// One friendship from the first search to the parting. Every block builds on the one before it, so
// a step put in between can change the friend points, the trust or the statuses checked later.
TEST_F(FriendServer, FriendTwoAccountsBecomeFriendsSupportAndPart) {
  Arrive(aoi, "Aoi");
  Arrive(ben, "Ben");
  EXPECT_EQ(Code(aoi, "/supporter/find", "999"), 708);
  EXPECT_EQ(Code(aoi, "/supporter/find", aoi), 708);
  EXPECT_EQ(StatusSeen(aoi, ben), 0);
  // Ben came by the home call and not by a login, so he has level 1 and not the 12 of login.json.
  EXPECT_EQ(JsonInt(Call(aoi, "/supporter/find", {{"PlayerCode", ben}}).response.as_object().at("FoundPlayerInfo").as_object(),
                    "Level"),
            1);

  EXPECT_EQ(Code(aoi, "/supporterpetition/apply", ben), 0);
  EXPECT_EQ(Code(aoi, "/supporterpetition/apply", ben), 700);
  EXPECT_EQ(StatusSeen(aoi, ben), 2);
  EXPECT_EQ(StatusSeen(ben, aoi), 3);
  const json::array pending = Call(ben, "/supporterpetition/pendinglist", {}).response.as_object().at("PendingList").as_array();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].as_object().at("PlayerName").as_string(), "Aoi");

  // Approving is up to the one who was asked, so Ben makes this call. Repeating it gives 702 and
  // not 701, which shows that the friendship is checked before the missing request.
  EXPECT_EQ(Code(ben, "/supporterpetition/approve", aoi), 0);
  EXPECT_EQ(lines.back(), "state: friend Action=approve Player=100000002 Other=100000001 Friends=1");
  EXPECT_EQ(Code(ben, "/supporterpetition/approve", aoi), 702);
  EXPECT_EQ(Code(aoi, "/supporterpetition/apply", ben), 702);
  EXPECT_EQ(StatusSeen(aoi, ben), 1);

  // A support a server day; the trust stops at 30 and the answer names who reached it.
  ApiAnswer a = Call(aoi, "/supporter/support", {{"PlayerCode", ben}});
  EXPECT_EQ(JsonInt(a.info, "Code"), 0);
  EXPECT_EQ(a.response.as_object().at("FriendlyMaxPlayerName").as_string(), "");
  EXPECT_EQ(lines.back(), "state: friend Action=support Player=100000001 Other=100000002 Trust=20 FriendPoint=10");
  EXPECT_EQ(Code(aoi, "/supporter/support", ben, kFriendNow + 25199), 704) << "23:59:59 the same day";
  EXPECT_EQ(
      JsonInt(Call(aoi, "/supporter/newlist", {}).response.as_object().at("SupportList").as_array()[0].as_object(), "IsSupport"),
      0)
      << "supported today: no longer supportable";
  EXPECT_EQ(JsonInt(Call(aoi, "/supporter/newlist", {}, kFriendNow + 25200)
                        .response.as_object()
                        .at("SupportList")
                        .as_array()[0]
                        .as_object(),
                    "IsSupport"),
            1)
      << "supportable again the next day";
  // The second support would bring the trust to 20 + 20 = 40; it stops at 30, and this is the
  // support that names Ben as having reached the maximum.
  a = Call(aoi, "/supporter/support", {{"PlayerCode", ben}}, kFriendNow + 25200);
  EXPECT_EQ(JsonInt(a.info, "Code"), 0) << "00:00 the next day";
  EXPECT_EQ(a.response.as_object().at("FriendlyMaxPlayerName").as_string(), "Ben");
  EXPECT_EQ(StatusSeen(aoi, ben), 4);
  EXPECT_EQ(StatusSeen(ben, aoi), 4) << "the trust is the pair's";
  // Bulk support: the capped trust stays, the points still come; none left the same day: 709.
  a = Call(aoi, "/supporter/bulksupport", {{"PlayerCodeList", json::array{ben, "999"}}}, kFriendNow + 2 * kFriendDay);
  EXPECT_EQ(JsonInt(a.info, "Code"), 0);
  EXPECT_EQ(JsonInt(a.response.as_object(), "FriendPointUp"), 10);
  EXPECT_EQ(JsonInt(a.response.as_object(), "FriendlyMaxCount"), 0) << "already at the maximum";
  EXPECT_EQ(lines.back(), "state: friend Action=bulk-support Player=100000001 Other=- Supported=1 FriendPoint=30");
  EXPECT_EQ(JsonInt(Call(aoi, "/supporter/bulksupport", {{"PlayerCodeList", json::array{ben}}}, kFriendNow + 2 * kFriendDay).info,
                    "Code"),
            709);

  // Either side can end the friendship, and it ends for both: Ben removes Aoi, and then Aoi can no
  // longer support Ben even on a fresh day.
  EXPECT_EQ(Code(ben, "/supporter/remove", aoi), 0);
  EXPECT_EQ(Code(ben, "/supporter/remove", aoi), 703);
  EXPECT_EQ(Code(aoi, "/supporter/support", ben, kFriendNow + 3 * kFriendDay), 703);
  EXPECT_EQ(StatusSeen(aoi, ben), 0);
}

// A player is known from its login on, under the login's name, with its time as the last log-in;
// nobody has to have opened a friend screen first.
TEST_F(FriendServer, FriendPlayersAreKnownFromTheirLogin) {
  // The two logins lie an hour apart, so the recommendation's last log-in time below can only be
  // Cara's own and not the time of the call that asks.
  const std::string cara = Login("device-cara", kFriendNow - 3600), dan = Login("device-dan");
  ApiAnswer found = Call(cara, "/supporter/find", {{"PlayerCode", dan}});
  ASSERT_EQ(JsonInt(found.info, "Code"), 0);
  EXPECT_EQ(found.response.as_object().at("FoundPlayerInfo").as_object().at("PlayerName").as_string(), "Newcomer");
  EXPECT_EQ(JsonInt(found.response.as_object().at("FoundPlayerInfo").as_object(), "Level"), 12);
  const json::array recommended = Call(dan, "/supporter/recommend", {}).response.as_object().at("RecommendList").as_array();
  ASSERT_EQ(recommended.size(), 1u);
  EXPECT_EQ(recommended[0].as_object().at("PlayerCode").as_string(), cara);
  EXPECT_EQ(JsonInt(recommended[0].as_object(), "LastLoginUnixTime"), kFriendNow - 3600);
  Call(cara, "/profile/playername", {{"PlayerName", "Cara"}});
  Call(cara, "/profile/comment", {{"Comment", "Hello"}});
  ASSERT_EQ(Code(cara, "/supporterpetition/apply", dan), 0);
  const json::array pending = Call(dan, "/supporterpetition/pendinglist", {}).response.as_object().at("PendingList").as_array();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].as_object().at("PlayerName").as_string(), "Cara");
  EXPECT_EQ(pending[0].as_object().at("Comment").as_string(), "Hello");
}

// The friend list's notice tells what came since the last one, never the balance: the supports
// the player got and the 10 points each earned it (added to its points then), the friends its
// requests made.
TEST_F(FriendServer, FriendNoticeTellsWhatCameSinceTheLastList) {
  // Both notices start empty. The request is Aoi's and the approval Ben's, so the new friend is
  // news for Aoi, the one who was not there when it happened.
  Arrive(aoi, "Aoi");
  Arrive(ben, "Ben");
  ASSERT_EQ(Code(aoi, "/supporterpetition/apply", ben), 0);
  ASSERT_EQ(Code(ben, "/supporterpetition/approve", aoi), 0);
  json::object told = Notice(aoi);
  EXPECT_EQ(JsonInt(told, "NewSupporterCount"), 1) << "Ben approved Aoi's request";
  EXPECT_EQ(JsonInt(told, "FriendPoint"), 0);
  ASSERT_EQ(Code(aoi, "/supporter/support", ben), 0);
  told = Notice(aoi);
  EXPECT_EQ(JsonInt(told, "NewSupporterCount"), 0) << "told once";
  EXPECT_EQ(JsonInt(told, "FriendPoint"), 0) << "the supporter's own 10 points are no news";
  EXPECT_EQ(JsonInt(told, "SupportCount"), 0);

  // The whole answer is kept here and not just the notice, since the notice and the new balance in
  // setInfo must come from the same call: this call is the one that adds the points.
  ApiAnswer list = Call(ben, "/supporter/newlist", {});
  told = list.response.as_object().at("Notice").as_object();
  EXPECT_EQ(JsonInt(told, "SupportCount"), 1);
  EXPECT_EQ(JsonInt(told, "FriendPoint"), 10);
  EXPECT_EQ(JsonInt(list.setInfo.at("PlayerInfo").as_object(), "FriendPoint"), 10) << "the points are Ben's now";
  told = Notice(ben);
  EXPECT_EQ(JsonInt(told, "SupportCount"), 0);
  EXPECT_EQ(JsonInt(told, "FriendPoint"), 0);
}

TEST_F(FriendServer, FriendRequestRefusalsAndRecommendations) {
  // Eight players are enough to fill the five recommended places with one to spare. substr(8)
  // takes the ninth digit of the code, so 100000003 is named P3.
  const std::vector<std::string> codes{aoi, ben, "100000003", "100000004", "100000005", "100000006", "100000007", "100000008"};
  for (const auto& c : codes) Arrive(c, "P" + c.substr(8));
  EXPECT_EQ(Code(aoi, "/supporterpetition/cancel", ben), 701);
  EXPECT_EQ(Code(aoi, "/supporterpetition/deny", ben), 701);
  EXPECT_EQ(Code(aoi, "/supporterpetition/approve", ben), 701);
  // A request both ways makes friends at once; cancel and deny take a request back.
  EXPECT_EQ(Code(ben, "/supporterpetition/apply", aoi), 0);
  EXPECT_EQ(Code(aoi, "/supporterpetition/apply", ben), 0);
  EXPECT_EQ(StatusSeen(aoi, ben), 1);
  // Cancel is called by the one who asked, deny by the one who was asked. Both leave the pair as
  // if nothing had been sent, so the same request can be made again below.
  EXPECT_EQ(Code(aoi, "/supporterpetition/apply", codes[2]), 0);
  EXPECT_EQ(Code(aoi, "/supporterpetition/cancel", codes[2]), 0);
  EXPECT_EQ(Code(codes[3], "/supporterpetition/apply", aoi), 0);
  EXPECT_EQ(Code(aoi, "/supporterpetition/deny", codes[3]), 0);
  EXPECT_EQ(StatusSeen(aoi, codes[3]), 0);
  // The friend maximum of 2: Aoi's own (705) and the asked one's (706).
  EXPECT_EQ(Code(aoi, "/supporterpetition/apply", codes[2]), 0);
  // Aoi now has two friends, Ben and this player, which is the maximum. The refusals that follow
  // differ only in who asks: the full side is the asker in the first and the asked one in the
  // second.
  EXPECT_EQ(Code(codes[2], "/supporterpetition/approve", aoi), 0);
  EXPECT_EQ(Code(aoi, "/supporterpetition/apply", codes[4]), 705);
  EXPECT_EQ(Code(codes[4], "/supporterpetition/apply", aoi), 706);
  // Recommendations: up to five players neither friends nor asked, in code order.
  EXPECT_EQ(Code(codes[5], "/supporterpetition/apply", codes[3]), 0);
  std::vector<std::string> seen;
  const ApiAnswer recommended = Call(codes[3], "/supporter/recommend", {});
  for (const auto& l : recommended.response.as_object().at("RecommendList").as_array())
    seen.emplace_back(l.as_object().at("PlayerCode").as_string());
  EXPECT_EQ(seen, (std::vector<std::string>{aoi, ben, codes[2], codes[4], codes[6]}));
}

// A co-op clear: 10 friend points per other member; a friend pair's trust rises 20 once per room,
// stopping at 30; a stranger's trust stays 0.
TEST_F(FriendServer, FriendCoopClearGivesPointsAndTrustOncePerRoom) {
  const std::string cara = "100000003";
  Arrive(aoi, "Aoi");
  Arrive(ben, "Ben");
  Arrive(cara, "Cara");
  ASSERT_EQ(Code(aoi, "/supporterpetition/apply", ben), 0);
  ASSERT_EQ(Code(ben, "/supporterpetition/approve", aoi), 0);
  // Plays one member's end of a co-op clear. The gain takes the player from the call's session, so
  // a session with just the player code is set up here.
  auto end = [&](const std::string& who, const std::string& room, std::vector<std::pair<int64_t, std::string>> others) {
    ApiCall call;
    call.serverTime = kFriendNow;
    call.server = server.get();
    call.session = SessionInfo{};
    call.session->playerCode = who;
    return coopGain(call, room, others);
  };
  auto member = [](const json::object& gain, size_t i) { return gain.at("OtherMemberList").as_array().at(i).as_object(); };
  auto points = [](const json::object& m, const char* key) { return JsonInt(m.at("FriendlyInfo").as_object(), key); };

  // The caller is in the list of members on purpose: she is left out of the answer and earns
  // nothing for herself, so two others give 2 x 10 = 20 points.
  json::object first = end(aoi, "r1", {{1, aoi}, {2, ben}, {3, cara}});
  EXPECT_EQ(JsonInt(first, "GetClearFriendPoint"), 20);
  EXPECT_EQ(JsonInt(first, "FriendPoint"), 20);
  ASSERT_EQ(first.at("OtherMemberList").as_array().size(), 2u);
  EXPECT_EQ(JsonInt(member(first, 0), "PlayerNo"), 2);
  EXPECT_EQ(member(first, 0).at("PlayerName").as_string(), "Ben");
  EXPECT_EQ(JsonInt(member(first, 0), "Status"), 1);
  EXPECT_EQ(points(member(first, 0), "BeforePoint"), 0);
  EXPECT_EQ(points(member(first, 0), "AfterPoint"), 20);
  EXPECT_EQ(JsonInt(member(first, 1), "Status"), 0);
  EXPECT_EQ(points(member(first, 1), "AfterPoint"), 0);
  EXPECT_EQ(JsonInt(first, "FriendlyMaxCount"), 0);
  EXPECT_EQ(lines.back(), "state: friend Action=coop Player=100000001 Other=r1 FriendPoint=20 Gained=20");

  // The second member's end of the same room sees the same rise, not one more.
  json::object second = end(ben, "r1", {{1, aoi}, {3, cara}});
  // Ben is told 0 to 20 although the pair's trust already stood at 20 when he called: the points
  // before the room are kept for it and not read again. His own friend points still rise by 20.
  EXPECT_EQ(points(member(second, 0), "BeforePoint"), 0);
  EXPECT_EQ(points(member(second, 0), "AfterPoint"), 20);
  EXPECT_EQ(JsonInt(second, "FriendPoint"), 20);

  // The next room reaches the maximum: the name is listed and the status turns to 4.
  json::object third = end(aoi, "r2", {{2, ben}});
  // One other member adds 10 to the 20 from the first room. The trust would be 40 and stops at 30,
  // so the rise shown is 10 and not 20.
  EXPECT_EQ(JsonInt(third, "FriendPoint"), 30);
  EXPECT_EQ(points(member(third, 0), "BeforePoint"), 20);
  EXPECT_EQ(points(member(third, 0), "AfterPoint"), 30);
  EXPECT_EQ(JsonInt(member(third, 0), "Status"), 4);
  EXPECT_EQ(third.at("FriendlyMaxPlayerNameList").as_array(), json::array{"Ben"});
  EXPECT_EQ(JsonInt(third, "FriendlyMaxCount"), 1);
  // The trust is read back from Ben's side to show that the room's rise went into the pair's
  // stored trust and not just into Aoi's answer.
  EXPECT_EQ(JsonInt(Call(ben, "/supporter/find", {{"PlayerCode", aoi}}).response.as_object().at("FoundPlayerInfo").as_object(),
                    "FriendlyPoint"),
            30);
}

}  // namespace
}  // namespace Ludra::testserver
