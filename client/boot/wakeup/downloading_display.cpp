/*
 * Turns download counts into a gauge value and digit images, and picks the characters shown while
 * a download runs. The character table and the stand image check come in through run-scoped hooks;
 * the presenter sends its results out through the functions of the view. Initialize comes first
 * and puts the view in its hidden, zeroed state. Show then takes the slide list of that moment,
 * while SetProgress redraws the gauge and digits whether or not the display is shown.
 */
#include "client/boot/wakeup/downloading_display.h"

#include <charconv>
#include <sstream>

#include "engine/engine.h"
#include "engine/hook.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {
struct Sources {
  engine::Hook<const DownloadingCharacterTable&()> table;
  engine::Hook<bool(int32_t)> standImage;
};
Sources& S() {
  static engine::RunResetValue<Sources> s;
  return *s;
}

// getline gives no cell after a final comma, so "a,b," would lose its empty third cell; the check
// after the loop adds it. Quotes have no special meaning: a comma inside a text starts a new cell.
std::vector<std::string> SplitCommas(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, ',')) out.push_back(cell);
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}
}  // namespace

std::vector<DownloadingCharacterData> DownloadingCharacterTable::Parse(const std::string& csv) {
  std::vector<DownloadingCharacterData> out;
  std::istringstream lines(csv);
  std::string line;
  while (std::getline(lines, line)) {
    // getline cuts at the line feed only. A carriage return left in place would turn a last cell
    // "1" into a different text, and IsAppIn would come out false.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto f = SplitCommas(line);
    if (f.size() < 5) continue;
    DownloadingCharacterData d;
    auto [p, ec] = std::from_chars(f[0].data(), f[0].data() + f[0].size(), d.CharacterId);
    // The number must fill the whole cell: "12a" is refused because `p` stops before the end, a
    // header name because nothing parses at all.
    if (ec != std::errc() || p != f[0].data() + f[0].size()) continue;
    d.Name = f[1];
    d.RomanizationName = f[2];
    d.Description = f[3];
    d.IsAppIn = f[4] == "1";
    out.push_back(std::move(d));
  }
  return out;
}

auto DownloadingDisplayPresenter::CharacterSource() -> engine::Hook<const DownloadingCharacterTable&()>& { return S().table; }
auto DownloadingDisplayPresenter::StandImageCheck() -> engine::Hook<bool(int32_t characterId)>& { return S().standImage; }

std::vector<DownloadingCharacterData> DownloadingDisplayPresenter::CreateDownloadingCharacterDataList() {
  std::vector<DownloadingCharacterData> out;
  if (!S().table) return out;
  // Without an image check only the characters that ship with the app are taken. The table is read
  // by reference and the chosen rows are copied.
  for (const auto& c : S().table().DownloadingCharacterList)
    if (c.IsAppIn || (S().standImage && S().standImage(c.CharacterId))) out.push_back(c);
  return out;
}

std::vector<DownloadingCharacterSlideData> DownloadingCharacterSlideData::CreateDownloadingCharacterDataList() {
  std::vector<DownloadingCharacterSlideData> out;
  for (auto& c : DownloadingDisplayPresenter::CreateDownloadingCharacterDataList()) out.push_back({std::move(c)});
  return out;
}

int32_t DownloadingDisplayPresenter::DigitCount(int64_t number) {
  int32_t count = 1;
  // 120 becomes 12 and then 1, two divisions, so the count is 3. A minus sign is not counted.
  for (int64_t n = number < 0 ? -number : number; n >= 10; n /= 10) ++count;
  return count;
}

void DownloadingDisplayPresenter::Initialize(DownloadingDisplayView view) {
  view_ = std::move(view);
  model_ = {};
  active_ = false;
  if (view_.setRootActive) view_.setRootActive(false);
  // Both rows start with all images hidden, so no digits show before the first SetProgress.
  if (view_.setDigit)
    for (int32_t i = 0; i < view_.digitImages; ++i) {
      view_.setDigit(false, i, false, 0, 0);
      view_.setDigit(true, i, false, 0, 0);
    }
  if (view_.setGauge) view_.setGauge(0);
}

void DownloadingDisplayPresenter::Show() {
  if (active_) return;
  active_ = true;
  if (view_.setRootActive) view_.setRootActive(true);
  slides_ = CreateDownloadingCharacterDataList();
  if (view_.setSlides) view_.setSlides(slides_);
}

void DownloadingDisplayPresenter::Hide() {
  active_ = false;
  if (view_.setRootActive) view_.setRootActive(false);
}

void DownloadingDisplayPresenter::SetProgress(int32_t now, int32_t max) {
  model_.NowValue = now;
  model_.MaxValue = max;
  model_.Progress = max > 0 ? static_cast<float>(now) / static_cast<float>(max) : 0.0f;
  if (view_.setGauge) view_.setGauge(model_.Progress);
  SetDigits(false, now);
  SetDigits(true, max);
}

void DownloadingDisplayPresenter::SetDigits(bool isMax, int64_t number) {
  if (!view_.setDigit) return;
  const int32_t count = DigitCount(number);
  int64_t rest = number < 0 ? -number : number;
  // For a maximum of 120 the count is 3: image 0 shows 0 at x 20, image 1 shows 2 at x 10, image 2
  // shows 1 at x 0, and image 3 is hidden. Images of the current count get x 0.
  for (int32_t i = 0; i < view_.digitImages; ++i) {
    bool shown = i < count;
    // The least significant digit stands rightmost in the maximum's row.
    float x = isMax && shown ? 10.0f * static_cast<float>(count - 1 - i) : 0.0f;
    view_.setDigit(isMax, i, shown, static_cast<int32_t>(rest % 10), x);
    rest /= 10;
  }
}

}  // namespace Ludra
