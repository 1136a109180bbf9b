/*
 * Runs the profile answers on a server over a temporary root and checks result codes, set-info
 * values and printed state lines. The fixture writes the root's files before installing the
 * answers, because they are read only at that point.
 */
#include "testserver/profile_answers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testserver/handler_call.h"

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// Banned words "badword" and "ばか"; the player owns titles 3 and 5.
struct ProfileServer : ::testing::Test {
  // The process id keeps test processes running side by side apart. Tests within one process share
  // the path, so each removes it at the end.
  fs::path root = fs::temp_directory_path() / ("profile-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::vector<std::string> lines;

  void SetUp() override {
    fs::create_directories(root);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // installation reads it.
    std::ofstream(root / "profile.json") << R"({"ngWords":["badword","ばか"]})";
    std::ofstream(root / "login.json") << R"({"AchievementList":[{"AchievementId":3},{"AchievementId":5}]})";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    InstallProfileAnswers(*server, InstallEndpointAnswers(*server));
  }
  void TearDown() override { fs::remove_all(root); }
  ApiAnswer Call(const std::string& path, json::object body) {
    return CallHandler(*server, path, std::move(body), 1'800'000'000);
  }
};

TEST_F(ProfileServer, ProfileNamesAndCommentsRefusedAndAccepted) {
  struct Case {
    const char* path;
    const char* key;
    std::string text;
    int64_t code;
  } cases[] = {
      {"/profile/playername", "PlayerName", "", 2000},
      {"/profile/playername", "PlayerName", "   ", 2000},
      {"/profile/playername", "PlayerName", "\xE3\x80\x80 \xE3\x80\x80", 2000},
      {"/profile/playername", "PlayerName", "mybadwordname", 43},
      {"/profile/playername", "PlayerName", "Alice", 0},
      {"/profile/playername", "PlayerName", " Al ice", 0},
      {"/profile/comment", "Comment", "", 2000},
      {"/profile/comment", "Comment", "ばかだね", 43},
      {"/profile/comment", "Comment", "Hello there", 0},
  };
  // Refused cases are checked for their code alone. Accepted ones must also come back unchanged,
  // as " Al ice" does with both of its spaces.
  for (const auto& c : cases) {
    ApiAnswer a = Call(c.path, {{c.key, c.text}});
    EXPECT_EQ(JsonInt(a.info, "Code"), c.code) << c.path << " \"" << c.text << "\"";
    if (c.code != 0) continue;
    EXPECT_EQ(a.setInfo.as_object().at("PlayerInfo").as_object().at(c.key).as_string(), c.text);
  }
  // Depends on the order of the cases: the last accepted one has to be this comment. It also shows
  // the space printed as an underscore.
  EXPECT_EQ(lines.back(), "state: profile Action=comment Comment=Hello_there");
}

TEST_F(ProfileServer, ProfileTitleMustBeOwned) {
  // Title 4 lies between the owned 3 and 5, so a check by range instead of by membership would
  // fail here.
  EXPECT_EQ(JsonInt(Call("/achievement/change", {{"AchievementId", 4}}).info, "Code"), 1900);
  ApiAnswer a = Call("/achievement/change", {{"AchievementId", 5}});
  EXPECT_EQ(JsonInt(a.info, "Code"), 0);
  EXPECT_EQ(JsonInt(a.setInfo.as_object().at("PlayerInfo").as_object(), "AchievementId"), 5);
  EXPECT_EQ(lines.back(), "state: profile Action=title AchievementId=5");
}

}  // namespace
}  // namespace Ludra::testserver
