/*
 * Holds curves bound to a child path and a property, turns a time into values and writes those
 * onto an object hierarchy. Evaluate fills a map by key, and Apply splits each key, finds the
 * child and sets the property; ApplyBindings does the same from bindings that SetCurve has already
 * parsed, and ReadValue goes the other way. Events are kept in time order, and EventsBetween picks
 * the ones a span of play has crossed, ready to be sent to the object and to listeners.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

float AnimationClip::length() const {
  // A negative length_ means the length is derived: curves ending at 1 and 1.5 with an event at 2
  // give 2, and a clip with neither gives 0.
  if (length_ >= 0) return length_;
  float len = 0;
  for (const auto& b : bindings_)
    if (!b.curve.keys().empty()) len = std::max(len, b.curve.keys().back().time);
  for (const auto& e : events_) len = std::max(len, e.time);
  return len;
}

namespace {

// What a property names: a built-in transform property (with its axis) or one for components.
struct Parsed {
  AnimationClip::PropertyKind kind;
  char axis;
};
// Splits at the last dot: "localPosition.x" gives the head "localPosition" and axis 'x'. With no
// dot, or nothing after it, the axis is 0, which the vector properties ignore. The head is a view
// into the argument, so no temporary string may take its place.
Parsed Parse(const std::string& property) {
  using K = AnimationClip::PropertyKind;
  const size_t dot = property.rfind('.');
  const std::string_view head = dot == std::string::npos ? std::string_view(property) : std::string_view(property).substr(0, dot);
  const char axis = dot == std::string::npos || dot + 1 >= property.size() ? 0 : property[dot + 1];
  if (head == "localPosition") return {K::LocalPosition, axis};
  if (head == "localScale") return {K::LocalScale, axis};
  if (head == "localEulerAngles") return {K::LocalEulerAngles, axis};
  if (head == "anchoredPosition") return {K::AnchoredPosition, axis};
  if (head == "sizeDelta") return {K::SizeDelta, axis};
  if (property == "active") return {K::Active, axis};
  return {K::Component, axis};
}

}  // namespace

void AnimationClip::SetCurve(const std::string& path, const std::string& property, AnimationCurve curve) {
  auto it = std::find_if(bindings_.begin(), bindings_.end(),
                         [&](const Binding& b) { return b.path == path && b.property == property; });
  // An empty curve means removal, so a stored binding has at least one key when it is set.
  if (curve.keys().empty()) {
    if (it != bindings_.end()) {
      bindings_.erase(it);
      NoteBindingsChanged();
    }
    return;
  }
  if (it != bindings_.end()) {
    // Replacing a curve leaves the set of bindings and their order as they were, so no change is
    // noted.
    it->curve = std::move(curve);
    return;
  }
  Binding b{path, property, std::move(curve), Key(path, property)};
  // Parsed once here, so that ApplyBindings need not take the property string apart for every
  // value.
  const Parsed parsed = Parse(property);
  b.kind = static_cast<uint8_t>(parsed.kind);
  b.axis = parsed.axis;
  bindings_.push_back(std::move(b));
  NoteBindingsChanged();
}

uint64_t AnimationClip::NextBindingsVersion() {
  // One counter serves all clips, so a number handed to one clip is not handed to another. The
  // first is 1, which leaves 0 free.
  static uint64_t next = 0;
  return ++next;
}

const AnimationCurve* AnimationClip::GetCurve(const std::string& path, const std::string& property) const {
  for (const auto& b : bindings_)
    if (b.path == path && b.property == property) return &b.curve;
  return nullptr;
}

void AnimationClip::AddEvent(AnimationEvent e) {
  // upper_bound places a new event after those with the same time, so ties are raised in the order
  // they were added. EventsBetween relies on this order, as it does not sort.
  auto it = std::upper_bound(events_.begin(), events_.end(), e.time, [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(it, std::move(e));
}

// With length 2 and time 3.5, Loop gives 1.5, PingPong gives 4 - 3.5 = 0.5 on its way back, and
// the other modes clamp to 2. Loop at exactly 2 shows 0 again. The early return keeps a zero
// length out of Repeat.
float AnimationClip::Wrap(WrapMode mode, float time, float len) {
  if (len <= 0) return 0;
  if (mode == WrapMode::Loop) return mathf::Repeat(time, len);
  if (mode == WrapMode::PingPong) {
    const float r = mathf::Repeat(time, 2 * len);
    return r <= len ? r : 2 * len - r;
  }
  return mathf::Clamp(time, 0, len);
}

void AnimationClip::Evaluate(float time, Values& out) const {
  for (const auto& b : bindings_) out[b.key] = b.curve.Evaluate(time);
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
  if (!root) return;
  Values v;
  Evaluate(WrapTime(time), v);
  Apply(root, v);
}

namespace {

bool SetAxis(Vector3& v, char axis, float value) {
  switch (axis) {
    case 'x': v.x = value; return true;
    case 'y': v.y = value; return true;
    case 'z': v.z = value; return true;
    default: return false;
  }
}

void ApplyOne(GameObject* g, const std::string& property, AnimationClip::PropertyKind kind, char axis, float value) {
  using K = AnimationClip::PropertyKind;
  Transform* t = g->transform();
  switch (kind) {
    case K::LocalPosition: {
      // A curve drives a single axis, so the vector is read, changed in one place and written
      // back; the other axes keep their values. An unknown axis writes nothing.
      Vector3 p = t->localPosition();
      if (SetAxis(p, axis, value)) t->SetLocalPosition(p);
      return;
    }
    case K::LocalScale: {
      Vector3 s = t->localScale();
      if (SetAxis(s, axis, value)) t->SetLocalScale(s);
      return;
    }
    case K::LocalEulerAngles: {
      Vector3 e = t->localEulerAngles();
      if (SetAxis(e, axis, value)) t->SetLocalEulerAngles(e);
      return;
    }
    case K::AnchoredPosition:
    case K::SizeDelta: {
      RectTransform* rt = g->rectTransform();
      if (!rt) return;
      const bool size = kind == K::SizeDelta;
      Vector2 v = size ? rt->sizeDelta() : rt->anchoredPosition();
      if (axis == 'x')
        v.x = value;
      else if (axis == 'y')
        v.y = value;
      else
        return;
      if (size)
        rt->SetSizeDelta(v);
      else
        rt->SetAnchoredPosition(v);
      return;
    }
    // The curve value is a number, so the switch lies at one half: 0.5 itself still means
    // inactive.
    case K::Active: g->SetActive(value > 0.5f); return;
    case K::Component: break;
  }
  // Components are asked in order and the first that accepts the property ends the search, so a
  // second one with the same property gets nothing.
  for (const auto& c : g->components())
    if (auto* a = dynamic_cast<IAnimatable*>(c.get()))
      if (a->SetAnimatedFloat(property, value)) return;
}

}  // namespace

void AnimationClip::Apply(GameObject* root, const Values& values) {
  if (!root) return;
  // Setting a value can run code that destroys the root, so it is checked again before each value.
  Ref<GameObject> keep(root);
  for (const auto& [key, value] : values) {
    if (!keep) return;
    // The first bar divides the key: "Arm|localScale.y" sets the y scale of the child "Arm". An
    // empty path means the root itself. A path that is not found skips just that value.
    const size_t bar = key.find('|');
    const std::string path = key.substr(0, bar);
    const std::string property = key.substr(bar + 1);
    Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
    if (!t) continue;
    const Parsed parsed = Parse(property);
    ApplyOne(t->gameObject(), property, parsed.kind, parsed.axis, value);
  }
}

// values[k] belongs to bindings[k], so both arrays need n entries, and the bindings must outlive
// the loop, including the setters it runs.
void AnimationClip::ApplyBindings(GameObject* root, const Binding* const* bindings, const float* values, size_t n) {
  if (!root) return;
  Ref<GameObject> keep(root);
  for (size_t k = 0; k < n; ++k) {
    if (!keep) return;
    const Binding& b = *bindings[k];
    Transform* t = b.path.empty() ? root->transform() : root->transform()->Find(b.path);
    if (t) ApplyOne(t->gameObject(), b.property, static_cast<PropertyKind>(b.kind), b.axis, values[k]);
  }
}

namespace {

bool GetAxis(const Vector3& v, char axis, float& out) {
  switch (axis) {
    case 'x': out = v.x; return true;
    case 'y': out = v.y; return true;
    case 'z': out = v.z; return true;
    default: return false;
  }
}

}  // namespace

bool AnimationClip::ReadValue(GameObject* root, const std::string& key, float& out) {
  if (!root) return false;
  const size_t bar = key.find('|');
  // Without a bar there is no property part, and npos + 1 would wrap to 0.
  if (bar == std::string::npos) return false;
  const std::string path = key.substr(0, bar);
  const std::string property = key.substr(bar + 1);
  Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
  if (!t) return false;
  GameObject* g = t->gameObject();
  const size_t dot = property.rfind('.');
  const std::string head = dot == std::string::npos ? property : property.substr(0, dot);
  const char axis = dot == std::string::npos || dot + 1 >= property.size() ? 0 : property[dot + 1];
  if (head == "localPosition") return GetAxis(t->localPosition(), axis, out);
  if (head == "localScale") return GetAxis(t->localScale(), axis, out);
  if (head == "localEulerAngles") return GetAxis(t->localEulerAngles(), axis, out);
  if (head == "anchoredPosition" || head == "sizeDelta") {
    RectTransform* rt = g->rectTransform();
    if (!rt) return false;
    const Vector2 v = head == "sizeDelta" ? rt->sizeDelta() : rt->anchoredPosition();
    if (axis == 'x')
      out = v.x;
    else if (axis == 'y')
      out = v.y;
    else
      return false;
    return true;
  }
  if (property == "active") {
    // Read as 1 or 0, which lie on either side of the threshold used when applying.
    out = g->activeSelf() ? 1.0f : 0.0f;
    return true;
  }
  for (const auto& c : g->components())
    if (auto* a = dynamic_cast<IAnimatable*>(c.get()))
      if (a->GetAnimatedFloat(property, out)) return true;
  return false;
}

// The span excludes from and includes to, so an event on the edge between two frames is raised
// once; inclusive_from adds the start for a state just started or moved. The pointers refer into
// events_ and hold only while the clip and its events stay unchanged.
std::vector<const AnimationEvent*> AnimationClip::EventsBetween(double from, double to, bool looping, bool inclusive_from) const {
  std::vector<const AnimationEvent*> out;
  if (events_.empty() || to < from) return out;
  const double len = length();
  auto take = [&](double at, const AnimationEvent& e) {
    if ((at > from || (inclusive_from && at == from)) && at <= to) out.push_back(&e);
  };
  if (!looping || len <= 0) {
    for (const auto& e : events_) take(e.time, e);
    return out;
  }
  // Each pass k shifts the events by k lengths. With length 2, an event at 0.5 and a span from 1.5
  // to 4.75, passes 0 to 2 put it at 0.5, 2.5 and 4.5, so it is listed twice. Rounding down, not
  // toward zero, keeps negative times in the right pass.
  const int64_t first = static_cast<int64_t>(std::floor(from / len));
  const int64_t last = static_cast<int64_t>(std::floor(to / len));
  for (int64_t k = first; k <= last; ++k)
    for (const auto& e : events_) take(static_cast<double>(k) * len + e.time, e);
  return out;
}

void DispatchAnimationEvent(GameObject* target, const AnimationEvent& e) {
  if (target && !e.functionName.empty()) target->SendMessage(e.functionName, e.stringParameter);
}

int32_t AnimationEventListeners::Add(std::function<void(const AnimationEvent&)> fn) {
  // An empty function is refused with 0, since calling it would throw.
  if (!fn) return 0;
  fns_.emplace_back(++next_, std::move(fn));
  return next_;
}

void AnimationEventListeners::Remove(int32_t id) {
  std::erase_if(fns_, [id](const auto& l) { return l.first == id; });
}

void AnimationEventListeners::Invoke(const AnimationEvent& e, const Object* context) const {
  // Working on the copy also means that a listener removed during the call still gets this event,
  // while an added one waits for the next.
  auto fns = fns_;  // a listener may add or remove others
  for (auto& [id, fn] : fns) {
    // Caught for each listener, so that one that throws does not keep the event from the rest.
    try {
      fn(e);
    } catch (const std::exception& ex) {
      // The listener may have destroyed the context before throwing, so it is passed on only while
      // alive.
      Debug::LogException(ex, context && IsAlive(context) ? context : nullptr);
    }
  }
}

}  // namespace engine
