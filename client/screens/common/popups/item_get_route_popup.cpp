/*
 * Fills and opens a popup that tells where an item can be obtained, either for one item or for a
 * whole kind of upgrade material. The utility functions at the end share one helper that creates
 * the popup, wires it, fills it and then opens it. Each fill clears the old icons, looks up a
 * description row in the master data, shows its texts and adds the icons. Update then keeps the
 * detail block centred for the height of the text.
 */
#include "client/screens/common/popups/item_get_route_popup.h"

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/user/data_manager.h"
#include "client/net/messages/shared.records.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace ml = master_lookup;

namespace {
// Returns the count of the first entry with this id, or 0 when the player holds none. The id is
// read through a callback because each material list names its id field differently.
template <class List, class IdOf>
int32_t HeldCount(const List& list, int32_t id, IdOf idOf) {
  for (const auto& e : list)
    if (idOf(e) == id) return e.Count;
  return 0;
}
}  // namespace

void ItemGetRouteDescriptionPopup::Initialize() {
  // Initialize may run more than once on a popup. The flag keeps a second listener from being
  // added, whose token would overwrite the first and leave that one impossible to remove.
  if (button && !wired_) {
    buttonToken_ = button->AddClickListener([this] { Close(); });
    wired_ = true;
  }
  if (titleText) titleText->SetText(Localization::Get("ItemGetRouteDescriptionPopupTitle"));
}

void ItemGetRouteDescriptionPopup::OnFinalize() {
  if (button) button->RemoveClickListener(buttonToken_);
  LudraPopupBase::OnFinalize();
}

// The list holds references, so an icon already destroyed elsewhere reads as null and is skipped.
void ItemGetRouteDescriptionPopup::ClearIcons() {
  for (auto& icon : icons_)
    if (icon) engine::Object::Destroy(icon->gameObject());
  icons_.clear();
}

// Returns null and adds nothing when the prefab or parent is not wired. Otherwise the popup keeps
// the new icon in its list for the next ClearIcons.
ItemIcon* ItemGetRouteDescriptionPopup::AddIcon(int32_t type, int32_t id, int32_t count) {
  if (!itemIconPrefab || !itemIconParentTransform) return nullptr;
  engine::GameObject* made = engine::Instantiate(itemIconPrefab->gameObject(), itemIconParentTransform.get());
  made->SetActive(true);
  auto* icon = made->GetComponent<ItemIcon>();
  icon->Initialize();
  icon->SetCount(count);
  // The number is shown even at 0, so a material the player lacks is still listed with its count.
  icon->SetCountActivity(true);
  icon->LoadItemImage(type, id);
  icon->SetEnableButton(false);
  icons_.emplace_back(icon);
  return icon;
}

// The converted text is kept as well as shown, because Update uses it to tell whether there is
// anything to lay out.
void ItemGetRouteDescriptionPopup::Show(const std::string& name, const std::string& text) {
  name_ = name;
  text_ = Zel::Common::StringUtility::ConvertNewLine(text);
  if (itemNameText) itemNameText->SetText(name_);
  if (sentenceText) sentenceText->SetText(text_);
}

// The name falls back to the item's own when the row is missing or its name is empty. The
// description falls back only when the row is missing, so a row with an empty description shows no
// text.
void ItemGetRouteDescriptionPopup::SetItemInfo(int32_t id, int32_t type, int32_t count) {
  ClearIcons();
  auto row = ml::First<MasterGetRouteDescription>(
      [&](const MasterGetRouteDescription& r) { return r.item_id == id && r.item_type == type; });
  // Without a row the item's own name and description stand in.
  std::string name = row && !row->name.empty() ? row->name : ItemInfoUtility::GetItemName(type, id);
  Show(name, row ? row->description : ItemInfoUtility::GetItemDescription(type, id));
  AddIcon(type, id, count);
}

