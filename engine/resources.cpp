/*
 * Builds object trees from registered factories, clones live trees, and reads files below the
 * resources folder. A template's factory runs once for the cached asset that LoadTemplate hands
 * out, and again for each instance. Both ways of instantiating share one protocol: note the length
 * of created_while_deferred, raise deferred_wake_depth, build and parent the tree, lower the
 * depth, then call WakeCreated with the noted mark. The factory table is shared by the whole
 * process, while the cached assets belong to the current engine.
 */
#include "engine/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/clone_check.h"
#include "engine/game_object.h"
#include "engine/internal.h"

namespace engine {

namespace {
std::map<std::string, Templates::Factory>& Factories() {
  // Created on first call, so factories can be registered during static initialisation, whatever
  // the order of the source files.
  static std::map<std::string, Templates::Factory> f;
  return f;
}

std::optional<std::string> ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Resource paths are relative and stay inside the resources folder.
bool SafeRelative(const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_absolute()) return false;
  // Whole path parts are compared: "a..b" passes, while "clips/../x" is refused although it would
  // end up inside the folder.
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}

GameObject* RunFactory(const std::string& path, bool as_asset) {
  auto& f = Factories();
  auto it = f.find(path);
  if (it == f.end()) return nullptr;
  auto& d = CurrentImpl();
  // The earlier flag is saved rather than assumed false, because a factory may itself load or
  // instantiate another template. Both the flag and the depth are put back on a throw as well,
  // before the exception travels on.
  bool was_asset = d.building_asset;
  d.building_asset = as_asset;
  ++d.deferred_wake_depth;
  GameObject* root = nullptr;
  try {
    root = it->second();
  } catch (...) {
    --d.deferred_wake_depth;
    d.building_asset = was_asset;
    throw;
  }
  --d.deferred_wake_depth;
  d.building_asset = was_asset;
  return root;
}
}  // namespace

namespace {
// The asset a factory built stands for that factory only: once the factory is gone, LoadTemplate
// must not go on handing out its tree.
void DropTemplateAsset(const std::string& path) {
  // Templates can be unregistered when no engine exists; there is then no asset to drop.
  if (!Engine::Exists()) return;
  auto& d = CurrentImpl();
  auto it = d.template_assets.find(path);
  if (it == d.template_assets.end()) return;
  GameObject* asset = it->second;
  // The entry goes first, so the map holds no pointer to an object under destruction.
  d.template_assets.erase(it);
  if (IsAlive(asset)) Object::DestroyImmediate(asset);
}
}  // namespace

void Templates::Register(const std::string& path, Factory factory) { Factories()[path] = std::move(factory); }
bool Templates::Has(const std::string& path) { return Factories().count(path) != 0; }
std::vector<std::string> Templates::Paths() {
  std::vector<std::string> paths;
  for (const auto& [path, factory] : Factories()) paths.push_back(path);
  return paths;
}
void Templates::Unregister(const std::string& path) {
  DropTemplateAsset(path);
  Factories().erase(path);
}

GameObject* Resources::LoadTemplate(const std::string& path) {
  auto& d = CurrentImpl();
  auto it = d.template_assets.find(path);
  // An asset destroyed since it was cached fails this check and is built anew.
  if (it != d.template_assets.end() && IsAlive(it->second)) return it->second;
  if (!Templates::Has(path)) {
    Debug::LogError("no template is registered at '" + path + "'");
    return nullptr;
  }
  GameObject* asset = nullptr;
  // After a factory that throws, asset stays null and nothing is cached, so the next call tries
  // the factory again.
  d.CatchAndLog("template factory", nullptr, [&] { asset = RunFactory(path, true); });
  if (!asset) return nullptr;
  asset->SetName(asset->name());
  d.template_assets[path] = asset;
  return asset;
}

const std::string& Resources::folder() { return CurrentImpl().resources; }

std::optional<std::string> Resources::LoadText(const std::string& path) {
  if (!SafeRelative(path)) return std::nullopt;
  std::filesystem::path base(folder());
  // Extensions are appended, not swapped, and the exact name is tried first: "a" beats "a.txt",
  // and "a.txt" would go on to "a.txt.txt".
  for (const char* ext : {"", ".txt", ".json", ".csv", ".bytes", ".xml"}) {
    auto p = base / (path + ext);
    if (std::filesystem::is_regular_file(p))
      if (auto t = ReadFile(p)) return t;
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) {
  auto t = LoadText(path);
  if (!t) return std::nullopt;
  return std::vector<uint8_t>(t->begin(), t->end());
}

std::vector<std::string> Resources::List(const std::string& path) {
  std::vector<std::string> out;
  if (!SafeRelative(path)) return out;
  const std::filesystem::path base(folder());
  const std::filesystem::path root = path.empty() ? base : base / path;
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) return out;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::end(it); it.increment(ec))
    if (it->is_regular_file(ec)) out.push_back(it->path().lexically_relative(base).generic_string());
  // Directory iteration has no specified order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

