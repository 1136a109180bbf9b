#pragma once
// The base of every story command. The parser keeps one prototype per command class and makes
// a fresh instance for each row (Create, then Initialize with the row); the block runs the
// instance's phases side by side with the other commands of its block, one step per frame.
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

// The story manager as commands see it. Only the engine exists so far; the other managers join
// it as they are built.
class Zel_IAdventureManager {
 public:
  virtual ~Zel_IAdventureManager() = default;
  virtual Zel_AdventureEngine* Engine() = 0;
};

enum class Zel_AdventureCommandType : int32_t { Keep = 0, InputWait = 1, SystemWait = 2, AddWait = 3, EngineCommand = 4 };

const char* ToString(Zel_AdventureCommandType type);

class Zel_AdventureCommand {
 public:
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

  void InitializeCommandExecute() { OnInitializeCommandExecute(); }
  engine::Steps ExecutePrev();
  engine::Steps Execute();
  engine::Steps ExecuteAfter();
  void ExecuteEngineBlockAfter() { OnExecuteEngineBlockAfter(); }
  void Input() {
    if (IsInputEnable) OnInput();
  }

  const Zel_AdventureUniversalData* UniversalData() const { return universalData_.get(); }
  bool IsPrevExecuting() const { return isPrevExecuting_; }
  bool IsExecuting() const { return isExecuting_; }
  bool IsAfterExecuting() const { return isAfterExecuting_; }

  bool IsInputEnable = false;

 protected:
  Zel_IAdventureManager* adventureManager() const { return adventureManager_; }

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
  engine::Steps Phase(bool Zel_AdventureCommand::*flag, engine::Steps (Zel_AdventureCommand::*make)());

  Zel_IAdventureManager* adventureManager_ = nullptr;
  std::shared_ptr<const Zel_AdventureUniversalData> universalData_;
  bool isPrevExecuting_ = false;
  bool isExecuting_ = false;
  bool isAfterExecuting_ = false;
};

using AdventureCommandList = std::vector<std::shared_ptr<Zel_AdventureCommand>>;

}  // namespace Zel::Adventure
