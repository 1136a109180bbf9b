// The stage's background model id by quest type: the tutorial's own, the episode's, the raid
// event's background, and the fallback stage of a quest type without one. Then the battle's two
// download lists from fixture master tables, each expected list written from the lists' rules.
#include "client/battle/sequence/in_game_resource_list_builder.h"

#include <gtest/gtest.h>

#include <set>

#include "client/battle/rules/testing/battle_master.h"
#include "client/battle/playables/unit_visibility_playables.h"
#include "client/data/master/tables/enemy.records.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/skill.records.h"
#include "client/data/master/tables/story.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/sound_asset_naming.h"
#include "engine/game_object.h"
#include "engine/timeline/timeline_asset.h"

namespace Ludra {
namespace {

using battle_testing::TableOf;

// A small master for the stage id test: one main episode, one raid event and an empty enemy table.
class BattleSequenceResourceList : public battle_testing::BattleMasterFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first, then the rows are added to `extra`, and
    // InstallBattleMaster comes last. The fixture further down keeps the same order.
    BattleMasterFixture::SetUp();
    extra.push_back(TableOf<MasterMainEpisode>({{{"main_episode_id", "101"}, {"bg_model_id", "1101"}}}));
    // The column is spelled raid_backgraund here because the row's field, which GetStageId reads,
    // is spelled that way.
    extra.push_back(TableOf<MasterRaidEvent>({{{"raid_id", "500"}, {"raid_backgraund", "7100"}}}));
    extra.push_back(TableOf<MasterEnemy>({}));
    InstallBattleMaster();
  }
};

