#include "client/battle/director/cinema_director_playables.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "engine/game_object.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

class CinemaDirectorPlayables : public UnitsWorld {
 protected:
  void SetUp() override {
    UnitsWorld::SetUp();
    RegisterBattleCameraTemplates();
    RegisterCinemaDirectorPlayableTypes();
    engine::GameObject* go = engine::GameObject::Create("CinemaDirector");
    cinema_ = go->AddComponent<CinemaDirector>();
    cinema_->_inGameUnitTransformInfo = info_;
    Run(cinema_->Initialize(uiCamera_, canvas_.CanvasRectTransform, engine::GameObject::Create("Root3d")->transform()));
    fader_ = engine::GameObject::Create("Fader")->AddComponent<InGameFaderPresenter>();
    cinema_->SetFaderPresenter(fader_, engine::testing::MakeCanvas("FadeCanvas"));
  }
  // Steps the playing timeline by hand in frames of `dt` up to `until` seconds.
  void StepUntil(double until, double dt = 0.1) {
    while (cinema_->TimelinePlayState() == engine::DirectorState::Playing &&
           cinema_->GetPlayingPlayableDirectorTime() + 1e-9 < until)
      cinema_->UpdateManualPlayableDirector(dt);
  }
  CinemaDirector* cinema_ = nullptr;
  InGameFaderPresenter* fader_ = nullptr;
};

// A monochrome clip of 2 s with a linear rate curve 0 -> 1 (read from the timeline document) sets
// "_GrayRate" 0.5 on the overdrive background at 1 s local time (brightness from its own curve);
// leaving the clip puts back rate 0, brightness 0.5 and no inversion.
TEST_F(CinemaDirectorPlayables, MonochromeFollowsItsCurvesAndResetsWhenLeft) {
  const std::string key = "3d/ingame/stage/od_test";
  fx_->PublishFile(key, "od_test.template", [] {
    const std::string doc =
        R"({"format":"ludra-template","version":1,"root":{"name":"od_test","components":[{"type":"MeshRenderer","fields":{"mesh":"quad","materials":[{"name":"mt_od"}]}}]}})";
    return std::vector<uint8_t>(doc.begin(), doc.end());
  }());
  Run(cinema_->LoadOverdriveMapEnumerator(key));
  ASSERT_NE(cinema_->BackGroundRenderController(), nullptr);
  auto* renderer = cinema_->OverdriveMapObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  auto value = [&](const char* name) {
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    return block.GetFloat(name);
  };

  // The timeline as its document writes it, curves included; a tail clip keeps it 3 s long.
  std::string error;
  auto timeline = engine::TimelineAsset::FromJson(R"({"format":"ludra-timeline","version":1,"name":"ing_test_mono","tracks":[
    {"type":"CinemaDirectorShaderPlayableTrack","name":"Shader","clips":[{"start":0.5,"duration":2.0,"asset":{
      "type":"CinemaDirectorShaderPlayableClip","EffectType":1,"_background":true,
      "_grayRateCurve":{"keys":[{"time":0,"value":0,"inTangent":1,"outTangent":1},{"time":1,"value":1,"inTangent":1,"outTangent":1}]},
      "_grayBrightnessCurve":{"keys":[{"time":0,"value":0.2,"inTangent":0.4,"outTangent":0.4},
                                      {"time":1,"value":0.6,"inTangent":0.4,"outTangent":0.4}]}}}]},
    {"type":"CinemaDirectorShaderPlayableTrack","name":"Tail","clips":[{"start":2.9,"duration":0.1,"asset":{
      "type":"CinemaDirectorShaderPlayableClip"}}]}]})",
                                                  &error);
  ASSERT_TRUE(timeline) << error;

  cinema_->PlayTimeLine(timeline);
  cinema_->_playableDirector->SetTime(1.5);
  cinema_->_playableDirector->Evaluate();
  EXPECT_NEAR(value("_GrayRate"), 0.5f, 1e-5f);
  EXPECT_NEAR(value("_GrayBrightness"), 0.4f, 1e-5f);
  cinema_->_playableDirector->SetTime(2.7);
  cinema_->_playableDirector->Evaluate();
  EXPECT_FLOAT_EQ(value("_GrayRate"), 0.0f);
  EXPECT_FLOAT_EQ(value("_GrayBrightness"), 0.5f);
  EXPECT_FLOAT_EQ(value("_InvertColorFlag"), 0.0f);
}

// An option clip starting at 0.5 s never fades; one starting at 2.0 s on a 10 s timeline fades
// out at its start with its colour, fades in its fade-in time before its end, and when left puts
// the screen back at once and takes the colour of the clip of the first second.
TEST_F(CinemaDirectorPlayables, OptionFadesSkipTheFirstSecondAndFadeInBeforeTheClipEnds) {
  auto timeline = std::make_shared<engine::TimelineAsset>();
  timeline->SetName("ing_test_option");
  auto track = std::make_shared<CinemaDirectorOptionPlayableTrack>();
  track->SetName("Option");
  auto early = std::make_shared<CinemaDirectorOptionPlayableClip>();
  early->_fadeOutcolor = {0.2f, 0.2f, 0.2f, 1};
  early->_fadeOutTime = 0.5f;
  early->_fadeInTime = 0.5f;
  track->AddClip(early, 0.5, 0.4);
  auto main = std::make_shared<CinemaDirectorOptionPlayableClip>();
  main->_fadeOutcolor = {1, 1, 1, 1};
  main->_fadeOutTime = 0.5f;
  main->_fadeInTime = 1.0f;
  main->_fadeInEaseType = static_cast<int32_t>(FadeEaseType::PresetEase);
  main->_fadeInPresetEaseType = 3;
  track->AddClip(main, 2.0, 3.0);
  auto last = std::make_shared<CinemaDirectorOptionPlayableClip>();
  track->AddClip(last, 9.5, 0.5);
  timeline->AddRootTrack(track);

  cinema_->PlayTimeLine(timeline);
  StepUntil(1.9);
  // The early clip was entered and left: no fade started, the screen put back when it was left.
  EXPECT_EQ(fader_->Calls, std::vector<std::string>{"FadeImmediate(out)"});
  fader_->Calls.clear();
  StepUntil(3.9);
  EXPECT_EQ(fader_->Calls, std::vector<std::string>{"FadeOut(0.5)"});
  EXPECT_FLOAT_EQ(cinema_->CinemaDirectorFade->FadeInColor.r, 1.0f);
  fader_->Calls.clear();
  cinema_->UpdateManualPlayableDirector(0.2);  // to 4.1: 1 s before the clip's end at 5
  EXPECT_EQ(fader_->Calls, std::vector<std::string>{"FadeIn(1,ease=3)"});
  fader_->Calls.clear();
  StepUntil(5.3);
  EXPECT_EQ(fader_->Calls, std::vector<std::string>{"FadeImmediate(out)"});
  EXPECT_FLOAT_EQ(cinema_->CinemaDirectorFade->FadeInColor.r, 0.2f);
}

}  // namespace
}  // namespace Ludra
