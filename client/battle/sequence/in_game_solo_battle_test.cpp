#include "client/battle/sequence/in_game_solo_battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/battle/rules/in_game_random.h"
#include "client/battle/sequence/in_game_stage_initialize.h"
#include "client/battle/sequence/in_game_turns_document.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/data/user/local_save_data.h"
#include "client/battle/sequence/testing/recording_seams.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

using namespace battle_testing;

class BattleSequenceSolo : public SoloBattleFixture {
 protected:
  struct Run {
    std::shared_ptr<InGameBattleModel> model;
    std::shared_ptr<SeamRecorder> recorder;
  };
  Run Play(int32_t seed, std::vector<InGameWaveData> waves, int32_t hp, std::function<bool(const InGameBattleModel&)> cont = {},
           std::optional<InGameSnapshot> resume = {}, std::function<void(InGameBattleModel&)> prepare = {}) {
    InGameRandomSingleton::Instance()->SetUp(seed);
    Run r{std::make_shared<InGameBattleModel>(), std::make_shared<SeamRecorder>()};
    r.model->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
        InGameCommandInputModel::PlayerUnitList{Player(1, hp), Player(2, hp), Player(3, hp)});
    r.model->Waves = std::move(waves);
    r.model->Seams.ContinueAnswer = std::move(cont);
    r.model->ReturnSnapshot = std::move(resume);
    if (prepare) prepare(*r.model);
    auto* presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
    InGameSoloBattle::Initialize(presenter, RecordingInGameSeams(r.recorder), r.model);
    if (beforeStart) beforeStart(*presenter, *r.model);
    InGameSoloBattle::Start(presenter);
    EXPECT_TRUE(world_->TickUntil([&] { return !r.model->Result.empty(); }, 5000));
    engine::Object::DestroyImmediate(presenter->gameObject());
    return r;
  }
  // Runs once the battle is made, before its first state.
  std::function<void(InGameProgressBasePresenter&, InGameBattleModel&)> beforeStart;
  static std::vector<std::string> VoiceCalls(const SeamRecorder& r) {
    std::vector<std::string> out;
    for (const auto& c : r.Calls())
      if (c.rfind("Units.PlayIngameStartVoice(", 0) == 0) out.push_back(c);
    return out;
  }
  bool Logged(const std::string& line) const {
    for (const auto& l : world_->logs())
      if (l.text == line) return true;
    return false;
  }
  // The damage of the party's commands over the decided turns.
  static int64_t PartyCommandDamage(const InGameBattleModel& m) {
    int64_t sum = 0;
    for (const auto& t : m.Turns)
      for (const auto& c : t.Record.OneCommandResultDataList)
        if (c->CommandData->GetUnitSide() == UnitSide::Player) sum += c->TotalDamage();
    return sum;
  }
  static std::vector<std::string> Orders(const InGameBattleModel& m) {
    std::vector<std::string> out;
    for (const auto& t : m.Turns) {
      std::string line = std::to_string(t.Record.Wave) + "/" + std::to_string(t.Record.Turn) + ":";
      for (const auto& c : t.Record.OneCommandResultDataList)
        line += " " + c->CommandData->BattleData->UniqueUnitId() + "=" + std::to_string(c->TotalDamage());
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(BattleSequenceSolo, TwoWavesRunToTheClearAndRepeatExactly) {
  std::vector<InGameWaveData> waves{{{{1, 1, 1, 0, 0}, {1, 1, 2, 2, 0}}}, {{{1, 1, 1, 1, 0}}}};
  auto a = Play(1, waves, 5000);
  EXPECT_EQ(a.model->Result, "clear");
  ASSERT_GE(a.model->Visited.size(), 8u);
  EXPECT_EQ(std::vector<Progress>(a.model->Visited.begin(), a.model->Visited.begin() + 6),
            (std::vector<Progress>{Progress::StageInitialize, Progress::StageStartDirection, Progress::WaveStartDirection,
                                   Progress::CommandWait, Progress::CommandDecide, Progress::CommandDirection}));
  EXPECT_EQ(a.model->Visited.back(), Progress::StageClearDirection);
  EXPECT_EQ(a.model->Turns.front().Record.Wave, 1);
  EXPECT_EQ(a.model->Turns.back().Record.Wave, 2);
  // Each decided turn's record carries its outcome: the wave's last turn wiped it out, no other.
  ASSERT_EQ(a.model->Turns.size(), a.model->TurnEnds.size());
  int32_t wipes = 0;
  for (size_t i = 0; i < a.model->Turns.size(); ++i) {
    const auto& record = a.model->Turns[i].Record;
    const bool wavesLastTurn = i + 1 == a.model->Turns.size() || a.model->Turns[i + 1].Record.Wave != record.Wave;
    EXPECT_EQ(record.IsEnemyAnnihilation, wavesLastTurn) << "turn " << i;
    EXPECT_FALSE(record.IsPlayerAnnihilation) << "turn " << i;
    wipes += record.IsEnemyAnnihilation;
  }
  EXPECT_EQ(wipes, 2);
  // Every command of a turn is played through a direction made for it.
  size_t created = 0;
  for (const auto& c : a.recorder->Calls()) created += c.rfind("Direction.Create(", 0) == 0;
  size_t commands = 0;
  for (const auto& t : a.model->Turns) commands += t.Record.OneCommandResultDataList.size();
  EXPECT_EQ(created, commands);
  // The chest of the wave-one enemy that carries one.
  EXPECT_NE(std::find(a.model->Settlement.DropList.begin(), a.model->Settlement.DropList.end(), 2),
            a.model->Settlement.DropList.end());
  // The party's total counts its own commands' damage, not the enemies'.
  EXPECT_GT(a.model->PlayerSideTotalDamage(), 0);
  EXPECT_EQ(a.model->PlayerSideTotalDamage(), PartyCommandDamage(*a.model));
  auto b = Play(1, waves, 5000);
  EXPECT_EQ(Orders(*a.model), Orders(*b.model));
}

// The decide step that clears a wave moves the battle on to the next wave at its end: the next
// wave's enemies stand before the turn's directions play, which still show the cleared wave (its
// log line), and the next-wave state follows as before.
TEST_F(BattleSequenceSolo, TheTurnThatClearsAWaveMovesOnToTheNextWaveAsItIsDecided) {
  struct AfterDecide {
    int32_t wave, prevTurnWave, turnCountFromWaveStart;
    size_t standing;
  };
  std::vector<AfterDecide> decided;
  engine::rx::Disposable watch;
  // The decide step ends by setting the direction state.
  beforeStart = [&decided, &watch](InGameProgressBasePresenter& p, InGameBattleModel& m) {
    watch = p.BaseModel().ProgressProperty().Subscribe([&decided, &m](const Progress& state) {
      if (state != Progress::CommandDirection) return;
      size_t standing = 0;
      for (const auto& e : m.CurrentWaveEnemyBattleModelList) standing += !e->IsDeadOrKnockedOut();
      decided.push_back({m.CurrentWave, m.PrevTurnWave, m.TurnCountFromWaveStart, standing});
    });
  };
  std::vector<InGameWaveData> waves{{{{1, 1, 1, 0, 0}}}, {{{1, 1, 1, 0, 0}, {1, 1, 2, 0, 0}}}};
  auto r = Play(1, waves, 5000);
  ASSERT_EQ(r.model->Result, "clear");
  ASSERT_EQ(decided.size(), r.model->Turns.size());
  size_t cleared = 0;
  for (size_t i = 0; i < decided.size(); ++i) {
    SCOPED_TRACE("turn " + std::to_string(i + 1));
    const auto& record = r.model->Turns[i].Record;
    if (record.Wave == 1 && record.IsEnemyAnnihilation) {
      cleared = i + 1;
      EXPECT_EQ(decided[i].wave, 2);
      EXPECT_EQ(decided[i].prevTurnWave, 1);
      EXPECT_EQ(decided[i].turnCountFromWaveStart, 1);
      EXPECT_EQ(decided[i].standing, 2u) << "the next wave's enemies are made";
    } else {
      EXPECT_EQ(decided[i].wave, record.Wave);
      EXPECT_EQ(decided[i].prevTurnWave, record.Wave);
    }
  }
  ASSERT_GT(cleared, 0u);
  EXPECT_TRUE(Logged("Wave1 Enemy Annihilation"));
  EXPECT_EQ(r.model->Turns[cleared].Record.Wave, 2) << "the turn after the clear is fought in the next wave";
  // The states after the clearing turn: its directions, then the next wave's loading and start.
  const auto at = std::find(r.model->Visited.begin(), r.model->Visited.end(), Progress::NextWaveInitialize);
  ASSERT_NE(at, r.model->Visited.end());
  ASSERT_LT(at + 1, r.model->Visited.end());
  EXPECT_EQ(*(at - 1), Progress::CommandDirection);
  EXPECT_EQ(*(at + 1), Progress::WaveStartDirection);
}

// A program that installed no presentation or HUD still plays its battle to the end, and every
// call that nothing answered is an error line naming it (never a silent stand-in).
TEST_F(BattleSequenceSolo, WithNothingInstalledTheBattleEndsAndEachUnansweredCallIsAnError) {
  InGameRandomSingleton::Instance()->SetUp(1);
  auto model = std::make_shared<InGameBattleModel>();
  model->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
      InGameCommandInputModel::PlayerUnitList{Player(1, 5000), Player(2, 5000), Player(3, 5000)});
  model->Waves = {{{{1, 1, 1, 0, 0}}}};
  auto* presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
  InGameSoloBattle::Initialize(presenter, InGameSeams::Uninstalled(), model);
  InGameSoloBattle::Start(presenter);
  EXPECT_TRUE(world_->TickUntil([&] { return !model->Result.empty(); }, 5000));
  engine::Object::DestroyImmediate(presenter->gameObject());
  EXPECT_EQ(model->Result, "clear");
  auto errorNaming = [&](const std::string& call) {
    for (const auto& l : world_->logs())
      if (l.text.find("InGameSeams: nothing installed answers " + call) != std::string::npos) return true;
    return false;
  };
  for (const char* call : {"Director.SetInGameBehaviour", "Units.CreatePlayers", "Units.CreateEnemies(1)", "Direction.Create"})
    EXPECT_TRUE(errorNaming(call)) << call;
}

// The turns document the battle tool prints and the digest the game prints of it: one entry per
// decided turn, the same bytes for the same battle, other bytes for another battle.
TEST_F(BattleSequenceSolo, TheTurnsDocumentAndItsDigestFollowTheDecidedTurns) {
  std::vector<InGameWaveData> waves{{{{1, 1, 1, 0, 0}, {1, 1, 2, 2, 0}}}, {{{1, 1, 1, 1, 0}}}};
  auto a = Play(1, waves, 5000);
  const boost::json::array doc = InGameTurnsDocument(*a.model);
  size_t decided = 0;
  for (const auto& t : a.model->Turns) decided += t.IsDecided;
  ASSERT_EQ(doc.size(), decided);
  ASSERT_FALSE(doc.empty());
  const boost::json::object& first = doc[0].as_object();
  EXPECT_EQ(first.at("wave").as_int64(), 1);
  EXPECT_EQ(first.at("turn").as_int64(), 1);
  EXPECT_EQ(first.at("order").as_array().size(), first.at("commands").as_array().size());
  EXPECT_FALSE(doc.back().as_object().at("turnEnd").as_object().at("playerAnnihilation").as_bool()) << "the party won";
  const std::string digest = InGameTurnsDigest(*a.model);
  ASSERT_EQ(digest.size(), 40u);
  EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos) << digest;
  EXPECT_EQ(InGameTurnsDigest(*Play(1, waves, 5000).model), digest) << "the same battle, the same bytes";
  std::vector<InGameWaveData> one{{{{1, 1, 1, 0, 0}}}};
  EXPECT_NE(InGameTurnsDigest(*Play(1, one, 5000).model), digest);
}

