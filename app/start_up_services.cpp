#include "app/start_up_services.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/possession_keys.h"

#include "client/characters3d/character/character3d_base_presenter.h"
#include "client/boot/download/download_check_box_popup.h"
#include "client/boot/download/download_screen.h"
#include "client/boot/download/downloading_display_view.h"
#include "client/boot/purchase/ludra_iap_manager.h"
#include "client/boot/startup/project_initializer.h"
#include "client/boot/startup/startup_managers.h"
#include "client/battle/sequence/in_game_next_screen.h"
#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/core/app/device_managers.h"
#include "client/core/device/resolution_quality_setting.h"
#include "client/data/master/tables/master_hooks.h"
#include "client/data/user/item_models.h"
#include "client/data/user/local_save_data.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/files/server_asset_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/platform/local_push_manager.h"
#include "client/screens/footer_presenter.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/data/user/data_manager.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/ui/framework/widgets/tap_slide_effect.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace ludra_app {

// What start-up leaves running beside the core managers: the back key's routes, the VIP 170
// query, the title reset's header clear and UI cache warm-up, the downloading display of the UI
// root (with the characters of the app's own table) and the screens it serves.
void InstallStartUpServices() {
  Ludra::InstallBackKeyRoutes([] {
    auto* d = engine::FindObjectOfType<Ludra::DownloadingDisplayBehaviour>(true);
    return d && d->Presenter().IsViewAcive();
  });
  Ludra::ResourcePathUtility::Vip170OpenQuery() = Ludra::IsVip170Open;
  // The title call may pick among the downloaded calls once their sheet is on the device.
  Ludra::LudraSoundManager::DownloadedFileCheck() = [](const std::string& assetKey) {
    auto* manager = Zel::ResourceControl::Zel_ResourceManager::Instance();
    return manager && manager->Logic() && manager->Logic()->GetLocalAssetData(assetKey) != nullptr;
  };
  Ludra::InstallTitleResetHooks();
  // Models and effects in bundles name the character's component types and shaders.
  Ludra::InstallCharacters3d();
  // Screen moves set the frame rate, resolution and sleep hold from the saved graphics quality.
  Ludra::LudraTransitionScreenManager::InstallDeviceSettings();
  Ludra::LudraTransitionScreenManager::TapEffectResizeHook() = [] {
    if (Ludra::TapSlideEffect::Exist()) Ludra::TapSlideEffect::Instance()->ResizeEffect();
  };
  Ludra::LudraTransitionScreenManager::DisplayQualitySource() = [] {
    const int32_t saved = Ludra::LudraLocalSaveManager::LocalData().SettingData.Quality;
    if (saved < 0 || saved > static_cast<int32_t>(Ludra::Quality::Highest)) return Ludra::Quality::Highest;
    return static_cast<Ludra::Quality>(saved);
  };
  // What a screen lists to fetch before it enters comes down with the loading view and its bar;
  // a key the server does not list is an error line naming it.
  Ludra::LudraScreenPresenter::PredownloadHook() = [](std::vector<std::string> keys) {
    return Ludra::DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(std::move(keys), nullptr);
  };
  // The master's event reads: the open events are those of the time the current screen came in
  // (the sort menu's event bonus, the units' event bonus), and a marathon's party bonus rows are
  // those of the event the marathon screens show (the result's luck bonus).
  Ludra::MasterTableHooks::ScreenInTime() = [] { return Ludra::LudraScreenPresenter::ScreenInTime; };
  Ludra::MasterTableHooks::MarathonEventId() = [] { return Ludra::MarathonEventStorageModel::Instance().EventId; };
  // A reward comes in the treasure box its item's master names (the result pages' boxes).
  Ludra::RewardInfoModel::TreasureBoxSource() = Ludra::ItemInfoUtility::GetTreasureBoxType;
  // The title's reset clears the header's player values (its VIP badge keeps to the state it
  // holds: the master data may be gone by then).
  Ludra::ProjectInitializer::ResetHooks().clearHeaderData = [] {
    if (Ludra::HeaderPresenter* header = Ludra::UIRootManager::HeaderOrNull()) header->ClearData();
  };
  // A purchase restore that keeps timing out goes back to the title.
  Ludra::LudraIAPManagerHooks::ReloadToTitle() = [] {
    Ludra::LudraSceneManager::Instance()->ReloadScene(Ludra::LudraSceneManager::ReloadType::ToTitle);
  };
  // The header's stamina and the footer's raid button keep the device's local notifications in
  // step: full stamina, the raid's start and open windows, and the raid AP last seen.
  Ludra::HeaderPresenter::Services().staminaRecoveryPush = [] {
    Ludra::LocalPushManager::Instance()->SetStaminaRecoveryPushSchedule();
  };
  Ludra::FooterServices& footer = Ludra::NewFooterPresenter::Services();
  footer.raidStartPush = [] { Ludra::LocalPushManager::Instance()->SetRaidStartPushSchedule(); };
  footer.raidOpenPush = [](const std::vector<int32_t>& openIds) {
    if (!openIds.empty()) Ludra::LocalPushDefinition::SetRaidOpenLocalId(openIds);
    Ludra::LocalPushManager::Instance()->SetRaidOpenPushSchedule();
  };
  footer.playerAp = [] {
    const auto& data = Ludra::DataManager::PlayerData();
    return data ? data->PlayerInfo.AP() : 0;
  };
  footer.latestAp = [](int32_t ap) { Ludra::LocalPushManager::Instance()->latestAP = ap; };
  // A reward's item name is its item master's name (the present box's rows, the reward lists).
  Ludra::RewardInfoModel::ItemNameSource() = Ludra::ItemInfoUtility::GetItemName;
  // The character table is read once, when the display first asks for it.
  Ludra::DownloadingDisplayPresenter::CharacterSource() =
      [table = std::make_shared<std::optional<Ludra::DownloadingCharacterTable>>()]() -> const Ludra::DownloadingCharacterTable& {
    if (!*table)
      table->emplace(engine::Resources::LoadText(Ludra::AssetPathTable::GetDownloadingDisplayCharacterText()).value_or(""));
    return **table;
  };
  // A character whose stand image does not ship with the app is shown once that image is on the
  // server's list and on the device.
  Ludra::DownloadingDisplayPresenter::StandImageCheck() = [](int32_t characterId) {
    using Zel::ResourceControl::Zel_ResourceManager;
    if (!Ludra::ServerAssetUtility::IsServerFileDatabase() || !Zel_ResourceManager::Exist()) return false;
    const std::string key = Ludra::AssetPathTable::GetDownloadingStandCharacterImage(characterId);
    Zel_ResourceManager* manager = Zel_ResourceManager::Instance();
    return manager->IsExistAssetOnServer(key) && manager->IsExistsAsset(key, false);
  };
  Ludra::WakeUpProcessFirstDownload::SleepHold() = [](bool on) {
    Ludra::LudraSleepManager::Instance()->SetNeverSleepActive(Ludra::LudraSleepManager::SleepType::Downloading, on);
  };
  Ludra::WakeUpProcessFirstDownload::DownloadingDisplay() = Ludra::DownloadingDisplayBehaviour::Hooks();
  // The root's downloading display once made (the battle hides it with the root's other parts).
  Ludra::UIRootManager::DownloadingDisplayObject() = []() -> engine::GameObject* {
    if (!Ludra::UIRootManager::Exist()) return nullptr;
    auto* display = Ludra::UIRootManager::Instance()->GetComponentInChildren<Ludra::DownloadingDisplayBehaviour>(true);
    return display ? display->gameObject() : nullptr;
  };
  Ludra::WakeUpProcessFirstDownload::PossessionKeyCandidates() = PossessionKeyCandidates;
  // The downloading display's parts (its character slides).
  Ludra::DownloadingDisplayBehaviour::RegisterTemplates();
  Ludra::RegisterDownloadScreenTemplate();
  Ludra::RegisterDownloadCheckBoxPopupTemplate();
}

}  // namespace ludra_app
