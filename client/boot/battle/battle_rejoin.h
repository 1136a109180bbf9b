#pragma once
// The co-op rejoin of the resume check: the question, the battle's downloads, then the saved room
// reconnected behind the connecting popup and the move its first deciding message asks for (kept
// apart: the transport's declarations and the screen system's do not meet in one file).
#include <functional>
#include <string>
#include <vector>

#include "client/net/messages/multi.records.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace engine {
class GameObject;
}

namespace Ludra {

// The battle's download lists for a rejoin: the stage's first list, and the second one made with
// the loader object once the first is in. Both are empty until the battle's resource lists are
// built; the rejoin downloads whatever they give.
struct BattleRejoinResources {
  static engine::Hook<std::vector<std::string>(const MultiQuestPlayingInfo&)>& FirstList();
  static engine::Hook<engine::Steps(const MultiQuestPlayingInfo&, engine::GameObject* loader,
                                    std::function<void(std::vector<std::string>)> replaced)>&
  SecondList();
};

// Installs the rejoin into the resume check, with its popups and modal layer, and the co-op data
// the check points at the saved room.
void InstallBattleRejoin();

}  // namespace Ludra
