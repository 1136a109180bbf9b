/*
 * Builds a small battle scene in which tests can create 3D units and check what the presenter does
 * with them. SetUp fills the master tables, publishes two character models, then creates the
 * marker table, director, cameras, canvas and presenter. Director and furniture write to one
 * SeamRecorder, which the lookup helpers search. A test usually makes its lists with Players and
 * Enemies, passes them to CreateStage and moves time on through Until or Run. The unnamed
 * namespace gives every test file that includes this its own copy.
 */
#pragma once
// The battle units' test world: the battle master, the character fixture's models on the server,
// the scene's marker table, a director answering from it, the battle canvas and the unit presenter
// with the recording furniture. Shared by the units' test files.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "client/battle/presentation/units/in_game_3d_unit_presenter.h"
#include "client/battle/presentation/units/in_game_unit_transform_info.h"
#include "client/battle/rules/testing/battle_master.h"
#include "client/battle/sequence/in_game_character_tap.h"
#include "client/characters3d/character/testing/character3d_fixture.h"
#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/core/util/scene_components.h"
#include "client/data/user/local_save_data.h"
#include "client/resources/paths/rarity_color.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/component_describer.h"
#include "engine/render/layers.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/ui_test_util.h"
#include "client/battle/sequence/testing/recording_seams.h"
#include "client/battle/presentation/testing/recording_unit_furniture.h"

