#pragma once
// The story select's view: the quest header the quest lists share, the chapter number and title,
// and the list of story cells. A cell shows either its story part (title, English title, number,
// status label, the row of episode clear signs, campaign mark, pictures by difficulty) or, for an
// announcement, its coming-soon part (title, description).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/characters3d/postprocess/radial_blur.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/story_models.h"
#include "client/features/quest/ui/quest_episode_select_view.h"
#include "client/features/quest/ui/quest_mirror_view.h"
#include "client/features/quest/quest_select_const.h"
#include "client/resources/manager/font_asset_container.h"
#include "client/screens/ludra_screen_view.h"
#include "client/ui/framework/image/image_groups.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/scroll/ludra_ceiling_fit_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/anim/animation_curve.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

// The fade of the story select's UI and the radial blur that carries the move to the episode
// select (the episode select's blur starts at the values this one ends on).
struct QuestStorySelectAnimationData {
  float HideUIDelayTime = 0.16f, ShowBlurDelayTime = 0.24f;
  float BlurDist = 0.01f, BlurStrength = 0.7f;
  int32_t BlurIterations = 1, BlurRenderTextureSamplingRate = 4;
  float BlurPosX = 0.5f, BlurPosY = 0.5f;
  engine::Color BlurColor = engine::Color::white();
  float BlurColorStrength = 0.02f;
  float BlurDistAnimTime = 0.5f, BlurStrengthAnimTime = 0.5f, BlurColorStrengthAnimTime = 0.5f;
  engine::AnimationCurve BlurDistAnimCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve BlurStrengthAnimCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve BlurColorStrengthAnimCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
};

struct QuestStorySelectScrollViewCellData : ScrollView::CeilingFitCellData {
  enum class CellType : int32_t { ComingSoonCell = 0, StoryCell = 1 };
  QuestStorySelectScrollViewCellData() = default;
  // A story cell of `difficulty`, placed at the story's location and situation.
  QuestStorySelectScrollViewCellData(std::shared_ptr<Ludra::MainStoryModel> story, QuestDifficulty difficulty);
  // An announcement: no story, difficulty 0.
  QuestStorySelectScrollViewCellData(Ludra::MasterMainComingSoonModel comingSoon, int32_t location, int32_t situation);
  CellType Type = CellType::StoryCell;
  std::shared_ptr<Ludra::MainStoryModel> MainStoryModel;
  std::optional<Ludra::MasterMainComingSoonModel> MasterMainComingSoonModel;
  int32_t locationId = 0, situationId = 0;
  int32_t Difficulty = 0;
  bool IsCampaign() const {
    return MainStoryModel && MainStoryModel->HasCampaignEpisode(static_cast<QuestDifficulty>(Difficulty));
  }
};

class QuestStorySelectScrollViewCellStoryView : public Zel::Common::MonoBase {
 public:
  static constexpr const char* kStoryNoKey = "Quest_OmissionStoryCount";
  QuestStorySelectScrollViewCellStoryView() = default;
  QuestStorySelectScrollViewCellStoryView(const QuestStorySelectScrollViewCellStoryView& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _titleText, _englishTitleText, _stroyNoText;
  // The titles' outline materials (font material names).
  std::string _normalOutLineMaterial = "OutlineBlackThin", _hardOutLineMaterial = "OutlineHard";
  engine::Ref<LudraImageCustom> _lineImage, _backgroundImage;
  engine::Ref<engine::Text> _storyProgressText;
  engine::Ref<LudraImageCustom> _storyNoTextBg;
  engine::Ref<engine::GameObject> _campaignIcon;
  engine::Ref<Ludra::LineUpImageGroupView> _lineUpImageGroupView;
  // The title font's assets (the font and its material presets); loaded at initialisation when
  // the part was made without them.
  engine::Ref<Zel::ResourceControl::Zel_FontAssetContainer> FontAssetContainer;

  // The clear-sign row back to its source image alone; the title font's container asked for.
  void Initialize();
  void SetTitleText(const std::string& text);
  void SetEnglishTitleText(const std::string& text);
  void SetStoryNoText(int32_t storyNo);
  // The label shows for every status but None, with the status's text and material.
  void SetStoryStatus(QuestStatus status);
  // Hard takes the hard outline and pictures; any other value counts as normal.
  void SetDifficulty(QuestDifficulty difficulty);
  void SetCampaignIconActive(bool active);
  Ludra::LineUpImageGroupView* LineUpImageGroupView() const { return _lineUpImageGroupView.get(); }
};

class QuestStorySelectScrollViewCellComingSoonView : public Zel::Common::MonoBase {
 public:
  QuestStorySelectScrollViewCellComingSoonView() = default;
  QuestStorySelectScrollViewCellComingSoonView(const QuestStorySelectScrollViewCellComingSoonView& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _titleText, _descriptionText;
  engine::Ref<LudraImageCustom> _background;
  std::string _normalOutLineMaterial = "OutlineBlackThin", _hardOutLineMaterial = "OutlineHard";

  // The coming-soon picture asked for (`GetQuestComingSoonBackgroundPath`) for the background.
  void Initialize();
  void SetTitleText(const std::string& text);
  void SetDescriptionText(const std::string& text);
  // Only the title's outline follows the difficulty.
  void SetDifficulty(QuestDifficulty difficulty);
};

class QuestStorySelectScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<QuestStorySelectScrollViewCellData> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<QuestStorySelectScrollViewCellData>;

