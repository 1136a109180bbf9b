#pragma once
// The game's story player: the framework manager's run with the game's set-up before each
// scene, the skip button and its action, auto mode, the outside-jump table, named story objects,
// sound clean-up and the asset download before play. One per process (template
// "LudraAdventureManager", reached through Instance()); cameras at depth 55 and 56.
//
// Faults mended: a start refused because a scene runs answers the caller with the error (and
// its log line) and leaves the running scene untouched (its objects, outside jumps and skip
// listener stay); after a parse failure the end steps run and the next start plays.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/story/framework/zel_adventure_manager.h"
#include "engine/camera/camera.h"

namespace Zel::Adventure {
class LudraAdventureImageEffect;
}

namespace Ludra {

using Zel::Adventure::AdventureCommandList;
using Zel::Adventure::Zel_AdventureCommand;

// Commands that auto mode waits for (messages, overlay messages, voices).
class IAdventureAutoModeCommand {
 public:
  virtual ~IAdventureAutoModeCommand() = default;
  virtual bool IsAutoModeFinish() = 0;
  virtual float GetLastCommandEndWaitTime() = 0;
};

// What the story player asks of the game's story UI. The game UI manager (a
// Zel_AdventureUIManagerBase) implements it; with the framework UI every call does nothing.
class ILudraAdventureStoryUI {
 public:
  virtual ~ILudraAdventureStoryUI() = default;
  virtual void SetAuto(bool on) = 0;
  // Shows or hides the skip button; reports nothing (LudraAdventureManager::SetSkipButtonVisible
  // and the skip button row report "see: skip on|off" for the changes they make).
  virtual void SetSkipButtonActive(bool active) = 0;
  virtual bool IsSkipButtonActive() const = 0;
  virtual void SetMenuActive(bool active) = 0;
  virtual void CloseSkipPopup() = 0;
  virtual void SetOnSkipButtonClickedListener(std::function<void()> listener) = 0;
};

// The story input with the next-page arrow.
class LudraAdventureInputManager : public Zel::Adventure::Zel_AdventureInputManagerBase {
 public:
  // Base set-up, then the arrow hidden.
  void SetUp(Zel::Adventure::Zel_IAdventureManager* manager) override;
  void Initialize() { SetNextArrowRootActive(false); }
  void SetNextArrowRootActive(bool active);
  engine::GameObject* NextArrowRoot() const { return nextArrowRoot.get(); }

  engine::Ref<engine::GameObject> nextArrowRoot;
};

class LudraAdventureManager : public Zel::Adventure::Zel_AdventureManager {
 public:
  static constexpr std::string_view PrefabPath = "LudraAdventureManager";
  static constexpr float AutoModeInputWaitTime = 0.5f;
  static constexpr int32_t CameraDepth = 55;

  // The live story player: made from its template on first use.
  static LudraAdventureManager* Instance();
  static bool Exist();

  void Awake() override;
  void OnDestroy() override;

  // The set-up before StartAdventure.
  void InitilizeAdventure(bool isMenuBottons, const std::string& blockId, bool isBgmStop);
  void StartAdventure(const std::string& resourceValue, EndCallback onEnd) override;

  // Runs LoadCommandList to its end (the script's current block applies).
  engine::Steps LoadCommandListEnumerator(std::string resourceValue,
                                          std::function<void(std::optional<AdventureCommandList>)> callback) {
    return LoadCommandList(std::move(resourceValue), std::move(callback));
  }

  void SetSkipButtionActive(bool active) { isSkipButtonActive = active; }
  // Shows or hides the UI's skip button now (and reports "see: skip on|off" when it changes).
  void SetSkipButtonVisible(bool shown);
  bool IsSkipButtonActiveFlag() const { return isSkipButtonActive; }
  void SetSkipButtonClickedAction(std::function<void()> action);

  bool IsAutoFlag() const { return isAutoFlag; }
  // Also sets the UI's auto look (and reports "see: auto on|off" when it changes).
  void SetIsAutoFlag(bool value);

