/*
 * Implements the icon family for characters, equipment, items and guild goods, the small views
 * beside them, and the built-in templates for the character and equipment icons. `IconBase` owns
 * the button, selection frame, grey-out mask and picture loading; `CountIconBase` adds a count,
 * and the concrete kinds choose the asset key and the extra badges. `Initialize` resets an icon to
 * its bare state, so it comes before the setters that fill it. Widget references may be unset, and
 * the setters skip those, which lets a template build just some of the parts.
 */
#include "client/screens/common/icons/icons.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/item.records.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/tables/unit_master.h"
#include "client/net/messages/shared.records.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/ui/framework/widgets/ui_animation_manager.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace Ludra {

namespace {
using T = ItemType;
// The `limit_time_type` values for which an event gacha ticket and a stamina item carry the
// time-limited mark. The two tables are compared with different values.
constexpr int32_t kEventGachaTicketLimitType = 2;
constexpr int32_t kStaminaLimitType = 3;

void SetShown(engine::GameObject* g, bool shown) {
  if (g) g->SetActive(shown);
}

// Every shown event-bonus badge blinks in step: the shared alpha curve at the real time, over
// the badge's own colour.
void IconsBlinkBonus(engine::GameObject* root, engine::Color color, std::initializer_list<engine::Graphic*> parts) {
  // A hidden badge returns before the curve is evaluated, so calling this every frame costs little
  // for icons without a bonus.
  if (!root || !root->activeSelf()) return;
  UiAnimationManager* anim = UiAnimationManager::Instance();
  if (!anim) return;
  // `color` is a copy and just its alpha is replaced, so the icon's stored base colour does not
  // drift from frame to frame.
  color.a = anim->IconData.EventBonusAlphaCurve.Evaluate(engine::Time::realtimeSinceStartup());
  for (engine::Graphic* g : parts)
    if (g) g->SetColor(color);
}
}  // namespace

// Fills a localized format with the number. If the key has no text the bare number is returned, so
// level 12 still reads "12" rather than nothing.
std::string IconTexts::Fill(const char* key, int64_t value) {
  if (Localization::Get(key).empty()) return std::to_string(value);
  return Localization::Format(key, value);
}

// ---- IconBase -------------------------------------------------------------------------------------

void IconBase::RemapReferences(const engine::CloneMap& map) {
  // Points a clone's references at its own children. Each derived kind calls its base's version
  // first and then adds its own fields; a new widget reference has to be added to the matching
  // list.
  map.Remap(iconButton);
  map.Remap(iconBaseImage);
  map.Remap(iconImage);
  map.Remap(frameImage);
  map.Remap(selectFreame);
  map.Remap(grayoutMask);
}

void IconBase::Awake() {
  if (iconButton) iconButton->SetOnClickedSystemSe(SeDefine::System::Select);
}

// Binds the button's events and resets picture and overlay. It may run again on the same icon, for
// instance when it is set up for other content.
void IconBase::Initialize() {
  if (iconButton) {
    iconButton->SetInteractable(iconButtonInteractable);
    // Cleared first, so a repeated set-up keeps one binding per event.
    iconButton->RemoveClickListener(clickToken_);
    iconButton->onLongPress.RemoveListener(longPressToken_);
    iconButton->onPointerDown.RemoveListener(downToken_);
    iconButton->onPointerUp.RemoveListener(upToken_);
    // The bindings go through the member functions, which look up the listener at the time of the
    // event. A listener assigned after `Initialize` therefore still takes effect.
    clickToken_ = iconButton->AddClickListener([this] { OnIconButtonClicked(); });
    longPressToken_ = iconButton->onLongPress.AddListener([this] { OnIconButtonLongPress(); });
    downToken_ = iconButton->onPointerDown.AddListener([this] { OnIconButtonDown(); });
    upToken_ = iconButton->onPointerUp.AddListener([this] { OnIconButtonUp(); });
  }
  SetIconImageActive(true);
  if (grayoutMask) SetOverlay(false, true);
}

