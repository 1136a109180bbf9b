/*
 * Builds and fills the three parts of an episode's list cell: the reward part, the quest part and
 * the mission part. ShowBadges is the way in: it finds each part below the cell's root or clones
 * it from a template, then shows either the quest or the mission part and fills it together with
 * the reward. Because parts are clones, the references a view copies still point into the template
 * until RemapReferences moves them; a new reference field needs both the copy and the remap. Parts
 * are reused between updates, so setters must also undo what an earlier episode left.
 */
#include "client/features/quest/ui/episode_scroll_cell_views.h"

#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/features/quest/quest_information_popup.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/icons/item_icon_data.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/screens/common/icons/item_icon_templates.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/material.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

// These two reward types are drawn as full icons; SetIconInfo treats every other number as a plain
// item image with a count.
constexpr int32_t kEpisodeCellUnitItemType = 2;
constexpr int32_t kEpisodeCellEquipmentItemType = 3;

// Works for a reference to any component. An empty reference is ignored, so a view without the
// optional part can still be filled.
template <class R>
void EpisodeCellShow(const R& ref, bool active) {
  if (ref) ref->gameObject()->SetActive(active);
}
void EpisodeCellShowObject(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
void EpisodeCellSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
// A label's font material, by its name.
void EpisodeCellSetFontMaterial(engine::Text& text, const std::string& name) {
  // Views keep font materials as names. The material is made here from the cell's font shader and
  // that name, when it is applied.
  text.SetMaterial(engine::Material::Create(std::string(EpisodeScrollViewCellQuestViewBase::kFontShader), name));
}

}  // namespace

// ---- clear signs ----

void ClearSignGroupView::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  // Without this a clone's signs would still refer to the template's images, and setting a sign
  // would change the template.
  for (auto& image : _clearSignImageList) map.Remap(image);
}

// An index outside the list is ignored, so callers may pass more flags than there are signs: with
// three signs, a fourth flag at index 3 has no effect.
void ClearSignGroupView::SetClearSignImage(bool cleared, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_clearSignImageList.size())) return;
  if (auto* image = _clearSignImageList[static_cast<size_t>(index)].get())
    image->SetSpriteName(cleared ? SpriteNameUtility::GetEpisodeClearSign() : SpriteNameUtility::GetEpisodeNotClearSign());
}

// ---- common part ----

EpisodeScrollViewCellCommonViewBase::EpisodeScrollViewCellCommonViewBase(const EpisodeScrollViewCellCommonViewBase& o)
    : MonoBase(o), _backgroundImage(o._backgroundImage), _iconRoot(o._iconRoot), _itemIconImage(o._itemIconImage),
      _itemCountText(o._itemCountText), _characterIcon(o._characterIcon), _equipIcon(o._equipIcon), _iconLoader(o._iconLoader),
      _informationButton(o._informationButton) {}

void EpisodeScrollViewCellCommonViewBase::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(_backgroundImage);
  map.Remap(_iconRoot);
  map.Remap(_itemIconImage);
  map.Remap(_itemCountText);
  map.Remap(_characterIcon);
  map.Remap(_equipIcon);
  map.Remap(_informationButton);
  // A clone draws from the copy of the icon templates it carries.
  if (_iconLoader) {
    // The copy constructor shares the loader between source and clone. It is duplicated before its
    // prefabs are remapped, as remapping the shared one would redirect the source's icons as well.
    auto own = std::make_shared<ItemIconLoaderScriptableObject>(*_iconLoader);
    for (auto& o : own->iconObject) map.Remap(o.iconPrefab);
    _iconLoader = std::move(own);
  }
}

// The button stays hidden until SetInformation shows it for an episode that has information to
// open.
void EpisodeScrollViewCellCommonViewBase::Initialize() { EpisodeCellShow(_informationButton, false); }

void EpisodeScrollViewCellCommonViewBase::SetActiveSafe(bool active) { gameObject()->SetActive(active); }

// Chooses the kind of icon by reward type: 2 gives a unit icon, 3 an equipment icon and anything
// else the plain image. Each path removes what the others may have left, so a reused cell can
// change from one kind to another.
void EpisodeScrollViewCellCommonViewBase::SetIconInfo(int32_t itemType, int32_t itemId, int32_t itemCount, bool isMask) {
  if (itemType == kEpisodeCellUnitItemType) {
    SetCharacterIcon(itemId, itemCount, isMask);
  } else if (itemType == kEpisodeCellEquipmentItemType) {
    SetEquipIcon(itemId, itemCount, isMask);
  } else {
    SetDefaultIcon(itemType, itemId, itemCount, isMask);
  }
}

