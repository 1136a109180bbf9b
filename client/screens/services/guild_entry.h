#pragma once
// The footer's guild button: members go to the guild screen; players below level 20 are told so;
// the others learn when they may found or join one, after the pending notices (accepted
// application, banishment, guild deleted) are shown and cleared on the server.
#include <cstdint>
#include <functional>
#include "engine/hook.h"

namespace Ludra {

struct ResponseLegionGetcreationlimitexpiretime;

struct GuildEntry {
  static constexpr int32_t kRequiredLevel = 20;
  static constexpr int32_t kNoticeBanish = 5, kNoticeDelete = 6, kNoticeApplyAccept = 7;
  // Runs the entry with the player's data as it stands now.
  static void GuildBtnEvent();
  // The guild join popup (its owner installs it), given the founding answer (the emblem parts
  // a new guild may use); without one the case is logged.
  static engine::Hook<void(const ResponseLegionGetcreationlimitexpiretime&)>& BeforeJoinPopupHook();
  // The waiting time's text numbers: whole hours and the minutes beyond them.
  static int64_t WaitHours(int64_t restSeconds) { return restSeconds / 3600; }
  static int64_t WaitMinutes(int64_t restSeconds) { return (restSeconds / 60) % 60; }
};

}  // namespace Ludra
