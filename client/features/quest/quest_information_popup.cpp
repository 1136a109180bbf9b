/*
 * Turns an episode into two rows of tappable cells. Opening asks the popup manager for the popup
 * and hands it a callback; that callback runs Setup, which gets the enemies and medal from the
 * rules class and clones a hidden template cell per enemy kind and per drop. Each clone is filled
 * before it is activated and is then kept in a list. An enemy cell remembers its type and tribe
 * for the tap, while a drop cell builds its icon through a loader shared with the template. The
 * popup's template must be registered before anything opens it.
 */
#include "client/features/quest/quest_information_popup.h"

#include "client/battle/presentation/panels/enemy_status_popups.h"
#include "client/features/quest/quest_information.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/icons/item_icon_data.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/screens/common/icons/item_icon_templates.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popups/item_detail_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

// The copy constructor copies the source cell's references, so a clone would still point at the
// template's images and button without this step. A new reference field needs a line here as well
// as in that constructor.
void QuestInformationAttributeCell::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_type);
  map.Remap(_tribe);
  map.Remap(_button);
}

void QuestInformationAttributeCell::Awake() {
  // The listener holds a Ref instead of a bare this, so a tap that comes after the cell is gone
  // does nothing.
  if (auto* button = _button.get())
    button->AddClickListener([self = engine::Ref<QuestInformationAttributeCell>(this)] {
      if (auto* cell = self.get()) cell->ShowDetailPopup();
    });
}

// The values are stored even when an image is missing, because the tap reads them later to choose
// the detail popup.
void QuestInformationAttributeCell::SetIcon(int32_t type, int32_t tribe) {
  _unitType = type;
  _tribeType = tribe;
  if (auto* image = _type.get()) image->SetSpriteName(SpriteNameUtility::GetUnitTypeSpriteName(type, false));
  if (auto* image = _tribe.get()) image->SetSpriteName(SpriteNameUtility::GetTribeSpriteName(tribe));
}

void QuestInformationAttributeCell::ShowDetailPopup() {
  EnemyDetailPopup::Show(static_cast<UnitType>(_unitType), static_cast<Tribe>(_tribeType));
}

void QuestInformationDropCell::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  // The loader is left out because it is a shared asset held by shared_ptr, not a child of the
  // cell; clones go on using the same one.
  map.Remap(_icon);
}

// The id comes before the type here, while the drop pairs are (type, id). Both are int32_t, so a
// swapped call would still compile.
void QuestInformationDropCell::Setup(int32_t id, int32_t type) {
  // The old icon goes first and its reference is cleared, so a repeated call leaves one icon at
  // most, and the early returns below leave the cell empty.
  if (auto* old = _icon.get()) engine::Object::Destroy(old->gameObject());
  _icon = nullptr;
  if (!_itemIconLoaderSO) {
    engine::Debug::LogError("QuestInformationDropCell: no icon loader for the drop");
    return;
  }
  // A unit or equipment drop carries its master row's rarity.
  const ItemIconData data(type, id, 0, false, true);
  IconBase* icon = _itemIconLoaderSO->CreateIcon(transform(), data, true);
  if (!icon) return;
  _icon = icon;
  // The data is captured by value since the local is gone by the time of a tap.
  icon->OnIconButtonClickedListener = [data](IconBase*) {
    CommonPopupUtility::OpenGeneralDetailPopup(LudraDetailPopupIconModel::IconCreateDataConvert(data));
  };
}

// The lists of made cells are deliberately not copied: a clone starts with none instead of
// referring to cells that belong to its source.
QuestInformationPopup::QuestInformationPopup(const QuestInformationPopup& o)
    : LudraPopupBase(o), _attributeList(o._attributeList), _dropGroup(o._dropGroup), _attributeCell(o._attributeCell),
      _dropCell(o._dropCell), _attributeTitleLabel(o._attributeTitleLabel), _dropTitleLabel(o._dropTitleLabel) {}

void QuestInformationPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_attributeList);
  map.Remap(_dropGroup);
  map.Remap(_attributeCell);
  map.Remap(_dropCell);
  map.Remap(_attributeTitleLabel);
  map.Remap(_dropTitleLabel);
}

void QuestInformationPopup::Awake() {
  LudraPopupBase::Awake();
  if (_attributeCell) _attributeCell->gameObject()->SetActive(false);
  if (_dropCell) _dropCell->gameObject()->SetActive(false);
}

