#pragma once
// Three heavy scroll views made once and reused by every screen that shows them: each is made
// from its template in the built-in resources on first use, as a child of the manager, and kept.
// The manager survives every return to the title.
#include <string>

#include "client/core/app/zel_singleton.h"
#include "engine/component.h"

namespace Ludra {

class UICacheManager : public Zel::Common::Zel_SingletonBehaviour<UICacheManager> {
 public:
  // The cached directors' roots (null when the template is missing); the views' own types wrap them.
  engine::GameObject* CharacterListIconScrollView();
  engine::GameObject* EquipListIconScrollView();
  engine::GameObject* PartyCommonSlideView();
  // Called at every title reset; making the instance is the point of the call.
  void WarmUp() {}

 private:
  engine::GameObject* Cached(engine::Ref<engine::GameObject>& slot, const std::string& path);
  engine::Ref<engine::GameObject> characterList_, equipList_, partySlide_;
};

}  // namespace Ludra
