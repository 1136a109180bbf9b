/*
 * A drag's start and end, the per-frame update and the list's movable reports pass from the host
 * template to the run-time component, which decides when to snap. The component then calls back
 * through IPositionFitScrollView for a target: the host turns the scroll position into a clamped
 * cell number, and that into a content position with padding. The component stops the list's own
 * movement and tweens the content there, or finishes at once when the list can't move both ways.
 * One drag gives at most one snap, because beginning a drag arms it and snapping disarms it.
 */
#pragma once
// Lists that settle on a cell after a release: a slow release snaps to the nearest cell, a fling
// coasts and, once slowed down, snaps to the next cell in the direction of travel. The snapping
// state and tween live in a component the host adds to itself at run time.
#include <algorithm>
#include <cmath>
#include <functional>

#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/scroll/ludra_variable_size_scroll_view.h"
#include "engine/tween/tween.h"

namespace Ludra::ScrollView {

// Taken from the sign of the release velocity. Top (positive y) and Left (negative x) both lead to
// higher cell numbers, since a vertical list scrolls to positive positions and a horizontal one to
// negative ones.
enum class ScrollMoveDirection : int32_t { None = 0, Right = 1, Left = 2, Top = 3, Bottom = 4 };

// What the component needs from a list, kept free of the cell and data types so that one component
// serves both list templates.
class IPositionFitScrollView {
 public:
  virtual ~IPositionFitScrollView() = default;
  virtual engine::Vector2 GetContentFitPosition() = 0;
  virtual engine::Vector2 GetContentFitToMoveDirectionPosition() = 0;
  virtual void StopEasing() = 0;
};

class LudraPositionFitScrollViewCommon : public Zel::Common::MonoBase {
 public:
  using Direction = Zel::UI::ScrollView::ScrollDirection;
  static constexpr float FitDuration = 0.5f;

  // Used twice: against the speed at release, to tell a slow release from a fling, and against the
  // current speed, to tell when a fling has slowed enough.
  float FitStartScrollVelocity = 200;
  // Share of a cell that must be passed before a slow release goes on to the next one. Fits in the
  // direction of travel use 0.5 instead.
  float FitRatio = 0.5f;
  // Written by the variable-size list's CalcFitMainCellNo; the fixed-size list's version leaves it
  // alone.
  int32_t CurrentFitCellNo = 0;
  std::function<void()> OnFitListener;
  ScrollMoveDirection MoveDirection() const { return _scrollMoveDirection; }
  const engine::tween::Tween& ContentFitter() const { return _contentFitter; }

  // The flag makes StopFit do nothing until the next fit ends, whether that fit tweens or finishes
  // at once.
  void OnBeforeActivate() { _isActivateCalled = true; }
  void OnUpdateEvent(IPositionFitScrollView* host, engine::ScrollRect* scroll, Direction dir) {
    if (_isDrag || !_isScroll || !scroll) return;
    if (dir != Direction::Horizontal && dir != Direction::Vertical) return;
    auto axis = [dir](engine::Vector2 v) { return std::fabs(dir == Direction::Horizontal ? v.x : v.y); };
    // With the threshold at 200, a release at 150 snaps to the nearest cell in the next update,
    // while one at 900 coasts until its speed along the scroll axis is under 200 and then snaps in
    // the direction of travel.
    if (FitStartScrollVelocity > axis(_endDragScrollVelocty))
      Fit(host, scroll, false);
    else if (axis(scroll->velocity()) < FitStartScrollVelocity)
      Fit(host, scroll, true);
  }
  void OnBeginDragEvent() {
    // A new drag takes the content over from a running snap, which would otherwise go on moving
    // it.
    if (_contentFitter) _contentFitter.Kill(false);
    _contentFitter = {};
    _isScroll = true;
    _isDrag = true;
  }
  void OnEndDragEvent(engine::ScrollRect* scroll) {
    engine::Vector2 v = scroll ? scroll->velocity() : engine::Vector2{};
    if (v.x > 0)
      _scrollMoveDirection = ScrollMoveDirection::Right;
    else if (v.x < 0)
      _scrollMoveDirection = ScrollMoveDirection::Left;
    // Looked at after x, so y wins when both are set: (5, -3) ends as Bottom. A velocity of zero
    // keeps the earlier direction.
    if (v.y > 0)
      _scrollMoveDirection = ScrollMoveDirection::Top;
    else if (v.y < 0)
      _scrollMoveDirection = ScrollMoveDirection::Bottom;
    _isDrag = false;
    _endDragScrollVelocty = v;
  }
  void OnMovableScrollTopEvent(bool isMovable) {
    _isMovebleTop = isMovable;
    StopFit();
  }
  void OnMovableScrollBottomEvent(bool isMovable) {
    _isMovebleBottom = isMovable;
    StopFit();
  }

