// The 3D character on fixture models packed by the bundle tool and loaded through the resource
// layer: the load, motions and faces, parts, measurements, shadows, timeline motions with their
// pooled effects, and the shader parameters.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "client/characters3d/character/character3d_base_presenter.h"
#include "client/characters3d/character/character3d_out_game.h"
#include "client/characters3d/character/model_viewer.h"
#include "client/core/app/device_managers.h"
#include "engine/random.h"
#include "client/screens/loading_views.h"
#include "client/screens/ui_root_manager.h"
#include "client/characters3d/character/character3d_motion_effect_track.h"
#include "client/characters3d/character/character3d_utility.h"
#include "client/characters3d/character/testing/character3d_fixture.h"
#include "client/characters3d/effects/effect_pool_manager.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/resources/paths/asset_path_table.h"
#include "engine/camera/camera.h"
#include "engine/component_describer.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

using character3d_testing::Character3dFixture;
using character3d_testing::FixtureEffects;
using character3d_testing::FixtureModel;

// The id reads as character, then model, then variation: 10010101 gives character 1001 and
// character model 100101.
constexpr int32_t kModel = 10010101;       // character 1001 (friendship, death type 3)
constexpr int32_t kOtherModel = 10020101;  // character 1002 (no friendship, death type 4)

// Builds one character object with its view and presenter, the view type and presenter type being
// exchangeable for the out-game tests. The members are initialised in the order they are declared,
// so `go` must stay first. There is no destructor that removes the object: it stays in the world
// after the struct is gone.
template <class TView = Character3dBaseView, class TPresenter = Character3dBasePresenter>
struct CharacterOf {
  engine::GameObject* go = engine::GameObject::Create("Character");
  TView* view = go->AddComponent<TView>();
  TPresenter* presenter = go->AddComponent<TPresenter>();
  int loaded = 0;
  CharacterOf() {
    // The presenter reaches everything through its view, so the link is made before Initialize.
    presenter->_view = view;
    presenter->Initialize();
  }
  void StartLoad(int32_t id, bool timelines = true) {
    // The callback captures this struct, so the struct must outlive the load. Counting the calls
    // instead of setting a flag lets a test see a second call.
    presenter->StartCoroutine(presenter->Load3dModelEnumerator(id, timelines, [this] { ++loaded; }));
  }
  Character3dMotionBaseController* motion() const { return view->MotionController(); }
  Character3dFacialView* facial() const { return view->FacialPresenter->_view.get(); }
  engine::PlayableDirector* director() const { return presenter->_playableDirector.get(); }
};
using Character = CharacterOf<>;

class Character3dTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because the tables are installed into it and the character
    // fixture needs the world's data directory.
    MasterFixture::SetUp();
    Install(Character3dFixture::Tables());
    fx_ = std::make_unique<Character3dFixture>(world_->dataDir());
  }
  void TearDown() override {
    // Torn down in the reverse order of SetUp, so the character fixture goes while the base
    // fixture is still there.
    fx_.reset();
    MasterFixture::TearDown();
  }
  // Ticks until `done`, giving the fixture's file copies a moment.
  bool Until(const std::function<bool()>& done, double dt = 1.0 / 60, int maxFrames = 3000) {
    // The condition is tested before each tick, so one that already holds costs no frame, and once
    // more after the last tick. The default limit of 3000 frames at 1/60 s is 50 s of world time.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world_->Tick(dt);
      // World time alone is not enough: the file copies run in real time, so each frame also gives
      // them a short real pause.
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return done();
  }
  // Starts a load and waits for its callback. The count is not reset here, so a caller loading a
  // second model on the same character must first set `loaded` to 0, or the wait ends at once.
  template <class C>
  void Load(C& c, int32_t id = kModel, bool timelines = true) {
    c.StartLoad(id, timelines);
    // A fatal assertion leaves only this helper and not the calling test, which goes on with the
    // next line.
    ASSERT_TRUE(Until([&] { return c.loaded > 0; })) << "model " << id << " never finished loading";
  }
  bool Logged(const std::string& fragment) const { return world_->LogContains(fragment); }

  std::unique_ptr<Character3dFixture> fx_;
};

TEST(Character3dUtility, ModelIdsAndMotionCategories) {
  struct Ids {
    // Dropping the last four digits gives the character and dropping the last two gives the
    // character model: 1234567 becomes 123 and 12345. Negative ids are cut toward zero, so
    // -1234567 gives -123, and an id too short for either, such as 99, gives 0.
    int32_t model, character, characterModel;
  } ids[] = {{1234567, 123, 12345}, {10010101, 1001, 100101}, {-1234567, -123, -12345}, {99, 0, 0}};
  for (const auto& c : ids) {
    EXPECT_EQ(Character3dUtility::GetCharacterCharacterIdFromModelId(c.model), c.character) << c.model;
    EXPECT_EQ(Character3dUtility::GetCharacterModelIdFromModelId(c.model), c.characterModel) << c.model;
  }
  // The category lookup works from the motion ids present as keys, so empty clips named after
  // their ids are enough.
  auto clips = [](std::vector<int32_t> ids) {
    std::unordered_map<int32_t, AnimationClipRef> d;
    for (int32_t id : ids) d[id] = std::make_shared<engine::AnimationClip>(std::to_string(id));
    return d;
  };
  using C = Character3dUtility;
  // With both move clips present Flotage wins over Run, and a model with no move clip falls back
  // to Idle.
  EXPECT_EQ(C::ConvertMotionCategoryToMotionEnum(MotionCategory::Move, clips({2032, 2022})), MotionEnum::Flotage);
  EXPECT_EQ(C::ConvertMotionCategoryToMotionEnum(MotionCategory::Move, clips({2032})), MotionEnum::Run);
  EXPECT_EQ(C::ConvertMotionCategoryToMotionEnum(MotionCategory::Move, clips({1012})), MotionEnum::Idle);
  EXPECT_EQ(C::ConvertMotionCategoryToMotionEnum(MotionCategory::Attack, clips({3010, 3020})), MotionEnum::AttackMagicInvocation);
  struct Scale {
    ModelSize size;
    float mag;
  } scales[] = {{ModelSize::S, 1.0f},   {ModelSize::M, 1.25f}, {ModelSize::L, 1.5f},
                {ModelSize::LL, 1.75f}, {ModelSize::XL, 2.0f}, {static_cast<ModelSize>(9), 1.0f}};
  for (const auto& s : scales) EXPECT_FLOAT_EQ(C::CircleShadowScaleMag(s.size), s.mag);
}

// Each load step shows in the state it leaves: the model (inactive) and the motion controller's
// graph, then every face texture, then the clips, then the idle with the model shown.
TEST_F(Character3dTest, LoadRunsItsFiveStepsInOrderAndCallsBackOnce) {
  fx_->PublishModel({});
  fx_->PublishTimelines(kModel, 3);
  fx_->PublishEffects();
  // The seed is set twice: the first time to learn which start time the generator gives, the
  // second so that the load draws the same number. This holds only while nothing else draws a
  // random number before the idle starts.
  engine::Random::InitState(77);
  const float idleStart = engine::Random::Range(0.0f, 2.0f);
  engine::Random::InitState(77);
  Character c;
  c.StartLoad(kModel);
  // A value of -1 means the step has not been seen yet. Each of these variables keeps the first
  // frame in which its step shows.
  int frame = 0, modelAt = -1, graphAt = -1, facesAt = -1, clipsAt = -1, startAt = -1;
  size_t facesWhenClips = 0;
  bool activeBeforeStart = false;
  // The loop ticks by hand instead of using Load, because the states between the steps have to be
  // looked at after every frame.
  while (c.loaded == 0 && frame < 3000) {
    world_->Tick(1.0 / 30);
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    ++frame;
    engine::GameObject* model = c.view->RootCharacterObject.get();
    if (model && modelAt < 0) modelAt = frame;
    if (c.motion()->graph().IsValid() && graphAt < 0) graphAt = frame;
    // The seven entries stand for the complete set of face textures of the default fixture model,
    // so this marks the end of the face step and not its beginning.
    if (c.facial() && c.facial()->FaceTexDictionary().size() == 7 && facesAt < 0) facesAt = frame;
    if (!c.motion()->ClipDic.empty() && clipsAt < 0) {
      clipsAt = frame;
      // The number of faces is taken in the very frame the clips appear. Read after the loop it
      // would be complete in any case and prove nothing about the order.
      facesWhenClips = c.facial()->FaceTexDictionary().size();
    }
    // The idle time has to be compared in the frame the idle starts, since each later tick moves
    // the playable on from its random start.
    if (model && startAt < 0 && c.motion()->CurrentMotionNameEnum == MotionEnum::Idle) {
      startAt = frame;
      EXPECT_TRUE(model->activeSelf());
      EXPECT_NEAR(c.motion()->currentPlayable().GetTime(), idleStart, 1e-4) << "the idle starts at a random time";
    }
    // This stands after the start check, so the frame in which the model is rightly shown is not
    // counted as too early.
    if (model && startAt < 0 && model->activeSelf()) activeBeforeStart = true;
  }
  ASSERT_EQ(c.loaded, 1);
  EXPECT_GT(modelAt, 0);
  EXPECT_EQ(graphAt, modelAt) << "the controller is set up right after the model";
  // The faces need at least one more frame than the graph, hence the strict comparison. The clips
  // and the start may fall into the same frame as the step before them, so those checks allow
  // equality.
  EXPECT_GT(facesAt, graphAt);
  EXPECT_GE(clipsAt, facesAt);
  EXPECT_EQ(facesWhenClips, 7u) << "the clips load after every face";
  EXPECT_GE(startAt, clipsAt);
  EXPECT_FALSE(activeBeforeStart) << "the model stays hidden until the start";
  EXPECT_EQ(c.presenter->Model()->CharacterId, 1001);
  EXPECT_EQ(c.presenter->Model()->VariationId, kModel);
  EXPECT_EQ(c.presenter->TimeLineMotionDic().size(), 6u) << "a friendship character loads all six timelines";
  EXPECT_EQ(c.facial()->FaceRenderer()->gameObject()->name(), "face");
  EXPECT_EQ(c.facial()->EyebrowRenderer()->gameObject()->name(), "eyebrow");
  EXPECT_FALSE(c.view->SkinnedMeshRenderers()[0]->skinnedMotionVectors);
  ASSERT_TRUE(c.view->Collider());
  EXPECT_EQ(c.view->Collider()->size, (engine::Vector3{1, 1.5f, 1}));

  // Ten further frames give a second callback the chance to show up.
  world_->Ticks(10, 1.0 / 30);
  EXPECT_EQ(c.loaded, 1) << "called back once";
  // The step sequence is driven by hand here. A first MoveNext that returns false means it ended
  // without doing any work, so the view keeps the model it has.
  engine::Steps again = c.view->Load3dModelEnumerator(kOtherModel);
  EXPECT_FALSE(again.MoveNext()) << "a loaded view ignores a further load";
}

