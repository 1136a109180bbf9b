/*
 * Reveals text character by character in three ways that share one rule for turning elapsed time
 * into a count. The plain feed leaves the string alone: Update advances the clock and asks for a
 * rebuild, and ModifyMesh hides the rest. The RichText feed raises a visible-character limit from
 * a coroutine, while the auto text rewrites its label with a prefix whose tags are balanced.
 * ShowAllText works in each by moving the clock forward, so a running feed still finishes in its
 * usual way. The coroutine feeds keep their task over a disable and restart it on enable.
 */
#include "client/ui/framework/text/character_feed.h"

#include <algorithm>
#include <cmath>

#include "client/ui/framework/text/story_message_speed.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/utf.h"

namespace Zel::UI::Text {
namespace detail_feed {

// Characters due after `seconds` at `perSecond`, rounded up. Frame times are sums of
// single-precision steps, so a count within a thousandth of a whole number is that number
// (30 characters at 60 a second are all shown at 0.5 s, not one frame early).
int32_t DueCharacters(float seconds, float perSecond) { return static_cast<int32_t>(std::ceil(seconds * perSecond - 1e-3f)); }

}  // namespace detail_feed

using detail_feed::DueCharacters;

engine::Text* Zel_TextCharacterFeedBase::CachedText() {
  if (!cachedText) cachedText = GetComponent<engine::Text>();
  return cachedText.get();
}

void Zel_TextCharacterFeedBase::Start() {
  if (isAutomaticFeedByStart) StartCharacterFeed();
}

void Zel_TextCharacterFeedBase::StartCharacterFeed() {
  sendCharacterCalcTime = 0;
  loopDelayCalcTime = 0;
  isFeedRunning = true;
  isEndFeed = false;
  if (engine::Text* t = CachedText()) t->SetVerticesDirty();
}

// Pushes the clock past the end instead of touching the mesh: 30 characters at 60 a second give
// 0.5 + 1 = 1.5 s, more than enough to make all of them due. Looping is turned off, so the feed
// then ends through Update. False when no feed is running.
bool Zel_TextCharacterFeedBase::ShowAllText() {
  if (!isFeedRunning) return false;
  engine::Text* t = CachedText();
  const float length = t ? static_cast<float>(engine::utf::Utf16Length(t->text())) : 0.0f;
  sendCharacterCalcTime = length / sendCharacterNumThreshold + 1;
  isFeedRunning = true;
  isLoop = false;
  loopDelayCalcTime = loopDelaySec;
  if (t) t->SetVerticesDirty();
  return true;
}

void Zel_TextCharacterFeedBase::SetText(const std::string& text) {
  if (engine::Text* t = CachedText()) t->SetText(text);
}

// ModifyMesh sets isEndFeed once everything is visible; a later Update sees it and either stops
// and fires feedEndEvent, or waits for the loop delay and starts over.
void Zel_TextCharacterFeedBase::Update() {
  if (!isFeedRunning) return;
  const float dt = engine::Time::deltaTime();
  sendCharacterCalcTime += dt;
  if (!isEndFeed) {
    if (engine::Text* t = CachedText()) t->SetVerticesDirty();
    return;
  }
  if (!isLoop) {
    isFeedRunning = false;
    feedEndEvent.Invoke();
    return;
  }
  loopDelayCalcTime += dt;
  if (loopDelayCalcTime > loopDelaySec) StartCharacterFeed();
}

// Hides characters by alpha and leaves the geometry alone, so the layout does not shift as text
// appears. With no feed running the mesh passes untouched and the whole text shows.
void Zel_TextCharacterFeedBase::ModifyMesh(engine::VertexHelper& vh) {
  if (!isFeedRunning) return;
  engine::Text* t = CachedText();
  if (!t) return;
  std::vector<engine::UIVertex> stream;
  vh.GetUIVertexStream(stream);
  const int32_t length = static_cast<int32_t>(engine::utf::Utf16Length(t->text()));
  const int32_t shown = std::clamp(DueCharacters(sendCharacterCalcTime, sendCharacterNumThreshold), 0, length);
  size_t limit = static_cast<size_t>(shown) * ONE_CHARACTER_VERTEX;
  const uint8_t alpha = static_cast<uint8_t>(std::lround(std::clamp(t->color().a, 0.0f, 1.0f) * 255.0f));
  for (size_t i = 0; i < stream.size(); ++i) {
    engine::UIVertex& v = stream[i];
    // Vertices with a zero uv do not use up the character budget: each one moves the limit along
    // by one.
    if (v.uv0.x == 0 && v.uv0.y == 0) ++limit;
    v.color.a = i < limit ? alpha : 0;
  }
  // An empty mesh also meets this (0 >= 0), so a feed over no text still ends.
  if (limit >= stream.size()) isEndFeed = true;
  vh.AddUIVertexTriangleStream(stream);
}

engine::RichText* Zel_TextMeshProCharacterFeedBase::TextView() {
  if (!textView) textView = GetComponent<engine::RichText>();
  return textView.get();
}

bool Zel_TextMeshProCharacterFeedBase::IsShowAllText() const {
  const engine::RichText* t = textView.get();
  if (!t) t = GetComponent<engine::RichText>();
  return t && t->textInfo().characterCount == t->maxVisibleCharacters();
}

void Zel_TextMeshProCharacterFeedBase::SetText(const std::string& text) {
  if (engine::RichText* t = TextView()) t->SetText(text);
}

void Zel_TextMeshProCharacterFeedBase::Start() {
  if (isAutomaticFeedByStart) StartCharacterFeed();
}

// An earlier reveal is stopped first, or two coroutines would write the same label. Reveal clears
// `task` when it finishes, so the coroutine is started from a separate handle.
void Zel_TextMeshProCharacterFeedBase::StartCharacterFeed() {
  if (task.Valid()) StopCoroutine(task);
  task = {};
  isEndFeed = false;
  task = Reveal();
  engine::Steps running = task;
  StartCoroutine(running);
}

// The character count comes from the laid-out text, hence the forced update before it is read. The
// clock is a member so that ShowAllText can move it; the total is read again when the listener has
// raised hasTextChanged.
engine::Steps Zel_TextMeshProCharacterFeedBase::Reveal() {
  engine::RichText* first = TextView();
  if (first) first->ForceMeshUpdate();
  int32_t total = first ? first->textInfo().characterCount : 0;
  calcTime = 0;
  float loopDelay = 0;
  while (true) {
    engine::RichText* t = TextView();
    if (!t) co_return;
    if (hasTextChanged) {
      total = t->textInfo().characterCount;
      hasTextChanged = false;
    }
    const int32_t visible = std::clamp(DueCharacters(calcTime, sendCharacterNumThreshold), 0, total);
    t->SetMaxVisibleCharacters(visible);
    if (visible < total) {
      calcTime += engine::Time::deltaTime();
    } else if (!isLoop) {
      feedEndEvent.Invoke();
      task = {};
      isEndFeed = true;
      co_return;
    } else {
      loopDelay += engine::Time::deltaTime();
      if (loopDelay >= loopDelaySec) {
        calcTime = 0;
        loopDelay = 0;
      }
    }
    co_yield nullptr;
  }
}

// Only moves the clock to the moment the last character is due, 30 / 60 = 0.5 s for example; a
// running Reveal then shows the rest on its next step and ends or loops as usual.
bool Zel_TextMeshProCharacterFeedBase::ShowAllText() {
  if (IsShowAllText()) return false;
  engine::RichText* t = TextView();
  const float count = t ? static_cast<float>(t->textInfo().characterCount) : 0.0f;
  calcTime = count / sendCharacterNumThreshold;
  return true;
}

// The event also reports other texts, so the listener picks out its own view. A reveal cut off by
// a disable goes on from the same task, keeping its clock and count.
void Zel_TextMeshProCharacterFeedBase::OnEnable() {
  textChangedToken_ = engine::RichText::TextChanged().AddListener([this](engine::RichText* changed) {
    if (changed == textView.get()) hasTextChanged = true;
  });
  if (isDiableRunningTask && task.Valid()) {
    isDiableRunningTask = false;
    engine::Steps running = task;
    StartCoroutine(running);
  }
}

// The listener captures `this`, so it must not stay registered after the object is gone. The flag
// tells OnEnable that a reveal was pending.
void Zel_TextMeshProCharacterFeedBase::OnDisable() {
  engine::RichText::TextChanged().RemoveListener(textChangedToken_);
  textChangedToken_ = 0;
  if (task.Valid()) isDiableRunningTask = true;
}

}  // namespace Zel::UI::Text

