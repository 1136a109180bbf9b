// The periphery's and the results' frames, each beside its plain counterpart in the same run:
//   - a reward page frame with everything animating at once (three luck cells opening two boxes
//     each, twenty drop cells opening, the three counters running, the bonus texts rising) against
//     the engine's plain UI frame of as many active graphics and running tweens. The rewards are
//     the demo content's growth and skill materials, whose master rows put them in wooden, silver
//     and golden boxes as a quest's drops are, read through the same box source the game fills at
//     start-up: each golden box glows (three looping tweens) and every box bursts as it opens (the
//     content's burst templates, an effect controller over a particle system, two seconds each).
//     The plain frame plays one tween for each animated thing and each glow's three, and bursts the
//     same templates as often, so the ratio is what the page's own tree and sequences cost over
//     drawing and animating the same things directly;
//   - the battle log's refresh after 50 turns of a 4-vs-5 battle (nine commands a turn), as
//     "RefreshBattleLog" plays it, against the same rows made in one plain pass over the turns and
//     the list activated with them and scrolled to the end.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/input/in_game_mode.h"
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
#include "client/battle/treasure/treasure_box.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/common/items/item_info_utility.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/template_document.h"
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

RewardInfo ResultBenchReward(int32_t type, int32_t id, int32_t count) {
  RewardInfo r;
  r.ItemType = type;
  r.ItemId = id;
  r.Count = count;
  return r;
}

// The demo content's small, middle and large growth (type 10) and skill (type 13) materials, in
// wooden, silver and golden boxes.
constexpr int32_t kGrowthMaterial = 10, kSkillMaterial = 13;
RewardInfo ResultBenchMaterial(int i, int32_t count) {
  return ResultBenchReward(i % 2 == 0 ? kGrowthMaterial : kSkillMaterial, (i % 2 == 0 ? 301 : 501) + (i / 2) % 3, count);
}
// How many of the page's boxes are golden (those glow): materials 303 and 503.
int ResultBenchGoldenBoxes() {
  int golden = 0;
  for (int i = 0; i < kLuckCells; ++i) golden += (i == 2) ? 2 : 0;
  for (int i = 0; i < kDrops; ++i) golden += ((i / 2) % 3 == 2) ? 1 : 0;
  return golden;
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
    // Winner i wins the small, middle or large one of both kinds.
    m.LuckRewardList =
        std::vector<RewardInfo>{ResultBenchReward(kGrowthMaterial, 301 + i, 10), ResultBenchReward(kSkillMaterial, 501 + i, 20)};
    luck.push_back(std::move(m));
  }
  r.MultiLuckRewardMap = std::move(luck);
  std::vector<RewardInfo> drops;
  for (int i = 0; i < kDrops; ++i) drops.push_back(ResultBenchMaterial(i, 1 + i % 3));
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