TEST_F(BattleSequenceSolo, AFallenPartyIsOfferedTheContinue) {
  std::vector<InGameWaveData> waves{{{{2, 10, 1, 0, 0}}}};
  int asked = 0;
  auto giveUp = Play(3, waves, 50, [&](const InGameBattleModel&) {
    ++asked;
    return false;
  });
  EXPECT_EQ(giveUp.model->Result, "fail");
  EXPECT_EQ(asked, 1);
  auto visited = giveUp.model->Visited;
  EXPECT_EQ(visited[visited.size() - 2], Progress::ContinueWait);
  EXPECT_EQ(visited.back(), Progress::StageFailDirection);

  // Continuing revives the party and the turns go on; giving up on the second offer ends it.
  int offers = 0;
  auto again = Play(3, waves, 50, [&](const InGameBattleModel&) { return ++offers == 1; });
  EXPECT_EQ(again.model->Result, "fail");
  EXPECT_EQ(offers, 2);
  EXPECT_NE(std::find(again.model->Visited.begin(), again.model->Visited.end(), Progress::ContinueDirection),
            again.model->Visited.end());
}

// Both closing directions hide the whole HUD first (every part, waited for) and only then show
// their own title; the clear also stops the units' effects before anything else.
TEST_F(BattleSequenceSolo, TheClosingDirectionsHideTheWholeHudBeforeTheirTitle) {
  struct Case {
    std::vector<InGameWaveData> waves;
    int32_t hp;
    const char* title;
  };
  for (const Case& c : {Case{{{{{1, 1, 1, 0, 0}}}}, 5000, "Hud.Play(FinishTitle)"},
                        Case{{{{{2, 10, 1, 0, 0}}}}, 50, "Hud.Play(StageFailPanel)"}}) {
    auto run = Play(1, c.waves, c.hp, [](const InGameBattleModel&) { return false; });
    const auto& calls = run.recorder->Calls();
    auto at = [&](const std::string& call) {
      auto it = std::find(calls.rbegin(), calls.rend(), call);
      return it == calls.rend() ? -1 : static_cast<int>(calls.rend() - it) - 1;
    };
    const int title = at(c.title);
    ASSERT_GE(title, 0) << c.title;
    // The whole HUD goes at once (fades over 0 s) before the title.
    for (const char* part :
         {"Hud.Play(WaveTurnCounter.FadeOut(0))", "Hud.Play(BattleLog.FadeOut(0))", "Hud.Play(BattleMenu.FadeOut(0))",
          "Hud.Play(DropItemCounter.FadeOut(0))", "Hud.Play(Units.FadeOutGauges(0))"}) {
      EXPECT_GE(at(part), 0) << part << " before " << c.title;
      EXPECT_LT(at(part), title) << part << " before " << c.title;
    }
    if (std::string(c.title) == "Hud.Play(FinishTitle)") {
      EXPECT_GT(at("Units.HideAllBarrierEffect"), at("Hud.Play(Units.FadeOutGauges(0))"));
      EXPECT_LT(at("Units.HideElementChargeEffect"), title);
    }
  }
}

