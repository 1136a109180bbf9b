#pragma once
// The HUD the battle sequence plays its named sequences on: a table from sequence name to the
// presenter that plays it. Each part of the HUD registers the names it answers; a name no one has
// registered goes to the table's stand-in (by default it is recorded and ends at once), so the
// sequences of HUD parts not built yet keep ending as they did behind the recording stand-in.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/sequence/in_game_seams.h"

namespace Ludra {

class InGameBattleModel;
class InGameCommandWaitBehaviour;

class InGameHudSequenceTable : public InGameHudPresenters {
 public:
  using Player = std::function<engine::Steps()>;
  // `unregistered` plays every name no one has registered; none: a recording stand-in on a
  // recorder of the table's own.
  explicit InGameHudSequenceTable(std::shared_ptr<InGameHudPresenters> unregistered = nullptr);

  // `play` makes the steps of sequence `name` each time it is played; a later registration of
  // the same name replaces it, an empty one removes it.
  void Register(const std::string& name, Player play);
  bool IsRegistered(const std::string& name) const;
  engine::Steps PlayEnumerator(const std::string& name) override;
  const std::shared_ptr<InGameHudPresenters>& Unregistered() const { return unregistered_; }

  // The command wait handed to the HUD once its common start has ended: `CommandWaitTaker` (the
  // command input presenter) takes it. With no taker the wait is answered as the sequence answers
  // it without a HUD (the battle's command source, then the attack button), so a battle never
  // stalls on a HUD whose command screen is not there.
  void TakeCommandWait(InGameCommandWaitBehaviour& wait, InGameBattleModel& battle);
  std::function<void(InGameCommandWaitBehaviour&, InGameBattleModel&)> CommandWaitTaker;

  // Whether a part of the HUD shows something over the field that a unit tap must not pass
  // through (the ally list, the menu's popup, the stamp picker): each part made adds its question.
  std::vector<std::function<bool()>> OverlayShowing;
  bool IsShowingOverlay() const;

 private:
  std::shared_ptr<InGameHudPresenters> unregistered_;
  std::map<std::string, Player> players_;
};

}  // namespace Ludra
