#include "app/crawler.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "client/ui/framework/image/zel_image_custom.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tween/tween.h"
#include "engine/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/tap_reach.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"

namespace ludra_app {
namespace {

// What a player can tap: an active, enabled handler of clicks (or, failing one, of presses) on
// an object not hidden at scale zero, interactable when it is a selectable.
bool CrawlTakesTaps(const engine::GameObject* g) {
  if (!g->activeInHierarchy()) return false;
  const engine::Vector3 s = g->transform()->lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  bool handles = false;
  for (const auto& c : g->components()) {
    auto* b = dynamic_cast<const engine::Behaviour*>(c.get());
    if (!b || !b->isActiveAndEnabled()) continue;
    if (auto* sel = dynamic_cast<const engine::Selectable*>(c.get()); sel && !sel->IsInteractable()) return false;
    if (dynamic_cast<const engine::IPointerClickHandler*>(c.get())) handles = true;
  }
  return handles;
}

bool CrawlInScrollView(const engine::GameObject* g) {
  for (const engine::Transform* t = g->transform()->parent(); t; t = t->parent())
    if (auto* sr = t->gameObject()->GetComponent<engine::ScrollRect>(); sr && sr->isActiveAndEnabled()) return true;
  return false;
}

// Whether a player would see the control: a graphic of its own or of what lies under it shows.
bool CrawlShown(const engine::GameObject* g) {
  if (engine::ReadVisibleState(g).visible) return true;
  for (const engine::Transform* t : g->GetComponentsInChildren<engine::Transform>())
    if (engine::ReadVisibleState(t->gameObject()).visible) return true;
  return false;
}

// The control a text labels, where a player reads what the control does (null for a text on no
// control); an input field's own text is empty until typed (its placeholder tells). A text hidden
// at scale zero is not seen (a list's prototype cell waits so, beside the cells copied from it),
// nor one a canvas group fades out whole (the spare cell a list that snaps its cells to its top
// keeps at its end).
const engine::GameObject* CrawlLabelledControl(const engine::GameObject* g) {
  const engine::Vector3 scale = g->transform()->lossyScale();
  if (scale.x == 0 || scale.y == 0) return nullptr;
  if (engine::CanvasGroup::EffectiveAlpha(g) == 0) return nullptr;
  for (const engine::Transform* t = g->transform(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<engine::InputField>()) return nullptr;
    if (t->gameObject()->GetComponent<engine::Selectable>()) return t->gameObject();
  }
  return nullptr;
}

// Whether a control shows some text: a spare line left empty beside a shown label (a draw
// button's retry line, a pack's limit line when it has none) leaves the control readable.
bool CrawlControlReads(const engine::GameObject* control) {
  for (const engine::Text* t : control->GetComponentsInChildren<engine::Text>())
    if (t->isActiveAndEnabled() && !t->text().empty()) return true;
  for (const engine::RichText* t : control->GetComponentsInChildren<engine::RichText>())
    if (t->isActiveAndEnabled() && !t->text().empty()) return true;
  return false;
}

// Whether a mask the control lies in (a slide view's page frame) clips its centre away.
bool CrawlClippedAway(const engine::GameObject* g, engine::Vector2 point) {
  for (const engine::Transform* t = g->transform()->parent(); t; t = t->parent()) {
    const engine::GameObject* frame = t->gameObject();
    auto* rect = frame->GetComponent<engine::RectMask2D>();
    auto* mask = frame->GetComponent<engine::Mask>();
    if (!(rect && rect->isActiveAndEnabled()) && !(mask && mask->isActiveAndEnabled() && mask->MaskEnabled())) continue;
    const engine::UiVisibleState s = engine::ReadVisibleState(frame);
    if (s.hasRect && !s.screenRect.Contains(point)) return true;
  }
  return false;
}

// A control under a tap area that spans the whole screen and is itself a control of the place
// (the touch outside an open menu, which closes it) is reached once that area has been tapped
// away: the player's first touch goes there on purpose.
bool CrawlUnderWholeScreenControl(const engine::TapReach& reach) {
  if (reach.kind != engine::TapReach::Kind::Covered || !reach.top) return false;
  engine::GameObject* receiver =
      engine::execute_events::GetEventHandler<engine::IPointerClickHandler>(const_cast<engine::GameObject*>(reach.top));
  if (!receiver || !CrawlTakesTaps(receiver)) return false;
  const engine::UiVisibleState s = engine::ReadVisibleState(receiver);
  return s.hasRect && s.screenRect.xMin() <= 0 && s.screenRect.yMin() <= 0 &&
         s.screenRect.xMax() >= static_cast<float>(engine::Screen::width()) &&
         s.screenRect.yMax() >= static_cast<float>(engine::Screen::height());
}

float CrawlArea(const engine::GameObject* g) {
  const engine::UiVisibleState s = engine::ReadVisibleState(g);
  return s.hasRect ? s.screenRect.width * s.screenRect.height : 0;
}

// What the player sees of the whole tree, in a form that changes when a tap changes anything a
// player could notice: the active objects, their texts, toggles and interactability, the images'
// sprites and colours (a picked sort or setting shows by its button's sprite or tint), the focus.
void CrawlDigestOf(const engine::GameObject* g, std::string& out) {
  if (!g->activeInHierarchy()) return;
  out += g->name();
  for (const auto& c : g->components()) {
    if (auto* t = dynamic_cast<const engine::Text*>(c.get())) out += "\"" + t->text() + "\"";
    if (auto* t = dynamic_cast<const engine::RichText*>(c.get())) out += "\"" + t->text() + "\"";
    if (auto* t = dynamic_cast<const engine::Toggle*>(c.get())) out += t->isOn() ? "[on]" : "[off]";
    if (auto* s = dynamic_cast<const engine::Selectable*>(c.get())) out += s->IsInteractable() ? "" : "[x]";
    // The sprite the game asks for counts even where the demo content has no sheet to draw it from.
    if (auto* z = dynamic_cast<const Zel::UI::ImageUI::Zel_ImageCustomBase*>(c.get())) out += "{" + z->SpriteName() + "}";
    if (auto* t = dynamic_cast<const Ludra::LudraColorToggleButton*>(c.get())) out += t->IsOn() ? "[on]" : "[off]";
    if (auto* i = dynamic_cast<const engine::Image*>(c.get())) {
      const engine::Color k = i->color();
      out += "<" + (i->activeSprite() ? i->activeSprite()->name() : std::string()) + " " + std::to_string(k.r) + " " +
             std::to_string(k.g) + " " + std::to_string(k.b) + " " + std::to_string(k.a) + ">";
    }
  }
  out += "{";
  for (const engine::Transform* c : g->transform()->children()) CrawlDigestOf(c->gameObject(), out);
  out += "}";
}

std::string CrawlDigest() {
  // The field typed in counts too: a tap on an input field selects it for typing.
  std::string out;
  if (engine::EventSystem* events = engine::EventSystem::current())
    if (engine::GameObject* selected = events->currentSelectedGameObject();
        selected && selected->GetComponent<engine::InputField>())
      out = "typing in " + engine::TapPathOf(selected);
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    for (engine::GameObject* r : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) CrawlDigestOf(r, out);
  if (engine::Scene dd = engine::SceneManager::DontDestroyOnLoadScene(); dd.IsValid())
    for (engine::GameObject* r : dd.GetRootGameObjects()) CrawlDigestOf(r, out);
  return out;
}

struct CrawlControl {
  std::string path;
  engine::Ref<engine::GameObject> object;
  float area = 0;
  bool last = false;  // its tap takes away the way back to its place: tapped after the others
};

struct CrawlVisit {
  std::string parent;  // empty for a place the walk started from
  std::string opener;  // the control of the parent that leads here
  int depth = 0;
  bool menuOpen = false;  // whether the parent's menu was open when the opener was tapped
};

class CrawlWalk {
 public:
  CrawlWalk(std::shared_ptr<CrawlWorld> world, CrawlOptions options, std::shared_ptr<CrawlReport> report)
      : world_(std::move(world)), options_(std::move(options)), report_(std::move(report)) {}

