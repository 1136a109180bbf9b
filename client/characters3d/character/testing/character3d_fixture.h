#pragma once
// Test fixture of the 3D characters: fixture models published on the resource fixture's "server"
// as the game ships them: each asset key one bundle packed by ludra-bundle (the model as a
// data-described template record, its motion clips, face textures, timeline motions, effects and
// the circle shadow), and the master rows the presenter reads.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/resources/testing/resources_test_fixture.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::character3d_testing {

// What one fixture model carries. Its bones stand the head at 1.6 above the feet and the home's
// "EFF_Head" point 0.1 above the head.
struct FixtureModel {
  int32_t modelId = 10010101;
  // The body's bounds along z (model space): the nose is at zMax, the back at zMin.
  float zMin = -0.15f;
  float zMax = 0.35f;
  bool withEyebrow = true;
  bool withAnimator = true;
  // Face textures, eyebrow masks (by face) and eyebrow colour textures (by number) on the server.
  std::set<int32_t> faces = {0, 1, 2, 3, 4, 5, 6};
  std::set<int32_t> masks = {0, 1, 4};
  std::set<int32_t> brows = {1, 2};
  // Motion clips: id -> length in seconds.
  std::vector<std::pair<int32_t, float>> motions = {{1012, 1.0f}, {3010, 0.5f}, {6010, 0.4f}, {2032, 0.8f}};
};

// The keys of the fixture's effects (every timeline names some).
struct FixtureEffects {
  static std::string Win();       // the win timeline's effect
  static std::string Tap();       // the tap timeline's effect
  static std::string HomeIdle();  // the home-idle timeline's effect
  static std::string Death();     // the death timeline's effect
  static std::string Shared();    // named by the win and the death timelines
  static std::string Skill();     // a skill effect (id 12, variation 3) played by hand
};

class Character3dFixture {
 public:
  // `root`: a fresh folder (the test world's data folder).
  explicit Character3dFixture(const std::string& root);
  ~Character3dFixture();

  // Publishes a model with its clips, faces and the timeline motions of its character.
  void PublishModel(const FixtureModel& model);
  // Timelines of the model's character model id (win, tap, home idle) and of a death type
  // (death, awake, world-raid end of turn), each with `duration` seconds.
  void PublishTimelines(int32_t modelId, int32_t deathType, double duration = 1.0);
  void PublishEffects();
  void PublishCircleShadow(float tintAlpha = 0.6f);
  // A battle stage template (one "ground" child) and, when asked, its stage effect template.
  void PublishStage(int32_t stageId, bool withEffect);
  // Packs `folder` with the bundle tool and publishes the bundle under `key`.
  void PublishFolder(const std::string& key, const std::string& folder);
  void PublishTexture(const std::string& key);
  void PublishFile(const std::string& key, const std::string& fileName, const std::vector<uint8_t>& bytes);

  // The master rows: characters (id, friendship, death type) and motion faces.
  static std::vector<mdbuild::MasterTable> Tables();
  // Writes them as the device's master file (for programs without the master test fixture).
  static void InstallMaster();

  std::shared_ptr<Zel::ResourceControl::testing::FixtureLogic> logic;

 private:
  std::string root_;
  std::string keyFile_;
  int counter_ = 0;
};

}  // namespace Ludra::character3d_testing
