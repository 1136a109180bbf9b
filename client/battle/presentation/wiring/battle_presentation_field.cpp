/*
 * Builds the battle's stage objects (canvas, unit presenter, notification banner, unit detail
 * panel) under one root object and hands them to the battle through seams. The seams hold small
 * handles that share ownership of the field and look up the live object on each call, so a handle
 * may outlast the object it forwards to. Control runs in two phases: first the field is created
 * with a canvas of its own, then the first progress part that brings a canvas makes the field
 * adopt that one. Units, banner and overlays are moved or made there as their parts come up.
 */
#include "client/battle/presentation/wiring/battle_presentation_field.h"

#include "client/battle/presentation/panels/in_game_notification.h"
#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/battle/presentation/stage/wave_change_gradation.h"
#include "client/battle/presentation/units/effect_unit_furniture.h"
#include "client/battle/presentation/units/hud_unit_furniture.h"
#include "client/battle/presentation/units/in_game_3d_unit_presenter.h"
#include "client/battle/presentation/wiring/in_game_hud_router.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

// The seam's unit presenter: the real one while it exists; afterwards every call ends at once.
class UnitPresenterHandle : public IInGame3dUnitPresenter {
 public:
  // The handle's shared pointer keeps the field alive. The calls below use `field_` without a null
  // test, so a handle must be built from a field that exists.
  explicit UnitPresenterHandle(std::shared_ptr<BattlePresentationField> field) : field_(std::move(field)) {}
  // Lets `BattlePresentationField::Of` get from a set of seams back to the field behind them.
  const std::shared_ptr<BattlePresentationField>& Field() const { return field_; }
  engine::Steps CreatePlayerUnitsEnumerator(const UnitList& players) override {
    // The pointer is fetched anew in each call and never stored, because the presenter can go away
    // between two calls while the handle stays.
    auto* p = field_->UnitPresenter();
    return p ? p->CreatePlayerUnitsEnumerator(players) : engine::Steps::Empty();
  }
  engine::Steps CreateEnemyUnitsEnumerator(const UnitList& enemies, int32_t wave) override {
    auto* p = field_->UnitPresenter();
    return p ? p->CreateEnemyUnitsEnumerator(enemies, wave) : engine::Steps::Empty();
  }
  void HideDeadUnitObjects(const UnitList& players) override {
    if (auto* p = field_->UnitPresenter()) p->HideDeadUnitObjects(players);
  }
  void HideAllBarrierEffect() override {
    if (auto* p = field_->UnitPresenter()) p->HideAllBarrierEffect();
  }
  void HideElementChargeEffect() override {
    if (auto* p = field_->UnitPresenter()) p->HideElementChargeEffect();
  }
  void PlayIngameStartVoice(const UnitPtr& unit) override {
    if (auto* p = field_->UnitPresenter()) p->PlayIngameStartVoice(unit);
  }
  void SetCommandText(const UnitPtr& unit, const std::string& text, bool enableColor) override {
    if (auto* p = field_->UnitPresenter()) p->SetCommandText(unit, text, enableColor);
  }
  ICinemaDirector::Character3dOrderDic PlayerOrderDic() const override {
    auto* p = field_->UnitPresenter();
    return p ? p->PlayerOrderDic() : ICinemaDirector::Character3dOrderDic{};
  }
  ICinemaDirector::Character3dOrderDic EnemyOrderDic() const override {
    auto* p = field_->UnitPresenter();
    return p ? p->EnemyOrderDic() : ICinemaDirector::Character3dOrderDic{};
  }
  void ApplyReturnDataAfter3dCreate(const UnitList& players, const UnitList& enemies) override {
    if (auto* p = field_->UnitPresenter()) p->ApplyReturnDataAfter3dCreate(players, enemies);
  }
  // Without a presenter the source is dropped; it is not kept for later.
  void SetCommandSource(CommandSource source) override {
    if (auto* p = field_->UnitPresenter()) p->SetCommandSource(std::move(source));
  }

