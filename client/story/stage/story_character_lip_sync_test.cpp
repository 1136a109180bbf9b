// Lip sync in a played scene: the message replays the cached mouth animation after a stop tag
// and closes a talking mouth once the page is whole. Frames of 0.25 s at the Fast message speed.
#include <gtest/gtest.h>

#include "client/characters3d/testing/portrait_test_fixture.h"
#include "client/data/user/local_save_data.h"
#include "client/story/stage/ludra_adventure_effect_manager.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/ludra_adventure_portrait_character_manager.h"
#include "client/story/testing/story_text_testing.h"
#include "engine/template_document.h"
#include "tools/story/story_script_builder.h"

namespace Ludra {
namespace {
using Zel::Adventure::LudraAdventureGraphicManager;

std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, const std::string& parameter, float value) {
  auto c = std::make_shared<engine::AnimationClip>(name);
  c->SetCurve("", std::string(sdk::portrait::Model::kParameterPrefix) + parameter, engine::AnimationCurve::Constant(0, 1, value));
  return c;
}

// Registers the fixture portrait as character 3, variation 1.
void RegisterPortrait(std::vector<std::string>& registered) {
  InstallPortraitComponentTypes();
  // The documents resolve their clips whenever they build: the table outlives this call.
  auto clips = std::make_shared<std::map<std::string, std::shared_ptr<engine::AnimationClip>>>(
      std::map<std::string, std::shared_ptr<engine::AnimationClip>>{{"body_101", Clip("body_101", "ParamBody", 1)},
                                                                    {"body_102", Clip("body_102", "ParamBody", -5)},
                                                                    {"eye_11", Clip("eye_11", "ParamEyeOpen", 0)},
                                                                    {"mouth_11", Clip("mouth_11", "ParamMouthOpen", 0)},
                                                                    {"mouth_12", Clip("mouth_12", "ParamMouthOpen", 1)}});
  auto add = [&](const std::string& key, const std::string& document) {
    std::string error;
    auto doc = engine::TemplateDocument::Parse(
        document,
        [clips](const std::string& name, std::type_index type) -> std::shared_ptr<void> {
          if (type == typeid(engine::AnimationClip)) return clips->count(name) ? (*clips)[name] : nullptr;
          if (type == typeid(engine::TemplateRef)) return std::make_shared<engine::TemplateRef>(engine::TemplateRef{name});
          return nullptr;
        },
        &error);
    ASSERT_TRUE(doc) << error;
    engine::TemplateDocument::RegisterFactory(key, doc);
    registered.push_back(key);
  };
  add("model_3_1", portrait_testing::ModelDocument());
  add(ResourcePathUtility::GetAdvChrPack(3, 1), portrait_testing::ContainerDocument("model_3_1"));
}

// Only a stop tag sets the speaker talking again on the next page; after a pause the page goes on
// with the mouth closed. A numbered stop resumes by itself after its time (2 x 0.5 s), a tap resumes
// the others.
TEST(StoryCharacterLipSync, OnlyAStopTagReplaysTheMouthAndAWholePageClosesIt) {
  struct Case {
    const char* tag;
    bool tap;
    const char* mouthOnNextPage;
  };
  for (const Case& c :
       {Case{"{pause}", true, "mouth_11"}, Case{"{stop}", true, "mouth_12"}, Case{"{stop2}", false, "mouth_12"}}) {
    SCOPED_TRACE(c.tag);
    testing::StoryTextWorld s;
    LudraLocalSaveManager::LocalData().SettingData.SetAdvMessageSpeedType(0);
    std::vector<std::string> registered;
    RegisterPortrait(registered);
    // The character master gives its size class.
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile({master_testing::TableOf<MasterCharacter>({{{"character_id", "3"}, {"cubism_size", "1"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    const std::string a(12, 'a'), b(12, 'b');
    const StoryScriptBuilder::Cells who = {{"Arg1", "3"}, {"Arg2", "1"}, {"Arg3", "0"}};
    auto with = [&who](StoryScriptBuilder::Cells more) {
      StoryScriptBuilder::Cells cells = who;
      cells.insert(cells.end(), more.begin(), more.end());
      return cells;
    };
    s.Play(StoryScriptBuilder()
               .Command("CubismCHLoad", with({{"Position", "[0,0]"}}))
               .Command("CubismCHVisible", with({{"Arg4", "on"}, {"Time", "0"}}))
               .Command("CubismCHMouthAnim", with({{"Arg4", "12"}}))
               .Command("Message", {{"Text", a + c.tag + b}})
               .Build());
    auto* graphic = LudraAdventureGraphicManager::Of(s.manager);
    ASSERT_TRUE(graphic && graphic->CubismCharacterManager());
    auto mouth = [&]() -> std::string {
      auto* view = graphic->CubismCharacterManager()->GetView("CH_3_1_0");
      auto* presenter = view ? view->CharacterCubismPresenter() : nullptr;
      if (!presenter) return "";
      auto clip = presenter->View()->_multipleAnimationController->GetCurrentPlayableClip(2);
      return clip ? clip->name() : "";
    };
    ASSERT_TRUE(s.TickUntil([&] { return !s.Main()->SeparateText().SeparateDataList.empty(); }, 120));
    EXPECT_EQ(mouth(), "mouth_12") << "talking while the page types";
    ASSERT_TRUE(s.TickUntil([&] { return s.Main()->IsShowAllText(); }, 20));
    s.Tick();
    EXPECT_EQ(mouth(), "mouth_11") << "the whole page waits: the mouth closes";
    if (c.tap)
      s.Tap();
    else
      ASSERT_TRUE(s.TickUntil([&] { return s.Main()->SeparateText().SeparateTextIndex == 1; }, 20));
    EXPECT_EQ(s.Main()->SeparateText().SeparateTextIndex, 1);
    EXPECT_EQ(mouth(), c.mouthOnNextPage);
    ASSERT_TRUE(s.TickUntil([&] { return s.Main()->IsShowAllText(); }, 20));
    s.Tick();
    EXPECT_EQ(mouth(), "mouth_11");
    for (const std::string& k : registered) engine::Templates::Unregister(k);
    MasterDataEnvironment::Reset();
  }
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// A scene's set-up switches the camera image effect of the previous scene off.
TEST(StoryImageEffectScene, InitialisingAStoryDisablesTheCameraImageEffect) {
  testing::StoryTextWorld s;
  s.manager->InitilizeAdventure(true, "", false);
  EXPECT_EQ(s.manager->CameraImageEffect(), nullptr) << "added only when a scene first uses it";
  auto* graphic = LudraAdventureGraphicManager::Of(s.manager);
  graphic->SetUp(s.manager);
  Zel::Adventure::LudraAdventureImageEffect* effect = graphic->CameraImageEffect();
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->gameObject(), s.manager->Camera()->gameObject());
  effect->SetEnabled(true);
  s.manager->InitilizeAdventure(true, "", false);
  EXPECT_FALSE(effect->enabled());
}

}  // namespace
}  // namespace Ludra
