/*
 * Lists the materials a player can put into the mixer, lets cells choose how many of each, and
 * keeps the footer's totals and button in step. The list is built either from the recycle rows of
 * the footer's material group, where an item is worth points, or from the open sale rows, where it
 * is worth gold. Each row becomes one shared `Data` entry; a cell changes its `Count` and reports
 * the item's worth through `UpdatePoint`, which leads back to the view's footer. The footer data
 * must be set before the recycle list is built, because the group id is read from it.
 * `FillRecycleMixerLists` finally sorts the chosen entries into records by kind.
 */
#include "client/features/shop/ui/mixer_materials.h"

#include <algorithm>

#include "client/core/util/string_format.h"

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/shop.records.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/item_models.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/shop/ui/mixer_effect.h"
#include "client/features/shop/ui/mixer_popups.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Ludra {

namespace {

// Item type codes as they appear in `item_type` of the master rows; they are compared with
// `Data::Type` when possessions are filled in and when chosen materials are split by kind.
constexpr int32_t kMaterialUpgrade = 10, kMaterialLimitBreak = 11, kMaterialCrystal = 12, kMaterialSkillUpgrade = 13,
                  kMaterialSkillLimitBreak = 14;
constexpr float kMaterialCellHeight = 120.0f;

std::string MixerMaterialSeparated(int32_t v) { return Zel::Common::StringUtility::Get3digitSeparatorString(v); }

// Labels are optional: a view without one just skips the update.
void MixerMaterialText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// Gives the first item of `type` and `id` the player's name, count and record of it.
template <class Record>
void MixerMaterialFill(std::vector<std::shared_ptr<DailyShopMixerMaterialListScrollViewCell::Data>>& list, int32_t type,
                       int32_t id, int32_t count, const std::string& name, const Record& record) {
  for (auto& d : list) {
    // Id and type are compared together, so equal ids of two kinds stay apart. An item the list
    // lacks is ignored; nothing is added.
    if (d->Id != id || d->Type != type) continue;
    d->Name = name;
    d->Possession = count;
    d->Base = record;
    return;
  }
}

// One chosen material as a record of its kind: its id and the chosen count.
template <class Info>
void MixerMaterialRecord(std::vector<Info>& into, int32_t Info::*idMember,
                         const DailyShopMixerMaterialListScrollViewCell::Data& d) {
  Info r;
  // The member pointer names the id field of each record type, which lets one template serve all
  // five kinds.
  r.*idMember = d.Id;
  r.Count = d.Count;
  into.push_back(r);
}

// Whether a sale row's open time has come; a time that is neither a date nor a number never
// opens (logged) rather than breaking the whole list.
bool MixerMaterialSellOpen(const MasterVorrelSell& row) {
  // Only a format error is turned into "not open"; other exceptions still reach the caller.
  try {
    return ServerTimeUtility::CheckOverCurrentTime(row.open_time);
  } catch (const Zel::Common::FormatException&) {
    engine::Debug::LogError("mixer sale of item " + std::to_string(row.item_type) + "/" + std::to_string(row.item_id) +
                            " has an open time that is no time: \"" + row.open_time + "\"; it never opens");
    return false;
  }
}

}  // namespace

// Tells whether at least one sale row is open, without looking at what the player owns. The sale
// list can therefore still come out empty, which `CreateMaterialSellList` covers with its panel.
bool DailyShopMixerView::CanSell() {
  auto rows = master_lookup::All<MasterVorrelSell>();
  if (!rows) return false;
  return std::any_of(rows->begin(), rows->end(), [](const MasterVorrelSell& row) { return MixerMaterialSellOpen(row); });
}

// ---- the cell ----

void DailyShopMixerMaterialListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  BaseCell::RemapReferences(map);
  map.Remap(_button);
  map.Remap(_minusButton);
  map.Remap(_icon);
  // The loop goes over addresses so that `Remap` changes the fields themselves and not copies of
  // them.
  for (auto* r : {&_iconCount, &_pointText, &_countText}) map.Remap(*r);
  map.Remap(_pointObject);
}

