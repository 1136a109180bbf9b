#pragma once
// The localisation keys of the comments a co-op host picks for a room, by their stored value.
#include <cstdint>
#include <string>

namespace Ludra {

// The key of comment `value` ("" for 0 and for values outside the list).
std::string MultiRoomCommentKey(int32_t value);

}  // namespace Ludra
