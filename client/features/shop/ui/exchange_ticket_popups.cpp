/*
 * Lets the player trade an exchange ticket for one unit or piece of equipment.
 * OpenExchangeableItemSelectPopup reads the ticket's rewards and fills two scroll views; a tap
 * travels from icon to cell to view to popup, which keeps one selected record shared with the
 * cell. Confirming passes that record and the ticket id to a second popup, which sends the request
 * and, on an answer, hands the item to the gacha performance and turns itself into the result
 * display. The popup templates must be registered before anything can be opened.
 */
#include "client/features/shop/ui/exchange_ticket_popups.h"

#include <algorithm>
#include <utility>

#include "client/screens/ludra_scene_manager.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/user/battle_unit_models.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/protocol/clients/exchange_api_clients.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/gacha/gacha_result_model.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popups/material_limit_notify_command.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

// Sets both the size of the icons and the step between cells in Activate, so changing it moves the
// cells along with the icons.
constexpr float kIconScale = 0.75f;
// An exclusive bound: a held count of 9998 is still below it, 9999 is not.
constexpr int32_t kCrystalCountCap = 9999;
// The tag pair wraps just the leading part of the popup text. Every path that opens it must append
// the closing tag, or the spacing would spread to the lines that follow.
constexpr const char* kLineHeightOpen = "<line-height=150%>";
constexpr const char* kLineHeightClose = "</line-height>";

// An unset reference is skipped, so callers need not check optional parts of the layout.
template <class T>
void SetShown(const engine::Ref<T>& ref, bool shown) {
  if (ref) ref->gameObject()->SetActive(shown);
}

// Makes the icon from its template under `parent`, or none without a template.
template <class Icon>
Icon* MakeIcon(const engine::Ref<Icon>& prefab, engine::Transform* parent) {
  // Null comes back both for a missing template and for a clone without the Icon component, so
  // callers test the result before they use it. The clone is switched on explicitly because the
  // templates built below are left inactive.
  if (!prefab) return nullptr;
  engine::GameObject* made = engine::Instantiate(prefab->gameObject(), parent);
  made->SetActive(true);
  return made->GetComponent<Icon>();
}

// The possession mark of an icon whose template has none.
template <class Icon>
void EnsurePossessionMark(Icon* icon) {
  // Icons that bring their own mark keep it. The added mark starts hidden, and SetupData switches
  // it through SetInPossessionActive, so this has to run before that call.
  if (!icon || icon->inPossessionObject) return;
  icon->inPossessionObject = PopupLayout::MakeRect("InPossession", icon->transform(), {0, -50}, {140, 30});
  icon->inPossessionObject->SetActive(false);
}

}  // namespace

// ---- ExchangeTicketModel ---------------------------------------------------------------------

ExchangeTicketModel::ExchangeTicketModel(int32_t id, int32_t count) {
  SetId(id);
  SetCount(count);
}

const MasterExchangeTicket* ExchangeTicketModel::Row() const {
  // The master table is asked once per model. A failed lookup is remembered as well, so a missing
  // row stays null without being searched for again. The returned pointer is borrowed from _row
  // and must not outlive it.
  if (!_read) {
    _read = true;
    _row = MasterExchangeTicket::GetExchangeTicket(Id());
  }
  return _row.get();
}

// Falls back to an empty string when the ticket has no master row.
std::string ExchangeTicketModel::Name() const { return Row() ? Row()->name : ""; }
std::string ExchangeTicketModel::Description() const { return Row() ? Row()->description : ""; }

// ---- the choice -------------------------------------------------------------------------------

ExchangeableItemSelectScrollViewCellData::ExchangeableItemSelectScrollViewCellData(ItemType type, int32_t id, bool inPossession)
    : _type(type), _inPossession(inPossession) {
  SetId(id);
}

// A cell is cloned from a template, so its references have to be redirected to the clone's own
// objects. A reference field added to the class needs a line here too, or the clone would go on
// using the template's object.
void ExchangeableItemSelectScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(characterIconPrefab);
  map.Remap(characterIcon);
  map.Remap(equipIconPrefab);
  map.Remap(equipIcon);
}

// The registered templates give a cell one of the two icon kinds, so the order matters only if
// both exist. The result is null until SetupData has made an icon.
IconBase* ExchangeableItemSelectScrollViewCell::Icon() const {
  if (characterIcon) return characterIcon.get();
  return equipIcon.get();
}

