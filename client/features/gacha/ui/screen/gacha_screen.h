#pragma once
// The gacha screen (`GachaScreen`, 37), the top of the gacha: one table per open gacha, shown one
// at a time and changed with the arrows or a flick; the funds panel above them; a draw button of
// the shown table checks the holdings, opens the confirmation of its kind and sends the draw, whose
// answer goes into the run-wide draw store before the move to the performance screen (53).
//
// Tables and buttons are built-in templates: a table per gacha kind under
// `AssetPathTable::GetGachaTablePrefabPath(<kind name>)`, the draw buttons under their kinds'
// paths (gacha_buttons.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/app/coroutine_sequence.h"
#include "client/data/user/data_manager.h"
#include "client/features/gacha/rules/gacha_draw_check.h"
#include "client/features/gacha/rules/gacha_presenter_models.h"
#include "client/features/gacha/rules/gacha_screen_model.h"
#include "client/features/gacha/rules/gacha_utility.h"
#include "client/features/gacha/ui/pickup/gacha_pickup_3d_direct.h"
#include "client/features/gacha/ui/screen/gacha_buttons.h"
#include "client/features/gacha/ui/screen/gacha_menu_table_view.h"
#include "client/features/gacha/ui/screen/gacha_step_state_view.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/image/number_images.h"
#include "client/ui/framework/widgets/gestures.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

// The template name of a gacha kind ("PeriodLimitGacha" … "RetryGacha"); "" for any other value.
std::string GachaViewTypeName(GachaTypes::ViewType type);

class GachaCommonView;
class GachaPickUp3dDirectPresenter;

// The shown part of one gacha: its title, end time, draw buttons and fixed-draw notice; the
// description and character panel it fills is the screen's shared one.
class GachaViewBase : public engine::MonoBehaviour {
 public:
  static constexpr float AspectMax = 16.0f / 9.0f;
  static constexpr float AspectMin = 4.0f / 3.0f;
  static constexpr float AspecRange = 4.0f / 9.0f;
  static constexpr float TitleImageBottomOfsetMax = 140;

  GachaViewBase() = default;
  GachaViewBase(const GachaViewBase& o)
      : MonoBehaviour(o), _titleImage(o._titleImage), _gachaButtonGroup(o._gachaButtonGroup), _endTimeText(o._endTimeText),
        imageNumberRoot(o.imageNumberRoot), imageNumEffectObj(o.imageNumEffectObj),
        silverImageNumberView(o.silverImageNumberView), goldImageNumberView(o.goldImageNumberView), _bgCanvas(o._bgCanvas),
        _uiCanvas(o._uiCanvas), _effectCanvas(o._effectCanvas), _bgCanvasGroup(o._bgCanvasGroup),
        _uiCanvasGroup(o._uiCanvasGroup), _effectCanvasGroup(o._effectCanvasGroup) {}
  void RemapReferences(const engine::CloneMap& map) override;
  virtual void Initialize() {}
  // Creates one draw button of `button`'s kind under the button group; none for a cost without a kind.
  GachaButtonPresenterBase* CreateGachaButton(const GachaButtonInfo& button, std::shared_ptr<const GachaInfoModel> gacha);
  void LoadTitleImage(const std::string& path) { TitleImagePath = path; }
  // The fixed-draw notice: hidden when either number is below 1.
  void SetFixedCount(int32_t fixedCount, int32_t fixedNumber);

  engine::Ref<engine::Image> _titleImage;
  engine::Ref<engine::RectTransform> _gachaButtonGroup;
  engine::Ref<engine::Text> _endTimeText;
  engine::Ref<engine::GameObject> imageNumberRoot, imageNumEffectObj;
  engine::Ref<ImageNumberView> silverImageNumberView, goldImageNumberView;
  // The table's three layers: the background and the UI render with the screen's back camera,
  // the effects with its front camera; the screen fades their groups with its own.
  engine::Ref<engine::Canvas> _bgCanvas, _uiCanvas, _effectCanvas;
  engine::Ref<engine::CanvasGroup> _bgCanvasGroup, _uiCanvasGroup, _effectCanvasGroup;
  // Handed in by the gacha screen.
  engine::Ref<GachaCommonView> _gachaCommonView;
  engine::Ref<GachaPickUp3dDirectPresenter> PickUp3dDirecter;
  // The asset key the title image was loaded from.
  std::string TitleImagePath;
  // The buttons in the order they were made.
  std::vector<engine::Ref<GachaButtonPresenterBase>> Buttons;

