#pragma once
// One investigation slot as the top screen shows it: a detail view holding one state view per
// slot state (waiting, out, back, locked), the countdown of a slot that is out, and the change
// animation that runs when a request changes the slot. The presenter decides; these only show.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/native/date_time.h"
#include "client/net/messages/nested.records.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/anim/animator.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

enum class InvestigationStateType : int32_t { Before = 0, Proceeding = 1, Complete = 2, Lock = 3 };

struct InvestigationConst {
  static constexpr int32_t MaxSelectCountTeam = 4;
  static constexpr int32_t TimeSavingSendTypeItem = 1;
  static constexpr int32_t TimeSavingSendTypeStone = 2;
  static constexpr float PlaySeWaitTimeSavingTimeEffect = 0.5f;
  static constexpr float PlaySeWaitTimeStartEffect = 0.4f;
  static constexpr float PlaySeWaitTimeResultEffect = 0.4f;
  static constexpr const char* TimeFormatKey = "InvestigationTimeFormat";
};

// The state a slot shows: its `Status` while it is open, else locked.
InvestigationStateType InvestigationShownState(const InvestigationInfo& info);

class InvestigationDetailView;
using InvestigationSlotAction = std::function<void(const InvestigationInfo&, InvestigationDetailView*)>;

// What the list hands one slot: its state, record and actions (none where the state has none).
struct InvestigationListScrollViewCellData {
  InvestigationSlotAction PositiveEvent, NegativeEvent, SingleUpdateEvent;
  InvestigationStateType StateType = InvestigationStateType::Lock;
  InvestigationInfo Info;

  // The first unit of the slot's party (its unit list with repeats removed); 0 for none.
  int32_t PartyFristUnitId() const { return PartyFristUnitId(Info); }
  static int32_t PartyFristUnitId(const InvestigationInfo& info);
};

// A countdown to a whole second of the server clock, stepped on the fixed-update stream.
class InvestigationCountdown {
 public:
  struct Step {
    std::string text;    // "InvestigationTimeFormat" with hours, minutes, seconds
    int32_t remain = 0;  // whole seconds left (never below 0)
    bool ended = false;  // this step found the clock past the target
  };
  // Target: the server clock now plus `seconds`, fractions of a second dropped.
  void Start(int32_t seconds);
  void Stop() { running_ = false; }
  bool IsRunning() const { return running_; }
  // One step; none while stopped. The step that ends it writes zeros and stops it.
  std::optional<Step> Advance();
  static std::string FormatSeconds(int64_t seconds);

 private:
  Zel::Common::DateTime target_;
  bool running_ = false;
};

class InvestigationDetailRewardViewRow : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> _labelText, _valueText;
  void SetLabel(const std::string& text);
  void SetValue(const std::string& text);
  void Show() { engine::SetObjectActive(this, true); }
  void Hide() { engine::SetObjectActive(this, false); }
  void RemapReferences(const engine::CloneMap& map) override;
};

class InvestigationConditionsBadge : public engine::MonoBehaviour {
 public:
  static constexpr const char* LevelFormatKey = "InvestigationConditionLevelFormat";  // ours
  engine::Ref<engine::GameObject> _elementRoot, _levelRoot;
  engine::Ref<engine::Text> _levelText;
  std::string ElementSpriteName;
  void SetConditionType(int32_t type);
  void SetConditionLevel(int32_t level);
  void RemapReferences(const engine::CloneMap& map) override;
};

class InvestigationDetailViewStateBase : public engine::MonoBehaviour {
 public:
  static constexpr float ChangeEffectSoundDelay = 0.5f;
  // The change effect of the slot template: one state, played once, long enough for its sound.
  static constexpr const char* ChangeEffectStateName = "InvestigationChangeEffect";
  static constexpr float ChangeEffectSeconds = 1.0f;
  float _changeFadeDuration = 0.1f;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<LudraButton> _positiveButton, _negativeButton;
  engine::Ref<engine::GameObject> _effectObject;
  engine::Ref<engine::Animator> _effectAnimator;
  std::string _endAnimationStateName;
  InvestigationSlotAction SingleUpdateEvent;
  int32_t RemainTotalSecondsUpdateTime = 0;

  virtual InvestigationStateType GetStateType() const = 0;
  // Fills the view from the owner's record; returns the view itself.
  virtual InvestigationDetailViewStateBase* CreateView(InvestigationDetailView* owner);
  // The button's listeners become one running `action` with the slot's record and detail view.
  void AddPositiveButtonEvent(InvestigationSlotAction action);
  void AddNegativeButtonEvent(InvestigationSlotAction action);
  void Show() { engine::SetObjectActive(this, true); }
  void Hide() { engine::SetObjectActive(this, false); }
  // The change after a request: `before` runs while the slot is hidden, `change` redraws it; with
  // the effect the effect animation and a fade run between them, on `owner`. The `Common` modal
  // layer is up meanwhile.
  void UpdateViewState(std::function<void()> before, std::function<void()> change, engine::MonoBehaviour* owner, bool effect);
  InvestigationDetailView* Owner() const { return owner_.get(); }
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  engine::Ref<InvestigationDetailView> owner_;

