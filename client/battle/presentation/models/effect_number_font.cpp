/*
 * Turns battle numbers and their kind into sprite names and digit images, and maps camera clip
 * names to the director type each clip needs. Critical and curse flags become a font type, which
 * keys the tables for digits, hit text, total text and critical text. The number view takes such a
 * type, joins its digit prefix to each decimal digit and sets the results on its row of images.
 * The tables are function-local statics, built on first call and then shared read-only, so the
 * lookups keep no other state.
 */
#include "client/battle/presentation/models/effect_number_font.h"

#include <cstdlib>

#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Ludra {

using FontType = EffectNumberFontTable::FontType;

// The values are prefixes, not whole sprite names: ChangeEffectNumberFont appends one digit, so
// Heal with 7 gives "ingame_num_heal_7". The trailing underscore is therefore part of the value.
const std::map<FontType, std::string>& EffectNumberFontTable::FontNumberSpriteNameDic() {
  static const std::map<FontType, std::string> dic = {
      {FontType::Normal, "ingame_num_normal_"},
      {FontType::Critical, "ingame_num_critical_"},
      {FontType::Heal, "ingame_num_heal_"},
      {FontType::Hp, "ingame_num_hp_"},
      {FontType::HpPinch, "ingame_num_hp_pinch_"},
      {FontType::HpSmall, "ingame_num_hp_small_"},
      {FontType::HpPinchSmall, "ingame_num_hp_pinch_small_"},
      {FontType::MpRecover, "ingame_num_mp_recover_"},
      {FontType::SpBoost, "ingame_num_sp_boost_"},
      {FontType::Curse, "ingame_num_curse_"},
      {FontType::CurseCritical, "ingame_num_curse_critical_"},
  };
  return dic;
}

// Holds exactly the four types GetFontType can return, so a type from there finds its hit text;
// others, such as Heal, have none.
const std::map<FontType, std::string>& EffectNumberFontTable::HitSpriteNameDic() {
  static const std::map<FontType, std::string> dic = {
      {FontType::Normal, "ingame_txt_hit_normal"},
      {FontType::Critical, "ingame_txt_hit_critical"},
      {FontType::Curse, "ingame_txt_hit_curse"},
      {FontType::CurseCritical, "ingame_txt_hit_curse_critical"},
  };
  return dic;
}

const std::map<FontType, std::string>& EffectNumberFontTable::TotalSpriteNameDic() {
  static const std::map<FontType, std::string> dic = {
      {FontType::Normal, "ingame_txt_total_normal"},
      {FontType::Critical, "ingame_txt_total_critical"},
      {FontType::Curse, "ingame_txt_total_curse"},
      {FontType::CurseCritical, "ingame_txt_total_curse_critical"},
  };
  return dic;
}

// Only the two critical types have an entry, so a normal or curse hit gets an empty name from
// GetCriticalSpriteName.
const std::map<FontType, std::string>& EffectNumberFontTable::CriticalSpriteNameDic() {
  static const std::map<FontType, std::string> dic = {
      {FontType::Critical, "ingame_txt_critical"},
      {FontType::CurseCritical, "ingame_txt_curse_critical"},
  };
  return dic;
}

// Both flags must be tested together first: if either single test came earlier, a critical curse
// hit would return there and lose its combined font.
FontType EffectNumberFontTable::GetFontType(bool isCritical, bool isCurse) {
  if (isCritical && isCurse) return FontType::CurseCritical;
  if (isCritical) return FontType::Critical;
  if (isCurse) return FontType::Curse;
  return FontType::Normal;
}

namespace {
// A missing type gives an empty string rather than an error. It uses find because the tables are
// const and must not gain entries from a lookup.
std::string Lookup(const std::map<FontType, std::string>& dic, FontType type) {
  auto it = dic.find(type);
  return it != dic.end() ? it->second : std::string();
}
}  // namespace

std::string EffectNumberFontTable::GetHitSpriteName(FontType t) { return Lookup(HitSpriteNameDic(), t); }
std::string EffectNumberFontTable::GetTotalSpriteName(FontType t) { return Lookup(TotalSpriteNameDic(), t); }
std::string EffectNumberFontTable::GetCriticalSpriteName(FontType t) { return Lookup(CriticalSpriteNameDic(), t); }

