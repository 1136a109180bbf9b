#include "client/boot/wakeup/boot_resource_services.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "client/boot/wakeup/wake_up_small_levels.h"
#include "client/data/crypt/sqlite_database.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/net/api/api_services.h"
#include "client/net/api/server_error_popups.h"
#include "client/protocol/master/message_master_lookups.h"
#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/files/server_asset_utility.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/manager/zel_resource_manager.h"

namespace Ludra {
namespace {

// The error dialog of a file the resource manager could not fetch, drawn above the other popups
// with no close button: Retry fetches the file again; for want of storage the player may instead
// go back to the title, which gives up the download.
void ShowFileDownloadErrorDialog(const std::string& message, bool storageFullError, std::function<void(bool retry)> answer) {
  IApiUi& ui = ApiServices::Ui();
  PopupContent popup;
  popup.kind = PopupKind::SimpleS;
  popup.title = ui.Localize("Error");
  popup.closeButton = false;
  popup.front = true;
  if (storageFullError) {
    popup.text = ui.Localize("StorageFullError");
    popup.buttons.push_back({ui.Localize("Retry"), true, [answer] { answer(true); }});
    popup.buttons.push_back({ui.Localize("ToTitle"), false, [answer] {
                               answer(false);
                               ApiServices::Ui().ReloadScene(SceneReloadType::ToTitle);
                             }});
  } else {
    popup.text = ui.Localize("ErrorRetry") + message;
    popup.buttons.push_back({ui.Localize("Retry"), true, [answer] { answer(true); }});
  }
  ui.OpenPopup(std::move(popup));
}

}  // namespace

void InstallCacheClearActions() {
  // Emptied tags make the next start fetch the resource list and the master file again.
  CacheClearUtility::ClearClientTagsAction() = [] {
    auto& save = LudraLocalSaveManager::LocalData().PlayerSaveData;
    save.SetCurrentClientResourceTag("");
    save.SetCurrentClientMasterTag("");
    LudraLocalSaveManager::SaveLocalData();
  };
  // The open database goes first (it keeps its file open); a file already gone is skipped.
  CacheClearUtility::ClearMasterDatabaseAction() = [] {
    MasterDataDatabase::RemoveInstance();
    const std::string& path = MasterDataDatabase::MasterDbFilePath();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    SqliteDatabase::RemoveSideFiles(path);
  };
  // The local save starts again from its defaults: file deleted, a fresh root written.
  CacheClearUtility::ClearLocalSaveAction() = [] { LudraLocalSaveManager::DeleteSaveData(); };
}

void InstallBootResourceServices() {
  InstallCacheClearActions();
  using Zel::ResourceControl::Zel_ResourceManager;
  LudraResourceManagerLogic::ResourceDataServerUrlSource() = [] {
    return ApiServices::Session().GetServerData().ResourceDataServerUrl;
  };
  LudraResourceManagerLogic::ClientResourceTagSource() = [] { return DataManager::ClientResourceTag().value_or(""); };
  // A file download that failed: its error line (the transport's category and id text) and the
  // dialog that asks the player.
  LudraResourceManagerLogic::ErrorTextBuilder() = [](bool category, int32_t id) {
    return ErrorCodeText::GetErrorCategoryAndIdText(category ? 1 : 0, id);
  };
  LudraResourceManagerLogic::ErrorDialog() = ShowFileDownloadErrorDialog;
  MasterDataEnvironment::Hooks hooks;
  hooks.masterDataServerUrl = [] { return ApiServices::Session().GetServerData().MasterDataServerUrl; };
  MasterDataEnvironment::Install(std::move(hooks));
  // The messages read mission and boost-item names from the same master file.
  MessageMasterLookups::Install();
  Zel_ResourceManager::Instance()->Initialize(std::make_shared<LudraResourceManagerLogic>());
  WakeUpProcessCueSheetLoad::BytesLoaderHook() = [](const std::string& assetKey,
                                                    std::function<void(std::optional<std::vector<uint8_t>>)> done) {
    auto res = std::make_shared<Zel::ResourceControl::Zel_ResObject>();
    Zel::ResourceControl::ResourceLoadUtility::SetResObjectAssetKey(*res, assetKey);
    // The load belongs to the wake-up: an answer that comes after it is gone is dropped.
    Zel_ResourceManager::Instance()->LoadBytesAsset(res, WakeUpManager::Instance()->gameObject(), std::move(done));
  };
}

}  // namespace Ludra
