/*
 * Runs a story command's hooks as phases that advance one step per frame, and turns an exception
 * from a hook into a logged problem and a released input lock. BeginPhase takes a phase's first
 * step at once and hands what is left to PhaseRest; Phase wraps the two for callers that want
 * nothing to happen until they step. Each phase has its own running flag, raised before its hook
 * is called and lowered after any error is reported. A command must be created and then
 * initialised with its row before its phases run, since log lines and the lock id take the row's
 * id.
 */
#include "client/story/framework/zel_adventure_command.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "client/story/framework/zel_adventure_ui.h"
#include "client/story/framework/zel_adventure_views.h"
#include "client/story/script/story_script_error.h"
#include "client/story/script/zel_adventure_position_manager.h"
#include "engine/game_object.h"

namespace Zel::Adventure {
namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// above 127 can be as plain char. It works byte by byte.
std::string CommandLower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

const char* ToString(Zel_AdventureCommandType type) {
  switch (type) {
    case Zel_AdventureCommandType::Keep: return "Keep";
    case Zel_AdventureCommandType::InputWait: return "InputWait";
    case Zel_AdventureCommandType::SystemWait: return "SystemWait";
    case Zel_AdventureCommandType::AddWait: return "AddWait";
    case Zel_AdventureCommandType::EngineCommand: return "EngineCommand";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer. With no
  // default case, a compiler can warn when a new enumerator is not handled.
  return "?";
}

// Without the empty check, a class with no keyword would match a row whose command cell is empty,
// as two empty strings are equal.
bool Zel_AdventureCommand::InvestigationCommand(const std::string& commandName) const {
  std::string own = CommandName();
  return !own.empty() && CommandLower(own) == CommandLower(commandName);
}

// The prototype stays unchanged. The manager is kept as a plain pointer, not owned, so it must
// outlive the command.
std::shared_ptr<Zel_AdventureCommand> Zel_AdventureCommand::Create(Zel_IAdventureManager* manager) const {
  auto command = NewInstance();
  command->adventureManager_ = manager;
  return command;
}

// The row is stored first so that the hook can already use UniversalData. It must not be null. An
// exception from the hook is not caught here and reaches the caller.
void Zel_AdventureCommand::Initialize(std::shared_ptr<const Zel_AdventureUniversalData> data) {
  universalData_ = std::move(data);
  OnInitialize(*universalData_);
}

// Nothing to do: an absent sequence, which ends at its first step like an empty one.
engine::Steps Zel_AdventureCommand::OnExecutePrev() { return {}; }
engine::Steps Zel_AdventureCommand::OnExecuteAfter() { return {}; }

// Lock and unlock must pass the same id, hence the cached value. Asked for before Initialize, it
// would keep an empty row id for good. The GUID tells apart two instances made from one row.
const std::string& Zel_AdventureCommand::ClassAndUniqueId() const {
  if (classAndUniqueId_.empty())
    classAndUniqueId_ = ClassName() + "_" + (universalData_ ? universalData_->Id() : std::string()) + "_" + NewAdventureGuid();
  return classAndUniqueId_;
}

namespace {
// The column is left empty because the problem lies with the manager, not with a cell of the row.
template <class T>
T& Require(T* part, const char* what) {
  if (!part) throw StoryScriptError("", std::string("the story manager has no ") + what);
  return *part;
}
}  // namespace

Zel_AdventureUIManagerBase& Zel_AdventureCommand::RequireUIManager() const {
  return Require(adventureManager_ ? adventureManager_->UIManager() : nullptr, "UI manager");
}
Zel_AdventureInputManagerBase& Zel_AdventureCommand::RequireInputManager() const {
  return Require(adventureManager_ ? adventureManager_->InputManager() : nullptr, "input manager");
}
Zel_AdventureGraphicManagerBase& Zel_AdventureCommand::RequireGraphicManager() const {
  return Require(adventureManager_ ? adventureManager_->GraphicManager() : nullptr, "graphic manager");
}
Zel_AdventureColorMaskManagerBase& Zel_AdventureCommand::RequireColorMaskManager() const {
  return Require(adventureManager_ ? adventureManager_->ColorMaskManager() : nullptr, "colour mask manager");
}
Zel_AdventurePositionManager& Zel_AdventureCommand::RequirePositionManager() const {
  return Require(adventureManager_ ? adventureManager_->PositionManager() : nullptr, "position manager");
}
Zel_AdventureEngine& Zel_AdventureCommand::RequireEngine() const {
  return Require(adventureManager_ ? adventureManager_->Engine() : nullptr, "engine");
}

void Zel_AdventureCommand::LockInput() const {
  if (auto* input = adventureManager_ ? adventureManager_->InputManager() : nullptr) input->LockInput(ClassAndUniqueId());
}
// Skips quietly where the Require functions throw: OnPhaseError calls this while handling an
// error, and a second exception would escape from there.
void Zel_AdventureCommand::UnlockInput() const {
  if (auto* input = adventureManager_ ? adventureManager_->InputManager() : nullptr) input->UnlockInput(ClassAndUniqueId());
}

// Unlocks whether or not this command holds a lock. A command without a keyword, such as a jump
// point, is logged under its class name, and the phase is added to the text, as in "...
// (execute)". The caller lowers the running flag afterwards.
void Zel_AdventureCommand::OnPhaseError(const std::string& column, const std::string& text, const char* phase) {
  IsInputEnable = false;
  UnlockInput();
  ReportStoryScriptProblem(nullptr, {universalData_ ? universalData_->Id() : std::string(),
                                     CommandName().empty() ? ClassName() : CommandName(), column, text + " (" + phase + ")"});
}

// For hooks that finish in one call. StoryScriptError is handled first because it can name the
// column, which the general handler has to leave empty.
template <class F>
void Zel_AdventureCommand::Guarded(const char* phase, F&& f) {
  try {
    f();
  } catch (const StoryScriptError& e) {
    OnPhaseError(e.Column(), e.what(), phase);
  } catch (const std::exception& e) {
    OnPhaseError("", e.what(), phase);
  }
}

void Zel_AdventureCommand::InitializeCommandExecute() {
  Guarded("initialize", [this] { OnInitializeCommandExecute(); });
}
void Zel_AdventureCommand::ExecuteEngineBlockAfter() {
  Guarded("engine after", [this] { OnExecuteEngineBlockAfter(); });
}
void Zel_AdventureCommand::Input() {
  if (IsInputEnable) Guarded("input", [this] { OnInput(); });
}

// The inner sequence is asked for on the phase's first step, not when the phase is made. A
// script error ends the phase (and only the phase): see OnPhaseError.
engine::Steps Zel_AdventureCommand::Phase(bool Zel_AdventureCommand::*flag, engine::Steps (Zel_AdventureCommand::*make)(),
                                          const char* phase) {
  engine::Steps rest = BeginPhase(flag, make, phase);
  if (!rest.Valid()) co_return;
  // BeginPhase has already taken this frame's step, so the yield comes before the next MoveNext.
  // The other way round, two steps would fall into one frame.
  do {
    co_yield engine::NextFrame{};
  } while (rest.MoveNext());
}

// A plain function, not a coroutine, so its body runs during the call. An empty result means that
// the phase is already over.
engine::Steps Zel_AdventureCommand::BeginPhase(bool Zel_AdventureCommand::*flag, engine::Steps (Zel_AdventureCommand::*make)(),
                                               const char* phase) {
  this->*flag = true;
  engine::Steps inner;
  bool failed = false, more = false;
  std::string column, text;
  try {
    // Both calls belong in the try: a hook written as a plain function throws when called, one
    // written as a coroutine when stepped.
    inner = (this->*make)();
    more = inner.MoveNext();
  } catch (const StoryScriptError& e) {
    failed = true, column = e.Column(), text = e.what();
  } catch (const std::exception& e) {
    failed = true, text = e.what();
  }
  // The flag stays up here; PhaseRest lowers it when it is stepped to its end.
  if (!failed && more) return PhaseRest(flag, std::move(inner), phase);
  if (failed) OnPhaseError(column, text, phase);
  this->*flag = false;
  return {};
}

// Owns the inner sequence, as it lives on between frames. For a hook that yields twice, BeginPhase
// runs up to the first yield, the first step here up to the second, and the next step finds the
// end and lowers the flag.
engine::Steps Zel_AdventureCommand::PhaseRest(bool Zel_AdventureCommand::*flag, engine::Steps inner, const char* phase) {
  bool failed = false;
  std::string column, text;
  for (;;) {
    bool more = false;
    try {
      more = inner.MoveNext();
    } catch (const StoryScriptError& e) {
      failed = true, column = e.Column(), text = e.what();
    } catch (const std::exception& e) {
      failed = true, text = e.what();
    }
    if (failed || !more) break;
    co_yield engine::NextFrame{};
  }
  if (failed) OnPhaseError(column, text, phase);
  this->*flag = false;
}

engine::Steps Zel_AdventureCommand::ExecutePrev() {
  return Phase(&Zel_AdventureCommand::isPrevExecuting_, &Zel_AdventureCommand::OnExecutePrev, "prev");
}
engine::Steps Zel_AdventureCommand::Execute() {
  return Phase(&Zel_AdventureCommand::isExecuting_, &Zel_AdventureCommand::OnExecute, "execute");
}
engine::Steps Zel_AdventureCommand::ExecuteAfter() {
  return Phase(&Zel_AdventureCommand::isAfterExecuting_, &Zel_AdventureCommand::OnExecuteAfter, "after");
}
engine::Steps Zel_AdventureCommand::BeginExecutePrev() {
  return BeginPhase(&Zel_AdventureCommand::isPrevExecuting_, &Zel_AdventureCommand::OnExecutePrev, "prev");
}
// For a hook that returns no sequence, the flag has gone up and down before this returns, so the
// caller never sees IsExecuting true. Execute, by contrast, touches nothing until its first step.
engine::Steps Zel_AdventureCommand::BeginExecute() {
  return BeginPhase(&Zel_AdventureCommand::isExecuting_, &Zel_AdventureCommand::OnExecute, "execute");
}
engine::Steps Zel_AdventureCommand::BeginExecuteAfter() {
  return BeginPhase(&Zel_AdventureCommand::isAfterExecuting_, &Zel_AdventureCommand::OnExecuteAfter, "after");
}

}  // namespace Zel::Adventure
