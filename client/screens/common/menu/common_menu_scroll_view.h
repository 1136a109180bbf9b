#pragma once
// The common menu: a scrolling list of titled buttons inside an animated frame. A screen fills it
// with numbered entries and learns which entry was pressed.
#include <functional>
#include <string>

#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/frame_background_view.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/steps.h"

namespace Ludra {

struct CommonMenuCellData {
  CommonMenuCellData() = default;
  CommonMenuCellData(int32_t number, std::string mainText) : Number(number), Title(std::move(mainText)) {}
  int32_t Number = 0;
  std::string Title;
};

class CommonMenuScrollViewCell : public ScrollView::LudraScrollViewCell<CommonMenuCellData> {
  using Base = ScrollView::LudraScrollViewCell<CommonMenuCellData>;

 public:
  CommonMenuScrollViewCell() = default;
  CommonMenuScrollViewCell(const CommonMenuScrollViewCell& o) : Base(o), _text(o._text), _button(o._button) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(_text);
    map.Remap(_button);
  }
  engine::Ref<LudraTextMeshProText> _text;
  engine::Ref<LudraColorTintButton> _button;
  std::function<void(CommonMenuScrollViewCell*)> OnClickedListener;

  void OnAwake() override;
  void SetupData(const CommonMenuCellData& data) override;
  // The title as last set (a rich text holds it back until its font has arrived).
  const std::string& ShownTitle() const { return shownTitle_; }

 private:
  std::string shownTitle_;
};

class CommonMenuScrollView : public ScrollView::LudraScrollView<CommonMenuScrollViewCell, CommonMenuCellData> {
  using Base = ScrollView::LudraScrollView<CommonMenuScrollViewCell, CommonMenuCellData>;

 public:
  CommonMenuScrollView() = default;
  CommonMenuScrollView(const CommonMenuScrollView& o) : Base(o), _rootCanvasGroup(o._rootCanvasGroup) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(_rootCanvasGroup);
  }
  engine::Ref<engine::CanvasGroup> _rootCanvasGroup;
  std::function<void(CommonMenuScrollViewCell*)> OnAnyCellClickedListener;

  // Shows the entries from the top with the list's defaults (the further arguments are not used),
  // then routes every cell's press to `OnAnyCellClickedListener`.
  void Activate(DataList dataList, int32_t currentNoGroup = 0, bool isEndFit = false, bool isFirst = false) override;
  using Base::Activate;
  void SetScaleScrollBar(engine::Vector3 setScale);
  // The list sets itself up only while the game runs (not in the editor).
  void Awake() override;

 private:
  void OnButtonClicked(CommonMenuScrollViewCell* cell);
};

class CommonMenuScrollViewPresenter : public engine::MonoBehaviour {
 public:
  CommonMenuScrollViewPresenter() = default;
  CommonMenuScrollViewPresenter(const CommonMenuScrollViewPresenter& o)
      : engine::MonoBehaviour(o), ScrollView(o.ScrollView), _frameBackgroundView(o._frameBackgroundView) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(ScrollView);
    map.Remap(_frameBackgroundView);
  }
  engine::Ref<CommonMenuScrollView> ScrollView;
  engine::Ref<FrameBackgroundView> _frameBackgroundView;

  void Initialize();
  // End when the frame's open (close) animation has ended.
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
};

}  // namespace Ludra
