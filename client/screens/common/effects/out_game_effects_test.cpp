/*
 * Drives the out-game effects end to end in a simulated world. The fixture registers small view
 * templates under the paths the effects load from and gives a loader one effect template per type.
 * Tests fill an effect's data with callbacks that record their calls and create the effect through
 * the loader. They then let the timeline run, stop it or tap the view, and check the recorded
 * calls, the sounds and whether the reference to the effect has gone empty.
 */
#include "client/screens/common/effects/out_game_effects.h"

#include <gtest/gtest.h>

#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/resources.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using engine::testing::MakeButton;
using engine::testing::MakeRect;
using Type = OutGameEffectConst::EffectType;
using Zel::UI::testing::GameWorld;

// Registers a stand-alone view with a timeline of one second, half the length of the game's own
// views. The clip's exposed name has to be "View", since that is the name under which the view
// offers itself to its clip; with another name the clip would find no view to report its end to.
template <class V, class Asset>
void RegisterView(const std::string& path) {
  engine::Templates::Register(path, [] {
    engine::GameObject* root = engine::GameObject::CreateUI("View");
    auto clip = std::make_shared<Asset>();
    clip->View.exposedName = "View";
    OutGameEffectLoader::AddViewTimeline(root, clip, 1.0);
    auto* view = root->AddComponent<V>();
    view->_anyTapButton = MakeButton<LudraButton>("AnyTap", root->transform(), {}, {1920, 1080});
    view->_overlay = MakeRect("Overlay", root->transform());
    // Starts hidden, so an active overlay later proves that the effect applied its overlay
    // parameter.
    view->_overlay->SetActive(false);
    // Only a view type that has the level mark gets one, which lets one function build the
    // templates of all three view types.
    if constexpr (requires { view->_levelupView; }) view->_levelupView = MakeRect("LevelUp", root->transform());
    return root;
  });
}

// The game's own effect template (its canvas takes the taps on the view).
template <class E>
E* MakeEffectTemplate() {
  return OutGameEffectLoader::MakeEffectTemplate<E>(nullptr);
}

class OutGameEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterView<OutGameUpgradeEffectView, OutGameUpgradeEffectPlayableAsset>(OutGameEffectConst::UpgradeEffectPath);
    // The status is part of the success path, so each of the statuses 1 to 3 needs its own
    // registration.
    for (int s = 1; s <= 3; ++s)
      RegisterView<OutGameSuccessEffectView, OutGameSuccessEffectPlayableAsset>(OutGameEffectConst::SuccessEffectPath(s));
    RegisterView<OutGameSkillLimitBreakEffectView, OutGameSkillLimitBreakEffectPlayableAsset>(
        OutGameEffectConst::SkillLimitBreakEffectPath);
    loader._effectObjects.push_back({Type::Gradeup, MakeEffectTemplate<OutGameUpgradeEffect>()});
    loader._effectObjects.push_back({Type::Success, MakeEffectTemplate<OutGameSuccessEffect>()});
    loader._effectObjects.push_back({Type::SkillLimitBreak, MakeEffectTemplate<OutGameSkillLimitBreakEffect>()});
    world.Tick();
    // The sound records are static and outlive a test, so they are emptied here; otherwise a test
    // would also see the sounds of the one before it.
    LudraSoundManager::ClearRecordedSystemSe();
  }
  size_t Errors() const {
    // Counts the errors logged so far. Tests compare it with a count taken earlier instead of with
    // zero, so errors from the set-up do not disturb them.
    size_t n = 0;
    for (const auto& e : world.logs()) n += e.type == engine::LogType::Error;
    return n;
  }
  static std::vector<SeDefine::System> Played() {
    std::vector<SeDefine::System> out;
    for (const auto& r : LudraSoundManager::RecordedSystemSe()) out.push_back(r.se);
    return out;
  }
  // Declared before the loader and so destroyed after it, because the loader's references point to
  // objects that live in this world.
  GameWorld world;
  OutGameEffectLoader loader;
};

