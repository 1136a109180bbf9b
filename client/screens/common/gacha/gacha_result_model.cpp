/*
 * Keeps the last draw in one instance per run: a draw or a replay overwrites its response and sets
 * the replay flag to match. Clear empties the draw but not that flag, so the next entry has to set
 * it.
 */
#include "client/screens/common/gacha/gacha_result_model.h"

#include "client/screens/ludra_scene_manager.h"
#include "engine/run_reset_value.h"

namespace Ludra {

GachaResultModel& GachaResultModel::Instance() {
  static engine::RunResetValue<GachaResultModel> store;
  return *store;
}

GachaResultModel& LudraScreenManager::GachaStorageModel() { return GachaResultModel::Instance(); }

void GachaResultModel::Save(std::shared_ptr<const Ludra::GachaInfoModel> gacha,
                            std::shared_ptr<const Ludra::GachaButtonInfoModel> button, Ludra::ResponseGachaSummon response) {
  GachaInfoModel = std::move(gacha);
  GachaButtonInfoModel = std::move(button);
  ResponseGachaSummon = std::move(response);
  IsPerformanceOnly = false;
}

void GachaResultModel::TutorialSummonSave(Ludra::ResponseTutorialSummon response) {
  ResponseTutorialSummon = std::move(response);
  IsPerformanceOnly = false;
}

// The gacha and button of an earlier draw stay in place; only the response and the flag belong to
// the replay.
void GachaResultModel::GachaPerformenceOnlyDataSave(Ludra::ResponseGachaSummon response) {
  ResponseGachaSummon = std::move(response);
  IsPerformanceOnly = true;
}

void GachaResultModel::Clear() {
  GachaInfoModel.reset();
  GachaButtonInfoModel.reset();
  ResponseGachaSummon.reset();
  IsOpenGachaResultPopup = false;
}

}  // namespace Ludra
