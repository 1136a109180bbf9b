// Writes the seed corpora of the fuzz targets into a folder, one sub-folder per kind of input,
// each made by the code that makes the real thing:
//   envelopes/  deciphered answers: the session start and scripted results exchanged with the
//               loopback server, its sample answer of every end point of the table, and one with
//               a sample of every update block (response, envelope, messages, set_info targets)
//   battle/     the stored battle record after each turn of a battle played to its end (battle_resume)
//   coop/       scrambled co-op packets of every command that carries a record (coop)
//   bundle/     deciphered asset bundles: text, texture, sprites, clip, timeline (bundle)
//   zip/        the demo content's zipped byte assets (zip)
//   media/      cue sheets and movie files (media)
//   story/      story scripts, each after its block id line: scripts of every stage command, blocks,
//               labels, choices and malformed rows written by StoryScriptBuilder, and the demo
//               content's scripts (story)
//   master/     master files (the example battle's, the demo content's) and the demo content's
//               server file list (master)
//
//   ludra-fuzz-seeds <folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "client/battle/rules/in_game_random.h"
#include "client/battle/save/in_game_snapshot.h"
#include "client/battle/multi/multi_server_command_parser.h"
#include "client/net/api/api_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/http/http_client.h"
#include "client/net/websocket/web_socket.h"
#include "client/net/messages/account_messages.h"
#include "client/net/messages/record_samples.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/files/zip_utility.h"
#include "client/resources/manager/asset_bundle.h"
#include "client/data/user/local_save_data.h"
#include "engine/json.h"
#include "engine/test_world.h"
#include "fuzz/battle_fixture.h"
#include "sdk/keystore/keystore.h"
#include "sdk/movie/movie.h"
#include "sdk/sound/sound.h"
#include "testserver/endpoint_answers.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "tools/content/content_builder.h"
#include "tools/story/story_script_builder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "engine/game_object.h"
#include "stb/stb_image_write.h"
#include "client/battle/sequence/testing/recording_seams.h"
#pragma GCC diagnostic pop

namespace {

using namespace Ludra;
namespace fs = std::filesystem;

// Shared by all the writers. Write and CopyInto raise it themselves; code that lets a library
// create the file directly, as in WriteMedia and WriteMasterFiles, has to raise it by hand. It
// counts writes, not distinct files, so using a name twice counts twice.
int written = 0;

// Creates the folder on demand, so callers need not, and replaces a file left by an earlier run.
// Binary mode and the string's own length keep zero bytes and line ends as they are, which the
// scrambled and zipped seeds depend on.
void Write(const fs::path& folder, const std::string& name, const std::string& bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
  ++written;
}
// Hands over to the string overload, which does the counting, so the file is counted once.
void Write(const fs::path& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  Write(folder, name, std::string(bytes.begin(), bytes.end()));
}

// A request that keeps the deciphered text of its answer.
template <class TReq, class TRes>
class Capturing : public RequestData<TReq, TRes> {
 public:
  // The base class gets three callbacks that all raise the same flag, so the exchange stops
  // waiting whichever one is called. The response passed to the first is ignored; what matters is
  // the text ParseResponse stores.
  Capturing(TReq request, std::string* into, bool* done)
      : RequestData<TReq, TRes>(
            std::move(request), [done](const TRes&) { *done = true; }, [done](int32_t) { *done = true; }, false,
            [done] { *done = true; }),
        into_(into) {}
  // The copy comes first so that the text survives whatever the base class then does with it. A
  // non-empty string is also what ends the wait for an error result.
  void ParseResponse(std::string_view json, std::optional<ApiInfo>& info, std::optional<ApiSetInfo>& setInfo) override {
    into_->assign(json);
    RequestData<TReq, TRes>::ParseResponse(json, info, setInfo);
  }