 private:
  void AddButtonEvent(LudraButton* button, InvestigationSlotAction action);
  engine::Steps ChangeEffectEnumerator(std::function<void()> before, std::function<void()> change);
  engine::Steps FadeEnumerator(float to);
};

// The images, stars and character icons the waiting, out and back views share.
class InvestigationDetailViewStateWithImages : public InvestigationDetailViewStateBase {
 public:
  engine::Ref<engine::Text> _timeText;
  engine::Ref<RealityStarIconView> _starIconView;
  std::vector<engine::Ref<CharacterIcon>> _characterIcons;
  std::string BackgroundImagePath, LogoImagePath;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void SetImages(const InvestigationInfo& info);
  // Icon i for each non-zero unit id i the player owns: its image, level and rarity.
  void SetCharacterIcons(const InvestigationInfo& info);
};

class InvestigationDetailViewStateBefore : public InvestigationDetailViewStateWithImages {
 public:
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<InvestigationDetailRewardViewRow> _goldRow, _itemRow, _expRow, _closenessRow;
  engine::Ref<InvestigationConditionsBadge> _conditionsBadge;
  InvestigationStateType GetStateType() const override { return InvestigationStateType::Before; }
  InvestigationDetailViewStateBase* CreateView(InvestigationDetailView* owner) override;
  void RemapReferences(const engine::CloneMap& map) override;
};

class InvestigationDetailViewStateProceeding : public InvestigationDetailViewStateWithImages {
 public:
  InvestigationStateType GetStateType() const override { return InvestigationStateType::Proceeding; }
  InvestigationDetailViewStateBase* CreateView(InvestigationDetailView* owner) override;
  const InvestigationCountdown& Countdown() const { return countdown_; }
  // One step of the countdown on the view's fixed-rate updates: the time text, the seconds left,
  // and at the end the slot's single update.
  void ViewUpdateEvent();

 protected:
  void FixedUpdate() override { ViewUpdateEvent(); }
  void OnDestroy() override { countdown_.Stop(); }

 private:
  InvestigationCountdown countdown_;
};

class InvestigationDetailViewStateComplete : public InvestigationDetailViewStateWithImages {
 public:
  InvestigationStateType GetStateType() const override { return InvestigationStateType::Complete; }
  InvestigationDetailViewStateBase* CreateView(InvestigationDetailView* owner) override;
};

class InvestigationDetailViewStateUnlock : public InvestigationDetailViewStateBase {
 public:
  static constexpr const char* DescriptionKey = "InvestigationUnlockDescription";
  engine::Ref<engine::Text> _detailText;
  InvestigationStateType GetStateType() const override { return InvestigationStateType::Lock; }
  InvestigationDetailViewStateBase* CreateView(InvestigationDetailView* owner) override;
  void RemapReferences(const engine::CloneMap& map) override;
};

class InvestigationDetailView : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<InvestigationDetailViewStateBase>> _stateViews;
  InvestigationInfo InfoData;

  // Hides every state view, takes the cell's record and makes current the view of its state.
  InvestigationDetailViewStateBase* GetShowDetailView(const InvestigationListScrollViewCellData& data);
  void AllHideDetailView();
  InvestigationDetailViewStateBase* CurrentView() const { return current_.get(); }
  int32_t RemainTotalSecondsUpdateTime() const;
  void UpdateViewState(std::function<void()> before, std::function<void()> change, engine::MonoBehaviour* owner, bool effect);
  // The list cell's set-up: the state view chosen, built, shown and given the cell's actions.
  void SetupData(const InvestigationListScrollViewCellData& data);
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Ref<InvestigationDetailViewStateBase> current_;
};

// The slot's layout under `parent` ("InvestigationSlot<no>"): the four state views, each with its
// buttons ("PositiveButton", "NegativeButton") where the state has them.
InvestigationDetailView* BuildInvestigationDetailView(engine::Transform* parent, int32_t no);
// An animator that plays `state` once, `seconds` long (the effects of the slot and the start).
std::shared_ptr<engine::AnimatorController> InvestigationEffectController(const std::string& state, float seconds);
// A lone back-state panel ("Complete") under `parent`, for views that show one slot's result.
InvestigationDetailViewStateComplete* BuildInvestigationCompletePanel(engine::Transform* parent);

}  // namespace Ludra