void DailyShopMixerMaterialListScrollViewCell::SetActiveCell(bool isActive) {
  BaseCell::SetActiveCell(isActive);
  // `SetupData` puts the item's type and id into the name; an inactive cell goes back to the plain
  // name so it is not found under its former item.
  if (!isActive) gameObject()->SetName(kCellName);
}

// Binds the cell to an entry, possibly after it showed another one. The chosen count lives in the
// entry and not in the cell, so it shows again when the entry is bound anew.
void DailyShopMixerMaterialListScrollViewCell::SetupData(const std::shared_ptr<Data>& data) {
  BaseCell::SetupData(data);
  _data = data;
  if (!_data) return;
  Data& d = *_data;
  gameObject()->SetName(kCellName + std::to_string(d.Type) + "_" + std::to_string(d.Id));
  if (_icon) _icon->LoadAsset(DailyShopMixerRewardCell::IconAssetKey(d.Type, d.Id, true));
  MixerMaterialText(_pointText, std::to_string(d.Point));
  // A change of 0 passes both limits in `SetCount`, so this only refreshes the texts and the add
  // button.
  SetCount(0, d);
  // Cells are reused, so listeners of the previous entry must go first; otherwise one click would
  // also change that entry's count.
  for (auto* b : {&_button, &_minusButton}) {
    if (!*b) continue;
    (*b)->onClick.RemoveAllListeners();
    (*b)->onLongPress.RemoveAllListeners();
    (*b)->onPointerUp.RemoveAllListeners();
  }
  if (_minusButton) _minusButton->gameObject()->SetActive(d.Count >= 1 && d.Possession > 0);
  if (_pointObject) _pointObject->SetActive(!d.IsSell);
  // An item the player has none of gets no listeners, and `SetCount` above has already disabled
  // its add button.
  if (d.Possession == 0) return;
  engine::Ref<DailyShopMixerMaterialListScrollViewCell> self = this;
  // The listeners share ownership of the entry, so it outlives a replaced list for as long as they
  // exist.
  auto held = _data;
  // Builds a function that changes the count by one; it serves both the single click and the held
  // press.
  auto step = [self, held](bool up) {
    return [self, held, up] {
      if (!self) return;
      if (up)
        self->CountUp(*held);
      else
        self->CountDown(*held);
    };
  };
  // A long press only stores the step. `Update` repeats it until the release listener clears it.
  auto hold = [self](std::function<void()> action) {
    return [self, action] {
      if (self) self->_longPressEvent = action;
    };
  };
  auto release = [self] {
    if (self) self->_longPressEvent = nullptr;
  };
  if (_button) {
    // The sound is tied to the click alone: it plays whether or not the count changes, and not for
    // the repeats of a held press.
    _button->AddClickListener([] {
      if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::Add);
    });
    _button->AddClickListener(step(true));
    _button->AddLongPressListener(hold(step(true)));
    _button->AddPushReleaseListener(release);
  }
  if (_minusButton) {
    _minusButton->AddClickListener(step(false));
    _minusButton->AddLongPressListener(hold(step(false)));
    _minusButton->AddPushReleaseListener(release);
  }
}

void DailyShopMixerMaterialListScrollViewCell::EndPress(const engine::Ref<LudraColorTintButton>& button) {
  // The held press ends as a release would (which stops the repeat).
  if (button) button->onPointerUp.Invoke();
}

// Changes the count by `change` if the limits allow it and tells whether it did; callers adjust
// the footer only on true. Going up stops when everything owned is chosen or when `IsOverPoint`
// objects, going down stops at 0. A refusal also ends the held press, so the repeat does not go on
// against the limit.
bool DailyShopMixerMaterialListScrollViewCell::SetCount(int32_t change, Data& data) {
  if (change > 0 && (data.Count == data.Possession || (data.IsOverPoint && data.IsOverPoint()))) {
    // When the point limit refuses the step, the button stays enabled as long as items are left:
    // with 5 owned and 3 chosen, 5 - 3 = 2 keeps it on, while 5 chosen turns it off.
    if (_button) _button->SetInteractable(data.Possession - data.Count > 0);
    EndPress(_button);
    return false;
  }
  if (change < 0 && data.Count == 0) {
    EndPress(_minusButton);
    return false;
  }
  data.Count += change;
  MixerMaterialText(_countText, std::to_string(data.Count));
  // The icon shows what remains, not what is owned: choosing a third of 5 items gives 3 in the
  // count text and 2 here.
  MixerMaterialText(_iconCount, std::to_string(data.Possession - data.Count));
  if (_button) _button->SetInteractable(data.Possession - data.Count > 0);
  return true;
}

