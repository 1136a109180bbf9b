/*
 * Measures elapsed real time per tag, keeping the latest lap, numbered laps, a running total and a
 * lap count. StartMeasure stores a start time that EndMeasure reads without removing, so several
 * laps can be taken from one start. Ending a tag that was never started does nothing, and lookups
 * of unknown tags give zero.
 */
#include "client/core/log/measurement.h"

#include "client/core/util/string_format.h"
#include "engine/log.h"
#include "engine/time.h"

namespace Zel::Common {
namespace {
template <class M>
auto ValueOr0(const M& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? typename M::mapped_type{} : it->second;
}
}  // namespace

void Zel_Measurement::OnInitialize() {
  measurementValues.clear();
  lapTimeRecord.clear();
  totalTimeRecord.clear();
  totalTimeCount.clear();
}

void Zel_Measurement::StartMeasure(const std::string& tag) {
  measurementValues[tag] = engine::Time::realtimeSinceStartup();
  totalTimeRecord.try_emplace(tag, 0.0f);
}

void Zel_Measurement::EndMeasure(const std::string& tag, bool isLog) {
  auto it = measurementValues.find(tag);
  if (it == measurementValues.end()) return;
  float lap = engine::Time::realtimeSinceStartup() - it->second;
  lapTimeRecord[tag] = lap;
  totalTimeRecord[tag] += lap;
  int32_t& n = totalTimeCount[tag];
  // Numbering starts at 0: laps of 0.5 and 0.75 leave 0.75 under the bare tag, 0.5 under number 0
  // and 0.75 under number 1.
  lapTimeRecord[LapKey(tag, n)] = lap;
  ++n;
  if (isLog)
    engine::Debug::Log(
        StringFormatUtility::Fmt("<color=green>EndMeasure</color> tag={0} lap={1}", {tag, FormatArg(lap).Format("F2")}));
}

float Zel_Measurement::GetLapTime(const std::string& tag, int32_t lapCount) const {
  return ValueOr0(lapTimeRecord, lapCount == 0 ? tag : LapKey(tag, lapCount));
}

// The start time and the lap entries stay, but numbering begins again at 0, so later laps
// overwrite the old ones.
void Zel_Measurement::CleatTotalTime(const std::string& tag) {
  if (auto it = totalTimeRecord.find(tag); it != totalTimeRecord.end()) it->second = 0;
  if (auto it = totalTimeCount.find(tag); it != totalTimeCount.end()) it->second = 0;
}

float Zel_Measurement::GetTotalTime(const std::string& tag) const { return ValueOr0(totalTimeRecord, tag); }
int32_t Zel_Measurement::GetTotalTimeCount(const std::string& tag) const { return ValueOr0(totalTimeCount, tag); }

}  // namespace Zel::Common
