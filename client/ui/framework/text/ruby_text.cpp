/*
 * Takes ruby tags out of a text and shows each reading as an object of its own at the base
 * characters. CreateRubyObject starts a text and AddRubyObject extends it; both record index
 * ranges in _rubyDataList, size _mojiPosition and make hidden views. The label must draw the
 * stripped text, because quad q of its mesh is taken as UTF-16 unit q. A mesh rebuild then reaches
 * ModifyVertices, which places and shows the views.
 */
#include "client/ui/framework/text/ruby_text.h"

#include <limits>

#include "client/resources/paths/asset_path_table.h"
#include "client/ui/framework/text/character_feed.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/utf.h"

namespace Ludra {

void RubyView::SetText(const std::string& text) {
  if (engine::Text* t = _text.get()) t->SetText(text);
}
void RubyView::SetFontSize(int32_t fontSize) {
  if (engine::Text* t = _text.get()) t->SetFontSize(fontSize);
}
void RubyView::SetCanvasGroupAlphaActive(bool active) {
  CanvasGroupUtility::SetCanvasGroupAlphaActive(_canvasGroup.get(), active);
}
bool RubyView::IsCanvasGroupActive() const { return CanvasGroupUtility::IsCanvasGroupActive(_canvasGroup.get()); }

// Returns a reference, so a caller can replace the path; the table is asked only on the first
// call.
std::string& RubyText::RubyRootPrefabPath() {
  static std::string path = AssetPathTable::GetRubyRootPrefab();
  return path;
}

// Cuts the first tag and searches the shortened text again, so indexes count units of the text
// without ruby tags. With two units before a tag and a base of two, start is 2 and colon is 10,
// which gives StartIndex 2 and EndIndex 3.
std::string RubyText::CutRuby(std::vector<RubyData>& dataList, const std::string& utf8, bool isAddList) {
  const std::u16string head = u"<ruby>";
  const std::u16string foot = u"</ruby>";
  std::u16string text = engine::utf::ToUtf16(utf8);
  while (true) {
    const size_t start = text.find(head);
    if (start == std::u16string::npos) break;
    // The end tag is looked for behind the start tag: a stray end tag in front of it (texts come
    // from data) must not make a negative cut.
    const size_t end = text.find(foot, start + head.size());
    if (end == std::u16string::npos) break;
    const size_t colon = text.find(u':', start + head.size());
    // A tag without a colon of its own ends the loop and stays in the text, as do the tags behind
    // it. A colon found past the end tag would make the reading's length wrap around.
    if (colon == std::u16string::npos || colon > end) break;
    const std::u16string before = text.substr(0, start);
    const std::u16string base = text.substr(start + head.size(), colon - start - head.size());
    const std::u16string reading = text.substr(colon + 1, end - colon - 1);
    const std::u16string after = text.substr(end + foot.size());
    if (isAddList) {
      RubyData d;
      d.StartIndex = static_cast<int32_t>(start);
      d.EndIndex = d.StartIndex + static_cast<int32_t>(base.size()) - 1;
      d.EndIndexTextLength =
          static_cast<int32_t>(LudraAutoText::GetRichText(std::u16string_view(before + base), d.EndIndex + 1).size());
      d.Text = engine::utf::ToUtf8(reading);
      dataList.push_back(std::move(d));
    }
    text = before + base + after;
  }
  return engine::utf::ToUtf8(text);
}

void RubyText::CreateMissingViews() {
  engine::GameObject* asset = engine::Resources::LoadTemplate(RubyRootPrefabPath());
  for (RubyData& d : _rubyDataList) {
    // An entry that has its view keeps it, so appended text does not build it twice. If the
    // template does not load, the entries stay and a later call tries again.
    if (d.RubyView || !asset) continue;
    engine::GameObject* g = engine::Instantiate(asset, transform(), false);
    RubyView* view = g->GetComponent<RubyView>();
    if (!view) {
      engine::Object::Destroy(g);
      continue;
    }
    view->SetText(d.Text);
    view->SetFontSize(_rubyFontSize);
    // Hidden until a position is known; ModifyVertices also reads this state as not placed yet.
    view->SetCanvasGroupAlphaActive(false);
    d.RubyView = view;
  }
}

std::string RubyText::CreateRubyObject(const std::string& text) {
  // Has to come first, because it also empties _stockText and the list that are filled below.
  DestroyRubyObject();
  _stockText = text;
  std::string stripped = CutRuby(_rubyDataList, text, true);
  _mojiPosition.assign(engine::utf::Utf16Length(stripped), engine::Vector2{});
  _hasMojiPosition = true;
  CreateMissingViews();
  return stripped;
}

std::string RubyText::AddRubyObject(const std::string& text) {
  _stockText += text;
  std::vector<RubyData> whole;
  // Parses the joined text again so that new indexes count from its beginning: a base at unit 1 of
  // a piece added after five stripped units gets StartIndex 6. Only entries past the old count are
  // taken over, which keeps the existing views.
  const std::string stripped = CutRuby(whole, _stockText, true);
  for (size_t i = _rubyDataList.size(); i < whole.size(); ++i) _rubyDataList.push_back(std::move(whole[i]));
  _mojiPosition.assign(engine::utf::Utf16Length(stripped), engine::Vector2{});
  _hasMojiPosition = true;
  CreateMissingViews();
  std::vector<RubyData> none;
  return CutRuby(none, text, false);
}

void RubyText::DestroyRubyObject() {
  for (RubyData& d : _rubyDataList)
    if (RubyView* v = d.RubyView.get()) engine::Object::Destroy(v->gameObject());
  _rubyDataList.clear();
  _mojiPosition.clear();
  _hasMojiPosition = false;
  _stockText.clear();
}

float RubyText::GetMaxMojiHeightPositionY(int32_t startIndex, int32_t endIndex) const {
  // Starts from lowest() because positions can be negative; heights 12, 15 and 12 give 15.
  float y = std::numeric_limits<float>::lowest();
  for (int32_t i = startIndex; i <= endIndex; ++i)
    if (i >= 0 && static_cast<size_t>(i) < _mojiPosition.size() && _mojiPosition[i].y > y) y = _mojiPosition[i].y;
  return y;
}

void RubyText::ModifyMesh(engine::VertexHelper& vh) {
  // The positions are read only to place rubies not placed yet: without one the stream is not
  // built for nothing (a typing label rebuilds its mesh at every new character).
  if (!isActiveAndEnabled() || !_hasMojiPosition) return;
  bool waiting = false;
  for (const RubyData& d : _rubyDataList)
    if (RubyView* view = d.RubyView.get(); view && !view->IsCanvasGroupActive()) waiting = true;
  if (!waiting) return;
  std::vector<engine::UIVertex> stream;
  vh.GetUIVertexStream(stream);
  ModifyVertices(stream);  // reads the quads only; the mesh keeps its shape
}

void RubyText::ModifyVertices(const std::vector<engine::UIVertex>& stream) {
  if (!_hasMojiPosition) return;
  // Six vertices make one quad, so a stream of 30 holds five characters.
  const size_t quads = stream.size() / 6;
  for (size_t q = 0; q < quads; ++q) {
    if (q >= _mojiPosition.size()) continue;
    const engine::UIVertex& first = stream[q * 6];
    const engine::UIVertex& third = stream[q * 6 + 2];
    _mojiPosition[q] = {(first.position.x + third.position.x) * 0.5f, first.position.y};
  }
  const int32_t n = static_cast<int32_t>(quads);
  for (RubyData& d : _rubyDataList) {
    RubyView* view = d.RubyView.get();
    // A shown view is not moved again. While a label is still typing, the ruby waits until the
    // mesh has EndIndexTextLength quads, so it does not appear before its base.
    if (!view || view->IsCanvasGroupActive() || n < d.EndIndexTextLength) continue;
    if (d.StartIndex < 0 || static_cast<size_t>(d.EndIndex) >= _mojiPosition.size()) continue;
    // Midway between the first and last base character: centres at 20 and 60 put the ruby at 40.
    const float x = (_mojiPosition[d.StartIndex].x + _mojiPosition[d.EndIndex].x) * 0.5f;
    view->transform()->SetLocalPosition({x, GetMaxMojiHeightPositionY(d.StartIndex, d.EndIndex), 0});
    view->SetCanvasGroupAlphaActive(true);
  }
}

void RubyText::OnDisable() {
  // The text is forgotten as well, so after enabling again the rubies need a new CreateRubyObject
  // call.
  DestroyRubyObject();
  engine::BaseMeshEffect::OnDisable();
}

void RubyText::OnDestroy() { DestroyRubyObject(); }

}  // namespace Ludra