 private:
  std::string* into_;
};

// Its path is the one WriteEnvelopes scripts on the server; change both together.
struct RequestSeedEcho : RequestBase {
  int32_t Value = 1;
  std::string EndPoint() const override { return "/test/echo"; }
  ENGINE_RECORD(RequestSeedEcho, Value)
};
struct ResponseSeedEcho : ResponseMessageBase, IServerRecord {
  ENGINE_RECORD(ResponseSeedEcho)
  bool IsAssigned() const override { return false; }
};

// The envelope text of an answer, as the server frames it before enciphering.
std::string EnvelopeText(const testserver::ApiAnswer& a, int64_t time) {
  // Works on a copy of the info, so the caller's answer is not changed. A Time the handler has set
  // is kept; otherwise the given time is filled in, so an empty info with time 1700000000 becomes
  // {"Time":1700000000}.
  boost::json::object info = a.info;
  if (!info.contains("Time")) info["Time"] = time;
  boost::json::object e{{"Response", a.response}, {"Info", info}};
  // SetInfo is left out altogether when null instead of being written as null, so seeds without
  // updates lack the key.
  if (!a.setInfo.is_null()) e["SetInfo"] = a.setInfo;
  return boost::json::serialize(e);
}

// The session start and scripted results, exchanged for real; then every end point's sample
// answer, taken from its handler.
void WriteEnvelopes(const fs::path& folder) {
  testserver::LoopbackServer server;
  // Installed before the server starts. The returned object is kept because its list of paths
  // drives the second half of this function, after the server has stopped.
  auto answers = testserver::InstallEndpointAnswers(server);
  server.Start();
  HttpClient::SetExtraCaFile(server.CaFile());
  {
    // The world lives only for the real exchanges. It ends before the server is stopped, and the
    // sample answers further down are made without it.
    engine::TestWorld world;
    ApiSessionData* session = ApiServices::DefaultSession();
    session->serverData.ApiDefaultServerUrl = server.BaseUrl();
    ApiManager* api = ApiManager::Instance();
    // Sends one request and stores its text. The request comes from a factory because it must
    // point at this call's text and done. A request without an answer is reported and skipped, so
    // the later ones are still tried.
    auto exchange = [&](const std::string& name, auto request) {
      std::string text;
      bool done = false;
      api->Send(request(&text, &done));
      // An error result opens its dialog and waits there; the deciphered text is all that is kept.
      if (!testserver::TickUntil(world, [&] { return (done && !api->IsConnecting()) || !text.empty(); }) || text.empty()) {
        std::cerr << "ludra-fuzz-seeds: no answer for " << name << "\n";
        return;
      }
      Write(folder, name + ".json", text);
    };
    server.SetManageCheckHost("api-2");
    exchange("manage_check", [](std::string* t, bool* d) {
      return std::make_shared<Capturing<RequestManageCheck, ResponseManageCheck>>(RequestManageCheck{}, t, d);
    });
    RequestManageLogin login;
    login.ClientId = "client-seed";
    exchange("manage_login", [&](std::string* t, bool* d) {
      return std::make_shared<Capturing<RequestManageLogin, ResponseManageLogin>>(login, t, d);
    });
    // The login's callback drops its response, so the session values are copied from the server
    // directly. They have to be in place before agree_terms is sent.
    session->playerToken = server.PlayerToken();
    session->personalKey = server.PersonalKey();
    session->parameterSalt = server.ParameterSalt();
    session->playerCode = server.PlayerCode();
    RequestHomeAgreeterms agree;
    agree.TermsTypeList = std::vector<int32_t>{1, 2};
    exchange("agree_terms", [&](std::string* t, bool* d) {
      return std::make_shared<Capturing<RequestHomeAgreeterms, ResponseHomeAgreeterms>>(agree, t, d);
    });
    const char* scripts[][3] = {
        {"set_info", R"({"Status":0,"Code":0,"Mutter":"hi"})",
         R"({"StoneInfo":{"Paid":3,"Free":7},"PartyList":[{"PartyNo":1}]})"},
        {"error_dialog", R"({"Status":2,"Code":1005,"Dialog":{"Title":"t","Type":1,"Message":"m \"q\"","CodeShowFlg":1}})", ""},
        {"maintenance", R"({"Status":8,"Code":3,"Url":"https://example.invalid/x"})", ""},
    };
    // All rows go to the same path, so each answer is scripted immediately before its own request
    // is sent.
    for (auto& s : scripts) {
      testserver::ScriptedResponse r;
      r.info = s[1];
      r.setInfo = s[2];
      server.Script("/test/echo", r);
      exchange(s[0], [](std::string* t, bool* d) {
        return std::make_shared<Capturing<RequestSeedEcho, ResponseSeedEcho>>(RequestSeedEcho{}, t, d);
      });
    }
  }
  server.Stop();
  HttpClient::SetExtraCaFile("");

