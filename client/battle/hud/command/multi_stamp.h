#pragma once
// The co-op stamps: the panel of ten stamp buttons a player picks one from (in the room and in
// battle), and the stamp every player's screen shows at the sender's seat.
//   - `MultiStampPresenter` runs the panel (`MultiStampView` with its `StampView` and the
//     `StampIcon` buttons). A panel sends at most one stamp and is made anew for every opening:
//     the first tap reports its number and closes the panel; a tap beside it closes it.
//   - Stamp numbers are 0 to 9 on the wire; stamp n shows the multi-stamp picture n + 1.
//   - `StampObject` grows in, stays 2.5 s, shrinks away and then tells its creator.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/steps.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Ludra {

class LudraButton;
class LudraImageCustom;

// Loads a stamp's picture (number + 1) into `image`; the step ends once the load reported.
engine::Steps LoadStampPicture(engine::Ref<LudraImageCustom> image, int32_t number);

// One stamp button of the panel.
class StampIcon : public Zel::Common::MonoBase {
 public:
  static constexpr const char* TemplatePath = "Coop/StampIcon";

  // Gives the button its number and click listener and loads its picture.
  engine::Steps InitializeEnumerator(int32_t number, std::function<void(int32_t)> onClick);
  int32_t Number() const { return number_; }

  std::function<void(int32_t)> OnClickListener;
  engine::Ref<LudraImageCustom> image;
  engine::Ref<LudraButton> button;

 private:
  int32_t number_ = -1;
};

// The panel's buttons and backgrounds, placed for the room or the battle.
class StampView : public Zel::Common::MonoBase {
 public:
  enum class ViewType : int32_t { Room = 0, InGame = 1 };
  static constexpr int32_t StampCount = 10;
  static inline const engine::Vector3 RoomPostion{0, -185, 0};
  static inline const engine::Vector3 InGamePostion{0, -90, 0};

  // Shows the background of `type` and places the panel, then makes the buttons 0 to 9 in order,
  // each waiting for its picture before the next.
  engine::Steps SetUpEnumerator(ViewType type);
  const std::vector<engine::Ref<StampIcon>>& Icons() const { return icons_; }

  std::function<void(int32_t)> OnClickStampIcon;
  engine::Ref<engine::GameObject> roomBackground;
  engine::Ref<engine::GameObject> inGameBackground;
  engine::Ref<engine::Transform> buttonRoot;
  std::string buttonTemplate = StampIcon::TemplatePath;

 private:
  std::vector<engine::Ref<StampIcon>> icons_;
};

class MultiStampView : public Zel::Common::MonoBase {
 public:
  static inline const engine::Vector3 HidePosition{0, -10, 0};

  engine::Ref<StampView> stampView;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::RectTransform> root;
  engine::Ref<LudraButton> AnyTapButton;
  StampView::ViewType viewType = StampView::ViewType::InGame;
};

class MultiStampPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr const char* TemplatePath = "Coop/MultiStampPresenter";
  static constexpr float AlphaSeconds = 0.16f;

  void Initialize(StampView::ViewType viewType);
  // Sets the panel up, then fades it in while its root moves up from `HidePosition`; ends with
  // the move.
  engine::Steps ShowEnumerator();
  // Fades out while the root moves down to `HidePosition`; then the panel object is destroyed.
  // A second call while closing does nothing.
  engine::Steps HideEnumerator();
  bool IsShowingStampView() const { return isShowingStampView_; }
  StampView::ViewType ViewType() const;

  std::function<void(int32_t)> OnCreateStamp;
  engine::Ref<MultiStampView> view;

 private:
  void OnClickStamp(int32_t number);
  void StartClosing();

  bool isShowingStampView_ = false;
  bool isSend = false;
  bool isHideAniamtion = false;
};

// A stamp on screen.
class StampObject : public Zel::Common::MonoBase {
 public:
  static constexpr const char* TemplatePath = "Coop/StampObject";
  static constexpr float ScaleSeconds = 0.3f;
  static constexpr float ShowSeconds = 2.5f;

  // Shows stamp `number` (picture number + 1) growing in; 2.5 s later it is removed.
  void CreateStamp(int32_t number, std::function<void(StampObject*)> onRemove);
  // Shrinks the stamp away, then calls the removal callback and destroys the stamp's object.
  void Remove();

  int32_t StampNo = 0;
  engine::Ref<LudraImageCustom> image;
  engine::Ref<engine::CanvasGroup> canvasGroup;

 private:
  engine::Steps ShowThenRemove();
  engine::Steps RemoveEnumerator();
  std::function<void(StampObject*)> onRemove_;
  bool removing_ = false;
};

// Registers the panel's, the button's and the stamp's templates; again is harmless.
void RegisterMultiStampTemplates();

}  // namespace Ludra
