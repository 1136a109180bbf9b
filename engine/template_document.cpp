/*
 * Parses a JSON template document into a checked node tree and builds live GameObjects from that
 * tree. Parse reads records, ReadNode turns them into Nodes and collects their paths, and
 * CheckFields runs the field readers without components, so that bad fields are reported before a
 * document is handed out. Build then makes separate passes: nodes, components, field values,
 * deactivation. TemplateFieldContext links the two halves, answering node paths from a map and
 * passing asset names to the document's resolver.
 */
#include "engine/template_document.h"

#include <map>
#include <vector>

#include "engine/resources.h"

namespace engine {

namespace {

struct ComponentRecord {
  std::string type;
  // Kept as raw JSON because its shape depends on the component type, whose reader is looked up
  // later.
  boost::json::value fields;
  ENGINE_RECORD(ComponentRecord, type, fields)
};

struct NodeRecord {
  std::string name = "GameObject";
  bool active = true;
  int32_t layer = 0;
  boost::json::value position, rotation, scale;
  std::vector<ComponentRecord> components;
  std::vector<NodeRecord> children;
  ENGINE_RECORD(NodeRecord, name, active, layer, position, rotation, scale, components, children)
};

struct DocumentRecord {
  std::string format;
  int32_t version = 0;
  boost::json::value root;
  ENGINE_RECORD(DocumentRecord, format, version, root)
};

}  // namespace

// The checked form of a NodeRecord. Build only reads it, so one document can be built many times.
struct TemplateDocument::Node {
  std::string name;
  std::string path;   // from the root: "" the root itself, "Body/Head" below it
  std::string where;  // the document position, for messages
  bool active = true;
  int32_t layer = 0;
  // Rotation is held as Euler angles and becomes a quaternion only in MakeNodes.
  Vector3 position, rotation, scale{1, 1, 1};
  struct Part {
    const ComponentTypes::Entry* type = nullptr;
    boost::json::value fields;
    std::string where;
  };
  std::vector<Part> components;
  std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Node = TemplateDocument::Node;

// Converts a record and its children, emptying the component fields of the record as it goes. Any
// fault throws JsonError, which Parse catches.
std::unique_ptr<Node> ReadNode(NodeRecord& r, const std::string& parent_path, const std::string& where,
                               std::map<std::string, GameObject*>& paths) {
  auto n = std::make_unique<Node>();
  n->name = r.name;
  // The root is recognised by its position string, which must match the one Parse passes, since an
  // empty parent path also occurs for the root's children. Below the root, "Body" gets the path
  // "Body", and its child "Head" gets "Body/Head".
  n->path = where == "$.root" ? "" : (parent_path.empty() ? r.name : parent_path + "/" + r.name);
  n->where = where;
  n->active = r.active;
  n->layer = r.layer;
  // The first node of a path is the one a path names, as Transform::Find finds it.
  paths.emplace(n->path, nullptr);
  std::map<std::string, GameObject*> none;
  // Vectors refer to no nodes or assets, so an empty path map and no document are enough.
  TemplateFieldContext plain(none, nullptr, true);
  template_fields::Read(r.position, n->position, plain, where + ".position");
  template_fields::Read(r.rotation, n->rotation, plain, where + ".rotation");
  template_fields::Read(r.scale, n->scale, plain, where + ".scale");
  for (size_t i = 0; i < r.components.size(); ++i) {
    Node::Part p;
    p.where = where + ".components[" + std::to_string(i) + "]";
    p.type = ComponentTypes::Find(r.components[i].type);
    if (!p.type) throw json::JsonError("unknown component type '" + r.components[i].type + "' at " + p.where);
    p.fields = std::move(r.components[i].fields);
    n->components.push_back(std::move(p));
  }
  for (size_t i = 0; i < r.children.size(); ++i)
    n->children.push_back(ReadNode(r.children[i], n->path, where + ".children[" + std::to_string(i) + "]", paths));
  return n;
}

// Passing a null component makes each reader check its fields without storing anything. It needs
// the complete path map, so it runs only after ReadNode has covered the whole tree.
void CheckFields(const Node& n, const TemplateFieldContext& ctx) {
  for (const auto& p : n.components) p.type->read(nullptr, p.fields, ctx, p.where + ".fields");
  for (const auto& c : n.children) CheckFields(*c, ctx);
}

// Creates parents before children and records the visit order. With two siblings of the same name,
// emplace keeps the first under their shared path, as in ReadNode, while order still lists both.
GameObject* MakeNodes(const Node& n, Transform* parent, std::map<std::string, GameObject*>& nodes,
                      std::vector<std::pair<const Node*, GameObject*>>& order) {
  GameObject* g = GameObject::Create(n.name, parent);
  g->SetLayer(n.layer);
  Transform* t = g->transform();
  t->SetLocalPosition(n.position);
  t->SetLocalRotation(Quaternion::Euler(n.rotation));
  t->SetLocalScale(n.scale);
  nodes.emplace(n.path, g);
  order.emplace_back(&n, g);
  for (const auto& c : n.children) MakeNodes(*c, t, nodes, order);
  return g;
}

}  // namespace

TemplateDocument::TemplateDocument() = default;
// Defined here because deleting the node tree needs the complete Node type.
TemplateDocument::~TemplateDocument() = default;

// Returns null on a JsonError and writes the message to error if one was given; other exceptions
// pass through to the caller.
std::shared_ptr<const TemplateDocument> TemplateDocument::Parse(std::string_view text, TemplateAssetResolver resolver,
                                                                std::string* error) {
  try {
    DocumentRecord d = json::FromJson<DocumentRecord>(text);
    if (d.format != "ludra-template") throw json::JsonError("not a template document (format '" + d.format + "')");
    if (d.version != 1) throw json::JsonError("template document version " + std::to_string(d.version) + " is not known");
    if (!d.root.is_object()) throw json::JsonError("JSON field '$.root': expected an object");
    // The root stays raw JSON until format and version are accepted, so a foreign document is
    // reported as such and not by some odd field inside it.
    NodeRecord root;
    json::FromValue(d.root, root, "$.root");
    std::shared_ptr<TemplateDocument> doc(new TemplateDocument());
    std::map<std::string, GameObject*> paths;
    doc->root_ = ReadNode(root, "", "$.root", paths);
    // Every field, node path included, is checked against the whole tree now, so that a build
    // cannot fail half-way.
    CheckFields(*doc->root_, TemplateFieldContext(paths, doc.get(), true));
    doc->resolver_ = std::move(resolver);
    return doc;
  } catch (const json::JsonError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

GameObject* TemplateDocument::Build() const {
  std::map<std::string, GameObject*> nodes;
  std::vector<std::pair<const Node*, GameObject*>> order;
  GameObject* root = MakeNodes(*root_, nullptr, nodes, order);
  // Every component exists before any field is read, so that a reference may name a component
  // of any node.
  std::vector<Component*> made;
  // The null results of add are stored too, so that positions in made match the order of this
  // loop.
  for (auto& [n, g] : order)
    for (const auto& p : n->components) made.push_back(p.type->add(*g));
  TemplateFieldContext ctx(nodes, this, false);
  size_t i = 0;
  try {
    for (auto& [n, g] : order)
      for (const auto& p : n->components) {
        // The index advances even for a null component; this loop must visit parts exactly as the
        // one that filled made, or fields would reach the wrong component.
        Component* c = made[i++];
        if (c) p.type->read(c, p.fields, ctx, p.where + ".fields");
      }
  } catch (const json::JsonError& e) {
    Debug::LogError(std::string("template document: ") + e.what());
    // Destroying the root removes the whole half-filled tree, so the caller gets a complete object
    // or null.
    Object::DestroyImmediate(root);
    return nullptr;
  }
  // Deactivated last: a node's components are all in place before it goes inactive.
  for (auto& [n, g] : order)
    if (!n->active) g->SetActive(false);
  return root;
}

void TemplateDocument::RegisterFactory(const std::string& path, std::shared_ptr<const TemplateDocument> document) {
  // The factory shares ownership, which keeps the document alive for as long as it stays
  // registered.
  Templates::Register(path, [document] { return document->Build(); });
}

std::shared_ptr<void> TemplateDocument::Resolve(const std::string& name, std::type_index type) const {
  std::shared_ptr<void> found = resolver_ ? resolver_(name, type) : nullptr;
  // The set limits the message to once per name for this document, however many builds or fields
  // ask for it.
  if (!found && unresolved_logged_.insert(name).second)
    Debug::LogError("template document: the asset '" + name + "' is not there; the field stays empty");
  return found;
}

GameObject* TemplateFieldContext::Node(const std::string& node_path, const std::string& where) const {
  auto it = nodes_.find(node_path);
  if (it == nodes_.end()) throw json::JsonError("JSON field '" + where + "': no node at the path '" + node_path + "'");
  // While Parse is checking, the map's values are null, so a null result then only means that the
  // path exists.
  return it->second;
}

std::shared_ptr<void> TemplateFieldContext::Asset(const std::string& name, std::type_index type) const {
  // Assets are not looked up while validating, so a missing one does not make Parse fail; it is
  // logged at build time.
  if (validating_ || !document_) return nullptr;
  return document_->Resolve(name, type);
}

namespace template_fields {
std::shared_ptr<Material> MakeMaterial(const MaterialFields& m, const TemplateFieldContext& ctx) {
  // A material that names no shader is drawn with the default one, as a new material is; only a
  // shader named and not there is the error shader's (with its warning).
  auto mat = m.shader.empty() ? Material::Create(Shader::Register("Standard"), m.name) : Material::Create(m.shader, m.name);
  for (const auto& [k, v] : m.floats) mat->SetFloat(k, v);
  for (const auto& [k, c] : m.colors) mat->SetColor(k, Color{c.r, c.g, c.b, c.a});
  // The cast from void is valid only if the resolver returns a pointer made from a Texture for
  // this type index. A missing texture is set as null.
  for (const auto& [k, t] : m.textures) mat->SetTexture(k, std::static_pointer_cast<Texture>(ctx.Asset(t, typeid(Texture))));
  return mat;
}
}  // namespace template_fields

}  // namespace engine