void EpisodeScrollViewCellCommonViewBase::SetCharacterIcon(int32_t id, int32_t count, bool isMask) {
  // The unit icon is the one to fill and the equipment icon the one to remove; SetEquipIcon passes
  // them the other way round. The last argument shifts a newly made icon by a few units.
  SetLoadedIcon(kEpisodeCellUnitItemType, id, count, isMask, _characterIcon, _equipIcon, {2, 2});
}

void EpisodeScrollViewCellCommonViewBase::SetEquipIcon(int32_t id, int32_t count, bool isMask) {
  SetLoadedIcon(kEpisodeCellEquipmentItemType, id, count, isMask, _equipIcon, _characterIcon, {1, 3});
}

void EpisodeScrollViewCellCommonViewBase::SetDefaultIcon(int32_t itemType, int32_t id, int32_t count, bool isMask) {
  // A cell that showed a unit or equipment before must lose that icon, or it would stay beside the
  // item image.
  DeleteIcon();
  // The mask darkens to half brightness and keeps the alpha at 1, so the image does not become
  // see-through. White restores a reused cell that was masked before.
  const engine::Color tint = isMask ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::white();
  if (auto* image = _itemIconImage.get()) {
    image->gameObject()->SetActive(true);
    ItemInfoUtility::LoadItemAsset(image, itemType, id);
    image->SetColor(tint);
  }
  if (auto* text = _itemCountText.get()) {
    text->SetText(Localization::Format(kCounterKey, count));
    text->SetColor(tint);
  }
}

// Shows a unit or equipment reward. made and other are references to the view's own members: the
// first is filled on the first use and reused afterwards, the second is destroyed so that the two
// kinds never show together.
void EpisodeScrollViewCellCommonViewBase::SetLoadedIcon(int32_t itemType, int32_t id, int32_t count, bool isMask,
                                                        engine::Ref<IconBase>& made, engine::Ref<IconBase>& other,
                                                        engine::Vector2 offset) {
  if (auto* gone = other.get()) engine::Object::Destroy(gone->gameObject());
  // Cleared by hand, so that the next call sees at once that there is no icon of the other kind
  // and makes a new one.
  other = nullptr;
  EpisodeCellShow(_itemIconImage, false);
  // The unit's or equipment's own rarity (and a unit's type) from its master row.
  const ItemIconData data(itemType, id, count, false, true);
  IconBase* icon = made.get();
  if (!icon) {
    // The unit and equipment rewards are icons made from a hidden set of icon templates of the
    // part's own, made on the first such reward (most rewards are plain items).
    if (!_iconRoot) {
      engine::Debug::LogError("EpisodeScrollViewCellCommonView: no icon root for the reward icon");
      return;
    }
    // Kept for later rewards, so the templates are made once per part and not for each icon.
    if (!_iconLoader) _iconLoader = CreateItemIconLoaderFromTemplates(transform());
    icon = _iconLoader->CreateIcon(_iconRoot.get(), data, true);
    if (!icon) return;
    made = icon;
    engine::Transform* t = icon->transform();
    const engine::Vector3 p = t->localPosition();
    // Applied only to a new icon, because the offset is added to the present position. Repeating
    // it on a reused unit icon would move it from 2 to 4 to 6 with each update.
    t->SetLocalPosition({p.x + offset.x, p.y + offset.y, p.z});
  } else if (_iconLoader) {
    // A reused icon takes the new reward's data in place and keeps its position.
    _iconLoader->InitizlizeIcon(icon, data);
    icon->SetIconButtonInteractable(true);
  }
  icon->SetSize(IconBase::IconSize::M);
  // Set after both branches, since the next episode in this cell may differ in its mask from the
  // one before.
  icon->SetOverlay(isMask, false);
  // The level text belongs to the concrete icon classes, hence the casts; the one that does not
  // fit gives null and is skipped.
  if (auto* unit = dynamic_cast<CharacterIcon*>(icon)) unit->SetLevelTextActive(false);
  if (auto* equip = dynamic_cast<EquipIcon*>(icon)) equip->SetLevelTextActive(false);
  // Assigned again on each call with the type and id held by value, so a long press on a reused
  // icon opens the present reward and not the previous one.
  icon->OnIconButtonLongPressListener = [itemType, id](IconBase*) {
    CommonPopupUtility::OpenUnitAndEquipDetailInfoPopup(itemType, id);
  };
}

