#pragma once
// The reward board floating over the marathon story and episode selections: the player's points
// (or medals), the points still missing to the next point reward with that reward's icon, or the
// complete mark once every reward is reached; for a travel event a button opening the travel
// reward list. The board is carried from one selection screen to the other (the leaving screen
// marks it alive, so its fade-out keeps it) and removed when the player leaves them both.
//
// The presenter lives for the run on its own object (reached through `Instance()`); the view is
// built on demand under it and starts transparent.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/features/event/event_schedule.h"
#include "client/features/event/marathon/limited_event_models.h"
#include "engine/transform.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/hook.h"

namespace Ludra {

class IconBase;
class ItemIconLoaderScriptableObject;

// Localisation keys of the board's point texts and labels (the project's own).
struct MarathonRewardBoradTextKeys {
  static constexpr const char* TotalPoint = "MarathonRewardBoardTotalPoint";  // {0}: the separated total
  static constexpr const char* TotalCount = "MarathonRewardBoardTotalCount";  // {0}: the separated total
  static constexpr const char* NextPoint = "MarathonRewardBoardNextPoint";    // {0}: the separated rest
  static constexpr const char* PointLabel = "MarathonRewardBoardPointLabel";
  static constexpr const char* MedalLabel = "MarathonRewardBoardMedalLabel";
};

class MarathonRewardBoradView : public engine::MonoBehaviour {
 public:
  enum class RewardBoardType : int32_t { Point = 0, Travel = 1 };
  static constexpr float FadeDuration = 0.5f;

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Text> _totalPointText, _nextRewardPointText, _totalCountText, _totalCountLabel;
  engine::Ref<engine::GameObject> _completeRewardView, _rewardIconRoot, _pointRewardBoard, _noPointRewardBoard;
  // The common item icons the next reward is shown with, and the icon made for it.
  std::shared_ptr<const ItemIconLoaderScriptableObject> _itemIconFactory;
  engine::Ref<IconBase> _rewardIcon;
  engine::Ref<LudraButton> _travelRewardListButton;
  engine::Ref<engine::GameObject> _travelCompleteImage, pointRewardRoot, travelRewardRoot;
  std::function<void()> OnTravelRewarListButtonClickedListener;

  void Initlize(std::function<void()> onListButton);
  void SetRewardBoardType(RewardBoardType type);
  // The point part: texts by medal or point event, the first reward icon kept, or the complete
  // view once every reward is reached (`reward` empty).
  void SetPointReward(int32_t totalPoint, int32_t nextRewardPoint, const std::shared_ptr<RewardInfoModel>& reward,
                      const LimitedEventProgressModel& progress);
  void SetTravelReward(bool isComplete);
  void SetPointRewardRootActive(bool active);
  void SetTravelRewardRootActive(bool active);
  void SetCanvasGroupAlpha(float alpha);
  float CanvasGroupAlpha() const { return _canvasGroup ? _canvasGroup->alpha() : 0; }
  engine::Steps FadeInScreenEnumerator();
  engine::Steps FadeOutScreenEnumerator();
  // Builds the view's tree under `parent`.
  static MarathonRewardBoradView* Build(engine::Transform* parent);
};

class MarathonRewardBoradPresenter : public engine::MonoBehaviour {
 public:
  // The run's board presenter (made on first use).
  static MarathonRewardBoradPresenter& Instance();

  // Does nothing while a view exists; else a new model and view.
  void CreateRewardBorad();
  void SetPointReward(int32_t totalPoint, int32_t nextRewardPoint, const std::shared_ptr<RewardInfoModel>& reward,
                      const LimitedEventProgressModel& progress);
  void SetTravelReward(int32_t eventId);
  void SetCanvasGroupAlpha(float alpha);
  engine::Steps FadeInScreenEnumerator();
  // Alive: only clears the mark (the board goes on to the next selection screen); else fades the
  // view out and destroys it.
  engine::Steps FadeOutScreenEnumerator();
  void Destroy();
  bool IsAlive = false;

  MarathonRewardBoradView* View() const { return view_.get(); }
  const MarathonRewardBoradModel& Model() const { return model_; }
  // The travel reward list button: the list popup of the board's event. Unset: logged.
  static engine::Hook<void(int32_t eventId)>& TravelRewardListOpener();

 private:
  void OnTravelRewardListButtonClicked();
  engine::Ref<engine::GameObject> root_;
  engine::Ref<MarathonRewardBoradView> view_;
  MarathonRewardBoradModel model_;
};

}  // namespace Ludra