// A cleared battle's finish and closing, in order: the banner stands before the stage moves and the
// fader turns white, the music fades while the fader covers the screen, the banner fades last;
// the closing direction, the fader uncovering the screen and turning black again, the results,
// and the fader covering it once more before the battle is left.
TEST_F(BattleSequenceSolo, TheClearsFinishAndClosingComeInTheirOrder) {
  auto run = Play(1, {{{{1, 1, 1, 0, 0}}}}, 5000);
  ASSERT_EQ(run.model->Result, "clear");
  const auto& calls = run.recorder->Calls();
  std::vector<std::string> order{
      "Hud.Play(FinishTitle)",       "Director.QuarnIngameStage",       "Hud.Play(Fader.SetColor(white))",
      "Hud.Play(Fader.FadeOut(1))",  "Hud.Play(FinishTitle.End)",       "Director.PlayCommonDirection(Result)",
      "Hud.Play(Fader.FadeIn(0.4))", "Hud.Play(Fader.SetColor(black))", "Director.StartDirectorFade(FadeIn,0.001)",
      "Hud.Play(Fader.FadeOut(0.4))"};
  auto from = std::find(calls.begin(), calls.end(), order.front());
  for (const auto& call : order) {
    from = std::find(from, calls.end(), call);
    ASSERT_NE(from, calls.end()) << call << " missing or out of order";
  }
  EXPECT_TRUE(run.model->ResultPresenter);
}

TEST_F(BattleSequenceSolo, AResumedBattleGoesOnFromItsLastSnapshot) {
  std::vector<InGameWaveData> waves{{{{1, 1, 1, 0, 0}, {1, 1, 2, 2, 0}}}, {{{1, 1, 1, 1, 0}}}};
  auto whole = Play(1, waves, 5000);
  ASSERT_EQ(whole.model->Result, "clear");
  // The last snapshot is the second wave's start, with the seed the battle began with.
  InGameSnapshot saved;
  ASSERT_EQ(InGameSnapshotStore::Read(&saved), InGameSnapshotReadOutcome::Read);
  EXPECT_EQ(saved.ReturnData.WaveCount, 2);
  EXPECT_EQ(saved.ReturnData.TurnCountFromWaveStart, 1);
  EXPECT_EQ(saved.PersonalData.SingleBattleRandomSeed, 1);
  EXPECT_TRUE(saved.PersonalData.ShouldReturn);
  ASSERT_EQ(saved.ReturnData.PlayerList.size(), 3u);
  ASSERT_EQ(saved.ReturnData.EnemyList.size(), 1u);
  int32_t firstWaveTwoTurn = 0;
  for (const auto& t : whole.model->Turns)
    if (t.Record.Wave == 2 && !firstWaveTwoTurn) firstWaveTwoTurn = t.Record.Turn;
  EXPECT_EQ(saved.ReturnData.TurnCount, firstWaveTwoTurn);

  saved.ReturnData.PlayerList[0].Hp = 1234;  // shows the unit took its saved state
  auto resumed = Play(77, waves, 5000, {}, saved);
  EXPECT_EQ(resumed.model->Result, "clear");
  EXPECT_TRUE(resumed.model->IsReturned);
  EXPECT_EQ(std::vector<Progress>(resumed.model->Visited.begin(), resumed.model->Visited.begin() + 4),
            (std::vector<Progress>{Progress::StageInitialize, Progress::StageStartDirection, Progress::WaveStartDirection,
                                   Progress::CommandWait}));
  ASSERT_FALSE(resumed.model->Turns.empty());
  EXPECT_EQ(resumed.model->Turns.front().Record.Wave, 2);
  EXPECT_EQ(resumed.model->Turns.front().Record.Turn, firstWaveTwoTurn);
  EXPECT_LE((*resumed.model->Party)[0]->CurrentHp(), 1234);
  // The record keeps no total: the resumed battle's starts from the party's saved counters.
  int64_t savedDamage = 0;
  for (const auto& j : saved.PersonalData.JudgeData.UnitJudgeList) savedDamage += j.GivenDamage;
  EXPECT_GT(savedDamage, 0);
  EXPECT_EQ(resumed.model->PlayerSideTotalDamage(), savedDamage + PartyCommandDamage(*resumed.model));
  // The same snapshot resumed again gives the same turns (the draws restart from the saved seed).
  auto again = Play(5, waves, 5000, {}, saved);
  EXPECT_EQ(Orders(*again.model), Orders(*resumed.model));
}

