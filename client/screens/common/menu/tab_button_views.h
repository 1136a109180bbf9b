#pragma once
// A tab of a tab row (selected tabs ignore clicks; disabled tabs are darkened and never take
// clicks) and the skip button of cut-scene, movie and adventure players.
#include <functional>
#include <string>

#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"

namespace Ludra {

enum class TabButtonType : int32_t { Left = 0, Center = 1, Right = 2 };

// The sprites of the tab buttons, selected and not.
struct TabButtonSprites {
  static std::string Name(TabButtonType type, bool selected);
};

class TabButtonView : public engine::MonoBehaviour {
 public:
  static constexpr float DisenableColorRate = 0.25f;

  engine::Ref<LudraButton> _button;
  engine::Ref<LudraImageCustom> _buttonImage;
  TabButtonType _type = TabButtonType::Left;
  engine::Ref<LudraTextMeshProText> _text;  // may be missing

  void Awake() override;
  // Stores the index and the click action and records the default colours.
  void Initialize(int32_t index, std::function<void(int32_t)> clicked);
  void SetText(const std::string& text);
  void SetSelecting(bool isSelect);
  void SetButtonDisenable(bool disenable);
  int32_t ButtonIndex() const { return _buttonIndex; }
  bool IsDisenableButton() const { return _isDisenableButton; }

 private:
  int32_t _buttonIndex = 0;
  engine::Color _defaultButtonImageColor = engine::Color::white();
  engine::Color _defaultTextColor = engine::Color::white();
  bool _isDisenableButton = false;
  std::function<void(int32_t)> _onClickListener;
  int64_t clickToken_ = 0;
};

class SkipButtonView : public engine::MonoBehaviour {
 public:
  engine::Ref<LudraButton> _button;
  std::function<void()> OnButtonClickedListerner;
  void Initialize(std::function<void()> clicked);

 private:
  int64_t clickToken_ = 0;
};

}  // namespace Ludra