namespace {
std::string TemplatePathOf(Engine::Impl& d, GameObject* asset) {
  for (auto& [path, g] : d.template_assets)
    if (g == asset) return path;
  return {};
}

}  // namespace

// Copies the object, then its components, then its children, recording each pair in the map.
// References inside the copies are left untouched; the caller remaps them once the tree is
// complete.
GameObject* Engine::Impl::CloneTree(GameObject* src, CloneMap& map, std::vector<Component*>& clones,
                                    std::vector<const Component*>* originals) {
  auto& d = *this;
  GameObject* g = d.NewGameObject(src->name(), dynamic_cast<RectTransform*>(src->transform()) != nullptr);
  g->SetActive(src->activeSelf());
  g->SetLayer(src->layer());
  g->SetTag(src->tag());
  g->transform()->CopyPlacementFrom(*src->transform());
  map.Add(src, g);
  map.Add(src->transform(), g->transform());
  // Starts at 1 because the transform came with NewGameObject and is already mapped above.
  for (size_t i = 1; i < src->components().size(); ++i) {
    Component* c = src->components()[i].get();
    if (!c->clone_) continue;
    std::unique_ptr<Component> copy = c->clone_(*c);
    if (!copy) {
      Debug::LogError("a component of '" + src->name() + "' cannot be copied and was left out of the clone");
      continue;
    }
    // The clone function is handed on so that the copy can be cloned in turn.
    Component* placed = g->AttachComponent(std::move(copy), c->clone_);
    map.Add(c, placed);
    clones.push_back(placed);
    // Pushed in step with clones, so the same index in both lists means the same component.
    if (originals) originals->push_back(c);
  }
  for (Transform* child : src->transform()->children()) {
    GameObject* cc = CloneTree(child->gameObject(), map, clones, originals);
    cc->transform()->SetParent(g->transform(), false);
  }
  return g;
}

GameObject* Instantiate(GameObject* original, Transform* parent, bool world_position_stays) {
  if (!IsAlive(original)) {
    Debug::LogError("The object you want to instantiate is null.");
    return nullptr;
  }
  auto& d = CurrentImpl();
  // Only the root of a cached asset leads back to a factory; a child of an asset is cloned like a
  // live object.
  if (original->isTemplateAsset() && original->transform()->parent() == nullptr) {
    std::string path = TemplatePathOf(d, original);
    if (!path.empty()) return InstantiateTemplate(path, parent);
  }
  size_t mark = d.created_while_deferred.size();
  ++d.deferred_wake_depth;
  CloneMap map;
  std::vector<Component*> clones;
  std::vector<const Component*> originals;
  GameObject* root = nullptr;
  try {
    root = d.CloneTree(original, map, clones, CloneChecksRun() ? &originals : nullptr);
    // Remapping waits for the full tree, since a component may refer to an object that is cloned
    // after it.
    for (Component* c : clones) c->RemapReferences(map);
    if (CloneChecksRun())
      for (const KeptReference& k : FindKeptReferences(map, clones, originals)) Debug::LogError(k.Describe());
  } catch (...) {
    --d.deferred_wake_depth;
    throw;
  }
  Vector3 wp = original->transform()->position();
  Quaternion wr = original->transform()->rotation();
  if (parent) root->transform()->SetParent(parent, false);
  // Parenting can move the root, so the original's world position and rotation are set again;
  // scale is not.
  if (world_position_stays && parent) {
    root->transform()->SetPosition(wp);
    root->transform()->SetRotation(wr);
  }
  --d.deferred_wake_depth;
  d.WakeCreated(mark);
  // Waking runs behaviours, which may destroy the new root, hence the check after it.
  return IsAlive(root) ? root : nullptr;
}

GameObject* InstantiateTemplate(const std::string& path, Transform* parent) {
  auto& d = CurrentImpl();
  if (!Templates::Has(path)) {
    Debug::LogError("no template is registered at '" + path + "'");
    return nullptr;
  }
  GameObject* root = nullptr;
  size_t mark = d.created_while_deferred.size();
  // RunFactory lowers its own count on return; this outer one keeps the tree asleep until it has
  // its parent.
  ++d.deferred_wake_depth;
  d.CatchAndLog("template factory", nullptr, [&] { root = RunFactory(path, false); });
  if (root && parent) root->transform()->SetParent(parent, false);
  --d.deferred_wake_depth;
  d.WakeCreated(mark);
  return IsAlive(root) ? root : nullptr;
}

}  // namespace engine
