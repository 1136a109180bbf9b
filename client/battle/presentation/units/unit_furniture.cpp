/*
 * Falls back to a factory whose pieces are all absent when nothing else supplies the battle units'
 * screen furniture. One hook object, local to this file, is both what the program fills in and
 * what the default lookup calls, so an installed factory takes effect from the next lookup on. The
 * fallback logs an error and yields null for each piece it overrides, while barrier and
 * provocation effects keep the interface's silent null.
 */
#include "client/battle/presentation/units/unit_furniture.h"

#include "client/core/log/debug_log.h"
#include "engine/hook.h"

namespace Ludra {
namespace {

// The furniture of a program that installed none behind the HUD's and the effects' factories.
class UninstalledUnitFurnitureFactory : public IUnitFurnitureFactory {
 public:
  std::shared_ptr<IInGameHpSpGauge> CreateHpSpGauge(engine::Transform*, const std::string& owner, bool) override {
    return Missing<IInGameHpSpGauge>("HpSpGauge", owner);
  }
  std::shared_ptr<IUnitStatusIconGroup> CreateStatusIconGroup(engine::Transform*, const std::string& owner) override {
    return Missing<IUnitStatusIconGroup>("StatusIconGroup", owner);
  }
  std::shared_ptr<IInGameTargetCursor> CreateTargetCursor(engine::Transform*, const std::string& owner) override {
    return Missing<IInGameTargetCursor>("TargetCursor", owner);
  }
  std::shared_ptr<IUnitEffectText> CreateUnitEffectText(engine::Transform*, const std::string& owner) override {
    return Missing<IUnitEffectText>("UnitEffectText", owner);
  }
  std::shared_ptr<IInGameCommandTargetArrow> CreateCommandTargetArrow(engine::Transform*, const std::string& owner) override {
    return Missing<IInGameCommandTargetArrow>("CommandTargetArrow", owner);
  }
  std::shared_ptr<ICountSkillUiGroup> CreateCountSkillGroup(engine::Transform*, const std::string& owner) override {
    return Missing<ICountSkillUiGroup>("CountSkillGroup", owner);
  }

 private:
  // The result is a null pointer of the requested type, so whoever asked must test the piece
  // before using it.
  template <class T>
  static std::shared_ptr<T> Missing(const char* piece, const std::string& owner) {
    Zel::Common::DebugLog::LogError(std::string("UnitFurniture: nothing installed makes the ") + piece + " of " + owner);
    return nullptr;
  }
};

// The hook is built on the first call, so it can be filled during static initialisation, whatever
// the order of the source files.
engine::Hook<std::shared_ptr<IUnitFurnitureFactory>()>& FurnitureFactory() {
  static engine::Hook<std::shared_ptr<IUnitFurnitureFactory>()> factory;
  return factory;
}

}  // namespace

std::shared_ptr<IUnitFurnitureFactory> DefaultUnitFurnitureFactory() {
  const auto& factory = FurnitureFactory();
  // An empty hook and a hook that returns null both fall through to the next line, so the caller
  // gets a factory in either case.
  if (auto made = factory ? factory() : nullptr) return made;
  return std::make_shared<UninstalledUnitFurnitureFactory>();
}
engine::Hook<std::shared_ptr<IUnitFurnitureFactory>()>& DefaultUnitFurnitureFactoryHook() { return FurnitureFactory(); }

}  // namespace Ludra
