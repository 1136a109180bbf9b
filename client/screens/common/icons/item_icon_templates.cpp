/*
 * Builds an icon factory without a settings asset. Templates with an asset path are registered
 * first, then one tree of each is made under an inactive child of the caller's holder and listed
 * for the item types it serves; the remaining kinds are built directly in code. The types listed
 * here have to match the branches of ItemIconLoaderScriptableObject::Setup, which decides by type
 * which icon class it expects.
 */
#include "client/screens/common/icons/item_icon_templates.h"

#include <initializer_list>
#include <string>

#include "client/net/messages/shared.records.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

template <class K>
void ItemIconTemplatesRegister(const std::string& path) {
  // A template already registered under this path is kept, which also makes repeated calls
  // harmless.
  if (engine::Templates::Has(path)) return;
  // The path is captured by value because the builder runs later, when the caller's string may be
  // gone.
  engine::Templates::Register(path, [path] {
    engine::GameObject* root = MakeItemIconTemplate<K>(path)->gameObject();
    // MakeItemIconTemplate hands its tree back inactive; the registered template is meant to be
    // active.
    root->SetActive(true);
    return root;
  });
}

}  // namespace

void RegisterItemIconTemplates() {
  if (!engine::Templates::Has(AssetPathTable::GetCharacterIconPrefab())) RegisterCharacterIconTemplate();
  RegisterEquipIconTemplate();
  ItemIconTemplatesRegister<MoneyIcon>(AssetPathTable::GetMoneyIconPrefab());
  ItemIconTemplatesRegister<StoneIcon>(AssetPathTable::GetStoneIconPrefab());
  ItemIconTemplatesRegister<FriendPointIcon>(AssetPathTable::GetFriendPointIconPrefab());
  ItemIconTemplatesRegister<ItemIcon>(AssetPathTable::GetItemIconPrefab());
}

std::shared_ptr<ItemIconLoaderScriptableObject> CreateItemIconLoaderFromTemplates(engine::Transform* holder) {
  RegisterItemIconTemplates();
  engine::GameObject* templates = engine::GameObject::CreateUI("IconTemplates", holder);
  // Switched off before any tree is added, so the templates never become active in the hierarchy,
  // even though their own flags are on.
  templates->SetActive(false);
  auto loader = std::make_shared<ItemIconLoaderScriptableObject>();
  auto add = [&](const std::string& path, std::initializer_list<ItemType> types) {
    engine::GameObject* tree = engine::InstantiateTemplate(path, templates->transform());
    auto* icon = tree ? tree->GetComponent<IconBase>() : nullptr;
    // A path that yields no icon is passed over. Its types then have no entry, and CreateIcon
    // returns null for them.
    if (!icon) return;
    // One tree can serve several types: the three stone types get three entries pointing at the
    // same icon.
    for (ItemType type : types) loader->iconObject.push_back({static_cast<int32_t>(type), icon});
  };
  using T = ItemType;
  add(AssetPathTable::GetCharacterIconPrefab(), {T::Unit});
  add(AssetPathTable::GetEquipIconPrefab(), {T::Equipment});
  add(AssetPathTable::GetMoneyIconPrefab(), {T::Money});
  add(AssetPathTable::GetFriendPointIconPrefab(), {T::FriendPoint});
  add(AssetPathTable::GetStoneIconPrefab(), {T::FreeStone, T::PaidStone, T::PaidExtraStone});
  add(AssetPathTable::GetItemIconPrefab(),
      {T::Stamina, T::UnitUpgradeMaterial, T::UnitLimitBreakMaterial, T::UnitLimitBreakCrystal, T::SkillUpgradeMaterial,
       T::SkillLimitBreakMaterial, T::GachaTicket, T::QuestUnlockKeyItem, T::EventGachaTicket, T::ExpBoost, T::InvestigationItem,
       T::ExchangeTicket});
  // Kinds no asset delivers: made in code among the others.
  const auto made = [&](IconBase* icon, std::initializer_list<ItemType> types) {
    // The flag is turned on to match the other trees; the inactive parent still keeps the icon
    // hidden.
    icon->gameObject()->SetActive(true);
    for (ItemType type : types) loader->iconObject.push_back({static_cast<int32_t>(type), icon});
  };
  made(MakeItemIconTemplate<AchievementIcon>("AchievementIcon", templates->transform()), {T::Achevement});
  made(MakeItemIconTemplate<LimitedEventPointItemIcon>("LimitedEventPointItemIcon", templates->transform()),
       {T::LimitedEventPointItem});
  made(MakeItemIconTemplate<MedalIcon>("MedalIcon", templates->transform()), {T::Medal});
  made(MakeItemIconTemplate<GuildIcon>("GuildIcon", templates->transform()),
       {T::GuildEmbremFrame, T::GuildEmbremColor, T::GuildEmbremSymbol, T::GuildStamp, T::GuildExp, T::GuildPoint});
  return loader;
}

}  // namespace Ludra
