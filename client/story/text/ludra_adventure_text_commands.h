#pragma once
// The script commands that put text on the story screen and wait for the reader: the speaker
// name, messages and overlay messages (paged by their inline tags), overlay visibility, the
// narration captions, the plain tap wait, the skip button and the player's name entry. All act
// in the main phase.
//
// A tap on a message: timed pages still pending are skipped through at once; then a page still
// typing is completed; a complete page turns to the next one, and the complete last page ends
// the command (a message also stops the voices). In auto mode a complete message ends 2 s after
// it was shown (the story player's count, restarted by every page turn).
//
// Mended: outside the tutorial the name entry can be closed without a name; the command then
// ends without sending the tutorial step (310 goes only after a saved name).
#include <functional>
#include <memory>
#include <string>

#include "client/story/commands/zel_adventure_framework_commands.h"
#include "client/story/framework/zel_adventure_command.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace Zel::Adventure {
class Zel_AdventureGraphicTextViewManagerBase;
}

namespace Ludra {

class LudraAdventureUIManager;
class LudraAdventureViewMainTextManager;
class LudraAdventureViewOverlayTextManager;
class LudraAdventureViewTextManager;

// One command class per keyword, its keyword, class name and block type its own.
template <class Self, class Base, Zel::Adventure::Zel_AdventureCommandType Type>
class LudraTextCommandOf : public Base {
 public:
  std::string CommandName() const override { return Self::Keyword; }
  std::string ClassName() const override { return Self::Class; }
  Zel::Adventure::Zel_AdventureCommandType CommandType() const override { return Type; }

 protected:
  std::shared_ptr<Zel::Adventure::Zel_AdventureCommand> NewInstance() const override { return std::make_shared<Self>(); }
};

class LudraAdventureCommandTextBase : public Zel::Adventure::Zel_AdventureCommand {
 protected:
  // Each raises StoryScriptError when the story has no game UI (the phase then ends).
  LudraAdventureUIManager& LudraUIManager() const;
  LudraAdventureViewMainTextManager& LudraMainTextManager() const;
  LudraAdventureViewOverlayTextManager& OverlayTextManager() const;
  // The game's story player, or null under the framework's manager (no auto mode then).
  LudraAdventureManager* LudraManager() const;
};

// The shared run of "Message" and "OverlayMessage".
class LudraAdventureCommandMessageBase : public LudraAdventureCommandTextBase, public IAdventureAutoModeCommand {
 public:
  bool IsAutoModeFinish() override;
  float GetLastCommandEndWaitTime() override { return 2.0f; }
  bool IsEndShowText() const { return isEndShowText; }

 protected:
  virtual LudraAdventureViewTextManager& Window() const = 0;
  // Hides the other window, shows and clears this one.
  virtual void OpenWindow() = 0;
  // Whether a pending timed stop is skipped through by a tap (the main window's messages only).
  virtual bool SkipsTimedStops() const = 0;
  virtual bool EndInput() = 0;
  engine::Steps OnExecute() override;
  void OnInput() override;
  void NextPage();

