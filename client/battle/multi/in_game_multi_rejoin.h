#pragma once
// The rejoin of an interrupted co-op battle over the in-game connection: it opens the
// connection to the saved room and waits for the first message that decides the rejoin
// (`PlayerLoading`, `PlayerNeedLoading`, `IngamePlayerDataNotFound` or `Error`). A connection
// that closes before any of them is taken as `Error` (999), so the rejoin never hangs behind a
// popup without buttons. On `PlayerNeedLoading` it reports its loading done and waits for
// `PlayerLoadEnd` (the room's double speed) the same way.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/battle/multi/multi_server_command_parser.h"
#include "engine/steps.h"

namespace Ludra {

// The parameter of the client's `Loading` message as the rejoin sends it: the room's own progress
// message, one type under the name the resume flows use.
using MultiLoadingProgressParam = MultiProgressMessage;

class InGameMultiRejoin {
 public:
  struct Outcome {
    // The deciding command: 11, 13 (then loaded: ready for the battle), 43 or 999.
    int32_t Cmd = 0;
    bool IsTwice = false;  // from `PlayerLoadEnd`
    // Every message received, in arrival order (the `IngameResult` ones go with the start data).
    std::vector<MultiMessagePacket> Received;
    std::vector<MultiMessagePacket> IngameResults() const;
  };

  // Opens the in-game connection (`MultiDataManager`'s room) and fills `out`; sets the manager's
  // `IsTwice` once the room's loading has ended.
  static engine::Steps ConnectEnumerator(std::shared_ptr<Outcome> out);
};

}  // namespace Ludra
