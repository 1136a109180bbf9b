#pragma once
// A position-fit list of variable-size cells in which every cell, the last one included, can be
// brought to the top edge of the view: one invisible empty cell after the real data fills the
// rest of the view below the last real cell. Cells can be prepared a few per frame before the
// list is first shown.
#include <memory>
#include <type_traits>
#include <vector>

#include "client/ui/framework/scroll/ludra_position_fit_scroll_view.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/steps.h"

namespace Ludra::ScrollView {

// The base of every data type of a ceiling-fit list; true only for the trailing empty entry.
struct CeilingFitCellData {
  bool IsEmptyCellData() const { return _isEmptyCellData; }
  void SetIsEmptyCellData(bool v) { _isEmptyCellData = v; }

 private:
  bool _isEmptyCellData = false;
};

template <class DATA>
class LudraCeilingFitScrollViewCell : public LudraVariableSizeScrollViewCell<DATA> {
 public:
  // A concrete cell builds its heavy parts here, ahead of the first showing.
  virtual void PreCreateCell() {}
  void SetVisible(bool isVisible) {
    CanvasGroupUtility::SetCanvasGroupAlphaActive(this->CanvasGroup.get(), isVisible);
    if (this->CanvasGroup) this->CanvasGroup->SetInteractable(isVisible);
    this->SetIsCellShowAnimation(isVisible);
  }
};

template <class CELL, class DATA>
class LudraCeilingFitScrollView : public LudraPositionFitVariableScrollView<CELL, DATA> {
  static_assert(std::is_base_of_v<CeilingFitCellData, DATA> && std::is_default_constructible_v<DATA>,
                "a ceiling-fit list's data derives from CeilingFitCellData and is made without arguments");
  using Base = LudraPositionFitVariableScrollView<CELL, DATA>;

 public:
  using DataList = typename Base::DataList;
  static constexpr int32_t InstantiateMaxCountInOneFrame = 2;

  // The length of one real cell along the scroll axis.
  virtual float ShowCellSize() const = 0;
  // A list that prepares its cells ahead (`PreCreateCellEnumerator`) shows nothing before.
  virtual bool IsPreCreateCellList() const { return false; }
  bool IsPreCreated() const { return _isPreCreated; }

  float GetMinCellSize() override { return ShowCellSize(); }
  float GetMaxCellSize() override { return CalcEmptyCellSize(); }
  float GetPrototypeCellSize(CELL*, int32_t, const DATA& data) override {
    return data.IsEmptyCellData() ? CalcEmptyCellSize() : ShowCellSize();
  }
  // The empty entry is never a snap target.
  int32_t GetLastCellNo() override { return static_cast<int32_t>(this->DataSortList().size()) - 2; }
  float GetContentFitPositionPadding() override {
    LudraScrollViewCommon* common = this->ScrollViewCommon();
    return common && common->UseSoftClip() ? common->SoftClipSoftness() : 0;
  }
  float CalcEmptyCellSize() {
    float height = this->CachedRectTransform()->rect().height;
    return height - (ShowCellSize() + this->paddingCellPosition.y) - this->paddingSizeAtBegin - this->paddingSizeAtEnd;
  }

  // The caller's entries followed by one empty entry; the caller's list is not changed.
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override {
    Base::Activate(WithEmptyEntry(list), currentNoGroup, isEndFit, isFirst);
  }
  using Base::Activate;

  // Makes the cells for `list` and prepares them, the first alone and then at most
  // `InstantiateMaxCountInOneFrame` a frame.
  engine::Steps PreCreateCellEnumerator(DataList list) {
    if (!this->InitializeScrollData(std::move(list))) co_return;
    std::vector<CELL*> cells = this->CellList();
    for (size_t i = 0; i < cells.size(); ++i) {
      if (cells[i]) cells[i]->PreCreateCell();
      if (i % InstantiateMaxCountInOneFrame == 0) co_yield engine::NextFrame{};
    }
    _isPreCreated = true;
  }

 protected:
  void SetTheContents(CELL* cell, int32_t index, float cellSize, const DATA& data) override {
    if (IsPreCreateCellList() && !_isPreCreated) return;
    cell->SetVisible(!data.IsEmptyCellData());
    if (!data.IsEmptyCellData()) Base::SetTheContents(cell, index, cellSize, data);
  }

 private:
  static DataList WithEmptyEntry(const DataList& list) {
    if (!list) return nullptr;
    auto out = std::make_shared<std::vector<DATA>>(*list);
    DATA empty;
    empty.SetIsEmptyCellData(true);
    out->push_back(std::move(empty));
    return out;
  }

  bool _isPreCreated = false;
};

}  // namespace Ludra::ScrollView
