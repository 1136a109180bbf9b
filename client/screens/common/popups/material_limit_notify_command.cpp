/*
 * Checks the held materials of one kind and, when a count is past the limit, shows a check box
 * popup and keeps the coroutine waiting until that popup is destroyed. Execute first asks whether
 * the warning is on, then whether the type is a material kind, then whether an entry is over. A no
 * to any of these ends it without a popup and without calling openEvent.
 */
#include "client/screens/common/popups/material_limit_notify_command.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/common/popups/check_box_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/game_object.h"
#include "engine/run_reset_value.h"

namespace Ludra {

// Returns a reference to the one stored hook, so installing through it and calling through it
// reach the same object.
auto CapacityCheckServices::EquipmentCountLimitCommand()
    -> engine::Hook<std::shared_ptr<PopupCommandBase>(engine::MonoBehaviour*)>& {
  static engine::RunResetValue<engine::Hook<std::shared_ptr<PopupCommandBase>(engine::MonoBehaviour*)>> v;
  return *v;
}

bool MaterialCountLimitOverNotifyPopupCommand::IsWarningShown() const {
  return LudraLocalSaveManager::LocalData().PopupSettingSaveData.IsShowFullMaterialWarningPopup;
}
void MaterialCountLimitOverNotifyPopupCommand::SetWarningShown(bool shown) const {
  LudraLocalSaveManager::LocalData().PopupSettingSaveData.SetIsShowFullMaterialWarningPopup(shown);
  LudraLocalSaveManager::SaveLocalData();
}

namespace {
// A template because the four material lists hold different element types that share a Count
// field. The comparison is strict: 9998 gives false, 9999 gives true, and an empty list gives
// false.
template <class List>
bool AnyAboveLimit(const List& list) {
  return std::any_of(list.begin(), list.end(),
                     [](const auto& e) { return e.Count > MaterialCountLimitOverNotifyPopupCommand::LimitCount; });
}
}  // namespace

std::string MaterialCountLimitOverNotifyPopupCommand::TextKey(int32_t itemType) {
  // The enum is fully qualified because the class has a data member named ItemType that hides it
  // here.
  switch (static_cast<::Ludra::ItemType>(itemType)) {
    case ::Ludra::ItemType::UnitUpgradeMaterial: return "LimitOverUnitUpgradeMaterialText";
    case ::Ludra::ItemType::UnitLimitBreakMaterial: return "LimitOverUnitLimitBreakMaterialText";
    case ::Ludra::ItemType::SkillUpgradeMaterial: return "LimitOverUnitSkillUpgradeMaterialText";
    case ::Ludra::ItemType::SkillLimitBreakMaterial: return "LimitOverUnitSkillLimitBreakMaterialText";
    default: return {};
  }
}

// An empty optional means the type is no material kind, which differs from false, meaning no entry
// is over. Without player data the lists count as empty, so a material kind gives false.
std::optional<bool> MaterialCountLimitOverNotifyPopupCommand::IsLimitReached(int32_t itemType) {
  const auto& player = DataManager::PlayerData();
  static const PlayerData kEmpty;
  const PlayerData& p = player ? *player : kEmpty;
  switch (static_cast<::Ludra::ItemType>(itemType)) {
    case ::Ludra::ItemType::UnitUpgradeMaterial: return AnyAboveLimit(p.UnitUpgradeMaterialList);
    case ::Ludra::ItemType::UnitLimitBreakMaterial: return AnyAboveLimit(p.UnitLimitBreakMaterialList);
    case ::Ludra::ItemType::SkillUpgradeMaterial: return AnyAboveLimit(p.UnitSkillUpgradeMaterialList);
    case ::Ludra::ItemType::SkillLimitBreakMaterial: return AnyAboveLimit(p.UnitSkillLimitBreakMaterialList);
    default: return std::nullopt;
  }
}

engine::Steps MaterialCountLimitOverNotifyPopupCommand::Execute(std::function<void()> openEvent) {
  if (!IsWarningShown()) co_return;
  std::optional<bool> reached = IsLimitReached(ItemType);
  if (!reached) {
    LudraLoggerManager::LogAutoFormat(engine::LogType::Log, this, "Execute", std::string(NotMaterialLog));
    co_return;
  }
  if (!*reached) co_return;

  engine::Ref<CheckBoxPopup> popup = LudraPopupManager::CreateOncePopup<CheckBoxPopup>(CheckBoxPopup::PrefabPath());
  if (!popup) co_return;
  // Shared by both buttons: a ticked box turns the warning off on yes and on no alike, and this is
  // saved before the caller's listener runs. The lambda keeps a bare pointer to the command, which
  // must therefore outlive the popup.
  auto answer = [this, popup](const std::function<void()>& listener) {
    if (popup && popup->IsToggleOn()) SetWarningShown(false);
    if (listener) listener();
  };
  popup->SetTitleText(Localization::Get(TitleKey));
  popup->SetText(Localization::Get(BodyTextKey()));
  popup->SetYesButtonFrameType(ButtonFrameType::Positive);
  popup->SetYesButtonText(YesButtonText);
  popup->SetNoButtonText(NoButtonText);
  popup->SetCheckBoxText(Localization::Get(CheckBoxKey));
  // Comes after the standard texts so that an override can replace them, but before the two button
  // listeners, which would overwrite any set there.
  Decorate(*popup);
  popup->OnYesButtonClickedListener = [answer, yes = OnYesButtonClickedListener] { answer(yes); };
  popup->OnNoButtonClickedListener = [answer, no = OnNoButtonClickedListener] { answer(no); };
  if (openEvent) openEvent();
  popup->Open();
  // The next command of the queue comes only once this popup has gone, whichever way it closed.
  engine::WaitUntil done{[popup] { return !popup; }};
  co_yield done;
}

}  // namespace Ludra
