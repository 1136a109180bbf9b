// ludra-battle: runs one solo battle headless with the presentation stand-ins and prints its
// turns and result as one JSON document. Identical inputs give identical bytes.
#include <boost/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "client/battle/presentation/install_battle_presentation.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "client/battle/rules/battle_constants.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/sequence/in_game_turns_document.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/input_file.h"
#include "client/data/crypt/zel_sqlite_database.h"
#include "client/net/api/api_services.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/skill_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_manager.h"
#include "client/net/http/http_client.h"
#include "client/protocol/clients/manage_api_utility.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "engine/time.h"
#include "engine/ui/ui_query.h"
#include "tools/battle/battle_assets.h"
#include "tools/battle/battle_input.h"
#include "tools/battle/battle_trace.h"
#include "tools/battle/hang_watch.h"
#include "tools/battle/hud_player.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace {

using namespace Ludra;
namespace json = boost::json;

// The same text goes to standard output with status 0 for --help, and to standard error with
// status 2 after a rejected command line.
const char* kUsage =
    "usage: ludra-battle --master FILE --quest FILE --party FILE [--commands FILE] [--seed S]\n"
    "                    [--data-dir DIR] [--continue yes|no] [--abort-after-command N] [--resume]\n"
    "                    [--server URL --ca-file FILE] [--presentation stand-in|real] [--hud stand-in|real]\n"
    "                    [--assets DIR] [--trace FILE] [--dump-ui-at FRAME]\n"
    "  --master FILE    master file (as ludra-mdbuild writes it)\n"
    "  --quest FILE     quest start JSON: {\"token\", \"waves\": [{\"boss\", \"enemies\": [{\"enemyId\", \"level\", "
    "\"position\", \"treasureBox\"}]}]}\n"
    "  --party FILE     party JSON: {\"playerCode\", \"units\": [{\"unitId\", \"hp\", \"offense\", \"defense\", \"speed\", "
    "\"overdriveLevel\", \"overdriveId\"}]}\n"
    "  --commands FILE  {\"<turn>\": {\"<unique unit id>\": \"attack\"|\"charge\"|\"guard\"|\"overdrive\"|\"auto\"}}; a unit "
    "without one "
    "keeps its default; an overdrive needs the unit's overdrive and a full gauge, else it attacks\n"
    "  --seed S         battle seed (32-bit; default 1)\n"
    "  --data-dir DIR   data folder (default: a fresh temporary one)\n"
    "  --continue yes|no  answer to the continue offer (default no)\n"
    "  --abort-after-command N  end the process at once (status 3, nothing printed or saved) after\n"
    "                   the Nth calculated command, as a kill would\n"
    "  --resume         start from the battle snapshot in --data-dir (its seed replaces --seed)\n"
    "  --server URL     the game server for the continue, quest-end and retire requests, logged in\n"
    "                   to first as the client does (default: a loopback server in this process\n"
    "                   that accepts them)\n"
    "  --ca-file FILE   extra CA certificates (PEM) trusted for --server\n"
    "  --presentation stand-in|real  the battle field: the recording stand-ins (default) or the\n"
    "                   real 3D units, notification banner and their HUD router; the printed\n"
    "                   battle is the same\n"
    "  --hud stand-in|real  the HUD: the recording stand-in answering with the --commands (default),\n"
    "                   or the real command screen and battle menu with the --commands played on\n"
    "                   them as taps (a per-unit \"auto\" beside other commands, or an \"overdrive\", exits 2)\n"
    "  --assets DIR     the battle's assets (DIR/assets.json names one bundle folder or plain file per\n"
    "                   asset key: models, effects, sound banks, the cue-sheet table), put into the data\n"
    "                   folder and entered as downloaded; the printed battle is the same\n"
    "  --trace FILE     one JSON line per thing shown or heard (frame, time, kind: unit, motion, popup,\n"
    "                   sound, camera, fade, notification, visibility, command, log, direction, timeline)\n"
    "                   written to FILE;\n"
    "                   the printed battle is the same\n"
    "  --dump-ui-at FRAME  the UI tree at that engine frame, written to stderr\n"
    "  --hang-limit SECONDS  a battle state running longer (virtual seconds, default 600) ends the\n"
    "                   run with status 1, naming the state and the running directions\n";