// A screen's leaders are copies of one inactive character template: each copy loads into its own
// view, and the template stays empty.
TEST_F(Character3dTest, ACopyOfAnInactiveTemplateLoadsIntoItsOwnView) {
  fx_->PublishModel({});
  Character proto;
  proto.go->SetActive(false);
  // The template is inactive and so is its copy, which has to be activated before a coroutine can
  // run on it.
  engine::GameObject* made = engine::Instantiate(proto.go);
  made->SetActive(true);
  auto* presenter = made->GetComponent<Character3dBasePresenter>();
  auto* view = made->GetComponent<Character3dBaseView>();
  ASSERT_NE(presenter, nullptr);
  ASSERT_NE(view, nullptr);
  // The template's presenter pointed at the template's view. The copy's reference must have been
  // moved to the view beside it, otherwise the load below would fill the template.
  EXPECT_EQ(presenter->View(), view);
  presenter->Initialize();
  int loaded = 0;
  presenter->StartCoroutine(presenter->Load3dModelEnumerator(kModel, false, [&] { ++loaded; }));
  ASSERT_TRUE(Until([&] { return loaded > 0; }));
  ASSERT_NE(view->RootCharacterObject.get(), nullptr);
  EXPECT_TRUE(view->RootCharacterObject->transform()->IsChildOf(made->transform()));
  EXPECT_EQ(proto.view->RootCharacterObject.get(), nullptr);
  EXPECT_FALSE(Logged("is inactive"));
}

TEST_F(Character3dTest, AMissingTemplateIsLoggedAndTheLoadEndsWithNoModel) {
  Character c;
  // Nothing was published under this id. The load must still call back, since a caller waiting for
  // the callback would otherwise never continue; the Load helper itself depends on that.
  Load(c, 99990101);
  EXPECT_TRUE(Logged("ロードしたIDのリソースがありません ID:99990101"));
  EXPECT_FALSE(c.view->RootCharacterObject);
  EXPECT_TRUE(c.presenter->TimeLineMotionDic().empty());
  world_->Ticks(5);
  EXPECT_EQ(c.loaded, 1);
}

TEST_F(Character3dTest, TheModelsVisibilityReachesEveryRendererAndAModelWithoutAnimatorIsLogged) {
  fx_->PublishModel({});
  fx_->PublishModel({.modelId = kOtherModel, .withAnimator = false});
  Character c;
  Load(c, kModel, false);
  std::vector<bool> heard;
  // The listener records every call with its value, so both the order and the absence of a
  // repeated false can be checked in one comparison.
  c.view->OnChanged3dVisibleListener = [&](bool v) { heard.push_back(v); };
  c.presenter->Model()->Set3dObjectEnabled(false);
  for (auto& r : c.view->SkinnedMeshRenderers()) EXPECT_FALSE(r->enabled()) << r->gameObject()->name();
  for (auto& r : c.view->MeshRenderers()) EXPECT_FALSE(r->enabled()) << r->gameObject()->name();
  c.presenter->Model()->Set3dObjectEnabled(false);  // no change, nothing heard
  c.presenter->Model()->Set3dObjectEnabled(true);
  for (auto& r : c.view->SkinnedMeshRenderers()) EXPECT_TRUE(r->enabled());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));

  Character plain;
  // The second model loads with its callback even though its animator is missing; only the motion
  // part is left out.
  Load(plain, kOtherModel, false);
  EXPECT_TRUE(Logged("3Dモデルにアニメーターコンポーネントが見つかりません"));
  EXPECT_TRUE(plain.view->RootCharacterObject) << "the model is still shown";
  EXPECT_FALSE(plain.motion()->graph().IsValid()) << "the motion controller stays uninitialised";
}