void IconBase::OnIconButtonClicked() {
  // The icon passes itself, so one listener can serve many icons; an unset listener is skipped.
  if (OnIconButtonClickedListener) OnIconButtonClickedListener(this);
}
void IconBase::OnIconButtonLongPress() {
  if (OnIconButtonLongPressListener) OnIconButtonLongPressListener(this);
}
void IconBase::OnIconButtonDown() {
  if (OnIconButtonDownListener) OnIconButtonDownListener(this);
}
void IconBase::OnIconButtonUp() {
  if (OnIconButtonUpListener) OnIconButtonUpListener(this);
}

// Shows or hides the grey mask and sets the button to match on every call. (true, true) greys the
// icon and blocks taps, (true, false) greys it but leaves it tappable, and a first argument of
// false makes it tappable whatever the second is.
void IconBase::SetOverlay(bool grayout, bool isDeactiveButtonOnGrayout) {
  SetShown(grayoutMask.get(), grayout);
  if (iconButton) iconButton->SetInteractable(!(grayout && isDeactiveButtonOnGrayout));
}

void IconBase::SetSelectFrame(bool select) {
  // The state is kept even without a frame image, so `SwitchSelectFrame` still alternates.
  isSelect = select;
  if (selectFreame) selectFreame->gameObject()->SetActive(select);
}

// Flips the selection and returns the new state, not the former one.
bool IconBase::SwitchSelectFrame() {
  SetSelectFrame(!isSelect);
  return isSelect;
}

// Asks the frame object itself and not `isSelect`, so it answers false when there is no frame
// image.
bool IconBase::IsActiveSelectFreame() const { return selectFreame && selectFreame->gameObject()->activeSelf(); }
void IconBase::SetIconBaseActivity(bool active) {
  if (iconBaseImage) iconBaseImage->gameObject()->SetActive(active);
}
void IconBase::SetFrameActivity(bool active) {
  if (frameImage) frameImage->gameObject()->SetActive(active);
}
void IconBase::SetIconImageActive(bool active) {
  if (iconImage) iconImage->gameObject()->SetActive(active);
}
void IconBase::SetEnableButton(bool enable) {
  // Enables or disables the button component, which is separate from the interactable flag that
  // `SetOverlay` and `SetIconButtonInteractable` change.
  if (iconButton) iconButton->SetEnabled(enable);
}
void IconBase::SetIconButtonInteractable(bool v) {
  iconButtonInteractable = v;
  if (iconButton) iconButton->SetInteractable(v);
}

// Scale relative to the large icon: a side of 100 becomes 61.3 at S and 80 at M. A value outside
// the enum gives 0, which would shrink the icon to nothing.
float IconBase::GetIconSizeScale(IconSize size) {
  switch (size) {
    case IconSize::S: return 0.613f;
    case IconSize::M: return 0.8f;
    case IconSize::L: return 1.0f;
  }
  return 0.0f;
}

void IconBase::SetScale(float x, float y, float z) { transform()->SetLocalScale({x, y, z}); }

// The common path for icon pictures. Without a key the former picture and key stay; without an
// image the key is recorded but nothing is loaded. In both cases `endAction` is not called, so a
// caller must not rely on it to finish its own work.
void IconBase::LoadIconImage(const std::optional<std::string>& key, engine::GameObject* dependant, int32_t weight,
                             std::function<void(bool)> endAction) {
  if (!key) return;  // the key builder has logged
  iconAssetKey_ = *key;
  if (!iconImage) return;
  // Set before the load is started, so that the weight is in place for this request.
  iconImage->SetLoadWeight(weight);
  iconImage->LoadAsset(*key, {}, std::move(endAction), dependant);
}

// ---- CountIconBase --------------------------------------------------------------------------------

void CountIconBase::RemapReferences(const engine::CloneMap& map) {
  IconBase::RemapReferences(map);
  map.Remap(countText);
}
void CountIconBase::SetCount(int32_t n) {
  if (countText) countText->SetText(IconTexts::Fill(IconTexts::CountFormatKey, n));
}
void CountIconBase::SetCountActivity(bool active) {
  if (countText) countText->gameObject()->SetActive(active);
}
// A count is shown from 2 upwards: 1 and 0 hide the text. The text is written first in either
// case, so showing it later by `SetCountActivity` gives the current number.
void CountIconBase::ShowCount(int32_t n) {
  SetCount(n);
  SetCountActivity(n > 1);
}

