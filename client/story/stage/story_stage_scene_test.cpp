// The stage inside the game's story player: the "LudraAdventureManager" template builds it, and a
// scene's stage rows load their images from the assets and report what a reader sees.
#include <gtest/gtest.h>

#include <functional>

#include "client/resources/testing/resources_test_fixture.h"
#include "client/story/testing/story_play_testing.h"
#include "client/story/stage/ludra_adventure_background_manager.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/ludra_adventure_still_manager.h"
#include "engine/game_object.h"
#include "tools/story/story_script_builder.h"

namespace Zel::Adventure {
namespace {
using Ludra::StoryScriptBuilder;

std::vector<std::string> WithoutFrames(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.substr(l.find(' ') + 1));
  return out;
}

TEST(StoryBackgroundScene, TheGameTemplatesStageLoadsAndReports) {
  Ludra::testing::StoryWorld w;
  auto png = ResourceControl::testing::MakePng(8, 4);
  w.Write("adv/bg/bg_12_0.png", std::string(png.begin(), png.end()));
  w.Write("adv/still/still_7.png", std::string(png.begin(), png.end()));
  StoryScriptBuilder script;
  script.Version(1)
      .Command("BackgroundLoad", {{"Arg1", "12"}, {"Arg2", "0"}})
      .Command("BackGroundVisible", {{"Time", "0.5"}, {"Arg1", "12"}, {"Arg2", "0"}, {"Arg3", "on"}})
      .Command("StillLoad", {{"Arg1", "2"}, {"Arg2", "7"}, {"Position", "[-50,0]"}})
      .Command("StillVisible", {{"Time", "0"}, {"Arg1", "2"}, {"Arg2", "on"}});
  w.Write("story/stage.csv", script.Build());
  auto* manager = Ludra::LudraAdventureManager::Instance();
  auto* stage = LudraAdventureGraphicManager::Of(manager);
  ASSERT_NE(stage, nullptr);
  ASSERT_NE(stage->LudraBackgroundManager(), nullptr);
  ASSERT_NE(stage->StillManager(), nullptr);
  ASSERT_NE(stage->PictureManager(), nullptr);
  ASSERT_NE(stage->GraphicTextViewManager(), nullptr);

  // Looked at when the still is shown: the scene's end set-up empties the stage afterwards.
  struct Probe : Ludra::IStoryObserver {
    std::function<void()> onStill;
    void OnStage(Ludra::StoryStageKind kind, const std::string&, Ludra::StoryStageChange) override {
      if (kind == Ludra::StoryStageKind::Still && onStill) onStill();
    }
  } probe;
  bool looked = false;
  probe.onStill = [&] {
    looked = true;
    auto* background = stage->LudraBackgroundManager()->FindView("BG_12_0");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Alpha(), 1);
    EXPECT_NE(background->imageCustom->SpriteContainer(), nullptr);
    EXPECT_EQ(background->transform()->parent()->gameObject()->name(), "Background");
    auto* still = stage->StillManager()->_originalViews[2].get();
    EXPECT_EQ(still->Alpha(), 1);
    EXPECT_NE(still->_imageCustom->SpriteContainer(), nullptr);
    // The position manager places it a quarter across the 1334-wide area.
    EXPECT_EQ(still->CachedRectTransform()->anchoredPosition(), (engine::Vector2{-333.5f, 0}));
  };
  Ludra::StorySee::Install(&probe);
  manager->InitilizeAdventure(true, "", false);
  bool ended = false;
  manager->StartAdventure("story/stage", [&](const std::string&) { ended = true; });
  ASSERT_TRUE(w.world().TickUntil([&] { return ended; }));
  Ludra::StorySee::Uninstall(&probe);
  EXPECT_TRUE(looked);
  EXPECT_TRUE(stage->LudraBackgroundManager()->ViewDic().empty());  // the end set-up
  // The movie slot holds the movie manager of the template's Movie layer.
  ASSERT_NE(stage->MovieManager(), nullptr);
  EXPECT_EQ(stage->MovieManager()->transform()->parent()->gameObject()->name(), "Movie");
  EXPECT_EQ(WithoutFrames(w.lines()),
            (std::vector<std::string>{"see: background BG_12_0 in", "see: still Still[2]_7 in", "see: story end"}));
}

}  // namespace
}  // namespace Zel::Adventure
