/*
 * Plays small timelines through a real director and sound manager and compares the cues that the
 * sound system reports as started. The fixture writes cue sheet files and a cue table into the
 * test world's data folder, then puts a unit and a director on one object, so the director's owner
 * is also a unit. Each test adds tracks, plays, ticks past the clip starts and reads the start
 * events. The stub ids are chosen so that a cue name shows which unit and which id it was built
 * from.
 */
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
  // Stands for the playing timeline's asset name; a test that changes it must do so before Play,
  // since the skill track reads it at graph build.
  std::string name;
  std::string PlayingPlayableAssetName() const override { return name; }
  int32_t BattleCharacterId() const override { return 101; }
  int32_t VoiceType() const override { return 3; }
  int32_t WeaponGenreId() const override { return 4; }
  int32_t ModelCharacterId() const override { return 101; }
  // Differs from the voice type 3 above, so a cue ending in 5 can only come from the model ids and
  // one ending in 03 from the battle ids.
  int32_t ModelVariationId() const override { return 5; }
};

// A unit of a direction: its own ids, different from the owner's.
class DirectionUnitIds : public engine::MonoBehaviour, public ICharacter3dUnitIds {
 public:
  // No value here matches the owner's, so a clip that speaks for the wrong unit shows up as a
  // wrong cue name.
  int32_t BattleCharacterId() const override { return 202; }
  int32_t VoiceType() const override { return 7; }
  int32_t WeaponGenreId() const override { return 6; }
  int32_t ModelCharacterId() const override { return 202; }
  int32_t ModelVariationId() const override { return 9; }
};
class BoundUnit : public ICharacter3dDirectionUnit {
 public:
  engine::Ref<DirectionUnitIds> ids;
  bool IsDead() const override { return false; }
  bool IsPlayDirection() const override { return true; }
  void Set3dObjectEnabled(bool) override {}
  void SuspendChargeEffec() override {}
  void SetScenePositionAndEuler(const engine::Vector3&, const engine::Vector3&) override {}
  void SetShadowCastEnabled(bool) override {}
  // This is what SoundTrackUnitOf reads from a bound unit; with ids left unset it returns null and
  // the unit's voice and weapon clips are silent.
  const ICharacter3dUnitIds* UnitIds() const override { return ids.get(); }
};
// A cinema director as the tracks see it: "Player1" binds the unit, any other group nothing.
class GroupBinder : public engine::MonoBehaviour, public ICharacter3dTrackBinder {
 public:
  BoundUnit unit;
  ICharacter3dDirectionUnit* BindTrackUnit(const std::string& group, Presentation::UnitSideType) override {
    // Comparing the group's name gives the test both a bound and an unbound direction from one
    // binder.
    return group == "Player1" ? &unit : nullptr;
  }
  int32_t PlayingDirectorMode() const override { return 0; }
};

struct SoundTimeline : ::testing::Test {
  engine::TestWorld w;
  std::string dir = w.dataDir();
  engine::PlayableDirector* director = nullptr;
  // Every cue a test expects has to be listed here, because both the cue table and the sheet files
  // are built from this list.
  std::vector<std::string> cues = {"bgm_0003",
                                   "se_ing_001",
                                   "se_ing_tl_007",
                                   "se_ing_esc_mot_000007",
                                   "se_ing_tl_skill_02_10023",
                                   "se_ing_atk_mot_004",
                                   "se_sys_004",
                                   "voice_type_ingame_start_0101_03",
                                   "voice_unit_od_00000005",
                                   "voice_type_ingame_damage_01_0101_03",
                                   "voice_unit_od_tl_01_00000005",
                                   "voice_type_ingame_start_0202_07",
                                   "voice_unit_od_00000009",
                                   "se_ing_atk_mot_006"};
  void SetUp() override {
    SoundSystem::SetFolder(dir);
    std::vector<sdk::sound::CueInfo> infos;
    std::string table;
    for (auto& c : cues) {
      infos.push_back({c, 1000, 48000, false});
      // One row per cue, sheet name first: "tl,bgm_0003" places that cue in the sheet named tl.
      table += "tl," + c + "\n";
    }
    // There is one sheet per sound category, all named tl and all holding the full cue list, so a
    // cue is found in whichever category folder it is looked up.
    for (std::string key :
         {"sound/bgm/outgame/tl", "sound/se/ingame/tl", "sound/se/system/tl", "sound/voice/type/tl", "sound/voice/unit/tl"}) {
      // The folder must exist before the sheet is written: the key sound/bgm/outgame/tl needs
      // sound/bgm/outgame under the data folder.
      std::filesystem::create_directories(std::filesystem::path(dir + "/" + key).parent_path());
      sdk::sound::WriteCueSheetFile(dir + "/" + key + ".acb", infos);
    }
    // The resolver outlives this call, so it holds its own copy of the folder path and not a
    // reference to the fixture.
    Sound::CueSheetRegistrar::LocalFilePathResolver() = [d = dir](const std::string& k) -> std::optional<std::string> {
      return d + "/" + k;
    };
    LudraSoundManager::Instance()->SetCueSheetDictionary(LudraSoundManager::ParseCueSheetTable(table));
    auto* go = engine::GameObject::Create("Unit");
    // The number at the end becomes the skill id, 10023, seen in the cue se_ing_tl_skill_02_10023.
    go->AddComponent<UnitOwner>()->name = "skill_player_time_10023";
    // The director sits on the unit's object, so tracks that search the owner for ids or for the
    // asset name find UnitOwner.
    director = go->AddComponent<engine::PlayableDirector>();
  }
  template <class Track, class Clip>
  std::shared_ptr<Track> Add(engine::TimelineAsset& t, Clip clip) {
    auto track = std::make_shared<Track>();
    // All clips share one timing, so a single run of 12 ticks reaches the start of each of them.
    track->AddClip(std::make_shared<Clip>(clip), 0.1, 0.5);
    t.AddRootTrack(track);
    return track;
  }
  // Lists cues in the order they started, counted from the last ClearEvents; other kinds of event,
  // such as stops, are left out.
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
  // The same suffix 7 is used for the normal clip below, so only the type can account for the two
  // different cues.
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
  // Has no settings of its own; the 004 in its cue is the owner's weapon genre, 4.
  Add<Character3dWeaponSePlayableTrack>(*t, Character3dWeaponSePlayableClip{});
  Add<VoiceTimelinePlayableTrack>(*t, VoiceTimelinePlayableClip{});

