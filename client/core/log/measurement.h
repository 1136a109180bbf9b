#pragma once
// Named laps of real time: a start mark per tag, the last lap, every lap by number and a
// running total per tag.
#include <string>
#include <unordered_map>

#include "client/core/app/zel_plain_singleton.h"

namespace Zel::Common {

class Zel_Measurement : public Zel_Singleton<Zel_Measurement> {
 public:
  void StartMeasure(const std::string& tag);
  // Nothing for a tag never started. The start mark stays, so a later end measures from it.
  void EndMeasure(const std::string& tag, bool isLog = false);
  // Lap 0: the last lap; otherwise the lap of that number; 0 when missing.
  float GetLapTime(const std::string& tag, int32_t lapCount = 0) const;
  void CleatTotalTime(const std::string& tag);
  float GetTotalTime(const std::string& tag) const;
  int32_t GetTotalTimeCount(const std::string& tag) const;
  static std::string LapKey(const std::string& tag, int32_t n) { return tag + "_rqlap_" + std::to_string(n); }
  void OnInitialize() override;

 private:
  std::unordered_map<std::string, float> measurementValues;
  std::unordered_map<std::string, float> lapTimeRecord;
  std::unordered_map<std::string, float> totalTimeRecord;
  std::unordered_map<std::string, int32_t> totalTimeCount;
};

}  // namespace Zel::Common
