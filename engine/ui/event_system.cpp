#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/input.h"
#include "engine/ui/raycast_cache.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace ui {

// ----------------------------------------------------------------------------- Affine

Affine Affine::Identity() {
  Affine a{};
  a.m[0][0] = a.m[1][1] = a.m[2][2] = 1;
  return a;
}

Affine Affine::FromTRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
  Affine a;
  float x = q.x, y = q.y, z = q.z, w = q.w;
  float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
  float r[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                   {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                   {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
  for (int i = 0; i < 3; ++i) {
    a.m[i][0] = r[i][0] * s.x;
    a.m[i][1] = r[i][1] * s.y;
    a.m[i][2] = r[i][2] * s.z;
  }
  a.t = p;
  return a;
}

Affine Affine::FromMatrix(const Matrix4x4& m) {
  Affine a;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) a.m[r][c] = m.at(r, c);
  a.t = {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
  return a;
}

Affine Affine::operator*(const Affine& o) const {
  Affine a;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) a.m[r][c] = m[r][0] * o.m[0][c] + m[r][1] * o.m[1][c] + m[r][2] * o.m[2][c];
  a.t = Apply(o.t);
  return a;
}

Vector3 Affine::Apply(const Vector3& v) const { return ApplyVector(v) + t; }

Vector3 Affine::ApplyVector(const Vector3& v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

bool Affine::Inverse(Affine& out) const {
  float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0], h = m[2][1],
        i = m[2][2];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  if (std::fabs(det) < 1e-20f) return false;
  float inv = 1.0f / det;
  out.m[0][0] = A * inv;
  out.m[0][1] = -(b * i - c * h) * inv;
  out.m[0][2] = (b * f - c * e) * inv;
  out.m[1][0] = B * inv;
  out.m[1][1] = (a * i - c * g) * inv;
  out.m[1][2] = -(a * f - c * d) * inv;
  out.m[2][0] = C * inv;
  out.m[2][1] = -(a * h - b * g) * inv;
  out.m[2][2] = (a * e - b * d) * inv;
  out.t = -out.ApplyVector(t);
  return true;
}

// ----------------------------------------------------------------------------- RootCanvasCache

RootCanvasCache& CacheFor(const Canvas* root) {
  auto& slot = State().raycast_caches[root];
  if (!slot) slot = std::make_unique<RootCanvasCache>();
  return *slot;
}

uint64_t NextRaycastPass() { return ++State().raycast_pass; }

void RootCanvasCache::Build(const Canvas* root) {
  nodes_.clear();
  graphics_.clear();
  built_root_ = root;
  std::function<bool(Transform*, int, const Canvas*)> walk = [&](Transform* t, int parent, const Canvas* owner) {
    GameObject* g = t->gameObject();
    for (const auto& c : g->components())
      if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled()) owner = cv;
    int index = static_cast<int>(nodes_.size());
    size_t graphics_before = graphics_.size();
    nodes_.push_back(Node{Ref<Transform>(t), parent, static_cast<int>(graphics_.size()), 0, owner});
    for (const auto& c : g->components())
      if (auto* gr = dynamic_cast<Graphic*>(c.get())) graphics_.emplace_back(gr);
    nodes_[static_cast<size_t>(index)].graphic_count = static_cast<int>(graphics_.size() - graphics_before);
    bool any = graphics_.size() > graphics_before;
    for (Transform* ch : t->children()) any = walk(ch, index, owner) || any;
    if (!any) nodes_.resize(static_cast<size_t>(index));
    return any;
  };
  walk(root->transform(), -1, root);
  world_.resize(nodes_.size());
  active_.resize(nodes_.size());
  built_frame_ = Time::frameCount();
  auto& st = State();
  sig_objects_ = Engine::Current().objectCount();
  sig_graphics_ = st.graphics.size();
  sig_canvases_ = st.canvases.size();
}

