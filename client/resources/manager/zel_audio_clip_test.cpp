#include "client/resources/manager/zel_audio_clip.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/test_world.h"

namespace Zel::ResourceControl {
namespace {

// The clip is a sub-asset; the resource reads as a clip only when the loaded object is one, and
// a request's working copy keeps the kind and the clip.
TEST(ZelAudioClip, ResourceIsTheClipOnlyWhenOneWasLoaded) {
  engine::TestWorld world;
  Zel_AudioClip request("sound/bgm_01", "bgm_01", "bgm_01");
  EXPECT_TRUE(request.IsSubAssetRequire());
  EXPECT_EQ(request.Resource(), nullptr);

  auto clip = engine::AudioClip::Create("bgm_01", 44100, 2, 44100);
  request.SetResource(clip.get());
  EXPECT_EQ(request.Resource(), clip.get());
  auto copy = std::dynamic_pointer_cast<Zel_AudioClip>(request.Clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Resource(), clip.get());

  engine::GameObject* other = engine::GameObject::Create("NotAClip");
  request.Zel_ResObject::SetResource(other);
  EXPECT_EQ(request.Resource(), nullptr);
  EXPECT_EQ(request.Zel_ResObject::Resource(), other);
}

}  // namespace
}  // namespace Zel::ResourceControl
