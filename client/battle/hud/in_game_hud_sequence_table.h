#pragma once
// The HUD the battle sequence plays its named sequences on: a table from sequence name to the
// presenter that plays it. Each part of the HUD registers the names it answers. The table stays a
// table of names, not a typed interface, because three libraries below the HUD play on it (the
// sequence, the co-op battle and the command directions) and several names carry the battle's
// values as arguments ("DropItemCount.Collect(1,0,2)", "OverdriveCutIn(id,125,unit)"). A name that
// no part registered goes to the HUD given behind the table (a tool's or a test's recorder); with
// none, it is an error line naming it and ends at once, so a gap in the HUD is seen, never hidden.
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
  // `behind` plays every name no one has registered; none: such a name is unanswered (an error
  // line naming it, kept in `UnansweredNames()`, ended at once).
  explicit InGameHudSequenceTable(std::shared_ptr<InGameHudPresenters> behind = nullptr);
  // The error line's text before the name.
  static constexpr const char* kUnanswered = "battle HUD: no part answers ";

  // `play` makes the steps of sequence `name` each time it is played; a later registration of
  // the same name replaces it, an empty one removes it.
  void Register(const std::string& name, Player play);
  bool IsRegistered(const std::string& name) const;
  // Names of the form "Head(argument)": `play` gets the argument. A name registered whole wins.
  using CallPlayer = std::function<engine::Steps(const std::string& argument)>;
  void RegisterCall(const std::string& head, CallPlayer play);
  engine::Steps PlayEnumerator(const std::string& name) override;
  // Where a name no part registered goes: the HUD behind the table, or the unanswered names' end.
  const std::shared_ptr<InGameHudPresenters>& Unregistered() const { return unregistered_; }
  // Each name played with no part and no HUD behind to answer it, in the order played.
  const std::vector<std::string>& UnansweredNames() const { return *unanswered_; }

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
  std::shared_ptr<std::vector<std::string>> unanswered_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<InGameHudPresenters> unregistered_;
  std::map<std::string, Player> players_;
  std::map<std::string, CallPlayer> calls_;
};

}  // namespace Ludra