namespace Ludra {
namespace {

using battle_testing::Row;
using battle_testing::S;
using battle_testing::TableOf;
using character3d_testing::Character3dFixture;
using character3d_testing::FixtureModel;
using Side = Presentation::UnitSideType;

constexpr int32_t kPlayerModel = 10010101;   // character 1001
constexpr int32_t kEnemyModel = 10020101;    // character 1002
constexpr int32_t kMissingModel = 10010199;  // not on the server: its load ends at once
// MarkerDirector returns this as its cursor offset, so a test can compare against a known height.
constexpr float kCursorOffset = 0.25f;

// The marker positions docs/battle-presentation.md gives (x, z; y is 0 everywhere).
struct Pos {
  float x, z;
};
// Marked maybe_unused because a test file may include this header without reading the tables.
[[maybe_unused]] const Pos kPlayerMarkers[] = {{-2.4f, -2}, {-0.8f, -2}, {0.8f, -2}, {2.4f, -2}};
[[maybe_unused]] const Pos kEnemyMarkers[] = {{0, 6},     {-2.4f, 3}, {-0.8f, 3}, {0.8f, 3}, {2.4f, 3},
                                              {-1.8f, 3}, {0, 3},     {1.8f, 3},  {0, 4.5f}};

// Pos has no y, so the height is checked against 0. The three checks are independent: a wrong x
// does not hide a wrong z.
inline void ExpectAt(const engine::Vector3& p, const Pos& want, const std::string& what) {
  EXPECT_NEAR(p.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(p.y, 0, 1e-4f) << what;
  EXPECT_NEAR(p.z, want.z, 1e-4f) << what;
}

// A director that answers the units' questions from the scene's marker table.
class MarkerDirector : public RecordingCinemaDirector {
 public:
  MarkerDirector(std::shared_ptr<SeamRecorder> r, InGameUnitTransformInfo* info)
      : RecordingCinemaDirector(std::move(r)), info_(info) {}
  // The base call comes first, then the marker table learns the enemies, which its position
  // answers can draw on. Players are not passed on to it.
  void RegistCharacter(const Character3dOrderDic& players, const Character3dOrderDic& enemies) override {
    RecordingCinemaDirector::RegistCharacter(players, enemies);
    info_->RegistSortieEnemyInfo(enemies);
  }
  engine::Transform* GetEnemyDefaultTransform(int32_t index, int32_t count) override {
    return info_->GetEnemyDefaultTransform(index, count);
  }
  float TargetCursorOffsetY() const override { return kCursorOffset; }
  // The side arrives as a plain number and is cast without a range check, so callers must pass a
  // value of SideType.
  engine::Transform* GetDefaultPositionTransform(int32_t index, int32_t side) override {
    return info_->GetDefaultPositionTransform(index, static_cast<InGameUnitTransformInfo::SideType>(side));
  }

 private:
  // Not owned; the component belongs to the object that SetUp instantiates, and must outlive the
  // use of this director.
  InGameUnitTransformInfo* info_;
};

class UnitsWorld : public battle_testing::BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    // Minimum and maximum are equal for each stat, so a value taken from the range does not depend
    // on the level: HP is 900 throughout. Only id, name and model size differ between rows.
    auto enemy = [](int32_t id, int32_t modelSize) {
      return Row{{"enemy_id", S(id)},
                 {"name", "E" + S(id)},
                 {"max_level", "10"},
                 {"hp_min", "900"},
                 {"hp_max", "900"},
                 {"offense_min", "50"},
                 {"offense_max", "50"},
                 {"defense_min", "100"},
                 {"defense_max", "100"},
                 {"speed_min", "100"},
                 {"speed_max", "100"},
                 {"growth_rate", "100"},
                 {"stun_threshold", "100"},
                 {"hate_threshold", "1000"},
                 {"action_rate_attack", "100"},
                 {"variation_id", S(kEnemyModel)},
                 {"model_size", S(modelSize)}};
    };
    // Enemy 3 carries weapon genre 7 (its hit effect is eff_nor_hit_pre_007).
    Row armed = enemy(3, 2);
    armed.emplace_back("weapon_genre_id", "7");
    // Enemies 1 and 3 have model size 2 and enemy 2 has size 5, so tests choose a size through the
    // enemy id.
    extra.push_back(TableOf<MasterEnemy>({enemy(1, 2), enemy(2, 5), armed}));
    extra.push_back(
        TableOf<MasterWeaponGenre>({{{"weapon_genre_id", "7"}, {"weapon_direction_id", "0"}, {"attack_renge", "0"}}}));
    extra.push_back(TableOf<MasterEnemyAi>({}));
    for (auto& t : Character3dFixture::Tables()) extra.push_back(t);
    InstallBattleMaster();
    fx_ = std::make_unique<Character3dFixture>(world_->dataDir());
    FixtureModel model;
    model.motions = {{1012, 1.0f}, {5021, 0.3f}, {5022, 0.5f}, {5023, 0.3f}, {6010, 0.4f}, {2032, 0.8f}};
    fx_->PublishModel(model);
    // The same description is published again under the second id, so both characters have
    // identical motions. kMissingModel is never published here.
    model.modelId = kEnemyModel;
    fx_->PublishModel(model);
    SetQuality(1);
    RegisterBattleUnitsTemplates();

    // One recorder for the director and the furniture puts their calls in a single list, so
    // IndexOf can compare the order of a director call and a furniture call.
    recorder_ = std::make_shared<SeamRecorder>();
    info_ = engine::InstantiateTemplate(InGameUnitTransformInfo::TemplatePath)->GetComponent<InGameUnitTransformInfo>();
    director_ = std::make_unique<MarkerDirector>(recorder_, info_);
    camera3d_ = director_->MainCamera();
    engine::GameObject* uiCam = engine::GameObject::Create("UICamera");
    uiCam->transform()->SetPosition({0, 0, -100});
    uiCamera_ = uiCam->AddComponent<engine::Camera>();
    engine::Canvas* canvas = engine::testing::MakeCanvas("InGameCanvas");
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCamera_);
    engine::GameObject* uiRoot = engine::testing::MakeRect("Character3dUiRoot", canvas->transform());
    canvas_.Character3dUiRoot = uiRoot->GetComponent<engine::RectTransform>();
    canvas_.WorldCamera = uiCamera_;
    canvas_.CanvasRectTransform = canvas->GetComponent<engine::RectTransform>();
    canvas_.Canvas = canvas->transform();
    canvas_.SortingOrder = 40;
    unitParent_ = engine::GameObject::Create("Units")->transform();
    presenter_ = engine::InstantiateTemplate(InGame3dUnitPresenter::TemplatePath)->GetComponent<InGame3dUnitPresenter>();
    presenter_->Initialize(director_.get());
    presenter_->SetField(unitParent_, canvas_, camera3d_);
    // Set explicitly, because the default hook would make a factory with a recorder of its own,
    // and recorder_ would never see the furniture's calls.
    presenter_->SetFurnitureFactory(std::make_shared<RecordingUnitFurnitureFactory>(recorder_));
  }
  // The director and the character fixture are released before the base class takes down what they
  // were built on.
  void TearDown() override {
    director_.reset();
    fx_.reset();
    BattleMasterFixture::TearDown();
  }
  // Virtual so that a derived world can choose its frame rate; Until then ticks with the same
  // step.
  virtual double Dt() const { return 1.0 / 60; }
  static void SetQuality(int32_t q) { LudraLocalSaveManager::LocalData().SettingData.Quality = q; }

