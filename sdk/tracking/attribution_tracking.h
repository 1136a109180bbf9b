#pragma once
// Stand-in for the attribution-tracking service: records that it was started and the events it
// was handed. Starting twice in one process records one start.
#include <string>
#include <vector>

namespace sdk::tracking {

class AttributionTracking {
 public:
  // True for the call that really started the service.
  static bool Start();
  static bool IsStarted();
  static void TrackEvent(const std::string& name);
  static const std::vector<std::string>& Records();
  // Forgets the start; tests only (the service lives as long as the process).
  static void ResetForTest();
};

}  // namespace sdk::tracking
