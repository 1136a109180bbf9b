#pragma once
// The popups with a scrolling body: a long text (purchase results and the like), and a
// product's name, description and details. OK runs its action when set, then closes.
#include <functional>
#include <string>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/tint_buttons.h"

namespace Ludra::Popups {

class LudraScrollPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "LudraScrollPopup";

  LudraScrollPopup() = default;
  LudraScrollPopup(const LudraScrollPopup& o)
      : LudraPopupBase(o), _titleText(o._titleText), _text(o._text), _okButton(o._okButton), _scrollView(o._scrollView),
        _rectTextView(o._rectTextView) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraTextMeshProText> _titleText, _text;
  engine::Ref<LudraColorTintButton> _okButton;
  engine::Ref<ScrollView::CellNotScrollView> _scrollView;
  engine::Ref<engine::RectTransform> _rectTextView;
  std::function<void()> OnOkButtonClickedListener;

  void SetTitleText(const std::string& text);
  void SetText(const std::string& text);
  void OnOkButtonClicked();

 protected:
  void OnAwake() override;
  void OnFinalize() override;
  // After the opening frame animation has started and one more frame has passed, the scroll view
  // is laid out for its own width and the text's height, each less the soft-clip softness.
  engine::Steps OnOpenPopupStart() override;

 private:
  engine::Ref<engine::RectTransform> _rectScrollView;
  int64_t okToken_ = 0;
};

class LudraScrollCustomPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "LudraScrollCustomPopup";

  LudraScrollCustomPopup() = default;
  LudraScrollCustomPopup(const LudraScrollCustomPopup& o)
      : LudraPopupBase(o), _titleText(o._titleText), _name(o._name), _description(o._description), _detail(o._detail),
        _okButton(o._okButton) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraTextMeshProText> _titleText, _name, _description, _detail;
  engine::Ref<LudraColorTintButton> _okButton;
  std::function<void()> OnOkButtonClickedListener;

  void SetTitleText(const std::string& text);
  // The details text.
  void SetText(const std::string& text);
  void SetName(const std::string& text);
  void SetDescription(const std::string& text);
  void OnOkButtonClicked();

 protected:
  void OnAwake() override;
  void OnFinalize() override;

 private:
  int64_t okToken_ = 0;
};

}  // namespace Ludra::Popups
