// What the title's start-up wires before a wake-up, for tests and benches that wake a new player up
// against a loopback server: the API session pointed at the server (its API, master and resource
// addresses), the given UI for the API layer's popups, the wake-up's levels, and a player past the
// tutorial's name entry.
#pragma once

#include <memory>
#include <string>

#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/boot/wakeup/wake_up_manage_regist.h"
#include "client/boot/wakeup/wake_up_small_levels.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"

namespace Ludra::testing {

inline void WireTitleWakeUp(const std::string& serverUrl, std::shared_ptr<IApiUi> ui) {
  DataManager::InstallCoreHooks();
  ApiServices::SetSession(DataManager::CreateApiSession());
  ServerData& sd = ApiServices::Session().GetServerData();
  sd.ApiDefaultServerUrl = serverUrl;
  sd.MasterDataServerUrl = serverUrl + "/master";
  sd.ResourceDataServerUrl = serverUrl + "/resource";
  ApiServices::SetUi(std::move(ui));
  InstallManageRegistWakeUpLevel();
  InstallSmallWakeUpLevels();
  InstallWakeUpModalLayer();
  InstallDownloadWakeUpLevels();
  WakeUpManager::TutorialStepSource() = [] { return 790; };
}

}  // namespace Ludra::testing
