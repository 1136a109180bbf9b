#include "client/features/event/event_install.h"

#include "client/features/event/raid/raid_event_stage_storage.h"
#include "client/screens/footer_presenter.h"

namespace Ludra {

void InstallEvent() {
  // The footer's raid button names the raid the raid top screen is to show.
  NewFooterPresenter::Services().selectRaid = [](int32_t raidId) { RaidEventStageStorage::Instance().SetRaidId(raidId); };
}

}  // namespace Ludra