  // From here on nothing is sent: the handlers are called directly, with the session values the
  // stopped server object still holds.
  testserver::SessionInfo session{server.PlayerToken(), server.PersonalKey(), server.ParameterSalt(), server.PlayerCode(), ""};
  for (const std::string& path : answers->paths) {
    // A path without a handler gives an empty function, which would throw when called, so it is
    // passed over.
    testserver::ApiHandler handler = server.Handler(path);
    if (!handler) continue;
    testserver::ApiCall call;
    call.path = path;
    // Every handler gets an empty JSON object as its request. One that needs more may throw; the
    // catch below reports it with its path and the loop goes on.
    call.json = "{}";
    call.session = session;
    call.httpReqId = "seed-" + path;
    // A fixed time instead of the clock keeps the Time that EnvelopeText fills in the same from
    // run to run.
    call.serverTime = 1'700'000'000;
    call.server = &server;
    try {
      testserver::ApiAnswer a = handler(call);
      // Only answers that leave httpStatus at 0 are framed as envelopes; the others give no seed.
      if (a.httpStatus != 0) continue;
      // Drops the leading slash and turns the rest into underscores, because a slash in the name
      // would mean a sub-folder: /a/b becomes sample_a_b.json.
      std::string name = path.substr(1);
      for (char& c : name)
        if (c == '/') c = '_';
      Write(folder, "sample_" + name + ".json", EnvelopeText(a, call.serverTime));
    } catch (const std::exception& e) {
      std::cerr << "ludra-fuzz-seeds: " << path << ": " << e.what() << "\n";
    }
  }
  // Every update block at once, with two records per list, so that a second block merges.
  testserver::ApiAnswer blocks;
  // Goes through JSON text to turn the typed record into the boost value that ApiAnswer holds, so
  // the field names are those of the record's own writer.
  blocks.setInfo = boost::json::parse(engine::json::ToJson(ServerRecords::Sample<ApiSetInfo>(1, 2)));
  Write(folder, "sample_set_info.json", EnvelopeText(blocks, 1'700'000'000));
}

// The stored record after each turn of the example battle, played to its end, and the last one
// again with statuses, triggers and hate entries on every unit (the example's units have no
// skills that make them). Gives the party's unique ids.
std::vector<std::string> WriteBattleRows(const fs::path& folder) {
  // The world comes first because the master file and the game objects below need it, and it
  // outlives all of them as the first local. The order that follows matters too: key store, master
  // file, model, random seed, then Initialize and Start.
  engine::TestWorld world;
  sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  fuzzing::WriteExampleMaster();
  auto model = fuzzing::ExampleBattle();
  // The same seed the resume target uses, so the battle does not start from a random state of its
  // own.
  InGameRandomSingleton::Instance()->SetUp(1);
  auto* object = engine::GameObject::Create("InGameProgressPresenter");
  auto* presenter = object->AddComponent<InGameProgressBasePresenter>();
  InGameSoloBattle::Initialize(presenter, RecordingInGameSeams(std::make_shared<SeamRecorder>()), model);
  InGameSoloBattle::Start(presenter);
  size_t turns = 0;
  std::string last;
  // Stops at a result, at 12 turns or after 5000 frames, so a battle that hangs cannot block the
  // tool. The conditions are checked before a tick, so a turn that ends the battle is still
  // written by the body before the loop stops.
  for (int frame = 0; frame < 5000 && model->Result.empty() && turns < 12; ++frame) {
    world.Tick();
    // Most frames only advance the battle; a row is written when the number of turns has changed.
    // Should one tick add two turns, a single row is written, under the higher number.
    if (model->Turns.size() == turns) continue;
    turns = model->Turns.size();
    // Reads the record the battle itself has saved. The resume target sets IsTutorial so that
    // nothing is written back; this function leaves it alone, as the saved record is what it is
    // after.
    last = engine::json::ToJson(LudraLocalInGameSaveManager::LocalData().InGameReturnSaveData);
    Write(folder, "turn_" + std::to_string(turns) + ".json", last);
  }
  // The model is held by a shared pointer here, so its party can still be read once the
  // presenter's object is gone.
  engine::Object::DestroyImmediate(object);
  std::vector<std::string> ids;
  for (const auto& u : *model->Party) ids.push_back(u->UniqueUnitId());
  // Without a recorded turn there is nothing to fill in, but the ids are still returned for the
  // co-op packets.
  if (last.empty()) return ids;
  InGameSnapshot s = InGameSnapshotStore::Decode(last);
  // Players first, then enemies. The index i below follows the same order, so all[i] is the unit
  // being filled.
  std::vector<std::string> all;
  for (const auto& p : s.ReturnData.PlayerList) all.push_back(p.UniqueId);
  for (const auto& e : s.ReturnData.EnemyList) all.push_back(e.UniqueId);
  // Makes the sample triggers point at units that exist in this battle. The owner is the unit
  // itself and the skill user is the next unit, wrapping at the end: with four units, i = 3 gives
  // index 4 % 4 = 0, the first player.
  auto triggers = [&](const std::string& self, size_t i) {
    auto g = ServerRecords::Sample<InGameSavedSkillTriggerDataGroup>(static_cast<int64_t>(i) + 1, 2);
    for (auto& t : g.TriggerList) {
      t.MyselfUniqueUnitId = self;
      t.SkillUserUniqueUnitId = all[(i + 1) % all.size()];
    }
    return g;
  };
  // Runs on through both loops without a reset. The status group is made first with the current
  // value, then i++ hands that same value to triggers and moves on.
  size_t i = 0;
  for (auto& p : s.ReturnData.PlayerList) {
    p.StatusGroup = ServerRecords::Sample<InGameReturnUnitStatusDataGroup>(static_cast<int64_t>(i) + 1, 2);
    p.TriggerGroup = triggers(p.UniqueId, i++);
  }
  for (auto& e : s.ReturnData.EnemyList) {
    e.StatusGroup = ServerRecords::Sample<InGameReturnUnitStatusDataGroup>(static_cast<int64_t>(i) + 1, 2);
    e.TriggerGroup = triggers(e.UniqueId, i++);
    // Only the hate list of the sample enemy is used. Its made-up ids are then replaced by real
    // ones in the order of all, starting again at the first if the list is longer.
    e.HateList = ServerRecords::Sample<InGameSavedEnemyData>(1, 2).HateList;
    for (size_t h = 0; h < e.HateList.size(); ++h) e.HateList[h].UniqueId = all[h % all.size()];
  }
  // Decode split the stored row into these two parts; here they are joined again under their keys,
  // so the filled seed has the shape of a stored row.
  boost::json::object row{{"_returnData", engine::json::ToValue(s.ReturnData)},
                          {"_returnPersonalData", engine::json::ToValue(s.PersonalData)}};
  Write(folder, "turn_" + std::to_string(turns) + "_filled.json", boost::json::serialize(row));
  return ids;
}

// A sample packet of every command whose record the parser reads, scrambled as sent.
void WriteCoopPackets(const fs::path& folder, const std::vector<std::string>& party) {
  // Finds the command numbers of a record type by trying them instead of keeping a table: the
  // sample is wrapped under each number from 0 to 999 and run through the real parser. A number is
  // kept only if the parser hands back exactly this type, so one type can give several files.
  auto each = [&]<class P>(P sample) {
    for (int32_t cmd = 0; cmd <= 999; ++cmd) {
      auto packet = MultiMessagePacket::Create("2", "room-1", cmd, MultiServerCommandParser::ToJson(sample));
      // Starts as false for each number, so a command for which the parser never calls back counts
      // as no match.
      bool matches = false;
      MultiServerCommandParser::ParseServerCommand(packet,
                                                   [&](const MultiServerParam& p) { matches = std::holds_alternative<P>(p); });
      if (!matches) continue;
      std::string json = packet.ToJson();
      Write(folder, "cmd_" + std::to_string(cmd) + ".bin",
            WebSocketScrambler::Scramble(std::vector<uint8_t>(json.begin(), json.end()), 37));
    }
  };
  each(ServerRecords::Sample<MultiIngameIconParam>());
  each(ServerRecords::Sample<MultiIngameCmdStartedParam>());
  each(ServerRecords::Sample<MultiIngameResultParam>());
  each(ServerRecords::Sample<MultiIngamePlayerRetrieveParam>());
  each(ServerRecords::Sample<MultiIngamePlayerLoseParam>());
  each(ServerRecords::Sample<MultiPlayerContinuedParam>());
  each(ServerRecords::Sample<MultiPlayerLoadingParam>());
  each(ServerRecords::Sample<MultiPlayerLoadEndParam>());
  each(ServerRecords::Sample<MultiErrorParam>());
  each(ServerRecords::Sample<MultiPlayerIconParam>());
  each(ServerRecords::Sample<MultiPlayerJoinParam>());
  each(ServerRecords::Sample<MultiPlayerRetrieveParam>());
  each(ServerRecords::Sample<MultiStartedParam>());
  // A partner's commands: each kind, naming the fuzz target's units (the example party's first two).
  if (party.size() < 2) return;
  // Each tuple is the type, mode and id. The file name holds only type and mode, for instance
  // partner_1_-1.bin, so a new tuple needs a pair not yet in the list or it overwrites a seed.
  for (auto [type, mode, id] :
       {std::tuple{0, 0, 0}, std::tuple{0, 2, 0}, std::tuple{1, -1, 1}, std::tuple{2, -1, 1}, std::tuple{3, -1, 0}}) {
    IngameCmdPlayerParam c;
    // The co-op target drops a command whose acting unit it cannot find, so the ids come from the
    // example party and are not sample text.
    c.UniqueId = party[0];
    c.CommandType = type;
    c.Mode = mode;
    c.Id = id;
    c.TargetUniqueId = party[1];
    // JSON within JSON: the command is written as text, that text becomes a string field of the
    // record, and the record goes into the packet. The co-op target undoes the layers in the
    // opposite order.
    std::string json =
        MultiMessagePacket::Create("2", "room-1", static_cast<int32_t>(ServerCommand::IngameCmdPlayer),
                                   MultiServerCommandParser::ToJson(MultiPlayerCommandParam{1, engine::json::ToJson(c), "2"}))
            .ToJson();
    Write(folder, "partner_" + std::to_string(type) + "_" + std::to_string(mode) + ".bin",
          WebSocketScrambler::Scramble(std::vector<uint8_t>(json.begin(), json.end()), 91));
  }
}

// Makes a small RGBA picture of w by h pixels; both must be positive. The bytes follow a fixed
// pattern that wraps at 256, so byte 7 is 7 * 37 = 259, stored as 3, and the picture is the same
// in every run.
std::vector<uint8_t> Png(int w, int h) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37);
  std::vector<uint8_t> png;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        // The writer passes its output through this callback with the vector as context. Appending
        // keeps the result right however many pieces the data comes in.
        auto* out = static_cast<std::vector<uint8_t>*>(ctx);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &png, w, h, 4, pixels.data(), w * 4);
  return png;
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