void EpisodeScrollViewCellCommonViewBase::DeleteIcon() {
  // Loops over the addresses of the two members, so that clearing the reference changes the view's
  // own fields and not copies of them.
  for (engine::Ref<IconBase>* icon : {&_characterIcon, &_equipIcon}) {
    if (auto* i = icon->get()) engine::Object::Destroy(i->gameObject());
    *icon = nullptr;
  }
}

// The item type comes before the difficulty here but after it in GetQuestEpisodeBG. Both are plain
// integers, so a swap would compile and merely choose another background.
void EpisodeScrollViewCellCommonViewBase::SetBackgroundImage(bool isNoneBattleEpisode, int32_t itemType, int32_t difficulty) {
  if (auto* image = _backgroundImage.get())
    image->SetSpriteName(SpriteNameUtility::GetQuestEpisodeBG(isNoneBattleEpisode, difficulty, itemType));
}

// isClose hides the button and leaves early; ShowBadges passes it for episodes without a battle.
// Otherwise the button is shown and opens the popup of this episode.
void EpisodeScrollViewCellCommonViewBase::SetInformation(int32_t episodeId, int32_t episodeType, bool isClose) {
  LudraButton* button = _informationButton.get();
  if (!button) return;
  if (isClose) {
    button->gameObject()->SetActive(false);
    return;
  }
  // The true includes inactive children, which matters because the button is usually still hidden
  // at this point.
  for (auto* graphic : button->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
    graphic->SetColor(engine::Color::white());
  button->gameObject()->SetActive(true);
  // The cell is filled repeatedly. Without removing the old listeners, one tap would also open the
  // popups of episodes shown here earlier.
  button->onClick.RemoveAllListeners();
  button->AddClickListener(
      [episodeId, episodeType] { OpenQuestInformationPopup(episodeId, static_cast<EpisodeType>(episodeType)); });
}

// ---- quest part ----

EpisodeScrollViewCellQuestViewBase::EpisodeScrollViewCellQuestViewBase(const EpisodeScrollViewCellQuestViewBase& o)
    : MonoBase(o), _titleText(o._titleText), _recommendedText(o._recommendedText), _recommendedLevelText(o._recommendedLevelText),
      _consumptionText(o._consumptionText), _consumptionLifeText(o._consumptionLifeText),
      _clearSignGroupView(o._clearSignGroupView), _questStatusText(o._questStatusText), _scenarioEpisode(o._scenarioEpisode),
      _episodeDetailRoot(o._episodeDetailRoot), _campaignIcon(o._campaignIcon),
      _normalConsumptionLifeBG(o._normalConsumptionLifeBG),
      _staminaBonusForRookieConsumptionLifeBG(o._staminaBonusForRookieConsumptionLifeBG),
      _staminaBonusForRookieConsumptionLifeText(o._staminaBonusForRookieConsumptionLifeText) {}

void EpisodeScrollViewCellQuestViewBase::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_recommendedText);
  map.Remap(_recommendedLevelText);
  map.Remap(_consumptionText);
  map.Remap(_consumptionLifeText);
  map.Remap(_clearSignGroupView);
  map.Remap(_questStatusText);
  map.Remap(_scenarioEpisode);
  map.Remap(_episodeDetailRoot);
  map.Remap(_campaignIcon);
  map.Remap(_normalConsumptionLifeBG);
  map.Remap(_staminaBonusForRookieConsumptionLifeBG);
  map.Remap(_staminaBonusForRookieConsumptionLifeText);
}

// Sets the two fixed captions. EpisodeCellMake calls it once on the finished clone, after its
// references have been remapped.
void EpisodeScrollViewCellQuestViewBase::Initialize() {
  EpisodeCellSetText(_recommendedText, Localization::Get(kRecommendedKey));
  EpisodeCellSetText(_consumptionText, Localization::Get(kConsumptionKey));
}

