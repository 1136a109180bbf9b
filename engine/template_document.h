#pragma once
// A template described by data: the object tree of a `.template` document, built by one generic
// factory registered with engine::Templates, so that LoadTemplate, InstantiateTemplate and
// Instantiate work on it as on a code factory.
//
//   {"format": "ludra-template", "version": 1, "root": NODE}
//   NODE: {"name", "active" (true), "layer" (0), "position", "rotation" (Euler degrees),
//          "scale" ({"x":1,"y":1,"z":1}), "components": [{"type": registered name, "fields": {...}}],
//          "children": [NODE, ...]}
//
// The document is read and checked once, when parsed: an unknown component type, a field of the
// wrong type or a node path that names no node of the tree makes the whole document unreadable
// (the error names the place). Each build makes a fresh tree: components, their materials and
// their references into the tree are its own; other assets are resolved by name each build
// through the resolver (unresolved: null, logged once per document and name).
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/component_types.h"

namespace engine {

class TemplateDocument {
 public:
  // Null, with `error` set, when the text is not a readable template document.
  static std::shared_ptr<const TemplateDocument> Parse(std::string_view text, TemplateAssetResolver resolver,
                                                       std::string* error = nullptr);
  // Builds the tree under no parent and returns its root (the caller's factory contract).
  GameObject* Build() const;
  // Registers a factory building this document under `path` (engine::Templates).
  static void RegisterFactory(const std::string& path, std::shared_ptr<const TemplateDocument> document);

  struct Node;
  ~TemplateDocument();

 private:
  friend class TemplateFieldContext;
  TemplateDocument();
  std::shared_ptr<void> Resolve(const std::string& name, std::type_index type) const;

  std::unique_ptr<Node> root_;
  TemplateAssetResolver resolver_;
  mutable std::set<std::string> unresolved_logged_;
};

}  // namespace engine
