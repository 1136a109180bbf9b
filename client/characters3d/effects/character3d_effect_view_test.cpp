// A character's effects over the resource layer and the pool: keys, keyed and hit effects at
// attach points, locked effects following their attach point, charge effects, built-in particles.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/characters3d/effects/character3d_effect_view.h"
#include "client/characters3d/testing/effect_test_fixture.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/component_describer.h"

namespace Ludra {
namespace {

using effects_testing::EffectCharacter;
using effects_testing::EffectDocument;
using effects_testing::EffectWorld;
using Kind = SkillEnum::ElementChargeKind;

// ---- keys and tables --------------------------------------------------------------------------

TEST(Character3dEffectKeys, EachTypeHasItsFixedFormatAndThePathMembersAgree) {
  using R = ResourcePathUtility;
  // Each row is checked three ways: through the name table, through the path utility and through
  // the resource path table, so the three cannot drift apart unnoticed. Most types pad the id to
  // four digits (3 gives 0003), while tap, win and home idle pad it to eight (100101 gives
  // 00100101). The variation takes two digits throughout.
  struct Case {
    EffectType type;
    int32_t id, variation;
    const char* key;
    std::string path;  // what the battle lists download
  } cases[] = {
      {EffectType::Other, 3, 0, "3d/effect/other/prefab/eff_other_pre_0003_00", R::Get3dOtherEffectPath(3, 0)},
      {EffectType::Normal, 302, 31, "3d/effect/normal/prefab/eff_normal_pre_0302_31", R::Get3dNormalEffectPath(302, 31)},
      {EffectType::Skill, 12, 3, "3d/effect/skill/prefab/eff_skill_pre_0012_03", R::Get3dSkillEffectPath(12, 3)},
      {EffectType::Overdrive, 5, 1, "3d/effect/overdrive/prefab/eff_od_pre_0005_01", R::Get3dOverdriveEffectPath(5, 1)},
      {EffectType::MypageTap, 100101, 2, "3d/effect/mypage_tap/prefab/eff_tap_pre_00100101_02",
       R::Get3dMypageTapEffectPath(100101, 2)},
      {EffectType::Win, 10010101, 0, "3d/effect/win/prefab/eff_win_pre_10010101_00", R::Get3dWinEffectPath(10010101, 0)},
      {EffectType::HomeIdle, 100101, 1, "3d/effect/mypage_homeidle/prefab/eff_homeidle_pre_00100101_01",
       R::Get3dHomeIdleEffectPath(100101, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Character3dEffectNameTable::GetEffectAssetKey(c.type, c.id, c.variation), c.key);
    EXPECT_EQ(c.path, c.key);
    EXPECT_EQ(EffectResourcePathTable::GetEffectResourcePath(Character3dEffectKey(c.id, c.variation, c.type)), c.key);
  }
  // The common effects share the padding of four and two digits but end in "mod" where the typed
  // keys have "pre". Hit effects carry no variation and pad their number to three digits, so 7
  // becomes 007.
  EXPECT_EQ(Character3dEffectConst::Format(Character3dEffectConst::CommonEffectName, 7, 12),
            "3d/effect/common/prefab/eff_common_mod_0007_12");
  EXPECT_EQ(R::Get3dCommonEffectPath(7, 12), "3d/effect/common/prefab/eff_common_mod_0007_12");
  EXPECT_EQ(Character3dEffectConst::FormatHit(Character3dEffectConst::CriticalHitEffectName, 7),
            "3d/effect/hit/prefab/eff_cri_hit_pre_007");
  EXPECT_EQ(Character3dEffectConst::FormatHit(Character3dEffectConst::HitEffectName, 12),
            "3d/effect/hit/prefab/eff_nor_hit_pre_012");
}

TEST(Character3dEffectChargeTables, LookupsFollowTheTablesAndMissAnythingElse) {
  using EP = EmissionPoint;
  using T = Character3dChargeEffectTable;
  using P = std::optional<EffectIdAndVariation>;
  // A row with nullopt expects a miss: a point the kind does not use (Flame at the body), a level
  // outside the table (Blitz 0 and 4) or a kind without looping effects (Ice). For Flame, levels 1
  // and 3 share one pair, while Blitz changes with both level and point.
  struct Loop {
    Kind kind;
    int32_t level;
    EP point;
    P pair;
  } loops[] = {
      {Kind::Flame, 1, EP::Foot, EffectIdAndVariation{464, 1}},
      {Kind::Flame, 3, EP::Foot, EffectIdAndVariation{464, 1}},
      {Kind::Flame, 2, EP::Body, std::nullopt},
      {Kind::Blitz, 1, EP::Body, EffectIdAndVariation{407, 2}},
      {Kind::Blitz, 2, EP::Body, EffectIdAndVariation{407, 6}},
      {Kind::Blitz, 2, EP::Foot, EffectIdAndVariation{407, 7}},
      {Kind::Blitz, 3, EP::Foot, EffectIdAndVariation{407, 11}},
      {Kind::Blitz, 4, EP::Body, std::nullopt},
      {Kind::Blitz, 0, EP::Body, std::nullopt},
      {Kind::Ice, 1, EP::Foot, std::nullopt},
  };
  // The streamed kind, level and point name the failing row, since the comparison alone would show
  // just the two pairs.
  for (const Loop& c : loops)
    EXPECT_EQ(T::GetRoopChargeEffectIdAndvariation(c.kind, c.level, c.point), c.pair)
        << static_cast<int>(c.kind) << "/" << c.level << "/" << EmissionPointName(c.point);
  // The countered lookup takes no attach point. Blitz steps through the variations by level, 12 at
  // level 1 and 14 at level 3, and level 0 is a miss here as well.
  struct Countered {
    Kind kind;
    int32_t level;
    P pair;
  } countered[] = {{Kind::Flame, 2, EffectIdAndVariation{464, 3}},
                   {Kind::Blitz, 1, EffectIdAndVariation{407, 12}},
                   {Kind::Blitz, 3, EffectIdAndVariation{407, 14}},
                   {Kind::Blitz, 0, std::nullopt},
                   {Kind::Wind, 1, std::nullopt}};
  for (const Countered& c : countered) EXPECT_EQ(T::GetChargeCounteredEffec(c.kind, c.level), c.pair);
  // The timeline map is a table of its own with different variations: Flame level 1 at the foot is
  // 0 here and 1 in the looping table. The at() calls throw on a missing entry, which fails the
  // test instead of adding an empty one.
  EXPECT_EQ(T::TimelineChargeEffectMap().at(Kind::Blitz).at(3).at(EP::Body), (EffectIdAndVariation{407, 8}));
  EXPECT_EQ(T::TimelineChargeEffectMap().at(Kind::Flame).at(1).at(EP::Foot), (EffectIdAndVariation{464, 0}));
  EXPECT_TRUE(T::ChargeCounteredEffectOption().IsRotateLock);
  EXPECT_EQ(T::ChargeCounteredEffectOption().EffectScaleOffset, engine::Vector3::one());
}

// ---- playing on a character ---------------------------------------------------------------------

std::string SkillKey(int32_t id, int32_t v) { return Character3dEffectNameTable::GetEffectAssetKey(EffectType::Skill, id, v); }

// The parameter is the frame rate, and the world steps by its inverse. The 1.0 matters: with an
// integer 1 the division would give 0 for both rates.
class Character3dEffectPlay : public ::testing::TestWithParam<int> {
 protected:
  Character3dEffectPlay() : w(1.0 / GetParam()) {}
  // As a fixture member the world outlives the EffectCharacter that a test body creates as a
  // local.
  EffectWorld w;
};

// A keyed effect at an attach point: listed with its offsets, its shader controller's spawner and
// the parts' layer; its controller plays with life deletion and keeps the source's world scale ×
// the scale offset; the option's callback gets the status; the life end destroys it and it stays
// listed.
TEST_P(Character3dEffectPlay, EmissionEffectIsListedOffsetAndPlayed) {
  const std::string key = SkillKey(12, 3);
  // The asset's own shader controller says Field; the option's spawner replaces it.
  w.Publish(key, EffectDocument("spark", 0.51f, false, 2, true, static_cast<int>(Spawner::Field)));
  EffectCharacter c;
  Character3dEffectSetting::EffectOption option = Character3dEffectSetting::EffectOption::CreateDefault();
  option.EffectPositionOffset = {0, 0.5f, 0};
  option.EffectScaleOffset = {1, 2, 3};
  option.Spawner = Spawner::Enemy;
  option.ParticleSystemSimulationSpace = ParticleSystemSimulationSpace::World;
  // Both are captured by reference and filled in a later frame, so they have to stay in scope
  // while the world is ticked.
  PlayingEffectStatusPtr got;
  int calls = 0;
  option.Callback = [&](PlayingEffectStatusPtr s) {
    got = s;
    ++calls;
  };
  c.presenter->PlayEmissionEffect(EffectType::Skill, 12, 3, EmissionPoint::Body, option);
  // The asset has to load first, so the world is run until the callback comes. ASSERT stops the
  // test here on a timeout, before got is dereferenced below.
  ASSERT_TRUE(w.Until([&] { return calls > 0; }));
  ASSERT_EQ(c.view->PlayingEffectStatusList().size(), 1u);
  EXPECT_EQ(got, c.view->PlayingEffectStatusList()[0]);
  engine::GameObject* fx = got->EffectObj.get();
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->transform()->parent(), c.body);
  EXPECT_EQ(fx->layer(), EffectCharacter::kLayer);
  // The layer has to reach the children too, not just the effect's root object.
  EXPECT_EQ(fx->transform()->GetChild(0)->gameObject()->layer(), EffectCharacter::kLayer);
  // The 1.5 is the body point's height of 1 plus the position offset of 0.5.
  EXPECT_NEAR((fx->transform()->position() - engine::Vector3(0, 1.5f, 0)).magnitude(), 0, 1e-5f);
  EXPECT_EQ(fx->transform()->localScale(), engine::Vector3(2, 4, 6)) << "the asset's scale × the offset";
  ASSERT_TRUE(got->EffectController);
  EXPECT_TRUE(got->EffectController->IsLifeDelete());
  // The default scale already contains the option's offset: the asset's 2 times (1, 2, 3) gives
  // (2, 4, 6).
  EXPECT_EQ(got->EffectController->DefaultScale(), engine::Vector3(2, 4, 6));
  EXPECT_EQ(got->EffectController->_particleSystem->main.simulationSpace, engine::ParticleSystemSimulationSpace::World);
  ASSERT_EQ(c.view->EffectShaderControllers().size(), 1u);
  EXPECT_EQ(c.view->EffectShaderControllers()[0]->Spawner, Spawner::Enemy);
  EXPECT_EQ(c.view->EffectShaderControllers()[0]->ParticleSystemRenders().size(), 1u);
  EXPECT_EQ(engine::DescribeComponent(*c.view), "Character3dEffectView(effects=1 charge=None/0 builtIn=2)");

  // The life of 0.51 s spans 15.3 frames at 30 fps and 30.6 at 60 fps, so it has run out after 16
  // and 31 ticks. The extra hundredth keeps the end off an exact frame boundary.
  const int lifeFrames = GetParam() == 30 ? 16 : 31;
  w.Ticks(lifeFrames);
  // EffectObj turns false once its object is destroyed, although the status itself is still held
  // here and in the list. The description counts live objects, so it says effects=0 while the list
  // still has one entry.
  EXPECT_FALSE(got->EffectObj) << "its life end destroyed it";
  EXPECT_EQ(c.view->PlayingEffectStatusList().size(), 1u) << "still listed";
  EXPECT_EQ(engine::DescribeComponent(*c.view), "Character3dEffectView(effects=0 charge=None/0 builtIn=2)");
  w.Ticks(2);  // the listed entry without an object is passed over
  c.view->DeleteAllEffect();
  EXPECT_TRUE(c.view->PlayingEffectStatusList().empty());
}

// A locked effect follows its attach point's position every frame but keeps its first world
// rotation; an unlocked one turns with it.
TEST_P(Character3dEffectPlay, LockedEffectFollowsItsAttachPointButKeepsItsRotation) {
  const std::string key = SkillKey(12, 3);
  // A life of 60 s outlasts the one second of frames run below, so neither effect can end during
  // the comparison.
  w.Publish(key, EffectDocument("spark", 60, true));
  EffectCharacter c;
  std::vector<PlayingEffectStatusPtr> got;
  // Both effects come from the same asset and differ only in the lock. The checks below read
  // got[0] as the locked one and got[1] as the free one, so they depend on the callbacks coming in
  // the order of the calls.
  for (bool lock : {true, false}) {
    Character3dEffectSetting::EffectOption option = Character3dEffectSetting::EffectOption::CreateDefault();
    option.IsRotateLock = lock;
    option.EffectPositionOffset = {0, 0.25f, 0};
    option.EffectRotateOffset = {0, 10, 0};
    option.Callback = [&](PlayingEffectStatusPtr s) { got.push_back(s); };
    c.presenter->PlayEmissionEffect(EffectType::Skill, 12, 3, EmissionPoint::Head, option);
  }
  ASSERT_TRUE(w.Until([&] { return got.size() == 2; }));
  const engine::Quaternion first = got[0]->EffectObj->transform()->rotation();
  // The root has not turned yet, so the starting yaw is just the rotate offset of 10 degrees.
  EXPECT_NEAR(first.eulerAngles().y, 10, 1e-3f);
  // The loop covers one second at either rate. The root turns 3 degrees a frame, ending at 90
  // degrees after 30 frames or 180 after 60, far beyond the tolerance if the lock let any of it
  // through.
  for (int frame = 1; frame <= GetParam(); ++frame) {
    c.root->SetPosition({0.1f * frame, 0, 0});
    c.root->SetEulerAngles({0, 3.0f * frame, 0});
    // The root is moved before the tick and the effect read after it, because the lock does its
    // work during the frame.
    w.Tick();
    engine::Transform* locked = got[0]->EffectObj->transform();
    // The offset lies along the axis the root turns about, so the turning does not change the
    // expected point.
    engine::Vector3 expected = c.head->position() + engine::Vector3(0, 0.25f, 0);
    ASSERT_NEAR((locked->position() - expected).magnitude(), 0, 1e-4f) << "frame " << frame;
    // The lock puts back the rotation of the moment it was listed, then adds the rotate offset.
    ASSERT_NEAR(engine::Quaternion::Angle(locked->rotation(), first), 0, 0.05f) << "frame " << frame;
  }
  engine::Transform* free = got[1]->EffectObj->transform();
  // The free effect has the bone's rotation with the offset applied on top in the bone's own
  // space: 90 + 10 = 100 degrees of yaw at the end of the 30 fps run.
  EXPECT_NEAR(engine::Quaternion::Angle(free->rotation(), c.head->rotation() * engine::Quaternion::Euler(0, 10, 0)), 0, 0.05f);
}

// The name generator labels the runs 30fps and 60fps in place of an index. GoogleTest needs these
// labels to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fps, Character3dEffectPlay, ::testing::Values(30, 60),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "fps"; });

class Character3dEffectViewTest : public ::testing::Test {
 protected:
  EffectWorld w;
};

// A locked effect without offsets sits at its attach point with its first world rotation and
// scale whatever moved since: the skeleton only moving, the effect itself turned, moved or
// scaled from outside, then its bone or the root turning after frames of moves.
TEST_F(Character3dEffectViewTest, LockedEffectIsPutBackAfterAnyChange) {
  w.Publish(SkillKey(12, 3), EffectDocument("spark", 60, true, 2));
  EffectCharacter c;
  // Turning the root before the effect is played makes the remembered rotation 30 degrees. A lock
  // that merely reset the effect to identity would then fail.
  c.root->SetEulerAngles({0, 30, 0});
  Character3dEffectSetting::EffectOption option = Character3dEffectSetting::EffectOption::CreateDefault();
  option.IsRotateLock = true;
  PlayingEffectStatusPtr got;
  option.Callback = [&](PlayingEffectStatusPtr s) { got = s; };
  c.presenter->PlayEmissionEffect(EffectType::Skill, 12, 3, EmissionPoint::Head, option);
  ASSERT_TRUE(w.Until([&] { return got != nullptr; }));
  engine::Transform* fx = got->EffectObj->transform();
  const engine::Quaternion first = fx->rotation();
  EXPECT_NEAR(first.eulerAngles().y, 30, 1e-3f);
  const engine::Vector3 scale = fx->localScale();
  // The label tells which step broke the lock. Position and rotation are compared with a tolerance
  // since they are recomputed through the hierarchy, but the scale has to come back exactly.
  auto expectLocked = [&](const char* after) {
    EXPECT_NEAR((fx->position() - c.head->position()).magnitude(), 0, 1e-4f) << after;
    EXPECT_NEAR(engine::Quaternion::Angle(fx->rotation(), first), 0, 0.05f) << after;
    EXPECT_EQ(fx->localScale(), scale) << after;
  };
  // The parent's rotation does not change in these frames, so they cover following a position when
  // there is no turn to undo.
  for (int frame = 1; frame <= 3; ++frame) {
    c.root->SetPosition({0.1f * frame, 0, 0});
    w.Tick();
    expectLocked("a move of the root");
  }
  // Here the skeleton stands still and just the effect's own transform changes, so the lock must
  // also notice changes that do not come from its parent.
  fx->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
  w.Tick();
  expectLocked("the effect turned");
  fx->SetLocalPosition({1, 0, 0});
  fx->SetLocalScale({5, 5, 5});
  w.Tick();
  expectLocked("the effect moved and scaled");
  // The bone's world yaw becomes 30 + 45 = 75 degrees, and the effect must still show 30.
  c.head->SetLocalRotation(engine::Quaternion::Euler(0, 45, 0));
  w.Tick();
  expectLocked("the bone turned");
  // Position and rotation change in the same frame. The head now has a yaw of -60 + 45 = -15
  // degrees, while the effect stays at 30 and moves along with the bone.
  c.root->SetPosition({1, 0, 0});
  c.root->SetEulerAngles({0, -60, 0});
  w.Tick();
  expectLocked("the root moved and turned");
}

// The two calls fail at different stages: skill 99 has no published asset, and the character has
// no left weapon point. Neither may call back or leave anything in the view's lists.
TEST_F(Character3dEffectViewTest, MissingAssetsAndAttachPointsPlayNothing) {
  EffectCharacter c;
  int calls = 0;
  Character3dEffectSetting::EffectOption option = Character3dEffectSetting::EffectOption::CreateDefault();
  option.Callback = [&](PlayingEffectStatusPtr) { ++calls; };
  c.presenter->PlayEmissionEffect(EffectType::Skill, 99, 0, EmissionPoint::Body, option);
  c.presenter->PlayEmissionEffect(EffectType::Skill, 12, 3, EmissionPoint::LeftWeapon, option);
  // There is no event to wait for, so a fixed run of frames gives a wrong callback time to arrive.
  w.Ticks(60);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(c.view->PlayingEffectStatusList().empty());
  EXPECT_TRUE(c.view->EffectShaderControllers().empty());
  EXPECT_EQ(
      w.Errors("アニメーションルートが存在しないエフェクトです EffectAssetKey:3d/effect/skill/prefab/eff_skill_pre_0099_00"), 1u);
  EXPECT_EQ(w.Fetches(SkillKey(12, 3)), 0) << "no attach point: nothing is loaded";
}

// The created effect's controller comes with the source's world scale as its default scale; an
// asset without a controller, or none at all, answers null once.
TEST_F(Character3dEffectViewTest, CreateEffectHandsOverTheControllerOrNullOnce) {
  w.Publish(SkillKey(12, 3), EffectDocument("spark", 1, false, 3));
  w.Publish(SkillKey(123, 4), EffectDocument("bare", 1, false, 1, false));
  EffectCharacter c;
  auto* parent = engine::GameObject::Create("Parent");
  std::vector<EffectController*> answers;
  auto collect = [&](EffectController* e) { answers.push_back(e); };
  // The two overloads, one taking a key and one taking type, id and variation, are both used. The
  // three requests stand for the three outcomes: a controller, an asset without one, and no asset.
  c.presenter->StartCoroutine(
      c.presenter->CreateEffectEnumerator(Character3dEffectKey(12, 3, EffectType::Skill), parent->transform(), collect));
  c.presenter->StartCoroutine(c.presenter->CreateEffectEnumerator(EffectType::Skill, 123, 4, parent->transform(), collect));
  c.presenter->StartCoroutine(c.presenter->CreateEffectEnumerator(EffectType::Skill, 99, 0, parent->transform(), collect));
  ASSERT_TRUE(w.Until([&] { return answers.size() == 3; }));
  // The extra frames would reveal a request that answers a second time.
  w.Ticks(10);
  ASSERT_EQ(answers.size(), 3u);
  // The answers are counted instead of indexed, so the test does not depend on the order in which
  // the loads finish.
  int controllers = 0;
  for (EffectController* e : answers) {
    if (!e) continue;
    ++controllers;
    EXPECT_EQ(e->DefaultScale(), engine::Vector3(3, 3, 3));
    EXPECT_FALSE(e->IsPlayStart()) << "nothing is played";
    EXPECT_EQ(e->transform()->parent(), parent->transform());
  }
  EXPECT_EQ(controllers, 1);
  // The message joins id and variation without a separator, so 123 and 4 read as 1234.
  EXPECT_EQ(w.Errors("エフェクト制御コンポーネントが見つかりませんでした Effect:1234"), 1u);
  EXPECT_TRUE(c.view->PlayingEffectStatusList().empty());
}

// A pooled instance is taken without a load, given the parts' layer and parented keeping its
// local placement.
TEST_F(Character3dEffectViewTest, PooledInstancesAreTakenFirst) {
  const std::string key = SkillKey(12, 3);
  w.Publish(key, EffectDocument("spark", 5, false));
  bool registered = false;
  // Registering loads the asset once and leaves an instance in the pool. The fetch count of 1
  // below shows that the load belongs to this step and not to the later play.
  EffectPoolManager::Instance()->RegisterEffectObject(key, [&](bool ok) { registered = ok; });
  ASSERT_TRUE(w.Until([&] { return registered; }));
  ASSERT_EQ(w.Fetches(key), 1);
  engine::GameObject* pooled = EffectPoolManager::Instance()->EffectObjPoolList()[0].second.get();
  // This marks the instance's local placement. Parenting that kept the world position would change
  // the local height, since the body point stands at 1, and the comparison with (0, 0, 2) would
  // fail.
  pooled->transform()->SetLocalPosition({0, 0, 2});
  EffectCharacter c;
  std::vector<PlayingEffectStatusPtr> got;
  Character3dEffectSetting::EffectOption option = Character3dEffectSetting::EffectOption::CreateDefault();
  option.Callback = [&](PlayingEffectStatusPtr s) { got.push_back(s); };
  c.presenter->PlayEmissionEffect(EffectType::Skill, 12, 3, EmissionPoint::Body, option);
  // The world is not ticked between the call and this check, so the callback must run inside
  // PlayEmissionEffect when the pool has an inactive instance.
  ASSERT_EQ(got.size(), 1u) << "no load to wait for";
  EXPECT_EQ(got[0]->EffectObj.get(), pooled);
  EXPECT_TRUE(pooled->activeSelf());
  EXPECT_EQ(pooled->layer(), EffectCharacter::kLayer);
  EXPECT_EQ(pooled->transform()->parent(), c.body);
  EXPECT_EQ(pooled->transform()->localPosition(), engine::Vector3(0, 0, 2));
  // The second play finds no inactive instance and loads from the cache.
  c.presenter->PlayEmissionEffect(EffectType::Skill, 12, 3, EmissionPoint::Body, option);
  ASSERT_TRUE(w.Until([&] { return got.size() == 2; }));
  // The pooled instance is active and in use, so the second effect has to be a different object.
  EXPECT_NE(got[1]->EffectObj.get(), pooled);
}

// Hit effects are built from a number and a critical flag instead of an effect type, and they
// offer no callback, so the test finds the effect through the body's children.
TEST_F(Character3dEffectViewTest, HitEffectsUseTheirNumberAndAreNotListed) {
  const std::string critical = Character3dEffectConst::FormatHit(Character3dEffectConst::CriticalHitEffectName, 7);
  w.Publish(critical, EffectDocument("hit", 0.5f, false));
  EffectCharacter c;
  c.presenter->PlayHitEffect(7, true, EmissionPoint::Body, ParticleSystemSimulationSpace::World, true);
  // Null is returned until the child exists, has a controller and has begun to play. The
  // childCount check comes first because GetChild(0) needs a child.
  auto played = [&]() -> EffectController* {
    auto* e = c.body->childCount() ? c.body->GetChild(0)->GetComponent<EffectController>() : nullptr;
    return e && e->IsPlayStart() ? e : nullptr;
  };
  ASSERT_TRUE(w.Until([&] { return played() != nullptr; }));
  EXPECT_EQ(w.Fetches("3d/effect/hit/prefab/eff_cri_hit_pre_007"), 1);
  EffectController* controller = played();
  // The view keeps no entry for a hit effect, so life deletion is what removes it when it ends.
  EXPECT_TRUE(controller->IsLifeDelete());
  EXPECT_TRUE(controller->RestoreEffectRotation().has_value()) << "the given lock";
  EXPECT_EQ(controller->_particleSystem->main.simulationSpace, engine::ParticleSystemSimulationSpace::World);
  EXPECT_TRUE(c.view->PlayingEffectStatusList().empty());
  EXPECT_TRUE(c.view->EffectShaderControllers().empty());
}

// ---- charge effects -----------------------------------------------------------------------------

class Character3dEffectCharge : public ::testing::Test {
 protected:
  // The published assets cover the looping Flame effect, both points of Blitz at levels 1 and 2,
  // and the countered Blitz effect of level 2. Only variation 6 brings a shader controller with a
  // spawner of its own.
  void SetUp() override {
    // Only the first pair needs its type spelled out: it fixes the element type of the list, and
    // the remaining braces convert to it.
    for (auto [id, v] : {std::pair{464, 1}, {407, 6}, {407, 7}, {407, 2}, {407, 3}, {407, 13}})
      w.Publish(SkillKey(id, v), EffectDocument("charge_" + std::to_string(id) + "_" + std::to_string(v), 1, true, 1, true,
                                                v == 6 ? static_cast<int>(Spawner::Player) : -1));
  }
  // The charge effects' object names by attach point.
  std::vector<std::string> Shown(const EffectCharacter& c) {
    std::vector<std::string> out;
    // Entries whose object is gone are skipped, so the result holds live effects in list order.
    for (const auto& s : c.view->ChargeEffectInfos())
      if (s->EffectObj) out.push_back(s->EffectObj->transform()->parent()->name() + ":" + s->EffectObj->name());
    return out;
  }
  // The wait looks at the number of entries alone. If the list already has the expected size, it
  // can end on the old effects, so a caller has to clear them first or expect a different count.
  bool Charge(EffectCharacter& c, Kind kind, int32_t level, size_t expect) {
    c.presenter->PlayChargeEffect(kind, level);
    return w.Until([&] { return c.view->ChargeEffectInfos().size() == expect; });
  }
  EffectWorld w;
};

TEST_F(Character3dEffectCharge, KindAndLevelPickTheLoopingEffectsAtBodyAndFeet) {
  EffectCharacter c;
  for (int32_t level : {1, 2, 3}) {
    // Each Flame level shows one effect, so without this delete the wait for one entry would be
    // met by the previous level's.
    c.presenter->DeleteChargeEffect();
    ASSERT_TRUE(Charge(c, Kind::Flame, level, 1));
    EXPECT_EQ(Shown(c), std::vector<std::string>{"Foot:charge_464_1"}) << level;
  }
  ASSERT_TRUE(Charge(c, Kind::Blitz, 2, 2));
  w.Tick();
  EXPECT_EQ(Shown(c), (std::vector<std::string>{"Body:charge_407_6", "Foot:charge_407_7"}));
  EXPECT_EQ(c.view->CurrentChargeKind(), Kind::Blitz);
  EXPECT_EQ(c.view->CurrentChargeLevel(), 2);
  // Charge effects play without life deletion: they stay until the charge changes or is deleted.
  for (const auto& s : c.view->ChargeEffectInfos()) {
    auto* controller = s->EffectObj->GetComponent<EffectController>();
    EXPECT_TRUE(controller->IsPlayStart());
    EXPECT_FALSE(controller->IsLifeDelete());
  }
  // Charge effects are kept apart from the played ones, hence effects=0 with two of them on
  // screen.
  EXPECT_EQ(engine::DescribeComponent(*c.view), "Character3dEffectView(effects=0 charge=Blitz/2 builtIn=2)");
  // A charge effect's own shader controller keeps its spawner; an added one has the option's.
  std::vector<Spawner> spawners;
  for (const auto& s : c.view->EffectShaderControllers())
    if (s) spawners.push_back(s->Spawner);  // those of the deleted Flame effects are gone
  EXPECT_EQ(spawners.size(), 2u);
  EXPECT_EQ(std::count(spawners.begin(), spawners.end(), Spawner::Player), 1);
  EXPECT_EQ(std::count(spawners.begin(), spawners.end(), Spawner::Non), 1);

  // The same kind and level again does not reload.
  const int fetches = w.Fetches(SkillKey(407, 6));
  engine::GameObject* shown = c.view->ChargeEffectInfos()[0]->EffectObj.get();
  c.presenter->PlayChargeEffect(Kind::Blitz, 2);
  // A reload would need some frames to show, so they are run before the object and the fetch count
  // are compared.
  w.Ticks(10);
  EXPECT_EQ(c.view->ChargeEffectInfos()[0]->EffectObj.get(), shown);
  EXPECT_EQ(w.Fetches(SkillKey(407, 6)), fetches);
}

// The two ways to clear differ in what is remembered: a kind without a table entry is stored with
// its level, while level 0 resets the state to None and 0.
TEST_F(Character3dEffectCharge, NoEntryOrNoLevelClearsTheShownEffects) {
  EffectCharacter c;
  ASSERT_TRUE(Charge(c, Kind::Blitz, 1, 2));
  // A copy of the reference is needed, because the list entry it comes from is removed by the next
  // call.
  engine::Ref<engine::GameObject> body = c.view->ChargeEffectInfos()[0]->EffectObj;
  c.presenter->PlayChargeEffect(Kind::Ice, 2);
  w.Ticks(2);
  EXPECT_FALSE(body);
  EXPECT_TRUE(c.view->ChargeEffectInfos().empty());
  EXPECT_EQ(c.view->CurrentChargeKind(), Kind::Ice) << "remembered all the same";
  EXPECT_EQ(c.view->CurrentChargeLevel(), 2);

  ASSERT_TRUE(Charge(c, Kind::Flame, 1, 1));
  c.presenter->PlayChargeEffect(Kind::Flame, 0);
  // No tick comes before this check, so the list must be emptied within the call itself.
  EXPECT_TRUE(c.view->ChargeEffectInfos().empty());
  EXPECT_EQ(c.view->CurrentChargeKind(), Kind::None);
  EXPECT_EQ(c.view->CurrentChargeLevel(), 0);
}

TEST_F(Character3dEffectCharge, SuspendHidesResumeShowsAndReplays) {
  EffectCharacter c;
  ASSERT_TRUE(Charge(c, Kind::Blitz, 1, 2));
  // These frames move the playing time away from 0, so that the 0 after resuming proves a replay.
  w.Ticks(30);
  c.presenter->SuspendChargeEffec();
  // Suspending only deactivates the objects. They stay listed, which is how resuming finds them
  // again.
  for (const auto& s : c.view->ChargeEffectInfos()) EXPECT_FALSE(s->EffectObj->activeSelf());
  c.presenter->ResumeChargeEffec();
  for (const auto& s : c.view->ChargeEffectInfos()) {
    EXPECT_TRUE(s->EffectObj->activeSelf());
    EXPECT_EQ(s->EffectObj->GetComponent<EffectController>()->PlayingTime(), 0) << "played again";
  }
  // Deleting the listed effects leaves the charge effects; the flagged variant takes them too.
  c.presenter->DeleteAllEffect();
  EXPECT_EQ(c.view->ChargeEffectInfos().size(), 2u);
  c.view->DeleteAllEffect(true);
  EXPECT_TRUE(c.view->ChargeEffectInfos().empty());
  EXPECT_EQ(c.view->CurrentChargeLevel(), 0);
}

// Wind has no countered effect, so of the two calls just the Blitz one leads to an entry. Level 2
// picks variation 13.
TEST_F(Character3dEffectCharge, CounteredEffectPlaysLockedAtTheBodyAsASkillEffect) {
  EffectCharacter c;
  std::vector<PlayingEffectStatusPtr> got;
  c.presenter->PlayChargeCounteredEffect(Kind::Blitz, 2);
  c.presenter->PlayChargeCounteredEffect(Kind::Wind, 2);
  ASSERT_TRUE(w.Until([&] { return !c.view->PlayingEffectStatusList().empty(); }));
  // The first entry ends the wait, and these frames give a second one the chance to appear before
  // the size is checked.
  w.Ticks(20);
  ASSERT_EQ(c.view->PlayingEffectStatusList().size(), 1u);
  const auto& s = c.view->PlayingEffectStatusList()[0];
  EXPECT_EQ(s->EffectObj->name(), "charge_407_13");
  EXPECT_EQ(s->EffectObj->transform()->parent(), c.body);
  // The lock comes from the table's countered option, as the call itself takes none.
  EXPECT_TRUE(s->IsRotateLock);
}

// ---- built-in particles ----------------------------------------------------------------------

TEST_F(Character3dEffectViewTest, BuiltInParticlesPauseWithTheirUvSpeedsAndPlayThemBack) {
  EffectCharacter c;
  ASSERT_EQ(c.view->BuiltInParticles().size(), 2u);
  ASSERT_EQ(c.view->ParticlePropertyMap().size(), 1u) << "only the system with a renderer";
  // The map is keyed by the particle system and holds the speeds read from its material, the
  // values that playing later puts back.
  const ParticleShaderProperty& prop = c.view->ParticlePropertyMap().at(c.aura);
  EXPECT_TRUE(prop._hasUVScroll);
  EXPECT_TRUE(prop._hasUVScroll4DistTex);
  EXPECT_FLOAT_EQ(prop._uVScrollSpeedV, -0.5f);
  // Each call fetches the block anew, because one fetched earlier would not show what pausing or
  // playing has written since.
  auto block = [&] {
    engine::MaterialPropertyBlock b;
    c.aura->GetComponent<engine::ParticleSystemRenderer>()->GetPropertyBlock(b);
    return b;
  };
  w.Ticks(10);
  c.presenter->PauseBuiltInParticle();
  // Pausing sets the simulation speed to 0. The UV scroll has to be zeroed separately, as it is
  // driven by shader values and not by the simulation.
  EXPECT_EQ(c.aura->main.simulationSpeed, 0);
  EXPECT_EQ(c.dust->main.simulationSpeed, 0);
  for (const char* p : {ParticleShaderProperty::kUVScrollSpeedU, ParticleShaderProperty::kUVScrollSpeedV,
                        ParticleShaderProperty::kUVScrollSpeedU4DistTex, ParticleShaderProperty::kUVScrollSpeedV4DistTex})
    EXPECT_EQ(block().GetFloat(p), 0) << p;
  // An unchanged count after ten frames means that particles are neither emitted nor dying.
  const int count = c.aura->particleCount();
  w.Ticks(10);
  EXPECT_EQ(c.aura->particleCount(), count) << "held";

  // This value is written while the UV speeds are zeroed. Playing must then restore the four
  // speeds in the existing block, since starting from an empty one would lose it.
  c.view->SetBuiltinParticleShaderParameter(engine::Shader::PropertyToID("_GrayRate"), 0.8f);
  c.presenter->StopBuiltInParticle();
  c.presenter->PlayBuiltInParticle();
  EXPECT_EQ(c.aura->main.simulationSpeed, 1);
  EXPECT_TRUE(c.aura->isPlaying());
  // The block held 0 for each of these during the pause, so the values can only come from the
  // stored property.
  EXPECT_FLOAT_EQ(block().GetFloat(ParticleShaderProperty::kUVScrollSpeedU), 0.25f);
  EXPECT_FLOAT_EQ(block().GetFloat(ParticleShaderProperty::kUVScrollSpeedV), -0.5f);
  EXPECT_FLOAT_EQ(block().GetFloat(ParticleShaderProperty::kUVScrollSpeedU4DistTex), 2);
  EXPECT_FLOAT_EQ(block().GetFloat(ParticleShaderProperty::kUVScrollSpeedV4DistTex), 3);
  EXPECT_FLOAT_EQ(block().GetFloat("_GrayRate"), 0.8f) << "the other values of the block stay";
}

// The two systems stand for the two cases: aura loops and dust is one-shot. Each call is checked
// on the state the previous one left, so the order of the steps matters.
TEST_F(Character3dEffectViewTest, BuiltInStopsClearAndSwitchAsTheirKindSays) {
  EffectCharacter c;
  c.aura->Play();
  c.dust->Play();
  // Both systems need live particles here, or the zero counts below would prove nothing.
  w.Ticks(20);
  ASSERT_GT(c.aura->particleCount(), 0);
  ASSERT_GT(c.dust->particleCount(), 0);
  c.presenter->StopAndNotLoopClearBuiltInParticle();
  EXPECT_FALSE(c.aura->isEmitting());
  EXPECT_GT(c.aura->particleCount(), 0) << "a looping system's particles run out";
  EXPECT_EQ(c.dust->particleCount(), 0) << "a one-shot system is cleared";
  c.presenter->ClearBuiltInParticle();
  EXPECT_EQ(c.aura->particleCount(), 0);
  c.presenter->BuiltInParticleEnable(false);
  EXPECT_FALSE(c.aura->gameObject()->activeSelf());
  EXPECT_FALSE(c.dust->gameObject()->activeSelf());
  c.presenter->BuiltInParticleEnable(true);
  EXPECT_TRUE(c.aura->gameObject()->activeSelf());
  // Destroying the view destroys the built-in systems with it.
  engine::Ref<engine::ParticleSystem> aura(c.aura);
  // Destruction takes effect as frames pass, so the reference is checked after two ticks. The
  // character's root must survive it.
  engine::Object::Destroy(c.effects);
  w.Ticks(2);
  EXPECT_FALSE(aura);
  EXPECT_TRUE(c.root->gameObject()->activeSelf());
}

TEST_F(Character3dEffectViewTest, StopDeleteAllAndDeleteOneActOnTheListedEffects) {
  const std::string key = SkillKey(12, 3);
  // The 60 s life rules out that an effect disappears by itself, so each removal below is the work
  // of the call before it.
  w.Publish(key, EffectDocument("spark", 60, true));
  EffectCharacter c;
  std::vector<PlayingEffectStatusPtr> got;
  Character3dEffectSetting::EffectOption option = Character3dEffectSetting::EffectOption::CreateDefault();
  option.Callback = [&](PlayingEffectStatusPtr s) { got.push_back(s); };
  for (int i = 0; i < 3; ++i) c.presenter->PlayEmissionEffect(EffectType::Skill, 12, 3, EmissionPoint::Foot, option);
  ASSERT_TRUE(w.Until([&] { return got.size() == 3; }));
  w.Ticks(10);
  c.presenter->StopAllEffect();
  // Stopping clears the particles but keeps the objects and their entries, so the controllers can
  // still be read here.
  for (const auto& s : got) EXPECT_EQ(s->EffectController->_particleSystem->particleCount(), 0);
  // The middle of three is deleted to show that the entries around it stay and keep their order:
  // got[2] moves up to index 1.
  engine::Ref<engine::GameObject> middle = got[1]->EffectObj;
  c.presenter->DeleteEffect(got[1]);
  w.Tick();
  EXPECT_FALSE(middle);
  ASSERT_EQ(c.view->PlayingEffectStatusList().size(), 2u);
  EXPECT_EQ(c.view->PlayingEffectStatusList()[1], got[2]);
  c.presenter->DeleteAllEffect();
  w.Tick();
  EXPECT_TRUE(c.view->PlayingEffectStatusList().empty());
  EXPECT_FALSE(got[0]->EffectObj);
  EXPECT_FALSE(got[2]->EffectObj);
}

}  // namespace
}  // namespace Ludra