void EpisodeScrollViewCellQuestViewBase::SetActiveSafe(bool active) { gameObject()->SetActive(active); }
void EpisodeScrollViewCellQuestViewBase::SetTitleText(const std::string& text) { EpisodeCellSetText(_titleText, text); }
// The fraction is cut off, not rounded: 23.9 becomes 23.
void EpisodeScrollViewCellQuestViewBase::SetTitleSize(float size) {
  if (auto* t = _titleText.get()) t->SetFontSize(static_cast<int>(size));
}
void EpisodeScrollViewCellQuestViewBase::SetRecommendedLevelText(int32_t level) {
  EpisodeCellSetText(_recommendedLevelText, Localization::Format(kLevelFormatKey, level));
}
// Fills both the normal and the rookie cost, whichever is visible, since Update may switch between
// them at any time without a new call. The halving rounds down for negative values too: -7 gives
// -4, where plain integer division would give -3.
void EpisodeScrollViewCellQuestViewBase::SetConsumptionLifeText(int32_t stamina) {
  EpisodeCellSetText(_consumptionLifeText, std::to_string(stamina));
  // Halved and rounded down (a cost of 7 shows 3).
  const int32_t halved = stamina >= 0 ? stamina / 2 : -((-stamina + 1) / 2);
  EpisodeCellSetText(_staminaBonusForRookieConsumptionLifeText, std::to_string(halved));
}
void EpisodeScrollViewCellQuestViewBase::SetQuestStatus(QuestStatus status) {
  SetQuestStatusLabel(_questStatusText.get(), status);
}

void SetQuestTextMaterial(engine::Text* text, const std::string& name) {
  if (text) EpisodeCellSetFontMaterial(*text, name);
}

// None hides the label and leaves its old text in place; any other status shows the label and
// replaces the text.
void SetQuestStatusLabel(engine::Text* text, QuestStatus status) {
  if (!text) return;
  text->gameObject()->SetActive(status != QuestStatus::None);
  if (status == QuestStatus::None) return;
  text->SetText(QuestConditionChecker::GetQuestStatusText(status));
  // A status without a material name keeps the material the label already has.
  if (auto material = QuestConditionChecker::GetQuestStatusTextMaterial(status); material && !material->empty())
    EpisodeCellSetFontMaterial(*text, *material);
}
void EpisodeScrollViewCellQuestViewBase::SetCampaignIconActive(bool active) { EpisodeCellShowObject(_campaignIcon, active); }
// Flag i sets sign i. Fewer flags than signs leave the remaining signs as they were.
void EpisodeScrollViewCellQuestViewBase::SetQuestEvaluation(const std::vector<bool>& flags) {
  if (auto* signs = _clearSignGroupView.get())
    for (size_t i = 0; i < flags.size(); ++i) signs->SetClearSignImage(flags[i], static_cast<int32_t>(i));
}
void EpisodeScrollViewCellQuestViewBase::SetEpisodeDetailRootActive(bool active) {
  EpisodeCellShowObject(_episodeDetailRoot, active);
}
void EpisodeScrollViewCellQuestViewBase::SetScenerioEpisodeTextActive(bool active) {
  EpisodeCellShowObject(_scenarioEpisode, active);
}

// Asks the player's data again on each update, so a bonus that starts or ends while the cell is on
// show changes the cost without refilling it. One of the two backgrounds is active at a time.
void EpisodeScrollViewCellQuestViewBase::Update() {
  const bool bonus = DataManager::MutablePlayerData().InStaminaBonusForRookie();
  EpisodeCellShowObject(_normalConsumptionLifeBG, !bonus);
  EpisodeCellShowObject(_staminaBonusForRookieConsumptionLifeBG, bonus);
}

EpisodeScrollViewCellNotifyBossQuestView::EpisodeScrollViewCellNotifyBossQuestView(
    const EpisodeScrollViewCellNotifyBossQuestView& o)
    : EpisodeScrollViewCellQuestViewBase(o), _bossImage(o._bossImage), _blackThinOutLineMaterial(o._blackThinOutLineMaterial),
      _hardOutLineMaterial(o._hardOutLineMaterial) {}

// The two outline materials are held as names, not as object references, so the boss image is all
// that has to be remapped here.
void EpisodeScrollViewCellNotifyBossQuestView::RemapReferences(const engine::CloneMap& map) {
  EpisodeScrollViewCellQuestViewBase::RemapReferences(map);
  map.Remap(_bossImage);
}

