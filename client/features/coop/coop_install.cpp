#include "client/features/coop/coop_install.h"

#include "client/features/coop/multi_data_manager.h"
#include "client/features/coop/multi_filter.h"
#include "client/features/coop/multi_lobby_screen.h"
#include "client/features/coop/multi_room_screen.h"
#include "client/features/coop/multi_room_setting.h"

namespace Ludra {

void InstallCoop() {
  RegisterMultiFilterPopupTemplate();
  RegisterMultiRoomSettingTemplates();
  RegisterMultiLobbyScreenTemplate();
  RegisterMultiRoomScreenTemplate();
  // The co-op sockets take the selected room's id, hash and address from the session state.
  MultiDataManager::InstallWebSocketServices();
}

}  // namespace Ludra
