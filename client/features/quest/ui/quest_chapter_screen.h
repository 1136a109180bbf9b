#pragma once
// The quest chapter screen (`QuestChapterScreen`, 68): the title card of a newly opened chapter
// (its number in kanji numerals and its title slide in, 2.8 s in all), then a black move to the
// story select. It always shows the saved chapter, whatever screen came before.
#include <cstdint>
#include <memory>
#include <string>

#include "client/screens/ludra_screen_presenter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

class QuestChapterScreenModel : public ScreenModelBase {
 public:
  int32_t SelectingChapterId = -1;
};

class QuestChapterScreenView : public LudraScreenView {
 public:
  static constexpr const char* kChapterCountKey = "Quest_ChapterCount";
  engine::Ref<engine::Text> _chapterCountText, _chapterTitleText;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::RectTransform> _animationRoot, ChapterTitleMask, ChapterNoMask;

  void SetChapterInfo(int32_t chapterId);
  void SetChapterCountText(const std::string& text);
  void SetChapterTitleText(const std::string& text);
  // The card: the number slides from -275 to 40 and the title from 0 to 1620, each after a
  // 0.4 s hold, one after the other.
  engine::Steps ShowEnumerator();

 protected:
  void Awake() override;
};

class QuestChapterScreenPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::QuestChapterScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<QuestChapterScreenModel>(); }
  QuestChapterScreenModel* ChapterModel() const { return dynamic_cast<QuestChapterScreenModel*>(Model()); }
  QuestChapterScreenView* ChapterView() const { return dynamic_cast<QuestChapterScreenView*>(_view.get()); }

  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;
  engine::Steps OnOutEnumerator() override;
  void MoveToStorySelectScreen();
};

void RegisterQuestChapterScreenTemplate();

}  // namespace Ludra
