/*
 * Builds small test assets as JSON text (models, motion clips, timelines, effects, stages, a
 * shadow) and serves them through a fixture resource backend. The constructor comes first: it
 * hooks the backend into the resource manager and writes the key file that packing needs. The
 * asset publishers then funnel through PublishFolder, which runs the external bundle tool and
 * hands the packed bytes to the backend under the asset key. Keys come from the client's own path
 * and effect-name helpers, so published assets sit where client code that uses those helpers
 * looks. InstallMaster is separate and writes database rows rather than bundles.
 */
#include "client/characters3d/character/testing/character3d_fixture.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "client/characters3d/character/character3d_base_presenter.h"
#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/resource_path_utility.h"

namespace Ludra::character3d_testing {

namespace fs = std::filesystem;
using Zel::ResourceControl::testing::Bytes;
using Zel::ResourceControl::testing::FixtureLogic;
using Zel::ResourceControl::testing::MakePng;
using Zel::ResourceControl::testing::ReadAll;
using Zel::ResourceControl::testing::WriteAll;

namespace {

// Six significant digits hide float noise: 0.35f widens to about 0.3499999940 but prints as 0.35.
// Trailing zeros are dropped too, so 1.0f gives 1, which is still a valid JSON number.
std::string F(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
  return buf;
}

// A key without a slash comes back whole: rfind then gives npos, and npos + 1 wraps round to 0.
std::string LastPart(const std::string& key) { return key.substr(key.rfind('/') + 1); }

std::string Renderer(const std::string& node, const std::string& material, float zMin, float zMax) {
  // Bounds are stored as a centre and half-sizes, so the z range is converted. The default -0.15
  // to 0.35 gives centre 0.1 and half-size 0.25.
  const float cz = (zMin + zMax) / 2, ez = (zMax - zMin) / 2;
  return R"({"name":")" + node + R"(","components":[{"type":"SkinnedMeshRenderer","fields":{"mesh":")" + node +
         R"(","localBounds":{"center":{"x":0,"y":1,"z":)" + F(cz) + R"(},"extents":{"x":0.3,"y":1,"z":)" + F(ez) +
         R"(}},"materials":[{"name":")" + material + R"(","shader":"Ludra/Character/Outline"}]}}]})";
}

// The model: the skeleton under "bone_root", the meshes under "geo" (its own animator drives
// the shader parameter clips).
std::string ModelTemplate(const FixtureModel& s) {
  // Only the body is a shaded renderer (its name carries the marker).
  std::string geo = Renderer("body_mesh", "mt_body", s.zMin, s.zMax) + "," + Renderer("face", "mt_face", s.zMin, s.zMax);
  // The leading comma is correct without a check because geo already holds the body and face
  // entries.
  if (s.withEyebrow) geo += "," + Renderer("eyebrow", "mt_eyebrow", s.zMin, s.zMax);
  geo +=
      R"(,{"name":"weapon","components":[{"type":"MeshRenderer","fields":{"mesh":"sword","materials":[{"name":"mt_weapon","shader":"Ludra/Character/Outline"}]}}]})";
  // Only the Animator on the root is optional; the one on the geo node is written in both cases.
  std::string rootComponents = s.withAnimator ? R"([{"type":"Animator"}])" : "[]";
  // Bone positions are relative to their parent, so heights add up along the chain: spine 1, neck
  // 0.4 and head 0.2 put the head at 1.6, and EFF_Head at 1.7. Changing one offset moves
  // everything below it in the tree.
  return R"({"format":"ludra-template","version":1,"root":{"name":"un_)" + std::to_string(s.modelId) + R"(","components":)" +
         rootComponents + R"(,"children":[
    {"name":"bone_root","children":[
      {"name":"foot_c","position":{"x":0,"y":0,"z":0}},
      {"name":"spine_01","position":{"x":0,"y":1,"z":0},"children":[
        {"name":"neck","position":{"x":0,"y":0.4,"z":0},"children":[{"name":"head","position":{"x":0,"y":0.2,"z":0},"children":[{"name":"EFF_Head","position":{"x":0,"y":0.1,"z":0}}]}]},
        {"name":"weapon_r","position":{"x":0.4,"y":0,"z":0}},{"name":"weapon_l","position":{"x":-0.4,"y":0,"z":0}},
        {"name":"magic_point"},{"name":"ui_gauge","position":{"x":0,"y":1,"z":0}},{"name":"bless_point"},
        {"name":"emission_point_0"},{"name":"emission_point_9","active":false}]},
      {"name":"fixed_point","position":{"x":0,"y":0.5,"z":0}},
      {"name":"rot_control"},{"name":"rot_control_helper"}]},
    {"name":"geo","components":[{"type":"Animator"}],"children":[)" +
         geo + "]}]}}";
}

// The single curve moves bone_root along x from 0 at the start to 1 at the clip's end, so the
// bone's x position shows how far a clip has played.
std::string Clip(const std::string& name, float length) {
  return R"({"name":")" + name + R"(","length":)" + F(length) +
         R"(,"curves":[{"path":"bone_root","property":"localPosition.x","keys":[{"time":0,"value":0},{"time":)" + F(length) +
         R"(,"value":1}]}]})";
}

// The type, id and variation written here are the same three values KeyOf turns into an asset key,
// which is how a timeline clip and its published effect come to match.
std::string EffectClip(int32_t type, int32_t id, int32_t variation, double start) {
  return R"({"start":)" + std::to_string(start) +
         R"(,"duration":0.5,"asset":{"type":"Character3dMotionEffectPlayableClip","EffectType":)" + std::to_string(type) +
         R"(,"EffectId":)" + std::to_string(id) + R"(,"VariationId":)" + std::to_string(variation) + "}}";
}

// One effect's identity, shared by the timelines, the published templates and the FixtureEffects
// keys. Changing a constant below therefore changes all three together.
struct EffectId {
  EffectType type;
  int32_t id, variation;
};
constexpr EffectId kWin{EffectType::Win, 10010101, 1};
constexpr EffectId kTap{EffectType::MypageTap, 10010101, 2};
constexpr EffectId kHomeIdle{EffectType::HomeIdle, 10010101, 3};
constexpr EffectId kDeath{EffectType::Other, 300, 1};
constexpr EffectId kShared{EffectType::Normal, 55, 0};
constexpr EffectId kSkill{EffectType::Skill, 12, 3};

std::string KeyOf(const EffectId& e) { return Character3dEffectNameTable::GetEffectAssetKey(e.type, e.id, e.variation); }

// Builds a timeline with one group holding the effect clips, followed by plain activation tracks.
// An empty effects list still writes the motion effect track, just with no clips.
std::string Timeline(const std::string& name, double duration, const std::vector<EffectId>& effects, bool withMutedTracks) {
  std::string clips;
  double start = 0;
  for (const auto& e : effects) {
    if (!clips.empty()) clips += ",";
    clips += EffectClip(static_cast<int32_t>(e.type), e.id, e.variation, start);
    // Starts are staggered by 0.1 s while each clip lasts 0.5 s, so two effects overlap: the first
    // runs from 0 to 0.5 and the second from 0.1 to 0.6.
    start += 0.1;
  }
  std::string tracks =
      R"({"type":"GroupTrack","name":"Character","children":[{"type":"Character3dMotionEffectPlayableTrack","name":"MotionEffect","clips":[)" +
      clips + "]}]}";
  // This text is a printf format whose only conversion is the track name, so any percent sign
  // added to it must be doubled.
  const char* activation =
      R"(,{"type":"ActivationTrack","name":"%s","clips":[{"start":0,"duration":0.2,"asset":{"type":"ActivationPlayableAsset"}}]})";
  for (const char* n : {"SharderParamClip", "ShadowCast", "Effect", "Se Timeline Playable Track", "Other"}) {
    // The track named Other is written for every timeline; the four before it appear only when
    // withMutedTracks is set.
    if (!withMutedTracks && std::string(n) != "Other") continue;
    char buf[512];
    std::snprintf(buf, sizeof buf, activation, n);
    tracks += buf;
  }
  return R"({"format":"ludra-timeline","version":1,"name":")" + name + R"(","durationMode":1,"duration":)" +
         std::to_string(duration) + R"(,"tracks":[)" + tracks + "]}";
}

}  // namespace

std::string FixtureEffects::Win() { return KeyOf(kWin); }
std::string FixtureEffects::Tap() { return KeyOf(kTap); }
std::string FixtureEffects::HomeIdle() { return KeyOf(kHomeIdle); }
std::string FixtureEffects::Death() { return KeyOf(kDeath); }
std::string FixtureEffects::Shared() { return KeyOf(kShared); }
std::string FixtureEffects::Skill() { return KeyOf(kSkill); }

Character3dFixture::Character3dFixture(const std::string& root) : root_(root + "/character3d") {
  logic = std::make_shared<FixtureLogic>(root_ + "/res");
  logic->fetchFrames = 1;
  Zel::ResourceControl::Zel_ResourceManager::Instance()->Initialize(logic);
  keyFile_ = root_ + "/bundle.key";
  // PublishFolder passes this file to the bundle tool, so it has to exist before anything is
  // published.
  WriteAll(keyFile_, Bytes(Zel::ResourceControl::testing::TestBundleKey()));
  InstallCharacters3d();
}

Character3dFixture::~Character3dFixture() = default;

// Advancing counter_ here gives each bundle its own output file and also moves PublishFile and
// PublishTexture on to a new content folder. The first call packs content/0 into out/0.bundle, the
// next content/1 into out/1.bundle.
void Character3dFixture::PublishFolder(const std::string& key, const std::string& folder) {
  const std::string out = root_ + "/out/" + std::to_string(counter_++) + ".bundle";
  fs::create_directories(fs::path(out).parent_path());
  const std::string command = std::string(LUDRA_BUNDLE_TOOL) + " " + folder + " " + out + " --key-file " + keyFile_;
  // Throwing here leaves the key unpublished, so a packing failure stops the test at its cause
  // instead of showing up later as a missing asset.
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ludra-bundle failed: " + command);
  logic->Publish(key, ReadAll(out));
}

void Character3dFixture::PublishFile(const std::string& key, const std::string& fileName, const std::vector<uint8_t>& bytes) {
  // The counter is read but not advanced, since PublishFolder does that. Each folder thus holds
  // just this one file, and the bundle picks up nothing from earlier assets.
  const std::string folder = root_ + "/content/" + std::to_string(counter_);
  WriteAll(folder + "/" + fileName, bytes);
  PublishFolder(key, folder);
}

// Textures load as sprite containers (the texture loads of the resource layer take one).
void Character3dFixture::PublishTexture(const std::string& key) {
  const std::string folder = root_ + "/content/" + std::to_string(counter_);
  const std::string file = LastPart(key) + ".png";
  WriteAll(folder + "/" + file, MakePng(4, 4));
  // The bundle.json beside the image declares its asset type; its file entry must match the PNG's
  // name exactly.
  WriteAll(folder + "/bundle.json", Bytes(R"({"assets":[{"file":")" + file + R"(","asset":{"type":"sprite_container"}}]})"));
  PublishFolder(key, folder);
}

void Character3dFixture::PublishModel(const FixtureModel& s) {
  const std::string prefab = ResourcePathUtility::Get3dUnitPrefabPath(s.modelId);
  PublishFile(prefab, LastPart(prefab) + ".template", Bytes(ModelTemplate(s)));

  // The motion asset: one clip list, each clip named "unit_mot_<character model id>_<motion id>".
  const std::string six = std::to_string(s.modelId / 100);
  // Clip names use the model id without its last two digits: 10010101 / 100 is 100101, so motion
  // 1012 becomes unit_mot_100101_1012.
  std::string clips;
  for (const auto& [id, length] : s.motions) {
    if (!clips.empty()) clips += ",";
    clips += Clip("unit_mot_" + six + "_" + std::to_string(id), length);
  }
  const std::string motionKey = ResourcePathUtility::Get3dUnitModelPath(s.modelId);
  PublishFile(motionKey, LastPart(motionKey) + ".anim", Bytes("[" + clips + "]"));

  // The three sets are independent, and a number left out has no asset under its key. With the
  // defaults, face 2 has a texture but no eyebrow mask.
  for (int32_t f : s.faces) PublishTexture(ResourcePathUtility::Get3dUnitFaceTexturePath(s.modelId, f));
  for (int32_t f : s.masks) PublishTexture(ResourcePathUtility::Get3dUnitEyebrowMaskTexturePath(s.modelId, f));
  for (int32_t n : s.brows) PublishTexture(ResourcePathUtility::Get3dUnitEyebrowTexturePath(s.modelId, n));
}

// Win, tap and home idle are keyed by the model id, the other three by the death type. The effect
// ids are fixed constants, so timelines for another model still name the same effects, and
// PublishEffects needs to run only once.
void Character3dFixture::PublishTimelines(int32_t modelId, int32_t deathType, double duration) {
  const int32_t six = modelId / 100;
  auto publish = [&](const std::string& key, const std::string& name, const std::vector<EffectId>& effects, bool muted) {
    PublishFile(key, LastPart(key) + ".playable", Bytes(Timeline(name, duration, effects, muted)));
  };
  publish(ResourcePathUtility::GetCharacterWinMotionPlayableAssetPath(modelId), "win_time_" + std::to_string(six),
          {kWin, kShared}, false);
  publish(ResourcePathUtility::GetCharacterTapMotionPlayableAssetPath(modelId), "tap_time_" + std::to_string(six), {kTap}, false);
  publish(ResourcePathUtility::GetCharacterHomeIdleMotionPlayableAssetPath(modelId), "homeidle_time_" + std::to_string(six),
          {kHomeIdle}, false);
  publish(ResourcePathUtility::GetCharacterDeathMotionPlayableAssetPath(deathType), "death_time_" + std::to_string(deathType),
          {kDeath, kShared}, false);
  publish(ResourcePathUtility::GetCharacterAwokeMotionPlayableAssetPath(deathType), "awoke_time_" + std::to_string(deathType), {},
          false);
  // The only timeline with the four extra activation tracks, and it has no effects, so it
  // exercises those tracks alone.
  publish(ResourcePathUtility::GetCharacterWorldRaidTurnOverMotionPlayableAssetPath(deathType),
          "raid_turnover_time_" + std::to_string(deathType), {}, true);
}

void Character3dFixture::PublishEffects() {
  // This list has to cover every effect the timelines name, or a timeline would point at a key
  // with nothing behind it. kSkill is in no timeline and is published for direct use.
  for (const EffectId& e : {kWin, kTap, kHomeIdle, kDeath, kShared, kSkill}) {
    const std::string key = KeyOf(e);
    const std::string doc = R"({"format":"ludra-template","version":1,"root":{"name":")" + LastPart(key) +
                            R"(","components":[{"type":"EffectController","fields":{"_duration":5,"_isLoop":true}}]}})";
    PublishFile(key, LastPart(key) + ".template", Bytes(doc));
  }
}

