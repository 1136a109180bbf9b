// ludra: builds the engine, runs the start-up entry points, loads the main scene and runs
// frames in real time until the client quits (or the given frames or seconds have passed).
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fstream>
#include <sstream>
#include <vector>

#include "app/crawler.h"
#include "app/frame_report_screen.h"
#include "app/main_scene.h"
#include "app/play_script.h"
#include "app/sdk_script.h"
#include "app/see_log.h"
#include "app/story_wiring.h"
#include "app/project_initializer.h"
#include "app/ui_startup.h"
#include "app/web_page_source.h"
#include "client/core/util/input_file.h"
#include "client/core/util/thread_pool.h"
#include "client/net/transfer/http_transfer_worker.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/frame_report.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/ui_query.h"
#include "sdk/native/native_plugin.h"
#include "sdk/purchase/purchase_store.h"

namespace {

const char* kUsage =
    "usage: ludra [options]\n"
    "  --data-dir DIR     persistent data folder (default: $XDG_DATA_HOME/ludra)\n"
    "  --store-dir DIR    the purchase store's ledger of charges (default: beside the data folder)\n"
    "  --store-key FILE   the Ed25519 key (PEM) the purchase store signs its receipts with\n"
    "  --store-catalogue FILE  the purchase store's product prices and currency (JSON)\n"
    "  --store-script FILE     the purchase store's outcomes, one a purchase (ok, cancel, decline,\n"
    "                     no-answer, no-network, deferred N)\n"
    "  --frames N         stop after N frames\n"
    "  --seconds S        stop after S seconds of real time\n"
    "  --fast-frames      run each frame at once after the last, a 60th of a second of game time\n"
    "                     (requests and play waits still count real time; while a transfer or\n"
    "                     a worker thread's job is under way, frames keep the real pace)\n"
    "  --log-level LEVEL  error, warning or log (default: log)\n"
    "  --server URL       API base address (master files under URL/master, resources under URL/resource)\n"
    "  --ca-file FILE     trust this CA file as well (the loopback server's ca.pem)\n"
    "  --until wakeup     run the wake-up against the server, exit 0 when it succeeds, 1 when not\n"
    "  --until title      exit 0 once the title screen is shown\n"
    "  --until home       exit 0 once the title has led on to the home screen\n"
    "  --until done       exit 0 once the play script has run out (\"play: done\")\n"
    "  --play FILE        carry out a player's actions (wait/tap/type/back/frames, one a line)\n"
    "  --platform-user ID signed in to the platform game services as ID (none: sign-in fails)\n"
    "  --sdk-script FILE  what the device's services answer (JSON, an object per stand-in: push,\n"
    "                     gameservices, social, mailer, pcstore); no mail application by default\n"
    "  --crawl            once the title shows, tap every control of every screen and popup that\n"
    "                     can be reached, come back after each, print the places reached and what\n"
    "                     is wrong (docs/crawler.md) and quit: 4 when it found something, unless\n"
    "                     LUDRA_CRAWL_FINDINGS_FAIL=0 in the environment makes findings a report only\n"
    "  --crawl-taps N     the crawl's limit of taps (default 400)\n"
    "  --crawl-restarts N the crawl's limit of restarts at the title or home when a place keeps it\n"
    "                     (default 100)\n"
    "  --crawl-skip NAME  a control the crawl never taps (may be given again)\n"
    "  --dump-ui          after the last frame, print the object tree of the running scenes\n"
    "  --frame-report N   at the end of the run, print its N longest frames: each frame's work (not\n"
    "                     the wait for the next frame) in ms, the screen shown and the longest\n"
    "                     pieces of work in it (Start, Update, step sequences, queued calls, hooks);\n"
    "                     without the option, LUDRA_FRAME_REPORT=N in the environment does the same;\n"
    "                     LUDRA_FRAME_REPORT_FILE=FILE appends the report to FILE instead\n"
    "  --help             show this text\n"
    "  exit codes: 0 done (or --until reached), 1 start-up or wake-up failed, 2 bad command line,\n"
    "              3 ran out before its goal (a play wait, or --frames/--seconds short of --until),\n"
    "              4 the crawl found something, 5 a save could not be opened (the file and SQLite's\n"
    "              reason are named)\n";

int Fail(const std::string& message) {
  std::cerr << "ludra: " << message << "\n" << kUsage;
  return 2;
}

// Empty when `path` is a folder the run can write (made when missing), else why not.
std::string UsableFolder(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec)) return "not a folder";
  std::filesystem::create_directories(path, ec);
  if (ec) return "cannot make the folder: " + ec.message();
  if (!std::filesystem::is_directory(path, ec)) return "not a folder";
  if (::access(path.c_str(), W_OK | X_OK) != 0) return "the folder is not writable";
  return {};
}