// Makes the icon on the first call and reuses it on later ones, then wires its taps to this cell
// and shows the record. Calling it again with other data therefore adds no second icon.
void ExchangeableItemSelectScrollViewCell::SetupData(std::shared_ptr<ExchangeableItemSelectScrollViewCellData> data) {
  _data = std::move(data);
  if (characterIconPrefab && !characterIcon) {
    if (auto* icon = MakeIcon(characterIconPrefab, transform())) {
      icon->SetSize(kIconScale);
      icon->Initialize();
      EnsurePossessionMark(icon);
      characterIcon = icon;
    }
  }
  if (equipIconPrefab && !equipIcon) {
    if (auto* icon = MakeIcon(equipIconPrefab, transform())) {
      icon->Initialize();
      icon->SetSize(kIconScale);
      EnsurePossessionMark(icon);
      equipIcon = icon;
    }
  }
  // The icon callbacks hold a checked reference instead of a bare pointer, so a tap that arrives
  // after the cell is gone does nothing. The cell's own listeners are looked up at tap time and
  // may be set later than this.
  engine::Ref<ExchangeableItemSelectScrollViewCell> self(this);
  auto bind = [&](IconBase* icon) {
    if (!icon) return;
    icon->OnIconButtonClickedListener = [self](IconBase*) {
      if (self && self->OnIconButtonClickedListener) self->OnIconButtonClickedListener(self.get());
    };
    icon->OnIconButtonLongPressListener = [self](IconBase*) {
      if (self && self->OnIconButtonLongPressedListener) self->OnIconButtonLongPressedListener(self.get());
    };
  };
  bind(characterIcon.get());
  bind(equipIcon.get());
  // Without a record the icon exists and is wired, but no image, rarity or possession mark is set.
  if (!_data) return;
  // The record's type must match the icon the cell was given. A unit record in a cell with just an
  // equipment icon loads no image.
  if (_data->Type() == ItemType::Unit && characterIcon) {
    // An id without a master row leaves the rarity untouched, while the image is still requested
    // by id.
    if (auto row = MasterUnitAccessor::GetUnit(_data->Id())) characterIcon->SetRarity(row->rarity);
    characterIcon->IconImageLoadWeight = 1;
    characterIcon->SetupCharacterIconImageByUnitId(_data->Id());
    characterIcon->SetInPossessionActive(_data->InPossession());
  } else if (_data->Type() == ItemType::Equipment && equipIcon) {
    if (auto row = EquipmentMasterAccessor::GetEquipment(_data->Id())) equipIcon->SetRarity(row->rarity);
    equipIcon->IconImageLoadWeight = 1;
    equipIcon->LoadEquipImage(_data->Id());
    equipIcon->SetInPossessionActive(_data->InPossession());
  }
  // The record carries the selection flag, so the frame is redrawn from it whenever a cell
  // receives data.
  ShowSelect();
}

void ExchangeableItemSelectScrollViewCell::ShowSelect() {
  if (IconBase* icon = Icon()) icon->SetSelectFrame(_data && _data->IsSelectedTarget());
}

// Hands back the same shared record that the cell holds, so the popup sees later changes of the
// flag without asking the cell again.
std::shared_ptr<ExchangeableItemSelectScrollViewCellData> ExchangeableItemSelectScrollViewCell::ChangeSelect() {
  if (_data) _data->ChangeSelectedFlag();
  ShowSelect();
  return _data;
}

std::shared_ptr<ExchangeableItemSelectScrollViewCellData> ExchangeableItemSelectScrollViewCell::ResetSelect() {
  if (_data) _data->ResetSelectedFlag();
  ShowSelect();
  return _data;
}

void ExchangeableItemSelectScrollView::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(cellPrefab);
  map.Remap(content);
}

