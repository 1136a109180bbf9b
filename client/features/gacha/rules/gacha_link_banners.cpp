/*
 * Turns the series' banner id text into a sorted list of banner rows. Each comma-separated part is
 * parsed, looked up in the master data and tested against the current server time; a part that
 * fails a step is skipped without ending the loop.
 */
#include "client/features/gacha/rules/gacha_link_banners.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "client/core/native/server_time_utility.h"
#include "client/features/gacha/gacha_master.h"

namespace Ludra {

namespace {
// Gives a number only when the whole text, apart from spaces at either end, is one. Empty text,
// "12a" and a value too large for int32_t all give nullopt.
std::optional<int32_t> GachaLinkInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}
}  // namespace

std::vector<std::shared_ptr<const MasterBanner>> GachaLinkBanners(const MasterGachaSeries& series) {
  std::vector<std::shared_ptr<const MasterBanner>> banners;
  std::string_view ids = series.banner_id;
  while (!ids.empty()) {
    const size_t comma = ids.find(',');
    const std::string_view part = ids.substr(0, comma);
    // After the last part the rest becomes empty, which ends the loop. In "12,,15" the middle part
    // is empty, so it is no number and is skipped.
    ids = comma == std::string_view::npos ? std::string_view() : ids.substr(comma + 1);
    auto id = GachaLinkInt(part);
    if (!id) continue;
    auto row = GachaMasterRepository::GetBanner(*id);
    if (!row) continue;
    // A friend banner skips the date parsing too, so an unreadable date doesn't drop it.
    if (row->link_type != static_cast<int32_t>(GachaLinkType::Friend)) {
      auto start = GachaLinkInt(row->start_date), end = GachaLinkInt(row->end_date);
      if (!start || !end || !ServerTimeUtility::CheckInTerm(*start, *end)) continue;
    }
    banners.push_back(std::move(row));
  }
  std::stable_sort(banners.begin(), banners.end(), [](const auto& a, const auto& b) { return a->priority > b->priority; });
  return banners;
}

}  // namespace Ludra
