#pragma once
// The investigation top's two popups: every investigation that can be drawn, and the ways to
// shorten one that is out (with stones and with the time-saving item), which hands the chosen way
// to the top screen; neither sends anything itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/features/investigation/investigation_detail_view.h"
#include "client/protocol/messages/investigation.records.h"
#include "client/data/user/item_models.h"
#include "client/ui/framework/popup/ludra_popup_base.h"

namespace Ludra {

class InvestigationListPopupCell : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> _descriptionText, _timeText;
  engine::Ref<engine::Text> _goldLabel, _goldValue, _itemLabel, _itemValue, _expLabel, _expValue, _closenessLabel,
      _closenessValue;
  engine::Ref<RealityStarIconView> _starIconView;
  std::string LogoImagePath;
  InvestigationLabelInfo Info;
  void SetupData(const InvestigationLabelInfo& info);
  void RemapReferences(const engine::CloneMap& map) override;
};

class InvestigationListPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "InvestigationListPopup";
  static constexpr float CellSize = 160.0f;
  engine::Ref<LudraButton> _confirmButton;
  engine::Ref<engine::Text> _titleText, _descriptionText;
  engine::Ref<engine::RectTransform> _listContent;
  std::vector<engine::Ref<InvestigationListPopupCell>> Cells;
  // One cell an offer ("Investigation<index>"), in list order; confirm closes the popup.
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
class InvestigationRewardDetailPopupCell : public engine::MonoBehaviour {
 public:
  struct Data {
    ItemInfo Info;
  };
  engine::Ref<engine::Text> _nameText;  // optional in the layout
  std::string IconAssetKey;             // the item's image, empty without one
  void SetupData(const Data& data) { SetData(data.Info); }
  void SetData(const ItemInfo& info);
  void RemapReferences(const engine::CloneMap& map) override;
};

class InvestigationRewardDetailPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "InvestigationRewardDetailPopup";
  static constexpr float CellSize = 110.0f;
  engine::Ref<LudraButton> _confirmButton;
  engine::Ref<engine::Text> _titleText, _descriptionText;
  engine::Ref<engine::RectTransform> _listContent;
  std::vector<engine::Ref<InvestigationRewardDetailPopupCell>> Cells;
  // One cell an item ("Item<index>"), in the given order; confirm closes the popup.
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
