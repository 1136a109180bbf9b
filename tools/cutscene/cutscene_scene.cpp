/*
 * Reads a scene file into a CutsceneScene, checking each field as it is reached and throwing
 * InputError at the first that does not fit. The timeline, master folder, party and quest are
 * required; the stage, cue sheet and play keep the struct's defaults when they are absent. Paths
 * are taken from the scene file's own folder, and the party and quest go to the battle tool's
 * parsers. Whether an order index in "play" has a unit behind it is not known here; that is
 * checked once the units stand on the field.
 */
#include "client/core/util/input_file.h"
#include "tools/cutscene/cutscene_scene.h"

#include <fstream>
#include <sstream>

namespace Ludra::cutscene_tool {

namespace json = boost::json;

namespace {

// Only JSON integers pass, so 2.0 or "2" is refused. The range is checked before the cast, so
// nothing is cut off by it.
int32_t CutsceneSceneIndex(const json::value& v, const std::string& where) {
  if (!v.is_int64() || v.as_int64() < 0 || v.as_int64() > 8)
    throw battle_tool::InputError(where + ": an order index 0..8 is needed");
  return static_cast<int32_t>(v.as_int64());
}

// Fields left out keep CutscenePlay's defaults. "targets" has to be read before "hits", whose
// length is compared with the number of targets.
CutscenePlay CutsceneScenePlay(const json::value& value, const std::string& path) {
  const std::string where = path + ": play";
  if (!value.is_object()) throw battle_tool::InputError(where + ": an object is needed");
  const json::object& o = value.as_object();
  CutscenePlay play;
  if (const json::value* v = o.if_contains("operation")) {
    // These names are repeated in the message below and in the chain of play calls in the tool's
    // Run. A name added here without a branch there would fall through to the plain timeline.
    static const char* const kOperations[] = {"timeline",   "playerAttack", "enemyAttack", "buffSkill",
                                              "shortSkill", "longSkill",    "escape",      "overdrive"};
    bool known = false;
    if (v->is_string())
      for (const char* name : kOperations) known = known || v->as_string() == name;
    if (!known)
      throw battle_tool::InputError(where +
                                    ".operation: one of timeline, playerAttack, enemyAttack, buffSkill, shortSkill, longSkill, "
                                    "escape, overdrive");
    play.Operation = std::string(v->as_string());
  }
  if (const json::value* v = o.if_contains("user")) play.User = CutsceneSceneIndex(*v, where + ".user");
  if (const json::value* v = o.if_contains("targets")) {
    if (!v->is_array() || v->as_array().empty()) throw battle_tool::InputError(where + ".targets: a non-empty list is needed");
    // The default target 0 must go first, or [1, 2] would be read as 0, 1, 2.
    play.Targets.clear();
    for (const auto& t : v->as_array()) play.Targets.push_back(CutsceneSceneIndex(t, where + ".targets"));
  }
  if (const json::value* v = o.if_contains("attackRange")) {
    if (!v->is_int64() || (v->as_int64() != 1 && v->as_int64() != 2))
      throw battle_tool::InputError(where + ".attackRange: 1 or 2 is needed");
    play.AttackRange = static_cast<int32_t>(v->as_int64());
  }
  if (const json::value* v = o.if_contains("hits")) {
    // With targets [0, 2], hits [[10, 20], [5]] gives two blows to the first target and one to the
    // second. Without "targets" there is the one default target, so exactly one list is needed.
    if (!v->is_array() || v->as_array().size() != play.Targets.size())
      throw battle_tool::InputError(where + ".hits: one list of damages per target is needed");
    for (const auto& list : v->as_array()) {
      if (!list.is_array() || list.as_array().empty())
        throw battle_tool::InputError(where + ".hits: each target needs a non-empty list of damages");
      std::vector<int64_t> damages;
      for (const auto& d : list.as_array()) {
        if (!d.is_int64() || d.as_int64() < 0) throw battle_tool::InputError(where + ".hits: a damage is a whole number from 0");
        damages.push_back(d.as_int64());
      }
      play.Hits.push_back(std::move(damages));
    }
  }
  return play;
}

}  // namespace

CutsceneScene ReadCutsceneScene(const std::string& path) {
  std::string why;
  auto text = Zel::Common::ReadInputFile(path, &why);
  if (!text) throw battle_tool::InputError("--scene " + path + ": " + why);
  // With an error code, parse reports bad JSON through `ec` instead of throwing, so the message
  // can name the file.
  boost::system::error_code ec;
  json::value doc = json::parse(*text, ec);
  if (ec || !doc.is_object()) throw battle_tool::InputError(path + ": not a JSON object");
  const json::object& o = doc.as_object();
  auto text_of = [&](const char* key) {
    const json::value* v = o.if_contains(key);
    if (!v || !v->is_string() || v->as_string().empty())
      throw battle_tool::InputError(path + ": " + key + ": a non-empty string is needed");
    return std::string(v->as_string());
  };
  // The reference points into `doc`, so it is good only while this function runs.
  auto object_of = [&](const char* key) -> const json::value& {
    const json::value* v = o.if_contains(key);
    if (!v || !v->is_object()) throw battle_tool::InputError(path + ": " + key + ": an object is needed");
    return *v;
  };
  CutsceneScene scene;
  scene.Timeline = text_of("timeline");
  // A scene "scenes/a.json" with master "m" gives "scenes/m"; an absolute master path replaces the
  // folder.
  scene.MasterFolder = std::filesystem::path(path).parent_path() / text_of("master");
  scene.Party = battle_tool::ParseParty(object_of("party"), path + " (party)");
  scene.Quest = battle_tool::ParseQuest(object_of("quest"), path + " (quest)");
  if (const json::value* play = o.if_contains("play")) scene.Play = CutsceneScenePlay(*play, path);
  if (const json::value* cue = o.if_contains("cueSheet")) {
    if (!cue->is_string()) throw battle_tool::InputError(path + ": cueSheet: a file name is needed");
    // Absolute: the banks beside it are looked up once the run's data folder is in use.
    scene.CueSheet = std::filesystem::absolute(std::filesystem::path(path).parent_path() / std::string(cue->as_string()));
    if (!std::filesystem::is_regular_file(scene.CueSheet))
      throw battle_tool::InputError(path + ": cueSheet: no file " + scene.CueSheet.string());
  }
  if (const json::value* stage = o.if_contains("stage")) {
    // The upper bound is the largest int32_t, so the cast below keeps the value. 0 is refused
    // because Stage uses it for "none given".
    if (!stage->is_int64() || stage->as_int64() < 1 || stage->as_int64() > 2147483647)
      throw battle_tool::InputError(path + ": stage: a stage id from 1 is needed");
    scene.Stage = static_cast<int32_t>(stage->as_int64());
  }
  if (scene.Party.Units.empty() || scene.Quest.Waves.empty())
    throw battle_tool::InputError(path + ": the party and the waves must not be empty");
  if (!std::filesystem::is_directory(scene.MasterFolder))
    throw battle_tool::InputError(path + ": master: no folder " + scene.MasterFolder.string());
  return scene;
}

}  // namespace Ludra::cutscene_tool
