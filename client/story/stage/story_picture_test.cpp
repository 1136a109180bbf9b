#include <gtest/gtest.h>

#include "client/resources/paths/resource_path_utility.h"
#include "client/story/stage/ludra_adventure_picture_manager.h"
#include "client/story/testing/stage_test_world.h"

namespace Zel::Adventure {
namespace {

class StoryPictureTest : public ::testing::Test {
 protected:
  LudraAdventurePictureManager* pictures() { return world.graphic->PictureManager(); }
  void Load(int id, int index, int layer) { ASSERT_TRUE(world.RunLoad(pictures()->Load(id, index, layer))); }
  float AlphaOf(int id, int index) { return pictures()->FindItem(id, index)->Image->color().a; }
  // Plays `sequence` on the manager as the command does and runs `frames` frames of 0.25 s (its
  // tween advances from the first of them).
  void PlayFor(const LudraAdventurePictureManager::SequencePtr& sequence, int frames) {
    sequence->Play();
    world.Ticks(frames, 0.25);
  }
  testing::StageWorld world;
};

TEST_F(StoryPictureTest, LayersPlaceAndShowSizesToTheTexture) {
  world.PublishImage(Ludra::ResourcePathUtility::GetAdvPictureImagePath(40));
  Load(40, 0, 6);
  Load(40, 1, 56);
  Load(41, 0, 5);
  EXPECT_EQ(pictures()->FindItem(40, 0)->Image->transform()->parent(), pictures()->_mediumArea.get());
  EXPECT_EQ(pictures()->FindItem(40, 1)->Image->transform()->parent(), pictures()->_nearArea.get());
  EXPECT_EQ(pictures()->FindItem(41, 0)->Image->transform()->parent(), pictures()->_farArea.get());
  EXPECT_EQ(AlphaOf(40, 0), 0);
  EXPECT_EQ(pictures()->FindItem(40, 2), nullptr);
  // Show of 1 s: placed and scaled at once, sized to its 64 x 32 texture, opaque one second later.
  PlayFor(pictures()->Show(40, 1, 1, 10, 20, 0, 2, 2, 1), 1);
  auto* image = pictures()->FindItem(40, 1)->Image.get();
  EXPECT_EQ(image->transform()->position(), (engine::Vector3{10, 20, 0}));
  EXPECT_EQ(image->transform()->localScale(), (engine::Vector3{2, 2, 1}));
  EXPECT_EQ(image->rectTransform()->sizeDelta(), (engine::Vector2{64, 32}));
  EXPECT_FLOAT_EQ(AlphaOf(40, 1), 0.4375f);  // out-quad after 0.25 s
  EXPECT_EQ(AlphaOf(40, 0), 0);              // the other index is left alone
  world.Ticks(3, 0.25);
  EXPECT_EQ(AlphaOf(40, 1), 1);
  // Move: out-quint to the local position in 0.5 s (1 - (1 - 0.5)^5 of the way after 0.25 s).
  image->transform()->SetLocalPosition({0, 0, 0});
  PlayFor(pictures()->Move(40, 1, 0.5f, 100, 0, 0), 1);
  EXPECT_FLOAT_EQ(image->transform()->localPosition().x, 100 * (1 - 0.03125f));
  world.Ticks(1, 0.25);
  EXPECT_FLOAT_EQ(image->transform()->localPosition().x, 100);
}

TEST_F(StoryPictureTest, UnknownPicturesGiveEmptySequences) {
  Load(40, 0, 6);
  for (const auto& sequence :
       {pictures()->Show(40, 3, 1, 0, 0, 0, 1, 1, 1), pictures()->Move(9, 0, 1, 0, 0, 0), pictures()->Hide(9, 0, 1)}) {
    sequence->Play();
    EXPECT_TRUE(sequence->IsComplete());
  }
  EXPECT_NE(pictures()->FindItem(40, 0), nullptr);
}

TEST_F(StoryPictureTest, AnItemReusedWhileFadingOutLosesThatFade) {
  Load(40, 0, 6);
  PlayFor(pictures()->Show(40, 0, 0, 0, 0, 0, 1, 1, 1), 1);
  ASSERT_EQ(AlphaOf(40, 0), 1);
  auto* item = pictures()->FindItem(40, 0)->Image.get();
  pictures()->Hide(40, 0, 2)->Play();  // two seconds of fading out, back in the pool at once
  EXPECT_EQ(pictures()->FindItem(40, 0), nullptr);
  EXPECT_EQ(pictures()->PoolCount(), 1u);
  world.Tick(0.25);
  Load(50, 7, 56);  // takes the fading item
  ASSERT_EQ(pictures()->FindItem(50, 7)->Image.get(), item);
  PlayFor(pictures()->Show(50, 7, 0.5f, 0, 0, 0, 1, 1, 1), 12);  // beyond the old fade's end
  EXPECT_EQ(AlphaOf(50, 7), 1);
}

TEST_F(StoryPictureTest, InitializePoolsEveryItemTransparent) {
  Load(40, 0, 6);
  Load(41, 0, 6);
  PlayFor(pictures()->Show(40, 0, 0, 0, 0, 0, 1, 1, 1), 1);
  world.graphic->SetUp(nullptr);
  EXPECT_EQ(pictures()->FindItem(40, 0), nullptr);
  EXPECT_EQ(pictures()->PoolCount(), 2u);
  Load(42, 0, 6);
  EXPECT_EQ(AlphaOf(42, 0), 0);
  EXPECT_EQ(pictures()->PoolCount(), 1u);
}

}  // namespace
}  // namespace Zel::Adventure
