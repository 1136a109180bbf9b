#pragma once
// The battle's one source of chance. Co-op peers compute every command result themselves from
// the same seed, so the generator, the number and order of draws and every mapping of a draw to
// a decision are fixed bit for bit: a subtractive generator seeded from one 32-bit value, with
// every draw counted.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "client/core/app/zel_singleton.h"

namespace Ludra {

// The plain generator: the subtractive method of Knuth as published in Numerical Recipes, with
// its 56-entry state (index 0 unused). Every operation wraps its 32-bit arithmetic explicitly.
class BattleRandomGenerator {
 public:
  explicit BattleRandomGenerator(int32_t seed);

  // One raw sample, 0 <= r < 2147483647.
  int32_t InternalSample();
  // The raw sample scaled to [0, 1) by the double 1/2147483647.
  double Sample();
  // truncate(Sample() * max); an argument error for max < 0.
  int32_t NextBounded(int32_t max);
  // min <= r < max (min when they are equal); an argument error for min > max. A range wider than
  // 2147483647 takes two raw samples.
  int32_t NextRange(int32_t min, int32_t max);

 private:
  std::array<int32_t, 56> seedArray_{};
  int32_t inext_ = 0;
  int32_t inextp_ = 21;
};

class InGameRandomSingleton : public Zel::Common::Zel_SingletonBehaviour<InGameRandomSingleton> {
 public:
  void SetUp(int32_t seed);
  int32_t Range(int32_t min, int32_t max);
  int32_t Next();
  bool DetectFromPercent(float percent);
  bool DetectFromPercent(int32_t percent) { return DetectFromPercent(static_cast<float>(percent)); }

  // A new list in random order: one counted draw per item for its key, then a stable sort by key.
  template <class T>
  std::vector<T> Shuffle(const std::vector<T>& items) {
    std::vector<int32_t> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) keys.push_back(Next());
    return OrderByKeys(items, keys);
  }
  // The items sorted by their keys, ascending; equal keys keep the items' order.
  template <class T>
  static std::vector<T> OrderByKeys(const std::vector<T>& items, const std::vector<int32_t>& keys) {
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<T> out;
    out.reserve(items.size());
    for (size_t i : order) out.push_back(items[i]);
    return out;
  }
  // One element picked at random; none (and no draw) for an empty sequence.
  template <class T>
  std::optional<T> RandomElementAt(const std::vector<T>& items) {
    if (items.empty()) return std::nullopt;
    int32_t index = CountedBounded(static_cast<int32_t>(items.size()));
    return items[static_cast<size_t>(index)];
  }

  void SetStatusIdSeed(int32_t seed) { uniqueTriggerIdSeed_ = seed; }
  void ResetStatusIdSeed() { uniqueTriggerIdSeed_ = 1; }
  void CountUpStatusIdSeed() { ++uniqueTriggerIdSeed_; }

  int32_t CurrentSeed() const { return currentSeed_; }
  void SetCurrentSeed(int32_t v) { currentSeed_ = v; }
  int32_t CurrentCallCount() const { return currentCallCount_; }
  void SetCurrentCallCount(int32_t v) { currentCallCount_ = v; }
  int32_t UniqueTriggerIdSeed() const { return uniqueTriggerIdSeed_; }
  void SetUniqueTriggerIdSeed(int32_t v) { uniqueTriggerIdSeed_ = v; }

  // The draw bound and threshold of a percent test: the test succeeds when a draw of
  // Range(0, bound) lies below threshold.
  struct PercentTest {
    int32_t bound = 0;
    int32_t threshold = 0;
  };
  static PercentTest PercentTestOf(float percent);

 private:
  BattleRandomGenerator& Generator();
  int32_t CountedBounded(int32_t max);

  int32_t currentSeed_ = -1;
  int32_t currentCallCount_ = 0;
  int32_t uniqueTriggerIdSeed_ = 1;
  std::optional<BattleRandomGenerator> generator_;
};

}  // namespace Ludra
