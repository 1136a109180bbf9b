#pragma once
// The framework's ready commands: end, choices, text in the main and overlay windows, waits,
// backgrounds, characters, free text labels, the colour mask, window visibility and four tweens
// of a view. Each reads fixed cells of its row and drives the story manager's parts; a part the
// manager lacks, or a tween whose Arg1 names no view, is a script error that ends the phase
// (logged with the row id; the scene goes on).
//
// Numbers: Time (and Arg2 where it is a number) read as invariant decimals; one that does not
// read gives 0 s for "Wait", "CMask" and the window commands, DEFAULT_TWEEN_TIME (1 s) for the
// tweens, 1 for a "Shake" or "Scale" amount and 0 degrees for "Rotate".
#include <memory>
#include <optional>
#include <string>

#include "client/story/framework/zel_adventure_command.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/ease.h"

namespace Zel::Adventure {

class Zel_AdventureView;
class Zel_AdventureViewTextManager;

// The common shape: keyword, block type and class name fixed per class.
template <class Self, Zel_AdventureCommandType Type>
class Zel_AdventureCommandOf : public Zel_AdventureCommand {
 public:
  Zel_AdventureCommandType CommandType() const override { return Type; }

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override { return std::make_shared<Self>(); }
};

// "End": after its block, jumps to the end label, which ends the scene.
class Zel_AdventureCommand_End
    : public Zel_AdventureCommandOf<Zel_AdventureCommand_End, Zel_AdventureCommandType::EngineCommand> {
 public:
  std::string CommandName() const override { return "End"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_End"; }

 protected:
  engine::Steps OnExecute() override { return {}; }
  void OnExecuteEngineBlockAfter() override;
};

// "Select": one choice (Text the label, Arg1 "*label" the jump when taken). Consecutive choice
// rows share a block and are shown together; the block waits for the pick. The taken choice
// closes the choice window in its after phase and then jumps (a choice without a label only
// ends the block). The game derives its choice from this class and adds its steps in OnSelected.
class Zel_AdventureCommand_Select : public Zel_AdventureCommand {
 public:
  std::string CommandName() const override { return "Select"; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::InputWait; }
  std::string ClassName() const override { return "Zel_AdventureCommand_Select"; }
  bool IsSelectCommand() const override { return true; }

  bool IsSelected() const { return isSelected_; }
  const std::string& JumpPointName() const { return jumpPointName_; }

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override { return std::make_shared<Zel_AdventureCommand_Select>(); }
  void OnInitialize(const Zel_AdventureUniversalData& data) override;
  engine::Steps OnExecute() override;
  engine::Steps OnExecuteAfter() override;
  void OnExecuteEngineBlockAfter() override;
  // The player took this row's choice (empty in the framework).
  virtual void OnSelected(const Zel_AdventureUniversalData& /*data*/) {}

 private:
  void OnChoice(bool selected);

  bool isSelected_ = false;
  bool answered_ = false;
  std::string jumpPointName_;
  // Lets a choice callback outliving this command find it gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// "Text" / "OText": types Text in the main / overlay window and waits; the first tap while it
// types shows it whole, the next ends the command.
class Zel_AdventureCommand_TextBase : public Zel_AdventureCommand {
 public:
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::InputWait; }
  bool IsEndShowText() const { return isEndShowText; }

 protected:
  virtual Zel_AdventureViewTextManager& Window() const = 0;
  engine::Steps OnExecute() override;
  void OnInput() override;

  bool isEndShowText = false;
};
class Zel_AdventureCommand_Text : public Zel_AdventureCommand_TextBase {
 public:
  std::string CommandName() const override { return "Text"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_Text"; }

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override { return std::make_shared<Zel_AdventureCommand_Text>(); }
  Zel_AdventureViewTextManager& Window() const override;
};
class Zel_AdventureCommand_OverlayText : public Zel_AdventureCommand_TextBase {
 public:
  std::string CommandName() const override { return "OText"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_OverlayText"; }

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override {
    return std::make_shared<Zel_AdventureCommand_OverlayText>();
  }
  Zel_AdventureViewTextManager& Window() const override;
};

// "Wait": waits Time seconds of scaled frame time (0 or less, or unreadable: ends at once).
class Zel_AdventureCommand_Wait : public Zel_AdventureCommandOf<Zel_AdventureCommand_Wait, Zel_AdventureCommandType::SystemWait> {
 public:
  std::string CommandName() const override { return "Wait"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_Wait"; }

 protected:
  engine::Steps OnExecute() override;
};

// "Block": does nothing; only closes its block.
class Zel_AdventureCommand_SystemWait
    : public Zel_AdventureCommandOf<Zel_AdventureCommand_SystemWait, Zel_AdventureCommandType::SystemWait> {
 public:
  std::string CommandName() const override { return "Block"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_SystemWait"; }

 protected:
  engine::Steps OnExecute() override { return {}; }
};

// "Input": waits for a tap.
class Zel_AdventureCommand_InputWait
    : public Zel_AdventureCommandOf<Zel_AdventureCommand_InputWait, Zel_AdventureCommandType::InputWait> {
 public:
  std::string CommandName() const override { return "Input"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_InputWait"; }
  bool IsInputed = false;

 protected:
  void OnInitialize(const Zel_AdventureUniversalData&) override { IsInputed = false; }
  engine::Steps OnExecute() override;
  void OnInput() override;
};

// "BG": loads (prev phase) and shows the background Arg1, or with Arg2 "off" (any case) hides
// the shown one; either way every other background is removed.
class Zel_AdventureCommand_BackGround
    : public Zel_AdventureCommandOf<Zel_AdventureCommand_BackGround, Zel_AdventureCommandType::Keep> {
 public:
  std::string CommandName() const override { return "BG"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_BackGround"; }

 protected:
  engine::Steps OnExecutePrev() override;
  engine::Steps OnExecute() override;
};

// "CH": loads (prev phase), places at Position and shows the character Arg1, or with Arg2 "off"
// hides and removes it.
class Zel_AdventureCommand_Character
    : public Zel_AdventureCommandOf<Zel_AdventureCommand_Character, Zel_AdventureCommandType::InputWait> {
 public:
  std::string CommandName() const override { return "CH"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_Character"; }

 protected:
  engine::Steps OnExecutePrev() override;
  engine::Steps OnExecute() override;
};

// "GText": shows Text on the free label Arg1 (blank: the default label) at Position, or with
// Arg2 "off" hides and removes it.
class Zel_AdventureCommand_GraphicText
    : public Zel_AdventureCommandOf<Zel_AdventureCommand_GraphicText, Zel_AdventureCommandType::Keep> {
 public:
  std::string CommandName() const override { return "GText"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_GraphicText"; }

 protected:
  engine::Steps OnExecute() override;
};

// "CMask": fades the full-screen colour mask, holding the story input until the fade ends.
// Arg1 (and, when Time > 0, Arg2) are colours of their own strict form: exactly four parts,
// each a trimmed integer 0..255 (R, G, B, A); anything else is transparent black as a whole.
// Time > 0 and a readable Arg2: from Arg1 to Arg2; otherwise from the current colour to Arg1
// (at once for a Time of 0 or less).
class Zel_AdventureCommand_ColorMask
    : public Zel_AdventureCommandOf<Zel_AdventureCommand_ColorMask, Zel_AdventureCommandType::SystemWait> {
 public:
  std::string CommandName() const override { return "CMask"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_ColorMask"; }
  // The strict colour: none when the text is not exactly four 0..255 integers.
  static std::optional<engine::Color> ReadColor(const std::string& text);

 protected:
  engine::Steps OnExecute() override;
};

// Window visibility: runs Show (time) or Hide (time) of a text window to its end (Time, 0 when
// unreadable).
class Zel_AdventureCommand_TextVisibleBase : public Zel_AdventureCommand {
 public:
  virtual Zel_AdventureViewTextManager& TextManager() const = 0;
  virtual bool IsShow() const = 0;

 protected:
  engine::Steps OnExecute() override;
};

template <class Self, Zel_AdventureCommandType Type>
class Zel_AdventureTextVisibleOf : public Zel_AdventureCommand_TextVisibleBase {
 public:
  Zel_AdventureCommandType CommandType() const override { return Type; }

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override { return std::make_shared<Self>(); }
};

class Zel_AdventureCommand_TextShow
    : public Zel_AdventureTextVisibleOf<Zel_AdventureCommand_TextShow, Zel_AdventureCommandType::SystemWait> {
 public:
  std::string CommandName() const override { return "TextShow"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_TextShow"; }
  Zel_AdventureViewTextManager& TextManager() const override;
  bool IsShow() const override { return true; }
};
class Zel_AdventureCommand_TextHide
    : public Zel_AdventureTextVisibleOf<Zel_AdventureCommand_TextHide, Zel_AdventureCommandType::SystemWait> {
 public:
  std::string CommandName() const override { return "TextHide"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_TextHide"; }
  Zel_AdventureViewTextManager& TextManager() const override;
  bool IsShow() const override { return false; }
};
// The overlay window's show command answers its own keyword and shows (it must not take the
// hide command's rows).
class Zel_AdventureCommand_OverlayTextShow
    : public Zel_AdventureTextVisibleOf<Zel_AdventureCommand_OverlayTextShow, Zel_AdventureCommandType::SystemWait> {
 public:
  std::string CommandName() const override;
  std::string ClassName() const override { return "Zel_AdventureCommand_OverlayTextShow"; }
  Zel_AdventureViewTextManager& TextManager() const override;
  bool IsShow() const override { return true; }
};
class Zel_AdventureCommand_OverlayTextHide
    : public Zel_AdventureTextVisibleOf<Zel_AdventureCommand_OverlayTextHide, Zel_AdventureCommandType::SystemWait> {
 public:
  std::string CommandName() const override { return "OTextHide"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_OverlayTextHide"; }
  Zel_AdventureViewTextManager& TextManager() const override;
  bool IsShow() const override { return false; }
};
// "MessageVisible" (registered by the game): the main window, shown when Arg1 is exactly "on".
class LudraAdventureCommandMessageVisible
    : public Zel_AdventureTextVisibleOf<LudraAdventureCommandMessageVisible, Zel_AdventureCommandType::Keep> {
 public:
  std::string CommandName() const override { return "MessageVisible"; }
  std::string ClassName() const override { return "LudraAdventureCommandMessageVisible"; }
  Zel_AdventureViewTextManager& TextManager() const override;
  bool IsShow() const override;
};

// What a tween command hands its view's tween component: the tween's arguments.
struct AdventureTweenHash {
  bool isLocal = true;
  engine::Vector3 value;  // target position, shake amplitude, z angle (in z) or scale
  float time = 1.0f;
  std::optional<engine::tween::Ease> ease;  // none: the tween library's default
  bool orientToPath = false;
};

// The tweens ("Move", "Shake", "Rotate", "Scale"; AddWait, so each runs beside the next closing
// command and its block waits for it). The view is the graphic manager's view named Arg1
// (backgrounds, then characters, then labels), found on first use. The story input is locked
// from the prev phase until the tween has ended.
class Zel_AdventureCommand_TweenBase : public Zel_AdventureCommand {
 public:
  static constexpr float DEFAULT_TWEEN_TIME = 1.0f;
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::AddWait; }

  // The tween's arguments for the current target view.
  virtual AdventureTweenHash GetTweenHash() = 0;
  // Starts the tween on the target view, carrying `tweenName` as its id.
  virtual void Play(const AdventureTweenHash& hash, const std::string& tweenName) = 0;

  // Time as seconds, DEFAULT_TWEEN_TIME when it does not read.
  float TweenTime() const;
  // The target view (raises StoryScriptError for Arg1 when there is none).
  Zel_AdventureView& TargetView();

 protected:
  engine::Steps OnExecutePrev() override;
  engine::Steps OnExecute() override;

 private:
  engine::Ref<Zel_AdventureView> targetView;
  bool looked_ = false;
};

template <class Self>
class Zel_AdventureTweenOf : public Zel_AdventureCommand_TweenBase {
 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override { return std::make_shared<Self>(); }
};

// Moves the view (local) to Position in its area, keeping its z; ease out-quint.
class Zel_AdventureCommand_Move : public Zel_AdventureTweenOf<Zel_AdventureCommand_Move> {
 public:
  std::string CommandName() const override { return "Move"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_Move"; }
  AdventureTweenHash GetTweenHash() override;
  void Play(const AdventureTweenHash& hash, const std::string& tweenName) override;
};
// Shakes the view's shake target: amplitude amount x width / 25 and amount x height / 25 of the
// view's own rectangle (amount Arg2, 1 when unreadable).
class Zel_AdventureCommand_Shake : public Zel_AdventureTweenOf<Zel_AdventureCommand_Shake> {
 public:
  std::string CommandName() const override { return "Shake"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_Shake"; }
  AdventureTweenHash GetTweenHash() override;
  void Play(const AdventureTweenHash& hash, const std::string& tweenName) override;
};
// Turns the view about the screen axis to Arg2 degrees (0 when unreadable).
class Zel_AdventureCommand_Rotate : public Zel_AdventureTweenOf<Zel_AdventureCommand_Rotate> {
 public:
  std::string CommandName() const override { return "Rotate"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_Rotate"; }
  AdventureTweenHash GetTweenHash() override;
  void Play(const AdventureTweenHash& hash, const std::string& tweenName) override;
};
// Scales the view uniformly to Arg2 (1 when unreadable).
class Zel_AdventureCommand_Scale : public Zel_AdventureTweenOf<Zel_AdventureCommand_Scale> {
 public:
  std::string CommandName() const override { return "Scale"; }
  std::string ClassName() const override { return "Zel_AdventureCommand_Scale"; }
  AdventureTweenHash GetTweenHash() override;
  void Play(const AdventureTweenHash& hash, const std::string& tweenName) override;
};

}  // namespace Zel::Adventure