// The base sets the captions; the boss image then stays hidden until ShowBadges turns it on for a
// boss episode.
void EpisodeScrollViewCellNotifyBossQuestView::Initialize() {
  EpisodeScrollViewCellQuestViewBase::Initialize();
  SetBossImageActiveSafe(false);
}

void EpisodeScrollViewCellNotifyBossQuestView::SetBossImageActiveSafe(bool active) { EpisodeCellShow(_bossImage, active); }

// An episode without a battle takes the normal outline even when its difficulty is hard. A
// difficulty that is neither normal nor hard leaves the title's material unchanged.
void EpisodeScrollViewCellNotifyBossQuestView::SetDifficulty(int32_t difficulty, bool isNoneBattleEpisode) {
  engine::Text* title = _titleText.get();
  if (!title) return;
  if (isNoneBattleEpisode || difficulty == kNormalDifficulty) {
    EpisodeCellSetFontMaterial(*title, _blackThinOutLineMaterial);
  } else if (difficulty == kHardDifficulty) {
    EpisodeCellSetFontMaterial(*title, _hardOutLineMaterial);
  }
}

EpisodeScrollViewCellMaterialQuestView::EpisodeScrollViewCellMaterialQuestView(const EpisodeScrollViewCellMaterialQuestView& o)
    : EpisodeScrollViewCellQuestViewBase(o), _unitTypeIconImage(o._unitTypeIconImage), _roleTypeImage(o._roleTypeImage) {}

void EpisodeScrollViewCellMaterialQuestView::RemapReferences(const engine::CloneMap& map) {
  EpisodeScrollViewCellQuestViewBase::RemapReferences(map);
  map.Remap(_unitTypeIconImage);
  map.Remap(_roleTypeImage);
}

// A value of 0 means that the reward has no such icon. With type 3 and role 0 the type icon is
// centred and the role icon hidden; with both set, the type goes to the lower right and the role
// to the upper left.
void EpisodeScrollViewCellMaterialQuestView::SetQuestRewardIcon(int32_t type, int32_t role) {
  const bool hasType = type != 0, hasRole = role != 0;
  EpisodeCellShow(_unitTypeIconImage, hasType);
  EpisodeCellShow(_roleTypeImage, hasRole);
  // Both images are already hidden at this point, so a reused cell does not keep the icons of its
  // last episode.
  if (!hasType && !hasRole) {
    engine::Debug::LogError(kNoRewardLog);
    return;
  }
  const bool both = hasType && hasRole;
  if (auto* image = _unitTypeIconImage.get(); image && hasType) {
    image->SetSpriteName(SpriteNameUtility::GetUnitTypeSpriteName(type, false));
    // The position is set each time, because the same cell may show two icons for one episode and
    // one for the next.
    image->rectTransform()->SetAnchoredPosition(both ? TypeIconRightBottomPos : IconCenterPos);
  }
  if (auto* image = _roleTypeImage.get(); image && hasRole) {
    image->SetSpriteName(SpriteNameUtility::GetDimensionalRoleTypeSpriteName(role, false));
    image->rectTransform()->SetAnchoredPosition(both ? RoleIconLeftTopPos : IconCenterPos);
  }
}

bool EpisodeScrollViewCellMaterialQuestView::IsActive() const { return gameObject()->activeSelf(); }

// ---- mission part ----

void EpisodeScrollViewCellMissionViewBase::SetActiveSafe(bool active) { gameObject()->SetActive(active); }

EpisodeScrollViewCellMissionView::EpisodeScrollViewCellMissionView(const EpisodeScrollViewCellMissionView& o)
    : EpisodeScrollViewCellMissionViewBase(o), _missionTextList(o._missionTextList), _clearSignGroupView(o._clearSignGroupView),
      _firstGetItemText(o._firstGetItemText), _questEvaluationRoot(o._questEvaluationRoot) {}

void EpisodeScrollViewCellMissionView::RemapReferences(const engine::CloneMap& map) {
  EpisodeScrollViewCellMissionViewBase::RemapReferences(map);
  for (auto& text : _missionTextList) map.Remap(text);
  map.Remap(_clearSignGroupView);
  map.Remap(_firstGetItemText);
  map.Remap(_questEvaluationRoot);
}

void EpisodeScrollViewCellMissionView::Initialize() {
  EpisodeCellSetText(_firstGetItemText, Localization::Get(kFirstGetItemKey));
}

