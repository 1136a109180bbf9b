/*
 * Turns the sequence's HUD requests, given as text such as "Head(argument)", into steps the caller
 * can play. `PlayEnumerator` tries the unit names first, then the unit detail, the status list and
 * the notification, and the first match decides; what is left goes to the HUD behind it. An id in
 * the argument is looked up through the unit presenter, and the unit found is what the panels are
 * given. Whenever a presenter, panel or unit is absent the answer is empty steps, so the sequence
 * carries on instead of waiting.
 */
#include "client/battle/presentation/wiring/in_game_hud_router.h"

#include "client/battle/presentation/panels/in_game_notification.h"
#include "client/battle/presentation/panels/unit_status_detail.h"
#include "client/battle/presentation/units/in_game_3d_unit_presenter.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {
// A search from the back limited to position 0 can match only at the start, so the rest of the
// string is not scanned.
bool StartsWith(const std::string& s, const char* head) { return s.rfind(head, 0) == 0; }

// The argument of "Head(argument)"; none when `name` is not of that form.
std::optional<std::string> ArgumentOf(const std::string& name, const std::string& head) {
  // The size test must come first: it keeps `name[head.size()]` in range and makes the two
  // brackets separate characters.
  if (name.size() < head.size() + 2 || !StartsWith(name, head.c_str()) || name[head.size()] != '(' || name.back() != ')')
    return std::nullopt;
  // For "UnitDetail.Show(pC1)" the head has 15 characters and the name 20, so this takes 20 - 15 -
  // 2 = 3 characters from position 16: "pC1". Empty brackets give an empty string, not none.
  return name.substr(head.size() + 1, name.size() - head.size() - 2);
}

// Players are searched before enemies, and an id on neither side gives null, which the callers
// answer with empty steps.
UnitPtr FindUnit(const InGame3dUnitPresenter& units, const std::string& uniqueUnitId) {
  if (auto* p = units.GetPlayerCharacter3dPresenter(uniqueUnitId)) return p->BaseBattleDataModel();
  if (auto* e = units.GetEnemyCharacter3dPresenter(uniqueUnitId)) return e->BaseBattleDataModel();
  return nullptr;
}
}  // namespace

bool InGameHudRouter::IsUnitName(const std::string& name) {
  // `ArgumentOf` wants the bracket directly after the head, so "CommandText" does not match
  // "CommandTextDisabled(id)" and each needs its own test.
  return StartsWith(name, "Units.") || name == "EnemySkillCountReposition" || name == "DoEnemySkillCountDown" ||
         name == "TargetArrow.HideAll" || ArgumentOf(name, "TargetCursorLoop") || ArgumentOf(name, "TargetCursorSelected") ||
         ArgumentOf(name, "CommandText") || ArgumentOf(name, "CommandTextDisabled");
}

engine::Steps InGameHudRouter::PlayEnumerator(const std::string& name) {
  if (IsUnitName(name)) {
    auto* units = field_ ? field_->UnitPresenter() : nullptr;
    if (!units) return engine::Steps::Empty();
    std::optional<engine::Steps> steps = units->PlayHudEnumerator(name);
    // A unit name the presenter does not act on ends here; it is not passed on to the HUD.
    return steps ? std::move(*steps) : engine::Steps::Empty();
  }
  if (auto id = ArgumentOf(name, "UnitDetail.Show")) {
    auto* detail = field_ ? field_->UnitDetailPresenter() : nullptr;
    auto* units = field_ ? field_->UnitPresenter() : nullptr;
    UnitPtr unit = units ? FindUnit(*units, *id) : nullptr;
    if (!detail || !unit) return engine::Steps::Empty();
    return detail->ShowEnumerator(unit);
  }
  if (name == "UnitDetail.Hide") {
    auto* detail = field_ ? field_->UnitDetailPresenter() : nullptr;
    return detail ? detail->HideEnumerator() : engine::Steps::Empty();
  }
  if (name == "UnitStatusDetail.FadeIn" || name == "UnitStatusDetail.FadeOut") {
    // At once: the panel stands ready (or hidden) before it is first opened.
    engine::GameObject* go = field_ ? field_->UnitStatusDetailObject() : nullptr;
    auto* panel = go ? go->GetComponent<UnitStatusDetailPresenter>() : nullptr;
    return panel ? panel->FadeEnumerator(name == "UnitStatusDetail.FadeIn", 0) : engine::Steps::Empty();
  }
  const bool toggle = ArgumentOf(name, "UnitStatusDetail.Toggle").has_value();
  if (auto id = toggle ? ArgumentOf(name, "UnitStatusDetail.Toggle") : ArgumentOf(name, "UnitStatusDetail.Refill")) {
    // The status list of one unit: "Toggle" hides a list that is up and otherwise fills it with
    // the unit's statuses and opens it; "Refill" refills a list that is up, from its top.
    engine::GameObject* go = field_ ? field_->UnitStatusDetailObject() : nullptr;
    auto* panel = go ? go->GetComponent<UnitStatusDetailPresenter>() : nullptr;
    auto* units = field_ ? field_->UnitPresenter() : nullptr;
    if (!panel) return engine::Steps::Empty();
    // This comes before the unit lookup, so a list that is up can be closed even when its unit has
    // left the field. The id is not compared: with one unit's list up, a toggle for another closes
    // it and does not switch.
    if (toggle && panel->IsShowing()) return panel->HideEnumerator();
    if (!toggle && !panel->IsShowing()) return engine::Steps::Empty();
    UnitPtr unit = units ? FindUnit(*units, *id) : nullptr;
    if (!unit) return engine::Steps::Empty();
    auto rows = UnitStatusDetailListModel::CreateCellDataList(unit->StatusDataGroup.StatusDataList);
    // The rows are set during this call, before the returned steps are played, so the list is
    // already filled when the panel starts to open.
    if (auto* list = panel->ScrollView()) {
      if (toggle)
        list->ActivateRows(std::move(rows));
      else
        list->Activate(std::make_shared<std::vector<UnitStatusDetailListModel>>(std::move(rows)), engine::Vector2{0, 0}, false);
    }
    return toggle ? panel->ShowEnumerator() : engine::Steps::Empty();
  }
  if (auto key = ArgumentOf(name, "Notification")) {
    // The banner queues the text and shows it on its own; the caller does not wait for it.
    if (auto* banner = field_ ? field_->NotificationPresenter() : nullptr) banner->CreateNotificationByKey(*key);
    return engine::Steps::Empty();
  }
  // A panel name without its brackets, such as "UnitDetail.Show", matches nothing above and also
  // ends up here.
  return hud_ ? hud_->PlayEnumerator(name) : engine::Steps::Empty();
}

}  // namespace Ludra
