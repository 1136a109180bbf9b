/*
 * Carries a popup through one initialisation and then its open and close passes. Initialize, Open
 * and CloseProcess build a step sequence, keep it in a member and start it through StartStored;
 * when the object is inactive the sequence stays stored and OnEnable starts it later. An open
 * requested before initialisation ends is kept in deferred_ and carried out by a waiting sequence.
 * Each sequence drops its stored task and handle before its final callback or event, so that
 * callback can ask for a new pass.
 */
#include "client/ui/framework/popup/zel_popup_base.h"

#include "client/resources/manager/zel_resource_manager.h"
#include "engine/game_object.h"

namespace Zel::UI::Popup {

const char* PopupStateName(PopupState s) {
  switch (s) {
    case PopupState::BeforeInitialize: return "BeforeInitialize";
    case PopupState::Initializing: return "Initializing";
    case PopupState::Deactive: return "Deactive";
    case PopupState::Active: return "Active";
    case PopupState::Opening: return "Opening";
    case PopupState::Closing: return "Closing";
  }
  return "?";
}

engine::GameObject* Zel_PopupBase::CachedGameObject() {
  if (!cachedGameObject) cachedGameObject = gameObject();
  return cachedGameObject.get();
}
engine::Transform* Zel_PopupBase::CachedTransform() {
  if (!cachedTransform) cachedTransform = transform();
  return cachedTransform.get();
}
engine::Canvas* Zel_PopupBase::CachedCanves() {
  if (!cachedCanves) cachedCanves = GetComponent<engine::Canvas>();
  return cachedCanves.get();
}

int32_t Zel_PopupBase::SortingOrder() const {
  // CachedCanves fills its cache on demand, hence the cast. Without a canvas the order reads as 0,
  // whatever was passed to SetSortingOrder.
  auto* c = const_cast<Zel_PopupBase*>(this)->CachedCanves();
  return c ? c->sortingOrder() : 0;
}

void Zel_PopupBase::SetSortingOrder(int32_t order) {
  if (auto* c = CachedCanves()) c->SetSortingOrder(order);
  OnUpdateSortingOrder(order);
}

void Zel_PopupBase::SetParentTransformWithCamera(Zel_PopupBase* popup, engine::Transform* parentTransform,
                                                 engine::Camera* drawCamera) {
  engine::Canvas* canvas = popup->CachedCanves();
  if (canvas) {
    if (drawCamera) canvas->SetWorldCamera(drawCamera);
    canvas->SetPlaneDistance(DEFAULT_POPUP_CAMERA_PLANE_DISTANCE);
  }
  if (parentTransform) {
    popup->CachedTransform()->SetParent(parentTransform, false);
    popup->CachedTransform()->SetLocalScale({1, 1, 1});
    popup->CachedTransform()->SetLocalPosition({0, 0, 0});
  }
}

void Zel_PopupBase::Awake() {
  CachedGameObject();
  CachedTransform();
  CachedCanves();
  // OnAwake runs before initialisation starts, so a derived popup can prepare itself while the
  // state is still BeforeInitialize. The null callback is replaced when the creator calls
  // Initialize again with its own.
  OnAwake();
  Initialize(nullptr);
}

void Zel_PopupBase::StartStored(engine::Steps& task, engine::Coroutine& handle) {
  // These tests let OnEnable offer its four sequences blindly: an empty, finished or already
  // running one is left alone.
  if (!task.Valid() || task.Done() || handle.IsRunning()) return;
  if (!gameObject()->activeInHierarchy()) return;
  handle = StartCoroutine(task);
}

void Zel_PopupBase::StopStored(engine::Steps& task, engine::Coroutine& handle) {
  if (handle) StopCoroutine(handle);
  // Clearing the task as well as the handle keeps OnEnable from starting the stopped pass again.
  handle = engine::Coroutine{};
  task = engine::Steps{};
}

void Zel_PopupBase::OnEnable() {
  StartStored(initializeTask, initializeHandle);
  StartStored(openTask, openHandle);
  StartStored(closeTask, closeHandle);
  StartStored(waitInitializeTask, waitInitializeHandle);
}

void Zel_PopupBase::OnDestroy() {
  StopStored(openTask, openHandle);
  StopStored(closeTask, closeHandle);
  // The owner is told before OnFinalize clears the callbacks, while the popup can still answer
  // calls such as IsGcDeletion.
  auto cb = onDestroyCallback;
  if (cb) cb(this);
  OnFinalize();
}

void Zel_PopupBase::OnFinalize() {
  onDestroyCallback = nullptr;
  openedEvent.Clear();
  closedEvent.Clear();
  onInitializedCallback = nullptr;
  onChangePopupStateCallback = nullptr;
}

void Zel_PopupBase::ChangePopupState(PopupState state) {
  // The state is stored before anyone is told, since the manager's callback works out its modal
  // from CurrentState and gets no argument.
  currentState = state;
  OnChangePopupState(state);
  if (onChangePopupStateCallback) {
    auto cb = onChangePopupStateCallback;
    cb();
  }
}

void Zel_PopupBase::RegisterManageAction(std::function<void()> onChange, std::function<void(Zel_PopupBase*)> onDestroy) {
  if (onChange && !onChangePopupStateCallback) onChangePopupStateCallback = std::move(onChange);
  if (onDestroy && !onDestroyCallback) onDestroyCallback = std::move(onDestroy);
}

void Zel_PopupBase::DestroyPopup() { engine::Object::Destroy(gameObject()); }

void Zel_PopupBase::Initialize(std::function<void()> initializedAction) {
  CachedGameObject()->SetActive(true);
  // While initialisation runs, a second call only swaps the callback. Once it has ended the task
  // is empty, so a new sequence is made that takes the short branch of InitializeEnumerator. The
  // callback must be stored before the start, as that branch can call it at once.
  if (!initializeTask.Valid()) initializeTask = InitializeEnumerator();
  onInitializedCallback = std::move(initializedAction);
  StartStored(initializeTask, initializeHandle);
}

engine::Steps Zel_PopupBase::WaitInitializeEnumerator(std::function<void()> then) {
  while (static_cast<int32_t>(currentState) < static_cast<int32_t>(PopupState::Deactive)) co_yield engine::NextFrame{};
  // The wait above compares by number: BeforeInitialize (0) and Initializing (1) keep waiting,
  // Deactive (2) and higher pass, so the enum's order matters.
  waitInitializeTask = engine::Steps{};
  waitInitializeHandle = engine::Coroutine{};
  if (then) then();
}

engine::Steps Zel_PopupBase::InitializeEnumerator() {
  if (currentState != PopupState::BeforeInitialize) {
    while (static_cast<int32_t>(currentState) < static_cast<int32_t>(PopupState::Deactive)) co_yield engine::NextFrame{};
    initializeTask = engine::Steps{};
    initializeHandle = engine::Coroutine{};
    auto cb = onInitializedCallback;
    Common::SafeCall(cb);
    co_return;
  }
  ChangePopupState(PopupState::Initializing);
  CachedGameObject()->SetActive(true);
  engine::CanvasGroup* group = contents ? contents->GetComponent<engine::CanvasGroup>() : nullptr;
  if (group) group->SetAlpha(0);
  while (!isStarted) co_yield engine::NextFrame{};
  if (NeedsWaitingForResourceManagerToBeIdleWhenOpen()) {
    using RM = ResourceControl::Zel_ResourceManager;
    // Exist is asked again each frame before Instance is used, so the wait also ends when the
    // manager goes or loading is switched off.
    while (RM::Exist() && RM::Instance()->isLoadEnable && RM::Instance()->GetQueExecutingCountByWeight(0) > 0)
      co_yield engine::NextFrame{};
  }
  group = contents ? contents->GetComponent<engine::CanvasGroup>() : nullptr;
  if (group) group->SetAlpha(1);
  // SetPopupActive does nothing until Start has run, so the wait on isStarted must come first. The
  // modal layer made below copies the false set here and starts hidden.
  SetPopupActive(false);
  OnInitializeBegin();
  CreateWithInitLocalModalLayer();
  ZEL_RUN_HOOK(OnInitializeOnce());
  ChangePopupState(PopupState::Deactive);
  initializeTask = engine::Steps{};
  initializeHandle = engine::Coroutine{};
  auto cb = onInitializedCallback;
  Common::SafeCall(cb);
}

void Zel_PopupBase::CreateWithInitLocalModalLayer() {
  if (cachedLocalModalLayer) return;
  Zel_ModalLayerBase* layer = Zel_ModalLayerBase::CreateModalLayer(CachedTransform());
  layer->SetActiveModal(true);
  layer->transform()->SetAsFirstSibling();
  layer->gameObject()->SetActive(isPopupActive_);
  cachedLocalModalLayer = layer;
}

void Zel_PopupBase::SetPopupActive(bool isActive) {
  if (!isStarted) return;
  // Only the modal layer and the hook follow this flag; the popup's own object is not switched
  // off, so its sequences keep running.
  isPopupActive_ = isActive;
  if (cachedLocalModalLayer) cachedLocalModalLayer->gameObject()->SetActive(isActive);
  OnChangedPopupActive(isActive);
}

void Zel_PopupBase::OpenWaitInitialize() {
  CachedGameObject()->SetActive(true);
  StopStored(waitInitializeTask, waitInitializeHandle);
  deferred_ = Deferred::Open;
  waitInitializeTask = WaitInitializeEnumerator([this] {
    Deferred d = deferred_;
    // Reset before acting, so a request is carried out once. After an open and then a close, the
    // close pass runs from Deactive and fires closedEvent although openedEvent never fired.
    deferred_ = Deferred::None;
    if (d == Deferred::Open)
      Open();
    else if (d == Deferred::Close)
      CloseProcess();
  });
  StartStored(waitInitializeTask, waitInitializeHandle);
}

void Zel_PopupBase::Open() {
  if (NeedBlockingAtOpen()) return;
  if (IsInitialization()) {
    OpenWaitInitialize();
    return;
  }
  ChangePopupState(PopupState::Opening);
  OnOpenBefore();
  SetPopupActive(false);
  CachedGameObject()->SetActive(true);
  StopStored(openTask, openHandle);
  StopStored(closeTask, closeHandle);
  openTask = OpenEnumerator();
  StartStored(openTask, openHandle);
}

engine::Steps Zel_PopupBase::OpenEnumerator() {
  ZEL_RUN_HOOK(OnOpenPopupBegin());
  SetPopupActive(true);
  ZEL_RUN_HOOK(OnOpenPopupStart());
  ZEL_RUN_HOOK(OnOpenPopupComplete());
  // Cleared before the state change so that a Close made by a listener does not stop the sequence
  // that is still notifying.
  openTask = engine::Steps{};
  openHandle = engine::Coroutine{};
  ChangePopupState(PopupState::Active);
  openedEvent.Invoke();
}

void Zel_PopupBase::CloseProcess() {
  if (NeedBlockingAtClose()) return;
  if (IsInitialization()) {
    CachedGameObject()->SetActive(true);
    // A close after a deferred open cancels it: the popup is closed once initialised. A close
    // with nothing pending is dropped (the popup ends its initialisation closed anyway).
    if (deferred_ == Deferred::Open) deferred_ = Deferred::Close;
    return;
  }
  ChangePopupState(PopupState::Closing);
  OnCloseBefore();
  // The popup counts as shown while the closing hooks run, even when closed from Deactive;
  // CloseEnumerator hides it after OnClosePopupStart.
  SetPopupActive(true);
  CachedGameObject()->SetActive(true);
  StopStored(openTask, openHandle);
  StopStored(closeTask, closeHandle);
  closeTask = CloseEnumerator();
  StartStored(closeTask, closeHandle);
}

engine::Steps Zel_PopupBase::CloseEnumerator() {
  ZEL_RUN_HOOK(OnClosePopupBegin());
  ZEL_RUN_HOOK(OnClosePopupStart());
  SetPopupActive(false);
  ZEL_RUN_HOOK(OnClosePopupComplete());
  closeTask = engine::Steps{};
  closeHandle = engine::Coroutine{};
  ChangePopupState(PopupState::Deactive);
  closedEvent.Invoke();
  if (instanceMode == PopupInstanceExistanceMode::Temporary) DestroyPopup();
}

}  // namespace Zel::UI::Popup
