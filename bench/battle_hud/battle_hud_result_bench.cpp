// The periphery's and the results' frames, each beside its plain counterpart in the same run:
//   - a reward page frame with everything animating at once (three luck cells opening two boxes
//     each, twenty drop cells opening, the three counters running, the bonus texts rising) against
//     the engine's plain UI frame of as many active graphics and running tweens;
//   - the battle log's refresh after 50 turns of a 4-vs-5 battle (nine commands a turn), as
//     "RefreshBattleLog" plays it, against the variable-size list activated with the same rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/hud/in_game_mode.h"
#include "client/battle/hud/periphery/battle_log_panel.h"
#include "client/battle/hud/result/in_game_result_drop_item_group.h"
#include "client/battle/hud/result/in_game_result_presenter.h"
#include "client/battle/hud/result/in_game_reward_result.h"
#include "client/battle/sequence/in_game_questend_models.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/battle/hud/result/treasure_box.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

using namespace engine;
using namespace Ludra;

constexpr int kLuckCells = 3, kDrops = 20, kTurns = 50, kCommandsPerTurn = 9;
// What animates on the page: each box opening, the three counters and the two bonus texts (the
// engine counts only top-level tweens, so the plain frame plays one tween for each of these).
constexpr int kAnimated = kLuckCells * 2 + kDrops + 3 + 2;

Canvas* ResultBenchCanvas() {
  auto* go = GameObject::CreateUI("Canvas");
  auto* canvas = go->AddComponent<Canvas>();
  go->AddComponent<GraphicRaycaster>();
  go->rectTransform()->SetSizeDelta({1334, 750});
  if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  return canvas;
}

RewardInfo ResultBenchReward(int32_t type, int32_t count) {
  RewardInfo r;
  r.ItemType = type;
  r.Count = count;
  return r;
}

// A co-op host's marathon result: three luck winners with two rewards each, twenty drops, money,
// friend and event points to count, the host's and the party's bonus.
std::shared_ptr<QuestEndResultModel> ResultBenchAnswer() {
  PlayerData data;
  data.PlayerInfo.Money = 5000;
  data.PlayerInfo.FriendPoint = 300;
  DataManager::SetPlayerData(data);
  ResponseMultiquestEnd r;
  PlayerInfo before;
  before.Money = 1000;
  before.FriendPoint = 100;
  r.BeforePlayerInfo = before;
  r.GetClearGold = 4000;
  r.GetClearFriendPoint = 200;
  std::vector<MultiLuckRewardMapInfo> luck;
  for (int i = 0; i < kLuckCells; ++i) {
    MultiLuckRewardMapInfo m;
    m.LuckPlayerNo = i + 1;
    LuckUnitInfo u;
    u.UnitId = 101;
    u.Luck = 30;
    m.LuckUnitInfo = u;
    m.LuckRewardList = std::vector<RewardInfo>{ResultBenchReward(4, 10), ResultBenchReward(4, 20)};
    luck.push_back(std::move(m));
  }
  r.MultiLuckRewardMap = std::move(luck);
  std::vector<RewardInfo> drops;
  for (int i = 0; i < kDrops; ++i) drops.push_back(ResultBenchReward(4, 10 + i));
  r.EnemyDropRewardList = std::move(drops);
  r.EventPoint = 1500;
  r.CalcEventPoint = 1500;
  r.EventBasePoint = 1000;
  r.EventHostBonusPoint = 200;
  r.EventPartyBonusPoint = 300;
  r.EventPointPartyBonusRate = 10;
  return std::make_shared<QuestEndResultModel>(std::make_shared<ResponseMultiquestEndModel>(r),
                                               InGameResultStage{31, InGameMode::Multi, true, true, 11});
}

class ResultBenchRunner : public MonoBehaviour {};

