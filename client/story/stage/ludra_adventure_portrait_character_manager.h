#pragma once
// The story's 2D characters: one slot per (character id Arg1, variation Arg2, index Arg3), each a
// view holding the character's portrait presenter and its display model (index, size, grey rate,
// priority). The manager keeps the draw order of all slots, replays the last mouth animation for
// lip sync and finds a slot by character id for the home screen's talk.
//
// Every operation that takes a row makes the slot when it is missing (a view without a model),
// except removal and the emotions, which pass over an unknown slot. A slot without a model
// answers fades, silhouettes, animations and emotions at once doing nothing (logged once per
// slot); grey-out and scale then write only the display model.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/portraits/portrait_character.h"
#include "client/story/framework/zel_adventure_views.h"
#include "client/story/stage/adventure_portrait_character_model.h"
#include "engine/steps.h"
#include "engine/transform.h"

namespace Zel::Adventure {

class LudraAdventureCubismCharacterManager;

class LudraAdventureCubismCharacterView : public Zel_AdventureView {
 public:
  static constexpr float GrayoutRate = 0.5f;
  static constexpr float FullColorRate = 1.0f;
  static constexpr int32_t EmotionSortingOrder = 30;

  // Loads the portrait once (Arg1, Arg2) under the character root, points it at the story
  // camera, greys it to 0.5, re-sorts and applies the size. A second load keeps the first.
  engine::Steps Load(const Zel_AdventureUniversalData& data) override;
  // The presenter's SetCharacterActive; nothing without one.
  void Show() override;
  void Hide() override;
  engine::Steps ShowAsync() override { return engine::Steps::Empty(); }
  engine::Steps HideAsync() override { return engine::Steps::Empty(); }
  engine::Steps ShowEnumerator(float time);
  engine::Steps HideEnumerator(float time);
  engine::Steps ShowSilhouetteEnumerator(float time);
  engine::Steps HideSilhouetteEnumerator(float time);
  // ColorRate from its value to 0.5 (Arg4 "on") or 1.0 during Time; the exact target at the end.
  engine::Steps SetGrayoutEnumerator(const Zel_AdventureUniversalData& data);
  // ScalingPercent = Arg4 at once (re-sorting), then the model's scale to Arg4 / 100 during Time.
  engine::Steps SetScaleEnumerator(const Zel_AdventureUniversalData& data);
  void SetCurrentDistanceSense();
  // Writes Index, then the manager re-sorts.
  void UpdateIndex(int32_t index);
  void SetSortingOrder(int32_t order);
  void SetSilhouetteColor(engine::Color top, engine::Color bottom);
  void SetSilhouetteColorAddMiddleRate(float upper, float lower);
  void AddEmotion(int32_t emotionId);
  void RemoveEmotion();
  void StopLipSynching();
  void LoadBodyAnimation(int32_t id, std::function<void()> ended);
  void LoadEyeAnimation(int32_t id, std::function<void()> ended);
  void LoadMouthAnimation(int32_t id, std::function<void()> ended);
  void PlayBodyAnimation(int32_t id, bool isPause);
  void PlayEyeAnimation(int32_t id);
  void PlayMouthAnimation(int32_t id);
  void PauseBodyAnimation(bool pause);

  Ludra::CharacterCubismPresenter* CharacterCubismPresenter() const { return characterCubismPresenter.get(); }
  AdventureCubismCharacterModel& Model() { return model; }
  const AdventureCubismCharacterModel& Model() const { return model; }
  LudraAdventureCubismCharacterManager* GetCubismCharacterManager() const { return manager; }
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Transform> characterRootTransform;
  // Set by the manager when it makes the view.
  LudraAdventureCubismCharacterManager* manager = nullptr;

 private:
  // The presenter, or null after logging (once per slot) that `what` finds no model.
  Ludra::CharacterCubismPresenter* Presenter(const char* what);
  // Runs a presenter sequence on this view and waits for it.
  engine::Steps RunOnView(engine::Steps steps);

  engine::Ref<Ludra::CharacterCubismPresenter> characterCubismPresenter;
  AdventureCubismCharacterModel model;
  bool loggedNoModel_ = false;
};

class LudraAdventureCubismCharacterManager : public engine::MonoBehaviour {
 public:
  struct CubismViewData {
    std::string Key;
    engine::Ref<LudraAdventureCubismCharacterView> View;
  };
  static constexpr std::string_view FrontKeyword = "front";
  static constexpr std::string_view AllKeyword = "all";

