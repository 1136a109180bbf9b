// Apart from icons.cpp: the sorter's headers bring the local save's records, which may not meet
// the event master tables in one translation unit.
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/battle_unit_models.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/sort/unit_list_sorter.h"
#include "engine/game_object.h"

namespace Ludra {

// Shows the status value the list is sorted by. A sort type without a case hides the parameter
// root and returns before the text is touched, so the old text stays behind the hidden root.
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
  // The label's key is the prefix followed by the sort type's number. Without a text for it the
  // digits stand alone.
  std::string label = Localization::Get(IconTexts::ParameterLabelPrefix + std::to_string(sortType));
  std::string digits = Zel::Common::StringUtility::Get3digitSeparatorString(value);
  parameterText->SetText(label.empty() ? digits : label + " " + digits);
}

// A null bonus hides the badge and leaves its text and colour as they were.
void EquipIcon::SetBonusActive(const LimitedEventPartyBonusModel* bonus) {
  if (bonusRootObject) bonusRootObject->SetActive(bonus != nullptr);
  if (!bonus) return;
  // The rate is divided by 100 and any fraction is dropped: 1250 gives 12.
  if (bonusText) bonusText->SetText(IconTexts::Fill(IconTexts::BonusFormatKey, bonus->BonusEffectRate() / 100));
  // The image's present colour becomes the base for the blink in `Update`, which replaces its
  // alpha.
  if (bonusImage) bonusColor_ = bonusImage->color();
}

void EquipIcon::SwitchItemInfo(int32_t sortType, const EquipmentInfoModel& equipment) {
  // Shown first and hidden again by the default case. Luck has no case here, unlike the character
  // icon, so sorting by it hides the value.
  SetParameterRootActive(true);
  int32_t value = 0;
  switch (static_cast<SortType>(sortType)) {
    case SortType::Hp: value = equipment.CurrentLevelHp; break;
    case SortType::Offense: value = equipment.CurrentLevelOffense; break;
    case SortType::Defense: value = equipment.CurrentLevelDefense; break;
    case SortType::Speed: value = equipment.CurrentLevelSpeed; break;
    default: SetParameterRootActive(false); return;
  }
  if (!parameterText) return;
  const std::string label = Localization::Get(IconTexts::ParameterLabelPrefix + std::to_string(sortType));
  const std::string digits = Zel::Common::StringUtility::Get3digitSeparatorString(value);
  const std::string format = Localization::Get(IconTexts::EquipParameterFormatKey);
  // A localized format places label and digits when there is one; otherwise they are joined with a
  // space, or the digits stand alone without a label.
  parameterText->SetText(format.empty() ? (label.empty() ? digits : label + " " + digits)
                                        : Localization::Format(IconTexts::EquipParameterFormatKey, label, digits));
}

}  // namespace Ludra
