/*
 * Lets the player edit the profile comment and sends it to the server. Initialize keeps the given
 * comment in _settingComment and puts it in the field, and UpdateOk compares the two when editing
 * ends and around a request. OK starts SendEnumerator, which holds _sending while it waits and
 * passes the text to the listener once accepted.
 */
#include "client/features/friend/comment_edit_popup.h"

#include <memory>

#include "client/core/log/localization.h"
#include "client/protocol/clients/home_api_clients.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/image.h"

namespace Ludra {

void CommentEditPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_inputComment);
  map.Remap(_okButton);
}

void CommentEditPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  engine::Ref<CommentEditPopup> self = this;
  if (LudraInputField* f = _inputComment.get())
    f->onEndEdit.AddListener([self](const std::string&) {
      if (CommentEditPopup* p = self.get()) p->UpdateOk();
    });
  if (LudraButton* b = _okButton.get())
    b->AddClickListener([self] {
      CommentEditPopup* p = self.get();
      if (!p || p->_sending || !p->_inputComment) return;
      p->StartCoroutine(p->SendEnumerator(p->_inputComment->text()));
    });
  UpdateOk();
}

void CommentEditPopup::Initialize(const std::string& comment) {
  // Switched off without a check, because the field is about to hold the very comment it is
  // compared with.
  if (LudraButton* b = _okButton.get()) b->SetInteractable(false);
  SetComment(comment);
}

void CommentEditPopup::SetComment(const std::string& comment) {
  // UpdateOk is not run here, so OK keeps its state until the next check.
  _settingComment = comment;
  if (LudraInputField* f = _inputComment.get()) f->SetText(comment);
}

void CommentEditPopup::UpdateOk() {
  const std::string text = _inputComment ? _inputComment->text() : std::string();
  // The comparison is exact: with "Hello" given, "Hello" leaves OK off and "hello" turns it on.
  if (LudraButton* b = _okButton.get()) b->SetInteractable(!_sending && !text.empty() && text != _settingComment);
}

// The comment is taken by value, so the listener gets the text that was sent even if the field
// changes during the wait.
engine::Steps CommentEditPopup::SendEnumerator(std::string comment) {
  _sending = true;
  UpdateOk();
  // Starts as false, so a request that ends without the accepting callback counts as not accepted.
  auto accepted = std::make_shared<bool>(false);
  engine::Ref<CommentEditPopup> self = this;
  engine::Steps request = ProfileApi::RequestProfileCommentEnumerator(
      comment, [accepted] { *accepted = true; },
      [self] {
        // Runs inside the request, before control returns to the coroutine, which then finds
        // accepted still false and stops.
        if (CommentEditPopup* p = self.get()) p->Close();
      });
  co_yield request;
  // UpdateOk reads _sending, so it must be cleared first or OK would stay off.
  _sending = false;
  UpdateOk();
  if (!*accepted) co_return;
  if (OnOkButtonClickedListener) OnOkButtonClickedListener(comment);
  Close();
}

void RegisterCommentEditPopupTemplate() {
  engine::Templates::Register(CommentEditPopup::PrefabPath, [] {
    using namespace PopupLayout;
    CommentEditPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<CommentEditPopup>(CommentEditPopup::PrefabPath, 520, true, popup, inner);
    MakeText("TitleText", inner, {0, 150}, {500, 40})->SetText(Localization::Get("CommentEditTitle"));
    engine::GameObject* field = MakeRect("InputComment", inner, {0, 20}, {520, 160});
    field->AddComponent<engine::Image>();
    auto* label = MakeText("Text", field->transform(), {}, {520, 160});
    auto* input = field->AddComponent<LudraInputField>();
    input->SetTextComponent(label);
    popup->_inputComment = input;
    popup->_okButton = MakeButton("OkButton", inner, {0, -150}, {220, 60});
    MakeText("Text", popup->_okButton->transform(), {}, {220, 60})->SetText(Localization::Get("ConfirmText"));
    return root;
  });
}

}  // namespace Ludra
