#pragma once
// The room screen's model: the room socket's address, the quest start answer, the own party
// leader, the seat whose 3D character is to be loaded next and the doubled-run choice.
#include <cstdint>
#include <optional>
#include <string>

#include "client/net/messages/multi.records.h"
#include "client/screens/screen_presenter_base.h"
#include "engine/rx/rx.h"

namespace Ludra {

// One character to load in the room: the seat and the unit standing there.
struct MultiRoomLoadCharacterInfo {
  int32_t SeatIndex = -1;
  int32_t UnitId = 0;
};

class MultiRoomScreenModel : public ScreenModelBase {
 public:
  const std::string& WsUri() const { return wsUri_; }
  void SetWsUri(std::string uri) { wsUri_ = std::move(uri); }

  const std::optional<ResponseMultiquestStart>& Response() const { return response_; }
  void SetResponseMultiquestStart(ResponseMultiquestStart response) { response_ = std::move(response); }

  int32_t CurrentPartyLeaderUnitId() const { return leaderUnitId_; }
  void SetCurrentPartyLeaderUnitId(int32_t unitId) { leaderUnitId_ = unitId; }

  // Every call notifies, even for the same seat and unit: a refill loads each seat again.
  engine::rx::ReactiveProperty<MultiRoomLoadCharacterInfo>& MultiRoomLoadCharacterData() { return loadCharacter_; }
  void SetLoadCharacterInfo(int32_t seatIndex, int32_t unitId) {
    loadCharacter_.SetValueAndForceNotify(MultiRoomLoadCharacterInfo{seatIndex, unitId});
  }

  engine::rx::ReactiveProperty<bool>& IsTwice() { return isTwice_; }
  void SetTwiceFlag(bool twice) { isTwice_.SetValue(twice); }

 private:
  std::string wsUri_;
  std::optional<ResponseMultiquestStart> response_;
  int32_t leaderUnitId_ = 0;
  engine::rx::ReactiveProperty<MultiRoomLoadCharacterInfo> loadCharacter_{MultiRoomLoadCharacterInfo{}};
  engine::rx::ReactiveProperty<bool> isTwice_{true};
};

}  // namespace Ludra
