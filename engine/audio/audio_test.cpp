/*
 * Drives clips, sources and mixers through their public calls inside a TestWorld, whose ticks
 * stand for frames of a chosen length. The audio files are made by the sox command, so the machine
 * running the tests needs it; the mixers come from short JSON texts. The source test is one long
 * sequence in which each step starts from the play position the step before it left, so its order
 * matters. The resource test builds a temporary folder that has to outlive the world reading from
 * it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/ui/ui_query.h"
#include "tests/support/shell.h"

using namespace engine;
using ludra::testing::RunShell;

namespace {

// A file that cannot be opened gives an empty vector, which FromBytes answers with null, so it
// shows up as a failed clip read. Stream-buffer iterators are used because they do not skip
// whitespace bytes.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(EngineAudioClip, ReadsWavAndOggHeadersMadeBySox) {
  TestWorld w;
  struct Case {
    const char* file;
    int rate;
    int channels;
    double seconds;
  };
  // The last case has a fractional sample count: 22050 * 0.25 = 5512.5, which the cast below cuts
  // to 5512. Its length is then about 0.24998 s, which is why the length check allows 1e-4.
  const Case cases[] = {{"tone.wav", 44100, 2, 1.5}, {"voice.ogg", 48000, 1, 2.0}, {"low.wav", 22050, 1, 0.25}};
  for (const auto& c : cases) {
    std::string path = w.dataDir() + "/" + c.file;
    auto r = RunShell("sox -n -r " + std::to_string(c.rate) + " -c " + std::to_string(c.channels) + " '" + path + "' synth " +
                          std::to_string(c.seconds) + " sine 440",
                      true);
    ASSERT_EQ(r.code, 0) << "sox is needed (scripts/setup-deps): " << r.out;
    std::string err;
    auto clip = AudioClip::FromBytes(ReadAll(path), c.file, &err);
    ASSERT_TRUE(clip) << c.file << ": " << err;
    EXPECT_EQ(clip->frequency(), c.rate) << c.file;
    EXPECT_EQ(clip->channels(), c.channels) << c.file;
    EXPECT_EQ(clip->samples(), static_cast<int>(c.rate * c.seconds)) << c.file;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-4) << c.file;
  }
  std::string err;
  EXPECT_FALSE(AudioClip::FromBytes({'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'}, "junk", &err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(AudioClip::FromBytes({}, "empty"));
}

TEST(EngineAudioSource, PlaysInUnscaledTimeAndStopsAtTheEnd) {
  TestWorld w;
  auto* src = GameObject::Create("Bgm")->AddComponent<AudioSource>();
  src->playOnAwake = false;
  src->clip = AudioClip::Create("jingle", 48000, 2, 48000);  // 1 s
  w.Tick(0.1);
  EXPECT_FALSE(src->isPlaying());
  // With a scale of 0 the scaled delta is 0, so the position can reach 0.5 below only if the
  // source advances by the unscaled one.
  Time::SetTimeScale(0);  // audio runs on while the game is paused
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->time(), 0);
  w.Ticks(5, 0.1);
  EXPECT_NEAR(src->time(), 0.5, 1e-5);
  // 0.5 s * 48000 samples per second = 24000; the two channels do not double the count.
  EXPECT_EQ(src->timeSamples(), 24000);
  src->Pause();
  w.Ticks(3, 0.1);
  EXPECT_TRUE(src->isPaused());
  EXPECT_NEAR(src->time(), 0.5, 1e-5);
  src->UnPause();
  src->pitch = 2;
  w.Ticks(2, 0.1);
  // The pause kept 0.5 s, and two ticks at double pitch add 2 * 0.1 * 2 = 0.4 s.
  EXPECT_NEAR(src->time(), 0.9, 1e-5);
  w.Tick(0.1);  // passes the end
  EXPECT_FALSE(src->isPlaying());
  // 0.9 + 0.2 = 1.1 s is past the 1 s clip, so the source stops and its position goes back to 0.
  EXPECT_FLOAT_EQ(src->time(), 0);
  // A looping clip wraps.
  src->pitch = 1;
  src->loop = true;
  src->Play();
  w.Ticks(12, 0.1);
  EXPECT_TRUE(src->isPlaying());
  // Twelve ticks make 1.2 s, and the wrap takes off one clip length.
  EXPECT_NEAR(src->time(), 0.2, 1e-4);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  Time::SetTimeScale(1);

  // Play on awake picks up the clip set after AddComponent.
  auto* awake = GameObject::Create("Se")->AddComponent<AudioSource>();
  awake->clip = AudioClip::Create("se", 4800, 1, 48000);
  w.Tick(0.05);
  EXPECT_TRUE(awake->isPlaying());
  EXPECT_NEAR(awake->time(), 0.05, 1e-5);
  w.Tick(0.05);
  EXPECT_FALSE(awake->isPlaying());  // 0.1 s clip over
  std::ostringstream out;
  DumpUiTree(out);
  // The dump shows t=0.00 although the loop had reached 0.2 s, so Stop rewinds as well as halting;
  // the loop flag stays set.
  EXPECT_NE(out.str().find("Bgm AudioSource(clip=\"jingle\" stopped t=0.00 vol=1 loop)"), std::string::npos) << out.str();
}

TEST(EngineAudioMixer, GroupsAndExposedValues) {
  TestWorld w;
  const std::string text = R"({"name": "Zel_MasterAudioMixer",
    "groups": ["Master", "Master/1", "Master/2", "Master/3", "Master/10"],
    "parameters": [{"name": "mastervolume", "default": 1}, {"name": "volume1", "default": 0}, {"name": "volume2"}]})";
  auto mixer = AudioMixer::FromJson(text);
  ASSERT_TRUE(mixer);
  EXPECT_EQ(mixer->name(), "Zel_MasterAudioMixer");
  // Matching is by substring, so "1" finds both "Master/1" and "Master/10".
  auto ones = mixer->FindMatchingGroups("1");
  ASSERT_EQ(ones.size(), 2u);
  EXPECT_EQ(ones[0]->name(), "1");  // groups keep their order: the first match is channel 1
  EXPECT_EQ(ones[1]->name(), "10");
  EXPECT_EQ(ones[0]->audioMixer(), mixer.get());
  EXPECT_EQ(mixer->FindMatchingGroups("").size(), 5u);
  EXPECT_TRUE(mixer->FindMatchingGroups("7").empty());

  // Starts at -1 so that reading the default of 0 can be told from a call that left the variable
  // alone.
  float v = -1;
  ASSERT_TRUE(mixer->GetFloat("volume1", v));
  EXPECT_FLOAT_EQ(v, 0);
  EXPECT_TRUE(mixer->SetFloat("volume1", -80));
  mixer->GetFloat("volume1", v);
  EXPECT_FLOAT_EQ(v, -80);
  // Clearing drops the set value but keeps the parameter, so the next read goes from -80 back to
  // the default 0.
  EXPECT_TRUE(mixer->ClearFloat("volume1"));
  mixer->GetFloat("volume1", v);
  EXPECT_FLOAT_EQ(v, 0);
  EXPECT_FALSE(mixer->SetFloat("volume9", 1));
  EXPECT_FALSE(mixer->GetFloat("volume9", v));
  EXPECT_EQ(mixer->exposedParameters(), (std::vector<std::string>{"mastervolume", "volume1", "volume2"}));

  std::string err;
  EXPECT_FALSE(AudioMixer::FromJson("{\"groups\": 3}", &err));
  EXPECT_NE(err.find("groups"), std::string::npos);
  EXPECT_FALSE(AudioMixer::FromJson("not json"));
}

TEST(EngineAudioResources, ClipsAndMixersLoadFromTheBuiltInFolder) {
  // The process id keeps test processes running at the same time out of each other's folder.
  std::string folder = (std::filesystem::temp_directory_path() / ("ludra_audio_res_" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder + "/Audio");
  {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the mixer is loaded.
    std::ofstream(folder + "/Audio/Zel_MasterAudioMixer.json")
        << R"({"groups": ["Master"], "parameters": [{"name": "mastervolume", "default": 1}]})";
  }
  ASSERT_EQ(RunShell("sox -n -r 8000 -c 1 '" + folder + "/Audio/click.wav' synth 0.5 sine 440", true).code, 0);
  EngineOptions o;
  o.resources_folder = folder;
  {
    // The inner scope ends the world before the folder it reads from is removed.
    TestWorld w(o);
    auto mixer = AudioMixer::Load("Audio/Zel_MasterAudioMixer");
    ASSERT_TRUE(mixer);
    float v = 0;
    EXPECT_TRUE(mixer->GetFloat("mastervolume", v));
    EXPECT_FLOAT_EQ(v, 1);
    auto clip = AudioClip::Load("Audio/click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "click");
    // 0.5 s at 8000 samples per second.
    EXPECT_EQ(clip->samples(), 4000);
    EXPECT_FALSE(AudioClip::Load("Audio/missing"));
  }
  std::filesystem::remove_all(folder);
}