void DailyShopMixerMaterialListScrollViewCell::CountUp(Data& data) {
  if (!SetCount(1, data)) return;
  // Reported only after an accepted step, so the footer's total matches the sum over the chosen
  // counts.
  if (data.UpdatePoint) data.UpdatePoint(data.Point);
  if (_minusButton && !_minusButton->gameObject()->activeSelf() && data.Count > 0) _minusButton->gameObject()->SetActive(true);
}

void DailyShopMixerMaterialListScrollViewCell::CountDown(Data& data) {
  if (!SetCount(-1, data)) return;
  if (data.UpdatePoint) data.UpdatePoint(-data.Point);
  // The minus button disappears with the last chosen item, and the next line drops the stored step
  // so that no repeat runs on for a hidden button.
  if (_minusButton) _minusButton->gameObject()->SetActive(data.Count > 0);
  if (data.Count == 0) _longPressEvent = nullptr;
}

void DailyShopMixerMaterialListScrollViewCell::Update() {
  // One step runs per `Update` for as long as a press is held.
  if (_longPressEvent) {
    auto event = _longPressEvent;  // the step may clear it
    event();
  }
}

// ---- the view ----

void DailyShopMixerView::RemapReferences(const engine::CloneMap& map) {
  for (auto* g : {&_group, &_mixerListRoot, &_materialListRoot, &_frontGroup}) map.Remap(*g);
  map.Remap(_mixerListView);
  map.Remap(_stepTimeLimit);
  map.Remap(_effect);
  map.Remap(_footer);
  map.Remap(_materialList);
  map.Remap(_footerButton);
  for (auto* r : {&_footerCurrentPoint, &_footerBasePoint, &_footerRequiredMoneyText, &_footerReceiveMoneyText, &_footerStepText,
                  &_noneMaterialPanelText})
    map.Remap(*r);
  map.Remap(_noneMaterialPanel);
}

// Makes the entry for either list. `point` is the worth of one item, points for recycling and gold
// for a sale, and `updatePoint` receives it with a plus or minus sign at each step.
std::shared_ptr<DailyShopMixerView::MaterialData> DailyShopMixerView::CreateMaterialData(int32_t id, int32_t type, int32_t point,
                                                                                         std::function<void(int32_t)> updatePoint,
                                                                                         bool isSell) {
  auto d = std::make_shared<MaterialData>();
  d->Id = id;
  d->Type = type;
  d->Point = point;
  d->UpdatePoint = std::move(updatePoint);
  d->IsSell = isSell;
  // The callbacks are stored in entries that may outlive the view, so they check this reference
  // each time they run.
  engine::Ref<DailyShopMixerView> self = this;
  d->IsOverPoint = [self, point] { return self && self->_footerData.CheckOver(point); };
  return d;
}

// Adds what the player owns to entries that already exist, so the list must be complete before
// this call. Each helper looks up its own records; entries without a record are left as they were
// created.
void DailyShopMixerView::FillPossessions(std::vector<std::shared_ptr<MaterialData>>& list) const {
  SetUnitLimitBreakCrystalList(list);
  SetUnitLimitBreakMaterialList(list);
  SetUnitSkillLimitBreakMaterialList(list);
  SetUnitSkillUpgradeMaterialList(list);
  SetUnitUpgradeMaterialList(list);
}

void DailyShopMixerView::SetUnitLimitBreakCrystalList(std::vector<std::shared_ptr<MaterialData>>& list) {
  // Without player data nothing is filled in. The same holds for the three helpers that follow.
  if (const auto& player = DataManager::PlayerData())
    for (const auto& r : player->UnitLimitBreakCrystalList)
      MixerMaterialFill(list, kMaterialCrystal, r.UnitLimitBreakCrystalId, r.Count,
                        ItemInfoUtility::GetItemName(kMaterialCrystal, r.UnitLimitBreakCrystalId), r);
}