// The probe under the geometry root tells the presenter whether its camera drew the character
// (a frame late); hiding the 3D object switches the probe off with the renderers.
TEST_F(Character3dTest, TheVisibilityProbeTellsWhetherTheCameraDrawsTheCharacter) {
  // The probe is made from a registered template, so the registration comes before the presenter
  // is asked to add one.
  RegisterVisibleIsTargetCameraTemplate(AssetPathTable::GetVisibleIsTargetCameraPrefab());
  fx_->PublishModel({});
  Character c;
  Load(c, kModel, false);
  auto* cameraObject = engine::GameObject::Create("Camera");
  // The character stands at the origin, so a camera 10 units in front of it and 1 up has it in
  // view.
  cameraObject->transform()->SetPosition({0, 1, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  c.presenter->AddVisibleIsTargetCameraComponent(camera);
  ASSERT_TRUE(c.view->VisibilityProbe());
  EXPECT_EQ(c.view->VisibilityProbe()->transform()->parent(), c.view->GeoRoot()->transform());
  // Three frames leave room for the report, which comes a frame after the drawing it tells about.
  world_->Ticks(3);
  EXPECT_TRUE(c.presenter->IsDisplayIn3dModel);
  c.presenter->Model()->Set3dObjectEnabled(false);
  world_->Ticks(3);
  EXPECT_FALSE(c.presenter->IsDisplayIn3dModel) << "the probe is switched off with the model";
  // Showing the model again must bring the probe back as well, otherwise the presenter would go on
  // taking the character for unseen.
  c.presenter->Model()->Set3dObjectEnabled(true);
  world_->Ticks(3);
  EXPECT_TRUE(c.presenter->IsDisplayIn3dModel);
}

TEST_F(Character3dTest, ANonFriendshipCharacterNeverLoadsItsTapReaction) {
  fx_->PublishModel({.modelId = kOtherModel});
  fx_->PublishTimelines(kOtherModel, 4);
  fx_->PublishEffects();
  Character c;
  Load(c, kOtherModel);
  // The fixture does publish a tap reaction for this model: the out-game test with the same files
  // loads it. Its absence here is therefore a choice of the presenter, while Win shows that the
  // other timelines did load.
  EXPECT_EQ(c.presenter->TimeLineMotionDic().count(TimelineMotion::TapReaction), 0u);
  EXPECT_EQ(c.presenter->TimeLineMotionDic().count(TimelineMotion::Win), 1u);
  EXPECT_EQ(c.presenter->Model()->CharacterModel()->DeathType(), 4);
}

// Faces follow the master motion rows (the first row of a motion wins), unless a timeline plays.
TEST_F(Character3dTest, MotionsSetTheirFaceFromTheMasterRows) {
  fx_->PublishModel({});
  fx_->PublishTimelines(kModel, 3);
  fx_->PublishEffects();
  Character c;
  Load(c);
  struct Case {
    MotionEnum motion;
    FaceType face;
  } cases[] = {{MotionEnum::AttackWeapon, FaceType::F02_Attack},
               {MotionEnum::Damage, FaceType::F03_Damage},
               {MotionEnum::Run, FaceType::F00_Default},
               {MotionEnum::Idle, FaceType::F00_Default}};
  for (const auto& k : cases) {
    // The face is first set to one that no case expects, so a motion that leaves the face
    // untouched fails even where the default face is wanted.
    c.presenter->ChangeFace(FaceType::F05_Other);
    c.presenter->PlayMotion(k.motion, false, nullptr);
    EXPECT_EQ(c.presenter->CurrentFace(), k.face) << static_cast<int32_t>(k.motion);
  }
  // The material pointer is taken before the motion starts, so the check also shows that the
  // texture is changed on that same material and not on a replacement.
  auto* face = c.facial()->FaceRenderer()->sharedMaterial().get();
  c.presenter->PlayMotion(MotionEnum::AttackWeapon, false, nullptr);
  EXPECT_EQ(face->mainTexture(), c.facial()->FaceTexDictionary().at(FaceType::F02_Attack));

  int ended = 0;
  c.presenter->PlayMotion(MotionEnum::AttackWeapon, false, [&] { ++ended; });
  // Twenty frames at 1/30 s are about 0.67 s, enough to pass the end of the 0.5 s attack clip, and
  // a second report in the remaining time would be counted.
  world_->Ticks(20, 1.0 / 30);
  EXPECT_EQ(ended, 1) << "a non-loop motion reports its end once";

  // While a timeline plays, neither the face nor the end callback change.
  c.presenter->PlayMotion(TimelineMotion::Win, nullptr, nullptr);
  // Playing a timeline motion does not start it in the same call, so the test waits until the
  // director really runs before it tries to interfere.
  ASSERT_TRUE(Until([&] { return c.presenter->IsTimelinePlaying(); }));
  c.presenter->ChangeFace(FaceType::F01_CloseEye);
  // Adding 100 sets this callback apart from the earlier one that adds 1: a total below 100 proves
  // the Damage callback was not run, whatever the first one did.
  c.presenter->PlayMotion(MotionEnum::Damage, false, [&] { ended += 100; });
  EXPECT_EQ(c.presenter->CurrentFace(), FaceType::F01_CloseEye);
  world_->Ticks(30, 1.0 / 30);
  EXPECT_LT(ended, 100);
}

TEST_F(Character3dTest, MotionLengthsAndTransitions) {
  fx_->PublishModel({});
  Character c;
  Load(c, kModel, false);
  EXPECT_FLOAT_EQ(c.presenter->GetMotionLength(MotionEnum::AttackWeapon), 0.5f);
  EXPECT_FLOAT_EQ(c.presenter->GetMotionLength(MotionCategory::Move), 0.8f) << "Run is the model's move";
  // The default model has no Win clip. The length is then 0 together with a log entry, so a caller
  // that waits for the length does not wait at all.
  EXPECT_FLOAT_EQ(c.presenter->GetMotionLength(MotionEnum::Win), 0.0f);
  EXPECT_TRUE(Logged("モーションデータが存在しません"));
  // The model was loaded with timelines off, so even a timeline that other tests can play has no
  // length here.
  EXPECT_FLOAT_EQ(c.presenter->GetTimelineLength(TimelineMotion::Win), 0.0f);
  EXPECT_TRUE(Logged("Win:タイムラインモーションがない為、長さ(再生時間)は取得できません"));

  EXPECT_EQ(c.presenter->GetMotionTransition(MotionEnum::TapReaction), MotionEnum::None);
  c.presenter->SetMotionTransition(MotionEnum::TapReaction, MotionEnum::HomeIdle);
  // Win is registered twice to show that the later target replaces the earlier one: Idle first,
  // then Run, and Run is what is read back.
  c.presenter->SetMotionTransition(MotionEnum::Win, MotionEnum::Idle);
  c.presenter->SetMotionTransition(MotionEnum::Win, MotionEnum::Run);
  EXPECT_EQ(c.presenter->GetMotionTransition(MotionEnum::TapReaction), MotionEnum::HomeIdle);
  EXPECT_EQ(c.presenter->GetMotionTransition(MotionEnum::Win), MotionEnum::Run);
  // A motion that was never registered as a source gives None, even though Idle was used as a
  // target above.
  EXPECT_EQ(c.presenter->GetMotionTransition(MotionEnum::Idle), MotionEnum::None);

  c.presenter->PlayMotion(TimelineMotion::Awoke, nullptr, nullptr);
  EXPECT_TRUE(Logged("Awoke:タイムラインモーションがない為再生ができません"));
}

TEST_F(Character3dTest, PartsAreFoundByBoneNameAndFixHoldsTheFixedBone) {
  fx_->PublishModel({});
  Character c;
  Load(c, kModel, false);
  Character3dParts* parts = c.presenter->Parts();
  ASSERT_TRUE(parts);
  struct Case {
    EmissionPoint point;
    const char* bone;
  } cases[] = {{EmissionPoint::Foot, "foot_c"},
               {EmissionPoint::Body, "spine_01"},
               {EmissionPoint::Head, "head"},
               {EmissionPoint::RightWeapon, "weapon_r"},
               {EmissionPoint::LeftWeapon, "weapon_l"},
               {EmissionPoint::Neck, "neck"},
               {EmissionPoint::MagicPoint, "magic_point"},
               {EmissionPoint::BlessPoint, "bless_point"},
               {EmissionPoint::Root, "bone_root"},
               {EmissionPoint::EmissionPoint_0, "emission_point_0"},
               {EmissionPoint::EmissionPoint_9, "emission_point_9"}};
  for (const auto& k : cases) {
    engine::GameObject* g = parts->GetParts(k.point);
    ASSERT_TRUE(g) << k.bone;
    EXPECT_EQ(g->name(), k.bone);
  }
  EXPECT_FALSE(parts->GetParts(EmissionPoint::EmissionPoint_4)) << "the model has no such bone";
  EXPECT_EQ(parts->RotControl->name(), "rot_control") << "found by its exact name";
  // The value 40 matches no enumerator, so it falls through the switch to the log entry and the
  // null result.
  EXPECT_FALSE(parts->GetParts(static_cast<EmissionPoint>(40)));
  EXPECT_TRUE(Logged("Character3dParts: no part for attach point 40"));

  engine::Transform* fixed = parts->Fixed()->transform();
  // The position is read before Fix, as the value that Fix is expected to save.
  const engine::Vector3 held = fixed->position();
  parts->Fix(true);
  // The bone is moved before the second Fix(true). Were the position saved again, it would now be
  // (5, 5, 5) and the next check would fail.
  fixed->SetPosition({5, 5, 5});
  parts->Fix(true);  // saves nothing new
  EXPECT_EQ(*parts->FixSavedPosition(), held);
  world_->Tick();
  EXPECT_EQ(fixed->position(), held) << "every late update puts the bone back";
  // Here the parent moves instead of the bone itself. A position held in local space would shift
  // by 3 along z, while one held in world space stays.
  c.view->Root3dObject()->transform()->SetPosition({0, 0, 3});
  world_->Tick();
  EXPECT_EQ(fixed->position(), held) << "held in the world, whatever moves";
  parts->Fix(false);
  EXPECT_FALSE(parts->FixSavedPosition());
  // After the release the bone follows its root again, so moving the root has to carry it away
  // from the held place.
  c.view->Root3dObject()->transform()->SetPosition({0, 0, 4});
  world_->Tick();
  EXPECT_NE(fixed->position(), held) << "released";
  parts->Fix(true);
  // The second hold starts from where the bone is now. A position left over from the first hold
  // would differ from it, because the root has moved since.
  const engine::Vector3 heldAgain = fixed->position();
  c.view->Root3dObject()->transform()->SetPosition({0, 0, 6});
  world_->Tick();
  EXPECT_EQ(fixed->position(), heldAgain) << "fixed again after a release";
  EXPECT_EQ(c.presenter->transform3d(), c.view->Root3dObject()->transform());
}

// The mended rule: the lengths belong to the model the view holds.
TEST_F(Character3dTest, NoseAndBackLengthsMeasureTheModelTheViewHolds) {
  // The nose length is the reach in front of the origin and the back length the reach behind it: a
  // depth range from -0.15 to 0.35 gives 0.35 and 0.15.
  fx_->PublishModel({.modelId = kModel, .zMin = -0.15f, .zMax = 0.35f});
  fx_->PublishModel({.modelId = kOtherModel, .zMin = 0.1f, .zMax = 0.6f});
  Character c;
  Load(c, kModel, false);
  // The model is moved and turned by 90 degrees first. A measurement in world space would then mix
  // up the axes and add the offset, so the expected lengths show that the pose does not matter.
  c.view->Root3dObject()->transform()->SetPosition({3, 0, 7});
  c.view->Root3dObject()->transform()->SetEulerAngles({0, 90, 0});
  EXPECT_NEAR(c.view->NoseLength(), 0.35f, 1e-5);
  EXPECT_NEAR(c.view->BackLength(), 0.15f, 1e-5);
  EXPECT_EQ(c.view->Root3dObject()->transform()->position(), (engine::Vector3{3, 0, 7})) << "restored after measuring";

  c.presenter->DeleteModel();
  // The counter still stands at 1 from the first model, and Load would return at once without this
  // reset.
  c.loaded = 0;
  Load(c, kOtherModel, false);
  EXPECT_NEAR(c.view->NoseLength(), 0.6f, 1e-5) << "the model it now holds";
  // This model reaches from 0.1 to 0.6, so its rear edge lies in front of the origin. The back
  // length stops at 0 and does not become -0.1.
  EXPECT_NEAR(c.view->BackLength(), 0.0f, 1e-6) << "a model wholly in front of its origin has no back";
}

TEST_F(Character3dTest, CircleShadowsAreScaledForTheModelSize) {
  fx_->PublishCircleShadow(0.6f);
  auto* target = engine::GameObject::Create("Unit");
  // The target gets a layer of its own, so that the later check can tell a copied layer from the
  // default one.
  target->SetLayer(9);
  // Before any shadow has been loaded the default alpha is 1. Creating the first shadow changes it
  // to the published material's 0.6, which is checked below.
  EXPECT_FLOAT_EQ(Character3dUtility::CircleShadowDefaultAlpha(), 1.0f);
  engine::MeshRenderer* shadow = nullptr;
  bool done = false;
  // The enumerator is a static function with no object behind it, so a plain component on the
  // target has to run the coroutine.
  auto* runner = target->AddComponent<engine::MonoBehaviour>();
  runner->StartCoroutine(Character3dUtility::CreateCircleShadowEnumerator(target, ModelSize::L, [&](engine::MeshRenderer* r) {
    shadow = r;
    done = true;
  }));
  ASSERT_TRUE(Until([&] { return done; }));
  ASSERT_TRUE(shadow);
  EXPECT_EQ(shadow->transform()->parent(), target->transform());
  // A size of L multiplies by 1.5 on all three axes, so the published shadow's own scale of (2, 1,
  // 2) becomes (3, 1.5, 3).
  EXPECT_EQ(shadow->transform()->localScale(), (engine::Vector3{3, 1.5f, 3})) << "its own scale times 1.5";
  EXPECT_EQ(shadow->gameObject()->layer(), 9);
  EXPECT_NEAR(Character3dUtility::CircleShadowDefaultAlpha(), 0.6f, 1e-6);

  Character3dUtility::FadeCircleShadow(shadow->gameObject(), 0.0f, 0.5f);
  // Forty frames at 1/60 s are about 0.67 s and go past the end of the 0.5 s fade, so the alpha
  // must have arrived exactly at 0.
  world_->Ticks(40, 1.0 / 60);
  EXPECT_EQ(shadow->sharedMaterial()->GetColor("_TintColor"), (engine::Color{1, 1, 1, 0}));
  Character3dUtility::FadeCircleShadow(nullptr, 1.0f, 0.5f);  // ignored
}

// Timeline motions, at 30 and 60 frames per second.
class Character3dTimelineTest : public Character3dTest, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    Character3dTest::SetUp();
    fx_->PublishModel({});
    // The timelines last 1 s, which the end-of-motion tests below use as the expected playing
    // time.
    fx_->PublishTimelines(kModel, 3, 1.0);
    fx_->PublishEffects();
    // Everything is published before the character is loaded, because the load reads the
    // timelines. If the load fails here, the test framework skips the test body.
    c_ = std::make_unique<Character>();
    Load(*c_);
  }
  double dt() const { return GetParam(); }
  // Lists the keys that have a live instance, in the order of the pool. The tests compare whole
  // lists, so they check the order of pooling as well as the content.
  std::vector<std::string> Pooled() const {
    std::vector<std::string> keys;
    for (const auto& [key, instance] : EffectPoolManager::Instance()->EffectObjPoolList())
      if (instance) keys.push_back(key);
    return keys;
  }
  // Plays the motion and ticks until the timeline runs.
  void Play(TimelineMotion t, std::function<void()> callback = nullptr) {
    c_->presenter->PlayMotion(t, std::move(callback), [this] { ++stops_; });
    ASSERT_TRUE(Until([&] { return c_->presenter->IsTimelinePlaying(); }, dt())) << ToString(t);
  }
  std::unique_ptr<Character> c_;
  int stops_ = 0;
};

