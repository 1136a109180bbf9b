#pragma once
// The party select (`PartySelectScreen`, 21), least form until party formation lands: it shows
// the player's current party ("PartyName", one "PartyUnit_<n>" text per unit) and its
// `SortieButton` sends "/quest/start" for the episode the quest stage storage holds (its quest
// type, the extra top's time, the party's number and slots). On the answer the logic version is
// registered and the battle screen opens (Tips loading) with the answer's start data; a refused
// start (805, 811, 821 …) is answered by the API client's own popup and opens nothing. The sortie
// saves the party number as the selected party first; a key-release quest past its limit time
// opens the popup that leads to the release top instead of a request. Back: the episode select
// (black, a back move).
#include <optional>
#include <string>

#include "client/protocol/messages/inventory.records.h"
#include "client/protocol/messages/quest.records.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

class PartySelectScreenView : public LudraScreenView {
 public:
  engine::Ref<LudraButton> _sortieButton;
  engine::Ref<engine::Text> _partyNameText;
  engine::Ref<engine::Transform> _unitRoot;
};

class PartySelectScreenPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::PartySelectScreen; }
  PartySelectScreenView* PartyView() const { return dynamic_cast<PartySelectScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  void OnBackScreen() override;

  // The party on show: the storage's current party number, else the player's first party.
  const std::optional<PartyInfo>& Party() const { return party_; }
  // The start request the sortie sends (none without a party).
  std::optional<RequestQuestStart> SortieRequest() const;
  void OnSortieButtonClicked();
  bool IsSending() const { return sending_; }

 private:
  engine::Steps SortieEnumerator(RequestQuestStart request);
  // Quest type Raid: "/raid/start" with the raid area's choice; a start the server refuses to
  // give a token (the rank has fallen) shows why and returns to the raid top.
  engine::Steps RaidSortieEnumerator(RequestQuestStart request);
  static void OpenRaidBattleNotPossiblePopup(int32_t rank);
  std::optional<PartyInfo> party_;
  bool sending_ = false;
};

void RegisterPartySelectScreenTemplate();
// Registers the screen (once per run, from the application's start).
void InstallParty();

}  // namespace Ludra
