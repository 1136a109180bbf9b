/*
 * Turns a stage set-up into a battle model and connects that model to the progress presenter.
 * Create comes first: it copies the stage's values, party and waves into a new model, or logs and
 * returns null when there is nothing to fight. Initialize then takes that model, binds its screen
 * move and game speed, and hands it to the co-op or the solo battle. The hooks are shared statics
 * through which a caller can alter a model before it is used or take over the move at the end.
 */
#include "client/battle/screen/in_game_screen_battle.h"

#include "client/battle/screen/in_game_result_predownload.h"
#include "client/battle/sequence/in_game_resource_list_builder.h"

#include "client/battle/rules/battle_info.h"
#include "client/battle/multi/in_game_multi_battle.h"
#include "client/battle/save/in_game_snapshot.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/multi/multi_data_manager.h"
#include "client/core/log/debug_log.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "engine/run_reset_value.h"
#include "engine/time.h"

namespace Ludra {

// Returns a reference to one shared static, so assigning to the result installs the handler; the
// MoveScreen callback looks it up at the time of the move, not when the battle is made.
auto InGameScreenBattle::NextScreenMoveHook() -> engine::Hook<bool(const InGameNextScreenMove&)>& {
  static engine::RunResetValue<engine::Hook<bool(const InGameNextScreenMove&)>> hook;
  return *hook;
}

auto InGameScreenBattle::CreatedHook() -> engine::Hook<void(InGameBattleModel&)>& {
  static engine::RunResetValue<engine::Hook<void(InGameBattleModel&)>> hook;
  return *hook;
}

std::shared_ptr<InGameBattleModel> InGameScreenBattle::Create(const InGameQuestStageData& stage) {
  // An unset mode and an empty wave list both count as no start data, so at least one wave is
  // copied further down.
  if (stage.Mode == InGameMode::Unknown || stage.WaveEnemyDic.empty()) {
    Zel::Common::DebugLog::LogError("InGameScreen: no start data for the battle");
    return nullptr;
  }
  auto model = std::make_shared<InGameBattleModel>();
  model->Mode = stage.Mode;
  model->IsTutorial = stage.IsTutorial;
  model->Token = stage.Token;
  model->QuestType = stage.QuestType;
  model->EpisodeId = stage.EpisodeId;
  model->StageId = InGameResourceListBuilder::GetStageId(stage);
  // Only a co-op stage can make the player a guest; in the other modes the player hosts the
  // battle.
  model->IsHost = stage.Mode == InGameMode::Multi ? stage.IsHost : true;
  if (stage.Mode == InGameMode::Multi) model->IsTwice = MultiDataManager::IsTwice();
  model->AttackBounusRate = stage.AttackBounusRate();
  model->WorldRaidFinalTurnCount = stage.WorldRaidFinalTrunCount;
  model->DamagedBossHP = stage.DamagedBossHP;
  model->BossBgmId = stage.BossBgmId;
  model->LastContinueTurn = stage.LastContinueTurn;
  model->ReturnType = static_cast<int32_t>(stage.GetReturnType());
  // A battle taken up again (a resume or a co-op rejoin) starts from the device's resume record
  // when that record still asks for it; otherwise it starts fresh at wave 1.
  if (stage.GetReturnType() != InGameQuestStageData::ReturnType::None && InGameSnapshotStore::ShouldReturnInGame())
    model->ReturnSnapshot = InGameSnapshotStore::Current();
  model->IsAdvSkip = stage.isAdvSkip;
  model->ReportToServer = true;
  // These seams are set before CreatedHook runs, so a hook can still replace them.
  model->Seams.AskContinue = InGameSoloBattle::AskContinueByChoicePopup;
  model->Seams.ResultAssetKeys = InGameResultPredownload::GetInGameResultPredownloadAssetkeyList;
  model->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>();
  const auto& player = PlayerManager::PlayerModel();
  // The continue offer compares the player's free and paid stones with the continue's price; the
  // stone shop it opens when they fall short may change them, so they are read again after it.
  if (MasterDataDatabase::IsReadyFlag()) model->ContinueStoneCount = GameConfigRepository::QuestContinueStoneCount();
  // Stone() is the sum of both kinds: 3 paid and 4 free give 7.
  model->Stones = player.Stone();
  // The model is passed in, not captured, so the seam it stores holds no reference back to it.
  model->Seams.StoneShop = [](InGameBattleModel& m) { m.Stones = PlayerManager::PlayerModel().Stone(); };
  const auto& data = DataManager::PlayerData();
  std::string code = data ? data->PlayerCode.Get() : std::string();
  // A fallback battle takes its party from the room as co-op does, although IsHost above and the
  // choice in Initialize treat it as a battle of one's own.
  const bool coop = stage.Mode == InGameMode::Multi || stage.Mode == InGameMode::MultiFallback;
  if (coop) {
    *model->Party = InGameMultiBattle::CreateMultiParty(stage.RoomPlayerInfoList, code, stage.Mode);
  } else if (stage.IsTutorial) {
    *model->Party = InGameBattleModel::CreateTutorialParty(stage.TutorialUnitList, code);
    // A tutorial battle is never resumed: whatever battle the device kept goes.
    InGameSnapshotStore::Delete();
  } else {
    *model->Party = InGameBattleModel::CreateSoloParty(stage.PartySlotInfoList, code);
  }
  // Reached when no slot yielded a unit, for example when the one slot names a unit the player
  // does not own. The check stands before CreatedHook, so a hook cannot rescue an empty party.
  if (model->Party->empty()) {
    Zel::Common::DebugLog::LogError("InGameScreen: no unit of the party could be made");
    return nullptr;
  }
  // The dictionary's order becomes the order of Waves; the wave number is used just for the boss
  // test. A wave without an enemy list is still added, empty, so the waves after it keep their
  // places.
  for (const auto& [number, wave] : stage.WaveEnemyDic) {
    InGameWaveData w;
    w.IsBoss = stage.IsBossWave(number);
    if (wave.EnemyList)
      for (const auto& e : *wave.EnemyList) w.Enemies.push_back({e.EnemyId, e.EnemyLevel, e.Position, e.TreasureBox, e.StealBox});
    model->Waves.push_back(std::move(w));
  }
  // Runs once party and waves are complete but before the start lines, so the log shows what the
  // hook left: a party of unit 5 swapped for 1, 2 and 3 is logged as 1,2,3.
  if (auto& hook = CreatedHook()) hook(*model);
  for (const std::string& line : StartLogLines(*model, LudraLocalSaveManager::LocalData().SettingData))
    Zel::Common::DebugLog::Log("[InGameProgressBasePresenter.InGameStartLog] " + line);
  return model;
}

namespace {

// A number that matches no enumerator falls out of the switch to null, and the caller then prints
// the number: 99 becomes "99".
const char* QuestTypeName(int32_t type) {
  switch (static_cast<QuestType>(type)) {
    case QuestType::None: return "None";
    case QuestType::Main: return "Main";
    case QuestType::Character: return "Character";
    case QuestType::Daily: return "Daily";
    case QuestType::Time: return "Time";
    case QuestType::Guerrilla: return "Guerrilla";
    case QuestType::Marathon: return "Marathon";
    case QuestType::Unit: return "Unit";
    case QuestType::KeyRelease: return "KeyRelease";
    case QuestType::Advent: return "Advent";
    case QuestType::Raid: return "Raid";
  }
  return nullptr;
}

// The settings' quality by its name (EnergySaving 0, Normal 1, Highest 2).
const char* QualityName(int32_t quality) {
  switch (quality) {
    case 0: return "EnergySaving";
    case 1: return "Normal";
    case 2: return "Highest";
    default: return nullptr;
  }
}

}  // namespace

std::vector<std::string> InGameScreenBattle::StartLogLines(const InGameBattleModel& model, const SettingSaveData& settings) {
  // A value without a name is written as its number.
  auto named = [](const char* name, int32_t value) { return name ? std::string(name) : std::to_string(value); };
  std::string units;
  if (model.Party)
    for (const auto& unit : *model.Party) {
      // Skipped before the comma is added, so a null unit leaves no doubled comma.
      if (!unit) continue;
      if (!units.empty()) units += ",";
      units += std::to_string(unit->UnitId());
    }
  // MultiFallback is not counted here, so such a battle is logged as Solo.
  const bool coop = model.Mode == InGameMode::Multi;  // as the stage data's IsMultiMode
  return {
      "InGameStartInfo => BattleType:" + std::string(coop ? "Multi" : "Solo") + " QuestType:" +
          named(QuestTypeName(model.QuestType), model.QuestType) + " EpisodeId:" + std::to_string(model.EpisodeId) +
          " StageId:" + std::to_string(model.StageId) + " PartyUnitList:" + units,
      "InGameStartSetting => GameSpeed(1or2):" + std::to_string(settings.GameSpeed) +
          " AutoMode(0or1):" + std::to_string(settings.AutoFlag) + " BattleLog(0or1):" + std::to_string(settings.BattleLogFlag) +
          " OverdriveCut(0or1):" + std::to_string(settings.SpecialSkillEffectFlag) +
          " Quality:" + named(QualityName(settings.Quality), settings.Quality) + " BGM:" + std::to_string(settings.BgmVolume) +
          " SE:" + std::to_string(settings.SeVolume) + " VOICE:" + std::to_string(settings.VoiceVolume),
  };
}

// `model` must not be null, as it is used at once. `stage` may be null; a co-op battle then starts
// without room players or earlier messages.
void InGameScreenBattle::Initialize(InGameProgressBasePresenter* presenter, InGameSeams seams,
                                    const std::shared_ptr<InGameBattleModel>& model, std::function<void(int32_t)> moveScreen,
                                    const InGameQuestStageData* stage) {
  // The model owns this callback, so the raw pointer never outlives it.
  model->Seams.MoveScreen = [moveScreen = std::move(moveScreen), m = model.get()](InGameExitScreen screen) {
    // The hook is asked only when the battle decided a move to this same screen. If it returns
    // true the move is its own; otherwise the plain move by screen number follows.
    const auto& hook = NextScreenMoveHook();
    if (hook && m->NextMove && m->NextMove->Screen == screen && hook(*m->NextMove)) return;
    if (moveScreen) moveScreen(static_cast<int32_t>(screen));
  };
  // The engine runs at the game speed while the battle lasts (the screen resets it as it leaves).
  model->Menu->GameSpeed().Subscribe([](const int32_t& speed) { engine::Time::SetTimeScale(static_cast<float>(speed)); });
  if (model->Mode == InGameMode::Multi) {
    // The room's players and the messages that came before the battle screen opened.
    auto multi = std::make_shared<InGameMultiModel>();
    const auto& data = DataManager::PlayerData();
    multi->PlayerCode = data ? data->PlayerCode.Get() : std::string();
    if (stage) {
      multi->RoomPlayerInfoList = stage->RoomPlayerInfoList;
      multi->MessagePacketList = stage->MessagePacketList;
    }
    // Called with the room's data in place and before the behaviours are registered, so a hook can
    // change what they start from.
    if (auto& hook = CreatedMultiHook()) hook(*multi);
    InGameMultiBattle::Initialize(presenter, std::move(seams), model, multi);
    return;
  }
  // Every mode but Multi, the fallback included, runs on the solo behaviours.
  InGameSoloBattle::Initialize(presenter, std::move(seams), model);
}

auto InGameScreenBattle::CreatedMultiHook() -> engine::Hook<void(InGameMultiModel&)>& {
  static engine::RunResetValue<engine::Hook<void(InGameMultiModel&)>> hook;
  return *hook;
}

bool InGameScreenBattle::AcceptsBackKey(const InGameBattleModel& model, Progress state) {
  if (model.IsTutorial) return false;
  if (state != Progress::CommandWait || model.IsAutoMode) return false;
  // A missing CommandInput counts as still choosing, so the key is accepted. Solo ignores chosen
  // commands altogether.
  if (model.Mode == InGameMode::Multi && model.CommandInput && model.CommandInput->IsMyUnitCommandSelected()) return false;
  return true;
}

}  // namespace Ludra
