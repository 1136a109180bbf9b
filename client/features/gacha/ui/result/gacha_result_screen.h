#pragma once
// The gacha result screen (`GachaResultScreen`, 38), after the performance: every drawn item as an
// icon with its badges (new, overdrive level up, crystal, luck up, special frame), the draw-again
// button of the same gacha, the currency the draw used, the fixed-count appeal, then the draw's
// follow-up popups once per draw. Back returns to the gacha screen on the gacha just drawn. While
// the tutorial plays, the tutorial's draw is shown with its own button.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/features/gacha/rules/gacha_currency_counter.h"
#include "client/features/gacha/rules/gacha_result_screen_model.h"
#include "client/features/gacha/ui/counters/gacha_currency_counters.h"
#include "client/features/gacha/ui/screen/gacha_kinds.h"
#include "client/features/gacha/ui/screen/gacha_step_state_view.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/common/gacha/gacha_models.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

class GachaButtonPresenterBase;

// The badges over one result icon.
class GachaResultIconView : public engine::MonoBehaviour {
 public:
  static constexpr const char* NewTextKey = "GachaResult_New";
  static constexpr const char* OverdriveLevelUpTextKey = "GachaResult_OverdriveLevelUp";
  static constexpr const char* ObtainCrystalTextKey = "GachaResult_ObtainCrystal";

  GachaResultIconView() = default;
  GachaResultIconView(const GachaResultIconView& o)
      : MonoBehaviour(o), _newText(o._newText), _overdriveLevelUpText(o._overdriveLevelUpText),
        _obtainCrystalText(o._obtainCrystalText), _luckRoot(o._luckRoot) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // The words, and every badge hidden.
  void Initialize();
  void SetBadges(const GachaItemInfoModel& model);

  engine::Ref<engine::Text> _newText, _overdriveLevelUpText, _obtainCrystalText;
  engine::Ref<engine::GameObject> _luckRoot;
};

// One result icon: the item's name and count on a button, the badges, and a special frame behind.
class GachaResultItemIcon : public engine::MonoBehaviour {
 public:
  static constexpr const char* PrefabPath = "GachaResultItemIcon";
  static constexpr const char* SpecialFramePath = "GachaResultSpecialFrame";

  GachaResultItemIcon() = default;
  GachaResultItemIcon(const GachaResultItemIcon& o) : MonoBehaviour(o), iconButton(o.iconButton), nameText(o.nameText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> iconButton;
  engine::Ref<engine::Text> nameText;
  engine::Ref<GachaResultIconView> badges;
  engine::Ref<engine::GameObject> specialFrame;
};

class GachaResultScreenView : public LudraScreenView {
 public:
  GachaResultScreenView() = default;
  GachaResultScreenView(const GachaResultScreenView& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::RectTransform> _iconGroup, _gachaButtonGroup;
  engine::Ref<LudraButton> BackButton;
  engine::Ref<engine::Image> BackButtonImage;
  engine::Ref<engine::Text> BackButtonText;
  // The three counters of what a draw consumes; one is shown.
  engine::Ref<HavingStonePresenter> HavingStone;
  engine::Ref<HavingGachaTicketPresenter> HavingGachaTicket;
  engine::Ref<HavingFriendPointPresenter> HavingFriendPoint;
  void SetAllCountersActive(bool active);
  engine::Ref<engine::Text> _fixedDrawAppealText;
  // The discount panel: discounts used and their total.
  engine::Ref<DiscountInfoView> _discountInfoView;
};

class GachaResultScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr const char* FixedDrawAppealKey = "GachaResult_FixedDrawAppeal";
  static constexpr const char* TutorialRetryConfirmKey = "TutorialRetryGachaConfirm";
  static constexpr const char* TutorialRetryConfirmTitleKey = "TutorialRetryGachaConfirmPopupTitle";
  static constexpr const char* TutorialRetryConfirmDescriptionKey = "TutorialRetryGachaConfirmPopupDescription";
  // The retry guide's entry shown again after a drawn item's information screen.
  static constexpr int32_t kGuideBackFromInformationEntry = 2;
  static constexpr const char* TutorialNextKey = "GachaResult_TutorialNext";
  static constexpr int32_t OverDrivePersonalTutorial = 6;
  static constexpr int32_t UnitItemType = 2;

  GachaResultScreenPresenter() = default;
  GachaResultScreenPresenter(const GachaResultScreenPresenter& o) : LudraScreenPresenter(o), _stepStateView(o._stepStateView) {}
  void RemapReferences(const engine::CloneMap& map) override;

  ScreenName GetScreenName() const override { return ScreenName::GachaResultScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override;
  GachaResultScreenModel* ScreenModel() const { return dynamic_cast<GachaResultScreenModel*>(Model()); }
  GachaResultScreenView* ScreenView() const { return dynamic_cast<GachaResultScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps BeforeMoveInEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;
  engine::Steps OnMoveOutEnumerator() override;
  void AndroidBack() override;
  void OnBackScreen() override;

  // The icons in draw order, the draw-again button (none for a daily gacha), and what is shown.
  const std::vector<engine::Ref<GachaResultItemIcon>>& Icons() const { return icons_; }
  GachaButtonPresenterBase* RetryButton() const;
  GachaCurrencyCounterKind ShownCounter() const { return shownCounter_; }
  // A drawn character or equipment on its information screen: the lowest-level copy held of an
  // equipment with every piece held to step through, the first unit of a character with every
  // unit; no change, no lock icon. Any other item: nothing.
  void OnIconButtonLongPressed(const GachaItemInfoModel& model);
  // The same in the tutorial's retry draw: the guide goes on, and a new level-1 copy of the item is shown.
  void OnTutorialIconButtonLongPressed(const GachaItemInfoModel& model);
  // The tutorial's back button: asks whether to keep the last draw; OK sends the confirmation
  // and goes home.
  void RetryGachaConfirm();

  // The follow-up popups of this visit have ended.
  bool IsResponceGachaSummonSetted() const { return isResponceGachaSummonSetted; }
  // The number of follow-up popups queued on this visit.
  size_t QueuedPopupCount() const { return queued_; }

  engine::Ref<GachaStepStateView> _stepStateView;

 protected:
  void Update() override;

 private:
  void OnSetResponceGachaSummon(const ResponseGachaSummon& response);
  void OnSetResponceTutorialSummon(const ResponseTutorialSummon& response);
  // The tutorial's retry draw: its icons with the tutorial's detail action and the retry button.
  void OnSetResponceTutorialRetrySummon(const ResponseTutorialTryRetryGacha& response);
  // `detail` runs on a tap or long press of an icon; none: the icons do nothing.
  void CreateGachaResultIcon(const std::vector<GachaItemInfo>& items,
                             std::function<void(const GachaItemInfoModel&)> detail = nullptr);
  void CreateGachaButton(const std::optional<GachaButtonInfo>& record);
  void SetupHavingView();
  void OnConfirmButtonClicked();
  engine::Steps DateChangeEnumerator();

  std::vector<engine::Ref<GachaResultItemIcon>> icons_;
  engine::Ref<GachaButtonPresenterBase> retryButton_;
  GachaCurrencyCounterKind shownCounter_ = GachaCurrencyCounterKind::None;
  bool isResponceGachaSummonSetted = false;
  size_t queued_ = 0;
  engine::rx::Disposable responseSubscription_;
};

void RegisterGachaResultScreenTemplates();

}  // namespace Ludra
