// Music, sound effects, voices and the story movie, played by their commands on 0.125 s frames
// through the sound and movie stand-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/sound/ludra_sound_manager.h"
#include "client/story/commands/ludra_adventure_movie_manager.h"
#include "client/story/commands/ludra_adventure_sound_commands.h"
#include "client/story/framework/zel_adventure_views.h"
#include "client/story/player/story_templates.h"
#include "client/story/player/story_observer.h"
#include "client/story/script/ludra_adventure_resource_loader.h"
#include "client/story/script/zel_adventure_command_parser.h"
#include "client/story/script/zel_adventure_engine.h"
#include "engine/test_world.h"
#include "sdk/sound/sound.h"
#include "tools/story/story_script_builder.h"

namespace Ludra {
namespace {

using sdk::sound::EventKind;
using sdk::sound::SoundSystem;
using StoryScriptBuilder = Ludra::StoryScriptBuilder;
using Zel::Adventure::AdventureCommandList;

// 0.125 has an exact binary form, so frame times add up without rounding: 8 frames are exactly 1
// s.
constexpr double kFrame = 0.125;

// A movie manager whose movie files lie in the test's folder (mv_<id>.usm; a missing one does
// not play).
class FolderMovieManager : public LudraAdventureMovieManager {
 public:
  std::string folder;

 protected:
  std::string MovieFilePath(int32_t movieId) const override { return folder + "/mv_" + std::to_string(movieId) + ".usm"; }
};

class MovieGraphicManager : public Zel::Adventure::Zel_AdventureGraphicManagerBase, public ILudraAdventureMovieManagerHolder {
 public:
  LudraAdventureMovieManager* MovieManager() const override { return movies.get(); }
  engine::Ref<LudraAdventureMovieManager> movies;
};

// The story manager as these commands see it: a graphic manager with the movie, nothing else.
class SoundStoryManager : public Zel::Adventure::Zel_IAdventureManager {
 public:
  Zel::Adventure::Zel_AdventureGraphicManagerBase* GraphicManager() override { return graphics; }
  Zel::Adventure::Zel_AdventureEngine* Engine() override { return &engine_; }
  // Not owned. It is null until the fixture's SetUp has built the graphic manager.
  Zel::Adventure::Zel_AdventureGraphicManagerBase* graphics = nullptr;

 private:
  Zel::Adventure::Zel_AdventureEngine engine_;
};

// Writes the pair of files that make up a cue sheet. The key may contain folders, and neither
// writing step can count on them being there, so they are created first. The .awb only has to
// exist; its content is a placeholder.
void Sheet(const std::string& dir, const std::string& key, const std::vector<sdk::sound::CueInfo>& cues) {
  std::filesystem::create_directories(std::filesystem::path(dir + "/" + key).parent_path());
  sdk::sound::WriteCueSheetFile(dir + "/" + key + ".acb", cues);
  std::ofstream(dir + "/" + key + ".awb") << "stream";
}

struct StorySoundFixture : ::testing::Test {
  // The order of these members matters: `dir` is initialised from `w`, and `see` writes to `seen`.
  // Members are destroyed in reverse, so the observer goes before the list it fills, and the world
  // goes last.
  engine::TestWorld w;
  std::string dir = w.dataDir();
  LudraSoundManager* sound = nullptr;
  SoundStoryManager story;
  engine::GameObject* runner = nullptr;
  FolderMovieManager* movies = nullptr;
  std::vector<std::string> seen;
  std::unique_ptr<StorySeeLog> see;

