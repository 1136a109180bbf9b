#pragma once
// The co-op enumerations in one holder, as the room and lobby screens name them, and the common
// face of the parameter records: a record's JSON text is what a packet's `Param` carries.
#include <string>

#include "client/data/user/quest_stage_storage.h"
#include "client/battle/multi/multi_define.records.h"
#include "engine/json.h"

namespace Ludra {

struct MultiDefine {
  using ClientCommand = Ludra::ClientCommand;
  using ServerCommand = Ludra::ServerCommand;
  using MultiPlayerType = Ludra::MultiPlayerType;
  using QuestType = Ludra::QuestType;
  using RoomComment = Ludra::RoomComment;

  // The localisation key of a comment: the member's own name ("" for `None`).
  static std::string RoomCommentKey(RoomComment comment);
};

// Every parameter record serialises the same way: its fields as JSON keys. An absent record (a
// command without a parameter) gives the empty string, never "null" or "{}".
struct MultiMessageParamBase {
  template <class P>
  static std::string ToJson(const P& param) {
    return engine::json::ToJson(param);
  }
  template <class P>
  static std::string ToJson(const P* param) {
    return param ? ToJson(*param) : std::string();
  }
};

}  // namespace Ludra
