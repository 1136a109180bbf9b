/*
 * Holds a strong reference to each adopted asset object, found by its address, and adds up the
 * texture memory a set of objects uses. Handles elsewhere turn null once the last strong reference
 * goes, so erasing an entry is what normally ends an object's life.
 */
#include "client/resources/manager/assets.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "client/resources/manager/zel_res_object.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Zel::ResourceControl {

namespace {
struct Store {
  std::unordered_map<const engine::Object*, std::shared_ptr<engine::Object>> objects;
};
Store& TheStore() {
  static engine::RunResetValue<Store> s;
  return *s;
}
}  // namespace

void AssetStore::AdoptObject(std::shared_ptr<engine::Object> obj) {
  const engine::Object* key = obj.get();
  // The key is read before the pointer is moved from. Adopting an object twice keeps the first
  // entry.
  TheStore().objects.emplace(key, std::move(obj));
}

std::shared_ptr<engine::Object> AssetStore::SharedObject(const engine::Object* obj) {
  auto it = TheStore().objects.find(obj);
  return it == TheStore().objects.end() ? nullptr : it->second;
}

void AssetStore::Destroy(engine::Object* obj) {
  if (!obj) return;
  TheStore().objects.erase(obj);
}

bool AssetStore::Owns(const engine::Object* obj) { return TheStore().objects.count(obj) != 0; }
size_t AssetStore::Count() { return TheStore().objects.size(); }
void AssetStore::Clear() {
  // Empties the store before the objects die at the end of this function, so a destructor that
  // calls back into the store meets an empty map, not one being torn down.
  auto doomed = std::move(TheStore().objects);
  TheStore().objects.clear();
}

namespace {
// The set removes duplicates: two sprites over one texture add it once. Dead objects add nothing.
void CollectTextures(const engine::Object* o, std::unordered_set<const Texture2D*>& out) {
  if (!engine::IsAlive(o)) return;
  if (auto* t = dynamic_cast<const Texture2D*>(o)) {
    out.insert(t);
  } else if (auto* s = dynamic_cast<const Sprite*>(o)) {
    if (auto* t = s->texture().get()) out.insert(t);
  } else if (auto* c = dynamic_cast<const Zel_SpriteContainerBase*>(o)) {
    if (auto* t = c->mainTexture.get()) out.insert(t);
    if (auto* t = c->subTexture.get()) out.insert(t);
  }
}
int32_t Sum(const std::unordered_set<const Texture2D*>& set) {
  int64_t total = 0;
  for (auto* t : set) total += t->byteSizeEstimate();
  // Summed in 64 bits and capped: 3,000,000,000 bytes report as 2147483647 instead of wrapping
  // negative.
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}
}  // namespace

int32_t AssetMemoryAnalyzer::GetMemorySize(const std::vector<engine::Ref<engine::Object>>& objects) {
  std::unordered_set<const Texture2D*> set;
  for (auto& r : objects) CollectTextures(r.get(), set);
  return Sum(set);
}

int32_t AssetMemoryAnalyzer::GetMemorySize(const engine::Object* object) {
  std::unordered_set<const Texture2D*> set;
  CollectTextures(object, set);
  return Sum(set);
}

}  // namespace Zel::ResourceControl
