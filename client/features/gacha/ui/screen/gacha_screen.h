#pragma once
// The gacha screen (`GachaScreen`, 37), the top of the gacha: one table per open gacha, shown one
// at a time and changed with the arrows or a flick; the funds panel above them; a draw button of
// the shown table checks the holdings, opens the confirmation of its kind and sends the draw, whose
// answer goes into the run-wide draw store before the move to the performance screen (53).
//
// Tables and buttons are built-in templates: a table per gacha kind under
// `AssetPathTable::GetGachaTablePrefabPath(<kind name>)`, a draw button under
// `GachaButtonPresenterBase::PrefabPath`.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/data_manager.h"
#include "client/features/gacha/rules/gacha_draw_check.h"
#include "client/features/gacha/rules/gacha_presenter_models.h"
#include "client/features/gacha/rules/gacha_screen_model.h"
#include "client/features/gacha/rules/gacha_utility.h"
#include "client/features/gacha/ui/pickup/gacha_pickup_3d_direct.h"
#include "client/features/gacha/ui/screen/gacha_menu_table_view.h"
#include "client/features/gacha/ui/screen/gacha_step_state_view.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/widgets/gestures.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

// The template name of a gacha kind ("PeriodLimitGacha" … "RetryGacha"); "" for any other value.
std::string GachaViewTypeName(GachaTypes::ViewType type);

// One draw button: its cost line and draw count; a press runs the checks of its kind.
class GachaButtonViewBase : public engine::MonoBehaviour {
 public:
  GachaButtonViewBase() = default;
  GachaButtonViewBase(const GachaButtonViewBase& o)
      : MonoBehaviour(o), Button(o.Button), _gachaTimesText(o._gachaTimesText), _consumeValueText(o._consumeValueText) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraButton> Button;
  engine::Ref<engine::Text> _gachaTimesText, _consumeValueText;
};

class GachaButtonPresenterBase : public engine::MonoBehaviour {
 public:
  static constexpr const char* PrefabPath = "GachaButton";

  GachaButtonPresenterBase() = default;
  GachaButtonPresenterBase(const GachaButtonPresenterBase& o) : MonoBehaviour(o), _view(o._view) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // A draw button of `record`'s kind under `parent`, its model filled (the result screen's
  // draw-again button is a retry); none for a cost without a kind or without the template.
  static GachaButtonPresenterBase* Create(engine::Transform* parent, const GachaButtonInfo& record,
                                          std::shared_ptr<const GachaInfoModel> gacha, bool isRetry);
  // Makes the model of `kind` and wires the press; the caller fills the model afterwards.
  void Initialize(GachaButtonKind kind);
  GachaButtonKind Kind() const { return kind_; }
  GachaButtonModel* Model() const { return model_.get(); }
  // The press: the sound, then the kind's check and its confirmation or shortage path.
  void OnGachaButtonClicked();
  // The step the last press led to.
  std::optional<GachaDrawStep> LastStep() const { return lastStep_; }

  engine::Ref<GachaButtonViewBase> _view;

 private:
  void OnGachaButtonInfoModelChanged(const std::shared_ptr<const GachaButtonInfoModel>& button);
  void GachaSummon(int32_t gachaId);

  GachaButtonKind kind_ = GachaButtonKind::Stone;
  std::unique_ptr<GachaButtonModel> model_;
  std::optional<GachaDrawStep> lastStep_;
  engine::rx::Disposable buttonSubscription_;
};

// The shown part of one gacha: its title, series text, end time and draw buttons.
class GachaViewBase : public engine::MonoBehaviour {
 public:
  GachaViewBase() = default;
  GachaViewBase(const GachaViewBase& o)
      : MonoBehaviour(o), _titleImage(o._titleImage), _gachaButtonGroup(o._gachaButtonGroup),
        _seriesGachaDetailText(o._seriesGachaDetailText), _endTimeText(o._endTimeText) {}
  void RemapReferences(const engine::CloneMap& map) override;
  // Creates one draw button of `button`'s kind under the button group; none for a cost without a kind.
  GachaButtonPresenterBase* CreateGachaButton(const GachaButtonInfo& button, std::shared_ptr<const GachaInfoModel> gacha);

  engine::Ref<engine::Image> _titleImage;
  engine::Ref<engine::RectTransform> _gachaButtonGroup;
  engine::Ref<engine::Text> _seriesGachaDetailText, _endTimeText;
  // The asset key the title image was loaded from.
  std::string TitleImagePath;
  std::vector<engine::Ref<GachaButtonPresenterBase>> Buttons;
};

// One gacha table. The kind is the template's; its model is made by `Initialize`.
class GachaPresenterBase : public engine::MonoBehaviour {
 public:
  GachaPresenterBase() = default;
  GachaPresenterBase(const GachaPresenterBase& o) : MonoBehaviour(o), _view(o._view), Type(o.Type) {}
  void RemapReferences(const engine::CloneMap& map) override;

  GachaTypes::ViewType GachaType() const { return Type; }
  void Initialize();
  GachaPresenterModel* Model() const { return model_.get(); }
  // Set by the gacha screen on move-in: the pick-up rotation may begin.
  bool IsStartPickupUpdate = false;
  void StopUpdate() { IsStartPickupUpdate = false; }
  void SetActiveSafe(bool active);

  engine::Ref<GachaViewBase> _view;
  GachaTypes::ViewType Type = GachaTypes::ViewType::PeriodLimitGacha;

 private:
  void OnGachaInfoModelChanged(const std::shared_ptr<const GachaInfoModel>& gacha);

  std::unique_ptr<GachaPresenterModel> model_;
  engine::rx::Disposable gachaSubscription_;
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
  engine::Ref<LudraButton> ArrowLeftButton, ArrowRightButton;
  engine::Ref<LudraIconScrollbar> _scrollbar;
  engine::Ref<engine::RectTransform> _gachaTableRoot;
  engine::Ref<GachaPickUp3dDirectPresenter> _pickUp3dDirectPresenter;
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
