#pragma once
// The co-op room filter: a recommended-level range the client applies to the rooms received,
// and the quest kinds and difficulties the filtered room list asks the server for. Kept in the
// local save (`MultiFilterSaveData`); the popup changes it only on its decision button.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "client/data/user/local_save_data.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/steps.h"
#include "engine/ui/text.h"

namespace Ludra {

class MultiRoomInfoModel;

class MultiFilterUtility {
 public:
  static constexpr int32_t DefaultRecommendLvMin = 1;
  static constexpr int32_t DefaultRecommendLvMax = 100;

  // Creates the filter popup once, initialised and with the decision action set, and opens it.
  static void OpenMultiFilterPopup(std::function<void()> onClickDecisionButton);
  // False exactly for the default range with every quest kind and difficulty wanted.
  static bool IsFilterActive();
  // True when `recommendLv` lies outside the saved range.
  static bool IsRecommendLvFilter(int32_t recommendLv);
  // True when a room of this recommended level is to be left out of the list.
  static bool CheckMultiRoomFilter(int32_t recommendLv);
  static bool CheckMultiRoomFilter(const MultiRoomInfoModel& model);
  // Back to the default range (the quest and difficulty flags stay), saved.
  static void ResetMultiFilterSaveData();
};

// The recommended-level range: four buttons stepping min and max by 5, repeating on a long press.
class MultiFilterRecommendLvView : public engine::MonoBehaviour {
 public:
  static constexpr int32_t AddCount = 5;
  static constexpr int32_t MinLv = 1;
  static constexpr int32_t MaxLv = 100;
  static constexpr float CountUpTime = 0.05f;

  void Initialize();
  void SaveLocalData();
  void CheckRecommendLv();
  void OnClickMinMinus();
  void OnClickMinPlus();
  void OnClickMaxMinus();
  void OnClickMaxPlus();
  // Starts repeating a button's click every `CountUpTime` (after a first wait of as long).
  void OnLongPress(LudraButton* button, void (MultiFilterRecommendLvView::*click)());
  void OnPushReleaseButton() { StopLongPress(); }
  bool IsRepeating() const { return _longPressCoroutine.has_value(); }

  int32_t RecommendLvMin() const { return _recommendLvMin; }
  int32_t RecommendLvMax() const { return _recommendLvMax; }

  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _recommendLvMinCountText, _recommendLvMaxCountText;
  engine::Ref<LudraButton> _recommendLvMinMinusButton, _recommendLvMinPlusButton, _recommendLvMaxMinusButton,
      _recommendLvMaxPlusButton;

 private:
  void StopLongPress();
  // A bound was reached: no more repeats, the button back to its size, one tap sound.
  void ReachedBound(LudraButton* button);
  static void SetButton(const engine::Ref<LudraButton>& button, bool interactable);
  void ShowMin();
  void ShowMax();

  int32_t _recommendLvMin = MinLv;
  int32_t _recommendLvMax = MaxLv;
  std::optional<engine::Coroutine> _longPressCoroutine;
  bool inRepeatStep_ = false, repeatStopped_ = false;
};

// An all-toggle and its others (quest kinds or difficulties): the all-toggle is on exactly when
// every other is.
class MultiFilterToggleView : public engine::MonoBehaviour {
 public:
  void OnAllToggleChanged();
  void OnOtherToggleChanged(LudraColorToggleButton* toggle);
  bool CheckAllOtherToggleIsOn() const;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  // Shows `flags` (the all-flag first, then the others in the order of `Others`) and wires the toggles.
  void InitializeToggles(const std::vector<bool>& flags);
  std::vector<bool> ToggleStates() const;
  virtual LudraColorToggleButton* AllToggle() const = 0;
  virtual std::vector<LudraColorToggleButton*> Others() const = 0;
};

class MultiFilterQuestView : public MultiFilterToggleView {
 public:
  void Initialize();
  void SaveLocalData();
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraColorToggleButton> _questAllToggle, _questDailyToggle, _questTimeToggle, _questMarathonToggle,
      _questGuerrillaToggle, _questReleaseToggle;

 protected:
  LudraColorToggleButton* AllToggle() const override { return _questAllToggle.get(); }
  std::vector<LudraColorToggleButton*> Others() const override;
};

class MultiFilterDifficultyView : public MultiFilterToggleView {
 public:
  void Initialize();
  void SaveLocalData();
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraColorToggleButton> _difficultyAllToggle, _difficultyBeginnerToggle, _difficultyIntermediateToggle,
      _difficultyAdvancedToggle, _difficultySuperToggle, _difficultyHellToggle, _difficultyImmortalToggle;

 protected:
  LudraColorToggleButton* AllToggle() const override { return _difficultyAllToggle.get(); }
  std::vector<LudraColorToggleButton*> Others() const override;
};

class MultiFilterPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "MultiFilterPopup";

  using LudraPopupBase::Initialize;
  void Initialize();
  // Saves the three views (level, quests, difficulties), calls the listener, closes.
  void OnClickDecisionButton();
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<MultiFilterRecommendLvView> _multiFilterRecommendLvView;
  engine::Ref<MultiFilterQuestView> _multiFilterQuestView;
  engine::Ref<MultiFilterDifficultyView> _multiFilterDifficultyView;
  engine::Ref<LudraButton> _decisionButton;
  std::function<void()> DecisionButtonClickListener;
};

// The popup's built-in template (the area's installer registers it).
void RegisterMultiFilterPopupTemplate();

}  // namespace Ludra