TEST_P(Character3dTimelineTest, EffectsArePooledBeforeTheTimelineAndReleasedByTheTapAndIdleRules) {
  using E = FixtureEffects;
  Play(TimelineMotion::Win);
  EXPECT_EQ(stops_, 1) << "the motion is stopped right before the timeline starts";
  EXPECT_EQ(Pooled(), (std::vector<std::string>{E::Win(), E::Shared()}));
  // A tap reaction runs beside: it adds its effect and releases nothing.
  Play(TimelineMotion::TapReaction);
  EXPECT_EQ(Pooled(), (std::vector<std::string>{E::Win(), E::Shared(), E::Tap()}));
  // So does the home idle; a second tap adds nothing.
  Play(TimelineMotion::HomeIdle);
  // The tap's effect is in the pool already, so playing it again must not add a second instance;
  // the list grows by the home idle's effect alone.
  Play(TimelineMotion::TapReaction);
  EXPECT_EQ(Pooled(), (std::vector<std::string>{E::Win(), E::Shared(), E::Tap(), E::HomeIdle()}));
  // Any other motion keeps what it uses and releases the rest, the tap's and idle's effects too.
  Play(TimelineMotion::Death);
  EXPECT_EQ(Pooled(), (std::vector<std::string>{E::Shared(), E::Death()}));
  // The list of keys follows the timeline and not the pool, which is why the same two effects
  // stand in the other order here.
  EXPECT_EQ(c_->presenter->PreLoadTimelineMotionEffectAssetKeyList(), (std::vector<std::string>{E::Death(), E::Shared()}));
  // The end of a held motion releases its pooled effects.
  ASSERT_TRUE(Until([&] { return !c_->presenter->IsTimelinePlaying(); }, dt()));
  EXPECT_TRUE(Pooled().empty());
  EXPECT_TRUE(c_->presenter->PreLoadTimelineMotionEffectAssetKeyList().empty());
}

TEST_P(Character3dTimelineTest, AWinKeepsItsEffectsUntilForced) {
  Play(TimelineMotion::Win);
  // The argument says whether to force the removal. Without force a playing Win keeps both of its
  // effects; with force they go even though the timeline still runs.
  c_->presenter->RemovePreLoadTimelineMotionAsset(false);
  EXPECT_EQ(Pooled().size(), 2u) << "not while a win plays";
  c_->presenter->RemovePreLoadTimelineMotionAsset(true);
  EXPECT_TRUE(Pooled().empty());
}

TEST_P(Character3dTimelineTest, AHeldMotionEndsWhenItsTimeReachesTheDuration) {
  int ended = 0;
  // The face is changed beforehand, so that its return to the default at the end of the motion can
  // be told from a face that was never touched.
  c_->presenter->ChangeFace(FaceType::F02_Attack);
  Play(TimelineMotion::Win, [&] { ++ended; });
  engine::PlayableDirector* d = c_->director();
  EXPECT_EQ(d->wrapMode(), engine::DirectorWrapMode::Hold);
  int frames = 0;
  // The limit of 200 frames only prevents an endless loop: a 1 s motion needs about 30 frames at
  // the lower rate and 60 at the higher one.
  while (ended == 0 && frames < 200) {
    world_->Tick(dt());
    ++frames;
  }
  ASSERT_EQ(ended, 1);
  EXPECT_EQ(d->state(), engine::DirectorState::Stopped);
  // The end can only be noticed in a frame, so the counted time may miss 1 s by up to one frame;
  // the tiny extra term absorbs rounding.
  EXPECT_NEAR(frames * dt(), 1.0, dt() + 1e-9) << "in the frame whose time reached 1 s";
  EXPECT_EQ(c_->presenter->CurrentFace(), FaceType::F00_Default);
  // A few more frames check that the end is handled once and does not start the timeline again.
  world_->Ticks(5, dt());
  EXPECT_EQ(d->state(), engine::DirectorState::Stopped) << "observed once";
}

// The mended rule: a looping timeline's wrap past its duration counts as reaching it.
TEST_P(Character3dTimelineTest, ALoopingMotionEndsAfterOnePassUnlessItIsTheLoopedIdle) {
  int tapEnded = 0;
  Play(TimelineMotion::TapReaction, [&] { ++tapEnded; });
  // On a looping director the time jumps back to the start and may never be seen at the full
  // duration, so the end has to be recognised from the jump.
  EXPECT_EQ(c_->director()->wrapMode(), engine::DirectorWrapMode::Loop);
  int frames = 0;
  while (tapEnded == 0 && frames < 200) {
    world_->Tick(dt());
    ++frames;
  }
  ASSERT_EQ(tapEnded, 1) << "a tap reaction completes";
  // The tolerance is two frames here and one in the held case, as the end shows only after the
  // time has wrapped.
  EXPECT_NEAR(frames * dt(), 1.0, 2 * dt() + 1e-9) << "after its first pass";
  EXPECT_FALSE(c_->presenter->IsTimelinePlaying());
  EXPECT_EQ(Pooled(), (std::vector<std::string>{FixtureEffects::Tap()})) << "a tap's effects stay pooled";

  int idleEnded = 0;
  // The flag is set before the motion starts; it alone decides that the idle goes on while the tap
  // reaction above ended after one pass.
  c_->presenter->IsTimeLineLoop = true;
  Play(TimelineMotion::HomeIdle, [&] { ++idleEnded; });
  // About 3.5 s of a 1 s timeline take it past its duration three times, and none of those passes
  // may report an end.
  world_->Ticks(static_cast<int>(3.5 / dt()), dt());
  EXPECT_EQ(idleEnded, 0) << "the idle loops on";
  EXPECT_TRUE(c_->presenter->IsTimelinePlaying());
  // The stop works within the call: the callback has run, the flag is cleared and the director has
  // stopped before another frame is ticked.
  c_->presenter->StopTimeLineMotionLooping();
  EXPECT_EQ(idleEnded, 1);
  EXPECT_FALSE(c_->presenter->IsTimeLineLoop);
  EXPECT_FALSE(c_->presenter->IsTimelinePlaying());
}

TEST_P(Character3dTimelineTest, AWorldRaidEndOfTurnMutesFourTracksWhileItPlays) {
  // The asset is the one the presenter keeps for later plays, so muting changes a shared object.
  // That is why the test also checks that the tracks are audible again at the end.
  auto asset = c_->presenter->TimeLineMotionDic().at(TimelineMotion::WorldRaidTurnOver);
  auto muted = [&] {
    std::vector<std::string> names;
    for (auto* t : asset->GetOutputTracks())
      if (t->muted()) names.push_back(t->name());
    return names;
  };
  int ended = 0;
  Play(TimelineMotion::WorldRaidTurnOver, [&] { ++ended; });
  EXPECT_EQ(muted(), (std::vector<std::string>{"SharderParamClip", "ShadowCast", "Effect", "Se Timeline Playable Track"}));
  ASSERT_TRUE(Until([&] { return ended > 0; }, dt()));
  // A track left muted would stay so the next time this timeline is played.
  EXPECT_TRUE(muted().empty());
}

INSTANTIATE_TEST_SUITE_P(Fps, Character3dTimelineTest, ::testing::Values(1.0 / 30, 1.0 / 60));

