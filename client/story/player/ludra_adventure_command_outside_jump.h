#pragma once
// "OutsideJump": a jump whose label comes from the story player's outside-jump table, looked up
// by Arg1 when the row is made (callers fill the table before the scene starts). A key not in
// the table makes no jump: the story goes on in order, and the run logs the key.
#include <string>

#include "client/story/framework/zel_adventure_jump_commands.h"

namespace Ludra {

class LudraAdventureCommandOutsideJump : public Zel::Adventure::Zel_AdventureCommand_Jump {
 public:
  std::string CommandName() const override { return "OutsideJump"; }
  std::string ClassName() const override { return "LudraAdventureCommandOutsideJump"; }
  bool HasKey() const { return hasKey_; }

 protected:
  std::shared_ptr<Zel::Adventure::Zel_AdventureCommand> NewInstance() const override {
    return std::make_shared<LudraAdventureCommandOutsideJump>();
  }
  void OnInitialize(const Zel::Adventure::Zel_AdventureUniversalData& data) override;
  void OnExecuteEngineBlockAfter() override;

 private:
  bool hasKey_ = false;
};

}  // namespace Ludra
