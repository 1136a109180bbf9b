#pragma once
// Player-authored text (chat comments, player, guild and leader names, guild comments) shown in a
// rich text: wrapped in <noparse>, so that a typed tag is shown as typed. Server-made texts and
// localised texts are not escaped.
#include <string>

namespace Ludra {

struct RichTextEscape {
  // The text inside <noparse>…</noparse>; a typed "</noparse>" stays literal as well.
  static std::string Escape(const std::string& text);
};

}  // namespace Ludra
