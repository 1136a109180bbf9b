/*
 * Checks the path tables through their public functions: which text each choice gives, what
 * happens just outside the valid range, and that the fixed names don't collide. Log behaviour is
 * measured with a test world, whose log is cleared right before the calls under test and then
 * counted by Errors. Expected effect paths come from ResourcePathUtility itself, so these tests
 * cover the dispatch and not the wording of those paths.
 */
#include "client/resources/paths/asset_path_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "client/resources/paths/resource_path_utility.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

// Counts the error entries held since the last ClearLogs; each comparison adds 1 or 0. Without a
// clear beforehand, errors from earlier steps would be included.
size_t Errors(const engine::TestWorld& w) {
  size_t n = 0;
  for (const auto& e : w.logs()) n += e.type == engine::LogType::Error;
  return n;
}

TEST(AssetPathTable, ChoicesByValueAndTheirFallbacks) {
  engine::TestWorld w;
  std::set<std::string> sizes;
  // Collecting into a set makes one size check prove that the three names differ, as equal names
  // would merge and leave fewer than 3.
  for (int s : {0, 1, 2}) sizes.insert(AssetPathTable::GetLudraSimplePopupPrefab(s));
  EXPECT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes.count(""), 0u);
  w.ClearLogs();
  // 3 is the first size past L. It must give both the empty text and exactly one error.
  EXPECT_EQ(AssetPathTable::GetLudraSimplePopupPrefab(3), "");
  EXPECT_EQ(Errors(w), 1u);

  // Types 4 and 0 are the two ends of the valid range, so a shifted numbering would show up here.
  EXPECT_EQ(AssetPathTable::GetDetailInfoScrollViewCellPresenter(4),
            AssetPathTable::GetDetailInfoScrollViewCellEquipSkillPresenter());
  EXPECT_EQ(AssetPathTable::GetDetailInfoScrollViewCellPresenter(0),
            AssetPathTable::GetDetailInfoScrollViewCellStatusPresenter());
  w.ClearLogs();
  // The first type past the end, expected to log once like the popup size.
  EXPECT_EQ(AssetPathTable::GetDetailInfoScrollViewCellPresenter(5), "");
  EXPECT_EQ(Errors(w), 1u);

  // Out of range shader and font types are silent.
  w.ClearLogs();
  EXPECT_NE(AssetPathTable::GetGachaMagicCircleMaterial(1), AssetPathTable::GetGachaMagicCircleMaterial(2));
  // 0 lies just below the first shader type, while font type 4 further down lies just above the
  // last. The final count covers all these calls together and must stay at zero.
  EXPECT_EQ(AssetPathTable::GetGachaMagicCircleMaterial(0), "");
  EXPECT_NE(AssetPathTable::GetGachaFontMaterial(3), "");
  EXPECT_EQ(AssetPathTable::GetGachaFontMaterial(4), "");
  EXPECT_EQ(Errors(w), 0u);

  EXPECT_NE(AssetPathTable::GetGachaTablePrefabPath("TicketGacha").find("TicketGacha"), std::string::npos);
  // Different numbers for tutorial and page expose swapped arguments, which would give
  // "tutorial_5_page_2".
  EXPECT_EQ(AssetPathTable::GetPersonalTutorialPopupImage(2, 5), "2d/tutorial/personal/tutorial_2_page_5");
  // A two-digit number shows that the value is inserted whole.
  EXPECT_EQ(AssetPathTable::GetTutorialAdvScenario(12), "scenario/tutorial/tutorial_12");
}

