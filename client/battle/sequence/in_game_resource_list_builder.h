#pragma once
// The assets one battle needs, gathered before it starts so the download manager can fetch them:
// a first list worked out at once from the stage data (both sides' units, the effects every
// battle uses, drops, hit effects, cut-in particles, the stage and the music) and a second one
// made by loading each timeline of the first and listing what the timeline itself refers to.
// Every key comes from `ResourcePathUtility`, the effect constants of the 3D characters and the
// sound naming, so what is downloaded is what later loads.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/battle/rules/battle_info.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace engine {
class GameObject;
class TimelineAsset;
}  // namespace engine

namespace Ludra {

class LudraSkillModelBase;

class InGameResourceListBuilder {
 public:
  // ---- the first list ----
  // Distinct, and only keys the server lists.
  static std::vector<std::string> GetFirstDownloadResourceList(const InGameQuestStageData& stageData);
  // Both sides' units (co-op room parties, the tutorial's units or the party slots; the raid
  // boss of the stage's rank or every enemy of the stage's manage rows, a draw marker standing for
  // each enemy of the wave's draw table), distinct.
  static std::vector<std::string> GetAllUnitResourceList(const InGameQuestStageData& stageData);
  // One unit by master unit id (`isPlayer`) or enemy id; duplicates kept.
  static std::vector<std::string> GetUnitResourceList(int32_t id, bool isPlayer);
  // The effects every battle uses; duplicates kept.
  static std::vector<std::string> GetUnitEffectResourceList();
  // Each skill with a direction: its timeline, then its timeline sounds.
  static std::vector<std::string> GetSkillPlayableAssetPathList(const std::vector<std::shared_ptr<LudraSkillModelBase>>& skills,
                                                                bool isPlayer);
  // Units shown inside a timeline: model, template and face textures of each variation.
  static std::vector<std::string> GetDynamicUnitResourceList(const std::vector<int32_t>& variationIdList);
  // Backgrounds shown inside a timeline (background id to whether its stage effect comes too, in
  // the order the timeline names them).
  static std::vector<std::string> GetAllDynamicBackgroundResourceList(
      const std::vector<std::pair<int32_t, bool>>& dynamicBackgroundDic);

  // ---- the second list ----
  // Loads the first list's timelines one at a time (bound to `gameObject`) and hands `callback`
  // what they refer to, distinct and on the server. A failed load adds nothing and still counts.
  // Disposed before its end, it calls nothing back.
  static engine::Steps GetSecondDownloadResourceListEnumerator(InGameQuestStageData stageData, engine::GameObject* gameObject,
                                                               std::function<void(std::vector<std::string>)> callback);
  // What one loaded timeline refers to, in the second list's order: effects, the other assets its
  // clips name, escape sounds, motion effects, dynamic units and dynamic backgrounds. The battle
  // presentation, which knows the direction tracks, gives it (`PlayableResourceListSource`);
  // without it only what any timeline names is read: its referenced assets (effects first), motion
  // effects and dynamic units.
  static std::vector<std::string> GetPlayableResourceList(const engine::TimelineAsset& playable);
  using PlayableResourceList = std::function<std::vector<std::string>(const engine::TimelineAsset&)>;
  static engine::Hook<PlayableResourceList>& PlayableResourceListSource();

  // ---- stage and enemies ----
  // The tutorial's own background model; else that of the quest's episode by quest type (main
  // story, character, rotation events, limited event, key story, advent), the raid event's
  // background for a raid. Any other quest type logs an error and gives `kFallbackStageId`; an
  // episode missing from the master gives 0.
  static int32_t GetStageId(const InGameQuestStageData& stageData);
  static constexpr int32_t kFallbackStageId = 20010101;
  // The tutorial episode's enemy manage id, else the episode's by quest type; -1 (logged) for a
  // raid or any other type: raid enemies come from the raid event.
  static int32_t GetEnemyManageId(const InGameQuestStageData& stageData);

  // An enemy slot holding this id stands for an enemy drawn from the wave's draw table.
  static constexpr int32_t kEnemyDrawMarker = 999999999;
  // Stage 101 is listed beside every stage's own.
  static constexpr int32_t kCommonStageId = 101;
  // The weapon resources of a weapon genre other than 1, two per side (the genre id fills {0}).
  static constexpr const char* PlayerWeaponModelFormat = "3d/weapon/player/model/wpn_pl_{0}";
  static constexpr const char* PlayerWeaponPrefabFormat = "3d/weapon/player/prefab/wpn_pl_pre_{0}";
  static constexpr const char* EnemyWeaponModelFormat = "3d/weapon/enemy/model/wpn_en_{0}";
  static constexpr const char* EnemyWeaponPrefabFormat = "3d/weapon/enemy/prefab/wpn_en_pre_{0}";
  // The attack timeline numbers whose hit effects are fetched for every battle, in declaration
  // order (`Default` 0 and `None` 1 have none); each gives the normal then the critical hit key.
  static const std::vector<int32_t>& AttackTimeLineValues();

  // Whether the server lists a key: the resource manager answers while this is unset (tests set it).
  static engine::Hook<bool(const std::string&)>& IsOnServerSource();
  // The timeline load: `ResourceLoadUtility::LoadPlayableAsset` while this is unset. It
  // answers once, with null when the load failed.
  using PlayableLoad = std::function<void(const std::string& key, engine::GameObject* gameObject,
                                          std::function<void(std::shared_ptr<engine::TimelineAsset>)> done)>;
  static engine::Hook<PlayableLoad>& PlayableLoaderSource();
};

}  // namespace Ludra
