#pragma once
// The chapter select screen (`QuestChapterSelectScreen`, 4): the opened chapters of the main
// quest in a row; a tap makes a chapter the saved one and moves to the story select, the
// latest-story button takes the chapter of the player's newest episode. After the first clear
// that opens the next chapter, the screen slides its selection frame from the finished chapter
// to the new one and moves on by itself to the chapter card.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/data/user/episode_info_models.h"
#include "client/features/quest/ui/quest_chapter_scroll_view.h"
#include "client/screens/ludra_screen_presenter.h"

namespace Ludra {

class QuestChapterSelectScreenModel : public ScreenModelBase {
 public:
  // The player's main episodes whose chapter has opened, in the player's list order (taken once).
  QuestChapterSelectScreenModel();
  std::vector<std::shared_ptr<MainEpisodeInfoModel>> MainEpisodeInfoModelList;
  // A chapter has opened once its start (unix seconds) is set and reached; a start that is not
  // a number never opens it.
  static bool IsChapterOpened(const MasterMainChapterModel& chapter);
};

class QuestChapterSelectScreenView : public LudraScreenView {
 public:
  engine::Ref<LudraColorTintButton> latestStoryButton;
  engine::Ref<LudraVerticalTextMeshPro> chapterSelectScreenTitle;

  void Initialize();
  void SetLatestStoryButtonEvent(std::function<void()> action);
  void SetLastestStoryButtonInvisible();
};

class QuestChapterSelectScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr float kFrameOffsetX = 0.44f;
  static constexpr float kNextChapterDuration = 3.0f;
  static constexpr const char* kSelectFrameName = "SelectFrame";
  static constexpr const char* kMissingFrameLog = "QuestChapterSelect: no frame to slide between chapters ";

  ScreenName GetScreenName() const override { return ScreenName::QuestChapterSelectScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<QuestChapterSelectScreenModel>(); }
  QuestChapterSelectScreenModel* ChapterSelectModel() const { return dynamic_cast<QuestChapterSelectScreenModel*>(Model()); }
  QuestChapterSelectScreenView* ChapterSelectView() const { return dynamic_cast<QuestChapterSelectScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;

  // Builds the chapter cells once per screen, marks `selectChapter` and shows them.
  void CreateChapterCellData(int32_t selectChapter);
  void SetAutoMoveNextScreenParam(int32_t preChapterId, bool isAutoMove, std::function<void()> moveEndAction);
  void ToNextChapterDirection(int32_t beforeMoveChapterId);
  static void SaveChapter(int32_t chapterId);
  void OnClickChapter(const QuestChapterScrollViewCellData& data);
  // Without any main episode the button does nothing.
  void OnClickLatestStory();

  engine::Ref<QuestChapterScrollPresenter> chapterSelectScrollPresenter;
  std::vector<QuestChapterScrollViewCellData> chapterListData;
  engine::Ref<engine::GameObject> Frame;
  int32_t preChapterID = 0;
  bool isAutoMoveToNextScreen = false;
  float animationStart = 0, animationEnd = 0;
  std::function<void()> moveEndAction;

 protected:
  engine::Steps BeforeInEnumerator() override;
  engine::Steps OnInEnumerator() override;

 private:
  engine::Steps MoveToNextChapter();
  void MoveToStorySelect();
  // The frame slides only when both cells and their "SelectFrame" were found.
  bool frameSlides_ = false;
};

void RegisterQuestChapterSelectScreenTemplate();

}  // namespace Ludra
