// ludra-cutscene: plays one cut scene headless on the battle's own cinema director, with the
// scene's units on the real battle field and every asset answered from one bundle, and prints
// what the frames showed as one JSON document. Identical inputs give identical bytes.
#include <boost/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/core/util/input_file.h"
#include "client/battle/presentation/directions/cinema_director_seam.h"
#include "client/core/util/thread_pool.h"
#include "client/battle/presentation/models/in_game_command_direction_data.h"
#include "client/battle/presentation/install_battle_presentation.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "client/battle/rules/battle_result.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/director/cinema_director.h"
#include "client/characters3d/character/character3d_shader_controller.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/local_save_data.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_playback.h"
#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/render/render_texture.h"
#include "engine/test_world.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/renderer.h"
#include "sdk/sound/sound.h"
#include "tools/cutscene/cutscene_bundle.h"
#include "tools/cutscene/cutscene_scene.h"
#include "tools/mdbuild/master_file_builder.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace {

using namespace Ludra;
namespace json = boost::json;

// The defaults and ranges named here are set a second time in Run's option loop, so the two have
// to change together.
const char* kUsage =
    "usage: ludra-cutscene --bundle FILE --scene FILE [--fps 30|60] [--frames N] [--seed S] [--key-file F]\n"
    "  --bundle FILE    one bundle made by ludra-bundle; every asset key whose file name is an asset\n"
    "                   of it is answered with it, as downloaded from the server\n"
    "  --scene FILE     the scene (JSON): {\"timeline\": KEY, \"master\": FOLDER, \"party\": {...}, \"quest\": {...},\n"
    "                   \"stage\": ID, \"play\": {\"operation\", \"user\", \"targets\", \"attackRange\", \"hits\"}}\n"
    "  --fps 30|60      frames per second (default 60)\n"
    "  --frames N       the most frames stepped after the play (default 3600); endFrame is null\n"
    "                   when the timeline has not ended by then\n"
    "  --seed S         battle and engine random seed (32-bit; default 1)\n"
    "  --key-file F     the key the bundle is enciphered with (as ludra-bundle's; default the client's)\n"
    "Prints {\"timeline\", \"fps\", \"endFrame\", \"events\": [{\"frame\", \"time\", \"kind\", ...}]}; frame 1 is\n"
    "the first after the play. Exit 0 played, 1 a scene, bundle, asset or timeline that does not\n"
    "read or load, 2 a bad command line.\n";

// A wrong command line: what is wrong first, when known, then the usage.
int CutsceneUsage(const std::string& why = {}) {
  if (!why.empty()) std::cerr << "ludra-cutscene: " << why << "\n";
  std::cerr << kUsage;
  // Run returns this as the exit status: 2 for the command line, apart from the 1 that main gives
  // for an exception.
  return 2;
}

// Seconds to the microsecond, plain decimal (the same text on every run).
std::string CutsceneSeconds(double t) {
  // One frame at 60 fps, 1/60, gives "0.016667". A fixed number of places also avoids the exponent
  // form that json::serialize uses for doubles.
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", t);
  return text;
}

