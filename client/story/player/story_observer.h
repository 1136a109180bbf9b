#pragma once
// What a reader of a story sees, reported by the views and managers that show it, and the one
// observer that writes it as see-log lines. Views call the StorySee functions; every installed
// observer hears them, in installation order. Observers are cleared with every engine run.
//
//   StorySee::Message("Hello");            ->  see: message "Hello"
//   StorySee::Stage(StoryStageKind::Background, "bg_0001_01", StoryStageChange::In)
//                                          ->  see: background bg_0001_01 in
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Ludra {

enum class StoryStageKind : int32_t { Background = 0, Still = 1, Picture = 2, Narration = 3, Character = 4, Effect = 5 };
// In: shown (its fade-in done); Out: hidden but kept; Gone: removed; Front: a character brought
// to the front; Play: an effect started.
enum class StoryStageChange : int32_t { In = 0, Out = 1, Gone = 2, Front = 3, Play = 4 };

class IStoryObserver {
 public:
  virtual ~IStoryObserver() = default;
  virtual void OnName(const std::string& /*name*/) {}
  // A page fully shown: tags removed, ruby as its base text.
  virtual void OnMessage(const std::string& /*text*/) {}
  virtual void OnOverlay(const std::string& /*text*/) {}
  virtual void OnChoice(const std::vector<std::string>& /*texts*/) {}
  virtual void OnChose(const std::string& /*text*/) {}
  virtual void OnStage(StoryStageKind /*kind*/, const std::string& /*name*/, StoryStageChange /*change*/) {}
  // The colour mask's colour once a fade has ended, channels 0..255.
  virtual void OnMask(int32_t /*r*/, int32_t /*g*/, int32_t /*b*/, int32_t /*a*/) {}
  virtual void OnMovieStarts(const std::string& /*id*/) {}
  // A colour-mask wipe of a direction type at its end: shown (the mask stays) or hidden.
  virtual void OnWipe(int32_t /*directionType*/, bool /*show*/) {}
  // The story camera's image effect switched on (its fade-in done) or off (released).
  virtual void OnImageEffect(int32_t /*id*/, bool /*on*/) {}
  virtual void OnMovieEnds(const std::string& /*id*/) {}
  // The skip button shown / hidden.
  virtual void OnSkip(bool /*on*/) {}
  virtual void OnAuto(bool /*on*/) {}
  // The message log opened with `entries` entries.
  virtual void OnLog(int32_t /*entries*/) {}
  // The scene ended; `error` empty on success.
  virtual void OnStoryEnd(const std::string& /*error*/) {}
};

// The calls views make. Each reaches every installed observer.
namespace StorySee {
void Install(IStoryObserver* observer);
void Uninstall(IStoryObserver* observer);
void Name(const std::string& name);
void Message(const std::string& text);
void Overlay(const std::string& text);
void Choice(const std::vector<std::string>& texts);
void Chose(const std::string& text);
void Stage(StoryStageKind kind, const std::string& name, StoryStageChange change);
void Mask(int32_t r, int32_t g, int32_t b, int32_t a);
void MovieStarts(const std::string& id);
void Wipe(int32_t directionType, bool show);
void ImageEffect(int32_t id, bool on);
void MovieEnds(const std::string& id);
void Skip(bool on);
void Auto(bool on);
void Log(int32_t entries);
void StoryEnd(const std::string& error);
}  // namespace StorySee

// The see-log observer: one line per report, in the form of the run's see-log, handed to `sink`
// (without a line break). `ludra-story play` prints them; the game's see-log installs it too.
//   see: name "…"              see: message "…"            see: overlay "…"
//   see: choice "…" | "…"      see: chose "…"
//   see: background|still|picture|narration <name> in|out|gone
//   see: character <key> in|out|gone|front                 see: effect <key> play|in|out|gone
//   see: wipe <type> show|hide                              see: image-effect <id> on|off
//   see: mask r,g,b,a          see: movie starts <id>      see: movie ends <id>
//   see: skip on|off           see: auto on|off            see: log <n>
//   see: story end             see: story end <error>
class StorySeeLog : public IStoryObserver {
 public:
  explicit StorySeeLog(std::function<void(const std::string&)> sink);
  ~StorySeeLog() override;
  StorySeeLog(const StorySeeLog&) = delete;
  StorySeeLog& operator=(const StorySeeLog&) = delete;

  void OnName(const std::string& name) override;
  void OnMessage(const std::string& text) override;
  void OnOverlay(const std::string& text) override;
  void OnChoice(const std::vector<std::string>& texts) override;
  void OnChose(const std::string& text) override;
  void OnStage(StoryStageKind kind, const std::string& name, StoryStageChange change) override;
  void OnMask(int32_t r, int32_t g, int32_t b, int32_t a) override;
  void OnMovieStarts(const std::string& id) override;
  void OnWipe(int32_t directionType, bool show) override;
  void OnImageEffect(int32_t id, bool on) override;
  void OnMovieEnds(const std::string& id) override;
  void OnSkip(bool on) override;
  void OnAuto(bool on) override;
  void OnLog(int32_t entries) override;
  void OnStoryEnd(const std::string& error) override;

 private:
  std::function<void(const std::string&)> sink_;
};

}  // namespace Ludra
