/*
 * Runs the sound manager against a test world with small cue sheets on disk and checks what the
 * middleware saw. The fixture writes built-in and downloaded sheets into two folders, installs the
 * path lookup and the cue table, and takes the manager instance. The tests then play sounds,
 * advance time in ticks of a sixtieth of a second and compare events, list sizes and loaded
 * sheets. Starts show up at once, whereas status changes and removals need a tick, which is why
 * ticks stand between many steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "engine/test_world.h"

using namespace Ludra;
using Ludra::Sound::SoundCategory;
using sdk::sound::CueInfo;
using sdk::sound::EventKind;
using sdk::sound::SoundSystem;

namespace {

// Writes the pair of files that a streamed sheet consists of. The stream file holds only
// placeholder text; cue names and lengths in milliseconds come from the .acb file.
void Sheet(const std::string& dir, const std::string& key, const std::vector<CueInfo>& cues) {
  std::filesystem::create_directories(std::filesystem::path(dir + "/" + key).parent_path());
  sdk::sound::WriteCueSheetFile(dir + "/" + key + ".acb", cues);
  std::ofstream(dir + "/" + key + ".awb") << "stream";
}

// Shared by all groups here; the aliases below only give the tests separate group names.
struct SoundFixture : ::testing::Test {
  engine::TestWorld w;
  std::string dir = w.dataDir();
  LudraSoundManager* m = nullptr;

  void SetUp() override {
    // Built-in sheets are found relative to this folder. The downloaded ones lie in dl beside it
    // and are reached only through the resolver set below.
    SoundSystem::SetFolder(dir + "/app");
    Sheet(dir + "/app", "sound_in/bgm/outgame/bgm_in", {{"bgm_0001", 60000, 48000, true}});
    Sheet(dir + "/app", "sound_in/se/system/se_sys_in",
          {{"se_sys_001", 500, 48000, false}, {"se_sys_002", 500, 48000, false}, {"se_sys_006", 500, 48000, false}});
    Sheet(dir + "/app", "sound_in/voice/system/voice_system_in", {{"voice_sys_title_call", 2000, 48000, false}});
    Sheet(dir + "/dl", "sound/bgm/outgame/bgm_home", {{"bgm_0002", 60000, 48000, true}, {"bgm_0003", 60000, 48000, true}});
    Sheet(dir + "/dl", "sound/se/system/se_sys_dl", {{"se_sys_004", 500, 48000, false}});
    Sheet(dir + "/dl", "sound/se/ingame/se_battle",
          {{"se_ing_001", 1000, 48000, false},
           {"se_ing_002", 3000, 48000, false},
           {"se_ing_atk_mot_012", 500, 48000, false},
           {"se_ing_esc_mot_000012", 500, 48000, false}});
    Sheet(dir + "/dl", "sound/voice/type/voice_type_0101",
          {{"voice_type_ingame_start_0101_03", 1000, 48000, false}, {"voice_type_ingame_win_0101_03", 1000, 48000, false}});
    Sheet(dir + "/dl", "sound/voice/title_call/voice_title_call",
          {{"voice_title_call_001", 1000, 48000, false}, {"voice_title_call_002", 1000, 48000, false}});
    // Copies dir, so the stored function does not depend on the fixture's member. It answers for
    // any key without checking that the file exists.
    Sound::CueSheetRegistrar::LocalFilePathResolver() = [d = dir](const std::string& key) -> std::optional<std::string> {
      return d + "/dl/" + key;
    };
    m = LudraSoundManager::Instance();
    // Rows are sheet, then cue. bgm_0002 and bgm_0003 share one sheet, as do the battle effects,
    // which the tests on sheet removal rely on.
    m->SetCueSheetDictionary(LudraSoundManager::ParseCueSheetTable(
        "bgm_home,bgm_0002\nbgm_home,bgm_0003\nse_sys_dl,se_sys_004\nse_battle,se_ing_001\nse_battle,se_ing_002\n"
        "se_battle,se_ing_atk_mot_012\nse_battle,se_ing_esc_mot_000012\n"
        "voice_type_0101,voice_type_ingame_start_0101_03\nvoice_type_0101,voice_type_ingame_win_0101_03\n"));
  }
  // "cue@sheet" of every start (and error) the middleware saw.
  std::vector<std::string> Starts(EventKind kind = EventKind::Start) const {
    std::vector<std::string> out;
    for (const auto& e : SoundSystem::events())
      if (e.kind == kind) out.push_back(e.cue + "@" + e.sheet);
    return out;
  }
  size_t Count(EventKind kind) const { return Starts(kind).size(); }
};

using SoundNaming = SoundFixture;

TEST_F(SoundNaming, PlayOperationsBuildCueNamesSheetsAndAssetKeys) {
  struct Case {
    std::function<void()> play;
    std::string start;  // cue@sheet
    std::string assetKey;
  };
  std::vector<Case> cases = {
      {[&] { m->PlayBgm(BgmDefine::Bgm::Title); }, "bgm_0001@bgm_in", "sound_in/bgm/outgame/bgm_in"},
      {[&] { m->PlayBgm(BgmDefine::Bgm::Battle); }, "bgm_0003@bgm_home", "sound/bgm/outgame/bgm_home"},
      {[&] { m->PlaySeSystem(SeDefine::System::Select); }, "se_sys_004@se_sys_dl", "sound/se/system/se_sys_dl"},
      {[&] { m->PlaySeSystem(SeDefine::System::Tap); }, "se_sys_001@se_sys_in", "sound_in/se/system/se_sys_in"},
      {[&] { m->PlaySeInGameEscapeMotion(12); }, "se_ing_esc_mot_000012@se_battle", "sound/se/ingame/se_battle"},
      {[&] { m->PlaySeInGameAttackMotion(12); }, "se_ing_atk_mot_012@se_battle", "sound/se/ingame/se_battle"},
      {[&] { m->PlayVoiceType(VoiceDefine::TypePrefix::Ingame_Start, 101, 3); },
       "voice_type_ingame_start_0101_03@voice_type_0101", "sound/voice/type/voice_type_0101"},
  };
  for (auto& c : cases) {
    // Drops the starts of earlier cases, so that exactly one is left to compare.
    SoundSystem::ClearEvents();
    c.play();
    // Read without a tick in between, because a start reaches the middleware within the play call.
    auto starts = Starts();
    ASSERT_EQ(starts.size(), 1u) << c.start;
    EXPECT_EQ(starts[0], c.start);
    // The same lookup the manager made gives the key the sheet was read from.
    std::string key, sheet;
    bool stream = false, builtIn = false;
    const std::string cue = c.start.substr(0, c.start.find('@'));
    // rfind with position 0 tests whether the name begins with the prefix.
    SoundCategory cat = cue.rfind("bgm", 0) == 0  ? SoundCategory::Bgm
                        : cue.rfind("se", 0) == 0 ? SoundCategory::Se
                                                  : SoundCategory::Voice;
    m->SetSoundInfo(cat, cue, key, sheet, stream, builtIn);
    EXPECT_EQ(key, c.assetKey) << cue;
    EXPECT_TRUE(stream);
    // The ticks around SoundAllStop let the update remove the stopped sound, so the next case
    // begins with empty lists.
    w.Ticks(2);
    m->SoundAllStop();
    w.Ticks(2);
  }
  SoundSystem::ClearEvents();
  // None must not start anything, so the only event left is that of the next call.
  m->PlaySeSystem(SeDefine::System::None);
  m->PlaySeInGame(SeDefine::InGame::Wave);  // se_ing_001
  EXPECT_EQ(Starts(), std::vector<std::string>{"se_ing_001@se_battle"});
}

TEST_F(SoundNaming, ClassifiesNamesAndBuildsSystemNames) {
  // Both names begin with voice_adv, so the longer prefix has to win.
  EXPECT_EQ(SoundAssetNaming::AnalyzeVoiceSoundCategory("voice_adv_full_0001"), SoundCategoryType::Voice_Adv_Full);
  EXPECT_EQ(SoundAssetNaming::AnalyzeVoiceSoundCategory("voice_adv_0001"), SoundCategoryType::Voice_Adv);
  EXPECT_EQ(SoundAssetNaming::AnalyzeVoiceSoundCategory("voice_sys_title_call"), SoundCategoryType::Voice_System_in);
  EXPECT_EQ(SoundAssetNaming::AnalyzeVoiceSoundCategory("voice_sys_shop_001"), SoundCategoryType::Voice_System);
  // A name that fits no voice pattern falls back to Bgm.
  EXPECT_EQ(SoundAssetNaming::AnalyzeVoiceSoundCategory("nothing"), SoundCategoryType::Bgm);
  EXPECT_EQ(SoundAssetNaming::AnalyzeSeSoundCategory("se_ing_tl_001"), SoundCategoryType::Se_Ing_Tl);
  EXPECT_EQ(SoundAssetNaming::AnalyzeSeSoundCategory("se_ing_tl_skill_01_00001"), SoundCategoryType::Se_Ing_Tl_Skill);
  EXPECT_EQ(SoundAssetNaming::AnalyzeSeSoundCategory("se_ing_001"), SoundCategoryType::Se_Ing);
  EXPECT_EQ(SoundAssetNaming::AnalyzeSeSoundCategory("se_sys_006"), SoundCategoryType::Se_Sys_in);
  EXPECT_EQ(SoundAssetNaming::AnalyzeSeSoundCategory("se_sys_004"), SoundCategoryType::Se_Sys);
  // 11 is not a known prefix, and the result is an empty name instead of a made-up one.
  EXPECT_EQ(SoundAssetNaming::GetSytemVoiceName(static_cast<VoiceDefine::SysemPrefix>(11), 1), "");
  // The number passed in makes no difference: 1 and 99 yield the same list.
  EXPECT_EQ(SoundAssetNaming::GetIngameEscapeSeTimeLineAssetKeyList(1),
            SoundAssetNaming::GetIngameEscapeSeTimeLineAssetKeyList(99));
  EXPECT_EQ(SoundAssetNaming::GetBgmAssetKeyList(3),
            (std::vector<std::string>{"sound/bgm/outgame/bgm_0003.acb", "sound/bgm/outgame/bgm_0003.awb"}));
  // The cue is not in the table, so there are no files to list.
  EXPECT_TRUE(SoundAssetNaming::GetVoiceAssetKeyList("voice_type_missing").empty());
  // The file is named after the sheet that the table gives for the cue, not after the cue.
  EXPECT_EQ(SoundAssetNaming::GetVoiceAssetKeyList("voice_type_ingame_win_0101_03")[0], "sound/voice/type/voice_type_0101.acb");

  // Settings are stored as percentages, so 50 becomes 0.5.
  for (auto [setting, want] : std::vector<std::pair<int32_t, float>>{{50, 0.5f}, {0, 0}, {100, 1}}) {
    SoundAssetNaming::SettingVolumeSource() = [s = setting](SoundCategory) { return s; };
    EXPECT_FLOAT_EQ(SoundAssetNaming::GetLocalSaveDataSoundVolume(SoundCategory::Se), want);
  }
  // The source set last still answers 100, so the 0 comes from the unknown category.
  EXPECT_EQ(SoundAssetNaming::GetLocalSaveDataSoundVolume(static_cast<SoundCategory>(7)), 0);
}

TEST_F(SoundNaming, CueSheetTableKeepsFirstRowAndSkipsShortRows) {
  // cue1 appears twice and stays with sheet a. The line end of the first row is stripped, "broken"
  // is skipped for lack of a second field, and the third field after cue2 is ignored.
  auto map = LudraSoundManager::ParseCueSheetTable("a,cue1\r\nbroken\nb,cue1\nc,cue2,extra\n\n");
  EXPECT_EQ(map, (std::map<std::string, std::string>{{"cue1", "a"}, {"cue2", "c"}}));
  EXPECT_TRUE(w.LogContains("fewer than two fields"));
}

using SoundBgm = SoundFixture;

TEST_F(SoundBgm, SameBgmGoesOnAnotherStartsAfterTheFadeDelay) {
  m->PlayBgm(BgmDefine::Bgm::MyPage);
  // The ticks let the update read the status Playing. Without them the second request would not
  // recognise the song as running and would start it again.
  w.Ticks(3);
  m->PlayBgm(BgmDefine::Bgm::MyPage);  // already playing: nothing
  EXPECT_EQ(Count(EventKind::Start), 1u);
  EXPECT_EQ(m->Core().BgmSourceList().size(), 1u);

  m->PlayBgm(BgmDefine::Bgm::Battle);  // no cross-fade: old fades, new starts paused
  auto* next = m->Core().CurrentBgm();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->SoundName(), "bgm_0003");
  EXPECT_TRUE(next->Source()->playback().IsPaused());
  // Entry 0 is the old song: its fade has begun, but it stays in the list until it ends.
  EXPECT_TRUE(m->Core().BgmSourceList()[0]->IsStopReserve());
  w.Ticks(20);  // 0.33 s
  EXPECT_TRUE(next->Source()->playback().IsPaused());
  // 40 ticks in total are about 0.67 s, past the fixed wait of 0.5 s.
  w.Ticks(20);
  EXPECT_FALSE(next->Source()->playback().IsPaused());
  // The old one has faded out and is gone; its sheet stays for the new one.
  EXPECT_EQ(m->Core().BgmSourceList().size(), 1u);
  // Both songs come from bgm_home, so removing it with the first one would take the sheet from the
  // second.
  EXPECT_NE(SoundSystem::GetCueSheet("bgm_home"), nullptr);
  EXPECT_EQ(next->Priority(), 255);
  EXPECT_TRUE(next->IsLoop());

  // Cross-fade: both sound at once.
  m->PlayBgm(BgmDefine::Bgm::Title, BgmPlayOption{0.5f, 0.5f, 0, 1, true});
  EXPECT_FALSE(m->Core().CurrentBgm()->Source()->playback().IsPaused());
  // The new song's status is read only in the update, so it does not count as playing before this
  // tick.
  w.Tick();
  int playing = 0;
  for (auto& p : m->Core().BgmSourceList()) playing += p->Status() == Sound::SoundStatus::Playing;
  EXPECT_EQ(playing, 2);
  EXPECT_FLOAT_EQ(m->GetBgmVolume(), m->Core().CurrentBgm()->Volume());
  m->StopBgm(0);
  // Without a current song the volume reads as 1.
  EXPECT_FLOAT_EQ(m->GetBgmVolume(), 1.0f);
}

TEST_F(SoundBgm, StopDuringTheDelayCancelsTheResumeAndListLimitDrops) {
  m->PlayBgm(BgmDefine::Bgm::MyPage);
  w.Tick();
  m->PlayBgm(BgmDefine::Bgm::Battle);
  auto* delayed = m->Core().CurrentBgm();
  // The list holds two entries here, which is not yet more than the limit of 2, so this request
  // still passes.
  m->PlayBgm(BgmDefine::Bgm::Title);  // two fading, a third added
  EXPECT_EQ(m->Core().BgmSourceList().size(), 3u);
  m->PlayBgm(BgmDefine::Bgm::MyPage);  // more than two in the list: dropped
  EXPECT_EQ(m->Core().BgmSourceList().size(), 3u);
  EXPECT_TRUE(delayed->IsStopReserve());
  // Stops the third song at once; the 60 ticks that follow cover the fades of the other two and
  // the half-second wait.
  m->StopBgm(0);
  w.Ticks(60);
  EXPECT_TRUE(m->Core().BgmSourceList().empty());
  // Stopping cancels the waiting coroutine, so neither of the delayed songs is ever resumed.
  EXPECT_EQ(Count(EventKind::Resume), 0u);
  // The last song of bgm_home took the sheet with it.
  EXPECT_EQ(SoundSystem::GetCueSheet("bgm_home"), nullptr);
}

using SoundSe = SoundFixture;

TEST_F(SoundSe, OneStartPerFrameLimitsAndFinishCallbacks) {
  int finished = 0;
  // The values after the callbacks are loop, volume and priority.
  auto setting = [&] { return SoundPlaySetting{[&] { ++finished; }, nullptr, false, 1, 1}; };
  m->PlaySeInGame(SeDefine::InGame::Wave, setting());
  m->PlaySeInGame(SeDefine::InGame::Wave, setting());  // same frame: dropped, no callback
  EXPECT_EQ(m->Core().SeSourceList().size(), 1u);
  w.Tick();
  m->PlaySeInGame(SeDefine::InGame::Wave, setting());  // next frame: a second one
  EXPECT_EQ(m->Core().SeSourceList().size(), 2u);
  // 90 ticks are 1.5 s, enough for both one-second cues to end.
  w.Ticks(90);  // 1 s cue ends
  // Two and not three: the request dropped in the same frame never calls its finish.
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(m->Core().SeSourceList().empty());
  EXPECT_EQ(SoundSystem::GetCueSheet("se_battle"), nullptr) << "sheet leaves with its last playback";

  // A cue that is in no sheet calls its finish at once.
  m->PlaySeAdv("se_adv_missing", setting());
  // Counted without a tick, so a caller that waits for the end of the sound is not left hanging.
  EXPECT_EQ(finished, 3);
  // Volume 0 is dropped without a callback.
  m->PlaySeInGame(SeDefine::InGame::TURN, SoundPlaySetting{[&] { ++finished; }, nullptr, false, 0, 1});
  EXPECT_EQ(finished, 3);

  // Twenty at once; the 21st is dropped.
  for (int i = 0; i < 21; ++i) {
    // Looping keeps the early ones alive until the last is requested, and the tick in each round
    // clears the names, so the list limit alone decides.
    m->PlaySeInGame(SeDefine::InGame::TURN, SoundPlaySetting{nullptr, nullptr, true, 1, 1});
    w.Tick();
  }
  EXPECT_EQ(m->Core().SeSourceList().size(), 20u);
  m->StopAllSe();
  // StopAllSe leaves the entries in the list, and the update in this tick removes them.
  w.Tick();
  EXPECT_TRUE(m->Core().SeSourceList().empty());
}

TEST_F(SoundSe, TwoPlaybacksOfOneSheetRemoveItWhenTheSecondEnds) {
  m->PlaySeInGame(SeDefine::InGame::Wave);  // 1 s
  m->PlaySeInGame(SeDefine::InGame::TURN);  // 3 s
  // After 1.5 s the one-second cue is gone and the three-second cue still holds the sheet.
  w.Ticks(90);
  EXPECT_EQ(m->Core().SeSourceList().size(), 1u);
  EXPECT_NE(SoundSystem::GetCueSheet("se_battle"), nullptr);
  // Brings the total to 240 ticks, or 4 s, past the end of the longer cue.
  w.Ticks(150);
  EXPECT_EQ(SoundSystem::GetCueSheet("se_battle"), nullptr);
  // Two ending in the same frame.
  m->PlaySeInGame(SeDefine::InGame::Wave);
  // A different cue, so it is not dropped as a repeat in the same frame.
  m->PlaySeInGameAttackMotion(12);
  w.Tick();
  m->StopAllSe();
  w.Tick();
  EXPECT_EQ(SoundSystem::GetCueSheet("se_battle"), nullptr);
  // Once for each half of the test. Both cues ending in one update still remove the sheet only
  // once.
  EXPECT_EQ(Count(EventKind::SheetRemoved), 2u);
}

using SoundVoice = SoundFixture;

TEST_F(SoundVoice, CharacterVoiceReplacesItsOwnAndExclusiveReplacesSameCue) {
  int finished = 0;
  // Here the values after the callbacks are volume, exclusive play and priority.
  m->PlayVoiceType(VoiceDefine::TypePrefix::Ingame_Start, 101, 3, SoundPlayOption{[&] { ++finished; }, nullptr, 1, false, 100});
  EXPECT_EQ(m->PlayingVoiceByCharacter().at(101), "voice_type_ingame_start_0101_03");
  m->PlayVoiceType(VoiceDefine::TypePrefix::Ingame_Win, 101, 3);
  EXPECT_EQ(finished, 1) << "the earlier voice of character 101 stopped first";
  EXPECT_EQ(m->PlayingVoiceByCharacter().at(101), "voice_type_ingame_win_0101_03");
  // 1.5 s, longer than the voice of 1 s.
  w.Ticks(90);
  EXPECT_TRUE(m->PlayingVoiceByCharacter().empty()) << "the entry leaves with its voice";

  // Exclusive play replaces only the same cue, keeping the sheet.
  m->PlayVoiceCharaInfo("voice_type_ingame_win_0101_03");
  w.Tick();
  m->PlayVoiceAdv("voice_adv_missing");  // no sheet: stops all voices, plays nothing
  w.Tick();
  EXPECT_TRUE(m->Core().VoiceSourceList().empty());
  // Voices have no rule against the same name twice in one frame, so both are kept.
  for (int i = 0; i < 2; ++i) m->PlayVoiceCharaInfo("voice_type_ingame_start_0101_03");
  EXPECT_EQ(m->Core().VoiceSourceList().size(), 2u);
  m->PlaySkillCutInVoice(7, 102, 1);  // no sheet for 102
  SoundPlayOption exclusive{nullptr, nullptr, 1, true, 100};
  // Exclusive play walks the whole list, so the one new voice replaces all of its namesakes.
  m->Core().PlayVoice("voice_type_ingame_start_0101_03", nullptr, nullptr, 1, true, 100);
  EXPECT_EQ(m->Core().VoiceSourceList().size(), 1u);
  // The sheet has to survive the replacement, since the new voice plays from it.
  EXPECT_NE(SoundSystem::GetCueSheet("voice_type_0101"), nullptr);
  // Five at once; the sixth is dropped.
  for (int i = 0; i < 6; ++i) m->Core().PlayVoice("voice_type_ingame_win_0101_03", nullptr, nullptr, 1, false, 100);
  // The voice from above counts too: 1 + 4 accepted make 5, and the last two requests are dropped.
  EXPECT_EQ(m->Core().VoiceSourceList().size(), 5u);
}

TEST_F(SoundVoice, TitleCallDrawsWithTheSeededRandom) {
  // Without the downloaded sheet: always the built-in call.
  m->PlayVoiceTitleCall();
  EXPECT_EQ(Starts(), std::vector<std::string>{"voice_sys_title_call@voice_system_in"});
  // Sets the seed and collects the cues of eight title calls. Events are cleared in each round so
  // that no start is counted twice.
  auto draw = [&](uint32_t seed) {
    std::vector<std::string> cues;
    LudraSoundManager::SetRandomSeed(seed);
    for (int i = 0; i < 8; ++i) {
      SoundSystem::ClearEvents();
      m->PlayVoiceTitleCall();
      w.Tick();
      for (auto& s : Starts()) cues.push_back(s);
    }
    return cues;
  };
  // Reports only the title call sheet as downloaded, which brings its cues into the draw.
  LudraSoundManager::DownloadedFileCheck() = [](const std::string& key) {
    return key == "sound/voice/title_call/voice_title_call.acb";
  };
  // The same seed must give the same order of cues.
  auto a = draw(7), b = draw(7);
  EXPECT_EQ(a, b);
  std::set<std::string> seen(a.begin(), a.end());
  // Shows that the draw varies at all: eight calls that all gave one cue would fail here.
  EXPECT_GE(seen.size(), 2u);
  for (auto& s : seen) EXPECT_TRUE(s == "voice_sys_title_call@voice_system_in" || s.rfind("voice_title_call_00", 0) == 0) << s;
}

using SoundPlaybackLevel = SoundFixture;

TEST_F(SoundPlaybackLevel, LevelIsOwnVolumeTimesCategoryAndSeekAndPriority) {
  // The last two values are the volume 0.5 and the priority 300, which is above what the source
  // accepts.
  m->PlaySeInGame(SeDefine::InGame::Wave, SoundPlaySetting{nullptr, nullptr, false, 0.5f, 300});
  auto* p = m->Core().SeSourceList()[0].get();
  EXPECT_EQ(p->Source()->priority, 255);
  p->SetPriority(-300);
  EXPECT_EQ(p->Source()->priority, -255);
  m->SetSettingSeVolume(0.4f);
  // 0.5 times 0.4.
  EXPECT_FLOAT_EQ(p->Source()->volume(), 0.2f) << "the play's own volume stays in the level";
  // Above the range, so it is stored as 1.
  m->SetSettingSeVolume(3);
  EXPECT_FLOAT_EQ(m->SettingSeVolume(), 1.0f);

  int finished = 0;
  p->OnFinish = [&] { ++finished; };
  p->Seek(2.5f);
  // The offset applied to that one start only and is already back at 0.
  EXPECT_EQ(p->Source()->startTime(), 0);
  bool sawOffset = false;
  // The start event's detail has to begin with the offset: 2.5 s are 2500 ms.
  for (auto& e : SoundSystem::events()) sawOffset |= e.kind == EventKind::Start && e.detail.find("startMs=2500") == 0;
  EXPECT_TRUE(sawOffset);
  p->Stop(0);
  // The first Stop emptied the callback, so this one must not count again.
  p->Stop(0);
  EXPECT_EQ(finished, 1);
}

TEST_F(SoundPlaybackLevel, FadeInRisesAndSettingsVolumesComeFromTheDevice) {
  // The device settings answer 50 for BGM and 80 for the other categories.
  SoundAssetNaming::SettingVolumeSource() = [](SoundCategory c) { return c == SoundCategory::Bgm ? 50 : 80; };
  // The running manager already has its volumes, so a new instance is needed to see the changed
  // settings.
  LudraSoundManager::RemoveInstance();
  w.Tick();
  m = LudraSoundManager::Instance();
  EXPECT_FLOAT_EQ(m->SettingBgmVolume(), 0.5f);
  EXPECT_FLOAT_EQ(m->SettingVoiceVolume(), 0.8f);
  // The new manager has no song to fade out, so this one starts without delay and fades in over
  // 0.5 s.
  m->PlayBgm(BgmDefine::Bgm::Title, BgmPlayOption{0.5f, 0.5f, 0, 1, false});
  auto* p = m->Core().CurrentBgm();
  EXPECT_FLOAT_EQ(p->Source()->volume(), 0.0f);
  w.Ticks(40);
  // The fade is over after about 0.67 s. The song's own volume is then 1 and the category volume
  // of 0.5 sets the level.
  EXPECT_FLOAT_EQ(p->Source()->volume(), 0.5f);
}

}  // namespace
