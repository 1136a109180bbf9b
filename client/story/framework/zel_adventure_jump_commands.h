#pragma once
// Jump points and jumps. A jump point claims a row by the shape of its command cell ("*name",
// see Zel_AdventureEngine::GetJumpPointName) instead of by a keyword; a jump names the label
// in Arg1 and asks the engine for that label's block after its own block has run.
#include <string>

#include "client/story/framework/zel_adventure_command.h"

namespace Zel::Adventure {

class Zel_AdventureCommand_JumpPoint : public Zel_AdventureCommand {
 public:
  std::string CommandName() const override { return ""; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::EngineCommand; }
  std::string ClassName() const override { return "Zel_AdventureCommand_JumpPoint"; }
  bool InvestigationCommand(const std::string& commandName) const override;
  const std::string& JumpPointName() const { return jumpPointName_; }

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override {
    return std::make_shared<Zel_AdventureCommand_JumpPoint>();
  }
  void OnInitialize(const Zel_AdventureUniversalData& data) override;
  engine::Steps OnExecute() override { return {}; }

 private:
  std::string jumpPointName_;
};

class Zel_AdventureCommand_Jump : public Zel_AdventureCommand {
 public:
  std::string CommandName() const override { return "Jump"; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::EngineCommand; }
  std::string ClassName() const override { return "Zel_AdventureCommand_Jump"; }
  // The label of Arg1, or empty when Arg1 is not a label (the jump then does nothing).
  const std::string& JumpPointName() const { return jumpPointName_; }
  void SetJumpPointName(std::string name) { jumpPointName_ = std::move(name); }

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override { return std::make_shared<Zel_AdventureCommand_Jump>(); }
  void OnInitialize(const Zel_AdventureUniversalData& data) override;
  engine::Steps OnExecute() override { return {}; }
  void OnExecuteEngineBlockAfter() override;

 private:
  std::string jumpPointName_;
};

}  // namespace Zel::Adventure