const std::vector<std::pair<std::string, DirectorType>>& InGameCameraClipNames::InGameAnimNameDic() {
  using N = InGameCameraClipNames;
  static const std::vector<std::pair<std::string, DirectorType>> dic = {
      {N::InGameStartIn, DirectorType::Normal},
      {N::InGameWaveIn, DirectorType::Normal},
      {N::InGameWaveOut, DirectorType::Normal},
      {N::InGameResult, DirectorType::Normal},
      {N::FirstPlayerCommandPosition, DirectorType::SwitchPlayerUnit},
      {N::SecondPlayerCommandPosition, DirectorType::SwitchPlayerUnit},
      {N::ThirdPlayerCommandPosition, DirectorType::SwitchPlayerUnit},
      {N::FourthPlayerCommandPosition, DirectorType::SwitchPlayerUnit},
      {N::PlayerCommandDefaultPosition, DirectorType::Normal},
      {N::LongAttackIn, DirectorType::AimTracking},
      {N::LongAttackLoop, DirectorType::AimTracking},
      {N::ShortAttackIn, DirectorType::AimTracking},
      {N::ShortAttackLoop, DirectorType::AimTracking},
      {N::PlayerShortSkillIn, DirectorType::CamAndAimTracking},
      {N::PlayerShortSkillLoop, DirectorType::CamAndAimTracking},
      {N::PlayerLongSkillIn, DirectorType::CamAndAimTracking},
      {N::PlayerLongSkillLoop, DirectorType::CamAndAimTracking},
      {N::EnemyShortSkillIn, DirectorType::CamAndAimTracking},
      {N::EnemyShortSkillLoop, DirectorType::CamAndAimTracking},
      {N::EnemyLongSkillIn, DirectorType::CamAndAimTracking},
      {N::EnemyLongSkillLoop, DirectorType::CamAndAimTracking},
      {N::BattleDefaultPosition, DirectorType::Normal},
      {N::InGameBossIn, DirectorType::Normal},
  };
  return dic;
}

// Scans the table in order for an exact, case-sensitive match. A clip that is not listed gives
// None, so a new clip needs a row in InGameAnimNameDic to get a type.
DirectorType InGameCameraClipNames::GetDirectorType(const std::string& clipName) {
  for (const auto& [name, type] : InGameAnimNameDic())
    if (name == clipName) return type;
  return DirectorType::None;
}

// Starts at one so that zero still takes a digit. For 305 the loop sees 305 and 30, stops at 3 and
// returns 3.
int32_t InGameEffectNumberFontView::CountDigits(int64_t number) {
  int32_t digits = 1;
  for (int64_t n = number; n >= 10; n /= 10) ++digits;
  return digits;
}

// Fills the images from the lowest digit up, so index 0 of _numberList is the units place. With
// five images, 305 puts 5, 0 and 3 on the first three and hides the other two.
void InGameEffectNumberFontView::ChangeEffectNumberFont(int64_t number, FontType fontType) {
  int32_t digits = CountDigits(number);
  if (static_cast<int32_t>(_numberList.size()) < digits) {
    engine::Debug::LogError("[InGameEffectNumberFontView.ChangeEffectNumberFont] not enough digit images: " +
                                std::to_string(digits) + " digits, " + std::to_string(_numberList.size()) + " images",
                            this);
    // Leaves before anything is touched, so the images keep what they showed earlier instead of a
    // number cut short.
    return;
  }
  const std::string prefix = Lookup(EffectNumberFontTable::FontNumberSpriteNameDic(), fontType);
  int64_t remaining = number;
  // Runs over the whole list, not just the digits in use, because images left over from a longer
  // number must be hidden.
  for (int32_t i = 0; i < static_cast<int32_t>(_numberList.size()); ++i) {
    LudraImageCustom* image = _numberList[i];
    if (!image) continue;
    if (i < digits) {
      // An earlier, shorter number may have switched this image off.
      if (!image->gameObject()->activeSelf()) image->gameObject()->SetActive(true);
      // A digit that shows the same sprite already is left as it is (a gauge's HP text is set at
      // every step of its animation, and most of its digits stay).
      std::string name = prefix + std::to_string(std::abs(remaining % 10));
      if (image->SpriteName() != name) image->SetSpriteName(name);
      remaining /= 10;
    } else {
      image->gameObject()->SetActive(false);
    }
  }
  // Only the width follows the digit count, three digits being three times _fontWidthSize; the
  // height stays as it was. An unchanged size is not set again.
  if (_rectTransform) {
    const engine::Vector2 size = _rectTransform->sizeDelta();
    const engine::Vector2 wanted{static_cast<float>(digits) * _fontWidthSize, size.y};
    if (!(wanted == size)) _rectTransform->SetSizeDelta(wanted);
  }
}

}  // namespace Ludra