// The two parameter sets reach the renderers' property blocks at the late update, and only
// while the shader-parameter animator is disabled.
TEST_F(Character3dTest, ShaderParameterSetsAreAppliedAtLateUpdateWhileTheAnimatorIsOff) {
  fx_->PublishModel({});
  Character c;
  Load(c, kModel, false);
  auto* body = c.view->SkinnedMeshRenderers()[0].get();
  // The first renderer carries the marker "_mesh" in its name and the second, the face, does not.
  // The two together show that the block goes to marked renderers alone.
  ASSERT_EQ(body->gameObject()->name(), "body_mesh");
  auto* face = c.view->SkinnedMeshRenderers()[1].get();
  // Copies the renderer's current block into a fresh one, so every check sees what the renderer
  // holds at that moment and not an earlier copy.
  auto block = [](engine::Renderer* r) {
    engine::MaterialPropertyBlock b;
    r->GetPropertyBlock(b);
    return b;
  };
  EXPECT_FLOAT_EQ(block(body).GetFloat("_Min2"), 0.9f) << "the normal set from the start";
  EXPECT_FALSE(face->HasPropertyBlock()) << "only the marked renderers";

  // The set is only written into the controller's own block here; the renderer still shows the
  // normal 0.9 until the tick below.
  c.presenter->ShaderController()->PetrifySharderParam();
  EXPECT_FLOAT_EQ(block(body).GetFloat("_Min2"), 0.9f) << "not before the late update";
  world_->Tick();
  struct Case {
    const char* name;
    float value;
  } petrify[] = {{"_LineWidth", 0.001f}, {"_RimIntensity", 1}, {"_Min", 1},        {"_Max", 0.5f},    {"_RimIntensity2", 0.7f},
                 {"_Min2", 0.3f},        {"_Max2", 0.3f},      {"_AlphaLevel", 1}, {"_WhiteLevel", 0}};
  for (const auto& p : petrify) EXPECT_FLOAT_EQ(block(body).GetFloat(p.name), p.value) << p.name;
  // These greys are 25/64 and 75/128, which a float holds exactly, so the colours can be compared
  // without a tolerance.
  EXPECT_EQ(block(body).GetColor("_RimColor"), (engine::Color{0.390625f, 0.390625f, 0.390625f, 1}));
  EXPECT_EQ(block(body).GetColor("_RimColor2"), (engine::Color{0.5859375f, 0.5859375f, 0.5859375f, 1}));
  EXPECT_EQ(block(body).GetColor("_FieldAmbientColor"), (engine::Color{0.5f, 0.5f, 0.5f, 1}));

  // A parameter clip owns the blocks while it runs; the set waits for its end.
  auto clip = std::make_shared<engine::AnimationClip>("flash");
  clip->SetCurve("body_mesh", "material._WhiteLevel", engine::AnimationCurve::Linear(0, 1, 0.2f, 1));
  clip->SetLength(0.2f);
  c.presenter->PlayShaderParamClip(clip);
  // The normal set is written while the clip's animator is enabled, so it has to wait, and the
  // renderer keeps the petrified 0.3 for now.
  c.presenter->InitSharderParam();
  EXPECT_TRUE(c.view->GeoRoot()->GetComponent<engine::Animator>()->enabled());
  world_->Tick();
  EXPECT_FLOAT_EQ(block(body).GetFloat("_Min2"), 0.3f) << "held back while the animator runs";
  ASSERT_TRUE(Until([&] { return !c.view->GeoRoot()->GetComponent<engine::Animator>()->enabled(); }));
  // One more frame guarantees a late update after the animator was disabled, and that is the one
  // which hands over the waiting set.
  world_->Tick();
  EXPECT_FLOAT_EQ(block(body).GetFloat("_Min2"), 0.9f) << "applied once the clip's end disabled the animator";

  // From here the lock drops the petrify call, while the ambient colour passes. It is also sent as
  // immediate, so it can be read without a tick.
  c.presenter->ShaderController()->IsNotChange = true;
  c.presenter->ShaderController()->PetrifySharderParam();
  c.presenter->SetAmbientColor({0.2f, 0.3f, 0.4f, 1}, true);
  EXPECT_EQ(block(body).GetColor("_FieldAmbientColor"), (engine::Color{0.2f, 0.3f, 0.4f, 1})) << "the ambient colour still goes";
  // The frame gives a wrongly accepted petrify set the chance to arrive, before the check that the
  // normal 0.9 is still there.
  world_->Tick();
  EXPECT_FLOAT_EQ(block(body).GetFloat("_Min2"), 0.9f) << "IsNotChange holds the rest";
}

TEST_F(Character3dTest, TheDumpLineShowsModelMotionFaceAndEffects) {
  fx_->PublishModel({});
  fx_->PublishEffects();
  Character c;
  Load(c, kModel, false);
  c.presenter->ChangeFace(FaceType::F02_Attack);
  // Both effects use the same asset and option at different attach points, so the dump has to
  // count the playing instances and not the distinct effects.
  Character3dEffectSetting::EffectOption locked;
  locked.IsRotateLock = true;
  c.presenter->PlayEffect(EffectType::Skill, 12, 3, EmissionPoint::Body, locked);
  c.presenter->PlayEffect(EffectType::Skill, 12, 3, EmissionPoint::Head, locked);
  // The effects are loaded before they play, so the count is reached only some frames after the
  // calls.
  ASSERT_TRUE(Until([&] { return c.presenter->PlayingEffectCount() == 2; }));
  world_->Ticks(3);
  // The motion number 1012 is the idle in which every loaded character starts, as no other motion
  // was asked for.
  EXPECT_EQ(engine::DescribeComponent(*c.presenter), "Character3d(model=10010101 motion=1012 face=F02_Attack effects=2)");
}

// Asset keys: each face's three textures as the server lists them; the effects of exactly the
// motion-effect tracks.
TEST_F(Character3dTest, AssetKeysOfFacesAndTimelineEffects) {
  // The published numbers differ between faces, masks and brows, so the expected keys show that
  // each kind is taken from its own files and not derived from the face numbers.
  fx_->PublishModel({.faces = {0, 2}, .masks = {2}, .brows = {1}});
  const std::vector<std::string> keys = Character3dAssetKeyUtility::GetFaceTextureAssetKeyList(kModel);
  EXPECT_EQ(keys, (std::vector<std::string>{"3d/unit/face/un_10010101_face_0", "3d/unit/face/un_10010101_face_2",
                                            "3d/unit/face/un_10010101_browmask_2", "3d/unit/face/un_10010101_brow_1",
                                            "3d/unit/face/un_10010101_brow_1"}));
  // The track type has to be registered before the JSON is read, because the reader makes tracks
  // from their type names.
  RegisterCharacter3dMotionEffectTrack();
  // Three effect clips are spread over a root track and a track inside a group, with an animation
  // track between them. The nested clip has to be found as well, and the animation track must add
  // no key.
  auto timeline = engine::TimelineAsset::FromJson(R"({"format":"ludra-timeline","version":1,"name":"t","tracks":[
    {"type":"Character3dMotionEffectPlayableTrack","name":"A","clips":[
      {"start":0,"duration":1,"asset":{"type":"Character3dMotionEffectPlayableClip","EffectType":2,"EffectId":12,"VariationId":3}},
      {"start":1,"duration":1,"asset":{"type":"Character3dMotionEffectPlayableClip","EffectType":5,"EffectId":10010101,"VariationId":1}}]},
    {"type":"AnimationTrack","name":"B","clips":[]},
    {"type":"GroupTrack","name":"G","children":[{"type":"Character3dMotionEffectPlayableTrack","name":"C","clips":[
      {"start":0,"duration":1,"asset":{"type":"Character3dMotionEffectPlayableClip","EffectType":0,"EffectId":7,"VariationId":0}}]}]}]})");
  ASSERT_TRUE(timeline);
  EXPECT_EQ(
      Character3dAssetKeyUtility::GetMotionEffectPlayableResourceAssetKeyList(*timeline),
      (std::vector<std::string>{"3d/effect/skill/prefab/eff_skill_pre_0012_03", "3d/effect/win/prefab/eff_win_pre_10010101_01",
                                "3d/effect/other/prefab/eff_other_pre_0007_00"}));
}

// ---- out-game characters

using WorldCharacter = CharacterOf<Character3dOutGameWorldView, Character3dOutGameWorldPresenter>;

// The end of a motion out of battle: without a registered tap-reaction transition an idle or
// looping motion only reports its end and any other fades to idle; with one, every end fades to
// it. Each reports its end once.
TEST_F(Character3dTest, OutGameEndOfAMotionFollowsTheTapReactionTransition) {
  fx_->PublishModel({});
  struct Case {
    const char* what;
    MotionEnum transition, ended;
    bool loop;
    int32_t want;
  };
  // The table leaves one idea per row: an idle and a loop reserve nothing, an attack reserves
  // idle, and a registered transition applies even to an idle that would otherwise stay.
  const Case cases[] = {
      {"idle, no transition", MotionEnum::None, MotionEnum::Idle, false, MotionReservation::kNothing},
      {"a loop, no transition", MotionEnum::None, MotionEnum::Run, true, MotionReservation::kNothing},
      {"an attack, no transition", MotionEnum::None, MotionEnum::AttackWeapon, false, static_cast<int32_t>(MotionEnum::Idle)},
      {"idle with a transition", MotionEnum::HomeIdle, MotionEnum::Idle, false, static_cast<int32_t>(MotionEnum::HomeIdle)},
  };
  for (const Case& c : cases) {
    // Each case takes a fresh character, because a transition or reservation left by the case
    // before would change the result.
    WorldCharacter w;
    Load(w, kModel, false);
    world_->Tick();
    if (c.transition != MotionEnum::None) w.presenter->SetMotionTransition(MotionEnum::TapReaction, c.transition);
    int reported = 0;
    w.presenter->OnEndMotionStateListener = [&] { ++reported; };
    // The end of the motion is reported by hand, so the case does not depend on when a clip would
    // run out.
    w.presenter->OnEndAnimation(c.ended, c.loop, false);
    EXPECT_EQ(w.motion()->reservation().ReservationMotionNameEnum, c.want) << c.what;
    if (c.want != MotionReservation::kNothing) {
      EXPECT_FLOAT_EQ(w.motion()->reservation().FadeLength, 0.3f) << c.what;
    }
    EXPECT_EQ(reported, 1) << c.what;
    // The character stays in the world and its idle ends again on a later case's frames: its
    // listener must not outlive this case's counter.
    w.presenter->OnEndMotionStateListener = nullptr;
  }
}