// Runs GetStageId over a table of cases and checks the returned id together with the presence or
// absence of the error line.
TEST_F(BattleSequenceResourceList, StageIdByQuestType) {
  // `ownBg` is the stage data's own background and `episode` the id looked up in the master. They
  // lead to different numbers, 9 and 1101 in the first case, so the result shows which source was
  // used.
  struct Case {
    bool tutorial;
    int32_t questType, episode, ownBg, expected;
    bool error;
  };
  for (const Case& c : std::vector<Case>{
           {false, QuestTypeValue::Main, 101, 9, 1101, false},     // the episode's, not the stage data's
           {true, QuestTypeValue::Main, 101, 9, 9, false},         // the tutorial's own
           {true, 999, 0, 42, 42, false},                          // the tutorial's own whatever the type
           {false, QuestTypeValue::Raid, 500, 0, 7100, false},     // the raid event's background
           {false, QuestTypeValue::Main, 102, 9, 0, false},        // an episode not in the master
           {false, QuestTypeValue::Unit, 101, 9, 20010101, true},  // no stage for unit quests
           {false, 0, 101, 9, 20010101, true},
       }) {
    SCOPED_TRACE(testing::Message() << c.questType << " tutorial=" << c.tutorial << " episode=" << c.episode);
    // Cleared for each case, so an error line found below was written by this case's own call.
    world_->ClearLogs();
    InGameQuestStageData stage;
    stage.IsTutorial = c.tutorial;
    stage.QuestType = c.questType;
    stage.EpisodeId = c.episode;
    stage.BgModelId = c.ownBg;
    EXPECT_EQ(InGameResourceListBuilder::GetStageId(stage), c.expected);
    // Compared with a bool rather than just expected, so the cases with a background, and the one
    // with a missing episode, also prove that nothing was logged.
    EXPECT_EQ(Logged("InGameResourceListBuilder.GetStageId: no stage for quest type " + std::to_string(c.questType)), c.error);
  }
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

using battle_testing::Row;
using battle_testing::S;
using battle_testing::TableOf;
using Keys = std::vector<std::string>;
using Paths = ResourcePathUtility;

// Joins the parts in order and keeps repeats, as the builder's per-unit lists do; tests that need
// a distinct list wrap it in Distinct.
Keys Cat(std::initializer_list<Keys> parts) {
  Keys out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// Written separately from the builder's helper of the same name, with the same rule: the first
// occurrence stays in place. Both sit in unnamed namespaces of different source files, so they do
// not clash.
Keys Distinct(const Keys& keys) {
  Keys out;
  std::set<std::string> seen;
  for (const auto& k : keys)
    if (seen.insert(k).second) out.push_back(k);
  return out;
}

// Player unit 11 (variation 1101, weapon genre 1: no weapon keys) with a skill of direction 41, a
// skill without direction and overdrive 801; unit 12 (variation 1201) plain. Enemy 3100 (variation
// 5101, weapon genre 2) with skill direction 52 and an AI skill of direction 53; enemies 3101..3104.
class BattleResourceList : public battle_testing::BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    AddGoldenBattleRows();
    // Each of the four skills used below gets a detail row; 10000001 is the one the enemy reaches
    // through its AI group rather than through its own skill column.
    for (int32_t skill : {5001, 5002, 5003, 10000001}) AddDetail({skill, skill, 11, 100});
    // The directions 41, 52 and 53 all differ, so a key in a result can be traced to one skill.
    // Skill 5002 has direction 0 and must leave no trace in any list.
    actives.push_back({{"skill_id", "5001"}, {"name", "Arc"}, {"skill_direction_id", "41"}});
    actives.push_back({{"skill_id", "5002"}, {"name", "Plain"}, {"skill_direction_id", "0"}});
    actives.push_back({{"skill_id", "5003"}, {"name", "Roar"}, {"skill_direction_id", "52"}});
    actives.push_back({{"skill_id", "10000001"}, {"name", "Howl"}, {"skill_direction_id", "53"}});
    // The golden rows' weapon genre table is empty; this fixture's replaces it.
    std::erase_if(extra, [](const mdbuild::MasterTable& t) { return t.name == TableOf<MasterWeaponGenre>({}).name; });
    // Genre ids and direction ids are different numbers on purpose of the check: genre 1 gives
    // direction 7 and genre 2 gives 8, so a mix-up of the two columns changes the expected attack
    // timelines in Player and Enemy.
    extra.push_back(TableOf<MasterWeaponGenre>(
        {{{"weapon_genre_id", "1"}, {"weapon_direction_id", "7"}}, {{"weapon_genre_id", "2"}, {"weapon_direction_id", "8"}}}));
    // Unit 12 leaves out voice type, skills and overdrive, which makes it the shortest player
    // list; unit 11 fills them in.
    extra.push_back(TableOf<MasterUnit>(
        {{{"unit_id", "11"},
          {"character_id", "11"},
          {"variation_id", "1101"},
          {"voice_type", "1"},
          {"weapon_genre_id", "1"},
          {"rarity", "1"},
          {"skill_1", "5001"},
          {"skill_2", "5002"},
          {"overdrive", "801"}},
         {{"unit_id", "12"}, {"character_id", "12"}, {"variation_id", "1201"}, {"weapon_genre_id", "1"}, {"rarity", "1"}}}));
    extra.push_back(TableOf<MasterUnitRarity>({{{"rarity", "1"}}}));
    extra.push_back(TableOf<MasterOverdrive>({{{"overdrive_id", "801"}, {"name", "Nova"}}}));
    // Death type 1 belongs to both player characters and 2 to the enemies' character 51. Units 11
    // and 12 therefore share their death clips, which gives the distinct lists something to
    // remove.
    extra.push_back(TableOf<MasterCharacter>({{{"character_id", "11"}, {"death_type", "1"}},
                                              {{"character_id", "12"}, {"death_type", "1"}},
                                              {{"character_id", "51"}, {"death_type", "2"}}}));
    // Rows for these two tables may already be in `extra`, so they are taken out before this
    // fixture's own tables of the same name are added.
    std::erase_if(extra, [](const mdbuild::MasterTable& t) {
      return t.name == TableOf<MasterEnemy>({}).name || t.name == TableOf<MasterEnemyAi>({}).name;
    });
    // The enemies share character, weapon genre and maximum level, and differ in variation, skill
    // and AI group. A 0 for skill or group means none.
    auto enemy = [](int32_t id, int32_t variation, int32_t skill, int32_t ai) {
      return Row{{"enemy_id", S(id)},      {"character_id", "51"}, {"variation_id", S(variation)},
                 {"weapon_genre_id", "2"}, {"skill_1", S(skill)},  {"action_rate_ai", S(ai)},
                 {"max_level", "10"}};
    };
    // Enemy 3100 + n has variation 5101 + n, so 3104 shows up in the expected lists as 5105. Only
    // 3100 has a skill and an AI group.
    extra.push_back(TableOf<MasterEnemy>({enemy(3100, 5101, 5003, 9), enemy(3101, 5102, 0, 0), enemy(3102, 5103, 0, 0),
                                          enemy(3103, 5104, 0, 0), enemy(3104, 5105, 0, 0)}));
    // Ties AI group 9 of enemy 3100 to skill 10000001, whose direction is 53.
    extra.push_back(TableOf<MasterEnemyAi>({{{"id", "1"}, {"group_id", "9"}, {"action_id", "10000001"}, {"percentage", "-1"}}}));
    // Manage 70: wave 1 holds 3100, an empty slot and the draw marker; wave 2 holds 3100 again.
    extra.push_back(TableOf<MasterEnemyManage>(
        {{{"enemy_manage_id", "70"}, {"wave", "1"}, {"enemy1_id", "3100"}, {"enemy2_id", "0"}, {"enemy3_id", "999999999"}},
         {{"enemy_manage_id", "70"}, {"wave", "2"}, {"enemy1_id", "3100"}},
         {{"enemy_manage_id", "71"}, {"wave", "1"}, {"enemy1_id", "3104"}}}));
    // The draw table of wave 1 (a 0 among them); wave 2's draw row must not be read.
    extra.push_back(
        TableOf<MasterEnemyDraw>({{{"enemy_draw_id", "1"}, {"enemy_manage_id", "70"}, {"wave", "1"}, {"enemy_id", "3101"}},
                                  {{"enemy_draw_id", "2"}, {"enemy_manage_id", "70"}, {"wave", "1"}, {"enemy_id", "0"}},
                                  {{"enemy_draw_id", "3"}, {"enemy_manage_id", "70"}, {"wave", "1"}, {"enemy_id", "3102"}},
                                  {{"enemy_draw_id", "4"}, {"enemy_manage_id", "70"}, {"wave", "2"}, {"enemy_id", "3103"}}}));
    // Main episode 101 leads to manage id 70, and its background 1101 is the stage id expected in
    // the first list. Unit 11's variation is also 1101, but it goes into other paths.
    extra.push_back(
        TableOf<MasterMainEpisode>({{{"main_episode_id", "101"}, {"bg_model_id", "1101"}, {"enemy_manage_id", "70"}}}));
    extra.push_back(TableOf<MasterTutorialEpisode>({{{"tutorial_episode_id", "1"}, {"enemy_manage_id", "71"}}}));
    extra.push_back(TableOf<MasterRaidEvent>({{{"raid_id", "500"}, {"raid_backgraund", "7100"}}}));
    // The two ranks hold different enemies, so taking the wrong rank shows up as variation 5104 in
    // place of 5105.
    extra.push_back(TableOf<MasterRaidEnemyManage>({{{"raid_enemy_manage", "500"}, {"rank_id", "1"}, {"enemy1_id", "3103"}},
                                                    {{"raid_enemy_manage", "500"}, {"rank_id", "2"}, {"enemy1_id", "3104"}}}));
    InstallBattleMaster();
    // The hook looks into `offServer` when it is called, not now, so a test can fill the set after
    // SetUp and see it applied. While the set is empty, every key counts as listed.
    InGameResourceListBuilder::IsOnServerSource() = [this](const std::string& key) { return !offServer.count(key); };
  }

  // One unit's keys in the list's order: steps 1..11 (no face textures: the server lists none here).
  static Keys Player(int32_t variation, int32_t character, int32_t voiceType, Keys skills, Keys overdrive) {
    // The fixed numbers come from the fixture's rows: 7 is the direction of weapon genre 1, and 1
    // is the death type of characters 11 and 12. There are no weapon keys because of genre 1.
    return Cat({{Paths::Get3dUnitModelPath(variation), Paths::Get3dUnitPrefabPath(variation), Paths::GetCharacterImage(variation),
                 Paths::GetCharacterImageM(variation), Paths::GetCharacterIcon(variation)},
                SoundAssetNaming::GetVoiceTypeAssetKeyList(character, voiceType),
                SoundAssetNaming::GetVoiceUnitAssetKeyList(variation),
                skills,
                overdrive,
                {Paths::GetIngamePlayerAttackPlayableAssetPath(7), Paths::GetCharacterWinMotionPlayableAssetPath(variation),
                 Paths::GetReviveShaderParamClipPath(1), Paths::GetCharacterAwokeMotionPlayableAssetPath(1),
                 Paths::GetCharacterDeathMotionPlayableAssetPath(1)}});
  }
  static Keys Enemy(int32_t variation, Keys skills) {
    // 51 is the shared character, voice type 0 stands for the column the enemy rows leave out, 8
    // is the direction of genre 2 and the last ids are death type 2. Dividing the variation by 100
    // gives the model id, 5101 to 51. The weapon keys are written as literals, so a change to the
    // builder's formats is noticed.
    return Cat({{Paths::Get3dUnitModelPath(variation), Paths::Get3dUnitPrefabPath(variation)},
                SoundAssetNaming::GetVoiceTypeAssetKeyList(51, 0),
                SoundAssetNaming::GetVoiceUnitAssetKeyList(variation),
                skills,
                {Paths::GetIngameEnemyAttackPlayableAssetPath(8), Paths::GetIngameEnemyEscapePlayableAssetPath(variation / 100),
                 "3d/weapon/enemy/model/wpn_en_2", "3d/weapon/enemy/prefab/wpn_en_pre_2", Paths::GetReviveShaderParamClipPath(2),
                 Paths::GetCharacterAwokeMotionPlayableAssetPath(2), Paths::GetCharacterDeathMotionPlayableAssetPath(2)}});
  }
  // One skill pair is expected although the unit has two skills, because skill 5002 has no
  // direction.
  static Keys Unit11() {
    return Player(
        1101, 11, 1,
        Cat({{Paths::GetIngamePlayerSkillPlayableAssetPath(41)}, SoundAssetNaming::GetSeIngameTimeLineSkillAssetKeyList(41)}),
        {Paths::GetIngameOverdrivePlayableAssetPath(801)});
  }
  static Keys Unit12() { return Player(1201, 12, 0, {}, {}); }
  // The enemy's own skill 52 must stand before the AI skill 53, each timeline followed directly by
  // its sounds.
  static Keys Enemy3100() {
    return Enemy(5101, Cat({{Paths::GetIngameEnemySkillPlayableAssetPath(52)},
                            SoundAssetNaming::GetSeIngameTimeLineSkillAssetKeyList(52),
                            {Paths::GetIngameEnemySkillPlayableAssetPath(53)},
                            SoundAssetNaming::GetSeIngameTimeLineSkillAssetKeyList(53)}));
  }

  // The plain single-player stage from which the tests build their variants by changing a copy.
  // Party order 11, 12 and two different music ids make the order of a result visible.
  static InGameQuestStageData Solo() {
    InGameQuestStageData stage;
    stage.Mode = InGameMode::Single;
    stage.QuestType = QuestTypeValue::Main;
    stage.EpisodeId = 101;
    stage.PartySlotInfoList = {PartySlotInfo{}, PartySlotInfo{}};
    stage.PartySlotInfoList[0].UnitId = 11;
    stage.PartySlotInfoList[1].UnitId = 12;
    stage.BattleBgmId = 3;
    stage.BossBgmId = 4;
    return stage;
  }

  // Keys the server hook reports as missing; empty unless a test fills it.
  std::set<std::string> offServer;
};

