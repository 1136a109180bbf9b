/*
 * Turns an item model into a popup with icon, texts and one button, and runs the item's use when
 * that button is tapped. Initialize builds the icon and takes a snapshot of whether the time limit
 * has passed, which fixes the button's label. Update then rebuilds the text each frame, because
 * the limit can run out while the popup is open. A tap goes through UseItem, which finds a handler
 * in one of two static maps that are filled from outside, and the popup closes whatever the
 * outcome. The model class at the top lets callers without a full item model use the same path.
 */
#include "client/screens/common/popups/item_detail_popup.h"

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/player_data_accessor.h"
#include "client/net/messages/shared.records.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
using T = ItemType;
// A layout may leave a text unwired; the write is then skipped.
void SetTextSafe(const engine::Ref<LudraTextMeshProText>& t, const std::string& text) {
  if (t) t->SetText(text);
}
// The range test relies on the emblem types having consecutive values, with both ends included: 40
// and 42 are emblems, 43 is not.
bool IsGuildEmblem(int32_t type) {
  return type >= static_cast<int32_t>(T::GuildEmbremFrame) && type <= static_cast<int32_t>(T::GuildEmbremSymbol);
}
}  // namespace

// ---- model ----------------------------------------------------------------------------------------

LudraDetailPopupIconModel::LudraDetailPopupIconModel(int32_t type, int32_t count, int32_t id, std::string description,
                                                     std::string name, bool canUse, int32_t limitTime)
    : type_(type), description_(std::move(description)), name_(std::move(name)), canUse_(canUse) {
  // Count, id and limit time belong to the base class, so they go through its setters and not the
  // initializer list.
  SetCount(count);
  SetId(id);
  SetLimitTime(limitTime);
}

// Takes a snapshot: the texts and numbers are read once, so later changes to the source item do
// not show in this model.
LudraDetailPopupIconModel::LudraDetailPopupIconModel(const ItemModelBase& o)
    : LudraDetailPopupIconModel(static_cast<int32_t>(o.Type()), o.Count(), o.Id(), o.Description(), o.Name(), o.CanUse(),
                                o.LimitTime()) {}

// The order here is id, count, type, while the constructor takes type, count, id. All are int32_t,
// so a swapped call still compiles. The limit of 0 means no limit line is shown.
std::shared_ptr<LudraDetailPopupIconModel> LudraDetailPopupIconModel::IconCreateData(int32_t id, int32_t count, int32_t type) {
  return std::make_shared<LudraDetailPopupIconModel>(type, count, id, ItemInfoUtility::GetItemDescription(type, id),
                                                     ItemInfoUtility::GetItemName(type, id), false, 0);
}

// Equipment and units carry their id and count in their own sub-objects. If that sub-object is
// null the generic icon data is tried, and with none of them the id and count stay 0.
std::shared_ptr<LudraDetailPopupIconModel> LudraDetailPopupIconModel::IconCreateDataConvert(const ItemIconData& data) {
  int32_t id = 0, count = 0;
  if (data.ItemType == static_cast<int32_t>(T::Equipment) && data.EquipIconData) {
    id = data.EquipIconData->ID;
    count = data.EquipIconData->Count;
  } else if (data.ItemType == static_cast<int32_t>(T::Unit) && data.CharacterIconData) {
    id = data.CharacterIconData->ID;
    count = data.CharacterIconData->Count;
  } else if (data.IconData) {
    id = data.IconData->ID;
    count = data.IconData->Count;
  }
  return IconCreateData(id, count, data.ItemType);
}

// ---- popup ----------------------------------------------------------------------------------------

std::map<int32_t, ItemDetailPopup::UseHandler>& ItemDetailPopup::UseHandlers() {
  static std::map<int32_t, UseHandler> handlers;
  return handlers;
}

std::map<int32_t, ItemDetailPopup::UseHandler>& ItemDetailPopup::StaminaGroupUseHandlers() {
  static std::map<int32_t, UseHandler> handlers;
  return handlers;
}

void ItemDetailPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  // The use runs first, while the popup and its model are still there for the handler. The extra
  // listener follows, and Close comes last for usable and unusable items alike.
  if (button)
    buttonToken_ = button->AddClickListener([this] {
      UseItem();
      if (OnButtonClickedListener) OnButtonClickedListener();
      Close();
    });
}

void ItemDetailPopup::OnFinalize() {
  if (button) button->RemoveClickListener(buttonToken_);
  LudraPopupBase::OnFinalize();
}

// When the previous popup stays open, the base opening steps are skipped and the far background is
// switched on. OnClosePopupComplete skips the base steps on the same flag, so the two stay paired.
engine::Steps ItemDetailPopup::OnOpenPopupBegin() {
  if (farBg) farBg->SetActive(!IsPrevPopupClose);
  if (!IsPrevPopupClose) return engine::Steps::Empty();
  return LudraPopupBase::OnOpenPopupBegin();
}

engine::Steps ItemDetailPopup::OnClosePopupComplete() {
  if (!IsPrevPopupClose) return engine::Steps::Empty();
  return LudraPopupBase::OnClosePopupComplete();
}

// Example: a usable item of an ordinary type with the text "About" and a limit already past gives
// "About", the limit line and the expired line. The use line is left out because the limit is
// over.
std::string ItemDetailPopup::BuildDetailText(const ItemModelBase& m) {
  std::string text = Zel::Common::StringUtility::ConvertNewLine(m.Description());
  // The break goes in front of a line and only after existing text, so an empty description leaves
  // no blank first line.
  auto line = [&](const std::string& s) {
    if (!text.empty()) text += "\n";
    text += s;
  };
  const bool over = m.IsLimitTimeOver();
  if (m.LimitTime() > 0) {
    const int32_t t = static_cast<int32_t>(m.Type());
    // Stamina items and event gacha tickets have their own wording and switch to an "expired" line
    // once the limit passes. Other types keep the same limit line before and after.
    if (t != static_cast<int32_t>(T::Stamina) && t != static_cast<int32_t>(T::EventGachaTicket))
      line(Localization::Format("ItemDetailPopupLimitTimeText", ItemInfoUtility::GetLimitTimeText(m.LimitTime())));
    else if (over)
      line(Localization::Get("ItemDetailPopupLimitedTimeExpiredText"));
    else
      line(Localization::Format("ItemDetailPopupLimitedTimeText", ItemInfoUtility::GetLimitedTimeText(m.LimitTime())));
  }
  if (m.CanUse() && !over) line(Localization::Get("ItemDetailPopupDoUseItemText"));
  if (over) line(Localization::Get("ItemlimitedTimeExpiredText"));
  // The space keeps the shown text non-empty, so Update still positions the detail root for an
  // item without any text.
  return text.empty() ? " " : text;
}

