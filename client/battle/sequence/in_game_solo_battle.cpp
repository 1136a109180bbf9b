#include "client/battle/sequence/in_game_solo_battle.h"

#include <algorithm>

#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/battle_constants.h"
#include "client/battle/rules/battle_info.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/sequence/in_game_presentation_writes.h"
#include "client/battle/sequence/in_game_command_wait.h"
#include "client/battle/sequence/in_game_questend_models.h"
#include "client/battle/sequence/in_game_result_direction.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/battle/sequence/in_game_stage_initialize.h"
#include "client/characters3d/character/character3d_utility.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/run_reset_value.h"
#include "engine/timeline/timeline_asset.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/protocol/clients/tutorial_api_client.h"
#include "engine/time.h"
#include "client/core/app/coroutine_sequence.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "engine/log.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/string_format.h"
#include "client/net/api/api_services.h"

namespace Ludra {

UnitList InGameBattleModel::PlayerBattleModelList() const {
  UnitList out;
  for (const auto& u : *Party) out.push_back(u);
  return out;
}

std::vector<std::string> InGameBattleModel::DeadPlayerUniqueUnitIdList() const {
  std::vector<std::string> ids;
  for (const auto& u : *Party)
    if (u->IsDead()) ids.push_back(u->UniqueUnitId());
  return ids;
}

std::vector<std::string> InGameBattleModel::KnockedOutPlayerUniqueUnitIdList() const {
  std::vector<std::string> ids;
  for (const auto& u : *Party)
    if (u->IsDeadOrKnockedOut()) ids.push_back(u->UniqueUnitId());
  return ids;
}

UnitPtr InGameBattleModel::UnknownTargetEnemy() const {
  for (const auto& e : CurrentWaveEnemyBattleModelList)
    if (!e->IsDead()) return e;
  return nullptr;
}

InGameDecidedTurn* InGameBattleModel::CurrentTurnCommandResultData() {
  for (auto& t : Turns)
    if (t.IsDecided && t.Record.Turn == CurrentTurn) return &t;
  return nullptr;
}

void InGameBattleModel::AddTotalDamage(int32_t side, int64_t damage) {
  if (side == static_cast<int32_t>(UnitSide::Player)) playerSideTotalDamage_ += damage;
}

namespace {
// A number the server left out (read as -1) counts as 0.
int32_t InGameSoloBattleGiven(int32_t v) { return v < 0 ? 0 : v; }
}  // namespace

InGameCommandInputModel::PlayerUnitList InGameBattleModel::CreateSoloParty(const std::vector<PartySlotInfo>& slots,
                                                                           const std::string& playerCode) {
  InGameCommandInputModel::PlayerUnitList party;
  const auto& data = DataManager::PlayerData();
  for (size_t i = 0; i < slots.size(); ++i) {
    const auto& slot = slots[i];
    if (slot.UnitId <= 0) continue;  // an empty slot
    std::shared_ptr<UnitModel> unit;
    if (data)
      for (const auto& info : data->UnitList)
        if (info.UnitId == slot.UnitId) {
          unit = std::make_shared<UnitModel>(info);
          break;
        }
    if (!unit) {
      engine::Debug::LogError("CreateSoloParty: the party's unit " + std::to_string(slot.UnitId) + " is not the player's");
      continue;
    }
    std::shared_ptr<EquipmentInfoModel> equipment;
    if (data && !slot.PlayerEquipmentId.value_or("").empty())
      for (const auto& e : data->EquipmentList)
        if (e.PlayerEquipmentId == slot.PlayerEquipmentId) {
          equipment = std::make_shared<EquipmentInfoModel>(e);
          break;
        }
    int32_t friendlyLevel = 0;
    if (data)
      for (const auto& c : data->CharacterList)
        if (c.CharacterId == unit->CharacterId) {
          friendlyLevel = InGameSoloBattleGiven(c.FriendlyLevel);
          break;
        }
    std::vector<int32_t> achievements;
    if (i == 0 && data)
      for (const auto& a : data->AchievementList) achievements.push_back(a.AchievementId);
    party.push_back(PlayerBattleDataModel::Create(true, true, i == 0, playerCode, unit, equipment, friendlyLevel, 0,
                                                  std::move(achievements)));
  }
  return party;
}

InGameCommandInputModel::PlayerUnitList InGameBattleModel::CreateTutorialParty(const std::vector<TutorialUnitInfo>& units,
                                                                               const std::string& playerCode) {
  InGameCommandInputModel::PlayerUnitList party;
  for (const auto& t : units) {
    auto unit = std::make_shared<UnitModel>(BattleCommandCalculator::ConvertToUnitInfo(t));
    const bool first = party.empty();
    auto model = PlayerBattleDataModel::Create(true, true, first, playerCode, unit, nullptr, 1, 0, {});
    if (first) {
      model->UpSp(InGameSoloBattleGiven(t.Sp));
      model->UpMp(InGameSoloBattleGiven(t.Mp));
    }
    party.push_back(std::move(model));
  }
  return party;
}

UnitPtr InGameBattleModel::DrawIngameStartVoiceUnit() const {
  UnitList standing;
  for (const auto& u : *Party)
    if (!u->IsDeadOrKnockedOut()) standing.push_back(u);
  return InGameRandomSingleton::Instance()->RandomElementAt(standing).value_or(nullptr);
}

void InGameBattleModel::ReviveForContinue() {
  for (const auto& u : *Party) u->Revive();
  BattleCommandCalculator::CalcTriggerStatus(PlayerBattleModelList(), nullptr, nullptr, nullptr);
  BattleCommandCalculator::CalcTriggerStatus(CurrentWaveEnemyBattleModelList, nullptr, nullptr, nullptr);
}

InGameBattleStanding InGameBattleModel::Standing() const {
  InGameBattleStanding s;
  s.Mode = Mode;
  s.Wave = CurrentWave;
  s.QuestMaxWave = static_cast<int32_t>(Waves.size());
  s.IsBossWave = Waves[CurrentWave - 1].IsBoss;
  s.CurrentTurn = CurrentTurn;
  s.WorldRaidFinalTurnCount = WorldRaidFinalTurnCount;
  s.IsPlayerAnnihilation = InGameTurnDecision::IsAnnihilated(PlayerBattleModelList());
  s.IsEnemyAnnihilation = IsCurrentWaveEnemyAnnihilation();
  s.IsFirstTurnAfterResume = IsFirstReturnInGameTurn;
  return s;
}

InGameBattleStanding InGameBattleModel::DecidedTurnStanding() const {
  InGameBattleStanding s = Standing();
  if (PrevTurnWave == CurrentWave || PrevTurnWave < 1 || PrevTurnWave > static_cast<int32_t>(Waves.size())) return s;
  s.Wave = PrevTurnWave;
  s.IsBossWave = Waves[PrevTurnWave - 1].IsBoss;
  s.IsEnemyAnnihilation = true;
  return s;
}

bool InGameBattleModel::IsCurrentWaveEnemyAnnihilation() const {
  return InGameTurnDecision::IsAnnihilated(CurrentWaveEnemyBattleModelList);
}

const InGameTurnCommandResultData* InGameBattleModel::PrevTurnCommandResultData() const {
  if (Turns.empty() || !Turns.back().IsDecided) return nullptr;
  return &Turns.back().Record;
}

void InGameBattleModel::SetNextTurn() {
  ++CurrentTurn;
  ++TurnCountFromWaveStart;
  PrevTurnWave = CurrentWave;
}

void InGameBattleModel::SetNextWave() {
  if (IsLastWave()) {
    engine::Debug::LogError("SetNextWave: wave " + std::to_string(CurrentWave) + " is the last wave");
    return;
  }
  PrevTurnWave = CurrentWave;
  ++CurrentWave;
  MakeWaveEnemies();
  // The new wave's trigger passives, as the first wave's were at the battle's start.
  BattleCommandCalculator::AddEnemyPassiveTrigger(PlayerBattleModelList(), CurrentWaveEnemyBattleModelList);
  BattleCommandCalculator::CalcTriggerStatus(CurrentWaveEnemyBattleModelList, nullptr, nullptr, nullptr);
  SetOrderId();
}

void InGameBattleModel::SetOrderId() {
  int32_t id = 0;
  for (const auto& u : *Party) u->SetOrderId(id++);
  // Enemies from 4 whatever the party's size.
  id = BattleLimitConstants::SortiePlayerCharacterPartialMaxNum;
  for (const auto& e : CurrentWaveEnemyBattleModelList) e->SetOrderId(id++);
}

void InGameBattleModel::MakeWaveEnemies() {
  CurrentWaveEnemyBattleModelList.clear();
  auto players = PlayerBattleModelList();
  for (const auto& info : Waves[CurrentWave - 1].Enemies)
    CurrentWaveEnemyBattleModelList.push_back(
        EnemyBattleDataModel::Create(info, players, CurrentWave, Mode == InGameMode::WorldRaid));
  TurnCountFromWaveStart = 1;
}

void InGameBattleModel::ApplyWorldRaidBossDamage() {
  if (Mode != InGameMode::WorldRaid) return;
  for (const auto& e : CurrentWaveEnemyBattleModelList) e->OverrideCurrentHp(e->HpLimit() - DamagedBossHP);
}

InGameSnapshot InGameBattleModel::CreateSnapshot() const {
  InGameSnapshot out;
  auto& r = out.ReturnData;
  for (const auto& u : *Party) r.PlayerList.push_back(InGameUnitSnapshot::Create(*u));
  for (const auto& e : CurrentWaveEnemyBattleModelList)
    if (const auto* enemy = e->CastToEnemy()) r.EnemyList.push_back(InGameUnitSnapshot::Create(*enemy));
  r.Mode = static_cast<int32_t>(Mode);
  r.RoomId = RoomId;
  r.RoomHash = RoomHash;
  r.WsUri = WsUri;
  r.TurnCount = CurrentTurn;
  r.WaveCount = CurrentWave;
  r.TurnCountFromWaveStart = TurnCountFromWaveStart;
  r.DropList = Settlement.DropList;
  for (const auto& st : Settlement.StealSuccessDataList)
    r.StealSuccessDataList.push_back({st.PositionId, st.Wave, st.TreasureBox, st.IsHit, st.AlreadyStealed});
  r.ResultDiffCheckVersion = ResultDiffCheckVersion;
  r.StartLogicVersion = StartLogicVersion;
  auto& random = *InGameRandomSingleton::Instance();
  r.StatusIdSeed = random.UniqueTriggerIdSeed();
  auto& p = out.PersonalData;
  for (const auto& [id, j] : Settlement.JudgeData.Units) {
    InGameSnapshotUnitJudge saved;
    saved.UniqueId = id;
    saved.UnitOwner = j.Owner;
    saved.UnitId = j.UnitId;
    saved.HealCount = j.HealCount;
    saved.OverdriveCount = j.OverdriveCount;
    saved.GivenDamage = j.GivenDamage;
    for (const auto& [skill, count] : j.SkillCounts) saved.SkillCountList.push_back({skill, count});
    p.JudgeData.UnitJudgeList.push_back(std::move(saved));
  }
  p.ShouldReturn = true;
  p.IsHost = IsHost;
  // The start's story skip, which the quest end reads back from this save.
  p.IsAdvSkip = IsAdvSkip;
  p.SingleBattleRandomSeed = random.CurrentSeed();
  return out;
}

void InGameBattleModel::UpdateRuturnSaveData() const {
  if (IsTutorial) return;
  StoreSnapshot(CreateSnapshot());
}

void InGameBattleModel::StoreSnapshot(const InGameSnapshot& snapshot) const {
  if (Seams.WriteSnapshot) {
    Seams.WriteSnapshot(snapshot);
    return;
  }
  InGameSnapshotStore::Write(snapshot);
}

void InGameBattleModel::ApplyReturnData(const InGameSnapshot& snapshot) {
  if (Waves.empty()) return;  // a stage without waves is refused before it starts
  IsFirstReturnInGameTurn = true;
  IsReturned = true;
  const auto& r = snapshot.ReturnData;
  if (!r.RoomHash.empty()) {
    RoomId = r.RoomId;
    RoomHash = r.RoomHash;
    WsUri = r.WsUri;
  }
  // A wave outside the stage cannot be fought again; the stage's own bounds hold.
  CurrentWave = std::clamp<int32_t>(r.WaveCount, 1, static_cast<int32_t>(Waves.size()));
  PrevTurnWave = CurrentWave;
  CurrentTurn = std::max<int32_t>(r.TurnCount, 1);
  Settlement.DropList = r.DropList;
  Settlement.StealSuccessDataList.clear();
  for (const auto& st : r.StealSuccessDataList) {
    InGameStealData d;
    d.Wave = st.Wave;
    d.PositionId = st.PositionId;
    d.TreasureBox = st.TreasureBox;
    d.IsHit = st.IsHit;
    d.AlreadyStealed = st.AlreadyStealed;
    Settlement.StealSuccessDataList.push_back(d);
  }
  auto& random = *InGameRandomSingleton::Instance();
  random.SetStatusIdSeed(r.StatusIdSeed);
  if (Mode == InGameMode::Multi) StartLogicVersion = r.StartLogicVersion;
  for (const auto& u : *Party)
    for (const auto& saved : r.PlayerList)
      if (saved.UniqueId == u->UniqueUnitId()) {
        InGameUnitSnapshot::Apply(*u, saved);
        break;
      }
  MakeWaveEnemies();
  TurnCountFromWaveStart = std::max<int32_t>(r.TurnCountFromWaveStart, 1);
  for (const auto& e : CurrentWaveEnemyBattleModelList)
    for (const auto& saved : r.EnemyList)
      if (auto* enemy = e->CastToEnemy(); enemy && saved.UniqueId == e->UniqueUnitId()) {
        InGameUnitSnapshot::Apply(*enemy, saved);
        break;
      }
  auto players = PlayerBattleModelList();
  for (const auto& u : players)
    for (const auto& saved : r.PlayerList)
      if (saved.UniqueId == u->UniqueUnitId()) {
        InGameUnitSnapshot::ApplyReturnTriggerData(*u, saved.TriggerGroup, players, CurrentWaveEnemyBattleModelList);
        break;
      }
  for (const auto& e : CurrentWaveEnemyBattleModelList)
    for (const auto& saved : r.EnemyList)
      if (saved.UniqueId == e->UniqueUnitId()) {
        InGameUnitSnapshot::ApplyReturnTriggerData(*e, saved.TriggerGroup, players, CurrentWaveEnemyBattleModelList);
        break;
      }
  BattleCommandCalculator::CalcTriggerStatus(players, nullptr, nullptr, nullptr);
  BattleCommandCalculator::CalcTriggerStatus(CurrentWaveEnemyBattleModelList, nullptr, nullptr, nullptr);
  SetOrderId();
  Settlement.JudgeData.Units.clear();
  for (const auto& j : snapshot.PersonalData.JudgeData.UnitJudgeList) {
    auto& d = Settlement.JudgeData.Units[j.UniqueId];
    d.UnitId = j.UnitId;
    d.Owner = j.UnitOwner;
    d.GivenDamage = j.GivenDamage;
    d.HealCount = j.HealCount;
    d.OverdriveCount = j.OverdriveCount;
    for (const auto& c : j.SkillCountList) d.SkillCounts[c.SkillId] = c.Count;
  }
  // The resume record keeps no total: the party's restored counters hold the damage dealt so far.
  playerSideTotalDamage_ = 0;
  for (const auto& p : *Party)
    if (auto it = Settlement.JudgeData.Units.find(p->UniqueUnitId()); it != Settlement.JudgeData.Units.end())
      playerSideTotalDamage_ += it->second.GivenDamage;
  if (Mode == InGameMode::Single || Mode == InGameMode::MultiFallback) random.SetUp(snapshot.PersonalData.SingleBattleRandomSeed);
  // The continue of this turn was paid for but the battle stopped before the revival was saved:
  // offering it again would make the player pay twice.
  if (Mode != InGameMode::Multi && InGameTurnDecision::IsAnnihilated(players) && LastContinueTurn == CurrentTurn) {
    engine::Debug::Log("Incomplete Continue Message");
    ReviveForContinue();
  }
}

InGameNextScreenInput InGameBattleModel::NextScreenInput() const {
  InGameNextScreenInput in;
  in.IsReturned = IsReturned;
  in.IsMultiMode = Mode == InGameMode::Multi || Mode == InGameMode::MultiFallback;
  in.IsHost = IsHost;
  in.QuestType = QuestType;
  return in;
}

BattleInfo InGameBattleModel::CreateBattleInfo() const {
  // The party first, in its order, with its last parameters (as written at the quest's end, else
  // as the units stand now); then any other counted unit.
  InGameJudgeData judge;
  auto fill = [&](const std::string& id, const InGameJudgeUnitData& j) {
    auto& u = judge.GetDataAndRegister(id, j.UnitId, j.Owner);
    u.HealCount = j.HealCount;
    u.OverdriveCount = j.OverdriveCount;
    u.GivenDamage = j.GivenDamage;
    u.SkillCountList.clear();
    for (const auto& [skill, count] : j.SkillCounts) u.SkillCountList.push_back({skill, count});
  };
  for (const auto& p : *Party) {
    auto it = Settlement.JudgeData.Units.find(p->UniqueUnitId());
    InGameJudgeUnitData j = it != Settlement.JudgeData.Units.end()
                                ? it->second
                                : InGameJudgeUnitData{p->UnitId(), p->IsMyCollectUnit ? 1 : 2, 0, {}, 0, 0};
    fill(p->UniqueUnitId(), j);
    if (!LastParameter) {
      judge.SetLastUnitParam(p->UniqueUnitId(), j.UnitId, j.Owner, p->HpLimit(), p->CurrentHp());
      continue;
    }
    for (const auto& last : LastParameter->UnitJudgeList)
      if (last.UniqueId == p->UniqueUnitId())
        judge.SetLastUnitParam(p->UniqueUnitId(), j.UnitId, j.Owner, last.CurrentHpLimit, last.LastHp);
  }
  for (const auto& [id, j] : Settlement.JudgeData.Units) fill(id, j);
  judge.SetQuestEndTurn(LastParameter ? LastParameter->QuestEndTurn : std::max<int32_t>(CurrentTurn - 1, 1));
  std::vector<std::pair<int32_t, WaveInfo>> waves;
  for (size_t i = 0; i < Waves.size(); ++i) {
    WaveInfo w;
    w.Wave = static_cast<int32_t>(i + 1);
    std::vector<EnemyInfo> enemies;
    for (const auto& e : Waves[i].Enemies) {
      EnemyInfo info;
      info.Position = e.Position;
      info.EnemyId = e.EnemyId;
      info.EnemyLevel = e.EnemyLevel;
      info.TreasureBox = e.TreasureBox;
      info.StealBox = e.StealBox;
      enemies.push_back(info);
    }
    w.EnemyList = std::move(enemies);
    waves.emplace_back(w.Wave, std::move(w));
  }
  return BattleInfoBuilder::CreateBattleInfo(judge, waves, Settlement.StealSuccessDataList);
}

void InGameBattleModel::SetLastParameter() {
  if (!IsLastWave()) return;
  auto last = std::make_shared<InGameJudgeData>();
  for (const auto& p : *Party) {
    engine::Debug::LogWarning("SetLastParameter: the unit's last values go into the quest end");
    last->SetLastUnitParam(p->UniqueUnitId(), p->UnitId(), p->IsMyCollectUnit ? 1 : 2, p->HpLimit(), p->CurrentHp());
  }
  last->SetQuestEndTurn(CurrentTurn - 1);
  LastParameter = std::move(last);
}

namespace {

using Model = std::shared_ptr<InGameBattleModel>;

// The battle leaves its screen: the next screen is recorded and the move handed on.
void SoloMoveTo(InGameBattleModel& m, InGameExitScreen screen) {
  m.NextScreen = screen;
  if (m.Seams.MoveScreen) m.Seams.MoveScreen(screen);
}

// A fallback battle the server will no longer end or continue: the room is retired, the resume
// data deleted (so the next start offers nothing) and the player sent home with the reason.
engine::Steps RetireFallbackRoom(InGameBattleModel& m, InGameSeams& seams, const char* log, const char* popup) {
  engine::Debug::Log(log);
  engine::Steps retire = MultiApi::RequestMultiQuestRetire(RetireStatus::NoReturn, nullptr);
  co_yield retire;
  InGameSnapshotStore::Delete();
  engine::Steps shown = seams.Hud->PlayEnumerator(popup);
  co_yield shown;
  m.Result = "home";
  SoloMoveTo(m, InGameExitScreen::MyPageScreen);
}

InGameSnapshot SavedReturnData() { return InGameSnapshotStore::Current().value_or(InGameSnapshot{}); }

// An in-battle sound effect, when the sound manager is running.
void PlaySeInGame(SeDefine::InGame se) {
  if (LudraSoundManager::Exist()) LudraSoundManager::Instance()->PlaySeInGame(se);
}

class Behaviour : public InGameBehaviourBase {
 public:
  Behaviour(InGameProgressBasePresenter* p, Progress own, Model m, InGameSeams s)
      : InGameBehaviourBase(p, own), m_(std::move(m)), s_(std::move(s)) {}

