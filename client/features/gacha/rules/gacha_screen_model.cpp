/*
 * Keeps the shown index and its kind together: the two wrapping steps and the checked jump all end
 * in SetGachaTableIndex, which takes the kind from the list.
 */
#include "client/features/gacha/rules/gacha_screen_model.h"

namespace Ludra {

std::shared_ptr<const GachaInfoModel> GachaScreenModel::CurrentGachaInfoModel() const {
  const int32_t i = index_.Value();
  if (i < 0 || static_cast<size_t>(i) >= Count()) return nullptr;
  return (*list_)[static_cast<size_t>(i)];
}

void GachaScreenModel::SetGachaTableIndex(int32_t index) {
  index_.SetValue(index);
  // An index outside the list, or a null entry there, leaves the kind as it was.
  if (index >= 0 && static_cast<size_t>(index) < Count() && (*list_)[static_cast<size_t>(index)])
    viewType_ = (*list_)[static_cast<size_t>(index)]->Type();
}

void GachaScreenModel::IncreaseGachaTableIndex() {
  const auto n = static_cast<int32_t>(Count());
  if (n == 0) return;
  const int32_t next = index_.Value() + 1;
  // With three gachas, index 2 gives next 3 and wraps to 0; the starting -1 gives 0, the first
  // gacha.
  SetGachaTableIndex(next >= n ? 0 : next);
}

void GachaScreenModel::DecreaseGachaTableIndex() {
  const auto n = static_cast<int32_t>(Count());
  if (n == 0) return;
  const int32_t prev = index_.Value() - 1;
  // With three gachas, index 0 gives prev -1 and the starting -1 gives -2; both land on 2.
  SetGachaTableIndex(prev < 0 ? n - 1 : prev);
}

void GachaScreenModel::UpdateGachaTableIndex(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= Count() || index == index_.Value()) return;
  SetGachaTableIndex(index);
}

}  // namespace Ludra
