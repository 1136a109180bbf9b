#pragma once
// What the raid and marathon ranking cells share: the place, name, level and point texts, the
// frame (embossed for the player's own entry), the top place icon, the leader unit's and the
// title's icons (made under their roots once, when the cell wakes) and the player button, which
// asks the server for the player and opens the player information popup.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/data/user/item_models.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

// One entry as a cell shows it.
struct EventRankingEntry {
  int32_t Ranking = 0;
  std::string RankingText, LevelText, NameText, PointText;
  std::string PlayerCode;
  int32_t LeaderUnitId = 0, LeaderUnitLevel = 0, AchievementId = 0;
  bool IsOwn = false;
};

class EventRankingCellParts {
 public:
  engine::Ref<engine::Text> _rankingText, _levelText, _nameText, _pointText;
  engine::Ref<LudraImageCustom> _frameImage, _topIcon;
  engine::Ref<LudraButton> _playerButton;
  engine::Ref<engine::Transform> _characterIconRoot, _achievementIconRoot;
  engine::Ref<CharacterIcon> CharacterIconRef;
  engine::Ref<AchievementIcon> AchievementIconRef;

  // The first, second or third place sprite; empty for every other place.
  static std::string TopSprite(int32_t ranking);
  // The player's own code, empty before any login.
  static std::string OwnPlayerCode();
  // The player button's request: the player's record, then the information popup.
  static void RequestPlayer(engine::MonoBehaviour* host, const std::string& playerCode);
  // The parts of a cell template under `cell` (the frame on the cell itself).
  void BuildParts(engine::GameObject* cell);

 protected:
  void RemapParts(const engine::CloneMap& map);
  void MakeIcons();
  void ShowEntry(const EventRankingEntry& entry, engine::MonoBehaviour* host);
};

// The reward icons of a recycled reward cell: the row shown before loses its icons, then the icon
// factory makes one per item, in order, side by side under `root` (level shown). An icon of a type
// with a detail view opens the unit or equipment detail on a long press; the others take no input.
// Without a factory or a root the cell shows its texts alone.
struct EventRewardIcons {
  static void Replace(const std::shared_ptr<const ItemIconLoaderScriptableObject>& loader, engine::Transform* root,
                      const std::vector<RewardInfoModel>& items, std::vector<engine::Ref<IconBase>>& icons);
  // One item's icon under `root`, long press as above; none without a factory, a root or a kind.
  static IconBase* Make(const std::shared_ptr<const ItemIconLoaderScriptableObject>& loader, engine::Transform* root,
                        const RewardInfoModel& item);
  // Destroys the icons a cell made and forgets them.
  static void Drop(std::vector<engine::Ref<IconBase>>& icons);
  // A popup template's icon factory over its own icon templates, kept inactive under `popupRoot`.
  static std::shared_ptr<const ItemIconLoaderScriptableObject> Factory(engine::Transform* popupRoot);
  // A medal event's medal beside a row: `size` square, the medal's exchange item image; hidden for
  // a point event (medal 0).
  static void ShowMedal(LudraImageCustom* medal, int32_t medalId, float size);
};

// One reward of a result list.
struct RewardModelCellData {
  RewardInfoModel RewardModel;
};

// What every reward cell has: the icon root, the popup's icon factory and the icons it made.
template <class D>
class EventRewardCell : public ScrollView::LudraScrollViewCell<D> {
  using Base = ScrollView::LudraScrollViewCell<D>;

 public:
  using Data = D;
  EventRewardCell() = default;
  EventRewardCell(const EventRewardCell& o)
      : Base(o), _nameText(o._nameText), _iconRoot(o._iconRoot), ItemIconLoader(o.ItemIconLoader) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(_nameText);
    map.Remap(_iconRoot);
  }

  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Transform> _iconRoot;
  std::shared_ptr<const ItemIconLoaderScriptableObject> ItemIconLoader;
  const std::vector<engine::Ref<IconBase>>& Icons() const { return _icons; }

 protected:
  std::vector<engine::Ref<IconBase>> _icons;
};

// A recycled reward list: `Activate` with the data list forwards to the scroll view.
template <class Cell>
class EventRewardListScrollView : public ScrollView::LudraScrollView<Cell, typename Cell::Data> {
  using Base = ScrollView::LudraScrollView<Cell, typename Cell::Data>;

 public:
  using DataList = typename Base::DataList;
  using Base::Activate;
  EventRewardListScrollView() = default;
  EventRewardListScrollView(const EventRewardListScrollView& o) : Base(o) {}
  // The list from its top, or opening with row `scrollTo` fitted to the list's end.
  void Activate(DataList list, int32_t scrollTo = 0) { Base::Activate(std::move(list), scrollTo, scrollTo > 0, true); }
  // A short list (two rows or fewer) can always be dragged; then the list from its top.
  void ActivateShort(DataList list) {
    if (list && list->size() <= 2) this->IsDisableDrag = false;
    Activate(std::move(list));
  }
  // The cells showing a row, in row order.
  std::vector<Cell*> ShownCells() const {
    std::vector<Cell*> cells;
    for (const auto& c : this->cellList)
      if (c && c->IsActiveCell()) cells.push_back(c.get());
    std::sort(cells.begin(), cells.end(), [](const Cell* a, const Cell* b) { return a->Index() < b->Index(); });
    return cells;
  }
};

}  // namespace Ludra
