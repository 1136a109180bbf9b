#pragma once
// Texts. Metrics are fixed and font-independent, so that layouts that read them are testable:
//
//   advance of a code point at size s: s for full-width characters (Hangul Jamo U+1100-115F,
//   CJK and kana U+2E80-A4CF, Hangul U+AC00-D7A3, CJK compatibility U+F900-FAFF and
//   U+FE30-FE4F, full-width forms U+FF00-FF60 and U+FFE0-FFE6, emoji U+1F300-1FAFF, and
//   U+20000 upward), s/2 for every other character, 2s for a tab, 0 for other control
//   characters; a surrogate pair advances once.
//   line: ascender 0.8 m, descender 0.2 m, where m is the largest size on the line; the line
//   height is m x lineSpacing (plain text) or m + lineSpacing x s / 100 (rich text).
//   glyph quad: from the pen to pen + advance, from the baseline - 0.2 size to baseline + 0.8.
//   character spacing (rich text): after each character (spaces included, tags and line
//   breaks not) the pen moves on by characterSpacing x size / 100 more; the glyph itself keeps
//   its advance, and the spacing after a line's last character does not count in its width.
//   Words (runs between spaces; each full-width character is a word of its own) wrap as a
//   whole when wrapping is on; a word longer than the width breaks between characters.
//
// The plain text's mesh is one quad of four vertices per UTF-16 unit of its string, tags
// included, in the order top-left, top-right, bottom-right, bottom-left, triangles (0,1,2)
// and (2,3,0). A drawn character has uvs (0.25,0.75), (0.75,0.75), (0.75,0.25), (0.25,0.25); a
// tag unit, a line break, the low half of a surrogate pair and any other unit that draws
// nothing is a quad of four vertices at its pen position with uv (0, 0). Lines cut off by a
// truncating vertical overflow draw no quads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"
#include "engine/utf.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

namespace text_metrics {
bool IsFullWidth(char32_t c);
float Advance(char32_t c, float size);
// UTF-8 to UTF-16 units and back; invalid bytes become U+FFFD.
inline std::u16string ToUtf16(const std::string& s) { return utf::ToUtf16(s); }
inline std::string ToUtf8(const std::u16string& s) { return utf::ToUtf8(s); }
// Length in UTF-16 units (what a character limit counts).
inline int Utf16Length(const std::string& s) { return static_cast<int>(utf::Utf16Length(s)); }
}  // namespace text_metrics

// Result of laying out a text; shared by the plain and the rich text.
struct TextLayout {
  enum class Kind : uint8_t { Glyph, Space, Tag, LineBreak, LowSurrogate, Hidden };
  struct Unit {
    Kind kind = Kind::Glyph;
    char32_t code = 0;
    int line = 0;
    float x0 = 0, x1 = 0, baseline = 0, size = 0;  // x0..x1: pen span
    Color32 color;
    bool bold = false, italic = false;
  };
  struct Line {
    int firstUnit = 0, lastUnit = -1;
    float width = 0, ascender = 0, descender = 0, height = 0, baseline = 0, maxSize = 0;
    bool truncated = false;
  };
  std::vector<Unit> units;  // one per UTF-16 unit of the string
  std::vector<Line> lines;
  float width = 0, height = 0;  // of the laid-out block (before truncation)
};

struct TextSettings {
  float fontSize = 14;
  Color color = Color::black();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool richTextSyntax = false;  // false: plain text's tags; true: the rich text's tags
  bool wrap = true;
  bool truncate = true;
  float lineSpacing = 1;  // plain: multiplier; rich: hundredths of the size, added
  bool lineSpacingAdditive = false;
  float characterSpacing = 0;  // hundredths of the character's size, added after each character
  Rect rect;
};

TextLayout LayoutText(const std::u16string& text, const TextSettings& s);

class Font : public Object {
 public:
  explicit Font(std::string name = "Default Font") { SetName(std::move(name)); }
  // The font texts use when none is set.
  static std::shared_ptr<Font> Default();
  std::shared_ptr<Material> material;
  int fontSize = 0;
};

// The plain UI text.
class Text : public MaskableGraphic {
 public:
  Text();
  Text(const Text& o) = default;

