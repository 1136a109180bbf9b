/*
 * Builds the backlog window as a template and runs each copy of it. BuildAdvLog wires presenter,
 * view, list and cell together; a clone has those references remapped to its own parts. After that
 * the presenter is driven in order: Initialize binds the close button, MakeList copies the log
 * entries into the list and scrolls it, and Show fades the canvas group in. The list measures each
 * entry with the same text its cells display, so heights and contents agree. A close click ends it
 * all by fading out and destroying the presenter's object.
 */
#include "client/story/text/adv_log.h"

#include <algorithm>

#include "client/ui/framework/text/ruby_text.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/scroll_rect.h"

namespace Ludra {

// ---- cell -------------------------------------------------------------------------------------

void AdvLogScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  // The copy constructor takes the label references over as they are, still naming the source
  // cell's labels; the remap turns them to the clone's own. A new reference field has to be added
  // in both places.
  Base::RemapReferences(map);
  map.Remap(_name);
  map.Remap(_text);
}

std::string AdvLogScrollViewCell::DisplayText(const AdventureLogScrollViewData& data) {
  // CutRuby needs a list for the readings; it is dropped here because the log shows only the base
  // text.
  std::vector<RubyData> none;
  return RubyText::CutRuby(none, data.Text, false);
}

void AdvLogScrollViewCell::SetupData(const AdventureLogScrollViewData& data) {
  Base::SetupData(data);
  if (_name) _name->SetText(data.Name);
  if (_text) _text->SetText(DisplayText(data));
}

// ---- list -------------------------------------------------------------------------------------

float AdvLogScrollView::GetPrototypeCellSize(AdvLogScrollViewCell* prototypeCell, int32_t,
                                             const AdventureLogScrollViewData& data) {
  engine::Text* label = prototypeCell ? prototypeCell->_text.get() : nullptr;
  // With no label to measure, the entry gets the smallest height, 112.
  if (!label) return CellMinSize;
  // Measuring overwrites the prototype's label, so afterwards it holds the last entry measured.
  // The text must be the same as in SetupData, or the height would not fit what the cell shows.
  label->SetText(AdvLogScrollViewCell::DisplayText(data));
  // A preferred height of 60 gives a cell of 172; one of 700 would give 812 and is held at 612.
  return std::min(label->preferredHeight() + CellMinSize, GetMaxCellSize());
}

// ---- view -------------------------------------------------------------------------------------

void AdvLogView::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_canvasGroup);
  map.Remap(_closeButton);
  map.Remap(_scrollView);
}

void AdvLogView::Initialize() {
  if (!_closeButton) return;
  // The listener holds a reference it can test, not a bare pointer, since a click could arrive
  // when the view is already gone.
  engine::Ref<AdvLogView> self(this);
  _closeButton->onClick.AddListener([self] {
    if (!self || self->closing_) return;
    // Set before the fade starts, so further clicks during it don't start a second close. The flag
    // is never reset, as the close ends in destruction, and the copy constructor leaves it out, so
    // a clone starts with false.
    self->closing_ = true;
    engine::Steps close = self->CloseEnumerator();
    self->StartCoroutine(close);
  });
}

void AdvLogView::Show() {
  engine::Steps show = ShowEnumerator();
  StartCoroutine(show);
}

engine::Steps AdvLogView::ShowEnumerator() {
  if (!_canvasGroup) co_return;
  auto wait = engine::tween::Fade(_canvasGroup.get(), 1, AdvLogPresenter::FadeTime).WaitForCompletion();
  co_yield wait;
}

engine::Steps AdvLogView::CloseEnumerator() {
  if (_canvasGroup) {
    // A close during the opening fade would leave two tweens pulling the same alpha towards 1 and
    // 0. Ending the first lets the fade-out start from whatever alpha was reached.
    engine::tween::Tweens::Kill(_canvasGroup.get());
    auto wait = engine::tween::Fade(_canvasGroup.get(), 0, AdvLogPresenter::FadeTime).WaitForCompletion();
    co_yield wait;
  }
  // The backlog object is the presenter's (the template's root).
  engine::Transform* root = transform();
  while (root->parent() && !root->GetComponent<AdvLogPresenter>()) root = root->parent();
  // In this template view and presenter share one object, so the climb above takes no step. It
  // matters if the view is moved to a child; with no presenter above it, the topmost parent is
  // what goes.
  engine::Object::Destroy(root->gameObject());
}

// ---- presenter --------------------------------------------------------------------------------

void AdvLogPresenter::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_view);
}

void AdvLogPresenter::Initialize() {
  engine::Transform* t = transform();
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::identity());
  t->SetLocalScale({1, 1, 1});
  // The template's root is anchored from {0, 0} to {1, 1}, so zero offsets make its edges meet the
  // parent's.
  if (engine::RectTransform* r = gameObject()->rectTransform()) {
    r->SetOffsetMin({0, 0});
    r->SetOffsetMax({0, 0});
  }
  Model = std::make_shared<AdvLogModel>();
  if (_view) _view->Initialize();
}

