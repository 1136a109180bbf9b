/*
 * Holds typed settings in one process-wide map, filled from a JSON file on first use. Getters and
 * setters go through Loaded(), which compares the current path with the one the map was filled
 * from and reads the file when they differ. Setters change memory only; Save() writes the whole
 * map out. The store has no lock, so calls must not overlap between threads.
 */
#include "engine/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <boost/json.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/hook.h"

namespace engine {

namespace {
using Value = std::variant<int, float, std::string>;

struct Store {
  std::string path;  // file the values came from; empty: not loaded
  std::map<std::string, Value> values;
  bool dirty = false;
  // Load() leaves the hook alone, so it stays set across reloads.
  engine::Hook<void()> interrupt_hook;
};

Store& TheStore() {
  static Store s;
  return s;
}

std::string CurrentPath() {
  // Worked out on each call, because an engine may start or stop between two calls.
  std::string dir = Engine::Exists() ? Application::persistentDataPath() : std::string("/tmp/ludra");
  return dir + "/settings.json";
}

// Values are kept as {"key": {"t": "i"|"f"|"s", "v": value}} so their types survive.
void Load(Store& s, const std::string& path) {
  // Recorded before the file is opened, so a missing or unreadable file counts as loaded and
  // empty. Otherwise each access would load again and wipe values set since.
  s.path = path;
  s.values.clear();
  s.dirty = false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  boost::system::error_code ec;
  boost::json::value root = boost::json::parse(ss.str(), ec);
  if (ec || !root.is_object()) {
    Debug::LogWarning("stored settings could not be read; starting empty: " + path);
    return;
  }
  for (auto& [k, v] : root.as_object()) {
    if (!v.is_object()) continue;
    const auto& o = v.as_object();
    auto t = o.if_contains("t");
    auto val = o.if_contains("v");
    if (!t || !val || !t->is_string()) continue;
    std::string type(t->as_string());
    // Tag and JSON kind must agree, or the entry is skipped: {"t": "i", "v": 1.5} is dropped,
    // while {"t": "f", "v": 2} loads as 2.0f, since is_number() accepts integers too.
    if (type == "i" && val->is_int64())
      s.values[std::string(k)] = static_cast<int>(val->as_int64());
    else if (type == "f" && val->is_number())
      s.values[std::string(k)] = static_cast<float>(val->to_number<double>());
    else if (type == "s" && val->is_string())
      s.values[std::string(k)] = std::string(val->as_string());
  }
}

Store& Loaded() {
  Store& s = TheStore();
  std::string path = CurrentPath();
  // Load() clears the map first, so unsaved values are lost when the path changes.
  if (s.path != path) Load(s, path);
  return s;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& k, int v) {
  auto& s = Loaded();
  s.values[k] = v;
  s.dirty = true;
}
int PlayerPrefs::GetInt(const std::string& k, int d) {
  auto& s = Loaded();
  auto it = s.values.find(k);
  if (it == s.values.end()) return d;
  // No conversion between types: after SetFloat("x", 2), GetInt("x", 5) finds a float, gets null
  // here and returns 5.
  if (auto* p = std::get_if<int>(&it->second)) return *p;
  return d;
}
void PlayerPrefs::SetFloat(const std::string& k, float v) {
  auto& s = Loaded();
  s.values[k] = v;
  s.dirty = true;
}
float PlayerPrefs::GetFloat(const std::string& k, float d) {
  auto& s = Loaded();
  auto it = s.values.find(k);
  if (it == s.values.end()) return d;
  if (auto* p = std::get_if<float>(&it->second)) return *p;
  return d;
}
void PlayerPrefs::SetString(const std::string& k, const std::string& v) {
  auto& s = Loaded();
  s.values[k] = v;
  s.dirty = true;
}
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) {
  auto& s = Loaded();
  auto it = s.values.find(k);
  if (it == s.values.end()) return d;
  if (auto* p = std::get_if<std::string>(&it->second)) return *p;
  return d;
}
bool PlayerPrefs::HasKey(const std::string& k) { return Loaded().values.count(k) != 0; }
void PlayerPrefs::DeleteKey(const std::string& k) {
  auto& s = Loaded();
  if (s.values.erase(k)) s.dirty = true;
}
void PlayerPrefs::DeleteAll() {
  auto& s = Loaded();
  s.values.clear();
  s.dirty = true;
}
std::string PlayerPrefs::FilePath() { return CurrentPath(); }
// An empty path never equals CurrentPath(), so the next Loaded() call reads the file and discards
// unsaved changes.
void PlayerPrefs::Reload() { TheStore().path.clear(); }
auto PlayerPrefs::SaveInterruptHookForTest() -> engine::Hook<void()>& { return TheStore().interrupt_hook; }

bool PlayerPrefs::Save() {
  auto& s = Loaded();
  boost::json::object root;
  for (auto& [k, v] : s.values) {
    boost::json::object e;
    if (auto* i = std::get_if<int>(&v)) {
      e["t"] = "i";
      e["v"] = *i;
    } else if (auto* f = std::get_if<float>(&v)) {
      e["t"] = "f";
      // Widening to double is exact, so a finite float narrows back to the same value in Load().
      e["v"] = static_cast<double>(*f);
    } else {
      e["t"] = "s";
      // Reached only for strings; a fourth type added to Value would need its own branch, or
      // std::get would throw here.
      e["v"] = std::get<std::string>(v);
    }
    root[k] = std::move(e);
  }
  std::string data = boost::json::serialize(root);
  std::string error;
  if (!WriteFileAtomically(s.path, data, &error, s.interrupt_hook)) {
    Debug::LogError("stored settings could not be saved: " + error);
    return false;
  }
  s.dirty = false;
  return true;
}

}  // namespace engine
