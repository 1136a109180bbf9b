/*
 * Wraps each registered implementation in a record, adds it to the store of its kind and returns
 * the record's id, which the matching remove call takes. Ids are counted per kind and start over
 * with each engine run.
 */
#include "client/core/app/fast_update_manager.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/run_reset_value.h"

namespace Zel::Common {

namespace detail {
namespace {
engine::RunResetValue<std::array<int32_t, 3>> g_origin_ids;
}  // namespace
int32_t& FastOriginId(int kind) { return (*g_origin_ids)[static_cast<size_t>(kind)]; }
}  // namespace detail

int32_t Zel_FastUpdateManager::AddUpdate(IFastUpdate* impl, int32_t order) {
  Zel_FastUpdateContainer r(impl, order);
  // Read before the move, after which the record must not be relied on.
  const int32_t id = r.Id;
  updateContainer.Add(std::move(r));
  return id;
}
int32_t Zel_FastUpdateManager::AddFixedUpdate(IFastFixedUpdate* impl, int32_t order) {
  Zel_FastFixedUpdateContainer r(impl, order);
  const int32_t id = r.Id;
  fixedUpdateContainer.Add(std::move(r));
  return id;
}
int32_t Zel_FastUpdateManager::AddLateUpdate(IFastLateUpdate* impl, int32_t order) {
  Zel_FastLateUpdateContainer r(impl, order);
  const int32_t id = r.Id;
  lateUpdateContainer.Add(std::move(r));
  return id;
}

}  // namespace Zel::Common
