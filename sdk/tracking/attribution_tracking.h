#pragma once
// Stand-in for the attribution-tracking service: records that it was started and the events it
// was handed. Starting twice in one process records one start.
#include <cstdint>
#include <string>
#include <vector>

namespace sdk::tracking {

// The service's configuration: the app's key, the environment (1 production) and log level.
struct AttributionConfig {
  std::string appToken;
  int32_t environment = 1;
  int32_t logLevel = 3;
};

// One revenue event: exactly the event token, the revenue and its currency, the transaction id.
struct RevenueEvent {
  std::string eventToken;
  double revenue = 0;
  std::string currency;
  std::string transactionId;
};

class AttributionTracking {
 public:
  // Starts the service with a configuration (once per process, as Start()).
  static bool Start(const AttributionConfig& config);
  static const AttributionConfig& Configuration();
  static void TrackRevenue(const RevenueEvent& event);
  static const std::vector<RevenueEvent>& RevenueEvents();
  // True for the call that really started the service.
  static bool Start();
  static bool IsStarted();
  static void TrackEvent(const std::string& name);
  static const std::vector<std::string>& Records();
  // Forgets the start; tests only (the service lives as long as the process).
  static void ResetForTest();
};

}  // namespace sdk::tracking
