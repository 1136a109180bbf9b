#pragma once
// Whether a clone points only into itself. A component copied into a clone copies its references
// with it; its `RemapReferences` must then pass each one that leads into the original tree
// through the clone map, or the clone keeps working on the original's objects (makes its parts
// from the original's prototype, shows them under the original's root). Nothing ties the copy
// constructor and `RemapReferences` together, so the engine looks after every clone: a reference
// field (an `engine::Ref` to a game object or component, held in the component itself or in a
// member it holds by value) that still reaches into the original tree once the clone is remapped
// is reported, naming the component's type, its game object, the field's place in the component
// and what it points at. A field counts when the clone holds the very handle its original holds at
// the same place (the copy copied it): bytes the copy left as they were (a disengaged optional,
// padding) are not fields. Handles kept in heap containers (`std::vector<Ref<T>>`) are not seen,
// nor those a copied callback (`std::function`) captured: a callback is bound again, not remapped.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class CloneMap;
class Component;
class GameObject;

struct KeptReference {
  std::string component;  // the cloned component's type
  std::string object;     // the clone's game object that carries it
  size_t offset = 0;      // the field's place in the component, in bytes from its start
  std::string target;     // the original's object the field still points at, with its type
  // "<component> on '<object>' keeps the reference at byte <offset> on '<target>' of the original ..."
  std::string Describe() const;
};

// The references of `clones` (components of a clone, remapped through `map`; `originals[i]` the
// component `clones[i]` was copied from) that still point at objects of the original tree.
std::vector<KeptReference> FindKeptReferences(const CloneMap& map, const std::vector<Component*>& clones,
                                              const std::vector<const Component*>& originals);

// Clones `original` as Instantiate does (a template asset's tree itself, not its factory), remaps
// it, destroys the clone before any of its behaviours wakes and answers what it kept.
std::vector<KeptReference> CheckCloneOf(GameObject* original);

// Whether Instantiate checks each clone it makes and logs an error for every kept reference: on in
// every build but the release one.
bool CloneChecksRun();

}  // namespace engine
