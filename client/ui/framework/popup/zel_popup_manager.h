/*
 * A creation raises createCounter, refreshes the modal layer, takes the next sorting order, makes
 * the popup, registers it and lowers the counter again. From then on the popup reports its state
 * changes and its destruction through the callbacks set in Register, and each report works the
 * modal out anew from the counter and the foreground popup. Popups are reached through the storing
 * objects in popUpContainerList, which can disappear at any time and are tested before use. Group
 * operations run as coroutines on the manager and search the popups again after each wait.
 */
#pragma once
// The scene-wide manager through which every popup is created: it picks each new popup's
// sorting order above all others, parents it under the storing object of the active scene,
// follows its state changes and destruction, keeps the shared modal layer's `Popup` kind up to
// date, and offers the group operations (foreground popup, close all, waits).
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/ui/framework/popup/zel_modal.h"
#include "client/ui/framework/popup/zel_popup_base.h"
#include "client/ui/framework/popup/zel_popup_storing_object.h"
#include "engine/scene.h"

namespace Zel::UI::Popup {

struct PopUpContainer {
  explicit PopUpContainer(Zel_PopupStoringObjectBase* s) : popupStoringObject(s) {}
  // Reads as null once the storing object is destroyed, so a container can outlive its object
  // until it is erased.
  engine::Ref<Zel_PopupStoringObjectBase> popupStoringObject;
};

// The manager's popups over its containers, in list order (containers in order, then each
// one's popups in the order added); destroyed popups are left out.
std::vector<Zel_PopupBase*> CollectPopups(const std::vector<PopUpContainer>& list);
Zel_PopupBase* FindForegroundPopupIn(const std::vector<PopUpContainer>& list, bool isDeactivePopup, const Zel_PopupBase* ignore);
bool IsOperationProhibitedState(PopupState state);
// The first root of the active scene holding a storing object among its active descendants.
Zel_PopupStoringObjectBase* FindStoringObjectInActiveScene();

// POP must be the class that derives from this template, because static_cast<POP*>(this) relies on
// it. MODAL has to offer SetActiveModal with a ModalType and a flag.
template <class POP, class MODAL>
class Zel_PopupManagerBase : public Zel::Common::Zel_SingletonBehaviour<POP> {
  using Self = Zel_PopupManagerBase<POP, MODAL>;

 public:
  static constexpr int32_t BASE_SORTING_ORDER = 0;
  static constexpr int32_t ADD_SORTING_ORDER = 1;
  using Mode = PopupInstanceExistanceMode;

  // ---- creation -------------------------------------------------------------------------------
  // While the application quits the manager is gone (Instance() is null): a popup asked for then
  // (a request's answer or a chain's next step arriving during the shutdown) is not made. A popup
  // by path is null, as when its template is missing; one by popup object is never answered, as
  // when the manager goes during its creation, so that no chain goes on into the shutdown.
  template <class T>
  static T* CreateOncePopup(const std::string& path, std::function<void(T*)> preparedPopupInstance = nullptr) {
    // Temporary means the popup destroys itself when a close pass ends. The callback runs when
    // initialisation ends, but the returned popup can be asked to open straight away.
    return CreateByPath<T>(path, Mode::Temporary, std::move(preparedPopupInstance));
  }
  template <class T>
  static T* InstantiatePopup(const std::string& path, std::function<void(T*)> preparedPopupInstance = nullptr) {
    return CreateByPath<T>(path, Mode::Persistently, std::move(preparedPopupInstance));
  }
  template <class T>
  static void CreateOncePopup(std::shared_ptr<ResourceControl::Zel_PopupObject> popupObject,
                              std::function<void(T*)> createCompleteAction,
                              std::function<void(T*)> initializedPopupAction = nullptr) {
    CreateByObject<T>(std::move(popupObject), Mode::Temporary, std::move(createCompleteAction),
                      std::move(initializedPopupAction));
  }
  template <class T>
  static void InstantiatePopup(std::shared_ptr<ResourceControl::Zel_PopupObject> popupObject,
                               std::function<void(T*)> createCompleteAction,
                               std::function<void(T*)> initializedPopupAction = nullptr) {
    CreateByObject<T>(std::move(popupObject), Mode::Persistently, std::move(createCompleteAction),
                      std::move(initializedPopupAction));
  }

