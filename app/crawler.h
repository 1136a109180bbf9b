#pragma once
// `ludra --crawl`: walks every screen and popup a player can reach and reports what is wrong
// there. On each place (a screen, or the popup on top) it taps every control a player could tap,
// one control once per place, through the event system, then comes back by the place's own way
// out (its close or back control, else the device's back key) or, failing that, by going back to
// a place on the way and tapping the controls that led on again. A place found is walked at once
// (depth first), while the way back to it is short; controls are taken smallest first, so that a
// move with no way back (the title's whole-screen start) comes last on its place.
//
// What it reports (a finding each): an error line of the log; a control's label left blank; a
// place that cannot be left; a control off the screen, covered by another, or taking no touch; a
// tap that opens nothing, changes nothing and sends nothing; a request answered with an error
// code; a place that does not settle. The walk is bounded by taps and by frames, never by time:
// a place is read once the game has done what it was doing (no request or download out, no screen
// or popup moving, taps not kept off) and then nothing has moved for a few frames.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/steps.h"

namespace engine {
class GameObject;
}

namespace ludra_app {

// The game as the crawl sees it; the program's own is MakeGameCrawlWorld().
class CrawlWorld {
 public:
  virtual ~CrawlWorld() = default;
  // Called once a frame while the crawl runs (to watch requests and answers).
  virtual void Frame() {}
  // The screen or the popup on top shown now ("MyPageScreen", "popup LoginBonusPopup"); empty
  // while nothing is.
  virtual std::string PlaceNow() = 0;
  // What tells a place of the kind shown now from another of the same kind, where the kind asks
  // different things each time it is opened (a small question popup's title: a link question and a
  // "play the story?" question are two places); empty for a kind that is one place whatever it
  // shows (a help popup turning its pages). The walk names the place "KIND: TITLE".
  virtual std::string PlaceTitle() { return {}; }
  // The objects whose controls belong to the place shown now.
  virtual std::vector<engine::GameObject*> PlaceRoots() = 0;
  // Whether something is still under way: a screen change, a popup opening or closing, a request,
  // the game keeping taps off while it works.
  virtual bool Moving() = 0;
  // Whether the game waits for work beside its frames (a request, a download, a worker's job): that
  // takes real time, so the frames it spans count toward none of the crawl's bounds of frames. Such
  // work also makes Moving() true.
  virtual bool AwaitingOutside() { return false; }
  // The requests sent so far: a count that only grows.
  virtual int64_t RequestsSent() = 0;
  // The answers with an error code that came since the last call, described.
  virtual std::vector<std::string> TakeErrorAnswers() { return {}; }
  // The controls that leave the place shown now, in the order to try them; the device's back key
  // is tried after them.
  virtual std::vector<engine::GameObject*> WaysOut() = 0;
  // Whether the place shown stands in a state of its own that hides some of its controls, one a
  // player sets back with the back key: the header's menu open (home then hides its own controls
  // and the footer, which the open menu shows on every other screen).
  virtual bool MenuOpen() { return false; }
  // The controls, by object name, a player taps one after another to leave the place when its way
  // out lies through the popups they open (the battle: its menu button, the menu's withdraw
  // button, the confirmation's OK); empty for a place left by its own ways out.
  virtual std::vector<std::string> WayOutThrough(const std::string& place) {
    (void)place;
    return {};
  }
  // Whether the place shows the player that it takes no pick by `control` now, so that a tap there
  // rightly does nothing: a character of a full party's list, under its tap guard.
  virtual bool RefusesTap(const engine::GameObject* control) {
    (void)control;
    return false;
  }
  // Whether a tap on `control` takes away the way back to its place (the investigation formation's
  // start sends the slot's only waiting investigation off, and with it the slot's button that
  // opened the popup): it is tapped after every other control of the place.
  virtual bool EndsTheWayBack(const engine::GameObject* control) {
    (void)control;
    return false;
  }
  // Whether the place may refuse to be left (home and the title: the back key asks to quit).
  virtual bool MayStay(const std::string& place) = 0;
  // Starts the game again at `place`, as it does itself after a fault (a scene reload to the title
  // or to home); false for a place it cannot start at.
  virtual bool Restart(const std::string& place) {
    (void)place;
    return false;
  }
};

struct CrawlOptions {
  int maxTaps = 400;              // taps on controls (the ways back are not counted)
  int maxDepth = 10;              // places reached in a row from the first
  int settleFrames = 900;         // the most frames waited for a tap's effect to settle
  int outsideFrames = 36000;      // the most frames one wait spends on work beside the frames
  int quietFrames = 8;            // frames with nothing moving before a place is read
  int maxRestarts = 100;          // restarts when the way back is lost
  int nextPlaceFrames = 3600;     // frames waited for a new place once every place shown is walked
  int ownWayTaps = 16;            // taps of a place's own controls tried when nothing else leaves it
  std::vector<std::string> skip;  // names of controls never tapped
};

struct CrawlFinding {
  std::string place;
  std::string control;  // the control tapped (or checked) there, when one
  std::string what;
};

struct CrawlReport {
  std::vector<std::string> places;     // in the order first reached
  std::vector<std::string> notWalked;  // places reached but not walked (depth, or no way back)
  std::vector<CrawlFinding> findings;
  int taps = 0;
  int restarts = 0;
  bool tapLimitReached = false;
};

// The walk from the place shown now. It ends when every control of every place reached has been
// tapped, or at the tap limit.
engine::Steps Crawl(std::shared_ptr<CrawlWorld> world, CrawlOptions options, std::shared_ptr<CrawlReport> report);

// The places reached (a count and the list), the findings and the limits, one a line, each
// starting with "crawl:".
void PrintCrawlReport(std::ostream& out, const CrawlReport& report, const CrawlOptions& options);

// The game's screens, popups, header, footer and requests.
std::shared_ptr<CrawlWorld> MakeGameCrawlWorld();

// `ludra --crawl`: once the title shows, walks the game from there and quits, with 0 when the
// crawl found nothing or when findings are not failures (`findingsFail` off), else with 4.
void InstallCrawl(CrawlOptions options, bool findingsFail);

// The exit code of a crawl that found something while findings are failures.
constexpr int kCrawlFindingsExitCode = 4;

}  // namespace ludra_app
