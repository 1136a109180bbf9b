#pragma once
// Frame time of the running engine.
#include <cstdint>

namespace engine {

class Time {
 public:
  static int64_t frameCount();
  static float deltaTime();  // scaled, capped at maximumDeltaTime
  static float unscaledDeltaTime();
  static float time();  // scaled time since start-up
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float timeSinceLevelLoad();
  static float timeScale();
  static void SetTimeScale(float scale);  // 0 pauses scaled time
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float v);
  // The fixed step (0.02 s by default); values at or below 0 are refused and keep the step.
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  // Scaled time at the start of the latest fixed step.
  static float fixedTime();
  static double fixedTimeAsDouble();
  // Whether a fixed-step pass is running now.
  static bool inFixedTimeStep();
};

// A monotonic clock in seconds. The engine reads real time only through one of these.
class MonotonicClock {
 public:
  virtual ~MonotonicClock() = default;
  virtual double Now() const = 0;
};

class SteadyClock : public MonotonicClock {
 public:
  double Now() const override;
};

class ManualClock : public MonotonicClock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0;
};

// The device's wall clock and time zone.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual int64_t UnixMilliseconds() const = 0;
  virtual int32_t UtcOffsetSeconds() const = 0;
};

class SystemWallClock : public WallClock {
 public:
  int64_t UnixMilliseconds() const override;
  int32_t UtcOffsetSeconds() const override;
};

class ManualWallClock : public WallClock {
 public:
  ManualWallClock(int64_t unix_ms = 0, int32_t offset = 0) : ms_(unix_ms), offset_(offset) {}
  int64_t UnixMilliseconds() const override { return ms_; }
  int32_t UtcOffsetSeconds() const override { return offset_; }
  void Set(int64_t ms) { ms_ = ms; }
  void Advance(int64_t ms) { ms_ += ms; }
  void SetOffset(int32_t s) { offset_ = s; }

 private:
  int64_t ms_;
  int32_t offset_;
};

}  // namespace engine
