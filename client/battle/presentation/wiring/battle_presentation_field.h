#pragma once
// The real presentation objects one battle's seams reach: the 3D unit presenter, the
// notification banner and (co-op only) the unit detail panel. The engine owns the objects; the
// sequence holds shared handles that own nothing and reach the objects through engine references,
// so a handle outliving its object ends at once instead of touching freed memory, and nothing is
// deleted twice. The field record goes with the last seam that holds it, and takes its objects
// with it.
#include <memory>

#include "client/battle/screen/in_game_progress_parts.h"
#include "client/battle/sequence/in_game_seams.h"
#include "engine/transform.h"

namespace Ludra {

// The units' and the panels' headers each declare their own status icon grid interface under
// one name, so no file may include both: the field names the classes only.
class InGame3dUnitPresenter;
class InGameNotificationPresenter;
class InGameCanvas;
class WaveChangeGradationPresenter;

class BattlePresentationField {
 public:
  // Makes the battle canvas, the unit presenter (initialised with `director`, its units' UI under
  // the canvas's `Character3dUiRoot`) and the notification banner (under
  // `LeavePlayerNotificationRoot`) under a new root object; the unit detail panel waits until the battle initialises it (co-op
  // only).
  static std::shared_ptr<BattlePresentationField> Create(std::shared_ptr<ICinemaDirector> director);
  ~BattlePresentationField();
  BattlePresentationField(const BattlePresentationField&) = delete;
  BattlePresentationField& operator=(const BattlePresentationField&) = delete;

  engine::GameObject* Root() const { return root_.get(); }
  // The battle canvas (from its template; no camera yet).
  InGameCanvas* Canvas() const { return canvas_.get(); }
  InGame3dUnitPresenter* UnitPresenter() const { return unit_.get(); }
  InGameNotificationPresenter* NotificationPresenter() const { return notification_.get(); }
  // None until `MakeUnitDetailPresenter`, and none once its object has gone.
  IInGameUnitDetailPresenter* UnitDetailPresenter() const { return detailObject_ ? detail_ : nullptr; }
  engine::GameObject* UnitDetailObject() const { return detailObject_.get(); }
  // The unit detail panel from its template (once; later calls answer the same panel).
  IInGameUnitDetailPresenter* MakeUnitDetailPresenter();

  // The battle screen's share: the field's parts made or moved into the screen's places as the
  // progress presenter asks for them. The first part hands the field the screen's canvas (its own
  // goes); the wave change gradation and the unit status detail are made under their roots; the
  // unit presenter becomes a child of the progress presenter, its units standing under the
  // screen's 3D root and drawing their UI on the screen's canvas; the banner moves under the
  // screen canvas's `LeavePlayerNotificationRoot`. The unit detail panel is made (co-op only)
  // under the screen canvas's `UnitDetailRoot` when the battle initialises it.
  void MakeProgressPart(InGameProgressPresenter& progress, const InGameProgressInitializeParam& param, InGameProgressPart part);
  WaveChangeGradationPresenter* WaveChangeGradation() const { return gradation_.get(); }
  engine::GameObject* UnitStatusDetailObject() const { return statusDetail_.get(); }
  // The field a battle's seams reach (none when they are not the field's).
  static std::shared_ptr<BattlePresentationField> Of(const InGameSeams& seams);

  // The seams' handles onto the objects above (each shares this record).
  std::shared_ptr<IInGame3dUnitPresenter> UnitPresenterHandle();
  std::shared_ptr<IInGameNotificationPresenter> NotificationPresenterHandle();
  std::shared_ptr<IInGameUnitDetailPresenter> UnitDetailPresenterHandle();

 private:
  BattlePresentationField() = default;
  std::weak_ptr<BattlePresentationField> self_;
  std::shared_ptr<ICinemaDirector> director_;
  engine::Ref<engine::GameObject> root_;
  engine::Ref<InGameCanvas> canvas_;
  engine::Ref<InGame3dUnitPresenter> unit_;
  engine::Ref<InGameNotificationPresenter> notification_;
  engine::Ref<engine::GameObject> detailObject_;
  IInGameUnitDetailPresenter* detail_ = nullptr;
  engine::Ref<WaveChangeGradationPresenter> gradation_;
  engine::Ref<engine::GameObject> statusDetail_;
  void AdoptCanvas(InGameCanvas* canvas);
  void PlaceUnits(engine::Transform* parent, engine::Transform* unitParent);
  bool onScreen_ = false;
};

// The seams with the real unit presenter, notification banner, unit detail panel and
// `InGameHudRouter` in place of `earlier`'s; everything else stays `earlier`'s.
InGameSeams MakeBattlePresentationSeams(InGameSeams earlier);

// The unit detail panel made from its template under `parent`: its object, and the panel as the
// seam names it (both none when the template makes nothing).
std::pair<engine::GameObject*, IInGameUnitDetailPresenter*> MakeUnitDetailPanel(engine::Transform* parent);
// The unit status detail panel made from its template under `parent`, initialised, its list
// activated empty (none when the template makes nothing).
engine::GameObject* MakeUnitStatusDetailPanel(engine::Transform* parent);

// The HUD's gauge and status icon grid in the field's panels, each behind the panel's interface
// on the piece's object (none when the HUD's template makes no such piece).
class IEnemyStatusGauge;
class IUnitDetailStatusIconGroup;
IEnemyStatusGauge* MakeHudEnemyStatusGauge(engine::Transform* parent);
IUnitDetailStatusIconGroup* MakeHudUnitDetailIconGroup(engine::Transform* parent);
// The enemy status blocks take the HUD's gauge from now on.
void InstallHudPanelWidgets();

// Registers the field's templates, the HUD's panel widgets and the field's progress part maker
// (idempotent). `InstallBattlePresentationField` and the whole presentation's installer call it.
void RegisterBattlePresentationField();
// Makes the battle screen build its field from the real presentation classes, whatever director
// and direction the earlier source gives (a second call keeps the one field installed). The
// whole presentation (with the real director and direction) is `InstallBattlePresentation()`.
void InstallBattlePresentationField();

// The field's part maker for the progress presenter (installed by `RegisterBattlePresentationField`).
void MakeBattlePresentationProgressPart(InGameProgressPresenter& progress, const InGameProgressInitializeParam& param,
                                        const InGameSeams& seams, InGameProgressPart part);

}  // namespace Ludra