// ---- CharacterIcon --------------------------------------------------------------------------------

void CharacterIcon::RemapReferences(const engine::CloneMap& map) {
  CountIconBase::RemapReferences(map);
  map.Remap(levelText);
  map.Remap(parameterText);
  map.Remap(luckValueText);
  map.Remap(bonusText);
  map.Remap(parameterRoot);
  map.Remap(luckRootObj);
  map.Remap(bonusRootObject);
  map.Remap(inPossessionObject);
  map.Remap(rarityFrame);
  map.Remap(editImage);
  map.Remap(overlapImage);
  map.Remap(elementFrameImage);
  map.Remap(commonFrameImage);
  map.Remap(iconBase);
  map.Remap(bonusBackgroundImage);
  map.Remap(bonusImage);
  map.Remap(roleIcon);
}

// Turns off the optional parts, so a reused icon shows nothing of its previous unit. The base runs
// first because it binds the button and shows the picture. `SetLevel` and `SetLuck` write text
// without showing it, so their parts must be switched on separately afterwards.
void CharacterIcon::Initialize() {
  CountIconBase::Initialize();
  SetCommonFrameImageActive(false);
  SetEditOverlayActive(false);
  SetOverlapOverlayActive(false);
  SetLuckRootActive(false);
  SetCountActivity(false);
  SetLevelTextActive(false);
  SetParametorRootActive(false);
  SetBonusActive(false, 0);
  SetSelectFrame(false);
  SetInPossessionActive(false);
}

// Looks up the master row and hands over to the version that takes one. An unknown id is logged
// and returns false, with the former picture left in place.
bool CharacterIcon::SetupCharacterIconImageByUnitId(int32_t unitId, engine::GameObject* dependantObject) {
  auto unit = MasterUnitAccessor::GetUnit(unitId);
  if (!unit) {
    Zel::Common::DebugLog::LogError("CharacterIcon: no master unit " + std::to_string(unitId), this);
    return false;
  }
  SetupCharacterIconImageByUnit(*unit, dependantObject);
  return true;
}

void CharacterIcon::SetupCharacterIconImageByUnit(const MasterUnit& unit, engine::GameObject* dependantObject) {
  // The picture follows the unit's `variation_id`, not its unit id: variation 1001 loads
  // "Icon/Character/chara_icon_1001". Units sharing a variation share the picture.
  LoadIconImage("Icon/Character/chara_icon_" + std::to_string(unit.variation_id), dependantObject, IconImageLoadWeight);
  if (roleIcon) roleIcon->SetIcon(unit);
}

void CharacterIcon::SetLevel(int32_t level) {
  if (levelText) levelText->SetText(IconTexts::Fill(IconTexts::LevelFormatKey, level));
}
void CharacterIcon::SetRarity(int32_t rarity) {
  if (rarityFrame) rarityFrame->SetSpriteName(IconTexts::RarityFrameName(rarity));
}
void CharacterIcon::SetLuck(int32_t luck) {
  // Luck is written as a plain number, without a localized format such as the level has.
  if (luckValueText) luckValueText->SetText(std::to_string(luck));
}
void CharacterIcon::SetElementImageActive(bool a) {
  // The element picture is part of the role icon, so this hides the role mark along with it.
  if (roleIcon) roleIcon->gameObject()->SetActive(a);
}

void CharacterIcon::SetBonusActive(bool active, int32_t value) {
  SetShown(bonusRootObject.get(), active);
  if (bonusText) bonusText->SetText(IconTexts::Fill(IconTexts::BonusFormatKey, value));
  // Takes the image's colour as the base for the blink. Reading it in mid-blink does no harm,
  // because the blink sets its own alpha each frame.
  if (active && bonusImage) bonusColor_ = bonusImage->color();
}

