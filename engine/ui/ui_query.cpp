/*
 * Finds UI objects by name or path, reads back what one object shows, and prints object trees as
 * text. Searches start from the roots of the loaded scenes followed by the DontDestroyOnLoad
 * scene, so that order decides between objects of the same name. The dump calls ReadVisibleState
 * once per object and then walks its components, so rectangle, colour and alpha in the text agree
 * with what a direct caller reads. The functions keep nothing between calls.
 */
#include "engine/ui/ui_query.h"

#include <cmath>
#include <cstdio>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
std::vector<GameObject*> AllRoots() {
  std::vector<GameObject*> roots;
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    for (GameObject* g : SceneManager::GetSceneAt(i).GetRootGameObjects()) roots.push_back(g);
  Scene dd = SceneManager::DontDestroyOnLoadScene();
  if (dd.IsValid())
    for (GameObject* g : dd.GetRootGameObjects()) roots.push_back(g);
  return roots;
}

// Depth-first with the parent first: an object wins over its descendants, and a whole earlier
// branch over the next sibling. Without `inactive`, an inactive object ends the search of its
// branch, since nothing below it can be active in the hierarchy.
GameObject* FindIn(GameObject* g, const std::string& name, bool inactive) {
  if (!inactive && !g->activeInHierarchy()) return nullptr;
  if (g->name() == name) return g;
  for (Transform* c : g->transform()->children())
    if (GameObject* f = FindIn(c->gameObject(), name, inactive)) return f;
  return nullptr;
}

std::string Hex(const Color& c) {
  Color32 k = Color32::FromColor(c);
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", k.r, k.g, k.b, k.a);
  return buf;
}

// %g keeps six significant digits and drops trailing zeros: 0.50 gives "0.5" and 100 gives "100".
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// A newline is written as the two characters \n, so that a text of several lines still leaves its
// object on one line of the dump.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"')
      out += "\\\"";
    else
      out.push_back(c);
  }
  return out + "\"";
}

// The name of the dynamic type without a leading "engine::" (eight characters). __cxa_demangle
// returns a malloc'ed buffer, hence std::free as the deleter; if it fails, the mangled name is
// used.
std::string TypeName(const Component* c) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(*c).name(), nullptr, nullptr, &status), std::free);
  std::string n = status == 0 && d ? d.get() : typeid(*c).name();
  if (n.rfind("engine::", 0) == 0) n = n.substr(8);
  return n;
}
}  // namespace

GameObject* FindUiObject(const std::string& path, bool includeInactive) {
  auto roots = AllRoots();
  // "A/B/C" splits into the root name "A" and the rest "B/C". A path is matched only from a root;
  // there is no fallback to the search by name below.
  if (path.find('/') != std::string::npos) {
    std::string first = path.substr(0, path.find('/'));
    std::string rest = path.substr(path.find('/') + 1);
    for (GameObject* r : roots) {
      if (r->name() != first) continue;
      Transform* t = r->transform()->Find(rest);
      // A miss under one root goes on to the next, because several roots may share the first name.
      if (t && (includeInactive || t->gameObject()->activeInHierarchy())) return t->gameObject();
    }
    return nullptr;
  }
  for (GameObject* r : roots)
    if (GameObject* g = FindIn(r, path, includeInactive)) return g;
  return nullptr;
}

// Null and dead objects give the default state, so callers need no check of their own.
UiVisibleState ReadVisibleState(const GameObject* obj) {
  UiVisibleState s;
  if (!obj || !IsAlive(obj)) return s;
  s.activeSelf = obj->activeSelf();
  s.activeInHierarchy = obj->activeInHierarchy();
  Graphic* g = obj->GetComponent<Graphic>();
  float groups = CanvasGroup::EffectiveAlpha(obj);
  if (g) {
    Color tint = g->canvasRenderer()->GetColor();
    Color c = g->color();
    // The colour leaves the canvas groups out, while alpha includes them: colour alpha 0.8, tint
    // alpha 0.5 and groups 0.5 give color.a 0.4 but alpha 0.2.
    s.color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    s.alpha = s.color.a * groups;
    Canvas* cv = g->canvas();
    s.visible = s.activeInHierarchy && g->enabled() && cv && s.alpha > 0 && !g->mesh().vertices.empty();
  } else {
    // With no graphic to draw, alpha still tells how far the canvas groups fade this object.
    s.alpha = groups;
  }
  if (auto* im = obj->GetComponent<Image>(); im && im->activeSprite()) s.sprite = im->activeSprite()->name();
  if (auto* raw = obj->GetComponent<RawImage>(); raw && raw->texture()) s.sprite = raw->texture()->name();
  // The order matters from here: a later component overwrites an earlier one, so an input field's
  // own text wins over a text component on the same object.
  if (auto* t = obj->GetComponent<Text>()) s.text = t->text();
  if (auto* t = obj->GetComponent<RichText>()) s.text = t->text();
  if (auto* f = obj->GetComponent<InputField>()) s.text = f->text();
  if (auto* sel = obj->GetComponent<Selectable>()) s.interactable = sel->IsInteractable();
  if (RectTransform* rt = obj->rectTransform()) {
    // The canvas supplies the camera for the projection; with no canvas above it, an object keeps
    // hasRect false and its dump line has no rectangle.
    if (Canvas* cv = obj->GetComponentInParent<Canvas>(true)) {
      s.hasRect = true;
      s.screenRect = RectTransformUtility::ScreenRect(rt, cv->eventCamera());
    }
  }
  return s;
}

