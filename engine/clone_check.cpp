#include "engine/clone_check.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/internal.h"

namespace engine {
namespace {

std::string CloneCheckTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}

// An `engine::Ref<T>` as it lies in memory: the pointer, then the object's slot and generation.
// The triple matches a live object only where a handle to it was stored, so the scan finds
// handles and nothing else (a stray pointer-sized number lacks the slot and generation beside it).
struct CloneCheckRefLayout {
  const void* ptr;
  uint32_t slot;
  uint32_t generation;
};
static_assert(sizeof(Ref<Object>) == sizeof(CloneCheckRefLayout), "the scan reads handles as the Ref template lays them out");

// Whether the 16 bytes at `at` are the local store of a `std::function` (libstdc++: the stored
// callable, then its manager and invoker functions): a lambda that captured one handle.
bool CloneCheckInCallback(const unsigned char* at) {
  const void* fns[2];
  std::memcpy(fns, at + sizeof(CloneCheckRefLayout), sizeof fns);
  Dl_info info;
  return fns[0] && fns[1] && fns[0] != fns[1] && dladdr(fns[0], &info) != 0 && dladdr(fns[1], &info) != 0;
}

}  // namespace

std::string KeptReference::Describe() const {
  return component + " on '" + object + "' keeps the reference at byte " + std::to_string(offset) + " on " + target +
         " of the original after a clone: its RemapReferences leaves that field out";
}

std::vector<KeptReference> FindKeptReferences(const CloneMap& map, const std::vector<Component*>& clones,
                                              const std::vector<const Component*>& originals) {
  std::vector<KeptReference> kept;
  for (size_t i = 0; i < clones.size() && i < originals.size(); ++i) {
    Component* c = clones[i];
    if (!IsAlive(c) || !IsAlive(originals[i])) continue;
    // Each component as its own type: the clone made it alone with `new`, as the template did.
    const auto* start = static_cast<const unsigned char*>(dynamic_cast<const void*>(c));
    const auto* from = static_cast<const unsigned char*>(dynamic_cast<const void*>(originals[i]));
    const size_t size =
        std::min(malloc_usable_size(const_cast<unsigned char*>(start)), malloc_usable_size(const_cast<unsigned char*>(from)));
    for (size_t at = 0; at + sizeof(CloneCheckRefLayout) <= size; at += alignof(CloneCheckRefLayout)) {
      CloneCheckRefLayout handle;
      std::memcpy(&handle, start + at, sizeof handle);
      if (!handle.ptr) continue;
      const auto* original = static_cast<const Object*>(handle.ptr);
      if (!map.Find(original)) continue;  // not an object of the original tree
      if (original->slot() != handle.slot || original->generation() != handle.generation) continue;
      if (std::memcmp(start + at, from + at, sizeof handle) != 0) continue;  // not copied from the original
      if (at + 2 * sizeof(CloneCheckRefLayout) <= size && CloneCheckInCallback(start + at)) continue;
      std::string target = "'" + original->name() + "' (" + CloneCheckTypeName(typeid(*original)) + ")";
      kept.push_back(
          {CloneCheckTypeName(typeid(*c)), c->gameObject() ? c->gameObject()->name() : std::string(), at, std::move(target)});
    }
  }
  return kept;
}

std::vector<KeptReference> CheckCloneOf(GameObject* original) {
  if (!IsAlive(original)) return {};
  auto& d = CurrentImpl();
  size_t mark = d.created_while_deferred.size();
  ++d.deferred_wake_depth;
  std::vector<KeptReference> kept;
  try {
    CloneMap map;
    std::vector<Component*> clones;
    std::vector<const Component*> originals;
    GameObject* root = d.CloneTree(original, map, clones, &originals);
    for (Component* c : clones) c->RemapReferences(map);
    kept = FindKeptReferences(map, clones, originals);
    Object::DestroyImmediate(root);
  } catch (...) {
    --d.deferred_wake_depth;
    throw;
  }
  --d.deferred_wake_depth;
  d.WakeCreated(mark);
  return kept;
}

bool CloneChecksRun() {
#ifdef LUDRA_CLONE_CHECK
  return true;
#else
  return false;
#endif
}

}  // namespace engine
