/*
 * Runs a vertical list that keeps cells just for the rows near the view and parks the rest for
 * reuse, with row counts, heights and cells supplied by Delegate. NewLoad builds the list scrolled
 * to its end; NewAddLoad and OldAddLoad then extend it after the last row or before the first.
 * Scrolling drives AddPass and RemovePass, which compare the content position with
 * _prevContentPosY to learn the direction. _usingCellList runs in row order, front to back, and
 * both passes rely on that. Cell tops have negative Y, while the content's Y grows as the list
 * scrolls down.
 */
#include "client/ui/framework/scroll/reusable_scroll_rect.h"

#include "engine/game_object.h"

namespace Ludra {

void ReusableScrollRect::Awake() {
  engine::ScrollRect::Awake();
  engine::Ref<ReusableScrollRect> self(this);
  // The listener holds a reference and not a bare this, so an event that arrives after destruction
  // does nothing.
  onValueChanged.AddListener([self](engine::Vector2) {
    if (self) self->OnValueChangedHandler();
  });
}

std::list<IReusableCell*> ReusableScrollRect::UsingCellList() const {
  std::list<IReusableCell*> out;
  for (auto& r : _usingCellList)
    if (IReusableCell* c = Cell(r)) out.push_back(c);
  return out;
}

// Has to run before code that takes a cell from the list without a test, since the object may have
// been destroyed elsewhere.
void ReusableScrollRect::DropDeadCells() {
  _usingCellList.remove_if([](const engine::Ref<engine::Component>& r) { return !Cell(r); });
}

float ReusableScrollRect::ContentY() const { return content() ? content()->anchoredPosition().y : 0; }
void ReusableScrollRect::SetContentY(float y) {
  if (!content()) return;
  engine::Vector2 p = content()->anchoredPosition();
  content()->SetAnchoredPosition({p.x, y});
}
float ReusableScrollRect::ViewHeight() const { return viewRect()->rect().height; }

// The scrollbar's handle takes its width from the row area; without a vertical scrollbar the full
// width counts.
float ReusableScrollRect::ViewPortWidth() const {
  float w = gameObject()->rectTransform()->rect().width;
  if (auto* bar = verticalScrollbar())
    if (auto* h = bar->handleRect()) w -= h->rect().width;
  return w;
}

// Activates the cell first because it may come from the parked ones, which are switched off. X is
// kept and only Y is set, as a distance below the top of the content.
void ReusableScrollRect::Place(IReusableCell* cell, int32_t index, float localY) {
  if (!cell) return;
  engine::RectTransform* r = cell->rectTransform();
  r->gameObject()->SetActive(true);
  r->SetParent(content(), false);
  r->SetLocalScale({1, 1, 1});
  r->SetAnchoredPosition({r->anchoredPosition().x, localY});
  cell->SetIndex(index);
}

void ReusableScrollRect::NewLoad() {
  if (!Delegate || !content()) return;
  // Resizing and moving the content can raise the value-changed event; the flag keeps the handler
  // from adding or parking cells while the layout is half done. Each way out has to clear it
  // again.
  _disableReusable = true;
  content()->SetSizeDelta({content()->sizeDelta().x, 0});
  _countOfRows = Delegate->CountOfRows(this);
  if (_countOfRows < 1) {
    _disableReusable = false;
    return;
  }
  float H = 0;
  for (int32_t i = 0; i < _countOfRows; ++i) H += Delegate->HeightForRow(this, i) + _marginY;
  H -= _marginY + _btnM;
  content()->SetSizeDelta({content()->sizeDelta().x, H});
  float V = ViewHeight();
  float t = _topM;
  for (int32_t i = 0; i < _countOfRows; ++i) {
    float h = Delegate->HeightForRow(this, i);
    float c = t + h + _marginY;
    // Builds just the rows whose lower edge lies below the top of the final view. With ten rows of
    // 100, a view of 300 and margins of 0, the limit is 700: row 6 ends at 700 and is skipped,
    // rows 7 to 9 are built.
    if (c > H - V + ViewPortMargin) {
      Delegate->WillAppear(this, i, 0);
      IReusableCell* cell = Delegate->CellForRow(this, i);
      Place(cell, i, -t);
      if (cell) _usingCellList.push_back(RefOf(cell));
    }
    t = c;
  }
  SetContentY(H - V + ViewPortMargin);
  // Equal positions mean no movement, so the next event starts from a neutral state.
  _prevContentPosY = ContentY();
  _disableReusable = false;
}

// Builds no cells: the content grows at its lower end, existing cells keep their place and index,
// and AddPass fetches the new rows once the view reaches them.
void ReusableScrollRect::NewAddLoad() {
  if (!Delegate || !content()) return;
  int32_t n = Delegate->CountOfRows(this);
  if (n < 1 || n <= _countOfRows) return;
  _disableReusable = true;
  float grow = 0;
  for (int32_t i = _countOfRows; i < n; ++i) grow += Delegate->HeightForRow(this, i) + _marginY;
  content()->SetSizeDelta({content()->sizeDelta().x, content()->sizeDelta().y + grow});
  _countOfRows = n;
  _disableReusable = false;
}

// The delegate must already count the new rows at indices 0 to k - 1. Two new rows of 100 without
// margin give S = 200: a cell at -300 with index 3 moves to -500 with index 5, and content at 50
// moves to 250, so the picture on screen stays still.
void ReusableScrollRect::OldAddLoad() {
  if (!Delegate || !content()) return;
  int32_t n = Delegate->CountOfRows(this);
  if (n < 1 || n <= _countOfRows) return;
  _disableReusable = true;
  int32_t k = n - _countOfRows;
  float S = 0;
  for (int32_t i = 0; i < k; ++i) S += Delegate->HeightForRow(this, i) + _marginY;
  DropDeadCells();
  for (auto& ref : _usingCellList) {
    IReusableCell* c = Cell(ref);
    engine::RectTransform* r = c->rectTransform();
    r->SetAnchoredPosition({r->anchoredPosition().x, r->anchoredPosition().y - S});
    c->SetIndex(c->index() + k);
  }
  content()->SetSizeDelta({content()->sizeDelta().x, content()->sizeDelta().y + S});
  SetContentY(ContentY() + S);
  // The jump by S is not a scroll; without this line the next event would take it for a large
  // movement downwards.
  _prevContentPosY = ContentY();
  _countOfRows = n;
  _disableReusable = false;
}

void ReusableScrollRect::OnValueChangedHandler() {
  if (_disableReusable) return;
  int guard = 0;
  // A pass handles one cell at most, so a fast scroll needs several rounds. The counter bounds the
  // loop should the delegate's heights keep both passes busy.
  while (true) {
    bool a = AddPass();
    bool r = RemovePass();
    if ((!a && !r) || ++guard > 10000) break;
  }
  // Stored after the loop, because both passes read the direction from the old value.
  _prevContentPosY = ContentY();
}

bool ReusableScrollRect::AddPass() {
  DropDeadCells();
  if (!Delegate || _usingCellList.empty()) return false;
  float y = ContentY(), p = _prevContentPosY, V = ViewHeight();
  if (y == p) return false;
  if (y > p) {
    IReusableCell* last = Cell(_usingCellList.back());
    float b = last->rectTransform()->anchoredPosition().y;
    // The next top lies one row height plus margin below the last one: a row at -300 with height
    // 100 and margin 10 puts it at -410.
    float nextTop = b - (Delegate->HeightForRow(this, last->index()) + _marginY);
    if (y + V + ViewPortMargin >= -nextTop && last->index() < _countOfRows - 1) {
      int32_t i = last->index() + 1;
      Delegate->WillAppear(this, i, -1);
      IReusableCell* cell = Delegate->CellForRow(this, i);
      if (!cell) return false;
      Place(cell, i, nextTop);
      _usingCellList.push_back(RefOf(cell));
      return true;
    }
  } else {
    IReusableCell* first = Cell(_usingCellList.front());
    float b = first->rectTransform()->anchoredPosition().y;
    int32_t i = first->index() - 1;
    // Adds a row above once the first cell's top is level with the view's top or below it. Going
    // up, the distance between the two tops is the height of the new row, not of the one already
    // there.
    if (i >= 0 && y <= -b) {
      Delegate->WillAppear(this, i, +1);
      IReusableCell* cell = Delegate->CellForRow(this, i);
      if (!cell) return false;
      Place(cell, i, b + (Delegate->HeightForRow(this, i) + _marginY));
      _usingCellList.push_front(RefOf(cell));
      return true;
    }
  }
  return false;
}

bool ReusableScrollRect::RemovePass() {
  DropDeadCells();
  if (_usingCellList.empty()) return false;
  float y = ContentY(), p = _prevContentPosY, V = ViewHeight();
  if (y == p) return false;
  if (y > p) {
    // Keeps one cell in use when moving down, since AddPass needs a neighbour to place the next
    // row against.
    if (_usingCellList.size() < 2) return false;
    IReusableCell* first = Cell(_usingCellList.front());
    float b = first->rectTransform()->anchoredPosition().y;
    float h = first->rectTransform()->rect().height;
    // h - b is the cell's lower edge: at -200 with height 100 it is 300, so the cell is parked
    // once the content has moved past 300.
    if (y > h - b) {
      Park(first, -1);
      return true;
    }
  } else {
    IReusableCell* last = Cell(_usingCellList.back());
    float b = last->rectTransform()->anchoredPosition().y;
    if (y + V + ViewPortMargin < -b) {
      Park(last, +1);
      return true;
    }
  }
  return false;
}

// The delegate is told while the cell still has its index and is in use. The direction is -1 for a
// cell leaving at the top and +1 for one leaving at the bottom.
void ReusableScrollRect::Park(IReusableCell* cell, int32_t direction) {
  if (Delegate) Delegate->WillDisappear(this, cell->index(), direction);
  _usingCellList.remove_if([cell](const engine::Ref<engine::Component>& r) { return Cell(r) == cell; });
  EnqueueReusableCell(cell);
}

void ReusableScrollRect::EnqueueReusableCell(IReusableCell* cell) {
  if (!cell) return;
  cell->rectTransform()->SetParent(content(), false);
  cell->rectTransform()->gameObject()->SetActive(false);
  // Parked cells are kept by identifier, so a row can be given one of its own kind.
  _chachedCellDict[cell->ReuseIdentifier()].push_back(RefOf(cell));
}

void ReusableScrollRect::UpdateCell() {
  // A position of -500 makes the passes see a downward movement although nothing scrolled, as long
  // as the content is above that value.
  _prevContentPosY = -500;
  AddPass();
  RemovePass();
}

// Destroys parked cells as well as those in use, then resets count, size and position, so a
// following NewLoad starts from an empty list.
void ReusableScrollRect::Clear() {
  for (auto& r : _usingCellList)
    if (r) engine::Object::Destroy(r->gameObject());
  _usingCellList.clear();
  for (auto& [id, q] : _chachedCellDict)
    for (auto& r : q)
      if (r) engine::Object::Destroy(r->gameObject());
  _chachedCellDict.clear();
  _disableReusable = false;
  _countOfRows = 0;
  if (content()) content()->SetSizeDelta({content()->sizeDelta().x, 0});
  SetContentY(0);
  _prevContentPosY = 0;
}

}  // namespace Ludra