 protected:
  void Set(Progress next) { _progressPresenter->BaseModel().SetProgress(next); }
  engine::Steps Hud(const std::string& name) { return s_.Hud->PlayEnumerator(name); }
  // A HUD sequence started and not waited for (it runs on the progress presenter).
  void StartHud(const std::string& name) { StartTask(Hud(name)); }
  // A resumed co-op battle whose last wave is already down tells the room of its win before the
  // clear, as a battle that wins its last turn does.
  engine::Steps WinWait(const InGameNextProgress& next) {
    if (next.WaitInGameWin && m_->Seams.WaitInGameWinEnumerator) return m_->Seams.WaitInGameWinEnumerator();
    return engine::Steps::Empty();
  }
  // A battle-wide direction of the director, waited for until its end; `onCallback` sees every
  // report before that.
  engine::Steps CommonDirection(int32_t type, std::function<void(ICommandResultDirection::Callback)> onCallback = {}) {
    return InGameSoloBattle::CommonDirectionEnumerator(*s_.Director, type, std::move(onCallback));
  }
  Model m_;
  InGameSeams s_;
};

}  // namespace

namespace {
// Sets its flag when the step sequence holding it ends or is disposed.
struct ClosedOnDispose {
  std::shared_ptr<bool> flag;
  ~ClosedOnDispose() { *flag = true; }
};
}  // namespace

engine::Steps InGameSoloBattle::CommonDirectionEnumerator(ICinemaDirector& director, int32_t type,
                                                          std::function<void(ICommandResultDirection::Callback)> onCallback) {
  // Shared with the director's callback, which may come after this sequence was disposed: from
  // then on (or after the end) nothing is forwarded to the behaviour that asked.
  auto ended = std::make_shared<bool>(false);
  const ClosedOnDispose guard{ended};
  director.PlayCommonDirection(type, [ended, onCallback](ICommandResultDirection::Callback c) {
    if (*ended) return;
    if (onCallback) onCallback(c);
    if (c == ICommandResultDirection::Callback::End) *ended = true;
  });
  while (!*ended) co_yield engine::NextFrame{};
}

engine::Steps InGameSoloBattle::ClearFinishEnumerator(const InGameSeams& seams) {
  std::shared_ptr<InGameHudPresenters> hud = seams.Hud;
  std::shared_ptr<ICinemaDirector> director = seams.Director;
  engine::Steps title = hud->PlayEnumerator("FinishTitle");
  co_yield title;
  director->QuarnIngameStage();
  {
    engine::Steps white = hud->PlayEnumerator("Fader.SetColor(white)");
    co_yield white;
  }
  if (LudraSoundManager::Exist()) LudraSoundManager::Instance()->StopBgm(kClearFinishBgmFade);
  {
    engine::Steps cover = hud->PlayEnumerator("Fader.FadeOut(1)");
    co_yield cover;
  }
  engine::Steps end = hud->PlayEnumerator("FinishTitle.End");
  co_yield end;
}

engine::Steps InGameSoloBattle::ClearClosingEnumerator(std::shared_ptr<InGameBattleModel> model, InGameSeams seams) {
  InGameBattleModel& m = *model;
  // The finish: a lost world raid shows the defeat panel, one out of turns the escape panel (each
  // closing on its own while the results come, the escape's after the stage moved by its clear
  // offset); any other clear the finish banner.
  if (m.IsWorldRaidLoseFinish || m.IsWorldRaidTurnOverFinish) {
    engine::Steps panel = seams.Hud->PlayEnumerator(m.IsWorldRaidLoseFinish ? "RaidLosePanel" : "RaidEscapePanel");
    co_yield panel;
    if (!m.IsWorldRaidLoseFinish) seams.Director->QuarnIngameStage();
  } else {
    engine::Steps finish = InGameSoloBattle::ClearFinishEnumerator(seams);
    co_yield finish;
  }
  {
    // The closing direction runs on under the results: its first report of any kind ends the wait.
    auto reported = std::make_shared<bool>(false);
    seams.Director->PlayCommonDirection(
        m.IsWorldRaidLoseFinish ? ICinemaDirector::kWorldRaidTurnOverDirection : ICinemaDirector::kResultDirection,
        [reported](ICommandResultDirection::Callback) { *reported = true; });
    while (!*reported) co_yield engine::NextFrame{};
  }
  for (const char* name : {"Fader.FadeIn(0.4)", "Fader.SetColor(black)"}) {
    engine::Steps fade = seams.Hud->PlayEnumerator(name);
    co_yield fade;
  }
  // The director's own cover goes at once, so nothing of it stands over the results.
  seams.Director->StartDirectorFade(ICinemaDirector::kFadeIn, 0.001f);
  {
    engine::Steps results = InGameStageClearDirectionBehaviour::ShowResultsEnumerator(m);
    co_yield results;
  }
  {
    engine::Steps fade = seams.Hud->PlayEnumerator("Fader.FadeOut(0.4)");
    co_yield fade;
    co_yield engine::WaitForSeconds{0.4f};
  }
}

engine::Steps InGameSoloBattle::ResultAssetsDownloadEnumerator(std::shared_ptr<InGameBattleModel> model) {
  if (!model->Seams.ResultAssetKeys || !model->Answers.QuestEndResult) co_return;
  engine::Steps download = DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(
      model->Seams.ResultAssetKeys(*model->Answers.QuestEndResult), nullptr);
  co_yield download;
}

engine::Steps InGameSoloBattle::PlayTurnDirectionsEnumerator(
    engine::MonoBehaviour& runner, const std::vector<std::shared_ptr<ICommandResultDirection>>& directions) {
  // Charges and guards all start together and are never waited for; the first other command
  // waits half a second after them, and the others play one after another.
  bool chargeOrGuardStarted = false, paused = false;
  for (const auto& d : directions) {
    if (!d) continue;
    if (d->IsChargeOrGuardDirection()) {
      runner.StartCoroutine(d->PlayEnumerator({}));
      chargeOrGuardStarted = true;
      continue;
    }
    if (chargeOrGuardStarted && !paused) {
      paused = true;
      float timeElapsed = 0;
      while (timeElapsed < kChargeOrGuardPause) {
        timeElapsed += engine::Time::deltaTime();
        co_yield engine::NextFrame{};
      }
    }
    engine::Steps play = d->PlayEnumerator({});
    co_yield play;
  }
}

engine::Steps InGameSoloBattle::EscapeDirectionEnumerator(ICinemaDirector& director) {
  const auto enemies = director.SortieEnemyList();
  auto it = enemies.find(0);
  IEnemyCharacter3dInGamePresenter* boss = it != enemies.end() && it->second ? it->second->ToEnemy3d() : nullptr;
  auto unit = boss ? boss->BaseBattleDataModel() : nullptr;
  auto* enemy = unit ? dynamic_cast<EnemyBattleDataModel*>(unit.get()) : nullptr;
  if (!enemy) co_return;
  const auto& row = enemy->DataModel().Row();
  const std::string path = ResourcePathUtility::GetIngameEnemyEscapePlayableAssetPath(
      Character3dUtility::GetCharacterModelIdFromModelId(row ? row->variation_id : 0));
  auto& onServer = EscapeAssetOnServer();
  if (!(onServer ? onServer(path) : InGameStageInitializeSteps::IsExistAssetOnServer(path))) {
    engine::Debug::LogError("サーバーにエスケープ演出タイムラインがありませんでした " + path);
    co_return;
  }
  auto complete = std::make_shared<bool>(false);
  const ClosedOnDispose guard{complete};
  auto onLoaded = [complete, path, d = &director](std::shared_ptr<engine::TimelineAsset> asset) {
    if (*complete) return;  // the escape was disposed while the timeline loaded
    if (!asset) {
      engine::Debug::LogError(
          "エスケープ演出データのリソースが見つかりませんでした。サーバーのアセットバンドルのデータを確認してください。　ファイル"
          "名:" +
          path);
      *complete = true;
      return;
    }
    d->PlayEscapeTimeline(std::move(asset), [complete] { *complete = true; });
  };
  if (auto& load = EscapeTimelineLoader())
    load(path, director.DirectorObject(), onLoaded);
  else
    Zel::ResourceControl::ResourceLoadUtility::LoadPlayableAsset(
        path, director.DirectorObject(),
        [onLoaded](Zel::ResourceControl::PlayableAsset* a) { onLoaded(a ? a->timeline : nullptr); });
  while (!*complete) co_yield engine::NextFrame{};
}

auto InGameSoloBattle::EscapeAssetOnServer() -> engine::Hook<bool(const std::string&)>& {
  static engine::RunResetValue<engine::Hook<bool(const std::string&)>> hook;
  return *hook;
}

auto InGameSoloBattle::EscapeTimelineLoader() -> engine::Hook<InGameSoloBattle::TimelineLoad>& {
  static engine::RunResetValue<engine::Hook<TimelineLoad>> hook;
  return *hook;
}

void InGameSoloBattle::PlayIngameStartVoice(InGameBattleModel& model, IInGame3dUnitPresenter& units) {
  if (auto unit = model.DrawIngameStartVoiceUnit()) units.PlayIngameStartVoice(unit);
}

void InGameSoloBattle::AskContinueByChoicePopup(const InGameBattleModel& model, std::function<void(bool)> answer) {
  IApiUi& ui = ApiServices::Ui();
  auto continues = std::make_shared<bool>(false);
  PopupContent popup;
  popup.kind = PopupKind::SimpleS;
  popup.title = ui.Localize("InGameContinuePopupTitle");
  popup.text = ui.Localize("InGameContinuePopupText");
  try {
    popup.text = Zel::Common::StringFormatUtility::Fmt(popup.text, {model.ContinueStoneCount});
  } catch (const Zel::Common::FormatException&) {
    engine::Debug::LogError("the text of InGameContinuePopupText does not fit the price");
  }
  popup.buttons.push_back({ui.Localize("InGameContinuePopupContinueButton"), true, [continues] { *continues = true; }});
  popup.buttons.push_back({ui.Localize("InGameContinuePopupRetireButton"), false, nullptr});
  popup.closeButton = false;
  popup.destroyedAction = [continues, answer = std::move(answer)] { Zel::Common::SafeCall(answer, *continues); };
  ui.OpenPopup(std::move(popup));
}

engine::Steps InGameSoloBattle::ContinueDirectionEnumerator(InGameBehaviourBase& behaviour, InGameBattleModel& model,
                                                            InGameHudPresenters& hud) {
  // Every player's revival shown one after another, then all barriers at once, in one sequence
  // on the battle's root.
  auto sequence = std::make_shared<Zel::Common::CoroutineSequence>(&behaviour.TaskHost());
  for (const auto& unit : model.PlayerBattleModelList())
    if (unit) sequence->Append(hud.PlayEnumerator("Units.ReviveAnimation(" + unit->UniqueUnitId() + ")"));
  sequence->Append(behaviour.UpdateBarrierDirectionEnumerator(true));
  engine::Steps run = sequence->Run();
  co_yield run;
}

InGameNextProgress InGameSoloBattle::AfterContinueDirection(const InGameBattleModel& model) {
  InGameBattleStanding s = model.Standing();
  const InGameTurnCommandResultData* prev = model.PrevTurnCommandResultData();
  s.IsEnemyAnnihilation = prev && prev->IsEnemyAnnihilation;
  if (s.IsEnemyAnnihilation) {
    s.Wave = prev->Wave;
    engine::Debug::Log("Wave" + std::to_string(prev->Wave) + " Enemy Annihilation");
  }
  return InGameProgressRules::AfterContinueDirection(s);
}

void InGameSoloBattle::LogTurnOutcome(const InGameBattleStanding& shown, int32_t wave) {
  if (shown.IsPlayerAnnihilation)
    engine::Debug::Log("Player Annihilation");
  else if (shown.IsEnemyAnnihilation)
    engine::Debug::Log("Wave" + std::to_string(wave) + " Enemy Annihilation");
}

void InGameSoloBattle::ContinueRevival(InGameBattleModel& model) {
  engine::Debug::Log("Continue Success");
  // A continued battle is played by hand again, whatever the player had before.
  model.Menu->SetAutoMode(false);
  model.ReviveForContinue();
}

namespace {

#define LUDRA_BEHAVIOUR(Name, State)                                                                                  \
  class Name : public Behaviour {                                                                                     \
   public:                                                                                                            \
    Name(InGameProgressBasePresenter* p, Model m, InGameSeams s) : Behaviour(p, State, std::move(m), std::move(s)) {} \
    engine::Steps BehaviourEnumerator(std::function<void()> end) override;                                            \
  };

LUDRA_BEHAVIOUR(InGameStageStartDirectionBehaviour, Progress::StageStartDirection)
LUDRA_BEHAVIOUR(InGameBossStageStartDirectionBehaviour, Progress::BossStageStartDirection)
LUDRA_BEHAVIOUR(InGameNextWaveInitializeBehaviour, Progress::NextWaveInitialize)
LUDRA_BEHAVIOUR(InGameWaveStartDirectionBehaviour, Progress::WaveStartDirection)
LUDRA_BEHAVIOUR(InGameTurnStartDirectionBehaviour, Progress::TurnStartDirection)
LUDRA_BEHAVIOUR(InGameCommandDirectionBehaviour, Progress::CommandDirection)
LUDRA_BEHAVIOUR(InGameContinueDirectionBehaviour, Progress::ContinueDirection)
#undef LUDRA_BEHAVIOUR

class InGameStageInitializeBehaviour : public Behaviour {
 public:
  InGameStageInitializeBehaviour(InGameProgressBasePresenter* p, Model m, InGameSeams s)
      : Behaviour(p, Progress::StageInitialize, std::move(m), std::move(s)) {}
  engine::Steps BehaviourEnumerator(std::function<void()> end) override;
  // The battle menu's layout, speed and auto mode for this battle.
  void BattleMenuDefaultSetting() { m_->Menu->ApplyStageStart(m_->Mode, m_->IsTutorial, m_->IsTwice); }
  // A resumed battle takes its saved state before its units are made; the counters show its
  // drops and wave.
  void ApplyReturnDataBefore3dCreate();
};

class InGameContinueWaitBehaviour : public Behaviour {
 public:
  InGameContinueWaitBehaviour(InGameProgressBasePresenter* p, Model m, InGameSeams s)
      : Behaviour(p, Progress::ContinueWait, std::move(m), std::move(s)) {}
  // The offer by the battle's mode: solo and a co-op fallback through the continue popup, co-op
  // through the room's offer; a world raid has no continue and leaves the battle.
  engine::Steps BehaviourEnumerator(std::function<void()> end) override;
  engine::Steps SoloContinueEnumerator();
  engine::Steps MultiFallbackContinueEnumerator();
  engine::Steps MultiContinueEnumerator();
  // The continue popup opened (its answer runs on the task host and finishes the state); the
  // stone shop, whose close opens the continue popup again.
  void NormalContinuePopup();
  void StonePopup();
  // A fallback continue the server refused with 3604: the room retired, the resume data
  // deleted, the player told and sent home.
  engine::Steps OnMultiQuestNeedRetireEnumerator();

