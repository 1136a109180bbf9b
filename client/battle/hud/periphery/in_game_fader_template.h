#pragma once
// The battle fader's template (the presenter and view of the cinema director's fade), made by code:
// a full-screen image under a fade group, objects named after the view's fields.
namespace Ludra {

struct InGameFaderTemplates {
  static constexpr const char* Path = "Battle/Hud/InGameFader";
  static void Register();
};

}  // namespace Ludra
