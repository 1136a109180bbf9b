/*
 * Decides where a press of the guild button leads. GuildBtnEvent clears an accepted-application
 * notice, then sends members to the guild screen and low-level players to a refusal popup; the
 * rest wait for a server answer that says when their creation limit expires. That answer checks
 * membership again, shows a pending banish or delete notice if there is one, and ends in
 * JoinOrWait, which opens the join popup through its hook or tells the waiting time.
 */
#include "client/screens/services/guild_entry.h"

#include <memory>
#include <vector>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/string_format.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_manager.h"
#include "client/net/messages/guild.records.h"
#include "client/screens/services/screen_ui_bridge.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

constexpr int32_t kGuildTopScreen = 70;  // ScreenName::GuildTopScreen
constexpr int32_t kLoadingNone = 0, kLoadingBlack = 1;

// Null while there is no player data. The pointer leads into the DataManager's data, so the answer
// callback fetches it anew instead of keeping it across the request.
const PlayerInfo* Info() {
  const auto& data = DataManager::PlayerData();
  return data ? &data->PlayerInfo : nullptr;
}

// Passes no answer callback, so callers go on without waiting for the server to switch the notice
// off.
void OffNotify(int32_t type) {
  RequestLegionOffnotify request;
  request.TypeList = std::vector<int32_t>{type};
  ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionOffnotify, ResponseLegionOffnotify>(
      std::move(request), nullptr, nullptr, true, nullptr));
}

std::string D2(int64_t v) { return Zel::Common::FormatNumber(v, "D2"); }

// `rest` is in seconds, and anything below 1 goes to joining. With 5400 left, WaitHours gives 1
// and WaitMinutes 30, as the minutes leave out the whole hours.
void JoinOrWait(int64_t rest, const ResponseLegionGetcreationlimitexpiretime& answer) {
  if (rest < 1) {
    if (auto& open = GuildEntry::BeforeJoinPopupHook()) {
      open(answer);
    } else {
      Zel::Common::DebugLog::LogWarning("GuildBeforeJoinPopup is not installed");
    }
    return;
  }
  ScreenUiBridge::PopupRequest p;
  p.title = Localization::Get("GuildLimitationPopupTitle");
  p.text =
      Localization::Format("GuildLimitationPopupDescription", D2(GuildEntry::WaitHours(rest)), D2(GuildEntry::WaitMinutes(rest)));
  p.buttons.push_back({Localization::Get("Confirm"), true, nullptr});
  p.closeButton = true;
  p.front = false;
  ScreenUiBridge::OpenPopup(std::move(p));
}

// The callback can run after the server answer's reference has gone, so it captures the answer by
// copy. `rest` keeps the value computed when the answer came, however long the notice stays open.
void NoticeThenJoinOrWait(const char* titleKey, const char* textKey, int32_t noticeType, int64_t rest,
                          const ResponseLegionGetcreationlimitexpiretime& answer) {
  ScreenUiBridge::OpenSystemPopup(Localization::Get(titleKey), Localization::Get(textKey), [noticeType, rest, answer] {
    OffNotify(noticeType);
    ScreenUiBridge::SetFooterGuildBadge(false);
    JoinOrWait(rest, answer);
  });
}

}  // namespace

auto GuildEntry::BeforeJoinPopupHook() -> engine::Hook<void(const ResponseLegionGetcreationlimitexpiretime&)>& {
  static engine::RunResetValue<engine::Hook<void(const ResponseLegionGetcreationlimitexpiretime&)>> hook;
  return *hook;
}

void GuildEntry::GuildBtnEvent() {
  const PlayerInfo* info = Info();
  if (!info) {
    Zel::Common::DebugLog::LogError("GuildBtnEvent: no player info");
    return;
  }
  const auto& notice = info->LegionNotificationInfo;
  if (notice && notice->IsNotifyApplyMemberAcceptAsBool()) {
    OffNotify(kNoticeApplyAccept);
    ScreenUiBridge::SetFooterGuildBadge(false);
  }
  if (info->BelongToGuild()) {
    ScreenUiBridge::DisposeMoveScreen(kGuildTopScreen, kLoadingBlack);
    return;
  }
  if (info->Level < kRequiredLevel) {
    ScreenUiBridge::OpenSystemPopup(Localization::Get("GuildLevelLimitPopupTitle"),
                                    Localization::Get("GuildLevelLimitPopupDescription"), nullptr);
    return;
  }
  ApiManager::Instance()->Send(
      RequestDataFactory::Create<RequestLegionGetcreationlimitexpiretime, ResponseLegionGetcreationlimitexpiretime>(
          {},
          [](const ResponseLegionGetcreationlimitexpiretime& r) {
            const PlayerInfo* now = Info();
            if (now && now->BelongToGuild()) {
              ScreenUiBridge::DisposeMoveScreen(kGuildTopScreen, kLoadingNone);
              return;
            }
            // Both times are made signed 64-bit before subtracting, so an expiry already past
            // gives a negative rest: 1000 - 4600 is -3600, which goes to joining.
            const int64_t rest =
                static_cast<int64_t>(r.CreationLimitExpireTime) - static_cast<int64_t>(ServerTimeUtility::GetCurrentUnixTime());
            const auto& n = now ? now->LegionNotificationInfo : std::nullopt;
            // Banishment wins when both flags are set; this press then shows and clears that
            // notice alone.
            if (n && n->IsNotifyBanishAsBool())
              NoticeThenJoinOrWait("GuildBanishPopupTitle", "GuildBanishPopupDescription", kNoticeBanish, rest, r);
            else if (n && n->IsNotifyDeleteAsBool())
              NoticeThenJoinOrWait("GuildDissolvePopupTitle", "GuildDissolvePupupDescription", kNoticeDelete, rest, r);
            else
              JoinOrWait(rest, r);
          },
          nullptr, true, nullptr));
}

}  // namespace Ludra
