/*
 * Turns the stage data of a battle into lists of asset keys to download. The first list joins the
 * keys of the units on both sides with effects, drops, hit effects, stage and music, drops repeats
 * and keeps what the server lists. The second walks the unit keys again, picks the timelines among
 * them, loads these one after another as a coroutine and collects what the loaded timelines name.
 * Three replaceable hooks stand in front of the server check, the timeline load and the reading of
 * a timeline; while a hook is unset, the built-in way runs. Missing master rows mostly become id 0
 * or add no keys, so a gap in the master does not stop the build.
 */
#include "client/battle/sequence/in_game_resource_list_builder.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "client/battle/rules/battle_unit.h"
#include "client/characters3d/character/character3d_utility.h"
#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/timeline/dynamic_unit_clip.h"
#include "client/core/device/resolution_quality_setting.h"
#include "client/core/log/debug_log.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/key_story_master.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/battle_unit_models.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/sound_asset_naming.h"
#include "engine/run_reset_value.h"
#include "engine/timeline/timeline_asset.h"

namespace Ludra {

namespace {

using Keys = std::vector<std::string>;
using R = ResourcePathUtility;

// The two vectors must be different objects: inserting a vector's own range into itself is
// undefined.
void Append(Keys& to, const Keys& from) { to.insert(to.end(), from.begin(), from.end()); }

// The first occurrence wins and the order is kept, so {a, b, a} gives {a, b}. The order matters
// because the second list loads its timelines in it.
Keys Distinct(const Keys& keys) {
  Keys out;
  std::unordered_set<std::string> seen;
  for (const auto& k : keys)
    if (seen.insert(k).second) out.push_back(k);
  return out;
}

// Filters without reordering. With neither a hook nor a resource manager instance the answer is an
// empty list, not the unfiltered one, so nothing would be requested.
Keys OnServer(const Keys& keys) {
  const auto& hook = InGameResourceListBuilder::IsOnServerSource();
  if (!hook) {
    auto* manager = Zel::ResourceControl::Zel_ResourceManager::Instance();
    return manager ? manager->FilterExistAssetOnServer(keys) : Keys{};
  }
  Keys out;
  for (const auto& k : keys)
    if (hook(k)) out.push_back(k);
  return out;
}

// Gives both loaders one way to answer: a shared timeline, or null for a failure. The built-in
// path unwraps the `PlayableAsset`, and a null asset becomes a null timeline there.
void LoadPlayable(const std::string& key, engine::GameObject* go,
                  std::function<void(std::shared_ptr<engine::TimelineAsset>)> done) {
  if (auto& hook = InGameResourceListBuilder::PlayableLoaderSource()) return hook(key, go, std::move(done));
  Zel::ResourceControl::ResourceLoadUtility::LoadPlayableAsset(key, go, [done](Zel::ResourceControl::PlayableAsset* asset) {
    if (done) done(asset ? asset->timeline : nullptr);
  });
}

// Fills the first {0} and leaves a format without one unchanged: the enemy model format with id 2
// ends in wpn_en_2.
std::string FormatId(const char* format, int32_t id) {
  std::string text = format;
  const std::string slot = "{0}";
  if (auto at = text.find(slot); at != std::string::npos) text.replace(at, slot.size(), std::to_string(id));
  return text;
}

// A template because the episode rows come from different tables and share just the column name. A
// null row gives 0.
template <class Row>
int32_t BgOf(const Row& row) {
  return row ? row->bg_model_id : 0;
}
// Gives 0 when the episode has no row, which stays distinct from the -1 that GetEnemyManageId
// returns for a quest type without manage rows.
template <class Row>
int32_t ManageOf(const Row& row) {
  return row ? row->enemy_manage_id : 0;
}

// Steps 7, 9, 10 and 11 of one unit: attack timeline, face textures, weapon resources and the
// death type's clips.
void AppendBodyKeys(Keys& keys, bool isPlayer, int32_t variationId, int32_t characterId, int32_t weaponGenreId) {
  // The genre row supplies two different numbers: its direction id names the attack timeline, its
  // genre id names the weapon files further down. They must not be swapped; a genre 2 with
  // direction 8 gives attack timeline 8 and weapon files ending in 2.
  auto genre = WeaponGenreMasterRepository::GetMasterWeaponGenre(weaponGenreId);
  const int32_t direction = genre ? genre->weapon_direction_id : 0;
  keys.push_back(isPlayer ? R::GetIngamePlayerAttackPlayableAssetPath(direction)
                          : R::GetIngameEnemyAttackPlayableAssetPath(direction));
  // The sides differ in the kind of key and in the id behind it. A player's win motion is found by
  // variation, an enemy's escape by the model id derived from the variation, for example 51 from
  // 5101.
  keys.push_back(isPlayer
                     ? R::GetCharacterWinMotionPlayableAssetPath(variationId)
                     : R::GetIngameEnemyEscapePlayableAssetPath(Character3dUtility::GetCharacterModelIdFromModelId(variationId)));
  Append(keys, Character3dAssetKeyUtility::GetFaceTextureAssetKeyList(variationId));
  // Genre 1 is the one genre that brings no weapon files of its own; the others add a model and a
  // prefab key for the unit's side.
  const int32_t genreId = genre ? genre->weapon_genre_id : 0;
  if (genreId != 1) {
    keys.push_back(FormatId(
        isPlayer ? InGameResourceListBuilder::PlayerWeaponModelFormat : InGameResourceListBuilder::EnemyWeaponModelFormat,
        genreId));
    keys.push_back(FormatId(
        isPlayer ? InGameResourceListBuilder::PlayerWeaponPrefabFormat : InGameResourceListBuilder::EnemyWeaponPrefabFormat,
        genreId));
  }
  // These clips hang on the character's death type, not on the unit, so units that share a death
  // type produce the same three keys. The callers that join several units remove the repeats.
  const int32_t deathType = MasterCharacterModel(characterId).DeathType();
  keys.push_back(R::GetReviveShaderParamClipPath(deathType));
  keys.push_back(R::GetCharacterAwokeMotionPlayableAssetPath(deathType));
  keys.push_back(R::GetCharacterDeathMotionPlayableAssetPath(deathType));
}

// Reduces battle skills to their models, in the same order, so that enemy skills fit
// GetSkillPlayableAssetPathList. Null skills and skills without a model are left out.
std::vector<std::shared_ptr<LudraSkillModelBase>> ModelsOf(const std::vector<BattleSkillPtr>& skills) {
  std::vector<std::shared_ptr<LudraSkillModelBase>> out;
  for (const auto& s : skills)
    if (s && s->Model()) out.push_back(s->Model());
  return out;
}

}  // namespace

// The static is built on the first call, and the reference lets a caller install a hook by
// assigning to the result. OnServer reads it on each call, so a hook set later takes effect at
// once.
auto InGameResourceListBuilder::IsOnServerSource() -> engine::Hook<bool(const std::string&)>& {
  static engine::RunResetValue<engine::Hook<bool(const std::string&)>> source;
  return *source;
}

auto InGameResourceListBuilder::PlayableLoaderSource() -> engine::Hook<InGameResourceListBuilder::PlayableLoad>& {
  static engine::RunResetValue<engine::Hook<PlayableLoad>> source;
  return *source;
}

// Written out rather than looped over a range because the numbers have gaps: 111, 113, 205 and 207
// are absent. The 22 values become 44 hit effect keys in the first list.
const std::vector<int32_t>& InGameResourceListBuilder::AttackTimeLineValues() {
  // `AttackTimeLineEnum` from `OneHandedSword` on; the numbers are the master's weapon genre ids.
  static const std::vector<int32_t> values{100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                                           112, 114, 115, 200, 201, 202, 203, 204, 206, 208, 209};
  return values;
}

// Collects everything first and filters once at the end, so the helpers may return repeats and
// keys the server does not have. The order of the appends is the order of the result.
std::vector<std::string> InGameResourceListBuilder::GetFirstDownloadResourceList(const InGameQuestStageData& stageData) {
  Keys keys = GetAllUnitResourceList(stageData);
  Append(keys, GetUnitEffectResourceList());
  for (RarityColor rarity : {RarityColor::Silver, RarityColor::Gold, RarityColor::Rainbow}) {
    keys.push_back(R::GetDropItemPrefabName(rarity, true));
    keys.push_back(R::GetDropItemPrefabName(rarity, false));
  }
  for (int32_t value : AttackTimeLineValues()) {
    keys.push_back(Character3dEffectConst::FormatHit(Character3dEffectConst::HitEffectName, value));
    keys.push_back(Character3dEffectConst::FormatHit(Character3dEffectConst::CriticalHitEffectName, value));
  }
  keys.push_back(R::GetOverDriveCutInFrontParticle());
  keys.push_back(R::GetOverDriveCutInMiddleParticle());
  // Looked up once for both the stage prefab and its effect, so the two keys belong to the same
  // stage, including when GetStageId falls back.
  const int32_t stage = GetStageId(stageData);
  keys.push_back(R::Get3dIngameStagePrefabPath(stage));
  keys.push_back(R::Get3dIngameStageEffectPrefabPath(stage));
  keys.push_back(R::Get3dBossWaveEffectPath());
  // If the stage's own id is already 101, this repeats a key, and Distinct removes it.
  keys.push_back(R::Get3dIngameStagePrefabPath(kCommonStageId));
  Append(keys, SoundAssetNaming::GetBgmAssetKeyList(stageData.BattleBgmId));
  Append(keys, SoundAssetNaming::GetBgmAssetKeyList(stageData.BossBgmId));
  // Repeats go before the server check, so the hook or the manager is asked once per key.
  return OnServer(Distinct(keys));
}

// The player side is chosen by mode first and by the tutorial flag second, so a co-op stage uses
// the room's parties even when flagged as a tutorial. The enemy side is chosen separately, by
// quest type. Player keys come before enemy keys.
std::vector<std::string> InGameResourceListBuilder::GetAllUnitResourceList(const InGameQuestStageData& stageData) {
  Keys keys;
  if (stageData.Mode == InGameMode::Multi || stageData.Mode == InGameMode::MultiFallback) {
    // A player without a party list counts as one with an empty list, and a part without unit info
    // is passed over. The loop holds the copy that value_or returns for as long as it runs.
    for (const auto& player : stageData.RoomPlayerInfoList)
      for (const auto& part : player.PartyPartList.value_or(std::vector<PartyPartInfo>{}))
        if (part.UnitInfo) Append(keys, GetUnitResourceList(part.UnitInfo->UnitId, true));
  } else if (stageData.IsTutorial) {
    for (const auto& unit : stageData.TutorialUnitList) Append(keys, GetUnitResourceList(unit.UnitId, true));
  } else {
    for (const auto& slot : stageData.PartySlotInfoList) Append(keys, GetUnitResourceList(slot.UnitId, true));
  }
  // Raids must branch off before GetEnemyManageId, which would log an error and return -1 for
  // them. For a raid, EpisodeId is the raid event's id, and the world raid rank picks the enemy
  // row; a missing event or rank adds no enemies.
  if (stageData.QuestType == QuestTypeValue::Raid) {
    auto raid = RaidEventMasterRepository::GetRaidEvent(stageData.EpisodeId);
    auto manage = raid ? raid->EnemyManage(stageData.WorldRaidRank) : nullptr;
    if (manage)
      for (int32_t id : manage->EnemyIds())
        if (id != 0) Append(keys, GetUnitResourceList(id, false));
  } else {
    // The tutorial needs no branch of its own here, since GetEnemyManageId handles its flag. If
    // there are no manage rows for the id, the player keys are returned alone.
    const int32_t manageId = GetEnemyManageId(stageData);
    if (auto rows = EnemyMasterRepository::GetEnemyManage(manageId))
      for (const auto& row : *rows)
        for (int32_t id : {row.enemy1_id, row.enemy2_id, row.enemy3_id, row.enemy4_id}) {
          // A 0 marks an empty slot. It has to be skipped here because GetUnitResourceList would
          // still build keys for an id without a row.
          if (id == 0) continue;
          // The marker is not an enemy id and must not reach GetUnitResourceList. Ordinary ids are
          // finished here and the loop moves on.
          if (id != kEnemyDrawMarker) {
            Append(keys, GetUnitResourceList(id, false));
            continue;
          }
          // Draws are looked up by manage id and wave together, so a marker in wave 1 brings in
          // wave 1's candidates and not those of wave 2. Every non-zero candidate is listed, not
          // one picked at random.
          if (auto draws = EnemyMasterRepository::GetEnemyDraw(manageId, row.wave))
            for (const auto& draw : *draws)
              if (draw.enemy_id != 0) Append(keys, GetUnitResourceList(draw.enemy_id, false));
        }
  }
  // The same enemy often stands in several waves, and different units share voice, weapon or death
  // keys.
  return Distinct(keys);
}

// Both sides follow the same order: model and prefab, voices, skills, then AppendBodyKeys. A
// player also gets images, an icon and an overdrive timeline, while an enemy gets the skills of
// its AI group. The meaning of `id` depends on `isPlayer`, so a wrong flag looks the number up in
// the other table.
std::vector<std::string> InGameResourceListBuilder::GetUnitResourceList(int32_t id, bool isPlayer) {
  Keys keys;
  if (isPlayer) {
    const UnitModel unit(id, 0);
    const int32_t variation = unit.VariationId;
    keys.push_back(R::Get3dUnitModelPath(variation));
    keys.push_back(R::Get3dUnitPrefabPath(variation));
    keys.push_back(R::GetCharacterImage(variation));
    keys.push_back(R::GetCharacterImageM(variation));
    keys.push_back(R::GetCharacterIcon(variation));
    Append(keys, SoundAssetNaming::GetVoiceTypeAssetKeyList(unit.CharacterId, unit.VoiceType));
    Append(keys, SoundAssetNaming::GetVoiceUnitAssetKeyList(variation));
    // Copied one by one into base pointers, the element type GetSkillPlayableAssetPathList takes.
    std::vector<std::shared_ptr<LudraSkillModelBase>> skills;
    for (const auto& s : unit.GetActiveSkillModelList()) skills.push_back(s);
    Append(keys, GetSkillPlayableAssetPathList(skills, true));
    if (unit.HasOverdrive()) keys.push_back(R::GetIngameOverdrivePlayableAssetPath(unit.OverdriveId()));
    auto row = unit.MasterData();
    // A unit without a master row passes weapon genre 0.
    AppendBodyKeys(keys, true, variation, unit.CharacterId, row ? row->weapon_genre_id : 0);
    return keys;
  }
  auto row = EnemyMasterRepository::GetEnemy(id);
  // An enemy missing from the master does not end the method: variation, character, voice type and
  // genre become 0 and keys are still built from them.
  const int32_t variation = row ? row->variation_id : 0;
  const int32_t character = row ? row->character_id : 0;
  keys.push_back(R::Get3dUnitModelPath(variation));
  keys.push_back(R::Get3dUnitPrefabPath(variation));
  Append(keys, SoundAssetNaming::GetVoiceTypeAssetKeyList(character, row ? row->voice_type : 0));
  Append(keys, SoundAssetNaming::GetVoiceUnitAssetKeyList(variation));
  // The enemy's own skills come first and the AI group's second. A skill found in both gives its
  // keys twice, which GetAllUnitResourceList reduces to one.
  Append(keys, GetSkillPlayableAssetPathList(ModelsOf(EnemyDataModel(id, 1).GetActiveSkillModelList()), false));
  // The row is needed for its AI group id, so without it this step is skipped rather than run with
  // 0.
  if (row)
    Append(keys, GetSkillPlayableAssetPathList(ModelsOf(EnemyAiGroupModel(row->action_rate_ai).GetAiSkillModelList(id)), false));
  AppendBodyKeys(keys, false, variation, character, row ? row->weapon_genre_id : 0);
  return keys;
}

std::vector<std::string> InGameResourceListBuilder::GetSkillPlayableAssetPathList(
    const std::vector<std::shared_ptr<LudraSkillModelBase>>& skills, bool isPlayer) {
  Keys keys;
  for (const auto& skill : skills) {
    // A null skill is treated like one without a direction. Direction 0 means there is no
    // timeline, so neither a timeline key nor sound keys are added.
    const int32_t direction = skill ? skill->SkillDirectionId() : 0;
    if (direction == 0) continue;
    // The timeline path depends on the side, but the sound keys below depend on the direction
    // alone.
    keys.push_back(isPlayer ? R::GetIngamePlayerSkillPlayableAssetPath(direction)
                            : R::GetIngameEnemySkillPlayableAssetPath(direction));
    Append(keys, SoundAssetNaming::GetSeIngameTimeLineSkillAssetKeyList(direction));
  }
  return keys;
}

// Takes no stage data: the result depends on constants, the effect tables and the current quality
// setting.
std::vector<std::string> InGameResourceListBuilder::GetUnitEffectResourceList() {
  using C = Character3dEffectConst;
  Keys keys;
  for (bool isPlayer : {true, false}) {
    keys.push_back(R::GetLoopRotationCursorPrefab(isPlayer));
    keys.push_back(R::GetLockedAnimationCursorPrefab(isPlayer));
    keys.push_back(R::GetLoopRotationDisappearCursorPrefab(isPlayer));
  }
  keys.push_back(R::Get3dOtherEffectPath(C::CriticalDamageEffectId.Id, C::CriticalDamageEffectId.Variation));
  keys.push_back(R::Get3dOtherEffectPath(C::NomaruDamageEffectId.Id, C::NomaruDamageEffectId.Variation));
  // Read when the list is built, so the shadow key matches the quality set at that moment. Normal
  // and Highest use the shadow map prefab; the other qualities use the circle shadow.
  const Quality quality = ResolutionQualitySetting::CurrentQuality();
  keys.push_back(quality == Quality::Normal || quality == Quality::Highest ? R::Get3dCharacterShadowmapPrefabPath()
                                                                           : R::GetCircleShadowPrefabPath());
  // The barrier effects: the constants declare abnormal, physics, magic; taken physics, magic,
  // abnormal.
  const int32_t* arrays[3] = {C::BarrierNoEffectPhysicsStartId, C::BarrierNoEffectMagicStartId,
                              C::BarrierNoEffectAbnormalStartId};
  const int32_t variations[2][3] = {{10, 11, 12}, {20, 21, 22}};
  // `g` picks the row of variations and also the element of each id array, so the arrays need at
  // least two elements. Group 0 pairs variations 10 to 12 with the first ids, group 1 pairs 20 to
  // 22 with the second ids: 2 x 3 x 3 = 18 keys.
  for (int g = 0; g < 2; ++g)
    for (int32_t variation : variations[g])
      for (const int32_t* ids : arrays) keys.push_back(R::Get3dNormalEffectPath(ids[g], variation));
  keys.push_back(R::GetProvocationPrefab());
  keys.push_back(R::Get3dOtherEffectPath(C::CharacterChargeId.Id, C::CharacterChargeId.Variation));
  keys.push_back(R::GetStunEffectAnimPath());
  for (const auto* key : {&EffectResourcePathTable::HealSmallEffect(), &EffectResourcePathTable::HealMiddleEffect()})
    keys.push_back(R::Get3dNormalEffectPath(key->Id, key->Variation));
  keys.push_back(R::GetHealEffectAnimPath());
  // Walks whole tables, so a row added to one of them is downloaded without a change here. Two
  // rows may name the same effect; the repeat stays until the first list is made distinct.
  for (const auto& [type, key] : EffectResourcePathTable::AbnormalTypeEffectDic())
    keys.push_back(EffectResourcePathTable::GetEffectResourcePath(key));
  for (const auto& [motion, key] : EffectResourcePathTable::MotionEffectDic())
    keys.push_back(EffectResourcePathTable::GetEffectResourcePath(key));
  for (const auto& [element, key] : EffectResourcePathTable::ElementEffectDic())
    keys.push_back(EffectResourcePathTable::GetEffectResourcePath(key));
  return keys;
}

std::vector<std::string> InGameResourceListBuilder::GetDynamicUnitResourceList(const std::vector<int32_t>& variationIdList) {
  Keys keys;
  for (int32_t variation : variationIdList) {
    keys.push_back(R::Get3dUnitModelPath(variation));
    keys.push_back(R::Get3dUnitPrefabPath(variation));
    Append(keys, Character3dAssetKeyUtility::GetFaceTextureAssetKeyList(variation));
  }
  return keys;
}

// Takes pairs in a vector rather than a map, which keeps the given order and allows repeated ids.
// {3, false}, {9, true} gives the stages of 3 and 9, then the effect of 9.
std::vector<std::string> InGameResourceListBuilder::GetAllDynamicBackgroundResourceList(
    const std::vector<std::pair<int32_t, bool>>& dynamicBackgroundDic) {
  Keys keys;
  for (const auto& [id, withEffect] : dynamicBackgroundDic) {
    keys.push_back(R::Get3dIngameStagePrefabPath(id));
    if (withEffect) keys.push_back(R::Get3dIngameStageEffectPrefabPath(id));
  }
  return keys;
}

auto InGameResourceListBuilder::PlayableResourceListSource() -> engine::Hook<InGameResourceListBuilder::PlayableResourceList>& {
  static engine::RunResetValue<engine::Hook<PlayableResourceList>> source;
  return *source;
}

// An installed source replaces the whole reading below; its result is not merged with it.
std::vector<std::string> InGameResourceListBuilder::GetPlayableResourceList(const engine::TimelineAsset& playable) {
  if (const auto& source = PlayableResourceListSource()) return source(playable);
  // The effects the clips name (the overdrive's pre-load registers the same ones), then every
  // other asset they name.
  Keys effects, clips;
  // A name counts as an effect when "effect" occurs anywhere in it: "3d/effect/skill/..." goes to
  // the first group, "3d/motion/skill_0041" to the second. Within a group the timeline's order is
  // kept.
  for (const std::string& name : playable.ReferencedAssetNames())
    (name.find("effect") != std::string::npos ? effects : clips).push_back(name);
  Keys keys = effects;
  Append(keys, clips);
  Append(keys, Character3dAssetKeyUtility::GetMotionEffectPlayableResourceAssetKeyList(playable));
  // Each variation is taken once, in the order it is first met. A clip with a null asset or of
  // another type fails the cast and is passed over.
  std::vector<int32_t> variations;
  for (engine::TrackAsset* track : playable.GetOutputTracks())
    for (const auto& clip : track->clips())
      if (auto* unit = dynamic_cast<const IDynamicUnitClip*>(clip.asset.get()))
        if (std::find(variations.begin(), variations.end(), unit->DynamicUnitVariationId()) == variations.end())
          variations.push_back(unit->DynamicUnitVariationId());
  Append(keys, GetDynamicUnitResourceList(variations));
  return keys;
}

// A coroutine, so the parameters are taken by value: they are copied into its frame and stay valid
// across the yields, where a reference could outlive its object. `gameObject` remains a plain
// pointer handed to each load.
engine::Steps InGameResourceListBuilder::GetSecondDownloadResourceListEnumerator(
    InGameQuestStageData stageData, engine::GameObject* gameObject, std::function<void(std::vector<std::string>)> callback) {
  // Shared with the load answers, which may come after this sequence is disposed.
  struct State {
    Keys resourceList;
    int32_t playableLoadCount = 0;
  };
  auto state = std::make_shared<State>();
  Keys playableAssetList;
  // Picks keys by their text: "3d/timeline" must occur and "motion_clip" must not, so clips stored
  // beside the timelines are not loaded as timelines.
  for (const auto& key : GetAllUnitResourceList(stageData))
    if (key.find("3d/timeline") != std::string::npos && key.find("motion_clip") == std::string::npos)
      playableAssetList.push_back(key);
  // Checked against the server before loading, so no load is started for a key the server does not
  // list.
  playableAssetList = OnServer(Distinct(playableAssetList));
  const int32_t playableLoadCountMax = static_cast<int32_t>(playableAssetList.size());
  for (int32_t i = 0; i < playableLoadCountMax; ++i) {
    // A new flag for each load, so a late second answer to an earlier load cannot end the wait for
    // the current one.
    auto isEndLoad = std::make_shared<bool>(false);
    // Captures the shared pointers by value, not the coroutine's locals by reference. An answer
    // that arrives after the frame is gone then still writes to live memory, and its result is
    // simply never read.
    auto onLoaded = [state, isEndLoad](std::shared_ptr<engine::TimelineAsset> playable) {
      if (*isEndLoad) return;  // a loader answers once; a second answer is not counted again
      *isEndLoad = true;
      ++state->playableLoadCount;
      if (playable) Append(state->resourceList, GetPlayableResourceList(*playable));
    };
    // The loader may answer inside this call; the flag is then already set and the wait below
    // takes no frame. Otherwise the next load starts only after this one has answered.
    LoadPlayable(playableAssetList[static_cast<size_t>(i)], gameObject, onLoaded);
    while (!*isEndLoad) co_yield engine::NextFrame{};
  }
  while (state->playableLoadCount < playableLoadCountMax) co_yield engine::NextFrame{};
  // Puts at least one frame between the start and the callback, even when there are no timelines
  // to load.
  co_yield engine::NextFrame{};
  // Different timelines often name the same assets, so repeats are removed before the second
  // server check.
  Keys list = OnServer(Distinct(state->resourceList));
  if (callback) callback(std::move(list));
}

// The tutorial flag is tested before the quest type, so a tutorial stage never reaches the error
// branch: type 999 with its own background 42 gives 42.
int32_t InGameResourceListBuilder::GetStageId(const InGameQuestStageData& stageData) {
  if (stageData.IsTutorial) return stageData.BgModelId;
  const int32_t episode = stageData.EpisodeId;
  switch (stageData.QuestType) {
    case QuestTypeValue::Main: return BgOf(MainStoryMasterRepository::GetMainEpisode(episode));
    case QuestTypeValue::Character: return BgOf(CharacterEpisodeMasterCache::GetMasterCharacterEpisode(episode));
    // Three quest types share the rotation event table, so their episode ids are looked up in one
    // place.
    case QuestTypeValue::Daily:
    case QuestTypeValue::Time:
    case QuestTypeValue::Guerrilla: return BgOf(RotationEventMasterRepository::GetRotationEventEpisode(episode));
    case QuestTypeValue::Marathon: return BgOf(LimitedEventMasterRepository::GetLimitedEventEpisode(episode));
    case QuestTypeValue::KeyRelease: return BgOf(KeyStoryMasterRepository::GetKeyEpisode(episode));
    case QuestTypeValue::Advent: return BgOf(MasterAdventStoryAccessor::GetAdventEpisode(episode));
    // The raid row keeps its background in a column with another name, so BgOf does not fit here.
    case QuestTypeValue::Raid: {
      auto raid = RaidEventMasterRepository::GetRaidEvent(episode);
      return raid ? raid->raid_backgraund : 0;
    }
    default:
      // An unknown type is logged and still gets a usable id, while a known type with a missing
      // episode gives 0 without a log line.
      Zel::Common::DebugLog::LogError("InGameResourceListBuilder.GetStageId: no stage for quest type " +
                                      std::to_string(stageData.QuestType));
      return kFallbackStageId;
  }
}

// Unlike GetStageId, the tutorial case still reads the master: EpisodeId is looked up in the
// tutorial episode table, where episode 1 may mean something else than in the main story.
int32_t InGameResourceListBuilder::GetEnemyManageId(const InGameQuestStageData& stageData) {
  const int32_t episode = stageData.EpisodeId;
  if (stageData.IsTutorial) return ManageOf(MasterTutorialEpisodeRepository::GetTutorialEpisode(episode));
  switch (stageData.QuestType) {
    case QuestTypeValue::Main: return ManageOf(MainStoryMasterRepository::GetMainEpisode(episode));
    case QuestTypeValue::Character: return ManageOf(CharacterEpisodeMasterCache::GetMasterCharacterEpisode(episode));
    case QuestTypeValue::Daily:
    case QuestTypeValue::Time:
    case QuestTypeValue::Guerrilla: return ManageOf(RotationEventMasterRepository::GetRotationEventEpisode(episode));
    case QuestTypeValue::Marathon: return ManageOf(LimitedEventMasterRepository::GetLimitedEventEpisode(episode));
    case QuestTypeValue::KeyRelease: return ManageOf(KeyStoryMasterRepository::GetKeyEpisode(episode));
    case QuestTypeValue::Advent: return ManageOf(MasterAdventStoryAccessor::GetAdventEpisode(episode));
    // Raid lands here too. GetAllUnitResourceList handles raids before calling this, so a raid in
    // this log line comes from another call.
    default:
      Zel::Common::DebugLog::LogError("InGameResourceListBuilder.GetEnemyManageId: no enemy manage for quest type " +
                                      std::to_string(stageData.QuestType));
      return -1;
  }
}

}  // namespace Ludra
