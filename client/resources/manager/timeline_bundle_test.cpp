// Clip and timeline documents packed by the bundle tool, loaded through the resource layer and
// played by a director.
#include <gtest/gtest.h>

#include <cstdlib>

#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/manager/asset_bundle.h"
#include "client/resources/manager/bezier_path_asset.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "engine/anim/animator.h"
#include "engine/test_world.h"
#include "engine/timeline/playable_director.h"

namespace Zel::ResourceControl {
namespace {

using testing::Bytes;
using testing::WriteAll;

// The x curve has slope 1 at both ends of a one-second span, which makes it a straight line, so x
// equals the time within the loop. The scale has a single key and stays at 2. Infinite tangents
// are written as strings because JSON has no number for them.
constexpr const char* kWalk = R"({"name":"walk","length":1,"frameRate":30,"wrapMode":2,
  "curves":[{"path":"","property":"localPosition.x","keys":[
    {"time":0,"value":0,"inTangent":0,"outTangent":1},{"time":1,"value":1,"inTangent":1,"outTangent":0}]},
   {"path":"","property":"localScale.y","keys":[{"time":0,"value":2,"inTangent":"Infinity","outTangent":"Infinity"}]}],
  "events":[{"time":0.5,"functionName":"Step","stringParameter":"left"}]})";

// The timeline clip lasts 2 seconds over a walk of 1 second, so playing past the first second
// needs the walk to loop. The walk is given by name only, and the group and track names together
// form the binding key used below.
constexpr const char* kSkill = R"({"format":"ludra-timeline","version":1,"name":"skill_x","tracks":[
  {"type":"GroupTrack","name":"Player1","children":[
    {"type":"AnimationTrack","name":"Motion","clips":[
      {"start":0,"duration":2,"displayName":"walk","asset":{"type":"AnimationPlayableAsset","clip":{"name":"walk"}}}]}]}]})";

TEST(EngineTimelineBundles, PackedClipAndTimelineLoadParsedAndPlay) {
  engine::TestWorld world;
  std::string src = world.dataDir() + "/content";
  WriteAll(src + "/anim/walk.anim", Bytes(kWalk));
  WriteAll(src + "/timeline/skill_x.playable", Bytes(kSkill));
  // Well-formed JSON with a string where a key's time must be a number.
  WriteAll(src + "/anim/broken_clip.anim", Bytes(R"({"curves":[{"keys":[{"time":"soon"}]}]})"));
  // The format name is right and only the version is one the reader does not accept.
  WriteAll(src + "/timeline/broken.playable", Bytes(R"({"format":"ludra-timeline","version":7})"));
  std::string out = world.dataDir() + "/out/motion.bundle";
  // The tool's exit status is checked here, so a packing failure stops the test before the output
  // file is read.
  ASSERT_EQ(std::system((std::string(LUDRA_BUNDLE_TOOL) + " " + src + " " + out + " >/dev/null").c_str()), 0);
  auto plain = BundleCodec::Decode(testing::ReadAll(out), Ludra::LudraResourceSettings::BundleKey());
  ASSERT_TRUE(plain);
  auto bundle = AssetBundle::LoadFromMemoryAsync(*plain)->assetBundle;
  ASSERT_TRUE(bundle);

  auto clip_req = bundle->LoadAssetAsync("walk", &IsAssetOfType<AnimationClip>);
  ASSERT_TRUE(clip_req->asset);
  // This AnimationClip is the resource layer's asset; the engine's own clip, with the curves and
  // events, is its clip member.
  auto* clip = dynamic_cast<AnimationClip*>(clip_req->asset.get());
  ASSERT_TRUE(clip->clip);
  EXPECT_EQ(clip->clip->name(), "walk");
  // Comes from wrapMode 2 in the document, and the wrap at the end of the test depends on it.
  EXPECT_TRUE(clip->clip->isLooping());
  // Halfway along the straight line from 0 to 1, so 0.5 gives 0.5; a wrongly read tangent would
  // bend the curve away from it.
  EXPECT_FLOAT_EQ(clip->clip->GetCurve("", "localPosition.x")->Evaluate(0.5f), 0.5f);
  ASSERT_EQ(clip->clip->events().size(), 1u);
  EXPECT_EQ(clip->clip->events()[0].stringParameter, "left");
  EXPECT_EQ(bundle->LoadAssetAsync("walk", &IsAssetOfType<AnimationClip>)->asset, clip_req->asset) << "parsed once per load";

  auto tl_req = bundle->LoadAssetAsync("skill_x", &IsAssetOfType<PlayableAsset>);
  ASSERT_TRUE(tl_req->asset);
  auto timeline = dynamic_cast<PlayableAsset*>(tl_req->asset.get())->timeline;
  ASSERT_TRUE(timeline);
  // The name is found although the clip sits on a track nested inside a group.
  EXPECT_EQ(timeline->ReferencedAssetNames(), (std::vector<std::string>{"walk"}));

  // Drops earlier lines, so that the "malformed" line must come from the two broken documents.
  world.ClearLogs();
  EXPECT_FALSE(bundle->LoadAssetAsync("broken_clip", &IsAssetOfType<AnimationClip>)->asset);
  EXPECT_FALSE(bundle->LoadAssetAsync("broken", &IsAssetOfType<PlayableAsset>)->asset);
  EXPECT_TRUE(world.LogContains("malformed"));

  // The timeline's asset reference resolves to the loaded clip.
  engine::GameObject* unit = engine::GameObject::Create("Unit");
  auto* animator = unit->AddComponent<engine::Animator>();
  auto* director = unit->AddComponent<engine::PlayableDirector>();
  // The key is the path of track names, group first; the animator bound to it sits on the unit
  // whose transform is checked.
  director->SetGenericBinding("Player1/Motion", animator);
  director->Play(timeline);
  // Three steps of 0.25 bring the timeline to 0.75, still inside the walk's first pass, so x is
  // 0.75.
  world.Ticks(3, 0.25);
  EXPECT_NEAR(unit->transform()->localPosition().x, 0.75f, 1e-4);
  EXPECT_FLOAT_EQ(unit->transform()->localScale().y, 2);
  // Two more steps reach 1.25, past the walk's end but inside the 2-second timeline clip.
  world.Ticks(2, 0.25);
  EXPECT_NEAR(unit->transform()->localPosition().x, 0.25f, 1e-4) << "the looping clip wraps at 1.25";
}

}  // namespace
}  // namespace Zel::ResourceControl

