/*
 * Everything is derived from one list of offsets and lengths that runs parallel to the sorted
 * data. CalcContentSize and ReloadCell rebuild it by measuring each item through the subclass, and
 * the position, fit and current-line methods then only read it. Sorting empties it, so between a
 * sort and the next rebuild every lookup yields zeros. A subclass supplies the shortest and
 * longest length, the measurement and the filling of a cell.
 */
#pragma once
// The list view for cells of different lengths along the scroll axis: each item's length is
// measured on the prototype once per refresh, the running offsets are kept in a list, and
// positions, content size, the current line and fit positions come from that list. One cell
// per line.
#include <vector>

#include "client/ui/framework/scroll/zel_scroll_view_base.h"

namespace Zel::UI::ScrollView {

// One item's start and length along the scroll axis. The start includes the spacings before it but
// not the begin margin, which GetCellPosition adds. Lengths 100, 60, 80 with spacing 10 give {0,
// 100}, {110, 60}, {180, 80}.
struct CellSizeData {
  float currentPos = 0;
  float size = 0;
  static constexpr CellSizeData Empty() { return {0, 0}; }
};

class Zel_VariableSizeScrollViewCell : public Zel_ScrollViewCellBase {
 public:
  using Zel_ScrollViewCellBase::Zel_ScrollViewCellBase;
  void SetSize(engine::Vector2 s) { CachedRectTransform()->SetSizeDelta(s); }
};

template <class CELLTYPE, class DATATYPE>
class Zel_VariableSizeScrollViewBase : public Zel_ScrollViewBaseBase<CELLTYPE, DATATYPE> {
  using Base = Zel_ScrollViewBaseBase<CELLTYPE, DATATYPE>;

 public:
  using Base::Base;
  // Fixed at one regardless of the maxSubCellCount setting, which is why the methods below use
  // line number and item index interchangeably.
  int32_t MaxSubCellCount() override { return 1; }
  const std::vector<CellSizeData>& CellSizeList() const { return cellSizeList; }

 protected:
  // Both a lower bound applied to each measured length and the divisor for the pool size. At 0 or
  // less no cells are made.
  virtual float GetMinCellSize() = 0;
  // Sets only paddingRectSize. Measured lengths are not cut to it.
  virtual float GetMaxCellSize() = 0;
  // Called for every item on each rebuild, also for those far outside the view, so its cost grows
  // with the data. The index is the position in the sorted list.
  virtual float GetPrototypeCellSize(CELLTYPE* prototypeCell, int32_t index, const DATATYPE& data) = 0;
  virtual void SetTheContents(CELLTYPE* cell, int32_t index, float cellSize, const DATATYPE& data) = 0;

  // Resizes the cell before handing it to the subclass, because a recycled cell still has the
  // length of its previous item. The other axis keeps the prototype's size.
  void SetTheContents(CELLTYPE* cell, int32_t index, const DATATYPE& data) final {
    float size = GetCellSizeDataByIndex(index).size;
    engine::Vector2 s = this->cellBase ? this->cellBase->Size() : engine::Vector2{};
    if (this->Direction() == ScrollDirection::Vertical)
      s.y = size;
    else if (this->Direction() == ScrollDirection::Horizontal)
      s.x = size;
    cell->CachedRectTransform()->SetSizeDelta(s);
    SetTheContents(cell, index, size, data);
  }

  float GetPaddingCellSize() const {
    switch (this->Direction()) {
      case ScrollDirection::Vertical: return this->paddingCellPosition.y;
      case ScrollDirection::Horizontal: return this->paddingCellPosition.x;
      default: return 0;
    }
  }
  // An index outside the list gives zeros instead of failing; CalcContentSize uses this when it
  // asks for item -1 of an empty list.
  CellSizeData GetCellSizeDataByIndex(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(cellSizeList.size())) return CellSizeData::Empty();
    return cellSizeList[static_cast<size_t>(index)];
  }
  void UpdateCellSizeList() {
    cellSizeList.clear();
    float sum = 0;
    for (size_t i = 0; i < this->dataSortList.size(); ++i) {
      // A measured 40 with a minimum of 60 is stored as 60, and the items after it start from that
      // raised length.
      float size =
          std::max(GetPrototypeCellSize(this->cellBase.get(), static_cast<int32_t>(i), this->dataSortList[i]), GetMinCellSize());
      cellSizeList.push_back({sum, size});
      sum += size + GetPaddingCellSize();
    }
  }

