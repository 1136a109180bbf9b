#pragma once
// The key release screen (`ExtraQuestReleaseScreen`, 61): the key stories of the current term
// with the player's key counts. A locked story is released for a while, once a day for free or
// with one key; a released one opens its episodes. A change of the server day while the screen
// is open makes it reload before a release.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/native/date_time.h"
#include "client/data/user/extra_story_models.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_screen_view.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/scroll/ludra_ceiling_fit_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/ui/text.h"

namespace Ludra {

enum class QuestUnlockKeyItemId : int32_t { Strengthen = 10001, Limitbreak = 10002, Special = 10003 };

struct ExtraQuestReleaseCellData : ScrollView::CeilingFitCellData {
  ExtraQuestReleaseCellData() = default;
  // A story the server sent nothing for gets an empty (locked) record.
  ExtraQuestReleaseCellData(std::shared_ptr<const MasterKeyStory> row, std::shared_ptr<Ludra::KeyStoryInfoModel> info);
  std::shared_ptr<Ludra::KeyStoryModel> MasterKeyStoryModel;
  std::shared_ptr<Ludra::KeyStoryInfoModel> KeyStoryInfoModel;
};

// The mark of one key kind.
class ExtraQuestReleaseKeyView : public engine::MonoBehaviour {
 public:
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::GameObject> _strengthenKeyIcon, _limitbreakKeyIcon, _specialKeyIcon;
  void SetKeyType(int32_t keyItemId);
};

class ExtraQuestReleaseKeyModel {
 public:
  // The current id on subscription, then each change.
  engine::rx::Observable<int32_t> KeyItemId() const { return keyItemId_.AsObservable(); }
  int32_t KeyItemIdValue() const { return keyItemId_.Value(); }
  void SetKeyItemId(int32_t id) { keyItemId_.SetValue(id); }

 private:
  engine::rx::ReactiveProperty<int32_t> keyItemId_{0};
};

class ExtraQuestReleaseKeyPresenter : public engine::MonoBehaviour {
 public:
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }
  engine::Ref<ExtraQuestReleaseKeyView> _view;
  std::shared_ptr<ExtraQuestReleaseKeyModel> Model;
  void Awake() override;
  void OnKeyTypeChanged(int32_t keyItemId);
};

class ExtraQuestReleaseScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<ExtraQuestReleaseCellData> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<ExtraQuestReleaseCellData>;

 public:
  static constexpr const char* kCellNamePrefix = "KeyStoryCell_";
  static constexpr const char* kRemainTimeKey = "ExtraQuestReleaseRemainTimeText";
  ExtraQuestReleaseScrollViewCell() = default;
  ExtraQuestReleaseScrollViewCell(const ExtraQuestReleaseScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;

  std::function<void(ExtraQuestReleaseScrollViewCell*)> OnCellButtonClickedListener;
  engine::Ref<engine::Text> _titleText, _consumeNumText, _remainTimeText;
  engine::Ref<engine::GameObject> _lockObject, _freeObject, _consumeObject, _remainTimeObject, _noneActiveObject;
  engine::Ref<ExtraQuestReleaseKeyPresenter> _keyPresenter;
  engine::Ref<LudraButton> _cellButton;

  void OnAwake() override;
  void SetupData(const ExtraQuestReleaseCellData& data) override;
  void SetLockActive(bool active);
  void SetFreeActive(bool active);
  int32_t KeyStoryId() const;
};

class ExtraQuestReleaseScrollView
    : public ScrollView::LudraCeilingFitScrollView<ExtraQuestReleaseScrollViewCell, ExtraQuestReleaseCellData> {
  using Base = ScrollView::LudraCeilingFitScrollView<ExtraQuestReleaseScrollViewCell, ExtraQuestReleaseCellData>;

 public:
  using CellType = ExtraQuestReleaseScrollViewCell;
  using Base::Activate;
  ExtraQuestReleaseScrollView() = default;
  ExtraQuestReleaseScrollView(const ExtraQuestReleaseScrollView& o) : Base(o) {}

  std::function<void(ExtraQuestReleaseScrollViewCell*)> OnCellButtonClickedListener;
  float ShowCellSize() const override;
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  // The shown cell of a key story; null when none shows it.
  ExtraQuestReleaseScrollViewCell* FindCell(int32_t keyStoryId) const;
  // Released stories first, then free ones, then the other locked ones, each by key story id;
  // the padding entry last.
  static std::vector<ExtraQuestReleaseCellData> ReleaseOrder(std::vector<ExtraQuestReleaseCellData> list);

 protected:
  std::vector<ExtraQuestReleaseCellData> SortData(std::vector<ExtraQuestReleaseCellData> copy) override;
};

