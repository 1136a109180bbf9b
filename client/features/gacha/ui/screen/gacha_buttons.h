#pragma once
// The draw buttons of the gacha tables and of the result screen. One press draws once from a
// gacha: the button shows what the press costs and how many items it draws, the badges of its
// option (daily, step-up, limited times, free draws, appeal line, discount), and on a press runs
// the checks of its kind, opens the confirmation of its kind and sends the draw, whose answer goes
// into the run-wide draw store before the move to the performance screen (53).
//
// Five kinds, each a template under its `AssetPathTable` path with its own presenter and view:
// stone, ticket, friend point, free and event ticket. The badges are one more template
// (`AssetPathTable::GetGachaButtonOptionViewPrefab`) that every view makes under its button.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/features/gacha/rules/gacha_draw_check.h"
#include "client/features/gacha/rules/gacha_presenter_models.h"
#include "client/features/gacha/rules/gacha_utility.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"

namespace Ludra {

// The badges of one draw button; every root is shown or hidden by its setter, numbers are plain digits.
class GachaButtonOptionView : public engine::MonoBehaviour {
 public:
  static constexpr const char* DailyResetTextKey = "GachaButtonDailyResetText";
  static constexpr const char* DailyLimitBatchTitleKey = "GachaButtonDailyLimitBatchTitle";

  void RemapReferences(const engine::CloneMap& map) override;
  // Writes the daily reset text and the daily badge's title.
  void Initialize();
  void SetDailyEndInfoRootActive(bool active);
  void SetDailyLimitBatchRootActive(bool active);
  void SetStepRootActive(bool active);
  void SetTimesLimitInfoRootActive(bool active);
  void SetAppealTextActive(bool active);
  void SetFreePeriodLimitInfoRootActive(bool active);
  void SetDiscountInfoRootActive(bool active);
  void SetStepValueText(int32_t current, int32_t max);
  void SetRemainingTimesText(int32_t times);
  void SetAppealText(const std::string& text);
  void SetAppealTextAlignment(engine::TextAnchor alignment);
  void SetAppealTextPosition(float x);
  void SetRemainFreePeriodLimitTimesText(int32_t times);

  engine::Ref<engine::GameObject> _dailyEndInfoRoot, _dailyLimitBatchRoot, _stepRoot, _timesLimitInfoRoot,
      _freePeriodLimitInfoRoot, _discountInfoRoot;
  engine::Ref<engine::Text> _dailyResetText, _dailyLimitBatchTitleText, _stepNumeratorText, _stepDenominatorText,
      _remainingTimesText, _appealText, _freePeriodLimitTitleText, _remainFreePeriodLimitTimesText;
};

// What every kind's view has: the button, its shade while disabled, the two looks' state sprites,
// the badges and the draw count.
class GachaButtonViewBase : public engine::MonoBehaviour {
 public:
  static constexpr const char* TimesTextKey = "GachaButtonTimesText";
  static constexpr const char* RetryTimesTextKey = "GachaButtonRetryTimesText";

  void RemapReferences(const engine::CloneMap& map) override;
  // Makes the badges under the button and wires the press feedback.
  virtual void Initialize();
  virtual void SetGachaTimesText(int32_t times, bool isRetry);
  GachaButtonOptionView* OptionView() const { return _optionView.get(); }
  // Selected, an interactable button shrinks to 0.9; deselected it is 1 again.
  void OnSelect();
  void OnDeSelect();
  // The daily look (or the normal one): the button image's sprite and its three state sprites.
  void SetLook(bool daily);

  engine::Ref<LudraButton> Button;
  engine::Ref<engine::GameObject> _disableImgObj;
  engine::SpritePtr _highlightSprite, _pressSprite, _disableSprite;
  engine::SpritePtr _dailyHighlightSprite, _dailyPressSprite, _dailyDisableSprite;
  engine::Ref<GachaButtonOptionView> _optionView;
  engine::Ref<engine::Text> _gachaTimesText;
};

class StoneGachaButtonView : public GachaButtonViewBase {
 public:
  void RemapReferences(const engine::CloneMap& map) override;
  void SetGachaTimesText(int32_t times, bool isRetry) override;
  engine::Ref<engine::Text> _consumeText, _consumeValueText, _retryGachaText;
};

class TicketGachaButtonView : public GachaButtonViewBase {
 public:
  static constexpr const char* ConsumeCaptionKey = "GachaButtonTicketConsumeText";
  void RemapReferences(const engine::CloneMap& map) override;
  void Initialize() override;
  engine::Ref<engine::Text> _consumeText, _consumeTicketCountText;
  engine::Ref<LudraImageCustom> _ticketImage;

 protected:
  // The cost line's caption, written once at initialisation.
  virtual const char* ConsumeCaption() const { return ConsumeCaptionKey; }
};

class FriendGachaButtonView : public GachaButtonViewBase {
 public:
  static constexpr const char* ConsumeCaptionKey = "GachaButtonFriendPointConsumeText";
  void RemapReferences(const engine::CloneMap& map) override;
  void Initialize() override;
  engine::Ref<engine::Text> _consumeText, _consumeValueText;
};

class FreeGachaButtonView : public GachaButtonViewBase {};

// The ticket view's parts, with its own caption and the event ticket's icon.
class EventTicketGachaButtonView : public TicketGachaButtonView {
 public:
  static constexpr const char* ConsumeCaptionKey = "GachaButtonEventTicketConsumeText";
  // The asset key the ticket image was loaded from.
  std::string TicketIconPath;

