/*
 * Turns an ItemIconData into a visible icon in two steps: the first template listed for the item
 * type is cloned under the parent, then Setup fills the clone. Setup picks a branch by type,
 * checks that the icon is of the class that branch needs and that the data holds the matching
 * record, and only then touches the icon. InitizlizeIcon skips the cloning and runs the same Setup
 * on an icon the caller already has. A new item type therefore needs both a template entry and a
 * branch in Setup.
 */
#include "client/screens/common/icons/item_icon_loader.h"

#include "client/core/log/debug_log.h"
#include "client/net/messages/shared.records.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {
using T = ItemType;

// Both ends are included. The ranges used below follow the numeric values of ItemType, so a value
// added inside one of them joins that range without any change here.
bool Between(int32_t type, T first, T last) { return type >= static_cast<int32_t>(first) && type <= static_cast<int32_t>(last); }

void MissingRecord(int32_t type) {
  Zel::Common::DebugLog::LogError("ItemIconLoader: the icon data of type " + std::to_string(type) + " has no record");
}

// Logs a mismatch but leaves the icon alone, so disposing of it is up to the caller. A subclass
// passes too: a NotiItemIcon is accepted where an ItemIcon is needed.
template <class K>
K* As(IconBase* icon, int32_t type) {
  auto* k = dynamic_cast<K*>(icon);
  if (!k) Zel::Common::DebugLog::LogError("ItemIconLoader: the template of type " + std::to_string(type) + " is of another kind");
  return k;
}

// The types set up as plain item icons.
bool IsItemIconType(int32_t t) {
  return Between(t, T::Stamina, T::GachaTicket) || t == static_cast<int32_t>(T::QuestUnlockKeyItem) ||
         t == static_cast<int32_t>(T::EventGachaTicket) || t == static_cast<int32_t>(T::ExpBoost) ||
         t == static_cast<int32_t>(T::InvestigationItem) || t == static_cast<int32_t>(T::ExchangeTicket);
}
}  // namespace

const ItemIconLoaderScriptableObject::IconObject* ItemIconLoaderScriptableObject::Find(int32_t type) const {
  // Entries without a prefab are skipped, so a later entry of the same type can still match. Among
  // several usable ones the first wins.
  for (const IconObject& o : iconObject)
    if (o.iconPrefab && o.iconType == type) return &o;
  return nullptr;
}

IconBase* ItemIconLoaderScriptableObject::Instantiate(int32_t type, engine::Transform* parent) const {
  const IconObject* entry = Find(type);
  if (!entry) return nullptr;
  engine::GameObject* made = engine::Instantiate(entry->iconPrefab->gameObject(), parent);
  // Templates are kept inactive, so the clone is switched on explicitly.
  made->SetActive(true);
  return made->GetComponent<IconBase>();
}

void ItemIconLoaderScriptableObject::WrongKind(IconBase* icon, int32_t type) {
  Zel::Common::DebugLog::LogError("ItemIconLoader: the template of type " + std::to_string(type) + " is not the kind asked for");
  // The clone already hangs under the caller's parent, and the caller only gets a null back, so
  // nobody else could remove it.
  engine::Object::Destroy(icon->gameObject());
}

IconBase* ItemIconLoaderScriptableObject::CreateIcon(engine::Transform* parent, const ItemIconData& data,
                                                     bool isInteractable) const {
  const IconObject* entry = Find(data.ItemType);
  if (!entry) return nullptr;
  IconBase* icon = Instantiate(data.ItemType, parent);
  if (icon && Setup(icon, data, isInteractable)) return icon;
  // A clone that could not be set up is removed again, so a failed call leaves no blank icon in
  // the layout.
  if (icon) engine::Object::Destroy(icon->gameObject());
  return nullptr;
}

IconBase* ItemIconLoaderScriptableObject::InitizlizeIcon(IconBase* icon, const ItemIconData& data) const {
  if (!icon) return nullptr;
  const int32_t t = data.ItemType;
  // Being in range is not enough: a type between Unit and Medal that has no branch in Setup still
  // gives null. On failure the icon is not destroyed, because it belongs to the caller.
  if (!Between(t, T::Unit, T::Medal) && !Between(t, T::GuildEmbremFrame, T::GuildPoint)) return nullptr;
  return Setup(icon, data, false) ? icon : nullptr;
}