  ~CrawlWalk() {
    if (listener_ >= 0) engine::Debug::RemoveLogMessageReceived(listener_);
  }

  engine::Steps Run() {
    // Lines may be logged on any thread: they wait in the inbox for the walk's next frame.
    listener_ =
        engine::Debug::AddLogMessageReceived([inbox = inbox_](const std::string& text, const std::string&, engine::LogType type) {
          if (type != engine::LogType::Error && type != engine::LogType::Exception && type != engine::LogType::Assert) return;
          const std::lock_guard<std::mutex> lock(inbox->mutex);
          inbox->lines.push_back(text);
        });
    {
      engine::Steps step = Settle();
      co_yield step;
    }
    for (int rounds = 0;;) {
      // A tap may lead on slowly (the title's start runs the whole wake-up before home shows):
      // once a place has been walked, the next the game shows is waited for, a while.
      // A walked popup that comes over it (the day's notice over home) is left, to see what is under.
      const auto walked = [this] { return PlaceNow().empty() || visits_.count(PlaceNow()) > 0; };
      auto left = std::make_shared<bool>(false);
      int frame = 0;
      for (int quiet = 0, leaves = 0, outside = 0; frame < options_.nextPlaceFrames && walked();) {
        co_yield nullptr;
        world_->Frame();
        TakeErrorLines();
        // Frames spent on work beside them (the wake-up's requests and downloads) take as long as
        // that work takes in real time: they count toward no bound but their own.
        if (!world_->AwaitingOutside() || ++outside > options_.outsideFrames) ++frame;
        const std::string now = PlaceNow();
        quiet = world_->Moving() || now.empty() ? 0 : quiet + 1;
        if (quiet < 60 || leaves >= 6 || world_->MayStay(now)) continue;
        ++leaves;
        quiet = 0;
        place_ = now;
        control_ = "(leaving)";
        {
          engine::Steps step = Leave(left);
          co_yield step;
        }
      }
      if (walked() && frame >= options_.nextPlaceFrames) break;
      {
        engine::Steps step = Settle();
        co_yield step;
      }
      // What settles may again be a walked popup (one that came as the new place moved in).
      if (walked() && ++rounds < 20) continue;
      const std::string start = PlaceNow();
      if (start.empty() || visits_.count(start)) break;
      Arrive(start, "", "", 0);
      {
        engine::Steps step = Explore(start);
        co_yield step;
      }
      if (report_->tapLimitReached) break;
    }
    engine::Debug::RemoveLogMessageReceived(listener_);
    listener_ = -1;
    TakeErrorLines();
  }