// The master rows the luck cells read (the winners' unit), written as the device's master file.
void ResultBenchMaster() {
  MasterDataEnvironment::Reset();
  mdbuild::WriteMasterFile({master_testing::TableOf<MasterUnit>({{{"unit_id", "101"}, {"rarity", "4"}, {"character_id", "11"}}})},
                           MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
}

// The boxes' three bursts, at hand as on the device (where they come from the battle's bundles
// once): without them every box asks the resources folder for each one on disk and logs its absence.
void ResultBenchBursts() {
  for (RarityColor color : {RarityColor::Silver, RarityColor::Gold, RarityColor::Rainbow}) {
    const std::string key = ResourcePathUtility::GetDropItemPrefabName(color, true);
    if (!Templates::Has(key)) Templates::Register(key, [key] { return GameObject::CreateUI(key); });
  }
}

// The reward page made under a result root, every group animating together.
struct RewardPageFrame {
  TestWorld world;
  Canvas* canvas = ResultBenchCanvas();
  ResultBenchRunner* runner = GameObject::Create("Runner")->AddComponent<ResultBenchRunner>();
  GameObject* root = nullptr;
  int graphics = 0, allGraphics = 0;

  RewardPageFrame() {
    ResultBenchMaster();
    ResultBenchBursts();
    InGameResultTemplates::Register();
    Restart();
  }
  void Restart() {
    if (root) Object::Destroy(root);
    world.Tick();
    tween::Tweens::KillAll(false);
    auto* r = InstantiateTemplate(InGameResultTemplates::Root, canvas->transform())->GetComponent<InGameResultPresenter>();
    root = r->gameObject();
    r->Initialize(11, 0);
    auto* page = InstantiateTemplate(InGameResultTemplates::RewardResult, r->View()->InGameResultPerformanceRoot.get())
                     ->GetComponent<InGameRewardResultPresenter>();
    page->Root = r;
    page->Initialize(ResultBenchAnswer(), 0);
    r->performanceBase = page;
    // Shown at once; then the boxes open and the counters run side by side.
    page->luckBonusGroupPresenter->SetShowSequence();
    tween::Tween(page->luckBonusGroupPresenter->sequence).Complete(true);
    runner->StartCoroutine(page->luckBonusGroupPresenter->BehaviourEnumerator());
    runner->StartCoroutine(page->dropItemGroupPresenter->BehaviourEnumerator());
    world.Ticks(2);
    graphics = 0;
    allGraphics = 0;
    for (auto* g : root->GetComponentsInChildren<Graphic>(true)) {
      ++allGraphics;
      if (g->gameObject()->activeInHierarchy()) ++graphics;
    }
  }
};

// The plain frame: as many active images and running tweens on one canvas, the simplest way to
// show what the page shows. The page's inactive graphics (its icon loaders' templates, closed
// cells) are a cost of the page, not of what it shows, so the plain side carries none: the ratio
// counts them against the page.
struct PlainResultFrame {
  TestWorld world;
  Canvas* canvas = ResultBenchCanvas();
  PlainResultFrame(int graphics, int tweens) {
    std::vector<Image*> images;
    for (int i = 0; i < graphics; ++i) {
      auto* go = GameObject::CreateUI("Image" + std::to_string(i), canvas->transform());
      go->rectTransform()->SetSizeDelta({40, 40});
      go->rectTransform()->SetAnchoredPosition(
          {-600.0f + 12.0f * static_cast<float>(i % 100), 40.0f * static_cast<float>(i / 100)});
      images.push_back(go->AddComponent<Image>());
    }
    for (int i = 0; i < tweens && !images.empty(); ++i)
      tween::Fade(images[static_cast<size_t>(i) % images.size()], 0.2f, 0.4f)
          .SetEase(tween::Ease::Linear)
          .SetLoops(-1, tween::LoopType::Yoyo);
    world.Ticks(2);
  }
};

void BM_ResultRewardPageFrame(benchmark::State& state) {
  RewardPageFrame f;
  int frame = 0;
  int tweens = 0;
  // Every iteration is one timed frame: the page is made again, untimed, before every fortieth
  // frame, not in place of it.
  for (auto _ : state) {
    // The boxes and counters have played out after a second: the page is made again.
    if (++frame % 40 == 0) {
      state.PauseTiming();
      f.Restart();
      state.ResumeTiming();
    }
    if (frame % 40 == 1) tweens = tween::Tweens::PlayingCount();
    f.world.Tick(1.0 / 60);
  }
  state.counters["graphics"] = f.graphics;
  // Inactive ones too: the event system's raycast walk visits every graphic of the canvas.
  state.counters["all_graphics"] = f.allGraphics;
  state.counters["top_level_tweens"] = tweens;
}
BENCHMARK(BM_ResultRewardPageFrame)->Unit(benchmark::kMicrosecond);

void BM_ResultPlainFrame(benchmark::State& state) {
  int graphics = 0, allGraphics = 0;
  {
    RewardPageFrame f;
    graphics = f.graphics;
    allGraphics = f.allGraphics;
  }
  const int tweens = kAnimated;
  PlainResultFrame p(graphics, tweens);
  for (auto _ : state) p.world.Tick(1.0 / 60);
  state.counters["graphics"] = graphics;
  state.counters["all_graphics"] = allGraphics;
  state.counters["tweens"] = tweens;
}
BENCHMARK(BM_ResultPlainFrame)->Unit(benchmark::kMicrosecond);

// The battle log of a battle 50 turns long.
struct BattleLogAfterFiftyTurns {
  TestWorld world;
  InGameBattleModel battle;
  std::shared_ptr<InGameHudSequenceTable> table = std::make_shared<InGameHudSequenceTable>();
  BattleLogPresenter* log = nullptr;
  ResultBenchRunner* runner = nullptr;

  BattleLogAfterFiftyTurns() {
    auto* canvas = ResultBenchCanvas();
    runner = GameObject::Create("Runner")->AddComponent<ResultBenchRunner>();
    battle.Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>();
    BattleHudRoots roots;
    roots.BattleLogRoot = canvas->transform();
    log = CreateBattleHudPresenters(roots, battle, table.get()).BattleLog;
    for (int t = 1; t <= kTurns; ++t) {
      InGameDecidedTurn decided;
      decided.IsDecided = true;
      decided.Record = InGameTurnCommandResultData(t <= kTurns / 2 ? 1 : 2, t);
      decided.Record.OneCommandResultDataList.resize(kCommandsPerTurn);
      battle.Turns.push_back(std::move(decided));
    }
    world.Tick();
    log->ShowImmediate();
    world.Tick();
  }
};

void BM_BattleLogRefreshAfterFiftyTurns(benchmark::State& state) {
  BattleLogAfterFiftyTurns b;
  for (auto _ : state) {
    engine::Coroutine refresh = b.runner->StartCoroutine(b.table->PlayEnumerator("RefreshBattleLog"));
    b.world.Tick(1.0 / 60);
  }
  state.counters["rows"] = static_cast<double>(b.log->ScrollView()->Rows().size());
}
BENCHMARK(BM_BattleLogRefreshAfterFiftyTurns)->Unit(benchmark::kMicrosecond);

void BM_VariableSizeListActivatedWithTheSameRows(benchmark::State& state) {
  BattleLogAfterFiftyTurns b;
  b.runner->StartCoroutine(b.table->PlayEnumerator("RefreshBattleLog"));
  b.world.Tick(1.0 / 60);
  const std::vector<BattleLogCellData> rows = b.log->ScrollView()->Rows();
  for (auto _ : state) {
    b.log->ScrollView()->Activate(std::make_shared<std::vector<BattleLogCellData>>(rows), 0, true, true);
    b.world.Tick(1.0 / 60);
  }
  state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_VariableSizeListActivatedWithTheSameRows)->Unit(benchmark::kMicrosecond);

}  // namespace