// The tool has no screens: a dialog the transport asks for (a request that failed for good, a
// server that cannot be reached) ends the run with its text instead of waiting for a tap.
class BattleToolApiUi : public IApiUi {
 public:
  // No dialog is kept, so the modal state passed in is dropped and every question about an open
  // modal is answered with no.
  void SetActiveModal(ApiModalKind, bool) override {}
  bool IsActiveModalFromModalType(ApiModalKind) const override { return false; }
  void ShowLoading() override {}
  void HideLoading() override {}
  void OpenPopup(PopupContent popup) override {
    // The first failure wins: a later popup cannot replace the text that explains the cause. A
    // popup titled "Error" with the text "timeout" is kept as "Error: timeout", one without text
    // as its title alone. Nothing is thrown here; the two waiting loops in Run look at the field
    // and throw.
    if (!failure) failure = popup.title + (popup.text.empty() ? "" : ": " + popup.text);
  }
  void ReloadScene(SceneReloadType) override {
    // There is no title scene to return to, so a requested reload counts as a failure too, unless
    // a popup was recorded before it.
    if (!failure) failure = "a move back to the title";
  }
  void MoveRaidEventTop() override {}
  void OpenBrowzer(const std::string&) override {}
  // Keys come back untranslated, so a failure text built from localized strings shows their keys.
  std::string Localize(const std::string& key) const override { return key; }
  // The step counts as finished at once, so whatever waits for its callback goes on in the same
  // call.
  void RunActAccount(std::function<void()> done) override { Zel::Common::SafeCall(done); }
  void QuitApplication() override {}

  // Empty as long as nothing has failed. Run keeps its own pointer to this object and checks the
  // field during the login and the battle.
  std::optional<std::string> failure;
};

