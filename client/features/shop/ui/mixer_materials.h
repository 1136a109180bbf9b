#pragma once
// The material half of the mixer: which materials a mixer accepts or the player can sell, the
// cells where counts are picked (a held button repeats each frame), the footer's points, steps
// and gold, and the bodies of the mix and sale requests.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "client/features/shop/rules/shop_rules.h"
#include "client/protocol/messages/gacha_shop.records.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/ui/text.h"

namespace Ludra {

class DailyShopMixerMaterialListScrollViewCell : public Zel::Common::MonoBase {
 public:
  // One material of the list.
  struct Data {
    int32_t Id = 0, Type = 0;
    int32_t Point = 0;  // points per piece when mixing; gold per piece when selling
    int32_t Count = 0, Possession = 0;
    std::string Name;
    std::any Base;  // the player's record of the material
    bool IsSell = false;
    std::function<void(int32_t)> UpdatePoint;
    std::function<bool()> IsOverPoint;
  };

  DailyShopMixerMaterialListScrollViewCell() = default;
  DailyShopMixerMaterialListScrollViewCell(const DailyShopMixerMaterialListScrollViewCell& o)
      : Zel::Common::MonoBase(o), _button(o._button), _minusButton(o._minusButton), _icon(o._icon), _iconCount(o._iconCount),
        _pointText(o._pointText), _countText(o._countText), _pointObject(o._pointObject) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraColorTintButton> _button, _minusButton;
  engine::Ref<LudraImageCustom> _icon;
  engine::Ref<engine::Text> _iconCount, _pointText, _countText;
  engine::Ref<engine::GameObject> _pointObject;
  std::function<void()> _longPressEvent;

  void SetupData(std::shared_ptr<Data> data);
  // Changes the count by `change` unless it would pass the possession, the limits or 0.
  bool SetCount(int32_t change, Data& data);
  void CountUp(Data& data);
  void CountDown(Data& data);
  // A held button repeats its step once per frame.
  void Update() override;
  const std::shared_ptr<Data>& CellData() const { return _data; }

 private:
  static void EndPress(const engine::Ref<LudraColorTintButton>& button);
  std::shared_ptr<Data> _data;
};

// The mixer view's material list and footer (the rest of the mixer view builds on it).
class DailyShopMixerView : public Zel::Common::MonoBase {
 public:
  using MaterialData = DailyShopMixerMaterialListScrollViewCell::Data;
  using FooterData = MixerFooterData;
  static constexpr const char* kStepFormatKey = "DailyShopScreenMixerStepFormat";
  static constexpr const char* kNoneMaterialKey = "DailyShopScreenMixerNoneMaterial";

  DailyShopMixerView() = default;
  DailyShopMixerView(const DailyShopMixerView& o)
      : Zel::Common::MonoBase(o), _materialList(o._materialList), _footerButton(o._footerButton),
        _footerCurrentPoint(o._footerCurrentPoint), _footerBasePoint(o._footerBasePoint),
        _footerRequiredMoneyText(o._footerRequiredMoneyText), _footerReceiveMoneyText(o._footerReceiveMoneyText),
        _footerStepText(o._footerStepText), _noneMaterialPanel(o._noneMaterialPanel),
        _noneMaterialPanelText(o._noneMaterialPanelText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Transform> _materialList;  // the cells, top to bottom
  engine::Ref<LudraColorTintButton> _footerButton;
  engine::Ref<engine::Text> _footerCurrentPoint, _footerBasePoint, _footerRequiredMoneyText, _footerReceiveMoneyText,
      _footerStepText;
  engine::Ref<engine::GameObject> _noneMaterialPanel;
  engine::Ref<engine::Text> _noneMaterialPanelText;

  // The materials of the footer's group by priority, highest first; the player's holdings filled in.
  void CreateMaterialRecycleList();
  // The materials open for sale (table order) that the player holds.
  void CreateMaterialSellList();
  std::shared_ptr<MaterialData> CreateMaterialData(int32_t id, int32_t type, int32_t point,
                                                   std::function<void(int32_t)> updatePoint, bool isSell);
  // Names, possessions and records of the player's materials: crystals, limit-break materials,
  // skill limit-break, skill upgrade, then upgrade materials.
  void FillPossessions(std::vector<std::shared_ptr<MaterialData>>& list) const;

  void InitializedFooter(int32_t id, int32_t point, int32_t basePoint, int32_t maxPoint, int32_t baseMoney, int32_t groupId,
                         std::optional<int32_t> step, int32_t maxStep);
  void UpdateFooterPoint(int32_t point);
  void UpdateFooterReceiveMoney(int32_t gold);
  // The footer of the sale list; its button runs `saleConfirmation`.
  void SetMaterialSellList(std::function<void()> saleConfirmation);

  // The chosen materials (count above 0) in the five lists of a draw or a sale, all present.
  template <class Request>
  Request CreateRequestRecycleMixerBody() const;

  const FooterData& Footer() const { return _footerData; }
  const std::vector<std::shared_ptr<MaterialData>>& Materials() const { return _materials; }
  DailyShopMixerMaterialListScrollViewCell* CellOf(int32_t type, int32_t id) const;

 private:
  void ShowMaterials(std::vector<std::shared_ptr<MaterialData>> list);
  void ShowFooterTexts();
  FooterData _footerData;
  std::vector<std::shared_ptr<MaterialData>> _materials;
};

// The five lists of a request from the chosen materials (types 10 to 14; others skipped).
void FillRecycleMixerLists(const std::vector<std::shared_ptr<DailyShopMixerMaterialListScrollViewCell::Data>>& materials,
                           std::vector<UnitUpgradeMaterialInfo>& upgrade, std::vector<UnitLimitBreakMaterialInfo>& limitBreak,
                           std::vector<UnitLimitBreakCrystalInfo>& crystal,
                           std::vector<UnitSkillUpgradeMaterialInfo>& skillUpgrade,
                           std::vector<UnitSkillLimitBreakMaterialInfo>& skillLimitBreak);

template <class Request>
Request DailyShopMixerView::CreateRequestRecycleMixerBody() const {
  Request r;
  std::vector<UnitUpgradeMaterialInfo> upgrade;
  std::vector<UnitLimitBreakMaterialInfo> limitBreak;
  std::vector<UnitLimitBreakCrystalInfo> crystal;
  std::vector<UnitSkillUpgradeMaterialInfo> skillUpgrade;
  std::vector<UnitSkillLimitBreakMaterialInfo> skillLimitBreak;
  FillRecycleMixerLists(_materials, upgrade, limitBreak, crystal, skillUpgrade, skillLimitBreak);
  r.UnitUpgradeMaterialInfoList = std::move(upgrade);
  r.UnitLimitBreakMaterialInfoList = std::move(limitBreak);
  r.UnitLimitBreakCrystalInfoList = std::move(crystal);
  r.UnitSkillUpgradeMaterialInfoList = std::move(skillUpgrade);
  r.UnitSkillLimitBreakMaterialInfoList = std::move(skillLimitBreak);
  return r;
}

}  // namespace Ludra
