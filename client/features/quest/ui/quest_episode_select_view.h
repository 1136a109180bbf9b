#pragma once
// The episode select's view: the quest header (difficulty buttons with the chapter's achievement
// ratios and campaign marks, the view change button, the story title and count) that the quest
// lists share, and the list of episode cells, each made of the shared cell parts (the quest part
// in its boss-notice form or the mission part, and the common part below them).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/data/user/episode_info_models.h"
#include "client/features/quest/ui/episode_scroll_cell_views.h"
#include "client/features/quest/ui/grab_radial_blur_controller.h"
#include "client/features/quest/quest_select_const.h"
#include "client/screens/ludra_screen_view.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/scroll/ludra_ceiling_fit_scroll_view.h"
#include "engine/steps.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/anim/animation_curve.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

class QuestHeaderButtonView : public Zel::Common::MonoBase {
 public:
  enum class StoryEnum : int32_t { Normal = 0, Last = 1, Ex = 2 };
  // Texts of our own.
  static constexpr const char* kAchievementRatioKey = "QuestHeader_AchievementRatio";
  static constexpr const char* kStoryCountKey = "QuestHeader_StoryCount";
  static constexpr const char* kLastStoryCountKey = "QuestHeader_LastStoryCount";
  static constexpr const char* kStoryNormalCountKey = "QuestHeader_StoryNormalCount";
  static constexpr const char* kStoryLastKey = "QuestHeader_StoryLast";
  static constexpr const char* kStoryExKey = "QuestHeader_StoryEx";
  static constexpr const char* kDifficultyErrorLog = "QuestHeaderButtonView: unknown difficulty ";

  QuestHeaderButtonView() = default;
  QuestHeaderButtonView(const QuestHeaderButtonView& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> NormalDifficultyButton, HardDifficultyButton;
  engine::Ref<engine::Text> _normalDifficultyAchievementText;
  engine::Ref<engine::GameObject> _normalCampaignImage;
  engine::Ref<engine::Text> _hardDifficultyText, _hardDifficultyAchievementText;
  engine::Ref<engine::GameObject> _hardCampaignImage;
  // The hard texts' outline materials (font material names).
  std::string _blackThinOutLineMaterial = "OutlineBlackThin", _hardOutLineMaterial = "OutlineHard";
  engine::Ref<LudraButton> ViewChangeButton;
  engine::Ref<engine::GameObject> _storyTitleRoot;
  engine::Ref<engine::Text> _storyCountText, _storyTitle;

  void SetDifficulty(QuestDifficulty difficulty);
  void SelectNormalDifficultyButton();
  void DeselectNormalDifficultyButton();
  void SelectHardDifficultyButton();
  void DeselectHardDifficultyButton();
  // The chosen difficulty cannot be pressed and shows `spriteName`; the other is pressable with
  // the sort-menu-off sprite.
  static void SelectDifficultyButton(LudraButton* button, const std::string& spriteName);
  static void DeselectDifficultyButton(LudraButton* button);
  static void ChangeButtonSprite(LudraButton* button, const std::string& spriteName);
  // value x 100 / total in floating point, rounded down; 0 for a total of 0.
  static int32_t CalcRatio(int32_t value, int32_t total);
  static void SetAchievementRatio(engine::Text* text, int32_t ratio);
  void SetNormalDifficultyAchievementRatio(int32_t value, int32_t total);
  void SetNormalDifficultyAchievementRatio(int32_t ratio);
  void SetHardDifficultyAchievementRatio(int32_t value, int32_t total);
  void SetHardDifficultyAchievementRatio(int32_t ratio);
  void SetNormalCampaignImageActive(bool active);
  void SetHardCampaignImageActive(bool active);
  void SetNormalDifficultyButtonActive(bool active);
  void SetHardDifficultyButtonActive(bool active);
  void SetViewChangeButtonActive(bool active);
  void SetStoryTitleActive(bool active);
  void SetStoryCountText(int32_t storyCount, bool isLastStory);
  void SetStoryCountText(int32_t storyCount, StoryEnum kind);
  void SetStoryTitle(const std::string& text);
};

// The header over difficulty buttons and texts a list screen's tree already made: the hard
// button's text, the campaign marks (hidden) and the story title root under `root`.
QuestHeaderButtonView* BuildQuestHeaderButtonView(engine::Transform* root, LudraButton* normalButton, LudraButton* hardButton,
                                                  engine::Text* normalAchievement, engine::Text* hardAchievement,
                                                  LudraButton* viewChangeButton);

struct QuestEpisodeSelectScrollViewCellData : ScrollView::CeilingFitCellData {
  enum class ViewType : int32_t { Episode = 0, Mission = 1 };
  QuestEpisodeSelectScrollViewCellData() = default;
  explicit QuestEpisodeSelectScrollViewCellData(std::shared_ptr<Ludra::MainEpisodeInfoModel> model)
      : MainEpisodeInfoModel(std::move(model)) {}
  std::shared_ptr<Ludra::MainEpisodeInfoModel> MainEpisodeInfoModel;
  ViewType Type = ViewType::Episode;
};

class QuestEpisodeSelectScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<QuestEpisodeSelectScrollViewCellData> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<QuestEpisodeSelectScrollViewCellData>;

