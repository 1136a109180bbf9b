#include "client/battle/playables/multistage_attack_playables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "client/battle/director/cinema_director.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/game_object.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {
namespace {

using PSide = Presentation::UnitSideType;

DamageDetailPtr MultistageHit(int64_t damage, bool avoided = false) {
  auto d = std::make_shared<OneDamageDetailData>();
  d->Damage = damage;
  d->IsAvoided = avoided;
  return d;
}

class DirectionPlayableMultistage : public UnitsWorld {
 protected:
  void SetUp() override {
    // A skill of two enemy-damage options of three hits each, then an HP heal.
    damages.push_back({{"parameter_id", "31"},
                       {"target_id", "0"},
                       {"target", "1"},
                       {"range", "1"},
                       {"genre", "1"},
                       {"hit_rate", "10000"},
                       {"hit_number", "3"}});
    damages.push_back({{"parameter_id", "32"},
                       {"target_id", "0"},
                       {"target", "1"},
                       {"range", "1"},
                       {"genre", "1"},
                       {"hit_rate", "10000"},
                       {"hit_number", "3"}});
    recovers.push_back({{"parameter_id", "200000031"}, {"kind", "100"}, {"target_id", "0"}, {"target", "0"}, {"range", "0"}});
    AddDetail({31, 3100, 31, 100});
    AddDetail({32, 3100, 32, 100});
    AddDetail({33, 3100, 200'000'031, 100});
    actives.push_back({{"skill_id", "3100"}, {"name", "Twin"}, {"cost", "1"}});
    UnitsWorld::SetUp();
    RegisterBattleCameraTemplates();
    cinema_ = engine::GameObject::Create("CinemaDirector")->AddComponent<CinemaDirector>();
    cinema_->_inGameUnitTransformInfo = info_;
    Run(cinema_->Initialize(uiCamera_, canvas_.CanvasRectTransform, engine::GameObject::Create("Root3d")->transform()));
    players_ = Players(2);
    enemies_ = Enemies(2);
    CreateStage(players_, enemies_);
    cinema_->RegistCharacter(presenter_->PlayerOrderDic(), presenter_->EnemyOrderDic());
    user_ = cinema_->SortiePlayers().at(0);
  }
  CommandResultPtr ResultOf(CommandPtr command) {
    auto result = std::make_shared<InGameOneCommandResultData>();
    result->CommandData = std::move(command);
    result->UsedPlayerUnit = std::dynamic_pointer_cast<IPlayerCharacter3dInGamePresenter>(user_->Handle());
    return result;
  }
  InGameCommandDirectionData DataOf(const CommandResultPtr& result) const {
    InGameCommandDirectionData d;
    d.SetUseUnitIndex(0);
    d.SetUseUnitSideType(PSide::Player);
    d.SetTargetUnitIndexList({0, 1});
    d.SetTargetUnitSideType(PSide::EnemyAll);
    d.SetOneCommandResultData(result);
    return d;
  }
  // The damage numbers and gauge moves recorded since the last call.
  std::vector<std::string> TakeShown() {
    std::vector<std::string> out;
    const auto& calls = recorder_->Calls();
    for (size_t i = seen_; i < calls.size(); ++i)
      if (calls[i].find(".Damage(hits=") != std::string::npos || calls[i].find(".DamageValue(") != std::string::npos)
        out.push_back(calls[i]);
    seen_ = calls.size();
    return out;
  }