// Rebuilds the row from scratch: old cells are destroyed first, then one cell is cloned per
// record. Because the clearing comes before the template check, a view without a template ends up
// empty rather than showing stale cells.
void ExchangeableItemSelectScrollView::Activate(
    const std::vector<std::shared_ptr<ExchangeableItemSelectScrollViewCellData>>& list) {
  for (auto& cell : _cells)
    if (cell) engine::Object::Destroy(cell->gameObject());
  _cells.clear();
  if (!cellPrefab) return;
  // Without a content object the cells go directly under the view.
  engine::Transform* parent = content ? content.get() : transform();
  engine::Ref<ExchangeableItemSelectScrollView> self(this);
  float x = 0;
  for (const auto& data : list) {
    engine::GameObject* made = engine::Instantiate(cellPrefab->gameObject(), parent);
    made->SetActive(true);
    // The id is read here without a check, so the list must not contain null records.
    made->SetName("Cell" + std::to_string(data->Id()));
    if (auto* rect = made->rectTransform()) rect->SetAnchoredPosition({x, 0});
    // Cells are laid out left to right by hand: with a step s of the scaled icon size plus 10,
    // they sit at 0, s, 2s and so on.
    x += IconBase::INIT_SIZE * kIconScale + 10;
    auto* cell = made->GetComponent<ExchangeableItemSelectScrollViewCell>();
    // Cells forward to whatever listener the view holds at the time of the tap, so the popup may
    // replace the view's listeners without rebuilding the cells.
    cell->OnIconButtonClickedListener = [self](ExchangeableItemSelectScrollViewCell* c) {
      if (self && self->OnIconClickedListener) self->OnIconClickedListener(c);
    };
    cell->OnIconButtonLongPressedListener = [self](ExchangeableItemSelectScrollViewCell* c) {
      if (self && self->OnIconLongPressedListener) self->OnIconLongPressedListener(c);
    };
    cell->SetupData(data);
    _cells.emplace_back(cell);
  }
}

void ExchangeableItemSelectPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(unitListScrollView);
  map.Remap(equipListScrollView);
  map.Remap(Title);
  map.Remap(confirmButton);
  map.Remap(confirmButtonImage);
}

namespace {
// Each pair is an item id and whether the player owns it. The records are shared pointers because
// the cell and the popup's selection refer to the same object.
std::vector<std::shared_ptr<ExchangeableItemSelectScrollViewCellData>> CellDataList(
    ItemType type, const std::vector<std::pair<int32_t, bool>>& list) {
  std::vector<std::shared_ptr<ExchangeableItemSelectScrollViewCellData>> out;
  out.reserve(list.size());
  for (const auto& [id, owned] : list) out.push_back(std::make_shared<ExchangeableItemSelectScrollViewCellData>(type, id, owned));
  return out;
}
}  // namespace

std::vector<std::shared_ptr<ExchangeableItemSelectScrollViewCellData>>
ExchangeableItemSelectPopup::CreateUnitListScrollViewCellDataList(const std::vector<std::pair<int32_t, bool>>& list) {
  return CellDataList(ItemType::Unit, list);
}

std::vector<std::shared_ptr<ExchangeableItemSelectScrollViewCellData>>
ExchangeableItemSelectPopup::CreateEquipListScrollViewCellDataList(const std::vector<std::pair<int32_t, bool>>& list) {
  return CellDataList(ItemType::Equipment, list);
}

// Sorts the entries into the two lists, keeping their order within each, and drops entries of
// other types. The previous selection is cleared before the button is refreshed, so the popup
// starts with confirming disabled.
void ExchangeableItemSelectPopup::SetData(const std::vector<ExchangeableItemEntry>& entries) {
  std::vector<std::pair<int32_t, bool>> units, equipment;
  for (const auto& e : entries) {
    if (e.Type == ItemType::Unit) units.emplace_back(e.Id, e.InPossession);
    if (e.Type == ItemType::Equipment) equipment.emplace_back(e.Id, e.InPossession);
  }
  selectedExchangeableItemData = nullptr;
  engine::Ref<ExchangeableItemSelectPopup> self(this);
  auto tap = [self](ExchangeableItemSelectScrollViewCell* c) {
    if (self) self->OnIconClicked(c);
  };
  auto press = [self](ExchangeableItemSelectScrollViewCell* c) {
    if (self) self->OnIconLongPressed(c);
  };
  for (auto* view : {unitListScrollView.get(), equipListScrollView.get()}) {
    if (!view) continue;
    view->OnIconClickedListener = tap;
    view->OnIconLongPressedListener = press;
  }
  if (unitListScrollView) unitListScrollView->Activate(CreateUnitListScrollViewCellDataList(units));
  if (equipListScrollView) equipListScrollView->Activate(CreateEquipListScrollViewCellDataList(equipment));
  UpdateConfirmButton();
  if (confirmButton) {
    // Earlier listeners are removed first; otherwise a second SetData would make one tap confirm
    // twice.
    confirmButton->onClick.RemoveAllListeners();
    confirmButton->onClick.AddListener([self] {
      if (self) self->OnConfirmButtonClicked();
    });
  }
}