const std::vector<CanvasHit>& RootCanvasCache::HitTest(const Canvas* root, Vector2 sp, const Camera* cam,
                                                       uint64_t pass) {
  if (pass == last_pass_ && sp == last_point_ && root == built_root_) return hits_;
  last_pass_ = pass;
  last_point_ = sp;
  hits_.clear();
  auto& st = State();
  if (built_root_ != root || built_frame_ != Time::frameCount() || sig_objects_ != Engine::Current().objectCount() ||
      sig_graphics_ != st.graphics.size() || sig_canvases_ != st.canvases.size())
    Build(root);
  Ray ray = RectTransformUtility::ScreenPointToRay(cam, sp);
  std::vector<Rect> rects(nodes_.size());
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    Transform* t = n.t.get();
    if (!t) {  // the tree changed under the cache: start again
      Build(root);
      return HitTest(root, sp, cam, pass);
    }
    bool parent_active = n.parent < 0 || active_[static_cast<size_t>(n.parent)];
    active_[i] = parent_active && t->gameObject()->activeInHierarchy();
    if (!active_[i]) continue;
    if (n.parent < 0) {
      world_[i] = Affine::FromMatrix(t->localToWorldMatrix());
    } else {
      world_[i] = world_[static_cast<size_t>(n.parent)] * Affine::FromTRS(t->localPosition(), t->localRotation(),
                                                                          t->localScale());
    }
    // Rectangles resolved top-down, as RectTransform::rect does bottom-up.
    auto* rt = dynamic_cast<RectTransform*>(t);
    Rect pr = n.parent < 0 ? Rect{} : rects[static_cast<size_t>(n.parent)];
    if (n.parent < 0) {
      rects[i] = rt ? rt->rect() : Rect{};
    } else if (rt) {
      Vector2 amin{pr.x + pr.width * rt->anchorMin().x, pr.y + pr.height * rt->anchorMin().y};
      Vector2 amax{pr.x + pr.width * rt->anchorMax().x, pr.y + pr.height * rt->anchorMax().y};
      Vector2 size = (amax - amin) + rt->sizeDelta();
      rects[i] = Rect{-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y};
    }
    if (n.graphic_count == 0 || !rt) continue;
    Affine inv;
    bool have_inv = false;
    for (int k = 0; k < n.graphic_count; ++k) {
      Graphic* g = graphics_[static_cast<size_t>(n.first_graphic + k)].get();
      if (!g) {
        Build(root);
        return HitTest(root, sp, cam, pass);
      }
      if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
      if (auto* cr = g->GetComponent<CanvasRenderer>(); cr && cr->cull) continue;
      if (!have_inv) {
        if (!world_[i].Inverse(inv)) break;
        have_inv = true;
      }
      Vector3 o = inv.Apply(ray.origin), d = inv.ApplyVector(ray.direction);
      if (std::fabs(d.z) < 1e-12f) continue;
      float tt = -o.z / d.z;
      if (tt < 0) continue;
      Vector3 p = o + d * tt;
      const Rect& r = rects[i];
      Vector4 pad = g->raycastPadding();
      if (!(p.x >= r.xMin() + pad.x && p.x < r.xMax() - pad.z && p.y >= r.yMin() + pad.y && p.y < r.yMax() - pad.w))
        continue;
      if (!g->Raycast(sp, cam)) continue;
      Vector3 wp = world_[i].Apply({p.x, p.y, 0});
      float dist = cam ? Vector3::Dot(wp - cam->transform()->position(), cam->transform()->forward()) : 0.0f;
      hits_.push_back(CanvasHit{g, n.owner, n.first_graphic + k, dist, wp});
    }
  }
  return hits_;
}

}  // namespace ui

// ----------------------------------------------------------------------------- events

GameObject* BaseEventData::selectedObject() const {
  return eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
}

