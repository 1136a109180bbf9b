/*
 * Looks up a room comment's localisation key by the enum's numeric value.
 */
#include "client/battle/multi/multi_define.h"

#include "client/net/messages/room_comment_keys.h"

namespace Ludra {

std::string MultiDefine::RoomCommentKey(RoomComment comment) { return MultiRoomCommentKey(static_cast<int32_t>(comment)); }

}  // namespace Ludra