// The release confirmation: the key to spend and how many are held.
class ExtraQuestReleaseConfirmPopup : public Popups::LudraSimplePopup {
 public:
  static constexpr const char* kConfirmTextKey = "ExtraQuestReleaseConfirmPopupText";
  ExtraQuestReleaseConfirmPopup() = default;
  ExtraQuestReleaseConfirmPopup(const ExtraQuestReleaseConfirmPopup& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _consumeNumText, _haveNumText;
  engine::Ref<ExtraQuestReleaseKeyPresenter> _consumeKeyPresenter, _haveKeyPresenter;

  void SetConfirmText(const std::string& itemName, const std::string& questName);
  void SetConsumeNum(int32_t n);
  void SetHaveNum(int32_t n);
  void SetKeyItemId(int32_t id);
  // Opens it in front; `okButtonClicked` runs once the popup is gone after its OK.
  static void OpenExtraQuestReleaseConfirmPopup(int32_t itemId, const std::string& itemName, const std::string& questName,
                                                int32_t consumeNum, int32_t haveNum, std::function<void()> okButtonClicked);
};

class ExtraQuestReleaseScreenModel : public ScreenModelBase {
 public:
  Zel::Common::DateTime StartDateTime;
  // The server's calendar day has changed since `StartDateTime`.
  bool CheckDateChange() const;
};

class ExtraQuestReleaseScreenView : public LudraScreenView {
 public:
  engine::Ref<ExtraQuestReleaseScrollView> ScrollView;
  engine::Ref<engine::Text> _strengthenKeyNum, _limitbreakKeyNum, _specialKeyNum;
};

class ExtraQuestReleaseScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr const char* kPopupTitleKey = "ExtraQuestReleasePopupTitle";
  static constexpr const char* kDateChangeKey = "ExtraQuestReleaseDateChangeText";
  static constexpr const char* kFinishedKey = "ExtraQuestReleaseFinishedText";
  static constexpr const char* kFreeKey = "ExtraQuestReleaseFreePopupText";
  static constexpr const char* kNoItemKey = "ExtraQuestReleaseItemNothingText";
  static constexpr int32_t kCodeDayPassed = 822;

  ScreenName GetScreenName() const override { return ScreenName::ExtraQuestReleaseScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<ExtraQuestReleaseScreenModel>(); }
  ExtraQuestReleaseScreenModel* ReleaseModel() const { return dynamic_cast<ExtraQuestReleaseScreenModel*>(Model()); }
  ExtraQuestReleaseScreenView* ReleaseView() const { return dynamic_cast<ExtraQuestReleaseScreenView*>(_view.get()); }
  std::function<void()> GetTutorialBtnClickedEvent() override;
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override;

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnMoveInEnumerator() override;
  void UpdateKeyNum();
  void OnCellButtonClicked(ExtraQuestReleaseScrollViewCell* cell);
  void OnCellButtonClicked(const ExtraQuestReleaseCellData& cell);
  void MoveToEpisode();
  engine::Steps ReleaseApiEnumerator(bool isUseKey, std::function<void(bool)> callback);
  void OnReleaseFreeOkButtonClicked();
  void OnReleaseConfirmOkButtonClicked();
  static void OpenPopupDateChangeAndReload();
  static void OpenReleasePeriodFinishPopupAndReload();

 private:
  void ReleaseAndMove(bool isUseKey);
};

void RegisterExtraQuestReleaseScreenTemplates();

}  // namespace Ludra
