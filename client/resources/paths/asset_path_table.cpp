/*
 * Turns numbers, type names and effect keys into the text that identifies an asset, and holds the
 * constant tables that tie battle states to effect keys. A choice by number runs through a switch
 * over the known values; whatever the switch does not match ends in an empty string, for some
 * choices with an error log as well. For battle effects the path has two steps: a table gives a
 * key, then GetEffectResourcePath picks the path builder from the key's type. The tables are
 * function-local constants, so calls need no set order. The movie lookup differs in that it asks
 * the running resource manager on each call.
 */
#include "client/resources/paths/asset_path_table.h"

#include "client/core/log/debug_log.h"
#include "client/core/util/string_format.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/resource_path_utility.h"

namespace Ludra {

namespace {

using Zel::Common::DebugLog;
using Zel::Common::StringFormatUtility;

}  // namespace

// Receives the popup size after GetLudraSimplePopupPrefab has cast it to a number. With no default
// case, an unmatched size such as 3 or -1 leaves the switch and reaches the log below, so callers
// must be ready for an empty name.
std::string AssetPathTable::SimplePopupPrefab(int32_t size) {
  switch (size) {
    case 0: return "LudraSimplePopupS";
    case 1: return "LudraSimplePopupM";
    case 2: return "LudraSimplePopupL";
  }
  // The rejected number fills {0}, so size 3 logs "no simple popup of size 3".
  DebugLog::LogError(StringFormatUtility::Fmt("AssetPathTable: no simple popup of size {0}", {size}));
  return {};
}

// The name is inserted unchecked: "TicketGacha" gives "GachaTable/TicketGacha", and a misspelt
// name gives a well-formed path with no log. Renaming a view type member therefore changes the
// path that is requested.
std::string AssetPathTable::GetGachaTablePrefabPath(const std::string& viewTypeName) {
  return StringFormatUtility::Fmt("GachaTable/{0}", {viewTypeName});
}

// Numbering starts at 1, so a zero-initialised type matches no case and gives the empty text.
// Because nothing is logged, the empty result is the caller's sole sign of a bad value.
std::string AssetPathTable::MagicCircleMaterial(int32_t type) {
  switch (type) {
    case 1: return "material/gacha/magic_circle_radial_gradation";
    case 2: return "material/gacha/magic_circle_radial_rainbow_gradation";
  }
  return {};
}

// Same silent scheme as the magic circle materials, with one more case: 0 and 4 both give the
// empty text.
std::string AssetPathTable::GachaFontMaterial(int32_t type) {
  switch (type) {
    case 1: return "material/gacha/font_common";
    case 2: return "material/gacha/font_gold";
    case 3: return "material/gacha/font_rainbow";
  }
  return {};
}

// Each case calls the public getter of that cell instead of repeating its text, so a changed
// presenter name needs editing in one place and both routes keep agreeing. The case numbers must
// match the cell type enumeration that the template in the header casts from.
std::string AssetPathTable::DetailInfoCellPresenter(int32_t type) {
  switch (type) {
    case 0: return GetDetailInfoScrollViewCellStatusPresenter();
    case 1: return GetDetailInfoScrollViewCellEventBonusPresenter();
    case 2: return GetDetailInfoScrollViewCellOverdrivePresenter();
    case 3: return GetDetailInfoScrollViewCellUnitSkillPresenter();
    case 4: return GetDetailInfoScrollViewCellEquipSkillPresenter();
  }
  DebugLog::LogError(StringFormatUtility::Fmt("AssetPathTable: no detail cell presenter of type {0}", {type}));
  return {};
}

// The builders from here to GetAdvColorMaskMaterial insert their numbers without a range check or
// padding. Id 7 gives "2d/downloading/stand_character_7", whether or not such an asset exists.
std::string AssetPathTable::GetDownloadingStandCharacterImage(int32_t characterId) {
  return StringFormatUtility::Fmt("2d/downloading/stand_character_{0}", {characterId});
}
std::string AssetPathTable::GetTutorialAdvScenario(int32_t tutorialAdvNo) {
  return StringFormatUtility::Fmt("scenario/tutorial/tutorial_{0}", {tutorialAdvNo});
}
// Argument order matters, since both values are plain integers: tutorial 2, page 5 gives
// "tutorial_2_page_5", and swapping them gives another valid-looking path.
std::string AssetPathTable::GetPersonalTutorialPopupImage(int32_t tutorialNo, int32_t page) {
  return StringFormatUtility::Fmt("2d/tutorial/personal/tutorial_{0}_page_{1}", {tutorialNo, page});
}
std::string AssetPathTable::GetAdvCameraImageEffectMaterial(int32_t effectId) {
  return StringFormatUtility::Fmt("material/adv/camera_effect_{0}", {effectId});
}
std::string AssetPathTable::GetAdvColorMaskMaterial(int32_t id) {
  return StringFormatUtility::Fmt("material/adv/color_mask_{0}", {id});
}

// The fixed names below are matched as text, so a change here must go together with the asset it
// names. They can't be derived from the getter names, as the word order differs:
// GetStoneGachaButtonPrefab gives "GachaStoneButton". The tests expect the listed names to be
// non-empty and different from one another.
std::string AssetPathTable::GetStoneGachaButtonPrefab() { return "GachaStoneButton"; }
std::string AssetPathTable::GetTicketGachaButtonPrefab() { return "GachaTicketButton"; }
std::string AssetPathTable::GetFriendGachaButtonPrefab() { return "GachaFriendButton"; }
std::string AssetPathTable::GetEventTicketGachaButtonPrefab() { return "GachaEventTicketButton"; }
std::string AssetPathTable::GetFreeGachaButtonPrefab() { return "GachaFreeButton"; }
std::string AssetPathTable::GetCharacterCharacter2DPrefab() { return "Character2DModel"; }
std::string AssetPathTable::GetCharacterCubismPrefab() { return "PortraitCharacter"; }
std::string AssetPathTable::GetAchievementIconPopupPrefab() { return "AchievementIconPopup"; }
std::string AssetPathTable::GetGameSettingPopupPrefab() { return "GameSettingPopup"; }
std::string AssetPathTable::GetFriendshipReleasePopupPrefab() { return "FriendshipReleasePopup"; }
std::string AssetPathTable::GetRewardPopupPrefab() { return "RewardPopup"; }
std::string AssetPathTable::GetHaveUnitPopupPrefab() { return "HaveUnitPopup"; }
std::string AssetPathTable::GetGachaBonusGetPopupPrefab() { return "GachaBonusGetPopup"; }
std::string AssetPathTable::GetPlayerLevelUpPopupPrefab() { return "PlayerLevelUpPopup"; }
std::string AssetPathTable::GetEventPointRewardPopupPrefab() { return "EventPointRewardPopup"; }
std::string AssetPathTable::GetStoreReviewPopupPrefab() { return "StoreReviewPopup"; }
std::string AssetPathTable::GetExtraQuestReleaseConfirmPopupPrefab() { return "ExtraQuestReleaseConfirmPopup"; }
std::string AssetPathTable::GetCharacterIconPrefab() { return "CharacterIcon"; }
std::string AssetPathTable::GetEquipIconPrefab() { return "EquipIcon"; }
std::string AssetPathTable::GetMoneyIconPrefab() { return "MoneyIcon"; }
std::string AssetPathTable::GetStoneIconPrefab() { return "StoneIcon"; }
std::string AssetPathTable::GetFriendPointIconPrefab() { return "FriendPointIcon"; }
std::string AssetPathTable::GetItemIconPrefab() { return "ItemIcon"; }
// The views of an episode cell share the "EpisodeCell/" prefix, which keeps general names such as
// "CommonView" apart from other entries.
std::string AssetPathTable::GetEpisodeCellBackgroundViewPrefab() { return "EpisodeCell/BackgroundView"; }
std::string AssetPathTable::GetEpisodeCellCommonViewPrefab() { return "EpisodeCell/CommonView"; }
std::string AssetPathTable::GetEpisodeCellQuestViewPrefab() { return "EpisodeCell/QuestView"; }
std::string AssetPathTable::GetEpisodeCellNotifyBossQuestViewPrefab() { return "EpisodeCell/NotifyBossQuestView"; }
std::string AssetPathTable::GetEpisodeCellMaterialQuestViewPrefab() { return "EpisodeCell/MaterialQuestView"; }
std::string AssetPathTable::GetEpisodeCellMissionViewPrefab() { return "EpisodeCell/MissionView"; }
std::string AssetPathTable::GetStandCharacterBalloonViewPrefab() { return "StandCharacterBalloonView"; }
std::string AssetPathTable::GetGachaButtonOptionViewPrefab() { return "GachaButtonOptionView"; }
std::string AssetPathTable::GetTutorialGachaButtonPrefab() { return "GachaTutorialButton"; }
std::string AssetPathTable::GetGachaResultIconViewPrefab() { return "GachaResultIconView"; }
std::string AssetPathTable::GetSpecialFramePrefab() { return "SpecialFrame"; }
// The text says "RubyView" although the getter speaks of a root; the next getter does return
// "NotiRoot".
std::string AssetPathTable::GetRubyRootPrefab() { return "RubyView"; }
std::string AssetPathTable::GetNotiRootPrefab() { return "NotiRoot"; }
std::string AssetPathTable::GetDownloadingDisplayCharacterText() { return "data/downloading/character_text"; }
// Shares its folder with GetTutorialAdvScenario but can't collide with it, because the numbered
// scenarios all begin with "tutorial_".
std::string AssetPathTable::GetPrologueAdvScenario() { return "scenario/tutorial/prologue"; }
std::string AssetPathTable::GetIngame3dPlayerCharacterPrefab() { return "Ingame3dPlayerCharacter"; }
std::string AssetPathTable::GetIngame3dEnemyCharacterPrefab() { return "Ingame3dEnemyCharacter"; }
std::string AssetPathTable::GetVisibleIsTargetCameraPrefab() { return "VisibleIsTargetCamera"; }
std::string AssetPathTable::GetDynamicModelLoadControllerPrefab() { return "DynamicModelLoadController"; }
std::string AssetPathTable::GetPartySlotPrefab() { return "PartySlot"; }
// These five presenters are also the results of DetailInfoCellPresenter. Their order here is not
// the case order: the status presenter comes last but is type 0, while event bonus is type 1.
std::string AssetPathTable::GetDetailInfoScrollViewCellEventBonusPresenter() { return "DetailInfoCell/EventBonusPresenter"; }
std::string AssetPathTable::GetDetailInfoScrollViewCellOverdrivePresenter() { return "DetailInfoCell/OverdrivePresenter"; }
std::string AssetPathTable::GetDetailInfoScrollViewCellUnitSkillPresenter() { return "DetailInfoCell/UnitSkillPresenter"; }
std::string AssetPathTable::GetDetailInfoScrollViewCellEquipSkillPresenter() { return "DetailInfoCell/EquipSkillPresenter"; }
std::string AssetPathTable::GetDetailInfoScrollViewCellStatusPresenter() { return "DetailInfoCell/StatusPresenter"; }
std::string AssetPathTable::GetCharacterListIconScrollViewDirector() { return "CharacterListIconScrollViewDirector"; }
std::string AssetPathTable::GetEquipListIconScrollViewDirector() { return "EquipListIconScrollViewDirector"; }
std::string AssetPathTable::GetPartyCommonSlideViewDirector() { return "PartyCommonSlideViewDirector"; }
std::string AssetPathTable::GetMatisseEBFontAssetContainer() { return "font/matisse_eb_container"; }
// Materials are named by blend mode with an optional "_masked" ending, and "mask" is an entry of
// its own. The masked and unmasked texts must stay distinct, or one variant would resolve to the
// other's material.
std::string AssetPathTable::GetLudraCharacter2DUnlitMaterial() { return "material/character2d/unlit"; }
std::string AssetPathTable::GetLudraCharacter2DMaskMaterial() { return "material/character2d/mask"; }
std::string AssetPathTable::GetLudraCharacter2DUnlitAdditiveMaterial() { return "material/character2d/unlit_additive"; }
std::string AssetPathTable::GetLudraCharacter2DUnlitAdditiveMaskedMaterial() {
  return "material/character2d/unlit_additive_masked";
}
std::string AssetPathTable::GetLudraCharacter2DUnlitMaskedMaterial() { return "material/character2d/unlit_masked"; }
std::string AssetPathTable::GetLudraCharacter2DUnlitMultiplyMaterial() { return "material/character2d/unlit_multiply"; }
std::string AssetPathTable::GetLudraCharacter2DUnlitMultiplyMaskedMaterial() {
  return "material/character2d/unlit_multiply_masked";
}

// ---- effect resources -------------------------------------------------------------------------

std::string EffectResourcePathTable::GetEffectResourcePath(const Key& key) {
  using T = Key::EffectType;
  // Every builder takes the same (Id, Variation) pair, so the type alone decides the path. For
  // example, the key (302, 31, Normal) calls Get3dNormalEffectPath(302, 31). A new effect type
  // needs a case here, otherwise its keys end in the log below.
  switch (key.Type) {
    case T::Other: return ResourcePathUtility::Get3dOtherEffectPath(key.Id, key.Variation);
    case T::Normal: return ResourcePathUtility::Get3dNormalEffectPath(key.Id, key.Variation);
    case T::Skill: return ResourcePathUtility::Get3dSkillEffectPath(key.Id, key.Variation);
    case T::Overdrive: return ResourcePathUtility::Get3dOverdriveEffectPath(key.Id, key.Variation);
    case T::MypageTap: return ResourcePathUtility::Get3dMypageTapEffectPath(key.Id, key.Variation);
    case T::Win: return ResourcePathUtility::Get3dWinEffectPath(key.Id, key.Variation);
    case T::HomeIdle: return ResourcePathUtility::Get3dHomeIdleEffectPath(key.Id, key.Variation);
  }
  // Reached when the key holds a number outside the enumeration, such as 7 cast to the type. The
  // scoped enum needs the explicit cast back to a number before it can be formatted.
  DebugLog::LogError(
      StringFormatUtility::Fmt("EffectResourcePathTable: unknown effect type {0}", {static_cast<int32_t>(key.Type)}));
  return {};
}

namespace {

using A = SkillEnum::AbnormalType;
using K = Character3dEffectKey;
// A compile-time constant, so it is ready before any of the tables below is built.
constexpr K::EffectType kNormal = K::EffectType::Normal;

}  // namespace

// Not every abnormal type has an entry: Petrify is absent, and at() would throw std::out_of_range
// for it. Look keys up with find, above all when walking InBattleDirectionAbnormalEffectTypeList,
// which does contain Petrify.
const std::map<A, K>& EffectResourcePathTable::AbnormalTypeEffectDic() {
  // Each entry is (Id, Variation, Type). Poison gives (113, 19, Normal), which
  // GetEffectResourcePath turns into Get3dNormalEffectPath(113, 19). The key's fields are const,
  // so entries can be constructed in place but not assigned later.
  static const std::map<A, K> table = {
      {A::Poison, K(113, 19, kNormal)}, {A::Paralyze, K(118, 11, kNormal)}, {A::Sleep, K(116, 11, kNormal)},
      {A::Stun, K(122, 10, kNormal)},   {A::Bleeding, K(123, 10, kNormal)}, {A::Burn, K(220, 10, kNormal)},
      {A::Frozen, K(348, 10, kNormal)}, {A::Curse, K(349, 10, kNormal)},
  };
  return table;
}

// Motions other than these two have no effect, so a miss is an ordinary result. The keys are of
// type Other and resolve through Get3dOtherEffectPath, for Run with (3, 0).
const std::map<MotionEnum, K>& EffectResourcePathTable::MotionEffectDic() {
  static const std::map<MotionEnum, K> table = {
      {MotionEnum::Run, K(3, 0, K::EffectType::Other)},
      {MotionEnum::Flotage, K(2, 0, K::EffectType::Other)},
  };
  return table;
}

// Element::None has its own key, so having no element still yields an effect rather than a miss.
// Element::Poison (326, 39) is unrelated to the abnormal type of the same name, which uses (113,
// 19).
const std::map<Element, K>& EffectResourcePathTable::ElementEffectDic() {
  static const std::map<Element, K> table = {
      {Element::None, K(329, 30, kNormal)},    {Element::Flame, K(302, 31, kNormal)},   {Element::Wind, K(308, 34, kNormal)},
      {Element::Earth, K(317, 35, kNormal)},   {Element::Water, K(314, 32, kNormal)},   {Element::Ice, K(305, 33, kNormal)},
      {Element::Shining, K(320, 36, kNormal)}, {Element::Thunder, K(311, 37, kNormal)}, {Element::Dark, K(323, 38, kNormal)},
      {Element::Poison, K(326, 39, kNormal)},
  };
  return table;
}

// Narrower than the effect table in one way and wider in another: Poison and Bleeding are left
// out, Petrify is added. The order of the entries is fixed by a test.
const std::vector<A>& EffectResourcePathTable::InBattleDirectionAbnormalEffectTypeList() {
  static const std::vector<A> list = {A::Paralyze, A::Petrify, A::Sleep, A::Stun, A::Burn, A::Frozen, A::Curse};
  return list;
}

// The three types here also appear in the list above; its other four, such as Burn, have no motion
// and need a lookup that accepts a miss.
const std::map<A, MotionEnum>& EffectResourcePathTable::InBattleDirectionAbnormalMotionDic() {
  static const std::map<A, MotionEnum> table = {
      {A::Paralyze, MotionEnum::Tired}, {A::Sleep, MotionEnum::Tired}, {A::Stun, MotionEnum::Tired}};
  return table;
}

// The reference stays valid until static objects are destroyed at program exit, so callers may
// keep it.
const K& EffectResourcePathTable::HealSmallEffect() {
  static const K key(177, 10, kNormal);
  return key;
}
const K& EffectResourcePathTable::HealMiddleEffect() {
  static const K key(178, 20, kNormal);
  return key;
}
// Equal in value to HealSmallEffect but a separate object, so either can change alone. Comparing
// keys with == can't tell the two apart.
const K& EffectResourcePathTable::MpRecoverEffect() {
  static const K key(177, 10, kNormal);
  return key;
}

const std::vector<SkillEnum::AdvantageType>& EffectResourcePathTable::BarrierDirectionAdvantageTypeList() {
  using V = SkillEnum::AdvantageType;
  static const std::vector<V> list = {V::NoEffectPhysics, V::NoEffectMagic, V::NoEffectAbnormal};
  return list;
}

// ---- movies -----------------------------------------------------------------------------------

std::string MoviePathUtility::GetMovePath(const std::string& assetKey) {
  auto* manager = Zel::ResourceControl::Zel_ResourceManager::Instance();
  // Order matters: the manager pointer is tested before Logic() is called through it.
  if (!manager || !manager->Logic()) return {};
  // A key without a local file becomes the empty string, the same result as a missing manager, and
  // nothing is logged here. Callers can't tell the two cases apart.
  return manager->Logic()->GetLocalFilePath(assetKey).value_or(std::string());
}

}  // namespace Ludra