int32_t QuestInformationPopup::GetMedalId(int32_t questId, EpisodeType questType) {
  return QuestInformationRules::GetMedalId(questId, questType);
}

std::vector<std::shared_ptr<const MasterEnemy>> QuestInformationPopup::GetEnemyList(int32_t questId, EpisodeType questType) {
  return QuestInformationRules::GetEnemyList(questId, questType);
}

// Cells are appended and earlier ones are not removed, so a second call on the same popup would
// add to the first set.
void QuestInformationPopup::Setup(int32_t questId, EpisodeType questType) {
  const int32_t medal = GetMedalId(questId, questType);
  const auto enemies = GetEnemyList(questId, questType);
  for (const auto& [type, tribe] : QuestInformationRules::AttributeList(enemies)) CreateAttributeObject(type, tribe);
  for (const auto& [type, id] : QuestInformationRules::DropList(enemies, medal)) CreateDropObject(type, id);
}

void QuestInformationPopup::CreateAttributeObject(int32_t type, int32_t tribe) {
  if (!_attributeCell || !_attributeList) return;
  engine::GameObject* made = engine::Instantiate(_attributeCell->gameObject(), _attributeList.get());
  auto* cell = made ? made->GetComponent<QuestInformationAttributeCell>() : nullptr;
  if (!cell) return;
  cell->SetIcon(type, tribe);
  // The clone comes from a template that Awake hid, so it has to be switched on itself, after its
  // icons are set.
  made->SetActive(true);
  made->transform()->SetLocalScale(engine::Vector3::one());
  attributes_.push_back(cell);
}

void QuestInformationPopup::CreateDropObject(int32_t type, int32_t id) {
  if (!_dropCell || !_dropGroup) return;
  engine::GameObject* made = engine::Instantiate(_dropCell->gameObject(), _dropGroup.get());
  auto* cell = made ? made->GetComponent<QuestInformationDropCell>() : nullptr;
  if (!cell) return;
  cell->Setup(id, type);
  made->SetActive(true);
  // The cell is kept even if no icon could be made, so the list still matches the drops by
  // position.
  drops_.push_back(cell);
}

void RegisterQuestInformationPopupTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(QuestInformationPopup::PrefabPath, [] {
    QuestInformationPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<QuestInformationPopup>(QuestInformationPopup::PrefabPath, 600, true, p, inner);
    p->_attributeTitleLabel = MakeText("AttributeTitle", inner, {0, 140}, {500, 40});
    p->_attributeList = MakeRect("AttributeList", inner, {0, 80}, {500, 80})->transform();
    p->_dropTitleLabel = MakeText("DropTitle", inner, {0, 10}, {500, 40});
    p->_dropGroup = MakeRect("DropGroup", inner, {0, -60}, {500, 100})->transform();
    // Both template cells hang under the inner frame and not under the lists, which leaves the
    // lists' children to the cells made by Setup.
    engine::GameObject* attribute = MakeRect("AttributeCell", inner, {}, {80, 80});
    auto* cell = attribute->AddComponent<QuestInformationAttributeCell>();
    cell->_type = MakeRect("Type", attribute->transform(), {-20, 0}, {40, 40})->AddComponent<LudraImageCustom>();
    cell->_tribe = MakeRect("Tribe", attribute->transform(), {20, 0}, {40, 40})->AddComponent<LudraImageCustom>();
    cell->_button = MakeButton("Button", attribute->transform(), {}, {80, 80});
    p->_attributeCell = cell;
    engine::GameObject* drop = MakeRect("DropCell", inner, {}, {100, 100});
    // The loader must be on this template cell before cloning, as each clone copies the pointer
    // from it.
    p->_dropCell = drop->AddComponent<QuestInformationDropCell>();
    // One hidden set of icon templates for every drop cell the popup makes.
    p->_dropCell->_itemIconLoaderSO = CreateItemIconLoaderFromTemplates(root->transform());
    return root;
  });
}

// The ids are captured by value, so the callback does not depend on this call still running.
void OpenQuestInformationPopup(int32_t episodeId, EpisodeType episodeType) {
  auto* popup = LudraPopupManager::CreateOncePopup<QuestInformationPopup>(QuestInformationPopup::PrefabPath,
                                                                          [episodeId, episodeType](QuestInformationPopup* p) {
                                                                            if (p) p->Setup(episodeId, episodeType);
                                                                          });
  if (popup) popup->Open();
}

}  // namespace Ludra
