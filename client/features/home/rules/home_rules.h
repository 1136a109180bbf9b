#pragma once
// The home screen's decisions as pure functions over plain values, so that the presenter and the
// view only carry them out: the camera's field of view for the screen's shape, the daily resets
// of the home save, the present expiry warning, the order of the located characters, the VIP
// appeal button and the class a VIP class end announces.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "client/core/device/resolution_quality_setting.h"
#include "client/core/native/date_time.h"
#include "client/data/master/tables/config.records.h"
#include "client/features/home/my_page_const.h"
#include "client/net/messages/held.records.h"
#include "client/net/messages/home.records.h"

namespace Ludra::HomeRules {

using Zel::Common::DateTime;
using Zel::Common::TimeSpan;

// 40 at 16:9 or wider, 52 at 4:3 or narrower, linear in between (by the width over the height).
float DefaultFieldOfView(float width, float height);
// The merchant close-up: 18 to 20 by the same measure.
float ZoomFieldOfView(float width, float height);
// The first entry starts this much wider and zooms in to the default.
constexpr float FirstEntryFieldOfViewScale = 1.375f;

// What the daily resets change, from the last visit and now (both on the server's wall clock).
struct DailyResets {
  bool resetNotice = false;  // `IsOpenedNoticePopup` = false
  bool resetDay = false;     // `IsOpenedPresentTimeOutPopup`, `IsTransitionMerchantShop` = false
};
// The notice resets once now is past the first 04:00 after the last visit; the day flags once
// now is at or after the first midnight after it.
DailyResets CheckDateStraddling(const DateTime& last, const DateTime& now);
// Reads the saved text of the last visit; a text that does not read counts as the smallest date,
// so that every reset applies.
DateTime ParseLastTransition(const std::string& text);
std::string FormatLastTransition(const DateTime& now);

// The present expiry warning: none, or the text key to show.
enum class PresentWarning { None, Day, Hour };
PresentWarning CheckPresentTimeOut(int32_t firstPeriodUnixTime, const DateTime& expiry, const DateTime& now, bool alreadyOpened);
constexpr const char* kPresentDayTextKey = "MyPageItemTimeOutDayConfirmText";
constexpr const char* kPresentHourTextKey = "MyPageItemTimeOutHourConfirmText";

// The located characters in a random order, then the first one whose talks are all heard
// (`Status` not 0) swapped with the last: entry i stands at locator set i.
std::vector<LocateCharacterInfo> ArrangeLocatorCharacters(std::vector<LocateCharacterInfo> list, std::mt19937_64& random);

// The home background in season at `nowUnix` (server seconds): of the rows whose start is at or
// before now and whose end is after it (both Unix seconds as text), the one of highest priority.
std::optional<MasterMypageBackground> PickMypageBackground(const std::vector<MasterMypageBackground>& rows, int32_t nowUnix);

// The VIP appeal button shows when the VIP feature is open, the player is not VIP, and the saved
// tap month is not the server's current month.
bool IsVipAppealVisible(bool vipFeatureOpen, bool isVip, int32_t tapMonth, int32_t currentMonth);
// A VIP class end announces the next class, at most 15.
int32_t VipTimeOutAnnouncedClass(int32_t vipClass);
// The guild tutorial is offered from this level on.
constexpr int32_t GuildTutorialLevel = 20;
// The footer's guild button opens from this level on.
constexpr int32_t GuildOpenLevel = 20;

}  // namespace Ludra::HomeRules

namespace Ludra::HomeRules {
// The guild badge: any of the guild's notices (an invitation, an application, its acceptance, a
// banishment, the guild's deletion, a mission reward); none without the notice record.
bool GuildNoticeBadge(const LegionNotificationInfo* notice);
// A login bonus is shown when it carries a normal or monthly bonus, at least one event bonus, a
// comeback or a beginner bonus (a record that is there marks one).
bool NeedDisplayLoginBonus(const LoginBonusInfo& info);
}  // namespace Ludra::HomeRules

