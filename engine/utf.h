#pragma once
// UTF-8 <-> UTF-16 for the rules that count 16-bit code units. Malformed UTF-8 bytes (bad
// lead or continuation bytes, overlong forms, encoded surrogates, values past U+10FFFF) each
// become U+FFFD; a lone surrogate in UTF-16 becomes U+FFFD in UTF-8.
#include <string>
#include <string_view>

namespace engine::utf {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
// The number of UTF-16 code units of a UTF-8 text.
size_t Utf16Length(std::string_view utf8);

}  // namespace engine::utf
