#pragma once
// The battle panels' templates, registered with engine::Templates: the unit status detail
// ("UnitStatusDetailPresenter"), the unit detail ("InGameUnitDetailPresenter"), the notification
// banner ("InGameNotificationPresenter") and the popups "BattleMenuPopup",
// "EnemyStatusInfoMenuPopup" and "EnemyDetailPopup". The presentation's installer calls it.
namespace Ludra {

void RegisterBattlePanelTemplates();

}  // namespace Ludra