TEST_F(BattleSequenceSolo, AResumeWithASideAlreadyDownGoesToItsEnd) {
  std::vector<InGameWaveData> waves{{{{1, 1, 1, 0, 0}}}, {{{1, 1, 1, 0, 0}}}};
  ASSERT_EQ(Play(1, waves, 5000).model->Result, "clear");
  InGameSnapshot saved;
  ASSERT_EQ(InGameSnapshotStore::Read(&saved), InGameSnapshotReadOutcome::Read);
  ASSERT_EQ(saved.ReturnData.WaveCount, 2);
  struct Case {
    const char* name;
    bool partyDown, enemiesDown;
    Progress third;
  } cases[] = {{"party down", true, false, Progress::ContinueWait},
               {"last wave down", false, true, Progress::StageClearDirection}};
  for (const auto& c : cases) {
    auto s = saved;
    if (c.partyDown)
      for (auto& p : s.ReturnData.PlayerList) p.Hp = 0;
    if (c.enemiesDown)
      for (auto& e : s.ReturnData.EnemyList) e.Hp = 0;
    auto r = Play(
        1, waves, 5000, [](const InGameBattleModel&) { return false; }, s);
    ASSERT_GE(r.model->Visited.size(), 4u) << c.name;
    auto third = c.partyDown ? r.model->Visited[2] : r.model->Visited[3];
    EXPECT_EQ(third, c.third) << c.name;
    EXPECT_EQ(r.model->Result, c.partyDown ? "fail" : "clear") << c.name;
  }
}

TEST_F(BattleSequenceSolo, AWorldRaidResumedWithItsPartyDownOffersNoContinueAndLeaves) {
  std::vector<InGameWaveData> waves{{{{1, 1, 1, 0, 0}}}};
  ASSERT_EQ(Play(1, waves, 5000).model->Result, "clear");
  InGameSnapshot saved;
  ASSERT_EQ(InGameSnapshotStore::Read(&saved), InGameSnapshotReadOutcome::Read);
  for (auto& p : saved.ReturnData.PlayerList) p.Hp = 0;
  int asked = 0;
  auto r = Play(
      1, waves, 5000,
      [&](const InGameBattleModel&) {
        ++asked;
        return true;
      },
      saved,
      [](InGameBattleModel& m) {
        m.Mode = InGameMode::WorldRaid;
        m.WorldRaidFinalTurnCount = 10;
      });
  EXPECT_EQ(asked, 0) << "no offer is made";
  EXPECT_TRUE(Logged("<color=red>ワールドレイドにコンティニューという概念は</color>"));
  ASSERT_FALSE(r.model->Visited.empty());
  EXPECT_EQ(r.model->Visited.back(), Progress::ContinueWait) << "neither the continue nor the fail direction follows";
  EXPECT_EQ(r.model->Result, "fail");
  EXPECT_TRUE(r.model->NextScreen.has_value()) << "the battle leaves by the next-screen rules";
}

// A world raid's boss starts with the damage every player has dealt it so far taken off its
// HP: enemy 2 has 90000 HP, 89999 of them already taken, so the first hit fells it.
TEST_F(BattleSequenceSolo, AWorldRaidBossStartsWithItsDamageSoFarTaken) {
  std::vector<InGameWaveData> waves{{{{2, 1, 1, 0, 0}}}};
  auto r = Play(1, waves, 50000, {}, {}, [](InGameBattleModel& m) {
    m.Mode = InGameMode::WorldRaid;
    m.WorldRaidFinalTurnCount = 10;
    m.DamagedBossHP = 89999;
  });
  ASSERT_EQ(r.model->CurrentWaveEnemyBattleModelList.size(), 1u);
  EXPECT_TRUE(r.model->CurrentWaveEnemyBattleModelList[0]->IsDead());
  EXPECT_EQ(r.model->Turns.size(), 1u) << "the boss falls in the first turn";
}

// A battle's units are numbered for the acting order: the party 0, 1, 2 in party order, each
// wave's enemies from 4; and each wave's enemies bring their trigger passives, the first wave's
// and the party's evaluated before the first command.
TEST_F(BattleSequenceSolo, EachWaveNumbersItsUnitsAndBringsItsTriggerPassives) {
  std::vector<InGameWaveData> waves{{{{1, 1, 1, 0, 0}}}, {{{3, 1, 1, 0, 0}, {1, 1, 2, 0, 0}}}};
  auto r = Play(1, waves, 5000, {}, {}, [](InGameBattleModel& m) {
    // A trigger of the first player's own (20 % attack while its HP is at least half).
    const auto& first = m.Party->front();
    first->TriggerDataGroup.AddTrigger(InGameRandomSingleton::Instance()->UniqueTriggerIdSeed(), SkillOption::Passive(93, 1),
                                       first, first);
  });
  ASSERT_EQ(r.model->Result, "clear");
  std::vector<int32_t> orders;
  for (const auto& u : *r.model->Party) orders.push_back(u->OrderId);
  for (const auto& e : r.model->CurrentWaveEnemyBattleModelList) orders.push_back(e->OrderId);
  EXPECT_EQ(orders, (std::vector<int32_t>{0, 1, 2, 4, 5}));
  const auto& second = r.model->CurrentWaveEnemyBattleModelList;
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0]->TriggerDataGroup.TriggerList.size(), 1u) << "enemy 3's trigger passive";
  EXPECT_TRUE(second[1]->TriggerDataGroup.TriggerList.empty());
  ASSERT_FALSE(r.model->Turns.empty());
  const auto& firstCommand = r.model->Turns.front().Record.OneCommandResultDataList.front();
  const UnitPtr first = r.model->Party->front();
  auto it = std::find_if(firstCommand->StatusCacheDic.begin(), firstCommand->StatusCacheDic.end(),
                         [&first](const auto& entry) { return entry.first == first; });
  ASSERT_NE(it, firstCommand->StatusCacheDic.end());
  ASSERT_EQ(it->second.BeforeStatusList.size(), 1u) << "the buff stands before the first command";
  EXPECT_EQ(it->second.BeforeStatusList[0]->UnitStatus, UnitStatusType::Buff);
}

