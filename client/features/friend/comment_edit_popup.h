#pragma once
// The profile comment's edit: one text field and OK. OK takes taps only while the text is not
// empty and differs from the comment given (checked whenever editing ends); the comment goes to the
// server, and once accepted the listener gets it and the popup closes. A refused comment closes
// the popup before the server's input-error popup.
#include <functional>
#include <string>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/text/input_fields.h"
#include "client/ui/framework/widgets/ludra_button.h"

namespace Ludra {

class CommentEditPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "CommentEditPopup";

  engine::Ref<LudraInputField> _inputComment;
  engine::Ref<LudraButton> _okButton;
  std::function<void(const std::string& comment)> OnOkButtonClickedListener;

  using LudraPopupBase::Initialize;
  // OK stays off until the text differs from `comment`.
  void Initialize(const std::string& comment);
  void SetComment(const std::string& comment);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;

 private:
  void UpdateOk();
  engine::Steps SendEnumerator(std::string comment);
  std::string _settingComment;
  bool _sending = false;
};

void RegisterCommentEditPopupTemplate();

}  // namespace Ludra