  void SetUp() override {
    SoundSystem::SetFolder(dir + "/app");
    Sheet(dir + "/dl", "sound/bgm/outgame/bgm_adv", {{"bgm_a", 60000, 48000, true}, {"bgm_b", 60000, 48000, true}});
    Sheet(dir + "/dl", "sound/se/outgame/se_adv", {{"se_door", 2000, 48000, false}});
    // The second field is the length in milliseconds. The tests count on it: voice_adv_001 lasts 1
    // s, or 8 frames, and voice_adv_002 lasts 3 s, long enough to be stopped midway.
    Sheet(dir + "/dl", "sound/voice/adv/voice_adv",
          {{"voice_adv_001", 1000, 48000, false}, {"voice_adv_002", 3000, 48000, false}});
    // The resolver belongs to the registrar, not to this fixture, so it takes its own copy of the
    // folder instead of pointing at a member that goes away with the test.
    Sound::CueSheetRegistrar::LocalFilePathResolver() = [d = dir](const std::string& key) -> std::optional<std::string> {
      return d + "/dl/" + key;
    };
    sound = LudraSoundManager::Instance();
    // Each line pairs a sheet with one of its cues. This lets the scripts below give just the cue
    // name in Arg2, as the sheet is looked up from it.
    sound->SetCueSheetDictionary(LudraSoundManager::ParseCueSheetTable(
        "bgm_adv,bgm_a\nbgm_adv,bgm_b\nse_adv,se_door\nvoice_adv,voice_adv_001\nvoice_adv,voice_adv_002\n"));

    engine::GameObject* layer = engine::GameObject::CreateUI("Movie");
    movies = BuildStoryMovieManager<FolderMovieManager>(layer->rectTransform());
    movies->folder = dir + "/movies";
    std::filesystem::create_directories(movies->folder);
    // Movie 4 is the only one with a file, and lasts 1000 ms. Any other id stands for a movie that
    // cannot be played.
    sdk::movie::WriteMovieFile(movies->folder + "/mv_4.usm", {1000, 1334, 750, 30});
    auto* graphics = engine::GameObject::Create("GraphicManager")->AddComponent<MovieGraphicManager>();
    graphics->movies = movies;
    story.graphics = graphics;
    movies->SetUp(&story);
    runner = engine::GameObject::Create("Runner");
    see = std::make_unique<StorySeeLog>([this](const std::string& line) { seen.push_back(line); });
    w.Tick(kFrame);
  }

  // The commands of `script` (the game's keywords), each started now, side by side.
  AdventureCommandList Run(const StoryScriptBuilder& script) {
    Zel::Adventure::LudraAdventureCommandParser parser(&story);
    AdventureCommandList commands = parser.Parse(Zel::Adventure::Zel_AdventureCsvParser::ParseStringData(script.Build()));
    // The parser appends an end label after the script's own rows. Dropping it leaves one entry
    // per row, so tests can index the list by row.
    commands.pop_back();  // the end label
    // One holder per command, so each runs its own coroutine. Adding and starting them in list
    // order means an earlier row has run its first step before a later one begins.
    for (auto& command : commands) runner->AddComponent<Holder>()->Start(command);
    return commands;
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) w.Tick(kFrame);
  }
  // Returns the details of the recorded events of this kind for this cue, in the order they
  // happened. Events pile up over a test until ClearEvents, so a count covers everything since
  // then.
  std::vector<std::string> Events(EventKind kind, const std::string& cue) const {
    std::vector<std::string> out;
    for (const auto& e : SoundSystem::events())
      if (e.kind == kind && e.cue == cue) out.push_back(e.detail);
    return out;
  }

