#pragma once
// The story manager's input, colour mask, text windows, choices and UI manager (framework bases
// and their concrete framework classes). The game derives its own from these.
//
// Input: a tap reaches InputTrigger only while no owner holds a lock; owners lock under their
// ClassAndUniqueId, so locks of different commands stack. A tap while locked is dropped.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/util/event.h"
#include "client/story/framework/zel_adventure_command.h"
#include "client/ui/framework/text/character_feed.h"
#include "client/ui/framework/text/multiple_text.h"
#include "engine/math.h"
#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace Zel::Adventure {

class Zel_AdventureInputManagerBase : public engine::MonoBehaviour {
 public:
  // Stores the manager, clears the locks, makes InputNext the button's only click listener.
  virtual void SetUp(Zel_IAdventureManager* adventureManager);
  // A tap: fires InputTrigger unless a lock is held.
  virtual void InputNext();
  virtual void LockInput(const std::string& id);
  virtual void UnlockInput(const std::string& id);
  bool IsLocked() const { return !lockList.empty(); }
  const std::vector<std::string>& LockList() const { return lockList; }

  Zel::Common::Event<> InputTrigger;
  engine::Ref<engine::Button> button;

 protected:
  Zel_IAdventureManager* adventureManager_ = nullptr;
  std::vector<std::string> lockList;
};
class Zel_AdventureInputManager : public Zel_AdventureInputManagerBase {};

class Zel_AdventureColorMaskManagerBase : public engine::MonoBehaviour {
 public:
  // Stores the manager, stops a running fade, mask (0,0,0,0).
  virtual void SetUp(Zel_IAdventureManager* manager);
  virtual bool IsTasking() const { return !tweenName.empty(); }
  // false stops the running fade (its end action is dropped); true does nothing.
  virtual void SetIsTasking(bool value);
  // Finishes a running fade first; time <= 0 sets `toColor` at once and calls `endAction`.
  virtual void ColorFade(engine::Color fromColor, engine::Color toColor, float time, std::function<void()> endAction);
  virtual void ColorFade(engine::Color toColor, float time, std::function<void()> endAction);
  engine::Color CurrentColor() const;
  void OnDestroy() override { endActionBook = nullptr; }

  engine::Ref<engine::Image> colorImage;

 protected:
  void UpdateCallback(engine::Color color);
  void EndCallback();

  Zel_IAdventureManager* adventureManager_ = nullptr;
  std::string tweenName;
  std::function<void()> endActionBook;
  engine::Color nowToColor{1, 1, 1, 1};
};
class Zel_AdventureColorMaskManager : public Zel_AdventureColorMaskManagerBase {};

// An abstract text window.
class Zel_AdventureViewTextManager : public engine::MonoBehaviour {
 public:
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool value) = 0;
  // Stores the manager, ClearText, Visible false.
  virtual void Initialize(Zel_IAdventureManager* manager);
  virtual void SetText(const std::string& text) = 0;
  // True when the text was still typing and is now whole.
  virtual bool ShowAllText() = 0;
  virtual void ClearText() = 0;
  virtual engine::Steps Show(float time) = 0;
  virtual engine::Steps Hide(float time) = 0;
  Zel_IAdventureManager* adventureManager() const { return adventureManager_; }

 protected:
  Zel_IAdventureManager* adventureManager_ = nullptr;
};

// The standard window: a character feed, shown by scale (the overlay by alpha), opened and
// closed by a named transition (a new one replaces the running one).
class Zel_AdventureViewTextManagerStandardBase : public Zel_AdventureViewTextManager {
 public:
  bool Visible() const override { return visible; }
  void SetVisible(bool value) override;
  void SetText(const std::string& text) override;
  bool ShowAllText() override;
  void ClearText() override;
  engine::Steps Show(float time) override;
  engine::Steps Hide(float time) override;
  // The window's look for a transition value 0..1: local scale (v, v, z).
  virtual void SetTweenValue(float value);
  Zel::UI::Text::Zel_CharacterFeedBase* AutoText() const { return autoText.get(); }
  bool TweenedVisible() const { return tweenedVisible; }
  bool IsTransitionRunning() const { return !tweenName.empty(); }
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::RectTransform> areaRectTransform;
  engine::Ref<Zel::UI::Text::Zel_CharacterFeedBase> autoText;

 protected:
  engine::Steps Transition(bool show, float time);

