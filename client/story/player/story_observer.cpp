/*
 * Passes story events to the installed observers and can write them out as text. The StorySee
 * functions hand their arguments through Each to the observers, in the order they were installed;
 * with none installed, nothing happens. StorySeeLog is one such observer: it is installed for as
 * long as it lives and gives its sink one line beginning "see: " for each event.
 */
#include "client/story/player/story_observer.h"

#include <algorithm>

#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

// The list borrows its pointers, so an observer must be uninstalled before it is destroyed, as the
// destructor of StorySeeLog does.
std::vector<IStoryObserver*>& Observers() {
  static engine::RunResetValue<std::vector<IStoryObserver*>> observers;
  return *observers;
}

// Since the round runs over a copy, an observer installed during it hears only later events, and
// one uninstalled during it may still be called once more. It must therefore stay alive until the
// round ends.
template <class F>
void Each(F&& f) {
  auto copy = Observers();  // an observer may uninstall itself
  for (IStoryObserver* o : copy) f(*o);
}

// Quotes inside the text are not escaped: a"b becomes "a"b".
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// These words become part of the log line. The switch has no default, so compilers can warn when a
// new kind lacks a case; "?" is left for values outside the enum.
const char* KindText(StoryStageKind kind) {
  switch (kind) {
    case StoryStageKind::Background: return "background";
    case StoryStageKind::Still: return "still";
    case StoryStageKind::Picture: return "picture";
    case StoryStageKind::Narration: return "narration";
    case StoryStageKind::Character: return "character";
    case StoryStageKind::Effect: return "effect";
  }
  return "?";
}

const char* ChangeText(StoryStageChange change) {
  switch (change) {
    case StoryStageChange::In: return "in";
    case StoryStageChange::Out: return "out";
    case StoryStageChange::Gone: return "gone";
    case StoryStageChange::Front: return "front";
    case StoryStageChange::Play: return "play";
  }
  return "?";
}

}  // namespace

namespace StorySee {
// Null and repeated installs are ignored, so an observer hears an event once and a single
// Uninstall is enough.
void Install(IStoryObserver* observer) {
  auto& list = Observers();
  if (observer && std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
}
// An observer that is not in the list changes nothing.
void Uninstall(IStoryObserver* observer) {
  auto& list = Observers();
  list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}
void Name(const std::string& name) {
  Each([&](IStoryObserver& o) { o.OnName(name); });
}
void Message(const std::string& text) {
  Each([&](IStoryObserver& o) { o.OnMessage(text); });
}
void Overlay(const std::string& text) {
  Each([&](IStoryObserver& o) { o.OnOverlay(text); });
}
void Choice(const std::vector<std::string>& texts) {
  Each([&](IStoryObserver& o) { o.OnChoice(texts); });
}
void Chose(const std::string& text) {
  Each([&](IStoryObserver& o) { o.OnChose(text); });
}
void Stage(StoryStageKind kind, const std::string& name, StoryStageChange change) {
  Each([&](IStoryObserver& o) { o.OnStage(kind, name, change); });
}
void Wipe(int32_t directionType, bool show) {
  Each([&](IStoryObserver& o) { o.OnWipe(directionType, show); });
}
void ImageEffect(int32_t id, bool on) {
  Each([&](IStoryObserver& o) { o.OnImageEffect(id, on); });
}
void Mask(int32_t r, int32_t g, int32_t b, int32_t a) {
  Each([&](IStoryObserver& o) { o.OnMask(r, g, b, a); });
}
void MovieStarts(const std::string& id) {
  Each([&](IStoryObserver& o) { o.OnMovieStarts(id); });
}
void MovieEnds(const std::string& id) {
  Each([&](IStoryObserver& o) { o.OnMovieEnds(id); });
}
void Skip(bool on) {
  Each([&](IStoryObserver& o) { o.OnSkip(on); });
}
void Auto(bool on) {
  Each([&](IStoryObserver& o) { o.OnAuto(on); });
}
void Log(int32_t entries) {
  Each([&](IStoryObserver& o) { o.OnLog(entries); });
}
void StoryEnd(const std::string& error) {
  Each([&](IStoryObserver& o) { o.OnStoryEnd(error); });
}
}  // namespace StorySee

// Installs itself only after sink_ is set, so the first event already finds it. The sink must hold
// a function, since calling an empty std::function throws.
StorySeeLog::StorySeeLog(std::function<void(const std::string&)> sink) : sink_(std::move(sink)) { StorySee::Install(this); }
StorySeeLog::~StorySeeLog() { StorySee::Uninstall(this); }

void StorySeeLog::OnName(const std::string& name) { sink_("see: name " + Quoted(name)); }
void StorySeeLog::OnMessage(const std::string& text) { sink_("see: message " + Quoted(text)); }
void StorySeeLog::OnOverlay(const std::string& text) { sink_("see: overlay " + Quoted(text)); }
void StorySeeLog::OnChoice(const std::vector<std::string>& texts) {
  std::string line = "see: choice";
  // The first text follows a space and the later ones a bar: Yes and No give see: choice "Yes" |
  // "No". An empty list leaves the bare "see: choice".
  for (size_t i = 0; i < texts.size(); ++i) line += (i ? " | " : " ") + Quoted(texts[i]);
  sink_(line);
}
void StorySeeLog::OnChose(const std::string& text) { sink_("see: chose " + Quoted(text)); }
// The name stands without quotes, unlike spoken text: Background, bg01 and In give "see:
// background bg01 in".
void StorySeeLog::OnStage(StoryStageKind kind, const std::string& name, StoryStageChange change) {
  sink_(std::string("see: ") + KindText(kind) + " " + name + " " + ChangeText(change));
}
void StorySeeLog::OnWipe(int32_t directionType, bool show) {
  sink_("see: wipe " + std::to_string(directionType) + (show ? " show" : " hide"));
}
void StorySeeLog::OnImageEffect(int32_t id, bool on) { sink_("see: image-effect " + std::to_string(id) + (on ? " on" : " off")); }
// The four values are joined by commas without spaces, as in "see: mask 0,0,0,255".
void StorySeeLog::OnMask(int32_t r, int32_t g, int32_t b, int32_t a) {
  sink_("see: mask " + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + "," + std::to_string(a));
}
void StorySeeLog::OnMovieStarts(const std::string& id) { sink_("see: movie starts " + id); }
void StorySeeLog::OnMovieEnds(const std::string& id) { sink_("see: movie ends " + id); }
void StorySeeLog::OnSkip(bool on) { sink_(std::string("see: skip ") + (on ? "on" : "off")); }
void StorySeeLog::OnAuto(bool on) { sink_(std::string("see: auto ") + (on ? "on" : "off")); }
void StorySeeLog::OnLog(int32_t entries) { sink_("see: log " + std::to_string(entries)); }
// An empty error means the story ended without one and adds nothing; otherwise its text follows,
// unquoted.
void StorySeeLog::OnStoryEnd(const std::string& error) { sink_(error.empty() ? "see: story end" : "see: story end " + error); }

}  // namespace Ludra
