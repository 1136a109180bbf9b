#include <gtest/gtest.h>

#include <filesystem>

#include "client/sound/ludra_sound_manager.h"
#include "client/sound/timeline/sound_tracks.h"
#include "engine/application.h"
#include "engine/test_world.h"
#include "engine/timeline/playable_director.h"

using namespace Ludra;
using sdk::sound::SoundSystem;

namespace {
// An owner as the director and a 3D unit are to the sound tracks: a playing timeline name and
// the unit's ids.
class UnitOwner : public engine::MonoBehaviour, public IPlayingPlayableAssetName, public ICharacter3dUnitIds {
 public:
  std::string name;
  std::string PlayingPlayableAssetName() const override { return name; }
  int32_t BattleCharacterId() const override { return 101; }
  int32_t VoiceType() const override { return 3; }
  int32_t WeaponGenreId() const override { return 4; }
  int32_t ModelCharacterId() const override { return 101; }
  int32_t ModelVariationId() const override { return 5; }
};

struct SoundTimeline : ::testing::Test {
  engine::TestWorld w;
  std::string dir = w.dataDir();
  engine::PlayableDirector* director = nullptr;
  std::vector<std::string> cues = {"bgm_0003",
                                   "se_ing_001",
                                   "se_ing_tl_007",
                                   "se_ing_esc_mot_000007",
                                   "se_ing_tl_skill_02_10023",
                                   "se_ing_atk_mot_004",
                                   "se_sys_004",
                                   "voice_type_ingame_start_0101_03",
                                   "voice_unit_od_00000005"};
  void SetUp() override {
    SoundSystem::SetFolder(dir);
    std::vector<sdk::sound::CueInfo> infos;
    std::string table;
    for (auto& c : cues) {
      infos.push_back({c, 1000, 48000, false});
      table += "tl," + c + "\n";
    }
    for (std::string key :
         {"sound/bgm/outgame/tl", "sound/se/ingame/tl", "sound/se/system/tl", "sound/voice/type/tl", "sound/voice/unit/tl"}) {
      std::filesystem::create_directories(std::filesystem::path(dir + "/" + key).parent_path());
      sdk::sound::WriteCueSheetFile(dir + "/" + key + ".acb", infos);
    }
    Sound::CueSheetRegistrar::SetLocalFilePathResolver(
        [d = dir](const std::string& k) -> std::optional<std::string> { return d + "/" + k; });
    LudraSoundManager::Instance()->SetCueSheetDictionary(LudraSoundManager::ParseCueSheetTable(table));
    auto* go = engine::GameObject::Create("Unit");
    go->AddComponent<UnitOwner>()->name = "skill_player_time_10023";
    director = go->AddComponent<engine::PlayableDirector>();
  }
  template <class Track, class Clip>
  std::shared_ptr<Track> Add(engine::TimelineAsset& t, Clip clip) {
    auto track = std::make_shared<Track>();
    track->AddClip(std::make_shared<Clip>(clip), 0.1, 0.5);
    t.AddRootTrack(track);
    return track;
  }
  std::vector<std::string> Started() const {
    std::vector<std::string> out;
    for (auto& e : SoundSystem::events())
      if (e.kind == sdk::sound::EventKind::Start) out.push_back(e.cue);
    return out;
  }
};

TEST_F(SoundTimeline, ClipsPlayTheirSoundsWhenTheyStart) {
  auto t = std::make_shared<engine::TimelineAsset>();
  BgmTimelinePlayableClip bgm;  // left at its default: `Battle`
  Add<BgmTimelinePlayableTrack>(*t, bgm);
  SeTimelinePlayableClip both;
  both.SystemSe = 4;
  both.InGameSe = 1;
  Add<SeTimelinePlayableTrack>(*t, both);
  Add<SeTimelinePlayableTrack>(*t, SeTimelinePlayableClip{});  // both 0: nothing
  InGameSePlayableClip esc;
  esc.InGameSeType = 1;
  esc.InGameSeSuffix = 7;
  Add<InGameSePlayableTrack>(*t, esc);
  InGameSePlayableClip normal;
  normal.InGameSeSuffix = 7;
  Add<InGameSePlayableTrack>(*t, normal);
  InGameTimelineSkillSEPlayableClip skill;
  skill.InGameSkillSeSuffix = 2;
  Add<InGameTimelineSkillSEPlayableTrack>(*t, skill);
  Character3dVoicePlayableClip type;
  type.Prefix = static_cast<int32_t>(VoiceDefine::TypePrefix::Ingame_Start);
  Add<Character3dVoiceTypePlayableTrack>(*t, type);
  Character3dVoicePlayableClip unitVoice;
  unitVoice.Prefix = static_cast<int32_t>(VoiceDefine::UnitPrefix::Od);
  Add<Character3dVoiceUnitPlayableTrack>(*t, unitVoice);
  Add<Character3dWeaponSePlayableTrack>(*t, Character3dWeaponSePlayableClip{});
  Add<VoiceTimelinePlayableTrack>(*t, VoiceTimelinePlayableClip{});

  director->Play(t);
  w.Ticks(12);
  auto started = Started();
  std::sort(started.begin(), started.end());
  std::vector<std::string> want = {"bgm_0003",
                                   "se_ing_001",
                                   "se_ing_atk_mot_004",
                                   "se_ing_esc_mot_000007",
                                   "se_ing_tl_007",
                                   "se_ing_tl_skill_02_10023",
                                   "se_sys_004",
                                   "voice_type_ingame_start_0101_03",
                                   "voice_unit_od_00000005"};
  EXPECT_EQ(started, want);
  // System first, then in-battle, from one clip.
  auto order = Started();
  EXPECT_LT(std::find(order.begin(), order.end(), "se_sys_004"), std::find(order.begin(), order.end(), "se_ing_001"));

  // Stopping the timeline fades the BGM out in half a second.
  auto* m = LudraSoundManager::Instance();
  auto* current = m->Core().CurrentBgm();
  ASSERT_NE(current, nullptr);
  director->Stop();
  EXPECT_EQ(m->Core().CurrentBgm(), nullptr);
  EXPECT_TRUE(current->IsStopReserve());
  w.Ticks(20);
  EXPECT_EQ(m->Core().BgmSourceList().size(), 1u);
  w.Ticks(20);
  EXPECT_TRUE(m->Core().BgmSourceList().empty());
}

TEST_F(SoundTimeline, SkillClipWithoutIdAndEditorPreviewPlayNothing) {
  director->GetComponent<UnitOwner>()->name = "skill_player_time_cutin";
  auto t = std::make_shared<engine::TimelineAsset>();
  Add<InGameTimelineSkillSEPlayableTrack>(*t, InGameTimelineSkillSEPlayableClip{});
  director->Play(t);
  w.Ticks(12);
  EXPECT_TRUE(Started().empty());

  engine::Application::SetIsEditor(true);
  auto t2 = std::make_shared<engine::TimelineAsset>();
  SeTimelinePlayableClip se;
  se.InGameSe = 1;
  Add<SeTimelinePlayableTrack>(*t2, se);
  director->Play(t2);
  w.Ticks(12);
  EXPECT_TRUE(Started().empty());
}

}  // namespace
