#pragma once
// The base of every popup window: a component on the root of the popup's tree (which also
// carries the popup's canvas). It owns a one-time initialisation, then any number of open and
// close passes; each pass is a chain of hook sequences that derived popups override.
//
// A phase drives each hook by hand, one step per frame: the value a hook yields is not waited
// on, so each yield costs exactly one frame and a hook that ends at once costs none.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/core/util/action_extensions.h"
#include "client/core/util/event.h"
#include "client/resources/manager/zel_res_object.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/ui/framework/popup/zel_modal.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"

namespace Zel::UI::Popup {

enum class PopupState : int32_t { BeforeInitialize = 0, Initializing = 1, Deactive = 2, Active = 3, Opening = 4, Closing = 5 };
enum class PopupInstanceExistanceMode : int32_t { Persistently = 0, Temporary = 1 };

const char* PopupStateName(PopupState s);

// Runs a hook sequence to its end inside a phase sequence, one step per frame.
#define ZEL_RUN_HOOK(expr)                                     \
  do {                                                         \
    engine::Steps zel_hook_ = (expr);                          \
    while (zel_hook_.MoveNext()) co_yield engine::NextFrame{}; \
  } while (0)

class Zel_PopupBase : public engine::MonoBehaviour {
 public:
  static constexpr float DEFAULT_POPUP_CAMERA_PLANE_DISTANCE = 1.0f;

  Zel_PopupBase() = default;
  Zel_PopupBase(const Zel_PopupBase& o) : engine::MonoBehaviour(o), contents(o.contents), instanceMode(o.instanceMode) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(contents); }

  // ---- creation -------------------------------------------------------------------------------
  template <class T>
  static T* InstantiatePopup(const std::string& path, int32_t sortingOrder, engine::Transform* parentTransform,
                             engine::Camera* drawCamera, PopupInstanceExistanceMode instanceMode,
                             std::function<void(T*)> initializedAction) {
    engine::GameObject* asset = engine::Resources::LoadTemplate(path);
    T* resource = engine::GetComponentOf<T>(asset);
    if (!resource) return nullptr;
    return InstantiatePopupFromResource<T>(resource, sortingOrder, parentTransform, drawCamera, instanceMode,
                                           std::move(initializedAction));
  }

  // Loads the named template through the resource manager. A missing asset, or one without a
  // T, answers `createCompleteAction` with null (so a caller waiting for it can recover).
  template <class T>
  static void LoadAssetWithInstantiatePopup(std::shared_ptr<ResourceControl::Zel_PopupObject> popupObject,
                                            engine::GameObject* dependant, int32_t sortingOrder,
                                            engine::Transform* parentTransform, engine::Camera* drawCamera,
                                            PopupInstanceExistanceMode instanceMode, std::function<void(T*)> createCompleteAction,
                                            std::function<void(T*)> initializedAction) {
    engine::Ref<engine::Transform> parent(parentTransform);
    engine::Ref<engine::Camera> camera(drawCamera);
    ResourceControl::Zel_ResourceManager::Instance()->LoadPrefabAsset(
        popupObject, dependant,
        [=](engine::GameObject* asset) {
          T* resource = engine::GetComponentOf<T>(asset);
          if (!resource) {
            Common::SafeCall(createCompleteAction, static_cast<T*>(nullptr));
            return;
          }
          T* p = InstantiatePopupFromResource<T>(resource, sortingOrder, parent.get(), camera.get(), instanceMode,
                                                 initializedAction);
          Common::SafeCall(createCompleteAction, p);
        },
        0, 0);
  }

  // Clones the template and starts its initialisation; the clone is returned before that ends.
  template <class T>
  static T* InstantiatePopupFromResource(T* resource, int32_t sortingOrder, engine::Transform* parentTransform,
                                         engine::Camera* drawCamera, PopupInstanceExistanceMode instanceMode,
                                         std::function<void(T*)> initializedAction) {
    engine::GameObject* clone = engine::Instantiate(resource->gameObject());
    T* popup = engine::GetComponentOf<T>(clone);
    if (!popup) return nullptr;
    popup->CachedTransform()->SetLocalPosition({0, 0, 0});
    popup->instanceMode = instanceMode;
    engine::SetObjectActive(clone, true);
    SetParentTransformWithCamera(popup, parentTransform, drawCamera);
    popup->SetSortingOrder(sortingOrder);
    engine::Ref<T> ref(popup);
    popup->Initialize([ref, initializedAction] {
      if (initializedAction && ref) initializedAction(ref.get());
    });
    return popup;
  }