// A home tap reaction on a model with an animator: the idle clip under it ends (and loops) while
// the reaction's timeline runs, which must not complete the reaction; its end is the timeline's.
// With the home's TapReaction -> HomeIdle transition and without one.
TEST_F(Character3dTest, OutGameTapReactionEndsWithItsTimelineNotWithAClipUnderIt) {
  fx_->PublishModel({});
  // The reaction lasts 2 s, to leave time for the idle clip underneath to end during it.
  fx_->PublishTimelines(kModel, 3, 2.0);
  fx_->PublishEffects();
  for (MotionEnum transition : {MotionEnum::HomeIdle, MotionEnum::None}) {
    WorldCharacter w;
    Load(w, kModel);
    world_->Tick();
    if (transition != MotionEnum::None) w.presenter->SetMotionTransition(MotionEnum::TapReaction, transition);
    int ended = 0;
    w.presenter->PlayMotion(
        TimelineMotion::TapReaction, [&] { ++ended; }, nullptr);
    ASSERT_TRUE(Until([&] { return w.presenter->IsTimelinePlaying(); }, 1.0 / 60));
    int frames = 0;
    // The limit of 400 frames is about 6.7 s, far beyond the 2 s reaction, and only stops a motion
    // that never ends.
    while (ended == 0 && frames < 400) {
      world_->Tick(1.0 / 60);
      ++frames;
    }
    ASSERT_EQ(ended, 1) << static_cast<int32_t>(transition);
    // An end taken from the idle clip would come early, so the played time is what tells the two
    // sources apart; two frames of tolerance cover the start and the end.
    EXPECT_NEAR(frames / 60.0, 2.0, 2.0 / 60 + 1e-9) << "the whole 2 s reaction, " << static_cast<int32_t>(transition);
    // The counter lives only inside the loop body while the character stays in the world, so the
    // listener is cleared before the counter goes.
    w.presenter->OnEndMotionStateListener = nullptr;
  }
}

// The world view puts the model on layer 10 with its collider off; hiding an out-game character
// deletes its effects, and showing it again does not bring them back.
TEST_F(Character3dTest, OutGameViewsLayerTheModelAndHidingDropsEffects) {
  fx_->PublishModel({});
  fx_->PublishEffects();
  WorldCharacter w;
  Load(w, kModel, false);
  ASSERT_NE(w.view->RootCharacterObject.get(), nullptr);
  EXPECT_EQ(w.view->RootCharacterObject->layer(), Character3dOutGameWorldView::kLayer);
  // The model's direct children are checked too, because setting the layer on the root object
  // alone would leave them on their old one.
  for (engine::Transform* child : w.view->RootCharacterObject->transform()->children())
    EXPECT_EQ(child->gameObject()->layer(), Character3dOutGameWorldView::kLayer);
  ASSERT_NE(w.view->Collider(), nullptr);
  EXPECT_FALSE(w.view->Collider()->enabled());

  w.presenter->PlayEffect(EffectType::Skill, 12, 3, EmissionPoint::Body, Character3dEffectSetting::EffectOption{});
  ASSERT_TRUE(Until([&] { return w.presenter->PlayingEffectCount() == 1; }));
  // The view is hidden directly, without the presenter being called, and yet the presenter's
  // effects have to go.
  w.view->Set3dObjectEnabled(false);
  world_->Tick();
  EXPECT_EQ(w.presenter->PlayingEffectCount(), 0);
  // The count must remain 0 after showing: a hidden effect would come back here, a deleted one
  // does not.
  w.view->Set3dObjectEnabled(true);
  world_->Tick();
  EXPECT_EQ(w.presenter->PlayingEffectCount(), 0);
}

// A motion list: `Run` on a model that has only `Flotage` plays `Flotage` and the list then holds
// it; a motion without a clip at all is skipped, so the list still ends and calls back.
TEST_F(Character3dTest, OutGameMotionListSwapsTheMoveAndSkipsMotionsWithoutClips) {
  FixtureModel model;
  // The model has an idle, a Flotage and an attack clip. It lacks both Run and Win, which the list
  // below asks for.
  model.motions = {{1012, 1.0f}, {2022, 0.8f}, {3010, 0.4f}};
  fx_->PublishModel(model);
  WorldCharacter w;
  Load(w, kModel, false);
  world_->Tick();
  // The list is shared with the presenter, which writes into it, so the test can read the swapped
  // entry from its own pointer.
  auto list = std::make_shared<std::vector<MotionEnum>>(
      std::vector<MotionEnum>{MotionEnum::Run, MotionEnum::Win, MotionEnum::AttackWeapon});
  int done = 0;
  w.presenter->PlayMotionList(list, 0, [&] { ++done; });
  // The swap is made within the call, before a frame has passed, and only for the move motion that
  // is about to play.
  EXPECT_EQ((*list)[0], MotionEnum::Flotage);
  EXPECT_EQ(w.motion()->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::Flotage));
  ASSERT_TRUE(w.presenter->OnEndMotionStateListener);
  w.presenter->OnEndMotionStateListener();  // Flotage ended: Win has no clip, the attack plays
  EXPECT_EQ(w.motion()->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::AttackWeapon));
  EXPECT_EQ(done, 0);
  // The attack was the last entry, so its end finishes the list and the callback runs now and not
  // earlier.
  w.presenter->OnEndMotionStateListener();
  EXPECT_EQ(done, 1);
  // The skipped motion keeps its place in the list; only the move was replaced.
  EXPECT_EQ((*list)[1], MotionEnum::Win);
}

// The investigation character with target `Win` plays `Win` at the first end and idle after every
// later one; another target at every end. The gacha character freezes a motion when asked to.
TEST_F(Character3dTest, InvestigationAndGachaEndsOfMotion) {
  fx_->PublishModel({});
  CharacterOf<Character3dInvestigationWorldView, Character3dInvestigationWorldPresenter> inv;
  Load(inv, kModel, false);
  inv.presenter->TargetLoopMotion = MotionEnum::Win;
  std::vector<int32_t> got;
  // Three ends in a row are needed, as the first one differs from the rest: 5040 is Win and 1012
  // the idle.
  for (int i = 0; i < 3; ++i) {
    inv.presenter->OnEndAnimation(MotionEnum::Idle, false, false);
    got.push_back(inv.motion()->reservation().ReservationMotionNameEnum);
  }
  EXPECT_EQ(got, (std::vector<int32_t>{5040, 1012, 1012}));
  // The same character now gets another target, and the Win already played does not keep it from
  // being reserved.
  inv.presenter->TargetLoopMotion = MotionEnum::AttackWeapon;
  inv.presenter->OnEndAnimation(MotionEnum::Idle, false, false);
  EXPECT_EQ(inv.motion()->reservation().ReservationMotionNameEnum, static_cast<int32_t>(MotionEnum::AttackWeapon));

  CharacterOf<Character3dGachaWorldView, Character3dGachaWorldPresenter> gacha;
  Load(gacha, kModel, false);
  EXPECT_EQ(gacha.view->RootCharacterObject->layer(), Character3dGachaWorldView::kLayer);
  // The pause is requested before the motion ends; the end then freezes the motion controller.
  gacha.presenter->SetIsEndMotionPause(true);
  gacha.presenter->OnEndAnimation(MotionEnum::AttackWeapon, false, false);
  EXPECT_TRUE(gacha.motion()->IsPause);
}

// The out-game world loads the tap reaction of a character without friendship too; the loading
// effect is the UI root's, cloned under its root at the point the camera sees 0.5 above the
// model, and goes when the model has loaded.
TEST_F(Character3dTest, OutGameLoadsTheTapReactionOfEveryCharacterUnderItsLoadingEffect) {
  fx_->PublishModel({.modelId = kOtherModel});
  fx_->PublishTimelines(kOtherModel, 4);
  fx_->PublishEffects();
  engine::GameObject* camGo = engine::GameObject::Create("UICamera");
  // The camera looks at the character from 10 units in front, at height 0, so a point at height 0
  // lies on its axis and is seen at the vertical centre.
  camGo->transform()->SetPosition({0, 0, -10});
  auto* camera = camGo->AddComponent<engine::Camera>();
  LoadingEffectPresenter* loading = UIRootManager::LoadingEffectOrNull();
  ASSERT_NE(loading, nullptr);
  auto* root = loading->LoadingEffectCreateRoot()->gameObject()->GetComponent<engine::RectTransform>();
  ASSERT_NE(root, nullptr);

  WorldCharacter w;
  // 0.5 below the camera's axis and to its right: the effect sits at the vertical centre, right
  // of the middle (the root's centre is the anchored origin).
  w.presenter->CreateLoadingEffect(camera, {1, -0.5f, 0});
  ASSERT_TRUE(w.presenter->HasLoadingEffect());
  engine::GameObject* effect = w.presenter->LoadingEffectObject();
  EXPECT_EQ(effect->transform()->parent(), root);
  const engine::Vector2 placed = effect->GetComponent<engine::RectTransform>()->anchoredPosition();
  EXPECT_GT(placed.x, 1.0f);
  // The small tolerance takes up the rounding of the projection from the camera to the root's
  // coordinates.
  EXPECT_NEAR(placed.y, 0.0f, 1e-3f);

  // The same model without friendship is used as in the in-battle test, but the out-game presenter
  // loads its tap reaction all the same.
  Load(w, kOtherModel);
  EXPECT_FALSE(w.presenter->HasLoadingEffect());
  EXPECT_EQ(w.presenter->TimeLineMotionDic().count(TimelineMotion::TapReaction), 1u);
}

