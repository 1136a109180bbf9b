#pragma once
// The game's plain text with a localisation key, and a field that holds either a framework rich
// text or a game plain text and sets whichever it holds, so a screen can switch its text
// component without code changes.
#include <string>

#include "client/ui/framework/text/zel_text_mesh_pro_text.h"
#include "engine/ui/text.h"

namespace Ludra {

class LudraText : public engine::Text {
 public:
  std::string _localizationKey;
  // Code has set the text: a key set in the editor no longer overwrites it.
  void SetText(const std::string& t) override {
    isSetted = true;
    engine::Text::SetText(t);
  }
  void SetLocalizationKey(const std::string& key, bool force);
  void SetSettedFlag(bool flag) { isSetted = flag; }
  bool IsSetted() const { return isSetted; }
  void Start() override { SetLocalizationKey(_localizationKey, false); }

 private:
  bool isSetted = false;
};

class Zel_MultipleText {
 public:
  Zel_MultipleText() = default;
  explicit Zel_MultipleText(engine::Component* target) { Set(target); }
  // Holds `target` when it is one of the accepted types (rich text first, then plain text).
  bool Set(engine::Component* target);
  engine::Component* Get() const { return target_.get(); }
  void SetText(const std::string& text);

 private:
  engine::Ref<engine::Component> target_;
};

}  // namespace Ludra