 private:
  engine::Steps NormalContinuePopupEnumerator();
  engine::Steps StonePopupEnumerator();
};

class InGameStageFailDirectionBehaviour : public Behaviour {
 public:
  InGameStageFailDirectionBehaviour(InGameProgressBasePresenter* p, Model m, InGameSeams s)
      : Behaviour(p, Progress::StageFailDirection, std::move(m), std::move(s)) {}
  engine::Steps BehaviourEnumerator(std::function<void()> end) override;
  // The move after a lost battle: the next screen of a battle ended without a first clear.
  static void MoveScreenOnInGameFailEnd(InGameBattleModel& m) {
    InGameStageClearDirectionBehaviour::MoveScreenOnInGameClearEnd(m, false);
  }
};

class StageClear : public Behaviour {
 public:
  StageClear(InGameProgressBasePresenter* p, Model m, InGameSeams s)
      : Behaviour(p, Progress::StageClearDirection, std::move(m), std::move(s)) {}
  engine::Steps BehaviourEnumerator(std::function<void()> end) override;
  // A fallback battle whose room expired (the fallback end refused with 3603): the room retired,
  // the resume data deleted, the player told and sent home.
  engine::Steps OnMultiQuestExpiredEnumerator() {
    return RetireFallbackRoom(*m_, s_, "MultiQuestFallback Expired", "FallbackExpiredPopup");
  }
};

class InGameCommandDecideBehaviour : public Behaviour {
 public:
  InGameCommandDecideBehaviour(InGameProgressBasePresenter* p, Model m, InGameSeams s)
      : Behaviour(p, Progress::CommandDecide, std::move(m), std::move(s)) {}
  engine::Steps BehaviourEnumerator(std::function<void()> end) override;
  // The turn's decision: every command calculated and settled, the turn recorded with its
  // directions and the battle moved on to the next turn.
  engine::Steps DoCommandEnumerator();
};

void InGameStageInitializeBehaviour::ApplyReturnDataBefore3dCreate() {
  m_->ApplyReturnData(*m_->ReturnSnapshot);
  // The counters show the resumed battle's drops (by kind: 1 common, 2 rare, 3 super rare) and wave.
  if (s_.Counters) {
    const auto& drops = m_->Settlement.DropList;
    auto count = [&drops](int32_t kind) { return static_cast<int32_t>(std::count(drops.begin(), drops.end(), kind)); };
    s_.Counters->SetDropItemCounts(count(1), count(2), count(3));
    s_.Counters->SetCurrentWave(m_->CurrentWave);
  }
}

engine::Steps InGameStageInitializeBehaviour::BehaviourEnumerator(std::function<void()> end) {
  m_->Visited.push_back(OwnProgress());
  BattleCommandCalculator::ResetForBattle();
  m_->CommandInput =
      std::make_unique<InGameCommandInputModel>(InGameCommandInputInitializeParam{m_->Mode, m_->IsTutorial, m_->Party});
  BattleMenuDefaultSetting();
  m_->MakeWaveEnemies();
  m_->ApplyWorldRaidBossDamage();
  BattleCommandCalculator::AddPassiveTrigger(m_->PlayerBattleModelList(), m_->CurrentWaveEnemyBattleModelList);
  // The trigger passives whose condition already holds stand from the first command on.
  BattleCommandCalculator::CalcTriggerStatus(m_->PlayerBattleModelList(), nullptr, nullptr, nullptr);
  BattleCommandCalculator::CalcTriggerStatus(m_->CurrentWaveEnemyBattleModelList, nullptr, nullptr, nullptr);
  m_->SetOrderId();
  // A resumed battle takes its saved state before the units are shown; the saved triggers
  // replace the passive ones just made.
  const bool resumed = m_->ReturnSnapshot && m_->ReturnSnapshot->PersonalData.ShouldReturn;
  // The screen starts faded in; what a story scene left behind goes.
  engine::Steps fader = Hud("Fader.FadeImmediate");
  co_yield fader;
  InGameStageInitializeSteps::DestroySingleton();
  // The battle log opens with the battle when the player left it open; otherwise it stands
  // ready, hidden (its panel deactivated after an immediate fade).
  if (LudraLocalSaveManager::LocalData().SettingData.BattleLogFlag == 1) {
    _progressPresenter->StartCoroutine(Hud("BattleLog.Show"));
  } else {
    engine::Steps log = Hud("BattleLog.HideImmediate");
    co_yield log;
  }
  engine::Steps statusDetail = Hud("UnitStatusDetail.FadeIn");
  co_yield statusDetail;
  // The stage's loads all start at once and are waited for in their order.
  {
    std::vector<engine::Coroutine> loads;
    for (engine::Steps& load :
         InGameStageInitializeSteps::StageLoads(*s_.Director, m_->StageId, LudraLocalSaveManager::LocalData().SettingData.Quality,
                                                InGameStageInitializeSteps::IsExistAssetOnServer))
      loads.push_back(_progressPresenter->StartCoroutine(std::move(load)));
    for (auto& load : loads)
      while (load.IsRunning()) co_yield engine::NextFrame{};
  }
  s_.Director->ViewSwitchMap(true);
  // A co-op battle rejoined from a co-op record resumes from where the room has got to.
  if (resumed && m_->ReturnType == InGameBattleModel::kReturnMulti &&
      m_->ReturnSnapshot->ReturnData.Mode == static_cast<int32_t>(InGameMode::Multi) &&
      m_->Seams.ApplyMultiReturnDataEnumerator) {
    engine::Steps roomResult = m_->Seams.ApplyMultiReturnDataEnumerator();
    co_yield roomResult;
  }
  if (resumed) ApplyReturnDataBefore3dCreate();
  engine::Steps players = s_.UnitPresenter->CreatePlayerUnitsEnumerator(m_->PlayerBattleModelList());
  co_yield players;
  engine::Steps enemies = s_.UnitPresenter->CreateEnemyUnitsEnumerator(m_->CurrentWaveEnemyBattleModelList, m_->CurrentWave);
  co_yield enemies;
  if (resumed) s_.UnitPresenter->ApplyReturnDataAfter3dCreate(m_->PlayerBattleModelList(), m_->CurrentWaveEnemyBattleModelList);
  // A resumed wave's dead enemies count nothing from the start (a battle write, so here and not
  // in the presentation, which only shows them dead).
  if (resumed)
    for (const auto& e : m_->CurrentWaveEnemyBattleModelList)
      if (auto enemy = std::dynamic_pointer_cast<EnemyBattleDataModel>(e); enemy && enemy->IsDead())
        enemy->CountSkillGroup.CountSuspend();
  m_->UpdateRuturnSaveData();
  s_.Director->RegistCharacter(s_.UnitPresenter->PlayerOrderDic(), s_.UnitPresenter->EnemyOrderDic());
  if (end) end();
  Set(Progress::StageStartDirection);
}

engine::Steps InGameStageStartDirectionBehaviour::BehaviourEnumerator(std::function<void()>) {
  m_->Visited.push_back(OwnProgress());
  // A first boss wave opens with the boss's own direction after its cut-in instead.
  if (!m_->Waves[m_->CurrentWave - 1].IsBoss) {
    StartHud("Fader.FadeIn(1)");
    engine::Steps start = CommonDirection(ICinemaDirector::kStartDirection, [this](ICommandResultDirection::Callback c) {
      if (c != ICommandResultDirection::Callback::NameCutIn) return;
      if (!m_->IsTutorial) StartHud("StageTitle");
      PlaySeInGame(SeDefine::InGame::BattleStart);
    });
    co_yield start;
  }
  Set(InGameProgressRules::AfterStageStartDirection(m_->Standing()));
}

engine::Steps InGameWaveStartDirectionBehaviour::BehaviourEnumerator(std::function<void()>) {
  m_->Visited.push_back(OwnProgress());
  const bool boss = m_->Waves[m_->CurrentWave - 1].IsBoss;
  engine::Steps counter = Hud("WaveTurnCounter.SetCurrentWave");
  co_yield counter;
  if (m_->CurrentWave >= 2 && !boss && !m_->IsFirstReturnInGameTurn) {
    s_.Director->PlayCommonDirection(ICinemaDirector::kStartWaveDirection, {});
    engine::Steps gradation = Hud("WaveGradation.Hide");
    co_yield gradation;
  }
  if (boss && m_->BossBgmId > 0 && LudraSoundManager::Exist())
    LudraSoundManager::Instance()->PlayBgm(static_cast<BgmDefine::Bgm>(m_->BossBgmId));
  engine::Steps cutIn = Hud(boss ? "BossWaveCutIn" : "WaveCutIn");
  co_yield cutIn;
  const auto after = InGameProgressRules::AfterWaveStartDirection(m_->Standing());
  const auto next = after.Next;
  if (!boss) {
    // The battle's first turn opens with a unit's voice (a boss wave has its own direction).
    if (m_->CurrentTurn == 1) InGameSoloBattle::PlayIngameStartVoice(*m_, *s_.UnitPresenter);
    StartTask(UpdateBarrierDirectionEnumerator(true));
    if (next == Progress::CommandWait) {
      engine::Steps turn = Hud("WaveTurnCounter.SetCurrentTurn");
      co_yield turn;
    }
  }
  engine::Steps win = WinWait(after);
  co_yield win;
  Set(next);
}

engine::Steps InGameBossStageStartDirectionBehaviour::BehaviourEnumerator(std::function<void()>) {
  m_->Visited.push_back(OwnProgress());
  StartHud("Units.FadeOutGauges");
  StartHud("Units.FadeOutBuffDebuffIcons");
  engine::Steps title = Hud("StageTitle.Initialize");
  co_yield title;
  engine::Steps hide = Hud("Units.SetNotMoveAbnormalPlayerEnabled(false)");
  co_yield hide;
  engine::Steps boss = CommonDirection(ICinemaDirector::kBossStartDirection, [this](ICommandResultDirection::Callback c) {
    if (c == ICommandResultDirection::Callback::DirectionStart) StartHud("Fader.FadeIn(0.4)");
    if (c != ICommandResultDirection::Callback::NameCutIn) return;
    StartHud("BossName");
    PlaySeInGame(SeDefine::InGame::BossEntry);
    // The first unit still standing calls out; nobody does with the party down.
    for (const auto& unit : m_->PlayerBattleModelList())
      if (unit && !unit->IsDeadOrKnockedOut()) {
        StartHud("Units.PlayVoice(Ingame_Boss_Attack," + unit->UniqueUnitId() + ")");
        break;
      }
  });
  co_yield boss;
  for (const char* name : {"Fader.SetColor(white)", "Fader.FadeOut(0.2)"}) {
    engine::Steps fade = Hud(name);
    co_yield fade;
  }
  s_.Director->PlayInGameCommonCamera("ing_cam_mot_cmd_def_loop", false, {});
  for (const char* name : {"Units.FadeInGauges", "Units.FadeInBuffDebuffIcons", "Units.SetNotMoveAbnormalPlayerEnabled(true)",
                           "Fader.FadeIn(0.2)", "Fader.SetColor(black)"}) {
    engine::Steps step = Hud(name);
    co_yield step;
  }
  StartTask(UpdateBarrierDirectionEnumerator(true));
  const auto after = InGameProgressRules::AfterBossStageStartDirection(m_->Standing());
  const auto next = after.Next;
  if (next == Progress::ContinueWait && m_->IsFirstReturnInGameTurn) {
    engine::Steps fade = Hud("Fader.FadeIn(1)");
    co_yield fade;
  }
  engine::Steps win = WinWait(after);
  co_yield win;
  Set(next);
}

engine::Steps InGameTurnStartDirectionBehaviour::BehaviourEnumerator(std::function<void()>) {
  m_->Visited.push_back(OwnProgress());
  // The HUD's turn banner: shown with the turn (and a world raid's final turn), hidden again, then
  // the counter moves to the new turn.
  engine::Steps cutIn = Hud("TurnCutIn");
  co_yield cutIn;
  Set(Progress::CommandWait);
}

engine::Steps InGameCommandDecideBehaviour::BehaviourEnumerator(std::function<void()>) {
  m_->Visited.push_back(OwnProgress());
  engine::Steps decide = DoCommandEnumerator();
  co_yield decide;
  Set(Progress::CommandDirection);
}

engine::Steps InGameCommandDecideBehaviour::DoCommandEnumerator() {
  InGameTurnInput in;
  in.Wave = m_->CurrentWave;
  in.Turn = m_->CurrentTurn;
  in.TurnCountFromWaveStart = m_->TurnCountFromWaveStart;
  in.AttackBounusRate = m_->AttackBounusRate;
  in.IsAutoMode = m_->Menu->IsAutoMode().Value();
  in.Players = m_->PlayerBattleModelList();
  in.Enemies = m_->CurrentWaveEnemyBattleModelList;
  if (m_->IsFirstTurnOrWaveStart())
    for (const auto& e : in.Enemies)
      if (auto* enemy = e->CastToEnemy()) enemy->ApplyProvocation();
  auto turn = InGameTurnDecision::DecideTurn(in, *m_->CommandInput);
  // A cancelled command dealt no damage, so every recorded one adds its total.
  for (const auto& r : turn.Record.OneCommandResultDataList) {
    m_->AddTotalDamage(static_cast<int32_t>(r->CommandData->GetUnitSide()), r->TotalDamage());
    if (m_->Seams.OnCommandCalculated) m_->Seams.OnCommandCalculated(*r);
  }
  m_->IsFirstReturnInGameTurn = false;
  if (turn.IsDecided) {
    m_->Turns.push_back(std::move(turn));
    InGameDecidedTurn& current = *m_->CurrentTurnCommandResultData();
    auto end = InGameTurnSettlement::OnAllCommandEnd(current, in, m_->IsLastWave(), m_->Settlement);
    std::vector<std::shared_ptr<ICommandResultDirection>> directions;
    for (const auto& r : current.Record.OneCommandResultDataList)
      directions.push_back(s_.DirectionFactory->CreateDirectionData(r));
    m_->TurnEnds.push_back(end);
    m_->Directions.push_back(std::move(directions));
    m_->SetNextTurn();
  } else {
    // A side down before any command still counts as the turn's outcome (a cleared wave, not
    // an endless run of empty turns).
    m_->Turns.push_back(std::move(turn));
    m_->TurnEnds.push_back(
        {{}, {}, InGameTurnDecision::IsAnnihilated(in.Players), InGameTurnDecision::IsAnnihilated(in.Enemies)});
    m_->Directions.emplace_back();
    m_->PrevTurnWave = m_->CurrentWave;
  }
  // A turn that cleared its wave moves the battle on to the next wave at once (its enemies made
  // now): the turn's directions still show the cleared wave, and every save from here on (the
  // co-op result, a continue) holds the new one.
  if (m_->IsCurrentWaveEnemyAnnihilation() && !m_->IsLastWave()) m_->SetNextWave();
  co_yield engine::NextFrame{};
}

engine::Steps InGameCommandDirectionBehaviour::BehaviourEnumerator(std::function<void()>) {
  m_->Visited.push_back(OwnProgress());
  if (!m_->Directions.empty()) {
    engine::Steps play = InGameSoloBattle::PlayTurnDirectionsEnumerator(*_progressPresenter, m_->Directions.back());
    co_yield play;
  }
  // The displayed turns advance as the turn-end direction refreshes the status icons.
  InGamePresentationWrites::OnTurnEnd(m_->PlayerBattleModelList(), m_->DecidedTurnEnemies());
  engine::Steps turnEnd = Hud("TurnEndDirection");
  co_yield turnEnd;
  // The decide step has already counted the turn on: a world raid ends once that counter is past
  // its final turn, so the final turn is the last one fought.
  auto s = m_->DecidedTurnStanding();
  auto next = InGameProgressRules::AfterCommandDirection(s);
  InGameSoloBattle::LogTurnOutcome(s, s.Wave);
  if (next.IsWorldRaidTurnOverFinish) {
    engine::Steps escape = InGameSoloBattle::EscapeDirectionEnumerator(*s_.Director);
    co_yield escape;
  }
  m_->IsWorldRaidLoseFinish = next.IsWorldRaidLoseFinish;
  m_->IsWorldRaidTurnOverFinish = next.IsWorldRaidTurnOverFinish;
  m_->PrevTurnWipedParty = s.IsPlayerAnnihilation;
  Set(next.Next);
}

engine::Steps InGameNextWaveInitializeBehaviour::BehaviourEnumerator(std::function<void()>) {
  m_->Visited.push_back(OwnProgress());
  // The decide step has already moved the battle on to this wave.
  m_->UpdateRuturnSaveData();
  s_.Director->PlayCommonDirection(ICinemaDirector::kNextWaveDirection, {});
  {
    engine::Steps change = Hud(m_->Waves[m_->CurrentWave - 1].IsBoss ? "Fader.FadeOut(0.4)" : "WaveGradation.Show");
    co_yield change;
  }
  engine::Steps enemies = s_.UnitPresenter->CreateEnemyUnitsEnumerator(m_->CurrentWaveEnemyBattleModelList, m_->CurrentWave);
  co_yield enemies;
  s_.Director->RegistCharacter(s_.UnitPresenter->PlayerOrderDic(), s_.UnitPresenter->EnemyOrderDic());
  s_.Director->SetCharacterDirectorModePostion(-1);
  Set(Progress::WaveStartDirection);
}

engine::Steps InGameContinueWaitBehaviour::BehaviourEnumerator(std::function<void()>) {
  m_->Visited.push_back(OwnProgress());
  switch (m_->Mode) {
    case InGameMode::Single: {
      engine::Coroutine solo = StartTask(SoloContinueEnumerator());
      while (solo.IsRunning()) co_yield engine::NextFrame{};
      break;
    }
    case InGameMode::Multi: {
      engine::Steps multi = MultiContinueEnumerator();
      co_yield multi;
      break;
    }
    case InGameMode::MultiFallback: {
      engine::Steps fallback = MultiFallbackContinueEnumerator();
      co_yield fallback;
      break;
    }
    case InGameMode::WorldRaid:
      engine::Debug::LogError("<color=red>ワールドレイドにコンティニューという概念は</color>");
      m_->Result = "fail";
      InGameStageClearDirectionBehaviour::MoveScreenOnInGameClearEnd(*m_, false);
      break;
    default: break;
  }
}

engine::Steps InGameContinueWaitBehaviour::SoloContinueEnumerator() {
  // The resume data holds the fallen party while the offer is open; the popup's buttons finish
  // the state.
  m_->UpdateRuturnSaveData();
  NormalContinuePopup();
  co_return;
}

// The same offer as solo: the popup's continue request is the fallback room's.
engine::Steps InGameContinueWaitBehaviour::MultiFallbackContinueEnumerator() { return SoloContinueEnumerator(); }

engine::Steps InGameContinueWaitBehaviour::MultiContinueEnumerator() {
  if (!m_->Seams.MultiContinueEnumerator) {
    engine::Debug::LogError("MultiContinueEnumerator: no co-op continue for this battle");
    co_return;
  }
  engine::Steps offer = m_->Seams.MultiContinueEnumerator(*this);
  co_yield offer;
}

void InGameContinueWaitBehaviour::NormalContinuePopup() { StartTask(NormalContinuePopupEnumerator()); }

void InGameContinueWaitBehaviour::StonePopup() { StartTask(StonePopupEnumerator()); }

engine::Steps InGameContinueWaitBehaviour::NormalContinuePopupEnumerator() {
  // The offer with the price and the player's stones as they are now (fresh after a shop visit).
  // It stays open until an answer has led on: a refused continue leaves it for another try.
  for (;;) {
    engine::Steps popup = Hud(InGameBattleModel::kContinuePopup);
    co_yield popup;
    bool wantsContinue = false;
    if (m_->Seams.AskContinue) {
      auto answer = std::make_shared<std::optional<bool>>();
      m_->Seams.AskContinue(*m_, [answer](bool yes) { *answer = yes; });
      engine::WaitUntil answered{[answer] { return answer->has_value(); }};
      co_yield answered;
      wantsContinue = **answer;
    } else {
      wantsContinue = m_->Seams.ContinueAnswer && m_->Seams.ContinueAnswer(*m_);
    }
    if (!wantsContinue) {
      engine::Debug::Log("Retire Button Clicked");
      engine::Steps close = Hud(InGameBattleModel::kContinuePopupClose);
      co_yield close;
      m_->Retire = m_->Mode == InGameMode::Single ? RetireStatus::NoContinue : RetireStatus::FallbackNoContinue;
      Set(Progress::StageFailDirection);
      co_return;
    }
    engine::Debug::Log("Continue Button Clicked");
    if (!m_->ReportToServer) {
      Set(Progress::ContinueDirection);
      engine::Steps close = Hud(InGameBattleModel::kContinuePopupClose);
      co_yield close;
      co_return;
    }
    if (m_->Stones < m_->ContinueStoneCount) {
      // Not enough stones never sends a request: the shop opens and the offer comes back after.
      engine::Debug::Log("Required Stone");
      engine::Steps close = Hud(InGameBattleModel::kContinuePopupClose);
      co_yield close;
      StonePopup();
      co_return;
    }
    engine::Debug::Log("Enough Stone");
    bool accepted = false;
    int32_t code = 0;
    if (m_->Mode == InGameMode::MultiFallback) {
      auto saved = SavedReturnData();
      engine::Steps request = MultiApi::RequestMultiQuestFallbackContinue(
          saved.ReturnData.RoomId, saved.ReturnData.RoomHash, m_->CurrentTurn,
          [&accepted](const ResponseMultiquestFallbackcontinue&) { accepted = true; }, [&code](int32_t c) { code = c; });
      co_yield request;
    } else {
      engine::Steps request = QuestApi::RequestQuestContinueEnumerator(
          m_->Token, m_->CurrentTurn, [&accepted](const ResponseQuestContinue&) { accepted = true; });
      co_yield request;
    }
    if (accepted) {
      Set(Progress::ContinueDirection);
      engine::Steps close = Hud(InGameBattleModel::kContinuePopupClose);
      co_yield close;
      co_return;
    }
    if (code == 3604) {
      StartTask(OnMultiQuestNeedRetireEnumerator());
      co_return;
    }
    // Any other refusal changes nothing here (the transport has shown its own error): the offer
    // stays open for another try or a retire.
    engine::Debug::LogWarning("Quest continue refused: the offer stays open");
    co_yield engine::NextFrame{};
  }
}

engine::Steps InGameContinueWaitBehaviour::StonePopupEnumerator() {
  engine::Steps shop = Hud("StoneShopPopup");
  co_yield shop;
  if (m_->Seams.StoneShop) m_->Seams.StoneShop(*m_);
  // The shop has closed: the offer again.
  NormalContinuePopup();
}

engine::Steps InGameContinueWaitBehaviour::OnMultiQuestNeedRetireEnumerator() {
  engine::Steps retire = RetireFallbackRoom(*m_, s_, "MultiQuestFallback NeedRetire", "FallbackNeedRetirePopup");
  co_yield retire;
}

engine::Steps InGameContinueDirectionBehaviour::BehaviourEnumerator(std::function<void()>) {
  m_->Visited.push_back(OwnProgress());
  InGameSoloBattle::ContinueRevival(*m_);
  m_->UpdateRuturnSaveData();
  engine::Steps revive = InGameSoloBattle::ContinueDirectionEnumerator(*this, *m_, *s_.Hud);
  co_yield revive;
  InGameSoloBattle::PlayIngameStartVoice(*m_, *s_.UnitPresenter);
  const InGameNextProgress next = InGameSoloBattle::AfterContinueDirection(*m_);
  engine::Steps win = WinWait(next);
  co_yield win;
  Set(next.Next);
}

engine::Steps StageClear::BehaviourEnumerator(std::function<void()>) {
  m_->Visited.push_back(OwnProgress());
  PlaySeInGame(m_->IsWorldRaidLoseFinish ? SeDefine::InGame::Lose : SeDefine::InGame::Finish);
  engine::Steps hide = HideAllUiEnumerator();
  co_yield hide;
  s_.UnitPresenter->HideAllBarrierEffect();
  s_.UnitPresenter->HideElementChargeEffect();
  s_.UnitPresenter->HideDeadUnitObjects(m_->PlayerBattleModelList());
  engine::Time::SetTimeScale(1.0f);  // the results run at normal speed whatever the battle's
  const bool multi = m_->Mode == InGameMode::Multi || m_->Mode == InGameMode::MultiFallback;
  // Read before the quest end's answer updates the player's episodes.
  bool isEpisodeClear = false;
  if (!multi || m_->IsHost) isEpisodeClear = QuestEndResultModel::IsEpisodeClear(m_->QuestType, m_->EpisodeId);
  m_->Answers.QuestEndResult.reset();
  m_->SetLastParameter();
  if (m_->ReportToServer) {
    m_->Answers.EndResponse.reset();
    m_->Answers.FallbackEndResponse.reset();
    m_->Answers.QuestEndModel.reset();
    if (m_->Mode == InGameMode::MultiFallback) {
      auto saved = SavedReturnData();
      bool isExpired = false;
      engine::Steps request = MultiApi::RequestMultiQuestFallbackEnd(
          saved.ReturnData.RoomId, saved.ReturnData.RoomHash, m_->CreateBattleInfo(),
          [this](const ResponseMultiquestFallbackend& r) {
            m_->Answers.FallbackEndResponse = r;
            m_->Answers.QuestEndModel = std::make_shared<ResponseMultiquestFallbackEndModel>(r);
          },
          [this, &isExpired](int32_t code) {
            // Only an expired room is this behaviour's to handle; its own sequence takes over.
            if (code != 3603) return;
            isExpired = true;
            StartTask(OnMultiQuestExpiredEnumerator());
          });
      co_yield request;
      if (isExpired) co_return;
    } else if (m_->Mode == InGameMode::WorldRaid) {
      engine::Steps request = RaidEventApiUtility::RequestRaidEnd(
          m_->PlayerSideTotalDamage(), m_->CreateBattleInfo(),
          [this](const ResponseRaidEnd& r) { m_->Answers.QuestEndModel = std::make_shared<ResponseWorldRaidQuestendModel>(r); });
      co_yield request;
    } else if (m_->IsTutorial) {
      engine::Steps request = QuestApi::RequestTutorialQuestendEnumerator([this](const ResponseTutorialQuestend& r) {
        m_->Answers.QuestEndModel = std::make_shared<ResponseTutorialQuestendModel>(r);
      });
      co_yield request;
    } else {
      engine::Steps request =
          QuestApi::RequestQuestClearEnumerator(m_->Token, m_->CreateBattleInfo(), [this](const ResponseQuestend& r) {
            m_->Answers.EndResponse = r;
            m_->Answers.QuestEndModel = std::make_shared<ResponseQuestendModel>(r);
          });
      co_yield request;
    }
    if (!m_->Answers.QuestEndModel) {
      // No result is built from a missing answer; the quest can still be ended from the resume data.
      engine::Debug::LogError("Quest end failed: the battle stays resumable");
      m_->Result = "home";
      SoloMoveTo(*m_, InGameExitScreen::MyPageScreen);
      co_return;
    }
    m_->Answers.QuestEndResult = std::make_shared<QuestEndResultModel>(
        m_->Answers.QuestEndModel, InGameResultStage{m_->QuestType, m_->Mode, multi, m_->IsHost, m_->EpisodeId});
    // The quest end was accepted: the battle can no longer be resumed.
    m_->IsAdvSkip = SavedReturnData().PersonalData.IsAdvSkip;
    InGameSnapshotStore::Delete();
    engine::Steps download = InGameSoloBattle::ResultAssetsDownloadEnumerator(m_);
    co_yield download;
  }
  {
    engine::Steps closing = InGameSoloBattle::ClearClosingEnumerator(m_, s_);
    co_yield closing;
  }
  m_->Result = "clear";
  if (!m_->ReportToServer) co_return;
  if (m_->IsTutorial) {
    engine::Steps step = TutorialApiClient::RequestTutorialUpdateStepEnumerator(500, nullptr);
    co_yield step;
    SoloMoveTo(*m_, InGameExitScreen::TutorialScreen);
    co_return;
  }
  InGameStageClearDirectionBehaviour::LeaveAfterClear(*m_, isEpisodeClear);
}

engine::Steps InGameStageFailDirectionBehaviour::BehaviourEnumerator(std::function<void()>) {
  m_->Visited.push_back(OwnProgress());
  engine::Debug::Log("InGame Failed");
  PlaySeInGame(SeDefine::InGame::Lose);
  engine::Steps hide = HideAllUiEnumerator();
  co_yield hide;
  engine::Time::SetTimeScale(1.0f);
  if (m_->ReportToServer && m_->Mode != InGameMode::WorldRaid) {
    bool answered = false;
    if (m_->Mode == InGameMode::MultiFallback || m_->Mode == InGameMode::Multi) {
      engine::Steps request =
          MultiApi::RequestMultiQuestRetire(m_->Retire, [&answered](const ResponseMultiquestRetire&) { answered = true; });
      co_yield request;
      if (answered && m_->Seams.AfterMultiRetire) m_->Seams.AfterMultiRetire();
    } else {
      engine::Steps request =
          QuestApi::RequestQuestRetireEnumerator(m_->Token, m_->Retire, [this, &answered](const ResponseQuestRetire& r) {
            m_->Answers.RetireResponse = r;
            answered = true;
          });
      co_yield request;
    }
    if (!answered) {
      engine::Debug::LogError("Quest retire failed: the battle stays resumable");
      m_->Result = "home";
      SoloMoveTo(*m_, InGameExitScreen::MyPageScreen);
      co_return;
    }
  }
  if (m_->ReportToServer) InGameSnapshotStore::Delete();
  engine::Steps panel = Hud("StageFailPanel");
  co_yield panel;
  m_->Result = "fail";
  // The panel's tap.
  if (m_->ReportToServer) MoveScreenOnInGameFailEnd(*m_);
}

}  // namespace

void InGameSoloBattle::Initialize(InGameProgressBasePresenter* presenter, InGameSeams seams,
                                  std::shared_ptr<InGameBattleModel> model,
                                  InGameProgressBasePresenter::BehaviourFactory overrides) {
  auto make = [model, seams, overrides](InGameProgressBasePresenter* p, Progress s) -> std::shared_ptr<InGameBehaviourBase> {
    if (overrides)
      if (auto b = overrides(p, s)) return b;
    switch (s) {
      case Progress::Wait: return std::make_shared<InGameWaitBehaviour>(p);
      case Progress::StageInitialize: return std::make_shared<InGameStageInitializeBehaviour>(p, model, seams);
      case Progress::StageStartDirection: return std::make_shared<InGameStageStartDirectionBehaviour>(p, model, seams);
      case Progress::BossStageStartDirection: return std::make_shared<InGameBossStageStartDirectionBehaviour>(p, model, seams);
      case Progress::NextWaveInitialize: return std::make_shared<InGameNextWaveInitializeBehaviour>(p, model, seams);
      case Progress::WaveStartDirection: return std::make_shared<InGameWaveStartDirectionBehaviour>(p, model, seams);
      case Progress::TurnStartDirection: return std::make_shared<InGameTurnStartDirectionBehaviour>(p, model, seams);
      case Progress::CommandWait: return std::make_shared<InGameCommandWaitBehaviour>(p, model, seams);
      case Progress::CommandDecide: return std::make_shared<InGameCommandDecideBehaviour>(p, model, seams);
      case Progress::CommandDirection: return std::make_shared<InGameCommandDirectionBehaviour>(p, model, seams);
      case Progress::ContinueWait: return std::make_shared<InGameContinueWaitBehaviour>(p, model, seams);
      case Progress::ContinueDirection: return std::make_shared<InGameContinueDirectionBehaviour>(p, model, seams);
      case Progress::StageClearDirection: return std::make_shared<StageClear>(p, model, seams);
      case Progress::StageFailDirection: return std::make_shared<InGameStageFailDirectionBehaviour>(p, model, seams);
    }
    return nullptr;
  };
  if (seams.DirectionFactory) {
    std::weak_ptr<InGameBattleModel> weak = model;
    seams.DirectionFactory->SetProgressSource([weak] {
      InGameDirectionProgress p;
      auto m = weak.lock();
      if (!m) return p;
      // The wave the directions show: the decided turn's, which the decide step may have left.
      p.QuestMaxWave = static_cast<int32_t>(m->Waves.size());
      p.PrevTurnWave = m->PrevTurnWave;
      p.IsLastWave = m->PrevTurnWave >= p.QuestMaxWave;
      if (m->PrevTurnWave >= 1 && m->PrevTurnWave <= p.QuestMaxWave) p.IsBossWave = m->Waves[m->PrevTurnWave - 1].IsBoss;
      for (const auto& w : m->Waves) p.IsExistBoss = p.IsExistBoss || w.IsBoss;
      p.IsMultiMode = m->Mode == InGameMode::Multi || m->Mode == InGameMode::MultiFallback;
      p.IsWorldRaidMode = m->Mode == InGameMode::WorldRaid;
      if (m->Menu) p.GameSpeed = m->Menu->GameSpeed().Value();
      return p;
    });
  }
  if (seams.UnitPresenter) {
    // A unit's command as its gauge shows it: this turn's choice, else last turn's.
    std::weak_ptr<InGameBattleModel> weak = model;
    seams.UnitPresenter->SetCommandSource([weak](const std::string& id) -> CommandPtr {
      auto m = weak.lock();
      if (!m || !m->CommandInput) return nullptr;
      for (const auto& list : {m->CommandInput->CurrentCommandList(), m->CommandInput->PrevCommandList()}) {
        if (!list) continue;
        for (const auto& c : *list)
          if (c && c->BattleData && c->BattleData->UniqueUnitId() == id) return c;
      }
      return nullptr;
    });
  }
  presenter->Initialize(std::move(seams), make);
}

}  // namespace Ludra
