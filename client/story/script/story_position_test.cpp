// Position cells to points in an area: bracketed coordinates, keywords, the game's names.
#include <gtest/gtest.h>

#include "client/story/script/zel_adventure_position_manager.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

namespace Zel::Adventure {
namespace {

struct Case {
  std::string text;
  engine::Vector3 expect;
};

// An area whose local corners are (-400, -300) and (400, 300).
constexpr engine::Vector2 kBottomLeft{-400, -300};
constexpr engine::Vector2 kTopRight{400, 300};

void ExpectCases(const Zel_AdventurePositionManager& manager, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    engine::Vector3 p = manager.GetRatioPosition(kBottomLeft, kTopRight, c.text);
    EXPECT_FLOAT_EQ(p.x, c.expect.x) << "\"" << c.text << "\"";
    EXPECT_FLOAT_EQ(p.y, c.expect.y) << "\"" << c.text << "\"";
    EXPECT_FLOAT_EQ(p.z, c.expect.z) << "\"" << c.text << "\"";
  }
}

TEST(StoryPositionFramework, BracketsAndKeywords) {
  Zel_AdventurePositionManager manager;
  ExpectCases(manager, {
                           {"", {0, 0, 0}},
                           {"[0,0]", {0, 0, 0}},
                           {"[100,100]", {400, 300, 0}},
                           {"[-150,-100]", {-600, -300, 0}},  // unclamped
                           {"[50,-100]", {200, -300, 0}},     // three quarters across, bottom edge
                           {" [10,20,5] ", {40, 60, 5}},      // trimmed; z passes through
                           {"[50]", {200, 0, 0}},             // one part: y and z 0
                           {"[a,b]", {0, 0, 0}},              // parts that are no numbers count as 0
                           {"[1,2,3,4]", {4, 6, 3}},          // parts after the third are ignored
                           {"[]", {0, 0, 0}},
                           {"nothing here", {0, 0, 0}},
                           {"Left", {-200, 0, 0}},            // any case
                           {"upper right", {200, 150, 0}},    // one x and one y keyword
                           {"left then right", {200, 0, 0}},  // two x keywords: the later container
                           {"centre bottom", {0, -150, 0}},
                       });
}

TEST(StoryPositionFramework, PositionModeNeedsBothAnchors) {
  EXPECT_TRUE(Zel_AdventurePositionManager::IsPositionModeStr("[]"));
  EXPECT_TRUE(Zel_AdventurePositionManager::IsPositionModeStr("  [1,2]\t"));
  EXPECT_FALSE(Zel_AdventurePositionManager::IsPositionModeStr("["));
  EXPECT_FALSE(Zel_AdventurePositionManager::IsPositionModeStr("[1,2"));
  EXPECT_FALSE(Zel_AdventurePositionManager::IsPositionModeStr("1,2]"));
  EXPECT_FALSE(Zel_AdventurePositionManager::IsPositionModeStr(""));
}

TEST(StoryPositionGame, StagePositionsAndNames) {
  AdventureLayerPositionSetting manager;
  ExpectCases(manager, {
                           {"stage_l3", {-600, -300, 0}},
                           {"STAGE_L2", {-300, -300, 0}},
                           {"stage_l1", {-160, -300, 0}},
                           {"stage_c", {0, -300, 0}},
                           {"stage_r1", {160, -300, 0}},
                           {"stage_r2", {300, -300, 0}},
                           {"stage_r3", {600, -300, 0}},
                           {"stage_l2 stage_r2", {300, -300, 0}},  // the later layer wins
                           {"left", {0, 0, 0}},                    // the framework's keywords are replaced
                           {"[L1,Bottom]", {-160, -300, 0}},
                           {"[R3,Above]", {600, 900, 0}},   // one area height above the top
                           {"[C,Below,5]", {0, -1200, 5}},  // one and a half heights below the bottom
                           {"[50,Bottom]", {200, -300, 0}},
                           {"[L1, Bottom]", {-160, 0, 0}},  // a leading blank is no name: read as a number, 0
                           {"[l1,bottom]", {0, 0, 0}},      // names are exact
                           {"[x,y]", {0, 0, 0}},
                           {"[Bottom,L1]", {0, 0, 0}},  // each table serves its own part
                       });
}

TEST(StoryPositionGame, AreaCornersComeFromTheRectTransform) {
  engine::TestWorld world;
  auto* area = engine::GameObject::CreateUI("Area");
  area->rectTransform()->SetSizeDelta({800, 600});
  AdventureLayerPositionSetting manager;
  engine::Vector3 p = manager.GetRatioPosition(area->rectTransform(), "[R1,Bottom]");
  EXPECT_FLOAT_EQ(p.x, 160);
  EXPECT_FLOAT_EQ(p.y, -300);
  area->rectTransform()->SetPivot({0, 0});  // local corners now start at the pivot
  p = manager.GetRatioPosition(area->rectTransform(), "[0,0]");
  EXPECT_FLOAT_EQ(p.x, 400);
  EXPECT_FLOAT_EQ(p.y, 300);
}

}  // namespace
}  // namespace Zel::Adventure