void DailyShopMixerView::SetUnitLimitBreakMaterialList(std::vector<std::shared_ptr<MaterialData>>& list) {
  if (const auto& player = DataManager::PlayerData())
    for (const auto& r : player->UnitLimitBreakMaterialList)
      MixerMaterialFill(list, kMaterialLimitBreak, r.UnitLimitBreakMaterialId, r.Count,
                        ItemInfoUtility::GetItemName(kMaterialLimitBreak, r.UnitLimitBreakMaterialId), r);
}

void DailyShopMixerView::SetUnitSkillLimitBreakMaterialList(std::vector<std::shared_ptr<MaterialData>>& list) {
  if (const auto& player = DataManager::PlayerData())
    for (const auto& r : player->UnitSkillLimitBreakMaterialList)
      MixerMaterialFill(list, kMaterialSkillLimitBreak, r.UnitSkillLimitBreakMaterialId, r.Count,
                        ItemInfoUtility::GetItemName(kMaterialSkillLimitBreak, r.UnitSkillLimitBreakMaterialId), r);
}

void DailyShopMixerView::SetUnitSkillUpgradeMaterialList(std::vector<std::shared_ptr<MaterialData>>& list) {
  if (const auto& player = DataManager::PlayerData())
    for (const auto& r : player->UnitSkillUpgradeMaterialList)
      MixerMaterialFill(list, kMaterialSkillUpgrade, r.UnitSkillUpgradeMaterialId, r.Count,
                        ItemInfoUtility::GetItemName(kMaterialSkillUpgrade, r.UnitSkillUpgradeMaterialId), r);
}

void DailyShopMixerView::SetUnitUpgradeMaterialList(std::vector<std::shared_ptr<MaterialData>>& list) {
  // Upgrade materials come from the player model, which supplies type and name itself, so the type
  // is not fixed to a constant here.
  for (const auto& m : PlayerManager::PlayerModel().GetUnitUpgradeMaterialInfoModelList())
    if (m) MixerMaterialFill(list, static_cast<int32_t>(m->Type()), m->Id(), m->Count(), m->Name(), m);
}

void DailyShopMixerView::ShowMaterials(std::vector<std::shared_ptr<MaterialData>> list) {
  // The view keeps the same shared entries it hands to the list, so counts changed in cells can be
  // read from `_materials`.
  _materials = std::move(list);
  if (_materialList) _materialList->Activate(_materials);
}

// Searches only the cells currently shown; an entry without a shown cell gives null, as does a
// view without a list.
DailyShopMixerMaterialListScrollViewCell* DailyShopMixerView::CellOf(int32_t type, int32_t id) const {
  if (!_materialList) return nullptr;
  for (auto* c : _materialList->ShownCells())
    if (c->Material() && c->Material()->Type == type && c->Material()->Id == id) return c;
  return nullptr;
}

DailyShopMixerMaterialListScrollView* BuildDailyShopMixerMaterialListScrollView(engine::Transform* parent) {
  using namespace PopupLayout;
  // The cell template is filled in between the begin and end calls; `SetupData` later relies on
  // the references assigned here.
  auto parts = ScrollView::BeginScrollListTemplate<DailyShopMixerMaterialListScrollViewCell>(
      MakeRect("Materials", parent, {0, -300}, {600, 800}), DailyShopMixerMaterialListScrollViewCell::kCellName,
      {150, kMaterialCellHeight});
  auto* cell = parts.cell;
  engine::Transform* g = cell->transform();
  engine::GameObject* icon = MakeRect("Icon", g, {}, {100, 100});
  cell->_icon = icon->AddComponent<LudraImageCustom>();
  // Image and add button share one object, so pressing the icon itself adds an item.
  cell->_button = icon->AddComponent<LudraColorTintButton>();
  cell->_button->isLongPressEnable = true;
  cell->_iconCount = MakeText("Possession", g, {30, -40}, {60, 30});
  cell->_countText = MakeText("Count", g, {0, 40}, {60, 30});
  cell->_pointObject = MakeRect("PointObject", g, {0, -55}, {100, 30});
  // The text is a child of the point object, so hiding that object in a sale hides the text with
  // it.
  cell->_pointText = MakeText("Point", cell->_pointObject->transform(), {}, {100, 30});
  engine::GameObject* minus = MakeRect("MinusButton", g, {-50, 40}, {40, 40});
  minus->AddComponent<engine::Image>();
  cell->_minusButton = minus->AddComponent<LudraColorTintButton>();
  cell->_minusButton->isLongPressEnable = true;
  return ScrollView::EndScrollListTemplate<DailyShopMixerMaterialListScrollView>(parts, false);
}

