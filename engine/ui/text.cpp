/*
 * Lays out strings as positioned character cells and turns them into quads for two components,
 * Text and RichText. Each component gathers its fields into a TextSettings, and LayoutText then
 * works in three passes: tags and character kinds, line breaks, placement in the rectangle. The
 * mesh builders and the preferred sizes all go through that one function, so a change to it moves
 * both drawing and measuring. RichText also keeps its result in info_, which UpdateVertexData
 * sends to the canvas renderer again, so the mesh has to be populated before that call has
 * characters to send.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/game_object.h"
#include "engine/ui/ui_system.h"
#include "engine/run_reset_value.h"

namespace engine {

namespace text_metrics {
// Tells which characters take a full em, by Unicode range: Hangul, CJK, full-width forms, the
// emoji from 0x1F300 and everything from 0x20000 up. The gap between 0xFF60 and 0xFFE0 keeps
// half-width katakana narrow. Line breaking asks this too, so a new range also allows breaks
// around its characters.
bool IsFullWidth(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || c >= 0x20000;
}

// Widths follow from the size alone, not from a font: at size 20 a Latin letter takes 10, a CJK
// character 20 and a tab 40. The tab has to be tested first, as it would otherwise fall among the
// zero-width control characters.
float Advance(char32_t c, float size) {
  if (c == '\t') return size * 2;
  if (c < 0x20 || c == 0x7F) return 0;
  return IsFullWidth(c) ? size : size * 0.5f;
}

}  // namespace text_metrics

namespace {

// Reads a colour as #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a lower-case name, with or without double
// quotes around it. On failure `out` is left as it was.
bool ParseColor(std::string v, Color& out) {
  if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    std::string h = v.substr(1);
    // Every character is checked before std::stoul sees it, since that function throws on text
    // that holds no digits.
    for (char c : h)
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto hex = [&](size_t i, size_t n) { return std::stoul(h.substr(i, n), nullptr, 16); };
    if (h.size() == 3 || h.size() == 4) {
      // One hex digit stands for the same digit twice, which is a multiplication by 17: in #f80
      // the 8 becomes 136, the same as 0x88.
      out = {hex(0, 1) * 17 / 255.0f, hex(1, 1) * 17 / 255.0f, hex(2, 1) * 17 / 255.0f,
             h.size() == 4 ? hex(3, 1) * 17 / 255.0f : 1.0f};
      return true;
    }
    if (h.size() == 6 || h.size() == 8) {
      out = {hex(0, 2) / 255.0f, hex(2, 2) / 255.0f, hex(4, 2) / 255.0f, h.size() == 8 ? hex(6, 2) / 255.0f : 1.0f};
      return true;
    }
    return false;
  }
  static const std::pair<const char*, Color> names[] = {{"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
                                                        {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},
                                                        {"black", {0, 0, 0, 1}},         {"yellow", {1, 1, 0, 1}},
                                                        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
                                                        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                        {"orange", {1, 0.65f, 0, 1}},    {"purple", {0.63f, 0.13f, 0.94f, 1}},
                                                        {"lime", {0, 1, 0, 1}},          {"brown", {0.65f, 0.16f, 0.16f, 1}}};
  for (auto& [n, c] : names)
    if (v == n) {
      out = c;
      return true;
    }
  return false;
}

// The whole string has to be a number: "12" passes, "12px" does not. `out` may be written even
// when the result is false, so callers must look at the result first.
bool ParseNumber(const std::string& v, float& out) {
  if (v.empty()) return false;
  char* end = nullptr;
  out = std::strtof(v.c_str(), &end);
  return end && *end == 0;
}

// The style in force at one point of the text. Sizes, colours and alphas are stacks, so that a
// closing tag brings back the enclosing value, and an empty stack means the component's own
// setting. The on/off styles are counters: two nested <b> need two </b>.
struct Style {
  std::vector<float> sizes;
  std::vector<Color> colors;
  std::vector<float> alphas;
  int bold = 0, italic = 0, underline = 0, strike = 0;
};

// Applies a tag; false when it is not a tag of the syntax (then it is drawn as text).
bool ApplyTag(const std::string& body, bool rich, Style& st, float base_size, bool& line_break) {
  line_break = false;
  std::string name = body, value;
  size_t eq = body.find('=');
  if (eq != std::string::npos) {
    name = body.substr(0, eq);
    value = body.substr(eq + 1);
  }
  auto pop = [](auto& v) {
    if (v.empty()) return false;
    v.pop_back();
    return true;
  };
  // The opening forms require an empty value, so "<b=1>" is not taken as bold. The closing forms
  // stop at zero, so a stray </b> is swallowed without making a later <b> ineffective.
  if (name == "b" && value.empty()) return ++st.bold, true;
  if (name == "/b") return st.bold = std::max(0, st.bold - 1), true;
  if (name == "i" && value.empty()) return ++st.italic, true;
  if (name == "/i") return st.italic = std::max(0, st.italic - 1), true;
  if (name == "size" && !value.empty()) {
    float cur = st.sizes.empty() ? base_size : st.sizes.back();
    float v = 0;
    // A percentage refers to the component's base size, not to the enclosing tag: with base 40,
    // <size=50%> gives 20 even inside <size=80>.
    if (rich && value.back() == '%') {
      if (!ParseNumber(value.substr(0, value.size() - 1), v)) return false;
      st.sizes.push_back(base_size * v / 100.0f);
    } else if (rich && (value[0] == '+' || value[0] == '-')) {
      if (!ParseNumber(value, v)) return false;
      // A signed value changes the size in force instead: <size=-10> inside <size=80> gives 70.
      st.sizes.push_back(cur + v);
    } else {
      // The "px" ending is cut only in the rich syntax. In the plain syntax "20px" or "50%"
      // reaches ParseNumber whole, fails there, and the tag is drawn as text.
      std::string num =
          rich && value.size() > 2 && value.substr(value.size() - 2) == "px" ? value.substr(0, value.size() - 2) : value;
      if (!ParseNumber(num, v)) return false;
      st.sizes.push_back(v);
    }
    return true;
  }
  // A closing tag with nothing to close is swallowed in the rich syntax but drawn as text in the
  // plain one.
  if (name == "/size") return rich ? (pop(st.sizes), true) : pop(st.sizes);
  if (name == "color" && !value.empty()) {
    Color c;
    if (!ParseColor(value, c)) return false;
    st.colors.push_back(c);
    return true;
  }
  if (name == "/color") return rich ? (pop(st.colors), true) : pop(st.colors);
  // The plain syntax ends here. Material tags are hidden without any effect on the style, and
  // whatever is left is drawn as text.
  if (!rich) {
    if (name == "material" && !value.empty()) return true;
    if (name == "/material") return true;
    return false;
  }
  if (name == "u" && value.empty()) return ++st.underline, true;
  if (name == "/u") return st.underline = std::max(0, st.underline - 1), true;
  if (name == "s" && value.empty()) return ++st.strike, true;
  if (name == "/s") return st.strike = std::max(0, st.strike - 1), true;
  if (name == "alpha" && value.size() == 3 && value[0] == '#') {
    Color c;
    // Two hex digits are made into a full colour so that ParseColor can read them: "#80" becomes
    // "#ffffff80", whose alpha is 128 / 255, about 0.5.
    if (!ParseColor("#ffffff" + value.substr(1), c)) return false;
    st.alphas.push_back(c.a);
    return true;
  }
  if (name == "/alpha") return pop(st.alphas), true;
  if (name == "br" && value.empty()) return line_break = true, true;
  return false;
}

}  // namespace

TextLayout LayoutText(const std::u16string& text, const TextSettings& s) {
  TextLayout L;
  const size_t n = text.size();
  // One unit for each UTF-16 unit, tags included, so an index into `units` is also an index into
  // `text`. RichText relies on this for the index it reports for a character.
  L.units.resize(n);
  Style st;
  // Inside <noparse>…</noparse> every character is shown as it is, tags included, up to the
  // first </noparse>.
  bool noparse = false;
  // 1. units, their kinds, sizes and colours
  for (size_t i = 0; i < n;) {
    char16_t c = text[i];
    if (s.richText && c == u'<') {
      // Looks for the closing '>' at most 128 units on and gives up at another '<', so in "a < b
      // <i>" the first '<' is plain text and the tag after it still works.
      size_t j = i + 1;
      while (j < n && j < i + 128 && text[j] != u'>' && text[j] != u'<') ++j;
      if (j < n && text[j] == u'>') {
        std::string body = text_metrics::ToUtf8(text.substr(i + 1, j - i - 1));
        bool br = false;
        Style before = st;
        // While noparse is on, its own closing tag is the one thing recognised. A </noparse> met
        // outside goes to ApplyTag, which refuses it, so it is drawn.
        const bool noparseTag = noparse ? body == "/noparse" : body == "noparse";
        if (noparseTag) noparse = !noparse;
        if (noparseTag || (!noparse && ApplyTag(body, s.richTextSyntax, st, s.fontSize, br))) {
          float size = st.sizes.empty() ? s.fontSize : st.sizes.back();
          for (size_t k = i; k <= j; ++k) {
            L.units[k].kind = TextLayout::Kind::Tag;
            // Tags are not drawn, but they carry the size in force after them, because a line
            // without characters takes its height from its first unit.
            L.units[k].size = size;
          }
          if (br) {
            // Only the closing '>' becomes the line break. If more units of the tag did, one <br>
            // would break the line several times.
            L.units[j].kind = TextLayout::Kind::LineBreak;
            L.units[j].code = '\n';
          }
          i = j + 1;
          continue;
        }
        st = before;
      }
    }
    auto& u = L.units[i];
    u.size = st.sizes.empty() ? s.fontSize : st.sizes.back();
    Color col = st.colors.empty() ? s.color : st.colors.back();
    // An alpha tag replaces the alpha of whatever colour is in force, including a colour tag
    // opened after it.
    if (!st.alphas.empty()) col.a = st.alphas.back();
    u.color = Color32::FromColor(col);
    u.bold = st.bold > 0;
    u.italic = st.italic > 0;
    char32_t cp = c;
    // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
    // 0x1F600. The second half copies the size and colour but gets a kind without width, so the
    // pair advances the pen once. An unpaired half goes on as an ordinary glyph.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      L.units[i + 1] = u;
      L.units[i + 1].kind = TextLayout::Kind::LowSurrogate;
    }
    u.code = cp;
    if (cp == '\n')
      u.kind = TextLayout::Kind::LineBreak;
    else if (cp == ' ' || cp == '\t' || cp == 0x3000)
      u.kind = TextLayout::Kind::Space;
    else if (cp < 0x20 || cp == 0x7F)
      u.kind = TextLayout::Kind::Hidden;
    else
      u.kind = TextLayout::Kind::Glyph;
    i += cp >= 0x10000 ? 2 : 1;
  }
  auto adv = [&](const TextLayout::Unit& u) {
    return (u.kind == TextLayout::Kind::Glyph || u.kind == TextLayout::Kind::Space) ? text_metrics::Advance(u.code, u.size)
                                                                                    : 0.0f;
  };
  // How far the pen moves past a unit: its advance plus, for a character, the extra spacing.
  auto step = [&](const TextLayout::Unit& u) {
    // The extra spacing is in hundredths of the character's size: 5 at size 40 adds 2.
    return (u.kind == TextLayout::Kind::Glyph || u.kind == TextLayout::Kind::Space)
               ? text_metrics::Advance(u.code, u.size) + s.characterSpacing * u.size / 100.0f
               : 0.0f;
  };
  // 2. lines
  const float W = s.wrap ? s.rect.width : 1e30f;
  std::vector<std::pair<int, int>> spans;  // [first, last] units of each line
  // `last_break` is the index of the unit that could start the next line, or -1 when the line has
  // no such place yet.
  int start = 0, last_break = -1;
  float pen = 0;
  bool has_glyph = false;
  for (int i = 0; i < static_cast<int>(n); ++i) {
    auto& u = L.units[static_cast<size_t>(i)];
    if (u.kind == TextLayout::Kind::LineBreak) {
      spans.push_back({start, i});
      start = i + 1;
      pen = 0;
      last_break = -1;
      has_glyph = false;
      continue;
    }
    float a = adv(u);
    bool full = u.kind == TextLayout::Kind::Glyph && text_metrics::IsFullWidth(u.code);
    // Full-width text may break before or after any character, without spaces; the place after it
    // is noted further down, once the character has been placed.
    if (full && i > start) last_break = i;
    // Spaces never cause a wrap, so they may hang past the edge. The `has_glyph` test keeps at
    // least one character on a line, however narrow the rectangle, and the small tolerance lets
    // text that fits exactly stay despite rounding.
    if (s.wrap && a > 0 && u.kind != TextLayout::Kind::Space && has_glyph && pen + a > W + 1e-4f) {
      // Cuts at the last possible place, or in the middle of a word when there is none. With size
      // 20 and width 50, "abc defg" overflows at 'e' (50 + 10), and the cut goes back to 'd',
      // giving "abc " and "defg".
      int cut = last_break > start ? last_break : i;
      spans.push_back({start, cut - 1});
      start = cut;
      pen = 0;
      // The units between the cut and this one move to the new line, so the pen and `has_glyph`
      // are worked out again from them. In the example the pen restarts at 10, the width of 'd'.
      for (int k = start; k < i; ++k) pen += step(L.units[static_cast<size_t>(k)]);
      has_glyph = false;
      for (int k = start; k < i; ++k)
        if (L.units[static_cast<size_t>(k)].kind == TextLayout::Kind::Glyph) has_glyph = true;
      last_break = -1;
    }
    pen += step(u);
    if (u.kind == TextLayout::Kind::Glyph) has_glyph = true;
    if (u.kind == TextLayout::Kind::Space || full) last_break = i + 1;
  }
  // Pushed even when no units are left, so empty text still has one line, and a final line break
  // is followed by an empty line that counts in the height.
  spans.push_back({start, static_cast<int>(n) - 1});
  // 3. line metrics and placement
  float total_h = 0;
  for (auto [a, b] : spans) {
    TextLayout::Line ln;
    ln.firstUnit = a;
    ln.lastUnit = b;
    float m = 0, w = 0, w_trim = 0;
    for (int k = a; k <= b; ++k) {
      auto& u = L.units[static_cast<size_t>(k)];
      if (u.kind == TextLayout::Kind::Glyph || u.kind == TextLayout::Kind::Space) m = std::max(m, u.size);
      // The line's width ends at its last unit that is not a space, without the spacing after that
      // unit. Spaces left at a wrap therefore do not shift centred or right-aligned text.
      if (u.kind != TextLayout::Kind::Space) w_trim = w + adv(u);
      w += step(u);
    }
    // A line with nothing to measure takes the size of its first unit, such as a tag or the break
    // itself, and otherwise the font size.
    if (m == 0) m = (a < static_cast<int>(n) && a <= b) ? L.units[static_cast<size_t>(a)].size : s.fontSize;
    if (m == 0) m = s.fontSize;
    ln.maxSize = m;
    ln.width = w_trim;
    ln.ascender = 0.8f * m;
    ln.descender = -0.2f * m;
    // The two components read line spacing differently. For a line of size 40 in a font size of
    // 40, an additive 10 gives 40 + 4 = 44, and a factor of 1.1 gives the same 44.
    ln.height = s.lineSpacingAdditive ? m + s.lineSpacing * s.fontSize / 100.0f : m * s.lineSpacing;
    total_h += ln.height;
    L.width = std::max(L.width, w_trim);
    L.lines.push_back(ln);
  }
  L.height = total_h;
  // The alignment values run row by row from the upper left, so 5 splits into row 1 and column 2:
  // middle right. Reordering that enum would break this.
  int va = static_cast<int>(s.alignment) / 3, ha = static_cast<int>(s.alignment) % 3;
  float top = va == 0 ? s.rect.yMax() : va == 1 ? s.rect.center().y + total_h / 2 : s.rect.yMin() + total_h;
  float y = top;
  for (size_t li = 0; li < L.lines.size(); ++li) {
    auto& ln = L.lines[li];
    ln.baseline = y - ln.ascender;
    float bottom = y - ln.height;
    // The first line is kept even when it does not fit. Truncated lines are only marked: they keep
    // their units and still count in the total height that the alignment used.
    ln.truncated = s.truncate && li > 0 && bottom < s.rect.yMin() - 1e-3f;
    y = bottom;
    float x = ha == 0 ? s.rect.xMin() : ha == 1 ? s.rect.center().x - ln.width / 2 : s.rect.xMax() - ln.width;
    // Units without width are placed as well, with x0 equal to x1, since the mesh builders read
    // the line and position of tags and breaks too.
    for (int k = ln.firstUnit; k <= ln.lastUnit; ++k) {
      auto& u = L.units[static_cast<size_t>(k)];
      u.line = static_cast<int>(li);
      u.baseline = ln.baseline;
      u.x0 = x;
      u.x1 = x + adv(u);
      x += step(u);
    }
  }
  return L;
}

std::shared_ptr<Font> Font::Default() {
  // Never destroyed: engine objects must not outlive the slot table at exit.
  static auto& f = *new std::shared_ptr<Font>(std::make_shared<Font>("Default Font"));
  return f;
}

// ----------------------------------------------------------------------------- Text

Text::Text() {
  color_ = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
  font_ = Font::Default();
}

void Text::SetText(const std::string& t) {
  // Setting the same text again costs no rebuild. A real change marks the layout as well as the
  // vertices, because the preferred size depends on the text.
  if (t == text_) return;
  text_ = t;
  SetVerticesDirty();
  SetLayoutDirty();
}

std::shared_ptr<Texture> Text::mainTexture() const { return Graphic::mainTexture(); }

std::shared_ptr<Material> Text::defaultMaterial() const {
  if (font_ && font_->material) return font_->material;
  return Graphic::defaultMaterial();
}

TextSettings Text::Settings(bool for_preferred_width) const {
  TextSettings s;
  s.fontSize = static_cast<float>(font_size_);
  s.color = color_;
  s.alignment = alignment_;
  s.richText = rich_text_;
  // Measuring the preferred width turns wrapping off, as otherwise the answer would depend on the
  // width the object already has.
  s.wrap = !for_preferred_width && h_overflow_ == HorizontalWrapMode::Wrap;
  s.truncate = !for_preferred_width && v_overflow_ == VerticalWrapMode::Truncate;
  s.lineSpacing = line_spacing_;
  s.rect = rectTransform() ? GetPixelAdjustedRect() : Rect{};
  return s;
}

TextLayout Text::Layout() const { return LayoutText(text_metrics::ToUtf16(text_), Settings(false)); }

float Text::preferredWidth() const { return LayoutText(text_metrics::ToUtf16(text_), Settings(true)).width; }

// Wrapping stays on here, so the height belongs to the rectangle's current width: set the width
// before asking for it.
float Text::preferredHeight() const {
  TextSettings s = Settings(false);
  s.truncate = false;
  return LayoutText(text_metrics::ToUtf16(text_), s).height;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  TextLayout L = Layout();
  for (const auto& u : L.units) {
    // A truncated line adds no vertices. Every other unit adds four, even a tag, so the vertices
    // of unit i start at 4 * i as long as no line before it was left out.
    if (L.lines.empty() || L.lines[static_cast<size_t>(u.line)].truncated) continue;
    int s = vh.currentVertCount();
    bool drawn = u.kind == TextLayout::Kind::Glyph || u.kind == TextLayout::Kind::Space;
    if (drawn) {
      float t = u.baseline + 0.8f * u.size, b = u.baseline - 0.2f * u.size;
      vh.AddVert({u.x0, t, 0}, u.color, {0.25f, 0.75f});
      vh.AddVert({u.x1, t, 0}, u.color, {0.75f, 0.75f});
      vh.AddVert({u.x1, b, 0}, u.color, {0.75f, 0.25f});
      vh.AddVert({u.x0, b, 0}, u.color, {0.25f, 0.25f});
    } else {
      // Units that are not drawn get four vertices at one point, which keeps that numbering
      // without showing anything.
      for (int k = 0; k < 4; ++k) vh.AddVert({u.x0, u.baseline, 0}, u.color, {0, 0});
    }
    vh.AddTriangle(s, s + 1, s + 2);
    vh.AddTriangle(s + 2, s + 3, s);
  }
}

// ----------------------------------------------------------------------------- RichText

FontAsset::FontAsset(std::string name, std::shared_ptr<Material> mat) : material(std::move(mat)) {
  SetName(name);
  // Without a material given, one is made and named after the font.
  if (!material) material = Material::Create("TextMeshPro/Distance Field", name + " Material");
}

RichText::RichText() { color_ = Color::white(); }

UIEvent<RichText*>& RichText::TextChanged() {
  static RunResetValue<UIEvent<RichText*>> ev;  // a run starts with no listeners
  return *ev;
}

void RichText::SetText(const std::string& t) { SetTextInternal(t); }

void RichText::SetTextInternal(const std::string& t) {
  // Equal text is skipped only when no earlier change is still waiting for the mesh to be
  // populated, which is what clears `changed_`.
  if (t == text_ && !changed_) return;
  text_ = t;
  Changed();
}

// Fills {0} to {2} with numbers, with a count of decimals after a colon if wanted: 1.5 gives
// "1.50" for {0:2} and "1.5" for {0}. A placeholder that is malformed or has no argument is copied
// as it stands.
std::string RichText::FormatText(const std::string& format, const std::vector<float>& args) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t close = format.find('}', i);
      if (close != std::string::npos) {
        std::string inner = format.substr(i + 1, close - i - 1);
        size_t colon = inner.find(':');
        std::string idx = inner.substr(0, colon);
        if (!idx.empty() && idx.size() == 1 && idx[0] >= '0' && idx[0] <= '2' &&
            static_cast<size_t>(idx[0] - '0') < args.size()) {
          float v = args[static_cast<size_t>(idx[0] - '0')];
          char buf[64];
          if (colon != std::string::npos) {
            int d = std::atoi(inner.c_str() + colon + 1);
            // Clamping to nine decimals also keeps the longest float, 39 digits before the point,
            // within the buffer.
            std::snprintf(buf, sizeof buf, "%.*f", std::clamp(d, 0, 9), static_cast<double>(v));
          } else {
            std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(v));
            std::string s = buf;
            if (s.find('.') != std::string::npos) {
              while (!s.empty() && s.back() == '0') s.pop_back();
              if (!s.empty() && s.back() == '.') s.pop_back();
            }
            // A tiny negative number such as -0.0000001 prints as "-0.000000" and is trimmed to
            // "-0", so the sign is dropped here.
            if (s == "-0") s = "0";
            std::snprintf(buf, sizeof buf, "%s", s.c_str());
          }
          out += buf;
          i = close;
          continue;
        }
      }
    }
    out.push_back(format[i]);
  }
  return out;
}

// The formatting and input-box forms set the renderer's text directly, so that a subclass that
// replaces the plain form can call them from it.
void RichText::SetText(const std::string& f, float a0) { SetTextInternal(FormatText(f, {a0})); }
void RichText::SetText(const std::string& f, float a0, float a1) { SetTextInternal(FormatText(f, {a0, a1})); }
void RichText::SetText(const std::string& f, float a0, float a1, float a2) { SetTextInternal(FormatText(f, {a0, a1, a2})); }
void RichText::SetText(const std::string& t, bool) { SetTextInternal(t); }

void RichText::SetFont(std::shared_ptr<FontAsset> f) {
  font_ = std::move(f);
  // The instance was copied from the former material, so it must go, or it would hide the new
  // font's. A shared material set explicitly stays and still comes before the font's own.
  instance_material_.reset();
  Changed();
  SetMaterialDirty();
}

// The first one present wins: this text's own instance, the shared material set on it, the font's,
// then the graphic default.
std::shared_ptr<Material> RichText::fontSharedMaterial() const {
  if (instance_material_) return instance_material_;
  if (shared_material_) return shared_material_;
  if (font_ && font_->material) return font_->material;
  return Graphic::defaultMaterial();
}

void RichText::SetFontSharedMaterial(std::shared_ptr<Material> m) {
  shared_material_ = std::move(m);
  instance_material_.reset();
  Changed();
  SetMaterialDirty();
}

std::shared_ptr<Material> RichText::fontMaterial() {
  // The copy is made on first use and kept, so later calls return the same one and changes to it
  // do not reach other texts that share the base.
  if (!instance_material_) {
    auto base = fontSharedMaterial();
    instance_material_ = Material::Copy(*base);
    instance_material_->SetName(base->name() + " (Instance)");
    SetMaterialDirty();
  }
  return instance_material_;
}

// Passing null drops the instance, and the shared material is used again.
void RichText::SetFontMaterial(std::shared_ptr<Material> m) {
  instance_material_ = std::move(m);
  SetMaterialDirty();
}

TextSettings RichText::Settings(bool for_preferred_width) const {
  TextSettings s;
  s.fontSize = font_size_;
  s.color = color_;
  s.alignment = alignment_;
  s.richText = rich_;
  s.richTextSyntax = true;
  s.wrap = !for_preferred_width && wrap_;
  s.truncate = !for_preferred_width && overflow_ == TextOverflowModes::Truncate;
  s.lineSpacing = line_spacing_;
  s.lineSpacingAdditive = true;
  s.characterSpacing = character_spacing_;
  s.rect = rectTransform() ? GetPixelAdjustedRect() : Rect{};
  return s;
}

float RichText::preferredWidth() const { return LayoutText(text_metrics::ToUtf16(text_), Settings(true)).width; }
float RichText::preferredHeight() const {
  TextSettings s = Settings(false);
  s.truncate = false;
  return LayoutText(text_metrics::ToUtf16(text_), s).height;
}
// The width is measured unwrapped but the height wrapped at the current rectangle, so the two may
// describe different layouts: a 300 wide text in a 100 wide rectangle returns 300 with the height
// of its wrapped lines.
Vector2 RichText::GetPreferredValues(const std::string& t) const {
  auto u = text_metrics::ToUtf16(t);
  TextSettings s = Settings(false);
  s.truncate = false;
  return {LayoutText(u, Settings(true)).width, LayoutText(u, s).height};
}

void RichText::ForceMeshUpdate() {
  SetVerticesDirty();
  Rebuild();
}

void RichText::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  TextLayout L = LayoutText(text_metrics::ToUtf16(text_), Settings(false));
  RichTextInfo info;
  RichMeshInfo& mesh = info.meshInfo[0];
  overflowing_ = false;
  int ch = 0;
  for (size_t i = 0; i < L.units.size(); ++i) {
    const auto& u = L.units[i];
    // Tags and second surrogate halves get no character entry, so character numbers differ from
    // string positions; `index` leads back to the string.
    if (u.kind == TextLayout::Kind::Tag || u.kind == TextLayout::Kind::LowSurrogate) continue;
    RichCharacterInfo ci;
    ci.character = u.code;
    ci.index = static_cast<int>(i);
    ci.stringLength = u.code >= 0x10000 ? 2 : 1;
    ci.lineNumber = u.line;
    ci.pointSize = u.size;
    ci.color = u.color;
    ci.baseLine = u.baseline;
    ci.ascender = u.baseline + 0.8f * u.size;
    ci.descender = u.baseline - 0.2f * u.size;
    ci.bottomLeft = {u.x0, ci.descender, 0};
    ci.topLeft = {u.x0, ci.ascender, 0};
    ci.topRight = {u.x1, ci.ascender, 0};
    ci.bottomRight = {u.x1, ci.descender, 0};
    const auto& line = L.lines[static_cast<size_t>(u.line)];
    if (line.truncated) overflowing_ = true;
    ci.isVisible = u.kind == TextLayout::Kind::Glyph && !line.truncated;
    if (ci.isVisible) {
      ci.vertexIndex = mesh.vertexCount;
      Color32 c = u.color;
      Vector3 q[4] = {ci.bottomLeft, ci.topLeft, ci.topRight, ci.bottomRight};
      // Characters past the limit keep their quads, shrunk to a point and transparent, so vertex
      // numbers do not move as the limit grows. Spaces count: a limit of 3 on "ab cd" shows "ab".
      if (ch >= max_visible_) {
        c.a = 0;
        for (auto& p : q) p = ci.bottomLeft;
      }
      Vector2 uv[4] = {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.25f}};
      for (int k = 0; k < 4; ++k) {
        mesh.vertices.push_back(q[k]);
        mesh.colors32.push_back(c);
        mesh.uvs0.push_back(uv[k]);
      }
      int s = mesh.vertexCount;
      for (int t : {s, s + 1, s + 2, s + 2, s + 3, s}) mesh.triangles.push_back(t);
      mesh.vertexCount += 4;
    }
    info.characterInfo.push_back(ci);
    ++ch;
  }
  info.characterCount = ch;
  for (size_t li = 0; li < L.lines.size(); ++li) {
    const auto& ln = L.lines[li];
    RichLineInfo r;
    r.ascender = ln.baseline + ln.ascender;
    r.descender = ln.baseline + ln.descender;
    r.baseline = ln.baseline;
    r.lineHeight = ln.height;
    r.width = ln.width;
    r.firstCharacterIndex = -1;
    for (int c = 0; c < ch; ++c) {
      const auto& ci = info.characterInfo[static_cast<size_t>(c)];
      if (ci.lineNumber != static_cast<int>(li)) continue;
      if (r.firstCharacterIndex < 0) r.firstCharacterIndex = c;
      r.lastCharacterIndex = c;
      ++r.characterCount;
      if (ci.isVisible) ++r.visibleCharacterCount;
    }
    // A line without characters reports 0, so this index alone does not prove that the line starts
    // there.
    if (r.firstCharacterIndex < 0) r.firstCharacterIndex = 0;
    info.lineInfo.push_back(r);
  }
  info.lineCount = static_cast<int>(L.lines.size());
  {
    int words = 0;
    bool in_word = false;
    for (const auto& ci : info.characterInfo) {
      // A word is an unbroken run of visible glyphs, so punctuation belongs to the word it touches
      // and a run of CJK text counts as one.
      bool w = ci.isVisible;
      if (w && !in_word) ++words;
      in_word = w;
    }
    info.wordCount = words;
  }
  // Stored before the event is raised at the end, so that listeners find the new characters in
  // info_. `mesh` refers into the moved `info`, hence the fresh reference below.
  info_ = std::move(info);
  changed_ = false;
  const auto& m = info_.meshInfo[0];
  for (int i = 0; i < m.vertexCount; ++i)
    vh.AddVert(m.vertices[static_cast<size_t>(i)], m.colors32[static_cast<size_t>(i)], m.uvs0[static_cast<size_t>(i)]);
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) vh.AddTriangle(m.triangles[i], m.triangles[i + 1], m.triangles[i + 2]);
  TextChanged().Invoke(this);
}

void RichText::UpdateVertexData() {
  // Starts from the mesh the renderer holds, so that a vertex with no entry in the colour or UV
  // list keeps its present value. Positions have no such check: `vertices` must hold at least
  // `vertexCount` entries.
  Mesh mesh = canvasRenderer()->GetMesh();
  const auto& m = info_.meshInfo[0];
  mesh.vertices.resize(static_cast<size_t>(m.vertexCount));
  for (int i = 0; i < m.vertexCount; ++i) {
    auto& v = mesh.vertices[static_cast<size_t>(i)];
    v.position = m.vertices[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) < m.colors32.size()) v.color = m.colors32[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) < m.uvs0.size()) v.uv0 = m.uvs0[static_cast<size_t>(i)];
  }
  mesh.indices = m.triangles;
  canvasRenderer()->SetMesh(mesh);
}

}  // namespace engine
