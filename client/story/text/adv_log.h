#pragma once
// The backlog: the messages read so far in the running story as a scrolling list of name and
// text cells, newest at the bottom. The message log manager makes one from its template each time
// the log opens, hands it the entries and shows it; the close button fades it out and destroys it.
//
// Cell heights: the text label's preferred height for the entry plus 112 (name 24, gap 24, bottom
// space 64), never more than 612 (text at most 500).
//
// Mended: an empty log scrolls nowhere (its scroll target is -1, no cell to move to).
#include <cstdint>
#include <memory>
#include <vector>

#include "client/story/text/adventure_log_data.h"
#include "client/ui/framework/scroll/ludra_variable_size_scroll_view.h"
#include "engine/component.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Ludra {

class AdvLogScrollViewCell : public ScrollView::LudraVariableSizeScrollViewCell<AdventureLogScrollViewData> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<AdventureLogScrollViewData>;

 public:
  AdvLogScrollViewCell() = default;
  AdvLogScrollViewCell(const AdvLogScrollViewCell& o) : Base(o), _name(o._name), _text(o._text) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const AdventureLogScrollViewData& data) override;
  // The label's text for an entry: the message with its ruby readings cut out (the base text
  // stays), so no markup of the ruby form is ever shown or measured.
  static std::string DisplayText(const AdventureLogScrollViewData& data);

  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Text> _text;
};

class AdvLogScrollView : public ScrollView::LudraVariableSizeScrollView<AdvLogScrollViewCell, AdventureLogScrollViewData> {
 public:
  using CellType = AdvLogScrollViewCell;
  static constexpr float NameTextHeight = 24;
  static constexpr float NameTextToTextSpaceHeight = 24;
  static constexpr float TextBottomSpaceHeight = 64;
  static constexpr float CellMinSize = NameTextHeight + NameTextToTextSpaceHeight + TextBottomSpaceHeight;  // 112
  static constexpr float TextMaxHeight = 500;

  float GetMinCellSize() override { return CellMinSize; }
  float GetMaxCellSize() override { return TextMaxHeight + CellMinSize; }
  float GetPrototypeCellSize(AdvLogScrollViewCell* prototypeCell, int32_t index, const AdventureLogScrollViewData& data) override;
};

class AdvLogModel {};

class AdvLogView : public engine::MonoBehaviour {
 public:
  AdvLogView() = default;
  AdvLogView(const AdvLogView& o)
      : engine::MonoBehaviour(o), _canvasGroup(o._canvasGroup), _closeButton(o._closeButton), _scrollView(o._scrollView) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Registers the close click.
  void Initialize();
  // Fades the whole backlog in (alpha to 1 in 0.5 s).
  void Show();
  engine::Steps ShowEnumerator();
  // Fades it out in 0.5 s, then destroys the backlog object.
  engine::Steps CloseEnumerator();

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<AdvLogScrollView> _scrollView;

 private:
  bool closing_ = false;
};

class AdvLogPresenter : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTemplatePath = "Adventure/AdvLog";
  static constexpr float FadeTime = 0.5f;

  AdvLogPresenter() = default;
  AdvLogPresenter(const AdvLogPresenter& o) : engine::MonoBehaviour(o), _view(o._view) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Fills the parent (local transform reset, offsets zero), makes the model, binds the close.
  void Initialize();
  // The entries in order, scrolled so the newest is at the bottom of the view.
  void MakeList(const AdventureLogList& contextList);
  void Show();
  void Bind() {}
  void SetEvent() {}
  // The index MakeList scrolled to: count - 1, so -1 for an empty log.
  int32_t ScrollTargetIndex() const { return scrollTargetIndex_; }
  AdvLogView* View() const { return _view.get(); }

  engine::Ref<AdvLogView> _view;
  std::shared_ptr<AdvLogModel> Model;

 private:
  int32_t scrollTargetIndex_ = -1;
};

// The backlog's template: a full-screen canvas group (alpha 0, so the show fade is seen), the
// close button at the top right, and the list of 1000 x 600 with its cell on the 1334 x 750 base.
void RegisterAdvLogTemplate();

}  // namespace Ludra