  // ---- queries --------------------------------------------------------------------------------
  void Initialize(int32_t cameraDepth) { SetSettingPopupCameraDepth(cameraDepth); }
  int32_t SettingPopupCameraDepth() const { return settingPopupCameraDepth; }

  Zel_PopupBase* FindForegroundPopup(bool isDeactivePopup, const Zel_PopupBase* ignore = nullptr) const {
    if (!IsExistPopupStoringObject()) return nullptr;
    return FindForegroundPopupIn(popUpContainerList, isDeactivePopup, ignore);
  }
  // Returns the first match in list order, which need not be the topmost popup.
  Zel_PopupBase* ExistPopup(PopupState state) const {
    if (!IsExistPopupStoringObject()) return nullptr;
    for (Zel_PopupBase* p : CollectPopups(popUpContainerList))
      if (p->CurrentState() == state) return p;
    return nullptr;
  }
  int32_t GetMaxSortingOrder() const {
    // Closed popups are included, so a new popup also lands above one that may be opened again.
    // With a top popup at order 4 that adds 2, the result is 6 and the next popup gets 7.
    Zel_PopupBase* p = FindForegroundPopup(true);
    return p ? p->SortingOrder() + p->OptionAddSortingOrder() : BASE_SORTING_ORDER;
  }
  bool Contains(const Zel_PopupBase* popup) const {
    // Compares addresses only and does not look into the popup passed in.
    for (Zel_PopupBase* p : CollectPopups(popUpContainerList))
      if (p == popup) return true;
    return false;
  }
  std::vector<Zel_PopupBase*> Popups() const { return CollectPopups(popUpContainerList); }
  int32_t CreateCounter() const { return createCounter; }

  // ---- modal ----------------------------------------------------------------------------------
  void UpdatePopupModal() {
    // Has to be called after each change to the counter, the popup list or a popup's state, as the
    // modal keeps no link to them. A missing modal manager is tolerated.
    MODAL* modal = ModalManagerInstance();
    if (modal) modal->SetActiveModal(ModalType::Popup, IsActiveModalFromPopupState());
  }

  void RemovePopup(Zel_PopupBase* popup) {
    if (!popup || !IsExistPopupStoringObject()) {
      UpdatePopupModal();
      return;
    }
    // Read before the popup leaves the list. This runs from the popup's OnDestroy, while it is
    // still a complete object.
    bool gc = popup->IsGcDeletion();
    for (auto& c : popUpContainerList)
      if (c.popupStoringObject) c.popupStoringObject->RemovePopupList(popup);
    // Comes after the removal, so a popup destroyed in the middle of opening no longer holds the
    // modal on.
    UpdatePopupModal();
    if (gc) ReleaseMemory();
  }

  // ---- group operations -----------------------------------------------------------------------
  void CloseAllPopup(Zel_PopupBase* keep, std::function<void()> closedAction, Mode mode) {
    // The popup to keep is held by reference because it may be destroyed while the others close.
    // The mode replaces each closed popup's own, so Temporary also destroys persistent ones.
    closeAllPopupTask = CloseAllEnumerator(engine::Ref<Zel_PopupBase>(keep), std::move(closedAction), mode, false);
    this->StartCoroutine(closeAllPopupTask);
  }
  void CloseAllActivePopup(std::function<void()> closedAction, Mode mode) {
    // No popup is spared here, and the final true leaves out those still opening.
    closeAllActivePopupTask = CloseAllEnumerator(engine::Ref<Zel_PopupBase>(), std::move(closedAction), mode, true);
    this->StartCoroutine(closeAllActivePopupTask);
  }
  void WaitForAllPopupClose(std::function<void()> completeAction) {
    waitForAllPopupCloseTask = WaitForAllPopupCloseEnumerator(std::move(completeAction));
    this->StartCoroutine(waitForAllPopupCloseTask);
  }
  void WaitForBlockingPopup(std::function<void()> completeAction, PopupState state) {
    waitForBlockingPopupTask = WaitForBlockingPopupEnumerator(std::move(completeAction), state);
    this->StartCoroutine(waitForBlockingPopupTask);
  }

