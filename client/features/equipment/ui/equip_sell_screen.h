#pragma once
// The equipment sell screen (`EquipSellScreen`, 18) on the shared icon list: the pick with its
// gold total and count, the confirmation with the high-rarity warning, one "/equipment/sell"
// for the whole pick, and the recommended sale of every free sell material at one tap. The pick
// survives a visit to the information screen, less what became protected there.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/features/equipment/equip_sell_model.h"
#include "client/features/equipment/ui/equip_icon_list_screen.h"
#include "client/ui/common/equipment/equip_hand_over.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/rx/rx.h"
#include "engine/ui/text.h"

namespace Ludra {

// The rows of the recommended sale: one text per row under `Content`.
class EquipSellRecommendedSellScrollView : public engine::MonoBehaviour {
 public:
  EquipSellRecommendedSellScrollView() = default;
  EquipSellRecommendedSellScrollView(const EquipSellRecommendedSellScrollView&) = default;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(Content); }
  engine::Ref<engine::Transform> Content;
  void Activate(const std::vector<EquipSellRecommendedSellCellData>& rows);
  // The texts shown, in row order.
  std::vector<std::string> RowTexts() const;
  // "{0} {1}": the name and the localised "Counter" of the count.
  static std::string RowText(const EquipSellRecommendedSellCellData& row);

 private:
  std::vector<engine::Ref<engine::Text>> rows_;
};

class EquipSellRecommendedSellPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "EquipSellRecommendedSellPopup";
  EquipSellRecommendedSellPopup() = default;
  EquipSellRecommendedSellPopup(const EquipSellRecommendedSellPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraColorTintButton> sellButton, cancelButton;
  engine::Ref<engine::Text> cancelButtonText, confirmText, notFoundText, notSelectText, sellGoldText;
  engine::Ref<engine::GameObject> sellGoldRoot;
  engine::Ref<EquipSellRecommendedSellScrollView> scrollView;
  std::function<void()> OnSellButtonClickedListener;

  using LudraPopupBase::Initialize;
  // The buttons: cancel closes, sell runs the listener (the screen closes the popup on success).
  void Initialize();
  // The rows and the total of the candidates; none shows only the not-found line and a return.
  void Setup(const std::vector<std::shared_ptr<EquipmentInfoModel>>& candidates);
};

class EquipSellScreenView : public EquipIconListScreenViewBase {
 public:
  static constexpr const char* TitleKey = "EquipSell_Title";
  EquipSellScreenView() = default;
  EquipSellScreenView(const EquipSellScreenView&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> sellGoldText, selectText, currentPossessionText, maxPossessionText, titleText;
  engine::Ref<LudraColorTintButton> SellButton, RecommendedSellButton;
  engine::Ref<LudraImageCustom> sellButtonImage;

  // The list's own padding and room for the sell bar.
  float ScrollViewPaddingAtEnd() const override;
  void Initialize();
  void SetSellButtonActive(bool active);
  bool IsSellButtonActive() const { return sellActive_; }
  void ShowSell(int32_t gold, int32_t count);
  void ClearSellView() { ShowSell(0, 0); }
  void SetPossession(int32_t current, int32_t max);

 private:
  bool sellActive_ = false;
};

class EquipSellScreenPresenter : public EquipIconListScreenPresenterBase, public IEquipSelectSaveDataReceiver {
 public:
  ScreenName GetScreenName() const override { return ScreenName::EquipSellScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<EquipSellGoldModel>(); }
  EquipSellGoldModel* GoldModel() const { return dynamic_cast<EquipSellGoldModel*>(Model()); }
  EquipSellScreenView* SellView() const { return dynamic_cast<EquipSellScreenView*>(_view.get()); }
  EquipSellDirector* Director() const { return director_.get(); }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  void SetEvent() override;
  void RemoveEvent() override;
  void OnEquipSortSettingDataChanged(const SortSetting& setting) override;
  void PrepareCells(std::vector<std::shared_ptr<EquipIconCellData>>& cells) override;
  void OnEquipIconClicked(EquipListIconScrollViewCell* cell) override;
  void OnEquipIconLongPressed(EquipListIconScrollViewCell* cell) override;

  // Entry from the equipment top: an empty pick.
  void ResetScreen();
  // The pick handed back by the information screen, less what is protected now.
  void SetEquipSelectSaveData(EquipSellPickMap data);
  void ReceiveEquipSelectSaveData(const std::any& data, bool isMulti) override;
  void OnSellButtonClicked();
  void OnRecommendedButtonClicked();
  // Whether a sell request is on its way.
  bool IsSelling() const { return selling_; }

 private:
  void OnSellGoldChanged(int32_t gold);
  void Sell(std::vector<std::string> ids, std::function<void()> sold);
  void ClearSell();
  void RemoveButtonEvents();

  engine::Ref<EquipSellDirector> director_;
  engine::rx::Disposable goldDisposable_;
  int64_t sellToken_ = 0, recommendedToken_ = 0;
  bool selling_ = false;
};

void RegisterEquipSellScreenTemplates();

}  // namespace Ludra
