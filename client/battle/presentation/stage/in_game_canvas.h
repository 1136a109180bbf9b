#pragma once
// The battle screen's UI canvas and the named roots the battle HUD is placed under: a template
// of this area ("InGameCanvas", engine::Templates) made by code, each root a full-screen child in
// the order below (later roots draw over earlier ones).
#include <array>

#include "client/core/app/mono_base.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"

namespace Ludra {

class InGameCanvas : public Zel::Common::MonoBase {
 public:
  static constexpr const char* TemplatePath = "InGameCanvas";

  engine::Ref<engine::Canvas> Canvas;
  engine::Ref<engine::RectTransform> CanvasRectTransform;
  engine::Ref<engine::RectTransform> Character3dUiRoot;
  engine::Ref<engine::RectTransform> CommandInputUiRoot;
  engine::Ref<engine::RectTransform> UnitDetailRoot;
  engine::Ref<engine::RectTransform> UnitStatusDetailRoot;
  engine::Ref<engine::RectTransform> DropItemCountRoot;
  engine::Ref<engine::RectTransform> SkillNameRoot;
  engine::Ref<engine::RectTransform> TurnCountCutInUiRoot;
  engine::Ref<engine::RectTransform> WaveCountCutInUiRoot;
  engine::Ref<engine::RectTransform> StageTitleUiRoot;
  engine::Ref<engine::RectTransform> StageClearCutInUiRoot;
  engine::Ref<engine::RectTransform> SideMenuUiRoot;
  engine::Ref<engine::RectTransform> BattleLogRoot;
  engine::Ref<engine::RectTransform> ValueEffectUiRoot;
  engine::Ref<engine::RectTransform> WaveCountRoot;
  engine::Ref<engine::RectTransform> FaderRoot;
  engine::Ref<engine::RectTransform> FinishUiRoot;
  engine::Ref<engine::RectTransform> StageFailUiRoot;
  engine::Ref<engine::RectTransform> InGameResultRoot;
  engine::Ref<engine::RectTransform> LeavePlayerNotificationRoot;
  engine::Ref<engine::RectTransform> StampButtonRoot;
  engine::Ref<engine::RectTransform> SecretCutInRoot;

  // The roots by name, in the canvas's order.
  static constexpr std::array<const char*, 21> RootNames = {"Character3dUiRoot",
                                                            "CommandInputUiRoot",
                                                            "UnitDetailRoot",
                                                            "UnitStatusDetailRoot",
                                                            "DropItemCountRoot",
                                                            "SkillNameRoot",
                                                            "TurnCountCutInUiRoot",
                                                            "WaveCountCutInUiRoot",
                                                            "StageTitleUiRoot",
                                                            "StageClearCutInUiRoot",
                                                            "SideMenuUiRoot",
                                                            "BattleLogRoot",
                                                            "ValueEffectUiRoot",
                                                            "WaveCountRoot",
                                                            "FaderRoot",
                                                            "FinishUiRoot",
                                                            "StageFailUiRoot",
                                                            "InGameResultRoot",
                                                            "LeavePlayerNotificationRoot",
                                                            "StampButtonRoot",
                                                            "SecretCutInRoot"};
  // The root field of each name, in the same order.
  std::array<engine::RectTransform*, 21> Roots() const;

  // Nothing to set up: the roots are wired by the template.
  void Initialize() {}
  // The screen's camera draws the canvas.
  void SetCamera(engine::Camera* camera);

  void RemapReferences(const engine::CloneMap& map) override;
};

// Registers the canvas template.
void RegisterInGameCanvasTemplate();

}  // namespace Ludra