// A character template copied under another root (a screen's seat) is a character of its own: its
// presenter drives the copy's view, so the model loads under the copy, where its head is found,
// and nothing lands on the template, which may be gone by then.
TEST_F(Character3dTest, ACopiedTemplateLoadsItsModelUnderTheCopy) {
  fx_->PublishModel({});
  fx_->PublishEffects();
  engine::GameObject* proto = engine::GameObject::Create("Template");
  auto* protoView = proto->AddComponent<Character3dOutGameWorldView>();
  auto* protoPresenter = proto->AddComponent<Character3dOutGameWorldPresenter>();
  // Only the view is linked on the template and Initialize is not called, so the template has no
  // children of its own to begin with.
  protoPresenter->_view = protoView;
  engine::GameObject* seat = engine::GameObject::Create("Seat");
  engine::GameObject* made = engine::Instantiate(proto, seat->transform());
  auto* view = made->GetComponent<Character3dOutGameWorldView>();
  auto* presenter = made->GetComponent<Character3dOutGameWorldPresenter>();
  ASSERT_TRUE(view && presenter);
  EXPECT_EQ(presenter->View(), view);
  // Initialize runs on the copy and creates the 3D root there, which the two checks below tell
  // apart from the template's side.
  presenter->Initialize();
  ASSERT_TRUE(presenter->transform3d());
  EXPECT_EQ(presenter->transform3d()->parent(), made->transform());
  EXPECT_EQ(proto->transform()->childCount(), 0) << "the template is left as it was";
  int loaded = 0;
  presenter->StartCoroutine(presenter->Load3dModelEnumerator(kModel, false, [&loaded] { ++loaded; }));
  ASSERT_TRUE(Until([&] { return loaded > 0; }));
  ASSERT_TRUE(view->RootCharacterObject);
  bool head = false;
  // The search starts at the seat and takes inactive objects in, so it finds the head wherever it
  // stands in the copied tree.
  for (engine::Transform* t : seat->GetComponentsInChildren<engine::Transform>(true))
    head = head || t->gameObject()->name() == "EFF_Head";
  EXPECT_TRUE(head) << "the model's head stands under the seat";
}

// A character's own timeline of the character family, end to end on its presenter: the common
// motion plays its motion and goes back to idle when the timeline goes, the face clip sets its
// face, the motion-effect clip plays its effect at its attach point; the effect keys of the
// timeline are its motion-effect clips'.
TEST_F(Character3dTest, ACharacterTimelinePlaysItsMotionFaceAndEffectOnThePresenter) {
  fx_->PublishModel({});
  fx_->PublishEffects();
  Character c;
  // The model is loaded without its own timelines, since the one under test is put together in
  // code.
  Load(c, kModel, false);
  world_->Tick();
  auto t = std::make_shared<engine::TimelineAsset>();
  t->SetName("md_100101_win_test");
  auto group = std::make_shared<engine::GroupTrack>();
  group->SetName("Character");
  auto motion = std::make_shared<Character3dMotionCommonPlayableClip>();
  motion->MotionType = static_cast<int32_t>(MotionEnum::AttackWeapon);
  // The three clips start at different times, the motion at 0, the face at 0.1 s and the effect at
  // 0.2 s, so that each can be seen to act on its own.
  auto motionTrack = std::make_shared<Character3dMotionCommonPlayableTrack>();
  motionTrack->AddClip(motion, 0, 0.5);
  auto face = std::make_shared<Character3dMotionFacePlayableClip>();
  face->FaceType = static_cast<int32_t>(FaceType::F02_Attack);
  auto faceTrack = std::make_shared<Character3dMotionFacePlayableTrack>();
  faceTrack->AddClip(face, 0.1, 0.3);
  auto effect = std::make_shared<Character3dMotionEffectPlayableClip>();
  effect->EffectType = static_cast<int32_t>(EffectType::Skill);
  effect->EffectId = 12;
  effect->VariationId = 3;
  effect->EmissionPoint = static_cast<int32_t>(EmissionPoint::Body);
  auto effectTrack = std::make_shared<Character3dMotionEffectPlayableTrack>();
  effectTrack->AddClip(effect, 0.2, 0.3);
  // The tracks go into a group and only the group becomes a root track, so both the key search and
  // the playback have to look inside groups.
  for (auto track : std::vector<std::shared_ptr<engine::TrackAsset>>{motionTrack, faceTrack, effectTrack}) group->AddChild(track);
  t->AddRootTrack(group);
  EXPECT_EQ(Character3dAssetKeyUtility::GetMotionEffectPlayableResourceAssetKeyList(*t),
            std::vector<std::string>{Character3dEffectNameTable::GetEffectAssetKey(EffectType::Skill, 12, 3)});

  // The timeline is handed to the director directly, past PlayMotion, so what follows is the work
  // of the clips and not of the presenter's motion handling.
  c.director()->Play(t, engine::DirectorWrapMode::Hold);
  world_->Ticks(3);
  EXPECT_EQ(c.motion()->CurrentMotionNameEnum, MotionEnum::AttackWeapon);
  EXPECT_NE(c.presenter->CurrentFace(), FaceType::F02_Attack) << "the face clip starts at 0.1 s";
  // Three frames at 1/60 s were 0.05 s, before the face clip; six more make 0.15 s, which lies
  // inside it.
  world_->Ticks(6);
  EXPECT_EQ(c.presenter->CurrentFace(), FaceType::F02_Attack);
  ASSERT_TRUE(Until([&] { return c.presenter->PlayingEffectCount() == 1; }));
  // Stopping the director early has to count as the end of the motion clip, which then sends the
  // character back to idle.
  c.director()->Stop();
  world_->Ticks(2);
  EXPECT_EQ(c.motion()->CurrentMotionNameEnum, MotionEnum::Idle) << "the common motion's end goes back to idle";
}

// A held timeline motion ends when its time reaches the duration (the presenter stops its
// director then), whatever came before it on the same character: idle frames, an earlier
// timeline that ended, a pause and a resume.
TEST_F(Character3dTest, ATimelineMotionEndsAtItsDurationAfterIdleFramesAnEarlierEndAndAPause) {
  fx_->PublishModel({});
  fx_->PublishTimelines(kModel, 3, 0.5);
  fx_->PublishEffects();
  Character c;
  Load(c);
  world_->Ticks(5);
  // The second round runs on the same character, so it begins after an earlier timeline has ended
  // and also adds a pause.
  for (bool pause : {false, true}) {
    int ended = 0;
    c.presenter->PlayMotion(
        TimelineMotion::Win, [&] { ++ended; }, nullptr);
    ASSERT_TRUE(Until([&] { return c.presenter->IsTimelinePlaying(); })) << pause;
    int frames = 0;
    if (pause) {
      world_->Ticks(10);
      // The ten frames before the pause are counted as played time. The sixty paused frames are 1
      // s, twice the whole duration, and are left out on purpose.
      frames += 10;
      c.director()->Pause();
      world_->Ticks(60);
      EXPECT_EQ(c.director()->state(), engine::DirectorState::Paused) << "a paused timeline is not ended";
      c.director()->Resume();
    }
    while (c.presenter->IsTimelinePlaying() && frames < 120) {
      world_->Tick(1.0 / 60);
      ++frames;
    }
    EXPECT_EQ(c.director()->state(), engine::DirectorState::Stopped) << pause;
    // With the pause excluded, both rounds must come to the same 0.5 s, give or take two frames.
    EXPECT_NEAR(frames / 60.0, 0.5, 2.0 / 60 + 1e-9) << "played time, " << pause;
    EXPECT_GE(ended, 1) << pause;
    // The callback refers to a counter that ends with this round, so it is taken off the character
    // before the next one.
    c.presenter->OnEndMotionStateListener = nullptr;
  }
}

// The character family's shadow-cast clip acts on battle units only: on an out-game character
// (this presenter) the clip starts and leaves the shadow casting as its view set it.
TEST_F(Character3dTest, ACharacterTimelinesShadowCastLeavesAnOutGameCharactersShadow) {
  fx_->PublishModel({});
  Character c;
  Load(c, kModel, false);
  world_->Tick();
  // Without any renderer `casts` would return true for an empty list and the test would prove
  // nothing.
  ASSERT_FALSE(c.view->SkinnedMeshRenderers().empty());
  auto casts = [&] {
    for (auto& r : c.view->SkinnedMeshRenderers())
      if (r->shadowCastingMode == engine::ShadowCastingMode::Off) return false;
    return true;
  };
  ASSERT_TRUE(casts());
  auto t = std::make_shared<engine::TimelineAsset>();
  t->SetName("md_100101_shadow_test");
  auto clip = std::make_shared<Character3dMotionShadowCastClip>();
  // The clip asks for the shadow to be turned off, the opposite of the state checked just before,
  // so any effect of it would show.
  clip->_shadowCastEnabled = false;
  auto track = std::make_shared<Character3dMotionShadowCastTrack>();
  track->AddClip(clip, 0, 0.5);
  t->AddRootTrack(track);
  c.director()->Play(t, engine::DirectorWrapMode::Hold);
  // Six frames are 0.1 s and so within the clip, when its influence would be at work.
  world_->Ticks(6);
  EXPECT_TRUE(casts());
  c.director()->Stop();
}