 private:
  std::shared_ptr<BattlePresentationField> field_;
};

// The seam's banner. Its queue is the real banner's while that exists (raisers may fill the
// queue directly), else the handle's own, which nothing shows.
class NotificationPresenterHandle : public IInGameNotificationPresenter {
 public:
  explicit NotificationPresenterHandle(std::shared_ptr<BattlePresentationField> field) : field_(std::move(field)) {}
  // The returned reference can differ from call to call: it moves from the banner's queue to the
  // handle's own once the banner is gone, and entries are not carried over. Fetch it again instead
  // of holding it.
  InGameNotificationModel& Model() override {
    auto* p = field_->NotificationPresenter();
    return p ? p->Model() : IInGameNotificationPresenter::Model();
  }
  void CreateNotification(const std::string& text) override {
    // The fallback names the base class explicitly; a plain call would dispatch to this override
    // again and recurse without end.
    if (auto* p = field_->NotificationPresenter())
      p->CreateNotification(text);
    else
      IInGameNotificationPresenter::CreateNotification(text);
  }

 private:
  std::shared_ptr<BattlePresentationField> field_;
};

// The seam's unit detail panel: the co-op battle initialises it, and only then is the panel
// made; before that, and after the panel has gone, showing and hiding end at once.
class UnitDetailPresenterHandle : public IInGameUnitDetailPresenter {
 public:
  explicit UnitDetailPresenterHandle(std::shared_ptr<BattlePresentationField> field) : field_(std::move(field)) {}
  // The one call here that may create the panel. Showing and hiding merely look it up, so they
  // have no effect until this has run. A repeat call reuses a live panel but initialises it again.
  void Initialize() override {
    if (auto* p = field_->MakeUnitDetailPresenter()) p->Initialize();
  }
  engine::Steps ShowEnumerator(const UnitPtr& unit) override {
    auto* p = field_->UnitDetailPresenter();
    return p ? p->ShowEnumerator(unit) : engine::Steps::Empty();
  }
  engine::Steps HideEnumerator() override {
    auto* p = field_->UnitDetailPresenter();
    return p ? p->HideEnumerator() : engine::Steps::Empty();
  }

 private:
  std::shared_ptr<BattlePresentationField> field_;
};