 public:
  using CellType = QuestStorySelectScrollViewCellData::CellType;
  static constexpr const char* kCellNamePrefix = "StoryCell_";
  static constexpr const char* kComingSoonCellNamePrefix = "ComingSoonCell_";
  QuestStorySelectScrollViewCell() = default;
  QuestStorySelectScrollViewCell(const QuestStorySelectScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _button;
  engine::Ref<QuestStorySelectScrollViewCellStoryView> _storyView;
  engine::Ref<QuestStorySelectScrollViewCellComingSoonView> _comingSoonView;
  std::function<void(QuestStorySelectScrollViewCell*)> OnButtonClickedListener;

  void OnAwake() override;
  // The cell object is named after its story ("StoryCell_<id>") or announcement so that scripts
  // can tap it.
  void SetupData(const QuestStorySelectScrollViewCellData& data) override;
  void UpdateStoryView();
  void UpdateComingSoonView();
  void OnButtonClicked();
};

class QuestStorySelectScrollView
    : public ScrollView::LudraCeilingFitScrollView<QuestStorySelectScrollViewCell, QuestStorySelectScrollViewCellData> {
  using Base = ScrollView::LudraCeilingFitScrollView<QuestStorySelectScrollViewCell, QuestStorySelectScrollViewCellData>;

 public:
  using CellType = QuestStorySelectScrollViewCell;
  static constexpr float kShowCellSize = QuestSelectConst::QuestStoryScrollViewCellHeight;
  QuestStorySelectScrollView() = default;
  QuestStorySelectScrollView(const QuestStorySelectScrollView& o) : Base(o) {}

  std::function<void(QuestStorySelectScrollViewCell*)> OnCellButtonClickedListener;

  float ShowCellSize() const override { return kShowCellSize; }
  void Awake() override;
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  void Activate(DataList list, engine::Vector2 targetPosition, bool isEndFit) override;
  using Base::Activate;
  void SetEvent();
  void OnButtonClicked(QuestStorySelectScrollViewCell* cell);
  // The shown cell of a story; null when none shows it.
  QuestStorySelectScrollViewCell* FindCell(int32_t storyId) const;
};

class QuestStorySelectScreenView : public LudraScreenView {
 public:
  static constexpr const char* kChapterCountKey = "Quest_ChapterCount";

  // The shared list-screen tree names these (the header's parts).
  engine::Ref<LudraButton> _normalDifficultyButton, _hardDifficultyButton, ChapterSelectButton;
  engine::Ref<engine::Text> _normalAchievementText, _hardAchievementText, _chapterTitleText;
  engine::Ref<engine::Transform> _cellRoot;

  engine::Ref<QuestStorySelectScrollView> ScrollView;
  engine::Ref<QuestHeaderButtonView> HeaderButtonView;
  engine::Ref<engine::Text> _chapterCountText;
  // The mirror behind the list and the 3D camera that flies in and out with it.
  engine::Ref<QuestMirrorView> _questMirrorView;
  engine::Ref<engine::Camera> _camera3d;
  static constexpr float MoveInPerformanceDelayTime = 0.1f;
  static constexpr float kHideTime = 0.16f;
  // The whole UI, faded in and out.
  engine::Ref<engine::CanvasGroup> _uiRootCanvasGroup;
  // The screen's zoom blur, on the 3D camera.
  engine::Ref<RadialBlur> _radialBlur;
  QuestStorySelectAnimationData AnimationData;
  // The frame over the fitted cell (the list's middle).
  engine::Ref<engine::GameObject> _currentSelectedStoryHighlight;

  // The blur off and at rest (no distance, strength or colour strength), the rest from the
  // animation data; the mirror on the 3D camera.
  void Initialize();
  // The UI fades in over the lists' shared fade time.
  engine::Steps ShowEnumerator();
  // The UI fades out in 0.16 s.
  engine::Steps HideEnumerator();
  // The blur rises to the animation data's values, each along its curve.
  engine::Steps ShowBlurEnumerator();
  // The base, then the mirror's renderers with it.
  void SetAllObjectVisible(bool isVisible) override;

  // The chapter's number (kanji numerals) and title.
  void SetChapterInfo(int32_t chapterId);
  void SetChapterCountText(const std::string& text);
  void SetChapterTitleText(const std::string& text);
};

// The list of story cells filling `parent`, its prototype cell holding both parts.
QuestStorySelectScrollView* BuildQuestStorySelectList(engine::Transform* parent);

}  // namespace Ludra