  bool isEndShowText = false;
};

class LudraAdventureCommandMessageName
    : public LudraTextCommandOf<LudraAdventureCommandMessageName, LudraAdventureCommandTextBase,
                                Zel::Adventure::Zel_AdventureCommandType::Keep> {
 public:
  static constexpr const char* Keyword = "MessageName";
  static constexpr const char* Class = "LudraAdventureCommandMessageName";

 protected:
  engine::Steps OnExecute() override;
};

class LudraAdventureCommandMessage : public LudraTextCommandOf<LudraAdventureCommandMessage, LudraAdventureCommandMessageBase,
                                                               Zel::Adventure::Zel_AdventureCommandType::InputWait> {
 public:
  static constexpr const char* Keyword = "Message";
  static constexpr const char* Class = "LudraAdventureCommandMessage";

 protected:
  LudraAdventureViewTextManager& Window() const override;
  void OpenWindow() override;
  bool SkipsTimedStops() const override { return true; }
  bool EndInput() override;
};

class LudraAdventureCommandOverlayMessage
    : public LudraTextCommandOf<LudraAdventureCommandOverlayMessage, LudraAdventureCommandMessageBase,
                                Zel::Adventure::Zel_AdventureCommandType::InputWait> {
 public:
  static constexpr const char* Keyword = "OverlayMessage";
  static constexpr const char* Class = "LudraAdventureCommandOverlayMessage";

 protected:
  LudraAdventureViewTextManager& Window() const override;
  void OpenWindow() override;
  bool SkipsTimedStops() const override { return false; }
  bool EndInput() override;
};

// The framework's window command on the overlay window: Arg1 exactly "on" opens it, anything
// else closes it, over Time seconds (0 when Time is not a number).
class LudraAdventureCommandOverlayMessageVisible
    : public Zel::Adventure::Zel_AdventureTextVisibleOf<LudraAdventureCommandOverlayMessageVisible,
                                                        Zel::Adventure::Zel_AdventureCommandType::Keep> {
 public:
  std::string CommandName() const override { return "OverlayMessageVisible"; }
  std::string ClassName() const override { return "LudraAdventureCommandOverlayMessageVisible"; }
  Zel::Adventure::Zel_AdventureViewTextManager& TextManager() const override;
  bool IsShow() const override;
};

class LudraAdventureCommandGraphicTextBase : public Zel::Adventure::Zel_AdventureCommand {
 protected:
  // The graphic manager's caption manager; StoryScriptError when the story has none.
  Zel::Adventure::Zel_AdventureGraphicTextViewManagerBase& LudraGraphicTextViewManager() const;
};

class LudraAdventureCommandNarration
    : public LudraTextCommandOf<LudraAdventureCommandNarration, LudraAdventureCommandGraphicTextBase,
                                Zel::Adventure::Zel_AdventureCommandType::Keep> {
 public:
  static constexpr const char* Keyword = "Narration";
  static constexpr const char* Class = "LudraAdventureCommandNarration";

 protected:
  engine::Steps OnExecute() override;
};

// Fades the row's caption in, or out for Arg2 "off", in the row's Time (the stage's narration
// manager); nothing under a graphic manager without one.
class LudraAdventureCommandNarrationVisible
    : public LudraTextCommandOf<LudraAdventureCommandNarrationVisible, LudraAdventureCommandGraphicTextBase,
                                Zel::Adventure::Zel_AdventureCommandType::Keep> {
 public:
  static constexpr const char* Keyword = "NarrationVisible";
  static constexpr const char* Class = "LudraAdventureCommandNarrationVisible";

 protected:
  engine::Steps OnExecute() override;
};

class LudraAdventureCommandNarrationDelete
    : public LudraTextCommandOf<LudraAdventureCommandNarrationDelete, LudraAdventureCommandGraphicTextBase,
                                Zel::Adventure::Zel_AdventureCommandType::Keep> {
 public:
  static constexpr const char* Keyword = "NarrationDelete";
  static constexpr const char* Class = "LudraAdventureCommandNarrationDelete";

 protected:
  engine::Steps OnExecute() override;
};

// "Input": shows the input's next-page arrow and waits for a tap (or, in auto mode, the story
// player's wait: 0.5 s when the block holds no message).
class LudraAdventureCommandInputWait : public LudraTextCommandOf<LudraAdventureCommandInputWait, LudraAdventureCommandTextBase,
                                                                 Zel::Adventure::Zel_AdventureCommandType::InputWait> {
 public:
  static constexpr const char* Keyword = "Input";
  static constexpr const char* Class = "LudraAdventureCommandInputWait";
  bool IsInputed = false;

 protected:
  engine::Steps OnExecute() override;
  void OnInput() override { EndInput(); }

 private:
  void EndInput();
};

// Arg1 exactly "on" shows the skip button, anything else hides it.
class LudraAdventureCommandSkipButtonVisible
    : public LudraTextCommandOf<LudraAdventureCommandSkipButtonVisible, LudraAdventureCommandTextBase,
                                Zel::Adventure::Zel_AdventureCommandType::Keep> {
 public:
  static constexpr const char* Keyword = "SkipButtonVisible";
  static constexpr const char* Class = "LudraAdventureCommandSkipButtonVisible";

 protected:
  engine::Steps OnExecute() override;
};

// "Select": the framework's choice; the option the reader picks adds its Arg2 (when not empty) to
// the story player's SelectStringDataList and logs its text in the choice colour.
class LudraAdventureCommandSelect : public Zel::Adventure::Zel_AdventureCommand_Select {
 public:
  static constexpr const char* ChoiceLogColorBegin = "<color=#ffd074ff>";
  static constexpr const char* ChoiceLogColorEnd = "</color>";
  std::string ClassName() const override { return "LudraAdventureCommandSelect"; }

 protected:
  std::shared_ptr<Zel::Adventure::Zel_AdventureCommand> NewInstance() const override {
    return std::make_shared<LudraAdventureCommandSelect>();
  }
  void OnSelected(const Zel::Adventure::Zel_AdventureUniversalData& data) override;
};

class LudraAdventureCommandOpenPlayerNameEntryPopup
    : public LudraTextCommandOf<LudraAdventureCommandOpenPlayerNameEntryPopup, LudraAdventureCommandTextBase,
                                Zel::Adventure::Zel_AdventureCommandType::SystemWait> {
 public:
  static constexpr const char* Keyword = "OpenPlayerNameEntryPopup";
  static constexpr const char* Class = "LudraAdventureCommandOpenPlayerNameEntryPopup";
  static constexpr int32_t TutorialStep = 310;
  static constexpr const char* TitleKey = "PlayerNameEntryTitle";
  static constexpr const char* SentenceKey = "PlayerNameEntrySentence";

  // Sends the tutorial step; the default is the tutorial API's update. Reset every engine run.
  using StepSender = std::function<engine::Steps(int32_t step)>;
  static engine::Hook<StepSender>& TutorialStepSenderHook();

 protected:
  engine::Steps OnExecute() override;
};

}  // namespace Ludra