// Every snapshot of a battle carries the logic version its quest started with.
TEST_F(BattleSequenceSolo, EverySnapshotCarriesTheStartLogicVersion) {
  auto r = Play(1, {{{{1, 1, 1, 0, 0}}}}, 5000, {}, {}, [](InGameBattleModel& m) { m.StartLogicVersion = 7; });
  ASSERT_EQ(r.model->Result, "clear");
  InGameSnapshot saved;
  ASSERT_EQ(InGameSnapshotStore::Read(&saved), InGameSnapshotReadOutcome::Read);
  EXPECT_EQ(saved.ReturnData.StartLogicVersion, 7);
}

// A world raid's final turn is the last one fought: with a final turn of 2 and a boss that
// outlasts them, two turns are decided and the boss escapes.
TEST_F(BattleSequenceSolo, AWorldRaidEndsAfterItsFinalTurn) {
  auto r = Play(1, {{{{2, 1, 1, 0, 0}}}}, 500000, {}, {}, [](InGameBattleModel& m) {
    m.Mode = InGameMode::WorldRaid;
    m.WorldRaidFinalTurnCount = 2;
  });
  EXPECT_TRUE(r.model->IsWorldRaidTurnOverFinish);
  EXPECT_EQ(r.model->Turns.size(), 2u);
}

// A resumed battle's dead enemy counts nothing from the start, whatever its saved counter says
// (the stage initialise suspends it, under either presentation).
TEST_F(BattleSequenceSolo, AResumedDeadEnemyIsCountSuspendedFromTheStart) {
  std::vector<InGameWaveData> waves{{{{1, 1, 1, 0, 0}}}, {{{1, 1, 1, 0, 0}, {1, 1, 2, 2, 0}}}};
  ASSERT_EQ(Play(1, waves, 5000).model->Result, "clear");
  InGameSnapshot saved;
  ASSERT_EQ(InGameSnapshotStore::Read(&saved), InGameSnapshotReadOutcome::Read);
  ASSERT_EQ(saved.ReturnData.WaveCount, 2);
  ASSERT_EQ(saved.ReturnData.EnemyList.size(), 2u);
  saved.ReturnData.EnemyList[1].Hp = 0;
  saved.ReturnData.EnemyList[1].CountSkill.IsCountSuspended = false;
  std::vector<bool> suspendedAtFirstCommand;
  auto r = Play(1, waves, 5000, {}, saved, [&suspendedAtFirstCommand](InGameBattleModel& m) {
    InGameBattleModel* model = &m;
    m.Seams.OnCommandCalculated = [model, &suspendedAtFirstCommand](const InGameOneCommandResultData&) {
      if (!suspendedAtFirstCommand.empty()) return;
      for (const auto& e : model->CurrentWaveEnemyBattleModelList)
        if (auto enemy = std::dynamic_pointer_cast<EnemyBattleDataModel>(e))
          suspendedAtFirstCommand.push_back(enemy->CountSkillGroup.IsCountSuspended);
    };
  });
  EXPECT_EQ(r.model->Result, "clear");
  EXPECT_EQ(suspendedAtFirstCommand, (std::vector<bool>{false, true}));
}

// The displayed turns of a status advance once at each turn's end, where the turn-end direction
// refreshes the icons, with the stand-ins as with the real field (the first end after the status
// came leaves them as they are).
TEST_F(BattleSequenceSolo, TheTurnEndAdvancesTheDisplayedTurnsOfTheStatuses) {
  std::map<int32_t, int32_t> shownAtTurn;
  // A wave a turn at least: three waves give three turns.
  const std::vector<InGameWaveData> waves{{{{1, 1, 1, 0, 0}}}, {{{1, 1, 1, 0, 0}}}, {{{1, 1, 1, 0, 0}}}};
  auto r = Play(1, waves, 5000, {}, {}, [&shownAtTurn](InGameBattleModel& m) {
    auto unit = (*m.Party)[0];
    unit->StatusDataGroup.AddManualStatus(
        std::make_shared<UnitStatusData>(UnitStatusType::Buff, 100, 100.0f, 9, 0, 0, 1000, 0, 0));
    InGameBattleModel* model = &m;
    m.Seams.OnCommandCalculated = [model, unit, &shownAtTurn](const InGameOneCommandResultData&) {
      if (shownAtTurn.count(model->CurrentTurn) || unit->StatusDataGroup.StatusDataList.empty()) return;
      const auto& details = unit->StatusDataGroup.StatusDataList[0]->DetailDataList;
      if (!details.empty()) shownAtTurn[model->CurrentTurn] = details[0].RemainDisplayTurn;
    };
  });
  ASSERT_EQ(r.model->Result, "clear");
  ASSERT_GE(shownAtTurn.size(), 3u) << "the battle is too short to show it";
  EXPECT_EQ(shownAtTurn[2], shownAtTurn[1]);
  EXPECT_EQ(shownAtTurn[3], shownAtTurn[2] - 1);
}