  // Stores the player, runs OnInitializeActionListener, then Initialize.
  virtual void SetUp(Zel_IAdventureManager* manager);
  // Destroys every slot's view, empties the list, hides the template.
  virtual void Initialize();
  virtual Zel_AdventureView* GetObjectByName(const std::string& name);
  // Loads the row's character into its slot, then places it at the row's Position.
  virtual engine::Steps Load(const Zel_AdventureUniversalData& data);
  // The slot's view, made when missing.
  virtual LudraAdventureCubismCharacterView* GetCharacter(const Zel_AdventureUniversalData& data);
  virtual LudraAdventureCubismCharacterView* GetCharacter(int32_t characterId, int32_t variationId, int32_t characterIndex);
  virtual engine::Steps LoadBodyAnimationEnumerator(const Zel_AdventureUniversalData& data);
  virtual engine::Steps PlayBodyAnimationEnumerator(const Zel_AdventureUniversalData& data, bool isPause);
  virtual engine::Steps LoadEyeAnimationEnumerator(const Zel_AdventureUniversalData& data);
  virtual engine::Steps PlayEyeAnimationEnumerator(const Zel_AdventureUniversalData& data);
  virtual engine::Steps LoadMouthAnimationEnumerator(const Zel_AdventureUniversalData& data);
  virtual engine::Steps PlayMouthAnimationEnumerator(const Zel_AdventureUniversalData& data);

  LudraAdventureCubismCharacterView* GetView(const std::string& key) const;
  bool IsView(const std::string& key) const { return GetView(key) != nullptr; }
  static std::string GetCharacterKeyFromUniversalData(const Zel_AdventureUniversalData& data);
  // The first slot (list order) whose presenter's model has this character id.
  LudraAdventureCubismCharacterView* GetCharacterCubismView(int32_t characterId) const;
  void SetPosition(const Zel_AdventureUniversalData& data, const std::string& position);
  void SetVisible(const Zel_AdventureUniversalData& data, bool isShow);
  engine::Steps SetVisibleAsyncEnumerator(const Zel_AdventureUniversalData& data, bool isShow);
  engine::Steps SetSilhouetteVisibleAsyncEnumerator(const Zel_AdventureUniversalData& data, bool isShow);
  // Top colour Arg4, bottom colour Arg5 (a text that does not read: transparent black).
  void SetSilhouetteColor(const Zel_AdventureUniversalData& data);
  void SetSilhouetteColorAddMiddleRate(const Zel_AdventureUniversalData& data);
  engine::Steps SetScaleEnumerator(const Zel_AdventureUniversalData& data);
  // One character, or with Arg1 "all" every slot side by side.
  engine::Steps SetGrayoutEnumerator(const Zel_AdventureUniversalData& data);
  // Arg4 "front": priority = the highest of all slots + 1; always re-sorts.
  void SetPriority(const Zel_AdventureUniversalData& data);
  // Stable by (priority, size, index); the slot at sorted place p draws at p + 10.
  void UpdateSortingOrder();
  void UpdateViewDataList();
  void RemoveCharacter(const Zel_AdventureUniversalData& data);
  void AddEmotion(const Zel_AdventureUniversalData& data);
  void RemoveEmotion(const Zel_AdventureUniversalData& data);
  engine::Steps PlayBodyPauseAnimationEnumerator(const Zel_AdventureUniversalData& data);
  // Arg4 1 pauses, any other number resumes (not a number: script error).
  void PauseBodyAnimation(const Zel_AdventureUniversalData& data);
  void CachingMouthData(const Zel_AdventureUniversalData& data);
  // Plays the cached mouth row again (the message moved on to its next page).
  void PlayMouthAnimationByCacheData();
  void StopLipSynching();

  const std::vector<CubismViewData>& ViewDataList() const { return viewDataList; }
  const Zel_AdventureUniversalData* CacheMouthData() const { return cacheMouthData.get(); }
  Zel_IAdventureManager* AdventureManager() const { return adventureManager_; }
  void RemapReferences(const engine::CloneMap& map) override;

  std::function<void()> OnInitializeActionListener;
  engine::Ref<LudraAdventureCubismCharacterView> originalView;
  engine::Ref<engine::RectTransform> areaRectTransform;

 private:
  Zel_IAdventureManager* adventureManager_ = nullptr;
  std::vector<CubismViewData> viewDataList;
  std::shared_ptr<Zel_AdventureUniversalData> cacheMouthData;
};

}  // namespace Zel::Adventure
