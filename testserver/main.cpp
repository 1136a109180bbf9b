// ludra-testserver: the loopback game server for running the client locally.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <random>
#include <string>
#include <thread>

#include "client/core/util/input_file.h"
#include "testserver/coop_answers.h"
#include "testserver/clock_file.h"
#include "testserver/endpoint_answers.h"
#include "testserver/equipment_answers.h"
#include "testserver/friend_answers.h"
#include "testserver/gacha_answers.h"
#include "testserver/content_players.h"
#include "testserver/guild_answers.h"
#include "testserver/guild_chat_service.h"
#include "testserver/home_answers.h"
#include "testserver/mission_answers.h"
#include "testserver/party_answers.h"
#include "testserver/character_answers.h"
#include "testserver/present_answers.h"
#include "testserver/profile_answers.h"
#include "testserver/marathon_answers.h"
#include "testserver/investigation_answers.h"
#include "testserver/login_bonus_answers.h"
#include "testserver/raid_answers.h"
#include "testserver/setting_answers.h"
#include "testserver/tutorial_answers.h"
#include "testserver/shop_answers.h"
#include "testserver/quest_answers.h"
#include "testserver/unit_answers.h"
#include "testserver/inherit_link_answers.h"
#include "testserver/inherit_password_answers.h"
#include "testserver/loopback_server.h"