  // Runs one command's main phase as the block player would.
  class Holder : public engine::MonoBehaviour {
   public:
    void Start(std::shared_ptr<Zel::Adventure::Zel_AdventureCommand> c) {
      // Stored before it is executed, since the argument is moved from. The holder's share keeps
      // the command alive while its coroutine runs, even if the test ignored the list that Run
      // returned.
      command = std::move(c);
      StartCoroutine(command->Execute());
    }
    std::shared_ptr<Zel::Adventure::Zel_AdventureCommand> command;
  };
};

using StorySoundBgm = StorySoundFixture;

// Only \"crossfade\" in lower case with nothing around it selects the cross-fade. Other spellings,
// one with a trailing space included, play the music the plain way and raise no error.
TEST_F(StorySoundBgm, CrossfadeOnlyForTheExactWord) {
  struct Case {
    std::string arg3;
    bool crossFade;
  };
  for (const Case& c : std::vector<Case>{{"crossfade", true}, {"CrossFade", false}, {"", false}, {"crossfade ", false}}) {
    // There must be music playing for the new one to replace, and the events of starting it are
    // cleared below so that the counts cover only the command under test.
    sound->PlayBgmAdv("bgm_a");
    Tick(2);
    SoundSystem::ClearEvents();
    Run(StoryScriptBuilder().Command("BGMPlay", {{"Arg2", "bgm_b"}, {"Arg3", c.arg3}}));
    Tick();
    // A cross-fade plays the new music at once; without one it holds paused while the old fades.
    EXPECT_EQ(Events(EventKind::Start, "bgm_b").size(), 1u) << "\"" << c.arg3 << "\"";
    EXPECT_EQ(Events(EventKind::Pause, "bgm_b").size(), c.crossFade ? 0u : 1u) << "\"" << c.arg3 << "\"";
    // Six more frames, 0.75 s, give the old music time to fade out; only then may the paused one
    // resume. With a cross-fade nothing was paused, so nothing resumes.
    Tick(6);
    EXPECT_EQ(Events(EventKind::Resume, "bgm_b").size(), c.crossFade ? 0u : 1u) << "\"" << c.arg3 << "\"";
    // The stop fades over half a second and 8 frames are a full second, so the next case starts
    // from silence.
    Run(StoryScriptBuilder().Command("BgmStop"));
    Tick(8);
  }
}

TEST_F(StorySoundBgm, StopFadesTheMusicOutInHalfASecond) {
  Run(StoryScriptBuilder().Command("BGMPlay", {{"Arg2", "bgm_a"}}));
  Tick(4);
  ASSERT_EQ(Events(EventKind::Start, "bgm_a").size(), 1u);
  Run(StoryScriptBuilder().Command("BgmStop"));
  // Three frames are 0.375 s, short of the 0.5 s fade. The two below bring it to 0.625 s, past its
  // end.
  Tick(3);
  EXPECT_TRUE(Events(EventKind::Stop, "bgm_a").empty()) << "still fading";
  Tick(2);
  EXPECT_EQ(Events(EventKind::Stop, "bgm_a").size(), 1u);
}

using StorySoundSe = StorySoundFixture;

TEST_F(StorySoundSe, LoopOnlyForTheExactWordAndStopByName) {
  for (const auto& [arg3, loop] : std::vector<std::pair<std::string, bool>>{{"loop", true}, {"Loop", false}, {"", false}}) {
    SoundSystem::ClearEvents();
    Run(StoryScriptBuilder().Command("SEPlay", {{"Arg2", "se_door"}, {"Arg3", arg3}}));
    Tick();
    auto starts = Events(EventKind::Start, "se_door");
    ASSERT_EQ(starts.size(), 1u) << arg3;
    // The event's detail text carries the loop flag as it reached the sound system, so this checks
    // what was really played and not just how the row was read.
    EXPECT_NE(starts[0].find(loop ? "loop=1" : "loop=0"), std::string::npos) << arg3;
    Run(StoryScriptBuilder().Command("SEStop", {{"Arg2", "se_door"}}));
    Tick();
    // The cue lasts 2 s and about one frame has passed, so this one stop comes from SEStop and not
    // from the sound running out.
    EXPECT_EQ(Events(EventKind::Stop, "se_door").size(), 1u) << arg3;
    Tick();
  }
}

using StorySoundVoice = StorySoundFixture;

// The command and its voice end at different times: the command finishes in its first step so the
// script can go on, while IsAutoModeFinish follows the voice.
TEST_F(StorySoundVoice, PlayCountsForAutoModeUntilItsVoiceEndsAndStopStopsIt) {
  auto commands = Run(StoryScriptBuilder().Command("VoicePlay", {{"Arg2", "voice_adv_001"}}));
  auto* voice = dynamic_cast<LudraAdventureCommandVoicePlay*>(commands[0].get());
  ASSERT_NE(voice, nullptr);
  EXPECT_FALSE(voice->IsExecuting()) << "it ends at once; the voice plays on";
  EXPECT_FALSE(voice->IsAutoModeFinish());
  EXPECT_FLOAT_EQ(voice->GetLastCommandEndWaitTime(), 0.5f);
  // Four frames are 0.5 s, half of the voice; the six after them bring it to 1.25 s, safely past
  // its end.
  Tick(4);
  EXPECT_FALSE(voice->IsAutoModeFinish());
  Tick(6);  // the 1 s voice has ended
  EXPECT_TRUE(voice->IsAutoModeFinish());

  // Both rows start in the same frame, the play first, so the stop finds its voice already
  // running.
  auto second = Run(
      StoryScriptBuilder().Command("VoicePlay", {{"Arg2", "voice_adv_002"}}).Command("VoiceStop", {{"Arg2", "voice_adv_002"}}));
  ASSERT_EQ(second.size(), 2u) << "VoiceStop is a keyword of its own";
  EXPECT_EQ(second[1]->ClassName(), "LudraAdventureCommandVoiceStop");
  Tick(2);
  EXPECT_EQ(Events(EventKind::Stop, "voice_adv_002").size(), 1u);
  // A stopped voice counts as finished at once. Only 0.25 s of its 3 s have passed, and auto mode
  // would otherwise wait out the rest.
  EXPECT_TRUE(dynamic_cast<LudraAdventureCommandVoicePlay*>(second[0].get())->IsAutoModeFinish());
}

TEST_F(StorySoundVoice, AutoModeMovesOnHalfASecondAfterTheVoiceEnds) {
  RegisterStoryTemplates();
  LudraAdventureManager* player = LudraAdventureManager::Instance();
  ASSERT_NE(player, nullptr);
  player->InitializeAutoModeInput();
  // Parsed for the real player, not the fixture's `story`, because the player's auto mode has to
  // see this voice.
  Zel::Adventure::LudraAdventureCommandParser parser(player);
  AdventureCommandList commands = parser.Parse(Zel::Adventure::Zel_AdventureCsvParser::ParseStringData(
      StoryScriptBuilder().Command("VoicePlay", {{"Arg2", "voice_adv_001"}}).Build()));
  runner->AddComponent<Holder>()->Start(commands[0]);
  auto* voice = dynamic_cast<LudraAdventureCommandVoicePlay*>(commands[0].get());
  // -1 means not seen yet. `ended` keeps the first frame on which the voice was over, and the loop
  // stops on the first frame on which the player may move on, or after 30 frames if it never does.
  int ended = -1, moved = -1;
  for (int frame = 1; frame <= 30 && moved < 0; ++frame) {
    Tick();
    if (ended < 0 && voice->IsAutoModeFinish()) ended = frame;
    if (player->IsFinishAutoModeWaitTime()) moved = frame;
  }
  ASSERT_GT(ended, 0);
  // The difference is compared, not the frames themselves, so the frame on which the voice starts
  // does not matter: 0.5 / 0.125 = 4.
  EXPECT_EQ(moved - ended, 4) << "0.5 s after the voice, at 0.125 s frames";
  EXPECT_FLOAT_EQ(player->AutoModeCommandEndWaitTime(), 0.5f);
}

using StorySoundMovie = StorySoundFixture;

TEST_F(StorySoundMovie, HoldsItsCommandUntilTheMoviePlayedToItsEnd) {
  auto commands = Run(StoryScriptBuilder().Command("MoviePlay", {{"Arg1", "4"}}));
  // Checked before any frame is played: starting the command shows the view at once, while the
  // movie is still being prepared.
  EXPECT_TRUE(movies->moviewView->IsVisible());
  int frames = 0;
  while (commands[0]->IsExecuting() && frames < 40) Tick(), ++frames;
  // One frame preparing, then 1 s of playing at 0.125 s a frame.
  EXPECT_GE(frames, 8);
  EXPECT_LE(frames, 11);
  EXPECT_FALSE(movies->moviewView->IsVisible());
  EXPECT_EQ(seen, (std::vector<std::string>{"see: movie starts 4", "see: movie ends 4"}));
}

TEST_F(StorySoundMovie, OneThatCannotPlayCountsAsEndedOnce) {
  auto commands = Run(StoryScriptBuilder().Command("MoviePlay", {{"Arg1", "9"}}));  // no such file
  int frames = 0;
  while (commands[0]->IsExecuting() && frames < 40) Tick(), ++frames;
  // Far fewer frames than the 8 a real 1 s movie needs, so the command ended because of the error.
  EXPECT_LE(frames, 3);
  EXPECT_FALSE(movies->moviewView->IsVisible());
  EXPECT_TRUE(w.LogContains(MovieViewBase::kMovieErrorText));
  // More frames after the end, to show that the failed movie does not report its end a second
  // time.
  Tick(4);
  EXPECT_EQ(seen, (std::vector<std::string>{"see: movie starts 9", "see: movie ends 9"})) << "ended once";

  // The next movie plays as usual.
  commands = Run(StoryScriptBuilder().Command("MoviePlay", {{"Arg1", "4"}}));
  frames = 0;
  while (commands[0]->IsExecuting() && frames < 40) Tick(), ++frames;
  EXPECT_LE(frames, 11);
  EXPECT_GE(frames, 8);
}

// Uses the player built from the game's template instead of the fixture's hand-made managers, to
// show that the movie command finds its manager there.
TEST_F(StorySoundMovie, TheGameTemplateCarriesItsMovieOnTheMovieLayer) {
  RegisterStoryTemplates();
  LudraAdventureManager* player = LudraAdventureManager::Instance();
  ASSERT_NE(player, nullptr);
  player->AdventureObject()->SetActive(true);
  Zel::Adventure::LudraAdventureCommandParser parser(player);
  AdventureCommandList commands = parser.Parse(Zel::Adventure::Zel_AdventureCsvParser::ParseStringData(
      StoryScriptBuilder().Command("MoviePlay", {{"Arg1", "7"}}).Build()));
  auto* movie = dynamic_cast<LudraAdventureCommandMoviePlay*>(commands[0].get());
  ASSERT_NE(movie, nullptr);
  LudraAdventureMovieManager* manager = movie->MovieManager();
  ASSERT_NE(manager, nullptr);
  // The movie manager is built on the layer named \"Movie\" when the story tree is set up; on
  // another layer it would be drawn at a different depth.
  EXPECT_EQ(manager->gameObject()->transform()->parent()->name(), "Movie");
  EXPECT_FALSE(manager->moviewView->IsVisible());
  // No downloaded file for movie 7: the player errs, which ends the command.
  runner->AddComponent<Holder>()->Start(commands[0]);
  int frames = 0;
  while (commands[0]->IsExecuting() && frames < 20) Tick(), ++frames;
  EXPECT_LE(frames, 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"see: movie starts 7", "see: movie ends 7"}));
}