// Empty when the saves inside `folder` have paths SQLite can open: it opens a file by its full
// path of at most 512 bytes, and the longest save name with its journal is well under 32.
std::string LongestSavePathProblem(const std::string& folder) {
  constexpr size_t kSqlitePathLimit = 512, kLongestSaveName = 32;
  std::error_code ec;
  const std::string full = std::filesystem::absolute(folder, ec).lexically_normal().string();
  if (full.size() + kLongestSaveName <= kSqlitePathLimit) return {};
  return "the folder's path is " + std::to_string(full.size()) + " characters long; the saves inside it need at most " +
         std::to_string(kSqlitePathLimit - kLongestSaveName);
}

// Holds the data folder for this run: a second client on the same folder would break the first's
// saves and downloads. The lock goes with the process, however it ends. False when another
// process holds it.
bool LockDataFolder(const std::string& folder) {
  const std::string path = (std::filesystem::path(folder) / ".ludra-lock").string();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  return true;  // the descriptor stays open for the whole run
}

// Empty when `url` is an https address the client can reach as given: a host, and a port from 1 to
// 65535 when one is named. An address with a user name or password is refused without being
// repeated, since it may carry a secret.
std::string CheckServerUrl(const std::string& url) {
  constexpr std::string_view kScheme = "https://";
  if (!url.starts_with(kScheme) || url.size() <= kScheme.size()) return "needs an https:// address";
  const std::string rest = url.substr(kScheme.size());
  const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string::npos) return "takes no user name or password in the address";
  std::string host = authority, port;
  if (authority.starts_with("[")) {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return "has an unclosed [ in its host";
    host = authority.substr(0, close + 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return "has text after its host";
      port = authority.substr(close + 2);
    }
  } else if (const size_t colon = authority.rfind(':'); colon != std::string::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty() || host == "[]") return "needs a host";
  if (authority.find(':') != std::string::npos && !authority.starts_with("[") && port.empty()) return "names an empty port";
  if (!port.empty()) {
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return "has a port that is not a number";
    const int n = std::stoi(port);
    if (n < 1 || n > 65535) return "has a port outside 1-65535";
  }
  return {};
}

// Prints the object tree when the application quits, before its objects go: a run that reaches
// its `--until` goal quits, and the tree then shows where it ended.
// Prints the tree once: a run ended by its limit prints it before saying so, and then quits.
void DumpUiOnce() {
  static bool dumped = false;
  if (dumped) return;
  dumped = true;
  engine::DumpUiTree(std::cout);
}
class UiDumpAtQuit : public engine::MonoBehaviour {
 public:
  void OnApplicationQuit() override { DumpUiOnce(); }
};

