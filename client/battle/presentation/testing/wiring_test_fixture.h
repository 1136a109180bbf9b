#pragma once
// The wiring tests' fixture: the panels' battle and texts, a recording source installed before
// the field's, and a host to run steps on. It names neither the units' nor the panels' headers
// (they cannot meet in one file).
#include <gtest/gtest.h>

#include <cmath>

#include "client/battle/presentation/testing/panels_test_fixture.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "client/battle/presentation/wiring/in_game_hud_router.h"
#include "client/battle/screen/in_game_screen.h"
#include "engine/resources.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra::wiring_testing {

class Host : public Zel::Common::MonoBase {};

class BattlePresentationWiring : public panels_testing::BattlePresentationPanels {
 protected:
  void SetUp() override {
    BattlePresentationPanels::SetUp();
    Localization::LoadTable("English", "Key,English\nInGameSwitchedAutoMessage,Auto battle is on\n");
    recorder_ = std::make_shared<SeamRecorder>();
    // The source before the field's: the one whose seams the field keeps.
    InGameScreenPresenter::SeamsSource() = [r = recorder_] { return RecordingInGameSeams(r); };
    InstallBattlePresentationField();
    host_ = engine::GameObject::Create("Host")->AddComponent<Host>();
  }
  void TearDown() override {
    InGameScreenPresenter::SeamsSource() = nullptr;
    BattlePresentationPanels::TearDown();
  }
  InGameSeams Seams() { return InGameScreenPresenter::SeamsSource()(); }
  static BattlePresentationField* FieldOf(const InGameSeams& s) {
    auto* router = dynamic_cast<InGameHudRouter*>(s.Hud.get());
    return router ? router->Field().get() : nullptr;
  }
  // Whether `steps` ended within the call that started it.
  bool EndsAtOnce(engine::Steps steps) { return !host_->StartCoroutine(std::move(steps)).IsRunning(); }
  bool HudRecorded(const std::string& name) const {
    for (const auto& c : recorder_->Calls())
      if (c == "Hud.Play(" + name + ")") return true;
    return false;
  }

  std::shared_ptr<SeamRecorder> recorder_;
  Host* host_ = nullptr;
};

}  // namespace Ludra::wiring_testing