// A resumed battle's counters show its saved drops by kind and its wave before the units are
// made; a fresh battle leaves them alone.
TEST_F(BattleSequenceSolo, AResumedBattleSetsTheCountersFromItsSavedDropsAndWave) {
  std::vector<InGameWaveData> waves{{{{1, 1, 1, 0, 0}}}, {{{1, 1, 1, 0, 0}, {1, 1, 2, 2, 0}}}};
  auto fresh = Play(1, waves, 5000);
  ASSERT_EQ(fresh.model->Result, "clear");
  for (const auto& call : fresh.recorder->Calls()) EXPECT_NE(call.rfind("Counters.", 0), 0u) << call;
  InGameSnapshot saved;
  ASSERT_EQ(InGameSnapshotStore::Read(&saved), InGameSnapshotReadOutcome::Read);
  ASSERT_EQ(saved.ReturnData.WaveCount, 2);
  saved.ReturnData.DropList = {1, 2, 3, 1, 2, 1, 4};  // a kind beyond the three counts nowhere
  auto r = Play(1, waves, 5000, {}, saved);
  const auto& calls = r.recorder->Calls();
  auto at = [&calls](const std::string& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
  const auto drops = at("Counters.SetDropItemCounts(3,2,1)"), wave = at("Counters.SetCurrentWave(2)");
  ASSERT_LT(static_cast<size_t>(drops), calls.size());
  ASSERT_LT(static_cast<size_t>(wave), calls.size());
  for (const auto& call : calls)
    if (call.rfind("Units.Create", 0) == 0) {
      EXPECT_LT(wave, at(call)) << "the counters are set before " << call;
      break;
    }
}

// The battle log opens with the battle when the stored setting says so; otherwise it is made
// ready hidden before the status panel's fade.
TEST_F(BattleSequenceSolo, TheStageInitialiseOpensTheBattleLogByTheStoredSetting) {
  for (auto [flag, want, other] : {std::tuple{1, "Hud.Play(BattleLog.Show)", "Hud.Play(BattleLog.HideImmediate)"},
                                   {0, "Hud.Play(BattleLog.HideImmediate)", "Hud.Play(BattleLog.Show)"}}) {
    LudraLocalSaveManager::LocalData().SettingData.BattleLogFlag = flag;
    auto r = Play(1, {{{{1, 1, 1, 0, 0}}}}, 5000);
    const auto& calls = r.recorder->Calls();
    auto at = [&calls](const std::string& call) {
      return static_cast<size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
    };
    ASSERT_LT(at(want), calls.size()) << flag;
    EXPECT_EQ(at(other), calls.size()) << flag;
    EXPECT_LT(at("Hud.Play(Fader.FadeImmediate)"), at(want)) << flag;
    EXPECT_LT(at(want), at("Hud.Play(UnitStatusDetail.FadeIn)")) << flag;
  }
  LudraLocalSaveManager::LocalData().SettingData.BattleLogFlag = 0;
}

// The stage initialise's field steps in their order: fader, leftovers removed, status panel,
// the stage's loads by quality, the stage shown, the units, then the units registered.
TEST_F(BattleSequenceSolo, TheStageInitialiseLoadsTheStageByQualityBeforeTheUnits) {
  const std::string stage = "Director.LoadStageMap(3d/stage/st_12)";
  const std::string overdrive = "Director.LoadOverdriveMap(3d/stage/st_101)";
  const std::string shadow = "Director.LoadCharacterShadowmap";
  struct Case {
    int32_t quality;
    std::vector<std::string> loads;  // without a resource manager no stage effect is on the server
  };
  for (const Case& c :
       std::vector<Case>{{0, {stage, overdrive}}, {1, {stage, overdrive, shadow}}, {2, {stage, overdrive, shadow}}}) {
    LudraLocalSaveManager::LocalData().SettingData.SetQuality(c.quality);
    bool removedBeforeLoads = false;
    InGameStageInitializeSteps::SingletonRemovers()["Test"] = [&] { removedBeforeLoads = !Logged("Overdrive Stage Load"); };
    world_->ClearLogs();
    std::vector<InGameWaveData> waves{{{{1, 1, 1, 0, 0}}}};
    auto r = Play(1, waves, 5000, {}, {}, [](InGameBattleModel& m) { m.StageId = 12; });
    std::vector<std::string> steps;
    for (const auto& call : r.recorder->Calls()) {
      if (call == "Hud.Play(Fader.FadeImmediate)" || call == "Hud.Play(UnitStatusDetail.FadeIn)" ||
          call.rfind("Director.Load", 0) == 0 || call.rfind("Director.ViewSwitchMap", 0) == 0 ||
          call.rfind("Units.Create", 0) == 0 || call.rfind("Director.RegistCharacter", 0) == 0)
        steps.push_back(call);
      if (call.rfind("Director.RegistCharacter", 0) == 0) break;
    }
    std::vector<std::string> expected{"Hud.Play(Fader.FadeImmediate)", "Hud.Play(UnitStatusDetail.FadeIn)"};
    expected.insert(expected.end(), c.loads.begin(), c.loads.end());
    for (const char* after : {"Director.ViewSwitchMap(stage)", "Units.CreatePlayers(3)", "Units.CreateEnemies(1,1)",
                              "Director.RegistCharacter(players= enemies=)"})
      expected.push_back(after);
    EXPECT_EQ(steps, expected) << "quality " << c.quality;
    EXPECT_TRUE(removedBeforeLoads) << "quality " << c.quality;
    EXPECT_TRUE(Logged("Overdrive Stage Load"));
  }
  InGameStageInitializeSteps::SingletonRemovers().clear();
  LudraLocalSaveManager::LocalData().SettingData.SetQuality(1);
}

// The stage effect loads only at a quality above 0 and only when its asset is on the server.
TEST_F(BattleSequenceSolo, TheStageEffectNeedsQualityAndTheServer) {
  struct Case {
    int32_t quality;
    bool onServer, effect, shadow;
  };
  for (const Case& c : std::vector<Case>{{0, true, false, false},
                                         {0, false, false, false},
                                         {1, true, true, true},
                                         {1, false, false, true},
                                         {2, true, true, true}}) {
    auto recorder = std::make_shared<SeamRecorder>();
    RecordingCinemaDirector director(recorder);
    std::string asked;
    auto loads = InGameStageInitializeSteps::StageLoads(director, 7, c.quality, [&](const std::string& key) {
      asked = key;
      return c.onServer;
    });
    std::vector<std::string> expected{"Director.LoadStageMap(3d/stage/st_7)"};
    if (c.effect) expected.push_back("Director.LoadStageMapEffect(3d/stage/st_7_effect)");
    expected.push_back("Director.LoadOverdriveMap(3d/stage/st_101)");
    if (c.shadow) expected.push_back("Director.LoadCharacterShadowmap");
    EXPECT_EQ(recorder->Calls(), expected) << c.quality << c.onServer;
    EXPECT_EQ(loads.size(), expected.size());
    if (c.quality != 0) {
      EXPECT_EQ(asked, "3d/stage/st_7_effect");
    }
  }
}

// The start voice's unit is one draw of the battle generator over the standing party units.
TEST_F(BattleSequenceSolo, TheStartVoiceUnitIsOneDrawOverTheStandingParty) {
  struct Case {
    const char* name;
    std::vector<int> down;  // party indexes that are down
    std::vector<int> standing;
  };
  const Case cases[] = {
      {"all standing", {}, {0, 1, 2}}, {"the first dead", {0}, {1, 2}}, {"two down", {0, 2}, {1}}, {"all down", {0, 1, 2}, {}}};
  for (int32_t seed : {1, 42}) {
    for (const auto& c : cases) {
      InGameBattleModel m;
      m.Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
          InGameCommandInputModel::PlayerUnitList{Player(1, 100), Player(2, 100), Player(3, 100)});
      for (int i : c.down) (*m.Party)[i]->SetCurrentHp(0);
      InGameRandomSingleton::Instance()->SetUp(seed);
      auto picked = m.DrawIngameStartVoiceUnit();
      if (c.standing.empty()) {
        EXPECT_EQ(picked, nullptr) << c.name;
        EXPECT_EQ(InGameRandomSingleton::Instance()->CurrentCallCount(), 0) << c.name;  // no draw at all
        continue;
      }
      BattleRandomGenerator g(seed);
      int expected = c.standing[static_cast<size_t>(g.NextBounded(static_cast<int32_t>(c.standing.size())))];
      EXPECT_EQ(picked, (*m.Party)[expected]) << c.name << " seed " << seed;
      EXPECT_EQ(InGameRandomSingleton::Instance()->CurrentCallCount(), 1) << c.name;
    }
  }
}

