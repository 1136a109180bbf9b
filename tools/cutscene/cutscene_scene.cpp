#include "tools/cutscene/cutscene_scene.h"

#include <fstream>
#include <sstream>

namespace Ludra::cutscene_tool {

namespace json = boost::json;

CutsceneScene ReadCutsceneScene(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw battle_tool::InputError(path + ": cannot read the scene");
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  json::value doc = json::parse(text.str(), ec);
  if (ec || !doc.is_object()) throw battle_tool::InputError(path + ": not a JSON object");
  const json::object& o = doc.as_object();
  auto text_of = [&](const char* key) {
    const json::value* v = o.if_contains(key);
    if (!v || !v->is_string() || v->as_string().empty())
      throw battle_tool::InputError(path + ": " + key + ": a non-empty string is needed");
    return std::string(v->as_string());
  };
  auto object_of = [&](const char* key) -> const json::value& {
    const json::value* v = o.if_contains(key);
    if (!v || !v->is_object()) throw battle_tool::InputError(path + ": " + key + ": an object is needed");
    return *v;
  };
  CutsceneScene scene;
  scene.Timeline = text_of("timeline");
  scene.MasterFolder = std::filesystem::path(path).parent_path() / text_of("master");
  scene.Party = battle_tool::ParseParty(object_of("party"), path + " (party)");
  scene.Quest = battle_tool::ParseQuest(object_of("quest"), path + " (quest)");
  if (scene.Party.Units.empty() || scene.Quest.Waves.empty())
    throw battle_tool::InputError(path + ": the party and the waves must not be empty");
  if (!std::filesystem::is_directory(scene.MasterFolder))
    throw battle_tool::InputError(path + ": master: no folder " + scene.MasterFolder.string());
  return scene;
}

}  // namespace Ludra::cutscene_tool