namespace {
// The handler only sets this flag and main polls it, because locking, allocating or stopping
// threads inside a signal handler is not async-signal-safe. A volatile sig_atomic_t is a type the
// standard lets a handler write.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

const char* kUsage =
    "usage: ludra-testserver [options]\n"
    "  --port N               port on 127.0.0.1 (default: a free one)\n"
    "  --cert-dir DIR         where the run's CA file ca.pem goes (default: a temporary folder)\n"
    "  --root DIR             document root of GET requests (default: none): only its folders\n"
    "                         master, resource, web and webview are served; its login.json,\n"
    "                         when present, gives the values the login hands out\n"
    "  --faults FILE          one-shot faults, one a line: PATH status N | damage | cut N | stall\n"
    "                         (a PATH ending in * matches every path it begins); a co-op\n"
    "                         socket PATH (/coop/room/ID, /coop/multi/ID) also takes\n"
    "                         close-turn N SEAT | close-loading N SEAT\n"
    "  --transfer-password P  give each new player a transfer ID with password P (8 to 16\n"
    "                         characters) at its first login and print the ID\n"
    "  --threads N            I/O threads (default 4)\n"
    "  --allow-mock-purchase  let the mock purchase end points answer\n"
    "  --player NAME          the next new account starts as the root's content player NAME\n"
    "                         (players.json; may be given more than once, the last repeats)\n"
    "  --coop-seed S          fix the co-op rooms' hashes and passwords (default: random)\n"
    "  --clock-file FILE      the server clock is the system clock plus the whole seconds in\n"
    "                         FILE, re-read when it changes (state: clock offset=N)\n"
    "  --store DIR            keep the players in DIR/players.db (SQLite), so that a restart\n"
    "                         on the same DIR knows every client as the same player, with its\n"
    "                         name, tutorial step, money and stones (default: in memory)\n"
    "  --help                 this text\n";

// Hands the exit code back so that main can print the text and return in one statement. Help that
// was asked for goes to standard output with 0, a malformed command line to standard error with 2.
int Usage(std::ostream& out, int code) {
  out << kUsage;
  return code;
}

// Accepts a decimal number within min and max, both inclusive. On failure out keeps its old value.
// std::stol throws on text with no number, such as an empty string, and on a number too large for
// a long; both end up as false.
bool ParseInt(const std::string& text, int min, int max, int& out) {
  try {
    size_t used = 0;
    long v = std::stol(text, &used);
    // stol stops at the first character that is not a digit, so the count of characters used has
    // to match the whole text: "80x" gives v = 80 with used = 2 against a size of 3 and is
    // refused. The range is checked on the long, before the cast to int could cut it.
    if (used != text.size() || v < min || v > max) return false;
    out = static_cast<int>(v);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

int main(int argc, char** argv) {
  Ludra::testserver::ServerOptions options;
  std::vector<std::string> contentPlayers;
  uint64_t coopSeed = 0;  // 0: random hashes and passwords
  // Stays null without --clock-file, and each later use tests for that. It is declared outside the
  // try block below, so it outlives the server.
  std::shared_ptr<Ludra::testserver::ClockFile> clockFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") return Usage(std::cout, 0);
    // The one flag without a value, apart from help; it has to be handled before the code below
    // takes the next argument as a value.
    if (a == "--allow-mock-purchase") {
      options.allowMockPurchase = true;
      continue;
    }
    // Each option that takes a value must be listed here and also have a branch below. The last
    // else of that chain takes whatever is left as --root, so an option listed here without a
    // branch would set the document root.
    if (a != "--port" && a != "--cert-dir" && a != "--root" && a != "--threads" && a != "--faults" &&
        a != "--transfer-password" && a != "--player" && a != "--coop-seed" && a != "--clock-file" && a != "--store") {
      std::cerr << "ludra-testserver: unknown option " << a << "\n";
      return Usage(std::cerr, 2);
    }
    if (i + 1 >= argc) {
      std::cerr << "ludra-testserver: " << a << " needs a value\n";
      return Usage(std::cerr, 2);
    }
    // The next argument is taken as it stands, even when it looks like an option: in "--port
    // --threads 4" the port value is "--threads", which ParseInt then refuses. The increment keeps
    // the loop from reading the value again as an option.
    std::string value = argv[++i];
    int n = 0;
    if (a == "--port") {
      // The upper bound makes the cast to uint16_t below lossless.
      if (!ParseInt(value, 0, 65535, n)) {
        std::cerr << "ludra-testserver: bad port " << value << "\n";
        return 2;
      }
      options.port = static_cast<uint16_t>(n);
    } else if (a == "--threads") {
      if (!ParseInt(value, 1, 256, n)) {
        std::cerr << "ludra-testserver: bad thread count " << value << "\n";
        return 2;
      }
      options.threads = n;
    } else if (a == "--faults") {
      std::string why;
      auto faults = Zel::Common::ReadInputFile(value, &why);
      if (!faults) {
        std::cerr << "ludra-testserver: --faults " << value << ": " << why << "\n";
        return 2;
      }
      options.faults = std::move(*faults);
      try {
        // Called only for its exception; the result is dropped and the options carry the text
        // itself. A bad line thus ends the run as a command line error with code 2, before any
        // server exists.
        Ludra::testserver::ParseServerFaults(options.faults);
      } catch (const std::invalid_argument& e) {
        std::cerr << "ludra-testserver: " << e.what() << "\n";
        return 2;
      }
    } else if (a == "--transfer-password") {
      if (value.size() < 8 || value.size() > 16) {
        std::cerr << "ludra-testserver: a transfer password has 8 to 16 characters\n";
        return 2;
      }
      options.transferPassword = value;
    } else if (a == "--cert-dir") {
      options.certDir = value;
    } else if (a == "--player") {
      // Names add up in command line order, while a repeated option of another kind replaces its
      // earlier value.
      contentPlayers.push_back(value);
    } else if (a == "--coop-seed") {
      // The range starts at 1 because 0 already means that no seed was given.
      if (!ParseInt(value, 1, 2147483647, n)) {
        std::cerr << "ludra-testserver: bad co-op seed " << value << "\n";
        return 2;
      }
      coopSeed = static_cast<uint64_t>(n);
    } else if (a == "--clock-file") {
      try {
        // The messages go to standard error, which keeps them out of the standard output that
        // scripts follow.
        clockFile = std::make_shared<Ludra::testserver::ClockFile>(
            value, [](const std::string& line) { std::cerr << "ludra-testserver: " << line << std::endl; });
      } catch (const std::runtime_error& e) {
        std::cerr << "ludra-testserver: " << e.what() << "\n";
        return 2;
      }
    } else if (a == "--store") {
      std::error_code ec;
      // Only an existing path that is not a folder is refused; a path that does not exist yet
      // passes. The error_code overloads matter because this loop runs outside the try block of
      // main, where a filesystem exception would end the program.
      if (std::filesystem::exists(value, ec) && !std::filesystem::is_directory(value, ec)) {
        std::cerr << "ludra-testserver: --store " << value << ": a file, not a folder\n";
        return 2;
      }
      options.storeDir = value;
    } else {
      // A root that is not a folder would answer 404 to every fetch, which reads as missing
      // content rather than a wrong command line.
      if (std::string why = Zel::Common::ExistingFolderProblem(value); !why.empty()) {
        std::cerr << "ludra-testserver: --root " << value << ": " << why << "\n";
        return 2;
      }
      options.root = value;
      // What the client fetches: master files, resources, and the static and server pages of
      // its web views.
      options.servedFolders = {"master", "resource", "web", "webview"};
    }
  }
  // The printed lines follow the start lines on standard output, each flushed at once for the
  // scripts and tests that follow the output as it grows.
  options.printLine = [](const std::string& line) { std::cout << line << std::endl; };
  // Only the chat's and the co-op rooms' sockets open; a socket on any other path would keep
  // whatever a client sends it.
  options.openUnservedWebSockets = false;
  // Installed before the server is built, so a signal during the setup is not lost: the flag is
  // already set when the wait loop first tests it, and the run goes straight on to Stop.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  try {
    Ludra::testserver::LoopbackServer server(options);
    if (clockFile) {
      // The lambda holds its own shared pointer, so the clock file lives as long as the server's
      // clock function does.
      server.SetClock([clockFile] { return clockFile->Now(); });
      // This callback refers to the server, yet the clock file outlives it, so it must not fire
      // once the try block has ended.
      clockFile->SetOnChange([&server](int64_t offset) { server.PrintState("clock", {{"offset", std::to_string(offset)}}); });
    }
    // Comes before the other installs because the handle it returns is passed to most of them.
    auto answers = Ludra::testserver::InstallEndpointAnswers(server);
    // Named players first: the answers after them read the login answer as it stands then.
    std::function<void(const std::string&, const boost::json::object&)> toGuilds;
    Ludra::testserver::InstallContentPlayers(server, answers, contentPlayers,
                                             [&toGuilds](const std::string& code, const boost::json::object& p) {
                                               // toGuilds is captured by reference and is still
                                               // empty here, since the guild and co-op services it
                                               // feeds are created further down. A call before it
                                               // is assigned is dropped.
                                               if (toGuilds) toGuilds(code, p);
                                             });
    // Before the answers that act on an accepted name.
    Ludra::testserver::InstallProfileAnswers(server, answers);
    Ludra::testserver::InstallInheritPasswordAnswers(server);
    Ludra::testserver::InstallInheritLinkAnswers(server, answers);
    Ludra::testserver::InstallHomeAnswers(server, answers);
    // After the profile (friends take the accepted names) and the home top, which it extends.
    auto coopFriendGain = Ludra::testserver::InstallFriendAnswers(server, answers);
    // Over the home top: the day's login bonuses.
    Ludra::testserver::InstallLoginBonusAnswers(server, answers);
    // The returned value is handed to the co-op rooms below, which is why the quest answers must
    // be installed before that point.
    auto episodeClear = Ludra::testserver::InstallQuestAnswers(server, answers);
    Ludra::testserver::InstallEquipmentAnswers(server, answers);
    Ludra::testserver::InstallGachaAnswers(server, answers);
    Ludra::testserver::InstallPartyAnswers(server, answers);
    Ludra::testserver::InstallUnitAnswers(server, answers);
    Ludra::testserver::InstallCharacterAnswers(server, answers);
    Ludra::testserver::InstallPresentAnswers(server, answers);
    Ludra::testserver::InstallShopAnswers(server, answers);
    Ludra::testserver::InstallRaidAnswers(server, answers);
    // After the quest answers, whose start and end it extends for marathon quests.
    Ludra::testserver::InstallMarathonAnswers(server, answers);
    Ludra::testserver::InstallInvestigationAnswers(server, answers);
    Ludra::testserver::InstallTutorialAnswers(server, answers);
    Ludra::testserver::InstallSettingAnswers(server, answers);
    // After the answers whose requests the missions count.
    Ludra::testserver::InstallMissionAnswers(server, answers);
    auto guilds = Ludra::testserver::InstallGuildAnswers(server, answers);
    auto coopRooms = Ludra::testserver::CoopRoomService::Install(server, coopSeed);
    coopRooms->SetEpisodeWaves(Ludra::testserver::EpisodeWavesOfRoot(options.root));
    coopRooms->SetEpisodeDifficulty(Ludra::testserver::EpisodeDifficultyOfRoot(options.root));
    coopRooms->SetEpisodeClear(episodeClear);
    // The co-op rooms' drops, rolled from the co-op seed so that a seeded run drops the same.
    coopRooms->SetEnemyDrops([drops = Ludra::testserver::ReadEnemyDropRules(options.root),
                              random = std::make_shared<std::mt19937_64>(coopSeed)](boost::json::array& waves) {
      // The generator sits behind a shared pointer so that copies of this callback advance one
      // common sequence, and because a lambda's captures are const unless it is mutable. Equal
      // drops in two runs need the same seed and also the same order of rolls.
      return Ludra::testserver::RollEnemyDrops(drops, waves, [random] { return (*random)(); });
    });
    coopRooms->SetFriendGain(coopFriendGain);
    // Captured by value, so the co-op rooms share ownership of the guild answers and can ask them
    // at any time.
    coopRooms->SetGuildOf([guilds](const std::string& code) { return guilds->GuildOf(code); });
    // Last: it wraps every answer as the others left it.
    guilds->CarryGuildInPlayerInfo(server);
    // The invitation is passed on as a chat message only while Chat() gives a service; otherwise
    // nothing is posted.
    coopRooms->SetGuildInvitationPost([guilds](const std::string& host, const boost::json::object& room) {
      if (auto chat = guilds->Chat()) chat->QuestHelp(host, room);
    });
    // Fills the callback handed to the content players above. It has to be assigned before Start,
    // because it would otherwise be written while I/O threads may be calling it.
    toGuilds = [guilds, coopRooms](const std::string& code, const boost::json::object& p) {
      const auto* info = p.if_contains("PlayerInfo");
      // Without a PlayerInfo object neither service is told anything, so no default name or level
      // is recorded.
      if (!info || !info->is_object()) return;
      const auto* name = info->as_object().if_contains("PlayerName");
      const auto* level = info->as_object().if_contains("Level");
      // A missing or non-string name falls back to the player's code, a missing or non-integer
      // level to 1. {"PlayerName": "Ann", "Level": 12} gives "Ann" and 12, an empty PlayerInfo
      // gives the code and 1, and a level written as 12.0 also gives 1 because it parses as a
      // double.
      guilds->SetPlayer(code, name && name->is_string() ? std::string(name->as_string()) : code,
                        level && level->is_int64() ? level->as_int64() : 1);
      // The same values and fallbacks as for the guilds, so that both services show a player
      // alike; change the two calls together.
      coopRooms->SetPlayer(code, name && name->is_string() ? std::string(name->as_string()) : code,
                           level && level->is_int64() ? level->as_int64() : 1);
    };
    // Follows the whole setup, so that no request can meet a half-installed set of answers.
    server.Start();
    std::cout << "ludra-testserver listening on " << server.BaseUrl() << "\nCA file: " << server.CaFile()
              << (options.allowMockPurchase ? "\nmock purchases allowed" : "") << std::endl;
    // After the start lines, which the scripts read first.
    if (clockFile) server.PrintState("clock", {{"offset", std::to_string(clockFile->Offset())}});
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Stopped explicitly while the locals above still exist: toGuilds is held by reference and
    // would be destroyed before the server at the end of the block.
    server.Stop();
  } catch (const std::exception& e) {
    std::cerr << "ludra-testserver: " << e.what() << "\n";
    // Failures while setting up or running give 1, which scripts can tell from the 2 of a bad
    // command line.
    return 1;
  }
  return 0;
}
