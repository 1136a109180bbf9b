#pragma once
// The record generator: reads the project's schema files (`*.records`, described in
// docs/records.md) and writes one C++ header per file, and the end-point table of the requests of
// a set of files. The parser and the writers live here so that the tool and its tests share them.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ludra::recordgen {

// A schema that cannot be turned into records: "path:line: message".
class SchemaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TypeRef {
  std::string name;           // a built-in type ("int32", "text", ...), "list", or a declared name
  std::vector<TypeRef> args;  // the element of a list
  bool nullable = false;      // written `T?`
};

struct Field {
  std::string name;  // the serialised name (column, JSON key)
  TypeRef type;
  std::string member;        // the C++ member
  std::string getter;        // master columns: the getter's name
  std::string defaultValue;  // the token after "=", empty when none
  bool hasDefault = false;
  std::vector<std::string> comments;
  int line = 0;
};

struct EnumValue {
  std::string name;
  std::string value;
  std::vector<std::string> comments;
};

enum class DeclKind { Enum, Master, Record, Request, Response, Save, Extern };

// A master's null-safe getter, for the row models that may hold no row: `nullsafe Getter column`
// answers the column (0 or "" without a row); `nullsafe Getter column == N` answers whether the
// column is N (false without a row).
struct NullSafeGetter {
  std::string name;
  std::string column;
  std::string flagValue;  // empty: the column's value
  int line = 0;
};

struct Decl {
  DeclKind kind = DeclKind::Record;
  DeclKind externKind = DeclKind::Record;  // for Extern: what the hand-written type is
  std::string name;
  std::string ns;
  std::string table;                 // master
  std::string base;                  // save base=
  std::vector<std::string> keys;     // record key=
  std::string path;                  // request
  std::string response;              // request
  bool noResend = false;             // request
  bool alwaysAssigned = false;       // record or response assigned=always
  std::string enumBase = "int32_t";  // enum
  std::vector<Field> fields;
  std::vector<NullSafeGetter> nullSafe;  // master
  std::vector<EnumValue> values;
  std::vector<std::string> cppLines;
  std::vector<std::string> comments;
  int line = 0;
};

struct Schema {
  std::string path;  // relative to the source root, as imported
  std::string ns = "Ludra";
  std::vector<std::string> imports;   // schema paths
  std::vector<std::string> includes;  // header paths, written as given ("x.h" or <x>)
  std::vector<std::string> cppLines;  // namespace-level verbatim lines
  std::vector<Decl> decls;
  std::vector<std::string> headerComments;  // the comment block that opens the file
};

// Parses one schema text (no imports are followed). Raises SchemaError.
Schema ParseSchema(const std::string& text, const std::string& path);

// The table name of a master record type: "master_" and the rest of the name in snake case.
// Empty when the name breaks the rule (it must be "Master" followed by a capital letter).
std::string MasterTableName(const std::string& typeName);
// "key_story_id" -> "KeyStoryId".
std::string PascalCase(const std::string& column);

// Reads schemas from a source root, following imports (each file read once).
class SchemaSet {
 public:
  explicit SchemaSet(std::string root) : root_(std::move(root)) {}
  // Loads `path` (relative to the root) and everything it imports; checks every type it names.
  const Schema& Load(const std::string& path);
  // The header generated for a loaded schema. With a macro name, the header also declares the
  // explicit instantiations of Instantiations() (`extern template`), in force where the macro is
  // defined: the owning library defines it for itself and for every target that links it.
  std::string Header(const std::string& path, const std::string& externMacro = "") const;
  // The source that compiles the JSON readers and writers (and for server records the pruning
  // walk) of the schema's records once, as explicit instantiations.
  std::string Instantiations(const std::string& path) const;
  // The header listing every request of the loaded schemas, in the given order.
  std::string EndpointTable(const std::vector<std::string>& paths) const;
  // The schema files a schema depends on (itself and every import, transitively), absolute.
  std::vector<std::string> Dependencies(const std::string& path) const;
  // Parses a schema given as text under a name, for tests.
  const Schema& LoadText(const std::string& path, const std::string& text);

  // A type a schema can name: its declaration, namespace and file.
  struct TypeInfo {
    const Decl* decl;
    std::string ns;
    std::string file;
  };

 private:
  const Schema& LoadInternal(const std::string& path, const std::string* text, std::vector<std::string>& stack);
  void Check(const Schema& schema);
  std::map<std::string, TypeInfo> VisibleTypes(const Schema& schema) const;
  void CollectVisible(const Schema& schema, std::map<std::string, TypeInfo>& out, std::vector<std::string>& seen) const;

  std::string root_;
  std::map<std::string, std::unique_ptr<Schema>> schemas_;
};

}  // namespace Ludra::recordgen
