/*
 * Plays one scene at a time on top of the framework manager. A caller prepares it with
 * InitilizeAdventure and the jump and object tables, then calls StartAdventure; the run hooks
 * silence sound, download assets, show the skip button and tidy up, and the end callback empties
 * the tables. Auto mode lives beside this: commands register themselves for the current block, and
 * IsFinishAutoModeWaitTime tells from them when the story may go on.
 */
#include "client/story/player/ludra_adventure_manager.h"

#include <algorithm>

#include "client/resources/manager/zel_resource_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/story/player/adventure_asset_key_utility.h"
#include "client/story/player/story_observer.h"
#include "client/story/stage/ludra_adventure_effect_manager.h"
#include "client/ui/framework/ui_root_access.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"
#include "engine/time.h"

namespace Ludra {

using namespace Zel::Adventure;

// ---- input ------------------------------------------------------------------------------------

void LudraAdventureInputManager::SetUp(Zel_IAdventureManager* manager) {
  Zel_AdventureInputManagerBase::SetUp(manager);
  SetNextArrowRootActive(false);
}

void LudraAdventureInputManager::SetNextArrowRootActive(bool active) {
  if (nextArrowRoot) nextArrowRoot->SetActive(active);
}

// ---- the story player -------------------------------------------------------------------------

namespace {
engine::Ref<LudraAdventureManager>& Live() {
  static engine::RunResetValue<engine::Ref<LudraAdventureManager>> live;
  return *live;
}
}  // namespace

// Tries the cached reference, then a player that already exists, and only then the template, so a
// player made elsewhere is adopted and not doubled. Gives null when the template does not load or
// lacks the component; the next call then tries again.
LudraAdventureManager* LudraAdventureManager::Instance() {
  if (auto* live = Live().get()) return live;
  if (auto* found = engine::FindObjectOfType<LudraAdventureManager>(true)) return (Live() = found).get();
  engine::GameObject* g = engine::InstantiateTemplate(std::string(PrefabPath));
  Live() = g ? g->GetComponent<LudraAdventureManager>() : nullptr;
  return Live().get();
}

// Asks without making a player, which Instance() would do.
bool LudraAdventureManager::Exist() { return Live() || engine::FindObjectOfType<LudraAdventureManager>(true) != nullptr; }

void LudraAdventureManager::Awake() {
  Zel_AdventureManager::Awake();
  SetCameraDepth(CameraDepth);
  // Each new block starts auto mode afresh, dropping the command pointers of the block before. The
  // handler captures this, so the token is kept for OnDestroy to remove it.
  blockStartToken_ = Engine()->CommandBlockStartEvent.Add([this](Zel_AdventureCommandBlock&) { InitializeAutoModeInput(); });
}

void LudraAdventureManager::OnDestroy() {
  Engine()->CommandBlockStartEvent.Remove(blockStartToken_);
  blockStartToken_ = 0;
}

ILudraAdventureStoryUI* LudraAdventureManager::StoryUI() const { return dynamic_cast<ILudraAdventureStoryUI*>(uiManager.get()); }

// The loader gets a function and not a copy of the id, so a loader made earlier still sees the
// block set by a later InitilizeAdventure.
std::shared_ptr<Zel_AdventureResourceLoader> LudraAdventureManager::MakeResourceLoader() {
  return std::make_shared<LudraAdventureResourceLoader>([this] { return blockId_; });
}

std::shared_ptr<Zel_AdventureCommandParser> LudraAdventureManager::MakeCommandParser() {
  return std::make_shared<LudraAdventureCommandParser>(this);
}

int32_t LudraAdventureManager::LoadCsvVersion() const {
  auto* self = const_cast<LudraAdventureManager*>(this);
  auto* loader = dynamic_cast<LudraAdventureResourceLoader*>(self->ResourceLoader());
  // 0 also stands for a loader of another kind.
  return loader ? loader->LoadCsvVersion() : 0;
}

// Call this before SetSkipButtionActive(true): the flag is reset here and read again in
// OnEnginePrev. Outside jumps and story objects are not touched, so entries added before this call
// stay.
void LudraAdventureManager::InitilizeAdventure(bool isMenuBottons, const std::string& blockId, bool isBgmStop) {
  isSkipButtonActive = false;
  SetSkipButtonVisible(false);
  SetIsAutoFlag(false);
  if (auto* ui = StoryUI()) ui->SetMenuActive(isMenuBottons);
  blockId_ = blockId;
  isBgmStop_ = isBgmStop;
  selectStringDataList_.clear();
  if (auto* loader = dynamic_cast<LudraAdventureResourceLoader*>(ResourceLoader())) loader->Initlize();
  if (auto* effect = CameraImageEffect()) effect->SetEnabled(false);
}

Zel::Adventure::LudraAdventureImageEffect* LudraAdventureManager::CameraImageEffect() const {
  return camera ? camera->gameObject()->GetComponent<Zel::Adventure::LudraAdventureImageEffect>() : nullptr;
}

// A refused start answers the caller only: the end action (which would clear the running
// scene's objects, outside jumps and skip listener) belongs to the scene that runs.
void LudraAdventureManager::StartAdventure(const std::string& resourceValue, EndCallback onEnd) {
  if (IsAdventureRunning()) {
    std::string error(StillRunningMessage);
    engine::Debug::LogError("adv end errorMessage=" + error);
    if (onEnd) onEnd(error);
    return;
  }
  // The tables are emptied before onEnd runs: the callback no longer finds the scene's objects,
  // and whatever it adds for a next scene is kept.
  Zel_AdventureManager::StartAdventure(resourceValue, [this, onEnd](const std::string& error) {
    ClearAdventureObject();
    if (!error.empty()) engine::Debug::LogError("adv end errorMessage=" + error);
    if (onEnd) onEnd(error);
  });
}

void LudraAdventureManager::SetSkipButtonClickedAction(std::function<void()> action) {
  skipButtonClickedAction_ = std::move(action);
  if (auto* ui = StoryUI()) ui->SetOnSkipButtonClickedListener(skipButtonClickedAction_);
}

void LudraAdventureManager::SetIsAutoFlag(bool value) {
  // Compared before the assignment, so only a real change is reported. The UI is told either way,
  // which brings its look back in line with the flag.
  bool changed = value != isAutoFlag;
  isAutoFlag = value;
  if (auto* ui = StoryUI()) ui->SetAuto(value);
  if (changed) StorySee::Auto(value);
}

// The change is judged against the button itself when there is a game UI (a skip button row may
// have changed it since), so each change is reported once, by whoever made it.
void LudraAdventureManager::SetSkipButtonVisible(bool shown) {
  ILudraAdventureStoryUI* ui = StoryUI();
  const bool was = ui ? ui->IsSkipButtonActive() : skipShown_;
  if (ui) ui->SetSkipButtonActive(shown);
  skipShown_ = shown;
  if (shown != was) StorySee::Skip(shown);
}

void LudraAdventureManager::AddOutsideJump(const std::string& key, const std::string& id) {
  outsideJumpDictionary_.emplace(key, id);
}

void LudraAdventureManager::AddAdventureObject(const std::string& key, std::any obj) {
  // A present key keeps its first object and the new one is dropped; UpdateAdventureObject is the
  // call that replaces.
  adventureObjectDic_.emplace(key, std::move(obj));
}

void LudraAdventureManager::UpdateAdventureObject(const std::string& key, std::any obj) {
  adventureObjectDic_[key] = std::move(obj);
}

// The pointer leads into the map and is good only until the entry is replaced or cleared, so
// GetAdventureObject copies the value out at once.
const std::any* LudraAdventureManager::FindAdventureObject(const std::string& key) const {
  auto it = adventureObjectDic_.find(key);
  if (it == adventureObjectDic_.end()) {
    engine::Debug::LogError("LudraAdventureManager GetAdventureObject None ContainsKey");
    return nullptr;
  }
  return &it->second;
}

void LudraAdventureManager::ClearAdventureObject() {
  adventureObjectDic_.clear();
  outsideJumpDictionary_.clear();
  blockId_.clear();
  SetSkipButtonClickedAction(nullptr);
}

// ---- auto mode --------------------------------------------------------------------------------

bool LudraAdventureManager::IsFinishAutoModeWaitTime() {
  bool anyUnfinished = false;
  for (auto* command : autoModeInputCommandList)
    if (!command->IsAutoModeFinish()) anyUnfinished = true;
  // While a command is unfinished, autoModeLastCommandList is kept equal to the unfinished ones.
  // The call that finds all finished leaves it alone, so it still holds those open one call
  // earlier. Example: message and voice are open and both listed; the voice finishes and only the
  // message stays; the message finishes, and its 2 s alone sets the wait.
  if (anyUnfinished) {
    for (auto* command : autoModeInputCommandList) {
      auto it = std::find(autoModeLastCommandList.begin(), autoModeLastCommandList.end(), command);
      if (command->IsAutoModeFinish()) {
        if (it != autoModeLastCommandList.end()) autoModeLastCommandList.erase(it);
      } else if (it == autoModeLastCommandList.end()) {
        autoModeLastCommandList.push_back(command);
      }
    }
    return false;
  }
  // The default holds when no command was seen unfinished in this block: none registered, or all
  // had finished by the first call.
  float wait = AutoModeInputWaitTime;
  if (!autoModeLastCommandList.empty()) {
    // Starts from 0 and not from the default, so an end wait shorter than 0.5 s counts as it is.
    wait = 0;
    for (auto* command : autoModeLastCommandList) wait = std::max(wait, command->GetLastCommandEndWaitTime());
  }
  autoModeCommandEndWaitTime = wait;
  // Tested before this frame's time is added: a wait of 0 ends at once, and from zero a 0.5 s wait
  // at 0.25 s a frame ends on the third call.
  if (wait <= autoModeWaitTime) return true;
  autoModeWaitTime += engine::Time::deltaTime();
  return false;
}

// The list borrows the pointer: the command must stay alive until InitializeAutoModeInput clears
// the list. Null is ignored.
void LudraAdventureManager::AddAutoModeInputCommand(IAdventureAutoModeCommand* command) {
  if (command) autoModeInputCommandList.push_back(command);
}

void LudraAdventureManager::InitializeAutoModeInput() {
  autoModeWaitTime = 0;
  autoModeInputCommandList.clear();
  autoModeLastCommandList.clear();
}

// ---- cameras and sound ------------------------------------------------------------------------

void LudraAdventureManager::SetCameraDepth(int32_t depth) {
  if (camera) camera->depth = static_cast<float>(depth);
  if (frontCamera) frontCamera->depth = static_cast<float>(depth + 1);
}

void LudraAdventureManager::StopSound() {
  if (!LudraSoundManager::Exist()) return;
  auto* sound = LudraSoundManager::Instance();
  if (isBgmStop_) sound->StopBgm(0.5f);
  sound->StopAllVoice();
  sound->StopAllSe();
}

// ---- run hooks --------------------------------------------------------------------------------

void LudraAdventureManager::OnBegin() {
  Zel_AdventureManager::OnBegin();
  StopSound();
}

engine::Steps LudraAdventureManager::OnEnginePrev(AdventureCommandList commandList, std::function<void(bool)> started) {
  if (commandList.empty()) {
    started(false);
    co_return;
  }
  // Stepped by hand, one step a frame. The skip button appears only once the download has run to
  // its end, and started(true) comes last, after the button and the modal are set.
  engine::Steps download = AdventureAssetKeyUtility::PreDownloadEnumerator(commandList, gameObject());
  while (download.MoveNext()) co_yield engine::NextFrame{};
  SetSkipButtonVisible(isSkipButtonActive);
  UIRootAccess::SetActiveModal(false);
  started(true);
}

void LudraAdventureManager::OnEngineAfter() { SetSkipButtonVisible(false); }

void LudraAdventureManager::OnEnd() {
  if (auto* ui = StoryUI()) {
    ui->CloseSkipPopup();
    ui->SetMenuActive(false);
  }
  Zel_AdventureManager::OnEnd();
  // Sound stops after the base end steps and the unload comes last, so that what they let go of by
  // then can be unloaded too.
  StopSound();
  // What the scene loaded and no owner holds any more.
  if (Zel::ResourceControl::Zel_ResourceManager::Exist())
    Zel::ResourceControl::Zel_ResourceManager::Instance()->ForceUnloadUnuseAll();
}

}  // namespace Ludra