void CharacterIcon::Update() {
  // Runs every frame. Background, picture and text get the same colour, and those not built are
  // passed as null and skipped.
  IconsBlinkBonus(bonusRootObject.get(), bonusColor_, {bonusBackgroundImage.get(), bonusImage.get(), bonusText.get()});
}

// ---- EquipIcon ------------------------------------------------------------------------------------

void EquipIcon::RemapReferences(const engine::CloneMap& map) {
  CountIconBase::RemapReferences(map);
  map.Remap(levelText);
  map.Remap(parameterText);
  map.Remap(limitBreakText);
  map.Remap(bonusText);
  map.Remap(parameterRoot);
  map.Remap(bonusRootObject);
  map.Remap(inPossessionObject);
  map.Remap(rarityFrame);
  map.Remap(lockImage);
  map.Remap(editImage);
  map.Remap(emptyImage);
  map.Remap(bonusBackgroundImage);
  map.Remap(bonusImage);
}
void EquipIcon::Initialize() {
  CountIconBase::Initialize();
  // Has to follow the base's `Initialize`, which shows the picture: the icon starts as an empty
  // slot, with the picture hidden and the empty image shown.
  SetIconEmpty(true);
  SetEditOverlayActive(false);
  SetLimitBreakOverlayActive(false);
  SetIconLockActive(false);
  SetSelectFrame(false);
  SetLevelTextActive(false);
  SetParameterRootActive(false);
  SetCountActivity(false);
  SetBonusActive(nullptr);
  SetInPossessionActive(false);
}
// Picture and empty image exclude each other here; while a picture loads, `LoadEquipImage` shows
// both.
void EquipIcon::SetIconEmpty(bool empty) {
  SetIconImageActive(!empty);
  Show(emptyImage, empty);
}
void EquipIcon::LoadEquipImage(int32_t equipmentId, engine::GameObject* dependantObject) {
  SetIconImageActive(true);
  // The empty image serves as a placeholder until the picture arrives.
  Show(emptyImage, true);
  // The callback may run after the icon is gone, so it holds a reference it can test instead of a
  // bare `this`.
  engine::Ref<EquipIcon> self(this);
  LoadIconImage(ResourcePathUtility::GetEquipIcon(equipmentId), dependantObject, IconImageLoadWeight, [self](bool arrived) {
    // Without a successful arrival the empty image stays, so a failed load leaves a visible slot.
    if (self && arrived) Show(self->emptyImage, false);
  });
}
void EquipIcon::SetRarity(int32_t rarity) {
  if (rarityFrame) rarityFrame->SetSpriteName(SpriteNameUtility::GetEquipRarityFrameName(rarity));
}
void EquipIcon::Update() {
  IconsBlinkBonus(bonusRootObject.get(), bonusColor_, {bonusBackgroundImage.get(), bonusImage.get(), bonusText.get()});
}
void EquipIcon::SetLevel(int32_t level) {
  if (levelText) levelText->SetText(IconTexts::Fill(IconTexts::LevelFormatKey, level));
}

// ---- ItemIcon -------------------------------------------------------------------------------------

void ItemIcon::RemapReferences(const engine::CloneMap& map) {
  CountIconBase::RemapReferences(map);
  map.Remap(limitTimeText);
  map.Remap(timeLimitedImage);
}

void ItemIcon::Initialize() {
  CountIconBase::Initialize();
  // Clears the limit text and the mark's flag together; a flag left from an earlier item would
  // make the timestamp version of `SetLimitTimeText` return at once.
  ShowLimitText(false);
  isShowTimeLimitedImage = false;
}

// Loads the picture and decides on the time-limited mark. Call it before `SetLimitTimeText` with a
// timestamp, which depends on the mark's flag.
void ItemIcon::LoadItemImage(int32_t type, int32_t id) {
  LoadIconImage(ItemInfoUtility::GetItemAssetkey(type, id));
  SetTimeLimitedLabel(type, id);
}

