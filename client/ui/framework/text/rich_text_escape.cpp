#include "client/ui/framework/text/rich_text_escape.h"

namespace Ludra {

std::string RichTextEscape::Escape(const std::string& text) {
  static const std::string kOpen = "<noparse>", kClose = "</noparse>";
  // A typed end tag would end the protection: it is closed first, the typed one then stands
  // outside <noparse> where it is no tag and shows as it is, and the protection starts again.
  std::string out = kOpen;
  size_t from = 0;
  for (size_t at = text.find(kClose); at != std::string::npos; at = text.find(kClose, from)) {
    out.append(text, from, at - from);
    out += kClose + kClose + kOpen;
    from = at + kClose.size();
  }
  out.append(text, from, std::string::npos);
  return out + kClose;
}

}  // namespace Ludra
