#pragma once
// Reading back what a person would see: finding objects, their visible state, and a text dump
// of the object tree (one line per object) for people to read.
#include <functional>
#include <ostream>
#include <string>
#include <typeindex>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

// Finds an object by name, or by a '/'-path from a root, over every loaded scene and the
// survivors' scene; inactive objects included unless asked otherwise.
GameObject* FindUiObject(const std::string& nameOrPath, bool includeInactive = true);

struct UiVisibleState {
  bool activeSelf = false;
  bool activeInHierarchy = false;
  // Active, with an enabled graphic on a canvas, a non-empty mesh and an alpha above zero.
  bool visible = false;
  // The graphic's colour alpha x its canvas renderer's alpha x the enclosing canvas groups'.
  float alpha = 0;
  Color color;                // the graphic's colour times its canvas renderer's tint
  std::string sprite;         // name of an image's active sprite (or a raw image's texture)
  std::string text;           // a text's string
  bool hasRect = false;
  Rect screenRect;            // the rectangle's bounds on the screen, in pixels
  bool interactable = false;  // for selectables: interactable through canvas groups
};

UiVisibleState ReadVisibleState(const GameObject* obj);

// One line per object, children indented by two spaces: the name, "[inactive]" for an
// inactive object, the screen rectangle, and the visible state of its UI components.
void DumpUiTree(std::ostream& out);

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
void DumpUiTree(std::ostream& out, const GameObject* root);

}  // namespace engine
