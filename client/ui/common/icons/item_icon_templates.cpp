/*
 * Creates the icon templates under one root and records which of them draws each item type. Types
 * that look alike share a template, so the table holds more entries than there are trees. The
 * trees are children of the given root, not of the returned loader.
 */
#include "client/ui/common/icons/item_icon_templates.h"

#include <cstdint>
#include <initializer_list>

namespace Ludra {

std::shared_ptr<ItemIconLoaderScriptableObject> BuildItemIconLoader(engine::Transform* root) {
  using T = ItemType;
  auto loader = std::make_shared<ItemIconLoaderScriptableObject>();
  // Adds one entry per listed type, all with the same icon: the three stone types give three
  // entries for one StoneIcon. Nothing checks for duplicates, so list a type under a single kind.
  const auto map = [&loader](IconBase* icon, std::initializer_list<T> types) {
    for (T t : types) loader->iconObject.push_back({static_cast<int32_t>(t), icon});
  };
  map(MakeItemIconTemplate<CharacterIcon>("CharacterIcon", root), {T::Unit});
  map(MakeItemIconTemplate<EquipIcon>("EquipIcon", root), {T::Equipment});
  map(MakeItemIconTemplate<MoneyIcon>("MoneyIcon", root), {T::Money});
  map(MakeItemIconTemplate<FriendPointIcon>("FriendPointIcon", root), {T::FriendPoint});
  map(MakeItemIconTemplate<StoneIcon>("StoneIcon", root), {T::FreeStone, T::PaidStone, T::PaidExtraStone});
  // The general kind: twelve types share this one tree.
  map(MakeItemIconTemplate<ItemIcon>("ItemIcon", root),
      {T::Stamina, T::UnitUpgradeMaterial, T::UnitLimitBreakMaterial, T::UnitLimitBreakCrystal, T::SkillUpgradeMaterial,
       T::SkillLimitBreakMaterial, T::GachaTicket, T::QuestUnlockKeyItem, T::EventGachaTicket, T::ExpBoost, T::InvestigationItem,
       T::ExchangeTicket});
  map(MakeItemIconTemplate<AchievementIcon>("AchievementIcon", root), {T::Achevement});
  map(MakeItemIconTemplate<LimitedEventPointItemIcon>("LimitedEventPointItemIcon", root), {T::LimitedEventPointItem});
  map(MakeItemIconTemplate<MedalIcon>("MedalIcon", root), {T::Medal});
  map(MakeItemIconTemplate<GuildIcon>("GuildIcon", root),
      {T::GuildEmbremFrame, T::GuildEmbremColor, T::GuildEmbremSymbol, T::GuildStamp, T::GuildExp, T::GuildPoint});
  return loader;
}

}  // namespace Ludra