  // May return null; the callers here test for it.
  virtual MODAL* ModalManagerInstance() = 0;

  // The storing object of the active scene, made when there is none. One found there that
  // this manager did not make is adopted (given a container).
  Zel_PopupStoringObjectBase* GetCurrentPopupStoringObject() {
    // The storing object may outlive the manager, so its callback holds a reference that can be
    // tested, not a bare this.
    engine::Ref<POP> self(static_cast<POP*>(this));
    auto onGone = [self](Zel_PopupStoringObjectBase* s) {
      if (self) self->OnDestroyPopupStoringObjectDelegate(s);
    };
    if (Zel_PopupStoringObjectBase* found = FindStoringObjectInActiveScene()) {
      for (auto& c : popUpContainerList)
        if (c.popupStoringObject.get() == found) return found;
      found->RegisterDestroyObjectCallback(onGone);
      found->SetCameraDepth(settingPopupCameraDepth);
      popUpContainerList.emplace_back(found);
      return found;
    }
    Zel_PopupStoringObjectBase* made = Zel_PopupStoringObjectBase::CreateObject(settingPopupCameraDepth, onGone);
    if (made) popUpContainerList.emplace_back(made);
    return made;
  }

 protected:
  void OnInitialize() override {
    if (MODAL* modal = ModalManagerInstance()) modal->SetActiveModal(ModalType::Popup, false);
  }
  void OnFinalize() override {
    StopTask(releaseMemoryTask);
    StopTask(closeAllPopupTask);
    StopTask(closeAllActivePopupTask);
    StopTask(waitForAllPopupCloseTask);
    StopTask(waitForBlockingPopupTask);
    // Iterates over a copy, because destroying a storing object can call back into
    // OnDestroyPopupStoringObjectDelegate, which erases from the member list.
    auto list = popUpContainerList;
    for (auto& c : list)
      if (c.popupStoringObject) engine::DestroyGameObject(c.popupStoringObject->gameObject());
  }
  // Never drops below zero: lowering a counter of 0 gives 0, not -1.
  void SetCreateCounter(int32_t v) { createCounter = v < 0 ? 0 : v; }
  void SetSettingPopupCameraDepth(int32_t v) {
    settingPopupCameraDepth = v;
    for (auto& c : popUpContainerList)
      if (c.popupStoringObject) c.popupStoringObject->SetCameraDepth(v);
  }
  bool IsExistPopupStoringObject() const {
    // A list that is not empty proves nothing, as its objects may be gone; one live reference is
    // enough.
    for (auto& c : popUpContainerList)
      if (c.popupStoringObject) return true;
    return false;
  }

  // The number of creations in progress. The modal stays on while it is 1 or more.
  int32_t createCounter = 0;
  engine::Steps releaseMemoryTask, closeAllPopupTask, closeAllActivePopupTask, waitForAllPopupCloseTask, waitForBlockingPopupTask;
  std::vector<PopUpContainer> popUpContainerList;
  int32_t settingPopupCameraDepth = 50;

 public:
  template <class T>
  T* InstantiatePopupByPath(const std::string& path, Mode mode, std::function<void(T*)> callback) {
    // Raised before anything is made, so the modal is already on while the template is loaded and
    // cloned.
    SetCreateCounter(createCounter + 1);
    UpdatePopupModal();
    int32_t order = GetMaxSortingOrder() + ADD_SORTING_ORDER;
    T* popup = Zel_PopupBase::InstantiatePopup<T>(path, order, nullptr, nullptr, mode, std::move(callback));
    if (popup) {
      Register(popup);
    }
    // Lowered even when the template was missing and popup is null; otherwise the modal would stay
    // on for good.
    SetCreateCounter(createCounter - 1);
    // The popup entered Initializing before Register gave it callbacks, so that change went
    // unreported. Reading the states here makes up for it: if the new popup is in front and still
    // initialising, the modal stays on although the counter is back to 0.
    UpdatePopupModal();
    return popup;
  }