void Character3dFixture::PublishStage(int32_t stageId, bool withEffect) {
  std::vector<std::string> keys{ResourcePathUtility::Get3dIngameStagePrefabPath(stageId)};
  if (withEffect) keys.push_back(ResourcePathUtility::Get3dIngameStageEffectPrefabPath(stageId));
  // Stage and stage effect share one document shape and differ only in key and root name.
  for (const std::string& key : keys) {
    const std::string doc =
        R"({"format":"ludra-template","version":1,"root":{"name":")" + LastPart(key) + R"(","children":[{"name":"ground"}]}})";
    PublishFile(key, LastPart(key) + ".template", Bytes(doc));
  }
}

void Character3dFixture::PublishCircleShadow(float tintAlpha) {
  const std::string key = ResourcePathUtility::GetCircleShadowPrefabPath();
  const std::string doc =
      R"({"format":"ludra-template","version":1,"root":{"name":"circle_shadow","scale":{"x":2,"y":1,"z":2},"components":[{"type":"MeshRenderer","fields":{"mesh":"quad","materials":[{"name":"mt_shadow","colors":{"_TintColor":{"r":1,"g":1,"b":1,"a":)" +
      F(tintAlpha) + R"(}}}]}}]}})";
  PublishFile(key, LastPart(key) + ".template", Bytes(doc));
}

void Character3dFixture::InstallMaster() {
  MasterDataEnvironment::Reset();
  // Path and cipher key come from the client's own database classes, so the file is written where
  // and how the client reads it.
  mdbuild::WriteMasterFile(Tables(), MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
}

std::vector<mdbuild::MasterTable> Character3dFixture::Tables() {
  using master_testing::TableOf;
  // Values are given as text, column by column. Motion 6010 has two rows, faces 3 and 4, so a
  // motion id is not unique here; clip 2032 of the default model has no row at all.
  return {TableOf<MasterCharacter>({{{"character_id", "1001"}, {"name", "Ria"}, {"is_friendship", "1"}, {"death_type", "3"}},
                                    {{"character_id", "1002"}, {"name", "Gald"}, {"is_friendship", "0"}, {"death_type", "4"}}}),
          TableOf<MasterMotion>({{{"motion_id", "3010"}, {"face_id", "2"}},
                                 {{"motion_id", "6010"}, {"face_id", "3"}},
                                 {{"motion_id", "6010"}, {"face_id", "4"}},
                                 {{"motion_id", "1012"}, {"face_id", "0"}}})};
}

}  // namespace Ludra::character3d_testing
