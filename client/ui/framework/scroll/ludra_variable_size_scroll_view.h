#pragma once
// The game's list of cells whose length depends on their data: the framework's variable-size
// list with the same common game-list part beside it as the fixed-size list. Concrete lists give
// the shortest, longest and per-item lengths (all 0 here, which builds no cells).
#include <memory>
#include <vector>

#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/scroll/zel_variable_size_scroll_view.h"

namespace Ludra::ScrollView {

template <class DATA>
class LudraVariableSizeScrollViewCell
    : public LudraScrollViewCellBase<Zel::UI::ScrollView::Zel_VariableSizeScrollViewCell, DATA> {};

template <class CELL, class DATA>
class LudraVariableSizeScrollView
    : public LudraScrollViewHost<Zel::UI::ScrollView::Zel_VariableSizeScrollView<CELL, DATA>, CELL, DATA> {
  using Base = LudraScrollViewHost<Zel::UI::ScrollView::Zel_VariableSizeScrollView<CELL, DATA>, CELL, DATA>;

 public:
  using DataList = typename Base::DataList;
  using Base::Activate;  // the host's own overloads stay callable beside the ones below

  float GetMinCellSize() override { return 0; }
  float GetMaxCellSize() override { return 0; }
  float GetPrototypeCellSize(CELL*, int32_t, const DATA&) override { return 0; }

  virtual void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
    this->BindTaps();
    Base::Activate(std::move(list), currentNoGroup, isEndFit);
    this->ActivateCommon(isFirst, true);
  }
  // At a scroll position the show animation never starts from scratch.
  void Activate(DataList list, engine::Vector2 targetPosition, bool isEndFit) override {
    this->BindTaps();
    Base::Activate(std::move(list), targetPosition, isEndFit);
    this->ActivateCommon(false, false);
  }

 protected:
  // The framework has already given the cell its length; the cell gets only the data.
  void SetTheContents(CELL* cell, int32_t index, float /*cellSize*/, const DATA& data) override {
    this->FillThroughCommon(cell, index, data);
  }
};

}  // namespace Ludra::ScrollView