// Only event gacha tickets and stamina items can carry the mark. For another type, or an id
// without a master row, it is hidden.
void ItemIcon::SetTimeLimitedLabel(int32_t type, int32_t id) {
  bool shown = false;
  if (type == static_cast<int32_t>(T::EventGachaTicket)) {
    auto row = master_lookup::One<MasterEventGachaTicket>("event_gacha_ticket_id", id);
    shown = row && row->limit_time_type == kEventGachaTicketLimitType;
  } else if (type == static_cast<int32_t>(T::Stamina)) {
    auto row = master_lookup::One<MasterStaminaItem>("stamina_item_id", id);
    shown = row && row->limit_time_type == kStaminaLimitType;
  }
  // Kept apart from the image, so the flag is right even where no mark image is set.
  isShowTimeLimitedImage = shown;
  SetShown(timeLimitedImage.get(), shown);
}

void ItemIcon::ShowLimitText(bool shown) {
  if (limitTimeText) limitTimeText->gameObject()->SetActive(shown);
}

// Shows the time limit for a Unix timestamp. Zero or a negative value means no limit and hides the
// text.
void ItemIcon::SetLimitTimeText(int32_t limitUnixTime) {
  if (isShowTimeLimitedImage) return;  // the mark says it already
  ShowLimitText(limitUnixTime > 0);
  if (limitUnixTime <= 0 || !limitTimeText) return;
  std::string label = Localization::Get(IconTexts::LimitTimeLabelKey);
  std::string time = ItemInfoUtility::GetLimitTimeText(limitUnixTime);
  // Falls back step by step: the localized format with label and time, then label and time joined
  // by a space, then the time alone.
  std::string text = Localization::Get(IconTexts::LimitTimeFormatKey).empty()
                         ? (label.empty() ? time : label + " " + time)
                         : Localization::Format(IconTexts::LimitTimeFormatKey, label, time);
  // Writing the same text again is skipped, which keeps repeated calls from a running countdown
  // cheap.
  if (limitTimeText->text() != text) limitTimeText->SetText(text);
}

// Shows a ready-made text, or hides the text when it is empty. This version does not look at the
// time-limited mark.
void ItemIcon::SetLimitTimeText(const std::string& text) {
  ShowLimitText(!text.empty());
  if (limitTimeText) limitTimeText->SetText(text);
}

void ItemIcon::SetAtlasIcon(const std::string& containerPath, const std::string& spriteName) {
  if (!iconImage) return;
  // The image applies the sprite of this name once its container has arrived.
  iconImage->SetSpriteName(spriteName);
  // The recorded asset key is the container's path; the sprite's name is held by the image.
  LoadIconImage(containerPath);
}

// ---- small kinds ----------------------------------------------------------------------------------

void StoneIcon::LoadItemImage(int32_t id) {
  LoadIconImage(ItemInfoUtility::GetItemAssetkey(static_cast<int32_t>(T::PaidStone), id));
}
void MedalIcon::LoadMedalImage(int32_t id) {
  LoadIconImage(ItemInfoUtility::GetItemAssetkey(static_cast<int32_t>(T::Medal), id));
}
// Money has no kinds to tell apart, so the id passed is 0.
void MoneyIcon::LoadImage() { LoadIconImage(ItemInfoUtility::GetItemAssetkey(static_cast<int32_t>(T::Money), 0)); }
void LimitedEventPointItemIcon::LoadEventPointItemImage(int32_t id) {
  LoadIconImage(ItemInfoUtility::GetItemAssetkey(static_cast<int32_t>(T::LimitedEventPointItem), id));
}
void AchievementIcon::Initialize() {
  IconBase::Initialize();
  // An achievement shows as a bare picture: selection frame, base and frame are all switched off
  // after the base's set-up.
  SetSelectFrame(false);
  SetActiveIconBaseImage(false);
  SetActiveFrameImage(false);
}
void AchievementIcon::SetupItemIconSize() {
  if (auto* rect = gameObject()->rectTransform()) rect->SetSizeDelta({ItemIconSide, ItemIconSide});
}
void AchievementIcon::LoadAchievementImage(int32_t id) {
  LoadIconImage(ItemInfoUtility::GetItemAssetkey(static_cast<int32_t>(T::Achevement), id));
}