// Texts and signs are filled from two separate lists, which may differ in length. An evaluation id
// without a master row gives an empty text, so the text of an earlier episode does not remain.
void EpisodeScrollViewCellMissionView::SetQuestEvaluation(const std::vector<int32_t>& evaluationIdList,
                                                          const std::vector<bool>& clearFlagList) {
  for (size_t i = 0; i < evaluationIdList.size(); ++i) {
    auto evaluation = EvaluationMasterRepository::GetEvaluation(evaluationIdList[i]);
    SetMissionText(evaluation ? evaluation->description : std::string(), static_cast<int32_t>(i));
  }
  if (auto* signs = _clearSignGroupView.get())
    for (size_t i = 0; i < clearFlagList.size(); ++i) signs->SetClearSignImage(clearFlagList[i], static_cast<int32_t>(i));
}

void EpisodeScrollViewCellMissionView::SetMissionText(const std::string& text, int32_t index) {
  // Ids beyond the available labels are dropped: with the template's three labels, a fourth id
  // changes nothing.
  if (index < 0 || index >= static_cast<int32_t>(_missionTextList.size())) return;
  EpisodeCellSetText(_missionTextList[static_cast<size_t>(index)], text);
}

// Acts on the block holding the mission texts and the clear signs together. The first-reward label
// lies outside that block and has its own switch.
void EpisodeScrollViewCellMissionView::SetQuestEvaluationActive(bool active) {
  EpisodeCellShowObject(_questEvaluationRoot, active);
}
void EpisodeScrollViewCellMissionView::SetFirstGetItemTextActive(bool active) { EpisodeCellShow(_firstGetItemText, active); }
bool EpisodeScrollViewCellMissionView::IsActive() const { return gameObject()->activeSelf(); }

// ---- factory ----

namespace {

engine::GameObject* EpisodeCellPart(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
  engine::GameObject* o = engine::GameObject::CreateUI(name, parent);
  // A width of 0 or less keeps the size CreateUI gives; the height is not looked at.
  if (size.x > 0) o->rectTransform()->SetSizeDelta(size);
  return o;
}
engine::Text* EpisodeCellText(const std::string& name, engine::Transform* parent) {
  return EpisodeCellPart(name, parent, {200, 30})->AddComponent<engine::Text>();
}
LudraImageCustom* EpisodeCellImage(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
  return EpisodeCellPart(name, parent, size)->AddComponent<LudraImageCustom>();
}
ClearSignGroupView* EpisodeCellClearSigns(engine::Transform* parent) {
  engine::GameObject* row = EpisodeCellPart("ClearSignGroup", parent, {90, 30});
  auto* view = row->AddComponent<ClearSignGroupView>();
  // The order in which the signs are added is the index SetClearSignImage uses. Three signs match
  // the three mission texts of the mission template.
  for (int i = 0; i < 3; ++i)
    view->_clearSignImageList.push_back(EpisodeCellImage("ClearSign" + std::to_string(i), row->transform(), {30, 30}));
  return view;
}

// The quest part's fields both variants share.
void EpisodeCellQuestFields(EpisodeScrollViewCellQuestViewBase& v, engine::Transform* root) {
  // The title hangs directly below the root, as do the status, scenario and campaign parts. Hiding
  // the detail root for a scenario episode therefore leaves them alone.
  v._titleText = EpisodeCellText("Title", root);
  engine::GameObject* detail = EpisodeCellPart("EpisodeDetailRoot", root, {400, 60});
  v._episodeDetailRoot = detail;
  v._recommendedText = EpisodeCellText("Recommended", detail->transform());
  v._recommendedLevelText = EpisodeCellText("RecommendedLevel", detail->transform());
  v._consumptionText = EpisodeCellText("Consumption", detail->transform());
  v._normalConsumptionLifeBG = EpisodeCellPart("NormalConsumptionLifeBG", detail->transform(), {80, 30});
  v._staminaBonusForRookieConsumptionLifeBG =
      EpisodeCellPart("StaminaBonusForRookieConsumptionLifeBG", detail->transform(), {80, 30});
  // Each cost text is a child of its own background, so when Update switches the backgrounds the
  // matching number appears and the other one goes with them.
  v._consumptionLifeText = EpisodeCellText("ConsumptionLife", v._normalConsumptionLifeBG->transform());
  v._staminaBonusForRookieConsumptionLifeText =
      EpisodeCellText("StaminaBonusForRookieConsumptionLife", v._staminaBonusForRookieConsumptionLifeBG->transform());
  v._clearSignGroupView = EpisodeCellClearSigns(detail->transform());
  v._questStatusText = EpisodeCellText("QuestStatus", root);
  v._scenarioEpisode = EpisodeCellPart("ScenarioEpisode", root, {120, 30});
  v._campaignIcon = EpisodeCellPart("CampaignIcon", root, {40, 40});
}

// Clones a template below the parent, fetches its view and runs Initialize, so callers receive a
// part with its captions set. A failure is logged and gives null, which ShowBadges checks for each
// part.
template <class T>
T* EpisodeCellMake(const char* path, engine::Transform* parent) {
  // Called on each creation; it returns at once when the templates are already there, so no
  // separate setup call is needed.
  QuestCellBadgeViewFactory::RegisterTemplates();
  engine::GameObject* made = engine::InstantiateTemplate(path, parent);
  T* view = made ? made->GetComponent<T>() : nullptr;
  if (!view) {
    engine::Debug::LogError(std::string("QuestCellBadgeViewFactory: the template ") + path + " did not make its part");
    return nullptr;
  }
  view->Initialize();
  return view;
}

// Looks through the direct children only and returns the first view of type T, or null. This is
// how ShowBadges finds the parts it made earlier instead of adding a second set on each update.
template <class T>
T* EpisodeCellBadgeUnder(engine::Transform* root) {
  for (int i = 0; i < root->childCount(); ++i)
    if (engine::Transform* child = root->GetChild(i))
      if (auto* view = child->gameObject()->GetComponent<T>()) return view;
  return nullptr;
}

}  // namespace

