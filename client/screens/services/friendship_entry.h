#pragma once
// How the home talk and the character area meet over a character's closeness without linking each
// other: home installs the level-up popup (the character area's closeness results open it too)
// and the character area installs the closeness advice panel the home talk shows. Unset: logged,
// and the caller's `closed` / `finished` runs at once, so a talk or a result page always goes on.
// Reset each engine run.
#include <cstdint>
#include <functional>

#include "client/net/messages/shared.records.h"
#include "engine/transform.h"
#include "engine/hook.h"

namespace Ludra {

struct FriendshipLevelUpRequest {
  int32_t beforeLevel = 0, afterLevel = 0;
  UpCharacterFriendlyInfo info;
  // The popup closes by itself, without its OK button.
  bool autoClose = false;
  // Opens over a popup already shown instead of closing it.
  bool overridePopup = false;
  // Added to the popup's opened event before it opens (a popup queue's open event).
  std::function<void()> opened;
};

struct FriendshipEntry {
  static engine::Hook<void(const FriendshipLevelUpRequest& request, std::function<void()> closed)>& LevelUpPopupHook();
  // The advice panel under `parent` with the talk's 2D character object placed at `position`;
  // `finished` once the player has dismissed it and it has gone.
  static engine::Hook<void(engine::Transform* parent, engine::GameObject* character, engine::Vector3 position,
                           std::function<void()> finished)>&
  AdviceHook();

  static void OpenLevelUpPopup(const FriendshipLevelUpRequest& request, std::function<void()> closed);
  static void OpenAdvice(engine::Transform* parent, engine::GameObject* character, engine::Vector3 position,
                         std::function<void()> finished);
};

}  // namespace Ludra
