#include "client/battle/sequence/in_game_seams.h"

#include "client/battle/sequence/in_game_presentation_writes.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "engine/hook.h"

namespace Ludra {
namespace {

// Gives callers a real sequence with no steps, so they can run it like any other and need no null
// check.
engine::Steps Done() { co_return; }

// What a program that installed no part of the battle's presentation gets: each call is an error
// line naming it, and every sequence or callback ends at once so the battle still comes to its end.
void Missing(const std::string& call) { Zel::Common::DebugLog::LogError("InGameSeams: nothing installed answers " + call); }

// Leaves PlayCommonDirection to the base class, whose version sends the callbacks without playing
// anything.
class UninstalledCinemaDirector : public ICinemaDirector {
 public:
  void SetInGameBehaviour(InGameBehaviourBase*) override { Missing("Director.SetInGameBehaviour"); }
  engine::Steps PlayEnumerator(const std::string& cinemaName) override {
    Missing("Director.Play(" + cinemaName + ")");
    return Done();
  }
};

class UninstalledUnitPresenter : public IInGame3dUnitPresenter {
 public:
  engine::Steps CreatePlayerUnitsEnumerator(const UnitList&) override {
    Missing("Units.CreatePlayers");
    return Done();
  }
  engine::Steps CreateEnemyUnitsEnumerator(const UnitList&, int32_t wave) override {
    Missing("Units.CreateEnemies(" + std::to_string(wave) + ")");
    return Done();
  }
  void HideDeadUnitObjects(const UnitList&) override { Missing("Units.HideDead"); }
};

// Keeps the command result because playing still has to write its deaths. It logs nothing itself,
// as the factory has already reported the missing part when creating it.
class UninstalledDirection : public ICommandResultDirection {
 public:
  explicit UninstalledDirection(CommandResultPtr result) : result_(std::move(result)) {}
  bool IsChargeOrGuardDirection() const override { return false; }
  engine::Steps PlayEnumerator(std::function<void(Callback)> onCallback) override {
    // This method is not a coroutine, so the deaths and callbacks happen during the call itself,
    // before the returned sequence is stepped.
    FinishAtOnce(result_, onCallback);
    return Done();
  }