// Calls the per-unit method directly, so the lists are compared as built, without a distinct pass
// and without the server check.
TEST_F(BattleResourceList, OneUnitOfEachSide) {
  EXPECT_EQ(InGameResourceListBuilder::GetUnitResourceList(11, true), Unit11());
  // No skill with a direction, no overdrive: steps 5 and 6 add nothing.
  EXPECT_EQ(InGameResourceListBuilder::GetUnitResourceList(12, true), Unit12());
  // The enemy's own skills, then its AI group's skills; weapon genre 2 adds the enemy's weapon pair.
  EXPECT_EQ(InGameResourceListBuilder::GetUnitResourceList(3100, false), Enemy3100());
}

// Compares whole lists, order included, for the four ways a stage names its units.
TEST_F(BattleResourceList, BothSidesByStageKind) {
  struct Case {
    const char* name;
    InGameQuestStageData stage;
    Keys expected;
  };
  // The copy still carries party slots 11 and 12. Unit 11 being absent from the expected list
  // shows that the tutorial's own units are used instead.
  InGameQuestStageData tutorial = Solo();
  tutorial.IsTutorial = true;
  // Episode 1 is looked up in the tutorial table and leads to manage 71, then enemy 3104 and
  // variation 5105.
  tutorial.EpisodeId = 1;
  tutorial.TutorialUnitList = {TutorialUnitInfo{}};
  tutorial.TutorialUnitList[0].UnitId = 12;
  // The room holds unit 12 before unit 11, the reverse of the party slots left in the copy, so the
  // order tells which of the two was read.
  InGameQuestStageData coop = Solo();
  coop.Mode = InGameMode::Multi;
  coop.RoomPlayerInfoList = {RoomPlayerInfo{}, RoomPlayerInfo{}};
  for (auto [player, unit] : {std::pair{0, 12}, std::pair{1, 11}}) {
    PartyPartInfo part;
    // The unit info is optional and has to be created before its id can be written; the builder
    // passes over a part without it.
    part.UnitInfo.emplace();
    part.UnitInfo->UnitId = unit;
    coop.RoomPlayerInfoList[static_cast<size_t>(player)].PartyPartList = std::vector<PartyPartInfo>{part};
  }
  // Episode 500 exists as a raid event but not as a main episode, and rank 2 picks enemy 3104.
  InGameQuestStageData raid = Solo();
  raid.QuestType = QuestTypeValue::Raid;
  raid.EpisodeId = 500;
  raid.WorldRaidRank = 2;
  for (const Case& c : std::vector<Case>{
           // Wave 1: 3100, the empty slot skipped, the marker replaced by wave 1's draws (0 skipped);
           // wave 2's 3100 again is a duplicate.
           {"solo", Solo(), Distinct(Cat({Unit11(), Unit12(), Enemy3100(), Enemy(5102, {}), Enemy(5103, {})}))},
           {"tutorial", tutorial, Distinct(Cat({Unit12(), Enemy(5105, {})}))},
           {"co-op", coop, Distinct(Cat({Unit12(), Unit11(), Enemy3100(), Enemy(5102, {}), Enemy(5103, {})}))},
           // The raid's rank 2 boss, never the episode's manage rows.
           {"raid", raid, Distinct(Cat({Unit11(), Unit12(), Enemy(5105, {})}))},
       }) {
    SCOPED_TRACE(c.name);
    world_->ClearLogs();
    EXPECT_EQ(InGameResourceListBuilder::GetAllUnitResourceList(c.stage), c.expected);
    // Shows that no case took the error branch of GetEnemyManageId; the raid case would log there
    // if it were not split off first.
    EXPECT_FALSE(Logged("GetEnemyManageId"));
  }
}