 protected:
  const char* ConsumeCaption() const override { return ConsumeCaptionKey; }
};

class GachaButtonPresenterBase : public engine::MonoBehaviour {
 public:
  static constexpr const char* TutorialRetryTryTitleKey = "TutorialRetryGachaTryPopupTitle";
  static constexpr const char* TutorialRetryTryDescriptionKey = "TutorialRetryGachaTryPopupDescription";
  // The retry guide's entries the draw-again question leads to: OK the one before the draw
  // again, the close button the one before the confirmation.
  static constexpr int32_t RetryGachaOneMoreDrawStep = 2;
  static constexpr int32_t RetryGachaConfirmDailogBeforeStep = 4;

  GachaButtonPresenterBase() = default;
  GachaButtonPresenterBase(const GachaButtonPresenterBase& o) : MonoBehaviour(o), _view(o._view) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // The template path and kind of each kind's button.
  static std::string PrefabPathOf(GachaButtonKind kind);
  // A draw button of `record`'s kind under `parent`, its model filled (the result screen's
  // draw-again button is a retry); none for a cost without a kind or without the template.
  static GachaButtonPresenterBase* Create(engine::Transform* parent, const GachaButtonInfo& record,
                                          std::shared_ptr<const GachaInfoModel> gacha, bool isRetry);
  // The tutorial's retry draw: always a stone button, in the retry look, whatever the record's cost.
  static GachaButtonPresenterBase* CreateRetryGachaButton(engine::Transform* parent, const GachaButtonInfo& record,
                                                          std::shared_ptr<const GachaInfoModel> gacha);

  // Makes the model of the kind, binds it, wires the press and initialises the view.
  virtual void Initialize();
  virtual GachaButtonKind Kind() const = 0;
  GachaButtonModel* Model() const { return model_.get(); }
  // The press: the sound, the equipment check, then the kind's check and its confirmation or shortage path.
  void OnGachaButtonClicked();
  // The step the last press led to.
  std::optional<GachaDrawStep> LastStep() const { return lastStep_; }

  engine::Ref<GachaButtonViewBase> _view;

 protected:
  virtual std::unique_ptr<GachaButtonModel> CreateModel() const = 0;
  // The display every kind shares (badges, draw count, look); each kind then adds its cost line.
  virtual void OnGachaButtonInfoModelChanged(const GachaButtonInfoModel& button);
  void SetOptionViewSetting(const GachaButtonInfoModel& button);
  // The kind's check and its confirmation or shortage path.
  virtual void GachaProcess(const GachaButtonInfoModel& button);
  void GachaSummon(int32_t gachaId);

 private:
  void Bind();
  void SetEvent();
  void TutorialRetryGachaProcess(int32_t gachaId);

  std::unique_ptr<GachaButtonModel> model_;
  std::optional<GachaDrawStep> lastStep_;
  engine::rx::Disposable buttonSubscription_;
};

class StoneGachaButtonPresenter : public GachaButtonPresenterBase {
 public:
  static constexpr const char* PaidTextKey = "PaidText";
  static constexpr const char* ConsumeTextKey = "ConsumeText";
  static constexpr const char* RetryTextKey = "TutorialRetryGachaRetry";
  GachaButtonKind Kind() const override { return GachaButtonKind::Stone; }
  // The retry look: no draw count, the retry caption, the cost line hidden.
  void SetRetryGachaButtonView();

 protected:
  std::unique_ptr<GachaButtonModel> CreateModel() const override { return std::make_unique<StoneGachaButtonModel>(); }
  void OnGachaButtonInfoModelChanged(const GachaButtonInfoModel& button) override;
};

class TicketGachaButtonPresenter : public GachaButtonPresenterBase {
 public:
  GachaButtonKind Kind() const override { return GachaButtonKind::Ticket; }

 protected:
  std::unique_ptr<GachaButtonModel> CreateModel() const override { return std::make_unique<TicketGachaButtonModel>(); }
  void OnGachaButtonInfoModelChanged(const GachaButtonInfoModel& button) override;
};

class FriendGachaButtonPresenter : public GachaButtonPresenterBase {
 public:
  GachaButtonKind Kind() const override { return GachaButtonKind::Friend; }

 protected:
  std::unique_ptr<GachaButtonModel> CreateModel() const override { return std::make_unique<FriendGachaButtonModel>(); }
  void OnGachaButtonInfoModelChanged(const GachaButtonInfoModel& button) override;
};

class FreeGachaButtonPresenter : public GachaButtonPresenterBase {
 public:
  GachaButtonKind Kind() const override { return GachaButtonKind::Free; }

 protected:
  std::unique_ptr<GachaButtonModel> CreateModel() const override { return std::make_unique<FreeGachaButtonModel>(); }
};

class EventTicketGachaButtonPresenter : public GachaButtonPresenterBase {
 public:
  GachaButtonKind Kind() const override { return GachaButtonKind::EventTicket; }

 protected:
  std::unique_ptr<GachaButtonModel> CreateModel() const override { return std::make_unique<EventTicketGachaButtonModel>(); }
  void OnGachaButtonInfoModelChanged(const GachaButtonInfoModel& button) override;
};

// The five button templates and the badge template.
void RegisterGachaButtonTemplates();

}  // namespace Ludra
