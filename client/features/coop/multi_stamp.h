#pragma once
// The co-op stamp picker and the stamp shown over a unit, in their least form: a row of stamp
// icons (numbers 1 to `StampCount`) over a layer that closes the picker when tapped beside them.
// A tapped icon reports its number once per opening and the picker closes itself.
#include <functional>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "engine/steps.h"

namespace engine {
class CanvasGroup;
}

namespace Ludra {

class LudraButton;

struct StampView {
  enum class ViewType : int32_t { Room = 0, InGame = 1 };
};

class MultiStampPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr const char* TemplatePath = "Coop/MultiStampPresenter";
  static constexpr int32_t StampCount = 8;
  static constexpr float FadeDuration = 0.2f;

  void Initialize(StampView::ViewType viewType);
  engine::Steps ShowEnumerator();
  // Closes the picker, then destroys its object.
  engine::Steps HideEnumerator();
  bool IsShowingStampView() const { return isShowing; }
  StampView::ViewType ViewType() const { return viewType; }

  std::function<void(int32_t)> OnCreateStamp;
  engine::CanvasGroup* canvasGroup = nullptr;
  LudraButton* closeButton = nullptr;
  std::vector<LudraButton*> stampButtons;  // stamp number i + 1 at index i

 private:
  void OnStampTapped(int32_t number);

  StampView::ViewType viewType = StampView::ViewType::InGame;
  bool isShowing = false;
  bool chosen = false;
  bool closing = false;
};

// A stamp over a unit; the presenter sets its canvas group's ignore-parent-groups flag.
class StampObject : public Zel::Common::MonoBase {
 public:
  static constexpr const char* TemplatePath = "Coop/StampObject";
  int32_t StampNo = 0;
  engine::CanvasGroup* canvasGroup = nullptr;
};

// Registers the picker's and the stamp's templates; again is harmless.
void RegisterMultiStampTemplates();

}  // namespace Ludra