namespace Ludra::HomeRules {

// The friendship gauge after a talk. `pointMax(level)` is the points that fill a level (0 at the
// maximum level), none for a level without a record.
using FriendlyPointMax = std::function<std::optional<int32_t>(int32_t level)>;
// The points the character had in its level before the gain: the `PointMax` of every level the
// gain passed (the levels below the current one, L - 1 down to L - `upLevel`) plus the points in
// the current level, minus the gain. A level without a record is logged and adds nothing.
int32_t FriendshipCurrentExp(int32_t level, int32_t friendlyPoint, int32_t addPoint, int32_t upLevel,
                             const FriendlyPointMax& pointMax);
// The points the gauge of `level` is measured against: its `PointMax`, at the maximum level the
// level below's; a missing record is logged and gives 0.
int32_t CurrentLevelMaxExp(int32_t level, const FriendlyPointMax& pointMax);
// One fill of the gauge: from and to as widths (0 to 1) of the level it fills.
struct FriendshipGaugePass {
  int32_t level = 0, levelMaxExp = 0;
  float from = 0, to = 0;
};
// The fills a gain shows, one per level it touches: the first from the points before, each
// level passed up to full, the last to the points after; a gain within one level fills once to
// the total. At the maximum level with no level gained (a final talk) the gauge runs to full.
std::vector<FriendshipGaugePass> FriendshipGaugePasses(int32_t level, int32_t friendlyPoint, int32_t addPoint, int32_t upLevel,
                                                       const FriendlyPointMax& pointMax);

// The level-up popup's header and text keys, the first rule that applies.
struct FriendshipPopupTexts {
  std::string headerKey, textKey;
  bool levelBlockShown = true;
};
// `isMaxLevel`: the new level's `PointMax` is 0; `hasVoiceAtLevel`: a voice of the character is
// released at the new level; `firstRewardIsEpisode`: the first reward is a character episode.
FriendshipPopupTexts FriendshipLevelUpPopupTexts(bool isMaxLevel, bool rewardsEmpty, bool hasVoiceAtLevel,
                                                 bool firstRewardIsEpisode);

}  // namespace Ludra::HomeRules

namespace Ludra::HomeRules {

// The home camera. Headings (Euler Y) of the view points: `Center` 180, `Left` 125, `Right` 235.
float ViewPointHeading(ViewPoint viewPoint);
// The camera looks at most 35 up and 15 down: an Euler X from 180 to 325 becomes 325, one from 15
// to 180 becomes 15.
float ClampCameraAngleX(float x);
// The heading stays within 75 of 180: 105 to 255.
float ClampCameraAngleY(float y);
// The view point while the camera turns freely, from its heading now and in the frame before:
// `Center` becomes `Right` on crossing 205 or 210 upwards and `Left` on crossing 155 or 150
// downwards; `Right` goes back to `Center` on crossing 210 downwards or below 205, `Left` on
// crossing 150 upwards or above 155.
ViewPoint TrackViewPoint(ViewPoint current, float heading, float previousHeading);
// The move directions of the arrows and flicks.
enum class CameraMoveDirection : int32_t { Left = 0, Right = 2 };
// An arrow steps one view point towards its side (and stays at the last one).
ViewPoint ArrowViewPoint(ViewPoint current, CameraMoveDirection direction);
// A flick turns the other way: left from `Left` to `Center` to `Right`, right from `Right` to
// `Center` to `Left`.
ViewPoint FlickViewPoint(ViewPoint current, CameraMoveDirection direction);
// The settling turn goes back to level the shorter way: 360 from above 180, else 0.
float SettlePitch(float currentPitch);
// The rotation a drag gives this frame (around the camera's own Y, then X), from the pointer's
// movement in pixels along the drag direction.
struct CameraSwipe {
  float horizontal = 0, vertical = 0;
};
CameraSwipe SwipeSpeed(float resolutionRate, float sinDirection, float cosDirection, float acceleration);
// The finger's sensitivity scale for a rendering quality: the highest quality's resolution rate
// over the quality's, so a lower rendering resolution turns the camera neither faster nor slower.
// 1 while no start-up resolution is known.
float CameraResolutionRate(Quality quality);

}  // namespace Ludra::HomeRules
