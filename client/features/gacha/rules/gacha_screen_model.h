#pragma once
// The gacha screen's model: the gachas of the screen in server order, the one shown (by index,
// reactive) and its kind, and what the opener may fill before the screen initialises (a series to
// preselect, a kind, a list already fetched). A new model is made each time the screen is built.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/screens/screen_presenter_base.h"
#include "client/screens/common/gacha/gacha_models.h"
#include "engine/rx/rx.h"

namespace Ludra {

class GachaScreenModel : public ScreenModelBase {
 public:
  using GachaList = std::vector<std::shared_ptr<const GachaInfoModel>>;

  // 0 matches no kind until a kind is preselected or an index is chosen.
  GachaTypes::ViewType CurrentGachaViewType() const { return viewType_; }
  void SetViewType(GachaTypes::ViewType v) { viewType_ = v; }

  // Notifies only when the value changes; -1 before any gacha is chosen.
  engine::rx::ReadOnlyReactiveProperty<int32_t> CurrentGachaTableIndex() const { return index_.AsReadOnly(); }

  const std::optional<GachaList>& GachaInfoModelList() const { return list_; }
  void SetGachaInfoModelList(GachaList list) { list_ = std::move(list); }
  // The gacha at the index; null while none is chosen.
  std::shared_ptr<const GachaInfoModel> CurrentGachaInfoModel() const;

  int32_t GachaSeriesId() const { return seriesId_; }
  void SetGachaSeriesId(int32_t v) { seriesId_ = v; }

  const std::optional<Ludra::ResponseGachaList>& ResponseGachaList() const { return response_; }
  void SetGachaListResponse(Ludra::ResponseGachaList response) { response_ = std::move(response); }

  // Each change of index also takes the kind of the gacha there. On an empty list nothing changes.
  void SetGachaTableIndex(int32_t index);
  // Forward with wrap to the first.
  void IncreaseGachaTableIndex();
  // Backward with wrap to the last.
  void DecreaseGachaTableIndex();
  // Only an index in range that differs from the current one.
  void UpdateGachaTableIndex(int32_t index);

 private:
  size_t Count() const { return list_ ? list_->size() : 0; }

  GachaTypes::ViewType viewType_ = static_cast<GachaTypes::ViewType>(0);
  engine::rx::ReactiveProperty<int32_t> index_{-1};
  std::optional<GachaList> list_;
  int32_t seriesId_ = 0;
  std::optional<Ludra::ResponseGachaList> response_;
};

}  // namespace Ludra