 private:
  // The place shown now, told from another of its kind by its title where the world gives one.
  std::string PlaceNow() {
    std::string place = world_->PlaceNow();
    if (place.empty()) return place;
    const std::string title = world_->PlaceTitle();
    return title.empty() ? place : place + ": " + title;
  }

  void Find(const std::string& place, const std::string& control, const std::string& what) {
    for (const CrawlFinding& f : report_->findings)
      if (f.place == place && f.control == control && f.what == what) return;
    report_->findings.push_back({place, control, what});
  }

  void TakeErrorLines() {
    std::vector<std::string> lines;
    {
      const std::lock_guard<std::mutex> lock(inbox_->mutex);
      lines.swap(inbox_->lines);
    }
    for (const std::string& line : lines) Find(place_, control_, "error line: " + line);
  }

  // Frames until the game has done what it was doing and then nothing has moved for a while (at
  // least the two a tap takes), bounded by frames. The frames that wait for work beside them (a
  // request, a download) are as many as that work takes real time, more on a busy machine: they
  // count toward a bound of their own, not toward the frames a place may take to settle.
  engine::Steps Settle() {
    int quiet = 0;
    for (int frame = 0, outside = 0; frame < options_.settleFrames;) {
      co_yield nullptr;
      world_->Frame();
      TakeErrorLines();
      for (const std::string& answer : world_->TakeErrorAnswers()) Find(place_, control_, "answered with an error: " + answer);
      if (!world_->AwaitingOutside()) {
        ++frame;
      } else if (++outside > options_.outsideFrames) {
        Find(PlaceNow(), control_,
             "still waiting for a request or a download after " + std::to_string(options_.outsideFrames) + " frames");
        co_return;
      }
      quiet = world_->Moving() || PlaceNow().empty() || Fading() ? 0 : quiet + 1;
      if (frame >= 2 && quiet >= options_.quietFrames) co_return;
    }
    Find(PlaceNow(), control_, "still moving after " + std::to_string(options_.settleFrames) + " frames");
  }

  // Whether a part of the place fades in or out with its touches off meanwhile (the footer and
  // home's own controls as the header's menu opens or closes): it takes them once it has faded in.
  bool Fading() {
    for (engine::GameObject* root : world_->PlaceRoots())
      for (const engine::CanvasGroup* g : root->GetComponentsInChildren<engine::CanvasGroup>())
        if (!g->blocksRaycasts() && engine::tween::Tweens::IsTweening(g, true)) return true;
    return false;
  }

