#pragma once
// The real presentation objects one battle's seams reach: the 3D unit presenter, the
// notification banner and (co-op only) the unit detail panel. The engine owns the objects; the
// sequence holds shared handles that own nothing and reach the objects through engine references,
// so a handle outliving its object ends at once instead of touching freed memory, and nothing is
// deleted twice. The field record goes with the last seam that holds it, and takes its objects
// with it.
#include <memory>

#include "client/battle/sequence/in_game_seams.h"
#include "engine/game_object.h"

namespace Ludra {

// The units' and the panels' headers each declare their own status icon grid interface under
// one name, so no file may include both: the field names the classes only.
class InGame3dUnitPresenter;
class InGameNotificationPresenter;
class InGameCanvas;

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

  // The seams' handles onto the objects above (each shares this record).
  std::shared_ptr<IInGame3dUnitPresenter> UnitPresenterHandle();
  std::shared_ptr<IInGameNotificationPresenter> NotificationPresenterHandle();
  std::shared_ptr<IInGameUnitDetailPresenter> UnitDetailPresenterHandle();

 private:
  BattlePresentationField() = default;
  std::weak_ptr<BattlePresentationField> self_;
  std::shared_ptr<ICinemaDirector> director_;
  std::shared_ptr<SeamRecorder> furnitureRecorder_;
  engine::Ref<engine::GameObject> root_;
  engine::Ref<InGameCanvas> canvas_;
  engine::Ref<InGame3dUnitPresenter> unit_;
  engine::Ref<InGameNotificationPresenter> notification_;
  engine::Ref<engine::GameObject> detailObject_;
  IInGameUnitDetailPresenter* detail_ = nullptr;
};

// The seams with the real unit presenter, notification banner, unit detail panel and
// `InGameHudRouter` in place of `earlier`'s; everything else stays `earlier`'s.
InGameSeams MakeBattlePresentationSeams(InGameSeams earlier);

// The unit detail panel made from its template under `parent`: its object, and the panel as the
// seam names it (both none when the template makes nothing).
std::pair<engine::GameObject*, IInGameUnitDetailPresenter*> MakeUnitDetailPanel(engine::Transform* parent);

}  // namespace Ludra
