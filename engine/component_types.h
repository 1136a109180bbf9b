#pragma once
// Component types by name, for object trees described by data (engine::TemplateDocument).
//
//   engine::ComponentTypes::Register<Blinker>("Blinker");             // Blinker has a FieldList()
//   engine::ComponentTypes::Register<MeshRenderer, MeshRendererFields>("MeshRenderer");
//
// A type is registered with a record field list (engine/records.h): the component's own, or a
// fields record `F` with `void ApplyTo(T&) const` for a component whose state sits behind
// setters. A document gives a component as {"type": name, "fields": {...}}; the fields are read
// with the engine JSON rules (engine/json.h: missing keys keep defaults, unknown keys are
// ignored, a wrong type is an error naming the field), and further:
// - `Ref<GameObject>`, `Ref<Transform>`, `Ref<C>` (a component): a node path into the same tree
//   ("" the root, "Body/Head" below it), resolved once the whole tree exists;
// - `std::shared_ptr<Material>`: a material described in place ({"name", "shader", "floats",
//   "colors", "textures"}), made afresh for every tree built, so each instance owns its own;
// - `std::shared_ptr<X>` (a clip, a texture, ...) and `TemplateRef`: another asset by name,
//   resolved through the document's asset resolver (unresolved: null, logged once);
// - `Vector2`, `Vector3`, `Vector4`, `Color`, `Rect`, `Bounds`: objects of their members
//   ({"x","y","z"}, {"r","g","b","a"}, {"x","y","width","height"}, {"center","extents"}).
// The engine's own types (mesh and skinned renderers, particle system, animator, colliders,
// camera) are always registered; each area registers its own with one call per type.
#include <boost/json.hpp>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/records.h"
#include "engine/ui/material.h"

namespace engine {

// A template named by another asset of the same bundle: `path` is what `InstantiateTemplate`
// takes (empty when the name did not resolve).
struct TemplateRef {
  std::string path;
};

// Resolves another asset by name and type; null when there is none. The same shape as the
// resolver of timelines, so that a bundle answers both the same way.
using TemplateAssetResolver = std::function<std::shared_ptr<void>(const std::string& name, std::type_index type)>;

class TemplateDocument;

// What a field reader needs of the tree being read: its nodes by path and its assets.
class TemplateFieldContext {
 public:
  // Validating: node paths are only checked, assets not resolved, nothing is written.
  TemplateFieldContext(const std::map<std::string, GameObject*>& nodes, const TemplateDocument* document, bool validating)
      : nodes_(nodes), document_(document), validating_(validating) {}
  bool validating() const { return validating_; }
  // The node at `node_path`; raises json::JsonError naming `where` when there is none.
  GameObject* Node(const std::string& node_path, const std::string& where) const;
  // The asset named `name` of type `type`, or null (logged once per document and name).
  std::shared_ptr<void> Asset(const std::string& name, std::type_index type) const;