 private:
  CommandResultPtr result_;
};

class UninstalledDirectionFactory : public CommandResultDirectionFactory {
 public:
  std::shared_ptr<ICommandResultDirection> CreateDirectionData(const CommandResultPtr& result) override {
    Missing("Direction.Create");
    return std::make_shared<UninstalledDirection>(result);
  }
};

class UninstalledHudPresenters : public InGameHudPresenters {
 public:
  engine::Steps PlayEnumerator(const std::string& name) override {
    Missing("Hud.Play(" + name + ")");
    return Done();
  }
};

// Returned in place of null so the holder can call it freely. It reports that it does not exist,
// and it stays silent because the creation was already logged.
class UninstalledStamp : public InGameStamp {
 public:
  void Destroy() override {}
  bool Exists() const override { return false; }
};

class UninstalledStampPresenter : public InGameStampPresenter {
 public:
  void Initialize() override { Missing("Stamp.Initialize"); }
  engine::Steps ShowEnumerator(float) override {
    Missing("Stamp.Show");
    return Done();
  }
  engine::Steps HideEnumerator(float) override {
    Missing("Stamp.Hide");
    return Done();
  }
  std::shared_ptr<InGameStamp> CreateStamp(const UnitPtr&, int32_t iconNo, std::function<void()>) override {
    Missing("Stamp.Create(" + std::to_string(iconNo) + ")");
    return std::make_shared<UninstalledStamp>();
  }
};

class UninstalledUnitDetailPresenter : public IInGameUnitDetailPresenter {
 public:
  void Initialize() override { Missing("UnitDetail.Initialize"); }
  engine::Steps ShowEnumerator(const UnitPtr&) override {
    Missing("UnitDetail.Show");
    return Done();
  }
  engine::Steps HideEnumerator() override {
    Missing("UnitDetail.Hide");
    return Done();
  }
};

class UninstalledCounterModels : public IInGameCounterModels {
 public:
  void SetDropItemCounts(int32_t common, int32_t rare, int32_t superRare) override {
    Missing("Counters.SetDropItemCounts(" + std::to_string(common) + "," + std::to_string(rare) + "," +
            std::to_string(superRare) + ")");
  }
  void SetCurrentWave(int32_t wave) override { Missing("Counters.SetCurrentWave(" + std::to_string(wave) + ")"); }
};

// The local static is built on first use, so a factory can be installed during another file's
// static initialisation. Default and DefaultFactory both go through this one object.
engine::Hook<InGameSeams()>& DefaultSeamsFactory() {
  static engine::Hook<InGameSeams()> factory;
  return factory;
}

}  // namespace

// Writes the deaths first, so a callback already sees them, then sends DirectionStart, NameCutIn
// and End in that order. A null result skips only the deaths, and an empty callback skips only the
// notifications.
void ICommandResultDirection::FinishAtOnce(const CommandResultPtr& result, const std::function<void(Callback)>& onCallback) {
  if (result) InGamePresentationWrites::OnCommandDeaths(*result);
  for (auto c : {Callback::DirectionStart, Callback::NameCutIn, Callback::End})
    if (onCallback) onCallback(c);
}

// Seams not assigned here keep the values a new InGameSeams has. The notification presenter is the
// interface class itself, so giving that class a pure virtual method would stop this from
// compiling.
InGameSeams InGameSeams::Uninstalled() {
  InGameSeams s;
  s.Director = std::make_shared<UninstalledCinemaDirector>();
  s.UnitPresenter = std::make_shared<UninstalledUnitPresenter>();
  s.DirectionFactory = std::make_shared<UninstalledDirectionFactory>();
  s.Hud = std::make_shared<UninstalledHudPresenters>();
  s.StampPresenter = std::make_shared<UninstalledStampPresenter>();
  s.NotificationPresenter = std::make_shared<IInGameNotificationPresenter>();
  s.UnitDetailPresenter = std::make_shared<UninstalledUnitDetailPresenter>();
  s.Counters = std::make_shared<UninstalledCounterModels>();
  return s;
}
InGameSeams InGameSeams::Default() {
  const auto& factory = DefaultSeamsFactory();
  return factory ? factory() : Uninstalled();
}
auto InGameSeams::DefaultFactory() -> engine::Hook<InGameSeams()>& { return DefaultSeamsFactory(); }

// Ignores the direction type and plays nothing. All three callbacks run before this returns, so
// the caller must be ready for End during its own call.
void ICinemaDirector::PlayCommonDirection(int32_t, std::function<void(ICommandResultDirection::Callback)> callback) {
  if (!callback) return;
  for (auto c : {ICommandResultDirection::Callback::DirectionStart, ICommandResultDirection::Callback::NameCutIn,
                 ICommandResultDirection::Callback::End})
    callback(c);
}

// Maps 0 to "Start" and 5 to "WorldRaidTurnOver". A number outside the table becomes its own
// digits, so 6 gives "6" and -1 gives "-1". The bound of 6 has to change together with the table.
std::string ICinemaDirector::CommonDirectionName(int32_t directionType) {
  static const char* const names[] = {"Start", "NextWave", "StartWave", "BossStart", "Result", "WorldRaidTurnOver"};
  return directionType >= 0 && directionType < 6 ? names[directionType] : std::to_string(directionType);
}

// Takes the oldest message out of the queue, so each one is handed over once. An empty queue gives
// an empty text, which a caller cannot tell from a queued empty message.
std::string InGameNotificationModel::GetNotifyMessage() {
  if (queue_.empty()) return {};
  std::string text = std::move(queue_.front());
  queue_.pop_front();
  return text;
}

namespace {
// A localised format filled with names; a text whose placeholders do not fit is shown unfilled.
std::string FormatNames(const char* key, const std::vector<std::string>& names) {
  // The arguments keep the order of the names, and that order decides which placeholder each name
  // fills.
  std::vector<Zel::Common::FormatArg> args;
  for (const auto& n : names) args.emplace_back(n);
  try {
    return Localization::Format(key, args);
  } catch (const std::exception&) {
    Zel::Common::DebugLog::LogError(std::string("InGameNotificationModel: the text of ") + key + " does not take the names");
    return Localization::Get(key);
  }
}
}  // namespace

// The player who left comes first and the receiver second. Swapping them would still format
// without an error, but the message would name the wrong players.
std::string InGameNotificationModel::CreateLeavedMessage(const std::string& leavedName, const std::string& receivedName) {
  return FormatNames(kLeavedMessageKey, {leavedName, receivedName});
}
std::string InGameNotificationModel::CreateContinuedMessage(const std::string& playerName) {
  return FormatNames(kContinuedMessageKey, {playerName});
}

}  // namespace Ludra