void GuildIcon::RemapReferences(const engine::CloneMap& map) {
  CountIconBase::RemapReferences(map);
  map.Remap(colorRibbon);
  map.Remap(frame);
  map.Remap(symbol);
  map.Remap(disableFrameObjects);
}

// Shows exactly one part for a guild item. All parts are hidden first, so an icon reused for
// another type keeps nothing from before; type 43 with id 3 ends with just the base icon and the
// key "2d/guild/chat_stamp/stamp_3". An unlisted type leaves everything hidden.
void GuildIcon::LoadItemImage(int32_t itemType, int32_t itemId) {
  // Generic because the parts are references to different component types; an unset part is
  // skipped.
  const auto show = [](auto& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
  };
  show(colorRibbon, false);
  show(frame, false);
  show(symbol, false);
  show(iconImage, false);
  switch (static_cast<T>(itemType)) {
    case T::GuildEmbremFrame:
      show(frame, true);
      if (frame) {
        // The frame shows in its own display colour.
        if (const auto row = MasterLegionEmblemFrameRepository::RetrieveByLegionEmblemFrameId(itemId))
          if (const auto color = MasterLegionEmblemColorRepository::RetrieveByLegionEmblemColorId(row->DisplayColorId()))
            frame->SetColor(GuildEmblemColorOf(*color));
        frame->SetFrame(itemId);
      }
      return;
    case T::GuildEmbremColor:
      show(colorRibbon, true);
      if (colorRibbon)
        if (const auto color = MasterLegionEmblemColorRepository::RetrieveByLegionEmblemColorId(itemId))
          colorRibbon->SetColor(GuildEmblemColorOf(*color));
      return;
    case T::GuildEmbremSymbol:
      show(symbol, true);
      if (symbol) symbol->SetSymbol(itemId);
      return;
    case T::GuildStamp:
      show(iconImage, true);
      LoadIconImage(ResourcePathUtility::GetGuildChatStampPath(itemId));
      return;
    case T::GuildExp:
      show(iconImage, true);
      // Guild experience and guild points each have one fixed picture, so the item id is not used.
      LoadIconImage(ResourcePathUtility::GetGuildExpIconPath());
      return;
    case T::GuildPoint:
      show(iconImage, true);
      LoadIconImage(ResourcePathUtility::GetGuildPointIconPath());
      return;
    default: return;
  }
}

void GuildIcon::SetAtlasIcon(const std::string& containerPath, const std::string& spriteName) {
  if (!iconImage) return;
  iconImage->SetSpriteName(spriteName);
  LoadIconImage(containerPath);
}

// Hides the listed frame objects. `LoadItemImage` does not bring them back.
void GuildIcon::SetDisableFrame() {
  for (auto& g : disableFrameObjects)
    if (g) g->SetActive(false);
}

void GuildIcon::ResizeIcon(const engine::Vector2& size) {
  if (iconImage) iconImage->rectTransform()->SetSizeDelta(size);
}

// ---- views ----------------------------------------------------------------------------------------

void SetRoleIcon::RemapReferences(const engine::CloneMap& map) {
  map.Remap(typeBgImage);
  map.Remap(roleMarkImage);
}
void SetRoleIcon::SetIcon(const MasterUnit& unit) {
  SetUnitType(unit.type);
  SetRoleType(unit.role, false);
}
void SetRoleIcon::SetUnitType(int32_t unitType) {
  if (!typeBgImage) return;
  // Type 0 means no background: the image component is disabled instead of keeping the sprite of
  // the previous unit.
  typeBgImage->SetEnabled(unitType != 0);
  if (unitType != 0) typeBgImage->SetSpriteName(IconTexts::UnitTypeSpriteName(unitType));
}
void SetRoleIcon::SetRoleType(int32_t role, bool isEnemy) {
  // Role 0 is skipped for a unit and the mark stays as it was, but an enemy gets its sprite even
  // with role 0.
  if (roleMarkImage && (role != 0 || isEnemy)) roleMarkImage->SetSpriteName(IconTexts::RoleTypeSpriteName(role, isEnemy));
}
void SetRoleIcon::SetTribe(int32_t tribe) {
  // Uses the same image as the role mark, so whichever of the two is set last is seen.
  if (roleMarkImage) roleMarkImage->SetSpriteName(IconTexts::TribeSpriteName(tribe));
}

