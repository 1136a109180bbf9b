/*
 * Forwards drags from a child control to a scroll rect, computes the scroll position that brings
 * an item to a chosen place in the view, and tests cells and pointer positions against rects. The
 * forwarder takes its handlers once in Start, picks a direction when a drag begins and filters the
 * whole drag by it; the other functions keep no state.
 */
#include "client/ui/framework/scroll/scroll_utilities.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"

namespace Zel::UI::ScrollView {

void MultiScroller::Start() {
  if (!_scrollRect) return;
  handlersOf_ = _scrollRect;
  _dragHandler = _scrollRect.get();
  _beginDragHandler = _scrollRect.get();
  _endDragHandler = _scrollRect.get();
}

// The handlers are raw pointers into the scroll rect, so its handle is checked first: once the
// rect is destroyed, or if Start found none, nothing is forwarded.
bool MultiScroller::Passes() const {
  if (!handlersOf_) return false;
  switch (_transfer) {
    case ScrollTransfer::Both: return true;
    case ScrollTransfer::HorizontalOnly: return direction_ == ScrollDirection::Horizontal;
    case ScrollTransfer::VerticalOnly: return direction_ == ScrollDirection::Vertical;
  }
  return false;
}

void MultiScroller::OnBeginDrag(engine::PointerEventData& e) {
  // Decided once per drag; a tie counts as horizontal, so a delta of (5, -5) is Horizontal and (3,
  // -5) Vertical.
  direction_ = std::fabs(e.delta.y) > std::fabs(e.delta.x) ? ScrollDirection::Vertical : ScrollDirection::Horizontal;
  if (Passes() && _beginDragHandler) _beginDragHandler->OnBeginDrag(e);
}

void MultiScroller::OnDrag(engine::PointerEventData& e) {
  if (Passes() && _dragHandler) _dragHandler->OnDrag(e);
}

void MultiScroller::OnEndDrag(engine::PointerEventData& e) {
  if (Passes() && _endDragHandler) _endDragHandler->OnEndDrag(e);
  // Reset only after forwarding, because Passes still needs the direction to let the end through.
  direction_ = ScrollDirection::None;
}

float ScrollPositionUtility::ScrollToCore(engine::ScrollRect* s, engine::GameObject* item, float align) {
  if (!s || !item || !s->content()) return 0;
  float H = s->content()->rect().height;
  float V = s->viewRect()->rect().height;
  // Also keeps the divisor H - V below positive.
  if (H <= V) return 0;
  const engine::RectTransform* r = item->rectTransform();
  float y = GetPosY(r), h = r->rect().height;
  // H + y is the height of the item's bottom edge above the content's bottom, which holds for a
  // content with its pivot at the top. Items near either end are clamped, so they may miss the
  // align point.
  float n = std::clamp((H + y + h * align - V * align) / (H - V), 0.0f, 1.0f);
  s->SetVerticalNormalizedPosition(n);
  return n;
}

bool ScrollCellHitTestUtilityEx::IsCellInWorldCorner(const engine::Vector3 rect[4], const Zel_ScrollRectCellBase* cell,
                                                     int32_t direction) {
  if (!cell) return false;
  engine::Vector3 c[4];
  cell->GetWorldCorners(c);
  // Corners run bottom left, top left, top right, bottom right; the comparisons are strict, so a
  // cell touching an edge is not inside.
  bool h = rect[0].x < c[0].x && c[3].x < rect[3].x;
  bool v = rect[0].y < c[0].y && c[1].y < rect[1].y;
  switch (direction) {
    case 0: return h;
    case 1: return v;
    case -1: return h && v;
    default: return false;
  }
}

engine::Vector3 ScrollCellHitTestUtilityEx::GetWorldPositionFromPointerEventData(const engine::PointerEventData& e) {
  const engine::Camera* cam = e.pressEventCamera();
  if (!cam) return {e.position.x, e.position.y, 0};
  return cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
}

engine::Vector2 ScrollCellHitTestUtilityEx::GetLocalPositionFromPointerEventData(const engine::RectTransform* r,
                                                                                 const engine::PointerEventData& e) {
  engine::Vector2 local;
  // A failed conversion gives the default vector, not an error.
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(r, e.position, e.pressEventCamera(), local)) return {};
  return local;
}

}  // namespace Zel::UI::ScrollView