  director->Play(t);
  w.Ticks(12);
  auto started = Started();
  // Sorted because the order between tracks is not under test; the order within one clip is
  // checked separately below.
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
  // Ten clips give nine cues: the one with two sounds adds two, while the clip with both fields 0
  // and the plain voice span add none. Comparing the whole list catches an unwanted sound as well
  // as a missing one.
  EXPECT_EQ(started, want);
  // System first, then in-battle, from one clip.
  auto order = Started();
  EXPECT_LT(std::find(order.begin(), order.end(), "se_sys_004"), std::find(order.begin(), order.end(), "se_ing_001"));

  // Stopping the timeline fades the BGM out in half a second.
  auto* m = LudraSoundManager::Instance();
  // Taken before Stop, because afterwards the core no longer reports a current BGM and the fading
  // source could not be reached this way.
  auto* current = m->Core().CurrentBgm();
  ASSERT_NE(current, nullptr);
  director->Stop();
  EXPECT_EQ(m->Core().CurrentBgm(), nullptr);
  // Read before any further tick, while the source is still in the list; once the fade is over the
  // source is removed.
  EXPECT_TRUE(current->IsStopReserve());
  // 20 ticks must fall short of the half-second fade and 40 must pass it, so these counts depend
  // on the test world's tick length.
  w.Ticks(20);
  EXPECT_EQ(m->Core().BgmSourceList().size(), 1u);
  w.Ticks(20);
  EXPECT_TRUE(m->Core().BgmSourceList().empty());
}

TEST_F(SoundTimeline, SkillClipWithoutIdAndEditorPreviewPlayNothing) {
  // The text after the player head is no number and the enemy head does not occur, so the id is 0
  // and the skill clip stays silent.
  director->GetComponent<UnitOwner>()->name = "skill_player_time_cutin";
  auto t = std::make_shared<engine::TimelineAsset>();
  Add<InGameTimelineSkillSEPlayableTrack>(*t, InGameTimelineSkillSEPlayableClip{});
  director->Play(t);
  w.Ticks(12);
  EXPECT_TRUE(Started().empty());

  // Set before the second timeline plays, since the editor check is made when a clip starts. The
  // same clip setting, InGameSe 1, does start se_ing_001 in the first test.
  engine::Application::SetIsEditor(true);
  auto t2 = std::make_shared<engine::TimelineAsset>();
  SeTimelinePlayableClip se;
  se.InGameSe = 1;
  Add<SeTimelinePlayableTrack>(*t2, se);
  director->Play(t2);
  w.Ticks(12);
  EXPECT_TRUE(Started().empty());
}

// A voice clip left at its default plays the type voice `Ingame_Damage_01` or the unit voice
// `Od_Tl_01`, with the owner's ids on a unit's own timeline.
TEST_F(SoundTimeline, VoiceClipsLeftAtTheirDefaultsPlayTheirOwnPrefixes) {
  auto t = std::make_shared<engine::TimelineAsset>();
  // The derived clip types matter here: their constructors set the prefixes, whereas the base
  // voice clip would leave Prefix at 0.
  Add<Character3dVoiceTypePlayableTrack>(*t, Character3dVoiceTypePlayableClip{});
  Add<Character3dVoiceUnitPlayableTrack>(*t, Character3dVoiceUnitPlayableClip{});
  director->Play(t);
  w.Ticks(12);
  auto started = Started();
  std::sort(started.begin(), started.end());
  // 0101 and 03 come from battle character 101 and voice type 3, and the final 5 from the model
  // variation. No binder is present, so the ids are the owner's.
  EXPECT_EQ(started, (std::vector<std::string>{"voice_type_ingame_damage_01_0101_03", "voice_unit_od_tl_01_00000005"}));
}