// The order of the steps matters: the options are checked before any file is read, the master is
// in the data folder before the quest and party are checked against it, and the session and seams
// are complete before the battle starts. Wrong options return 2; faults found later are thrown to
// main, which turns them into status 1.
int Run(int argc, char** argv) {
  std::string master, quest, party, commands, dataDir, serverUrl, caFile, traceFile, assetsDir;
  // A negative value means that no dump was asked for; the parser accepts 0 and above, so the two
  // cannot be confused.
  long long dumpUiAt = -1;
  int32_t seed = 1;
  bool cont = false, resume = false, realPresentation = false, realHud = false;
  // Zero means off, which is why the parser refuses 0 as a value for the option.
  long long abortAfter = 0;
  double hangLimit = battle_tool::HangWatch::kLimitSeconds;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") {
      std::cout << kUsage;
      return 0;
    }
    // Takes the next argument as the option's value and moves the loop past it. If the option is
    // the last argument, it returns false and leaves the target as it was. The value is taken
    // whatever it starts with, so "--seed -5" works.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    bool ok = true;
    // Every branch leaves its verdict in ok, which is tested once after the chain; an unknown
    // option ends in the last else. An option given twice keeps the later value.
    if (a == "--master")
      ok = value(master);
    else if (a == "--quest")
      ok = value(quest);
    else if (a == "--party")
      ok = value(party);
    else if (a == "--commands")
      ok = value(commands);
    else if (a == "--data-dir")
      ok = value(dataDir);
    else if (a == "--server")
      ok = value(serverUrl);
    else if (a == "--ca-file")
      ok = value(caFile);
    else if (a == "--assets")
      ok = value(assetsDir) && !assetsDir.empty();
    else if (a == "--trace")
      ok = value(traceFile) && !traceFile.empty();
    else if (a == "--dump-ui-at") {
      ok = value(v);
      if (ok) {
        try {
          // stoll stops at the first character that does not fit, so the count of characters used
          // is compared with the length: "12x" uses 2 of 3 and is refused. Text without a number,
          // or a number too large, throws and is refused in the catch.
          size_t used = 0;
          dumpUiAt = std::stoll(v, &used);
          ok = used == v.size() && dumpUiAt >= 0;
        } catch (const std::exception&) {
          ok = false;
        }
      }
    } else if (a == "--seed") {
      ok = value(v);
      if (ok) {
        try {
          size_t used = 0;
          long long s = std::stoll(v, &used);
          // The range is checked on the 64-bit value before it is narrowed: 2147483647 is
          // accepted, while 4294967296 is refused instead of turning into seed 0. The assignment
          // that follows also runs for a refused value, but the run then ends before the seed is
          // used.
          ok = used == v.size() && s >= INT32_MIN && s <= INT32_MAX;
          seed = static_cast<int32_t>(s);
        } catch (const std::exception&) {
          ok = false;
        }
      }
    } else if (a == "--abort-after-command") {
      ok = value(v);
      if (ok) {
        try {
          size_t used = 0;
          abortAfter = std::stoll(v, &used);
          // The count starts at 1 for the first command, so 0 and negative numbers are refused.
          ok = used == v.size() && abortAfter > 0;
        } catch (const std::exception&) {
          ok = false;
        }
      }
    } else if (a == "--hang-limit") {
      ok = value(v);
      if (ok) {
        try {
          size_t used = 0;
          hangLimit = std::stod(v, &used);
          // Fractions such as "0.5" are accepted. Zero and negative limits are refused, and so is
          // "nan", because its comparison with 0 is false.
          ok = used == v.size() && hangLimit > 0;
        } catch (const std::exception&) {
          ok = false;
        }
      }
    } else if (a == "--resume") {
      resume = true;
    } else if (a == "--presentation") {
      ok = value(v) && (v == "stand-in" || v == "real");
      realPresentation = v == "real";
    } else if (a == "--hud") {
      ok = value(v) && (v == "stand-in" || v == "real");
      realHud = v == "real";
    } else if (a == "--continue") {
      ok = value(v) && (v == "yes" || v == "no");
      cont = v == "yes";
    } else
      ok = false;
    if (!ok) {
      std::cerr << "ludra-battle: bad option " << a << "\n" << kUsage;
      return 2;
    }
  }
  // Emptiness is the test, so an option given an empty string counts as missing.
  if (master.empty() || quest.empty() || party.empty()) {
    std::cerr << "ludra-battle: --master, --quest and --party are required\n" << kUsage;
    return 2;
  }
  // A file where the data folder should be would fail the first save and read as a master fault.
  if (!dataDir.empty()) {
    std::error_code ec;
    // The error_code overloads report through ec instead of throwing. A folder that does not exist
    // yet passes this check.
    if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_directory(dataDir, ec)) {
      std::cerr << "ludra-battle: --data-dir " << dataDir << ": a file, not a folder\n" << kUsage;
      return 2;
    }
  }
  // The file is used only on the path that talks to a given server; the loopback server supplies
  // its own.
  if (!caFile.empty() && serverUrl.empty()) {
    std::cerr << "ludra-battle: --ca-file needs --server\n" << kUsage;
    return 2;
  }
  battle_tool::QuestInput questInput = battle_tool::ReadQuest(quest);
  battle_tool::PartyInput partyInput = battle_tool::ReadParty(party);
  battle_tool::CommandsInput commandInput;
  // Without the option the map stays empty, and the command source below then finds no entry for
  // any unit.
  if (!commands.empty()) commandInput = battle_tool::ReadCommands(commands);

  engine::EngineOptions options;
  // The folder has to be in the options before the world is constructed from them. If it is not
  // set, the engine's default applies.
  if (!dataDir.empty()) options.persistent_data_path = dataDir;
  engine::TestWorld world(options);
  {
    std::string why;
    const auto bytes = Zel::Common::ReadInputFile(master, &why);
    if (!bytes) throw battle_tool::InputError("--master " + master + ": " + why);
    // Truncating replaces a master left in the folder by an earlier run. The stream is a
    // temporary, so it is flushed and closed at the end of this statement, before the database is
    // asked for a table below.
    std::ofstream(MasterDataDatabase::MasterDbFilePath(), std::ios::binary | std::ios::trunc) << *bytes;
  }
  // A file the client cannot read as a master, or one without the tables a battle reads, is the
  // master's fault: said so here, not as an unknown enemy of the quest file.
  try {
    if (!MasterDataDatabase::Instance()->ExistsMasterTable<MasterEnemy>())
      throw battle_tool::InputError("--master " + master + ": holds no enemy table (an empty or another kind of file)");
  } catch (const DatabaseError& e) {
    throw battle_tool::InputError("--master " + master + ": not a master file this client can read (" + e.what() + ")");
  }
  // The enemies' levels are checked against the master just put in place.
  battle_tool::CheckEnemies(questInput, quest, [](int32_t enemyId) -> std::optional<int32_t> {
    // An id without a row gives no value, so the check can tell an unknown enemy from one whose
    // level is above the row's maximum.
    auto row = EnemyMasterRepository::GetEnemy(enemyId);
    if (!row) return std::nullopt;
    return row->max_level;
  });
  battle_tool::CheckOverdrives(partyInput, party, [](int32_t id) { return SkillMasterRepository::GetOverdrive(id) != nullptr; });

  // The assets go into this run's data folder before anything asks for one.
  if (!assetsDir.empty()) battle_tool::InstallBattleAssets(assetsDir);
  // The directions play through the app's sound layer; the banks are the entered assets'.
  battle_tool::InstallBattleSound();

  // The model is shared with the presenter and the seams. The battle writes its outcome into it,
  // and the printed document is read from it after the last frame.
  auto model = std::make_shared<InGameBattleModel>();
  const std::string& playerCode = partyInput.PlayerCode;
  model->Party = battle_tool::MakePartyModels(partyInput);
  model->Waves = questInput.Waves;
  if (model->Party->empty() || model->Waves.empty())
    throw std::runtime_error("no start data: the party and the waves must not be empty");
  // The quest's server side: the requests of the continue and the two ends.
  model->ReportToServer = true;
  if (questInput.Token) model->Token = *questInput.Token;
  model->QuestType = questInput.QuestType;
  model->Stones = partyInput.Stones;
  model->ContinueStoneCount = GameConfigRepository::QuestContinueStoneCount();
  // The counter lives inside the closure and moves only when the answer is yes. With "yes" the
  // first offer sees 0 and is taken, the second sees 1 and is declined; with "no" every offer is
  // declined.
  model->Seams.ContinueAnswer = [cont, asked = 0](const InGameBattleModel&) mutable { return cont && asked++ == 0; };
  // Looks up the current turn and then the unit's unique id; a null result means that no command
  // was given. The map is captured by reference, so commandInput has to stay alive for as long as
  // the battle can ask.
  model->Seams.CommandSource = [&commandInput](const InGameBattleModel& m,
                                               const std::shared_ptr<PlayerBattleDataModel>& u) -> CommandPtr {
    auto turn = commandInput.find(m.CurrentTurn);
    if (turn == commandInput.end()) return nullptr;
    auto entry = turn->second.find(u->UniqueUnitId());
    if (entry == turn->second.end()) return nullptr;
    const std::string& mode = entry->second;
    if (mode == "attack") return std::make_shared<InGameCommandData>(u, CommandMode::Attack);
    if (mode == "charge") return std::make_shared<InGameCommandData>(u, CommandMode::Charge);
    if (mode == "guard") return std::make_shared<InGameCommandData>(u, CommandMode::Guard);
    if (mode == "overdrive") {
      // The battle menu offers the overdrive only to a unit holding one with its gauge full;
      // otherwise the unit attacks.
      if (!u->HasOverdrive() || u->CurrentSp() < SkillConstants::RequiredOverdriveSp)
        return std::make_shared<InGameCommandData>(u, CommandMode::Attack);
      return std::make_shared<InGameCommandData>(u, u->UnitOverdrive(), CommandTypeEnum::Overdrive);
    }
    // The command is chosen at the time of asking, from the unit, the player's units and the
    // enemies of the current wave, so it depends on the state of the battle and not just on the
    // input file.
    if (mode == "auto")
      return InGameCommandData::CreatePlayerAutoCommand(u, m.PlayerBattleModelList(), m.CurrentWaveEnemyBattleModelList);
    // A mode not handled above is treated like a missing entry.
    return nullptr;
  };

  if (resume) {
    InGameSnapshot snapshot;
    std::string message;
    // Both failing outcomes throw with the store's message, so the code after the switch works on
    // a snapshot that was read.
    switch (InGameSnapshotStore::Read(&snapshot, &message)) {
      case InGameSnapshotReadOutcome::Altered: throw std::runtime_error("the battle snapshot was altered: " + message);
      case InGameSnapshotReadOutcome::Unreadable: throw std::runtime_error("the battle snapshot could not be read: " + message);
      case InGameSnapshotReadOutcome::Read: break;
    }
    // A snapshot can be read and still not be marked for a return to its battle; that is reported
    // instead of quietly starting a new one.
    if (!snapshot.PersonalData.ShouldReturn) throw std::runtime_error("no battle to resume in the data folder");
    model->ReturnSnapshot = std::move(snapshot);
  }
  if (abortAfter > 0)
    model->Seams.OnCommandCalculated = [abortAfter, count = 0LL](const InGameOneCommandResultData& r) mutable {
      // Canceled commands do not count. With N = 2, the results calculated, canceled, calculated
      // end the process at the third one.
      if (r.CancelData.IsCanceled) return;
      if (++count == abortAfter) {
        // _Exit need not write out buffered streams, so the open C output streams are flushed by
        // hand first.
        std::fflush(nullptr);
        std::_Exit(3);  // as a kill: no destructor, no further save
      }
    };

  // The quest API's server: the given one, else a loopback server in this process.
  auto apiUi = std::make_shared<BattleToolApiUi>();
  // Set before the login or the battle can send a request, so that a dialog asked for by either
  // lands in apiUi.
  ApiServices::SetUi(apiUi);
  // Declared outside the branch so that the server outlives it and can answer requests until the
  // battle has ended.
  std::unique_ptr<testserver::LoopbackServer> loopback;
  auto* session = ApiServices::DefaultSession();
  if (serverUrl.empty()) {
    loopback = std::make_unique<testserver::LoopbackServer>();
    loopback->Start();
    // The token, key, salt and player code given to the server here have to match those written
    // into the client's session below; change them together.
    loopback->SetSession("battle", "PersonalKey-0001", "salt", playerCode);
    HttpClient::SetExtraCaFile(loopback->CaFile());
    session->playerToken = "battle";
    session->personalKey = "PersonalKey-0001";
    session->parameterSalt = "salt";
    session->playerCode = playerCode;
    session->serverData.ApiDefaultServerUrl = loopback->BaseUrl();
  } else {
    if (!caFile.empty()) HttpClient::SetExtraCaFile(caFile);
    // A real server knows this run only after a login: it hands out the token, the keys and the
    // salt every later request is framed with, as for the client.
    ApiServices::SetSession(DataManager::CreateApiSession());
    // Set on the session installed just above. Written before SetSession, the address would have
    // gone to the session being replaced.
    ApiServices::Session().GetServerData().ApiDefaultServerUrl = serverUrl;
    // Three states: empty while the request is out, false when the login is refused (loginCode
    // then holds the reason), true when it is accepted.
    std::optional<bool> loggedIn;
    int32_t loginCode = 0;
    engine::Steps login =
        ManageApiUtility::RequestManageLogin([&](bool ok, const std::optional<ResponseManageLogin>&, int32_t code) {
          loggedIn = ok;
          loginCode = code;
        });
    ApiManager::Instance()->StartCoroutine(login);
    // The login is a coroutine and needs ticked frames to advance. An exception from the condition
    // leaves the wait early; a false return means that it ran out without an answer.
    const bool ended = testserver::TickUntil(
        world,
        [&] {
          // Checked before the answer, so a transport failure ends the wait at once and with its
          // own text.
          if (apiUi->failure)
            throw std::runtime_error("the quest server at " + serverUrl + " gave no answer to the login: " + *apiUi->failure);
          return loggedIn.has_value();
        },
        120, 1.0 / 60);
    if (!ended) throw std::runtime_error("the quest server at " + serverUrl + " did not answer the login");
    if (!*loggedIn)
      throw std::runtime_error("the quest server at " + serverUrl + " refused the login with code " + std::to_string(loginCode));
  }

  // Seeded before the battle is initialized, so that its random draws start from the given seed.
  InGameRandomSingleton::Instance()->SetUp(seed);
  auto* presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
  // The recording seams are the base that the following steps replace or wrap, so the order of
  // those steps decides who sees a call first.
  InGameSeams seams = RecordingInGameSeams(std::make_shared<SeamRecorder>());
  std::shared_ptr<InGameHudSequenceTable> hudTable;
  // This has to come before the real presentation is made, because that one's router is placed in
  // front of the table and takes the seams over as they are then.
  if (realHud) hudTable = battle_tool::MakeHudTable(seams, realPresentation);
  if (realPresentation) {
    InstallBattlePresentation();
    seams = MakeRealBattlePresentationSeams(std::move(seams));
  }
  // Gets the table made above, now that the field's seams are in place, and fills in the HUD's
  // names. The continue answer is passed along because here the offer is answered on the popup.
  if (realHud) battle_tool::InstallHudPlayer(seams, hudTable, model, commandInput, cont);
  // Shared, because the wrapped seams report to it while the frame loop below asks it for a
  // verdict.
  auto hangWatch = std::make_shared<battle_tool::HangWatch>(hangLimit);
  hangWatch->Wrap(seams);
  // The tracer wraps the seams last, so it sees what the battle asks of whichever presentation.
  std::shared_ptr<battle_tool::BattleTrace> trace;
  // Without the option the pointer stays null, and the later uses test for that.
  if (!traceFile.empty()) {
    trace = std::make_shared<battle_tool::BattleTrace>(traceFile);
    trace->Wrap(seams);
  }
  bool dumped = false;
  // The seams are moved away here, so any further wrapping has to happen above this line. The
  // model is passed as a shared pointer and stays readable.
  InGameSoloBattle::Initialize(presenter, std::move(seams), model);
  InGameSoloBattle::Start(presenter);
  // The requests run on the transport's threads: frames are ticked as real time passes.
  if (!testserver::TickUntil(
          world,
          [&] {
            // Polled before the checks that can throw, so the trace also covers the frame on which
            // a run fails.
            if (trace) trace->Poll(*model);
            if (apiUi->failure)
              throw std::runtime_error("the quest server" + (serverUrl.empty() ? std::string() : " at " + serverUrl) +
                                       " gave no answer the battle can go on with: " + *apiUi->failure);
            // The frames ticked while a request is out are the server's time, not the state's.
            const bool waiting = ApiManager::Exist() && ApiManager::Instance()->IsConnecting();
            // An empty text means that no state has run too long. Otherwise the text names what
            // hangs and becomes the error the run ends with.
            const std::string hang =
                hangWatch->Check(presenter->BaseModel().CurrentProgress(), engine::Time::unscaledTimeAsDouble(), waiting);
            if (!hang.empty()) throw std::runtime_error(hang);
            // The frame is compared with "at or after", so a dump asked for frame 100 is still
            // made if the check first runs at 101, and the flag keeps it to one. The test for 0 is
            // needed because the unset value -1 would match the first frame.
            if (!dumped && engine::Time::frameCount() >= dumpUiAt && dumpUiAt >= 0) {
              dumped = true;
              std::cerr << "ui tree at frame " << engine::Time::frameCount() << ":\n";
              engine::DumpUiTree(std::cerr);
            }
            // The battle is over once the model names the screen to go to. The document below
            // reads that value without a further test and relies on this condition.
            return model->NextScreen.has_value();
          },
          600, 1.0 / 60))
    throw std::runtime_error("the battle did not end");
  if (loopback) loopback->Stop();
  // An unreached frame is just a note on standard error; the document is still printed and the
  // status stays 0.
  if (dumpUiAt >= 0 && !dumped) std::cerr << "ludra-battle: the battle ended before frame " << dumpUiAt << "\n";
  if (trace) trace->Close();

  json::array turns = InGameTurnsDocument(*model);
  json::array drops;
  for (int32_t d : model->Settlement.DropList) drops.push_back(json::value(d));
  json::object units;
  // Each unit becomes a member named by its id, so a reader looks it up by key and not by
  // position.
  for (const auto& [id, j] : model->Settlement.JudgeData.Units)
    units[id] = json::object{{"unitId", j.UnitId}, {"givenDamage", j.GivenDamage}};
  // The printed turn is one less than the model's counter: a counter of 5 gives 4. The token under
  // "battleInfo" is null if the quest file has none, while "questEnd" takes the model's token. The
  // arrays and objects built above are moved in and must not be used afterwards.
  json::object out{
      {"turns", std::move(turns)},
      {"result", model->Result},
      {"battleInfo", json::object{{"token", questInput.Token ? json::value(*questInput.Token) : json::value(nullptr)},
                                  {"wave", model->CurrentWave},
                                  {"turn", model->CurrentTurn - 1},
                                  {"dropList", std::move(drops)},
                                  {"units", std::move(units)}}},
      // The body of the quest-end request ("/quest/end").
      {"questEnd", json::object{{"Token", model->Token}, {"BattleInfo", engine::json::ToValue(model->CreateBattleInfo())}}},
      {"nextScreen", static_cast<int32_t>(*model->NextScreen)}};
  // Apart from --help, this is the tool's own write to standard output here; its messages go to
  // standard error, so the document can be piped on as one line.
  std::cout << json::serialize(out) << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Returns Run's status unchanged. An exception reaching this point is printed as one line and
    // gives status 1, which keeps it apart from the 2 of a wrong command line.
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "ludra-battle: " << e.what() << "\n";
    return 1;
  }
}
