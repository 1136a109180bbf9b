/*
 * Keeps the tree of game objects, transforms and components consistent while it is edited, and
 * works out world placement and UI rectangles from it. Setters write local values and mark cached
 * world values stale down the tree; getters rebuild them through the parents on demand. Rect
 * transforms derive their position from anchors and the parent's rectangle, so layout changes
 * travel down through OnTransformChanged and Relayout. Changes of parent, components and activity
 * are also passed to the current engine, which holds the scene roots and wakes behaviours. Links
 * must be in place before such notices go out.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <typeinfo>

#include "engine/hierarchy_version.h"
#include "engine/internal.h"
#include "engine/log.h"

namespace engine {

// ----------------------------------------------------------------------------- tree changes

namespace {
// Raised on changes to the tree and to component lists, so a reader can compare it with the value
// it last saw. As it starts at 1, a stored 0 counts as out of date.
uint64_t g_hierarchy_version = 1;
}

uint64_t HierarchyVersion() { return g_hierarchy_version; }
void NoteHierarchyChanged() { ++g_hierarchy_version; }

// ----------------------------------------------------------------------------- Component

Transform* Component::transform() const { return game_object_ ? game_object_->transform() : nullptr; }

const std::string& Component::name() const {
  // The function returns a reference, so a component without an object needs a string that
  // outlives the call.
  static const std::string empty;
  return game_object_ ? game_object_->name() : empty;
}

bool Component::CompareTag(std::string_view tag) const { return game_object_ && game_object_->CompareTag(tag); }

// ----------------------------------------------------------------------------- Transform

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int i) const {
  // The index is checked before the cast below, which would turn a negative one into a huge
  // position.
  if (i < 0 || i >= childCount()) throw std::out_of_range("Transform child out of bounds");
  return children_[static_cast<size_t>(i)];
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
  }
  // A root has no parent list, so its place is looked up in its scene's list of roots. Without a
  // known scene the answer is 0.
  auto& impl = CurrentImpl();
  if (auto* sd = impl.FindScene(gameObject()->scene_handle_)) {
    auto it = std::find(sd->roots.begin(), sd->roots.end(), gameObject());
    return static_cast<int>(it - sd->roots.begin());
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
  if (list) {
    parent_->gameObject()->MarkChanged();
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    // Taken out before the clamp, so the index counts places among the others. With a, b, c,
    // moving a to 1 gives b, a, c, and an index of 5 is cut to 2, the end.
    list->erase(it);
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
    NoteHierarchyChanged();
    return;
  }
  if (auto* sd = CurrentImpl().FindScene(gameObject()->scene_handle_)) {
    auto it = std::find(sd->roots.begin(), sd->roots.end(), gameObject());
    if (it == sd->roots.end()) return;
    sd->roots.erase(it);
    index = std::clamp(index, 0, static_cast<int>(sd->roots.size()));
    sd->roots.insert(sd->roots.begin() + index, gameObject());
  }
}

// The index lies far beyond a real list, and the clamp in SetSiblingIndex turns it into the last
// place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself, so SetParent also refuses a transform as its own
// parent. A null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// Goes down one level per part of the path and takes the first child of that name, active or not.
// It does not go back to a later sibling of the same name if the rest of the path fails. An empty
// path gives this transform, and "a/" gives the same as "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
  // SetParent takes each child out of children_, so the loop needs a copy.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* parent, bool world_position_stays) {
  // The same parent again changes nothing, not even the order among the siblings.
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    Debug::LogError("Cannot make a transform the child of its own descendant", this);
    return;
  }
  Vector3 wp;
  Quaternion wr;
  Vector3 ws;
  // Read before the links change; afterwards these values would be worked out under the new
  // parent.
  if (world_position_stays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  GameObject* go = gameObject();
  auto& impl = CurrentImpl();
  if (parent_) {
    parent_->gameObject()->MarkChanged();
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  } else {
    impl.RemoveRoot(go);
  }
  parent_ = parent;
  NoteHierarchyChanged();
  // The cached values here and below were built through the old parent.
  MarkWorldStale();
  go->MarkChanged(true);
  if (parent_) {
    parent_->children_.push_back(this);
    impl.SetSceneOfTree(go, parent_->gameObject()->scene_handle_);
  } else {
    // An object that leaves the asset scene for the top level joins the active scene; others stay
    // in the scene they were in.
    impl.AddRoot(go, go->scene_handle_ == impl.asset_scene ? impl.active_scene : go->scene_handle_);
  }
  if (world_position_stays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // The world scale is divided by the new parent's, axis by axis: 2 under a parent of 4 becomes
    // 0.5. Where the parent's scale is 0 no local value could restore it, so the world value is
    // stored as it is.
    auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
    local_scale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    MarkWorldStale();
  }
  OnTransformChanged();
  hasChanged = true;
  // A root counts as having an active parent. Assets take no part in activity.
  if (!go->is_asset_) impl.SetHierarchyActive(go, parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

void Transform::SetLocalPosition(const Vector3& p) {
  local_position_ = p;
  hasChanged = true;
  // World rotation is a product of rotations alone, so a new position or scale leaves its cache
  // valid, here and in the children.
  MarkWorldStale(false);
}

void Transform::SetLocalRotation(const Quaternion& q) {
  local_rotation_ = q;
  hasChanged = true;
  MarkWorldStale();
}

void Transform::SetLocalScale(const Vector3& s) {
  local_scale_ = s;
  hasChanged = true;
  MarkWorldStale(false);
}

namespace {
// Bit for bit, so that a negative zero or a NaN is set like any other change.
bool SameFloatBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SamePlacementBits(const Vector3& a, const Vector3& b) {
  return SameFloatBits(a.x, b.x) && SameFloatBits(a.y, b.y) && SameFloatBits(a.z, b.z);
}
bool SamePlacementBits(const Quaternion& a, const Quaternion& b) {
  return SameFloatBits(a.x, b.x) && SameFloatBits(a.y, b.y) && SameFloatBits(a.z, b.z) && SameFloatBits(a.w, b.w);
}
}  // namespace

void Transform::SetLocalPlacement(const Vector3& p, const Quaternion& q, const Vector3& s) {
  const bool moved = !SamePlacementBits(local_position_, p);
  const bool turned = !SamePlacementBits(local_rotation_, q);
  const bool scaled = !SamePlacementBits(local_scale_, s);
  // With nothing changed, hasChanged and the cached values of the whole subtree stay as they are.
  if (!moved && !turned && !scaled) return;
  local_rotation_ = q;
  local_scale_ = s;
  hasChanged = true;
  // Marks the subtree once for all three values; the position setter below then finds the matrix
  // stale and stops at once.
  MarkWorldStale(turned);
  // Through the virtual setter, so a rect transform keeps its anchored position in step.
  if (moved) SetLocalPosition(p);
}

// Stops at a transform whose values are already stale. Building a cached value builds the parents'
// first, so below a stale matrix there is no valid one, and the same holds for rotations. A change
// that writes parent_ or a local value without calling this would break that rule.
void Transform::MarkWorldStale(bool rotation_too) {
  if (!world_matrix_valid_ && !(rotation_too && world_rotation_valid_)) return;
  world_matrix_valid_ = false;
  if (rotation_too) world_rotation_valid_ = false;
  for (Transform* c : children_) c->MarkWorldStale(rotation_too);
}

// The same products, in the same order, as walking up the parents each time: a cached value is
// bit for bit what the walk gives.
const Matrix4x4& Transform::WorldMatrix() const {
  if (!world_matrix_valid_) {
    Matrix4x4 m = Matrix4x4::TRS(local_position_, local_rotation_, local_scale_);
    // Asking the parent fills its cache first, which is what lets MarkWorldStale stop early.
    world_matrix_ = parent_ ? parent_->WorldMatrix() * m : m;
    world_matrix_valid_ = true;
  }
  return world_matrix_;
}

const Quaternion& Transform::WorldRotation() const {
  if (!world_rotation_valid_) {
    world_rotation_ = parent_ ? parent_->WorldRotation() * local_rotation_ : local_rotation_;
    world_rotation_valid_ = true;
  }
  return world_rotation_;
}

Matrix4x4 Transform::localToWorldMatrix() const { return WorldMatrix(); }

Vector3 Transform::position() const {
  // Only the parent's matrix is needed, so a change of own rotation or scale costs no rebuild
  // here.
  return parent_ ? parent_->WorldMatrix().MultiplyPoint3x4(local_position_) : local_position_;
}

void Transform::SetPosition(const Vector3& world) {
  SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(world) : world);
}

Quaternion Transform::rotation() const { return WorldRotation(); }

void Transform::SetRotation(const Quaternion& world) {
  // World rotation is parent times local, so the local one is the parent's inverse times world.
  // The order matters, as quaternion products do not commute.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->WorldRotation()) * world : world);
}

// Multiplies the local scales axis by axis and leaves rotation out, so under a turned parent with
// uneven scale it is only an approximation.
Vector3 Transform::lossyScale() const {
  Vector3 s = local_scale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->local_scale_);
  return s;
}

void Transform::Translate(const Vector3& d, bool world_space) {
  if (world_space)
    SetPosition(position() + d);
  else
    SetPosition(position() + TransformDirection(d));
}

// A world turn is multiplied from the left of the world rotation, a local one from the right of
// the local rotation, which makes it turn about the object's own axes.
void Transform::Rotate(const Vector3& euler, bool world_space) {
  Quaternion q = Quaternion::Euler(euler);
  if (world_space)
    SetRotation(q * rotation());
  else
    SetLocalRotation(local_rotation_ * q);
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  Vector3 dir = target - position();
  // Closer than 1e-6 units to the target there is no usable direction, and the rotation stays.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::NotifyChildrenChanged() {
  for (Transform* c : children_) c->OnTransformChanged();
}

// Neither hasChanged nor OnTransformChanged is touched here. ReplaceTransform sends the notice
// itself once its links are set.
void Transform::CopyPlacementFrom(const Transform& o) {
  local_position_ = o.local_position_;
  local_rotation_ = o.local_rotation_;
  local_scale_ = o.local_scale_;
  MarkWorldStale();
}

// ----------------------------------------------------------------------------- RectTransform

namespace {
// The kind of a transform is asked on every relayout and rectangle, all the way up: a type
// comparison answers the usual case without the run-time cast's hierarchy search.
const RectTransform* AsRectTransform(const Transform* t) {
  if (!t) return nullptr;
  if (typeid(*t) == typeid(RectTransform)) return static_cast<const RectTransform*>(t);
  return dynamic_cast<const RectTransform*>(t);
}
}  // namespace

Rect RectTransform::ParentRect() const {
  if (const RectTransform* p = AsRectTransform(parent())) return p->rect();
  return Rect{};
}

// The anchors mark a span in the parent's rectangle, size_delta_ is added to it, and the origin
// lies at the pivot. In a parent 100 wide, anchors 0 and 1 with a size_delta_ of -20 give a width
// of 80, and a pivot of 0.5 puts x at -40.
Rect RectTransform::rect() const {
  Rect pr = ParentRect();
  Vector2 amin{pr.x + pr.width * anchor_min_.x, pr.y + pr.height * anchor_min_.y};
  Vector2 amax{pr.x + pr.width * anchor_max_.x, pr.y + pr.height * anchor_max_.y};
  Vector2 size = (amax - amin) + size_delta_;
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Relayout() {
  // The subtree is laid out with each parent's rectangle handed down: a child asking for its
  // parent's rectangle walked up to the root again, for every object of a moving or resizing
  // subtree (a rising pop-up's digits, a gauge's bars) and for the same values each time. The
  // values and the order are those of each child relaying itself out in turn.
  struct Within {
    // The same sums as rect(), with the parent's rectangle given. The two must stay alike, or
    // children would be laid out in a rectangle that rect() does not report.
    static Rect RectOf(const RectTransform& rt, const Rect& pr) {
      Vector2 amin{pr.x + pr.width * rt.anchor_min_.x, pr.y + pr.height * rt.anchor_min_.y};
      Vector2 amax{pr.x + pr.width * rt.anchor_max_.x, pr.y + pr.height * rt.anchor_max_.y};
      Vector2 size = (amax - amin) + rt.size_delta_;
      return Rect{-rt.pivot_.x * size.x, -rt.pivot_.y * size.y, size.x, size.y};
    }
    static void Layout(RectTransform& rt, const Rect& pr) {
      Vector2 amin{pr.x + pr.width * rt.anchor_min_.x, pr.y + pr.height * rt.anchor_min_.y};
      Vector2 amax{pr.x + pr.width * rt.anchor_max_.x, pr.y + pr.height * rt.anchor_max_.y};
      // The reference point is the pivot's share of the anchor span. With a parent from -50 to 50,
      // anchors 0 and 1 and a pivot of 0.5 it is 0, so an anchored x of 10 gives a local x of 10.
      Vector2 ref = amin + Vector2::Scale(amax - amin, rt.pivot_);
      Vector3 lp = rt.localPosition();
      // The base setter is named on purpose: the rect transform's own would work the anchored
      // position back out of the value just derived from it. The depth is kept.
      rt.Transform::SetLocalPosition({ref.x + rt.anchored_position_.x, ref.y + rt.anchored_position_.y, lp.z});
      // Children of another kind of transform take the change their own way.
      for (const Transform* c : rt.children())
        if (typeid(*c) != typeid(RectTransform) && typeid(*c) != typeid(Transform)) {
          // This reaches the rect children too, through their own Relayout, so the shortcut below
          // must not run as well.
          rt.NotifyChildrenChanged();
          return;
        }
      const Rect own = RectOf(rt, pr);
      const auto& children = rt.children();
      for (size_t i = 0; i < children.size(); ++i) {
        Transform* child = children[i];
        // A plain transform hands no rectangle to its children (see ParentRect), so the layout
        // below it does not depend on this one and the pass ends there.
        if (typeid(*child) == typeid(RectTransform)) Layout(*static_cast<RectTransform*>(child), own);
      }
    }
  };
  Within::Layout(*this, ParentRect());
}

void RectTransform::OnTransformChanged() { Relayout(); }

void RectTransform::LayoutValuesChanged() {
  // Marks the object only; laying it out again is left to the caller.
  if (GameObject* g = gameObject()) g->MarkChanged();
}

void RectTransform::SetLocalPosition(const Vector3& p) {
  Rect pr = ParentRect();
  Vector2 amin{pr.x + pr.width * anchor_min_.x, pr.y + pr.height * anchor_min_.y};
  Vector2 amax{pr.x + pr.width * anchor_max_.x, pr.y + pr.height * anchor_max_.y};
  Vector2 ref = amin + Vector2::Scale(amax - amin, pivot_);
  // The reverse of Relayout, so that the next one arrives at the same position. Children need no
  // new layout, as their places depend on this rectangle's size and pivot, not on where it sits.
  anchored_position_ = {p.x - ref.x, p.y - ref.y};
  Transform::SetLocalPosition(p);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
  anchored_position_ = {v.x, v.y};
  Relayout();
  // Relayout keeps the old depth, so the new one is written after it.
  Vector3 lp = localPosition();
  Transform::SetLocalPosition({lp.x, lp.y, v.z});
}

// The offsets are the distances of the two corners from their anchors. An anchored position of 10,
// a size_delta_ of 100 and a pivot of 0.5 give -40 and 60.
Vector2 RectTransform::offsetMin() const { return anchored_position_ - Vector2::Scale(size_delta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchored_position_ + Vector2::Scale(size_delta_, Vector2::one() - pivot_); }
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  LayoutValuesChanged();
  size_delta_ -= offset;
  // The pivot moves by its share, so the opposite corner stays. From -40 and 60, a new minimum of
  // -20 is an offset of 20: size_delta_ becomes 80, the position 20, and the maximum is still 60.
  anchored_position_ += Vector2::Scale(offset, Vector2::one() - pivot_);
  Relayout();
}
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  LayoutValuesChanged();
  size_delta_ += offset;
  anchored_position_ += Vector2::Scale(offset, pivot_);
  Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect pr = ParentRect();
  int i = static_cast<int>(axis);
  // The span between the anchors already counts towards the size. With a parent 200 wide and
  // anchors at 0.25 and 0.75 it is 100, so a size of 160 needs a size_delta_ of 60.
  float span = i == 0 ? pr.width * (anchor_max_.x - anchor_min_.x) : pr.height * (anchor_max_.y - anchor_min_.y);
  LayoutValuesChanged();
  if (i == 0)
    size_delta_.x = size - span;
  else
    size_delta_.y = size - span;
  Relayout();
}

// Pins both anchors of one axis to the edge and leaves the other axis alone. For the right edge,
// an inset of 10, a size of 50 and a pivot of 0.5 give a position of -35, so the box reaches from
// -60 to -10 as seen from that edge.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float a = end ? 1.0f : 0.0f;
  LayoutValuesChanged();
  if (axis == 0) {
    anchor_min_.x = anchor_max_.x = a;
    size_delta_.x = size;
    anchored_position_.x = end ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
  } else {
    anchor_min_.y = anchor_max_.y = a;
    size_delta_.y = size;
    anchored_position_.y = end ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
  }
  Relayout();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = {r.xMin(), r.yMin(), 0};
  out[1] = {r.xMin(), r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  GetLocalCorners(out);
  Matrix4x4 m = localToWorldMatrix();
  // The array holds the local corners first and is overwritten in place, one corner at a time.
  for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint3x4(out[i]);
}

void RectTransform::CopyPlacementFrom(const Transform& o) {
  Transform::CopyPlacementFrom(o);
  // A plain transform has no layout to copy, so anchors, pivot and size then keep the values they
  // have here.
  if (auto* r = dynamic_cast<const RectTransform*>(&o)) {
    LayoutValuesChanged();
    anchor_min_ = r->anchor_min_;
    anchor_max_ = r->anchor_max_;
    pivot_ = r->pivot_;
    anchored_position_ = r->anchored_position_;
    size_delta_ = r->size_delta_;
  }
}

// ----------------------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name) { name_ = std::move(name); }

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* g = CurrentImpl().NewGameObject(std::move(name), false);
  // The local values of the new object stand as they are under the parent; its earlier world
  // placement is not kept.
  if (parent) g->transform_->SetParent(parent, false);
  return g;
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
  GameObject* g = CurrentImpl().NewGameObject(std::move(name), true);
  if (parent) g->transform_->SetParent(parent, false);
  return g;
}

// Null when the object has a plain transform.
RectTransform* GameObject::rectTransform() const { return const_cast<RectTransform*>(AsRectTransform(transform_)); }

Scene GameObject::scene() const { return Scene{scene_handle_}; }

void GameObject::SetActive(bool value) {
  if (active_self_ == value) return;
  active_self_ = value;
  MarkChanged(true);
  // An asset only records its own flag.
  if (is_asset_) return;
  Transform* p = transform_->parent();
  CurrentImpl().SetHierarchyActive(this, p ? p->gameObject()->activeInHierarchy() : true);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, Component::CloneFn clone) {
  Component* raw = c.get();
  // The links are set before Wake, so the behaviour can already reach its object while it wakes.
  raw->game_object_ = this;
  raw->clone_ = clone;
  components_.push_back(std::move(c));
  NoteHierarchyChanged();
  MarkChanged();
  auto& impl = CurrentImpl();
  if (auto* b = dynamic_cast<MonoBehaviour*>(raw)) {
    // Assets, inactive objects and a time of deferred waking leave the behaviour attached but not
    // woken here.
    if (!is_asset_ && impl.deferred_wake_depth == 0 && active_in_hierarchy_) {
      Ref<Component> keep(raw);
      impl.Wake(b);
      if (!keep) return nullptr;  // the behaviour destroyed itself (or its object) while waking
    }
  }
  return raw;
}

Component* detail::FindComponent(const GameObject& g, bool (*is)(const Component&)) {
  for (const auto& c : g.components())
    if (is(*c)) return c.get();
  return nullptr;
}

void DestroyGameObject(GameObject* g) {
  if (g) Object::Destroy(g);
}

void SetObjectActive(GameObject* g, bool active) {
  if (g) g->SetActive(active);
}

void SetObjectActive(const Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

Component* detail::AttachComponent(GameObject& g, std::unique_ptr<Component> c,
                                   std::unique_ptr<Component> (*clone)(const Component&)) {
  return g.AttachComponent(std::move(c), clone);
}

// Puts a new transform in the old one's place with its placement, children and position among its
// siblings. The object owns it as component 0, a place that must stay reserved for the transform.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  t->game_object_ = this;
  if (old) {
    t->CopyPlacementFrom(*old);
    t->parent_ = old->parent_;
    t->children_ = old->children_;
    if (t->parent_) std::replace(t->parent_->children_.begin(), t->parent_->children_.end(), old, t.get());
    for (Transform* c : t->children_) {
      c->parent_ = t.get();
      // The child's cached values came through the old transform.
      c->MarkWorldStale();
    }
    // Its links are cut because the assignment to components_[0] deletes the old transform, after
    // which the pointer must not be used.
    old->parent_ = nullptr;
    old->children_.clear();
    components_[0] = std::move(t);
  } else {
    components_.insert(components_.begin(), std::move(t));
  }
  transform_ = static_cast<Transform*>(components_[0].get());
  NoteHierarchyChanged();
  // Comes last, as a rect transform lays itself out here from its parent's rectangle and passes
  // the result to its children.
  transform_->OnTransformChanged();
}

// Finds active objects only. A name with a slash is a path from a root, so "/a" matches just a
// root called a, while "a" is looked for at every depth.
GameObject* GameObject::Find(std::string_view name) {
  auto& impl = CurrentImpl();
  std::string_view path = name;
  bool is_path = path.find('/') != std::string_view::npos;
  if (is_path && path.front() == '/') path.remove_prefix(1);
  for (auto& sd : impl.scenes) {
    for (GameObject* root : sd.roots) {
      if (is_path) {
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        if (root->name() != first) continue;
        Transform* t = slash == std::string_view::npos ? root->transform() : root->transform()->Find(path.substr(slash + 1));
        // An inactive match does not end the search; a later root of the same name is still tried.
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
      } else {
        std::vector<Transform*> stack{root->transform()};
        while (!stack.empty()) {
          Transform* t = stack.back();
          stack.pop_back();
          GameObject* g = t->gameObject();
          if (!g->activeInHierarchy()) continue;
          if (g->name() == name) return g;
          auto& ch = t->children();
          for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
        }
      }
    }
  }
  return nullptr;
}

bool GameObject::SendMessage(std::string_view method, const std::string& text) {
  bool handled = false;
  // Targets are gathered first, as a handler may add or destroy components. A behaviour destroyed
  // by an earlier handler reads as null and is skipped; the others are asked even after one has
  // answered.
  std::vector<Ref<MonoBehaviour>> targets;
  for (auto& c : components_)
    if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) targets.emplace_back(b);
  for (auto& r : targets)
    if (MonoBehaviour* b = r.get()) handled |= b->HandleMessage(method, text);
  return handled;
}

// ----------------------------------------------------------------------------- Behaviour

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

void Behaviour::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  if (GameObject* g = gameObject()) g->MarkChanged();
  if (auto* mb = dynamic_cast<MonoBehaviour*>(this)) {
    auto& impl = CurrentImpl();
    if (v) {
      // One that has not awoken yet is only marked enabled here.
      if (mb->awoken()) impl.Wake(mb);
    } else if (mb->state_.enable_called) {
      // OnDisable goes only to a behaviour that was told it is enabled. The flag drops before the
      // callback, so code run from there already sees it as disabled.
      mb->state_.enable_called = false;
      impl.NoteRunnable(mb);
      impl.CatchAndLog("OnDisable", mb, [mb] { mb->OnDisable(); });
    }
  }
  OnEnabledChanged();
}

// ----------------------------------------------------------------------------- MonoBehaviour

MonoBehaviour::~MonoBehaviour() = default;

void MonoBehaviour::RegisterMessage(std::string method, std::function<void(const std::string&)> handler) {
  // A second handler for the same name replaces the first.
  messages_[std::move(method)] = std::move(handler);
}

bool MonoBehaviour::HandleMessage(std::string_view method, const std::string& text) {
  auto it = messages_.find(std::string(method));
  if (it == messages_.end() || !it->second) return false;
  // Runs a copy, so a handler may replace its own registration while it is running.
  auto fn = it->second;
  fn(text);
  return true;
}

}  // namespace engine
