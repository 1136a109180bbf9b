#pragma once
// Closeness changes announced. A level-up: its popup command opens the home area's level-up popup
// (through `FriendshipEntry`, so the areas stay apart) and waits until it has gone. Newly met
// characters: the friendship release popup (one cell naming the characters with a master row,
// each on its own line, its height growing per name) and its popup command, which ends at once for
// an empty list and otherwise waits until the popup has gone.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "client/portraits/portrait_character.h"
#include "client/net/messages/shared.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/scroll/ludra_variable_size_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

struct FriendshipReleaseCellData {
  std::vector<int32_t> CharacterIdList;
};

// The release popup's one cell: the names, each on its own line.
class FriendshipReleaseScrollViewCell : public ScrollView::LudraVariableSizeScrollViewCell<FriendshipReleaseCellData> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<FriendshipReleaseCellData>;

 public:
  FriendshipReleaseScrollViewCell() = default;
  FriendshipReleaseScrollViewCell(const FriendshipReleaseScrollViewCell& o) : Base(o), _namesText(o._namesText) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const FriendshipReleaseCellData& data) override;
  engine::Ref<engine::Text> _namesText;
};

// As high as its names need: 178 for none, 66 more for each name after the first.
class FriendshipReleaseScrollView
    : public ScrollView::LudraVariableSizeScrollView<FriendshipReleaseScrollViewCell, FriendshipReleaseCellData> {
  using Base = ScrollView::LudraVariableSizeScrollView<FriendshipReleaseScrollViewCell, FriendshipReleaseCellData>;

 public:
  using Base::Activate;
  FriendshipReleaseScrollView() = default;
  FriendshipReleaseScrollView(const FriendshipReleaseScrollView& o) : Base(o) {}
  float GetMinCellSize() override;
  float GetMaxCellSize() override;
  float GetPrototypeCellSize(FriendshipReleaseScrollViewCell*, int32_t, const FriendshipReleaseCellData& data) override;
};

class FriendshipReleasePopup : public LudraPopupBase {
 public:
  static constexpr const char* TitleKey = "FriendshipReleasePopupTitle";
  static constexpr const char* ButtonKey = "Decision";
  FriendshipReleasePopup() = default;
  FriendshipReleasePopup(const FriendshipReleasePopup& o)
      : LudraPopupBase(o), _titleText(o._titleText), _buttonText(o._buttonText), _button(o._button), _scrollView(o._scrollView) {}
  void RemapReferences(const engine::CloneMap& map) override;

  using LudraPopupBase::Initialize;
  // The names of the list's characters and the cell's height.
  void Initialize(const std::vector<int32_t>& characterIdList);
  float CellHeight() const { return cellHeight_; }
  std::function<void()> OnButtonClickedListener;

  engine::Ref<engine::Text> _titleText, _buttonText;
  engine::Ref<LudraButton> _button;
  engine::Ref<FriendshipReleaseScrollView> _scrollView;
  // The shown cell's names text (none before the list is filled).
  engine::Text* NamesText() const;

 protected:
  void OnAwake() override;

 private:
  float cellHeight_ = 0;
};

class FriendshipLevelUpPopupCommand : public PopupCommandBase {
 public:
  FriendshipLevelUpPopupCommand(int32_t beforeLevel, int32_t afterLevel, const ::Ludra::UpCharacterFriendlyInfo& info,
                                bool isAutoCloseMode, bool isOverridePopup)
      : BeforeLevel(beforeLevel), AfterLevel(afterLevel), UpCharacterFriendlyInfo(info), IsAutoCloseMode(isAutoCloseMode),
        IsOverridePopup(isOverridePopup) {}
  engine::Steps Execute(std::function<void()> openEvent) override;

  int32_t BeforeLevel = 0, AfterLevel = 0;
  ::Ludra::UpCharacterFriendlyInfo UpCharacterFriendlyInfo;
  bool IsAutoCloseMode = false;
  bool IsOverridePopup = false;
};

class FriendshipReleasePopupCommand : public PopupCommandBase {
 public:
  explicit FriendshipReleasePopupCommand(std::vector<int32_t> characterIdList) : CharacterIdList(std::move(characterIdList)) {}
  engine::Steps Execute(std::function<void()> openEvent) override;
  std::vector<int32_t> CharacterIdList;
};

// The closeness advice the home screen's character talk starts: its plate grows in (scale 0 to 1
// in 0.3 s, out-exponential); finishing fades the view out and hides the 2D character side by
// side (0.1 s each), then tells the listener, hides the tap area and goes away.
class FriendshipAdviceView : public engine::MonoBehaviour {
 public:
  static constexpr float ShowTime = 0.3f;
  static constexpr float HideTime = 0.1f;
  FriendshipAdviceView() = default;
  FriendshipAdviceView(const FriendshipAdviceView& o)
      : engine::MonoBehaviour(o), _tapArea(o._tapArea), _characterRoot(o._characterRoot), _plateRoot(o._plateRoot),
        _canvasGroup(o._canvasGroup) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();

  engine::Ref<LudraButton> _tapArea;
  engine::Ref<engine::Transform> _characterRoot, _plateRoot;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};

struct FriendshipAdviceModel {
  bool IsFinishing = false;  // a second finish does nothing
};

class FriendshipAdvicePresenter : public engine::MonoBehaviour {
 public:
  FriendshipAdvicePresenter() = default;
  FriendshipAdvicePresenter(const FriendshipAdvicePresenter& o)
      : engine::MonoBehaviour(o), _view(o._view), Character(o.Character) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Makes the model, sets the tap area to finish, and starts the view's show.
  void Initialize();
  void Finish();
  const FriendshipAdviceModel* Model() const { return model_ ? &*model_ : nullptr; }

  engine::Ref<FriendshipAdviceView> _view;
  engine::Ref<CharacterCubismPresenter> Character;  // the advising character, when shown
  std::function<void()> OnFinishListener;

  static FriendshipAdvicePresenter* Make(engine::Transform* parent);

 private:
  engine::Steps FinishEnumerator();
  std::optional<FriendshipAdviceModel> model_;
};

void RegisterFriendshipPopupTemplates();
// Lets the areas below the features make the two popup commands (the reward area's release
// step, the investigations' and the battle result's level-ups).
void InstallFriendshipPopupCommands();

}  // namespace Ludra
