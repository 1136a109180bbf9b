/*
 * Connects the guild feature to the rest of the client at startup. InstallGuild registers the
 * templates of the guild screens and popups, then fills hook slots that other modules call, so
 * those modules can reach guild code through the slots. Most hooks are small lambdas that look up
 * the chat manager, the UI root or the player data when they run, not when they are installed. The
 * chat manager's own hooks go the other way and let it reach the UI.
 */
#include "client/features/guild/guild_install.h"

#include "client/boot/startup/project_initializer.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/features/guild/bonus/guild_bonus_popups.h"
#include "client/features/guild/chat/chat_view.h"
#include "client/features/guild/chat/guild_chat_manager.h"
#include "client/features/guild/edit/guild_info_edit_popup.h"
#include "client/features/guild/emblem/guild_emblem_edit_popup.h"
#include "client/features/guild/info/guild_info_popup.h"
#include "client/features/guild/members/guild_member_list_screen.h"
#include "client/features/guild/mission/guild_mission_screen.h"
#include "client/features/guild/recruit/guild_recruit_list_screen.h"
#include "client/features/guild/top/guild_top_popups.h"
#include "client/features/guild/top/guild_top_screen.h"
#include "client/net/messages/shared_record_services.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/screens/chat_view_controller.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/services/guild_entry.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/popups/check_box_popup.h"
#include "client/ui/framework/text/rich_text_escape.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

// Fetched anew on each call, so no hook keeps a pointer to the manager.
GuildChatManager* GuildInstallChat() { return GuildChatManager::SharedInstance(); }

// Takes localization keys, not finished text, and resolves them when the popup opens. Its
// signature lets it serve directly as the chat manager's error hook.
void GuildInstallOpenPopup(const std::string& titleKey, const std::string& textKey, std::function<void()> closed) {
  // Above every other popup; its OK button closes it.
  CommonPopupUtility::OpenSystemPopup(Localization::Get(titleKey), Localization::Get(textKey), nullptr, false, std::move(closed),
                                      true);
}

// Shared by the not-a-member error below and by the chat manager's moveToHome hook.
void GuildInstallMoveHome() {
  LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::MyPageScreen,
                                                       {.dispose = true, .loading = LoadingConst::Type::Black});
}

// Fills the slots of the one installed GuildTopPopups object. Each popup that takes a closed
// callback has to get it called in the end, because the caller learns from it that the popup is
// finished.
void GuildInstallTopPopups() {
  GuildTopPopups& p = GuildTopPopups::Installed();
  // When the popup cannot be opened, closed is called at once so that the caller is not left
  // waiting. That is why closed is passed by copy here and not moved: it may still be needed after
  // the open call.
  p.expGained = [](int32_t exp, std::function<void()> closed) {
    // Ends with its one button.
    if (!CommonPopupUtility::OpenSystemPopup(Localization::Get("GuildExpGetTitle"),
                                             Localization::Format("GuildExpGetDescriptioin", exp), closed, false))
      Zel::Common::SafeCall(closed);
  };
  p.levelUpEffect = [](std::function<void()> closed) {
    // Opens by template path, so it relies on InstallGuild having registered
    // GuildLevelUpEffectPopup. The callback is moved because nothing here uses it afterwards.
    GuildTopScreenPresenter::OpenTemplatePopup(GuildLevelUpEffectPopup::PrefabPath, std::move(closed));
  };
  p.levelUp = [](const std::string& description, const std::string& attention, std::function<void()> closed) {
    // The attention line has its own text under the description.
    GuildSimplePopup::Show(Localization::Get("GuildLevelUpTitle"), description, attention, std::move(closed));
  };
  p.pointGained = [](int32_t point, std::function<void()> closed) {
    // Has the same fallback as expGained: a false result runs closed directly, so closed must stay
    // usable after the call.
    if (!CommonPopupUtility::OpenSystemPopup(Localization::Get("GuildPointGetTitle"),
                                             Localization::Format("GuildPointGetDescriptioin", point), nullptr, true, closed))
      Zel::Common::SafeCall(closed);
  };
  p.bonusReceived = [](const std::vector<LegionRewardInfo>& legion, const std::vector<LegionRewardInfo>& player,
                       std::function<void()> closed) { GuildGetBonusPopup::Show(legion, player, std::move(closed)); };
  p.requestError = [](int32_t code) {
    // The player no longer belongs to the guild, so staying on a guild screen makes no sense. The
    // move home is given as both callbacks, so either of them leads there.
    if (code == GuildTopModel::kNotJoinPlayerCode) {
      CommonPopupUtility::OpenSystemPopup(Localization::Get("GuildErrorPopupTitle"),
                                          Localization::Get("GuildNotJoinPlayerErrorPopupDescriptionByGuildDeleteOrGuildBanish"),
                                          GuildInstallMoveHome, true, GuildInstallMoveHome);
    } else {
      CommonPopupUtility::OpenSystemPopup("", "");
    }
  };
}

}  // namespace