// The model viewer with injected gestures: a close or tap before the character has loaded does
// nothing; the UI camera shows layer 10 at size 1.3; dragging 100 to the right turns the model by
// −30; a pinch is clamped to 0.54 .. 2.5; a tap runs one action at a time; the back key closes it
// (after its 0.2 s fade), putting the camera back.
TEST_F(Character3dTest, ModelViewerTurnsZoomsTapsAndClosesWithGestures) {
  FixtureModel model;  // a clip for every motion a tap may choose
  // The tap picks its action at random, so every motion it may choose has a clip here; otherwise
  // the result would depend on the draw.
  model.motions = {{1012, 1.0f}, {1022, 0.5f}, {2032, 0.5f}, {3010, 0.5f}, {3020, 0.5f}, {5021, 0.2f},
                   {5022, 0.2f}, {5023, 0.2f}, {5030, 0.5f}, {6010, 0.4f}, {6020, 0.4f}};
  fx_->PublishModel(model);
  constexpr const char* kViewerCharacter = "TestViewerCharacter";
  constexpr const char* kViewerCircle = "TestViewerMagicCircle";
  // The circle and the character are registered as templates because the viewer and the presenter
  // create them by path. The circle needs a mesh renderer, whose sorting order is checked later.
  engine::Templates::Register(kViewerCircle, [] {
    engine::GameObject* go = engine::GameObject::Create("MagicCircle");
    engine::GameObject::Create("Mesh", go->transform())->AddComponent<engine::MeshRenderer>();
    return go;
  });
  engine::Templates::Register(kViewerCharacter, [] {
    engine::GameObject* go = engine::GameObject::Create("ViewerCharacter");
    auto* view = go->AddComponent<Character3dOutGameWorldView>();
    auto* presenter = go->AddComponent<Character3dOutGameWorldPresenter>();
    presenter->_view = view;
    presenter->_magicCirclePrefab.path = "TestViewerMagicCircle";
    return go;
  });
  engine::Camera* camera = UIRootManager::Instance()->UICamera();
  ASSERT_NE(camera, nullptr);
  const float originSize = camera->orthographicSize;
  // The model layer is taken out of the mask first, so that finding it there afterwards is the
  // viewer's doing.
  const int originMask = camera->cullingMask & ~(1 << ModelViewer::kModelLayer);
  camera->cullingMask = originMask;

  ModelViewer* viewer = ModelViewer::CreateInstance(nullptr);
  ASSERT_NE(viewer, nullptr);
  // The reference becomes empty once the viewer is destroyed, which is how the test sees whether a
  // close was ignored or carried out.
  engine::Ref<ModelViewer> alive(viewer);
  // The character's path is exchanged before the initialisation starts, as that is what creates
  // the character from it.
  viewer->_character3dModelPrefab.path = kViewerCharacter;
  ASSERT_FALSE(viewer->_allCanvases.empty());
  // The order 7 is arbitrary but known, so the circle's expected order of 8 can only come from
  // this canvas.
  viewer->_allCanvases.front()->SetSortingOrder(7);
  EXPECT_FLOAT_EQ(camera->orthographicSize, ModelViewer::CameraSizeDefault);
  EXPECT_NE(camera->cullingMask & (1 << ModelViewer::kModelLayer), 0);

  // No frame is ticked between the start of the coroutine and the two calls below, so both reach a
  // viewer whose character is not there yet.
  engine::Coroutine init = viewer->StartCoroutine(viewer->InitializeEnumerator(kModel));
  viewer->OnClose();
  viewer->OnTap();
  EXPECT_FALSE(viewer->IsCharacterAction()) << "a tap before the load is ignored";
  ASSERT_TRUE(Until([&] { return !init.IsRunning(); }));
  ASSERT_TRUE(alive) << "a close before the load is ignored";
  ASSERT_TRUE(viewer->IsCompleteInit());
  Character3dOutGameWorldPresenter* character = viewer->Character();
  ASSERT_NE(character, nullptr);
  ASSERT_NE(character->MagicCircleMeshRenderer.get(), nullptr);
  EXPECT_EQ(character->MagicCircleMeshRenderer->sortingOrder, 8) << "the circle draws one above the first canvas";
  EXPECT_FALSE(character->MagicCircleObj->activeSelf()) << "hidden until the view starts";
  viewer->StartViewModel();
  EXPECT_TRUE(character->MagicCircleObj->activeSelf());

  const float yaw = character->transform()->eulerAngles().y;
  viewer->OnBeginDrag({500, 300});
  viewer->OnDragging({600, 300});
  // The turn of -30 degrees is brought into the range from 0 to 360, where it reads 330, so the
  // check does not depend on how the engine reports negative angles. Dragging by 100 thus turns by
  // 0.3 degrees a unit.
  EXPECT_NEAR(std::fmod(character->transform()->eulerAngles().y - yaw + 360.0f, 360.0f), 330.0f, 1e-3f);

  struct Pinch {
    float value, size;
  };
  // The pinch value is subtracted from the starting size of 1.3: 1.0 would give 0.3 and stops at
  // 0.54, -1.7 would give 3.0 and stops at 2.5, and 0.3 gives 1.0 without a limit.
  for (const Pinch& p : {Pinch{1.0f, 0.54f}, Pinch{-1.7f, 2.5f}, Pinch{0.3f, 1.0f}}) {
    // Each pinch starts from the default size again, since OnBeginPinch takes the current size as
    // its base.
    camera->orthographicSize = ModelViewer::CameraSizeDefault;
    viewer->OnBeginPinch();
    viewer->OnPinching(p.value);
    EXPECT_NEAR(camera->orthographicSize, p.size, 1e-5f) << p.value;
  }

  // A fixed seed makes the random choice of the tap the same in every run.
  engine::Random::InitState(5);
  viewer->OnTap();
  EXPECT_TRUE(viewer->IsCharacterAction());
  // The reservation is noted between the two taps; a second action would most likely replace it.
  const int32_t reserved = character->MotionController()->reservation().ReservationMotionNameEnum;
  viewer->OnTap();
  EXPECT_EQ(character->MotionController()->reservation().ReservationMotionNameEnum, reserved) << "one action at a time";
  // An action may consist of several motions, so their ends are reported by hand until the viewer
  // says it is over, at most ten times.
  for (int i = 0; i < 10 && viewer->IsCharacterAction(); ++i)
    if (character->OnEndMotionStateListener) character->OnEndMotionStateListener();
  EXPECT_FALSE(viewer->IsCharacterAction()) << "the action ends, back to idle";

  // The back key goes through its manager and not to the viewer directly, so this also shows that
  // the viewer has registered itself there.
  AndroidBackKeyManager::Instance()->OnBackKeyClicked();
  ASSERT_TRUE(Until([&] { return !alive; })) << "the back key closes the viewer";
  // The camera is looked at one frame after the viewer has gone, and both its size and its mask
  // must be back to the values noted at the start.
  world_->Tick();
  EXPECT_FLOAT_EQ(camera->orthographicSize, originSize);
  EXPECT_EQ(camera->cullingMask & (1 << ModelViewer::kModelLayer), 0);
}

// A unit screen's 3D model button: the viewer is made under the screen with its own character
// template, initialised and shown, and every object of it (the character's included) is on the
// model layer the UI camera now draws; its close button then takes it away.
TEST_F(Character3dTest, ModelViewerOpensUnderItsScreenOnTheModelLayer) {
  fx_->PublishModel({});
  engine::GameObject* screen = engine::GameObject::CreateUI("CharacterInformationScreen");
  // Opening is a coroutine that needs a running object of its own, and the screen's host serves as
  // that.
  auto* host = screen->AddComponent<engine::MonoBehaviour>();
  engine::Coroutine open = host->StartCoroutine(ModelViewer::OpenEnumerator(screen->transform(), kModel));
  ASSERT_TRUE(Until([&] { return !open.IsRunning(); }));
  // Inactive objects are searched too, so the viewer is found whether or not it is already shown.
  auto* viewer = screen->GetComponentInChildren<ModelViewer>(true);
  ASSERT_NE(viewer, nullptr);
  engine::Ref<ModelViewer> alive(viewer);
  EXPECT_EQ(viewer->transform()->parent(), screen->transform());
  ASSERT_TRUE(viewer->IsCompleteInit());
  ASSERT_NE(viewer->Character(), nullptr);
  EXPECT_EQ(viewer->Character()->gameObject()->name(), "ModelViewerCharacter");
  std::vector<engine::Transform*> all;
  // The walk goes through the children by index and so takes in inactive objects. It is kept in a
  // std::function because a plain lambda cannot call itself by name.
  std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
    all.push_back(t);
    for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
  };
  walk(viewer->transform());
  for (engine::Transform* t : all) EXPECT_EQ(t->gameObject()->layer(), ModelViewer::kModelLayer) << t->gameObject()->name();
  // The initialisation is finished here, so unlike a close during the load this one takes effect.
  viewer->OnClose();
  ASSERT_TRUE(Until([&] { return !alive; }));
}

}  // namespace
}  // namespace Ludra
