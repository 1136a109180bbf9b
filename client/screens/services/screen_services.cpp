/*
 * Lets the transport reach the screens and sets up the services the screens share. GameApiUi turns
 * the transport's own types into plain numbers, strings and callbacks and forwards them to
 * ScreenUiBridge or the application. InstallScreenServices installs the bridge hooks, the footer's
 * guild button, the HUD sources, the event bonus queries and the popup templates, then hands a new
 * GameApiUi to ApiServices and returns it.
 */
#include "client/screens/services/screen_services.h"

#include "client/screens/screen_view_templates.h"

#include "client/core/log/debug_log.h"
#include "client/data/user/battle_unit_models.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/screen_name.h"
#include "client/screens/services/guild_entry.h"
#include "client/screens/services/hud_services.h"
#include "client/screens/services/screen_ui_bridge.h"
#include "client/screens/common/popups/check_box_popup.h"
#include "client/screens/common/popups/shared_popup_templates.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {

// The transport names the few screens it moves to with its own targets.
ScreenName ScreenOf(ApiScreenTarget target) {
  switch (target) {
    case ApiScreenTarget::ExtraQuestReleaseScreen: return ScreenName::ExtraQuestReleaseScreen;
    case ApiScreenTarget::RaidEventTopScreen: return ScreenName::RaidEventTopScreen;
  }
  // A target with no case above becomes ScreenName::None.
  return ScreenName::None;
}

}  // namespace

auto GameApiUi::ActAccountHook() -> engine::Hook<void(std::function<void()>)>& {
  static engine::RunResetValue<engine::Hook<void(std::function<void()>)>> hook;
  return *hook;
}

// The bridge tells modals apart by a bool: true is Server, and any other kind shares false.
// Setting and asking must use the same test, or a modal switched on here would not be found again.
void GameApiUi::SetActiveModal(ApiModalKind type, bool active) { ScreenUiBridge::SetModal(type == ApiModalKind::Server, active); }
bool GameApiUi::IsActiveModalFromModalType(ApiModalKind type) const {
  return ScreenUiBridge::IsModal(type == ApiModalKind::Server);
}
void GameApiUi::ShowLoading() { ScreenUiBridge::ShowLoading(); }
void GameApiUi::HideLoading() { ScreenUiBridge::HideLoading(); }

void GameApiUi::OpenPopup(PopupContent popup) {
  ScreenUiBridge::PopupRequest r;
  // The cast goes by number, so the two popup kind enums must keep their values in step;
  // reordering one alone would change which kind is opened.
  r.kind = static_cast<ScreenUiBridge::PopupKind>(static_cast<int32_t>(popup.kind));
  r.title = std::move(popup.title);
  r.text = std::move(popup.text);
  // `popup` is taken by value, so its labels and callbacks can be moved out without touching an
  // object the caller still holds.
  for (PopupButton& b : popup.buttons) r.buttons.push_back({std::move(b.label), b.positiveFrame, std::move(b.onClick)});
  r.closeButton = popup.closeButton;
  r.onCloseButton = std::move(popup.onCloseButton);
  r.destroyedAction = std::move(popup.destroyedAction);
  r.front = popup.front;
  ScreenUiBridge::OpenPopup(std::move(r));
}

void GameApiUi::ReloadScene(SceneReloadType type) { ScreenUiBridge::ReloadScene(static_cast<int32_t>(type)); }

void GameApiUi::MoveRaidEventTop() { ScreenUiBridge::DisposeMoveScreen(static_cast<int32_t>(ScreenName::RaidEventTopScreen), 0); }

void GameApiUi::OpenBrowzer(const std::string& url) { engine::Application::OpenURL(url); }
std::string GameApiUi::Localize(const std::string& key) const { return ScreenUiBridge::Localize(key); }

void GameApiUi::RunActAccount(std::function<void()> done) {
  // An installed hook takes over `done` and with it the duty of running it. With no hook it runs
  // here at once, so the caller is not left waiting.
  if (auto& hook = ActAccountHook()) {
    hook(std::move(done));
    return;
  }
  Zel::Common::DebugLog::LogWarning("RunActAccount: no act-account request installed");
  Zel::Common::SafeCall(done);
}

void GameApiUi::QuitApplication() { engine::Application::Quit(); }

void GameApiUi::DisposeMoveScreen(ApiScreenTarget target, TransitionEffect effect) {
  ScreenUiBridge::DisposeMoveScreen(static_cast<int32_t>(ScreenOf(target)), static_cast<int32_t>(effect));
}

void GameApiUi::OpenTermsDialog(std::function<void(bool)> destroyed) { ScreenUiBridge::OpenTermsDialog(std::move(destroyed)); }

void GameApiUi::OpenInputErrorPopup(int32_t code, std::function<void()> ended) {
  ScreenUiBridge::OpenInputErrorPopup(code, std::move(ended));
}

std::shared_ptr<GameApiUi> InstallScreenServices(ScreenServicesOptions options) {
  ScreenUiBridge::InstallScreenHooks(std::move(options.beforeReload));
  RegisterScreenViewTemplates();
  ScreenUiBridge::FooterGuildButtonHook() = [] { GuildEntry::GuildBtnEvent(); };
  InstallHudServices();
  // The event bonus of units and equipment applies on the screens the transition manager holds:
  // the character top or co-op lobby on the stack, or a party select entered from the marathon's
  // episode select.
  EventBonusScreenContext::IsOnScreenStack() = [](int32_t screen) {
    // Exist is asked before Instance, so with no transition manager the pointer is null and the
    // screen counts as not on the stack.
    LudraTransitionScreenManager* manager =
        LudraTransitionScreenManager::Exist() ? LudraTransitionScreenManager::Instance() : nullptr;
    return manager && manager->FindStackScreen(static_cast<ScreenName>(screen));
  };
  EventBonusScreenContext::PartySelectEnteredFromMarathon() = [] {
    LudraTransitionScreenManager* manager =
        LudraTransitionScreenManager::Exist() ? LudraTransitionScreenManager::Instance() : nullptr;
    if (!manager) return false;
    // Maps a screen to the one it was last entered from. Without an entry for the party select,
    // find gives end(), which is tested before entry->second is read.
    const auto& history = manager->LastTransitionHistoryDictionary();
    const auto entry = history.find(ScreenName::PartySelectScreen);
    return entry != history.end() && entry->second == ScreenName::MarathonEventEpisodeSelectScreen;
  };
  // The material-limit warnings of the quest and investigation start checks.
  RegisterCheckBoxPopupTemplate();
  // The tab groups' badges.
  RegisterNotiViewTemplate();
  // The shared popups several areas open (sort menu, details, inputs, confirmations).
  RegisterSharedPopupTemplates();
  auto ui = std::make_shared<GameApiUi>();
  // Set last, so that a call the transport makes through it finds the bridge hooks and templates
  // in place. ApiServices and the caller get the same object.
  ApiServices::SetUi(ui);
  return ui;
}

}  // namespace Ludra