// Has to run before a guild screen or popup is opened and before the hooks are used. Hooks are
// plain assignments, so running it again would replace them with the same behaviour.
void InstallGuild() {
  GuildInstallTopPopups();
  GuildTopScreenPresenter::RegisterTemplate();
  GuildEmblemEditPopup::RegisterTemplate();
  GuildInfoEditPopup::RegisterTemplate();
  GuildInfoPopup::RegisterTemplate();
  GuildLevelUpEffectPopup::RegisterTemplate();
  GuildSimplePopup::RegisterTemplate();
  RegisterIdCopyPopupTemplate();
  // The member rows' leader units.
  if (!engine::Templates::Has(AssetPathTable::GetCharacterIconPrefab())) RegisterCharacterIconTemplate();
  GuildRecruitListScreenPresenter::RegisterTemplate();
  GuildBeforeJoinPopup::RegisterTemplate();
  GuildSearchConditionPopup::RegisterTemplate();
  GuildMemberListScreenPresenter::RegisterTemplate();
  GuildMemberSortPopup::RegisterTemplate();
  GuildMissionScreenPresenter::RegisterTemplate();
  GuildGetMissionRewardPopup::RegisterTemplate();
  GuildBonusInfoPopup::RegisterTemplate();
  GuildGetBonusPopup::RegisterTemplate();
  // The server's answer is turned into the emblem info here, so the code that calls the hook needs
  // to know neither the popup nor that type.
  GuildEntry::BeforeJoinPopupHook() = [](const ResponseLegionGetcreationlimitexpiretime& answer) {
    GuildBeforeJoinPopup::Show(GuildAvailableEmblemInfo::From(answer));
  };
  GuildChatHooks::IsUnreadMessage() = [] { return GuildInstallChat()->IsUnreadMessage(); };
  GuildChatHooks::Close() = [] { GuildInstallChat()->Close(); };
  // Ties the chat to the project reset: it closes through the same call as the ordinary close
  // hook.
  ProjectInitializer::ResetHooks().closeGuildChat = [] { GuildInstallChat()->Close(); };
  // The flag says whether the player belongs to a guild: true connects the chat, false closes it.
  // Callers need only report the membership.
  SharedRecordServices::GuildChatConnect() = [](bool belong) {
    if (belong) {
      GuildInstallChat()->Connect();
    } else {
      GuildInstallChat()->Close();
    }
  };
  ChatMessageServices::Member() = [](const ChatMessage& m) { return GuildInstallChat()->GetChatMember(m); };
  ChatMessageServices::EscapePlayerText() = RichTextEscape::Escape;
  // Player data can be null, in which case the code is an empty string and not a failed access. It
  // is read on each call, so a change of player data is picked up.
  ChatMessageServices::OwnPlayerCode() = [] {
    const auto& data = DataManager::PlayerData();
    return data ? data->PlayerCode.Get() : std::string();
  };

  GuildChatHooks::BuildContent() = ChatView::Build;
  // From here on the manager calls outward: these slots let it query and close the view, show
  // popups and leave the screen without using the UI classes itself.
  auto& hooks = GuildChatManager::Hooks();
  // Exist is tested first, so Instance is not called when there is no UI root; the chat view then
  // counts as closed.
  hooks.isChatViewOpen = [] { return UIRootManager::Exist() && UIRootManager::Instance()->IsChatOpenView(); };
  hooks.closeChatView = [] {
    if (UIRootManager::Exist()) UIRootManager::Instance()->CloseChatView();
  };
  // This hook passes only the callback, so the two keys are fixed here. The error hook below
  // passes its own keys and can take the helper as it is.
  hooks.openSelfKickPopup = [](std::function<void()> closed) {
    GuildInstallOpenPopup(GuildChatManager::kSelfKickTitleKey, GuildChatManager::kSelfKickTextKey, std::move(closed));
  };
  hooks.openErrorPopup = GuildInstallOpenPopup;
  hooks.moveToHome = GuildInstallMoveHome;
}

}  // namespace Ludra
