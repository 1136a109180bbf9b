/*
 * Gives each engine object a table slot and a generation, which is how a handle can tell that its
 * object is gone. Construction takes a freed slot if there is one and otherwise grows the table;
 * destruction raises the generation and puts the slot back on the free list. Destroy only marks
 * and queues a live object, while DestroyImmediate passes it straight to the engine.
 */
#include "engine/object.h"

#include "engine/game_object.h"
#include "engine/internal.h"

namespace engine {

namespace detail {
std::vector<ObjectSlot>& ObjectTable() {
  // Never freed: objects held by other statics may be destroyed after this function's own
  // statics at process exit, and they still release their slot.
  static auto* table = new std::vector<ObjectSlot>(1);  // slot 0 is never handed out
  return *table;
}
namespace {
uint32_t g_free_head = UINT32_MAX;
}
}  // namespace detail

Object::Object() {
  auto& t = detail::ObjectTable();
  if (detail::g_free_head != UINT32_MAX) {
    slot_ = detail::g_free_head;
    detail::g_free_head = t[slot_].next_free;
  } else {
    slot_ = static_cast<uint32_t>(t.size());
    t.push_back({});
  }
  t[slot_].object = this;
  t[slot_].next_free = UINT32_MAX;
  generation_ = t[slot_].generation;
}

// Only the name is copied; slot and generation come from the delegated constructor.
Object::Object(const Object& other) : Object() { name_ = other.name_; }

Object::~Object() { ReleaseSlot(); }

void Object::ReleaseSlot() {
  // Slot 0 means already released, which makes a second call harmless.
  if (slot_ == 0) return;
  auto& t = detail::ObjectTable();
  if (t[slot_].object == this) {
    t[slot_].object = nullptr;
    // Must change before the slot is reused, or old handles would match the next object.
    ++t[slot_].generation;
    t[slot_].next_free = detail::g_free_head;
    detail::g_free_head = slot_;
  }
  slot_ = 0;
}

bool IsAlive(const Object* obj) {
  if (!obj || obj->slot() == 0) return false;
  const auto& t = detail::ObjectTable();
  return t[obj->slot()].object == obj && t[obj->slot()].generation == obj->generation();
}

void Object::Destroy(Object* obj) {
  if (!IsAlive(obj) || !Engine::Exists()) return;
  auto& impl = CurrentImpl();
  if (auto* g = dynamic_cast<GameObject*>(obj)) {
    impl.MarkDestroyPending(g);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) {
      Debug::LogError("Destroying the transform component is not permitted. Destroy the game object instead.", c);
      return;
    }
    c->destroy_pending_ = true;
  }
  impl.destroy_queue.emplace_back(obj);
}

void Object::DestroyImmediate(Object* obj) {
  if (!IsAlive(obj) || !Engine::Exists()) return;
  CurrentImpl().DestroyObjectImmediate(obj);
}

}  // namespace engine