// Can be called again on the same popup: the old icon is destroyed before a new one is made. A
// null model returns early, leaving the old icon and texts in place and making Update and UseItem
// do nothing.
void ItemDetailPopup::Initialize(std::shared_ptr<const ItemModelBase> m) {
  model = std::move(m);
  if (!model) return;
  if (icon_) engine::Object::Destroy(icon_->gameObject());
  icon_.Reset(nullptr);
  CountIconBase* prefab = IsGuildEmblem(static_cast<int32_t>(model->Type())) ? static_cast<CountIconBase*>(guildIconPrefab.get())
                                                                             : static_cast<CountIconBase*>(itemIconPrefab.get());
  if (prefab && itemIconParentTransform) {
    engine::GameObject* made = engine::Instantiate(prefab->gameObject(), itemIconParentTransform.get());
    // The prefabs are inactive templates, and a copy starts inactive too.
    made->SetActive(true);
    icon_.Reset(made->GetComponent<CountIconBase>());
    icon_->Initialize();
    icon_->SetIconButtonInteractable(false);
    icon_->SetCount(model->Count());
    // A count of 0 or less hides the number, so an item described without a count shows just its
    // picture.
    icon_->SetCountActivity(model->Count() > 0);
    if (auto* guild = dynamic_cast<GuildIcon*>(icon_.get()))
      guild->LoadItemImage(static_cast<int32_t>(model->Type()), model->Id());
    else if (auto* item = dynamic_cast<ItemIcon*>(icon_.get()))
      item->LoadItemImage(static_cast<int32_t>(model->Type()), model->Id());
  }
  SetTitle(Localization::Get("ItemDetailPopupTitle"));
  SetItemNameText(model->Name());
  SetText(BuildDetailText(*model));
  // The label is chosen once from this snapshot and UseItem tests the same flag, so a button that
  // reads "Close" never starts a use or shows the expiry popup.
  isLimitTimeOverWhenInit = model->IsLimitTimeOver();
  const bool usable = model->CanUse() && !isLimitTimeOverWhenInit;
  SetButtonText(Localization::Get(usable ? "UseText" : "SimplePopupTextBtn_Close"));
  SetButtonImage(usable);
}

void ItemDetailPopup::SetTitle(const std::string& text) { SetTextSafe(titleText, text); }
void ItemDetailPopup::SetItemNameText(const std::string& text) { SetTextSafe(itemNameText, text); }
void ItemDetailPopup::SetText(const std::string& text) {
  // Update calls this every frame, and the comparison keeps an unchanged text from being written
  // again.
  if (text == shownText_) return;
  shownText_ = text;
  SetTextSafe(sentenceText, text);
}
void ItemDetailPopup::SetButtonText(const std::string& text) { SetTextSafe(buttonText, text); }
void ItemDetailPopup::SetButtonImage(bool isPositive) {
  if (buttonImg) buttonImg->SetSpriteName(isPositive ? PositiveButtonSprite : NormalButtonSprite);
}

void ItemDetailPopup::Update() {
  if (!model) return;
  SetText(BuildDetailText(*model));
  if (!shownText_.empty() && itemDetailRootTransform) {
    // The height is read after SetText, so the position fits the text now shown. A text 100 high
    // gives 207 - (369 - 320) / 2 = 182.5.
    float h = sentenceText ? sentenceText->preferredHeight() : 0.0f;
    engine::Vector3 p = itemDetailRootTransform->localPosition();
    p.y = DetailRootY(h);
    itemDetailRootTransform->SetLocalPosition(p);
  }
  if (auto* item = dynamic_cast<ItemIcon*>(icon_.get())) item->SetLimitTimeText(model->LimitTime());
}

// Three outcomes: nothing for an item that was unusable or expired at set-up, a notice if the
// limit ran out since then, otherwise the handler for the item's kind. A kind without a handler is
// ignored.
void ItemDetailPopup::UseItem() {
  if (!model || !model->CanUse() || isLimitTimeOverWhenInit) return;
  if (model->IsLimitTimeOver()) {
    SimplePopupFactory::Create([](LudraSimplePopup* p) {
      p->SetTitleText(Localization::Get("ItemTimelimitedText"));
      p->SetText(Localization::Get("ItemlimitedTimeExpiredText"));
    });
    return;
  }
  if (model->Type() == ItemType::Stamina) {
    // Stamina and raid AP items share the type; their master row's group tells them apart.
    // Held by value: the model asked is a temporary.
    const auto master = StaminaItemModel(model->Id()).MasterData();
    auto& byGroup = StaminaGroupUseHandlers();
    // An item without a master row is treated like a group without a handler.
    auto group = master ? byGroup.find(master->group_id) : byGroup.end();
    if (group != byGroup.end() && group->second) group->second(*this, *model);
    return;
  }
  auto it = UseHandlers().find(static_cast<int32_t>(model->Type()));
  if (it != UseHandlers().end() && it->second) it->second(*this, *model);
}

}  // namespace Ludra
