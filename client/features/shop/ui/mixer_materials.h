#pragma once
// The mixer view: the list of mixers with their steps, points and renewal times; a mixer's
// materials (which it accepts, the cells where counts are picked, a held button repeating each
// frame, the footer's points, steps and gold) and the mix with its confirmation, effect and
// result; the step reset for stones; and the material sale.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "client/core/native/date_time.h"
#include "client/data/master/tables/shop.records.h"
#include "client/features/shop/rules/shop_rules.h"
#include "client/features/shop/ui/shop_list_scroll_view.h"
#include "client/protocol/clients/exchange_api_clients.h"
#include "client/net/messages/gacha_shop.records.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/ui/text.h"

namespace Ludra {

// One material of the list.
struct DailyShopMixerMaterialData {
  int32_t Id = 0, Type = 0;
  int32_t Point = 0;  // points per piece when mixing; gold per piece when selling
  int32_t Count = 0, Possession = 0;
  std::string Name;
  std::any Base;  // the player's record of the material
  bool IsSell = false;
  std::function<void(int32_t)> UpdatePoint;
  std::function<bool()> IsOverPoint;
};

class DailyShopMixerMaterialListScrollViewCell
    : public ScrollView::LudraScrollViewCell<std::shared_ptr<DailyShopMixerMaterialData>> {
  using BaseCell = ScrollView::LudraScrollViewCell<std::shared_ptr<DailyShopMixerMaterialData>>;

 public:
  using Data = DailyShopMixerMaterialData;
  static constexpr const char* kCellName = "Material";

  DailyShopMixerMaterialListScrollViewCell() = default;
  DailyShopMixerMaterialListScrollViewCell(const DailyShopMixerMaterialListScrollViewCell& o)
      : BaseCell(o), _button(o._button), _minusButton(o._minusButton), _icon(o._icon), _iconCount(o._iconCount),
        _pointText(o._pointText), _countText(o._countText), _pointObject(o._pointObject) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraColorTintButton> _button, _minusButton;
  engine::Ref<LudraImageCustom> _icon;
  engine::Ref<engine::Text> _iconCount, _pointText, _countText;
  engine::Ref<engine::GameObject> _pointObject;
  std::function<void()> _longPressEvent;

  // Shows the material; the cell is named "Material<type>_<id>" after it.
  void SetupData(const std::shared_ptr<Data>& data) override;
  void SetActiveCell(bool isActive) override;
  // Changes the count by `change` unless it would pass the possession, the limits or 0.
  bool SetCount(int32_t change, Data& data);
  void CountUp(Data& data);
  void CountDown(Data& data);
  // A held button repeats its step once per frame.
  void Update() override;
  const std::shared_ptr<Data>& Material() const { return _data; }

 private:
  static void EndPress(const engine::Ref<LudraColorTintButton>& button);
  std::shared_ptr<Data> _data;
};

class DailyShopMixerEffect;

// One mixer of the list: name, description, icon, points "{0}/{1}", the steps left, the sale and
// completed marks, the resets used while one is left, and the time until the steps renew.
struct DailyShopMixerListCellData {
  int32_t Id = 0, Point = 0, Step = 0, ResetCount = 0;
  Zel::Common::DateTime timeLimit;  // when the step count renews
  std::function<void()> TapEvent;   // none: a tap does nothing
};

class DailyShopMixerListScrollViewCell : public ScrollView::LudraScrollViewCell<std::shared_ptr<DailyShopMixerListCellData>> {
  using BaseCell = ScrollView::LudraScrollViewCell<std::shared_ptr<DailyShopMixerListCellData>>;

