// The footer's raid button over the raid master table and the raid AP (a file of its own: the
// event tables and the local save records both declare QuestDifficulty).
#include <algorithm>

#include "client/data/master/tables/event_master.h"
#include "client/data/user/player_data_accessor.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/services/hud_services.h"

namespace Ludra {

void InstallFooterRaidServices() {
  FooterServices& f = NewFooterPresenter::Services();
  f.raidEventIds = [] {
    std::vector<int32_t> ids;
    if (auto list = RaidEventMasterRepository::GetRaidEventList())
      for (const MasterRaidEvent& raid : *list) ids.push_back(raid.RaidId());
    return ids;
  };
  f.raidState = [](int32_t raidId) {
    FooterRaidState state;
    std::shared_ptr<const MasterRaidEvent> raid = RaidEventMasterRepository::GetRaidEvent(raidId);
    if (!raid) {
      state.RaidPhase = FooterRaidState::Phase::End;
      return state;
    }
    state.Holding = raid->Holding();
    state.IsBattlePhase = raid->IsBattlePhase();
    switch (raid->NowRaidPhase()) {
      case MasterRaidEvent::RaidPhase::End: state.RaidPhase = FooterRaidState::Phase::End; break;
      case MasterRaidEvent::RaidPhase::Result: state.RaidPhase = FooterRaidState::Phase::Result; break;
      default: state.RaidPhase = FooterRaidState::Phase::Other; break;
    }
    state.IsBattleOpen = raid->IsBattleOpen();
    state.EndDateTime = raid->EndUnixtime();
    return state;
  };
  f.raidAp = [] { return RaidApCalculator::GetAP(); };
  // The footer hides the recovery time at 0; -60 (no raid in its battle phase) has none to show.
  f.raidApFullRemainTime = [] { return std::max<int64_t>(RaidApCalculator::GetAllAPUpRemainTime(), 0); };
  f.raidOpenIds = [](int32_t raidId) {
    std::vector<int32_t> ids;
    if (auto list = RaidEventMasterRepository::GetRaidOpenList(raidId))
      for (const MasterRaidOpen& open : *list) ids.push_back(open.RaidOpenManaId());
    return ids;
  };
}

}  // namespace Ludra
