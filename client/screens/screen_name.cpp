/*
 * Turns a screen's value into its name by indexing a table generated from the header's list, and a
 * name back into its value by searching that table.
 */
#include "client/screens/screen_name.h"

#include <array>

namespace Ludra {
namespace {

struct NameRow {
  ScreenName value;
  std::string_view text;
};

constexpr std::array kNameTable = {
#define LUDRA_SCREEN_NAME_ROW(name, value) NameRow{ScreenName::name, #name},
    LUDRA_SCREEN_NAMES(LUDRA_SCREEN_NAME_ROW)
#undef LUDRA_SCREEN_NAME_ROW
};
static_assert(kNameTable.size() == kScreenNameCount);

// The values run 0..80 without gaps, so a value indexes its own row.
constexpr bool RowsAreDense() {
  for (size_t i = 0; i < kNameTable.size(); ++i)
    if (static_cast<size_t>(kNameTable[i].value) != i) return false;
  return true;
}
static_assert(RowsAreDense());

}  // namespace

std::string_view ScreenNameText(ScreenName name) {
  auto i = static_cast<int64_t>(name);
  // Compared as a signed number, so a negative value is refused here and cannot turn into a huge
  // index.
  if (i < 0 || i >= kScreenNameCount) return {};
  return kNameTable[static_cast<size_t>(i)].text;
}

std::optional<ScreenName> ParseScreenName(std::string_view text) {
  // The text "None" finds ScreenName::None; only a text without a row gives nullopt.
  for (const NameRow& row : kNameTable)
    if (row.text == text) return row.value;
  return std::nullopt;
}

}  // namespace Ludra