// The battle draws the voice in its first turn's wave start (not in a boss wave's, not in a
// later wave's) and after a continue, and hands the unit to the presentation.
TEST_F(BattleSequenceSolo, TheStartVoiceIsDrawnAtTheFirstTurnAndAfterAContinue) {
  const std::vector<InGameWaveData> twoWaves{{{{1, 1, 1, 0, 0}, {1, 1, 2, 2, 0}}}, {{{1, 1, 1, 1, 0}}}};
  auto whole = Play(1, twoWaves, 5000);
  ASSERT_EQ(whole.model->Result, "clear");
  // Nothing draws before it: the voice takes the battle's first draw.
  const std::string first = (*whole.model->Party)[static_cast<size_t>(BattleRandomGenerator(1).NextBounded(3))]->UniqueUnitId();
  EXPECT_EQ(VoiceCalls(*whole.recorder), std::vector<std::string>{"Units.PlayIngameStartVoice(" + first + ")"});

  auto boss = Play(1, {{{{1, 1, 1, 0, 0}}, true}}, 5000);
  ASSERT_EQ(boss.model->Result, "clear");
  EXPECT_TRUE(VoiceCalls(*boss.recorder).empty());

  int offers = 0;
  auto continued = Play(3, {{{{2, 10, 1, 0, 0}}}}, 50, [&](const InGameBattleModel&) { return ++offers == 1; });
  const auto voices = VoiceCalls(*continued.recorder);
  ASSERT_EQ(voices.size(), 2u);
  const auto& calls = continued.recorder->Calls();
  // Each player's revival one after another, then the barriers at once, then the voice.
  auto revived = std::find(calls.begin(), calls.end(), "Hud.Play(Units.ReviveAnimation(pC1))");
  ASSERT_NE(revived, calls.end());
  ASSERT_GE(calls.end() - revived, 4);
  EXPECT_EQ(std::vector<std::string>(revived, revived + 4),
            (std::vector<std::string>{"Hud.Play(Units.ReviveAnimation(pC1))", "Hud.Play(Units.ReviveAnimation(pC2))",
                                      "Hud.Play(Units.ReviveAnimation(pC3))", "Hud.Play(Units.UpdateBarrierDirection(all))"}));
  EXPECT_EQ(std::count(revived, calls.end(), voices[1]), 1);  // after the revival is shown
}

// The data steps of a paid continue: the line, auto mode off, every fallen unit back, and the
// triggers of the party and then of the wave evaluated again (without them a trigger waits for
// the next command).
TEST_F(BattleSequenceSolo, TheContinueLogsTurnsAutoModeOffAndEvaluatesTheTriggersAgain) {
  InGameBattleModel m;
  auto fallen = Player(1, 1000), standing = Player(2, 1000);
  m.Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(InGameCommandInputModel::PlayerUnitList{fallen, standing});
  auto enemy = EnemyBattleDataModel::Create({1, 1, 1, 0, 0}, m.PlayerBattleModelList(), 1, false);
  m.CurrentWaveEnemyBattleModelList = {enemy};
  InGameRandomSingleton::Instance()->SetUp(1);
  auto& rng = *InGameRandomSingleton::Instance();
  fallen->TriggerDataGroup.AddTrigger(rng.UniqueTriggerIdSeed(), SkillOption::Passive(93, 1), fallen,
                                      fallen);  // HP at least half
  enemy->TriggerDataGroup.AddTrigger(rng.UniqueTriggerIdSeed() + 1, SkillOption::Passive(94, 1), enemy,
                                     enemy);  // HP at most half
  fallen->SetCurrentHp(0);
  enemy->SetCurrentHp(enemy->HpLimit() / 4);  // fell below half since the last evaluation
  m.Menu->SetAutoMode(true);
  InGameSoloBattle::ContinueRevival(m);
  EXPECT_TRUE(Logged("Continue Success"));
  EXPECT_FALSE(m.Menu->IsAutoMode().Value());
  EXPECT_EQ(fallen->CurrentHp(), fallen->HpLimit());
  EXPECT_EQ(standing->CurrentHp(), 1000);
  ASSERT_EQ(fallen->StatusDataGroup.StatusDataList.size(), 1u);  // the high-HP trigger's buff
  EXPECT_FALSE(fallen->TriggerDataGroup.TriggerList[0]->IsTriggerEnable);
  ASSERT_EQ(enemy->StatusDataGroup.StatusDataList.size(), 1u);  // the wave's low-HP trigger
  EXPECT_TRUE(standing->StatusDataGroup.StatusDataList.empty());

  // In a battle: the offer after a continue finds auto mode off even though it was on.
  std::vector<bool> autoAtOffer;
  int offers = 0;
  auto run = Play(3, {{{{2, 10, 1, 0, 0}}}}, 50, [&](const InGameBattleModel& b) {
    autoAtOffer.push_back(b.Menu->IsAutoMode().Value());
    b.Menu->SetAutoMode(true);
    return ++offers == 1;
  });
  EXPECT_EQ(autoAtOffer, (std::vector<bool>{false, false}));
}