// Guards against a copied line that still returns its neighbour's text. A new constant is covered
// only after it has been added to this list by hand.
TEST(AssetPathTable, EveryConstantIsDistinct) {
  // The builders at the end of the list all get the same number, 7, so their texts can differ only
  // through their fixed parts.
  const std::vector<std::string> texts = {
      AssetPathTable::GetStoneGachaButtonPrefab(),
      AssetPathTable::GetTicketGachaButtonPrefab(),
      AssetPathTable::GetFriendGachaButtonPrefab(),
      AssetPathTable::GetEventTicketGachaButtonPrefab(),
      AssetPathTable::GetFreeGachaButtonPrefab(),
      AssetPathTable::GetCharacterCharacter2DPrefab(),
      AssetPathTable::GetAchievementIconPopupPrefab(),
      AssetPathTable::GetGameSettingPopupPrefab(),
      AssetPathTable::GetFriendshipReleasePopupPrefab(),
      AssetPathTable::GetRewardPopupPrefab(),
      AssetPathTable::GetHaveUnitPopupPrefab(),
      AssetPathTable::GetGachaBonusGetPopupPrefab(),
      AssetPathTable::GetPlayerLevelUpPopupPrefab(),
      AssetPathTable::GetEventPointRewardPopupPrefab(),
      AssetPathTable::GetStoreReviewPopupPrefab(),
      AssetPathTable::GetExtraQuestReleaseConfirmPopupPrefab(),
      AssetPathTable::GetCharacterIconPrefab(),
      AssetPathTable::GetEquipIconPrefab(),
      AssetPathTable::GetMoneyIconPrefab(),
      AssetPathTable::GetStoneIconPrefab(),
      AssetPathTable::GetFriendPointIconPrefab(),
      AssetPathTable::GetItemIconPrefab(),
      AssetPathTable::GetEpisodeCellBackgroundViewPrefab(),
      AssetPathTable::GetEpisodeCellCommonViewPrefab(),
      AssetPathTable::GetEpisodeCellQuestViewPrefab(),
      AssetPathTable::GetEpisodeCellNotifyBossQuestViewPrefab(),
      AssetPathTable::GetEpisodeCellMaterialQuestViewPrefab(),
      AssetPathTable::GetEpisodeCellMissionViewPrefab(),
      AssetPathTable::GetStandCharacterBalloonViewPrefab(),
      AssetPathTable::GetGachaButtonOptionViewPrefab(),
      AssetPathTable::GetTutorialGachaButtonPrefab(),
      AssetPathTable::GetGachaResultIconViewPrefab(),
      AssetPathTable::GetSpecialFramePrefab(),
      AssetPathTable::GetRubyRootPrefab(),
      AssetPathTable::GetNotiRootPrefab(),
      AssetPathTable::GetDownloadingDisplayCharacterText(),
      AssetPathTable::GetPrologueAdvScenario(),
      AssetPathTable::GetIngame3dPlayerCharacterPrefab(),
      AssetPathTable::GetIngame3dEnemyCharacterPrefab(),
      AssetPathTable::GetVisibleIsTargetCameraPrefab(),
      AssetPathTable::GetDynamicModelLoadControllerPrefab(),
      AssetPathTable::GetPartySlotPrefab(),
      AssetPathTable::GetDetailInfoScrollViewCellEventBonusPresenter(),
      AssetPathTable::GetDetailInfoScrollViewCellOverdrivePresenter(),
      AssetPathTable::GetDetailInfoScrollViewCellUnitSkillPresenter(),
      AssetPathTable::GetDetailInfoScrollViewCellEquipSkillPresenter(),
      AssetPathTable::GetDetailInfoScrollViewCellStatusPresenter(),
      AssetPathTable::GetCharacterListIconScrollViewDirector(),
      AssetPathTable::GetEquipListIconScrollViewDirector(),
      AssetPathTable::GetPartyCommonSlideViewDirector(),
      AssetPathTable::GetMatisseEBFontAssetContainer(),
      AssetPathTable::GetLudraCharacter2DUnlitMaterial(),
      AssetPathTable::GetLudraCharacter2DMaskMaterial(),
      AssetPathTable::GetLudraCharacter2DUnlitAdditiveMaterial(),
      AssetPathTable::GetLudraCharacter2DUnlitAdditiveMaskedMaterial(),
      AssetPathTable::GetLudraCharacter2DUnlitMaskedMaterial(),
      AssetPathTable::GetLudraCharacter2DUnlitMultiplyMaterial(),
      AssetPathTable::GetLudraCharacter2DUnlitMultiplyMaskedMaterial(),
      AssetPathTable::GetDownloadingStandCharacterImage(7),
      AssetPathTable::GetAdvCameraImageEffectMaterial(7),
      AssetPathTable::GetAdvColorMaskMaterial(7),
  };
  std::set<std::string> seen;
  for (const std::string& t : texts) {
    // Checked separately because a single empty text would still count as distinct.
    EXPECT_FALSE(t.empty());
    // insert reports false in second when the text is already present; the text is printed so that
    // the duplicate can be found.
    EXPECT_TRUE(seen.insert(t).second) << t;
  }
}

