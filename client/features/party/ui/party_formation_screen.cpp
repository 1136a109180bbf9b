/*
 * Leads each slot touch on the party formation screen to its destination and registers the
 * templates the screen is built from. A slot handler runs the common presenter's handler first,
 * then asks PartyCommonScreenRules to open the next screen. Decision and back both branch on
 * PartyCommonScreenRules::IsEditing(): an edit goes to saving or to a confirmation popup, while
 * browsing leaves at once. The registration function has to run before any of these templates is
 * looked up by name.
 */
#include "client/features/party/ui/party_formation_screen.h"

#include "client/screens/screen_setting.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {

void PartyFormationScreenPresenter::OnCharacterButtonClicked(PartySlotPresenter* slot) {
  Base::OnCharacterButtonClicked(slot);
  // The slot goes to Base alone here. The select screen is opened without one, unlike the
  // information and equipment calls below, which take it.
  PartyCommonScreenRules::OpenCharacterSelect(false);
}
void PartyFormationScreenPresenter::OnBlankButtonClicked(PartySlotPresenter* slot) {
  Base::OnBlankButtonClicked(slot);
  PartyCommonScreenRules::OpenCharacterSelect(false);
}
void PartyFormationScreenPresenter::OnCharacterButtonLongPressed(PartySlotPresenter* slot) {
  Base::OnCharacterButtonLongPressed(slot);
  PartyCommonScreenRules::OpenCharacterInformation(slot);
}
void PartyFormationScreenPresenter::OnEquipButtonClicked(PartySlotPresenter* slot) {
  Base::OnEquipButtonClicked(slot);
  PartyCommonScreenRules::OpenEquipSelect(slot);
}
void PartyFormationScreenPresenter::OnEquipButtonLongPressed(PartySlotPresenter* slot) {
  Base::OnEquipButtonLongPressed(slot);
  PartyCommonScreenRules::OpenEquipInformation(slot);
}

void PartyFormationScreenPresenter::OnDecisionButtonClicked() {
  Base::OnDecisionButtonClicked();
  // The early return keeps the locally stored selection untouched while an edit is being saved.
  if (PartyCommonScreenRules::IsEditing()) {
    UpdateParty();
    return;
  }
  // With party 2 on show this stores 2, and the next opening starts at page index 1.
  LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo = CurrentPartyNo();
  LudraLocalSaveManager::SaveLocalData();
  // The qualified call skips this class's OnBackScreen and so its editing check, which was already
  // settled above.
  LudraScreenPresenter::OnBackScreen();
}

void PartyFormationScreenPresenter::OnBackScreen() {
  if (!PartyCommonScreenRules::IsEditing()) {
    Return();
    return;
  }
  // The popup is answered later, when the screen may already be gone, so the callback holds a
  // checked reference instead of a bare this.
  engine::Ref<PartyFormationScreenPresenter> self(this);
  OpenEndEditPartyCheckPopup([self] {
    if (self) self->Return();
  });
}

void PartyFormationScreenPresenter::Return() { BackToParentKeepingIt(); }

engine::Steps PartyFormationScreenPresenter::OnInEnumerator() {
  if (TutorialStateHelper::IsTutorialPlaying()) {
    auto* ui = UIView();
    // The fallback is the same name the template below gives the button, so the guide gets a
    // target even when the view or button is not there yet. Renaming the button means changing
    // both.
    TutorialStateHelper::GuideSetAnimationTarget(ui && ui->AutoFormationButton ? ui->AutoFormationButton->gameObject()->name()
                                                                               : std::string("AutoFormationButton"));
    TutorialStateHelper::GuideNext();
  }
  engine::Steps base = Base::OnInEnumerator();
  co_yield base;
}

void RegisterPartyFormationScreenTemplates() {
  using namespace PopupLayout;
  RegisterPartySlideViewTemplates();
  engine::Templates::Register(PartyCommonUIView::PrefabPath, [] {
    engine::GameObject* root = MakeRect(PartyCommonUIView::PrefabPath, nullptr, {0, 0}, {1920, 1080});
    auto* v = root->AddComponent<PartyCommonUIView>();
    engine::GameObject* frame = MakeRect("PartyNameFrame", root->transform(), {-500, 440}, {600, 80});
    v->_partyNameFrameRoot = frame;
    v->_partyNameText = MakeText("PartyNameText", frame->transform(), {0, 0}, {500, 60});
    v->PartyNameEditButton = MakeButton("PartyNameEditButton", frame->transform(), {270, 0}, {60, 60});
    v->AutoFormationButton = MakeButton("AutoFormationButton", root->transform(), {500, -440}, {300, 100});
    v->_partyAutoEditButtonText = MakeText("AutoFormationButtonText", v->AutoFormationButton->transform(), {0, 0}, {280, 60});
    v->DecisionButton = MakeButton("DecisionButton", root->transform(), {800, -440}, {260, 100});
    v->_decisionButtonText = MakeText("DecisionButtonText", v->DecisionButton->transform(), {0, 0}, {240, 60});
    v->_partyBlankWarningText = MakeText("PartyBlankWarningText", root->transform(), {0, -440}, {600, 60});
    return root;
  });
  engine::Templates::Register(InputPartyNamePopup::PrefabPath, [] {
    InputPartyNamePopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<InputPartyNamePopup>(InputPartyNamePopup::PrefabPath, 400, true, p, inner);
    p->_titleText = MakeText("TitleText", inner, {0, 150}, {500, 50});
    p->_text = MakeText("Text", inner, {0, 80}, {500, 50});
    p->_inputField = MakeText("InputField", inner, {0, 0}, {500, 60});
    p->_decisionButton = MakeButton("DecisionButton", inner, {0, -120}, {240, 80});
    return root;
  });
  const std::string name(ScreenNameText(ScreenName::PartyFormationScreen));
  // The name is captured by value because the builder runs after this function has returned.
  engine::Templates::Register(name, [name] {
    PartyFormationScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<PartyFormationScreenPresenter>(name, view);
    // An empty holder: the common UI is a template of its own, registered above.
    view->_partyCommonUIViewRoot = MakeRect("PartyCommonUIViewRoot", root->transform(), {0, 0}, {1920, 1080})->transform();
    return root;
  });
}

}  // namespace Ludra
