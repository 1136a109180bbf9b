#pragma once
// The story views and the managers that hold them: backgrounds, characters and free text labels,
// each made from a hidden template view cloned into the manager's area and kept under its name,
// and the graphic manager over the three. The framework's views show and hide at once; the game
// derives its own views with transitions.
//
// Sequences that take a row keep a reference to it: the row must outlive the sequence (a
// command's row does, the command holds it).
//
// Set-up: SetUp (manager) stores the story manager and initialises; Initialize removes every
// view of the map and hides the template. A view lives from its first GetView until an "off"
// row, a later background or the next set-up removes it.
#include <map>
#include <memory>
#include <string>

#include "client/story/framework/zel_adventure_command.h"
#include "client/ui/framework/image/zel_image_custom.h"
#include "client/ui/framework/text/multiple_text.h"
#include "engine/math.h"
#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"

namespace Zel::Adventure {

class Zel_AdventureTweenBase;

// A fresh GUID in its hyphenated 32-hex-digit form; names tweens, transitions and locks.
std::string NewAdventureGuid();

// Base of every story view.
class Zel_AdventureView : public engine::MonoBehaviour {
 public:
  // Stores the manager, names the view's object, stores the area, then OnInitialize.
  void SetUp(Zel_IAdventureManager* manager, const std::string& objectName, engine::RectTransform* baseAreaRect);

  virtual void OnInitialize() {}
  virtual engine::Steps Load(const Zel_AdventureUniversalData& data);
  // Places the view at `position` (its anchored position).
  virtual void SetPosition(const Zel_AdventureUniversalData& data, engine::Vector2 position);
  virtual engine::Steps ShowAsync();
  virtual engine::Steps HideAsync();
  virtual void Show() {}
  virtual void Hide() {}

  Zel_IAdventureManager* adventureManager() const { return adventureManager_; }
  engine::RectTransform* CachedRectTransform() const { return dynamic_cast<engine::RectTransform*>(transform()); }
  engine::GameObject* CachedGameObject() const { return gameObject(); }
  engine::RectTransform* AreaRectTransform() const { return areaRectTransform.get(); }
  // The object "Shake" moves (the view's own when none is set).
  engine::GameObject* ShakeTargetGameObject() const;
  // The view's tween component, looked up on first use (null when the view has none).
  Zel_AdventureTweenBase* AdventureTween();

  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> shakeTargetGameObject;
  engine::Ref<engine::RectTransform> areaRectTransform;

 protected:
  Zel_IAdventureManager* adventureManager_ = nullptr;
  engine::Ref<Zel_AdventureTweenBase> adventureTween_;
};

// The tween component of a view: runs one tween command's tween and reports its end.
class Zel_AdventureTweenBase : public engine::MonoBehaviour {
 public:
  // Names the tween with a fresh GUID and calls `play` with the name (the tween command builds
  // its tween from its arguments and gives it that id); ends, calling `endCallback`, in the
  // first frame in which no running tween carries the name.
  engine::Steps PlayTask(std::function<void(const std::string& tweenName)> play, std::function<void()> endCallback);
  bool IsExistTween() const;
  const std::string& TweenName() const { return tweenName; }

 protected:
  std::string tweenName;
};
class Zel_AdventureTween : public Zel_AdventureTweenBase {};

class Zel_AdventureBackgroundViewBase : public Zel_AdventureView {
 public:
  // Asset key Arg1, asset name its lower-cased file-name part; waits for the image's callback.
  engine::Steps Load(const Zel_AdventureUniversalData& data) override;
  engine::Steps ShowAsync() override;
  engine::Steps HideAsync() override;
  void Show() override;
  void Hide() override;
  // Destroys the view's object at once.
  virtual void Remove();
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<Zel::UI::ImageUI::Zel_ImageCustomBase> imageCustom;
};
class Zel_AdventureBackgroundView : public Zel_AdventureBackgroundViewBase {};

class Zel_AdventureCharacterViewBase : public Zel_AdventureView {
 public:
  engine::Steps Load(const Zel_AdventureUniversalData& data) override;
  engine::Steps ShowAsync() override;
  engine::Steps HideAsync() override;
  // Enables / disables the image component.
  void Show() override;
  void Hide() override;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<Zel::UI::ImageUI::Zel_ImageCustomBase> imageCustom;
};
class Zel_AdventureCharacterView : public Zel_AdventureCharacterViewBase {};

class Zel_AdventureGraphicTextViewBase : public Zel_AdventureView {
 public:
  engine::Steps ShowAsync() override;
  engine::Steps HideAsync() override;
  // Canvas alpha 1 / 0.
  void Show() override;
  void Hide() override;
  void SetText(const std::string& text);
  void RemapReferences(const engine::CloneMap& map) override;