void DailyShopMixerView::CreateMaterialRecycleList() {
  auto rows = master_lookup::AllWith<MasterVorrelMixerMaterial>("material_group", _footerData.GroupId);
  std::vector<MasterVorrelMixerMaterial> sorted;
  // Sorting works on a copy, which leaves the looked-up rows in their order. With no rows the list
  // is shown empty.
  if (rows) sorted = *rows;
  // Higher priority comes first and equal priorities keep their row order: 1, 3, 3 becomes 3, 3, 1
  // with the two threes in their former sequence.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.priority > b.priority; });
  engine::Ref<DailyShopMixerView> self = this;
  std::vector<std::shared_ptr<MaterialData>> list;
  for (const auto& row : sorted)
    list.push_back(CreateMaterialData(
        row.item_id, row.item_type, row.item_point,
        [self](int32_t p) {
          if (self) self->UpdateFooterPoint(p);
        },
        false));
  // Unlike in the sale list, items the player does not own are not removed afterwards.
  FillPossessions(list);
  ShowMaterials(std::move(list));
}

void DailyShopMixerView::CreateMaterialSellList() {
  engine::Ref<DailyShopMixerView> self = this;
  std::vector<std::shared_ptr<MaterialData>> list;
  auto rows = master_lookup::All<MasterVorrelSell>();
  // Missing rows are treated as an empty table, which then leads to the panel below.
  for (const auto& row : rows ? *rows : std::vector<MasterVorrelSell>{}) {
    if (!MixerMaterialSellOpen(row)) continue;
    list.push_back(CreateMaterialData(
        row.item_id, row.item_type, row.sell_gold,
        [self](int32_t g) {
          if (self) self->UpdateFooterReceiveMoney(g);
        },
        true));
  }
  FillPossessions(list);
  // This has to follow `FillPossessions`, since the owned counts are only known after it.
  std::erase_if(list, [](const auto& d) { return d->Possession <= 0; });
  // The panel is switched in both directions, so a later list with items hides it again.
  if (_noneMaterialPanel) _noneMaterialPanel->SetActive(list.empty());
  if (list.empty()) MixerMaterialText(_noneMaterialPanelText, Localization::Get(kNoneMaterialKey));
  ShowMaterials(std::move(list));
}

void DailyShopMixerView::ShowFooterTexts() {
  MixerMaterialText(_footerCurrentPoint, MixerMaterialSeparated(_footerData.TotalPoint()));
  // `CurrentMoney` has two uses: in recycling it is the price shown here, in a sale it collects
  // the gold to be received.
  MixerMaterialText(_footerRequiredMoneyText, MixerMaterialSeparated(_footerData.CurrentMoney));
  MixerMaterialText(_footerStepText, Localization::Format(kStepFormatKey, _footerData.CurrentStep, _footerData.MaxStep()));
}

// Sets the footer to its starting values. The button needs at least one full step of points: with
// a base of 100, 250 points give 250 / 100 = 2 and enable it, while 99 give 0. A base of 0 is
// tested first, as it would otherwise divide by zero.
void DailyShopMixerView::InitializedFooter(int32_t id, int32_t point, int32_t basePoint, int32_t maxPoint, int32_t baseMoney,
                                           int32_t groupId, std::optional<int32_t> step, int32_t maxStep) {
  _footerData.Initialize(id, point, basePoint, maxPoint, baseMoney, groupId, step, maxStep);
  MixerMaterialText(_footerBasePoint, "/" + MixerMaterialSeparated(basePoint));
  ShowFooterTexts();
  // The money is checked from the first count change on.
  if (_footerButton) _footerButton->SetInteractable(basePoint != 0 && point / basePoint > 0);
}

