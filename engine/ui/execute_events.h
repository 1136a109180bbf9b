#pragma once
// Delivery of UI events to the handlers on game objects: the walks over an object's components
// and up its parents that find the receivers.
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace execute_events {
// Whether a component currently receives events.
bool IsReceiving(const Component* c);

// Calls `fn` on every receiving handler H on `target`; true when there was one.
template <class H, class D>
bool Execute(GameObject* target, D& data, void (H::*fn)(D&)) {
  if (!target || !IsAlive(target)) return false;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target->components())
    if (dynamic_cast<H*>(c.get()) && IsReceiving(c.get())) handlers.emplace_back(c.get());
  for (auto& r : handlers) {
    Component* c = r.get();
    if (!c || !IsReceiving(c)) continue;
    (dynamic_cast<H*>(c)->*fn)(data);
  }
  return !handlers.empty();
}

template <class H>
bool CanHandle(const GameObject* g) {
  for (const auto& c : g->components())
    if (dynamic_cast<H*>(c.get()) && IsReceiving(c.get())) return true;
  return false;
}

// The first object from `root` upward that has a receiving handler H.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
  for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
    if (CanHandle<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Sends to the first object from `root` upward that handles H; returns it (or null).
template <class H, class D>
GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*fn)(D&)) {
  GameObject* g = GetEventHandler<H>(root);
  if (g) Execute<H>(g, data, fn);
  return g;
}
}  // namespace execute_events

}  // namespace engine
