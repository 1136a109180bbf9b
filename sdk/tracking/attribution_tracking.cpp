/*
 * Keeps everything the tracking service is told in one process-wide state and writes a log line
 * for each accepted start, event and revenue. The start flag guards only the two Start calls;
 * tracking calls are recorded whether or not the service was started.
 */
#include "sdk/tracking/attribution_tracking.h"

#include "engine/log.h"

namespace sdk::tracking {
namespace {
struct State {
  bool started = false;
  std::vector<std::string> records;
  AttributionConfig config;
  std::vector<RevenueEvent> revenues;
};
// Built on first use. The getters return references into this object, so their contents change
// with later calls and with ResetForTest.
State& S() {
  static State s;  // per process, not per engine run: the service starts once
  return s;
}
}  // namespace

bool AttributionTracking::Start() {
  if (S().started) return false;
  S().started = true;
  S().records.push_back("start");
  engine::Debug::Log("tracking: start");
  return true;
}
bool AttributionTracking::Start(const AttributionConfig& config) {
  if (S().started) return false;
  // Stored only after the check, so a second start cannot replace the configuration in use.
  S().config = config;
  return Start();
}
const AttributionConfig& AttributionTracking::Configuration() { return S().config; }
void AttributionTracking::TrackRevenue(const RevenueEvent& event) {
  S().revenues.push_back(event);
  // The text record leaves out amount and transaction id; the full event is in revenues.
  S().records.push_back("revenue " + event.eventToken + " " + event.currency);
  engine::Debug::Log("tracking: revenue " + event.eventToken);
}
const std::vector<RevenueEvent>& AttributionTracking::RevenueEvents() { return S().revenues; }
bool AttributionTracking::IsStarted() { return S().started; }
void AttributionTracking::TrackEvent(const std::string& name) {
  S().records.push_back("event " + name);
  engine::Debug::Log("tracking: event " + name);
}
const std::vector<std::string>& AttributionTracking::Records() { return S().records; }
void AttributionTracking::ResetForTest() { S() = State{}; }

}  // namespace sdk::tracking
