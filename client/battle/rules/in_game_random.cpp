/*
 * Produces repeatable random numbers for a battle: the same seed and the same order of calls give
 * the same results. The generator keeps a table of 55 values and makes each new sample by
 * subtracting two of them, the scheme known from .NET's System.Random. The singleton wraps it,
 * counts the calls made through it and builds percentage tests on top. SetUp starts the sequence
 * and the count again.
 */
#include "client/battle/rules/in_game_random.h"

#include "client/battle/rules/battle_arithmetic.h"
#include "client/core/log/logger_manager.h"

namespace Ludra {

namespace {
constexpr int32_t kMBig = 2147483647;
constexpr int32_t kMSeed = 161803398;

// 32-bit two's-complement arithmetic, written out so that no step relies on signed overflow.
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
}  // namespace

BattleRandomGenerator::BattleRandomGenerator(int32_t seed) {
  // Negating INT32_MIN would overflow, so it is replaced by the largest value. Other negative
  // seeds give the same sequence as their positive twins.
  int32_t subtraction = seed == INT32_MIN ? kMBig : (seed < 0 ? -seed : seed);
  int32_t mj = Sub(kMSeed, subtraction);
  seedArray_[55] = mj;
  int32_t mk = 1;
  for (int32_t i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i from 1 to 54 fills each slot from 1 to 54 once; slot 0 stays
    // unused.
    int32_t ii = (21 * i) % 55;
    seedArray_[static_cast<size_t>(ii)] = mk;
    mk = Sub(mj, mk);
    if (mk < 0) mk = Add(mk, kMBig);
    mj = seedArray_[static_cast<size_t>(ii)];
  }
  for (int k = 1; k < 5; ++k) {
    for (int32_t i = 1; i < 56; ++i) {
      size_t at = static_cast<size_t>(i);
      seedArray_[at] = Sub(seedArray_[at], seedArray_[static_cast<size_t>(1 + (i + 30) % 55)]);
      if (seedArray_[at] < 0) seedArray_[at] = Add(seedArray_[at], kMBig);
    }
  }
  inext_ = 0;
  inextp_ = 21;
}

int32_t BattleRandomGenerator::InternalSample() {
  int32_t locINext = inext_ + 1;
  if (locINext >= 56) locINext = 1;
  int32_t locINextp = inextp_ + 1;
  if (locINextp >= 56) locINextp = 1;
  int32_t r = Sub(seedArray_[static_cast<size_t>(locINext)], seedArray_[static_cast<size_t>(locINextp)]);
  // Keeps the sample below kMBig, so that Sample stays below 1 and a bounded draw can't return its
  // upper bound.
  if (r == kMBig) --r;
  if (r < 0) r = Add(r, kMBig);
  seedArray_[static_cast<size_t>(locINext)] = r;
  inext_ = locINext;
  inextp_ = locINextp;
  return r;
}

double BattleRandomGenerator::Sample() { return InternalSample() * 4.656612875245797e-10; }

int32_t BattleRandomGenerator::NextBounded(int32_t max) {
  if (max < 0) throw std::invalid_argument("max must not be negative");
  return static_cast<int32_t>(Sample() * max);
}

int32_t BattleRandomGenerator::NextRange(int32_t min, int32_t max) {
  if (min > max) throw std::invalid_argument("min must not be greater than max");
  // The difference is taken in 64 bits because max - min can exceed 32 bits, as from INT32_MIN to
  // INT32_MAX.
  int64_t range = static_cast<int64_t>(max) - min;
  if (range <= kMBig) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + min;
  // Wide ranges: a second raw sample decides the sign, so that the result covers 2^32 values.
  int32_t r = InternalSample();
  if (InternalSample() % 2 == 0) r = -r;
  double d = (static_cast<double>(r) + 2147483646.0) / 4294967293.0;
  return static_cast<int32_t>(static_cast<int64_t>(d * static_cast<double>(range)) + min);
}

void InGameRandomSingleton::SetUp(int32_t seed) {
  LudraLoggerManager::LogAutoFormat(engine::LogType::Log, this, "SetUp", "InGame Random Seed:" + std::to_string(seed));
  currentSeed_ = seed;
  currentCallCount_ = 0;
  generator_.emplace(seed);
}

BattleRandomGenerator& InGameRandomSingleton::Generator() {
  // A draw before any SetUp uses the seed the fields say (-1), as a fresh generator would.
  if (!generator_) generator_.emplace(currentSeed_);
  return *generator_;
}

int32_t InGameRandomSingleton::Range(int32_t min, int32_t max) {
  if (min > max) throw std::invalid_argument("min must not be greater than max");
  ++currentCallCount_;
  return Generator().NextRange(min, max);
}

int32_t InGameRandomSingleton::Next() {
  ++currentCallCount_;
  return Generator().InternalSample();
}

int32_t InGameRandomSingleton::CountedBounded(int32_t max) {
  ++currentCallCount_;
  return Generator().NextBounded(max);
}

// For 12.5 there is one decimal, so the bound is 1000 and the threshold 125: 125 of 1000 draws
// succeed.
InGameRandomSingleton::PercentTest InGameRandomSingleton::PercentTestOf(float percent) {
  // The decimals of the percent's 7-digit value decide the draw's resolution; more than seven
  // would carry the bound past 32 bits, so seven is the most (master data never has more).
  int32_t d = std::min(7, BattleArithmetic::FixedDecimals7(percent));
  static constexpr int32_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
  int32_t a = kPowersOfTen[d];
  float scaled = percent * static_cast<float>(a);
  return {a * 100, BattleArithmetic::ToInt32(scaled)};
}

bool InGameRandomSingleton::DetectFromPercent(float percent) {
  PercentTest t = PercentTestOf(percent);
  // The draw is made even for 0 or 100 percent, so a certain result still moves the sequence and
  // the call count on by one.
  int32_t draw = Range(0, t.bound);
  return draw < t.threshold;
}

}  // namespace Ludra