// The master rows the luck cells read (the winners' unit) and the materials' boxes as the demo
// content has them, written as the device's master file.
void ResultBenchMaster() {
  using master_testing::TableOf;
  MasterDataEnvironment::Reset();
  mdbuild::WriteMasterFile(
      {TableOf<MasterUnit>({{{"unit_id", "101"}, {"rarity", "4"}, {"character_id", "11"}}}),
       TableOf<MasterUnitUpgradeMaterial>({{{"unit_upgrade_material_id", "301"}, {"size", "1"}, {"treasure_box", "1"}},
                                           {{"unit_upgrade_material_id", "302"}, {"size", "2"}, {"treasure_box", "2"}},
                                           {{"unit_upgrade_material_id", "303"}, {"size", "3"}, {"treasure_box", "3"}}}),
       TableOf<MasterUnitSkillUpgradeMaterial>(
           {{{"unit_skill_upgrade_material_id", "501"}, {"size", "1"}, {"treasure_box", "1"}},
            {{"unit_skill_upgrade_material_id", "502"}, {"size", "2"}, {"treasure_box", "2"}},
            {{"unit_skill_upgrade_material_id", "503"}, {"size", "3"}, {"treasure_box", "3"}}})},
      MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  // As the game's start-up fills it: a reward's box is the one its item's master row names.
  RewardInfoModel::TreasureBoxSource() = ItemInfoUtility::GetTreasureBoxType;
}

// The boxes' three bursts, at hand as on the device (where they come from the battle's bundles
// once), each built from the demo content's template: without them every box asks the resources
// folder for each one on disk and logs its absence.
std::string ResultBenchBurstDocument(const std::string& key) {
  std::ifstream in(std::string(LUDRA_DEMO_CONTENT) + "/battle/" + key + "/" + key + ".template");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
void ResultBenchBursts() {
  RegisterCharacter3dEffectTypes();
  for (RarityColor color : {RarityColor::Silver, RarityColor::Gold, RarityColor::Rainbow}) {
    const std::string key = ResourcePathUtility::GetDropItemPrefabName(color, true);
    if (Templates::Has(key)) continue;
    std::string error;
    auto doc = TemplateDocument::Parse(ResultBenchBurstDocument(key), nullptr, &error);
    if (!doc) throw std::runtime_error("burst template " + key + ": " + error);
    Templates::Register(key, [doc] { return doc->Build(); });
  }
}

// The bursts alive in the scene (an effect controller each).
int ResultBenchLiveBursts() { return static_cast<int>(FindObjectsOfType<EffectController>().size()); }

// The reward page made under a result root, every group animating together; it is made again
// every `kPageFrames` frames, when its boxes and counters have played out (the luck cells open
// their boxes one after another, the last a good half second after the drops).
constexpr int kPageFrames = 72;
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
  // Frame k of a page's life (0 = the frame after it is made) -> the bursts that frame starts.
  std::vector<int> BurstSchedule() {
    std::vector<int> started(kPageFrames, 0);
    for (int k = 0; k < kPageFrames; ++k) {
      const int before = ResultBenchLiveBursts();
      world.Tick(1.0 / 60);
      started[static_cast<size_t>(k)] = ResultBenchLiveBursts() - before;
    }
    return started;
  }
};

// The plain frame: as many active images on one canvas, one plain tween for each thing that
// animates on the page, the glows' scale, fade and stepped turn on as many images, and the same
// burst templates instantiated on the page's schedule, each destroyed after the page's two
// seconds: the simplest way to show what the page shows. The page's inactive graphics (its icon
// loaders' templates, closed cells) are a cost of the page, not of what it shows, so the plain
// side carries none: the ratio counts them against the page.
struct PlainResultFrame {
  TestWorld world;
  Canvas* canvas = ResultBenchCanvas();
  std::vector<int> schedule;
  std::vector<std::string> burstKeys;
  int frame = 0;
  PlainResultFrame(int graphics, int tweens, int glows, std::vector<int> bursts) : schedule(std::move(bursts)) {
    ResultBenchBursts();
    for (RarityColor color : {RarityColor::Silver, RarityColor::Gold, RarityColor::Rainbow})
      burstKeys.push_back(ResourcePathUtility::GetDropItemPrefabName(color, true));
    std::vector<Image*> images;
    for (int i = 0; i < graphics; ++i) {
      auto* go = GameObject::CreateUI("Image" + std::to_string(i), canvas->transform());
      go->rectTransform()->SetSizeDelta({40, 40});
      go->rectTransform()->SetAnchoredPosition(
          {-600.0f + 12.0f * static_cast<float>(i % 100), 40.0f * static_cast<float>(i / 100)});
      images.push_back(go->AddComponent<Image>());
    }
    if (images.empty()) return;
    for (int i = 0; i < tweens; ++i)
      tween::Fade(images[static_cast<size_t>(i) % images.size()], 0.2f, 0.4f)
          .SetEase(tween::Ease::Linear)
          .SetLoops(-1, tween::LoopType::Yoyo);
    for (int i = 0; i < glows; ++i) {
      Image* glow = images[static_cast<size_t>(i) % images.size()];
      tween::Scale(glow->transform(), Vector3{0.9f, 0.9f, 1.0f}, 1.0f).SetLoops(-1, tween::LoopType::Yoyo);
      tween::Fade(glow, 0.8f, 1.0f).SetLoops(-1, tween::LoopType::Yoyo);
      Ref<Transform> turned(glow->transform());
      tween::Tweens::NewSequence()
          .AppendInterval(0.1f)
          .AppendCallback([turned] {
            if (!turned) return;
            Vector3 e = turned->localEulerAngles();
            turned->SetLocalEulerAngles({e.x, e.y, e.z - 1.0f});
          })
          .SetLoops(-1);
    }
    world.Ticks(2);
  }
  void Tick() {
    const int started = schedule[static_cast<size_t>(frame++ % kPageFrames)];
    for (int i = 0; i < started; ++i) {
      GameObject* burst = InstantiateTemplate(burstKeys[static_cast<size_t>(i) % burstKeys.size()], nullptr);
      Object::Destroy(burst, TreasureBoxPresenter::BurstDestroySeconds);
    }
    world.Tick(1.0 / 60);
  }
};

void BM_ResultRewardPageFrame(benchmark::State& state) {
  RewardPageFrame f;
  int frame = 0;
  int tweens = 0;
  // Every iteration is one timed frame: the page is made again, untimed, before every
  // `kPageFrames`th frame, not in place of it.
  for (auto _ : state) {
    if (++frame % kPageFrames == 0) {
      state.PauseTiming();
      f.Restart();
      state.ResumeTiming();
    }
    if (frame % kPageFrames == 1) tweens = tween::Tweens::PlayingCount();
    f.world.Tick(1.0 / 60);
  }
  state.counters["graphics"] = f.graphics;
  // Inactive ones too: the event system's raycast walk visits every graphic of the canvas.
  state.counters["all_graphics"] = f.allGraphics;
  state.counters["top_level_tweens"] = tweens;
  state.counters["live_bursts"] = ResultBenchLiveBursts();
}
BENCHMARK(BM_ResultRewardPageFrame)->Unit(benchmark::kMicrosecond);

void BM_ResultPlainFrame(benchmark::State& state) {
  int graphics = 0, allGraphics = 0, bursts = 0;
  std::vector<int> schedule;
  {
    RewardPageFrame f;
    graphics = f.graphics;
    allGraphics = f.allGraphics;
    f.Restart();
    schedule = f.BurstSchedule();
  }
  for (int n : schedule) bursts += n;
  const int boxes = kLuckCells * 2 + kDrops;
  // Every box bursts once a page, on the frames the page's boxes do.
  static std::string error;
  if (bursts != boxes) {
    error = "the page burst " + std::to_string(bursts) + " of its " + std::to_string(boxes) + " boxes";
    return state.SkipWithError(error.c_str());
  }
  const int glows = ResultBenchGoldenBoxes();
  PlainResultFrame p(graphics, kAnimated, glows, schedule);
  for (auto _ : state) p.Tick();
  state.counters["graphics"] = graphics;
  state.counters["all_graphics"] = allGraphics;
  state.counters["tweens"] = kAnimated + 3 * glows;
  state.counters["bursts_per_page"] = bursts;
  state.counters["live_bursts"] = ResultBenchLiveBursts();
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

// The log's rows made the plain way: one list, one pass over the decided turns (a wave header
// when the wave rises, the turn header, each command's rows and a blank line, the wipe-out and
// continue notices), each command's rows from the log's own per-command rows.
std::vector<BattleLogCellData> PlainBattleLogRows(const InGameBattleModel& battle) {
  std::vector<BattleLogCellData> rows;
  int32_t wave = 0;
  const InGameTurnCommandResultData* previous = nullptr;
  for (const auto& decided : battle.Turns) {
    const InGameTurnCommandResultData& turn = decided.Record;
    if (previous && previous->IsPlayerAnnihilation) rows.push_back(BattleLogCellData::CreateContinueCellData());
    if (turn.Wave > wave) rows.push_back(BattleLogCellData::CreateWaveCellData(wave = turn.Wave));
    rows.push_back(BattleLogCellData::CreateTurnCellData(turn.Turn));
    for (const auto& command : turn.OneCommandResultDataList) {
      if (command)
        if (auto own = BattleLogCellData::CreateCellDataList(*command)) rows.insert(rows.end(), own->begin(), own->end());
      rows.push_back(BattleLogCellData::CreateBlankCellData());
    }
    if (turn.IsPlayerAnnihilation) rows.push_back(BattleLogCellData::CreatePlayerAnnihilationCellData());
    previous = &turn;
  }
  return rows;
}

// The same work as the refresh, the simplest way: the rows made from the turns, the list
// activated with them and scrolled to the last row, in a frame; the rows checked equal to the
// refresh's before timing. The ratio is the cost of the log's own row building and the sequence
// table's call over this.
void BM_BattleLogPlainRowsAndList(benchmark::State& state) {
  BattleLogAfterFiftyTurns b;
  b.runner->StartCoroutine(b.table->PlayEnumerator("RefreshBattleLog"));
  b.world.Tick(1.0 / 60);
  if (PlainBattleLogRows(b.battle) != b.log->ScrollView()->Rows())
    return state.SkipWithError("the plain rows differ from the log's");
  size_t rows = 0;
  for (auto _ : state) {
    auto data = std::make_shared<std::vector<BattleLogCellData>>(PlainBattleLogRows(b.battle));
    rows = data->size();
    b.log->ScrollView()->Activate(data, 0, true, true);
    if (rows > 0) b.log->ScrollView()->SetScrollPositionByIndex(static_cast<int32_t>(rows) - 1, true);
    b.world.Tick(1.0 / 60);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BattleLogPlainRowsAndList)->Unit(benchmark::kMicrosecond);

}  // namespace