bool ItemIconLoaderScriptableObject::Setup(IconBase* icon, const ItemIconData& data, bool isInteractable) {
  const int32_t t = data.ItemType;
  // Shared by the branches that need only an id and a count. It logs the missing record itself, so
  // those branches can simply return false.
  auto idCount = [&]() -> const ItemIconData::IconIdCountData* {
    if (!data.IconData) {
      MissingRecord(t);
      return nullptr;
    }
    return &*data.IconData;
  };
  if (t == static_cast<int32_t>(T::Unit)) {
    auto* c = As<CharacterIcon>(icon, t);
    if (!c) return false;
    if (!data.CharacterIconData) return MissingRecord(t), false;
    const auto& p = *data.CharacterIconData;
    // Initialize precedes the setters in each branch, because it resets parts of the icon and
    // would undo values set before it.
    c->Initialize();
    // A unit without a master row has been logged; its icon stays without an image.
    c->SetupCharacterIconImageByUnitId(p.ID);
    c->SetRarity(p.Rarity);
    c->SetLevelTextActive(p.LevelActive);
    c->SetLevel(p.Level);
    c->ShowCount(p.Count);
  } else if (t == static_cast<int32_t>(T::Equipment)) {
    auto* e = As<EquipIcon>(icon, t);
    if (!e) return false;
    if (!data.EquipIconData) return MissingRecord(t), false;
    const auto& p = *data.EquipIconData;
    e->Initialize();
    e->LoadEquipImage(p.ID);
    e->SetRarity(p.Rarity);
    e->SetLevelTextActive(p.LevelActive);
    e->SetLevel(p.Level);
    e->ShowCount(p.Count);
  } else if (t == static_cast<int32_t>(T::Money)) {
    auto* m = As<MoneyIcon>(icon, t);
    // The record is fetched even if the cast failed, so a call with both problems logs both.
    auto* d = idCount();
    if (!m || !d) return false;
    m->Initialize();
    m->LoadImage();
    m->ShowCount(d->Count);
  } else if (t == static_cast<int32_t>(T::FriendPoint)) {
    auto* f = As<FriendPointIcon>(icon, t);
    auto* d = idCount();
    if (!f || !d) return false;
    f->Initialize();
    f->ShowCount(d->Count);
  } else if (t == static_cast<int32_t>(T::FreeStone) || t == static_cast<int32_t>(T::PaidStone) ||
             t == static_cast<int32_t>(T::PaidExtraStone)) {
    auto* s = As<StoneIcon>(icon, t);
    auto* d = idCount();
    if (!s || !d) return false;
    s->Initialize();
    s->LoadItemImage(1);  // every stone shows stone 1
    s->ShowCount(d->Count);
  } else if (IsItemIconType(t)) {
    auto* i = As<ItemIcon>(icon, t);
    auto* d = idCount();
    if (!i || !d) return false;
    i->Initialize();
    i->LoadItemImage(t, d->ID);
    i->ShowCount(d->Count);
  } else if (t == static_cast<int32_t>(T::Achevement)) {
    // Achievements and event point items ignore the record's count; only the id is used.
    auto* a = As<AchievementIcon>(icon, t);
    auto* d = idCount();
    if (!a || !d) return false;
    a->Initialize();
    a->SetupItemIconSize();
    a->LoadAchievementImage(d->ID);
    a->SetActiveIconBaseImage(true);
    a->SetActiveFrameImage(true);
  } else if (t == static_cast<int32_t>(T::LimitedEventPointItem)) {
    auto* l = As<LimitedEventPointItemIcon>(icon, t);
    auto* d = idCount();
    if (!l || !d) return false;
    l->Initialize();
    l->LoadEventPointItemImage(d->ID);
  } else if (t == static_cast<int32_t>(T::Medal)) {
    auto* m = As<MedalIcon>(icon, t);
    auto* d = idCount();
    if (!m || !d) return false;
    m->Initialize();
    m->LoadMedalImage(d->ID);
    m->ShowCount(d->Count);
  } else if (Between(t, T::GuildEmbremFrame, T::GuildPoint)) {
    auto* g = As<GuildIcon>(icon, t);
    auto* d = idCount();
    if (!g || !d) return false;
    g->Initialize();
    g->LoadItemImage(t, d->ID);
    g->ShowCount(d->Count);
  } else {
    return false;
  }
  // Reached only after a branch has succeeded, so a failed set-up leaves the button's state as it
  // was.
  icon->SetIconButtonInteractable(isInteractable);
  return true;
}

}  // namespace Ludra