TEST_F(OutGameEffectTest, UpgradePlaysItsTextAndRemovesItselfWhenDone) {
  OutGameEffectData data(Type::Gradeup);
  std::vector<std::string> calls;
  data.UpgradeEffectData.emplace(
      "Rank 5", true, true, [&] { calls.push_back("complete"); }, [&] { calls.push_back("tap"); });
  // Held as a reference and not as a raw pointer, because the effect destroys itself during the
  // test and the reference then reads as empty.
  engine::Ref<OutGameEffectBase> effect(loader.CreateEffect(data));
  ASSERT_TRUE(effect);
  world.Tick();
  ASSERT_NE(effect->View(), nullptr);
  EXPECT_EQ(effect->View()->transform()->parent(), effect->_parant.get());
  auto* view = effect->View()->GetComponent<OutGameUpgradeEffectView>();
  EXPECT_EQ(view->AnimationText(), "Rank 5");
  EXPECT_TRUE(view->_overlay->activeSelf());
  EXPECT_EQ(Played(), (std::vector<SeDefine::System>{SeDefine::System::UpgradeEffect}));
  EXPECT_FLOAT_EQ(effect->_canvas->planeDistance(), OutGameEffectBase::CanvasPlaneDistance);
  // The effect's own layer, known to the game and drawn above every popup.
  EXPECT_EQ(effect->_canvas->sortingLayerName(), "OutGameEffect");
  EXPECT_GT(engine::SortingLayer::GetLayerValueFromName("OutGameEffect"),
            engine::SortingLayer::GetLayerValueFromName("FrontPopup"));
  EXPECT_FALSE(world.LogContains("unknown sorting layer"));

  world.Ticks(70);  // the one-second timeline ends
  // Automatic removal reports the end only; the tap callback stays silent.
  EXPECT_EQ(calls, (std::vector<std::string>{"complete"}));
  EXPECT_FALSE(effect) << "auto-removed";
}

TEST_F(OutGameEffectTest, SuccessStatusesPickSoundAndLevelMarkATapRemovesOnce) {
  struct Case {
    SuccessStatus status;
    int32_t before, after;
    SeDefine::System se;
    bool levelUp;
  } cases[] = {{SuccessStatus::Success, 3, 4, SeDefine::System::Success, true},
               {SuccessStatus::GreatSuccess, 5, 5, SeDefine::System::GreatSuccess, false},
               {SuccessStatus::SuperSuccess, 1, 9, SeDefine::System::SuperSuccess, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    // Cleared for each case, so the list compared below holds one sound and not those of the
    // earlier cases.
    LudraSoundManager::ClearRecordedSystemSe();
    OutGameEffectData data(Type::Success);
    // The callbacks capture these counters by reference, so the effect has to be gone before the
    // iteration ends; the tap below sees to that.
    int taps = 0, completes = 0;
    data.SuccessEffectData.emplace(
        c.status, c.before, c.after, true, false, [&] { ++completes; }, [&] { ++taps; });
    engine::Ref<OutGameEffectBase> effect(loader.CreateEffect(data));
    ASSERT_TRUE(effect);
    // Read without a tick in between, so this relies on the view being in place when CreateEffect
    // returns.
    auto* view = effect->View()->GetComponent<OutGameSuccessEffectView>();
    // The mark is expected when the level rises, as from 3 to 4 or 1 to 9, and stays hidden for 5
    // to 5.
    EXPECT_EQ(view->_levelupView->activeSelf(), c.levelUp);
    EXPECT_EQ(Played(), (std::vector<SeDefine::System>{c.se}));
    // Stopping the director stops its graph, and the clip's behaviour reports that to the view as
    // the end, so a skip counts as one completion.
    view->GetComponent<engine::PlayableDirector>()->Stop();  // a skip
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(effect) << "not auto-removed";
    EXPECT_FALSE(effect->IsRemoved());
    EXPECT_TRUE(engine::testing::Tap(view->_anyTapButton));
    EXPECT_FALSE(effect) << "removed by the tap's frames";
    // The middle of the 1920 by 1080 button, so a view that was still there would take this tap
    // and raise the count to 2.
    engine::InputSimulator::Tap(960, 540);  // the second tap finds it gone
    EXPECT_EQ(taps, 1);
  }
}

// A tap before the timeline's end removes the effect; the timeline stops as the object goes,
// and the removed effect reports no completion.
TEST_F(OutGameEffectTest, ATapBeforeTheTimelineEndsReportsNoCompletion) {
  OutGameEffectData data(Type::Gradeup);
  int taps = 0, completes = 0;
  data.UpgradeEffectData.emplace(
      "Rank 2", false, false, [&] { ++completes; }, [&] { ++taps; });
  engine::Ref<OutGameEffectBase> effect(loader.CreateEffect(data));
  ASSERT_TRUE(effect);
  world.Tick();
  auto* view = effect->View()->GetComponent<OutGameUpgradeEffectView>();
  // Makes sure the tap comes while the timeline runs; after its end a completion would already
  // have been counted.
  EXPECT_EQ(view->GetComponent<engine::PlayableDirector>()->state(), engine::DirectorState::Playing);
  EXPECT_TRUE(engine::testing::Tap(view->_anyTapButton));
  world.Ticks(2);
  EXPECT_FALSE(effect);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(completes, 0);
}

// A view timeline from a bundle names its clip by type; the clip keeps the reference's name.
TEST_F(OutGameEffectTest, TimelineDocumentsReadTheViewsClipTypes) {
  // Makes the clip types known by name, which the parser needs to turn the "type" of the
  // document's asset into an object. The views registered by the set-up are kept.
  OutGameEffectLoader::RegisterViewTemplates();
  std::string error;
  auto timeline = engine::TimelineAsset::FromJson(
      R"({"format":"ludra-timeline","version":1,"name":"success","tracks":[{"type":"ActivationTrack","name":"End",)"
      R"("clips":[{"start":0,"duration":1.5,"asset":{"type":"OutGameSuccessEffectPlayableAsset","View":{"exposedName":"View"}}}]}]})",
      &error);
  ASSERT_TRUE(timeline) << error;
  const auto& clip = timeline->GetOutputTracks().at(0)->clips().at(0);
  auto* asset = dynamic_cast<OutGameSuccessEffectPlayableAsset*>(clip.asset.get());
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->View.exposedName, "View");
  // The document gives no total length; it follows from the clip, which starts at 0 and lasts 1.5.
  EXPECT_DOUBLE_EQ(timeline->duration(), 1.5);
}