 public:
  using Data = DailyShopMixerListCellData;
  static constexpr const char* kCellName = "Mixer";
  static constexpr const char* kStepKey = "DailyShopScreenMixerStep";
  static constexpr const char* kResetStepKey = "DailyShopScreenMixerResetStep";
  static constexpr const char* kStepTimeLimitKey = "DailyShopScreenMixerStepTimeLimit";
  DailyShopMixerListScrollViewCell() = default;
  DailyShopMixerListScrollViewCell(const DailyShopMixerListScrollViewCell&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _name, _description, _point, _step, _resetText, _stepTimeLimit;
  engine::Ref<engine::GameObject> _saleMark, _completeMark;
  engine::Ref<LudraImageCustom> _icon;
  engine::Ref<LudraColorTintButton> _button, _detailButton;

  // Shows the mixer of `data` (its master row read again); both buttons lose their former
  // listeners. The cell is named "Mixer<id>" after it.
  void SetupData(const std::shared_ptr<Data>& data) override;
  void SetActiveCell(bool isActive) override;
  const std::shared_ptr<Data>& Mixer() const { return _data; }

 private:
  std::shared_ptr<Data> _data;
};

// The mixer's two lists, top to bottom.
class DailyShopMixerMaterialListScrollView
    : public ShopListScrollView<DailyShopMixerMaterialListScrollViewCell, std::shared_ptr<DailyShopMixerMaterialData>> {};
class DailyShopMixerListScrollView
    : public ShopListScrollView<DailyShopMixerListScrollViewCell, std::shared_ptr<DailyShopMixerListCellData>> {};

// The two lists with their cells' layout, under `parent`.
DailyShopMixerMaterialListScrollView* BuildDailyShopMixerMaterialListScrollView(engine::Transform* parent);
DailyShopMixerListScrollView* BuildDailyShopMixerListScrollView(engine::Transform* parent);

// The mixer view: its three faces (the mixers, one mixer's materials, the sale) and their flows.
class DailyShopMixerView : public Zel::Common::MonoBase {
 public:
  using MaterialData = DailyShopMixerMaterialListScrollViewCell::Data;
  using MixerData = DailyShopMixerListScrollViewCell::Data;
  using FooterData = MixerFooterData;
  enum class State : int32_t { Top = 0, Recycle = 1, Sell = 2, Select = 3 };
  enum class StepType : int32_t { Daily = 0, Weekly = 1, Monthly = 2 };
  static constexpr const char* kRecycleTitleKey = "DailyShopScreenMixerConfirmationPopupRecycleTitle";
  static constexpr const char* kRecycleHeaderKey = "DailyShopScreenMixerConfirmationPopupHeaderRecycle";
  static constexpr const char* kFooterMoneyKey = "DailyShopScreenMixerConfirmationPopupHeaderSell";
  static constexpr const char* kSellTitleKey = "DailyShopScreenMixerConfirmationPopupSellTitle";
  static constexpr const char* kSellHeaderKey = "DailyShopScreenMixerConfirmationPopupFooterSell";
  static constexpr const char* kResetTitleKey = "DailyShopScreenMixerResetPopupTitle";
  static constexpr const char* kResetTextKey = "DailyShopScreenMixerResetPopupText";
  static constexpr const char* kStepFormatKey = "DailyShopScreenMixerStepFormat";
  static constexpr const char* kNoneMaterialKey = "DailyShopScreenMixerNoneMaterial";

