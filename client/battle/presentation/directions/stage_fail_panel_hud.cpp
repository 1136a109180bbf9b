/*
 * Plays the battle's named HUD steps that have a real view here: the lost and raid panels, the
 * finish title and the skill name. PlayEnumerator matches the name and returns the steps for the
 * caller to run; a name that is unknown, or whose canvas or view is not there, goes on to the next
 * HUD. The finish title is made by one name and removed by another, with finishTitle_ carrying it
 * between them.
 */
#include "client/battle/presentation/directions/stage_fail_panel_hud.h"

#include "client/battle/presentation/directions/command_direction_names.h"
#include "client/battle/presentation/directions/in_game_skill_name.h"
#include "client/battle/presentation/directions/in_game_stage_fail.h"
#include "client/battle/presentation/stage/wave_change_gradation.h"
#include "client/resources/manager/resource_load_utility.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
// "SkillName.ShowRuby(<n>,<reading of n bytes><name>)" into its name and reading.
bool StageFailPanelHudSkillNameWithRuby(const std::string& call, std::string* name, std::string* ruby) {
  // The reading's byte count comes first, so commas and brackets in either text do no harm:
  // "SkillName.ShowRuby(2,abXYZ)" gives the reading "ab" and the name "XYZ". The outputs are
  // written only on success.
  const std::string head = CommandDirectionNames::kShowSkillNameRubyHead;
  if (call.size() <= head.size() || call.compare(0, head.size(), head) != 0 || call.back() != ')') return false;
  size_t comma = call.find(',', head.size());
  // Refuses a missing comma and an empty count.
  if (comma == std::string::npos || comma == head.size()) return false;
  size_t length = 0;
  for (size_t i = head.size(); i < comma; ++i) {
    // Checking the count against the whole call before each further digit keeps a long row of
    // digits from overflowing.
    if (call[i] < '0' || call[i] > '9' || length > call.size()) return false;
    length = length * 10 + static_cast<size_t>(call[i] - '0');
  }
  const size_t body = comma + 1, end = call.size() - 1;
  // Here end is the closing bracket's position, so the reading may fill the body but not run past
  // it; an empty name is accepted.
  if (length > end - body) return false;
  *ruby = call.substr(body, length);
  *name = call.substr(body + length, end - body - length);
  return true;
}
}  // namespace

engine::Steps StageFailPanelHud::PlayEnumerator(const std::string& name) {
  if (root_) {
    if (name == kStageFailPanel) return FailEnumerator();
    if (name == kRaidLosePanel) return RaidFinishEnumerator(false);
    if (name == kRaidEscapePanel) return RaidFinishEnumerator(true);
  }
  if (finishRoot_) {
    if (name == kFinishTitle) return FinishTitleEnumerator();
    if (name == kFinishTitleEnd) return FinishTitleEndEnumerator();
  }
  static const std::string skillNameHead = CommandDirectionNames::ShowSkillNameName("");
  // Cutting the closing bracket leaves the open one in the head, so a ruby call does not match it.
  // "SkillName.Show(Fire)" has 20 characters and the head 15, which leaves 4 for "Fire".
  const std::string head = skillNameHead.substr(0, skillNameHead.size() - 1);  // "SkillName.Show("
  if (skillName_ && name.size() > head.size() && name.compare(0, head.size(), head) == 0 && name.back() == ')')
    return skillName_->ShowEnumerator(name.substr(head.size(), name.size() - head.size() - 1), "");
  if (skillName_) {
    std::string shownName, ruby;
    if (StageFailPanelHudSkillNameWithRuby(name, &shownName, &ruby)) return skillName_->ShowEnumerator(shownName, ruby);
  }
  return next_ ? next_->PlayEnumerator(name) : engine::Steps::Empty();
}

void StageFailPanelHud::PlaceSkillNameOn(engine::Transform* skillNameRoot) {
  // A second call changes nothing once the view exists; after a failed attempt it tries again.
  if (skillName_ || !skillNameRoot) return;
  if (!engine::Templates::Has(InGameSkillNameTemplate::TemplatePath)) RegisterInGameSkillNameTemplate();
  engine::GameObject* made = engine::InstantiateTemplate(InGameSkillNameTemplate::TemplatePath, skillNameRoot);
  skillName_ = made ? made->GetComponent<InGameSkillNamePresenter>() : nullptr;
  if (skillName_) skillName_->Initialize();
}

engine::Steps StageFailPanelHud::FinishTitleEnumerator() {
  engine::Ref<engine::Transform> root = finishRoot_;
  // Held by shared pointers because the load's callback may run after these steps have been
  // dropped.
  auto arrived = std::make_shared<bool>(false);
  auto banner = std::make_shared<engine::Ref<InGameFinishTitlePresenter>>();
  // The load is tied to the canvas: a screen left meanwhile makes nothing.
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(
      InGameFinishTitleTemplate::AssetKey, root->gameObject(), [root, arrived, banner](engine::GameObject* prefab) {
        *arrived = true;
        // The arrival is already noted at this point, so a failed load ends the wait too and
        // leaves the banner empty.
        if (!prefab || !root) return;
        engine::GameObject* made = engine::Instantiate(prefab, root.get());
        if (auto* p = made ? made->GetComponent<InGameFinishTitlePresenter>() : nullptr) {
          p->Initialize();
          *banner = p;
        }
      });
  while (!*arrived && root) co_yield engine::NextFrame{};
  finishTitle_ = *banner;
  // The finish goes on without its banner rather than holding the battle's end.
  if (!finishTitle_) engine::Debug::LogError("[StageFailPanelHud] the finish title could not be made");
}

engine::Steps StageFailPanelHud::FinishTitleEndEnumerator() {
  engine::Ref<InGameFinishTitlePresenter> banner = finishTitle_;
  // Taken out of the field before the fade, so a second end request finds no banner and finishes
  // at once.
  finishTitle_ = nullptr;
  if (!banner) co_return;
  engine::Steps fade = banner->BehaviourEnunerator();
  co_yield fade;
  // Tested again, as the banner can disappear with its canvas during the fade.
  if (banner) engine::Object::Destroy(banner->gameObject());
}

engine::Steps StageFailPanelHud::FailEnumerator() {
  RegisterInGameStageFailTemplates();
  InGameStageFailPresenter* panel = InGameStageFailPresenter::Create(root_.get());
  panel_ = panel;
  if (!panel) co_return;
  auto tapped = std::make_shared<bool>(false);
  // The flag is shared with the listener, which the panel keeps and which can outlive these steps.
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
  // Unlike the lost battle's panel, this one does not wait for a tap: a tap only starts the close.
  panel->OnTappedListener = [shown] {
    if (auto* p = shown.get()) p->StartCoroutine(p->CloseEnumerator());
  };
  engine::Steps show = panel->ShowEnumerator();
  co_yield show;
  // The close runs on the panel itself and is not waited for, so the battle continues while it
  // fades. If a tap has a close under way, this one ends at once.
  if (auto* p = shown.get()) p->StartCoroutine(p->CloseEnumerator());
}

}  // namespace Ludra