// Asks GetEnemyManageId directly for a raid, which GetAllUnitResourceList never does.
TEST_F(BattleResourceList, EnemyManageIdOfAQuestTypeWithoutOne) {
  InGameQuestStageData stage = Solo();
  stage.QuestType = QuestTypeValue::Raid;
  EXPECT_EQ(InGameResourceListBuilder::GetEnemyManageId(stage), -1);
  // The 71 in the message is the raid quest type's number and has nothing to do with manage id 71
  // of the fixture.
  EXPECT_TRUE(Logged("InGameResourceListBuilder.GetEnemyManageId: no enemy manage for quest type 71"));
  EXPECT_EQ(InGameResourceListBuilder::GetEnemyManageId(Solo()), 70);
}

TEST_F(BattleResourceList, EffectsEveryBattleUses) {
  // The effect ids are written as plain numbers rather than taken from the constants, so a changed
  // constant fails here. The vector comparison also fixes the order.
  Keys expected{Paths::GetLoopRotationCursorPrefab(true),
                Paths::GetLockedAnimationCursorPrefab(true),
                Paths::GetLoopRotationDisappearCursorPrefab(true),
                Paths::GetLoopRotationCursorPrefab(false),
                Paths::GetLockedAnimationCursorPrefab(false),
                Paths::GetLoopRotationDisappearCursorPrefab(false),
                Paths::Get3dOtherEffectPath(18, 0),
                Paths::Get3dOtherEffectPath(17, 0),
                Paths::GetCircleShadowPrefabPath()};  // the energy-saving quality draws circle shadows
  // The barriers: physics 187/188, magic 189/190, abnormal 185/186, element g of each per variation.
  for (int32_t v : {10, 11, 12})
    for (int32_t id : {187, 189, 185}) expected.push_back(Paths::Get3dNormalEffectPath(id, v));
  // The second group takes the second element of each id array, so 187, 189, 185 become 188, 190,
  // 186, while the order physics, magic, abnormal stays.
  for (int32_t v : {20, 21, 22})
    for (int32_t id : {188, 190, 186}) expected.push_back(Paths::Get3dNormalEffectPath(id, v));
  expected.push_back(Paths::GetProvocationPrefab());
  expected.push_back(Paths::Get3dOtherEffectPath(20, 0));
  expected.push_back(Paths::GetStunEffectAnimPath());
  for (const auto* key : {&EffectResourcePathTable::HealSmallEffect(), &EffectResourcePathTable::HealMiddleEffect()})
    expected.push_back(Paths::Get3dNormalEffectPath(key->Id, key->Variation));
  expected.push_back(Paths::GetHealEffectAnimPath());
  // The count before the table-driven part: 9 entries from the initial list, 18 barriers and 6
  // after them make 33.
  const size_t fixed = expected.size();
  for (const auto& [k, key] : EffectResourcePathTable::AbnormalTypeEffectDic())
    expected.push_back(EffectResourcePathTable::GetEffectResourcePath(key));
  for (const auto& [k, key] : EffectResourcePathTable::MotionEffectDic())
    expected.push_back(EffectResourcePathTable::GetEffectResourcePath(key));
  for (const auto& [k, key] : EffectResourcePathTable::ElementEffectDic())
    expected.push_back(EffectResourcePathTable::GetEffectResourcePath(key));
  const Keys list = InGameResourceListBuilder::GetUnitEffectResourceList();
  EXPECT_EQ(list, expected);
  // The expected list is built from the same tables as the result, so a row lost from a table
  // would not show in the comparison above. The fixed counts catch that: 33 + 20 = 53.
  EXPECT_EQ(list.size(), fixed + 8 + 2 + 10) << "every row of the three dictionaries, duplicates kept";
  // rfind with position 0 can match only at the very start, so this checks the prefix.
  for (const auto& key : list) EXPECT_EQ(key.rfind("3d/", 0), 0u) << key;
}

