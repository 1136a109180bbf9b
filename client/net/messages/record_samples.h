#pragma once
// Samples of server records in which every field is set: distinct numbers, non-empty texts, one
// element per list, nested records filled. The loopback server answers with them, and the
// round-trip tests and benchmarks send them.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "client/net/messages/server_record.h"

namespace Ludra::ServerRecords {

class SampleFiller {
 public:
  // `listLength` elements per list (1 for the table's samples).
  explicit SampleFiller(int64_t start = 1, size_t listLength = 1) : next_(start), listLength_(listLength) {}

  template <class T>
  T Make() {
    T value{};
    Fill(value);
    return value;
  }

  template <class M>
  void Fill(M& m) {
    if constexpr (std::is_same_v<M, bool>) {
      m = true;
    } else if constexpr (std::is_same_v<M, int32_t>) {
      m = static_cast<int32_t>(next_++ % 2000000000);
    } else if constexpr (std::is_same_v<M, int64_t>) {
      // Beyond 32 bits, so that a field cut to 32 bits shows.
      m = int64_t{5000000000} + next_++;
    } else if constexpr (std::is_floating_point_v<M>) {
      m = static_cast<M>(next_++) + static_cast<M>(0.5);
    } else if constexpr (std::is_enum_v<M>) {
      m = static_cast<M>(next_++ % 100);
    } else if constexpr (std::is_same_v<M, std::string>) {
      m = "s" + std::to_string(next_++);
    } else if constexpr (IsOptional<M>::value) {
      m.emplace();
      Fill(*m);
    } else if constexpr (IsVec<M>::value) {
      m.resize(listLength_);
      for (auto& e : m) Fill(e);
    } else if constexpr (engine::Record<M>) {
      // Captured by default: a record without fields never calls it.
      engine::ForEachField(m, [&](const char*, auto& field) { Fill(field); });
    }
  }

 private:
  int64_t next_;
  size_t listLength_;
};

template <class T>
T Sample(int64_t start = 1, size_t listLength = 1) {
  return SampleFiller(start, listLength).Make<T>();
}

}  // namespace Ludra::ServerRecords