const Camera* PointerEventData::enterEventCamera() const {
  auto* m = pointerCurrentRaycast.module.get();
  return m ? m->eventCamera() : nullptr;
}

const Camera* PointerEventData::pressEventCamera() const {
  auto* m = pointerPressRaycast.module.get();
  return m ? m->eventCamera() : nullptr;
}

namespace execute_events {
bool IsReceiving(const Component* c) {
  if (auto* mb = dynamic_cast<const MonoBehaviour*>(c)) return mb->isActiveAndEnabled();
  if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
  return c->gameObject() && c->gameObject()->activeInHierarchy();
}
}  // namespace execute_events

// ----------------------------------------------------------------------------- raycasters

BaseRaycaster::~BaseRaycaster() {
  if (!ui::StateExists()) return;
  auto& v = ui::State().raycasters;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void BaseRaycaster::OnEnable() {
  auto& v = ui::State().raycasters;
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void BaseRaycaster::OnDisable() {
  auto& v = ui::State().raycasters;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
  Canvas* c = canvas();
  // Overlay canvases lie above everything seen through a camera; among themselves they sort by
  // layer and order like any canvas.
  if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return INT32_MAX;
  return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
  Canvas* c = canvas();
  if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return 0;
  return BaseRaycaster::renderOrderPriority();
}

namespace {
uint64_t g_current_pass = 0;
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) {
  Canvas* c = canvas();
  if (!c || !c->enabled()) return;
  const Canvas* root = c->rootCanvas();
  Camera* cam = eventCamera();
  if (cam) {
    Rect pr = cam->pixelRect();
    if (!(e.position.x >= pr.xMin() && e.position.x <= pr.xMax() && e.position.y >= pr.yMin() &&
          e.position.y <= pr.yMax()))
      return;
  }
  uint64_t pass = g_current_pass ? g_current_pass : ui::NextRaycastPass();
  const auto& hits = ui::CacheFor(root).HitTest(root, e.position, cam, pass);
  int layer = SortingLayer::GetLayerValueFromID(c->sortingLayerID());
  int order = c->sortingOrder();
  Vector3 view = cam ? cam->transform()->forward() : Vector3::forward();
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if (it->owner != c) continue;
    Graphic* g = it->graphic;
    Vector3 gf = g->transform()->rotation() * Vector3::forward();
    if (ignoreReversedGraphics && Vector3::Dot(view, gf) <= 0) continue;
    if (cam && it->distance < 0) continue;
    RaycastResult r;
    r.gameObject = g->gameObject();
    r.module = this;
    r.distance = it->distance;
    r.index = static_cast<float>(results.size());
    r.depth = it->depth;
    r.sortingLayer = layer;
    r.sortingOrder = order;
    r.worldPosition = it->worldPosition;
    r.worldNormal = -gf;
    r.screenPosition = e.position;
    results.push_back(r);
  }
}

// ----------------------------------------------------------------------------- EventSystem

EventSystem::~EventSystem() {
  if (!ui::StateExists()) return;
  auto& v = ui::State().event_systems;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void EventSystem::OnEnable() {
  auto& v = ui::State().event_systems;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  v.push_back(this);
}

void EventSystem::OnDisable() {
  auto& v = ui::State().event_systems;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  pointers_.clear();
}

EventSystem* EventSystem::current() {
  auto& v = ui::State().event_systems;
  return v.empty() ? nullptr : v.back();
}

EventSystem* EventSystem::Ensure() {
  if (EventSystem* es = current()) return es;
  GameObject* g = GameObject::Create("EventSystem");
  return g->AddComponent<EventSystem>();
}

bool EventSystem::RaycastComparer(const RaycastResult& a, const RaycastResult& b) {
  // true when a lies above b
  BaseRaycaster* ma = a.module.get();
  BaseRaycaster* mb = b.module.get();
  if (ma != mb && ma && mb) {
    Camera* ca = ma->eventCamera();
    Camera* cb = mb->eventCamera();
    if (ca && cb && ca->depth != cb->depth) return ca->depth > cb->depth;
    if (ma->sortOrderPriority() != mb->sortOrderPriority()) return ma->sortOrderPriority() > mb->sortOrderPriority();
    if (ma->renderOrderPriority() != mb->renderOrderPriority())
      return ma->renderOrderPriority() > mb->renderOrderPriority();
  }
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  auto root_of = [](BaseRaycaster* m) -> const Canvas* {
    auto* gr = dynamic_cast<GraphicRaycaster*>(m);
    return gr && gr->canvas() ? gr->canvas()->rootCanvas() : nullptr;
  };
  const Canvas* ra = root_of(ma);
  const Canvas* rb = root_of(mb);
  if (a.depth != b.depth && ra && ra == rb) return a.depth > b.depth;
  if (a.distance != b.distance) return a.distance < b.distance;
  if (ra != rb && ra && rb) {
    // Different root canvases on the same sorting: the later root (in scene order) is on top.
    int ia = ra->transform()->GetSiblingIndex(), ib = rb->transform()->GetSiblingIndex();
    if (ia != ib) return ia > ib;
  }
  return a.index < b.index;
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) {
  results.clear();
  g_current_pass = ui::NextRaycastPass();
  auto raycasters = ui::State().raycasters;
  for (BaseRaycaster* r : raycasters) {
    if (!IsAlive(r) || !r->IsActive()) continue;
    r->Raycast(e, results);
  }
  g_current_pass = 0;
  std::stable_sort(results.begin(), results.end(), RaycastComparer);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 sp) {
  PointerEventData e(this);
  e.position = sp;
  std::vector<RaycastResult> out;
  RaycastAll(e, out);
  return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* p = GetPointerData(pointerId);
  return p && p->pointerEnter.alive();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  for (const auto& p : pointers_)
    if (p->pointerId == pointerId) return p.get();
  return nullptr;
}

PointerEventData& EventSystem::GetPointer(int id, bool& created) {
  for (auto& p : pointers_)
    if (p->pointerId == id) {
      created = false;
      return *p;
    }
  created = true;
  pointers_.push_back(std::make_unique<PointerEventData>(this));
  PointerEventData& p = *pointers_.back();
  p.pointerId = id;
  for (auto it = click_memory_.begin(); it != click_memory_.end(); ++it)
    if (it->id == id) {
      p.lastPress = it->lastPress;
      p.clickTime = it->clickTime;
      p.clickCount = it->clickCount;
      click_memory_.erase(it);
      break;
    }
  return p;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
  BaseEventData e(this);
  SetSelectedGameObject(selected, e);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& data) {
  if (selecting_) {
    Debug::LogError("Attempting to select while already selecting an object.", this);
    return;
  }
  selecting_ = true;
  if (selected_.get() != selected) {
    execute_events::Execute<IDeselectHandler>(selected_.get(), data, &IDeselectHandler::OnDeselect);
    selected_ = selected;
    execute_events::Execute<ISelectHandler>(selected, data, &ISelectHandler::OnSelect);
  }
  selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* overGo, BaseEventData& data) {
  GameObject* handler = execute_events::GetEventHandler<ISelectHandler>(overGo);
  if (handler != selected_.get()) SetSelectedGameObject(nullptr, data);
}

RaycastResult EventSystem::FirstHit(PointerEventData& p) {
  RaycastAll(p, scratch_);
  for (auto& r : scratch_)
    if (r.gameObject) return r;
  return RaycastResult{};
}

namespace {
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* t = a->transform(); t; t = t->parent())
    if (b->transform()->IsChildOf(t)) return t->gameObject();
  return nullptr;
}
}  // namespace

