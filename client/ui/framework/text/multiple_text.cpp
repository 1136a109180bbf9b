/*
 * Sets localised or plain strings on whichever text component is held, and marks that text as set
 * by code so that an unforced key leaves it alone.
 */
#include "client/ui/framework/text/multiple_text.h"

#include "client/core/log/localization.h"

namespace Ludra {

void LudraText::SetLocalizationKey(const std::string& key, bool force) {
  if (key.empty() || (isSetted && !force)) return;
  SetText(Localization::Get(key));
}

bool Zel_MultipleText::Set(engine::Component* target) {
  // Null is accepted and empties the field; a refused target leaves the held one in place.
  if (target && !dynamic_cast<Zel::UI::Text::Zel_TextMeshProTextBase*>(target) && !dynamic_cast<LudraText*>(target)) return false;
  target_ = target;
  return true;
}

void Zel_MultipleText::SetText(const std::string& text) {
  engine::Component* c = target_.get();
  if (auto* rich = dynamic_cast<Zel::UI::Text::Zel_TextMeshProTextBase*>(c)) {
    rich->engine::RichText::SetText(text);
    rich->SetSettedFlag(true);
  } else if (auto* plain = dynamic_cast<LudraText*>(c)) {
    plain->SetText(text);
    plain->SetSettedFlag(true);
  }
}

}  // namespace Ludra
