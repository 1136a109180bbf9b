/*
 * Runs the name entry from typing to the server's verdict. Field events recompute whether OK takes
 * taps, and an OK tap starts a coroutine that sends the text, waits for the request to end and
 * then reads a shared flag for the outcome. The request comes from the sender hook when one is
 * set, otherwise from the profile API. The starting name and the sending flag together decide the
 * state of OK. The template has to be registered before a popup is created from its path.
 */
#include "client/boot/title/player_name_popup.h"

#include <memory>

#include "client/boot/title/popup_layout.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/home_api_clients.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

// `refused` runs on a refusal, before the server's input-error popup shows inside the request.
engine::Steps DefaultSend(std::string name, std::function<void(bool)> done, std::function<void()> refused = nullptr) {
  // Shared between the success callback and this coroutine. It stays false unless that callback
  // runs, so every other ending counts as not accepted.
  auto accepted = std::make_shared<bool>(false);
  engine::Steps request = ProfileApi::RequestProfilePlayerNameEnumerator(
      std::move(name), [accepted] { *accepted = true; }, std::move(refused));
  co_yield request;
  // Reported after the request has ended, so the caller hears one final value.
  if (done) done(*accepted);
}

}  // namespace

auto PlayerNameEditPopup::SenderHook() -> engine::Hook<PlayerNameEditPopup::Sender>& {
  static engine::RunResetValue<engine::Hook<Sender>> hook;
  return *hook;
}

// Points each widget reference at its counterpart in the clone; a reference added to the class
// needs its own line here.
void PlayerNameEditPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_sentenceText);
  map.Remap(_inputName);
  map.Remap(_okButton);
}

void PlayerNameEditPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  // The listeners hold a Ref and look it up on each event, so an event that arrives after the
  // popup is gone does nothing.
  engine::Ref<PlayerNameEditPopup> self = this;
  if (LudraAlphanumericInputField* f = _inputName.get()) {
    f->onValueChanged.AddListener([self](const std::string&) {
      if (PlayerNameEditPopup* p = self.get()) p->UpdateOk();
    });
    f->onEndEdit.AddListener([self](const std::string&) {
      if (PlayerNameEditPopup* p = self.get()) p->UpdateOk();
    });
  }
  if (LudraButton* b = _okButton.get())
    b->AddClickListener([self] {
      PlayerNameEditPopup* p = self.get();
      // A tap during a running request is dropped here too, whatever the button's state.
      if (!p || p->_sending || !p->_inputName) return;
      p->StartCoroutine(p->SendEnumerator(p->_inputName->text()));
    });
  UpdateOk();
}

void PlayerNameEditPopup::Initialize(const std::string& name) {
  _initialName = name;
  if (LudraAlphanumericInputField* f = _inputName.get()) f->SetText(name);
  if (LudraButton* b = _okButton.get()) b->SetInteractable(false);
}

void PlayerNameEditPopup::SetTitleText(const std::string& text) {
  if (engine::Text* t = _titleText.get()) t->SetText(text);
}
void PlayerNameEditPopup::SetSentenceText(const std::string& text) {
  if (engine::Text* t = _sentenceText.get()) t->SetText(text);
}

// Started with "Ludra", the texts "" and "Ludra" turn OK off and "Aoi" turns it on. A missing
// field counts as empty text.
void PlayerNameEditPopup::UpdateOk() {
  const std::string text = _inputName ? _inputName->text() : std::string();
  if (LudraButton* b = _okButton.get()) b->SetInteractable(!_sending && !text.empty() && text != _initialName);
}

// The name is taken by value because the coroutine outlives the tap handler that passed it.
engine::Steps PlayerNameEditPopup::SendEnumerator(std::string name) {
  _sending = true;
  UpdateOk();
  auto accepted = std::make_shared<bool>(false);
  auto done = [accepted](bool ok) { *accepted = ok; };
  // Refused: outside the tutorial the entry closes before the input-error popup; in the tutorial
  // it stays for another try (the player cannot go on without a name).
  engine::Ref<PlayerNameEditPopup> self = this;
  auto refused = [self] {
    if (TutorialStateHelper::IsTutorialPlaying()) return;
    if (PlayerNameEditPopup* p = self.get()) p->Close();
  };
  // A hook sender receives only `done`, so the refusal handler belongs to the profile API path.
  engine::Steps request = SenderHook() ? SenderHook()(name, done) : DefaultSend(name, done, refused);
  co_yield request;
  // Cleared for both outcomes, so OK works again for another try after a refusal.
  _sending = false;
  UpdateOk();
  if (!*accepted) co_return;  // typed again after the input-error popup
  if (OnPlayerNameEditSuccessListener) OnPlayerNameEditSuccessListener(name);
  Close();
}

engine::Steps PlayerNameEditPopup::Send(std::string name, std::function<void(bool accepted)> done) {
  if (SenderHook()) return SenderHook()(std::move(name), std::move(done));
  return DefaultSend(std::move(name), std::move(done));
}

void RegisterPlayerNameEditPopupTemplate() {
  engine::Templates::Register(PlayerNameEditPopup::TemplatePath, [] {
    engine::GameObject* root = nullptr;
    engine::Transform* in = nullptr;
    auto* p = title_layout::MakePopupRoot<PlayerNameEditPopup>(PlayerNameEditPopup::TemplatePath, {700, 420}, root, in);
    p->_titleText = title_layout::MakeText("TitleText", in, {0, 160}, {600, 50});
    p->_sentenceText = title_layout::MakeText("SentenceText", in, {0, 80}, {600, 80});
    engine::GameObject* field = title_layout::MakeRect("InputName", in, {0, -10}, {500, 60});
    // The label below takes no taps, so this image gives the field an area to hit.
    field->AddComponent<engine::Image>();
    auto* label = title_layout::MakeText("Text", field->transform(), {}, {500, 60});
    auto* input = field->AddComponent<LudraAlphanumericInputField>();
    input->SetTextComponent(label);
    p->_inputName = input;
    engine::GameObject* ok = title_layout::MakeRect("OkButton", in, {0, -130}, {240, 60});
    ok->AddComponent<engine::Image>();
    p->_okButton = ok->AddComponent<LudraButton>();
    return root;
  });
}

}  // namespace Ludra
