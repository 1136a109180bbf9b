#pragma once
// Each schema file declares its records in a namespace of its own, inline in Ludra, so every
// record is still named Ludra::X. Records of another file are then written qualified, which lets
// a field carry the name of its record type (`LegionInfo LegionInfo`).
namespace Ludra {
inline namespace WireAccount {}
inline namespace WireEnvelope {}
inline namespace WireEvent {}
inline namespace WireGachaShop {}
inline namespace WireGuild {}
inline namespace WireGuildChat {}
inline namespace WireHeld {}
inline namespace WireHome {}
inline namespace WireInventory {}
inline namespace WireInvestigation {}
inline namespace WireMulti {}
inline namespace WireNested {}
inline namespace WirePresent {}
inline namespace WirePurchase {}
inline namespace WireQuest {}
inline namespace WireShared {}
inline namespace WireSupporter {}
inline namespace WireTutorial {}
inline namespace WireUnit {}
}  // namespace Ludra