  template <class T>
  void InstantiatePopupByObject(std::shared_ptr<ResourceControl::Zel_PopupObject> popupObject, Mode mode,
                                std::function<void(T*)> createCompleteAction, std::function<void(T*)> initializedPopupAction) {
    SetCreateCounter(createCounter + 1);
    UpdatePopupModal();
    // Fetched before the load so that its object can be passed along as the dependant of the
    // request.
    Zel_PopupStoringObjectBase* storing = GetCurrentPopupStoringObject();
    int32_t order = GetMaxSortingOrder() + ADD_SORTING_ORDER;
    // The load can end after the manager is destroyed, so the answer tests this reference first.
    engine::Ref<POP> self(static_cast<POP*>(this));
    Zel_PopupBase::LoadAssetWithInstantiatePopup<T>(
        std::move(popupObject), storing ? storing->gameObject() : nullptr, order, nullptr, nullptr, mode,
        [self, createCompleteAction](T* popup) {
          if (!self) return;
          // A failed load (no asset, or no popup component) still ends the creation: the counter
          // falls, so the modal layer does not block for the rest of the run.
          if (popup) self->Register(popup);
          // With two loads in progress the counter goes from 2 to 1 here and the modal stays on
          // until the second one answers.
          self->SetCreateCounter(self->createCounter - 1);
          self->UpdatePopupModal();
          // Called last, so the action finds the popup registered and can open it or create the
          // next one.
          Common::SafeCall(createCompleteAction, popup);
        },
        std::move(initializedPopupAction));
  }

 private:
  template <class T>
  static T* CreateByPath(const std::string& path, Mode mode, std::function<void(T*)> preparedPopupInstance) {
    POP* manager = POP::Instance();
    if (!manager) return nullptr;
    return manager->template InstantiatePopupByPath<T>(path, mode, std::move(preparedPopupInstance));
  }
  template <class T>
  static void CreateByObject(std::shared_ptr<ResourceControl::Zel_PopupObject> popupObject, Mode mode,
                             std::function<void(T*)> createCompleteAction, std::function<void(T*)> initializedPopupAction) {
    POP* manager = POP::Instance();
    if (!manager) return;
    manager->template InstantiatePopupByObject<T>(std::move(popupObject), mode, std::move(createCompleteAction),
                                                  std::move(initializedPopupAction));
  }

  void Register(Zel_PopupBase* popup) {
    // A popup can outlive the manager too, so both callbacks test this reference before use.
    engine::Ref<POP> self(static_cast<POP*>(this));
    popup->RegisterManageAction(
        [self] {
          if (self) self->UpdatePopupModal();
        },
        [self](Zel_PopupBase* p) {
          if (self) self->RemovePopup(p);
        });
    // The callbacks are set before the popup is stored, so it is not listed without a way to
    // report its destruction.
    if (Zel_PopupStoringObjectBase* s = GetCurrentPopupStoringObject()) s->AddPopupObject(popup);
  }

  bool IsActiveModalFromPopupState() const {
    if (createCounter >= 1) return true;
    // Only the popup in front decides. Say A is Active at order 1 and B is Opening at order 2: the
    // modal is on. When B reaches Active it goes off, and it stays off after B is closed, as A is
    // then in front.
    Zel_PopupBase* p = FindForegroundPopup(false);
    return p && IsOperationProhibitedState(p->CurrentState());
  }

  void OnDestroyPopupStoringObjectDelegate(Zel_PopupStoringObjectBase* s) {
    UpdatePopupModal();
    // Also drops containers whose object is already gone, so one call may remove several.
    popUpContainerList.erase(
        std::remove_if(popUpContainerList.begin(), popUpContainerList.end(),
                       [s](const PopUpContainer& c) { return !c.popupStoringObject || c.popupStoringObject.get() == s; }),
        popUpContainerList.end());
  }