 protected:
  // Fits the title to the screen's aspect when it changes.
  void Update() override;

 private:
  std::optional<float> _actualAspect;
};

// One gacha table; each kind derives from it (gacha_kinds.h). Its model is made by `Initialize`.
class GachaPresenterBase : public engine::MonoBehaviour {
 public:
  GachaPresenterBase() = default;
  GachaPresenterBase(const GachaPresenterBase& o) : MonoBehaviour(o), _view(o._view) {}
  void RemapReferences(const engine::CloneMap& map) override;

  virtual GachaTypes::ViewType GachaType() const { return GachaTypes::ViewType::None; }
  // The kind shows the featured characters' panel and rotation.
  virtual bool IsShowPickUpCharacter() const { return true; }
  void Initialize();
  GachaPresenterModel* Model() const { return model_.get(); }
  // Set by the gacha screen on move-in: the pick-up rotation may begin.
  bool IsStartPickupUpdate = false;
  // Stops the pick-up rotation and the running change.
  void StopUpdate();
  // Shows or hides the table, running its show or hide step on a change.
  void SetActiveSafe(bool active);
  void SetPickUpDirectPresenter(GachaPickUp3dDirectPresenter* presenter);
  void SetGachaCommonView(GachaCommonView* view);
  // The view's layers (none without a view).
  engine::Canvas* BgCanvas() const { return _view ? _view->_bgCanvas.get() : nullptr; }
  engine::Canvas* UiCanvas() const { return _view ? _view->_uiCanvas.get() : nullptr; }
  engine::Canvas* EffectCanvas() const { return _view ? _view->_effectCanvas.get() : nullptr; }
  // A new list of the three groups: background, UI, effect.
  std::vector<engine::Ref<engine::CanvasGroup>> HavingCanvasGroups() const;
  bool IsPickUpRotationRunning() const { return static_cast<bool>(_updatePickUpCoroutine); }
  // The character detail and providing-rate presses of the shared panel.
  void OnCharacterDetailButtonClicked();
  void OnProvideListButtonClicked();

  engine::Ref<GachaViewBase> _view;

 protected:
  virtual std::unique_ptr<GachaPresenterModel> CreateModel() const { return std::make_unique<GachaPresenterModel>(); }
  virtual void OnGachaInfoModelChanged(const std::shared_ptr<const GachaInfoModel>& gacha);
  virtual void OnShow();
  virtual void OnHide();
  virtual void OnBeginUpdatePickup(const GachaAppealUnitInfoModel& unit);
  virtual std::shared_ptr<Zel::Common::CoroutineSequence> GetUpdatePickUpCouroutineSequence(
      const GachaAppealUnitInfoModel& current, const GachaAppealUnitInfoModel& next);
  GachaCommonView* CommonView() const;
  const std::shared_ptr<const GachaInfoModel>& CurrentGacha() const { return gacha_; }

 private:
  engine::Steps UpdatePickUpEnumerator();

  std::unique_ptr<GachaPresenterModel> model_;
  std::shared_ptr<const GachaInfoModel> gacha_;
  engine::rx::Disposable gachaSubscription_;
  engine::Coroutine _updatePickUpCoroutine;
  std::shared_ptr<Zel::Common::CoroutineSequence> _updatePickupCoroutineSequence;
  int64_t provideListToken_ = 0, detailToken_ = 0;
};

// The funds panel: stones, friend points, the three gacha tickets, and the event ticket of the
// shown gacha when it has one.
class GachaInfoView : public engine::MonoBehaviour {
 public:
  GachaInfoView() = default;
  GachaInfoView(const GachaInfoView& o)
      : MonoBehaviour(o), _stoneText(o._stoneText), _friendPointText(o._friendPointText), _goldTicketText(o._goldTicketText),
        _silverTicketText(o._silverTicketText), _bronzeTicketText(o._bronzeTicketText),
        _eventTicketCountGo(o._eventTicketCountGo), _eventTicketCountText(o._eventTicketCountText),
        _eventTicketIcon(o._eventTicketIcon) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void UpdateFunds(std::optional<int32_t> eventTicketId);