// Keeps the selection single across both lists: every other cell is reset, whichever view it
// belongs to, and then the tapped one changes its own flag. Tapping equipment thus clears a chosen
// unit.
void ExchangeableItemSelectPopup::OnIconClicked(ExchangeableItemSelectScrollViewCell* cell) {
  if (!cell) return;
  for (auto* view : {unitListScrollView.get(), equipListScrollView.get()}) {
    if (!view) continue;
    for (const auto& other : view->Cells())
      if (other && other.get() != cell) other->ResetSelect();
  }
  // The record is kept even if the tap left it unselected, which is why UpdateConfirmButton and
  // OnConfirmButtonClicked test the flag as well as the pointer.
  selectedExchangeableItemData = cell->ChangeSelect();
  UpdateConfirmButton();
}

void ExchangeableItemSelectPopup::OnIconLongPressed(ExchangeableItemSelectScrollViewCell* cell) {
  // A cell without a record has no id to show details for.
  if (!cell || !cell->Data()) return;
  CommonPopupUtility::OpenUnitAndEquipDetailInfoPopup(static_cast<int32_t>(cell->Data()->Type()), cell->Data()->Id());
}

void ExchangeableItemSelectPopup::UpdateConfirmButton() {
  const bool selected = selectedExchangeableItemData && selectedExchangeableItemData->IsSelectedTarget();
  if (confirmButton) confirmButton->SetInteractable(selected);
  if (confirmButtonImage)
    confirmButtonImage->SetSpriteName(selected ? SpriteNameUtility::GetPositiveButtonSpriteName()
                                               : SpriteNameUtility::GetNormalButtonSpriteName());
}

// Units go straight to the confirmation. Equipment first runs the count limit command, and the
// confirmation opens from the queue's callback if the queue was not stopped.
void ExchangeableItemSelectPopup::OnConfirmButtonClicked() {
  if (!selectedExchangeableItemData || !selectedExchangeableItemData->IsSelectedTarget()) return;
  if (selectedExchangeableItemData->Type() != ItemType::Equipment) {
    OpenExchangeConfirmPopup();
    return;
  }
  // Equipment needs room for one more piece first.
  auto* manager = LudraPopupManager::Instance();
  // The check is supplied from outside and may be unset. In that case, or without a popup manager,
  // the flow logs a warning and continues to the confirmation instead of blocking the exchange.
  auto& make = CapacityCheckServices::EquipmentCountLimitCommand();
  if (!manager || !make) {
    Zel::Common::DebugLog::LogWarning("ExchangeableItemSelectPopup: no equipment limit check; the exchange goes on");
    OpenExchangeConfirmPopup();
    return;
  }
  PopupCommandQueue queue(manager->Mono());
  queue.AddCommand(make(this));
  engine::Ref<ExchangeableItemSelectPopup> self(this);
  queue.Play([self](bool stopped) {
    // A stopped queue leaves this popup as it is, with the selection kept, so the player can
    // choose again.
    if (self && !stopped) self->OpenExchangeConfirmPopup();
  });
}

void ExchangeableItemSelectPopup::OpenExchangeConfirmPopup() {
  // The record and ticket id are copied into locals so that the setup callback does not depend on
  // this popup.
  auto data = selectedExchangeableItemData;
  const int32_t ticket = TicketId;
  auto* popup = LudraPopupManager::CreateOncePopup<ExchangeConfirmPopup>(ExchangeConfirmPopup::PrefabPath,
                                                                         [data, ticket](ExchangeConfirmPopup* p) {
                                                                           p->Initialize(data);
                                                                           // May follow Initialize because the request reads
                                                                           // TicketId when the button is tapped, not when the
                                                                           // listener is made. It has to be set before the
                                                                           // popup can be used.
                                                                           p->TicketId = ticket;
                                                                         });
  if (popup) popup->Open();
}

// ---- the confirmation --------------------------------------------------------------------------

void ExchangeConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(titleText);
  map.Remap(sentenceText);
  map.Remap(buttonText);
  map.Remap(tips);
  map.Remap(button);
  map.Remap(buttonImg);
  map.Remap(itemIconParentTransform);
  map.Remap(itemIcon);
  map.Remap(itemIconPrefab);
  map.Remap(farBg);
}

void ExchangeConfirmPopup::SetTitle(const std::string& text) {
  if (titleText) titleText->SetText(text);
}

void ExchangeConfirmPopup::SetText(const std::string& text) {
  if (sentenceText && sentenceText->text() != text) sentenceText->SetText(text);
}

