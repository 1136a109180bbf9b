#include "client/battle/presentation/directions/stage_fail_panel_hud.h"

#include "client/battle/presentation/directions/in_game_stage_fail.h"

namespace Ludra {

engine::Steps StageFailPanelHud::PlayEnumerator(const std::string& name) {
  if (root_) {
    if (name == kStageFailPanel) return FailEnumerator();
    if (name == kRaidLosePanel) return RaidFinishEnumerator(false);
    if (name == kRaidEscapePanel) return RaidFinishEnumerator(true);
  }
  return next_ ? next_->PlayEnumerator(name) : engine::Steps::Empty();
}

engine::Steps StageFailPanelHud::FailEnumerator() {
  RegisterInGameStageFailTemplates();
  InGameStageFailPresenter* panel = InGameStageFailPresenter::Create(root_.get());
  panel_ = panel;
  if (!panel) co_return;
  auto tapped = std::make_shared<bool>(false);
  panel->OnTappedListener = [tapped] { *tapped = true; };
  engine::Ref<InGameStageFailPresenter> shown(panel);
  engine::Steps show = panel->ShowEnumerator();
  co_yield show;
  // The battle waits on the panel until the player taps it; a panel gone with its screen ends it.
  while (shown && !*tapped) co_yield engine::NextFrame{};
}

engine::Steps StageFailPanelHud::RaidFinishEnumerator(bool escape) {
  RegisterInGameStageFailTemplates();
  InGameStageFailPresenter* panel =
      escape ? InGameStageFailPresenter::CreateRaidEscape(root_.get()) : InGameStageFailPresenter::Create(root_.get());
  panel_ = panel;
  if (!panel) co_return;
  engine::Ref<InGameStageFailPresenter> shown(panel);
  panel->OnTappedListener = [shown] {
    if (auto* p = shown.get()) p->StartCoroutine(p->CloseEnumerator());
  };
  engine::Steps show = panel->ShowEnumerator();
  co_yield show;
  if (auto* p = shown.get()) p->StartCoroutine(p->CloseEnumerator());
}

}  // namespace Ludra
