#pragma once
// The co-op stamp button: a tap opens the stamp picker in its in-battle form; the chosen stamp's
// number goes to `OnClickStampListener` (the battle sends it to the room). The stamps of the room
// are shown as bubbles made from the stamp template.
#include <functional>
#include <memory>
#include <string>

#include "client/battle/sequence/in_game_seams.h"
#include "client/core/app/mono_base.h"
#include "engine/steps.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace Ludra {

class LudraColorTintButton;
class MultiStampPresenter;

class StampPresenterModel {};

class InGameStampPresenterView : public Zel::Common::MonoBase {
 public:
  engine::Steps FadeInEnumerator(float duration);
  engine::Steps FadeOutEnumerator(float duration);

  LudraColorTintButton* StampButtom = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
};

class InGameStampPresenterPresenter : public Zel::Common::MonoBase {
 public:
  void Initialize();
  engine::Steps ShowEnumerator(float duration);
  engine::Steps HideEnumerator(float duration);
  bool IsShowing() const;
  void Bind() {}
  const std::shared_ptr<StampPresenterModel>& Model() const { return model; }
  MultiStampPresenter* Picker() const { return stampPresenter.get(); }
  void OnClickStampButton();

  InGameStampPresenterView* view = nullptr;
  std::string stampPickerPrefab;
  std::string Stamp;
  std::function<void(int32_t)> OnClickStampListener;

 private:
  engine::Steps Parallel(std::vector<engine::Steps> steps);

  std::shared_ptr<StampPresenterModel> model;
  // Weak: the picker is destroyed on its own when its hide ends, and a later question must not
  // read the freed presenter.
  engine::Ref<MultiStampPresenter> stampPresenter;
  engine::Steps hideEnumerator;
  bool hasHideEnumerator = false;
};

// The battle's stamp seam over the stamp button: what the co-op battle calls. The seams are made
// before the battle's canvas, so until a stamp button is bound every call goes to `earlier` (the
// recording stand-in), and an `Initialize` asked for before the binding is done at the binding.
class BattleHudStampSeam : public InGameStampPresenter {
 public:
  explicit BattleHudStampSeam(std::shared_ptr<InGameStampPresenter> earlier) : earlier_(std::move(earlier)) {}
  void Bind(InGameStampPresenterPresenter* presenter);
  void Initialize() override;
  engine::Steps ShowEnumerator(float duration) override;
  engine::Steps HideEnumerator(float duration) override;
  // The stamp is made over `leader`'s anchor (`LeaderAnchor`; none: under the stamp button's root).
  std::shared_ptr<InGameStamp> CreateStamp(const UnitPtr& leader, int32_t iconNo, std::function<void()> onRemoved) override;
  std::function<engine::Transform*(const UnitPtr&)> LeaderAnchor;
  // Told of each stamp made over a leader with the stamp's group (the leader's unit has it follow
  // the display region).
  std::function<void(const UnitPtr&, engine::CanvasGroup*)> StampShown;
  InGameStampPresenterPresenter* Presenter() const { return p_.get(); }

 private:
  std::shared_ptr<InGameStampPresenter> earlier_;
  // Weak: the button goes with the battle's canvas, while the seam lives as long as the battle's
  // seams (a later call then goes to `earlier`).
  engine::Ref<InGameStampPresenterPresenter> p_;
  bool initializeAsked_ = false;
};

}  // namespace Ludra