 private:
  const std::map<std::string, GameObject*>& nodes_;
  const TemplateDocument* document_;
  bool validating_;
};

namespace template_fields {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};

struct Vector2Fields {
  float x = 0, y = 0;
  ENGINE_RECORD(Vector2Fields, x, y)
};
struct Vector3Fields {
  float x = 0, y = 0, z = 0;
  ENGINE_RECORD(Vector3Fields, x, y, z)
};
struct Vector4Fields {
  float x = 0, y = 0, z = 0, w = 0;
  ENGINE_RECORD(Vector4Fields, x, y, z, w)
};
struct ColorFields {
  float r = 0, g = 0, b = 0, a = 1;
  ENGINE_RECORD(ColorFields, r, g, b, a)
};
struct RectFields {
  float x = 0, y = 0, width = 0, height = 0;
  ENGINE_RECORD(RectFields, x, y, width, height)
};
struct MaterialFields {
  std::string name;
  std::string shader;
  std::map<std::string, float> floats;
  std::map<std::string, ColorFields> colors;
  std::map<std::string, std::string> textures;  // property -> texture asset name
  ENGINE_RECORD(MaterialFields, name, shader, floats, colors, textures)
};

// A fresh material for one tree (textures resolved by name).
std::shared_ptr<Material> MakeMaterial(const MaterialFields& m, const TemplateFieldContext& ctx);

template <class M>
void Read(const boost::json::value& j, M& out, const TemplateFieldContext& ctx, const std::string& path);

template <class R>
void ReadRecord(const boost::json::value& j, R& out, const TemplateFieldContext& ctx, const std::string& path) {
  if (j.is_null()) return;
  if (!j.is_object()) json::TypeError(path, "an object");
  const auto& o = j.get_object();
  ForEachField(out, [&](const char* name, auto& member) {
    if (const boost::json::value* e = o.if_contains(name)) Read(*e, member, ctx, path + "." + name);
  });
}

// Reads through a mirror record and converts (math values).
template <class Mirror, class M, class Convert>
void ReadVia(const boost::json::value& j, M& out, const std::string& path, Convert convert) {
  if (j.is_null()) return;
  Mirror m{};
  json::FromValue(j, m, path);
  out = convert(m);
}

template <class M>
void Read(const boost::json::value& j, M& out, const TemplateFieldContext& ctx, const std::string& path) {
  if constexpr (IsRef<M>::value) {
    using X = typename IsRef<M>::Target;
    if (j.is_null()) return;
    if (!j.is_string()) json::TypeError(path, "a node path");
    GameObject* node = ctx.Node(std::string(j.get_string()), path);
    if (ctx.validating()) return;
    if constexpr (std::is_same_v<X, GameObject>) {
      out = node;
    } else if constexpr (std::is_same_v<X, Transform>) {
      out = node->transform();
    } else {
      out = node->template GetComponent<X>();
      if (!out) Debug::LogError("template field '" + path + "': the node has no such component");
    }
  } else if constexpr (std::is_same_v<M, std::shared_ptr<Material>>) {
    if (j.is_null()) return;
    MaterialFields m;
    ReadRecord(j, m, ctx, path);
    if (!ctx.validating()) out = MakeMaterial(m, ctx);
  } else if constexpr (IsShared<M>::value) {
    using X = typename IsShared<M>::Target;
    if (j.is_null()) return;
    if (!j.is_string()) json::TypeError(path, "an asset name");
    if (!ctx.validating()) out = std::static_pointer_cast<X>(ctx.Asset(std::string(j.get_string()), typeid(X)));
  } else if constexpr (std::is_same_v<M, TemplateRef>) {
    if (j.is_null()) return;
    if (!j.is_string()) json::TypeError(path, "a template name");
    if (ctx.validating()) return;
    auto r = std::static_pointer_cast<TemplateRef>(ctx.Asset(std::string(j.get_string()), typeid(TemplateRef)));
    out = r ? *r : TemplateRef{};
  } else if constexpr (json::IsVector<M>::value) {
    if (j.is_null()) return;
    if (!j.is_array()) json::TypeError(path, "an array");
    const auto& a = j.get_array();
    M v(a.size());
    for (size_t i = 0; i < a.size(); ++i) Read(a[i], v[i], ctx, path + "[" + std::to_string(i) + "]");
    out = std::move(v);
  } else if constexpr (std::is_same_v<M, Vector2>) {
    ReadVia<Vector2Fields>(j, out, path, [](const Vector2Fields& m) { return Vector2{m.x, m.y}; });
  } else if constexpr (std::is_same_v<M, Vector3>) {
    ReadVia<Vector3Fields>(j, out, path, [](const Vector3Fields& m) { return Vector3{m.x, m.y, m.z}; });
  } else if constexpr (std::is_same_v<M, Vector4>) {
    ReadVia<Vector4Fields>(j, out, path, [](const Vector4Fields& m) { return Vector4{m.x, m.y, m.z, m.w}; });
  } else if constexpr (std::is_same_v<M, Color>) {
    ReadVia<ColorFields>(j, out, path, [](const ColorFields& m) { return Color{m.r, m.g, m.b, m.a}; });
  } else if constexpr (std::is_same_v<M, Rect>) {
    ReadVia<RectFields>(j, out, path, [](const RectFields& m) { return Rect{m.x, m.y, m.width, m.height}; });
  } else if constexpr (std::is_same_v<M, Bounds>) {
    if (j.is_null()) return;
    Vector3 center, extents;
    if (!j.is_object()) json::TypeError(path, "an object");
    if (auto* c = j.get_object().if_contains("center")) Read(*c, center, ctx, path + ".center");
    if (auto* e = j.get_object().if_contains("extents")) Read(*e, extents, ctx, path + ".extents");
    out = Bounds(center, extents * 2.0f);
  } else if constexpr (Record<M>) {
    ReadRecord(j, out, ctx, path);
  } else {
    json::FromValue(j, out, path);
  }
}

// Reads `fields` into `target` through `list` (fields of R), or, with no target, checks them
// member by member.
template <class R, class L>
void ReadFields(const boost::json::value& fields, R* target, const L& list, const TemplateFieldContext& ctx,
                const std::string& path) {
  if (fields.is_null()) return;
  if (!fields.is_object()) json::TypeError(path, "an object");
  const auto& o = fields.get_object();
  ApplyFields(
      [&](const auto&... f) {
        auto one = [&](const auto& field) {
          const boost::json::value* e = o.if_contains(field.name);
          if (!e) return;
          if (target) {
            Read(*e, target->*(field.member), ctx, path + "." + field.name);
          } else {
            std::remove_cvref_t<decltype(std::declval<R&>().*(field.member))> scratch{};
            Read(*e, scratch, ctx, path + "." + field.name);
          }
        };
        (one(f), ...);
      },
      list);
}

}  // namespace template_fields