void QuestCellBadgeViewFactory::RegisterTemplates() {
  // The common template stands for all four: if it is registered, the others are taken to be
  // registered too. The four therefore have to be registered together in this function.
  if (engine::Templates::Has(kCommonViewTemplate)) return;
  engine::Templates::Register(kCommonViewTemplate, [] {
    engine::GameObject* root = EpisodeCellPart("EpisodeCellCommonView", nullptr, {640, 150});
    auto* v = root->AddComponent<EpisodeScrollViewCellCommonView>();
    v->_backgroundImage = EpisodeCellImage("Background", root->transform(), {640, 150});
    engine::GameObject* icons = EpisodeCellPart("IconRoot", root->transform(), {100, 100});
    v->_iconRoot = icons->rectTransform();
    v->_itemIconImage = EpisodeCellImage("ItemIcon", icons->transform(), {100, 100});
    v->_itemCountText = EpisodeCellText("ItemCount", icons->transform());
    engine::GameObject* info = EpisodeCellPart("InformationButton", root->transform(), {60, 60});
    info->AddComponent<engine::Image>();
    // Hidden by Initialize once the template is cloned; the image added before it gives the button
    // a graphic to show and tint.
    v->_informationButton = info->AddComponent<LudraButton>();
    return root;
  });
  engine::Templates::Register(kNotifyBossQuestViewTemplate, [] {
    engine::GameObject* root = EpisodeCellPart("EpisodeCellNotifyBossQuestView", nullptr, {520, 150});
    auto* v = root->AddComponent<EpisodeScrollViewCellNotifyBossQuestView>();
    EpisodeCellQuestFields(*v, root->transform());
    v->_bossImage = EpisodeCellImage("Boss", root->transform(), {80, 40});
    return root;
  });
  // Shares the quest fields with the boss variant and adds the two reward icons. They get no
  // position here, since SetQuestRewardIcon places them according to which are present.
  engine::Templates::Register(kMaterialQuestViewTemplate, [] {
    engine::GameObject* root = EpisodeCellPart("EpisodeCellMaterialQuestView", nullptr, {520, 150});
    auto* v = root->AddComponent<EpisodeScrollViewCellMaterialQuestView>();
    EpisodeCellQuestFields(*v, root->transform());
    engine::GameObject* reward = EpisodeCellPart("RewardIcons", root->transform(), {60, 60});
    v->_unitTypeIconImage = EpisodeCellImage("UnitTypeIcon", reward->transform(), {30, 30});
    v->_roleTypeImage = EpisodeCellImage("RoleTypeIcon", reward->transform(), {30, 30});
    return root;
  });
  engine::Templates::Register(kMissionViewTemplate, [] {
    engine::GameObject* root = EpisodeCellPart("EpisodeCellMissionView", nullptr, {520, 150});
    auto* v = root->AddComponent<EpisodeScrollViewCellMissionView>();
    engine::GameObject* evaluation = EpisodeCellPart("QuestEvaluation", root->transform(), {520, 120});
    v->_questEvaluationRoot = evaluation;
    for (int i = 0; i < 3; ++i)
      v->_missionTextList.push_back(EpisodeCellText("MissionText" + std::to_string(i), evaluation->transform()));
    v->_clearSignGroupView = EpisodeCellClearSigns(evaluation->transform());
    // Placed below the root and not below the evaluation block, so it can stay visible while that
    // block is hidden.
    v->_firstGetItemText = EpisodeCellText("FirstGetItem", root->transform());
    return root;
  });
}