// Builds the whole first list by hand for the solo stage, then repeats the call with two keys
// missing from the server.
TEST_F(BattleResourceList, FirstListIsDistinctAndOnTheServer) {
  Keys drops, hits;
  for (RarityColor r : {RarityColor::Silver, RarityColor::Gold, RarityColor::Rainbow}) {
    drops.push_back(Paths::GetDropItemPrefabName(r, true));
    drops.push_back(Paths::GetDropItemPrefabName(r, false));
  }
  // The numbers are typed out again instead of read from AttackTimeLineValues, so an accidental
  // edit there fails this test.
  for (int32_t t :
       {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 112, 114, 115, 200, 201, 202, 203, 204, 206, 208, 209}) {
    // The longest text has 40 characters and its end mark, so 64 is enough. %03d pads to three
    // digits, which these numbers already have.
    char normal[64], critical[64];
    std::snprintf(normal, sizeof normal, "3d/effect/hit/prefab/eff_nor_hit_pre_%03d", t);
    std::snprintf(critical, sizeof critical, "3d/effect/hit/prefab/eff_cri_hit_pre_%03d", t);
    hits.push_back(normal);
    hits.push_back(critical);
  }
  // The unit and effect parts are taken from the builder itself, since tests above check them;
  // this test covers how the parts are joined. 1101 is the background of episode 101, and 101 at
  // the end is the common stage, not the episode.
  const Keys all = Distinct(Cat({InGameResourceListBuilder::GetAllUnitResourceList(Solo()),
                                 InGameResourceListBuilder::GetUnitEffectResourceList(),
                                 drops,
                                 hits,
                                 {Paths::GetOverDriveCutInFrontParticle(), Paths::GetOverDriveCutInMiddleParticle(),
                                  Paths::Get3dIngameStagePrefabPath(1101), Paths::Get3dIngameStageEffectPrefabPath(1101),
                                  Paths::Get3dBossWaveEffectPath(), Paths::Get3dIngameStagePrefabPath(101)},
                                 SoundAssetNaming::GetBgmAssetKeyList(3),
                                 SoundAssetNaming::GetBgmAssetKeyList(4)}));
  // Nothing is off the server yet, so the distinct list must come through complete.
  EXPECT_EQ(InGameResourceListBuilder::GetFirstDownloadResourceList(Solo()), all);
  // Keys the server lacks are dropped silently.
  offServer = {Paths::Get3dIngameStagePrefabPath(101), Paths::GetIngameOverdrivePlayableAssetPath(801)};
  // Keeps the order of the full list, so the filter is also checked for not moving the remaining
  // keys. The two missing keys come from different parts, one from the stage and one from a unit.
  Keys kept;
  for (const auto& k : all)
    if (!offServer.count(k)) kept.push_back(k);
  EXPECT_EQ(InGameResourceListBuilder::GetFirstDownloadResourceList(Solo()), kept);
}