  // A place reached for the first time: recorded, and its labels read.
  void Arrive(const std::string& place, const std::string& parent, const std::string& opener, int depth) {
    visits_[place] = {parent, opener, depth};
    report_->places.push_back(place);
    const auto blank = [&](const engine::GameObject* text) {
      const engine::GameObject* control = CrawlLabelledControl(text);
      if (control && !CrawlControlReads(control)) Find(place, engine::TapPathOf(text), "blank label");
    };
    for (engine::GameObject* root : world_->PlaceRoots()) {
      for (engine::Text* t : root->GetComponentsInChildren<engine::Text>())
        if (t->isActiveAndEnabled() && t->text().empty()) blank(t->gameObject());
      for (engine::RichText* t : root->GetComponentsInChildren<engine::RichText>())
        if (t->isActiveAndEnabled() && t->text().empty()) blank(t->gameObject());
    }
  }

  // The controls of the place shown now that a tap reaches, smallest first; those a player sees
  // but cannot tap are findings.
  std::vector<CrawlControl> Controls(const std::string& place) {
    std::vector<CrawlControl> out;
    std::set<std::string> paths;
    for (engine::GameObject* root : world_->PlaceRoots())
      for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>()) {
        engine::GameObject* g = t->gameObject();
        if (!CrawlTakesTaps(g)) continue;
        // A control a canvas group has faded out whole is not seen (the battle's attack button
        // while auto play decides the turns): a player does not tap what is not there.
        if (engine::CanvasGroup::EffectiveAlpha(g) == 0) continue;
        if (std::find(options_.skip.begin(), options_.skip.end(), g->name()) != options_.skip.end()) continue;
        const std::string path = engine::TapPathOf(g);
        if (!paths.insert(path).second) continue;  // a list's cells: one of them stands for all
        const engine::TapReach reach = engine::CheckTapReach(g);
        using Kind = engine::TapReach::Kind;
        if (!reach) {
          // A list's cells off its view are scrolled to; what the player does not see is no control.
          const bool reported =
              (reach.kind == Kind::OffScreen || reach.kind == Kind::Covered || reach.kind == Kind::NothingTakes) &&
              !CrawlInScrollView(g) && !CrawlClippedAway(g, reach.point) && CrawlShown(g) && !CrawlUnderWholeScreenControl(reach);
          // Only what stays so on a second look: a place just shown may still be moving its parts in.
          if (reported && ++sightings_[{place, path}] == 2) Find(place, path, reach.why);
          continue;
        }
        out.push_back({path, engine::Ref<engine::GameObject>(g), CrawlArea(g), world_->EndsTheWayBack(g)});
      }
    std::stable_sort(out.begin(), out.end(), [](const CrawlControl& a, const CrawlControl& b) {
      if (a.last != b.last) return b.last;
      return a.area != b.area ? a.area < b.area : a.path < b.path;
    });
    return out;
  }

  engine::Steps TapControl(CrawlControl c) {
    const engine::TapReach reach = engine::CheckTapReach(c.object.get());
    if (reach) engine::InputSimulator::Tap(reach.point.x, reach.point.y);
    {
      engine::Steps step = Settle();
      co_yield step;
    }
  }