void ExchangeConfirmPopup::SetButtonText(const std::string& text) {
  if (buttonText) buttonText->SetText(text);
}

void ExchangeConfirmPopup::SetButtonImage(bool positive) {
  if (buttonImg)
    buttonImg->SetSpriteName(positive ? SpriteNameUtility::GetPositiveButtonSpriteName()
                                      : SpriteNameUtility::GetNormalButtonSpriteName());
}

void ExchangeConfirmPopup::OnButtonClicked() {
  // What the button does depends on the stage: Initialize installs the request, and
  // UpdatePopupAfterExchange replaces it with closing. With no listener a tap does nothing.
  if (OnButtonClickedListener) OnButtonClickedListener();
}

// The icon is made once and reused, so the result stage changes its image instead of adding
// another icon. It is for display here: its button is disabled and its count hidden.
void ExchangeConfirmPopup::SetIcon(int32_t type, int32_t id) {
  if (!itemIcon) {
    engine::Transform* parent = itemIconParentTransform ? itemIconParentTransform.get() : transform();
    if (auto* icon = MakeIcon(itemIconPrefab, parent)) {
      icon->Initialize();
      itemIcon = icon;
    }
  }
  if (!itemIcon) return;
  itemIcon->SetIconButtonInteractable(false);
  itemIcon->SetCountActivity(false);
  itemIcon->LoadItemImage(type, id);
}

// Tells the player what a further copy would bring. Equipment and units not yet owned get the
// opening line alone; an owned unit adds an overdrive line or a crystal line, and then a luck
// line.
std::string ExchangeConfirmPopup::ConfirmationText(ItemType type, int32_t id) {
  std::string text = std::string(kLineHeightOpen) + Localization::Get(kWithTicketKey) + "\n";
  auto owned = type == ItemType::Unit ? PlayerManager::PlayerModel().GetUnitInfoModel(id) : nullptr;
  if (!owned) return text + kLineHeightClose;
  // At the top overdrive level there is no step left to announce, so the text says whether a
  // crystal is given instead. Below it, level 2 is shown as going from 2 to 3.
  if (owned->IsOverDriveLevelMax()) {
    if (UnitModel::IsUnitOverdrivelvMaxToCrystal(id))
      text += Localization::Format(
          kCrystalGetKey,
          ItemInfoUtility::GetItemName(static_cast<int32_t>(ItemType::UnitLimitBreakCrystal), owned->UnitLimitBreakCrystalId()));
    else
      text += Localization::Get(kNotGetCrystalKey);
    text += std::string("\n") + kLineHeightClose;
  } else {
    text += kLineHeightClose;
    text += Localization::Format(kOverdriveUpKey, owned->OverdriveLevel, owned->OverdriveLevel + 1) + "\n";
  }
  // Luck is judged apart from overdrive, so a unit can get both lines. The gain is cut at the
  // maximum: luck 95 with a gain of 10 and a maximum of 99 is shown as 95 to 99.
  if (!owned->IsLuckMax())
    text += Localization::Format(kLuckUpKey, owned->Luck, std::min(owned->Luck + owned->LuckAdd(), owned->LuckMax())) + "\n";
  return text;
}

// Built from the values in the server's answer, not from the player's data. The before and after
// lines appear only for a real rise: 2 to 3 is printed, 3 to 3 is left out.
std::string ExchangeConfirmPopup::ResultText(const ExchangeTicketItemInfo& info) {
  std::string text = std::string(kLineHeightOpen) +
                     Localization::Format(kResultKey, ItemInfoUtility::GetItemName(info.ItemType, info.ItemId)) + "\n" +
                     kLineHeightClose;
  if (info.ItemType != static_cast<int32_t>(ItemType::Unit)) return text;
  // A record read without the field holds −1: no crystal either.
  if (info.UnitLimitBreakCrystalId > 0)
    text += Localization::Format(kResultItemGetKey,
                                 ItemInfoUtility::GetItemName(static_cast<int32_t>(ItemType::UnitLimitBreakCrystal),
                                                              info.UnitLimitBreakCrystalId)) +
            "\n";
  if (info.TotalBeforeOverDriveLevel < info.TotalUpOverDriveLevel)
    text += Localization::Format(kOverdriveUpKey, info.TotalBeforeOverDriveLevel, info.TotalUpOverDriveLevel) + "\n";
  if (info.TotalBeforeLuck < info.TotalUpLuck)
    text += Localization::Format(kLuckUpKey, info.TotalBeforeLuck, info.TotalUpLuck) + "\n";
  return text;
}

