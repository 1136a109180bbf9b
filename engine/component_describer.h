#pragma once
// What a component adds to its line in the object tree dump (engine/ui/ui_query.h): a registry
// kept below every engine share, so that the 3D shares register their components' state
// without depending on the UI share that writes the dump.
#include <functional>
#include <string>
#include <typeindex>

#include "engine/component.h"

namespace engine {

// Adds a component type's own state to its dump line, e.g. `ParticleSystem(playing t=0.42 n=17)`.
// Every share of the engine and every client area that has components worth reading registers
// its describer here: there is one hook. The describer of a type also serves its subclasses
// (matched by dynamic cast); a component matching several describers gets each text, in
// registration order. Registering a type again replaces its describer. An empty text adds nothing.
using ComponentDescriber = std::function<std::string(const Component&)>;
void RegisterComponentDescriber(std::type_index type, ComponentDescriber describer);
template <class T, class F>
void RegisterComponentDescriber(F describe) {
  RegisterComponentDescriber(std::type_index(typeid(T)), [describe](const Component& c) -> std::string {
    const T* t = dynamic_cast<const T*>(&c);
    return t ? std::string(describe(*t)) : std::string();
  });
}
// The text every registered describer gives for one component (space-separated).
std::string DescribeComponent(const Component& c);

}  // namespace engine
