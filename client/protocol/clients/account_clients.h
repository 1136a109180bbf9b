#pragma once
// Small account clients: the act-account request of a stopped account and the maintenance check.
#include <cstdint>
#include <functional>

#include "client/net/messages/account.records.h"
#include "engine/steps.h"

namespace Ludra {

enum class MaintenanceType : int32_t { All = 1, Purchase = 2, Gacha = 3, Multi = 4 };

class ActAccountApiClient {
 public:
  // callback() once the request succeeded; the sequence also ends (without it) after a failure.
  static engine::Steps RequestActAccountEnumerator(std::function<void()> callback);
};

class MaintenanceApiClient {
 public:
  // callback(response) on success only; the sequence ends on every outcome.
  static engine::Steps RequestMaintenanceCheckEnumerator(MaintenanceType type,
                                                         std::function<void(const ResponseMaintenanceCheck&)> callback);
};

}  // namespace Ludra