  CinemaDirector* cinema_ = nullptr;
  Character3dInGameBasePresenter* user_ = nullptr;
  UnitList players_, enemies_;
  size_t seen_ = 0;
};

// Three swings of a normal attack, stepped by the director at 60 fps: each clip shows its own
// hit on each target 1/6 s after its last tick (for three hits, ticks at 1/4, 2/4, 3/4 of the
// 0.4 s clip, so 0.3 + 1/6 s after the clip starts; for two, at 1/3 and 2/3), the gauge moves
// once per swing; a target's last swing gives the just-hit signal; a second multistage track
// whose clips start at the same director times adds nothing; a target with two hits shows
// nothing on the third swing; the records keep their damage values.
TEST_F(DirectionPlayableMultistage, ThreeSwingsShowEachHitAfterItsTicksAndSignalOnTheLast) {
  auto result = ResultOf(std::make_shared<InGameCommandData>(players_[0], CommandMode::Attack));
  auto effect = std::make_shared<InGameOneEffectResultData>();
  effect->DamageUnitDataList.push_back(
      {enemies_[0], {{MultistageHit(100), nullptr}, {MultistageHit(200), nullptr}, {MultistageHit(300), nullptr}}});
  effect->DamageUnitDataList.push_back({enemies_[1], {{MultistageHit(40), nullptr}, {MultistageHit(50), nullptr}}});
  result->EffectResultList = {effect};
  int justHits = 0;
  user_->AddJustHitGameCommandListener([&] { ++justHits; });
  cinema_->PlayPlayerAttack(DataOf(result), 1, nullptr, nullptr);

  auto timeline = std::make_shared<engine::TimelineAsset>();
  timeline->SetName("ing_test_multistage");
  // Longer than the clips: the timeline's end drops a damage display not yet shown.
  timeline->SetDurationMode(engine::DurationMode::FixedLength);
  timeline->SetFixedDuration(2.0);
  for (int tracks = 0; tracks < 2; ++tracks) {
    auto track = std::make_shared<Character3dMultistageAttackPlayableTrack>();
    for (int k = 2; k >= 0; --k) {  // added last first: the index is by start time
      auto clip = std::make_shared<Character3dMultistageAttackPlayableClip>();
      clip->AttackTimeLineEffectEnum = static_cast<int32_t>(AttackTimeLineEnum::None);
      clip->IsPlayDamagedNoMotion = true;
      track->AddClip(clip, 0.1 + 0.6 * k, 0.4);
    }
    timeline->AddRootTrack(track);
  }
  cinema_->PlayTimeLine(timeline);

  // Per frame (1 = the first after the play call): the director time reached and what was shown.
  std::vector<std::pair<double, std::vector<std::string>>> frames;
  std::vector<int> justHitFrames;
  for (int f = 0; f < 130; ++f) {
    world_->Tick(1.0 / 60);
    frames.push_back({cinema_->GetPlayingPlayableDirectorTime(), TakeShown()});
    justHitFrames.push_back(justHits);
  }
  for (int k = 0; k < 3; ++k) {
    // The frame whose stepping reached the clip's start, then 28 frames (0.4667 s) on.
    size_t start = 0;
    while (start < frames.size() && frames[start].first + 1e-9 < 0.1 + 0.6 * k) ++start;
    ASSERT_LT(start + 29, frames.size()) << k;
    for (size_t f = start; f < start + 25; ++f) EXPECT_TRUE(frames[f].second.empty()) << "swing " << k << " frame " << f;
    std::vector<std::string> shown;
    for (size_t f = start + 25; f <= start + 29; ++f) shown.insert(shown.end(), frames[f].second.begin(), frames[f].second.end());
    const int64_t damage0 = 100 * (k + 1);
    std::vector<std::string> want{
        "Text(" + enemies_[0]->UniqueUnitId() + ").Damage(hits=0 damage=" + std::to_string(damage0) + ")",
        "Gauge(" + enemies_[0]->UniqueUnitId() + ").DamageValue(" + std::to_string(damage0) + ")"};
    if (k < 2) {
      const int64_t damage1 = k == 0 ? 40 : 50;
      want.push_back("Text(" + enemies_[1]->UniqueUnitId() + ").Damage(hits=0 damage=" + std::to_string(damage1) + ")");
      want.push_back("Gauge(" + enemies_[1]->UniqueUnitId() + ").DamageValue(" + std::to_string(damage1) + ")");
    }
    std::sort(shown.begin(), shown.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(shown, want) << "swing " << k;
    // The one-shot listener is called at the end of the first last clip of a target: the
    // two-hit target's second swing.
    EXPECT_EQ(justHitFrames[start + 29], k >= 1 ? 1 : 0) << "swing " << k;
  }
  EXPECT_EQ(effect->DamageUnitDataList[0].DamageList[2].DamageData->Damage, 300);
  EXPECT_EQ(effect->DamageUnitDataList[1].DamageList[1].DamageData->Damage, 50);
}

// Two damage options in one run (enemy target, three hits each) and an HP heal after it: clips
// 0-2 show per unit the sum of both options' hits of that index, the last of them closes the run;
// clip 3 shows the heal; clip 4 shows nothing. The sums are the clip's own: the command result's
// hits keep their values, the added hits are marked shown; a unit with fewer hits than the clip's
// place shows nothing.
TEST_F(DirectionPlayableMultistage, ASkillRunSumsItsOptionsIntoCopiesAndTheHealTakesTheNextClip) {
  auto result = ResultOf(std::make_shared<InGameCommandData>(players_[0], BattleSkill::Active(1, 3100, 1, 0, 0)));
  auto a = std::make_shared<InGameOneEffectResultData>();
  a->AttackCount = 3;
  a->DamageUnitDataList.push_back(
      {enemies_[0], {{MultistageHit(10), nullptr}, {MultistageHit(20), nullptr}, {MultistageHit(30), nullptr}}});
  a->DamageUnitDataList.push_back({enemies_[1], {{MultistageHit(1), nullptr}}});
  auto b = std::make_shared<InGameOneEffectResultData>();
  b->AttackCount = 3;
  b->DamageUnitDataList.push_back(
      {enemies_[0], {{MultistageHit(100), nullptr}, {MultistageHit(200), nullptr}, {MultistageHit(300), nullptr}}});
  b->DamageUnitDataList[0].DamageList[1].DamageData->IsCritical = true;
  auto heal = std::make_shared<InGameOneEffectResultData>();
  heal->HealUnitDataList.push_back({players_[0], {70, 5}, {}});
  result->EffectResultList = {a, b, heal};
  cinema_->PlayLongSkillTimeline(DataOf(result), nullptr, nullptr);

  struct Case {
    int32_t clip;
    std::vector<std::pair<int, int64_t>> damage;  // enemy, summed damage
    bool critical;
    bool last;
    size_t heals;
  };
  const Case cases[] = {
      {0, {{0, 110}, {1, 1}}, false, false, 0},
      {1, {{0, 220}}, true, false, 0},
      {2, {{0, 330}}, false, true, 0},
      {3, {}, false, false, 1},
      {4, {}, false, false, 0},
  };
  for (const Case& c : cases) {
    Character3dMultistageAttackPlayableBehaviour b;
    b.CinemaDirector = cinema_;
    b.CurrentClipIndex = c.clip;
    auto portion = b.CalcAttackEffectDirection(*result);
    ASSERT_EQ(portion->DamageUnitDataList.size(), c.damage.size()) << c.clip;
    for (size_t i = 0; i < c.damage.size(); ++i) {
      const UnitDamageData& u = portion->DamageUnitDataList[i];
      EXPECT_EQ(u.DamagedUnit, enemies_[static_cast<size_t>(c.damage[i].first)]) << c.clip;
      ASSERT_EQ(u.DamageList.size(), 1u);
      EXPECT_EQ(u.DamageList[0].DamageData->Damage, c.damage[i].second) << c.clip;
      if (c.damage[i].first == 0) {
        EXPECT_EQ(u.DamageList[0].DamageData->IsCritical, c.critical) << c.clip;
      }
    }
    if (!c.damage.empty()) {
      EXPECT_EQ(b.isLastAttack, c.last) << c.clip;
    }
    EXPECT_EQ(portion->HealUnitDataList.size(), c.heals) << c.clip;
  }
  // The command result as the rules wrote it: values kept, the added hits marked shown.
  for (int h = 0; h < 3; ++h) {
    EXPECT_EQ(a->DamageUnitDataList[0].DamageList[static_cast<size_t>(h)].DamageData->Damage, 10 * (h + 1));
    EXPECT_FALSE(a->DamageUnitDataList[0].DamageList[static_cast<size_t>(h)].DamageData->HasShowed);
    EXPECT_TRUE(b->DamageUnitDataList[0].DamageList[static_cast<size_t>(h)].DamageData->HasShowed);
    EXPECT_EQ(b->DamageUnitDataList[0].DamageList[static_cast<size_t>(h)].DamageData->Damage, 100 * (h + 1));
  }
}

// The same skill played by the director: the run's last clip (the third) gives the just-hit
// signal; the fourth clip shows the heal (two amounts, two ticks) as one number.
TEST_F(DirectionPlayableMultistage, ASkillsLastRunClipSignalsAndTheHealClipShowsItsSum) {
  auto result = ResultOf(std::make_shared<InGameCommandData>(players_[0], BattleSkill::Active(1, 3100, 1, 0, 0)));
  auto a = std::make_shared<InGameOneEffectResultData>();
  a->AttackCount = 3;
  a->DamageUnitDataList.push_back(
      {enemies_[0], {{MultistageHit(10), nullptr}, {MultistageHit(20), nullptr}, {MultistageHit(30), nullptr}}});
  auto b = std::make_shared<InGameOneEffectResultData>();
  b->AttackCount = 3;
  b->DamageUnitDataList.push_back(
      {enemies_[0], {{MultistageHit(100), nullptr}, {MultistageHit(200), nullptr}, {MultistageHit(300), nullptr}}});
  auto heal = std::make_shared<InGameOneEffectResultData>();
  heal->HealUnitDataList.push_back({players_[0], {70, 5}, {}});
  result->EffectResultList = {a, b, heal};
  int justHits = 0;
  user_->AddJustHitGameCommandListener([&] { ++justHits; });
  cinema_->PlayLongSkillTimeline(DataOf(result), nullptr, nullptr);

  auto timeline = std::make_shared<engine::TimelineAsset>();
  timeline->SetName("ing_test_multistage_skill");
  timeline->SetDurationMode(engine::DurationMode::FixedLength);
  timeline->SetFixedDuration(3.0);
  auto track = std::make_shared<Character3dMultistageAttackPlayableTrack>();
  for (int k = 0; k < 4; ++k) {
    auto clip = std::make_shared<Character3dMultistageAttackPlayableClip>();
    clip->AttackTimeLineEffectEnum = static_cast<int32_t>(AttackTimeLineEnum::None);
    clip->IsPlayDamagedNoMotion = true;
    track->AddClip(clip, 0.1 + 0.6 * k, 0.3);
  }
  timeline->AddRootTrack(track);
  cinema_->PlayTimeLine(timeline);
  std::vector<int> justHitAt;
  int healFrame = -1;
  for (int f = 0; f < 170; ++f) {
    world_->Tick(1.0 / 60);
    justHitAt.push_back(justHits);
    for (const std::string& c : recorder_->Calls())
      if (healFrame < 0 && c.find(".Heal(75)") != std::string::npos) healFrame = f;
  }
  // The third clip starts at 1.3 s: its one tick at 0.15 s, its damage 1/6 s later.
  EXPECT_EQ(justHitAt[static_cast<size_t>(1.3 * 60) - 1], 0);
  EXPECT_EQ(justHitAt[static_cast<size_t>(1.8 * 60)], 1);
  // The fourth starts at 1.9 s; two ticks 0.1 s apart: the heal at 2.1 s.
  EXPECT_GE(healFrame, static_cast<int>(2.05 * 60));
  EXPECT_LE(healFrame, static_cast<int>(2.2 * 60));
  // Every hit the run showed is marked shown, the first option's as much as the summed-in
  // second's: the status direction after the timeline moves the gauge for none of them again.
  for (size_t h = 0; h < 3; ++h) {
    EXPECT_TRUE(a->DamageUnitDataList[0].DamageList[h].DamageData->HasShowed) << h;
    EXPECT_TRUE(b->DamageUnitDataList[0].DamageList[h].DamageData->HasShowed) << h;
    EXPECT_EQ(a->DamageUnitDataList[0].DamageList[h].DamageData->Damage, 10 * static_cast<int64_t>(h + 1)) << h;
  }
}

// The sound stand-in answers these cues (one sheet per category), so their starts are logged.
void MultistageInstallCues(const std::string& dir, const std::vector<std::string>& cues) {
  sdk::sound::SoundSystem::SetFolder(dir);
  std::vector<sdk::sound::CueInfo> infos;
  std::string table;
  for (const std::string& c : cues) {
    infos.push_back({c, 1000, 48000, false});
    table += "tl," + c + "\n";
  }
  for (const char* key : {"sound/se/ingame/tl", "sound/voice/type/tl"}) {
    std::filesystem::create_directories(std::filesystem::path(dir + "/" + key).parent_path());
    sdk::sound::WriteCueSheetFile(dir + "/" + key + ".acb", infos);
  }
  Sound::CueSheetRegistrar::LocalFilePathResolver() = [dir](const std::string& k) -> std::optional<std::string> {
    return dir + "/" + k;
  };
  LudraSoundManager::Instance()->SetCueSheetDictionary(LudraSoundManager::ParseCueSheetTable(table));
  sdk::sound::SoundSystem::ClearEvents();
}
std::vector<std::string> MultistageStartedCues() {
  std::vector<std::string> out;
  for (const auto& e : sdk::sound::SoundSystem::events())
    if (e.kind == sdk::sound::EventKind::Start) out.push_back(e.cue);
  return out;
}
std::string MultistageTypeVoice(const char* prefix, const Character3dInGameBasePresenter* unit) {
  char ids[16];
  std::snprintf(ids, sizeof ids, "%04d_%02d", unit->BattleCharacterId(), unit->VoiceType());
  return std::string("voice_type_") + prefix + "_" + ids;
}

// A skill's run of three clips whose last hit on the target is avoided, then its recover clip
// with an HP heal and an SP boost: the third clip shows the miss, still gives the just-hit signal
// and, when the target died, its death voice; the fourth shows the heal with the heal sound and,
// for a unit other than the user, its recover voice, and the boost's two values as one number.
TEST_F(DirectionPlayableMultistage, AnAvoidedLastHitSignalsAndTheRecoverClipShowsHealVoiceAndBoost) {
  struct Case {
    const char* what;
    bool healAlly, targetDies;
  };
  const Case cases[] = {
      {"the user healed, the target lives", false, false},
      {"an ally healed, the target dies", true, true},
  };
  for (const Case& c : cases) {
    Character3dInGameBasePresenter* ally = cinema_->SortiePlayers().at(1);
    Character3dInGameBasePresenter* target = cinema_->SortieEnemies().at(0);
    const std::string recover = MultistageTypeVoice("ingame_recover_01", ally);
    const std::string death = MultistageTypeVoice("ingame_death", target);
    MultistageInstallCues(world_->dataDir() + "/multistage_cues", {recover, death, "se_ing_026"});

    auto result = ResultOf(std::make_shared<InGameCommandData>(players_[0], BattleSkill::Active(1, 3100, 1, 0, 0)));
    auto a = std::make_shared<InGameOneEffectResultData>();
    a->AttackCount = 3;
    a->DamageUnitDataList.push_back(
        {enemies_[0], {{MultistageHit(10), nullptr}, {MultistageHit(20), nullptr}, {MultistageHit(0, true), nullptr}}});
    auto b = std::make_shared<InGameOneEffectResultData>();
    auto heal = std::make_shared<InGameOneEffectResultData>();
    heal->HealUnitDataList.push_back({c.healAlly ? players_[1] : players_[0], {70, 5}, {}});
    heal->SpBoostUnits.push_back({players_[1], {5, 10}});
    result->EffectResultList = {a, b, heal};
    if (c.targetDies) a->DeadUnitList.push_back(enemies_[0]);
    int justHits = 0;
    user_->AddJustHitGameCommandListener([&] { ++justHits; });
    cinema_->PlayLongSkillTimeline(DataOf(result), nullptr, nullptr);

    auto timeline = std::make_shared<engine::TimelineAsset>();
    timeline->SetName("ing_test_multistage_recover");
    timeline->SetDurationMode(engine::DurationMode::FixedLength);
    timeline->SetFixedDuration(3.0);
    auto track = std::make_shared<Character3dMultistageAttackPlayableTrack>();
    for (int k = 0; k < 4; ++k) {
      auto clip = std::make_shared<Character3dMultistageAttackPlayableClip>();
      clip->AttackTimeLineEffectEnum = static_cast<int32_t>(AttackTimeLineEnum::None);
      clip->IsPlayDamagedNoMotion = true;
      track->AddClip(clip, 0.1 + 0.6 * k, 0.3);
    }
    timeline->AddRootTrack(track);
    seen_ = recorder_->Calls().size();
    cinema_->PlayTimeLine(timeline);
    // The third clip starts at 1.3 s; the miss shows at once.
    int missFrame = -1, justHitFrame = -1;
    std::vector<std::string> cuesAfterClip3;
    for (int f = 1; f <= 170; ++f) {
      world_->Tick(1.0 / 60);
      const auto& calls = recorder_->Calls();
      for (size_t i = seen_; i < calls.size(); ++i)
        if (missFrame < 0 && calls[i].find("Text(" + enemies_[0]->UniqueUnitId() + ")") == 0 &&
            calls[i].find("MISS") != std::string::npos)
          missFrame = f;
      if (justHitFrame < 0 && justHits > 0) justHitFrame = f;
      if (f == static_cast<int>(1.8 * 60)) cuesAfterClip3 = MultistageStartedCues();
    }
    EXPECT_GE(missFrame, static_cast<int>(1.3 * 60)) << c.what;
    EXPECT_LE(missFrame, static_cast<int>(1.3 * 60) + 1) << c.what;
    EXPECT_EQ(justHitFrame, missFrame) << c.what << ": the avoided last hit gives the signal";
    EXPECT_EQ(std::count(cuesAfterClip3.begin(), cuesAfterClip3.end(), death), c.targetDies ? 1 : 0) << c.what;
    const std::vector<std::string> cues = MultistageStartedCues();
    EXPECT_EQ(std::count(cues.begin(), cues.end(), "se_ing_026"), 1) << c.what;
    EXPECT_EQ(std::count(cues.begin(), cues.end(), recover), c.healAlly ? 1 : 0) << c.what;
    const std::string healed = (c.healAlly ? players_[1] : players_[0])->UniqueUnitId();
    const auto& calls = recorder_->Calls();
    EXPECT_NE(std::find(calls.begin() + static_cast<std::ptrdiff_t>(seen_), calls.end(), "Text(" + healed + ").Heal(75)"),
              calls.end())
        << c.what;
    EXPECT_NE(std::find(calls.begin() + static_cast<std::ptrdiff_t>(seen_), calls.end(),
                        "Text(" + players_[1]->UniqueUnitId() + ").Sp(15)"),
              calls.end())
        << c.what;
    cinema_->StopTimeLine();
    world_->Tick(1.0 / 60);
  }
}

}  // namespace
}  // namespace Ludra