// Prepares the confirmation stage. Without a chosen item it stops after wiring the button, leaving
// the texts and the request listener unset.
void ExchangeConfirmPopup::Initialize(std::shared_ptr<const ItemModelBase> chosen) {
  model = std::move(chosen);
  _isResult = false;
  engine::Ref<ExchangeConfirmPopup> self(this);
  if (button) {
    // Clears listeners from an earlier call, since a doubled one would start two requests with a
    // single tap.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self] {
      if (self) self->OnButtonClicked();
    });
  }
  if (!model) return;
  const ItemType type = model->Type();
  const int32_t id = model->Id();
  SetIcon(static_cast<int32_t>(type), id);
  SetTitle(Localization::Get(kConfirmTitleKey));
  SetText(ConfirmationText(type, id));
  SetButtonText(Localization::Get(kDecisionKey));
  if (type == ItemType::Unit && tips) {
    // The crystal this rarity's limit break uses: a second copy turns into it unless it is full.
    int32_t crystal = 0;
    if (auto unit = MasterUnitAccessor::GetUnit(id))
      if (auto rarity = UnitRarityMasterRepository::GetMasterUnitRarity(unit->rarity))
        crystal = rarity->use_unit_limit_break_crystal_id;
    // Picks the tip: with 9998 of the matching crystal held it becomes true, with 9999 it stays
    // false.
    bool below = false;
    if (const auto& player = DataManager::PlayerData())
      for (const auto& c : player->UnitLimitBreakCrystalList)
        if (c.UnitLimitBreakCrystalId == crystal) below = c.Count < kCrystalCountCap;
    tips->SetText(Localization::Get(below ? kTipsHeldKey : kTipsOtherKey));
  }
  // The tip text is prepared now but stays hidden while the player decides.
  // UpdatePopupAfterExchange may reveal it, and it then still reflects the count held before the
  // exchange.
  SetShown(tips, false);
  // Type and id are captured by value, so the request matches what the confirmation displayed. The
  // coroutine runs on this popup, and its answer is ignored if the popup has gone.
  OnButtonClickedListener = [self, type, id] {
    if (!self) return;
    self->StartCoroutine(ExchangeTicketApi::RequestExchangeEnumerator(static_cast<int32_t>(type), id, self->TicketId,
                                                                      [self](const ResponseExchangeTicket& r) {
                                                                        if (self) self->OnExchanged(r);
                                                                      }));
  };
}

// Moves from confirmation to result. An empty answer changes nothing on screen; otherwise the
// first item alone is used, the performance is started, other popups are cleared, and this one is
// rewritten and hidden until the performance is over.
void ExchangeConfirmPopup::OnExchanged(const ResponseExchangeTicket& response) {
  if (!response.ExchangeResult || response.ExchangeResult->empty()) {
    Zel::Common::DebugLog::LogWarning("ExchangeConfirmPopup: the exchange answered no item; the confirmation stays");
    return;
  }
  const ExchangeTicketItemInfo info = response.ExchangeResult->front();
  TransitionGachaPerformence(info);
  // This popup is passed along so that it is spared: the following lines still write the result
  // into it, and it is shown again later.
  if (auto* manager = LudraPopupManager::Instance()) manager->DestroyAllPopup(this);
  UpdatePopupAfterExchange(info);
  // Hiding comes last, after the result has been filled in. The counterpart is the ShowPopup call
  // in NextScreenAction below.
  if (auto* manager = LudraPopupManager::Instance()) manager->HidePopup();
}

// Dresses the exchanged item up as a gacha result with a single entry, so the existing performance
// screen can play it. The stored data and the next screen are set before MoveScreen, as that
// screen works from the store.
void ExchangeConfirmPopup::TransitionGachaPerformence(const ExchangeTicketItemInfo& info) {
  GachaItemInfo item;
  item.ItemType = info.ItemType;
  item.ItemId = info.ItemId;
  item.Count = info.Count;
  item.IsNew = info.IsNew;
  item.UnitLimitBreakCrystalId = info.UnitLimitBreakCrystalId;
  item.TotalBeforeOverDriveLevel = info.TotalBeforeOverDriveLevel;
  item.TotalUpOverDriveLevel = info.TotalUpOverDriveLevel;
  item.TotalBeforeLuck = info.TotalBeforeLuck;
  item.TotalUpLuck = info.TotalUpLuck;
  ResponseGachaSummon summon;
  summon.GachaResult = std::vector<GachaItemInfo>{item};
  auto& store = LudraScreenManager::GachaStorageModel();
  store.GachaPerformenceOnlyDataSave(std::move(summon));
  store.GachaPerformanceOnlyParam.NextScreen = ScreenName::BelongingsScreen;
  // Captures nothing and looks the manager up when it runs, so it holds no pointer to a popup
  // across the screen change.
  store.GachaPerformanceOnlyParam.NextScreenAction = [] {
    if (auto* manager = LudraPopupManager::Instance()) manager->ShowPopup();
  };
  if (auto* screens = LudraTransitionScreenManager::Instance())
    screens->MoveScreen(ScreenName::GachaPerformanceScreen, {.dispose = true, .loading = LoadingConst::Type::Black});
  else
    Zel::Common::DebugLog::LogWarning("ExchangeConfirmPopup: no screen manager; the performance does not play");
}