// A curve set's document: its time, easing and curves; a malformed one is refused, logged.
TEST(EngineTimelineBundles, BezierPathDocumentsParseAndMalformedOnesAreRefused) {
  // The world comes first because the refused documents at the end are logged.
  engine::TestWorld world;
  using Zel::ResourceControl::BezierPathAsset;
  // The document is split over two raw strings that the compiler joins into one, so the comma
  // ending the first belongs to the JSON.
  auto* path = dynamic_cast<BezierPathAsset*>(Zel::ResourceControl::MakeDataAsset(
      "bezier_path", "path_s",
      R"({"time":0.6,"animCurve":[[0,0],[1,1]],"bezierKeyList":[{"p1":[1,2,3],"p2":[4,5,6]},{"p1":[0,1,0],"p2":[1,0,0]}],)"
      R"("isStartPosition":true,"startPosition":[7,8,9]})"));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->kind, "bezier_path");
  EXPECT_FLOAT_EQ(path->Time, 0.6f);
  ASSERT_EQ(path->BezierKeyList.size(), 2u);
  // Each entry of bezierKeyList becomes a pair, p1 first and p2 second.
  EXPECT_EQ(path->BezierKeyList[0].second, (engine::Vector3{4, 5, 6}));
  ASSERT_TRUE(path->AnimCurve);
  EXPECT_FLOAT_EQ(path->AnimCurve->Evaluate(0.5f), 0.5f);
  EXPECT_TRUE(path->IsStartPosition);
  EXPECT_EQ(path->StartPosition, (engine::Vector3{7, 8, 9}));
  // The document has no key for the target position, so the flag keeps its default of false.
  EXPECT_FALSE(path->IsTargetPosition);
  // An empty object is a valid document: each key may be left out, which gives a time of 1 and no
  // curve.
  auto* defaults = dynamic_cast<BezierPathAsset*>(Zel::ResourceControl::MakeDataAsset("bezier_path", "empty", "{}"));
  ASSERT_NE(defaults, nullptr);
  EXPECT_FLOAT_EQ(defaults->Time, 1.0f);
  EXPECT_FALSE(defaults->AnimCurve);
  // Four ways to be refused: a root that is not an object, a time that is not a number, a point
  // with two coordinates in place of three, and JSON that is cut off. Each must return null and
  // not a partly filled asset.
  for (const char* bad : {"[1,2]", R"({"time":"soon"})", R"({"bezierKeyList":[{"p1":[1,2]}]})", "{"})
    EXPECT_EQ(Zel::ResourceControl::MakeDataAsset("bezier_path", "bad", bad), nullptr) << bad;
}
