/*
 * Runs the sound pools and their manager inside a TestWorld, with a mixer built from JSON and
 * clips made in memory. Ticks advance the clock that moves fades and ends one-shots; the expected
 * levels put about 60 ticks to a second. Most checks read the channel index, the mixer level and
 * the pool's dictionaries.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "client/sound/framework/zel_sound_containers.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

using namespace Zel::Sound;
using engine::AudioClip;

namespace {

// Twenty groups and level parameters cover the largest pool, the sound effects. They are numbered
// from 1, as the pools look them up.
std::shared_ptr<engine::AudioMixer> Mixer() {
  std::string groups = "\"Master\"", params = "{\"name\": \"mastervolume\", \"default\": 1}";
  for (int i = 1; i <= 20; ++i) {
    groups += ",\"Master/" + std::to_string(i) + "\"";
    params += ",{\"name\": \"volume" + std::to_string(i) + "\", \"default\": 0}";
  }
  return engine::AudioMixer::FromJson("{\"name\": \"m\", \"groups\": [" + groups + "], \"parameters\": [" + params + "]}");
}

template <class Pool>
Pool* MakePool() {
  auto* p = engine::GameObject::Create("Pool")->AddComponent<Pool>();
  p->audioMixer = Mixer();
  // Comes after the mixer is set, since sources are tied to groups only while the channels are
  // made. The direct call saves waiting for Start.
  p->CreateChannels();
  return p;
}

TEST(SoundFrameworkPools, ChannelsAreTiedToMixerGroupsAndBgmLoops) {
  engine::TestWorld w;
  auto* bgm = MakePool<Zel_BgmContainer>();
  ASSERT_EQ(bgm->audioSourceList.size(), 3u);
  // Index 1 is the second channel, so it belongs to group "2".
  EXPECT_EQ(bgm->GetAudioSourceBy(1)->outputAudioMixerGroup->name(), "2");
  EXPECT_TRUE(bgm->GetAudioSourceBy(2)->loop);
  EXPECT_EQ(MakePool<Zel_SeContainer>()->audioSourceList.size(), 20u);
  EXPECT_EQ(MakePool<Zel_VoiceContainer>()->audioSourceList.size(), 6u);
}

TEST(SoundFrameworkPools, BgmSameClipReturnsItsChannelAndAFourthDropsChannelZero) {
  engine::TestWorld w;
  auto* bgm = MakePool<Zel_BgmContainer>();
  auto a = AudioClip::Create("a", 48000, 2, 48000), b = AudioClip::Create("b", 48000, 2, 48000),
       c = AudioClip::Create("c", 48000, 2, 48000), d = AudioClip::Create("d", 48000, 2, 48000);
  EXPECT_EQ(bgm->Play(a, false, 1, 0), 0);
  EXPECT_EQ(bgm->Play(b, false, 0.5f, 0), 1);
  // Volume 0.5 gives (0.5 - 1) * 80 = -40 dB.
  EXPECT_FLOAT_EQ(bgm->ChannelLevel(1), -40.0f);
  EXPECT_EQ(bgm->Play(a, false, 1, 0), 0) << "already playing: its channel";
  EXPECT_EQ(bgm->Play(c, false, 1, 0), 2);
  EXPECT_EQ(bgm->Play(d, false, 1, 0), 0) << "all full: channel 0 dropped and reused";
  EXPECT_EQ(bgm->clipReferenceDic.at(0), d);
  bgm->Stop(static_cast<uint8_t>(0), 0);
  bgm->Stop(static_cast<uint8_t>(0), 0);  // not playing: nothing
  EXPECT_FALSE(bgm->currentPlaySourceDic.count(0));
  // The clips on channels 1 and 2 remain after channel 0 was stopped.
  EXPECT_EQ(bgm->currentPlaySourceDic.size(), 2u);
}

TEST(SoundFrameworkPools, VolumeRangeAndMissingClipFail) {
  engine::TestWorld w;
  auto* se = MakePool<Zel_SeContainer>();
  auto clip = AudioClip::Create("s", 4800, 1, 48000);
  // Both ends of the range are valid: 0 is -80 dB and 1 is 0 dB.
  EXPECT_NO_THROW(se->Play(clip, false, 0, 0));
  EXPECT_NO_THROW(se->Play(clip, false, 1, 0));
  EXPECT_THROW(se->Play(clip, false, 1.0001f, 0), std::out_of_range);
  EXPECT_THROW(se->Play(std::string("Audio/missing"), false, 1, 0), std::invalid_argument);
  // Needs no mixer, because the range check comes before the mixer is used.
  auto* master = engine::GameObject::Create("Master")->AddComponent<Zel_MasterAudioMixer>();
  EXPECT_THROW(master->SetVolume(-0.1f), std::out_of_range);
}

TEST(SoundFrameworkPools, FadesRunOnTheClockAndFadeOutStartsFromTheCurrentLevel) {
  engine::TestWorld w;
  auto* se = MakePool<Zel_SeContainer>();
  auto clip = AudioClip::Create("long", 48000 * 10, 1, 48000);
  uint8_t i = se->Play(clip, false, 1, 1.0f);
  // No tick has passed: the fade's first step runs within Play and has already pulled the level
  // down.
  EXPECT_FLOAT_EQ(se->ChannelLevel(i), -80.0f);
  w.Ticks(30);
  // Thirty ticks are about half of the one-second fade. It moves 80 dB a second, so 3 dB allows
  // for roughly two frames either way.
  EXPECT_NEAR(se->ChannelLevel(i), -40.0f, 3.0f);
  w.Ticks(40);
  // Seventy ticks are past the full second, so the fade has set its exact target.
  EXPECT_FLOAT_EQ(se->ChannelLevel(i), 0.0f);

  uint8_t quiet = se->Play(AudioClip::Create("quiet", 48000 * 10, 1, 48000), false, 0.25f, 0);  // -60 dB
  se->Stop(quiet, 1.0f);
  // One tick into the fade, a start from full volume would show as a level near 0 dB instead of
  // -60 or less.
  w.Tick();
  EXPECT_LE(se->ChannelLevel(quiet), -60.0f) << "a fade-out never raises the level";
  w.Ticks(70);
  // When the fade is over the channel is released: both entries are gone and the source has no
  // clip.
  EXPECT_FALSE(se->currentPlaySourceDic.count(quiet));
  EXPECT_FALSE(se->clipReferenceDic.count(quiet));
  EXPECT_EQ(se->GetAudioSourceBy(quiet)->clip, nullptr);
}

TEST(SoundFrameworkPools, OneShotFreesItsChannelAtTheEnd) {
  engine::TestWorld w;
  auto* se = MakePool<Zel_SeContainer>();
  uint8_t i = se->Play(AudioClip::Create("blip", 4800, 1, 48000), true, 1, 0);  // 0.1 s
  // Twenty ticks are about a third of a second, well past the clip's end.
  w.Ticks(20);
  EXPECT_FALSE(se->currentPlaySourceDic.count(i));
}

TEST(SoundFrameworkManager, RoutesBySoundType) {
  engine::TestWorld w;
  auto* m = Zel_SoundManager::Instance();
  // The pools are assigned by hand and the voice pool is left unset; it would only matter if a
  // voice were played.
  m->bgmContainer = engine::Ref<Zel_BgmContainer>(MakePool<Zel_BgmContainer>());
  m->seContainer = engine::Ref<Zel_SeContainer>(MakePool<Zel_SeContainer>());
  auto clip = AudioClip::Create("x", 48000, 1, 48000);
  // The manager takes the fade time before the volume, the reverse of the pools: here no fade and
  // volume 1.
  m->Play(SoundType::Se, clip, 0, 1, false);
  EXPECT_EQ(m->seContainer->currentPlaySourceDic.size(), 1u);
  EXPECT_TRUE(m->bgmContainer->currentPlaySourceDic.empty());
  m->Stop(SoundType::Se, clip, 0);
  EXPECT_TRUE(m->seContainer->currentPlaySourceDic.empty());
  // 5 is no enumerator, so the switch falls to its default and throws before a pool is touched.
  EXPECT_THROW(m->Play(static_cast<SoundType>(5), clip, 0, 1, false), std::out_of_range);
}

}  // namespace