// The second list: the timelines of the first, loaded one at a time.
class BattleResourceListSecond : public BattleResourceList {
 protected:
  // One recorded load request. The test holds `done` and decides when, how often and with what it
  // is answered.
  struct Load {
    std::string key;
    std::function<void(std::shared_ptr<engine::TimelineAsset>)> done;
  };
  void SetUp() override {
    BattleResourceList::SetUp();
    host = engine::GameObject::Create("host");
    runner = host->AddComponent<engine::MonoBehaviour>();
    // Records the request and returns without answering, so the sequence stays waiting until the
    // test calls `done`.
    InGameResourceListBuilder::PlayableLoaderSource() = [this](const std::string& key, engine::GameObject* go,
                                                               std::function<void(std::shared_ptr<engine::TimelineAsset>)> done) {
      EXPECT_EQ(go, host);
      loads.push_back({key, std::move(done)});
    };
  }
  // Each callback adds one entry to `result`, so its size tells how often the sequence called back
  // and not just what it delivered.
  void Start(const InGameQuestStageData& stage) {
    runner->StartCoroutine(InGameResourceListBuilder::GetSecondDownloadResourceListEnumerator(
        stage, host, [this](Keys list) { result.push_back(std::move(list)); }));
  }
  // A timeline naming an effect and a clip asset, with a dynamic unit of variation 7001.
  static std::shared_ptr<engine::TimelineAsset> SkillTimeline() {
    // The first clip name contains "effect" and the second does not, so the two fall into
    // different groups in GetPlayableResourceList.
    auto t = engine::TimelineAsset::FromJson(
        R"({"format":"ludra-timeline","version":1,"name":"skill","tracks":[{"type":"AnimationTrack","name":"Motion","clips":[
        {"start":0,"duration":1,"asset":{"type":"AnimationPlayableAsset","clip":{"name":"3d/effect/skill/prefab/eff_skill_pre_0041_00"}}},
        {"start":1,"duration":1,"asset":{"type":"AnimationPlayableAsset","clip":{"name":"3d/motion/skill_0041"}}}]}]})");
    // Added in code as a root track beside the parsed one; the builder finds its clip through the
    // dynamic unit interface.
    auto track = std::make_shared<Character3dDynamicUnitLoadPlayableTrack>();
    auto clip = std::make_shared<Character3dDynamicUnitLoadPlayableClip>();
    clip->UnitVariationId = 7001;
    track->AddClip(clip, 0, 1);
    t->AddRootTrack(track);
    return t;
  }
  engine::GameObject* host = nullptr;
  engine::MonoBehaviour* runner = nullptr;
  std::vector<Load> loads;
  std::vector<Keys> result;
};

