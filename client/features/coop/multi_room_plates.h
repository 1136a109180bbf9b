#pragma once
// The room screen's rules that follow from the seated players alone: which player and unit each
// of the four plates shows, when Start may be pressed, which setting buttons show the room's
// comments, and the 3D camera's field of view for the display's shape.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/features/coop/multi_player_unit_info_popup.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/steps.h"
#include "engine/ui/text.h"

namespace Ludra {

// A player plate of the room: the plate sprite, the player's number, the unit's icon and the
// player's name, coloured by its kind one frame after each change.
class MultiPlayerInfoPlate : public engine::MonoBehaviour {
 public:
  // `Leader`: a player's party leader; `Sub`: a player's second unit, on a plate no player fills.
  enum class PlayerType : int32_t { Empty = 0, Leader = 1, Sub = 2 };
  // The party part the unit info popup shows for a plate: 0 for the leader, 1 for the second unit.
  static int32_t PartyPartIndex(PlayerType type) { return static_cast<int32_t>(type) - 1; }
  static constexpr const char* kIndexFormatKey = "MultiRoomPlayerIndexFormat";
  static constexpr const char* kEmptySlotKey = "MultiRoomEmptySlotText";

  MultiPlayerInfoPlate() = default;
  MultiPlayerInfoPlate(const MultiPlayerInfoPlate& o)
      : engine::MonoBehaviour(o), _plateImage(o._plateImage), _playerIndexText(o._playerIndexText),
        _playerNameText(o._playerNameText), _iconRoot(o._iconRoot), _iconBaseObject(o._iconBaseObject) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraImageCustom> _plateImage;
  engine::Ref<engine::Text> _playerIndexText, _playerNameText;
  engine::Ref<engine::Transform> _iconRoot;
  engine::Ref<engine::GameObject> _iconBaseObject;

  // A filled plate: the unit's icon (none, logged, for a unit missing from the master data), the
  // name, the kind and the player's code.
  void SetPlayerInfo(int32_t index, const std::string& playerName, int32_t unitId, int32_t unitLevel, PlayerType type,
                     const std::string& playerCode);
  // An empty plate with the empty-slot text and the icon frame.
  void SetPlayerRetrieve(int32_t index);
  void SetPlayerName(const std::string& name);
  // Closes the unit info popup opened from this plate, if any.
  void CloseCurrentOpenPopup();
  // The icon's click: asks the player's information and opens the unit info popup for this
  // plate's unit (the leader on a leader plate, the second unit on a second-unit plate).
  void OnIconClicked();
  MultiPlayerUnitInfoPopup* CurrentOpenPopup() const { return openPopup_.get(); }

  PlayerType Type() const { return type_; }
  const std::string& PlayerCode() const { return playerCode_; }
  int32_t IconUnitId() const { return iconUnitId_; }

 private:
  engine::Steps SetTypeEnumerator(PlayerType type, int32_t index);
  engine::Steps OpenUnitInfoEnumerator(std::string playerCode, int32_t partyPartIndex);
  void ClearIcon();

  std::string playerCode_;
  PlayerType type_ = PlayerType::Empty;
  int32_t iconUnitId_ = 0;  // 0: no icon shown
  engine::Coroutine typeChange_, unitInfoRequest_;
  engine::Ref<MultiPlayerUnitInfoPopup> openPopup_;
};

struct MultiRoomPlateFill {
  int32_t playerIndex = -1;  // -1: an empty plate
  MultiPlayerInfoPlate::PlayerType type = MultiPlayerInfoPlate::PlayerType::Empty;
  bool operator==(const MultiRoomPlateFill&) const = default;
};

struct MultiRoomPlates {
  static constexpr size_t PlateCount = 4;
  // The plates for `players` seated players; none for 0 or more than 4 (the plates stay as they were).
  static std::optional<std::array<MultiRoomPlateFill, PlateCount>> Fill(size_t players);
  // Start can be pressed from two players on.
  static bool IsStartInteractable(size_t players) { return players >= 2; }
  // The comments the two setting buttons show, in button order: both, the one set, or none.
  static std::vector<int32_t> CommentButtons(int32_t comment1, int32_t comment2);
  // 43.5 at 16:9 or wider, 55 at 4:3 or narrower, linear between.
  static float CameraFieldOfView(float width, float height);
};

}  // namespace Ludra
