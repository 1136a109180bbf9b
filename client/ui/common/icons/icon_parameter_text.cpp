// Apart from icons.cpp: the sorter's headers bring the local save's records, which may not meet
// the event master tables in one translation unit.
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/ui/common/icons/icons.h"
#include "client/ui/common/sort/unit_list_sorter.h"

namespace Ludra {

void CharacterIcon::SetParameterText(int32_t sortType, const UnitSortKeys& unit) {
  int32_t value = 0;
  switch (static_cast<SortType>(sortType)) {
    case SortType::Hp: value = unit.Hp; break;
    case SortType::Offense: value = unit.Offense; break;
    case SortType::Defense: value = unit.Defense; break;
    case SortType::Speed: value = unit.Speed; break;
    case SortType::Luck: value = unit.Luck; break;
    default: SetParametorRootActive(false); return;
  }
  SetParametorRootActive(true);
  if (!parameterText) return;
  std::string label = Localization::Get(IconTexts::ParameterLabelPrefix + std::to_string(sortType));
  std::string digits = Zel::Common::StringUtility::Get3digitSeparatorString(value);
  parameterText->SetText(label.empty() ? digits : label + " " + digits);
}

}  // namespace Ludra