void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* newEnter) {
  using namespace execute_events;
  if (!newEnter || !p.pointerEnter) {
    auto hovered = p.hovered;
    for (auto& h : hovered) Execute<IPointerExitHandler>(h.get(), p, &IPointerExitHandler::OnPointerExit);
    p.hovered.clear();
    if (!newEnter) {
      p.pointerEnter = nullptr;
      return;
    }
  }
  if (p.pointerEnter.get() == newEnter) return;
  GameObject* common = CommonRoot(p.pointerEnter.get(), newEnter);
  if (GameObject* old = p.pointerEnter.get()) {
    for (Transform* t = old->transform(); t; t = t->parent()) {
      if (common && t == common->transform()) break;
      GameObject* g = t->gameObject();
      Execute<IPointerExitHandler>(g, p, &IPointerExitHandler::OnPointerExit);
      p.hovered.erase(std::remove_if(p.hovered.begin(), p.hovered.end(), [g](const Ref<GameObject>& r) { return r.get() == g || !r; }),
                      p.hovered.end());
    }
  }
  p.pointerEnter = newEnter;
  for (Transform* t = newEnter->transform(); t; t = t->parent()) {
    if (common && t == common->transform()) break;
    GameObject* g = t->gameObject();
    Execute<IPointerEnterHandler>(g, p, &IPointerEnterHandler::OnPointerEnter);
    p.hovered.emplace_back(g);
  }
}