  // Offsets depend on the order of the items, so the old ones are dropped here.
  void OnSortData() override { cellSizeList.clear(); }
  void SetPaddingRectSize() override { this->paddingRectSize = GetMaxCellSize(); }
  void CalcMaxMainCellCount() override {
    float minSize = GetMinCellSize();
    // Leaves before the division below. An invalid direction is passed over quietly, a missing
    // minimum is logged.
    if (this->Direction() == ScrollDirection::Invalid || minSize <= 0) {
      if (minSize <= 0)
        engine::Debug::LogError("[Zel_VariableSizeScrollViewBase] the shortest cell length is 0: no cells are made");
      this->maxMainCellCount = 0;
      return;
    }
    engine::Vector2 total = this->GetTotalRectSize();
    float span = this->Direction() == ScrollDirection::Horizontal ? total.x : total.y;
    // Assumes that all visible items have the shortest length and ignores spacing, so the pool
    // suffices for any mix. A span of 1000 with minimum 60 gives 17 lines before the extra ones.
    this->maxMainCellCount = static_cast<int32_t>(std::ceil(span / minSize)) + Base::EXTRA_CELL_COUNT + 1;
  }
  // Downward is negative y, so offset 110 with a begin margin of 50 gives -160. Centred, the
  // margin is half the view, which puts an item's start, not its middle, on the centre line. The
  // flag is ignored.
  engine::Vector2 GetCellPosition(int32_t index, bool) override {
    float p = GetCellSizeDataByIndex(index).currentPos;
    bool center = this->cellReferencePoint == ScrollCellReferencePoint::Center;
    engine::Vector2 view = this->CachedRectTransform()->sizeDelta();
    if (this->horizontal()) return {p + (center ? view.x / 2 : this->paddingSizeAtBegin), 0};
    if (this->vertical()) return {0, -p - (center ? view.y / 2 : this->paddingSizeAtBegin)};
    return {};
  }
  engine::Vector2 CalcContentSize() override {
    // Has to come first: the last item's length and GetCellPosition below read the rebuilt list.
    UpdateCellSizeList();
    engine::Vector2 size = this->CachedRectTransform()->sizeDelta();
    int32_t count = static_cast<int32_t>(cellSizeList.size());
    float last = count > 0 ? cellSizeList.back().size : 0;
    bool center = this->cellReferencePoint == ScrollCellReferencePoint::Center;
    if (center) {
      // The centring margin at both ends, the lengths, and one spacing between neighbours.
      float lengths = count > 0 ? cellSizeList.back().currentPos + last : 0;
      if (this->horizontal())
        size.x = this->CachedRectTransform()->sizeDelta().x + lengths;
      else if (this->vertical())
        size.y = this->CachedRectTransform()->sizeDelta().y + lengths;
    } else if (this->horizontal()) {
      size.x = this->paddingSizeAtEnd + last + GetCellPosition(count - 1, false).x;
      if (count == 0) size.x = this->paddingSizeAtBegin + this->paddingSizeAtEnd;
    } else if (this->vertical()) {
      // The position is negative and already contains the begin margin, so subtracting it adds
      // margin and offset.
      size.y = this->paddingSizeAtEnd + last - GetCellPosition(count - 1, false).y;
      if (count == 0) size.y = this->paddingSizeAtBegin + this->paddingSizeAtEnd;
    }
    size.x = std::max(size.x, 0.0f);
    size.y = std::max(size.y, 0.0f);
    return size;
  }
  // Returns the first item whose middle is at or beyond p, so the current line changes at an
  // item's middle. For {0, 100}, {110, 60}, {180, 80}, 140 gives 1 and 141 gives 2. Past the last
  // middle the result is the item count, one above the last index.
  int32_t CalcMainCellNoByContentAncherPoint(float p) override {
    if (this->cellReferencePoint == ScrollCellReferencePoint::Begin) p -= this->paddingSizeAtBegin;
    for (size_t i = 0; i < cellSizeList.size(); ++i)
      if (cellSizeList[i].currentPos + cellSizeList[i].size / 2 >= p) return static_cast<int32_t>(i);
    return static_cast<int32_t>(cellSizeList.size());
  }
  // The inverse of GetCellPosition: how far the content moves to bring the item's start to the
  // reference point. Centred, the half-view margin cancels out and the bare offset remains. On an
  // empty list the number becomes 0 and the lookup gives zeros.
  engine::Vector2 GetFitPositionFromMainCellNo(int32_t no) override {
    int32_t count = static_cast<int32_t>(cellSizeList.size());
    no = std::max(0, std::min(no, count - 1));
    float c = GetCellSizeDataByIndex(no).currentPos;
    bool center = this->cellReferencePoint == ScrollCellReferencePoint::Center;
    if (this->horizontal()) return {center ? -c : -GetCellPosition(no, false).x, 0};
    if (this->vertical()) return {0, center ? c : -GetCellPosition(no, false).y};
    return {};
  }
  void ReloadCell() override {
    // Measured before the base class reloads, since binding a cell reads its length from the list.
    UpdateCellSizeList();
    Base::ReloadCell();
  }
  bool IsEnableCellInDisplay() override { return false; }

  std::vector<CellSizeData> cellSizeList;
};

template <class CELLTYPE, class DATATYPE>
class Zel_VariableSizeScrollView : public Zel_VariableSizeScrollViewBase<CELLTYPE, DATATYPE> {
 public:
  using Zel_VariableSizeScrollViewBase<CELLTYPE, DATATYPE>::Zel_VariableSizeScrollViewBase;
};

}  // namespace Zel::UI::ScrollView
