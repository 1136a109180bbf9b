#pragma once
// The party formation screen (`PartyFormationScreen`, 20): the ten parties outside a sortie.
// What it adds to the common party presenter: where each slot touch leads, what decision and
// back do, and the tutorial's pointer at the recommended-formation button.
#include "client/features/party/ui/party_common_screen.h"

namespace Ludra {

class PartyFormationScreenModel : public PartyCommonScreenModel {};
class PartyFormationScreenView : public PartyCommonScreenView {};

class PartyFormationScreenPresenter : public PartyCommonScreenPresenter<PartyFormationScreenView, PartyFormationScreenModel> {
  using Base = PartyCommonScreenPresenter<PartyFormationScreenView, PartyFormationScreenModel>;

 public:
  ScreenName GetScreenName() const override { return ScreenName::PartyFormationScreen; }

  void OnCharacterButtonClicked(PartySlotPresenter* slot) override;
  void OnBlankButtonClicked(PartySlotPresenter* slot) override;
  void OnCharacterButtonLongPressed(PartySlotPresenter* slot) override;
  void OnEquipButtonClicked(PartySlotPresenter* slot) override;
  void OnEquipButtonLongPressed(PartySlotPresenter* slot) override;
  // Editing: saves the party. Browsing: the party shown becomes the sortie party (kept locally)
  // and the screen goes back, with no request.
  void OnDecisionButtonClicked() override;
  void OnBackScreen() override;
  // Back to the parent screen, when the header allows back here.
  void Return();

 protected:
  engine::Steps OnInEnumerator() override;
};

void RegisterPartyFormationScreenTemplates();

}  // namespace Ludra