  // The cell a content position `p` (along the axis, in units) settles on, for cells `pitch` apart.
  static int32_t CalcFitCellNo(float p, float pitch, Direction dir, float fitRatio, bool toMoveDirection,
                               ScrollMoveDirection move, int32_t count) {
    if (!(pitch != 0)) return 0;  // an unmeasured cell has no cells to snap to
    p /= pitch;
    // A position before the start counts as 0; vertical positions run up from 0 and horizontal
    // ones down from it. After this only the size matters, so 2.6 in a vertical list and -2.6 in a
    // horizontal one both give n = 2 and f = 0.6.
    if (dir == Direction::Vertical)
      p = std::max(p, 0.0f);
    else if (dir == Direction::Horizontal)
      p = std::min(p, 0.0f);
    float whole = std::trunc(p);
    auto n = static_cast<int32_t>(std::fabs(whole));
    float f = std::fabs(p) - std::fabs(whole);
    int32_t no = n;
    if (!toMoveDirection) {
      // At a ratio of 0.5, 2.6 gives 3 and 2.4 gives 2. A fraction equal to the ratio stays on the
      // lower cell.
      if (f > fitRatio) no = n + 1;
    } else {
      // Rounds to the nearest cell, then corrects the result if it lies behind the travel: 2.4
      // moving Top rounds to 2 and becomes 3, and 2.6 moving Bottom rounds to 3 and becomes 2. 2.6
      // moving Top is at 3 already and stays there.
      if (f > 0.5f) no = n + 1;
      if (f < 0.5f) {
        if (move == ScrollMoveDirection::Top || move == ScrollMoveDirection::Left) ++no;
      } else if (move == ScrollMoveDirection::Bottom || move == ScrollMoveDirection::Right) {
        --no;
      }
    }
    // The minimum is taken first so that an empty list, where count - 1 is -1, still gives 0.
    return std::max(0, std::min(no, count - 1));
  }

 private:
  void Fit(IPositionFitScrollView* host, engine::ScrollRect* scroll, bool toMoveDirection) {
    // Disarms OnUpdateEvent until the next drag; left set, it would start another fit on every
    // later frame.
    _isScroll = false;
    engine::Vector2 target = toMoveDirection ? host->GetContentFitToMoveDirectionPosition() : host->GetContentFitPosition();
    host->StopEasing();
    scroll->StopMovement();
    if (_isMovebleBottom && _isMovebleTop && scroll->content()) {
      // The tween's callbacks run on later frames, when these objects may be gone, so they hold
      // references and test them before use.
      engine::Ref<engine::RectTransform> content(scroll->content());
      engine::Ref<engine::ScrollRect> s(scroll);
      engine::Ref<LudraPositionFitScrollViewCommon> self(this);
      engine::Vector2 from = content->anchoredPosition();
      _contentFitter = engine::tween::FromTo(
                           0.0f, 1.0f,
                           [content, from, target](float t) {
                             // The tween drives a factor, not the position: from 260 to 300, t =
                             // 0.5 puts the content at 280.
                             if (content) content->SetAnchoredPosition(from + (target - from) * t);
                           },
                           FitDuration)
                           .OnComplete([self, s] {
                             if (s) s->SetVelocity({0, 0});
                             if (!self) return;
                             if (self->OnFitListener) self->OnFitListener();
                             self->_isActivateCalled = false;
                           })
                           .SetTarget(static_cast<const engine::Object*>(this));
      return;
    }
    // There is no tween to wait for, so the fit ends within this update, with the same listener
    // call and flag reset that OnComplete makes.
    if (OnFitListener) OnFitListener();
    _isActivateCalled = false;
  }
  void StopFit() {
    if (_isActivateCalled) return;
    if (_contentFitter && _contentFitter.IsActive()) {
      _contentFitter.Kill(false);
      _contentFitter = {};
      // The listener is told here too, so whoever waits for the snap to end also hears of one that
      // was cut short.
      if (OnFitListener) OnFitListener();
    }
  }

