#pragma once
// `ludra --play FILE`: a player's actions, one a line, carried out through the engine's input
// injection, so a tap reaches only what is visible and on top:
//   wait NAME [SECONDS]   until an active object of that name, or a visible text, is there (30 s)
//   tap NAME              a tap on the centre of that object (or of the text); the script ends
//                         there when the event system would hand the tap to anything else (an
//                         object over it, nothing there), once three seconds have not cleared
//                         the way, and when that centre lies off the screen (a list's cell below
//                         the fold: `scroll` brings it in view first)
//   scroll VIEW until CELL [SECONDS]
//                         drags the scroll view VIEW (the object, or the first scroll view inside
//                         it) as a player's finger does, a drag at a time that comes to rest
//                         before it lets go, until CELL inside its content has its centre in the
//                         part of the view shown on the screen (30 s): towards CELL while it
//                         exists, else on through the list (and back from its end) until it comes
//   reach NAME            the same check without the tap, the point on the screen as well:
//                         prints where NAME takes a tap
//   type NAME TEXT        select the input field NAME and type TEXT
//   taps NAME until OTHER [SECONDS]
//                         a tap on NAME whenever it is there, half a second apart, until OTHER
//                         is there (30 s; OTHER may hold blanks, a last word that is a number is
//                         the seconds)
//   slide NAME VALUE      a touch on the slider NAME where its track holds VALUE, then its
//                         release (within the value's whole unit on a slider of fractions)
//   weblink TEXT          a tap on the link that reads TEXT on the in-app web page shown,
//                         once the page holds it (30 s)
//   close NAME [SECONDS [BUTTON]]
//                         when the popup NAME shows within the seconds (5 s), a tap on its
//                         BUTTON ("CloseButton"); when it does not, nothing (a popup due once a
//                         day, or one that tells what a restore found)
//   dismiss NAME [BUTTON] from this line on, whenever the popup NAME comes (before an action and
//                         in every frame that an action waits through), taps on its BUTTON
//                         ("CloseButton") half a second apart until it has gone: a popup that
//                         may come wherever its moment falls (the new day's login bonus)
//   back                  the device's back key
//   frames N              let N frames pass
//   story NAME [BLOCK] [episode=ID]
//                         the play confirmation of the story scenario NAME from the screen that
//                         stands; the lines after it answer it and read the scene; with a main
//                         episode ID the scene's title cards show that episode's chapter and story
// Blank lines and lines starting with '#' are skipped. A wait that runs out prints the UI tree
// and quits with code 3; a line that cannot be carried out quits with code 3 as well.
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace ludra_app {

// The exit code of a run that ends before its goal: a play wait that runs out, a line that
// cannot be carried out, or `--frames` / `--seconds` reached short of `--until`.
constexpr int kRanOutExitCode = 3;

struct PlayAction {
  enum class Kind {
    Wait,
    Tap,
    Reach,
    ScrollUntil,
    TapUntil,
    Type,
    Back,
    Frames,
    Story,
    Hold,
    Slide,
    WebLink,
    Close,
    Dismiss
  } kind = Kind::Wait;
  std::string name;
  std::string text;
  double seconds = 30;
  double value = 0;  // a slide's value
  int frames = 0;
  int line = 0;
  int episode = 0;  // a story's main episode (0: none)
};

// Where a tap on an object is aimed: a UI object at the centre of its rectangle, a scene object
// (with a collider) at a point of it that a camera's ray meets (`inScene`).
struct TapAim {
  engine::Vector2 point;
  bool inScene = false;
};
std::optional<TapAim> AimTap(engine::GameObject* target);

// Empty when a tap at the aim would be delivered to `target`: the topmost raycast hit is the
// target or inside it, or holds it and hands the touch to the same handler a touch on the target
// reaches (a label's button); for a scene object, when no control (a selectable) takes the touch
// first. Otherwise one line naming what takes the tap (the receiver and the object hit) or why
// nothing can (nothing hit there; with `onScreen`, a point off the screen).
std::string TapLandsElsewhere(engine::GameObject* target, const TapAim& aim, bool onScreen = true);

// Parses a script; on a malformed line returns nothing and sets `error`.
std::optional<std::vector<PlayAction>> ParsePlayScript(const std::string& script, std::string& error);

// Starts the script after the first scene has loaded. When it has run out ("play: done"), the
// client goes on, or quits with 0 when `quitWhenDone` (`--until done`).
void InstallPlayScript(std::vector<PlayAction> actions, bool quitWhenDone = false);
// Starts the script at once in the running engine (what the installed hook does).
void StartPlayScript(std::vector<PlayAction> actions, bool quitWhenDone = false);

}  // namespace ludra_app
