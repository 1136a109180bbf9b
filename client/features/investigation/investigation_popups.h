#pragma once
// The investigation top's two popups: every investigation that can be drawn, and the ways to
// shorten one that is out (with stones and with the time-saving item), which hands the chosen way
// to the top screen; neither sends anything itself.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/features/investigation/investigation_detail_view.h"
#include "client/net/messages/investigation.records.h"
#include "client/data/user/item_models.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"

namespace Ludra {

// The list of a popup: the engine's recycling list of one cell kind, each cell named after its
// place in the list ("<Cell::NamePrefix><n>", from 1).
template <class Cell, class Data>
class InvestigationPopupScrollView : public ScrollView::LudraScrollView<Cell, Data> {
  using Base = ScrollView::LudraScrollView<Cell, Data>;

 public:
  // The pooled cells now showing, in list order.
  std::vector<Cell*> Cells() const {
    std::vector<Cell*> shown;
    for (Cell* c : this->CellList())
      if (c && c->IsActiveCell()) shown.push_back(c);
    std::sort(shown.begin(), shown.end(), [](Cell* a, Cell* b) { return a->Index() < b->Index(); });
    return shown;
  }

 protected:
  void SetTheContents(Cell* cell, int32_t index, const Data& data) override {
    cell->gameObject()->SetName(Cell::NamePrefix + std::to_string(index + 1));
    Base::SetTheContents(cell, index, data);
  }
};

class InvestigationListPopupCell : public ScrollView::LudraScrollViewCell<InvestigationLabelInfo> {
  using Base = ScrollView::LudraScrollViewCell<InvestigationLabelInfo>;

 public:
  static constexpr const char* NamePrefix = "Investigation";
  static constexpr const char* TemplateName = "InvestigationListPopupCell";
  InvestigationListPopupCell() = default;
  InvestigationListPopupCell(const InvestigationListPopupCell& o)
      : Base(o), _descriptionText(o._descriptionText), _timeText(o._timeText), _goldLabel(o._goldLabel), _goldValue(o._goldValue),
        _itemLabel(o._itemLabel), _itemValue(o._itemValue), _expLabel(o._expLabel), _expValue(o._expValue),
        _closenessLabel(o._closenessLabel), _closenessValue(o._closenessValue), _starIconView(o._starIconView) {}
  engine::Ref<engine::Text> _descriptionText, _timeText;
  engine::Ref<engine::Text> _goldLabel, _goldValue, _itemLabel, _itemValue, _expLabel, _expValue, _closenessLabel,
      _closenessValue;
  engine::Ref<RealityStarIconView> _starIconView;
  std::string LogoImagePath;
  InvestigationLabelInfo Info;
  void SetupData(const InvestigationLabelInfo& info) override;
  void RemapReferences(const engine::CloneMap& map) override;
};

class InvestigationListPopupScrollView : public InvestigationPopupScrollView<InvestigationListPopupCell, InvestigationLabelInfo> {
};

class InvestigationListPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "InvestigationListPopup";
  static constexpr float CellSize = 160.0f;
  engine::Ref<LudraButton> _confirmButton;
  engine::Ref<engine::Text> _titleText, _descriptionText;
  engine::Ref<InvestigationListPopupScrollView> _scrollView;
  // The cells showing an offer ("Investigation<n>"), in list order.
  std::vector<InvestigationListPopupCell*> Cells() const;
  // One cell data an offer, in list order; confirm closes the popup.
  void SetupData(const std::vector<InvestigationLabelInfo>& list);
  void RemapReferences(const engine::CloneMap& map) override;
};

class InvestigationSaveTimePopupCell : public engine::MonoBehaviour {
 public:
  // Our wording of the cell texts: hours saved, the fixed label and the cost.
  static constexpr const char* StoneSavingKey = "InvestigationSaveTimeStoneHours";
  static constexpr const char* StoneLabelKey = "InvestigationSaveTimeStoneLabel";
  static constexpr const char* StoneCostKey = "InvestigationSaveTimeStoneCost";
  static constexpr const char* ItemSavingKey = "InvestigationSaveTimeItemHours";
  static constexpr const char* ItemLabelKey = "InvestigationSaveTimeItemLabel";
  static constexpr const char* ItemCostKey = "InvestigationSaveTimeItemCost";
  engine::Ref<LudraButton> _button;
  engine::Ref<engine::Text> _savingText, _labelText, _valueText;
  engine::Ref<engine::GameObject> _grayOut;
  InvestigationTimesaving Entry;
  void SetData(const InvestigationTimesaving& entry) { Entry = entry; }
  void DrawStoneView(const InvestigationTimesaving& entry, bool grayOut);
  void DrawItemView(const InvestigationTimesaving& entry, bool grayOut);
  void SetButtonEvent(std::function<void(const InvestigationTimesaving&)> action);
  void SetEnableTapGuard(bool enable);
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Draw(const InvestigationTimesaving& entry, bool grayOut, const char* saving, const char* label, const char* cost);
};

class InvestigationSaveTimePopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "InvestigationSaveTimePopup";
  using ChoiceHandler = std::function<void(const InvestigationTimesaving&, InvestigationDetailView*, int32_t sendType)>;
  engine::Ref<engine::Text> _titleText, _attentionText;
  engine::Ref<engine::Text> _stoneMiniTitle, _stoneLabel, _stoneValue, _itemMiniTitle, _itemLabel, _itemValue;
  engine::Ref<engine::RectTransform> _stoneCellRoot, _itemCellRoot;
  engine::Ref<InvestigationSaveTimePopupCell> _stoneCellTemplate, _itemCellTemplate;

  void SetApiEvent(ChoiceHandler handler) { handler_ = std::move(handler); }
  void SetupData(const InvestigationTimesavingInfo& info, InvestigationDetailView* detail, int32_t remainSeconds);
  // The shown cells of each list, in list order.
  std::vector<InvestigationSaveTimePopupCell*> StoneCells() const {
    return CellsUnder(_stoneCellRoot.get(), _stoneCellTemplate.get());
  }
  std::vector<InvestigationSaveTimePopupCell*> ItemCells() const {
    return CellsUnder(_itemCellRoot.get(), _itemCellTemplate.get());
  }
  void RedrawStoneCount();
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  engine::Steps OnOpenPopupComplete() override;

 private:
  void BuildCells(engine::RectTransform* root, InvestigationSaveTimePopupCell* cellTemplate,
                  const std::vector<InvestigationTimesaving>& entries, int32_t sendType, int32_t remainSeconds);
  static std::vector<InvestigationSaveTimePopupCell*> CellsUnder(engine::RectTransform* root,
                                                                 InvestigationSaveTimePopupCell* skip);
  ChoiceHandler handler_;
  engine::Ref<InvestigationDetailView> detail_;
};

// The items an investigation can bring (its reward detail's item list): names and icons, no counts.
struct InvestigationRewardDetailPopupCellData {
  ItemInfo Info;
};

class InvestigationRewardDetailPopupCell : public ScrollView::LudraScrollViewCell<InvestigationRewardDetailPopupCellData> {
  using Base = ScrollView::LudraScrollViewCell<InvestigationRewardDetailPopupCellData>;

 public:
  using Data = InvestigationRewardDetailPopupCellData;
  static constexpr const char* NamePrefix = "Item";
  static constexpr const char* TemplateName = "InvestigationRewardDetailPopupCell";
  InvestigationRewardDetailPopupCell() = default;
  InvestigationRewardDetailPopupCell(const InvestigationRewardDetailPopupCell& o) : Base(o), _nameText(o._nameText) {}
  engine::Ref<engine::Text> _nameText;  // optional in the layout
  std::string IconAssetKey;             // the item's image, empty without one
  void SetupData(const Data& data) override {
    Base::SetupData(data);
    SetData(data.Info);
  }
  void SetData(const ItemInfo& info);
  void RemapReferences(const engine::CloneMap& map) override;
};

class InvestigationRewardDetailPopupScrollView
    : public InvestigationPopupScrollView<InvestigationRewardDetailPopupCell, InvestigationRewardDetailPopupCellData> {
 public:
  // Shows the list with the default options.
  void Activate(const std::vector<InvestigationRewardDetailPopupCellData>& cells) {
    ScrollView::LudraScrollView<InvestigationRewardDetailPopupCell, InvestigationRewardDetailPopupCellData>::Activate(
        std::make_shared<std::vector<InvestigationRewardDetailPopupCellData>>(cells), 0, false, false);
  }
  using InvestigationPopupScrollView::Activate;
};

class InvestigationRewardDetailPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "InvestigationRewardDetailPopup";
  static constexpr float CellSize = 110.0f;
  engine::Ref<LudraButton> _confirmButton;
  engine::Ref<engine::Text> _titleText, _descriptionText;
  engine::Ref<InvestigationRewardDetailPopupScrollView> _scrollView;
  // The cells showing an item ("Item<n>"), in the given order.
  std::vector<InvestigationRewardDetailPopupCell*> Cells() const;
  // One cell data an item, in the given order; confirm closes the popup.
  void SetupData(const std::vector<ItemInfo>& items);
  void RemapReferences(const engine::CloneMap& map) override;
};

// A reward of the limited event's travel-reward result list.
struct TravelRewardCellData {
  explicit TravelRewardCellData(RewardInfoModel reward) : RewardModel(std::move(reward)) {}
  RewardInfoModel RewardModel;
};

void RegisterInvestigationPopupTemplates();

}  // namespace Ludra