  bool visible = false;
  std::string tweenName;
  bool tweenedVisible = false;
  float tweenValue_ = 0;
};
class Zel_AdventureViewTextManagerStandard : public Zel_AdventureViewTextManagerStandardBase {};
class Zel_AdventureViewMainTextManager : public Zel_AdventureViewTextManagerStandardBase {};

// The overlay window: shown by its canvas alpha.
class Zel_AdventureViewOverlayTextManager : public Zel_AdventureViewTextManagerStandardBase {
 public:
  void SetTweenValue(float value) override;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::CanvasGroup> canvasGroup;
};

// One choice button.
class Zel_AdventureViewSelectionBase : public engine::MonoBehaviour {
 public:
  bool Visible() const { return visible; }
  // Canvas alpha 1 / 0 (the value is applied when the view is made).
  virtual void SetVisible(bool value);
  // Adds the callback to the button's clicks; the label shows the row's Text.
  virtual void SetUp(const Zel_AdventureUniversalData& data, std::function<void()> selectcallback);
  void Awake() override { SetVisible(visible); }
  void RemapReferences(const engine::CloneMap& map) override;
  const std::string& LabelText() const { return labelText_; }

  engine::Ref<engine::CanvasGroup> cachedCanvasGroup;
  engine::Ref<engine::Button> button;
  Ludra::Zel_MultipleText text;

 protected:
  bool visible = false;
  std::string labelText_;
};
class Zel_AdventureViewSelection : public Zel_AdventureViewSelectionBase {};

class Zel_AdventureSelectionManagerBase : public engine::MonoBehaviour {
 public:
  struct SelectionContainer {
    std::shared_ptr<const Zel_AdventureUniversalData> data;
    std::function<void(bool)> callback;
  };

  bool Visible() const { return visible; }
  // Canvas alpha 1 / 0 and ray-cast blocking on / off.
  virtual void SetVisible(bool value);
  virtual void Initialize(Zel_IAdventureManager* manager);
  // One choice row: appended, then StartSelection.
  void AddSelection(std::shared_ptr<const Zel_AdventureUniversalData> data, std::function<void(bool)> selectCallback);
  // Starts the show sequence unless one is pending (it waits one frame, so every choice of the
  // block is in).
  void StartSelection();
  virtual void CreateSelection();
  virtual void ClearSelectionView();
  // View i of n at GetRatioPosition("[0,y]"), y from -100 to 100 at (i + 1) / (n + 1).
  virtual void SetSelectionPosition();
  // A tap on choice `index`: every container's callback, true for that one only.
  void Select(size_t index);
  // Hides and clears the views, then calls `endAction` (unless a close is running).
  void Close(std::function<void()> endAction);
  const std::vector<engine::Ref<Zel_AdventureViewSelectionBase>>& ViewSelectionList() const { return viewSelectionList; }
  bool IsShowTaskPending() const { return showtask; }

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<Zel_AdventureViewSelectionBase> viewSelection;
  engine::Ref<engine::RectTransform> areaRectTransform;

 protected:
  engine::Steps ShowSequence();

  Zel_IAdventureManager* adventureManager_ = nullptr;
  bool visible = false;
  std::vector<SelectionContainer> selectionContainerList;
  bool showtask = false;
  std::vector<engine::Ref<Zel_AdventureViewSelectionBase>> viewSelectionList;
  bool closeTask = false;
  // A shown choice is taken once: a second tap while it closes would jump again.
  bool selected_ = false;
};
class Zel_AdventureSelectionManager : public Zel_AdventureSelectionManagerBase {};

class Zel_AdventureUIManagerBase : public engine::MonoBehaviour {
 public:
  // Initialize (manager) on the main window, the overlay window, then the selection manager.
  virtual void SetUp(Zel_IAdventureManager* manager);
  Zel_AdventureViewTextManager* MainTextManager() const { return mainTextManager.get(); }
  Zel_AdventureViewTextManager* OverlayTextManager() const { return overlayTextManager.get(); }
  Zel_AdventureSelectionManagerBase* AdventureSelectionManager() const { return adventureSelectionManager.get(); }
  Zel_IAdventureManager* adventureManager() const { return adventureManager_; }

  engine::Ref<Zel_AdventureViewTextManager> mainTextManager;
  engine::Ref<Zel_AdventureViewTextManager> overlayTextManager;
  engine::Ref<Zel_AdventureSelectionManagerBase> adventureSelectionManager;

 protected:
  Zel_IAdventureManager* adventureManager_ = nullptr;
};
class Zel_AdventureUIManager : public Zel_AdventureUIManagerBase {};

}  // namespace Zel::Adventure
