#pragma once
// UTF-8 <-> UTF-16 for the rules that count 16-bit code units (the engine's conversion).
#include "engine/utf.h"

namespace Zel::Common::Utf {
using engine::utf::ToUtf16;
using engine::utf::ToUtf8;
using engine::utf::Utf16Length;
}  // namespace Zel::Common::Utf