void EventSystem::ProcessPress(PointerEventData& p, bool pressed, bool released) {
  using namespace execute_events;
  GameObject* cur = p.pointerCurrentRaycast.gameObject.get();
  if (pressed) {
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    DeselectIfSelectionChanged(cur, p);
    if (p.pointerEnter.get() != cur) HandleEnterExit(p, cur);
    GameObject* newPressed = ExecuteHierarchy<IPointerDownHandler>(cur, p, &IPointerDownHandler::OnPointerDown);
    GameObject* newClick = GetEventHandler<IPointerClickHandler>(cur);
    if (!newPressed) newPressed = newClick;
    float now = Time::unscaledTime();
    if (newPressed && newPressed == p.lastPress.get()) {
      p.clickCount = now - p.clickTime < 0.3f ? p.clickCount + 1 : 1;
    } else {
      p.clickCount = 1;
    }
    p.clickTime = now;
    p.SetPointerPress(newPressed);
    p.rawPointerPress = cur;
    p.pointerClick = newClick;
    p.pointerDrag = GetEventHandler<IDragHandler>(cur);
    if (GameObject* d = p.pointerDrag.get())
      Execute<IInitializePotentialDragHandler>(d, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
  if (released) {
    Execute<IPointerUpHandler>(p.pointerPress(), p, &IPointerUpHandler::OnPointerUp);
    GameObject* upHandler = GetEventHandler<IPointerClickHandler>(cur);
    GameObject* click = p.pointerClick.get();
    if (click && click == upHandler && p.eligibleForClick) {
      Execute<IPointerClickHandler>(click, p, &IPointerClickHandler::OnPointerClick);
    } else if (p.pointerDrag && p.dragging) {
      ExecuteHierarchy<IDropHandler>(cur, p, &IDropHandler::OnDrop);
    }
    p.eligibleForClick = false;
    p.SetPointerPress(nullptr);
    p.rawPointerPress = nullptr;
    p.pointerClick = nullptr;
    if (p.pointerDrag && p.dragging) Execute<IEndDragHandler>(p.pointerDrag.get(), p, &IEndDragHandler::OnEndDrag);
    p.dragging = false;
    p.pointerDrag = nullptr;
  }
}

void EventSystem::ProcessMove(PointerEventData& p) { HandleEnterExit(p, p.pointerCurrentRaycast.gameObject.get()); }

void EventSystem::ProcessDrag(PointerEventData& p) {
  using namespace execute_events;
  if (!p.IsPointerMoving() || !p.pointerDrag) return;
  if (!p.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    if (!p.useDragThreshold || (p.pressPosition - p.position).sqrMagnitude() >= threshold * threshold) {
      Execute<IBeginDragHandler>(p.pointerDrag.get(), p, &IBeginDragHandler::OnBeginDrag);
      p.dragging = true;
    }
  }
  if (p.dragging && p.pointerDrag) {
    if (p.pointerPress() != p.pointerDrag.get()) {
      Execute<IPointerUpHandler>(p.pointerPress(), p, &IPointerUpHandler::OnPointerUp);
      p.eligibleForClick = false;
      p.SetPointerPress(nullptr);
      p.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(p.pointerDrag.get(), p, &IDragHandler::OnDrag);
  }
}

void EventSystem::SendUpdateSelected() {
  if (GameObject* g = selected_.get()) {
    BaseEventData e(this);
    execute_events::Execute<IUpdateSelectedHandler>(g, e, &IUpdateSelectedHandler::OnUpdateSelected);
  }
}

void EventSystem::ProcessTouches() {
  auto touches = Input::touches();
  for (const Touch& t : touches) {
    bool created = false;
    PointerEventData& p = GetPointer(t.fingerId, created);
    int id = p.pointerId;
    p.delta = created || t.phase == TouchPhase::Began ? Vector2{} : t.position - p.position;
    p.position = t.position;
    p.button = PointerEventData::InputButton::Left;
    p.scrollDelta = {};
    p.pointerCurrentRaycast = FirstHit(p);
    bool pressed = t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    ProcessPress(p, pressed, released);
    if (!released) {
      ProcessMove(p);
      ProcessDrag(p);
    } else {
      HandleEnterExit(p, nullptr);
      click_memory_.erase(std::remove_if(click_memory_.begin(), click_memory_.end(),
                                         [id](const ClickMemory& m) { return m.id == id; }),
                          click_memory_.end());
      click_memory_.push_back(ClickMemory{id, p.lastPress, p.clickTime, p.clickCount});
      pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [id](auto& q) { return q->pointerId == id; }),
                      pointers_.end());
    }
  }
}

void EventSystem::ProcessMouse() {
  bool created = false;
  Vector2 pos{Input::mousePosition().x, Input::mousePosition().y};
  PointerEventData& left = GetPointer(-1, created);
  left.delta = created ? Vector2{} : pos - left.position;
  left.position = pos;
  left.scrollDelta = Input::mouseScrollDelta();
  left.button = PointerEventData::InputButton::Left;
  left.pointerCurrentRaycast = FirstHit(left);
  RaycastResult hit = left.pointerCurrentRaycast;
  ProcessPress(left, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
  ProcessMove(left);
  ProcessDrag(left);
  for (int b = 1; b <= 2; ++b) {
    PointerEventData& p = GetPointer(-1 - b, created);
    p.delta = created ? Vector2{} : pos - p.position;
    p.position = pos;
    p.button = static_cast<PointerEventData::InputButton>(b);
    p.pointerCurrentRaycast = hit;
    ProcessPress(p, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b));
    ProcessDrag(p);
  }
}

void EventSystem::Process() {
  SendUpdateSelected();
  bool touch_pointers = std::any_of(pointers_.begin(), pointers_.end(), [](auto& p) { return p->pointerId >= 0; });
  if (Input::touchCount() > 0 || touch_pointers) {
    ProcessTouches();
  } else {
    ProcessMouse();
    PointerEventData* left = nullptr;
    for (auto& p : pointers_)
      if (p->pointerId == -1) left = p.get();
    if (left && left->IsScrolling()) {
      GameObject* cur = left->pointerCurrentRaycast.gameObject.get();
      execute_events::ExecuteHierarchy<IScrollHandler>(cur, *left, &IScrollHandler::OnScroll);
    }
  }
}

}  // namespace engine

namespace engine::ui {
void ProcessUiInput() {
  if (EventSystem* es = EventSystem::current()) es->Process();
}
}  // namespace engine::ui