  // Leaves the place shown now by its ways out, then the back key; `left` when the place changed.
  // `back` names the places the walk is going back to besides those on the way to the place: the
  // place a walked popup came over now (the help that each screen opens the first time).
  engine::Steps Leave(std::shared_ptr<bool> left, std::vector<std::string> back = {}) {
    const auto wanted = [&](const std::string& from, const std::string& now) {
      return OnTheWayTo(from, now) || std::find(back.begin(), back.end(), now) != back.end();
    };
    const std::string from = PlaceNow();
    *left = false;
    // A way out through popups (the battle's withdrawal) is taken as a player takes it.
    if (const std::vector<std::string> through = world_->WayOutThrough(from); !through.empty()) {
      size_t taken = 0;
      for (const std::string& name : through) {
        // Each is waited for as a player waits for it (the battle's menu button comes back once
        // the turn under way has played out), at most the frames a place may take to settle.
        engine::GameObject* control = nullptr;
        engine::TapReach reach;
        for (int frame = 0;; ++frame) {
          control = nullptr;
          for (engine::GameObject* root : world_->PlaceRoots())
            for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>())
              if (!control && t->gameObject()->name() == name && CrawlTakesTaps(t->gameObject())) control = t->gameObject();
          reach = control ? engine::CheckTapReach(control) : engine::TapReach{};
          if ((control && reach) || frame >= options_.settleFrames) break;
          co_yield nullptr;
          world_->Frame();
          TakeErrorLines();
        }
        if (!control || !reach) break;
        engine::InputSimulator::Tap(reach.point.x, reach.point.y);
        ++taken;
        engine::Steps step = Settle();
        co_yield step;
      }
      // The whole way taken, the place may take a while to go (the battle plays its defeat out).
      if (taken == through.size()) {
        for (int frame = 0, outside = 0; frame < options_.nextPlaceFrames && PlaceNow() == from;) {
          co_yield nullptr;
          world_->Frame();
          TakeErrorLines();
          if (!world_->AwaitingOutside() || ++outside > options_.outsideFrames) ++frame;
        }
        engine::Steps step = Settle();
        co_yield step;
      }
      // What it leaves shown, a popup it stopped at among them, is left in turn on the way back.
      if (PlaceNow() != from && !PlaceNow().empty()) {
        *left = true;
        co_return;
      }
    }
    for (engine::GameObject* way : world_->WaysOut()) {
      const engine::TapReach reach = engine::CheckTapReach(way);
      if (!reach) continue;
      engine::InputSimulator::Tap(reach.point.x, reach.point.y);
      {
        engine::Steps step = Settle();
        co_yield step;
      }
      if (PlaceNow() != from) {
        *left = true;
        co_return;
      }
    }
    engine::InputSimulator::PressBack();
    {
      engine::Steps step = Settle();
      co_yield step;
    }
    if (PlaceNow() != from) {
      *left = true;
      co_return;
    }
    if (world_->MayStay(from)) co_return;
    // A popup that closes only through its own answer (an age question's buttons, a paged help's
    // last page) is left as a player leaves it: its controls tapped in turn, again and again, until
    // a place it came from shows. What opens over it meanwhile is closed by its ways out.
    std::map<std::string, int> tries;
    for (int tap = 0; tap < options_.ownWayTaps && PlaceNow() == from; ++tap) {
      std::optional<CrawlControl> next;
      for (const CrawlControl& c : Controls(from))
        if (!next || tries[c.path] < tries[next->path]) next = c;
      if (!next) break;
      ++tries[next->path];
      {
        engine::Steps step = TapControl(*next);
        co_yield step;
      }
      const std::string now = PlaceNow();
      if (now == from || now.empty()) continue;
      // A place never seen (the screen a first-time help was shown over) is what the popup gave
      // way to: the walk goes on there.
      if (wanted(from, now) || !visits_.count(now)) {
        *left = true;
        co_return;
      }
      // Held by handles: a way out that closes its popup destroys it.
      std::vector<engine::Ref<engine::GameObject>> ways;
      for (engine::GameObject* way : world_->WaysOut()) ways.emplace_back(way);
      for (const engine::Ref<engine::GameObject>& way : ways) {
        if (PlaceNow() == from || !way) break;
        const engine::TapReach reach = engine::CheckTapReach(way.get());
        if (!reach) continue;
        engine::InputSimulator::Tap(reach.point.x, reach.point.y);
        engine::Steps step = Settle();
        co_yield step;
      }
      // An answer that closed the popup and led on (the help's last page opening what it was
      // shown before): once what it led to is closed, a place on the way shows, and it was left.
      if (wanted(from, PlaceNow())) {
        *left = true;
        co_return;
      }
      if (PlaceNow() != from) {
        engine::InputSimulator::PressBack();
        engine::Steps step = Settle();
        co_yield step;
      }
      if (wanted(from, PlaceNow())) {
        *left = true;
        co_return;
      }
      if (PlaceNow() != from) break;
    }
    Find(from, "", "cannot be left: its ways out, the back key and its own controls keep it shown");
  }

  // Closes the open menu of the place shown as a player does, by the back key.
  engine::Steps CloseMenu() {
    engine::InputSimulator::PressBack();
    engine::Steps step = Settle();
    co_yield step;
  }