  engine::Vector2 _endDragScrollVelocty;
  bool _isScroll = false;
  bool _isDrag = false;
  // Both start true, so a fit made before the list's first report can still tween.
  bool _isMovebleBottom = true;
  bool _isMovebleTop = true;
  engine::tween::Tween _contentFitter;
  ScrollMoveDirection _scrollMoveDirection = ScrollMoveDirection::None;
  bool _isActivateCalled = false;
};

// What both position-fit lists add to their host list: the fit component made at run time, the
// events it hears, and the fit position with the list's padding. The hosts differ only in how
// they find the cell to snap to (`CalcFitMainCellNo`).
template <class BASE>
class LudraPositionFitHost : public BASE, public IPositionFitScrollView {
 public:
  engine::Vector2 GetContentFitPosition() override { return this->GetFitPositionFromMainCellNo(CalcFitMainCellNo(false)); }
  engine::Vector2 GetContentFitToMoveDirectionPosition() override {
    return this->GetFitPositionFromMainCellNo(CalcFitMainCellNo(true));
  }
  // The list's own StopEasing doesn't implement the interface's pure virtual one by itself, as the
  // two come from unrelated bases; this override joins them.
  void StopEasing() override { BASE::StopEasing(); }
  virtual float GetContentFitPositionPadding() { return 0; }
  virtual int32_t CalcFitMainCellNo(bool isFitToMoveDirection) = 0;
  // Has no effect before Awake has made the component, which it does in play mode only; a ratio
  // set earlier is lost.
  void SetFitRatio(float ratio) {
    if (_ludraPositionFitScrollViewCommon) _ludraPositionFitScrollViewCommon->FitRatio = ratio;
  }
  LudraPositionFitScrollViewCommon* PositionFitCommon() const { return _ludraPositionFitScrollViewCommon.get(); }

  void Awake() override {
    BASE::Awake();
    if (engine::Application::isPlaying())
      _ludraPositionFitScrollViewCommon = this->gameObject()->template AddComponent<LudraPositionFitScrollViewCommon>();
  }
  void OnBeginDrag(engine::PointerEventData& e) override {
    BASE::OnBeginDrag(e);
    if (_ludraPositionFitScrollViewCommon) _ludraPositionFitScrollViewCommon->OnBeginDragEvent();
  }
  void OnEndDrag(engine::PointerEventData& e) override {
    // The list handles the release first, and the component then reads the velocity that this
    // leaves.
    BASE::OnEndDrag(e);
    if (_ludraPositionFitScrollViewCommon) _ludraPositionFitScrollViewCommon->OnEndDragEvent(this);
  }

 protected:
  float FitRatio() const { return _ludraPositionFitScrollViewCommon ? _ludraPositionFitScrollViewCommon->FitRatio : 0.5f; }
  ScrollMoveDirection MoveDirection() const {
    return _ludraPositionFitScrollViewCommon ? _ludraPositionFitScrollViewCommon->MoveDirection() : ScrollMoveDirection::None;
  }
  // Marks the activation, so the movable reports it causes do not stop a snap.
  void BeforeActivate() {
    if (_ludraPositionFitScrollViewCommon) _ludraPositionFitScrollViewCommon->OnBeforeActivate();
  }
  void OnUpdate() override {
    BASE::OnUpdate();
    // The list is passed twice: as the host that supplies the target and as the scroll rect to be
    // stopped and moved.
    if (_ludraPositionFitScrollViewCommon) _ludraPositionFitScrollViewCommon->OnUpdateEvent(this, this, this->Direction());
  }
  void OnMovableScrollTop(bool isMovable) override {
    BASE::OnMovableScrollTop(isMovable);
    if (_ludraPositionFitScrollViewCommon) _ludraPositionFitScrollViewCommon->OnMovableScrollTopEvent(isMovable);
  }
  void OnMovableScrollBottom(bool isMovable) override {
    BASE::OnMovableScrollBottom(isMovable);
    if (_ludraPositionFitScrollViewCommon) _ludraPositionFitScrollViewCommon->OnMovableScrollBottomEvent(isMovable);
  }
  // Padding makes the content stop short of the cell on either axis: 20 turns (0, 300) into (0,
  // 280) in a vertical list and (-300, 0) into (-280, 0) in a horizontal one.
  engine::Vector2 GetFitPositionFromMainCellNo(int32_t no) override {
    engine::Vector2 p = BASE::GetFitPositionFromMainCellNo(no);
    auto dir = this->Direction();
    if (dir == Zel::UI::ScrollView::ScrollDirection::Horizontal)
      p.x += GetContentFitPositionPadding();
    else if (dir == Zel::UI::ScrollView::ScrollDirection::Vertical)
      p.y -= GetContentFitPositionPadding();
    return p;
  }

  engine::Ref<LudraPositionFitScrollViewCommon> _ludraPositionFitScrollViewCommon;
};

template <class CELL, class DATA>
class LudraPositionFitScrollView : public LudraPositionFitHost<LudraScrollView<CELL, DATA>> {
  using Base = LudraPositionFitHost<LudraScrollView<CELL, DATA>>;

