/*
 * Turns a number into text and shows one cloned image per character. ImageNumberView throws its
 * images away and clones new ones on each SetNum, taking sprite names from the chosen style.
 * NumberSprite keeps its images between calls, adding or removing only the difference, and takes
 * names from a character table that Awake must have filled before any number is set.
 */
#include "client/ui/framework/image/number_images.h"

#include <charconv>
#include <cstdio>

#include "client/core/log/debug_log.h"
#include "client/core/util/string_format.h"
#include "client/resources/manager/sprite_name_utility.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

using Zel::Common::DebugLog;

int32_t ImageNumberView::GetDigit(int32_t num) {
  int32_t digits = 1;
  // The 64-bit power can pass the largest int32, so the loop ends for ten-digit numbers too. Zero
  // and negative numbers count as one digit.
  for (int64_t p = 10; p <= num; p *= 10) ++digits;
  return digits;
}

void ImageNumberView::Clear() {
  imageNumberList.clear();
  if (!imgParent) return;
  std::string keep = baseImg ? baseImg->gameObject()->name() : std::string();
  // The template is recognised by name alone, so any other child of the parent with a different
  // name is destroyed as well.
  for (engine::Transform* c : imgParent->children())
    if (c->gameObject()->name() != keep) engine::Object::Destroy(c->gameObject());
}

void ImageNumberView::SetNum(int32_t num, ImgType type) {
  // Clearing comes before the checks, so a refused negative number leaves the row empty rather
  // than showing the old value.
  Clear();
  if (num < 0) {
    DebugLog::LogError("[ImageNumberView.SetNum] a negative number cannot be drawn: " + std::to_string(num));
    return;
  }
  if (!baseImg) return;
  // Clones copy the active state, so the template is switched on while it is being cloned and
  // hidden again after the loop.
  baseImg->gameObject()->SetActive(true);
  std::string text = std::to_string(num);
  for (char ch : text) {
    engine::GameObject* clone = engine::Instantiate(baseImg->gameObject(), imgParent ? imgParent.get() : transform());
    // Clones carry their own name so that Clear can tell them from the template.
    clone->SetName(baseImg->gameObject()->name() + "(Clone)");
    auto* image = clone->GetComponent<LudraImageCustom>();
    imageNumberList.emplace_back(image);
    DrawNum(image, ch - '0', type);
  }
  baseImg->gameObject()->SetActive(false);
}

void ImageNumberView::DrawNum(LudraImageCustom* image, int32_t digit, ImgType type) {
  if (!image) return;
  std::string name;
  switch (type) {
    case ImgType::Gold: name = SpriteNameUtility::GetGoldNumSpriteName(digit); break;
    case ImgType::Silber: name = SpriteNameUtility::GetSilverNumSpriteName(digit); break;
    case ImgType::GuildLevel: name = SpriteNameUtility::GetGuildLevelNumSpriteName(digit); break;
    default:
      DebugLog::LogError("[ImageNumberView.DrawNum] unknown image type " + std::to_string(static_cast<int32_t>(type)));
      return;
  }
  // The clone keeps its own container and only the sprite name changes, so the template's
  // container must hold the digits of the style asked for.
  image->SetSprite(image->SpriteContainer(), name);
}

void ImageNumberView::OnEnable() {
  for (auto& im : imageNumberList) {
    if (!im) continue;
    im->SetNativeSize();
    // The template's size has to be applied after the native size, which would otherwise overwrite
    // it.
    if (_keepBaseSize && baseImg) im->rectTransform()->SetSizeDelta(baseImg->rectTransform()->sizeDelta());
  }
}

void NumberSprite::Awake() {
  if (_spriteBase) _spriteBase->gameObject()->SetActive(false);
  _dicSprite.clear();
  // With the format "vip_{0}", '7' maps to "vip_7". There is no entry for a minus sign, so
  // negative numbers are refused later.
  for (int32_t i = 0; i < NumberMax; ++i)
    _dicSprite[static_cast<char>('0' + i)] = Zel::Common::StringFormatUtility::Fmt(_numberFormat, {Zel::Common::FormatArg(i)});
  _dicSprite['.'] = PireodSpriteName;
}

void NumberSprite::SetNumber(int32_t v) { CreateStringSprite(std::to_string(v)); }

void NumberSprite::SetNumber(float v) {
  char buf[32];
  // 2.5 becomes "2.5", but 1e10 becomes "1e+10", whose 'e' has no sprite and is refused.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  CreateStringSprite(buf);
}

void NumberSprite::SetNumber(const std::string& text) {
  int32_t parsed = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // Parsing must also reach the end of the text: "12a" yields 12 but stops at 'a', so it is
  // rejected.
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) {
    DebugLog::LogError("[NumberSprite.SetNumber] not a whole number: " + text);
    return;
  }
  CreateStringSprite(text);
}

void NumberSprite::CreateStringSprite(const std::string& text) {
  // The whole text is checked before any image is touched, so a refused value leaves the previous
  // number on display.
  for (char ch : text)
    if (!_dicSprite.count(ch)) {
      DebugLog::LogError("[NumberSprite.CreateStringSprite] no sprite for '" + std::string(1, ch) + "' in " + text);
      return;
    }
  if (!_spriteBase) return;
  // Going from "123" to "45" keeps the first two images and destroys the third; going back to
  // three characters clones one more.
  while (_numberSpriteLis.size() < text.size()) {
    engine::GameObject* clone = engine::Instantiate(_spriteBase->gameObject(), transform());
    clone->transform()->SetLocalPosition({0, 0, 0});
    clone->SetActive(true);
    _numberSpriteLis.emplace_back(clone->GetComponent<LudraImageCustom>());
  }
  while (_numberSpriteLis.size() > text.size()) {
    if (_numberSpriteLis.back()) engine::Object::Destroy(_numberSpriteLis.back()->gameObject());
    _numberSpriteLis.pop_back();
  }
  for (size_t i = 0; i < text.size(); ++i)
    if (_numberSpriteLis[i]) _numberSpriteLis[i]->SetSpriteName(_dicSprite[text[i]]);
}

}  // namespace Ludra
