#pragma once
#include <memory>

#include "client/battle/hud/periphery/in_game_drop_item_count.h"
#include "client/battle/hud/periphery/in_game_wave_count.h"
#include "client/battle/sequence/in_game_seams.h"

namespace Ludra {

class BattleHudStampSeam;
class InGameBattleModel;
class InGameHudSequenceTable;
class InGameProgressPresenter;
struct BattleHudPresenters;

// Makes the battle screen play its HUD sequences on the real HUD: every battle's seams are those
// the screen's seam source gave before (the presentation's, once it is installed) with a fresh
// `InGameHudSequenceTable` as the HUD, the earlier HUD playing the names the table has no
// presenter for; and every battle made hands its command wait to that table. Earlier seam sources
// and battle hooks keep running. Called once by the app's start-up wiring, by
// `ludra-battle --hud real`, and by tests.
void InstallBattleHud();

// The HUD's share of the battle root's event wiring, for the presenters made so far: the command
// input's status button shows the field's status list of its current unit (or hides it when it is
// up) and a change of unit refills a list that is up; the menu's setting button opens the battle
// menu popup (unless the battle screen was given a listener of its own) and its enemy status button
// the enemy status popup of the current wave.
void SetBaseEvent(InGameProgressPresenter& progress, const BattleHudPresenters& presenters, InGameBattleModel& battle,
                  const InGameSeams& seams);

// The table of the battle whose seams were made last (null before the first).
std::shared_ptr<InGameHudSequenceTable> CurrentBattleHud();
// The stamp seam of the same battle (null before the first).
std::shared_ptr<BattleHudStampSeam> CurrentBattleHudStamp();

// The counter models seam of the battle's HUD: a resumed battle's drop counts and wave go to the
// drop counter and the wave counter once each is made (before, to the earlier seam).
class BattleHudCounterModels : public IInGameCounterModels {
 public:
  explicit BattleHudCounterModels(std::shared_ptr<IInGameCounterModels> earlier) : earlier_(std::move(earlier)) {}
  void Bind(InGameDropItemCountPresenter* counter);
  void Bind(InGameWaveCountPresenter* counter);
  void SetDropItemCounts(int32_t common, int32_t rare, int32_t superRare) override;
  void SetCurrentWave(int32_t wave) override;

 private:
  std::shared_ptr<IInGameCounterModels> earlier_;
  engine::Ref<InGameDropItemCountPresenter> counter_;
  engine::Ref<InGameWaveCountPresenter> waveCounter_;
};
std::shared_ptr<BattleHudCounterModels> CurrentBattleHudCounters();

}  // namespace Ludra
