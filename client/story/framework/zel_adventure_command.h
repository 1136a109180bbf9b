#pragma once
// The base of every story command. The parser keeps one prototype per command class and makes
// a fresh instance for each row (Create, then Initialize with the row); the block runs the
// instance's phases side by side with the other commands of its block, one step per frame.
//
// A script error (StoryScriptError, or any exception) raised inside a phase is caught here: the
// phase ends at once, the command's input lock is released, one line is logged with the row id,
// keyword, column and text, and the scene goes on with the rest of the block.
//
// Phases: ExecutePrev, Execute, ExecuteAfter wrap OnExecutePrev / OnExecute / OnExecuteAfter and
// hold IsPrevExecuting / IsExecuting / IsAfterExecuting true while they run. Taps reach OnInput
// only while IsInputEnable.
#include <cstdint>
#include <memory>
#include <string>

#include "client/story/script/zel_adventure_universal_data.h"
#include "engine/steps.h"

namespace Zel::Adventure {

class Zel_AdventureEngine;
class Zel_AdventureResourceLoader;
class Zel_AdventureCommandParser;
class Zel_AdventureUIManagerBase;
class Zel_AdventureInputManagerBase;
class Zel_AdventureGraphicManagerBase;
class Zel_AdventureColorMaskManagerBase;
class Zel_AdventurePositionManager;

// The story manager as commands and sub-managers see it. A manager that lacks a part answers
// null (test doubles give only what they need); a command that needs an absent part raises
// StoryScriptError, which ends its phase (see Zel_AdventureCommand).
class Zel_IAdventureManager {
 public:
  virtual ~Zel_IAdventureManager() = default;
  virtual Zel_AdventureResourceLoader* ResourceLoader() { return nullptr; }
  virtual Zel_AdventureCommandParser* CommandParser() { return nullptr; }
  virtual Zel_AdventureUIManagerBase* UIManager() { return nullptr; }
  virtual Zel_AdventureInputManagerBase* InputManager() { return nullptr; }
  virtual Zel_AdventureGraphicManagerBase* GraphicManager() { return nullptr; }
  virtual Zel_AdventureColorMaskManagerBase* ColorMaskManager() { return nullptr; }
  virtual Zel_AdventurePositionManager* PositionManager() { return nullptr; }
  virtual Zel_AdventureEngine* Engine() = 0;
};

enum class Zel_AdventureCommandType : int32_t { Keep = 0, InputWait = 1, SystemWait = 2, AddWait = 3, EngineCommand = 4 };

const char* ToString(Zel_AdventureCommandType type);

class Zel_AdventureCommand {
 public:
  // The duration of a tween command whose row's time does not read.
  static constexpr float DEFAULT_TWEEN_TIME = 1.0f;

  virtual ~Zel_AdventureCommand() = default;

  virtual std::string CommandName() const = 0;
  virtual Zel_AdventureCommandType CommandType() const = 0;
  // The class name the command stands for (its keyword row's class), for logs and the tools.
  virtual std::string ClassName() const = 0;
  // Choice commands: consecutive ones share a block.
  virtual bool IsSelectCommand() const { return false; }
  // True when the keyword is this command's, ignoring case; never for an empty CommandName.
  virtual bool InvestigationCommand(const std::string& commandName) const;

  // A fresh, empty instance of the same class bound to `manager`.
  std::shared_ptr<Zel_AdventureCommand> Create(Zel_IAdventureManager* manager) const;
  // Stores the row, then OnInitialize (which may raise StoryScriptError for a bad cell).
  void Initialize(std::shared_ptr<const Zel_AdventureUniversalData> data);

  // These three catch a script error as the phases do (logged, input lock released).
  void InitializeCommandExecute();
  engine::Steps ExecutePrev();
  engine::Steps Execute();
  engine::Steps ExecuteAfter();
  // The same phases taking their first step at once, for a caller that steps them right away:
  // none when that step ended the phase, else the rest, to be stepped from the next frame on.
  // Most phases end in their first step, and then cost no coroutine.
  engine::Steps BeginExecutePrev();
  engine::Steps BeginExecute();
  engine::Steps BeginExecuteAfter();
  void ExecuteEngineBlockAfter();
  void Input();

  // The owner id this command locks the story input with: class name, "_", row id, "_", a GUID;
  // made on first use and kept for the command's life.
  const std::string& ClassAndUniqueId() const;

  const Zel_AdventureUniversalData* UniversalData() const { return universalData_.get(); }
  bool IsPrevExecuting() const { return isPrevExecuting_; }
  bool IsExecuting() const { return isExecuting_; }
  bool IsAfterExecuting() const { return isAfterExecuting_; }

  bool IsInputEnable = false;

 protected:
  Zel_IAdventureManager* adventureManager() const { return adventureManager_; }
  // The managers a command drives; each raises StoryScriptError (column empty) when the story
  // manager has none, so the command's phase ends instead of the scene.
  Zel_AdventureUIManagerBase& RequireUIManager() const;
  Zel_AdventureInputManagerBase& RequireInputManager() const;
  Zel_AdventureGraphicManagerBase& RequireGraphicManager() const;
  Zel_AdventureColorMaskManagerBase& RequireColorMaskManager() const;
  Zel_AdventurePositionManager& RequirePositionManager() const;
  Zel_AdventureEngine& RequireEngine() const;
  // Locks / unlocks the story input under ClassAndUniqueId (nothing without an input manager).
  void LockInput() const;
  void UnlockInput() const;

  // A new object of the concrete class carrying whatever the prototype was made with.
  virtual std::shared_ptr<Zel_AdventureCommand> NewInstance() const = 0;
  virtual void OnInitialize(const Zel_AdventureUniversalData&) {}
  virtual void OnInitializeCommandExecute() {}
  virtual engine::Steps OnExecutePrev();
  virtual engine::Steps OnExecute() = 0;
  virtual engine::Steps OnExecuteAfter();
  virtual void OnExecuteEngineBlockAfter() {}
  virtual void OnInput() {}

 private:
  engine::Steps Phase(bool Zel_AdventureCommand::*flag, engine::Steps (Zel_AdventureCommand::*make)(), const char* phase);
  engine::Steps BeginPhase(bool Zel_AdventureCommand::*flag, engine::Steps (Zel_AdventureCommand::*make)(), const char* phase);
  engine::Steps PhaseRest(bool Zel_AdventureCommand::*flag, engine::Steps inner, const char* phase);
  // A script error inside a phase: logged once (row id, keyword, column, text), the input lock
  // released, IsInputEnable cleared; the phase then ends and the block goes on.
  void OnPhaseError(const std::string& column, const std::string& text, const char* phase);
  template <class F>
  void Guarded(const char* phase, F&& f);

  Zel_IAdventureManager* adventureManager_ = nullptr;
  std::shared_ptr<const Zel_AdventureUniversalData> universalData_;
  bool isPrevExecuting_ = false;
  bool isExecuting_ = false;
  bool isAfterExecuting_ = false;
  mutable std::string classAndUniqueId_;
};

using AdventureCommandList = std::vector<std::shared_ptr<Zel_AdventureCommand>>;

}  // namespace Zel::Adventure
