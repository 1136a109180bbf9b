/*
 * Runs the battle camera's and stage's registrations in one pass, so that the templates and
 * component types are known before a scene instantiates them. The visibility probe is the one
 * template registered with an asset path handed in from here; the other calls take no arguments.
 */
#include "client/battle/presentation/camera/install_camera_and_stage.h"

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/camera/battle_timeline_playables.h"
#include "client/battle/presentation/stage/in_game_back_ground_setter.h"
#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/battle/presentation/stage/wave_change_gradation.h"
#include "client/characters3d/postprocess/visible_is_target_camera.h"
#include "client/resources/paths/asset_path_table.h"

namespace Ludra {

void InstallBattleCameraAndStage() {
  RegisterBattleCameraTemplates();
  RegisterBattleTimelineTypes();
  RegisterStageComponentTypes();
  RegisterInGameCanvasTemplate();
  RegisterWaveChangeGradationTemplate();
  RegisterInGameFinishTitleTemplate();
  // The figures' visibility probe, which each unit's 3D view places under its geometry root.
  RegisterVisibleIsTargetCameraTemplate(AssetPathTable::GetVisibleIsTargetCameraPrefab());
}

}  // namespace Ludra