  // ---- instance operations --------------------------------------------------------------------
  void Initialize(std::function<void()> initializedAction);
  void Open();
  void Close(PopupInstanceExistanceMode mode) {
    instanceMode = mode;
    CloseProcess();
  }
  virtual void Close() { CloseProcess(); }
  // The first registration wins for each callback.
  void RegisterManageAction(std::function<void()> onChangePopupStateCallback,
                            std::function<void(Zel_PopupBase*)> onDestroyCallback);
  void DestroyPopup();

  int32_t SortingOrder() const;
  void SetSortingOrder(int32_t order);
  PopupState CurrentState() const { return currentState; }
  bool IsPopupActive() const { return isPopupActive_; }
  PopupInstanceExistanceMode InstanceMode() const { return instanceMode; }
  engine::Transform* CachedTransform();
  engine::Canvas* CachedCanves();
  engine::GameObject* CachedGameObject();
  Zel_ModalLayerBase* LocalModalLayer() const { return cachedLocalModalLayer.get(); }

  virtual int32_t OptionAddSortingOrder() const { return 0; }
  virtual bool IsGcDeletion() const { return false; }
  virtual bool NeedBlockingAtOpen() const { return currentState == PopupState::Opening || currentState == PopupState::Closing; }
  virtual bool NeedBlockingAtClose() const { return currentState == PopupState::Opening || currentState == PopupState::Closing; }
  virtual bool NeedsWaitingForResourceManagerToBeIdleWhenOpen() const { return true; }

  // Engine hooks; derived popups override the On... hooks below instead.
  void Awake() override;
  void Start() override { isStarted = true; }
  void OnEnable() override;
  void OnDestroy() override;

  engine::Ref<engine::RectTransform> contents;
  PopupInstanceExistanceMode instanceMode = PopupInstanceExistanceMode::Persistently;
  Common::Event<> openedEvent, closedEvent;

 protected:
  virtual void OnAwake() {}
  virtual void OnFinalize();
  virtual void OnInitializeBegin() {}
  virtual engine::Steps OnInitializeOnce() { return engine::Steps::Empty(); }
  virtual void OnOpenBefore() {}
  virtual engine::Steps OnOpenPopupBegin() { return engine::Steps::Empty(); }
  virtual engine::Steps OnOpenPopupStart() { return engine::Steps::Empty(); }
  virtual engine::Steps OnOpenPopupComplete() { return engine::Steps::Empty(); }
  virtual void OnCloseBefore() {}
  virtual engine::Steps OnClosePopupBegin() { return engine::Steps::Empty(); }
  virtual engine::Steps OnClosePopupStart() { return engine::Steps::Empty(); }
  virtual engine::Steps OnClosePopupComplete() { return engine::Steps::Empty(); }
  virtual void OnChangedPopupActive(bool /*isActive*/) {}
  virtual void OnChangePopupState(PopupState /*state*/) {}
  virtual void OnUpdateSortingOrder(int32_t /*currentSortingOrder*/) {}

  bool IsInitialization() const {
    return currentState == PopupState::BeforeInitialize || currentState == PopupState::Initializing;
  }
  void SetInstanceMode(PopupInstanceExistanceMode m) { instanceMode = m; }
  engine::RectTransform* Contents() const { return contents.get(); }
  void SetPopupActive(bool isActive);
  void CloseProcess();

  PopupState currentState = PopupState::BeforeInitialize;
  bool isStarted = false;

 private:
  static void SetParentTransformWithCamera(Zel_PopupBase* popup, engine::Transform* parentTransform, engine::Camera* drawCamera);
  void ChangePopupState(PopupState state);
  void CreateWithInitLocalModalLayer();
  void OpenWaitInitialize();
  void CloseWaitInitialize();
  void StartStored(engine::Steps& task, engine::Coroutine& handle);
  void StopStored(engine::Steps& task, engine::Coroutine& handle);
  engine::Steps InitializeEnumerator();
  engine::Steps WaitInitializeEnumerator(std::function<void()> then);
  engine::Steps OpenEnumerator();
  engine::Steps CloseEnumerator();

  engine::Ref<engine::GameObject> cachedGameObject;
  engine::Ref<engine::Transform> cachedTransform;
  engine::Ref<engine::Canvas> cachedCanves;
  engine::Ref<Zel_ModalLayerBase> cachedLocalModalLayer;
  engine::Steps initializeTask, openTask, closeTask, waitInitializeTask;
  engine::Coroutine initializeHandle, openHandle, closeHandle, waitInitializeHandle;
  std::function<void()> onChangePopupStateCallback;
  std::function<void(Zel_PopupBase*)> onDestroyCallback;
  std::function<void()> onInitializedCallback;
  bool isPopupActive_ = false;
  // An open requested during initialisation is carried out when it ends; a close requested
  // after it replaces it (the last of the two wins).
  enum class Deferred { None, Open, Close } deferred_ = Deferred::None;
};

}  // namespace Zel::UI::Popup