void UnitTypeIconView::SetIsSelected(bool selected) {
  isSelected = selected;
  // The colour multiplies the sprite: white leaves it unchanged, and 0.5 halves its brightness
  // while keeping it opaque.
  if (iconImage) iconImage->SetColor(selected ? engine::Color::white() : engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
}

void RealityStarIconView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(iconBase);
  map.Remap(root);
}
// Rebuilds the row of stars by cloning `iconBase` once per rarity step. Rarity 3 gives three
// active clones beside the hidden model; 0 gives none.
void RealityStarIconView::SetupActive(int32_t rare) {
  if (!iconBase || !root) return;
  engine::Transform* parent = root->transform();
  // Collected first and destroyed afterwards, so the child indices do not shift during the loop.
  // The model is spared, since the new stars are cloned from it.
  std::vector<engine::GameObject*> old;
  for (int32_t i = 0; i < parent->childCount(); ++i) {
    engine::GameObject* child = parent->GetChild(i)->gameObject();
    if (child != iconBase.get()) old.push_back(child);
  }
  for (engine::GameObject* g : old) engine::Object::Destroy(g);
  // Each clone is switched on explicitly, because the model is inactive from the second call on.
  for (int32_t i = 0; i < rare; ++i) engine::Instantiate(iconBase.get(), parent)->SetActive(true);
  iconBase->SetActive(false);
}

void CompleteSignGroupView::SetCompleteSignImage(bool isClear, int32_t index) {
  // An index outside the list is ignored, so a caller may have more entries than the view has
  // signs.
  if (index < 0 || index >= static_cast<int32_t>(completeSignImageList.size())) return;
  if (auto& image = completeSignImageList[static_cast<size_t>(index)])
    image->SetSpriteName(IconTexts::StoryCompleteSign(isClear));
}

void PlateRankImageHelper::SetPlateRankImage(LudraImageCustom* image, PlateRank rank) {
  if (image) image->SetSpriteName(SpriteNameUtility::GetMissionPlate(rank));
}

// ---- the character icon's template ------------------------------------------------------------

void RegisterCharacterIconTemplate() {
  const std::string path = AssetPathTable::GetCharacterIconPrefab();
  // The builder runs later, after this function has returned, so it holds its own copy of the
  // path.
  engine::Templates::Register(path, [path] {
    using namespace PopupLayout;
    engine::GameObject* root = MakeRect(path, nullptr, {}, {IconBase::INIT_SIZE, IconBase::INIT_SIZE});
    auto* icon = root->AddComponent<CharacterIcon>();
    auto image = [&](const char* name, engine::Transform* parent) {
      return MakeRect(name, parent, {}, {IconBase::INIT_SIZE, IconBase::INIT_SIZE})->AddComponent<LudraImageCustom>();
    };
    engine::GameObject* button = MakeRect("IconButton", root->transform(), {}, {IconBase::INIT_SIZE, IconBase::INIT_SIZE});
    // Gives the button a graphic that can be hit over the icon's full area.
    button->AddComponent<engine::Image>();
    icon->iconButton = button->AddComponent<LudraColorTintButton>();
    icon->iconButton->isLongPressEnable = true;
    // Everything lies on the button, so a tap anywhere on the icon reaches it (images beside it
    // would take the tap above it).
    engine::Transform* face = button->transform();
    // Siblings draw in creation order: base, picture, rarity frame and overlays, then the grey
    // mask over them. The texts come after the mask and so stay bright on a greyed icon. Parts not
    // built here, such as the role icon and the luck text, stay unset and are skipped by the
    // setters.
    icon->iconBaseImage = image("IconBaseImage", face);
    icon->iconImage = image("IconImage", face);
    icon->rarityFrame = image("RarityFrame", face);
    icon->frameImage = image("FrameImage", face);
    icon->editImage = image("EditImage", face);
    icon->overlapImage = image("OverlapImage", face);
    icon->selectFreame = image("SelectFrame", face);
    icon->grayoutMask = MakeRect("GrayoutMask", face, {}, {IconBase::INIT_SIZE, IconBase::INIT_SIZE});
    icon->countText = MakeRect("CountText", face, {40, 50}, {60, 30})->AddComponent<LudraTextMeshProText>();
    icon->levelText = MakeRect("LevelText", face, {0, -55}, {140, 30})->AddComponent<LudraTextMeshProText>();
    icon->parameterRoot = MakeRect("ParameterRoot", face, {0, -95}, {150, 30});
    // The text is a child of the parameter root, so hiding the root hides it too.
    icon->parameterText =
        MakeRect("ParameterText", icon->parameterRoot->transform(), {}, {150, 30})->AddComponent<LudraTextMeshProText>();
    icon->bonusRootObject = MakeRect("BonusRoot", face, {0, 55}, {150, 30});
    icon->bonusText =
        MakeRect("BonusText", icon->bonusRootObject->transform(), {}, {150, 30})->AddComponent<LudraTextMeshProText>();
    return root;
  });
}

