/*
 * Fills recycled list cells: ranking rows with a player's texts, icons and button, and reward rows
 * with item icons. For a ranking cell, BuildParts lays out the template, RemapParts points a clone
 * at its own children, MakeIcons adds the two icons under their roots and ShowEntry refills
 * everything for the entry on display. Parts that are still null are skipped, so ShowEntry shows
 * icons only after MakeIcons has run. The reward helpers keep no state: the caller holds the icon
 * list and passes it back on the next refill, which is how the earlier icons are found and
 * destroyed.
 */
#include "client/features/event/event_ranking_cell.h"

#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/supporter_api_client.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/services/player_information_services.h"
#include "client/screens/common/icons/item_icon_data.h"
#include "client/screens/common/icons/item_icon_templates.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {

// ShowEntry takes the empty string as the sign to hide the icon, so a ranking of 0 and a ranking
// of 4 both end with no icon.
std::string EventRankingCellParts::TopSprite(int32_t ranking) {
  switch (ranking) {
    case 1: return SpriteNameUtility::GetRanking1();
    case 2: return SpriteNameUtility::GetRanking2();
    case 3: return SpriteNameUtility::GetRanking3();
    default: return "";
  }
}

std::string EventRankingCellParts::OwnPlayerCode() {
  const auto& player = DataManager::PlayerData();
  return player ? player->PlayerCode.Get() : std::string();
}

void EventRankingCellParts::RequestPlayer(engine::MonoBehaviour* host, const std::string& playerCode) {
  // The host runs the coroutine; without one the request is dropped.
  if (!host) return;
  // The callback captures nothing, so the reply does not depend on what the cell shows by the time
  // it arrives.
  host->StartCoroutine(
      SupporterApiClient::RequestSupporterFindEnumerator(playerCode, [](const std::optional<ResponseSupporterFind>& r) {
        // A failed reply, or one without a player record, opens no popup and reports nothing here.
        if (!r || !r->FoundPlayerInfo) return;
        PlayerInformationServices::Open(*r->FoundPlayerInfo, nullptr);
      }));
}

void EventRankingCellParts::BuildParts(engine::GameObject* cell) {
  using namespace PopupLayout;
  engine::Transform* c = cell->transform();
  _frameImage = cell->AddComponent<LudraImageCustom>();
  _rankingText = MakeText("RankingText", c, {-270, 0}, {80, 60});
  // Shares the ranking text's position. ShowEntry activates it for places 1 to 3 only, while the
  // text is set for every place.
  _topIcon = MakeRect("TopIcon", c, {-270, 0}, {50, 50})->AddComponent<LudraImageCustom>();
  _characterIconRoot = MakeRect("CharacterIconRoot", c, {-190, 0}, {70, 70})->transform();
  _nameText = MakeText("NameText", c, {-20, 14}, {240, 36});
  _levelText = MakeText("LevelText", c, {-20, -20}, {240, 28});
  _achievementIconRoot = MakeRect("AchievementIconRoot", c, {120, 0}, {70, 70})->transform();
  _pointText = MakeText("PointText", c, {240, 0}, {160, 60});
  // With centred pivots the button spans y -35 to 35, which covers both the name (-4 to 32) and
  // the level (-34 to -6).
  _playerButton = MakeButton("PlayerButton", c, {-20, 0}, {260, 70});
}

// A clone starts with the template's references, so each one is swapped for the clone's own part.
// A new reference field needs a line here too, or the clone would write into the template's part.
void EventRankingCellParts::RemapParts(const engine::CloneMap& map) {
  map.Remap(_rankingText);
  map.Remap(_levelText);
  map.Remap(_nameText);
  map.Remap(_pointText);
  map.Remap(_frameImage);
  map.Remap(_topIcon);
  map.Remap(_playerButton);
  map.Remap(_characterIconRoot);
  map.Remap(_achievementIconRoot);
  map.Remap(CharacterIconRef);
  map.Remap(AchievementIconRef);
}

void EventRankingCellParts::MakeIcons() {
  // The empty-reference check makes a repeated call harmless, and a cell without the root simply
  // gets no icon.
  if (!CharacterIconRef && _characterIconRoot) {
    engine::GameObject* icon = engine::GameObject::CreateUI("CharacterIcon", _characterIconRoot.get());
    icon->rectTransform()->SetSizeDelta({IconBase::INIT_SIZE, IconBase::INIT_SIZE});
    CharacterIconRef = icon->AddComponent<CharacterIcon>();
    CharacterIconRef->Initialize();
    // The level text and size are set here once; ShowEntry initializes the icon again on each
    // refill but does not repeat these two settings.
    CharacterIconRef->SetLevelTextActive(true);
    CharacterIconRef->SetSize(IconBase::IconSize::S);
  }
  if (!AchievementIconRef && _achievementIconRoot) {
    engine::GameObject* icon = engine::GameObject::CreateUI("AchievementIcon", _achievementIconRoot.get());
    icon->rectTransform()->SetSizeDelta({IconBase::INIT_SIZE, IconBase::INIT_SIZE});
    AchievementIconRef = icon->AddComponent<AchievementIcon>();
    AchievementIconRef->Initialize();
  }
}

