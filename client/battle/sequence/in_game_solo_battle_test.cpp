#include "client/battle/sequence/in_game_solo_battle.h"

#include <gtest/gtest.h>

#include "client/battle/rules/in_game_random.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"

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
           std::optional<InGameSnapshot> resume = {}) {
    InGameRandomSingleton::Instance()->SetUp(seed);
    Run r{std::make_shared<InGameBattleModel>(), std::make_shared<SeamRecorder>()};
    r.model->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
        InGameCommandInputModel::PlayerUnitList{Player(1, hp), Player(2, hp), Player(3, hp)});
    r.model->Waves = std::move(waves);
    r.model->ContinueAnswer = std::move(cont);
    r.model->ReturnSnapshot = std::move(resume);
    auto* presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
    InGameSoloBattle::Initialize(presenter, InGameSeams::Recording(r.recorder), r.model);
    InGameSoloBattle::Start(presenter);
    EXPECT_TRUE(world_->TickUntil([&] { return !r.model->Result.empty(); }, 5000));
    engine::Object::DestroyImmediate(presenter->gameObject());
    return r;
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
  // Every command of a turn is played through a direction made for it.
  size_t created = 0;
  for (const auto& c : a.recorder->Calls()) created += c.rfind("Direction.Create(", 0) == 0;
  size_t commands = 0;
  for (const auto& t : a.model->Turns) commands += t.Record.OneCommandResultDataList.size();
  EXPECT_EQ(created, commands);
  // The chest of the wave-one enemy that carries one.
  EXPECT_NE(std::find(a.model->Settlement.DropList.begin(), a.model->Settlement.DropList.end(), 2), a.model->Settlement.DropList.end());
  auto b = Play(1, waves, 5000);
  EXPECT_EQ(Orders(*a.model), Orders(*b.model));
}

TEST_F(BattleSequenceSolo, AFallenPartyIsOfferedTheContinue) {
  std::vector<InGameWaveData> waves{{{{2, 10, 1, 0, 0}}}};
  int asked = 0;
  auto giveUp = Play(3, waves, 50, [&](const InGameBattleModel&) { ++asked; return false; });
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
  EXPECT_NE(std::find(again.model->Visited.begin(), again.model->Visited.end(), Progress::ContinueDirection), again.model->Visited.end());
}

// Both closing directions hide the whole HUD first (every part, waited for) and only then show
// their own title; the clear also stops the units' effects before anything else.
TEST_F(BattleSequenceSolo, TheClosingDirectionsHideTheWholeHudBeforeTheirTitle) {
  struct Case {
    std::vector<InGameWaveData> waves;
    int32_t hp;
    const char* title;
  };
  for (const Case& c : {Case{{{{{1, 1, 1, 0, 0}}}}, 5000, "Hud.Play(QuestClearTitle)"},
                        Case{{{{{2, 10, 1, 0, 0}}}}, 50, "Hud.Play(StageFailPanel)"}}) {
    auto run = Play(1, c.waves, c.hp, [](const InGameBattleModel&) { return false; });
    const auto& calls = run.recorder->Calls();
    auto at = [&](const std::string& call) {
      auto it = std::find(calls.rbegin(), calls.rend(), call);
      return it == calls.rend() ? -1 : static_cast<int>(calls.rend() - it) - 1;
    };
    const int title = at(c.title);
    ASSERT_GE(title, 0) << c.title;
    for (const char* part : {"Hud.Play(WaveTurnCounter.FadeOut)", "Hud.Play(BattleLog.FadeOut)", "Hud.Play(BattleMenu.FadeOut)",
                             "Hud.Play(DropItemCounter.FadeOut)", "Hud.Play(Units.FadeOutGauges)"}) {
      EXPECT_GE(at(part), 0) << part << " before " << c.title;
      EXPECT_LT(at(part), title) << part << " before " << c.title;
    }
    if (std::string(c.title) == "Hud.Play(QuestClearTitle)") {
      EXPECT_GT(at("Units.HideAllBarrierEffect"), at("Hud.Play(Units.FadeOutGauges)"));
      EXPECT_LT(at("Units.HideElementChargeEffect"), title);
    }
  }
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
  } cases[] = {{"party down", true, false, Progress::ContinueWait}, {"last wave down", false, true, Progress::StageClearDirection}};
  for (const auto& c : cases) {
    auto s = saved;
    if (c.partyDown)
      for (auto& p : s.ReturnData.PlayerList) p.Hp = 0;
    if (c.enemiesDown)
      for (auto& e : s.ReturnData.EnemyList) e.Hp = 0;
    auto r = Play(1, waves, 5000, [](const InGameBattleModel&) { return false; }, s);
    ASSERT_GE(r.model->Visited.size(), 4u) << c.name;
    auto third = c.partyDown ? r.model->Visited[2] : r.model->Visited[3];
    EXPECT_EQ(third, c.third) << c.name;
    EXPECT_EQ(r.model->Result, c.partyDown ? "fail" : "clear") << c.name;
  }
}

}  // namespace
}  // namespace Ludra