  // The condition is tested before each tick, so one that already holds costs no frame, and once
  // more after the last. The default 3000 frames are 50 seconds of world time at 1/60.
  bool Until(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world_->Tick(Dt());
      // World time alone does not help work on other threads; the short real pause gives it a
      // chance to finish between frames.
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return done();
  }
  // ASSERT_TRUE leaves only this function, so after a timeout the calling test still goes on, with
  // the failure noted.
  void Run(engine::Steps steps) {
    engine::Coroutine c = presenter_->StartCoroutine(std::move(steps));
    ASSERT_TRUE(Until([&] { return !c.IsRunning(); })) << "the sequence never ended";
  }

  // Player(3) is named "Unit3" and starts at 1000 current HP, equal to the Hp of its model.
  std::shared_ptr<PlayerBattleDataModel> Player(int32_t id, int32_t variation = kPlayerModel) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->UnitName = "Unit" + S(id);
    m->Hp = 1000;
    m->Offense = 100;
    m->Defense = 100;
    m->Speed = 100;
    m->HateLimit = 100;
    m->OverdriveLevel = 1;
    m->VariationId = variation;
    m->ModelSize = 2;
    m->Role = 2;
    m->Type = 1;
    auto p = PlayerBattleDataModel::Create(true, true, false, "C", m, nullptr, 0, 0, {});
    p->SetCurrentHp(1000);
    return p;
  }
  UnitList Players(int n) {
    UnitList list;
    for (int i = 0; i < n; ++i) list.push_back(Player(i + 1));
    return list;
  }
  // Positions count from 1: Enemies(2) makes positions 1 and 2, both of the same enemy id. Current
  // HP is raised to the limit after creation, so each starts at full health.
  UnitList Enemies(int n, int32_t wave = 1, int32_t enemyId = 1) {
    UnitList list;
    for (int i = 0; i < n; ++i) {
      EnemyBattleDataModel::EnemyInfo info;
      info.EnemyId = enemyId;
      info.Position = i + 1;
      auto e = EnemyBattleDataModel::Create(info, {}, wave, false);
      e->SetCurrentHp(e->HpLimit());
      list.push_back(e);
    }
    return list;
  }
  // The stage's two sides side by side through the sequence's seam, then the registration.
  void CreateStage(const UnitList& players, const UnitList& enemies) {
    // Both coroutines start before the wait, so the two sides load during the same frames.
    // Registration needs both finished; on a timeout the assertion returns before it.
    std::shared_ptr<IInGame3dUnitPresenter> seam = presenter_->SeamHandle();
    engine::Coroutine a = presenter_->StartCoroutine(seam->CreatePlayerUnitsEnumerator(players));
    engine::Coroutine b = presenter_->StartCoroutine(seam->CreateEnemyUnitsEnumerator(enemies, 1));
    ASSERT_TRUE(Until([&] { return !a.IsRunning() && !b.IsRunning(); })) << "the units were never made";
    presenter_->RegistCharacterToDirector();
  }
  // Finds the first exact match of the whole line. A call that never came yields the list's size,
  // which compares as later than every recorded call, so an order check needs Recorded beside it.
  size_t IndexOf(const std::string& call) const {
    const auto& calls = recorder_->Calls();
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i] == call) return i;
    return calls.size();
  }
  bool Recorded(const std::string& call) const { return IndexOf(call) < recorder_->Calls().size(); }
  // Matches by object identity, not by name. If the piece is not tracked, the test is marked
  // failed but continues with a default vector, since a function that returns a value cannot use
  // the ASSERT macros.
  static engine::Vector3 Offset(const Character3dInGameBasePresenter* unit, const IUnitFurniture* piece) {
    for (const auto& [object, offset] : unit->UiTrackingObject->RegisterObjectList())
      if (object.get() == piece->Object()) return offset;
    ADD_FAILURE() << "not registered on the tracking object";
    return {};
  }

  std::unique_ptr<Character3dFixture> fx_;
  std::shared_ptr<SeamRecorder> recorder_;
  // The raw pointers among these members refer to components in the test world and own nothing;
  // the fixture and the director are owned and released in TearDown.
  InGameUnitTransformInfo* info_ = nullptr;
  std::unique_ptr<MarkerDirector> director_;
  engine::Camera* camera3d_ = nullptr;
  engine::Camera* uiCamera_ = nullptr;
  InGameUnitCanvas canvas_;
  engine::Transform* unitParent_ = nullptr;
  InGame3dUnitPresenter* presenter_ = nullptr;
};

}  // namespace
}  // namespace Ludra
