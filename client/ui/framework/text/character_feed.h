#pragma once
// Character feeds reveal a text one character after another at a fixed rate, optionally loop,
// can show everything at once and raise an event when the whole text is visible.
#include <string>
#include <string_view>
#include <vector>

#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace Zel::UI::Text {

// The contract every feed keeps, with the settings every feed has.
class Zel_CharacterFeedBase : public engine::MonoBehaviour {
 public:
  virtual bool IsFeedRunning() const = 0;
  virtual bool IsEndFeed() const { return isEndFeed; }
  virtual bool IsLoop() const { return isLoop; }
  virtual void SetIsLoop(bool v) { isLoop = v; }
  virtual float LoopDelaySec() const { return loopDelaySec; }
  virtual void SetLoopDelaySec(float v) { loopDelaySec = v; }
  virtual bool IsAutomaticFeedByStart() const { return isAutomaticFeedByStart; }
  virtual void SetIsAutomaticFeedByStart(bool v) { isAutomaticFeedByStart = v; }
  virtual float SendCharacterNumThreshold() const { return sendCharacterNumThreshold; }
  virtual void SetSendCharacterNumThreshold(float v) { sendCharacterNumThreshold = v; }
  virtual bool IsShowAllText() const = 0;
  virtual engine::UIEvent<>& FeedEndEvent() { return feedEndEvent; }
  virtual void StartCharacterFeed() = 0;
  virtual bool ShowAllText() = 0;
  virtual void SetText(const std::string& text) = 0;

 protected:
  bool isEndFeed = false;
  bool isLoop = false;
  float loopDelaySec = 1;
  bool isAutomaticFeedByStart = false;
  float sendCharacterNumThreshold = 60;  // characters a second
  engine::UIEvent<> feedEndEvent;
};

// The feed of the engine's plain text: a mesh modifier that fades out the vertices of the
// characters not shown yet (six vertices per character in the triangle stream; units that draw
// nothing, uv (0, 0), do not count).
class Zel_TextCharacterFeedBase : public Zel_CharacterFeedBase, public engine::IMeshModifier {
 public:
  static constexpr int ONE_CHARACTER_VERTEX = 6;
  Zel_TextCharacterFeedBase() { isAutomaticFeedByStart = true; }

  bool IsFeedRunning() const override { return isFeedRunning; }
  bool IsShowAllText() const override { return !isFeedRunning; }
  void StartCharacterFeed() override;
  bool ShowAllText() override;
  void SetText(const std::string& text) override;

  void ModifyMesh(engine::VertexHelper& vh) override;
  void Start() override;
  void Update() override;

 protected:
  engine::Text* CachedText();

  bool isFeedRunning = false;
  engine::Ref<engine::Text> cachedText;
  float sendCharacterCalcTime = 0;
  float loopDelayCalcTime = 0;
};

class Zel_TextCharacterFeed : public Zel_TextCharacterFeedBase {};

// The feed of the rich-text renderer: it limits the number of visible characters. A text set
// during a feed is picked up through the renderer's text-changed notification.
class Zel_TextMeshProCharacterFeedBase : public Zel_CharacterFeedBase {
 public:
  bool IsFeedRunning() const override { return task.Valid(); }
  bool IsShowAllText() const override;
  void StartCharacterFeed() override;
  bool ShowAllText() override;
  void SetText(const std::string& text) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  engine::RichText* TextView();
  engine::Steps Reveal();

  engine::Ref<engine::RichText> textView;
  bool hasTextChanged = false;
  float calcTime = 0;
  engine::Steps task;
  bool isDiableRunningTask = false;

 private:
  int64_t textChangedToken_ = 0;
};

class Zel_TextMeshProCharacterFeed : public Zel_TextMeshProCharacterFeedBase {};

}  // namespace Zel::UI::Text

namespace Ludra {

// The game's rich-text feed: its rate follows the player's story message-speed setting.
class LudraAutoTextMeshProText : public Zel::UI::Text::Zel_TextMeshProCharacterFeedBase {
 public:
  void Awake() override;
};

enum class RichTextTagKind { None = -1, Size = 0, Color = 1, Max = 2 };

// The feed of the plain text that understands its size and colour tags: every frame it writes a
// prefix of the full text, with the tags its characters lie in and the end tags of those still
// open, so a partly shown text never shows a tag. Counts are in UTF-16 units, as the text's mesh.
class LudraAutoText : public Zel::UI::Text::Zel_CharacterFeedBase {
 public:
  bool IsFeedRunning() const override { return _task.Valid(); }
  bool IsShowAllText() const override;
  void StartCharacterFeed() override { StartCharacterFeedWithFirstVisibleCount(0); }
  bool ShowAllText() override;
  void SetText(const std::string& text) override;

  void AddText(const std::string& text);
  void StartCharacterFeedWithFirstVisibleCount(int32_t firstVisibleCount);
  void StartLastCharacterFeed() { StartCharacterFeedWithFirstVisibleCount(_lastVisibleCount); }
  void SetDisplayText(int32_t count);
  const std::string& AllText() const { return _allText; }
  int32_t LastVisibleCount() const { return _lastVisibleCount; }

  static int32_t GetRichTextLength(std::string_view text);
  static std::string GetRichText(std::string_view text, int32_t countString);
  static std::u16string GetRichText(std::u16string_view text, int32_t countString);
  static bool IsFirstRichTextStartTag(std::u16string_view text, RichTextTagKind& checkTagKind);
  static bool IsFirstRichTextEndTag(std::u16string_view text, const std::vector<RichTextTagKind>& tagList,
                                    RichTextTagKind& checkTagKind);
  static std::string GetRichTextStartTag(RichTextTagKind kind);
  static std::string GetRichTextEndTag(RichTextTagKind kind);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Text* TextView();
  engine::Steps Reveal(int32_t firstVisibleCount);

  engine::Ref<engine::Text> _textView;
  bool _hasTextChanged = false;
  float _calcTime = 0;
  engine::Steps _task;
  std::string _allText;
  int32_t _allTextLength = 0;
  // The UTF-16 length of _allText, kept with it: IsShowAllText is asked every frame.
  size_t _allTextUtf16Length = 0;
  bool _isDiableRunningTask = false;
  int32_t _lastVisibleCount = 0;
};

}  // namespace Ludra