 public:
  static constexpr const char* kCellNamePrefix = "EpisodeCell_";
  QuestEpisodeSelectScrollViewCell() = default;
  QuestEpisodeSelectScrollViewCell(const QuestEpisodeSelectScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _cellButton;
  engine::Ref<engine::Transform> _questViewRoot;
  engine::Ref<EpisodeScrollViewCellNotifyBossQuestView> NotifyBossQuestView;
  engine::Ref<EpisodeScrollViewCellMissionView> MissionView;
  engine::Ref<EpisodeScrollViewCellCommonView> CommonView;
  float _bossQuestTitleSize = 28;
  std::function<void(QuestEpisodeSelectScrollViewCell*)> OnButtonClickedListener;

  void OnAwake() override;
  // Makes the parts still missing and initialises them.
  void PreCreateCell() override;
  // The cell object is named after its episode ("EpisodeCell_<id>") so that scripts can tap it.
  void SetupData(const QuestEpisodeSelectScrollViewCellData& data) override;
  void UpdateEpisodeView();
  void UpdateMisiionView();
  void UpdateCommonView();
  void OnButtonClicked();
};

class QuestEpisodeSelectScrollView
    : public ScrollView::LudraCeilingFitScrollView<QuestEpisodeSelectScrollViewCell, QuestEpisodeSelectScrollViewCellData> {
  using Base = ScrollView::LudraCeilingFitScrollView<QuestEpisodeSelectScrollViewCell, QuestEpisodeSelectScrollViewCellData>;

 public:
  using CellType = QuestEpisodeSelectScrollViewCell;
  static constexpr float kShowCellSize = QuestSelectConst::QuestEpisodeScrollViewCellHeight;
  QuestEpisodeSelectScrollView() = default;
  QuestEpisodeSelectScrollView(const QuestEpisodeSelectScrollView& o) : Base(o) {}

  std::function<void(QuestEpisodeSelectScrollViewCell*)> OnCellButtonClickedListener;

  float ShowCellSize() const override { return kShowCellSize; }
  bool IsPreCreateCellList() const override { return true; }
  void Awake() override;
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  void Activate(DataList list, engine::Vector2 targetPosition, bool isEndFit) override;
  using Base::Activate;
  // The cells in use again with their current data (after a view type change), at the same
  // scroll position when `isStayScrollPos`.
  void ActivateUseInCurrentDataList(bool isStayScrollPos);
  // Every cell of the list shows `type` (the list and its scroll position stay).
  void ChangeCellViewType(QuestEpisodeSelectScrollViewCellData::ViewType type);
  void SetEvent();
  void OnCellButtonClicked(QuestEpisodeSelectScrollViewCell* cell);
  // The shown cell of an episode; null when none shows it.
  QuestEpisodeSelectScrollViewCell* FindCell(int32_t episodeId) const;
};

// The blur's fall-off after the move from the story select, and the story background's scale.
struct QuestEpisodeSelectAnimationData {
  float BlurDist = 0.01f, BlurStrength = 0.7f;
  int32_t BlurIterations = 1;
  float BlurPosX = 0.5f, BlurPosY = 0.5f;
  engine::Color BlurColor = engine::Color::white();
  float BlurColorStrength = 0.02f;
  float BlurDistAnimTime = 0.5f, BlurStrengthAnimTime = 0.5f, BlurColorStrengthAnimTime = 0.5f;
  engine::AnimationCurve BlurDistAnimCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve BlurStrengthAnimCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve BlurColorStrengthAnimCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Vector2 BackgroundContractScale{1, 1}, BackgroundExpandScale{1.1f, 1.1f};
  float BackgroundScaleAnimTime = 0.5f;
  engine::AnimationCurve BackgroundScaleAnimCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
};

class QuestEpisodeSelectScreenView : public LudraScreenView {
 public:
  static constexpr const char* kStoryCountKey = "Quest_OmissionStoryCount";
  static constexpr const char* kChapterCountKey = "Quest_ChapterCount";

  // The shared list-screen tree names these (the header's parts).
  engine::Ref<LudraButton> _normalDifficultyButton, _hardDifficultyButton, _viewChangeButton;
  engine::Ref<engine::Text> _normalAchievementText, _hardAchievementText, _storyTitleText;
  engine::Ref<engine::Transform> _cellRoot;

  engine::Ref<QuestEpisodeSelectScrollView> ScrollView;
  engine::Ref<engine::Text> _chapterCountText, _storyCountText;
  engine::Ref<QuestHeaderButtonView> HeaderButtonView;
  engine::Ref<GrabRadialBlurController> _radialBlur;
  QuestEpisodeSelectAnimationData _animationData;
  // The whole UI, faded in by the view itself.
  engine::Ref<engine::CanvasGroup> _uiRootCanvasGroup;
  // The view's 3D camera object (shown and hidden with the screen's objects).
  engine::Ref<engine::GameObject> _camera;
  static constexpr float kFadeTime = 0.16f;

  // The UI hidden until the in step; the blur at its handed-over values after the story select.
  void Initialize();
  // The UI fades in (or out) in 0.16 s.
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();

  // Chapter number (kanji numerals), story number and story title of a main story.
  void SetStroyInfo(int32_t storyId);
  // The screen is entered from the story select, which hands over its radial blur.
  bool IsBlur() const;
  // The blur starts at the values the story select's blur ended on.
  void InitializeBlur();
  // The story background at its contracted scale when the blur clears, else at its expanded one.
  void InitializeBackgroundScale(const std::string& backgroundPath);
  // The blur falls off while the background grows to its expanded scale; then the blur stops.
  engine::Steps HideBlurEnumerator(std::string backgroundPath);
  // The reverse: the blur rises to its handed-over values while the background shrinks back.
  engine::Steps ShowBlurEnumerator(std::string backgroundPath);
  void SetIsBlurRun(bool run);
  // Shows or hides the 3D camera object.
  void SetVisible(bool visible);

 private:
  engine::Steps BlurTweenEnumerator(std::string backgroundPath, float dist, float strength, float colorStrength,
                                    engine::Vector2 scale);
};

}  // namespace Ludra