TEST_F(OutGameEffectTest, LimitBreakSoundAndRefusals) {
  OutGameEffectData data(Type::SkillLimitBreak);
  data.LimitBreakEffectData.emplace(2, 3, false, true);
  ASSERT_NE(loader.CreateEffect(data), nullptr);
  // The limit break shares the sound of a great success, and it is recorded on creation, before a
  // tick.
  EXPECT_EQ(Played(), (std::vector<SeDefine::System>{SeDefine::System::GreatSuccess}));

  size_t errors = Errors();
  OutGameEffectLoader empty;
  EXPECT_EQ(empty.CreateEffect(data), nullptr);
  EXPECT_EQ(Errors(), errors) << "no template: nothing, silently";
  // The type says success but no success block is filled in, so a template is found and the
  // refusal comes from the missing block.
  OutGameEffectData noBlock(Type::Success);
  EXPECT_EQ(loader.CreateEffect(noBlock), nullptr);
  EXPECT_EQ(Errors(), errors + 1) << "a missing block is logged";
}

TEST_F(OutGameEffectTest, AMissingViewReportsEndAndTapThenRemovesTheEffect) {
  // Needs no undoing, since the set-up registers the path again for each test.
  engine::Templates::Unregister(OutGameEffectConst::UpgradeEffectPath);
  OutGameEffectData data(Type::Gradeup);
  std::vector<std::string> calls;
  data.UpgradeEffectData.emplace(
      "x", false, false, [&] { calls.push_back("complete"); }, [&] { calls.push_back("tap"); });
  size_t errors = Errors();
  engine::Ref<OutGameEffectBase> effect(loader.CreateEffect(data));
  world.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"complete", "tap"}));
  EXPECT_GT(Errors(), errors);
  // Automatic removal is off and nobody tapped, so the removal comes from the failed load itself.
  EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace Ludra
