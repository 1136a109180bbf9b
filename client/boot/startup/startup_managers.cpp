/*
 * Connects start-up with the managers it relies on: it fills the back key's route table, makes the
 * player manager when the data model list has none, and installs the hooks for the title reset and
 * the VIP query. The routes hold no popup or screen; they look them up at the moment of the call.
 * They ask `Exist()` before `Instance()`, so a key press does not bring a manager into being.
 */
#include "client/boot/startup/startup_managers.h"

#include "client/core/log/debug_log.h"
#include "client/core/native/server_time_utility.h"
#include "client/boot/startup/project_initializer.h"
#include "client/data/master/tables/other_master.h"
#include "client/resources/ui/ui_cache_manager.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace Ludra {
void InstallBackKeyRoutes(std::function<bool()> isDownloadingDisplayShown) {
  BackKeyRoutes routes;
  // A foreground popup that is not a `LudraPopupBase` casts to null and so counts as no popup.
  auto foreground = [] {
    return LudraPopupManager::Exist() ? dynamic_cast<LudraPopupBase*>(LudraPopupManager::Instance()->FindForegroundPopup(false))
                                      : nullptr;
  };
  routes.foregroundPopup = [foreground] {
    LudraPopupBase* top = foreground();
    if (!top) return BackKeyRoutes::PopupKind::None;
    return top->GetDepthPriority() == DepthPriority::Front ? BackKeyRoutes::PopupKind::Front : BackKeyRoutes::PopupKind::Normal;
  };
  routes.backForegroundPopup = [foreground] {
    if (LudraPopupBase* top = foreground()) top->AndroidBack();
  };
  // The two modal layers are asked first, so the callback runs only when neither blocks. An empty
  // callback counts as not shown.
  routes.isInputBlocked = [shown = std::move(isDownloadingDisplayShown)] {
    if (LudraModalManager::Exist() && LudraModalManager::Instance()->IsActiveModal()) return true;
    if (UIRootManager::Exist() && UIRootManager::Instance()->IsActiveModal()) return true;
    return shown && shown();
  };
  routes.isHeaderMenuOn = [] {
    HeaderPresenter* header = UIRootManager::Exist() ? UIRootManager::Instance()->GetHeaderPresenter() : nullptr;
    return header && header->Model() && header->Model()->IsMenuButtonOn();
  };
  routes.closeHeaderMenu = [] {
    if (HeaderPresenter* header = UIRootManager::Exist() ? UIRootManager::Instance()->GetHeaderPresenter() : nullptr)
      header->OnMenuButtonClicked();
  };
  // The result says whether there is a current screen, not whether it acted: during a screen
  // change the key is taken and nothing happens.
  routes.backCurrentScreen = [] {
    if (!LudraTransitionScreenManager::Exist()) return false;
    LudraTransitionScreenManager* screens = LudraTransitionScreenManager::Instance();
    ScreenPresenterBase* screen = screens->CurrentScreen();
    if (!screen) return false;
    // A screen on its way in or out does not take the key yet.
    if (!screens->IsScreenChanging()) screen->AndroidBack();
    return true;
  };
  // The whole table is replaced, so nothing from an earlier install lingers.
  AndroidBackKeyManager::Routes() = std::move(routes);
}

void EnsurePlayerManager() {
  // The data model list, not a scene search: a manager the reset destroyed leaves the list at
  // once but stays findable until the end of the frame.
  for (IDataModelManager* m : DataManager::DataModelManagers())
    if (dynamic_cast<PlayerManagerBehaviour*>(m)) return;
  engine::GameObject* g = engine::GameObject::Create("PlayerManagerBehaviour");
  // Keeps the object through scene loads, since the data model list goes on referring to its
  // component.
  engine::SceneManager::DontDestroyOnLoad(g);
  g->AddComponent<PlayerManagerBehaviour>();
}

void InstallTitleResetHooks() {
  ProjectInitializer::ResetHooks().warmUpUiCache = [] { UICacheManager::Instance()->WarmUp(); };
  // The player data's VIP rules ask the same opening time.
  PlayerDataAccessorHooks::VipFeatureOpen() = IsVip170Open;
}

bool IsVip170Open() {
  const int32_t openTime = GameConfigRepository::Vip170OpenDate();
  // Zero and negative values both count as unset.
  if (openTime < 1) {
    Zel::Common::DebugLog::LogError("VIP 170 opening time is not set");
    return false;
  }
  // The opening second itself counts: with an opening time of 1000, server time 999 is closed and
  // 1000 is open.
  return ServerTimeUtility::GetCurrentUnixTime() >= openTime;
}

}  // namespace Ludra