bool ParseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end && *end == '\0' && end != text && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::EngineOptions options;
  options.clock = std::make_shared<engine::SteadyClock>();
  // The device's URL opener: what leaves the game for another app or the browser.
  options.url_opener = [](const std::string& url) { std::cout << "see: browser " << url << std::endl; };
  int64_t frames = 0;
  double seconds = 0;
  engine::LogType level = engine::LogType::Log;
  bool dump_ui = false;
  int64_t frameReport = 0;  // the longest frames to print at the end, none without --frame-report
  ludra_app::StartUpOptions startUp;
  std::vector<ludra_app::PlayAction> play;
  std::string playFile;
  std::string goal;  // what `--until` waits for, none without it
  bool untilDone = false;
  std::string storeDir;  // the purchase store's ledger, beside the data folder unless given
  std::string sdkScript;
  bool crawl = false;
  ludra_app::CrawlOptions crawlOptions;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // The option's value: none when the arguments end or the next one is an option itself, which
    // is then read as the option it is (`--data-dir --seconds 2` makes no folder "--seconds").
    auto value = [&]() -> const char* {
      if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) return nullptr;
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--data-dir") {
      const char* v = value();
      if (!v || !*v) return Fail("--data-dir needs a folder");
      // Refused here: a file or a folder the run cannot write would fail every save later on.
      // The saves are SQLite files inside it, whose full path SQLite opens only up to its limit.
      if (std::string why = LongestSavePathProblem(v); !why.empty()) return Fail("--data-dir: " + why);
      if (std::string why = UsableFolder(v); !why.empty()) return Fail(std::string("--data-dir ") + v + ": " + why);
      options.persistent_data_path = v;
    } else if (arg == "--store-dir") {
      const char* v = value();
      if (!v || !*v) return Fail("--store-dir needs a folder");
      if (std::string why = UsableFolder(v); !why.empty()) return Fail(std::string("--store-dir ") + v + ": " + why);
      storeDir = v;
    } else if (arg == "--store-key") {
      const char* v = value();
      std::error_code ec;
      if (!v || !*v || !std::filesystem::is_regular_file(v, ec)) return Fail("--store-key needs a key file");
      std::string why;
      if (!sdk::purchase::PurchaseStore::SetSigningKeyFile(v, &why)) return Fail(std::string("--store-key ") + v + ": " + why);
    } else if (arg == "--store-catalogue") {
      const char* v = value();
      if (!v || !*v) return Fail("--store-catalogue needs a file");
      std::string why;
      if (!Zel::Common::ReadInputTextFile(v, &why)) return Fail(std::string("--store-catalogue ") + v + ": " + why);
      if (!sdk::purchase::PurchaseStore::LoadCatalogue(v, &why)) return Fail(std::string("--store-catalogue: ") + why);
    } else if (arg == "--store-script") {
      const char* v = value();
      if (!v || !*v) return Fail("--store-script needs a file");
      std::string why;
      if (!Zel::Common::ReadInputTextFile(v, &why)) return Fail(std::string("--store-script ") + v + ": " + why);
      if (!sdk::purchase::PurchaseStore::LoadPurchaseScript(v, &why)) return Fail(std::string("--store-script: ") + why);
    } else if (arg == "--frames") {
      const char* v = value();
      double n = 0;
      if (!v || !ParseNumber(v, n) || n != static_cast<double>(static_cast<int64_t>(n)))
        return Fail("--frames needs a whole number");
      frames = static_cast<int64_t>(n);
    } else if (arg == "--seconds") {
      const char* v = value();
      if (!v || !ParseNumber(v, seconds)) return Fail("--seconds needs a number of seconds");
    } else if (arg == "--server") {
      const char* v = value();
      std::string url = v ? v : "";
      if (std::string why = CheckServerUrl(url); !why.empty()) return Fail("--server " + why);
      while (url.ends_with("/")) url.pop_back();
      startUp.serverUrl = url;
    } else if (arg == "--ca-file") {
      const char* v = value();
      if (!v || !*v) return Fail("--ca-file needs a file");
      // Refused here rather than at the first request, where it would read as a network fault.
      std::error_code ec;
      std::ifstream ca(v, std::ios::binary);
      if (!std::filesystem::is_regular_file(v, ec) || !ca) return Fail(std::string("--ca-file: cannot read the CA file ") + v);
      startUp.caFile = v;
    } else if (arg == "--until") {
      const char* v = value();
      std::string until = v ? v : "";
      goal = until == "wakeup"  ? "the end of the wake-up"
             : until == "title" ? "the title"
             : until == "done"  ? "the end of the play script"
                                : "home";
      if (until == "done")
        untilDone = true;
      else if (until == "wakeup")
        startUp.untilWakeUp = true;
      else if (until == "title")
        startUp.untilTitle = true;
      else if (until == "home")
        startUp.untilHome = true;
      else
        return Fail("--until takes wakeup, title, home or done");
    } else if (arg == "--play") {
      const char* v = value();
      if (!v || !*v) return Fail("--play needs a file");
      std::string why;
      const std::optional<std::string> text = Zel::Common::ReadInputTextFile(v, &why);
      if (why == "not a text file") return Fail(std::string("--play ") + v + ": not a text file");
      if (!text) return Fail(std::string("--play: cannot read the play file ") + v);
      std::string error;
      auto actions = ludra_app::ParsePlayScript(*text, error);
      if (!actions) return Fail(std::string(v) + ": " + error);
      if (actions->empty()) return Fail(std::string("--play ") + v + ": the play file has no actions");
      play = std::move(*actions);
      playFile = v;
      startUp.play = true;
    } else if (arg == "--platform-user") {
      const char* v = value();
      if (!v || !*v) return Fail("--platform-user needs an id");
      startUp.platformUser = v;
    } else if (arg == "--sdk-script") {
      const char* v = value();
      if (!v || !*v) return Fail("--sdk-script needs a file");
      std::string why;
      if (!Zel::Common::ReadInputTextFile(v, &why)) return Fail(std::string("--sdk-script ") + v + ": " + why);
      sdkScript = v;
    } else if (arg == "--fast-frames") {
      options.frames_without_waiting = true;
      // What the network and the worker pool do takes real time, not frames.
      options.real_pace_while = [] {
        return Ludra::HttpTransferWorker::Instance().ActiveCount() > 0 || Zel::Common::ThreadPool::PendingCount() > 0;
      };
    } else if (arg == "--frame-report") {
      const char* v = value();
      double n = 0;
      if (!v || !ParseNumber(v, n) || n < 1 || n > 10000 || n != static_cast<double>(static_cast<int64_t>(n)))
        return Fail("--frame-report needs a whole number of frames from 1 to 10000");
      frameReport = static_cast<int64_t>(n);
    } else if (arg == "--crawl") {
      crawl = true;
    } else if (arg == "--crawl-taps") {
      const char* v = value();
      double n = 0;
      if (!v || !ParseNumber(v, n) || n < 1 || n > 100000 || n != static_cast<double>(static_cast<int64_t>(n)))
        return Fail("--crawl-taps needs a whole number of taps from 1 to 100000");
      crawlOptions.maxTaps = static_cast<int>(n);
    } else if (arg == "--crawl-restarts") {
      const char* v = value();
      double n = 0;
      if (!v || !ParseNumber(v, n) || n > 10000 || n != static_cast<double>(static_cast<int64_t>(n)))
        return Fail("--crawl-restarts needs a whole number of restarts from 0 to 10000");
      crawlOptions.maxRestarts = static_cast<int>(n);
    } else if (arg == "--crawl-skip") {
      const char* v = value();
      if (!v || !*v) return Fail("--crawl-skip needs a control's name");
      crawlOptions.skip.push_back(v);
    } else if (arg == "--dump-ui") {
      dump_ui = true;
    } else if (arg == "--log-level") {
      const char* v = value();
      std::string l = v ? v : "";
      if (l == "error")
        level = engine::LogType::Error;
      else if (l == "warning")
        level = engine::LogType::Warning;
      else if (l == "log")
        level = engine::LogType::Log;
      else
        return Fail("--log-level takes error, warning or log");
    } else {
      return Fail("unknown option " + arg);
    }
  }

  if (untilDone && !startUp.play) return Fail("--until done needs --play");
  if (crawl && (startUp.play || !goal.empty())) return Fail("--crawl takes no --play or --until: it ends by itself");
  // The crawl's walk follows the game frame by frame: a frame is one step of game time however
  // long it took, so that a busy machine walks as an idle one does.
  if (crawl) options.fixed_frame_step = true;
  bool crawlFindingsFail = true;
  if (const char* env = std::getenv("LUDRA_CRAWL_FINDINGS_FAIL"); env && *env) {
    const std::string v = env;
    if (v != "0" && v != "1") return Fail("LUDRA_CRAWL_FINDINGS_FAIL takes 0 or 1");
    crawlFindingsFail = v == "1";
  }
  // The environment's count reaches runs started by scripts (the roads of scripts/run, the run
  // tests) without changing them.
  if (const char* env = std::getenv("LUDRA_FRAME_REPORT"); frameReport == 0 && env && *env) {
    double n = 0;
    if (!ParseNumber(env, n) || n < 1 || n > 10000 || n != static_cast<double>(static_cast<int64_t>(n)))
      return Fail("LUDRA_FRAME_REPORT needs a whole number of frames from 1 to 10000");
    frameReport = static_cast<int64_t>(n);
  }

  engine::Engine eng(std::move(options));
  eng.logger().SetFilterLogType(level);
  if (!LockDataFolder(engine::Application::persistentDataPath())) {
    std::cerr << "ludra: the data folder " << engine::Application::persistentDataPath()
              << " is in use by another ludra (one client per data folder)\n";
    return 2;
  }
  // The stand-ins start afresh with the engine; a run has no mail application unless scripted.
  sdk::native::Mailer::SetCanSendMail(false);
  if (!sdkScript.empty()) {
    std::string error;
    if (!ludra_app::ApplySdkScript(sdkScript, error)) return Fail("--sdk-script: " + error);
  }
  // The store keeps its charges outside the game's data: clearing the data folder (a new install)
  // does not refund a purchase.
  if (storeDir.empty()) {
    storeDir = engine::Application::persistentDataPath();
    while (storeDir.size() > 1 && storeDir.ends_with("/")) storeDir.pop_back();
    storeDir += "-store";
  }
  sdk::purchase::PurchaseStore::SetLedgerDirectory(storeDir);
  ludra_app::RegisterMainScene();
  ludra_app::InstallUiStartup();
  ludra_app::InstallProjectInitializer(startUp);
  ludra_app::InstallSeeLog();
  ludra_app::InstallWebPageSource(startUp.serverUrl);
  ludra_app::InstallStory();
  if (startUp.play) ludra_app::InstallPlayScript(std::move(play), untilDone);
  if (crawl) ludra_app::InstallCrawl(crawlOptions, crawlFindingsFail);
  if (dump_ui)
    engine::Engine::AddAfterSceneLoadHook([] {
      engine::GameObject* dumper = engine::GameObject::Create("UiDumpAtQuit");
      engine::SceneManager::DontDestroyOnLoad(dumper);
      dumper->AddComponent<UiDumpAtQuit>();
    });
  if (frameReport > 0) engine::FrameReport::Start(static_cast<size_t>(frameReport), ludra_app::ShownScreen);
  eng.RunBeforeSceneLoadHooks();
  // A start that cannot go on (its saves do not open) has said why and ends with its code.
  if (eng.quitRequested()) return engine::Application::exitCode();
  if (!engine::SceneManager::LoadScene(ludra_app::kMainSceneName)) return 1;
  eng.RunAfterSceneLoadHooks();
  int code = eng.RunRealtime(frames, seconds, false);
  if (!eng.hasQuit()) {
    // The limit ended the run. Short of a goal that is a failure, the same as a play wait
    // that runs out; the quit itself comes with the engine's end. The reason comes after the
    // tree, as the last thing the run prints.
    if (dump_ui) DumpUiOnce();
    if (!goal.empty()) {
      std::cout << "ludra: the " << (frames > 0 ? "--frames" : "--seconds") << " limit ended the run before " << goal
                << std::endl;
      code = ludra_app::kRanOutExitCode;
    }
  }
  if (frameReport > 0) {
    // A script that keeps the client's output to itself (the run tests) can have the report
    // appended to a file of its own, each under the play file it came from.
    const char* file = std::getenv("LUDRA_FRAME_REPORT_FILE");
    std::ofstream out;
    if (file && *file) out.open(file, std::ios::app);
    if (out.is_open()) {
      out << "ludra " << (playFile.empty() ? "(no play file)" : playFile) << " (exit " << code << ")\n";
      engine::FrameReport::Print(out);
    } else {
      if (file && *file) engine::Debug::LogWarning(std::string("LUDRA_FRAME_REPORT_FILE: cannot append to ") + file);
      engine::FrameReport::Print(std::cout);
    }
  }
  engine::Debug::Log("ludra stopped after " + std::to_string(engine::Time::frameCount()) + " frames");
  return code;
}
