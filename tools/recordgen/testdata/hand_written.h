#pragma once
// A hand-written record that a schema names with `extern record`.
#include <cstdint>

#include "client/net/messages/server_record.h"

namespace Ludra::RecordgenTest {

struct HandWrittenInfo : IServerRecord {
  int32_t Value = -1;
  ENGINE_RECORD(HandWrittenInfo, Value)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

}  // namespace Ludra::RecordgenTest
