#pragma once
// The name entry a new player meets in the wake-up: one text field and OK. OK takes taps only
// while the text is not empty and differs from the name given; the name goes to the server and
// the success listener runs (then the popup closes) once the server took it. A refused name
// closes the popup before the server's input-error popup, except in the tutorial, where the popup
// stays open for another try.
#include <functional>
#include <string>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/text/input_fields.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"
#include "engine/hook.h"

namespace Ludra {

class PlayerNameEditPopup : public LudraPopupBase {
 public:
  static constexpr const char* TemplatePath = "PlayerNameEditPopup";
  // Sends the name; `done(true)` once the server accepted it. Default: the profile API.
  using Sender = std::function<engine::Steps(std::string name, std::function<void(bool accepted)> done)>;
  static engine::Hook<Sender>& SenderHook();  // reset each engine run
  // Sends a name as the popup's OK does (through the hook when set), for callers without the popup.
  static engine::Steps Send(std::string name, std::function<void(bool accepted)> done);

  engine::Ref<engine::Text> _titleText, _sentenceText;
  engine::Ref<LudraAlphanumericInputField> _inputName;
  engine::Ref<LudraButton> _okButton;
  std::function<void(const std::string& name)> OnPlayerNameEditSuccessListener;

  using LudraPopupBase::Initialize;
  // Sets the name the entry starts from (OK stays off until the text differs from it).
  void Initialize(const std::string& name);
  void SetTitleText(const std::string& text);
  void SetSentenceText(const std::string& text);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;

 private:
  void UpdateOk();
  engine::Steps SendEnumerator(std::string name);
  std::string _initialName;
  bool _sending = false;
};

void RegisterPlayerNameEditPopupTemplate();

}  // namespace Ludra