  const std::string& text() const { return text_; }
  virtual void SetText(const std::string& t);
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> f) {
    font_ = std::move(f);
    SetAllDirty();
  }
  int fontSize() const { return font_size_; }
  void SetFontSize(int s) {
    font_size_ = s;
    SetVerticesDirty();
  }
  FontStyle fontStyle() const { return font_style_; }
  void SetFontStyle(FontStyle s) {
    font_style_ = s;
    SetVerticesDirty();
  }
  float lineSpacing() const { return line_spacing_; }
  void SetLineSpacing(float v) {
    line_spacing_ = v;
    SetVerticesDirty();
  }
  bool supportRichText() const { return rich_text_; }
  void SetSupportRichText(bool v) {
    rich_text_ = v;
    SetVerticesDirty();
  }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) {
    alignment_ = a;
    SetVerticesDirty();
  }
  bool alignByGeometry = false;
  bool resizeTextForBestFit = false;
  HorizontalWrapMode horizontalOverflow() const { return h_overflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) {
    h_overflow_ = m;
    SetVerticesDirty();
  }
  VerticalWrapMode verticalOverflow() const { return v_overflow_; }
  void SetVerticalOverflow(VerticalWrapMode m) {
    v_overflow_ = m;
    SetVerticesDirty();
  }

  // Width of the widest line with no wrapping; height of the text wrapped at the rect's width.
  float preferredWidth() const;
  float preferredHeight() const;
  // The layout of the current text in the current rect.
  TextLayout Layout() const;
  std::shared_ptr<Texture> mainTexture() const override;
  std::shared_ptr<Material> defaultMaterial() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  TextSettings Settings(bool for_preferred_width) const;

 private:
  std::string text_;
  std::shared_ptr<Font> font_;
  int font_size_ = 14;
  FontStyle font_style_ = FontStyle::Normal;
  float line_spacing_ = 1;
  bool rich_text_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode h_overflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode v_overflow_ = VerticalWrapMode::Truncate;
};

// ----------------------------------------------------------------------------- rich text

// A font of the rich-text renderer with its material.
class FontAsset : public Object {
 public:
  explicit FontAsset(std::string name, std::shared_ptr<Material> mat = nullptr);
  static std::shared_ptr<FontAsset> Create(std::string name, std::shared_ptr<Material> mat = nullptr) {
    return std::make_shared<FontAsset>(std::move(name), std::move(mat));
  }
  std::shared_ptr<Material> material;
  float pointSize = 36;
};

enum class TextOverflowModes { Overflow = 0, Ellipsis = 1, Masking = 2, Truncate = 3 };

struct RichCharacterInfo {
  char32_t character = 0;
  int index = 0;           // position in the string, in UTF-16 units
  int stringLength = 1;    // UTF-16 units of the character
  bool isVisible = false;  // a glyph: not a space, line break or control character
  int vertexIndex = 0;     // first of its four vertices in its material's mesh
  int materialReferenceIndex = 0;
  int lineNumber = 0;
  float pointSize = 0;
  Color32 color;
  Vector3 bottomLeft, topLeft, topRight, bottomRight;
  float ascender = 0, descender = 0, baseLine = 0;
};

struct RichLineInfo {
  int characterCount = 0;
  int visibleCharacterCount = 0;
  int firstCharacterIndex = 0;
  int lastCharacterIndex = -1;
  float ascender = 0, descender = 0, baseline = 0, lineHeight = 0, width = 0;
};

struct RichMeshInfo {
  std::vector<Vector3> vertices;  // four per visible character: bottom-left, top-left, top-right, bottom-right
  std::vector<Color32> colors32;
  std::vector<Vector2> uvs0;
  std::vector<int> triangles;
  int vertexCount = 0;
};

struct RichTextInfo {
  int characterCount = 0;
  int spriteCount = 0;
  int wordCount = 0;
  int lineCount = 0;
  std::vector<RichCharacterInfo> characterInfo;
  std::vector<RichLineInfo> lineInfo;
  std::vector<RichMeshInfo> meshInfo{1};
  int materialCount() const { return static_cast<int>(meshInfo.size()); }
};