// Steps the sequence by hand and answers each load differently: a failure, a double answer, then
// plain successes.
TEST_F(BattleResourceListSecond, LoadsEachTimelineInTurnAndListsWhatTheyReferTo) {
  // Unit 12 alone: its timelines are the attack, win, awoke and death ones; the revive clip is a
  // shader clip, not a timeline. The enemy manage 71's enemy adds its attack, escape and motions.
  InGameQuestStageData stage = Solo();
  stage.PartySlotInfoList.resize(1);
  stage.PartySlotInfoList[0].UnitId = 12;
  stage.QuestType = QuestTypeValue::Main;
  // Covers both server checks at once. The win motion is a timeline of the first list and must not
  // be loaded; the motion clip is named by the loaded timelines and must not be in the result.
  offServer = {Paths::GetCharacterWinMotionPlayableAssetPath(1201), "3d/motion/skill_0041"};
  Keys timelines;
  for (const auto& k : InGameResourceListBuilder::GetAllUnitResourceList(stage))
    if (k.find("3d/timeline") != std::string::npos && !offServer.count(k)) timelines.push_back(k);
  // The expected list above does not filter out "motion_clip" as the builder does, so this
  // confirms that the difference does not matter for this stage.
  for (const auto& k : timelines) EXPECT_EQ(k.find("motion_clip"), std::string::npos) << k;
  // Three are needed for the loop to reach its three kinds of answer.
  ASSERT_GE(timelines.size(), 3u);
  Start(stage);
  for (size_t i = 0; i < timelines.size(); ++i) {
    world_->Ticks(2);
    // Also fails if a load was started before the previous one was answered, since `loads` would
    // then be longer.
    ASSERT_EQ(loads.size(), i + 1) << "one load in flight at a time";
    EXPECT_EQ(loads[i].key, timelines[i]);
    // The first fails, the second answers twice (counted once), the others bring the timeline.
    loads[i].done(i == 0 ? nullptr : SkillTimeline());
    // The sequence must ignore this answer: the flag of that load is already set, so it is neither
    // counted nor collected.
    if (i == 1) loads[i].done(SkillTimeline());
  }
  // Leaves time for the sequence to notice the last answer, pass its extra frame and call back.
  world_->Ticks(3);
  ASSERT_EQ(result.size(), 1u);
  // The effect comes first and the dynamic unit's keys after it. The same timeline was delivered
  // several times, yet its keys appear once, and the failed load added nothing.
  EXPECT_EQ(result[0], Distinct(Cat({{"3d/effect/skill/prefab/eff_skill_pre_0041_00"},
                                     InGameResourceListBuilder::GetDynamicUnitResourceList({7001})})));
  EXPECT_EQ(loads.size(), timelines.size());
}