void EventRankingCellParts::ShowEntry(const EventRankingEntry& entry, engine::MonoBehaviour* host) {
  if (_rankingText) _rankingText->SetText(entry.RankingText);
  if (_levelText) _levelText->SetText(entry.LevelText);
  if (_nameText) _nameText->SetText(entry.NameText);
  if (_pointText) _pointText->SetText(entry.PointText);
  if (_frameImage)
    _frameImage->SetSpriteName(entry.IsOwn ? SpriteNameUtility::GetListEmbossActive() : SpriteNameUtility::GetListEmboss());
  if (auto* top = _topIcon.get()) {
    const std::string sprite = TopSprite(entry.Ranking);
    // Set both ways because cells are reused: one that showed place 2 and now shows place 7 must
    // lose its icon.
    top->gameObject()->SetActive(!sprite.empty());
    if (!sprite.empty()) top->SetSpriteName(sprite);
  }
  if (auto* icon = CharacterIconRef.get()) {
    icon->Initialize();
    // A unit id with no master row skips the image and rarity, but the level below is still set.
    if (auto unit = MasterUnitAccessor::GetUnit(entry.LeaderUnitId)) {
      icon->SetupCharacterIconImageByUnit(*unit);
      icon->SetRarity(unit->rarity);
    }
    icon->SetLevel(entry.LeaderUnitLevel);
    icon->SetEnableButton(false);
  }
  if (auto* icon = AchievementIconRef.get()) {
    icon->Initialize();
    icon->LoadAchievementImage(entry.AchievementId);
    icon->SetIconButtonInteractable(false);
  }
  if (auto* button = _playerButton.get()) {
    // The own entry opens no profile; a refilled cell forgets its earlier entry's player.
    button->SetInteractable(!entry.IsOwn);
    button->onClick.RemoveAllListeners();
    // The listener outlives this call, so it holds the host through a reference that is tested at
    // the tap, and a copy of the code, since the entry itself may be gone by then.
    engine::Ref<engine::MonoBehaviour> self(host);
    const std::string code = entry.PlayerCode;
    button->AddClickListener([self, code] {
      if (self) RequestPlayer(self.get(), code);
    });
  }
}

void EventRewardIcons::Drop(std::vector<engine::Ref<IconBase>>& icons) {
  // Destroyed at once rather than later, so the old icons no longer sit under the root when
  // Replace adds the new ones. A reference whose icon is already gone is skipped.
  for (auto& icon : icons)
    if (icon) engine::Object::DestroyImmediate(icon->gameObject());
  icons.clear();
}

IconBase* EventRewardIcons::Make(const std::shared_ptr<const ItemIconLoaderScriptableObject>& loader, engine::Transform* root,
                                 const RewardInfoModel& item) {
  if (!loader || !root) return nullptr;
  const bool detail = ItemInfoUtility::IsExistDetailInfoItem(item.ItemType);
  IconBase* icon = loader->CreateIcon(root, ItemIconData(item, true), detail);
  if (icon && detail) {
    // Copied out because the long press comes later, when the item reference may no longer be
    // valid.
    const int32_t type = item.ItemType, id = item.ItemId;
    icon->OnIconButtonLongPressListener = [type, id](IconBase*) {
      CommonPopupUtility::OpenUnitAndEquipDetailInfoPopup(type, id, true);
    };
  }
  return icon;
}

void EventRewardIcons::Replace(const std::shared_ptr<const ItemIconLoaderScriptableObject>& loader, engine::Transform* root,
                               const std::vector<RewardInfoModel>& items, std::vector<engine::Ref<IconBase>>& icons) {
  // Runs before anything is made, so an empty item list still clears the row.
  Drop(icons);
  float x = 0;
  for (const RewardInfoModel& r : items) {
    IconBase* icon = Make(loader, root, r);
    // The offset moves on only after an icon is made, so a failed item leaves no gap: of three
    // items with the second failing, the others sit at x 0 and 110.
    if (!icon) continue;
    if (engine::RectTransform* rt = icon->gameObject()->rectTransform()) rt->SetAnchoredPosition({x, 0});
    x += 110;
    icons.emplace_back(icon);
  }
}

std::shared_ptr<const ItemIconLoaderScriptableObject> EventRewardIcons::Factory(engine::Transform* popupRoot) {
  return CreateItemIconLoaderFromTemplates(popupRoot);
}

void EventRewardIcons::ShowMedal(LudraImageCustom* medal, int32_t medalId, float size) {
  if (!medal) return;
  // Handles both directions for a reused row; when hidden, the medal keeps its earlier size and
  // image.
  medal->gameObject()->SetActive(medalId != 0);
  if (medalId == 0) return;
  if (auto* rect = medal->gameObject()->rectTransform()) rect->SetSizeDelta({size, size});
  medal->LoadAsset(ResourcePathUtility::GetExchangeItemImage(medalId));
}

}  // namespace Ludra