  Ludra::Zel_MultipleText textView;
  engine::Ref<engine::CanvasGroup> canvasGroup;
};
class Zel_AdventureGraphicTextView : public Zel_AdventureGraphicTextViewBase {};

// What every view manager shares: the template view, the area and the name map.
template <class View>
class Zel_AdventureViewManagerCommon : public engine::MonoBehaviour {
 public:
  engine::Ref<View> originalView;
  engine::Ref<engine::RectTransform> areaRectTransform;
  const std::map<std::string, engine::Ref<View>>& ViewDic() const { return viewDic; }
  Zel_IAdventureManager* adventureManager() const { return adventureManager_; }

 protected:
  // The mapped view of `name`, or a clone of the template set up under that name (hidden).
  View* GetOrCreate(const std::string& name);
  View* Find(const std::string& name) const;
  void Unmap(View* view);

  Zel_IAdventureManager* adventureManager_ = nullptr;
  std::map<std::string, engine::Ref<View>> viewDic;
};

class Zel_AdventureBackgroundManagerBase : public Zel_AdventureViewManagerCommon<Zel_AdventureBackgroundViewBase> {
 public:
  virtual void SetUp(Zel_IAdventureManager* manager);
  // Removes every view (through Remove), clears the map, hides the template.
  virtual void Initialize();
  virtual Zel_AdventureView* GetObjectByName(const std::string& name);
  // Prev phase of "BG": nothing for "off", else the view's Load.
  virtual engine::Steps Load(const Zel_AdventureUniversalData& data);
  // Execute phase of "BG": show (or, for "off", hide the current one), then remove all others.
  virtual engine::Steps SetBackGround(const Zel_AdventureUniversalData& data);
  virtual Zel_AdventureBackgroundViewBase* GetView(const Zel_AdventureUniversalData& data);
  Zel_AdventureBackgroundViewBase* CurrentView() const { return currentView.get(); }

 protected:
  engine::Ref<Zel_AdventureBackgroundViewBase> currentView;
};
class Zel_AdventureBackgroundManager : public Zel_AdventureBackgroundManagerBase {};

class Zel_AdventureCharacterManagerBase : public Zel_AdventureViewManagerCommon<Zel_AdventureCharacterViewBase> {
 public:
  virtual void SetUp(Zel_IAdventureManager* manager);
  virtual void Initialize();
  virtual Zel_AdventureView* GetObjectByName(const std::string& name);
  virtual engine::Steps Load(const Zel_AdventureUniversalData& data);
  virtual engine::Steps SetCharacter(const Zel_AdventureUniversalData& data);
  virtual Zel_AdventureCharacterViewBase* GetCharacter(const Zel_AdventureUniversalData& data);
  void RemoveCharacter(Zel_AdventureCharacterViewBase* view);
};
class Zel_AdventureCharacterManager : public Zel_AdventureCharacterManagerBase {};

class Zel_AdventureGraphicTextViewManagerBase : public Zel_AdventureViewManagerCommon<Zel_AdventureGraphicTextViewBase> {
 public:
  virtual void SetUp(Zel_IAdventureManager* manager);
  virtual void Initialize();
  virtual Zel_AdventureView* GetObjectByName(const std::string& name);
  virtual engine::Steps SetText(const Zel_AdventureUniversalData& data);
  virtual Zel_AdventureGraphicTextViewBase* GetView(const Zel_AdventureUniversalData& data);
  // The manager's class name, "_" and a GUID, made once.
  const std::string& DefaultObjectName();
  // The trimmed name, or DefaultObjectName when that is empty.
  std::string FixObjectName(const std::string& objectName);
  void RemoveView(Zel_AdventureGraphicTextViewBase* view);

 protected:
  std::string cachedDefualtObjectName;
};
class Zel_AdventureGraphicTextViewManager : public Zel_AdventureGraphicTextViewManagerBase {};

class Zel_AdventureGraphicManagerBase : public engine::MonoBehaviour {
 public:
  virtual Zel_AdventureBackgroundManagerBase* BackgroundManager() const { return backgroundManager.get(); }
  virtual Zel_AdventureCharacterManagerBase* CharacterManager() const { return characterManager.get(); }
  virtual Zel_AdventureGraphicTextViewManagerBase* TextViewManager() const { return textViewManager.get(); }
  // Stores the manager, sets up backgrounds, characters and texts (in that order), Initialize.
  virtual void SetUp(Zel_IAdventureManager* manager);
  virtual void Initialize();
  // Backgrounds first, then characters, then graphic texts; null when none has the name.
  virtual Zel_AdventureView* GetObjectByName(const std::string& name);
  Zel_IAdventureManager* adventureManager() const { return adventureManager_; }

  engine::Ref<Zel_AdventureBackgroundManagerBase> backgroundManager;
  engine::Ref<Zel_AdventureCharacterManagerBase> characterManager;
  engine::Ref<Zel_AdventureGraphicTextViewManagerBase> textViewManager;

 protected:
  Zel_IAdventureManager* adventureManager_ = nullptr;
};
class Zel_AdventureGraphicManager : public Zel_AdventureGraphicManagerBase {};

}  // namespace Zel::Adventure