// After a continue the battle goes on from the last decided turn, not from the wave as it stands:
// only a turn that wiped out its wave leads on (the clear after the last wave, in co-op after the
// win exchange); no decided turn (a continue right after a resume) or a wave left standing goes
// to the next turn, even with the current wave's enemies down.
TEST_F(BattleSequenceSolo, TheContinueGoesOnFromTheLastDecidedTurn) {
  enum class Last { None, Undecided, Standing, Wiped };
  struct Case {
    const char* name;
    Last last;
    int32_t wave;      // the current wave (and the decided turn's) of three
    bool waveDownNow;  // the current wave's enemies are all down as the battle stands
    Progress next;
    bool winWaitInCoop;  // the co-op battle exchanges the win first
    bool logged;         // "Wave<wave> Enemy Annihilation"
  } cases[] = {
      {"no decided turn", Last::None, 2, false, Progress::TurnStartDirection, false, false},
      {"no decided turn, wave down", Last::None, 3, true, Progress::TurnStartDirection, false, false},
      {"last turn not calculated, wave down", Last::Undecided, 3, true, Progress::TurnStartDirection, false, false},
      {"decided turn, wave standing", Last::Standing, 2, false, Progress::TurnStartDirection, false, false},
      {"middle wave wiped out", Last::Wiped, 2, true, Progress::NextWaveInitialize, false, true},
      {"last wave wiped out", Last::Wiped, 3, true, Progress::StageClearDirection, true, true},
  };
  for (InGameMode mode : {InGameMode::Single, InGameMode::Multi}) {
    for (const auto& c : cases) {
      const std::string name = std::string(c.name) + (mode == InGameMode::Multi ? " (co-op)" : " (solo)");
      InGameBattleModel m;
      m.Mode = mode;
      m.Party =
          std::make_shared<InGameCommandInputModel::PlayerUnitList>(InGameCommandInputModel::PlayerUnitList{Player(1, 1000)});
      m.Waves = {{{{1, 1, 1, 0, 0}}}, {{{1, 1, 1, 0, 0}}}, {{{1, 1, 1, 0, 0}}}};
      m.CurrentWave = c.wave;
      auto enemy = EnemyBattleDataModel::Create({1, 1, 1, 0, 0}, m.PlayerBattleModelList(), c.wave, false);
      if (c.waveDownNow) enemy->SetCurrentHp(0);
      m.CurrentWaveEnemyBattleModelList = {enemy};
      if (c.last != Last::None) {
        InGameDecidedTurn turn;
        turn.IsDecided = c.last != Last::Undecided;
        turn.Record = InGameTurnCommandResultData(c.wave, 4);
        turn.Record.IsEnemyAnnihilation = c.last == Last::Wiped;
        m.Turns.push_back(std::move(turn));
      }
      world_->ClearLogs();
      const InGameNextProgress next = InGameSoloBattle::AfterContinueDirection(m);
      EXPECT_EQ(next.Next, c.next) << name;
      EXPECT_EQ(next.WaitInGameWin, c.winWaitInCoop && mode == InGameMode::Multi) << name;
      EXPECT_EQ(Logged("Wave" + std::to_string(c.wave) + " Enemy Annihilation"), c.logged) << name;
    }
  }
}

// A battle saved at each step of a paid continue resumes where the player stood: before paying
// at the offer; paid but not yet revived with the party revived (not asked to pay again); revived
// as it was saved.
TEST_F(BattleSequenceSolo, AResumeAtEachStepOfAContinue) {
  const std::vector<InGameWaveData> waves{{{{2, 10, 1, 0, 0}}}};
  std::optional<InGameSnapshot> atOffer, afterRevival;
  bool continued = false;
  Play(
      3, waves, 50,
      [&](const InGameBattleModel&) {
        if (continued) return false;
        atOffer = InGameSnapshotStore::Current();
        continued = true;
        return true;
      },
      {},
      [&](InGameBattleModel& m) {
        m.Seams.OnCommandCalculated = [&](const InGameOneCommandResultData&) {
          if (continued && !afterRevival) afterRevival = InGameSnapshotStore::Current();
        };
      });
  ASSERT_TRUE(atOffer && afterRevival);
  const int32_t turn = atOffer->ReturnData.TurnCount;
  for (const auto& p : atOffer->ReturnData.PlayerList) ASSERT_EQ(p.Hp, 0);
  for (const auto& p : afterRevival->ReturnData.PlayerList) ASSERT_GT(p.Hp, 0);
  EXPECT_EQ(afterRevival->ReturnData.TurnCount, turn);

  struct Case {
    const char* name;
    InGameSnapshot saved;
    int32_t lastContinueTurn;  // the server's record of the quest's last continue
    bool offeredFirst;
    bool revivedOnResume;
  };
  const Case cases[] = {
      {"at the offer, nothing paid", *atOffer, 0, true, false},
      {"at the offer, a continue of an earlier turn", *atOffer, turn - 1, true, false},
      {"paid, the revival not saved", *atOffer, turn, false, true},
      {"revived and saved", *afterRevival, turn, false, false},
  };
  for (const auto& c : cases) {
    world_->ClearLogs();
    int asked = 0;
    std::vector<int64_t> hpAtFirstCommand;
    auto r = Play(
        9, waves, 50,
        [&](const InGameBattleModel&) {
          ++asked;
          return false;
        },
        c.saved,
        [&](InGameBattleModel& m) {
          m.LastContinueTurn = c.lastContinueTurn;
          // Asked at the first command wait, before any command acts.
          m.Seams.CommandSource = [&hpAtFirstCommand](const InGameBattleModel& b,
                                                      const std::shared_ptr<PlayerBattleDataModel>&) -> CommandPtr {
            if (hpAtFirstCommand.empty())
              for (const auto& u : *b.Party) hpAtFirstCommand.push_back(u->CurrentHp());
            return nullptr;
          };
        });
    ASSERT_GE(r.model->Visited.size(), 3u) << c.name;
    EXPECT_EQ(r.model->Visited[2] == Progress::ContinueWait, c.offeredFirst) << c.name;
    EXPECT_EQ(Logged("Incomplete Continue Message"), c.revivedOnResume) << c.name;
    EXPECT_EQ(asked, 1) << c.name;  // once at once, or once when the party falls again
    if (!c.offeredFirst) {
      ASSERT_EQ(hpAtFirstCommand.size(), 3u) << c.name;
      for (size_t i = 0; i < 3; ++i) EXPECT_GT(hpAtFirstCommand[i], 0) << c.name;
    }
    if (c.revivedOnResume) {
      for (size_t i = 0; i < 3; ++i) EXPECT_EQ(hpAtFirstCommand[i], (*r.model->Party)[i]->HpLimit()) << c.name;
    }
  }
  // A co-op battle is never revived from its own save: the room decides.
  InGameBattleModel coop;
  coop.Mode = InGameMode::Multi;
  coop.Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
      InGameCommandInputModel::PlayerUnitList{Player(1, 50), Player(2, 50), Player(3, 50)});
  coop.Waves = waves;
  coop.LastContinueTurn = turn;
  coop.ApplyReturnData(*atOffer);
  EXPECT_TRUE(InGameTurnDecision::IsAnnihilated(coop.PlayerBattleModelList()));
}

}  // namespace
}  // namespace Ludra
