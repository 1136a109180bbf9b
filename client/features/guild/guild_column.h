#pragma once
// The guild lists' column of cells: the old cells go, then one clone of the template per row,
// each `step` below the previous, set up by `setup` (cell, row).
#include <vector>

#include "engine/object.h"
#include "engine/resources.h"
#include "engine/transform.h"

namespace Ludra {

template <class Cell, class Rows, class Setup>
void GuildFillColumn(std::vector<engine::Ref<Cell>>& cells, engine::Transform* root, Cell* cellTemplate, float step,
                     const Rows& rows, Setup setup) {
  for (auto& c : cells)
    if (c) engine::Object::Destroy(c->gameObject());
  cells.clear();
  if (!root || !cellTemplate) return;
  for (const auto& row : rows) {
    engine::GameObject* g = engine::Instantiate(cellTemplate->gameObject(), root);
    g->SetActive(true);
    g->rectTransform()->SetAnchoredPosition({0, -step * static_cast<float>(cells.size())});
    auto* cell = g->template GetComponent<Cell>();
    cells.emplace_back(cell);
    setup(cell, row);
  }
}

}  // namespace Ludra