// Pins table sizes and sample entries, then follows keys through GetEffectResourcePath. Adding or
// removing a table entry means updating the counts here on purpose.
TEST(EffectResourcePaths, TablesAndTheTypeDispatch) {
  using A = SkillEnum::AbnormalType;
  using K = Character3dEffectKey;
  const auto& abnormal = EffectResourcePathTable::AbnormalTypeEffectDic();
  EXPECT_EQ(abnormal.size(), 8u);
  // Petrify has no effect key even though the direction list below includes it. This fixes the gap
  // as expected behaviour that lookups must cope with.
  EXPECT_EQ(abnormal.count(A::Petrify), 0u);
  EXPECT_EQ(abnormal.at(A::Poison), K(113, 19, K::EffectType::Normal));
  const auto& direction = EffectResourcePathTable::InBattleDirectionAbnormalEffectTypeList();
  const std::vector<A> expected = {A::Paralyze, A::Petrify, A::Sleep, A::Stun, A::Burn, A::Frozen, A::Curse};
  // Compares whole vectors, so a changed order fails as well as a changed content.
  EXPECT_EQ(direction, expected);
  EXPECT_EQ(EffectResourcePathTable::InBattleDirectionAbnormalMotionDic().size(), 3u);
  EXPECT_EQ(EffectResourcePathTable::ElementEffectDic().size(), 10u);
  EXPECT_EQ(EffectResourcePathTable::ElementEffectDic().at(Element::Poison), K(326, 39, K::EffectType::Normal));
  EXPECT_EQ(EffectResourcePathTable::MotionEffectDic().at(MotionEnum::Run), K(3, 0, K::EffectType::Other));
  EXPECT_EQ(EffectResourcePathTable::HealSmallEffect(), EffectResourcePathTable::MpRecoverEffect());
  // Equal values but different addresses: the two effects must remain separate objects.
  EXPECT_NE(&EffectResourcePathTable::HealSmallEffect(), &EffectResourcePathTable::MpRecoverEffect());
  EXPECT_EQ(EffectResourcePathTable::BarrierDirectionAdvantageTypeList().front(), SkillEnum::AdvantageType::NoEffectPhysics);

  // Uses the key values of Element::Flame. The three dispatch checks sample Normal, Other and
  // HomeIdle, with Other and HomeIdle being the first and last enumerators.
  EXPECT_EQ(EffectResourcePathTable::GetEffectResourcePath(K(302, 31, K::EffectType::Normal)),
            ResourcePathUtility::Get3dNormalEffectPath(302, 31));
  EXPECT_EQ(EffectResourcePathTable::GetEffectResourcePath(K(3, 0, K::EffectType::Other)),
            ResourcePathUtility::Get3dOtherEffectPath(3, 0));
  EXPECT_EQ(EffectResourcePathTable::GetEffectResourcePath(K(5, 1, K::EffectType::HomeIdle)),
            ResourcePathUtility::Get3dHomeIdleEffectPath(5, 1));
  // Created only now because the checks above don't read the log.
  engine::TestWorld w;
  w.ClearLogs();
  // 7 is one past HomeIdle. The enumeration has int32_t as its fixed underlying type, so the cast
  // is well defined and the value reaches the fallback after the switch.
  EXPECT_EQ(EffectResourcePathTable::GetEffectResourcePath(K(1, 1, static_cast<K::EffectType>(7))), "");
  EXPECT_EQ(Errors(w), 1u);
}

}  // namespace
}  // namespace Ludra
