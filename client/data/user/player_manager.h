#pragma once
// The data-model manager of the player: it owns the one player data accessor (through
// PlayerManager::PlayerModel) and watches the end of the player's experience boost. When the boost
// ends while one of the home-side screens is current, it waits until every popup has closed and
// then tells the player once; an end seen on any other screen (a battle, a story) shows nothing,
// also later.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/data_manager.h"
#include "engine/component.h"
#include "engine/hook.h"

namespace Ludra {

// What the watcher needs of the screens and popups; the screen and popup layers fill these. Until
// they do, no screen is current (so nothing is shown).
struct ExpBoostExpiryHooks {
  // The current screen of the transition manager, as its ScreenName number (0 for none).
  static engine::Hook<int32_t()>& CurrentScreen();
  // True when no popup is open (default: true).
  static engine::Hook<bool()>& AllPopupsClosed();
  // Opens the one-button system popup with the localised title and text.
  static engine::Hook<void(const std::string& title, const std::string& text)>& OpenSystemPopup();
};

// The screens on which an ended boost is shown, as ScreenName numbers: MyPageScreen,
// CharacterTopScreen, EquipTopScreen, TreasureHouseTopScreen, MissionScreen, CommonShopScreen,
// GachaScreen, ConfigTopScreen, ExtraQuestTopScreen, MarathonEventTopScreen,
// MarathonEventStorySelectScreen, MarathonEventEpisodeSelectScreen, GuerrillaQuestScreen,
// DailyQuestScreen, AdventScreen, ExtraQuestReleaseScreen, ExtraQuestReleaseEpisodeScreen,
// CharacterQuestScreen, CharacterStoryScreen, CharacterEpisodeScreen, QuestChapterSelectScreen,
// QuestStorySelectScreen, QuestEpisodeSelectScreen, PartySelectScreen, CharacterSelectScreen,
// MultiRoomScreen, MultiLobbyScreen, FriendScreen.
struct ScreenNameHolder {
  static const std::vector<int32_t>& ShowExpBoostExpiredPopupScreenList();
};

// The per-frame rule of the watcher, apart from the engine so that it can be stepped by hand.
class ExpBoostExpiryWatcher {
 public:
  static constexpr const char* kTitleKey = "ExpBoostTimeExpiredPopupTitle";
  static constexpr const char* kTextKey = "ExpBoostTimeExpiredPopupText";
  // Reads the boost state; the first read only records it.
  void Tick();
  bool IsWaitingForPopups() const { return waiting_; }

 private:
  std::optional<bool> last_;
  bool waiting_ = false;
};

class PlayerManagerBehaviour : public engine::MonoBehaviour, public IDataModelManager {
 public:
  void Awake() override;
  void Update() override { watcher_.Tick(); }
  void OnDestroy() override;
  void DestroyInstance() override;
  const ExpBoostExpiryWatcher& Watcher() const { return watcher_; }

 private:
  ExpBoostExpiryWatcher watcher_;
  bool registered_ = false;
};

}  // namespace Ludra