TEST_F(StorySoundMovie, TheScreenClosingMidMovieStopsIt) {
  auto commands = Run(StoryScriptBuilder().Command("MoviePlay", {{"Arg1", "4"}}));
  // Three frames get past the one spent preparing and leave most of the 1 s movie to play.
  Tick(3);
  ASSERT_TRUE(movies->IsPlaying());
  // Switching the object off stops the movie and hides its view within this call; the checks below
  // play no frame in between.
  movies->gameObject()->SetActive(false);
  EXPECT_FALSE(movies->IsPlaying());
  EXPECT_FALSE(movies->moviewView->IsVisible());
  movies->gameObject()->SetActive(true);
  // Twelve frames are 1.5 s, longer than the whole movie. Had it resumed with its object, its end
  // would have been reported by now.
  Tick(12);
  EXPECT_EQ(seen, (std::vector<std::string>{"see: movie starts 4"})) << "a stopped movie reports no end";
}

// The id is read before anything is shown, so the command ends in its first step and the observer
// sees neither a start nor an end.
TEST_F(StorySoundMovie, AnUnreadableIdIsAScriptErrorThatShowsNothing) {
  auto commands = Run(StoryScriptBuilder().Command("MoviePlay", {{"Arg1", "intro"}}));
  EXPECT_FALSE(commands[0]->IsExecuting());
  EXPECT_FALSE(movies->moviewView->IsVisible());
  EXPECT_TRUE(w.LogContains("MoviePlay Arg1: not a whole number"));
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace Ludra