// Replaces the fixture's hook with one that refuses timeline keys, which leaves the sequence with
// nothing to load.
TEST_F(BattleResourceListSecond, NoTimelinesStillCallsBackAfterOneFrame) {
  offServer = {};
  InGameResourceListBuilder::IsOnServerSource() = [](const std::string& key) {
    return key.find("3d/timeline") == std::string::npos;
  };
  Start(Solo());
  // The callback must not come from within the start: the sequence yields a frame even with no
  // loads.
  EXPECT_TRUE(result.empty());
  world_->Ticks(2);
  ASSERT_EQ(result.size(), 1u);
  // The callback still comes, with an empty list, so a caller waiting for it is not left hanging.
  EXPECT_TRUE(result[0].empty());
  EXPECT_TRUE(loads.empty());
}

// Ends the owner while a load is in flight and then answers that load.
TEST_F(BattleResourceListSecond, DisposedBeforeItsEndCallsNothingBack) {
  Start(Solo());
  world_->Ticks(2);
  ASSERT_EQ(loads.size(), 1u);
  // The runner is a component of the host, so its coroutine goes with it.
  engine::Object::Destroy(host);
  world_->Ticks(1);
  // The answer still finds its flag and its list, because the callback shares ownership of them,
  // but there is no sequence left to pass them on.
  loads[0].done(SkillTimeline());  // a late answer after the owner went
  world_->Ticks(3);
  EXPECT_TRUE(result.empty());
}

// Background 3 is not flagged and gives one key, 9 is flagged and gives two, with the effect
// directly after its stage.
TEST_F(BattleResourceList, DynamicBackgroundsTakeTheirEffectWhenFlagged) {
  EXPECT_EQ(InGameResourceListBuilder::GetAllDynamicBackgroundResourceList({{3, false}, {9, true}}),
            (Keys{Paths::Get3dIngameStagePrefabPath(3), Paths::Get3dIngameStagePrefabPath(9),
                  Paths::Get3dIngameStageEffectPrefabPath(9)}));
}

}  // namespace
}  // namespace Ludra
