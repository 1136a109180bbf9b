/*
 * Turns a caller's list into a scrolling view: activation copies and sorts the data, sizes the
 * content from the item count, then binds cells to the lines near the current scroll position. On
 * update the scroll offset is turned back into a line number, which picks the range of data
 * indices to bind and the target of a snap. The cached cell step, the sorted copy and the current
 * line number are shared by nearly all of these steps. The cell must be measured before any
 * position is computed, and the data sorted before the content is sized.
 */
#pragma once
// The recycling list view: a long data list shown with a small pool of cells covering the view
// plus a margin; as the content scrolls each pool cell is rebound to the data item whose slot
// came into range (data index i is always served by pool cell i mod pool size). Cells are placed
// arithmetically from one measured cell size, in lines along the scroll axis with
// `MaxSubCellCount` cells side by side. Snapping after a release and the edge flags live here
// too. Cells are laid out from the content's top-left corner (anchors and pivot (0, 1)).
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/framework/scroll/zel_scroll_rect_base.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace Zel::UI::ScrollView {

// Release snapping by speed: the axis position and time are sampled, and the snap starts once the
// content moves slower than `easingStartSpeed` units per second.
struct EasingSpeedSettingContainer {
  float easingStartSpeed = 33;
  float easingPreviousPoint = 0;
  float easingPreviousTime = -1;
  bool isEasingSpeedCalc = false;
};
// Release snapping by delay: `easingTempTime` adds up frame times while `isEasingBook` is set, and
// the snap starts once it exceeds `easingStartTime`.
struct EasingTimeSettingContainer {
  float easingStartTime = 0.3f;
  float easingTempTime = 0;
  bool isEasingBook = false;
};

class Zel_ScrollViewMovableEventBase : public engine::MonoBehaviour {
 public:
  Zel_ScrollViewMovableEventBase() = default;
  // The events are left default-constructed, so listeners registered on the source are not carried
  // over to the copy.
  Zel_ScrollViewMovableEventBase(const Zel_ScrollViewMovableEventBase& o) : engine::MonoBehaviour(o) {}
  using OnMovableDelegate = engine::UIEvent<bool>;  // whether the view can still move that way
  OnMovableDelegate& OnMovableTop() { return onMovableTop; }
  OnMovableDelegate& OnMovableBottom() { return onMovableBottom; }
  OnMovableDelegate onMovableTop, onMovableBottom;
};
class Zel_ScrollViewMovableEvent : public Zel_ScrollViewMovableEventBase {};

// A derived view has to supply `SetTheContents`, which fills a cell from its item. DATATYPE is
// copied on each refresh, so a cheap type such as a shared pointer keeps refreshing light.
template <class CELLTYPE, class DATATYPE>
class Zel_ScrollViewBaseBase : public Zel_ScrollRectBase<CELLTYPE> {
  using Base = Zel_ScrollRectBase<CELLTYPE>;

 public:
  using DataList = std::shared_ptr<std::vector<DATATYPE>>;
  // Extra lines added to the pool. It is read when the pool size is computed, so a later change
  // does not grow cells already made. Each template instantiation has its own value.
  static inline int32_t EXTRA_CELL_COUNT = 0;

  Zel_ScrollViewBaseBase() = default;
  // Copies the editor settings; the data, line number, running snap and cached sizes of this class
  // start from their defaults. A new editor field has to be added here to survive cloning.
  Zel_ScrollViewBaseBase(const Zel_ScrollViewBaseBase& o)
      : Base(o), cellBase(o.cellBase), maxSubCellCount(o.maxSubCellCount), paddingCellPosition(o.paddingCellPosition),
        cellReferencePoint(o.cellReferencePoint), invalidScrollFitOnTheScreen(o.invalidScrollFitOnTheScreen),
        paddingRectSize(o.paddingRectSize), paddingSizeAtBegin(o.paddingSizeAtBegin), paddingSizeAtEnd(o.paddingSizeAtEnd),
        easingType(o.easingType), movableEventComponent(o.movableEventComponent),
        movableAdvisabilityThresholdSize(o.movableAdvisabilityThresholdSize), debugCellListLogText(o.debugCellListLogText) {}
  // The copied references still point at the source's objects until they are remapped, so a new
  // `Ref` field needs a line here as well.
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(cellBase);
    map.Remap(movableEventComponent);
    map.Remap(debugCellListLogText);
  }

  // ---- activation -----------------------------------------------------------------------------
  virtual void Activate(DataList dataList, int32_t currentNoGroup, bool isEndFit) {
    if (!InitializeScrollData(std::move(dataList))) return;
    SetScrollPositionByIndex(currentNoGroup, isEndFit);
    if (currentNoGroup == 0) OnChangeCurrentMainCellNo(0);
  }
  virtual void Activate(DataList dataList, engine::Vector2 targetPosition, bool isEndFit) {
    if (!InitializeScrollData(std::move(dataList))) return;
    SetScrollPosition(targetPosition, isEndFit);
  }
  // The order matters: the content size is derived from the sorted item count, and the reload uses
  // that data to bind cells.
  void RefreshCellData() {
    if (!this->IsInitialized()) return;
    // `SortData` receives its own copy, so it may reorder or drop items without touching the
    // caller's list. Items the caller adds to the shared list later appear at the next refresh.
    dataSortList = SortData(std::vector<DATATYPE>(dataOriginalList ? *dataOriginalList : std::vector<DATATYPE>{}));
    OnSortData();
    UpdateContentSize();
    ReloadCell();
  }
  // Drops the data (the caller's list is left as it is) and hides the view.
  virtual void Deactivate() {
    if (!engine::Application::isPlaying()) return;
    this->Initialize();
    // The pointer is replaced instead of the vector being cleared, because the caller may still
    // hold that vector.
    dataOriginalList = std::make_shared<std::vector<DATATYPE>>();
    SetActiveScrollView(false);
  }
  virtual void SetActiveScrollView(bool isActive) {
    if (this->IsInitialized() && this->gameObject()->activeSelf() != isActive) this->gameObject()->SetActive(isActive);
  }
  virtual bool IsActiveScrollView() const { return this->gameObject()->activeSelf(); }

  // ---- positions ------------------------------------------------------------------------------
  void SetScrollPositionByIndex(int32_t index, bool isFitEnd) {
    // `index` is a line number here too, and it is limited to the existing lines.
    SetScrollPosition(GetFitPositionFromMainCellNo(index), isFitEnd);
  }
  // With `isFitEnd` the target is held inside the scroll range; without it, a target past the last
  // line is applied as given.
  void SetScrollPosition(engine::Vector2 target, bool isFitEnd) {
    if (!this->IsInitialized()) return;
    if (isFitEnd) target = ClampContentPosition(target);
    UpdateContentPosition(target);
  }
  engine::Vector2 GetScrollPosition() const { return this->content() ? this->content()->anchoredPosition() : engine::Vector2{}; }
  // Returns the whole content size, which lies past the real end, so callers clamp it: vertical
  // content of 1000 in a view of 300 gives y 1000, clamped to 700. Scrolling forward makes y
  // positive in a vertical view and x negative in a horizontal one.
  engine::Vector2 GetMaxScrollPosition() const {
    engine::Vector2 size = this->content() ? this->content()->sizeDelta() : engine::Vector2{};
    switch (Direction()) {
      case ScrollDirection::Vertical: return size;
      case ScrollDirection::Horizontal: return {-size.x, -size.y};
      default: return {};
    }
  }
  void MoveScrollTop() { SetScrollPosition({0, 0}, true); }
  void MoveScrollBottom() { SetScrollPosition(GetMaxScrollPosition(), true); }

  // ---- cells and data -------------------------------------------------------------------------
  CELLTYPE* GetCellByIndex(int32_t index) const {
    // The cell returned is the one that would serve this index; it may be hidden or bound to
    // another item, so compare its `Index()` before relying on it.
    int32_t n = static_cast<int32_t>(this->cellList.size());
    if (n == 0) return nullptr;
    int32_t slot = index % n;
    // C++ keeps the sign of the dividend: with 6 cells, index -1 gives -1, which becomes slot 5.
    if (slot < 0) slot += n;
    return this->cellList[static_cast<size_t>(slot)].get();
  }
  // A hidden cell has index -1 and yields null. The pointer refers into `dataSortList`, so do not
  // keep it across a refresh.
  const DATATYPE* GetDataByCell(const CELLTYPE* cell) const { return cell ? GetDataByIndex(cell->Index()) : nullptr; }
  void ResetDisplayingCellData() {
    // Rebinds the shown cells from the sorted copy without sorting or resizing; items added or
    // removed by the caller need `RefreshCellData`.
    for (auto& c : this->cellList)
      if (c && c->IsActiveCell()) UpdateCellObject(c.get(), c->Index());
  }
  // The pool size is computed from this in `CreateCell`, so set it before the cells are created.
  void SetMaxSubCellCount(int32_t n) { maxSubCellCount = n; }
  // Like the cell itself, the gap enters the cached step when the cell is measured, so set it
  // before then.
  void SetCellPadding(engine::Vector2 p) { paddingCellPosition = p; }
  CELLTYPE* CellBase() const { return cellBase.get(); }
  void SetCellBase(CELLTYPE* c) { cellBase = c; }
  const std::vector<DATATYPE>& DataSortList() const { return dataSortList; }
  engine::Vector2 PaddingCellPosition() const { return paddingCellPosition; }
  // A size of zero on both axes stands for not measured yet and triggers the measurement.
  engine::Vector2 CellSize() {
    if (cachedCellSize.x == 0 && cachedCellSize.y == 0) SetUpCellSize();
    return cachedCellSize;
  }
  engine::Vector2 CellContainPaddingSize() {
    if (cachedCellSizeContainPadding.x == 0 && cachedCellSizeContainPadding.y == 0) SetUpCellSize();
    return cachedCellSizeContainPadding;
  }
  // Exactly one axis must be enabled. Both or neither gives `Invalid`, for which
  // `CalcMaxMainCellCount` makes no cells.
  ScrollDirection Direction() const {
    bool h = this->horizontal(), v = this->vertical();
    if (h && !v) return ScrollDirection::Horizontal;
    if (v && !h) return ScrollDirection::Vertical;
    return ScrollDirection::Invalid;
  }
  // Writes the corrected value back, so divisions by the result are never by zero.
  virtual int32_t MaxSubCellCount() {
    if (maxSubCellCount < 1) maxSubCellCount = 1;
    return maxSubCellCount;
  }
  int32_t CurrentMainCellNo() const { return currentMainCellNo; }
  int32_t MaxMainCellCount() const { return maxMainCellCount; }
  // Debug aids: the pool's indices written to `debugCellListLogText`; the view's corners pushed
  // outward by the padding rectangle (for drawing); the editor's checks of the settings.
  void DebugDrawLogCellList() {
    if (!debugCellListLogText) return;
    std::string s = "[CellList]\nDataCount: " + std::to_string(dataSortList.size()) + "\n\n";
    for (auto& c : this->cellList) s += "Index: " + std::to_string(c ? c->Index() : -1) + "\n";
    debugCellListLogText->SetText(s);
  }
  std::array<engine::Vector3, 4> GetDrawRectWorldCorner() const {
    std::array<engine::Vector3, 4> c;
    this->CachedRectTransform()->GetWorldCorners(c.data());
    // The padding is in local units, so it is converted to world space before being added to the
    // world corners.
    engine::Vector3 d = this->CachedRectTransform()->TransformVector({paddingRectSize, paddingRectSize, 0});
    // The signs rely on the corners coming in the order bottom left, top left, top right, bottom
    // right.
    c[0] = c[0] + engine::Vector3{-d.x, -d.y, 0};
    c[1] = c[1] + engine::Vector3{-d.x, d.y, 0};
    c[2] = c[2] + engine::Vector3{d.x, d.y, 0};
    c[3] = c[3] + engine::Vector3{d.x, -d.y, 0};
    return c;
  }
  void CheckValidateMaxSubCellCount() { maxSubCellCount = MaxSubCellCount(); }
  void CheckValidatePaddingCellPosition() {
    paddingCellPosition.x = std::max(paddingCellPosition.x, 0.0f);
    paddingCellPosition.y = std::max(paddingCellPosition.y, 0.0f);
  }
  std::string DumpState() const override {
    return "ScrollView(items=" + std::to_string(dataSortList.size()) + " line=" + std::to_string(currentMainCellNo) + ")";
  }

  // ---- snapping and edges ---------------------------------------------------------------------
  void StartEasingFitToMainCellNo(int32_t no) {
    if (this->IsInitialized()) StartEasing(GetFitPositionFromMainCellNo(no));
  }
  void UpdateMovableScroll() { UpdateMovableScroll(true); }
  EasingSpeedSettingContainer& EasingSpeedSetting() { return easingSpeedSetting; }
  EasingTimeSettingContainer& EasingTimeSetting() { return easingTimeSetting; }
  float MovableAdvisabilityThresholdSize() const { return movableAdvisabilityThresholdSize; }
  void SetMovableAdvisabilityThresholdSize(float v) { movableAdvisabilityThresholdSize = v; }
  Zel_ScrollViewMovableEventBase* MovableEventComponent() const { return movableEventComponent.get(); }
  // Reads as false until the first edge check has stored a value.
  bool MovableTopFlag() const { return beforeMovableTopFlag.value_or(false); }
  bool MovableBottomFlag() const { return beforeMovableBottomFlag.value_or(false); }
  const engine::tween::Tween& CurrentEasingTween() const { return currentEasingTween; }
  bool IsMovableScrollNow() { return IsMovableScroll(); }
  bool IsDisableDragNow() const { return this->IsDisableDrag; }

  // Editor-set fields.
  engine::Ref<CELLTYPE> cellBase;
  int32_t maxSubCellCount = 1;
  engine::Vector2 paddingCellPosition;
  // Chooses where the current line is aligned: at the start of the view, or in its middle with
  // `Center`.
  ScrollCellReferencePoint cellReferencePoint = ScrollCellReferencePoint::Begin;
  // When true, dragging is switched off while the content fits in the view; when false,
  // `IsDisableDrag` is left untouched.
  bool invalidScrollFitOnTheScreen = true;
  // Margin added on every side of the view when the pool is sized. The default
  // `SetPaddingRectSize` replaces the editor value with one cell step when the cells are created.
  float paddingRectSize = 500;
  // Space before the first and after the last line. `Center` layouts ignore both, since half a
  // view of lead-in takes their place.
  float paddingSizeAtBegin = 0, paddingSizeAtEnd = 0;
  ScrollEasingType easingType = ScrollEasingType::None;
  engine::Ref<Zel_ScrollViewMovableEventBase> movableEventComponent;
  // Slack in content units: the view must be further than this from an edge before it counts as
  // movable that way.
  float movableAdvisabilityThresholdSize = 2;
  engine::Ref<engine::Text> debugCellListLogText;

 protected:
  // ---- hooks ----------------------------------------------------------------------------------
  virtual void SetTheContents(CELLTYPE* cell, int32_t index, const DATATYPE& data) = 0;
  // The result may be shorter than the input; the content size and all data indices follow what is
  // returned.
  virtual std::vector<DATATYPE> SortData(std::vector<DATATYPE> copy) { return copy; }
  // Runs when `dataSortList` is new but the cells are still bound to the previous items.
  virtual void OnSortData() {}
  virtual void OnUpdateContentSize() {}
  virtual void OnReloadCell() {}
  // When a scroll changes the line, this runs before the new number is stored, so use the
  // argument, not `CurrentMainCellNo()`.
  virtual void OnChangeCurrentMainCellNo(int32_t /*currentNo*/) {}
  virtual void OnMovableScrollTop(bool /*isMovable*/) {}
  virtual void OnMovableScrollBottom(bool /*isMovable*/) {}

  virtual void GetCellVisibleRange(int32_t& minDataIndex, int32_t& maxDataIndex) {
    int32_t first =
        cellReferencePoint == ScrollCellReferencePoint::Center ? currentMainCellNo - maxMainCellCount / 2 : currentMainCellNo - 1;
    minDataIndex = first * MaxSubCellCount();
    maxDataIndex = minDataIndex + static_cast<int32_t>(this->cellList.size()) - 1;
  }

  virtual bool InitializeScrollData(DataList dataList) {
    if (!engine::Application::isPlaying()) return false;
    // Has to come first, since `RefreshCellData` does nothing on a view that is not initialized.
    this->Initialize();
    // A null list is treated as an empty one, so `dataOriginalList` stays non-null.
    dataOriginalList = dataList ? std::move(dataList) : std::make_shared<std::vector<DATATYPE>>();
    RefreshCellData();
    SetActiveScrollView(true);
    return true;
  }

  // `Step`, `GetCellPosition` and the line calculations read these caches directly without
  // measuring, so this has to run before them.
  void SetUpCellSize() {
    cachedCellSize = cellBase ? cellBase->Size() : engine::Vector2{};
    cachedCellSizeContainPadding =
        (this->horizontal() || this->vertical()) ? cachedCellSize + paddingCellPosition : cachedCellSize;
  }
  // Distance between the starts of two neighbouring lines, gap included; 0 without a single scroll
  // axis.
  float Step() const {
    return Direction() == ScrollDirection::Horizontal ? cachedCellSizeContainPadding.x
           : Direction() == ScrollDirection::Vertical ? cachedCellSizeContainPadding.y
                                                      : 0.0f;
  }
  engine::Vector2 ViewSize() const {
    engine::Rect r = this->CachedRectTransform()->rect();
    return {r.width, r.height};
  }

  // Measuring, margin and line count run in this order because each uses the result of the one
  // before.
  std::vector<CELLTYPE*> CreateCell() override {
    currentMainCellNo = 0;
    if (!cellBase) throw std::runtime_error("cellBase is null.");
    SetUpCellSize();
    SetPaddingRectSize();
    CalcMaxMainCellCount();
    std::vector<CELLTYPE*> pool;
    int32_t total = maxMainCellCount * MaxSubCellCount();
    for (int32_t i = 0; i < total; ++i) {
      engine::GameObject* g = engine::Instantiate(cellBase->gameObject(), this->content(), false);
      pool.push_back(g->GetComponent<CELLTYPE>());
    }
    // The template is hidden after the loop, so the clones are taken before its active state
    // changes.
    cellBase->SetActiveCell(false);
    this->cellList.clear();
    // `ResetCell` and `GetCellByIndex` walk `cellList`, so it is filled here before the reset.
    for (CELLTYPE* c : pool) this->cellList.emplace_back(c);
    ResetCell();
    return pool;
  }
  virtual void SetPaddingRectSize() {
    if (this->horizontal())
      paddingRectSize = cachedCellSizeContainPadding.x;
    else if (this->vertical())
      paddingRectSize = cachedCellSizeContainPadding.y;
  }
  engine::Vector2 GetTotalRectSize() const {
    engine::Vector2 s = ViewSize();
    if (paddingRectSize > 0) s = s + engine::Vector2{2 * paddingRectSize, 2 * paddingRectSize};
    return s;
  }
  virtual void CalcMaxMainCellCount() {
    float step = Step();
    if (Direction() == ScrollDirection::Invalid) {
      maxMainCellCount = 0;
      return;
    }
    if (step == 0) {
      // An unmeasurable cell would make the pool endless; build none.
      engine::Debug::LogError("[Zel_ScrollViewBaseBase] the cell step is 0: no cells are made");
      maxMainCellCount = 0;
      return;
    }
    engine::Vector2 total = GetTotalRectSize();
    float span = Direction() == ScrollDirection::Horizontal ? total.x : total.y;
    // A view of 600 with a margin of 100 at each end spans 800; at step 100 that is 8 lines, plus
    // 1 because a partly scrolled view touches one line more than an aligned one.
    maxMainCellCount = static_cast<int32_t>(std::ceil(span / step)) + EXTRA_CELL_COUNT + 1;
  }

  virtual engine::Vector2 GetCellPosition(int32_t index, bool isContentSizeMode) {
    int32_t n = MaxSubCellCount();
    float m = isContentSizeMode ? std::ceil(static_cast<float>(index) / static_cast<float>(n)) : static_cast<float>(index / n);
    float k = static_cast<float>(index - (index / n) * n);
    engine::Vector2 step = cachedCellSizeContainPadding;
    engine::Vector2 view = ViewSize();
    bool center = cellReferencePoint == ScrollCellReferencePoint::Center;
    if (this->horizontal()) {
      float x = m * step.x, y = -(k * step.y);
      x += center ? view.x / 2 - cachedCellSize.x / 2 : paddingSizeAtBegin;
      return {x, y};
    }
    if (this->vertical()) {
      float x = k * step.x, y = -(m * step.y);
      y = center ? y - view.y / 2 + cachedCellSize.y / 2 : y - paddingSizeAtBegin;
      return {x, y};
    }
    return {};
  }

  virtual engine::Vector2 CalcContentSize() {
    engine::Vector2 size = ViewSize();
    int32_t c = static_cast<int32_t>(dataSortList.size());
    bool center = cellReferencePoint == ScrollCellReferencePoint::Center;
    if (this->horizontal()) {
      float w = GetCellPosition(c, true).x + (center ? GetCellPosition(0, false).x : paddingSizeAtEnd) - paddingCellPosition.x;
      size.x = std::max(0.0f, w);
    } else if (this->vertical()) {
      float h =
          center ? -GetCellPosition(c, true).y - GetCellPosition(0, false).y : paddingSizeAtEnd - GetCellPosition(c, true).y;
      size.y = std::max(0.0f, h - paddingCellPosition.y);
    }
    return size;
  }

  void UpdateContentSize() {
    // The size is set first because the drag and edge checks below read it back from the content.
    if (this->content()) this->content()->SetSizeDelta(CalcContentSize());
    if (invalidScrollFitOnTheScreen) this->IsDisableDrag = !IsMovableScroll();
    UpdateMovableScroll(true);
    OnUpdateContentSize();
  }
  // Content exactly as long as the view does not count as movable.
  virtual bool IsMovableScroll() {
    if (!this->content()) return false;
    engine::Vector2 c = this->content()->sizeDelta(), v = ViewSize();
    switch (Direction()) {
      case ScrollDirection::Vertical: return c.y > v.y;
      case ScrollDirection::Horizontal: return c.x > v.x;
      default: return false;
    }
  }

  // Turns the content position into a distance from the start that grows as the list scrolls
  // forward, whichever axis is used.
  float CalcCurrentReferencePoint() const {
    engine::Vector2 p = GetScrollPosition();
    if (this->horizontal()) return -p.x;
    if (this->vertical()) return p.y;
    return 0;
  }
  virtual int32_t CalcMainCellNoByContentAncherPoint(float p) {
    float step = std::fabs(Step());
    if (step == 0) return currentMainCellNo;  // not measured yet
    if (cellReferencePoint == ScrollCellReferencePoint::Begin) p -= paddingSizeAtBegin;
    return static_cast<int32_t>(std::nearbyint(p / step));
  }
  void UpdateCurrentMainCellNo() {
    int32_t no = CalcMainCellNoByContentAncherPoint(CalcCurrentReferencePoint());
    if (no != currentMainCellNo) OnChangeCurrentMainCellNo(no);
    currentMainCellNo = no;
  }

  void UpdateCellList() override {
    if (!this->IsInitialized() || this->cellList.empty()) return;
    int32_t mn = 0, mx = 0;
    GetCellVisibleRange(mn, mx);
    ResetAllCellPosition(mn);
  }
  void UpdateScrollBar() override {}
  void OnInitialize() override {}
  // The line number is refreshed first because a snap started in the next step aims at it.
  void OnUpdate() override {
    UpdateCurrentMainCellNo();
    UpdateEasingSetting();
    UpdateMovableScroll(false);
  }

  // The pool-length run of consecutive indices reaches each cell once, so no cell is claimed by
  // two items.
  void ResetAllCellPosition(int32_t start) {
    int32_t count = static_cast<int32_t>(dataSortList.size());
    int32_t n = static_cast<int32_t>(this->cellList.size());
    for (int32_t i = start; i < start + n; ++i) {
      CELLTYPE* cell = GetCellByIndex(i);
      if (!cell) continue;
      if (i < 0 || i >= count) {
        HideCell(cell);
        continue;
      }
      // A cell already showing its item is skipped, so `SetTheContents` runs for cells that change
      // items, not for the whole pool each time.
      if (!cell->IsActiveCell() || cell->Index() != i) UpdateCellObject(cell, i);
    }
  }
  void UpdateCellObject(CELLTYPE* cell, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(dataSortList.size())) {
      HideCell(cell);
      return;
    }
    // Position, index and active state are set before the contents, so `SetTheContents` works on a
    // cell that is already in place and shown.
    cell->CachedRectTransform()->SetAnchoredPosition(GetCellPosition(index, false));
    cell->SetIndex(index);
    cell->SetActiveCell(true);
    SetTheContents(cell, index, dataSortList[static_cast<size_t>(index)]);
    cell->OnUpdateCell();
  }
  void HideCell(CELLTYPE* cell) {
    // Brings back a cell that was moved under another parent while it was in use.
    if (cell->transform()->parent() != this->content()) cell->transform()->SetParent(this->content(), true);
    cell->CachedRectTransform()->SetAnchoredPosition(GetCellPosition(0, false));
    cell->SetActiveCell(false);
    // No valid data index equals -1, so the cell is fully bound again at its next use.
    cell->SetIndex(-1);
  }
  void ResetCell() {
    for (auto& c : this->cellList)
      if (c) HideCell(c.get());
  }
  virtual void ReloadCell() {
    UpdateCurrentMainCellNo();
    int32_t mn = 0, mx = 0;
    GetCellVisibleRange(mn, mx);
    // Hiding the cells first forces a rebind; otherwise a cell whose index is unchanged would be
    // skipped and keep showing old data.
    ResetCell();
    ResetAllCellPosition(mn);
    SetActiveScrollView(true);
    OnReloadCell();
  }

  void UpdateContentPosition(engine::Vector2 position) {
    if (this->horizontal() && !this->vertical())
      position.y = 0;
    else if (this->vertical() && !this->horizontal())
      position.x = 0;
    else if (!this->horizontal() && !this->vertical())
      position = {};
    else
      position.y = 0;  // both flags: laid out horizontally
    // A running snap or leftover scroll movement would overwrite the new position, so both are
    // stopped before it is set.
    StopEasing();
    this->StopMovement();
    this->SetContentAnchoredPosition(position);
    UpdateScrollBar();
  }

  // Keeps the far end of the content at or beyond the far edge of the view: content 1000, view
  // 300, target 900 gives 700. The limits against 0 come last on purpose: content of 200 in the
  // same view would first give -100 and ends at 0, the start.
  engine::Vector2 ClampContentPosition(engine::Vector2 target) const {
    engine::Vector2 c = this->content() ? this->content()->sizeDelta() : engine::Vector2{}, v = ViewSize();
    if (Direction() == ScrollDirection::Vertical && c.y - target.y < v.y) target.y = c.y - v.y;
    if (Direction() == ScrollDirection::Horizontal && target.x + c.x < v.x) target.x = v.x - c.x;
    target.x = std::min(target.x, 0.0f);
    target.y = std::max(target.y, 0.0f);
    return target;
  }

  // Number of lines the data fills, rounded up: 7 items at 3 per line give (7 + 2) / 3 = 3.
  int32_t CalcMaxEnableMainCellCount() {
    int32_t count = static_cast<int32_t>(dataSortList.size());
    if (maxSubCellCount < 1) return count;
    return (count + MaxSubCellCount() - 1) / MaxSubCellCount();
  }
  int32_t CalcMaxEnableMainCellNo() { return CalcMaxEnableMainCellCount() - 1; }

  virtual engine::Vector2 GetFitPositionFromMainCellNo(int32_t no) {
    no = std::max(0, std::min(no, CalcMaxEnableMainCellNo()));
    bool center = cellReferencePoint == ScrollCellReferencePoint::Center;
    if (this->horizontal())
      return {center ? -(no * cachedCellSizeContainPadding.x) : -GetCellPosition(no * MaxSubCellCount(), false).x, 0};
    if (this->vertical())
      return {0, center ? no * cachedCellSizeContainPadding.y : -GetCellPosition(no * MaxSubCellCount(), false).y};
    return {};
  }
  // Tells whether all lines fit in the view, counting the gap after the last line but not the end
  // paddings.
  virtual bool IsEnableCellInDisplay() {
    engine::Vector2 v = ViewSize();
    float len = this->horizontal() ? v.x : this->vertical() ? v.y : 0;
    return len >= Step() * static_cast<float>(CalcMaxEnableMainCellCount());
  }
  const DATATYPE* GetDataByIndex(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(dataSortList.size())) return nullptr;
    return &dataSortList[static_cast<size_t>(index)];
  }

  // ---- pointer hooks with snapping ------------------------------------------------------------
  void OnPointerDownCore(engine::PointerEventData& e) override {
    if (!this->IsInitialized()) return;
    Base::OnPointerDownCore(e);
    InitEasingSetting();
    // Pressing takes hold of the content, so a running snap is cancelled along with the pending
    // one.
    if (easingType != ScrollEasingType::None) StopEasing();
  }
  void OnPointerUpCore(engine::PointerEventData& e) override {
    if (!this->IsInitialized()) return;
    Base::OnPointerUpCore(e);
    // Clears the old snap state before the chosen mode is armed below; the reverse order would
    // disarm it again.
    InitEasingSetting();
    UpdateCurrentMainCellNo();
    if (easingType == ScrollEasingType::Speed) {
      easingSpeedSetting.isEasingSpeedCalc = true;
      SetUpEasingSpeedPreviousPoint();
    } else if (easingType == ScrollEasingType::Time) {
      easingTimeSetting.isEasingBook = true;
    }
  }

  void InitEasingSetting() {
    if (easingType == ScrollEasingType::Speed) {
      easingSpeedSetting.easingPreviousPoint = 0;
      easingSpeedSetting.easingPreviousTime = engine::Time::time();
      easingSpeedSetting.isEasingSpeedCalc = false;
    } else if (easingType == ScrollEasingType::Time) {
      easingTimeSetting.easingTempTime = 0;
      easingTimeSetting.isEasingBook = false;
    }
  }
  // Returns the signed content position, unlike `CalcCurrentReferencePoint`; the sign does not
  // matter to the speed, which is taken as an absolute value.
  float AxisPosition(float fallback) const {
    engine::Vector2 p = GetScrollPosition();
    if (this->horizontal()) return p.x;
    if (this->vertical()) return p.y;
    return fallback;
  }
  void SetUpEasingSpeedPreviousPoint() {
    easingSpeedSetting.easingPreviousPoint = AxisPosition(easingSpeedSetting.easingPreviousPoint);
    easingSpeedSetting.easingPreviousTime = engine::Time::time();
  }
  void UpdateEasingSetting() {
    if (easingType == ScrollEasingType::Time && easingTimeSetting.isEasingBook) {
      easingTimeSetting.easingTempTime += engine::Time::deltaTime();
      // `StartEasing` clears `isEasingBook`, so one release starts one snap.
      if (easingTimeSetting.easingTempTime > easingTimeSetting.easingStartTime) StartEasingFitToMainCellNo(currentMainCellNo);
    } else if (easingType == ScrollEasingType::Speed && easingSpeedSetting.isEasingSpeedCalc &&
               engine::Time::time() != easingSpeedSetting.easingPreviousTime) {
      float pos = AxisPosition(0);
      // With the default limit of 33, moving 5 units in 0.1 s is 50, so a new sample is taken; 2
      // units in 0.1 s is 20, and the snap starts. The time comparison above avoids dividing by
      // zero in the frame of the sample itself.
      float speed = std::fabs((pos - easingSpeedSetting.easingPreviousPoint) /
                              (engine::Time::time() - easingSpeedSetting.easingPreviousTime));
      if (speed < easingSpeedSetting.easingStartSpeed)
        StartEasingFitToMainCellNo(currentMainCellNo);
      else
        SetUpEasingSpeedPreviousPoint();
    }
  }
  // Disarms the pending snap without clearing `easingTempTime`; `InitEasingSetting` zeroes that on
  // press and release.
  void ResetEasingState() {
    if (easingType == ScrollEasingType::Speed) {
      easingSpeedSetting.easingPreviousPoint = 0;
      easingSpeedSetting.easingPreviousTime = engine::Time::time();
      easingSpeedSetting.isEasingSpeedCalc = false;
    } else if (easingType == ScrollEasingType::Time) {
      easingTimeSetting.isEasingBook = false;
    }
  }
  void StartEasing(engine::Vector2 target) {
    ResetEasingState();
    // Leftover scroll movement is stopped so that the tween alone drives the content.
    this->StopMovement();
    float from = 0, to = 0;
    if (Direction() == ScrollDirection::Vertical) {
      from = GetScrollPosition().y;
      to = target.y;
    } else if (Direction() == ScrollDirection::Horizontal) {
      from = GetScrollPosition().x;
      to = target.x;
    }
    // A snap still running would keep driving the content with no handle left to stop it.
    if (currentEasingTween) currentEasingTween.Kill(false);
    // The callback tests this handle, since the tween may still fire once the view is gone.
    engine::Ref<Zel_ScrollViewBaseBase> self(this);
    currentEasingTween = engine::tween::FromTo(
                             from, to,
                             [self](float v) {
                               if (!self) return;
                               if (self->horizontal())
                                 self->SetContentAnchoredPosition({v, 0});
                               else if (self->vertical())
                                 self->SetContentAnchoredPosition({0, v});
                               else
                                 self->SetContentAnchoredPosition({0, 0});
                             },
                             0.3f)
                             .SetTarget(static_cast<const engine::Object*>(this));
  }
  void StopEasing() {
    ResetEasingState();
    if (currentEasingTween) currentEasingTween.Kill(false);
    currentEasingTween = {};
  }

  // With `isRecalculation` the remembered flags are forgotten, so both edges are reported even if
  // unchanged; otherwise a report is made when a flag differs from the last one.
  void UpdateMovableScroll(bool isRecalculation) {
    if (isRecalculation) {
      beforeMovableTopFlag.reset();
      beforeMovableBottomFlag.reset();
    }
    const float t = movableAdvisabilityThresholdSize;
    engine::Vector2 cur = GetScrollPosition();
    // The real end of the scroll range. With content 1000, view 300 and threshold 2, it is 700: at
    // 699 the top is movable and the bottom is not. If the content fits it is 0, and both flags
    // come out false even while the content is pulled past an edge.
    engine::Vector2 mx = ClampContentPosition(GetMaxScrollPosition());
    bool top = false, bottom = false;
    if (Direction() == ScrollDirection::Vertical) {
      top = std::min(cur.y, mx.y) > t;
      bottom = std::max(cur.y, 0.0f) < mx.y - t;
    } else if (Direction() == ScrollDirection::Horizontal) {
      top = std::max(cur.x, mx.x) < -t;
      bottom = std::min(cur.x, 0.0f) > mx.x + t;
    }
    if (!beforeMovableTopFlag || *beforeMovableTopFlag != top) {
      // The hook runs before the event, and the flag is stored after both, so listeners should use
      // the value passed to them instead of `MovableTopFlag()`.
      OnMovableScrollTop(top);
      if (movableEventComponent) movableEventComponent->onMovableTop.Invoke(top);
      beforeMovableTopFlag = top;
    }
    if (!beforeMovableBottomFlag || *beforeMovableBottomFlag != bottom) {
      OnMovableScrollBottom(bottom);
      if (movableEventComponent) movableEventComponent->onMovableBottom.Invoke(bottom);
      beforeMovableBottomFlag = bottom;
    }
  }

  engine::tween::Tween currentEasingTween;
  int32_t maxMainCellCount = 0;
  EasingSpeedSettingContainer easingSpeedSetting;
  EasingTimeSettingContainer easingTimeSetting;
  // Zero until `SetUpCellSize` has run; the second one includes the gap and is the step between
  // cells on both axes.
  engine::Vector2 cachedCellSize, cachedCellSizeContainPadding;
  // Line nearest the reference point; it can lie outside the data while the content is pulled past
  // an end.
  int32_t currentMainCellNo = 0;
  // Shared with the caller and not modified here.
  DataList dataOriginalList = std::make_shared<std::vector<DATATYPE>>();
  // Data indices used by cells and lookups refer to this sorted copy, not to the caller's order.
  std::vector<DATATYPE> dataSortList;
  // An empty value means nothing has been reported since the last recalculation.
  std::optional<bool> beforeMovableTopFlag, beforeMovableBottomFlag;
};

// Adds nothing to its base and stays abstract until a derived view defines `SetTheContents`.
template <class CELLTYPE, class DATATYPE>
class Zel_ScrollViewBase : public Zel_ScrollViewBaseBase<CELLTYPE, DATATYPE> {
 public:
  using Zel_ScrollViewBaseBase<CELLTYPE, DATATYPE>::Zel_ScrollViewBaseBase;
};

}  // namespace Zel::UI::ScrollView