// Reads a whole number within lo..hi. On failure `out` keeps its value. Text without a number and
// numbers too large for long long make stoll throw, which counts as a plain no.
bool CutsceneInteger(const std::string& text, long long lo, long long hi, long long& out) {
  try {
    size_t used = 0;
    long long v = std::stoll(text, &used);
    // `used` is where stoll stopped, so "30x" is refused: it stops after 2 of 3 characters.
    if (used != text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

json::value CutsceneText(const std::string& s) { return json::value(json::string_view(s)); }

// One event line: its frame, time and kind, then the kind's fields in order.
struct CutsceneEvent {
  long long frame;
  // The director's own time for "evaluate" and "clip" events; for the other kinds, the frame
  // number times the frame length.
  double time;
  std::string kind;
  // A list of pairs and not a map, so the fields are written in the order they were given.
  std::vector<std::pair<std::string, json::value>> fields;

  std::string Text() const {
    // The kind goes in without escaping, so it must stay a plain word such as those in Run. Names
    // and values go through json::serialize, except doubles, which get the fixed six places.
    std::string s = "{\"frame\":" + std::to_string(frame) + ",\"time\":" + CutsceneSeconds(time) + ",\"kind\":\"" + kind + "\"";
    for (const auto& [name, value] : fields) {
      s += ",\"" + name + "\":";
      if (value.is_double())
        s += CutsceneSeconds(value.as_double());
      else
        s += json::serialize(value);
    }
    return s + "}";
  }
};

// What the units show, by "Player<n>" / "Enemy<n>", to write only what changed.
struct CutsceneUnitLook {
  // The starting -1 and the empty shader list stand for "nothing written yet", so a unit's first
  // values are written unless they equal these.
  int32_t face = -1;
  int32_t motion = -1;
  std::vector<std::string> shaders;
  // The grey rate of the unit's shader in thousandths (so that two runs write the same text); -1
  // while no clip has set it.
  int32_t gray = -1;
};

// Rounds to the nearest thousandth, so 0.25 becomes 250 and tiny float differences do not count as
// a change.
int32_t CutsceneThousandths(float v) { return static_cast<int32_t>(std::lround(static_cast<double>(v) * 1000.0)); }

// The unit's "_GrayRate" (the monochrome of a shader clip), -1 while no clip has set it.
int32_t CutsceneGray(Character3dInGameBasePresenter* unit) {
  // A unit may have no shader controller, and a controller no view; both count as "not set".
  Character3dShaderControllerPresenter* controller = unit->ShaderController();
  Character3dShaderControllerView* view = controller ? controller->_view.get() : nullptr;
  if (!view || !view->PropertyBlock().HasProperty("_GrayRate")) return -1;
  return CutsceneThousandths(view->PropertyBlock().GetFloat("_GrayRate"));
}

// The shaders of a unit's changeable meshes, in mesh and material order.
std::vector<std::string> CutsceneShaders(Character3dInGameBasePresenter* unit) {
  // A shader is listed once for each material that uses it, so repeats are kept. Empty renderer
  // and material slots are skipped, and a unit without a view gives an empty list.
  std::vector<std::string> out;
  Character3dShaderControllerPresenter* controller = unit->ShaderController();
  Character3dShaderControllerView* view = controller ? controller->_view.get() : nullptr;
  if (!view) return out;
  for (const auto& renderer : view->Renderers())
    if (renderer)
      for (const auto& material : renderer->sharedMaterials())
        if (material) out.push_back(material->shader()->name());
  return out;
}

json::value CutsceneList(const std::vector<std::string>& names) {
  json::array list;
  for (const auto& n : names) list.push_back(CutsceneText(n));
  return json::value(std::move(list));
}

// The unit action's direction data and command result: the actor, its targets on the other side
// (its own for the buff skill) and each target's hits, as the battle's command would hand them.
InGameCommandDirectionData CutsceneDirectionData(const cutscene_tool::CutscenePlay& play, CinemaDirector& director) {
  using Side = Presentation::UnitSideType;
  // Two flags settle all the sides: enemyActor for who acts, and ownSide for the one operation
  // that aims at its own side.
  const bool enemyActor = play.IsEnemyActor();
  const bool ownSide = play.Operation == "buffSkill";
  const auto& actors = enemyActor ? director.SortieEnemies() : director.SortiePlayers();
  // The targets are players when exactly one flag is set. enemyAttack: true and false, so players.
  // buffSkill: false and true, so players, the actor's own side. playerAttack: false and false, so
  // enemies.
  const auto& others = enemyActor != ownSide ? director.SortiePlayers() : director.SortieEnemies();
  auto find = [](const auto& units, int32_t index) -> Character3dInGameBasePresenter* {
    auto it = units.find(index);
    return it == units.end() ? nullptr : it->second;
  };
  Character3dInGameBasePresenter* user = find(actors, play.User);
  // The scene reader only checked that the index lies in 0..8; whether a unit stands there is
  // first known here.
  if (!user) throw std::runtime_error("play.user: no unit " + std::to_string(play.User) + " on the actor's side");
  auto result = std::make_shared<InGameOneCommandResultData>();
  result->CommandData = std::make_shared<InGameCommandData>(user->BaseBattleDataModel(), CommandMode::Attack);
  // Only the field of the actor's side is filled; the other one stays as it was made.
  if (enemyActor)
    result->UsedEnemyUnit = std::dynamic_pointer_cast<IEnemyCharacter3dInGamePresenter>(user->Handle());
  else
    result->UsedPlayerUnit = std::dynamic_pointer_cast<IPlayerCharacter3dInGamePresenter>(user->Handle());
  auto effect = std::make_shared<InGameOneEffectResultData>();
  std::vector<std::shared_ptr<ICharacter3dInGameBasePresenter>> presenters;
  // `t` indexes Targets and Hits alike, so the presenters and the damage entries come out in the
  // scene's target order.
  for (size_t t = 0; t < play.Targets.size(); ++t) {
    Character3dInGameBasePresenter* target = find(others, play.Targets[t]);
    if (!target) throw std::runtime_error("play.targets: no unit " + std::to_string(play.Targets[t]) + " on the target side");
    presenters.push_back(target->Handle());
    UnitDamageData damage{target->BaseBattleDataModel(), {}};
    // The reader leaves Hits either empty or with one list per target. When it is empty, each
    // target gets a single hit of 0, so there is still a blow to show.
    for (int64_t value : t < play.Hits.size() ? play.Hits[t] : std::vector<int64_t>{0}) {
      auto hit = std::make_shared<OneDamageDetailData>();
      hit->Damage = value;
      damage.DamageList.push_back({hit, nullptr});
    }
    effect->DamageUnitDataList.push_back(std::move(damage));
  }
  result->EffectResultList = {effect};
  InGameCommandDirectionData data;
  const Side actorSide = enemyActor ? Side::Enemy : Side::Player;
  const Side targetSide = enemyActor != ownSide ? Side::Player : Side::Enemy;
  data.SetUseUnitIndex(play.User);
  data.SetUseUnitSideType(actorSide);
  data.SetTargetUnitIndexList(play.Targets);
  data.SetTargetCharacter3dInGameBasePresenterList(std::move(presenters));
  // One target names its side; several name the whole side. A playerAttack on [0] gives Enemy, on
  // [0, 1] EnemyAll.
  data.SetTargetUnitSideType(play.Targets.size() == 1     ? targetSide
                             : targetSide == Side::Player ? Side::PlayerAll
                                                          : Side::EnemyAll);
  data.SetOneCommandResultData(result);
  return data;
}

// Checks the command line, reads the scene, and sets up the master data, the bundle and a real
// battle. Once the battle waits for its first command it is removed, and its director loads and
// plays the timeline while `collect` notes each frame's changes. Returns 2 for a bad command line
// and 0 when played or when help was asked for; other failures are thrown for main to report.
int Run(int argc, char** argv) {
  std::string bundle, scenePath, keyFile;
  long long fps = 60, frames = 3600, seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    bool missing = false;
    // Takes the next argument and moves `i` past it, whatever it looks like, so "--bundle --scene"
    // reads "--scene" as the bundle's file name.
    auto value = [&](std::string& out) {
      missing = i + 1 >= argc;
      if (missing) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    bool ok = true;
    std::string wanted;  // what the option takes, named when its value does not fit
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--bundle") {
      ok = value(bundle);
    } else if (a == "--scene") {
      ok = value(scenePath);
    } else if (a == "--key-file") {
      ok = value(keyFile);
    } else if (a == "--fps") {
      wanted = "30 or 60";
      // The range lets 45 through, so the two allowed rates are compared afterwards.
      ok = value(v) && CutsceneInteger(v, 30, 60, fps) && (fps == 30 || fps == 60);
    } else if (a == "--frames") {
      wanted = "a whole number from 1 to 10000000";
      ok = value(v) && CutsceneInteger(v, 1, 10'000'000, frames);
    } else if (a == "--seed") {
      wanted = "a 32-bit whole number";
      ok = value(v) && CutsceneInteger(v, INT32_MIN, INT32_MAX, seed);
    } else {
      return CutsceneUsage("unknown option " + a);
    }
    // A missing value also makes `ok` false, so this test has to come first to give the right
    // message.
    if (missing) return CutsceneUsage(a + " needs a value");
    if (!ok) return CutsceneUsage(a + " takes " + (wanted.empty() ? "a value" : wanted) + ", not '" + v + "'");
  }
  if (bundle.empty()) return CutsceneUsage("--bundle is needed");
  if (scenePath.empty()) return CutsceneUsage("--scene is needed");

  std::string key = LudraResourceSettings::BundleKey();
  if (!keyFile.empty()) {
    std::string why;
    auto read = Zel::Common::ReadInputFile(keyFile, &why);
    if (!read) throw std::runtime_error("--key-file " + keyFile + ": " + why);
    // Line ends at the end of the key file are not part of the key and would make the decode fail.
    // Spaces are kept.
    key = std::move(*read);
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
  }
  // Read before the world is built, so a mistake in the scene is reported before any set-up work.
  const cutscene_tool::CutsceneScene scene = cutscene_tool::ReadCutsceneScene(scenePath);

  const double dt = 1.0 / static_cast<double>(fps);
  engine::TestWorld world;
  MasterDataEnvironment::Reset();
  std::vector<mdbuild::MasterTable> tables;
  // Takes the .csv files directly in the folder; subfolders are not searched.
  for (const auto& e : std::filesystem::directory_iterator(scene.MasterFolder))
    if (e.path().extension() == ".csv") tables.push_back(mdbuild::ReadTable(e.path().string()));
  // The tables are written as an enciphered master file at the client's own path, so the game
  // reads them the way it reads its real ones. This comes before CheckEnemies, which looks enemies
  // up through the client's repository.
  mdbuild::WriteMasterFile(tables, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  // An enemy id without a master row gives nullopt; otherwise the row's highest level is handed
  // back for the check.
  battle_tool::CheckEnemies(scene.Quest, scenePath, [](int32_t enemyId) -> std::optional<int32_t> {
    auto row = EnemyMasterRepository::GetEnemy(enemyId);
    if (!row) return std::nullopt;
    return row->max_level;
  });
  // Assets are read from the bundle where they are asked for, so each arrives in the same frame
  // on every run.
  Zel::Common::ThreadPool::SetRunOnCallingThread(true);
  cutscene_tool::InstallCutsceneBundle(bundle, key);
  LudraLocalSaveManager::LocalData().SettingData.Quality = 1;
  InstallBattlePresentation();

  // The scene's units on the real battle field: a solo battle of them run to its first command
  // wait, then the battle's own sequence is taken away so only the cut scene moves them.
  InGameRandomSingleton::Instance()->SetUp(static_cast<int32_t>(seed));
  auto model = std::make_shared<InGameBattleModel>();
  model->Party = battle_tool::MakePartyModels(scene.Party);
  model->Waves = scene.Quest.Waves;
  model->QuestType = scene.Quest.QuestType;
  // The battle's snapshots are dropped, since nothing here resumes the battle.
  model->Seams.WriteSnapshot = [](const Ludra::InGameSnapshot&) {};
  model->StageId = scene.Stage;
  if (!scene.CueSheet.empty()) {
    // As the start-up's cue sheet level does: the table names the sheet of every cue played.
    std::string why;
    auto text = Zel::Common::ReadInputFile(scene.CueSheet.string(), &why);
    if (!text) throw battle_tool::InputError(scenePath + ": its cue sheet table " + scene.CueSheet.string() + ": " + why);
    if (auto* sound = LudraSoundManager::Instance()) sound->SetCueSheetDictionary(LudraSoundManager::ParseCueSheetTable(*text));
    // The sheets' banks lie beside the table, by the file name of their key, as downloaded.
    Sound::CueSheetRegistrar::LocalFilePathResolver() =
        [folder = scene.CueSheet.parent_path()](const std::string& key) -> std::optional<std::string> {
      // Only the last part of the key counts: "sound/bgm_01" is looked for as "bgm_01" beside the
      // table. The folder is captured by value because the resolver stays in place after this
      // block. No such file gives nullopt.
      const std::filesystem::path file = folder / std::filesystem::path(key).filename();
      if (!std::filesystem::is_regular_file(file)) return std::nullopt;
      return file.string();
    };
  }
  InGameSeams seams = MakeRealBattlePresentationSeams(RecordingInGameSeams(std::make_shared<SeamRecorder>()));
  // Keeps a share in the seam, so it can still be asked for the director after the battle object
  // is destroyed.
  auto seam = std::dynamic_pointer_cast<CinemaDirectorSeam>(seams.Director);
  engine::GameObject* battle = engine::GameObject::Create("InGameProgressPresenter");
  auto* presenter = battle->AddComponent<InGameProgressBasePresenter>();
  InGameSoloBattle::Initialize(presenter, seams, model);
  InGameSoloBattle::Start(presenter);
  // The director's own set-up loads on other threads and may end after the battle waits for its
  // first command; its end registers the units afresh, so the play waits for it.
  if (!seam) throw std::runtime_error("the battle has no cinema director");
  // Both conditions must hold in the same tick. The limit is 100000 ticks, about 1667 seconds of
  // game time at 60 fps, after which the run gives up instead of waiting forever.
  if (!world.TickUntil([&] { return presenter->BaseModel().CurrentProgress() == Progress::CommandWait && seam->Initialized(); },
                       100000, dt))
    throw std::runtime_error("the scene's battle field never got ready");
  engine::Object::Destroy(battle);
  world.Tick(dt);
  // Asked for only after the battle is gone and one tick has passed, so what follows works on the
  // field as it was left.
  CinemaDirector* director = seam->DirectorForUnits();
  if (!director) throw std::runtime_error("the battle has no cinema director");
  // Seeded again here, so random numbers drawn while the field loaded, however many frames that
  // took, do not shift those the cut scene gets. A seed of -1 becomes 4294967295.
  engine::Random::InitState(static_cast<uint32_t>(seed));

  engine::Coroutine load = director->StartCoroutine(
      director->LoadTimelineEnumerator(scene.Timeline, CinemaDirectorDefine::DirectorMode::Default, true));
  world.TickUntil([&] { return !load.IsRunning(); }, 100000, dt);
  // The end of the coroutine only says that loading is over; whether it worked is read from the
  // director's asset.
  std::shared_ptr<engine::TimelineAsset> timeline = director->CurrentPlayableAsset();
  if (!timeline) throw std::runtime_error("the timeline " + scene.Timeline + " is not in the bundle or does not load");

  // The names count from 1 while the scene's indices count from 0, so "user": 0 is "Player1". The
  // map is sorted by name, which fixes the order of the units within a frame: "Enemy1" comes
  // before "Player1".
  std::map<std::string, Character3dInGameBasePresenter*> units;
  for (const auto& [index, unit] : director->SortiePlayers())
    if (unit) units["Player" + std::to_string(index + 1)] = unit;
  for (const auto& [index, unit] : director->SortieEnemies())
    if (unit) units["Enemy" + std::to_string(index + 1)] = unit;
  for (auto& [name, unit] : units) unit->DirectionState()->IsPlayDirection = true;
  // The plain timeline has no actor or targets, so its data stays empty and is not passed on.
  const InGameCommandDirectionData data =
      scene.Play.IsUnitAction() ? CutsceneDirectionData(scene.Play, *director) : InGameCommandDirectionData{};

  std::vector<CutsceneEvent> events;
  std::map<std::string, CutsceneUnitLook> looks;
  std::map<std::string, std::vector<std::string>> drawn;  // by camera, what it drew last
  std::vector<std::string> playingEffects;
  // The frame of the last render pass already dealt with. The recorder's list is not cleared here,
  // so this number tells old passes from new.
  int64_t lastPassFrame = -1;
  long long frame = 0;
  std::optional<long long> endFrame;
  auto* engineDirector = director->_playableDirector.get();
  // Trace and sound events left from the set-up are thrown away, so that frame 0 holds only what
  // the play call causes.
  engineDirector->SetTraceEnabled(true);
  engineDirector->ClearTrace();
  sdk::sound::SoundSystem::ClearEvents();
  // Keeps the first end only, with the frame counter's value at the time of the call.
  auto ended = [&] {
    if (!endFrame) endFrame = frame;
  };
  // The plain timeline reports its end through this listener, set before the play so that an end
  // within the play call is not lost. The unit actions get `ended` or `skillEnded` as an argument
  // instead.
  if (!scene.Play.IsUnitAction()) director->OnEndTimelineListener = ended;
  // The just-hit signal each unit gives its battle when a direction's last blow lands on it.
  std::vector<std::string> signals;
  for (const auto& [name, unit] : units)
    unit->AddJustHitGameCommandListener([&signals, name = name] { signals.push_back(name); });
  // What the last frame showed, in the order it happened within each source.
  auto collect = [&] {
    // Time since the play call, worked out from the frame number so that rounding errors do not
    // add up over a long run.
    const double now = static_cast<double>(frame) * dt;
    for (const auto& e : engineDirector->trace()) {
      if (e.kind == engine::DirectorTraceEntry::Kind::Evaluation) {
        events.push_back({frame, e.time, "evaluate", {{"what", CutsceneText(e.what)}}});
        continue;
      }
      // Splits at the last slash: "Unit/Attack/hit" is track "Unit/Attack" and clip "hit". Without
      // a slash the track is empty.
      const size_t slash = e.clip.rfind('/');
      const std::string track = slash == std::string::npos ? std::string() : e.clip.substr(0, slash);
      const std::string clip = slash == std::string::npos ? e.clip : e.clip.substr(slash + 1);
      // A clip that is merely active is written with the hook "active"; other entries carry the
      // name the trace gave them.
      const std::string hook = e.kind == engine::DirectorTraceEntry::Kind::ActiveClip ? std::string("active") : e.what;
      events.push_back({frame,
                        e.time,
                        "clip",
                        {{"track", CutsceneText(track)},
                         {"clip", CutsceneText(clip)},
                         {"hook", CutsceneText(hook)},
                         {"localTime", json::value(e.localTime)},
                         {"weight", json::value(static_cast<double>(e.weight))}}});
    }
    // The trace is emptied after each reading, so the next frame sees only its own entries.
    engineDirector->ClearTrace();
    for (const auto& [name, unit] : units) {
      // The first access makes a fresh look with the starting values, which is how frame 0 comes
      // to write each unit's first state.
      CutsceneUnitLook& look = looks[name];
      const auto face = static_cast<int32_t>(unit->CurrentFace());
      const auto motion = static_cast<int32_t>(unit->CurrentMotionNameEnum());
      if (motion != look.motion)
        events.push_back({frame, now, "motion", {{"unit", CutsceneText(name)}, {"motion", json::value(motion)}}});
      if (face != look.face) events.push_back({frame, now, "face", {{"unit", CutsceneText(name)}, {"face", json::value(face)}}});
      std::vector<std::string> shaders = CutsceneShaders(unit);
      if (shaders != look.shaders)
        events.push_back({frame, now, "shader", {{"unit", CutsceneText(name)}, {"shaders", CutsceneList(shaders)}}});
      const int32_t gray = CutsceneGray(unit);
      if (gray != look.gray) events.push_back({frame, now, "gray", {{"unit", CutsceneText(name)}, {"rate", json::value(gray)}}});
      // Stored only after all four comparisons, as they need the old look. The shader list is
      // moved here, after its event has taken a copy.
      look = {face, motion, std::move(shaders), gray};
    }
    for (const auto& name : signals) events.push_back({frame, now, "signal", {{"unit", CutsceneText(name)}}});
    signals.clear();
    // The effects playing anywhere (the director's and the units'), written when the list changes.
    std::vector<std::string> effects;
    // The names are compared as a list, so a second effect of the same name counts as a change,
    // and so does an effect that ends.
    for (const auto* effect : engine::FindObjectsOfType<EffectController>()) effects.push_back(effect->gameObject()->name());
    if (effects != playingEffects) {
      events.push_back({frame, now, "effect", {{"playing", CutsceneList(effects)}}});
      playingEffects = std::move(effects);
    }
    for (const auto& s : sdk::sound::SoundSystem::events())
      events.push_back({frame,
                        now,
                        "sound",
                        {{"event", json::value(sdk::sound::EventKindName(s.kind))},
                         {"cue", CutsceneText(s.cue)},
                         {"sheet", CutsceneText(s.sheet)}}});
    sdk::sound::SoundSystem::ClearEvents();
    // What was drawn before the play depends on how many frames the field's loads took, so draws
    // and passes are written from frame 1.
    const auto cameras = frame > 0 ? engine::Camera::allCameras() : std::vector<engine::Camera*>{};
    for (size_t c = 0; c < cameras.size(); ++c) {
      // Cameras by name; a name given twice also carries its place among the cameras.
      std::string camera = cameras[c]->gameObject()->name();
      // With "UI" at places 0 and 2, the two are written as "UI#0" and "UI#2". Without the number
      // they would share one entry in `drawn` and each would seem to change the other's list.
      for (size_t o = 0; o < cameras.size(); ++o)
        if (o != c && cameras[o]->gameObject()->name() == camera) {
          camera += "#" + std::to_string(c);
          break;
        }
      std::vector<std::string> names;
      for (const auto* r : cameras[c]->drawnRenderers()) names.push_back(r->gameObject()->name());
      // A camera's first list is written even when it is empty; later lists only when they differ
      // from the one before.
      auto seen = drawn.find(camera);
      if (seen != drawn.end() && seen->second == names) continue;
      events.push_back({frame, now, "draw", {{"camera", CutsceneText(camera)}, {"renderers", CutsceneList(names)}}});
      drawn[camera] = std::move(names);
    }
    for (const auto& p : engine::RenderRecorder::passes()) {
      // `p.frame` is the recorder's own count, not `frame`, so it is compared only with
      // lastPassFrame.
      if (frame == 0 || p.frame <= lastPassFrame) continue;
      events.push_back({frame,
                        now,
                        "pass",
                        {{"camera", CutsceneText(p.camera)},
                         {"effect", CutsceneText(p.effect)},
                         {"shader", CutsceneText(p.shader)},
                         {"pass", json::value(p.pass)}}});
    }
    // Moved on after the loop, because several passes share a frame and all of them must be
    // written. It also runs at frame 0, where nothing is written, so passes drawn during the
    // loading do not turn up in frame 1.
    if (!engine::RenderRecorder::passes().empty()) lastPassFrame = engine::RenderRecorder::passes().back().frame;
  };
  const std::string& operation = scene.Play.Operation;
  if (operation == "overdrive") {
    // As the battle does before an overdrive: its effects, extra units and backgrounds are
    // brought in first; the play (frame 0) follows the pre-load's answer.
    std::optional<bool> preloaded;
    // Only the first answer counts, should the callback come more than once.
    director->PreLoadOverdriveResources(timeline, [&preloaded](bool ok) {
      if (!preloaded) preloaded = ok;
    });
    // When the wait runs out there is no answer to read, so the order of this test matters: the
    // value is looked at only if the wait succeeded.
    if (!world.TickUntil([&] { return preloaded.has_value(); }, 100000, dt) || !*preloaded)
      throw std::runtime_error("the overdrive's resources did not load (the log names which)");
    // The pre-load may have ticked many frames; what they traced or sounded must not be counted as
    // part of frame 0.
    engineDirector->ClearTrace();
    sdk::sound::SoundSystem::ClearEvents();
  }
  // The skill plays report through a callback type, and only EndDirection ends the run; other
  // types are ignored.
  auto skillEnded = [&](UnitActionDirectionEnum::DirectionCallbackType type) {
    if (type == UnitActionDirectionEnum::DirectionCallbackType::EndDirection) ended();
  };
  // The data goes to each unit action, the attack range only to the two attacks. The last branch
  // is "timeline", the one other name the scene reader lets through.
  if (operation == "playerAttack")
    director->PlayPlayerAttack(data, scene.Play.AttackRange, timeline, ended);
  else if (operation == "enemyAttack")
    director->PlayEnemyAttack(data, scene.Play.AttackRange, timeline, ended);
  else if (operation == "buffSkill")
    director->PlayBuffSkillTimeline(data, timeline, skillEnded);
  else if (operation == "shortSkill")
    director->PlayShortSkillTimeline(data, timeline, skillEnded);
  else if (operation == "longSkill")
    director->PlayLongSkillTimeline(data, timeline, skillEnded);
  else if (operation == "escape")
    director->PlayEscapeTimeline(data, timeline, ended);
  else if (operation == "overdrive")
    director->PlayOverdriveTimeline(data, timeline, skillEnded);
  else
    director->PlayTimeLine(timeline);
  collect();  // frame 0: the play call itself
  // Stops after the frame in which the end was reported or once the frame limit is reached; an end
  // within the play call itself means no tick at all. The default of 3600 frames is 60 seconds at
  // 60 fps.
  while (!endFrame && frame < frames) {
    // Counted before the tick, so an end reported during the tick is noted under the right frame.
    ++frame;
    world.Tick(dt);
    collect();
  }
  // No frame is stepped after the end, so this event belongs last. An end at frame 90 with 60 fps
  // is written with time 1.500000. Without an end there is no such event.
  if (endFrame) events.push_back({*endFrame, static_cast<double>(*endFrame) * dt, "end", {}});

  // The name is that of the loaded asset, not the key from the scene file.
  std::string out = "{\"timeline\":" + json::serialize(CutsceneText(timeline->name())) + ",\"fps\":" + std::to_string(fps) +
                    ",\"endFrame\":" + (endFrame ? std::to_string(*endFrame) : std::string("null")) + ",\"events\":[";
  // Each event starts on a new line, with the comma before it for all but the first, so two
  // outputs can be compared line by line.
  for (size_t i = 0; i < events.size(); ++i) out += (i ? ",\n" : "\n") + events[i].Text();
  out += "\n]}\n";
  // Written in one go at the very end, so a run that throws leaves standard output empty.
  std::cout << out;
  return 0;
}

}  // namespace

// Exceptions from anywhere in Run, bad scene input among them, end here as one line on standard
// error and exit status 1.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "ludra-cutscene: " << e.what() << "\n";
    return 1;
  }
}
