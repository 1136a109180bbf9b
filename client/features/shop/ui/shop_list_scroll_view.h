#pragma once
// What the shop's recycling lists add to their framework list: activation with the whole list
// from the first cell, and the cells showing an entry in list order.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "client/ui/framework/scroll/ludra_scroll_view.h"

namespace Ludra {

template <class BASE, class CELL, class DATA>
class ShopListScrollViewOf : public BASE {
 public:
  using BASE::Activate;
  void Activate(std::vector<DATA> list) { BASE::Activate(std::make_shared<std::vector<DATA>>(std::move(list)), 0, false, false); }
  std::vector<CELL*> ShownCells() const {
    std::vector<CELL*> cells;
    for (CELL* c : this->CellList())
      if (c && c->IsActiveCell() && c->Index() >= 0) cells.push_back(c);
    std::sort(cells.begin(), cells.end(), [](CELL* a, CELL* b) { return a->Index() < b->Index(); });
    return cells;
  }
};

template <class CELL, class DATA>
using ShopListScrollView = ShopListScrollViewOf<ScrollView::LudraScrollView<CELL, DATA>, CELL, DATA>;

}  // namespace Ludra