  // Whether every control the place showed at the last look has been tapped, on a place with no
  // menu that hides some of its controls: one whose way back is gone with its last tap (a present
  // received, a link undone) has nothing left to walk.
  bool WalkedToItsEnd(const std::string& place) {
    const auto seen = lastSeen_.find(place);
    if (seen == lastSeen_.end() || hasMenu_.count(place)) return false;
    for (const std::string& path : seen->second)
      if (!tapped_.count({place, path})) return false;
    return true;
  }

  // Whether `place` is one the walk came through on its way to `from` (or home or the title).
  bool OnTheWayTo(const std::string& from, const std::string& place) {
    if (world_->MayStay(place)) return true;
    int steps = 0;
    for (std::string p = visits_[from].parent; !p.empty() && steps < 64; p = visits_[p].parent, ++steps)
      if (p == place) return true;
    return false;
  }

  // Brings the walk back to `target`: leaves what is shown until a place on the way to it shows,
  // then taps the controls that led from there again.
  engine::Steps GoTo(std::string target, std::shared_ptr<bool> reached) {
    *reached = false;
    std::vector<std::string> chain;
    for (std::string p = target; !p.empty() && chain.size() < 64; p = visits_[p].parent) chain.push_back(p);
    auto left = std::make_shared<bool>(false);
    for (int i = 0; i < 8; ++i) {
      const std::string now = PlaceNow();
      if (std::find(chain.begin(), chain.end(), now) != chain.end()) break;
      place_ = now;
      control_ = "(leaving)";
      {
        engine::Steps step = Leave(left, chain);
        co_yield step;
      }
      if (!*left) break;
    }
    auto at = std::find(chain.begin(), chain.end(), PlaceNow());
    // No way back is left: the game starts again at the nearest place on the way it can start at.
    if (at == chain.end() && report_->restarts < options_.maxRestarts)
      for (const std::string& p : chain) {
        if (!world_->Restart(p)) continue;
        ++report_->restarts;
        place_ = "(restarting at " + p + ")";
        control_.clear();
        {
          engine::Steps step = Settle();
          co_yield step;
        }
        at = std::find(chain.begin(), chain.end(), PlaceNow());
        break;
      }
    if (at == chain.end()) co_return;
    for (auto step = at; step != chain.begin();) {
      --step;
      const std::string opener = visits_[*step].opener;
      std::optional<CrawlControl> found;
      for (int look = 0; look < 2 && !found; ++look) {
        for (const CrawlControl& c : Controls(PlaceNow()))
          if (c.path == opener) found = c;
        if (found) break;
        if (world_->MenuOpen()) {
          engine::Steps step = CloseMenu();
          co_yield step;
          continue;
        }
        // The opener was tapped with the menu open (the footer of a screen other than home shows
        // only then): the menu is opened again by the control that opened it there.
        if (!visits_[*step].menuOpen) break;
        const auto menu = menuOpeners_.find(PlaceNow());
        if (menu == menuOpeners_.end()) break;
        std::optional<CrawlControl> toggle;
        for (const CrawlControl& c : Controls(PlaceNow()))
          if (c.path == menu->second) toggle = c;
        if (!toggle) break;
        engine::Steps step = TapControl(*toggle);
        co_yield step;
      }
      if (!found) co_return;
      place_ = PlaceNow();
      control_ = opener;
      {
        engine::Steps step = TapControl(*found);
        co_yield step;
      }
      if (PlaceNow() == *step) continue;
      // A place on the way that shows no more once answered (a first visit's question, which led
      // on to the screen behind it) is passed by: the tap leads to a place further on the way.
      const auto further = std::find(chain.begin(), step, PlaceNow());
      if (further == step) co_return;
      step = further;
    }
    *reached = true;
  }