// The rich-text renderer's UI text. Tags: <size=N>, <size=N%>, <size=+N>/<size=-N>, </size>,
// <color=#RGB[A]>, <color=#RRGGBB[AA]>, <color=name>, </color>, <alpha=#AA>, </alpha>, <b>,
// <i>, <u>, <s> and their end tags, <br>. A character is a code point; spaces are characters
// that are not visible. Characters at or past maxVisibleCharacters keep their vertices but at
// zero size and alpha.
class RichText : public MaskableGraphic {
 public:
  RichText();
  RichText(const RichText& o) = default;

  const std::string& text() const { return text_; }
  virtual void SetText(const std::string& t);
  // Formats {0}, {1}, {2} with the arguments ({n:d} with d decimals; plain {n} with as many
  // decimals as the value needs, at most 6) and sets the result.
  void SetText(const std::string& format, float a0);
  void SetText(const std::string& format, float a0, float a1);
  void SetText(const std::string& format, float a0, float a1, float a2);
  void SetText(const std::string& t, bool syncTextInputBox);
  static std::string FormatText(const std::string& format, const std::vector<float>& args);

  virtual std::shared_ptr<FontAsset> font() const { return font_; }
  virtual void SetFont(std::shared_ptr<FontAsset> f);
  // The font's material (shared), or the one set.
  virtual std::shared_ptr<Material> fontSharedMaterial() const;
  virtual void SetFontSharedMaterial(std::shared_ptr<Material> m);
  // An instance of the shared material made for this text on first use.
  std::shared_ptr<Material> fontMaterial();
  void SetFontMaterial(std::shared_ptr<Material> m);
  std::shared_ptr<Material> material() const override { return fontSharedMaterial(); }

  float fontSize() const { return font_size_; }
  void SetFontSize(float s) {
    font_size_ = s;
    Changed();
  }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) {
    alignment_ = a;
    Changed();
  }
  bool enableWordWrapping() const { return wrap_; }
  void SetEnableWordWrapping(bool v) {
    wrap_ = v;
    Changed();
  }
  TextOverflowModes overflowMode() const { return overflow_; }
  void SetOverflowMode(TextOverflowModes m) {
    overflow_ = m;
    Changed();
  }
  float lineSpacing() const { return line_spacing_; }
  void SetLineSpacing(float v) {
    line_spacing_ = v;
    Changed();
  }
  // Extra advance after each character, in hundredths of its size (negative: closer together).
  float characterSpacing() const { return character_spacing_; }
  void SetCharacterSpacing(float v) {
    character_spacing_ = v;
    Changed();
  }
  bool richText() const { return rich_; }
  void SetRichText(bool v) {
    rich_ = v;
    Changed();
  }
  int maxVisibleCharacters() const { return max_visible_; }
  void SetMaxVisibleCharacters(int n) {
    max_visible_ = n;
    Changed();
  }
  void SetColor(const Color& c) override {
    color_ = c;
    Changed();
  }
  bool havePropertiesChanged() const { return changed_; }
  bool isTextOverflowing() const { return overflowing_; }

  // Lays the text out and builds the mesh now.
  virtual void ForceMeshUpdate();
  const RichTextInfo& textInfo() const { return info_; }
  RichTextInfo& textInfo() { return info_; }
  // Writes the (changed) vertices and colours of the text info into the mesh.
  void UpdateVertexData();
  float preferredWidth() const;
  float preferredHeight() const;
  Vector2 GetPreferredValues() const { return {preferredWidth(), preferredHeight()}; }
  Vector2 GetPreferredValues(const std::string& text) const;
  // Raised each time a text's mesh is generated.
  static UIEvent<RichText*>& TextChanged();

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  void Changed() {
    changed_ = true;
    SetVerticesDirty();
  }
  void SetTextInternal(const std::string& t);
  TextSettings Settings(bool for_preferred_width) const;

 private:
  std::string text_;
  std::shared_ptr<FontAsset> font_;
  std::shared_ptr<Material> shared_material_, instance_material_;
  float font_size_ = 36;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  TextOverflowModes overflow_ = TextOverflowModes::Overflow;
  float line_spacing_ = 0;
  float character_spacing_ = 0;
  bool rich_ = true;
  int max_visible_ = 99999;
  bool changed_ = true;
  bool overflowing_ = false;
  RichTextInfo info_;
};

}  // namespace engine
