#pragma once
// Reading back what a person would see: finding objects, their visible state, and a text dump
// of the object tree (one line per object) for people to read.
#include <ostream>
#include <string>

#include "engine/component_describer.h"
#include "engine/math.h"
#include "engine/transform.h"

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
  Color color;         // the graphic's colour times its canvas renderer's tint
  std::string sprite;  // name of an image's active sprite (or a raw image's texture)
  std::string text;    // a text's string
  bool hasRect = false;
  Rect screenRect;            // the rectangle's bounds on the screen, in pixels
  bool interactable = false;  // for selectables: interactable through canvas groups
};

UiVisibleState ReadVisibleState(const GameObject* obj);

// One line per object, children indented by two spaces: the name, "[inactive]" for an
// inactive object, the screen rectangle, and the visible state of its UI components.
void DumpUiTree(std::ostream& out);
// The same for one object and what lies under it. Registered describers
// (engine/component_describer.h) add their components' state to each line.
void DumpUiTree(std::ostream& out, const GameObject* root);

}  // namespace engine