void RegisterEquipIconTemplate() {
  const std::string path = AssetPathTable::GetEquipIconPrefab();
  // An existing template under this path is kept, so a repeated call changes nothing.
  if (engine::Templates::Has(path)) return;
  engine::Templates::Register(path, [path] {
    using namespace PopupLayout;
    engine::GameObject* root = MakeRect(path, nullptr, {}, {IconBase::INIT_SIZE, IconBase::INIT_SIZE});
    auto* icon = root->AddComponent<EquipIcon>();
    auto image = [&](const char* name, engine::Transform* parent) {
      return MakeRect(name, parent, {}, {IconBase::INIT_SIZE, IconBase::INIT_SIZE})->AddComponent<LudraImageCustom>();
    };
    auto text = [&](const char* name, engine::Transform* parent, engine::Vector2 pos) {
      return MakeRect(name, parent, pos, {150, 30})->AddComponent<LudraTextMeshProText>();
    };
    engine::GameObject* button = MakeRect("IconButton", root->transform(), {}, {IconBase::INIT_SIZE, IconBase::INIT_SIZE});
    button->AddComponent<engine::Image>();
    icon->iconButton = button->AddComponent<LudraColorTintButton>();
    icon->iconButton->isLongPressEnable = true;
    // Everything lies on the button, so a tap anywhere on the icon reaches it.
    engine::Transform* face = button->transform();
    icon->iconBaseImage = image("IconBaseImage", face);
    // Created before the picture and so drawn beneath it: an arriving picture covers the
    // placeholder even before the load's callback hides it.
    icon->emptyImage = image("EmptyImage", face);
    icon->iconImage = image("IconImage", face);
    icon->rarityFrame = image("RarityFrame", face);
    icon->frameImage = image("FrameImage", face);
    icon->lockImage = image("LockImage", face);
    icon->editImage = image("EditImage", face);
    icon->selectFreame = image("SelectFrame", face);
    icon->grayoutMask = MakeRect("GrayoutMask", face, {}, {IconBase::INIT_SIZE, IconBase::INIT_SIZE});
    icon->countText = text("CountText", face, {40, 50});
    icon->levelText = text("LevelText", face, {0, -55});
    icon->limitBreakText = text("LimitBreakText", face, {0, 0});
    icon->parameterRoot = MakeRect("ParameterRoot", face, {0, -95}, {150, 30});
    icon->parameterText = text("ParameterText", icon->parameterRoot->transform(), {});
    icon->bonusRootObject = MakeRect("BonusRoot", face, {0, 55}, {150, 30});
    // Background, picture and text lie under the bonus root in drawing order, so one switch hides
    // the badge and the blink reaches all three.
    icon->bonusBackgroundImage = image("BonusBackground", icon->bonusRootObject->transform());
    icon->bonusImage = image("BonusImage", icon->bonusRootObject->transform());
    icon->bonusText = text("BonusText", icon->bonusRootObject->transform(), {});
    icon->inPossessionObject = MakeRect("InPossession", face, {0, 30}, {150, 30});
    return root;
  });
}

}  // namespace Ludra