namespace {
void DumpObject(std::ostream& out, const GameObject* g, int depth) {
  std::string line(static_cast<size_t>(depth) * 2, ' ');
  line += g->name();
  // Marks only the object switched off itself; children of an inactive parent carry no mark of
  // their own.
  if (!g->activeSelf()) line += " [inactive]";
  UiVisibleState s = ReadVisibleState(g);
  if (s.hasRect) {
    // Rounded to tenths of a pixel: 12.34 becomes 123.4, then 123, then 12.3.
    line += " rect=(" + Num(std::round(s.screenRect.x * 10) / 10) + "," + Num(std::round(s.screenRect.y * 10) / 10) + " " +
            Num(std::round(s.screenRect.width * 10) / 10) + "x" + Num(std::round(s.screenRect.height * 10) / 10) + ")";
  }
  for (const auto& comp : g->components()) {
    const Component* c = comp.get();
    // Skipped as noise: the placement already shows in the rectangle, and the renderer's tint is
    // part of the graphic's colour.
    if (dynamic_cast<const Transform*>(c) || dynamic_cast<const CanvasRenderer*>(c)) continue;
    std::string part = TypeName(c);
    std::string detail;
    auto add = [&](const std::string& d) { detail += (detail.empty() ? "" : " ") + d; };
    if (auto* b = dynamic_cast<const Behaviour*>(c); b && !b->enabled()) add("disabled");
    if (auto* cv = dynamic_cast<const Canvas*>(c)) {
      add("layer=" + cv->sortingLayerName());
      add("order=" + std::to_string(cv->sortingOrder()));
    }
    if (auto* cg = dynamic_cast<const CanvasGroup*>(c)) {
      add("alpha=" + Num(cg->alpha()));
      if (!cg->blocksRaycasts()) add("blocksRaycasts=0");
      if (!cg->interactable()) add("interactable=0");
    }
    if (auto* gr = dynamic_cast<const Graphic*>(c)) {
      // The hex alpha and the alpha after it can differ, since only the second counts canvas
      // groups: an opaque graphic in a group at 0.5 ends in FF and prints alpha=0.5.
      add("color=" + Hex(s.color));
      add("alpha=" + Num(std::round(s.alpha * 1000) / 1000));
      // Also printed for graphics of inactive objects, as visible requires activeInHierarchy.
      if (!s.visible) add("hidden");
      if (!gr->raycastTarget()) add("noRaycast");
    }
    if (auto* im = dynamic_cast<const Image*>(c)) {
      if (im->activeSprite()) add("sprite=" + Quote(im->activeSprite()->name()));
      if (im->type() == Image::Type::Filled) add("fill=" + Num(im->fillAmount()));
    }
    if (auto* t = dynamic_cast<const Text*>(c)) add("text=" + Quote(t->text()));
    if (auto* t = dynamic_cast<const RichText*>(c)) add("text=" + Quote(t->text()));
    if (auto* f = dynamic_cast<const InputField*>(c)) add("text=" + Quote(f->text()));
    if (auto* sel = dynamic_cast<const Selectable*>(c)) {
      if (!sel->IsInteractable()) add("notInteractable");
    }
    if (auto* t = dynamic_cast<const Toggle*>(c)) add(t->isOn() ? "on" : "off");
    if (auto* sl = dynamic_cast<const Slider*>(c)) add("value=" + Num(sl->value()));
    if (auto* sb = dynamic_cast<const Scrollbar*>(c)) add("value=" + Num(sb->value()));
    // Registered describers come after the built-in details; an empty answer adds nothing, not
    // even a space.
    if (std::string extra = DescribeComponent(*c); !extra.empty()) add(extra);
    line += " " + part + (detail.empty() ? "" : "(" + detail + ")");
  }
  out << line << '\n';
  // The object's line is written before its children are visited, so indentation alone is enough
  // to read the tree.
  for (Transform* ch : g->transform()->children()) DumpObject(out, ch->gameObject(), depth + 1);
}
}  // namespace

void DumpUiTree(std::ostream& out, const GameObject* root) {
  if (root) DumpObject(out, root, 0);
}

void DumpUiTree(std::ostream& out) {
  for (int i = 0; i < SceneManager::sceneCount(); ++i) {
    Scene sc = SceneManager::GetSceneAt(i);
    out << "Scene " << Quote(sc.name()) << '\n';
    for (GameObject* g : sc.GetRootGameObjects()) DumpObject(out, g, 1);
  }
  Scene dd = SceneManager::DontDestroyOnLoadScene();
  // Loaded scenes get a heading even when empty, but this one only when it has roots.
  if (dd.IsValid() && dd.rootCount() > 0) {
    out << "Scene \"DontDestroyOnLoad\"\n";
    for (GameObject* g : dd.GetRootGameObjects()) DumpObject(out, g, 1);
  }
}

}  // namespace engine