void WriteBundles(const fs::path& folder) {
  using namespace Zel::ResourceControl;
  // Fills in only the name and type; records that need sprites or an alpha entry get them added
  // before AddAsset.
  auto record = [](std::string name, std::string type) {
    BundleAssetRecord r;
    r.name = std::move(name);
    r.type = std::move(type);
    return r;
  };
  {
    BundleBuilder b;
    b.AddAsset(record("note", "text"), Bytes("a note"));
    auto tex = record("atlas", "texture");
    // The two 8 by 8 rectangles lie side by side and together cover the 16 by 8 picture below.
    // Keep them within its size when changing either.
    tex.sprites = {{"s0", {0, 0, 8, 8}, {0.5f, 0.5f}, 100, {}}, {"s1", {8, 0, 8, 8}, {}, 100, {1, 1, 1, 1}}};
    b.AddAsset(tex, Png(16, 8));
    auto container = record("icons", "sprite_container");
    // Refers by name to the entry added with AddEntry below, so both strings must stay equal. That
    // entry is a plain picture without an asset record and has the same size as the icons.
    container.alphaEntry = "assets/icons_alpha";
    container.sprites = {{"i0", {0, 0, 4, 4}, {}, 100, {}}};
    b.AddAsset(container, Png(4, 4));
    b.AddEntry("assets/icons_alpha", Png(4, 4));
    Write(folder, "images.zip", b.BuildZip());
  }
  {
    BundleBuilder b;
    // JSON has no number for infinity, so the second curve gives its tangents as the string
    // "Infinity"; the first uses plain numbers, so both forms are in the seed.
    b.AddAsset(record("walk", "clip"), Bytes(R"({"name":"walk","length":1,"frameRate":30,"wrapMode":2,
  "curves":[{"path":"","property":"localPosition.x","keys":[
    {"time":0,"value":0,"inTangent":0,"outTangent":1},{"time":1,"value":1,"inTangent":1,"outTangent":0}]},
   {"path":"","property":"localScale.y","keys":[{"time":0,"value":2,"inTangent":"Infinity","outTangent":"Infinity"}]}],
  "events":[{"time":0.5,"functionName":"Step","stringParameter":"left"}]})"));
    // The animation track sits inside a group, which gives the reader a nested level, and its clip
    // names walk, the asset added just above to the same bundle.
    b.AddAsset(record("skill_x", "playable"), Bytes(R"({"format":"ludra-timeline","version":1,"name":"skill_x","tracks":[
  {"type":"GroupTrack","name":"Player1","children":[
    {"type":"AnimationTrack","name":"Motion","clips":[
      {"start":0,"duration":2,"displayName":"walk","asset":{"type":"AnimationPlayableAsset","clip":{"name":"walk"}}}]}]},
  {"type":"ActivationTrack","name":"Show","clips":[{"start":0.5,"duration":1}]}]})"));
    Write(folder, "motion.zip", b.BuildZip());
  }
}

