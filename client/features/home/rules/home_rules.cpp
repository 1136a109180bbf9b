/*
 * Makes the home screen's decisions from values the callers pass in: daily resets, warnings and
 * badges, the order of characters, friendship gauges, and camera angles and view points. The
 * current time, the random generator and the friendly level lookup are arguments, so equal input
 * gives equal results there. The gauge functions build on each other: FriendshipGaugePasses takes
 * its starting points from FriendshipCurrentExp and the last level's maximum from
 * CurrentLevelMaxExp. The view point functions return the next state and leave it to the caller to
 * keep it.
 */
#include "client/features/home/rules/home_rules.h"

#include <algorithm>
#include <cmath>

#include "client/core/native/string_utility.h"
#include "client/data/user/local_save_data_base.h"
#include "client/features/home/my_page_const.h"
#include "engine/log.h"

namespace Ludra::HomeRules {
namespace {

constexpr float kWideRatio = 16.0f / 9.0f;
constexpr float kNarrowRatio = 4.0f / 3.0f;

// Tells how narrow the screen is: 0 at 16:9 or wider, 1 at 4:3 or narrower. A 3:2 screen gives
// (1.778 - 1.5) / 0.444 = 0.625. A height of 0 counts as wide, which avoids the division.
float ShapeT(float width, float height) {
  if (height <= 0) return 0;
  float t = (kWideRatio - width / height) / (kWideRatio - kNarrowRatio);
  return std::clamp(t, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// Wide screens get the minimum angle and narrow ones the maximum, with a straight blend between
// them.
float DefaultFieldOfView(float width, float height) {
  return Lerp(MyPageConst::DefaultMinfieldOfView, MyPageConst::DefaultMaxfieldOfView, ShapeT(width, height));
}

float ZoomFieldOfView(float width, float height) {
  return Lerp(MyPageConst::ZoomMinFieldOfView, MyPageConst::ZoomMaxFieldOfView, ShapeT(width, height));
}

DailyResets CheckDateStraddling(const DateTime& last, const DateTime& now) {
  DailyResets r;
  // The first 04:00 after `last`: the date of last + 20 hours, at 04:00. Guard the top of the
  // calendar: a last visit that cannot move forward resets nothing.
  if (last.Ticks() + TimeSpan::TicksPerDay < DateTime::MaxTicks) {
    // A visit at 03:00 on the 5th gives 23:00 on the 5th and so 04:00 that same day; a visit at
    // 05:00 gives 01:00 on the 6th and so 04:00 on the 6th.
    DateTime notice = last.AddHours(20).Date().AddHours(4);
    r.resetNotice = now > notice;
    DateTime midnight = last.AddDays(1).Date();
    // Midnight itself already counts as the new day, while the notice reset above needs a time
    // later than 04:00.
    r.resetDay = now >= midnight;
  }
  return r;
}

// The text stands for whole seconds on the DateTime's own tick scale, not Unix time. Text that
// cannot be parsed gives a default DateTime.
DateTime ParseLastTransition(const std::string& text) {
  int64_t seconds = 0;
  if (!LocalSaveDateText::Parse(text, seconds)) return DateTime();
  return DateTime(seconds * TimeSpan::TicksPerSecond);
}

std::string FormatLastTransition(const DateTime& now) {
  // Drops the fraction of a second, so a time read back can be up to one second earlier than the
  // one saved.
  return LocalSaveDateText::Format(now.Ticks() / TimeSpan::TicksPerSecond);
}

PresentWarning CheckPresentTimeOut(int32_t firstPeriodUnixTime, const DateTime& expiry, const DateTime& now, bool alreadyOpened) {
  // The first period only tells whether there is a present to warn about; the marks are worked out
  // from `expiry`.
  if (firstPeriodUnixTime <= 0) return PresentWarning::None;
  DateTime dayMark = expiry.AddDays(MyPageConst::PresentTimeOutDay);
  DateTime hourMark = expiry.AddHours(MyPageConst::PresentTimeOutHour);
  if (alreadyOpened || now < dayMark) return PresentWarning::None;
  // Before the day mark there is no warning, from it up to the hour mark the day warning, and from
  // the hour mark on the hour warning. The expiry itself is not tested, so the hour warning also
  // holds after it.
  return now < hourMark ? PresentWarning::Day : PresentWarning::Hour;
}

// Shuffles the characters, then makes sure that a read one stands last if there is any. One key is
// drawn per entry in list order, so the same generator state gives the same arrangement.
std::vector<LocateCharacterInfo> ArrangeLocatorCharacters(std::vector<LocateCharacterInfo> list, std::mt19937_64& random) {
  // Each entry gets a fresh random key and the list is sorted by it (a stable sort, so equal
  // keys keep their order).
  std::vector<std::pair<uint64_t, LocateCharacterInfo>> keyed;
  keyed.reserve(list.size());
  for (auto& e : list) keyed.emplace_back(random(), std::move(e));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<LocateCharacterInfo> out;
  out.reserve(keyed.size());
  for (auto& k : keyed) out.push_back(std::move(k.second));
  auto read = std::find_if(out.begin(), out.end(), [](const LocateCharacterInfo& e) { return e.Status != 0; });
  // Statuses 0, 1, 0, 2 become 0, 2, 0, 1. In an empty list nothing is found, so `end() - 1` is
  // never formed.
  if (read != out.end()) std::iter_swap(read, out.end() - 1);
  return out;
}

// A tap hides the appeal for as long as the month number stays the same.
bool IsVipAppealVisible(bool vipFeatureOpen, bool isVip, int32_t tapMonth, int32_t currentMonth) {
  return vipFeatureOpen && !isVip && tapMonth != currentMonth;
}

// Announces the next class, capped at 15: 14 gives 15, and 15 stays 15.
int32_t VipTimeOutAnnouncedClass(int32_t vipClass) { return std::min(vipClass + 1, 15); }

std::optional<MasterMypageBackground> PickMypageBackground(const std::vector<MasterMypageBackground>& rows, int32_t nowUnix) {
  std::optional<MasterMypageBackground> best;
  for (const auto& row : rows) {
    int32_t start = Zel::Common::HexStringUtility::ConvertStringToInt(row.start_date);
    int32_t end = Zel::Common::HexStringUtility::ConvertStringToInt(row.end_date);
    // The start belongs to the period and the end does not, so two rows that meet at one second
    // never overlap.
    if (start > nowUnix || nowUnix >= end) continue;
    // The strict comparison lets the earlier row win a tie: priorities 5, 9, 9 pick the second
    // row.
    if (!best || row.priority > best->priority) best = row;
  }
  return best;
}

}  // namespace Ludra::HomeRules

namespace Ludra::HomeRules {
bool NeedDisplayLoginBonus(const LoginBonusInfo& info) {
  // An event list that is present but empty does not count as a bonus.
  return info.NormalBonus.has_value() || info.MonthlyBonus.has_value() || (info.EventBonuses && !info.EventBonuses->empty()) ||
         info.ComebackBonus.has_value() || info.BeginnerBonus.has_value();
}
}  // namespace Ludra::HomeRules

namespace Ludra::HomeRules {

namespace {

// A missing lookup or record is logged and counts as 0, the same value that CurrentLevelMaxExp
// treats as a level without a gauge of its own.
int32_t HomeRulesPointMax(int32_t level, const FriendlyPointMax& pointMax) {
  std::optional<int32_t> v = pointMax ? pointMax(level) : std::nullopt;
  if (!v) {
    engine::Debug::LogError("home: friendly level record not found: " + std::to_string(level));
    return 0;
  }
  return *v;
}

float HomeRulesWidth(int32_t points, int32_t max) {
  return max > 0 ? static_cast<float>(points) / static_cast<float>(max) : 0.0f;
}

}  // namespace

// Works back to the points held in the starting level before the gain. Reaching level 5 with 20
// points after gaining 100 over two levels, with maxima 60 (level 3) and 70 (level 4), gives 70 +
// 60 + 20 - 100 = 50 points in level 3.
int32_t FriendshipCurrentExp(int32_t level, int32_t friendlyPoint, int32_t addPoint, int32_t upLevel,
                             const FriendlyPointMax& pointMax) {
  // Each level passed was filled to its own maximum; the current level holds only what is left.
  int32_t passed = 0;
  for (int32_t j = 1; j <= upLevel; ++j) passed += HomeRulesPointMax(level - j, pointMax);
  return passed + friendlyPoint - addPoint;
}

int32_t CurrentLevelMaxExp(int32_t level, const FriendlyPointMax& pointMax) {
  int32_t max = HomeRulesPointMax(level, pointMax);
  // A level with a maximum of 0 borrows the one of the level below, so that its gauge still has a
  // scale.
  return max == 0 ? HomeRulesPointMax(level - 1, pointMax) : max;
}

std::vector<FriendshipGaugePass> FriendshipGaugePasses(int32_t level, int32_t friendlyPoint, int32_t addPoint, int32_t upLevel,
                                                       const FriendlyPointMax& pointMax) {
  const int32_t currentExp = FriendshipCurrentExp(level, friendlyPoint, addPoint, upLevel, pointMax);
  std::vector<FriendshipGaugePass> passes;
  // Without a level gained there is one pass. With a maximum of 60, 30 points now and 12 gained,
  // it runs from 18/60 = 0.3 to 30/60 = 0.5. A level whose own maximum is 0 ends full instead.
  if (upLevel <= 0) {
    int32_t max = CurrentLevelMaxExp(level, pointMax);
    bool finalTalk = HomeRulesPointMax(level, pointMax) == 0;
    passes.push_back(
        {level, max, HomeRulesWidth(currentExp, max), finalTalk ? 1.0f : HomeRulesWidth(currentExp + addPoint, max)});
    return passes;
  }
  // One pass per level gained plus one for the level reached. The level 5 example of
  // FriendshipCurrentExp, with a maximum of 80 there, gives 50/60 to 1, then 0 to 1, then 0 to
  // 0.25.
  for (int32_t k = 0; k <= upLevel; ++k) {
    int32_t at = level - upLevel + k;
    // A level passed is measured against its own maximum; the level reached against its gauge.
    int32_t max = k < upLevel ? HomeRulesPointMax(at, pointMax) : CurrentLevelMaxExp(at, pointMax);
    float from = k == 0 ? HomeRulesWidth(currentExp, max) : 0.0f;
    float to = k < upLevel ? 1.0f : HomeRulesWidth(friendlyPoint, max);
    passes.push_back({at, max, from, to});
  }
  return passes;
}

// The order of the tests is the priority: the maximum level hides everything else, and a voice is
// named before an item or a story. With no rewards the voice is not looked at.
FriendshipPopupTexts FriendshipLevelUpPopupTexts(bool isMaxLevel, bool rewardsEmpty, bool hasVoiceAtLevel,
                                                 bool firstRewardIsEpisode) {
  if (isMaxLevel) return {"MyPageFriendshipHeaderLevelMaxText", "MyPageFriendshipRewardCharacterFriendShipMax", false};
  const char* header = "MyPageFriendshipHeaderText";
  if (rewardsEmpty) return {header, "MyPageFriendshipLevelUpText", true};
  if (hasVoiceAtLevel) return {header, "MyPageFriendshipRewardCharacterVoice", true};
  if (!firstRewardIsEpisode) return {header, "MyPageFriendshipRewardItem", true};
  return {header, "MyPageFriendshipRewardCharacterStory", true};
}

}  // namespace Ludra::HomeRules

namespace Ludra::HomeRules {

bool GuildNoticeBadge(const LegionNotificationInfo* notice) {
  // Without notification data there is no badge; otherwise a single flag is enough.
  if (!notice) return false;
  return notice->IsNotifyInvitationAsBool() || notice->IsNotifyApplyMemberAsBool() || notice->IsNotifyApplyMemberAcceptAsBool() ||
         notice->IsNotifyBanishAsBool() || notice->IsNotifyDeleteAsBool() || notice->IsNotifyMission();
}

}  // namespace Ludra::HomeRules

namespace Ludra::HomeRules {

float ViewPointHeading(ViewPoint viewPoint) {
  switch (viewPoint) {
    case ViewPoint::Left: return MyPageConst::CameraBaseAngle - 55;
    case ViewPoint::Right: return MyPageConst::CameraBaseAngle + 55;
    case ViewPoint::Center:
    default: return MyPageConst::CameraBaseAngle;
  }
}

// Expects degrees from 0 to 360, where looking up counts down from 360, so 180 separates up from
// down. With an up limit of 20, 330 becomes 340 and 350 stays; with a down limit of 10, 30 becomes
// 10.
float ClampCameraAngleX(float x) {
  const float up = 360 - MyPageConst::CameraAbsoluteMaxUpAngleX, down = MyPageConst::CameraAbsoluteMaxDownAngleX;
  if (x >= 180 && x <= up) return up;
  if (x >= down && x < 180) return down;
  return x;
}

float ClampCameraAngleY(float y) {
  const float low = MyPageConst::CameraBaseAngle - MyPageConst::CameraAbsoluteMaxAngleY;
  const float high = MyPageConst::CameraBaseAngle + MyPageConst::CameraAbsoluteMaxAngleY;
  return y <= low ? low : y >= high ? high : y;
}

// The result depends on the movement from `prev` to `y`, not on `y` alone, which keeps the view
// point from flickering at a border. Say the borders lie 20 and 40 from the base: from the centre,
// 15 to 25 gives Right, and from Right, 45 to 38 gives Center although 38 is still beyond the
// inner border.
ViewPoint TrackViewPoint(ViewPoint current, float y, float prev) {
  const float inner = MyPageConst::CenterOfBorderAngle, outer = MyPageConst::LeftAndRightOfBorderAngle;
  const float base = MyPageConst::CameraBaseAngle;
  switch (current) {
    case ViewPoint::Right: return (y <= base + outer && prev > base + outer) || y < base + inner ? ViewPoint::Center : current;
    case ViewPoint::Left: return (y >= base - outer && prev < base - outer) || y > base - inner ? ViewPoint::Center : current;
    case ViewPoint::Center:
    default:
      if ((y > base + inner && prev < base + inner) || (y > base + outer && prev < base + outer)) return ViewPoint::Right;
      if ((y < base - inner && prev > base - inner) || (y < base - outer && prev > base - outer)) return ViewPoint::Left;
      return current;
  }
}

// Moves one step towards the arrow and stops at the outer view: Right goes to Center, Center to
// Left, and Left stays.
ViewPoint ArrowViewPoint(ViewPoint current, CameraMoveDirection direction) {
  if (direction == CameraMoveDirection::Left) return current == ViewPoint::Right ? ViewPoint::Center : ViewPoint::Left;
  if (direction == CameraMoveDirection::Right) return current == ViewPoint::Left ? ViewPoint::Center : ViewPoint::Right;
  return current;
}

// The opposite sense to the arrows: a flick to the left moves the view one step to the right.
ViewPoint FlickViewPoint(ViewPoint current, CameraMoveDirection direction) {
  if (direction == CameraMoveDirection::Left) return current == ViewPoint::Left ? ViewPoint::Center : ViewPoint::Right;
  if (direction == CameraMoveDirection::Right) return current == ViewPoint::Right ? ViewPoint::Center : ViewPoint::Left;
  return current;
}

// A pitch above 180 settles at 360, not 0, so a camera at 350 moves 10 degrees to level instead of
// swinging through 350.
float SettlePitch(float currentPitch) { return currentPitch > 180 ? 360.0f : 0.0f; }

float CameraResolutionRate(Quality quality) {
  const float highest = ResolutionQualitySetting::GetResolutionRateAccordingToQuality(Quality::Highest);
  const float current = ResolutionQualitySetting::GetResolutionRateAccordingToQuality(quality);
  const float rate = highest / current;
  // A rate of 0 for the current quality makes the quotient infinite or not a number; 1 then leaves
  // the swipe unscaled. Rates of 1.0 and 0.5 give 2.
  return std::isfinite(rate) && rate > 0 ? rate : 1.0f;
}

// The cosine part feeds the first value with its sign reversed and the sine part the second with
// its sign kept; the resolution rate scales both alike.
CameraSwipe SwipeSpeed(float resolutionRate, float sinDirection, float cosDirection, float acceleration) {
  return {resolutionRate * (cosDirection * acceleration * -MyPageConst::SensitivityToFinger),
          resolutionRate * (sinDirection * acceleration * MyPageConst::SensitivityToFinger)};
}

}  // namespace Ludra::HomeRules
