#pragma once
// One party of the player, and the static operations on the one party edit of the screens.
//
// `PartyModel` reads through to the `PartyInfo` it wraps (a change of the wrapped record is seen by
// every model over it). `PartyEditSwapModel` works on the party edit manager that the party area
// installs (client/screens/common/party): the shared UI reads only the party being edited, through a
// reader that area fills, so that the unit list sorter can put its members first; every other
// operation is defined with the edit manager (library ludra_ui_party) and needs it linked.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/net/messages/inventory.records.h"
#include "engine/hook.h"

namespace Ludra {

class PartyModel {
 public:
  // An empty party (number -1, no name, no slots).
  PartyModel() : info_(std::make_shared<Ludra::PartyInfo>()) {}
  // Wraps `info` itself, without a copy (null wraps an empty party).
  explicit PartyModel(std::shared_ptr<Ludra::PartyInfo> info)
      : info_(info ? std::move(info) : std::make_shared<Ludra::PartyInfo>()) {}

  const std::shared_ptr<Ludra::PartyInfo>& PartyInfo() const { return info_; }
  int32_t PartyNo() const { return info_->PartyNo; }
  std::string PartyName() const { return info_->PartyName.value_or(""); }
  // In slot order, index 0 the leader; empty when the record holds no list.
  const std::vector<PartySlotInfo>& PartySlotInfoList() const;

  // Every slot with an equipment id, in slot order: the id to index + 1 (1 to 4), or flipped to
  // 10 - index (10 to 7), the priority that lists the leader's equipment first. A repeated id
  // keeps the first slot's value.
  std::map<std::string, int32_t> GetPartySlotEquipDictionary(bool isSlotNumFlip) const;

 private:
  std::shared_ptr<Ludra::PartyInfo> info_;
};

class PartyEditSwapModel {
 public:
  // A model over the working copy itself, or none when no party is being edited.
  static std::shared_ptr<PartyModel> GetEditPartyInfoModel();
  // Where the working copy is read from; the party edit manager's installer fills it.
  static engine::Hook<std::shared_ptr<PartyModel>()>& EditPartyReader();

  // The operations of the edit manager (defined with it).
  static void SetEditPartyNameInfo(const Ludra::PartyInfo& partyInfo, const std::string& name);
  static void SetEditPartySwapSourceInfo(const Ludra::PartyInfo& partyInfo, int32_t slotIndex);
  static void SetSwapDestinationUnitInfoModel(std::shared_ptr<UnitModel> unit);
  static void SetSwapDestinationEquipInfoModel(std::shared_ptr<EquipmentInfoModel> equip);
  static std::shared_ptr<UnitModel> GetEditPartySwapSourceUnitInfoModel();
  static std::shared_ptr<EquipmentInfoModel> GetEditPartySwapSourceEquipInfoModel();
  static bool IsLeaderEditPartySwapSourceUnit();
  static bool IsBlankEditingParty();
  static void EndEditParty();
  static void AutoEdit(const Ludra::PartyInfo& partyInfo, std::function<void()> callback);
};

}  // namespace Ludra
