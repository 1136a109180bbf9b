#pragma once
// The friendship performance after a home talk that raised a character's closeness: the talk's
// 2D character beside a gauge that fills by the points gained, one pass for each level the gain
// touched, then a tap to go on and, when the level rose, the level-up popup with what the new
// level brought. The popup is also what the character area's closeness results open (through
// `FriendshipEntry::LevelUpPopupHook`, which `InstallHome()` fills).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/features/home/my_page_const.h"
#include "client/features/home/rules/home_rules.h"
#include "client/screens/services/friendship_entry.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

class MyPageFriendshipPerformanceView : public engine::MonoBehaviour {
 public:
  static constexpr float GaugeTime = 0.5f;
  MyPageFriendshipPerformanceView() = default;
  MyPageFriendshipPerformanceView(const MyPageFriendshipPerformanceView& o)
      : engine::MonoBehaviour(o), _currentGauge(o._currentGauge), _addGauge(o._addGauge), _currentExpText(o._currentExpText),
        _maxExpText(o._maxExpText), _addPointText(o._addPointText), _tapArea(o._tapArea), _characterRoot(o._characterRoot),
        _canvasGroup(o._canvasGroup) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Runs the passes one after the other, then calls `OnFinishListener`. A final talk (the maximum
  // level, nothing gained in levels) runs to full without the gain layer and ends on the level's
  // points.
  void StartAnimation(std::vector<HomeRules::FriendshipGaugePass> passes, int32_t currentExp, bool finalTalk);
  void SetTapAreaActive(bool active);
  // The gauge's width now (the gain layer; the current layer in a final talk).
  float Width() const { return width_; }
  bool IsAnimating() const { return animating_; }

  engine::Ref<engine::Image> _currentGauge, _addGauge;
  engine::Ref<engine::Text> _currentExpText, _maxExpText, _addPointText;
  engine::Ref<LudraButton> _tapArea;
  engine::Ref<engine::Transform> _characterRoot;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  std::function<void()> OnFinishListener;

 private:
  engine::Steps AnimationEnumerator(std::vector<HomeRules::FriendshipGaugePass> passes, int32_t currentExp, bool finalTalk);
  void SetWidth(float width, bool withCurrentLayer);
  float width_ = 0;
  bool animating_ = false;
};

class MyPageFriendshipPerformancePresenter : public engine::MonoBehaviour {
 public:
  static constexpr const char* kAddPointPrefixKey = "MyPageFriendshipAddPointPrefix";
  static constexpr float kLevelUpCheckDelay = 0.5f;
  static constexpr float kDestroyDelay = 0.1f;
  MyPageFriendshipPerformancePresenter() = default;
  MyPageFriendshipPerformancePresenter(const MyPageFriendshipPerformancePresenter& o)
      : engine::MonoBehaviour(o), _view(o._view) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // A fresh state, the tap area hidden and set to go on.
  void Initialize();
  MyPageFriendshipPerformanceModel Model;
  // The list's entry of the character (the last one wins); none: logged.
  void SetUpCharacterFriendlyInfo(const std::vector<UpCharacterFriendlyInfo>& list, int32_t characterId);
  // The talk's 2D character moves under the view's character root at `position`.
  void SetCubismCharacter(engine::GameObject* character, const engine::Vector3& position);
  // The gauge from the player's character and the entry; the gained-points text.
  void SetParameter(int32_t characterId);
  void StartAnimation();
  // The other way to end: the view and the character fade out together in 0.1 s.
  engine::Steps FinishPerformanceEnumerator();

  const std::optional<UpCharacterFriendlyInfo>& Info() const { return info_; }
  int32_t CurrentExp() const { return currentExp_; }
  int32_t AfterExp() const { return afterExp_; }
  bool IsMaxLevel() const { return isMaxLevel_; }
  const std::vector<HomeRules::FriendshipGaugePass>& Passes() const { return passes_; }

  engine::Ref<MyPageFriendshipPerformanceView> _view;
  engine::Ref<engine::GameObject> Character;
  std::function<void()> OnFinishListener;

  // The performance's template (a full-screen canvas of its own) made under `parent`.
  static MyPageFriendshipPerformancePresenter* Make(engine::Transform* parent);

 private:
  void OnTapped();
  engine::Steps CheckLevelUpEnumerator();
  void EndPerformance();
  std::optional<UpCharacterFriendlyInfo> info_;
  std::vector<HomeRules::FriendshipGaugePass> passes_;
  int32_t characterId_ = -1, level_ = 0, currentExp_ = 0, afterExp_ = 0;
  bool isMaxLevel_ = false, ended_ = false, tapped_ = false;
};

// The level-up popup: the character's default unit icon, the level before and after, and the
// first of the rules' texts that applies.
class MyPageFriendshipLevelUpPopup : public LudraAutoClosePopupBase {
 public:
  static constexpr const char* kPath = "MyPageFriendshipLevelUpPopup";
  static constexpr const char* kTitleKey = "MyPageFriendshipPopupTitle";
  static constexpr const char* kOkKey = "ConfirmText";
  static constexpr int32_t kCharacterEpisodeItemType = 21;
  MyPageFriendshipLevelUpPopup() { SetIsAutoClose(false); }
  MyPageFriendshipLevelUpPopup(const MyPageFriendshipLevelUpPopup& o)
      : LudraAutoClosePopupBase(o), _titleText(o._titleText), _headerText(o._headerText), _text(o._text),
        _beforeLevelText(o._beforeLevelText), _afterLevelText(o._afterLevelText), _levelBlock(o._levelBlock),
        _unitIcon(o._unitIcon), _okButton(o._okButton), _okButtonText(o._okButtonText) {}
  void RemapReferences(const engine::CloneMap& map) override;
  using LudraAutoClosePopupBase::Open;

  void SetEvent();
  // Title, icon, header and text from `upCharacterFriendlyInfo` and the player's character.
  void SetInfo();
  void SetLevelText(int32_t before, int32_t after);
  // Closes by itself after its open; no OK button.
  void SetAutoCloseMode();

  // Opens the popup for the request; `closed` once it has gone (at once when none could be made).
  static void Open(const FriendshipLevelUpRequest& request, std::function<void()> closed);

  UpCharacterFriendlyInfo upCharacterFriendlyInfo;
  int32_t IconUnitId = -1;  // the character's default unit, shown as its icon
  std::function<void()> OnOkButtonClickedListener;

  engine::Ref<engine::Text> _titleText, _headerText, _text, _beforeLevelText, _afterLevelText;
  engine::Ref<engine::GameObject> _levelBlock;
  engine::Ref<engine::Image> _unitIcon;
  engine::Ref<LudraButton> _okButton;
  engine::Ref<engine::Text> _okButtonText;
};

void RegisterMyPageFriendshipTemplates();

}  // namespace Ludra