void AdvLogPresenter::MakeList(const AdventureLogList& contextList) {
  AdvLogScrollView* list = _view ? _view->_scrollView.get() : nullptr;
  auto data = std::make_shared<std::vector<AdventureLogScrollViewData>>();
  // Entries are copied, so text appended to the log later does not reach a list already made.
  for (const auto& entry : contextList)
    if (entry) data->push_back(*entry);
  // Counted after null entries are dropped: five entries with one null give four cells and target
  // 3. It is set even when there is no list.
  scrollTargetIndex_ = static_cast<int32_t>(data->size()) - 1;
  if (!list) return;
  // The list needs its data before it can be scrolled to an index.
  list->Activate(data, 0, true, true);
  // The newest entry at the bottom; an empty log has no entry to scroll to.
  if (scrollTargetIndex_ >= 0) list->SetScrollPositionByIndex(scrollTargetIndex_, true);
}

void AdvLogPresenter::Show() {
  if (_view) _view->Show();
}

// ---- template ---------------------------------------------------------------------------------

namespace {

engine::GameObject* UIRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  engine::RectTransform* r = g->rectTransform();
  // Anchors and pivot go first because size and position are read relative to them. On a stretched
  // axis the size is the difference from the parent's, so 0 means just as large.
  r->SetAnchorMin(anchorMin);
  r->SetAnchorMax(anchorMax);
  r->SetPivot(pivot);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return g;
}

engine::Text* LogLabel(engine::GameObject* g, int fontSize) {
  auto* t = g->AddComponent<engine::Text>();
  t->SetFontSize(fontSize);
  t->SetColor(engine::Color::white());
  t->SetRaycastTarget(false);
  return t;
}

engine::GameObject* BuildAdvLog() {
  using V2 = engine::Vector2;
  engine::GameObject* root = UIRect(AdvLogPresenter::kTemplatePath, nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  // Stays inactive until all the references below are set, and is switched on as the last step.
  root->SetActive(false);
  auto* presenter = root->AddComponent<AdvLogPresenter>();
  auto* view = root->AddComponent<AdvLogView>();
  presenter->_view = view;
  view->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
  view->_canvasGroup->SetAlpha(0);
  auto* back = root->AddComponent<engine::Image>();
  back->SetColor({0, 0, 0, 0.8f});

  // Anchor and pivot are both the top right corner, so the position leaves a margin of 24 to each
  // edge.
  engine::GameObject* close = UIRect("CloseButton", root->transform(), {1, 1}, {1, 1}, {1, 1}, {-24, -24}, {88, 88});
  close->AddComponent<engine::Image>();
  view->_closeButton = close->AddComponent<engine::Button>();

  // The list: 1000 x 600 in the middle of the 1334 x 750 base, cells laid out from the top.
  engine::GameObject* listObject =
      UIRect("ScrollView", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {1000, 600});
  // Content and cell have their pivot at the top left, so a change of height moves the bottom edge
  // and leaves the top in place.
  engine::GameObject* content = UIRect("Content", listObject->transform(), {0, 1}, {0, 1}, {0, 1}, {}, {1000, 0});
  engine::GameObject* cellObject =
      UIRect("Cell", content->transform(), {0, 1}, {0, 1}, {0, 1}, {}, V2{1000, AdvLogScrollView::CellMinSize});
  auto* cell = cellObject->AddComponent<AdvLogScrollViewCell>();
  cell->_scrollViewCellCommon = cellObject->AddComponent<ScrollView::LudraScrollViewCellCommon>();
  cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();
  cell->_name = LogLabel(
      UIRect("Name", cellObject->transform(), {0, 1}, {0, 1}, {0, 1}, {40, 0}, {920, AdvLogScrollView::NameTextHeight}), 22);
  // The text starts below the name and its gap; its height is whatever the cell gives it.
  engine::GameObject* text = UIRect("Text", cellObject->transform(), {0, 0}, {0, 1}, {0, 1}, {}, {});
  text->rectTransform()->SetOffsetMin({40, AdvLogScrollView::TextBottomSpaceHeight});
  // The label ends up 920 wide and 112 lower than its cell: a cell of 172 leaves 60, just the
  // preferred height it was computed from. Changing these offsets means changing CellMinSize too.
  text->rectTransform()->SetOffsetMax({960, -(AdvLogScrollView::NameTextHeight + AdvLogScrollView::NameTextToTextSpaceHeight)});
  cell->_text = LogLabel(text, 26);

  auto* list = listObject->AddComponent<AdvLogScrollView>();
  list->SetContent(content->rectTransform());
  list->SetHorizontal(false);
  list->SetVertical(true);
  list->cellBase = cell;
  list->_scrollViewCommon = listObject->AddComponent<ScrollView::LudraScrollViewCommon>();
  listObject->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});  // takes the drags
  view->_scrollView = list;
  root->SetActive(true);
  return root;
}

}  // namespace

// Has to run before a backlog is instantiated by this path.
void RegisterAdvLogTemplate() { engine::Templates::Register(AdvLogPresenter::kTemplatePath, BuildAdvLog); }

}  // namespace Ludra