// Reuses the confirmation popup for the result: title, icon and text are replaced, and the button
// now closes instead of sending another request. The button's caption stays the one Initialize
// set.
void ExchangeConfirmPopup::UpdatePopupAfterExchange(const ExchangeTicketItemInfo& info) {
  _isResult = true;
  SetTitle(Localization::Get(kResultTitleKey));
  SetIcon(info.ItemType, info.ItemId);
  SetText(ResultText(info));
  // The crystal tip concerns units that yielded a crystal, so an id of 0 or −1 keeps it hidden, as
  // does any equipment.
  SetShown(tips, info.ItemType == static_cast<int32_t>(ItemType::Unit) && info.UnitLimitBreakCrystalId > 0);
  engine::Ref<ExchangeConfirmPopup> self(this);
  OnButtonClickedListener = [self] {
    if (self) self->Close();
  };
}

// When the previous popup stays open, the far background is switched on and the base opening steps
// are skipped. OnClosePopupComplete skips its base steps under the same condition, so the two must
// be changed together.
engine::Steps ExchangeConfirmPopup::OnOpenPopupBegin() {
  if (farBg) farBg->SetActive(!IsPrevPopupClose);
  if (!IsPrevPopupClose) return engine::Steps::Empty();
  return LudraPopupBase::OnOpenPopupBegin();
}

engine::Steps ExchangeConfirmPopup::OnClosePopupComplete() {
  if (!IsPrevPopupClose) return engine::Steps::Empty();
  return LudraPopupBase::OnClosePopupComplete();
}

// ---- opening and templates ---------------------------------------------------------------------

bool OpenExchangeableItemSelectPopup(int32_t ticketId) {
  if (!engine::Templates::Has(ExchangeableItemSelectPopup::PrefabPath)) {
    Zel::Common::DebugLog::LogWarning("ExchangeableItemSelectPopup: no template; the ticket opens nothing");
    return false;
  }
  std::vector<ExchangeableItemEntry> entries;
  const auto& player = PlayerManager::PlayerModel();
  if (auto rows = MasterExchangeTicketReward::GetExchangeTicketRewardFromId(ticketId))
    for (const auto& row : *rows) {
      const auto type = static_cast<ItemType>(row.item_type);
      // Ownership is looked up in two ways: units through their model in the player data, other
      // types through the general item check.
      const bool owned =
          type == ItemType::Unit ? player.GetUnitInfoModel(row.item_id) != nullptr : player.ItemExists(type, row.item_id);
      entries.push_back({type, row.item_id, owned});
    }
  auto* popup = LudraPopupManager::CreateOncePopup<ExchangeableItemSelectPopup>(
      ExchangeableItemSelectPopup::PrefabPath, [entries, ticketId](ExchangeableItemSelectPopup* p) {
        if (p->Title) p->Title->SetText(Localization::Get(ExchangeableItemSelectPopup::kTitleKey));
        p->SetData(entries);
        p->TicketId = ticketId;
      });
  if (popup) popup->Open();
  return popup != nullptr;
}