  engine::Ref<engine::Text> _stoneText, _friendPointText, _goldTicketText, _silverTicketText, _bronzeTicketText;
  engine::Ref<engine::RectTransform> _eventTicketCountGo;
  engine::Ref<engine::Text> _eventTicketCountText;
  engine::Ref<engine::Image> _eventTicketIcon;  // may be absent
  // The asset key the event ticket icon was loaded from.
  std::string EventTicketIconPath;

 protected:
  // Stones bought or spent elsewhere show at once.
  void Update() override;
};

class GachaScreenView : public LudraScreenView {
 public:
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> ArrowLeftButton, ArrowRightButton;
  engine::Ref<LudraIconScrollbar> _scrollbar;
  engine::Ref<engine::RectTransform> _gachaTableRoot;
  engine::Ref<GachaPickUp3dDirectPresenter> _pickUp3dDirectPresenter;
  // The description and character panel every table fills.
  engine::Ref<GachaCommonView> _gachaCommonView;
  // The cameras the tables' layers render with: effects in front, the rest behind.
  engine::Ref<engine::Camera> _frontCamera, _backCamera;
};

class GachaScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr const char* DateChangePopupTitleKey = "Gacha_DateChangePopupTitle";
  static constexpr const char* DateChangePopupTextKey = "Gacha_DateChangePopupText";

  GachaScreenPresenter() = default;
  GachaScreenPresenter(const GachaScreenPresenter& o)
      : LudraScreenPresenter(o), _flickImageDetector(o._flickImageDetector), _menuTableView(o._menuTableView),
        _infoView(o._infoView), _stepStateView(o._stepStateView) {}
  void RemapReferences(const engine::CloneMap& map) override;

  ScreenName GetScreenName() const override { return ScreenName::GachaScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<GachaScreenModel>(); }
  GachaScreenModel* ScreenModel() const { return dynamic_cast<GachaScreenModel*>(Model()); }
  GachaScreenView* ScreenView() const { return dynamic_cast<GachaScreenView*>(_view.get()); }

  // Set once a draw has been answered: the day-change check stays quiet during the move to the
  // performance screen. The draw request sets it (the API clients sit below this screen).
  static bool& IsMoveToGachaPerformance() { return GachaTransitionState::IsMoveToGachaPerformance(); }

  // After a change of day: a gacha of the new list with a free daily draw clears the popups and
  // opens the date-change popup, whose OK builds the gacha screen again. Both gacha screens that
  // watch the day use it.
  static void OpenDateChangePopupIfFreeDaily(const ResponseGachaList& response);

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps BeforeMoveInEnumerator() override;
  engine::Steps OnMoveInEnumerator() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps OnMoveOutEnumerator() override;
  void AndroidBack() override;

  // The tables in the order of the screen model's gachas.
  const std::vector<engine::Ref<GachaPresenterBase>>& GachaTables() const { return _operatiogGachaTableList; }
  int32_t FirstShowGachaTableIndex() const { return _firstShowGachaTableIndex; }
  // The scroll bar's value after the last index change.
  float ScrollbarValue() const { return scrollbarValue_; }
  // Whether the list step has ended (with or without a list).
  bool IsPrepared() const { return prepared_; }

  engine::Ref<FlickImageDetector> _flickImageDetector;
  engine::Ref<GachaMenuTableView> _menuTableView;
  engine::Ref<GachaInfoView> _infoView;
  engine::Ref<GachaStepStateView> _stepStateView;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Steps RequestListEnumerator(std::optional<ResponseGachaList>& out);
  void SetupGachaScreenFromResponse(const ResponseGachaList& response);
  int32_t GetFirstShowGachaTableIndex() const;
  void OnGachaTableIndexChanged(int32_t index);
  void OnFlick(MoveDirection direction);
  void OnSelectGacha(int32_t index);
  engine::Steps DateChangeEnumerator();

  std::vector<engine::Ref<GachaPresenterBase>> _operatiogGachaTableList;
  int32_t _firstShowGachaTableIndex = 0;
  float scrollbarValue_ = 0;
  bool prepared_ = false;
  engine::rx::Disposable indexSubscription_;
};

void RegisterGachaScreenTemplates();

}  // namespace Ludra
