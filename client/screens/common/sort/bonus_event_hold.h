#pragma once
// Whether a bonus event is held now. Kept apart because the event master tables and the local
// save records both declare the quest difficulty and cannot share a translation unit.
namespace Ludra::sort_detail {
bool HoldingBonusEvent();
}
