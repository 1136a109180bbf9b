#include "client/features/home/rules/home_rules.h"

#include <algorithm>

#include "client/data/user/local_save_data_base.h"
#include "client/features/home/my_page_const.h"

namespace Ludra::HomeRules {
namespace {

constexpr float kWideRatio = 16.0f / 9.0f;
constexpr float kNarrowRatio = 4.0f / 3.0f;

float ShapeT(float width, float height) {
  if (height <= 0) return 0;
  float t = (kWideRatio - width / height) / (kWideRatio - kNarrowRatio);
  return std::clamp(t, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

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
    DateTime notice = last.AddHours(20).Date().AddHours(4);
    r.resetNotice = now > notice;
    DateTime midnight = last.AddDays(1).Date();
    r.resetDay = now >= midnight;
  }
  return r;
}

DateTime ParseLastTransition(const std::string& text) {
  int64_t seconds = 0;
  if (!LocalSaveDateText::Parse(text, seconds)) return DateTime();
  return DateTime(seconds * TimeSpan::TicksPerSecond);
}

std::string FormatLastTransition(const DateTime& now) {
  return LocalSaveDateText::Format(now.Ticks() / TimeSpan::TicksPerSecond);
}

PresentWarning CheckPresentTimeOut(int32_t firstPeriodUnixTime, const DateTime& expiry, const DateTime& now, bool alreadyOpened) {
  if (firstPeriodUnixTime <= 0) return PresentWarning::None;
  DateTime dayMark = expiry.AddDays(MyPageConst::PresentTimeOutDay);
  DateTime hourMark = expiry.AddHours(MyPageConst::PresentTimeOutHour);
  if (alreadyOpened || now < dayMark) return PresentWarning::None;
  return now < hourMark ? PresentWarning::Day : PresentWarning::Hour;
}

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
  if (read != out.end()) std::iter_swap(read, out.end() - 1);
  return out;
}

bool IsVipAppealVisible(bool vipFeatureOpen, bool isVip, int32_t tapMonth, int32_t currentMonth) {
  return vipFeatureOpen && !isVip && tapMonth != currentMonth;
}

int32_t VipTimeOutAnnouncedClass(int32_t vipClass) { return std::min(vipClass + 1, 15); }

}  // namespace Ludra::HomeRules

namespace Ludra::HomeRules {
bool NeedDisplayLoginBonus(const LoginBonusInfo& info) {
  return info.NormalBonus.has_value() || info.MonthlyBonus.has_value() || (info.EventBonuses && !info.EventBonuses->empty()) ||
         info.ComebackBonus.has_value() || info.BeginnerBonus.has_value();
}
}  // namespace Ludra::HomeRules
