/*
 * Hands out one shared storage, held in a function-local static created on first use.
 */
#include "client/features/event/raid/raid_event_stage_storage.h"

#include "engine/run_reset_value.h"

namespace Ludra {

RaidEventStageStorage& RaidEventStageStorage::Instance() {
  static engine::RunResetValue<RaidEventStageStorage> storage;
  return *storage;
}

}  // namespace Ludra
