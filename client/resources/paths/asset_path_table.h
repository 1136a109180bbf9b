#pragma once
// The names under which the client asks the resource manager for its shared screen parts
// (AssetPathTable), the effect resource of a 3D character effect key and the battle tables that
// map states to effect keys (EffectResourcePathTable), and the local file of a downloaded movie
// (MoviePathUtility). Nothing here loads anything.
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "client/data/master/tables/battle_enum.records.h"
#include "client/data/master/tables/skill_enum.records.h"
#include "client/resources/paths/motion_enum.h"

namespace Ludra {

class AssetPathTable {
 public:
  AssetPathTable() = delete;

  // Sizes S 0, M 1, L 2; another value logs and gives the empty text. Takes the popup size
  // enumeration of the common popups or its number.
  template <class Size>
  static std::string GetLudraSimplePopupPrefab(Size size) {
    return SimplePopupPrefab(static_cast<int32_t>(size));
  }
  // The gacha table template of a view type, by the type's member NAME ("TicketGacha").
  static std::string GetGachaTablePrefabPath(const std::string& viewTypeName);
  // RadialGradation 1, RadialRainbowGradation 2; another value: empty, no log.
  template <class ShaderType>
  static std::string GetGachaMagicCircleMaterial(ShaderType type) {
    return MagicCircleMaterial(static_cast<int32_t>(type));
  }
  // Common 1, Gold 2, Rainbow 3; another value: empty, no log.
  template <class FontType>
  static std::string GetGachaFontMaterial(FontType type) {
    return GachaFontMaterial(static_cast<int32_t>(type));
  }
  // StatusInfoCell 0, EventBonusInfoCell 1, OverdriveInfoCell 2, UnitSkillInfoCell 3,
  // EquipSkillInfoCell 4; another value logs and gives the empty text.
  template <class CellType>
  static std::string GetDetailInfoScrollViewCellPresenter(CellType type) {
    return DetailInfoCellPresenter(static_cast<int32_t>(type));
  }
  static std::string GetDownloadingStandCharacterImage(int32_t characterId);
  static std::string GetTutorialAdvScenario(int32_t tutorialAdvNo);
  static std::string GetPersonalTutorialPopupImage(int32_t tutorialNo, int32_t page);
  static std::string GetAdvCameraImageEffectMaterial(int32_t effectId);
  static std::string GetAdvColorMaskMaterial(int32_t id);