// Shows a whole kind: the first row of this type gives the texts, and no item text stands in if
// there is none. Icons follow the master table and not the player's list, so with three materials
// in the table and one held, three icons appear, two of them with 0. Types other than the two
// materials get no icons.
void ItemGetRouteDescriptionPopup::SetItemInfo(int32_t type) {
  ClearIcons();
  auto row = ml::First<MasterGetRouteDescription>([&](const MasterGetRouteDescription& r) { return r.item_type == type; });
  Show(row ? row->name : std::string(), row ? row->description : std::string());
  const auto& player = DataManager::PlayerData();
  if (type == static_cast<int32_t>(ItemType::UnitUpgradeMaterial)) {
    for (const MasterUnitUpgradeMaterial& m : *ml::All<MasterUnitUpgradeMaterial>()) {
      // Without player data every count is 0 and the icons are still made.
      int32_t held = player ? HeldCount(player->UnitUpgradeMaterialList, m.unit_upgrade_material_id,
                                        [](const auto& e) { return e.UnitUpgradeMaterialId; })
                            : 0;
      AddIcon(type, m.unit_upgrade_material_id, held);
    }
  } else if (type == static_cast<int32_t>(ItemType::SkillUpgradeMaterial)) {
    for (const MasterUnitSkillUpgradeMaterial& m : *ml::All<MasterUnitSkillUpgradeMaterial>()) {
      int32_t held = player ? HeldCount(player->UnitSkillUpgradeMaterialList, m.unit_skill_upgrade_material_id,
                                        [](const auto& e) { return e.UnitSkillUpgradeMaterialId; })
                            : 0;
      AddIcon(type, m.unit_skill_upgrade_material_id, held);
    }
  }
}

void ItemGetRouteDescriptionPopup::Update() {
  // With no text the root stays where it was last placed.
  if (text_.empty() || !itemDetailRootTransform) return;
  float h = sentenceText ? sentenceText->preferredHeight() : 0.0f;
  engine::Vector3 p = itemDetailRootTransform->localPosition();
  // Half of the unused height is taken off the offset. Content that fills the area leaves the root
  // at the offset, and each 2 units of extra text raise it by 1.
  p.y = InnerShowAreaOffsetY - (InnerShowAreaHeight - (h + IconSize + UnderIconSpace + ItemNameAndUnderlineHeight)) / 2;
  itemDetailRootTransform->SetLocalPosition(p);
}

namespace {
// The order matters: the close button is wired and the content is in place before Open starts. If
// the popup cannot be created, the fill is not run and the caller gets null.
template <class Fill>
ItemGetRouteDescriptionPopup* OpenRoute(Fill fill) {
  engine::Ref<ItemGetRouteDescriptionPopup> p = LudraPopupManager::CreateOncePopup<ItemGetRouteDescriptionPopup>(
      ItemGetRouteDescriptionPopup::ItemGetRouteDescriptionPopupPath);
  if (!p) return nullptr;
  p->Initialize();
  fill(p.get());
  p->Open();
  return p.get();
}
}  // namespace

ItemGetRouteDescriptionPopup* ItemGetRouteUtility::OpenItemGetRouteDescriptionPopup(int32_t itemId, int32_t itemType,
                                                                                    int32_t itemCount) {
  return OpenRoute([&](ItemGetRouteDescriptionPopup* p) { p->SetItemInfo(itemId, itemType, itemCount); });
}
// Unlike the single-item version this passes just a type, which selects the overload that lists
// every material of that kind with the player's counts.
ItemGetRouteDescriptionPopup* ItemGetRouteUtility::OpenUnitUpgradeMaterialGetRouteDescriptionPopup() {
  return OpenRoute([](ItemGetRouteDescriptionPopup* p) { p->SetItemInfo(static_cast<int32_t>(ItemType::UnitUpgradeMaterial)); });
}
ItemGetRouteDescriptionPopup* ItemGetRouteUtility::OpenUnitSkillUpgradeMaterialGetRouteDescriptionPopup() {
  return OpenRoute([](ItemGetRouteDescriptionPopup* p) { p->SetItemInfo(static_cast<int32_t>(ItemType::SkillUpgradeMaterial)); });
}

}  // namespace Ludra