namespace Ludra {

void LudraAutoTextMeshProText::Awake() {
  SetSendCharacterNumThreshold(static_cast<float>(StoryMessageSpeed::GetMessageCountPerSec()));
}

namespace {

// Both arrays are indexed by the number of a RichTextTagKind, so their order must match the enum
// and each other.
const std::u16string kStartTags[] = {u"<size=", u"<color="};
const std::u16string kEndTags[] = {u"</size>", u"</color>"};

// Needs at <= text.size(); otherwise the unsigned subtraction would wrap to a huge length.
bool StartsWith(std::u16string_view text, size_t at, std::u16string_view tag) {
  return text.size() - at >= tag.size() && text.compare(at, tag.size(), tag) == 0;
}

// The kind of the start tag at `at` that a '>' closes, and the position just after that '>'.
bool StartTagAt(std::u16string_view text, size_t at, RichTextTagKind& kind, size_t& end) {
  for (int k = 0; k < 2; ++k)
    if (StartsWith(text, at, kStartTags[k])) {
      const size_t close = text.find(u'>', at + kStartTags[k].size());
      // A start tag without its '>' is not a tag, so the counting and cutting loops treat its '<'
      // as an ordinary character.
      if (close == std::u16string_view::npos) return false;
      kind = static_cast<RichTextTagKind>(k);
      end = close + 1;
      return true;
    }
  return false;
}

bool EndTagAt(std::u16string_view text, size_t at, RichTextTagKind& kind) {
  for (int k = 0; k < 2; ++k)
    if (StartsWith(text, at, kEndTags[k])) {
      kind = static_cast<RichTextTagKind>(k);
      return true;
    }
  return false;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

bool LudraAutoText::IsFirstRichTextStartTag(std::u16string_view text, RichTextTagKind& checkTagKind) {
  size_t end = 0;
  checkTagKind = RichTextTagKind::None;
  return StartTagAt(text, 0, checkTagKind, end);
}

bool LudraAutoText::IsFirstRichTextEndTag(std::u16string_view text, const std::vector<RichTextTagKind>& tagList,
                                          RichTextTagKind& checkTagKind) {
  RichTextTagKind kind = RichTextTagKind::None;
  checkTagKind = RichTextTagKind::None;
  if (!EndTagAt(text, 0, kind)) return false;
  if (std::find(tagList.begin(), tagList.end(), kind) == tagList.end()) return false;
  checkTagKind = kind;
  return true;
}

std::string LudraAutoText::GetRichTextStartTag(RichTextTagKind kind) {
  if (kind == RichTextTagKind::Size) return "<size=";
  if (kind == RichTextTagKind::Color) return "<color=";
  return "";
}

std::string LudraAutoText::GetRichTextEndTag(RichTextTagKind kind) {
  if (kind == RichTextTagKind::Size) return "</size>";
  if (kind == RichTextTagKind::Color) return "</color>";
  return "";
}

// Counts only what lies outside the tags: ab inside a size tag gives 2.
int32_t LudraAutoText::GetRichTextLength(std::string_view utf8) {
  const std::u16string text = engine::utf::ToUtf16(utf8);
  int32_t count = 0;
  size_t i = 0;
  while (i < text.size()) {
    RichTextTagKind kind;
    size_t end = 0;
    if (text[i] == u'<' && StartTagAt(text, i, kind, end)) {
      i = end;
    } else if (text[i] == u'<' && EndTagAt(text, i, kind)) {
      i += kEndTags[static_cast<int>(kind)].size();
    } else {
      ++count;
      ++i;
    }
  }
  return count;
}

// Cuts after `countString` visible characters and keeps the tags balanced: abc inside a color tag,
// cut at 2, gives the start tag, ab and the end tag. Tags are copied without being counted; a
// count below 1 gives an empty string.
std::u16string LudraAutoText::GetRichText(std::u16string_view text, int32_t countString) {
  std::u16string out;
  if (countString < 1) return out;
  std::vector<RichTextTagKind> open;
  int32_t counted = 0;
  size_t i = 0;
  while (i < text.size() && counted < countString) {
    RichTextTagKind kind;
    size_t end = 0;
    if (text[i] == u'<' && StartTagAt(text, i, kind, end)) {
      out.append(text.substr(i, end - i));
      open.push_back(kind);
      i = end;
      continue;
    }
    if (text[i] == u'<' && EndTagAt(text, i, kind)) {
      auto it = std::find(open.begin(), open.end(), kind);
      // An end tag with no open start tag falls through and is copied as plain characters.
      if (it != open.end()) {
        open.erase(it);
        const std::u16string& tag = kEndTags[static_cast<int>(kind)];
        out.append(tag);
        i += tag.size();
        continue;
      }
    }
    out.push_back(text[i]);
    // Never cut between the two halves of a surrogate pair.
    if (IsHighSurrogate(text[i]) && i + 1 < text.size()) out.push_back(text[++i]);
    ++counted;
    ++i;
  }
  // Closes what the cut left open, last opened first, so nested tags stay properly nested.
  for (auto it = open.rbegin(); it != open.rend(); ++it) out.append(kEndTags[static_cast<int>(*it)]);
  return out;
}

std::string LudraAutoText::GetRichText(std::string_view text, int32_t countString) {
  // The converted string is a temporary that lives to the end of this statement, so the view into
  // it stays valid during the call.
  return engine::utf::ToUtf8(GetRichText(std::u16string_view(engine::utf::ToUtf16(text)), countString));
}

engine::Text* LudraAutoText::TextView() {
  if (!_textView) _textView = GetComponent<engine::Text>();
  return _textView.get();
}

bool LudraAutoText::IsShowAllText() const {
  const engine::Text* t = _textView.get();
  if (!t) t = GetComponent<engine::Text>();
  return t && engine::utf::Utf16Length(t->text()) >= _allTextUtf16Length;
}

// Puts the whole text on the label at once; a running Reveal then sees _hasTextChanged, takes the
// new length and cuts the label back to its own count.
void LudraAutoText::SetText(const std::string& text) {
  if (engine::Text* t = TextView()) t->SetText(text);
  _allText = text;
  _allTextLength = GetRichTextLength(text);
  _allTextUtf16Length = engine::utf::Utf16Length(_allText);
  _lastVisibleCount = 0;
  _hasTextChanged = true;
}

void LudraAutoText::AddText(const std::string& text) {
  _allText += text;
  if (engine::Text* t = TextView()) t->SetText(_allText);
  _allTextLength = GetRichTextLength(_allText);
  _allTextUtf16Length = engine::utf::Utf16Length(_allText);
  _hasTextChanged = true;
}

void LudraAutoText::SetDisplayText(int32_t count) {
  if (engine::Text* t = TextView()) t->SetText(GetRichText(std::string_view(_allText), count));
}

void LudraAutoText::StartCharacterFeedWithFirstVisibleCount(int32_t firstVisibleCount) {
  if (_task.Valid()) StopCoroutine(_task);
  _task = {};
  isEndFeed = false;
  _task = Reveal(firstVisibleCount);
  engine::Steps task = _task;
  StartCoroutine(task);
}

engine::Steps LudraAutoText::Reveal(int32_t firstVisibleCount) {
  engine::Text* t = TextView();
  int32_t total = t ? static_cast<int32_t>(engine::utf::Utf16Length(t->text())) : 0;
  int32_t visible = 0;
  _calcTime = 0;
  float loopDelay = 0;
  // What this feed last wrote: at a few characters a second most frames show the same prefix, so
  // it is cut again only when the count moves, the text changed or someone else wrote the label.
  int32_t written = -1;
  std::string writtenText;
  while (true) {
    bool changed = false;
    if (_hasTextChanged) {
      total = _allTextLength;
      _hasTextChanged = false;
      changed = true;
    }
    // Example: 5 characters shown from the start, 30 a second and 0.1 s gone give 5 + 3 = 8,
    // limited to the total.
    visible =
        std::clamp(firstVisibleCount + Zel::UI::Text::detail_feed::DueCharacters(_calcTime, sendCharacterNumThreshold), 0, total);
    t = TextView();
    if (changed || visible != written || !t || t->text() != writtenText) {
      SetDisplayText(visible);
      written = visible;
      // Read back from the label, so that a later difference means someone else wrote it.
      if (t) writtenText = t->text();
    }
    if (visible < total) {
      _calcTime += engine::Time::deltaTime();
    } else if (!isLoop) {
      _lastVisibleCount = visible;
      feedEndEvent.Invoke();
      _task = {};
      isEndFeed = true;
      co_return;
    } else {
      // Waits out the delay here with the full text showing; afterwards the count starts again
      // from firstVisibleCount.
      while (loopDelay < loopDelaySec) {
        co_yield nullptr;
        loopDelay += engine::Time::deltaTime();
      }
      _calcTime = 0;
      loopDelay = 0;
    }
    co_yield nullptr;
  }
}

bool LudraAutoText::ShowAllText() {
  if (IsShowAllText()) return false;
  _calcTime = static_cast<float>(_allTextLength) / sendCharacterNumThreshold;
  return true;
}

void LudraAutoText::Start() {
  if (isAutomaticFeedByStart) StartCharacterFeed();
}

// The task is kept, not cleared, so OnEnable can resume it with its clock and count intact.
void LudraAutoText::OnDisable() {
  if (_task.Valid()) _isDiableRunningTask = true;
}

void LudraAutoText::OnEnable() {
  if (_isDiableRunningTask && _task.Valid()) {
    _isDiableRunningTask = false;
    engine::Steps task = _task;
    StartCoroutine(task);
  }
}

}  // namespace Ludra
