#pragma once
// What the equipment information screen takes from the screen that opens it, through the move's
// send parameter: the equipment, the list to step through (in the order the opener showed it)
// and the opener's context. Screens of other areas (gacha result, party screens) hand over alike.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "client/ui/framework/popup/popup_command_queue.h"

namespace Ludra {

struct EquipmentInfoModel;
using EquipmentModelList = std::vector<std::shared_ptr<EquipmentInfoModel>>;

class IEquipInformationReceiver {
 public:
  virtual ~IEquipInformationReceiver() = default;
  // `list` may be none; a list of more than one can be stepped through.
  virtual void SetPlayerEquipDataModel(std::shared_ptr<EquipmentInfoModel> equipment, const EquipmentModelList* list) = 0;
  virtual void SetEquipChangeEnabled(bool enabled) = 0;
  virtual void SetProtectIconActive(bool active) = 0;
  // Opened within co-op party editing (the background follows it).
  virtual void SetIsMulti(bool isMulti) { (void)isMulti; }
  // The opener's selection, handed back untouched on the way back.
  virtual void SetBackScreenSelectSaveData(std::any data) = 0;
};

// A screen whose selection the information screen carried takes it back when the information
// screen returns to it (before it prepares); `isMulti` tells a visit within co-op party editing.
class IEquipSelectSaveDataReceiver {
 public:
  virtual ~IEquipSelectSaveDataReceiver() = default;
  virtual void ReceiveEquipSelectSaveData(const std::any& data, bool isMulti) = 0;
};

// The equipment select screen as the party screens open it for one slot of the party under edit
// (in the move's send parameter): a fresh choice, and whether the edit is a co-op one.
class IEquipSelectScreenOpener {
 public:
  virtual ~IEquipSelectScreenOpener() = default;
  virtual void ResetScreen() = 0;
  virtual void SetIsMulti(bool isMulti) = 0;
};

}  // namespace Ludra
