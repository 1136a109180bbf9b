/*
 * Makes a battle's parts by walking the part list outside and the makers inside, so part order
 * decides first and, within one part, the makers run in the sorted order of their names. Canvas
 * and 3D root are stored before the loop because each maker is handed the presenter and can ask it
 * for them.
 */
#include "client/battle/screen/in_game_progress_parts.h"

#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"

namespace Ludra {

void InGameProgressPresenter::InitializeParts(const InGameProgressInitializeParam& param, const InGameSeams& seams,
                                              bool isMulti) {
  _inGameCanvas = param.InGameCanvas;
  _inGame3dRoot = param.InGame3dRoot;
  // Copied: a maker installed while the parts are made waits for the next battle.
  auto makers = PartMakers();
  for (InGameProgressPart part : kInGameProgressParts) {
    if (IsMultiOnlyPart(part) && !isMulti) continue;
    // An entry holding an empty function is skipped, since calling one would throw.
    for (auto& [owner, make] : makers)
      if (make) make(*this, param, seams, part);
  }
  // Made after the loop, so `Model()` is still null while the makers run.
  _model = std::make_unique<InGameProgressPresenterModel>();
}

std::map<std::string, InGameProgressPresenter::PartMaker>& InGameProgressPresenter::PartMakers() {
  static engine::RunResetValue<std::map<std::string, PartMaker>> makers;
  return *makers;
}

void InGameProgressPresenter::RegisterTemplate() {
  engine::Templates::Register(TemplatePath, [] {
    auto* go = engine::GameObject::Create(TemplatePath);
    auto* presenter = go->AddComponent<InGameProgressPresenter>();
    presenter->_baseView = go->AddComponent<InGameProgressBaseView>();
    presenter->_view = go->AddComponent<InGameProgressView>();
    return go;
  });
}

}  // namespace Ludra
