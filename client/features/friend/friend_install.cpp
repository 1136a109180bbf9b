#include "client/features/friend/friend_install.h"

#include "client/features/friend/achievement_select_popup.h"
#include "client/features/friend/comment_edit_popup.h"
#include "client/features/friend/friend_popups.h"
#include "client/features/friend/friend_screen.h"
#include "client/features/friend/player_information_popup.h"

namespace Ludra {

void InstallFriend() {
  RegisterCommentEditPopupTemplate();
  RegisterPlayerAchievementSelectPopupTemplate();
  RegisterFriendPopupTemplates();
  RegisterFriendScreenTemplate();
  PlayerInformationPopup::Install();
}

}  // namespace Ludra
