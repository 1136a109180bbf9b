#pragma once
// The game's two story text windows: the main window (speaker name, the message typed out, the
// next-page arrow) and the overlay window (full-screen narration text). Each owns the segments
// of its message (AdventureSeparateText) and, every frame, does what the current segment's tag
// asks once the segment is fully shown: the arrow for a tap (pause, stop, the last segment), a
// timed wait, or a numbered stop that shows the arrow and goes on by itself. The next segment is
// added to the same label, so earlier ones stay on screen, and to the message's log entry.
//
// Both type with LudraAutoText (a plain text label with size and colour markup) at the player's
// saved message speed, handed to StoryMessageSpeed when the window initialises: Fast 16, Normal
// 10, Slow 6 characters a second.
//
// What a reader sees is reported to the story observers: "name" when a speaker is set, and
// "message" (main) or "overlay" once per segment when it is fully shown, its tags removed and
// its ruby as the base text.
#include <cstdint>
#include <memory>
#include <string>

#include "client/story/framework/zel_adventure_ui.h"
#include "client/story/text/adventure_log_data.h"
#include "client/story/text/adventure_separate_text.h"
#include "client/ui/framework/text/character_feed.h"
#include "client/ui/framework/text/ruby_text.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

class LudraAdventureUIManager;

// The texts every message and speaker passes first, and the rate the windows type at.
namespace AdventureTextParameters {
// Every player-name tag replaced by the player's name.
std::string ReplaceSpecialTag(const std::string& text);
// StoryMessageSpeed's characters a second for its current setting.
int32_t GetMessageCountPerSec();
// The message speed saved in the player's settings (AdvMessageSpeedType) handed to
// StoryMessageSpeed.
void ApplySavedMessageSpeed();
// What a reader sees of a segment: size and colour markup removed, ruby as its base text.
std::string SeenText(const std::string& segment);
}  // namespace AdventureTextParameters

class LudraAdventureViewTextManager : public Zel::Adventure::Zel_AdventureViewTextManagerStandardBase {
  using Base = Zel::Adventure::Zel_AdventureViewTextManagerStandardBase;

 public:
  // Base initialisation (text cleared, hidden), then the saved message speed as the feed's rate.
  void Initialize(Zel::Adventure::Zel_IAdventureManager* manager) override;
  void ClearText() override;
  // Also shows or hides the text menu's button row.
  void SetVisible(bool value) override;
  engine::Steps Show(float time) override;
  engine::Steps Hide(float time) override;

  AdventureSeparateText& SeparateText() { return separateText; }
  const AdventureSeparateText& SeparateText() const { return separateText; }
  // The current segment is fully shown.
  bool IsShowAllText() const;
  // The next segment: added to the label (typing on from what is visible) and to the log entry.
  void SetSeparateNextText();
  // The speaker starts talking again after a stop tag (only a stop resumes the mouth; a pause or
  // a timed wait continues the page as it was).
  void PlaySpeakerMouthAgain();
  virtual void SetNextArrowActive(bool active) = 0;
  bool IsNextArrowActive() const { return nextArrow && nextArrow->activeSelf(); }
  LudraAutoText* Feed() const;
  float WaitTime() const { return waitTime; }
  const std::shared_ptr<AdventureLogScrollViewData>& LastLogScrollViewData() const { return lastLogScrollViewData; }

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> nextArrow;
  engine::Ref<RubyText> rubyText;
  engine::Ref<engine::Text> messageText;

 protected:
  LudraAdventureUIManager* LudraUIManager() const;
  // Cuts the message and starts typing its first segment; makes and logs its entry.
  void BeginMessage(const std::string& text, const std::string& logName);
  // Reports every segment up to the current one that has not been reported yet.
  void ReportShownSegments();
  virtual void ReportSeen(const std::string& text) = 0;
  // The label's rectangle edges in its parent's space (the arrow's parent).
  float LabelLeft() const;
  float LabelRight() const;
  float LabelTop() const;
  int32_t LabelLineCount() const;
  // The label's width: a probe of `characters` full-width characters plus MessageAddWidth.
  void FitLabelWidth(int32_t characters);

  AdventureSeparateText separateText;
  float waitTime = 0;
  std::shared_ptr<AdventureLogScrollViewData> lastLogScrollViewData;
  int32_t reportedSegments_ = 0;
};

class LudraAdventureViewMainTextManager : public LudraAdventureViewTextManager {
 public:
  static constexpr int32_t MessageMaxLine = 3;
  static constexpr float MessageAddWidth = 8.0f;
  static constexpr int32_t WidthProbeCharacters = 32;
  static constexpr engine::Vector2 NextArrowAdjustmentPos{30.5f, 33.0f};

  // The speaker, after the player-name tag; kept for the log entries of the messages that follow.
  void SetNameText(const std::string& name);
  const std::string& LastNameText() const { return lastNameText; }
  void SetText(const std::string& text) override;
  // Back to the arrow's place; a one- or two-line segment ending in a pause puts it below the
  // text instead.
  void SetNextArrowActive(bool active) override;
  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> nameText;

 protected:
  void ReportSeen(const std::string& text) override;

 private:
  std::string lastNameText;
  engine::Vector3 nextArrowStockPosition;
};

class LudraAdventureViewOverlayTextManager : public LudraAdventureViewTextManager {
 public:
  static constexpr int32_t MessageMaxLine = 12;
  static constexpr float MessageAddWidth = 8.0f;
  static constexpr int32_t WidthProbeCharacters = 30;
  static constexpr engine::Vector2 SeparateNextArrowAdjustmentPos{30.5f, -33.0f};
  static constexpr engine::Vector2 LastNextArrowAdjustmentPos{28.5f, 13.5f};

  void Initialize(Zel::Adventure::Zel_IAdventureManager* manager) override;
  // As the main window, but the label is first centred on the whole message and the log entry
  // has no name.
  void SetText(const std::string& text) override;
  void SetNextArrowActive(bool active) override;
  // The window's transparency.
  void SetTweenValue(float value) override;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::CanvasGroup> canvasGroup;

 protected:
  void ReportSeen(const std::string& text) override;
};

}  // namespace Ludra