  static std::string GetStoneGachaButtonPrefab();
  static std::string GetTicketGachaButtonPrefab();
  static std::string GetFriendGachaButtonPrefab();
  static std::string GetEventTicketGachaButtonPrefab();
  static std::string GetFreeGachaButtonPrefab();
  static std::string GetCharacterCharacter2DPrefab();
  // The 2D character (portrait) template the character loading utility builds.
  static std::string GetCharacterCubismPrefab();
  static std::string GetAchievementIconPopupPrefab();
  static std::string GetGameSettingPopupPrefab();
  static std::string GetFriendshipReleasePopupPrefab();
  static std::string GetRewardPopupPrefab();
  static std::string GetHaveUnitPopupPrefab();
  static std::string GetGachaBonusGetPopupPrefab();
  static std::string GetPlayerLevelUpPopupPrefab();
  static std::string GetEventPointRewardPopupPrefab();
  static std::string GetStoreReviewPopupPrefab();
  static std::string GetExtraQuestReleaseConfirmPopupPrefab();
  static std::string GetCharacterIconPrefab();
  static std::string GetEquipIconPrefab();
  static std::string GetMoneyIconPrefab();
  static std::string GetStoneIconPrefab();
  static std::string GetFriendPointIconPrefab();
  static std::string GetItemIconPrefab();
  static std::string GetEpisodeCellBackgroundViewPrefab();
  static std::string GetEpisodeCellCommonViewPrefab();
  static std::string GetEpisodeCellQuestViewPrefab();
  static std::string GetEpisodeCellNotifyBossQuestViewPrefab();
  static std::string GetEpisodeCellMaterialQuestViewPrefab();
  static std::string GetEpisodeCellMissionViewPrefab();
  static std::string GetStandCharacterBalloonViewPrefab();
  static std::string GetGachaButtonOptionViewPrefab();
  static std::string GetTutorialGachaButtonPrefab();
  static std::string GetGachaResultIconViewPrefab();
  static std::string GetSpecialFramePrefab();
  static std::string GetRubyRootPrefab();
  static std::string GetNotiRootPrefab();
  static std::string GetDownloadingDisplayCharacterText();
  static std::string GetPrologueAdvScenario();
  static std::string GetIngame3dPlayerCharacterPrefab();
  static std::string GetIngame3dEnemyCharacterPrefab();
  static std::string GetVisibleIsTargetCameraPrefab();
  static std::string GetDynamicModelLoadControllerPrefab();
  static std::string GetPartySlotPrefab();
  static std::string GetDetailInfoScrollViewCellEventBonusPresenter();
  static std::string GetDetailInfoScrollViewCellOverdrivePresenter();
  static std::string GetDetailInfoScrollViewCellUnitSkillPresenter();
  static std::string GetDetailInfoScrollViewCellEquipSkillPresenter();
  static std::string GetDetailInfoScrollViewCellStatusPresenter();
  static std::string GetCharacterListIconScrollViewDirector();
  static std::string GetEquipListIconScrollViewDirector();
  static std::string GetPartyCommonSlideViewDirector();
  static std::string GetMatisseEBFontAssetContainer();
  static std::string GetLudraCharacter2DUnlitMaterial();
  static std::string GetLudraCharacter2DMaskMaterial();
  static std::string GetLudraCharacter2DUnlitAdditiveMaterial();
  static std::string GetLudraCharacter2DUnlitAdditiveMaskedMaterial();
  static std::string GetLudraCharacter2DUnlitMaskedMaterial();
  static std::string GetLudraCharacter2DUnlitMultiplyMaterial();
  static std::string GetLudraCharacter2DUnlitMultiplyMaskedMaterial();

 private:
  static std::string SimplePopupPrefab(int32_t size);
  static std::string MagicCircleMaterial(int32_t type);
  static std::string GachaFontMaterial(int32_t type);
  static std::string DetailInfoCellPresenter(int32_t type);
};

struct Character3dEffectKey {
  enum class EffectType : int32_t { Other = 0, Normal = 1, Skill = 2, Overdrive = 3, MypageTap = 4, Win = 5, HomeIdle = 6 };
  Character3dEffectKey(int32_t id, int32_t variation, EffectType type) : Id(id), Variation(variation), Type(type) {}
  const int32_t Id;
  const int32_t Variation;
  const EffectType Type;
  bool operator==(const Character3dEffectKey& o) const { return Id == o.Id && Variation == o.Variation && Type == o.Type; }
};

class EffectResourcePathTable {
 public:
  EffectResourcePathTable() = delete;
  using Key = Character3dEffectKey;

  // The path builder of the key's effect type with (Id, Variation); another type logs and
  // gives the empty text.
  static std::string GetEffectResourcePath(const Key& key);

  // Read-only tables, built once on first use.
  static const std::map<SkillEnum::AbnormalType, Key>& AbnormalTypeEffectDic();
  static const std::map<MotionEnum, Key>& MotionEffectDic();
  static const std::map<Element, Key>& ElementEffectDic();
  static const std::vector<SkillEnum::AbnormalType>& InBattleDirectionAbnormalEffectTypeList();
  static const std::map<SkillEnum::AbnormalType, MotionEnum>& InBattleDirectionAbnormalMotionDic();
  static const Key& HealSmallEffect();
  static const Key& HealMiddleEffect();
  static const Key& MpRecoverEffect();
  static const std::vector<SkillEnum::AdvantageType>& BarrierDirectionAdvantageTypeList();
};

struct MoviePathUtility {
  // The local file of a downloaded movie, as the resource manager's logic reports it (empty
  // without a resource manager or when the key is unknown).
  static std::string GetMovePath(const std::string& assetKey);
};

}  // namespace Ludra
