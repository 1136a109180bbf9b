#include "client/core/util/path_transform_cache.h"

#include <unordered_map>
#include <vector>

#include "client/core/log/debug_log.h"
#include "engine/game_object.h"
#include "engine/run_reset_value.h"

namespace Zel::Common {
namespace {

std::unordered_map<std::string, engine::Ref<engine::Transform>>& TransformCache() {
  static engine::RunResetValue<std::unordered_map<std::string, engine::Ref<engine::Transform>>> cache;
  return *cache;
}

std::vector<std::string> SplitNames(const std::string& key) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= key.size()) {
    size_t slash = key.find('/', start);
    if (slash == std::string::npos) slash = key.size();
    if (slash > start) names.push_back(key.substr(start, slash - start));
    start = slash + 1;
  }
  return names;
}

std::string Join(const std::vector<std::string>& names, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    if (i) out += PathTransformCache::kSeparator;
    out += names[i];
  }
  return out;
}

}  // namespace

engine::Transform* PathTransformCache::Get(const std::string& key) {
  auto& cache = TransformCache();
  if (auto it = cache.find(key); it != cache.end()) {
    if (engine::Transform* t = it->second.get()) return t;
    cache.erase(it);
  }
  std::vector<std::string> names = SplitNames(key);
  if (names.empty()) {
    DebugLog::LogError("PathTransformCache: the key \"" + key + "\" names no object");
    return nullptr;
  }
  // A leading separator makes the engine read the key as a path from a root, even for one name.
  if (engine::GameObject* found = engine::GameObject::Find("/" + Join(names, names.size()))) {
    cache[key] = found->transform();
    return found->transform();
  }
  engine::Transform* parent = names.size() > 1 ? Get(Join(names, names.size() - 1)) : nullptr;
  engine::Transform* created = engine::GameObject::Create(names.back(), parent)->transform();
  cache[key] = created;
  return created;
}

void PathTransformCache::Clear() { TransformCache().clear(); }

}  // namespace Zel::Common