class ComponentTypes {
 public:
  struct Entry {
    std::string name;
    std::function<Component*(GameObject&)> add;
    // Reads a component's "fields" into `c`; with `c` null only checks them. Raises
    // json::JsonError naming the field.
    std::function<void(Component* c, const boost::json::value& fields, const TemplateFieldContext& ctx, const std::string& path)>
        read;
  };

  // `T` is read through its own field list (`T::FieldList()`), or through the fields record `F`
  // (`F::FieldList()` and `F::ApplyTo(T&) const`). Registering a name again replaces it.
  template <class T, class F = T>
  static void Register(const std::string& name) {
    if constexpr (std::is_same_v<T, F>) {
      Register<T>(name, T::FieldList());
    } else {
      Entry e;
      e.name = name;
      e.add = [](GameObject& g) -> Component* { return g.AddComponent<T>(); };
      e.read = [](Component* c, const boost::json::value& fields, const TemplateFieldContext& ctx, const std::string& path) {
        F f{};
        template_fields::ReadFields(fields, &f, F::FieldList(), ctx, path);
        if (c) f.ApplyTo(*static_cast<T*>(c));
      };
      Add(std::move(e));
    }
  }
  // `T` read through a field list of its members given here (`engine::Fields(...)`), for a type
  // that declares none itself.
  template <class T, class L>
  static void Register(const std::string& name, L list) {
    Entry e;
    e.name = name;
    e.add = [](GameObject& g) -> Component* { return g.AddComponent<T>(); };
    e.read = [list](Component* c, const boost::json::value& fields, const TemplateFieldContext& ctx, const std::string& path) {
      template_fields::ReadFields(fields, c ? static_cast<T*>(c) : nullptr, list, ctx, path);
    };
    Add(std::move(e));
  }
  // The registered type of that name; null when none.
  static const Entry* Find(const std::string& name);
  static std::vector<std::string> Names();

 private:
  static void Add(Entry e);
};

}  // namespace engine