// In a direction (the owner is a cinema director) the voice and weapon clips speak for the unit
// their group binds, not for the owner; a group that binds no unit is silent, its timeline sound
// too.
TEST_F(SoundTimeline, DirectionVoicesSpeakForTheBoundUnitOnly) {
  auto* owner = director->gameObject();
  // Adding the binder turns the same owner into a direction. UnitOwner stays on it, so a lookup
  // that fell back to the owner would give cues with 0101 and be caught.
  auto* binder = owner->AddComponent<GroupBinder>();
  // The bound unit's ids live on an object of their own, out of reach of a search from the owner
  // up its parents.
  binder->unit.ids = engine::GameObject::Create("BoundUnit")->AddComponent<DirectionUnitIds>();
  struct Case {
    const char* group;
    std::vector<std::string> cues;
  };
  // The first case binds a unit and expects one cue from each of the four tracks; the second binds
  // none and expects no cue at all, though its clips are the same.
  for (const Case& c :
       {Case{"Player1", {"se_ing_atk_mot_006", "se_ing_tl_007", "voice_type_ingame_start_0202_07", "voice_unit_od_00000009"}},
        Case{"Enemy1", {}}}) {
    SCOPED_TRACE(c.group);
    // Both cases share one sound system, so the first case's starts would otherwise be counted in
    // the second.
    SoundSystem::ClearEvents();
    auto t = std::make_shared<engine::TimelineAsset>();
    auto group = std::make_shared<engine::GroupTrack>();
    // The group's name is what the binder is asked about, so it has to be set before the graph is
    // built.
    group->SetName(c.group);
    Character3dVoiceTypePlayableClip type;
    type.Prefix = static_cast<int32_t>(VoiceDefine::TypePrefix::Ingame_Start);
    Character3dVoiceUnitPlayableClip unitVoice;
    unitVoice.Prefix = static_cast<int32_t>(VoiceDefine::UnitPrefix::Od);
    auto typeTrack = std::make_shared<Character3dVoiceTypePlayableTrack>();
    typeTrack->AddClip(std::make_shared<Character3dVoiceTypePlayableClip>(type), 0.1, 0.5);
    auto unitTrack = std::make_shared<Character3dVoiceUnitPlayableTrack>();
    unitTrack->AddClip(std::make_shared<Character3dVoiceUnitPlayableClip>(unitVoice), 0.1, 0.5);
    auto weaponTrack = std::make_shared<Character3dWeaponSePlayableTrack>();
    weaponTrack->AddClip(std::make_shared<Character3dWeaponSePlayableClip>(), 0.1, 0.5);
    // The tracks hang under the group and not at the root, because it is the group that ties them
    // to a unit.
    group->AddChild(typeTrack);
    group->AddChild(unitTrack);
    group->AddChild(weaponTrack);
    Character3dInGameSePlayableClip timelineSe;
    timelineSe.InGameSeSuffix = 7;
    auto seTrack = std::make_shared<Character3dInGameSePlayableTrack>();
    seTrack->AddClip(std::make_shared<Character3dInGameSePlayableClip>(timelineSe), 0.1, 0.5);
    group->AddChild(seTrack);
    t->AddRootTrack(group);
    director->Play(t);
    w.Ticks(12);
    // Ends this case's graph so that the next one begins from a stopped director.
    director->Stop();
    auto started = Started();
    std::sort(started.begin(), started.end());
    // For Player1 the names come from the bound unit: 0202 and 07 from battle character 202 and
    // voice type 7, 9 from the model variation and 006 from the weapon genre.
    EXPECT_EQ(started, c.cues);
  }
}

// Scrubbing back over the clips: a general sound clip plays again at its next start, a
// direction's (weapon sound) only once per behaviour.
TEST_F(SoundTimeline, AScrubBackRepeatsGeneralSoundsButNotDirectionSounds) {
  auto t = std::make_shared<engine::TimelineAsset>();
  SeTimelinePlayableClip se;
  se.InGameSe = 1;
  // A general track and a direction track run side by side in one timeline, so both meet exactly
  // the same jump in time.
  Add<SeTimelinePlayableTrack>(*t, se);
  Add<Character3dWeaponSePlayableTrack>(*t, Character3dWeaponSePlayableClip{});
  director->Play(t);
  w.Ticks(12);
  // Only the time is moved, without a new Play, so the graph and its behaviours stay the same and
  // the clips are entered a second time.
  director->SetTime(0);
  w.Ticks(12);
  auto started = Started();
  std::sort(started.begin(), started.end());
  // The general sound appears twice, once per start. The weapon sound appears once, because its
  // behaviour already had its first frame when the clip started again.
  EXPECT_EQ(started, (std::vector<std::string>{"se_ing_001", "se_ing_001", "se_ing_atk_mot_004"}));
}

}  // namespace