// `point` is negative when a material is taken back. After each change the button needs both a
// full step and enough money: with a base of 100, going from 90 to 110 points completes the first
// step, and then the money decides.
void DailyShopMixerView::UpdateFooterPoint(int32_t point) {
  _footerData.AddTotalPoint(point);
  ShowFooterTexts();
  const bool steps = _footerData.BasePoint != 0 && _footerData.TotalPoint() / _footerData.BasePoint >= 1;
  if (_footerButton) _footerButton->SetInteractable(steps && !_footerData.IsOverMoney(PlayerManager::PlayerModel().Money()));
}

void DailyShopMixerView::UpdateFooterReceiveMoney(int32_t gold) {
  // Taking an item back passes a negative amount: two items of 300 chosen and one removed leave
  // 300. At 0 the button turns off, as there is nothing to sell.
  _footerData.CurrentMoney += gold;
  MixerMaterialText(_footerReceiveMoneyText, MixerMaterialSeparated(_footerData.CurrentMoney));
  if (_footerButton) _footerButton->SetInteractable(_footerData.CurrentMoney > 0);
}

void DailyShopMixerView::SetMaterialSellList(std::function<void()> saleConfirmation) {
  CurrentState = State::Sell;
  if (_footerButton) {
    // The footer button is shared between the states, so earlier click actions are removed before
    // the sale's own is added.
    _footerButton->onClick.RemoveAllListeners();
    if (saleConfirmation) _footerButton->AddClickListener(std::move(saleConfirmation));
  }
  InitializedFooter(1, 0, 1, 1, 1, 1, std::nullopt, 0);
  CreateMaterialSellList();
  // Subtracting the current value brings the sum to exactly 0, whatever the initialization left
  // there, and the same call shows the 0 and disables the button until something is chosen.
  UpdateFooterReceiveMoney(-_footerData.CurrentMoney);
}

// Splits the chosen materials into one list per kind. Records are appended and the lists are not
// cleared, so the caller should pass empty ones.
void FillRecycleMixerLists(const std::vector<std::shared_ptr<DailyShopMixerMaterialListScrollViewCell::Data>>& materials,
                           std::vector<UnitUpgradeMaterialInfo>& upgrade, std::vector<UnitLimitBreakMaterialInfo>& limitBreak,
                           std::vector<UnitLimitBreakCrystalInfo>& crystal,
                           std::vector<UnitSkillUpgradeMaterialInfo>& skillUpgrade,
                           std::vector<UnitSkillLimitBreakMaterialInfo>& skillLimitBreak) {
  for (const auto& d : materials) {
    // Empty entries and materials with nothing chosen produce no record.
    if (!d || d->Count <= 0) continue;
    switch (d->Type) {
      case kMaterialUpgrade: MixerMaterialRecord(upgrade, &UnitUpgradeMaterialInfo::UnitUpgradeMaterialId, *d); break;
      case kMaterialLimitBreak: MixerMaterialRecord(limitBreak, &UnitLimitBreakMaterialInfo::UnitLimitBreakMaterialId, *d); break;
      case kMaterialCrystal: MixerMaterialRecord(crystal, &UnitLimitBreakCrystalInfo::UnitLimitBreakCrystalId, *d); break;
      case kMaterialSkillUpgrade:
        MixerMaterialRecord(skillUpgrade, &UnitSkillUpgradeMaterialInfo::UnitSkillUpgradeMaterialId, *d);
        break;
      case kMaterialSkillLimitBreak:
        MixerMaterialRecord(skillLimitBreak, &UnitSkillLimitBreakMaterialInfo::UnitSkillLimitBreakMaterialId, *d);
        break;
      // A type outside the five known kinds is left out without a message.
      default: break;
    }
  }
}

}  // namespace Ludra
