/*
 * Resets a pager to an empty label with both arrow buttons off, and passes clicks on them to the
 * listeners.
 */
#include "client/core/native/string_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/ui/framework/slide/ludra_slide_view.h"

namespace Ludra {

void PageView::Initilize() {
  SetPageText(std::string());
  SetPagerLeftButtonActiveSafe(false);
  SetPagerRightButtonActiveSafe(false);
  // Each handler tests this reference when clicked, and reads the listener only then, so a
  // listener may be set later.
  engine::Ref<PageView> self(this);
  if (PagerLeftButton)
    PagerLeftButton->AddClickListener([self] {
      if (self) Zel::Common::SafeCall(self->OnLeftButtonClickedListener);
    });
  if (PagerRightButton)
    PagerRightButton->AddClickListener([self] {
      if (self) Zel::Common::SafeCall(self->OnRightButtonClickedListener);
    });
}

void PageView::SetPageText(int32_t current, int32_t count) {
  SetPageText(Zel::Common::StringUtility::ToSlashText(std::to_string(current), std::to_string(count), kPageSeparator));
}

}  // namespace Ludra