// The demo content's byte assets, zipped as the content build zips them.
void WriteZips(const fs::path& folder, const fs::path& work) {
  for (const char* name : {"cuesheet.csv", "downloading_character.csv"}) {
    // The archive is made in the work folder and then read back, so that Write stores and counts
    // it like the other seeds. If zipping does not succeed, that file is skipped and the next one
    // is tried.
    fs::path zip = work / (std::string(name) + ".zip");
    if (Zel::ResourceControl::ZipUtility::Zip(zip.string(), {(fs::path(LUDRA_CONTENT_DIR) / "text" / name).string()},
                                              LudraResourceSettings::ArchivePassword()) !=
        Zel::ResourceControl::ZipStatus::Success)
      continue;
    std::ifstream in(zip, std::ios::binary);
    Write(folder, std::string(name) + ".zip", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
}

void WriteMedia(const fs::path& folder) {
  for (const auto& e : fs::directory_iterator(fs::path(LUDRA_CONTENT_DIR) / "sound")) {
    // These files are copied directly instead of through Write, so the folder and the counter are
    // handled here. Overwriting lets the tool run again into the same folder.
    fs::create_directories(folder);
    fs::copy_file(e.path(), folder / e.path().filename(), fs::copy_options::overwrite_existing);
    ++written;
  }
  // Needed again because the loop creates the folder only when the sound folder holds at least one
  // entry, and the two writers below put files into it in any case.
  fs::create_directories(folder);
  // Counted only when the writer reports success; the same goes for the cue sheet, whose two cues
  // differ in every field.
  if (sdk::movie::WriteMovieFile((folder / "start.mov").string(), {1000, 1920, 1080, 30})) ++written;
  if (sdk::sound::WriteCueSheetFile((folder / "se.acb").string(), {{"se_ok", 500, 48000, false}, {"se_long", 2000, 44100, true}}))
    ++written;
}

// Gives the copy a name of its own, since the built files are named by tags that would make poor
// seed names.
void CopyInto(const fs::path& folder, const fs::path& file, const std::string& name) {
  fs::create_directories(folder);
  fs::copy_file(file, folder / name, fs::copy_options::overwrite_existing);
  ++written;
}

void WriteMasterFiles(const fs::path& folder, const fs::path& work) {
  // The same tables that WriteExampleMaster builds for the battle, here written to the seed folder
  // and not to the path where the game looks for its master.
  std::vector<mdbuild::MasterTable> tables;
  for (const auto& e : fs::directory_iterator(LUDRA_EXAMPLE_MASTER_DIR)) tables.push_back(mdbuild::ReadTable(e.path().string()));
  fs::create_directories(folder);
  mdbuild::WriteMasterFile(tables, (folder / "example_master").string(), CryptDatabaseSettings::CipherKey());
  ++written;
  const fs::path root = work / "served";
  // Builds the whole demo content under the work folder, which main removes with its world. The
  // returned tags are the file names by which the two wanted files are found below.
  content::BuiltContent built = content::BuildContent(LUDRA_CONTENT_DIR, root.string());
  CopyInto(folder, root / "master" / built.masterTag, "content_master");
  // Searches all levels below db, because only the file's name is known here, not the sub-folder
  // it lies in.
  for (const auto& e : fs::recursive_directory_iterator(root / "resource" / "db"))
    if (e.is_regular_file() && e.path().filename() == built.resourceTag) CopyInto(folder, e.path(), "content_file_list");
}

void WriteStoryScripts(const fs::path& folder) {
  fs::create_directories(folder);
  // A seed is the block id on the first line and the script after it. A blank id still leaves its
  // line end, so the script always starts on the second line.
  auto seed = [&](const std::string& name, const std::string& blockId, const StoryScriptBuilder& script) {
    Write(folder, name, blockId + "\n" + script.Build());
  };
  // Walks stage objects through their life in order: the background and the still are loaded,
  // shown and deleted, the picture shown, moved and deleted. The numbers in Arg1 and Arg2 tie the
  // rows together, such as 12 and 0 for the background, so change them in all rows of an object.
  StoryScriptBuilder stage;
  stage.Version(2)
      .Command("BackgroundLoad", {{"Arg1", "12"}, {"Arg2", "0"}})
      .Command("BackGroundVisible", {{"Time", "0.5"}, {"Arg1", "12"}, {"Arg2", "0"}, {"Arg3", "on"}})
      .Command("StillLoad", {{"Arg1", "1"}, {"Arg2", "7"}, {"Position", StoryScriptBuilder::PositionText(50, -100)}})
      .Command("StillVisible", {{"Time", "0.25"}, {"Arg1", "1"}, {"Arg2", "on"}})
      .Command("PictureVisible",
               {{"Time", "1"}, {"Arg1", "40"}, {"Arg2", "0"}, {"Arg3", "1,1,1"}, {"Arg4", "56"}, {"Position", "0,0,0"}})
      .Command("PictureMove", {{"Time", "0.5"}, {"Arg1", "40"}, {"Arg2", "0"}, {"Position", "100,20,0"}})
      .Command("Message", {{"Text", "Hello, <color=#ffd074ff>world</color>"}})
      .Command("PictureDelete", {{"Time", "0.5"}, {"Arg1", "40"}, {"Arg2", "0"}})
      .Command("StillDelete", {{"Arg1", "1"}})
      .Command("BackgroundDelete", {{"Arg1", "12"}, {"Arg2", "0"}});
  seed("stage", "", stage);
  // Two blocks in one script. In block a the label left jumps back to top, which makes a loop,
  // while right leaves by jumping to __end__. The choices name their labels with a leading star,
  // the jumps without.
  StoryScriptBuilder blocks;
  blocks.BlockBegin("a")
      .Label("top")
      .Command("Select", {{"Text", "Left"}, {"Arg1", "*left"}})
      .Command("Select", {{"Text", "Right"}, {"Arg1", "*right"}})
      .Label("left")
      .Command("Narration", {{"Text", "On the left"}, {"Arg1", "n"}})
      .Jump("top")
      .Label("right")
      .Jump("__end__")
      .BlockEnd()
      .BlockBegin("b")
      .Command("Wait", {{"Time", "0.5"}})
      .BlockEnd();
  // The same script is stored twice and only the first line differs, so each block is the chosen
  // one in one seed.
  seed("blocks_a", "a", blocks);
  seed("blocks_b", "b", blocks);
  // Each row is off in its own way: a word where other rows have a number, a still that no row
  // loads, a raw row of just two cells, a command without arguments and a jump to a label the
  // script does not define.
  StoryScriptBuilder bad;
  bad.Command("PictureVisible", {{"Arg1", "x"}})
      .Command("StillVisible", {{"Arg1", "99"}, {"Arg2", "on"}, {"Time", "1"}})
      .RawRow({"BackgroundLoad", "1"})
      .Command("Nothing")
      .Jump("missing");
  seed("bad", "", bad);
  for (const auto& e : fs::directory_iterator(fs::path(LUDRA_CONTENT_DIR) / "story")) {
    if (e.path().extension() != ".csv") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The content's file is already a full script, so it bypasses the builder and only gets the
    // blank block id line in front.
    Write(folder, e.path().stem().string(), "\n" + text);
  }
}

// Guild chat pushes: posts, a stamp, a deletion, a kick, a room call, an empty push.
void WriteChatPushes(const fs::path& folder) {
  // Joins the JSON by hand and escapes nothing, so code and comment must not contain quotes or
  // backslashes. Extra goes in before the closing brace and has to start with a comma.
  auto message = [](int id, int type, const std::string& code, const std::string& comment, const std::string& extra = "") {
    return R"({"id":)" + std::to_string(id) + R"(,"type":)" + std::to_string(type) + R"(,"player_code":")" + code +
           R"(","player_name":"N","leader_unit_id":1,"role_type":3,"comment":")" + comment +
           R"(","legion_stamp_id":2,"sent_at":1700000000)" + extra + "}";
  };
  // The ids are out of order on purpose of the data: 12, 10, 11. The {name} in the last comment is
  // literal text that stays in the seed.
  Write(folder, "posts.json",
        R"({"messages":[)" + message(12, 1, "A", "hi") + "," + message(10, 10, "B", "") + "," +
            message(11, 4, "C", "{name} joined") + "]}");
  // The comment of message 13 is the text 12, the id of the first message in posts.json, so the
  // two seeds refer to each other.
  Write(folder, "delete.json", R"({"messages":[)" + message(13, 11, "M", "12") + "," + message(14, 6, "A", "{name}") + "]}");
  // The only message that uses extra, to carry a nested room object.
  Write(folder, "room.json",
        R"({"messages":[)" + message(15, 3, "A", "help", R"(,"multi_room_info":{"RoomId":"R1","RoomPassword":"0000"})") + "]}");
  Write(folder, "empty.json", R"({"messages":[]})");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ludra-fuzz-seeds <folder>\n";
    return 2;
  }
  const fs::path root(argv[1]);
  fs::create_directories(root);
  // An exception that escapes a writer ends the whole run with exit code 1; the files written up
  // to then stay in the folder.
  try {
    WriteEnvelopes(root / "envelopes");
    // Has to run before the co-op packets, which name the party's units by the ids returned here.
    // The worlds made by the writers and the one below each end before the next begins.
    const auto party = WriteBattleRows(root / "battle");
    WriteCoopPackets(root / "coop", party);
    WriteBundles(root / "bundle");
    {
      engine::TestWorld world;  // a scratch folder of its own, removed with it
      WriteZips(root / "zip", world.dataDir());
      WriteMasterFiles(root / "master", world.dataDir());
    }
    WriteMedia(root / "media");
    WriteStoryScripts(root / "story");
    WriteChatPushes(root / "chat");
  } catch (const std::exception& e) {
    std::cerr << "ludra-fuzz-seeds: " << e.what() << "\n";
    return 1;
  }
  std::cout << "ludra-fuzz-seeds: " << written << " seeds in " << argv[1] << "\n";
  // Reports success when at least one seed was written. Single end points or requests that gave
  // nothing show only as messages on stderr and in a lower count.
  return written > 0 ? 0 : 1;
}
