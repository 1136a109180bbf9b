#pragma once
// What the battle camera and the stage pieces register before a battle scene is built: the camera
// rig, canvas and wave gradation templates, the stage and finish title component types for the
// stage templates' documents, the overdrive configuration timeline track. The presentation's
// installer calls it.
namespace Ludra {

void InstallBattleCameraAndStage();

}  // namespace Ludra
