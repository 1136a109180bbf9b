#include "client/data/user/in_game_save.h"

#include <utility>

#include "client/data/master/tables/other_master.h"
#include "client/data/crypt/zel_sqlite_database.h"
#include "engine/json.h"
#include "engine/log.h"

namespace Ludra {

void InGameSaveWriter::ReplaceSaveData(InGameReturnSaveData record, const std::optional<WorldRaidSaveData>& raid) {
  // Both roots are read first: a write over rows that were never read is refused by the layer,
  // and reading creates missing rows.
  auto& local = LudraLocalInGameSaveManager::LocalData();
  auto& resume = LudraLocalInGameSaveManager::WorldRaidResumeData();
  // Taken by value: a snapshot's record (its unit lists) is moved in, not copied once more.
  InGameReturnSaveData nextRecord = std::move(record);
  nextRecord.SetIsSaveFlag(false);
  nextRecord.SetIsLoaded(true);
  WorldRaidResumeSaveData nextResume;
  nextResume.SaveData = raid;
  nextResume.SetIsLoaded(true);
  // Memory changes only once the files hold the new rows.
  LudraLocalInGameSaveManager::Instance()->WriteRows({{"_inGameReturnSaveData", engine::json::ToJson(nextRecord)},
                                                      {"_worldRaidResumeSaveData", engine::json::ToJson(nextResume)}});
  local.InGameReturnSaveData = std::move(nextRecord);
  resume.WorldRaidResumeSaveData = std::move(nextResume);
}

void InGameSaveWriter::RegisterInGameLogicVersion() { RegisterInGameLogicVersion(GameConfigRepository::IngameLogicVersion()); }

void InGameSaveWriter::RegisterInGameLogicVersion(int32_t logicVersion) {
  auto record = LudraLocalInGameSaveManager::LocalData().InGameReturnSaveData;
  std::optional<WorldRaidSaveData> raid = LudraLocalInGameSaveManager::WorldRaidResumeData().WorldRaidResumeSaveData.SaveData;
  if (!record.ReturnData) {
    // What a delete would leave: default records in both roots.
    record = InGameReturnSaveData{};
    record.ReturnData = InGameReturnData{};
    record.ReturnPersonalData = InGameReturnPersonalData{};
    raid = WorldRaidSaveData{};
  }
  if (!record.ReturnPersonalData) record.ReturnPersonalData = InGameReturnPersonalData{};
  record.ReturnData->StartLogicVersion = logicVersion;
  ReplaceSaveData(std::move(record), raid);
}

InGameSaveReadOutcome InGameSaveReader::LoadForResume(std::string* message) {
  try {
    LudraLocalInGameSaveManager::LoadLocalData();
    return InGameSaveReadOutcome::Read;
  } catch (const DataAlteredException& e) {
    if (message) *message = e.what();
    return InGameSaveReadOutcome::Altered;
  } catch (const engine::json::JsonError& e) {
    if (message) *message = e.what();
    return InGameSaveReadOutcome::Altered;
  } catch (const std::exception& e) {
    if (message) *message = e.what();
    engine::Debug::LogError(std::string("InGameSaveData Read Failed : ") + e.what());
    return InGameSaveReadOutcome::Unreadable;
  }
}

bool WorldRaidResumeUtility::IsResumePossible(const WorldRaidResumeData* resumeData) {
  return resumeData && resumeData->WorldRaidResumeSaveData.SaveData &&
         !resumeData->WorldRaidResumeSaveData.SaveData->Token.empty();
}

}  // namespace Ludra