  engine::Steps Explore(std::string place) {
    const int depth = visits_[place].depth;
    auto reached = std::make_shared<bool>(false);
    for (;;) {
      {
        engine::Steps step = GoTo(place, reached);
        co_yield step;
      }
      if (!*reached) {
        if (!WalkedToItsEnd(place)) report_->notWalked.push_back(place + " (no way back to it)");
        co_return;
      }
      std::optional<CrawlControl> next;
      std::set<std::string> seen;
      for (const CrawlControl& c : Controls(place)) {
        seen.insert(c.path);
        if (!next && !tapped_.count({place, c.path})) next = c;
      }
      lastSeen_[place] = std::move(seen);
      if (world_->MenuOpen()) hasMenu_.insert(place);
      // What an open menu hides (home's controls and footer) is reached once it is closed again.
      if (!next && world_->MenuOpen()) {
        engine::Steps step = CloseMenu();
        co_yield step;
        if (!world_->MenuOpen() && PlaceNow() == place) continue;
      }
      if (!next) co_return;
      if (report_->taps >= options_.maxTaps) {
        report_->tapLimitReached = true;
        co_return;
      }
      tapped_.insert({place, next->path});
      ++report_->taps;
      place_ = place;
      control_ = next->path;
      const int64_t sent = world_->RequestsSent();
      const std::string before = CrawlDigest();
      const bool menuBefore = world_->MenuOpen();
      const bool refused = world_->RefusesTap(next->object.get());
      {
        engine::Steps step = TapControl(*next);
        co_yield step;
      }
      std::string now = PlaceNow();
      if (now == place && !menuBefore && world_->MenuOpen()) {
        menuOpeners_[place] = next->path;
        hasMenu_.insert(place);
      }
      if (now == place) {
        if (world_->RequestsSent() == sent && CrawlDigest() == before && !refused)
          Find(place, next->path, "the tap opens nothing, changes nothing and sends nothing");
        continue;
      }
      // A walked place that came over a new one (the day's notice over home, once the title's start
      // has run the wake-up) is left, to see what is under it; one on the way back is left by GoTo.
      auto left = std::make_shared<bool>(false);
      for (int leaves = 0; leaves < 6 && !now.empty() && now != place && visits_.count(now) && !OnTheWayTo(place, now);
           ++leaves) {
        place_ = now;
        control_ = "(leaving)";
        {
          engine::Steps step = Leave(left, {place});
          co_yield step;
        }
        if (!*left) break;
        now = PlaceNow();
      }
      if (now.empty() || visits_.count(now)) continue;
      Arrive(now, place, next->path, depth + 1);
      visits_[now].menuOpen = menuBefore;
      if (depth + 1 > options_.maxDepth) {
        report_->notWalked.push_back(now + " (deeper than " + std::to_string(options_.maxDepth) + ")");
        continue;
      }
      {
        engine::Steps step = Explore(now);
        co_yield step;
      }
      if (report_->tapLimitReached) co_return;
    }
  }

  std::shared_ptr<CrawlWorld> world_;
  CrawlOptions options_;
  std::shared_ptr<CrawlReport> report_;
  std::map<std::string, CrawlVisit> visits_;
  std::set<std::pair<std::string, std::string>> tapped_;
  std::map<std::pair<std::string, std::string>, int> sightings_;
  std::map<std::string, std::set<std::string>> lastSeen_;  // the controls of a place at its last look
  std::map<std::string, std::string> menuOpeners_;         // the control that opened a place's menu
  std::set<std::string> hasMenu_;                          // places seen with their menu open
  std::string place_ = "(before the crawl)", control_;
  struct Inbox {
    std::mutex mutex;
    std::vector<std::string> lines;
  };
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  int listener_ = -1;
};

engine::Steps CrawlHolding(std::shared_ptr<CrawlWalk> walk) {
  engine::Steps run = walk->Run();
  co_yield run;
}

}  // namespace

engine::Steps Crawl(std::shared_ptr<CrawlWorld> world, CrawlOptions options, std::shared_ptr<CrawlReport> report) {
  return CrawlHolding(std::make_shared<CrawlWalk>(std::move(world), std::move(options), std::move(report)));
}

void PrintCrawlReport(std::ostream& out, const CrawlReport& report, const CrawlOptions& options) {
  out << "crawl: reached " << report.places.size() << " screens and popups with " << report.taps << " taps and "
      << report.restarts << " restarts"
      << (report.restarts >= options.maxRestarts ? " (the limit of " + std::to_string(options.maxRestarts) + " restarts)" : "")
      << (report.tapLimitReached ? " (stopped at the limit of " + std::to_string(options.maxTaps) + " taps)" : "") << "\n";
  for (const std::string& p : report.places) out << "crawl: reached " << p << "\n";
  for (const std::string& p : report.notWalked) out << "crawl: not walked " << p << "\n";
  for (const CrawlFinding& f : report.findings)
    out << "crawl: finding: " << f.place << (f.control.empty() ? "" : " " + f.control) << ": " << f.what << "\n";
  out << "crawl: " << report.findings.size() << " findings" << std::endl;
}

}  // namespace ludra_app
