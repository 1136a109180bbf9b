#include "client/ui/common/icons/item_icon_templates.h"

#include <string>

#include "client/protocol/messages/shared.records.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/ui/common/icons/icons.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

// The tree every counted icon shares: a button carrying the faces (so a tap anywhere on the icon
// reaches it), the base, image, frame and select images, the grey-out and the count.
template <class K>
K* ItemIconTemplatesBuild(const std::string& path, engine::GameObject*& root) {
  using namespace PopupLayout;
  const float side = IconBase::INIT_SIZE;
  root = MakeRect(path, nullptr, {}, {side, side});
  auto* icon = root->AddComponent<K>();
  engine::GameObject* button = MakeRect("IconButton", root->transform(), {}, {side, side});
  button->AddComponent<engine::Image>();
  icon->iconButton = button->AddComponent<LudraColorTintButton>();
  icon->iconButton->isLongPressEnable = true;
  engine::Transform* face = button->transform();
  auto image = [&](const char* name) { return MakeRect(name, face, {}, {side, side})->AddComponent<LudraImageCustom>(); };
  icon->iconBaseImage = image("IconBaseImage");
  icon->iconImage = image("IconImage");
  icon->frameImage = image("FrameImage");
  icon->selectFreame = image("SelectFrame");
  icon->grayoutMask = MakeRect("GrayoutMask", face, {}, {side, side});
  icon->countText = MakeRect("CountText", face, {40, 50}, {60, 30})->AddComponent<LudraTextMeshProText>();
  return icon;
}

template <class K>
void ItemIconTemplatesRegister(const std::string& path) {
  if (engine::Templates::Has(path)) return;
  engine::Templates::Register(path, [path] {
    engine::GameObject* root = nullptr;
    ItemIconTemplatesBuild<K>(path, root);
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
  const std::string item = AssetPathTable::GetItemIconPrefab();
  if (!engine::Templates::Has(item))
    engine::Templates::Register(item, [item] {
      using namespace PopupLayout;
      engine::GameObject* root = nullptr;
      auto* icon = ItemIconTemplatesBuild<ItemIcon>(item, root);
      engine::Transform* face = icon->iconButton->transform();
      icon->limitTimeText = MakeRect("LimitTimeText", face, {0, -55}, {140, 30})->AddComponent<LudraTextMeshProText>();
      icon->timeLimitedImage = MakeRect("TimeLimitedImage", face, {-50, 50}, {50, 50});
      return root;
    });
}

std::shared_ptr<ItemIconLoaderScriptableObject> CreateItemIconLoaderFromTemplates(engine::Transform* holder) {
  RegisterItemIconTemplates();
  engine::GameObject* templates = engine::GameObject::CreateUI("IconTemplates", holder);
  templates->SetActive(false);
  auto loader = std::make_shared<ItemIconLoaderScriptableObject>();
  auto add = [&](const std::string& path, std::initializer_list<ItemType> types) {
    engine::GameObject* tree = engine::InstantiateTemplate(path, templates->transform());
    auto* icon = tree ? tree->GetComponent<IconBase>() : nullptr;
    if (!icon) return;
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
  return loader;
}

}  // namespace Ludra