  const std::string& BlockId() const { return blockId_; }
  bool IsBgmStop() const { return isBgmStop_; }
  std::vector<std::string>& SelectStringDataList() { return selectStringDataList_; }
  int32_t LoadCsvVersion() const;

  // Outside jumps: key -> jump-point text ("*label"); a present key keeps its first value.
  void AddOutsideJump(const std::string& key, const std::string& id);
  const std::map<std::string, std::string>& OutsideJumpDictionary() const { return outsideJumpDictionary_; }

  // Named story objects.
  void AddAdventureObject(const std::string& key, std::any obj);
  void UpdateAdventureObject(const std::string& key, std::any obj);
  // The entry as T; a missing key logs "LudraAdventureManager GetAdventureObject None ContainsKey"
  // and gives none.
  template <class T>
  std::optional<T> GetAdventureObject(const std::string& key) const {
    const std::any* v = FindAdventureObject(key);
    if (!v) return std::nullopt;
    if (const T* p = std::any_cast<T>(v)) return *p;
    return std::nullopt;
  }
  // Empties both tables, resets BlockId, removes the skip listener.
  void ClearAdventureObject();

  // Auto mode: asked each frame by waiting commands while IsAutoFlag. After every auto-mode
  // command of the block has finished, the wait is the largest end wait of those that finished
  // last (a message 2 s, a voice 0.5 s), or 0.5 s when there were none.
  bool IsFinishAutoModeWaitTime();
  void AddAutoModeInputCommand(IAdventureAutoModeCommand* command);
  void ResetAutoModeWaitTime() { autoModeWaitTime = 0; }
  void InitializeAutoModeInput();
  float AutoModeWaitTime() const { return autoModeWaitTime; }
  float AutoModeCommandEndWaitTime() const { return autoModeCommandEndWaitTime; }

  void SetCameraDepth(int32_t depth);
  engine::Camera* Camera() const { return camera.get(); }
  engine::Camera* FrontCamera() const { return frontCamera.get(); }
  // The story camera's full-screen effect (the camera image effect command adds it), or null.
  Zel::Adventure::LudraAdventureImageEffect* CameraImageEffect() const;
  // Stops the BGM (0.5 s fade) when IsBgmStop; always all voices and sound effects.
  void StopSound();

  // The game UI, or null with the framework's.
  ILudraAdventureStoryUI* StoryUI() const;

  // Before the engine starts: an empty list reports false; otherwise the assets are downloaded
  // (AdventureAssetKeyUtility::PreDownloadEnumerator), the skip button shown when allowed, true.
  engine::Steps OnEnginePrev(AdventureCommandList commandList, std::function<void(bool)> started) override;

  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Camera> frontCamera;

 protected:
  void OnBegin() override;
  void OnEngineAfter() override;
  void OnEnd() override;
  std::shared_ptr<Zel::Adventure::Zel_AdventureResourceLoader> MakeResourceLoader() override;
  std::shared_ptr<Zel::Adventure::Zel_AdventureCommandParser> MakeCommandParser() override;

 private:
  const std::any* FindAdventureObject(const std::string& key) const;

  bool isAutoFlag = false;
  bool isSkipButtonActive = false;
  std::string blockId_;
  bool isBgmStop_ = false;
  std::vector<std::string> selectStringDataList_;
  std::map<std::string, std::any> adventureObjectDic_;
  std::map<std::string, std::string> outsideJumpDictionary_;
  std::function<void()> skipButtonClickedAction_;
  std::vector<IAdventureAutoModeCommand*> autoModeInputCommandList;
  std::vector<IAdventureAutoModeCommand*> autoModeLastCommandList;
  float autoModeWaitTime = 0;
  float autoModeCommandEndWaitTime = 0;
  int64_t blockStartToken_ = 0;
  bool skipShown_ = false;
};

}  // namespace Ludra