EpisodeScrollViewCellCommonView* QuestCellBadgeViewFactory::CreateCommonView(engine::Transform* parent) {
  return EpisodeCellMake<EpisodeScrollViewCellCommonView>(kCommonViewTemplate, parent);
}
EpisodeScrollViewCellNotifyBossQuestView* QuestCellBadgeViewFactory::CreateNotifyBossQuestView(engine::Transform* parent) {
  return EpisodeCellMake<EpisodeScrollViewCellNotifyBossQuestView>(kNotifyBossQuestViewTemplate, parent);
}
EpisodeScrollViewCellMaterialQuestView* QuestCellBadgeViewFactory::CreateMaterialQuestView(engine::Transform* parent) {
  return EpisodeCellMake<EpisodeScrollViewCellMaterialQuestView>(kMaterialQuestViewTemplate, parent);
}
EpisodeScrollViewCellMissionView* QuestCellBadgeViewFactory::CreateMissionView(engine::Transform* parent) {
  return EpisodeCellMake<EpisodeScrollViewCellMissionView>(kMissionViewTemplate, parent);
}

// Fills a cell for one episode and may be called again on the same root. Missing parts are created
// first, then the quest or the mission part is shown and filled, and the reward part last. A null
// root does nothing, and a part that could not be made is skipped while the others are still
// filled.
void QuestCellBadgeViewFactory::ShowBadges(engine::Transform* root, const EpisodeInfoModelBase& episode,
                                           const EpisodeCellBadgeSetting& setting) {
  if (!root) return;
  auto* common = EpisodeCellBadgeUnder<EpisodeScrollViewCellCommonView>(root);
  if (!common) common = CreateCommonView(root);
  auto* quest = EpisodeCellBadgeUnder<EpisodeScrollViewCellNotifyBossQuestView>(root);
  // The title size is set only when the part is created; a different size in a later call does not
  // reach an existing part.
  if (!quest && (quest = CreateNotifyBossQuestView(root))) quest->SetTitleSize(setting.BossQuestTitleSize);
  auto* mission = EpisodeCellBadgeUnder<EpisodeScrollViewCellMissionView>(root);
  if (!mission) mission = CreateMissionView(root);
  const bool noBattle = episode.IsNoneBattleEpisode();
  // Both parts are switched on each call, since the cell may have shown the other view before.
  if (quest) quest->SetActiveSafe(!setting.IsMissionView);
  if (mission) mission->SetActiveSafe(setting.IsMissionView);
  if (!setting.IsMissionView && quest) {
    QuestConditionChecker::UpdateEpisodeQuestViewCommonProcess(*quest, episode);
    quest->SetDifficulty(setting.Difficulty, noBattle);
    quest->SetBossImageActiveSafe(setting.IsBoss);
  } else if (setting.IsMissionView && mission) {
    QuestConditionChecker::UpdateEpisodeMissionViewCommonProcess(*mission, episode);
  }
  if (!common) return;
  // The reward is darkened once the episode's status is Complete.
  common->SetIconInfo(setting.RewardType, setting.RewardId, setting.RewardCount, episode.QuestStatus() == QuestStatus::Complete);
  common->SetBackgroundImage(noBattle, setting.RewardType, setting.Difficulty);
  // noBattle is passed as isClose, so an episode without a battle has no information button.
  common->SetInformation(episode.EpisodeId(), setting.EpisodeKind, noBattle);
}

}  // namespace Ludra