 public:
  using DataList = typename Base::DataList;
  // The content's position along the scroll axis (0 for a list without one) and the cell
  // pitch, the cell size with its padding.
  struct ContentPositionAndPadding {
    float position = 0;
    float padding = 0;
  };
  ContentPositionAndPadding GetContentPositionAndPadding() {
    engine::Vector2 pos = this->GetScrollPosition();
    auto dir = this->Direction();
    float p = dir == Zel::UI::ScrollView::ScrollDirection::Vertical     ? pos.y
              : dir == Zel::UI::ScrollView::ScrollDirection::Horizontal ? pos.x
                                                                        : 0;
    return {p, this->paddingRectSize};
  }
  int32_t CalcFitMainCellNo(bool isFitToMoveDirection) override {
    const ContentPositionAndPadding c = GetContentPositionAndPadding();
    return LudraPositionFitScrollViewCommon::CalcFitCellNo(c.position, c.padding, this->Direction(), this->FitRatio(),
                                                           isFitToMoveDirection, this->MoveDirection(),
                                                           static_cast<int32_t>(this->DataSortList().size()));
  }
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override {
    // Has to come before the base call, or movable reports raised during it would find the flag
    // still down.
    this->BeforeActivate();
    Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  }
  void Activate(DataList list, engine::Vector2 targetPosition, bool isEndFit, bool isFirst) override {
    this->BeforeActivate();
    Base::Activate(std::move(list), targetPosition, isEndFit, isFirst);
  }
};

// The position-fit list of variable-size cells: the cell to snap to is found by walking the
// cells' offsets, and the data of the cell snapped to last can be read back.
template <class CELL, class DATA>
class LudraPositionFitVariableScrollView : public LudraPositionFitHost<LudraVariableSizeScrollView<CELL, DATA>> {
  using Base = LudraPositionFitHost<LudraVariableSizeScrollView<CELL, DATA>>;

 public:
  using DataList = typename Base::DataList;
  // Gives -1 for an empty list. An override can limit how far a fit may go, as CalcFitMainCellNo
  // clamps to this value.
  virtual int32_t GetLastCellNo() { return static_cast<int32_t>(this->DataSortList().size()) - 1; }
  // The data of the cell snapped to last, or none.
  const DATA* GetCurrentFocusedCellData() const {
    auto* c = this->PositionFitCommon();
    // The fit number is 0 before any fit and for an empty list, and the data may have shrunk since
    // the last fit, so it is checked against the current size.
    if (!c || c->CurrentFitCellNo < 0 || c->CurrentFitCellNo >= static_cast<int32_t>(this->DataSortList().size())) return nullptr;
    return &this->DataSortList()[static_cast<size_t>(c->CurrentFitCellNo)];
  }
  // Also records its result in CurrentFitCellNo, so merely asking for a fit position changes what
  // GetCurrentFocusedCellData returns.
  int32_t CalcFitMainCellNo(bool isFitToMoveDirection) override {
    float r = isFitToMoveDirection ? 0.5f : this->FitRatio();
    float q = this->CalcCurrentReferencePoint();
    const auto& sizes = this->CellSizeList();
    int32_t d = static_cast<int32_t>(sizes.size());
    float b = 0, c = 0;
    // Finds the first cell whose mark, its start plus r times its size, is at or past q. With
    // sizes 100 and 200 starting at 0 and 100, r = 0.5 and q = 120, the marks are 50 and 200, so d
    // = 1. When q is past the last mark, d stays at the cell count and is clamped below.
    for (size_t i = 0; i < sizes.size(); ++i) {
      b = r * sizes[i].size;
      c = sizes[i].currentPos + b;
      if (q <= c) {
        d = static_cast<int32_t>(i);
        break;
      }
    }
    if (isFitToMoveDirection) {
      ScrollMoveDirection m = this->MoveDirection();
      // c - b is the cell's start, so the first test asks whether q is past it. In the example
      // above 100 > 200 - 120 holds, and moving Top gives d = 2.
      if (b > c - q && (m == ScrollMoveDirection::Top || m == ScrollMoveDirection::Left))
        ++d;
      else if (m == ScrollMoveDirection::Bottom || m == ScrollMoveDirection::Right)
        --d;
    }
    d = std::max(0, std::min(d, GetLastCellNo()));
    if (auto* common = this->PositionFitCommon()) common->CurrentFitCellNo = d;
    return d;
  }
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override {
    this->BeforeActivate();
    Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  }
  void Activate(DataList list, engine::Vector2 targetPosition, bool isEndFit) override {
    this->BeforeActivate();
    Base::Activate(std::move(list), targetPosition, isEndFit);
  }
};

}  // namespace Ludra::ScrollView
