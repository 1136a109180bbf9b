#include "client/battle/presentation/camera/install_camera_and_stage.h"
#include "client/battle/presentation/effects/battle_effect_templates.h"
#include "client/battle/presentation/panels/battle_panel_templates.h"
#include "client/battle/presentation/units/in_game_3d_unit_presenter.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "client/battle/screen/in_game_screen.h"

namespace Ludra {

namespace {
// The screen's seams with the field in front: whatever the source installed before gives (the
// HUD's, or the default seams when none was), with this area's presenters in place.
struct BattlePresentationSource {
  std::function<InGameSeams()> earlier;
  InGameSeams operator()() const {
    InGameSeams seams = earlier ? earlier() : InGameSeams::Default();
    return MakeBattlePresentationSeams(std::move(seams));
  }
};
}  // namespace

void RegisterBattlePresentationField() {
  RegisterBattleUnitsTemplates();
  RegisterBattleEffectTemplates();
  RegisterBattlePanelTemplates();
  InstallBattleCameraAndStage();
  InstallHudPanelWidgets();
  // The field's parts of the battle screen's progress presenter.
  InGameProgressPresenter::PartMakers()["BattlePresentation"] = MakeBattlePresentationProgressPart;
}

void InstallBattlePresentationField() {
  RegisterBattlePresentationField();
  auto& source = InGameScreenPresenter::SeamsSource();
  // A second call keeps the one field already installed.
  if (source && source.target<BattlePresentationSource>()) return;
  source = BattlePresentationSource{source};
}

}  // namespace Ludra