// Yields null both when the template gives no object and when the object lacks a `T`, so callers
// need a single null test.
template <class T>
T* MakeFromTemplate(const char* path, engine::Transform* parent) {
  engine::GameObject* go = engine::InstantiateTemplate(path, parent);
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// The order matters: the director is stored before the unit presenter is initialised with it, and
// the canvas is made before the units and the banner, which take their parents from it. A null
// director is passed on as null, with a null camera.
std::shared_ptr<BattlePresentationField> BattlePresentationField::Create(std::shared_ptr<ICinemaDirector> director) {
  std::shared_ptr<BattlePresentationField> field(new BattlePresentationField());
  // `self_` is a weak reference, so the field does not keep itself alive. It must be set before a
  // handle is requested, since handles get their ownership by locking it.
  field->self_ = field;
  field->director_ = std::move(director);
  field->root_ = engine::GameObject::Create("InGameBattlePresentation");
  engine::Transform* root = field->root_->transform();
  // The battle canvas with its roots; the field's panels and the units' UI go under them.
  field->canvas_ = MakeFromTemplate<InGameCanvas>(InGameCanvas::TemplatePath, root);
  InGameCanvas* canvas = field->canvas_.get();
  if (canvas) canvas->Initialize();
  field->unit_ = MakeFromTemplate<InGame3dUnitPresenter>(InGame3dUnitPresenter::TemplatePath, root);
  if (auto* unit = field->unit_.get()) {
    unit->Initialize(field->director_.get());
    // The gauges, icons, cursors, pop-ups and arrows are the HUD's; the count-skill counters, the
    // barrier and the provocation trail the unit effects'.
    unit->SetFurnitureFactory(
        std::make_shared<HudUnitFurnitureFactory>(std::make_shared<EffectUnitFurnitureFactory>(DefaultUnitFurnitureFactory())));
    // With no canvas this keeps its default values, and `SetField` is still called with it.
    InGameUnitCanvas units;
    if (canvas) {
      units.Character3dUiRoot = canvas->Character3dUiRoot.get();
      units.CanvasRectTransform = canvas->CanvasRectTransform.get();
      units.Canvas = canvas->transform();
      if (canvas->Canvas) units.SortingOrder = canvas->Canvas->sortingOrder();
    }
    // A first placement: units hang under the field's root until `PlaceUnits` calls `SetField`
    // again with the scene's parent.
    unit->SetField(root, units, field->director_ ? field->director_->MainCamera() : nullptr);
  }
  engine::Transform* bannerRoot =
      canvas && canvas->LeavePlayerNotificationRoot ? canvas->LeavePlayerNotificationRoot.get() : root;
  field->notification_ = MakeFromTemplate<InGameNotificationPresenter>(InGameNotificationPresenter::kTemplatePath, bannerRoot);
  return field;
}

// Works through the unit presenter seam alone. The result is null if that seam is empty or holds
// another type, so wrapping the handle in a different presenter would hide the field. `Ludra::` is
// needed because a member function of the same name hides the class here.
std::shared_ptr<BattlePresentationField> BattlePresentationField::Of(const InGameSeams& seams) {
  auto* handle = dynamic_cast<Ludra::UnitPresenterHandle*>(seams.UnitPresenter.get());
  return handle ? handle->Field() : nullptr;
}

// Takes effect once: the first canvas wins and later ones are ignored. A null canvas or a missing
// root returns before the flag is set, so a later call can still adopt.
void BattlePresentationField::AdoptCanvas(InGameCanvas* canvas) {
  if (onScreen_ || !canvas || !root_) return;
  onScreen_ = true;
  // The banner waits under the root until its turn; the field's own canvas goes.
  if (auto* banner = notification_.get()) banner->transform()->SetParent(root_->transform(), false);
  // The banner may have been made under this canvas, so it has to be moved out first. The
  // comparison keeps the field from destroying the very canvas it is about to adopt.
  if (auto* own = canvas_.get(); own && own != canvas) engine::Object::Destroy(own->gameObject());
  canvas_ = canvas;
}

// The presenter itself goes under `parent`, while its units go under `unitParent`, or under the
// field's root if that is null. The canvas data is gathered again because `canvas_` may have
// changed since `Create`.
void BattlePresentationField::PlaceUnits(engine::Transform* parent, engine::Transform* unitParent) {
  auto* unit = unit_.get();
  if (!unit) return;
  unit->transform()->SetParent(parent, false);
  InGameUnitCanvas units;
  if (InGameCanvas* canvas = canvas_.get()) {
    units.Character3dUiRoot = canvas->Character3dUiRoot.get();
    units.CanvasRectTransform = canvas->CanvasRectTransform.get();
    units.Canvas = canvas->transform();
    if (canvas->Canvas) units.SortingOrder = canvas->Canvas->sortingOrder();
  }
  unit->SetField(unitParent ? unitParent : root_->transform(), units, director_ ? director_->MainCamera() : nullptr);
}

void BattlePresentationField::MakeProgressPart(InGameProgressPresenter& progress, const InGameProgressInitializeParam& param,
                                               InGameProgressPart part) {
  InGameCanvas* canvas = param.InGameCanvas;
  if (!canvas) return;
  // Runs before the switch for whatever part is asked for, including those that fall to the
  // default case, so `PlaceUnits` already sees the adopted canvas.
  AdoptCanvas(canvas);
  switch (part) {
    case InGameProgressPart::WaveChangeGradation:
      // Made and initialised once. If the template gave nothing, the member stays null and the
      // next request tries again.
      if (!gradation_) {
        engine::GameObject* go =
            engine::InstantiateTemplate(WaveChangeGradationTemplate::TemplatePath, canvas->WaveCountCutInUiRoot.get());
        gradation_ = go ? go->GetComponent<WaveChangeGradationPresenter>() : nullptr;
        if (auto* g = gradation_.get()) g->Initialize();
      }
      break;
    case InGameProgressPart::UnitStatusDetail:
      if (!statusDetail_) statusDetail_ = MakeUnitStatusDetailPanel(canvas->UnitStatusDetailRoot.get());
      break;
    case InGameProgressPart::Units:
      PlaceUnits(progress.transform(), param.InGame3dRoot ? param.InGame3dRoot->transform() : nullptr);
      break;
    case InGameProgressPart::Notification:
      if (auto* banner = notification_.get()) banner->transform()->SetParent(canvas->LeavePlayerNotificationRoot.get(), false);
      break;
    // The co-op unit detail is made under the adopted canvas's `UnitDetailRoot` when the co-op
    // battle initialises the seam; the other parts are the HUD's and the directions'.
    default: break;
  }
}

// Does nothing when the seams do not lead back to a field.
void MakeBattlePresentationProgressPart(InGameProgressPresenter& progress, const InGameProgressInitializeParam& param,
                                        const InGameSeams& seams, InGameProgressPart part) {
  if (auto field = BattlePresentationField::Of(seams)) field->MakeProgressPart(progress, param, part);
}

BattlePresentationField::~BattlePresentationField() {
  // The objects outlive the record only when the scene has already taken them.
  if (auto* root = root_.get()) engine::Object::Destroy(root);
}

// Creates the panel on first demand, and only while the root exists; otherwise the lookup at the
// end may return null. The parent is the current canvas's `UnitDetailRoot`, with the field's root
// as fallback.
IInGameUnitDetailPresenter* BattlePresentationField::MakeUnitDetailPresenter() {
  if (!detail_ && root_) {
    InGameCanvas* canvas = canvas_.get();
    auto [object, panel] =
        MakeUnitDetailPanel(canvas && canvas->UnitDetailRoot ? canvas->UnitDetailRoot.get() : root_->transform());
    detailObject_ = object;
    detail_ = panel;
  }
  return UnitDetailPresenter();
}

// Each call makes a new handle onto the same field. Locking `self_` yields a usable pointer only
// while a shared pointer owns the field, so this must not be called from its destructor.
std::shared_ptr<IInGame3dUnitPresenter> BattlePresentationField::UnitPresenterHandle() {
  return std::make_shared<Ludra::UnitPresenterHandle>(self_.lock());
}
std::shared_ptr<IInGameNotificationPresenter> BattlePresentationField::NotificationPresenterHandle() {
  return std::make_shared<Ludra::NotificationPresenterHandle>(self_.lock());
}
std::shared_ptr<IInGameUnitDetailPresenter> BattlePresentationField::UnitDetailPresenterHandle() {
  return std::make_shared<Ludra::UnitDetailPresenterHandle>(self_.lock());
}

// `Director` must already be set in the incoming seams, because the field reads it during
// creation. Seams not assigned below pass through unchanged. The local `field` ends with this
// function; the handles keep the object alive.
InGameSeams MakeBattlePresentationSeams(InGameSeams earlier) {
  InGameSeams seams = std::move(earlier);
  auto field = BattlePresentationField::Create(seams.Director);
  seams.UnitPresenter = field->UnitPresenterHandle();
  seams.NotificationPresenter = field->NotificationPresenterHandle();
  seams.UnitDetailPresenter = field->UnitDetailPresenterHandle();
  // The right side is evaluated first, so the router receives the earlier HUD before the seam is
  // overwritten with the router itself.
  seams.Hud = std::make_shared<InGameHudRouter>(field, seams.Hud);
  return seams;
}

}  // namespace Ludra