// Registers builders that assemble both popups in code. The fields they fill are the ones the
// RemapReferences methods above list, so a new part usually needs a change in both places.
void RegisterExchangeTicketPopupTemplates() {
  using namespace PopupLayout;
  // Returns the button and hands its image back through the reference, because the popups later
  // swap the sprite separately from the button's state.
  auto button = [](const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Ref<LudraImageCustom>& image) {
    engine::GameObject* g = MakeRect(name, parent, pos, {237.4f, 60});
    image = g->AddComponent<LudraImageCustom>();
    return g->AddComponent<LudraColorTintButton>();
  };
  // The helper is captured by value because the builder is stored and can run after this function
  // has returned.
  engine::Templates::Register(ExchangeableItemSelectPopup::PrefabPath, [button] {
    ExchangeableItemSelectPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<ExchangeableItemSelectPopup>(ExchangeableItemSelectPopup::PrefabPath, 800, true, p, inner);
    p->Title = MakeText("Title", inner, {0, 250}, {500, 50});
    // Builds one view with its own cell template. The units flag decides which icon prefab the
    // cell gets, and with it which record type SetupData can display there.
    auto list = [&](const char* name, float y, bool units) {
      engine::GameObject* g = MakeRect(name, inner, {0, y}, {560, 140});
      auto* view = g->AddComponent<ExchangeableItemSelectScrollView>();
      view->content = MakeRect("Content", g->transform(), {-200, 0}, {560, 140})->transform();
      engine::GameObject* cellObj = MakeRect("CellTemplate", g->transform(), {}, {120, 120});
      auto* cell = cellObj->AddComponent<ExchangeableItemSelectScrollViewCell>();
      const std::string iconPath = units ? AssetPathTable::GetCharacterIconPrefab() : AssetPathTable::GetEquipIconPrefab();
      // The icon template has to be registered before InstantiateTemplate asks for it.
      if (units && !engine::Templates::Has(iconPath)) RegisterCharacterIconTemplate();
      if (!units) RegisterEquipIconTemplate();
      engine::GameObject* icon = engine::InstantiateTemplate(iconPath, cellObj->transform());
      // Both the icon and the cell template stay inactive, so the patterns themselves are not
      // displayed; MakeIcon and Activate switch on the clones.
      icon->SetActive(false);
      if (units)
        cell->characterIconPrefab = icon->GetComponent<CharacterIcon>();
      else
        cell->equipIconPrefab = icon->GetComponent<EquipIcon>();
      cellObj->SetActive(false);
      view->cellPrefab = cell;
      return view;
    };
    p->unitListScrollView = list("UnitList", 120, true);
    p->equipListScrollView = list("EquipList", -60, false);
    p->confirmButton = button("ConfirmButton", inner, {0, -230}, p->confirmButtonImage);
    return root;
  });
  engine::Templates::Register(ExchangeConfirmPopup::PrefabPath, [button] {
    ExchangeConfirmPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<ExchangeConfirmPopup>(ExchangeConfirmPopup::PrefabPath, 700, false, p, inner);
    p->farBg = MakeRect("FarBg", root->transform(), {}, {1920, 1080});
    p->farBg->SetActive(false);
    p->titleText = MakeText("Title", inner, {0, 200}, {500, 50});
    p->itemIconParentTransform = MakeRect("ItemIconParent", inner, {0, 90}, {150, 150})->transform();
    // This icon is a pattern for SetIcon, put together part by part and then deactivated. Its
    // button, image and count text are assigned because SetIcon works on the button, the count and
    // the image of each clone.
    engine::GameObject* iconPrefab = MakeRect("ItemIconTemplate", inner, {}, {IconBase::INIT_SIZE, IconBase::INIT_SIZE});
    auto* icon = iconPrefab->AddComponent<ItemIcon>();
    engine::GameObject* iconButton =
        MakeRect("IconButton", iconPrefab->transform(), {}, {IconBase::INIT_SIZE, IconBase::INIT_SIZE});
    iconButton->AddComponent<engine::Image>();
    icon->iconButton = iconButton->AddComponent<LudraColorTintButton>();
    icon->iconImage = MakeRect("IconImage", iconPrefab->transform(), {}, {IconBase::INIT_SIZE, IconBase::INIT_SIZE})
                          ->AddComponent<LudraImageCustom>();
    icon->countText = MakeRect("CountText", iconPrefab->transform(), {40, 50}, {60, 30})->AddComponent<LudraTextMeshProText>();
    iconPrefab->SetActive(false);
    p->itemIconPrefab = icon;
    p->sentenceText = MakeText("Sentence", inner, {0, -40}, {500, 140});
    p->tips = MakeText("Tips", inner, {0, -140}, {500, 40});
    p->button = button("Button", inner, {0, -220}, p->buttonImg);
    // Placed under the button itself, so the caption follows it when the button is moved.
    p->buttonText = MakeText("ButtonText", p->button->transform(), {}, {200, 40});
    return root;
  });
}

}  // namespace Ludra