  DailyShopMixerView() = default;
  DailyShopMixerView(const DailyShopMixerView& o)
      : Zel::Common::MonoBase(o), _group(o._group), _mixerListRoot(o._mixerListRoot), _materialListRoot(o._materialListRoot),
        _frontGroup(o._frontGroup), _mixerListView(o._mixerListView), _stepTimeLimit(o._stepTimeLimit), _effect(o._effect),
        _footer(o._footer), canvasFadeTime(o.canvasFadeTime), _materialList(o._materialList), _footerButton(o._footerButton),
        _footerCurrentPoint(o._footerCurrentPoint), _footerBasePoint(o._footerBasePoint),
        _footerRequiredMoneyText(o._footerRequiredMoneyText), _footerReceiveMoneyText(o._footerReceiveMoneyText),
        _footerStepText(o._footerStepText), _noneMaterialPanel(o._noneMaterialPanel),
        _noneMaterialPanelText(o._noneMaterialPanelText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::CanvasGroup> _group, _mixerListRoot, _materialListRoot, _frontGroup;
  engine::Ref<DailyShopMixerListScrollView> _mixerListView;
  engine::Ref<engine::Text> _stepTimeLimit;
  engine::Ref<DailyShopMixerEffect> _effect;
  engine::Ref<engine::GameObject> _footer;
  float canvasFadeTime = 0.3f;
  State CurrentState = State::Top;
  std::function<void()> ResultCubismAction, ConfirmationCubismAction;

  // ---- the mixers ----
  // Hides the mixer list.
  void Init();
  void HideMixerListRoot();
  bool CanRecycle() const { return _mixerList && !_mixerList->empty(); }
  // Whether a material is open for sale now.
  static bool CanSell();
  // Builds the mixer list from `list` unless one is kept (no request), then calls `callBack`.
  void RequestRecycleMixerList(const std::vector<RecycleMixerInfo>& list, std::function<void()> callBack);
  // Shows the mixers, fetching them from the server when none is kept.
  void SetMixerList();
  // The mixer list of the server's entries by priority, highest first (equal ones in the server's
  // order); an entry without a master row is left out, logged.
  void BuildMixerList(const std::vector<RecycleMixerInfo>& list);
  std::shared_ptr<MixerData> CreateMixerData(int32_t id, int32_t point, int32_t step, int32_t resetCount,
                                             const MasterVorrelMixer& master);
  static Zel::Common::DateTime GetStepTimeLimit(int32_t type);
  const std::optional<std::vector<std::shared_ptr<MixerData>>>& MixerList() const { return _mixerList; }
  DailyShopMixerListScrollViewCell* MixerCellOf(int32_t id) const;
  // The materials of one mixer under the transition modal; `onComplete` after the fade.
  void ShowMaterialList(int32_t id, int32_t point, int32_t basePoint, int32_t maxPoint, int32_t baseMoney, int32_t groupId,
                        int32_t canStep, int32_t maxStep, std::function<void()> onComplete);
  // ---- mixing, resetting, selling ----
  void ShowRecycleMaterialConfirmationPopup();
  void ShowSellMaterialConfirmationPopup();
  void ShowResetStepPopup(const MasterVorrelMixer& master, int32_t reset);
  void RequestRecycleMixerDraw();
  void RequestRecycleMixerSell();
  void ShowResultPopup(const ResponseRecycleMixerDraw& response);
  // Header buttons and raycasts of the whole mixer on (true) or off.
  void DisplayLock(bool active);
  bool IsDisplayLocked() const { return _displayLocked; }
  // After a draw error: the list again, unlocked.
  void ErrorAction();
  // Fades the whole mixer out and in, `appendCallback` in between.
  engine::tween::Sequence CanvasFade(std::function<void()> appendCallback);
  engine::tween::Sequence CanvasFade(engine::CanvasGroup* group, std::function<void()> appendCallback,
                                     std::function<void()> onComplete);

  // ---- the materials ----
  engine::Ref<DailyShopMixerMaterialListScrollView> _materialList;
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
  // One kind each: the player's records of it give the first item of their id and type its
  // name, count and record.
  static void SetUnitLimitBreakCrystalList(std::vector<std::shared_ptr<MaterialData>>& list);
  static void SetUnitLimitBreakMaterialList(std::vector<std::shared_ptr<MaterialData>>& list);
  static void SetUnitSkillLimitBreakMaterialList(std::vector<std::shared_ptr<MaterialData>>& list);
  static void SetUnitSkillUpgradeMaterialList(std::vector<std::shared_ptr<MaterialData>>& list);
  static void SetUnitUpgradeMaterialList(std::vector<std::shared_ptr<MaterialData>>& list);

  void InitializedFooter(int32_t id, int32_t point, int32_t basePoint, int32_t maxPoint, int32_t baseMoney, int32_t groupId,
                         std::optional<int32_t> step, int32_t maxStep);
  void UpdateFooterPoint(int32_t point);
  void UpdateFooterReceiveMoney(int32_t gold);
  // The sale list; its footer button runs `saleConfirmation`.
  void SetMaterialSellList(std::function<void()> saleConfirmation);
  // The sale list with the sale's confirmation on its footer button.
  void SetMaterialSellList();

  // The chosen materials (count above 0) in the five lists of a draw or a sale, all present.
  template <class Request>
  Request CreateRequestRecycleMixerBody() const;

  const FooterData& Footer() const { return _footerData; }
  const std::vector<std::shared_ptr<MaterialData>>& Materials() const { return _materials; }
  DailyShopMixerMaterialListScrollViewCell* CellOf(int32_t type, int32_t id) const;

 private:
  void ShowMaterials(std::vector<std::shared_ptr<MaterialData>> list);
  void ShowFooterTexts();
  void ShowMixerCells();
  void OpenMixerMaterials(const MixerData& data, std::function<void()> onComplete);
  void ShowEffect(const ResponseRecycleMixerDraw& response);
  void AfterResult();
  engine::Steps RequestRecycleMixerListSteps(std::function<void()> callBack);
  std::vector<RewardInfo> ChosenRewards() const;
  FooterData _footerData;
  std::vector<std::shared_ptr<MaterialData>> _materials;
  std::optional<std::vector<std::shared_ptr<MixerData>>> _mixerList;
  RecycleMixerApiClient _api;
  bool _displayLocked = false;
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

// The mixer's layout under `parent`: the list of mixers, the materials with their footer and the
// step time limit; `frontGroup` is the host's front layer the display lock also locks.
DailyShopMixerView* BuildDailyShopMixerView(engine::Transform* parent, engine::CanvasGroup* frontGroup);

}  // namespace Ludra