  void ReleaseMemory() {
    StopTask(releaseMemoryTask);
    releaseMemoryTask = DelayReleaseMemory(1);
    this->StartCoroutine(releaseMemoryTask);
  }
  static engine::Steps DelayReleaseMemory(int32_t delayFrameCount) {
    for (int32_t i = 0; i < delayFrameCount; ++i) co_yield engine::NextFrame{};
  }
  void StopTask(engine::Steps& task) {
    // An empty task is skipped, so this may be called whether or not the operation was ever
    // started.
    if (task.Valid()) this->StopCoroutine(task);
    task = engine::Steps{};
  }

  engine::Steps CloseAllEnumerator(engine::Ref<Zel_PopupBase> keep, std::function<void()> closedAction, Mode mode,
                                   bool activeOnly) {
    // Closes one popup per round and then collects the list afresh, since a close can destroy
    // popups or its listeners can open others. Closed popups are Deactive and are not picked
    // again, so the rounds end when no candidate is left.
    while (true) {
      engine::Ref<Zel_PopupBase> target;
      for (Zel_PopupBase* p : CollectPopups(popUpContainerList)) {
        if (keep && p == keep.get()) continue;
        PopupState s = p->CurrentState();
        // Popups that are initialising, already closing or closed are passed over and not waited
        // for.
        if (s == PopupState::Active || (!activeOnly && s == PopupState::Opening)) {
          target = p;
          break;
        }
      }
      if (!target) break;
      // A popup that refuses the close while opening is first let open; the wait ends once
      // the popup is closed or gone, so a refused or destroyed popup cannot hang the run.
      while (target && target->CurrentState() == PopupState::Opening && target->NeedBlockingAtClose())
        co_yield engine::NextFrame{};
      // The popup was destroyed during the wait; look for the next one.
      if (!target) continue;
      // Shared with the listener, which may still be attached to the popup after this sequence has
      // been stopped.
      auto waiting = std::make_shared<bool>(true);
      // Attached before Close is called, because a popup whose closing hooks yield nothing fires
      // closedEvent inside that call.
      int64_t token = target->closedEvent.Add([waiting] { *waiting = false; });
      target->Close(mode);
      while (*waiting && target && target->CurrentState() != PopupState::Deactive) co_yield engine::NextFrame{};
      // A persistent popup lives on, so the listener is taken off to keep repeated runs from
      // piling them up.
      if (target) target->closedEvent.Remove(token);
    }
    // The task is cleared before the action runs, so an action that starts the same operation
    // again does not have its new task wiped.
    if (activeOnly)
      closeAllActivePopupTask = engine::Steps{};
    else
      closeAllPopupTask = engine::Steps{};
    Common::SafeCall(closedAction);
  }

  // Popups that are still initialising count as open here. With no popup, or only closed ones, the
  // action is called in the first step.
  engine::Steps WaitForAllPopupCloseEnumerator(std::function<void()> completeAction) {
    while (FindForegroundPopup(false)) co_yield engine::NextFrame{};
    waitForAllPopupCloseTask = engine::Steps{};
    Common::SafeCall(completeAction);
  }

  engine::Steps WaitForBlockingPopupEnumerator(std::function<void()> completeAction, PopupState state) {
    // Only the passing states are waited for; asking for Active or Deactive calls the action at
    // once.
    if (IsOperationProhibitedState(state)) {
      while (true) {
        engine::Ref<Zel_PopupBase> found;
        // Takes the popups in this state one after another, searching again when one has left it,
        // as another may have entered it meanwhile.
        for (Zel_PopupBase* p : CollectPopups(popUpContainerList))
          if (p->CurrentState() == state) {
            found = p;
            break;
          }
        if (!found) break;
        while (found && found->CurrentState() == state) co_yield engine::NextFrame{};
        if (!found) break;
      }
    }
    waitForBlockingPopupTask = engine::Steps{};
    Common::SafeCall(completeAction);
  }
};

// Ties the manager to Zel_ModalManager, whose instance is fetched on each call and not kept, so
// one that has gone is noticed.
class Zel_PopupManager : public Zel_PopupManagerBase<Zel_PopupManager, Zel_ModalManager> {
 public:
  Zel_ModalManager* ModalManagerInstance() override { return Zel_ModalManager::Instance(); }
};

}  // namespace Zel::UI::Popup
