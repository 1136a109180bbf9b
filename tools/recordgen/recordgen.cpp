#include "tools/recordgen/recordgen.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace Ludra::recordgen {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& path, int line, const std::string& message) {
  throw SchemaError(path + ":" + std::to_string(line) + ": " + message);
}

const std::set<std::string>& CppKeywords() {
  static const std::set<std::string> words = {
      "alignas",     "alignof",   "and",        "and_eq",    "asm",      "auto",         "bitand",
      "bitor",       "bool",      "break",      "case",      "catch",    "char",         "char8_t",
      "char16_t",    "char32_t",  "class",      "compl",     "concept",  "const",        "consteval",
      "constexpr",   "constinit", "const_cast", "continue",  "co_await", "co_return",    "co_yield",
      "decltype",    "default",   "delete",     "do",        "double",   "dynamic_cast", "else",
      "enum",        "explicit",  "export",     "extern",    "false",    "float",        "for",
      "friend",      "goto",      "if",         "inline",    "int",      "long",         "mutable",
      "namespace",   "new",       "noexcept",   "not",       "not_eq",   "nullptr",      "operator",
      "or",          "or_eq",     "private",    "protected", "public",   "register",     "reinterpret_cast",
      "requires",    "return",    "short",      "signed",    "sizeof",   "static",       "static_assert",
      "static_cast", "struct",    "switch",     "template",  "this",     "thread_local", "throw",
      "true",        "try",       "typedef",    "typeid",    "typename", "union",        "unsigned",
      "using",       "virtual",   "void",       "volatile",  "wchar_t",  "while",        "xor",
      "xor_eq"};
  return words;
}

bool IsIdentifier(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool IsNamespace(const std::string& s) {
  size_t pos = 0;
  while (pos <= s.size()) {
    size_t next = s.find("::", pos);
    std::string p = s.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    if (!IsIdentifier(p) || CppKeywords().count(p)) return false;
    if (next == std::string::npos) break;
    pos = next + 2;
  }
  return true;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Splits a line at the first `#` outside quotes: code and comment (both trimmed).
std::pair<std::string, std::string> SplitComment(const std::string& line) {
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quote) {
      if (c == '\\') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '#') {
      return {Trim(line.substr(0, i)), Trim(line.substr(i + 1))};
    }
  }
  return {Trim(line), ""};
}

std::vector<std::string> Tokenize(const std::string& code, const std::string& path, int line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < code.size()) {
    if (std::isspace(static_cast<unsigned char>(code[i]))) {
      ++i;
      continue;
    }
    size_t start = i;
    bool quoted = false;
    while (i < code.size() && (quoted || !std::isspace(static_cast<unsigned char>(code[i])))) {
      if (code[i] == '\\' && quoted) {
        i += 2;
        continue;
      }
      if (code[i] == '"') quoted = !quoted;
      ++i;
    }
    if (quoted) Fail(path, line, "unterminated text");
    out.push_back(code.substr(start, std::min(i, code.size()) - start));
  }
  return out;
}

// "key=value" -> value when the token starts with key=.
bool Attribute(const std::string& token, const std::string& key, std::string& value) {
  if (token.rfind(key + "=", 0) != 0) return false;
  value = token.substr(key.size() + 1);
  return true;
}

bool IsQuoted(const std::string& s) { return s.size() >= 2 && s.front() == '"' && s.back() == '"'; }

TypeRef ParseType(const std::string& text, const std::string& path, int line) {
  TypeRef t;
  std::string s = text;
  if (!s.empty() && s.back() == '?') {
    t.nullable = true;
    s.pop_back();
  }
  if (s.rfind("list<", 0) == 0) {
    if (s.back() != '>') Fail(path, line, "bad list type '" + text + "'");
    t.name = "list";
    t.args.push_back(ParseType(s.substr(5, s.size() - 6), path, line));
    if (t.args[0].nullable) Fail(path, line, "a list element cannot be optional: '" + text + "'");
    return t;
  }
  if (!IsIdentifier(s)) Fail(path, line, "bad type '" + text + "'");
  t.name = s;
  return t;
}

const std::set<std::string> kServerBuiltins = {"int32", "int64", "string", "bool", "float", "double"};
const std::set<std::string> kMasterBuiltins = {"int", "int64", "text", "lazyint"};

bool IsIntegerLiteral(const std::string& s) {
  size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  if (i >= s.size()) return false;
  if (s.compare(i, 2, "0x") == 0 && s.size() > i + 2)
    return std::all_of(s.begin() + static_cast<long>(i) + 2, s.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  return std::all_of(s.begin() + static_cast<long>(i), s.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool IsNumberLiteral(const std::string& s) {
  if (IsIntegerLiteral(s)) return true;
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::none_of(s.begin(), s.end(), [](char c) {
           return std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E';
         });
}

std::string KindName(DeclKind k) {
  switch (k) {
    case DeclKind::Enum: return "enum";
    case DeclKind::Master: return "master";
    case DeclKind::Record: return "record";
    case DeclKind::Request: return "request";
    case DeclKind::Response: return "response";
    case DeclKind::Save: return "save";
    case DeclKind::Extern: return "extern";
  }
  return "";
}

}  // namespace

std::string MasterTableName(const std::string& typeName) {
  if (typeName.size() < 7 || typeName.rfind("Master", 0) != 0 || !std::isupper(static_cast<unsigned char>(typeName[6])))
    return "";
  if (!IsIdentifier(typeName) || typeName.find('_') != std::string::npos) return "";
  std::string out = "master";
  for (size_t i = 6; i < typeName.size(); ++i) {
    char c = typeName[i];
    if (std::isupper(static_cast<unsigned char>(c))) out += '_';
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string PascalCase(const std::string& column) {
  std::string out;
  bool up = true;
  for (char c : column) {
    if (c == '_') {
      up = true;
      continue;
    }
    out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    up = false;
  }
  return out;
}

Schema ParseSchema(const std::string& text, const std::string& path) {
  Schema schema;
  schema.path = path;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  Decl* current = nullptr;
  std::vector<std::string> pending;
  bool seenCode = false;
  bool namespaceSet = false;

  auto takeComments = [&](const std::string& trailing) {
    std::vector<std::string> c = std::move(pending);
    pending.clear();
    if (!trailing.empty()) c.push_back(trailing);
    return c;
  };

  while (std::getline(in, raw)) {
    ++lineNo;
    auto [code, comment] = SplitComment(raw);
    if (code.empty()) {
      if (!comment.empty() || Trim(raw).rfind('#', 0) == 0) {
        pending.push_back(comment);
      } else {
        if (!seenCode && schema.headerComments.empty()) schema.headerComments = pending;
        pending.clear();
      }
      continue;
    }
    seenCode = true;
    if (code.rfind("cpp", 0) == 0 && (code.size() == 3 || std::isspace(static_cast<unsigned char>(code[3])))) {
      std::string verbatim = Trim(code.substr(3));
      pending.clear();
      (current ? current->cppLines : schema.cppLines).push_back(verbatim);
      continue;
    }
    std::vector<std::string> tok = Tokenize(code, path, lineNo);
    const std::string& head = tok[0];

    if (!current) {
      if (head == "import" || head == "include") {
        if (tok.size() != 2) Fail(path, lineNo, head + " takes one path");
        std::string p = tok[1];
        bool angle = p.size() >= 2 && p.front() == '<' && p.back() == '>';
        if (!IsQuoted(p) && !(angle && head == "include")) Fail(path, lineNo, head + " path must be quoted");
        if (head == "import") {
          p = p.substr(1, p.size() - 2);
          if (p.size() < 9 || p.compare(p.size() - 8, 8, ".records") != 0)
            Fail(path, lineNo, "an import names a .records file: " + p);
          schema.imports.push_back(p);
        } else {
          schema.includes.push_back(p);
        }
        pending.clear();
        continue;
      }
      if (head == "namespace") {
        if (tok.size() != 2 || !IsNamespace(tok[1])) Fail(path, lineNo, "namespace takes one C++ namespace name");
        if (namespaceSet || !schema.decls.empty()) Fail(path, lineNo, "namespace must come once, before any declaration");
        schema.ns = tok[1];
        namespaceSet = true;
        pending.clear();
        continue;
      }
      if (head == "end") Fail(path, lineNo, "'end' without a declaration");
      Decl d;
      d.line = lineNo;
      d.ns = schema.ns;
      d.comments = takeComments(comment);
      if (head == "extern") {
        if (tok.size() != 3) Fail(path, lineNo, "extern takes a kind and a name: extern record Name");
        static const std::map<std::string, DeclKind> kinds = {{"record", DeclKind::Record},
                                                              {"enum", DeclKind::Enum},
                                                              {"response", DeclKind::Response},
                                                              {"request", DeclKind::Request},
                                                              {"save", DeclKind::Save}};
        auto k = kinds.find(tok[1]);
        if (k == kinds.end()) Fail(path, lineNo, "extern kind must be record, enum, response, request or save");
        d.kind = DeclKind::Extern;
        d.externKind = k->second;
        d.name = tok[2];
        if (!IsIdentifier(d.name)) Fail(path, lineNo, "bad type name '" + d.name + "'");
        schema.decls.push_back(std::move(d));
        continue;
      }
      static const std::map<std::string, DeclKind> kinds = {{"enum", DeclKind::Enum},         {"master", DeclKind::Master},
                                                            {"record", DeclKind::Record},     {"request", DeclKind::Request},
                                                            {"response", DeclKind::Response}, {"save", DeclKind::Save}};
      auto k = kinds.find(head);
      if (k == kinds.end()) Fail(path, lineNo, "unknown statement '" + head + "'");
      d.kind = k->second;
      if (tok.size() < 2) Fail(path, lineNo, head + " needs a name");
      d.name = tok[1];
      if (!IsIdentifier(d.name) || CppKeywords().count(d.name)) Fail(path, lineNo, "bad type name '" + d.name + "'");
      for (size_t i = 2; i < tok.size(); ++i) {
        std::string v;
        const std::string& t = tok[i];
        if (d.kind == DeclKind::Enum && t == ":" && i + 1 < tok.size()) {
          const std::string& b = tok[++i];
          if (b == "int32")
            d.enumBase = "int32_t";
          else if (b == "int64")
            d.enumBase = "int64_t";
          else
            Fail(path, lineNo, "an enum's base is int32 or int64");
        } else if (d.kind == DeclKind::Master && Attribute(t, "table", v)) {
          d.table = v;
        } else if (d.kind == DeclKind::Save && Attribute(t, "base", v)) {
          if (!IsIdentifier(v)) Fail(path, lineNo, "base= names a type");
          d.base = v;
        } else if (d.kind == DeclKind::Record && Attribute(t, "key", v)) {
          std::stringstream ks(v);
          std::string key;
          while (std::getline(ks, key, ',')) d.keys.push_back(key);
          if (d.keys.empty()) Fail(path, lineNo, "key= names a field");
        } else if (d.kind == DeclKind::Request && Attribute(t, "path", v)) {
          if (IsQuoted(v)) v = v.substr(1, v.size() - 2);
          d.path = v;
        } else if (d.kind == DeclKind::Request && Attribute(t, "response", v)) {
          d.response = v;
        } else if (d.kind == DeclKind::Request && t == "noresend") {
          d.noResend = true;
        } else if ((d.kind == DeclKind::Record || d.kind == DeclKind::Response) && Attribute(t, "assigned", v)) {
          if (v != "always") Fail(path, lineNo, "assigned= takes only 'always'");
          d.alwaysAssigned = true;
        } else {
          Fail(path, lineNo, "unknown option '" + t + "' of " + head + " " + d.name);
        }
      }
      if (d.kind == DeclKind::Request) {
        if (d.path.empty() || d.path[0] != '/' || d.path.find_first_of(" \"\\") != std::string::npos)
          Fail(path, lineNo, "request " + d.name + " needs path=/... (a path beginning with /)");
        if (!IsIdentifier(d.response)) Fail(path, lineNo, "request " + d.name + " needs response=<response name>");
      }
      schema.decls.push_back(std::move(d));
      current = &schema.decls.back();
      continue;
    }

    // Inside a declaration.
    if (head == "end") {
      if (tok.size() != 1) Fail(path, lineNo, "'end' stands alone");
      current = nullptr;
      pending.clear();
      continue;
    }
    if (current->kind == DeclKind::Enum) {
      if (tok.size() != 3 || tok[1] != "=" || !IsIdentifier(tok[0]) || !IsIntegerLiteral(tok[2]))
        Fail(path, lineNo, "an enum value is written 'Name = number'");
      for (const auto& v : current->values)
        if (v.name == tok[0]) Fail(path, lineNo, "enum value '" + tok[0] + "' given twice");
      current->values.push_back({tok[0], tok[2], takeComments(comment)});
      continue;
    }
    if (current->kind == DeclKind::Master && head == "nullsafe") {
      NullSafeGetter g;
      g.line = lineNo;
      if (tok.size() == 3) {
        g.name = tok[1];
        g.column = tok[2];
      } else if (tok.size() == 5 && tok[3] == "==" && IsIntegerLiteral(tok[4])) {
        g.name = tok[1];
        g.column = tok[2];
        g.flagValue = tok[4];
      } else {
        Fail(path, lineNo, "a null-safe getter is written 'nullsafe Getter column' or 'nullsafe Getter column == number'");
      }
      if (!IsIdentifier(g.name)) Fail(path, lineNo, "bad getter name '" + g.name + "'");
      current->nullSafe.push_back(std::move(g));
      pending.clear();
      continue;
    }
    Field f;
    f.line = lineNo;
    f.name = tok[0];
    // A serialised name that is not an identifier ("hp-max") needs a member name of its own.
    bool nameOk = IsIdentifier(f.name) ||
                  (f.name.find_first_of("\"\\") == std::string::npos &&
                   std::any_of(tok.begin(), tok.end(), [](const std::string& t) { return t.rfind("member=", 0) == 0; }));
    if (!nameOk) Fail(path, lineNo, "bad field name '" + f.name + "' (a name that is not an identifier needs member=)");
    if (tok.size() < 2) Fail(path, lineNo, "field " + f.name + " needs a type");
    f.type = ParseType(tok[1], path, lineNo);
    for (size_t i = 2; i < tok.size(); ++i) {
      std::string v;
      if (tok[i] == "=") {
        if (i + 2 != tok.size()) Fail(path, lineNo, "'=' is followed by one value at the end of the line");
        f.defaultValue = tok[i + 1];
        f.hasDefault = true;
        break;
      } else if (Attribute(tok[i], "member", v)) {
        f.member = v;
      } else if (current->kind == DeclKind::Master && f.getter.empty() && IsIdentifier(tok[i])) {
        f.getter = tok[i];
      } else {
        Fail(path, lineNo, "unknown option '" + tok[i] + "' of field " + f.name);
      }
    }
    if (f.member.empty()) f.member = f.name;
    if (!IsIdentifier(f.member)) Fail(path, lineNo, "bad member name '" + f.member + "'");
    if (CppKeywords().count(f.member))
      Fail(path, lineNo, "'" + f.member + "' is a C++ keyword; give the field another member name with member=");
    if (current->kind == DeclKind::Master && f.getter.empty()) f.getter = PascalCase(f.name);
    f.comments = takeComments(comment);
    current->fields.push_back(std::move(f));
  }
  if (current) Fail(path, current->line, KindName(current->kind) + " " + current->name + " has no 'end'");
  return schema;
}

// ---------------------------------------------------------------------------------------------
// Loading and checking

const Schema& SchemaSet::Load(const std::string& path) {
  std::vector<std::string> stack;
  return LoadInternal(path, nullptr, stack);
}

const Schema& SchemaSet::LoadText(const std::string& path, const std::string& text) {
  std::vector<std::string> stack;
  return LoadInternal(path, &text, stack);
}

const Schema& SchemaSet::LoadInternal(const std::string& path, const std::string* text, std::vector<std::string>& stack) {
  if (auto it = schemas_.find(path); it != schemas_.end()) return *it->second;
  if (std::find(stack.begin(), stack.end(), path) != stack.end())
    throw SchemaError(path + ": imports itself through " + stack.back());
  std::string content;
  if (text) {
    content = *text;
  } else {
    // A folder opens as a stream that reads nothing: it would pass for an empty schema.
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(root_) / path, ec)) throw SchemaError(path + ": not a schema file");
    std::ifstream f(fs::path(root_) / path, std::ios::binary);
    if (!f) throw SchemaError(path + ": cannot be read");
    std::stringstream ss;
    ss << f.rdbuf();
    content = ss.str();
  }
  auto schema = std::make_unique<Schema>(ParseSchema(content, path));
  stack.push_back(path);
  for (const auto& imp : schema->imports) LoadInternal(imp, nullptr, stack);
  stack.pop_back();
  Check(*schema);
  const Schema& ref = *schema;
  schemas_[path] = std::move(schema);
  return ref;
}

void SchemaSet::CollectVisible(const Schema& schema, std::map<std::string, TypeInfo>& out, std::vector<std::string>& seen) const {
  if (std::find(seen.begin(), seen.end(), schema.path) != seen.end()) return;
  seen.push_back(schema.path);
  for (const auto& imp : schema.imports) {
    auto it = schemas_.find(imp);
    if (it != schemas_.end()) CollectVisible(*it->second, out, seen);
  }
  for (const auto& d : schema.decls) {
    auto [it, added] = out.try_emplace(d.name, TypeInfo{&d, d.ns, schema.path});
    if (!added && it->second.file != schema.path && d.kind != DeclKind::Extern && it->second.decl->kind != DeclKind::Extern)
      throw SchemaError(schema.path + ":" + std::to_string(d.line) + ": " + d.name + " is also declared in " + it->second.file);
    if (!added && d.kind != DeclKind::Extern && it->second.decl->kind == DeclKind::Extern)
      it->second = TypeInfo{&d, d.ns, schema.path};
  }
}

std::map<std::string, SchemaSet::TypeInfo> SchemaSet::VisibleTypes(const Schema& schema) const {
  std::map<std::string, TypeInfo> out;
  std::vector<std::string> seen;
  CollectVisible(schema, out, seen);
  return out;
}

namespace {

DeclKind EffectiveKind(const Decl& d) { return d.kind == DeclKind::Extern ? d.externKind : d.kind; }

bool IsRecordKind(DeclKind k) { return k == DeclKind::Record || k == DeclKind::Response || k == DeclKind::Save; }

}  // namespace

void SchemaSet::Check(const Schema& schema) {
  // Names unique within the file.
  std::set<std::string> names;
  for (const auto& d : schema.decls)
    if (!names.insert(d.name).second) Fail(schema.path, d.line, d.name + " is declared twice");
  std::map<std::string, TypeInfo> visible;
  {
    // Own names clash with imported ones (CollectVisible raises).
    visible = VisibleTypes(schema);
    for (const auto& d : schema.decls) visible[d.name] = TypeInfo{&d, d.ns, schema.path};
  }

  std::function<void(const Decl&, const Field&, const TypeRef&)> checkServerType = [&](const Decl& d, const Field& f,
                                                                                       const TypeRef& t) {
    if (t.name == "list") return checkServerType(d, f, t.args[0]);
    if (kServerBuiltins.count(t.name)) return;
    if (kMasterBuiltins.count(t.name))
      Fail(schema.path, f.line,
           "'" + t.name + "' is a master column type; " + KindName(d.kind) +
               " fields use int32, int64, string, bool, float, double");
    auto it = visible.find(t.name);
    if (it == visible.end())
      Fail(schema.path, f.line,
           "unknown type '" + t.name + "' (declare it here, import its schema, or name a hand-written type with 'extern record " +
               t.name + "')");
    DeclKind k = EffectiveKind(*it->second.decl);
    if (k != DeclKind::Enum && !IsRecordKind(k))
      Fail(schema.path, f.line, "field " + f.name + " cannot hold a " + KindName(k) + " (" + t.name + ")");
  };

  for (const auto& d : schema.decls) {
    if (d.kind == DeclKind::Enum || d.kind == DeclKind::Extern) {
      if (d.kind == DeclKind::Enum && d.values.empty()) Fail(schema.path, d.line, "enum " + d.name + " has no values");
      continue;
    }
    std::set<std::string> fieldNames, members, getters;
    for (const auto& f : d.fields) {
      if (!fieldNames.insert(f.name).second) Fail(schema.path, f.line, "field " + f.name + " given twice");
      if (!members.insert(f.member).second) Fail(schema.path, f.line, "member " + f.member + " given twice");
    }
    if (d.kind == DeclKind::Master) {
      std::string table = MasterTableName(d.name);
      if (table.empty())
        Fail(schema.path, d.line,
             "a master record's name is Master followed by its table's name in Pascal case, not '" + d.name + "'");
      if (!d.table.empty() && d.table != table)
        Fail(schema.path, d.line, "master " + d.name + " has the table " + table + " by the naming rule, not " + d.table);
      for (const auto& f : d.fields) {
        if (!kMasterBuiltins.count(f.type.name) || f.type.nullable)
          Fail(schema.path, f.line, "a master column is int, int64, text or lazyint, not '" + f.type.name + "'");
        if (!getters.insert(f.getter).second || members.count(f.getter))
          Fail(schema.path, f.line, "getter " + f.getter + " clashes with another getter or member");
        if (f.hasDefault) {
          bool text = f.type.name != "int" && f.type.name != "int64";
          if (text ? !IsQuoted(f.defaultValue) : !IsIntegerLiteral(f.defaultValue))
            Fail(schema.path, f.line, "default of " + f.name + " must be " + (text ? "a quoted text" : "an integer"));
        }
      }
      std::set<std::string> nullSafeNames;
      for (const auto& g : d.nullSafe) {
        if (!nullSafeNames.insert(g.name).second) Fail(schema.path, g.line, "null-safe getter " + g.name + " given twice");
        auto f = std::find_if(d.fields.begin(), d.fields.end(), [&](const Field& x) { return x.name == g.column; });
        if (f == d.fields.end()) Fail(schema.path, g.line, "null-safe getter " + g.name + ": " + g.column + " is not a column");
        if (f->type.name == "lazyint") Fail(schema.path, g.line, "null-safe getter " + g.name + ": a lazyint column has none");
        if (!g.flagValue.empty() && f->type.name == "text")
          Fail(schema.path, g.line, "null-safe getter " + g.name + ": a text column is not compared with a number");
      }
      continue;
    }
    for (const auto& f : d.fields) {
      checkServerType(d, f, f.type);
      if (!f.hasDefault) continue;
      const std::string& v = f.defaultValue;
      const TypeRef& t = f.type;
      bool ok = false;
      if (v == "null") {
        ok = t.nullable ||
             (d.kind != DeclKind::Save && (t.name == "string" || t.name == "list" ||
                                           (visible.count(t.name) && IsRecordKind(EffectiveKind(*visible[t.name].decl)))));
      } else if (t.name == "int32" || t.name == "int64") {
        ok = IsIntegerLiteral(v);
      } else if (t.name == "float" || t.name == "double") {
        ok = IsNumberLiteral(v);
      } else if (t.name == "bool") {
        ok = v == "true" || v == "false";
      } else if (t.name == "string") {
        ok = IsQuoted(v);
      } else if (visible.count(t.name) && visible[t.name].decl->kind == DeclKind::Enum) {
        const Decl& e = *visible[t.name].decl;
        ok = IsIntegerLiteral(v) ||
             std::any_of(e.values.begin(), e.values.end(), [&](const EnumValue& ev) { return ev.name == v; });
      } else if (visible.count(t.name) && EffectiveKind(*visible[t.name].decl) == DeclKind::Enum) {
        ok = IsIdentifier(v) || IsIntegerLiteral(v);
      }
      if (!ok) Fail(schema.path, f.line, "'" + v + "' is not a value of field " + f.name);
    }
    for (const auto& key : d.keys)
      if (!fieldNames.count(key)) Fail(schema.path, d.line, "key " + key + " is not a field of " + d.name);
    if (d.kind == DeclKind::Request) {
      auto it = visible.find(d.response);
      if (it == visible.end() || EffectiveKind(*it->second.decl) != DeclKind::Response)
        Fail(schema.path, d.line, "response=" + d.response + " of " + d.name + " names no response");
    }
  }

  // Records contain records of the same file by value: they must not contain each other.
  std::map<std::string, int> state;
  std::function<void(const Decl&)> visit = [&](const Decl& d) {
    state[d.name] = 1;
    std::function<void(const TypeRef&)> dep = [&](const TypeRef& t) {
      if (t.name == "list") return dep(t.args[0]);
      for (const auto& o : schema.decls) {
        if (o.name != t.name || o.kind == DeclKind::Enum || o.kind == DeclKind::Extern) continue;
        if (state[o.name] == 1) Fail(schema.path, d.line, d.name + " and " + o.name + " contain each other");
        if (state[o.name] == 0) visit(o);
      }
    };
    for (const auto& f : d.fields) dep(f.type);
    state[d.name] = 2;
  };
  for (const auto& d : schema.decls)
    if (d.kind != DeclKind::Enum && d.kind != DeclKind::Extern && state[d.name] == 0) visit(d);
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

struct Writer {
  const Schema& schema;
  const std::map<std::string, SchemaSet::TypeInfo>& visible;
  std::ostringstream out;

  // Declared types are written fully qualified, also within their own namespace, so that a
  // field may carry the name of its type (`LegionInfo LegionInfo`): inside the struct the plain
  // name would already mean the member. Hand-written (extern) types of the schema's own
  // namespace stay plain, as they may live in an enclosing one.
  std::string Qualified(const std::string& name) const {
    auto it = visible.find(name);
    if (it == visible.end()) return name;
    if (it->second.ns == schema.ns && it->second.decl->kind == DeclKind::Extern) return name;
    return "::" + it->second.ns + "::" + name;
  }
  bool IsEnum(const std::string& name) const {
    auto it = visible.find(name);
    return it != visible.end() && EffectiveKind(*it->second.decl) == DeclKind::Enum;
  }
  std::string Plain(const TypeRef& t) const {
    if (t.name == "int32" || t.name == "int") return "int32_t";
    if (t.name == "int64") return "int64_t";
    if (t.name == "string" || t.name == "text" || t.name == "lazyint") return "std::string";
    if (t.name == "bool" || t.name == "float" || t.name == "double") return t.name;
    if (t.name == "list") return "std::vector<" + Plain(t.args[0]) + ">";
    return Qualified(t.name);
  }
  static bool IsNumber(const TypeRef& t) {
    return t.name == "int32" || t.name == "int64" || t.name == "float" || t.name == "double";
  }
  std::string Value(const TypeRef& t, const std::string& v) const {
    if (v == "null") return "std::nullopt";
    if (IsEnum(t.name)) {
      if (IsIntegerLiteral(v)) return "static_cast<" + Qualified(t.name) + ">(" + v + ")";
      return Qualified(t.name) + "::" + v;
    }
    if (t.name == "float" && !IsIntegerLiteral(v)) return v + "f";
    if (t.name == "int64" && IsIntegerLiteral(v)) return "int64_t{" + v + "}";
    return v;
  }

  static void Comments(std::ostringstream& o, const std::vector<std::string>& c, const std::string& indent) {
    for (const auto& line : c) o << indent << "//" << (line.empty() ? "" : " ") << line << "\n";
  }

  // A server field: numbers -1, bool false, texts, records and lists optional.
  void ServerField(const Field& f) {
    const TypeRef& t = f.type;
    std::string type = Plain(t);
    std::string init;
    bool optional = t.nullable || t.name == "string" || t.name == "list" || (!IsNumber(t) && t.name != "bool" && !IsEnum(t.name));
    if (optional) type = "std::optional<" + type + ">";
    if (f.hasDefault) {
      if (f.defaultValue != "null") init = Value(t, f.defaultValue);
    } else if (!optional) {
      if (t.name == "bool")
        init = "false";
      else if (IsEnum(t.name))
        init = "static_cast<" + Qualified(t.name) + ">(-1)";
      else
        init = "-1";
    }
    Comments(out, f.comments, "  ");
    out << "  " << type << " " << f.member << (init.empty() ? "" : " = " + init) << ";\n";
  }

  // A local-save field: plain values, `T?` optional.
  void SaveField(const Field& f) {
    const TypeRef& t = f.type;
    std::string type = Plain(t);
    if (t.nullable) type = "std::optional<" + type + ">";
    std::string init;
    if (f.hasDefault) {
      if (f.defaultValue != "null") init = " = " + Value(t, f.defaultValue);
    } else if (!t.nullable) {
      if (IsNumber(t))
        init = " = 0";
      else if (t.name == "bool")
        init = " = false";
      else if (IsEnum(t.name))
        init = "{}";
    }
    Comments(out, f.comments, "  ");
    out << "  " << type << " " << f.member << init << ";\n";
  }

  void FieldList(const Decl& d) {
    if (d.fields.empty()) {
      out << "  static constexpr auto FieldList() { return ::engine::Fields(); }\n";
      return;
    }
    out << "  static constexpr auto FieldList() {\n    return ::engine::Fields(";
    for (size_t i = 0; i < d.fields.size(); ++i) {
      const Field& f = d.fields[i];
      out << (i ? ",\n                            " : "") << "::engine::Field(\"" << f.name << "\", &" << d.name
          << "::" << f.member << ")";
    }
    out << ");\n  }\n";
  }

  void Master(const Decl& d) {
    Comments(out, d.comments, "");
    out << "struct " << d.name << " : MasterData<" << d.name << "> {\n";
    out << "  static constexpr Zel_SQLiteTableNameAttribute TableNameAttribute{\"" << MasterTableName(d.name) << "\"};\n";
    for (const auto& f : d.fields) {
      Comments(out, f.comments, "  ");
      std::string type = Plain(f.type);
      std::string init = f.hasDefault ? " = " + f.defaultValue : (type == "std::string" ? "" : " = 0");
      out << "  " << type << " " << f.member << init << ";\n";
    }
    FieldList(d);
    out << "\n";
    for (const auto& f : d.fields) {
      if (f.type.name == "lazyint") {
        out << "  // The column read as a 64-bit integer on first use (0, logged, when it is not one).\n"
            << "  int64_t " << f.getter << "() const {\n"
            << "    if (!" << f.member << "_value_) " << f.member
            << "_value_ = MasterLazyInteger(TableNameAttribute.tableName, \"" << f.name << "\", " << f.member << ");\n"
            << "    return *" << f.member << "_value_;\n  }\n";
      } else if (f.type.name == "text") {
        out << "  const std::string& " << f.getter << "() const { return " << f.member << "; }\n";
      } else {
        out << "  " << Plain(f.type) << " " << f.getter << "() const { return " << f.member << "; }\n";
      }
    }
    bool lazy = false;
    for (const auto& f : d.fields)
      if (f.type.name == "lazyint") {
        if (!lazy) out << "\n";
        lazy = true;
        out << "  mutable std::optional<int64_t> " << f.member << "_value_;\n";
      }
    Cpp(d);
    out << "};\n\n";
    if (!d.nullSafe.empty()) NullSafe(d);
  }

  // The base of the row models over this master: they hold a row that may be absent and answer
  // its columns null-safely.
  void NullSafe(const Decl& d) {
    const std::string view = d.name + "RowView";
    out << "// The null-safe getters of a " << d.name << " row that a model may lack: without one each answers 0,\n"
        << "// \"\" or false.\n"
        << "class " << view << " {\n public:\n"
        << "  const std::shared_ptr<const " << d.name << ">& MasterData() const { return row_; }\n";
    for (const auto& g : d.nullSafe) {
      const Field& f = *std::find_if(d.fields.begin(), d.fields.end(), [&](const Field& x) { return x.name == g.column; });
      if (!g.flagValue.empty())
        out << "  bool " << g.name << "() const { return row_ && row_->" << f.member << " == " << g.flagValue << "; }\n";
      else if (f.type.name == "text")
        out << "  std::string " << g.name << "() const { return row_ ? row_->" << f.member << " : std::string(); }\n";
      else
        out << "  " << Plain(f.type) << " " << g.name << "() const { return row_ ? row_->" << f.member << " : 0; }\n";
    }
    out << "\n protected:\n  " << view << "() = default;\n"
        << "  explicit " << view << "(std::shared_ptr<const " << d.name << "> row) : row_(std::move(row)) {}\n"
        << "  std::shared_ptr<const " << d.name << "> row_;\n};\n\n";
  }

  void Cpp(const Decl& d) {
    if (d.cppLines.empty()) return;
    out << "\n";
    for (const auto& l : d.cppLines) out << "  " << l << "\n";
  }

  void Server(const Decl& d) {
    Comments(out, d.comments, "");
    out << "struct " << d.name << " : ";
    switch (d.kind) {
      case DeclKind::Record: out << (d.keys.empty() ? "IServerRecord" : "PlayerInfoBase<" + d.name + ">"); break;
      case DeclKind::Request: out << "RequestBase"; break;
      case DeclKind::Response: out << "ResponseMessageBase, IServerRecord"; break;
      default: break;
    }
    out << " {\n";
    if (d.kind == DeclKind::Request) {
      out << "  using ResponseType = " << Qualified(d.response) << ";\n"
          << "  static constexpr const char* kEndPoint = \"" << d.path << "\";\n"
          << "  static constexpr bool kNoResend = " << (d.noResend ? "true" : "false") << ";\n";
    }
    for (const auto& f : d.fields) ServerField(f);
    FieldList(d);
    if (d.kind == DeclKind::Request) {
      out << "  std::string EndPoint() const override { return kEndPoint; }\n";
      if (d.noResend) out << "  bool NetworkErrorRetryEnebled() const override { return false; }\n";
      out << "  bool IsAssigned() const { return ServerRecords::AnyAssigned(*this); }\n";
    } else if (d.alwaysAssigned) {
      out << "  bool IsAssigned() const override { return true; }\n";
    } else {
      out << "  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }\n";
    }
    if (!d.keys.empty()) {
      out << "  bool HasSameKey(const " << d.name << "& other) const override { return ";
      for (size_t i = 0; i < d.keys.size(); ++i) {
        const Field* f = nullptr;
        for (const auto& x : d.fields)
          if (x.name == d.keys[i]) f = &x;
        out << (i ? " && " : "") << f->member << " == other." << f->member;
      }
      out << "; }\n";
    }
    Cpp(d);
    out << "};\n\n";
  }

  void Save(const Decl& d) {
    Comments(out, d.comments, "");
    out << "struct " << d.name << (d.base.empty() ? "" : " : " + d.base) << " {\n";
    for (const auto& f : d.fields) SaveField(f);
    FieldList(d);
    Cpp(d);
    out << "};\n\n";
  }

  void Enum(const Decl& d) {
    Comments(out, d.comments, "");
    out << "enum class " << d.name << " : " << d.enumBase << " {\n";
    for (const auto& v : d.values) {
      Comments(out, v.comments, "  ");
      out << "  " << v.name << " = " << v.value << ",\n";
    }
    out << "};\n\n";
  }
};

}  // namespace

namespace {

// The records whose serialisers are instantiated once (masters are read from the database, not
// from JSON).
bool HasJsonForm(const Decl& d) {
  return d.kind == DeclKind::Record || d.kind == DeclKind::Request || d.kind == DeclKind::Response || d.kind == DeclKind::Save;
}
bool IsServerKind(DeclKind k) { return k == DeclKind::Record || k == DeclKind::Request || k == DeclKind::Response; }

// One explicit instantiation per line, each starting with `prefix` ("template " or
// "extern template "). A request also gets the record that carries it through the API manager
// (the response parser behind its virtual functions), a response its envelope parser.
void InstantiationLines(std::ostringstream& out, const Schema& schema, const std::map<std::string, SchemaSet::TypeInfo>& visible,
                        const std::string& prefix) {
  // (Only where the schema includes the envelope, which declares them.)
  const bool envelope =
      std::find(schema.includes.begin(), schema.includes.end(), "\"client/net/messages/envelope.h\"") != schema.includes.end();
  for (const auto& d : schema.decls) {
    if (!HasJsonForm(d)) continue;
    std::string t = "::" + schema.ns + "::" + d.name;
    out << prefix << "::boost::json::value engine::json::ToValue<" << t << ">(const " << t << "&);\n";
    out << prefix << "void engine::json::detail::Read<" << t << ">(const ::boost::json::value&, " << t
        << "&, const engine::json::detail::JsonPath&);\n";
    if (IsServerKind(d.kind)) out << prefix << "void Ludra::ServerRecords::PruneUnassigned<" << t << ">(" << t << "&);\n";
    if (envelope && d.kind == DeclKind::Response)
      out << prefix << "::Ludra::ResponseMain<" << t << "> Ludra::ParseResponseMain<" << t << ">(std::string_view);\n";
    if (envelope && d.kind == DeclKind::Request) {
      auto it = visible.find(d.response);
      std::string res = "::" + (it != visible.end() ? it->second.ns : schema.ns) + "::" + d.response;
      out << prefix << "class Ludra::RequestData<" << t << ", " << res << ">;\n";
    }
  }
}

bool AnyJsonForm(const Schema& schema) { return std::any_of(schema.decls.begin(), schema.decls.end(), HasJsonForm); }

}  // namespace

std::string SchemaSet::Instantiations(const std::string& path) const {
  const Schema& schema = *schemas_.at(path);
  std::ostringstream out;
  out << "// Generated by ludra-recordgen from " << schema.path << ". Do not edit: change the schema.\n"
      << "// The serialisers of this schema's records, compiled once for every source that uses them.\n"
      << "#include \"" << schema.path << ".h\"\n\n#include \"engine/json.h\"\n";
  if (AnyJsonForm(schema)) {
    out << "\n";
    InstantiationLines(out, schema, VisibleTypes(schema), "template ");
  }
  return out.str();
}

std::string SchemaSet::Header(const std::string& path, const std::string& externMacro) const {
  const Schema& schema = *schemas_.at(path);
  auto visible = VisibleTypes(schema);
  Writer w{schema, visible, {}};
  auto& out = w.out;
  out << "// Generated by ludra-recordgen from " << schema.path << ". Do not edit: change the schema.\n";
  Writer::Comments(out, schema.headerComments, "");
  out << "#pragma once\n\n#include <cstdint>\n";
  bool nullSafe = false;
  for (const auto& d : schema.decls) nullSafe = nullSafe || !d.nullSafe.empty();
  if (nullSafe) out << "#include <memory>\n";
  out << "#include <optional>\n#include <string>\n#include <tuple>\n";
  if (nullSafe) out << "#include <utility>\n";
  out << "#include <vector>\n\n";
  bool master = false, server = false;
  for (const auto& d : schema.decls) {
    master = master || d.kind == DeclKind::Master;
    server = server || d.kind == DeclKind::Record || d.kind == DeclKind::Request || d.kind == DeclKind::Response;
  }
  out << "#include \"engine/records.h\"\n";
  if (master) out << "#include \"client/data/master/db/master_data_database.h\"\n";
  if (server) out << "#include \"client/net/messages/server_record.h\"\n";
  for (const auto& imp : schema.imports) out << "#include \"" << imp << ".h\"\n";
  for (const auto& inc : schema.includes) out << "#include " << inc << "\n";
  out << "\nnamespace " << schema.ns << " {\n\n";
  for (const auto& l : schema.cppLines) out << l << "\n";
  if (!schema.cppLines.empty()) out << "\n";
  bool forward = false;
  for (const auto& d : schema.decls)
    if (d.kind != DeclKind::Enum && d.kind != DeclKind::Extern) {
      out << "struct " << d.name << ";\n";
      forward = true;
    }
  if (forward) out << "\n";
  for (const auto& d : schema.decls)
    if (d.kind == DeclKind::Enum) w.Enum(d);
  // Records before the records that hold them.
  std::set<std::string> done;
  std::function<void(const Decl&)> emit = [&](const Decl& d) {
    if (!done.insert(d.name).second) return;
    std::function<void(const TypeRef&)> dep = [&](const TypeRef& t) {
      if (t.name == "list") return dep(t.args[0]);
      for (const auto& o : schema.decls)
        if (o.name == t.name && o.kind != DeclKind::Enum && o.kind != DeclKind::Extern) emit(o);
    };
    for (const auto& f : d.fields) dep(f.type);
    if (d.kind == DeclKind::Master)
      w.Master(d);
    else if (d.kind == DeclKind::Save)
      w.Save(d);
    else
      w.Server(d);
  };
  for (const auto& d : schema.decls)
    if (d.kind != DeclKind::Enum && d.kind != DeclKind::Extern) emit(d);
  if (master) {
    // Every master record of the file, for code that walks all tables (fixtures, checks).
    std::string stem = fs::path(schema.path).filename().string();
    stem = stem.substr(0, stem.size() - std::string(".records").size());
    std::string list;
    for (const auto& d : schema.decls)
      if (d.kind == DeclKind::Master) list += (list.empty() ? "" : ", ") + d.name;
    out << "// Every master record of this file.\nusing " << PascalCase(stem) << "MasterTables = std::tuple<" << list << ">;\n\n";
  }
  out << "}  // namespace " << schema.ns << "\n";
  if (!externMacro.empty() && AnyJsonForm(schema)) {
    std::string stem = fs::path(schema.path).filename().string();
    out << "\n// Compiled once, in " << stem << ".cpp beside this header; where the macro is not defined (a target\n"
        << "// that does not link the library of this schema) every source instantiates them itself.\n"
        << "#ifdef " << externMacro << "\n#include \"engine/json_fwd.h\"\n\n";
    InstantiationLines(out, schema, visible, "extern template ");
    out << "#endif\n";
  }
  return out.str();
}

std::string SchemaSet::EndpointTable(const std::vector<std::string>& paths) const {
  std::ostringstream out;
  std::ostringstream body;
  std::map<std::string, std::string> seenPaths;
  int count = 0;
  out << "// Generated by ludra-recordgen: every end point of the request schemas. Do not edit.\n"
         "#pragma once\n\n";
  for (const auto& p : paths) out << "#include \"" << p << ".h\"\n";
  for (const auto& p : paths) {
    const Schema& s = *schemas_.at(p);
    for (const auto& d : s.decls) {
      if (d.kind != DeclKind::Request) continue;
      auto [it, added] = seenPaths.try_emplace(d.path, d.name);
      if (!added) Fail(s.path, d.line, "end point " + d.path + " of " + d.name + " is also that of " + it->second);
      auto visible = VisibleTypes(s);
      std::string resNs = visible.count(d.response) ? visible.at(d.response).ns : s.ns;
      body << "  f.template operator()<::" << s.ns << "::" << d.name << ", ::" << resNs << "::" << d.response << ">(\"" << d.path
           << "\", " << (d.noResend ? "true" : "false") << ");\n";
      ++count;
    }
  }
  out << "\nnamespace Ludra {\n\n"
      << "// The number of end points ForEachEndpoint lists.\n"
      << "inline constexpr int kEndpointCount = " << count << ";\n\n"
      << "// Calls f.template operator()<Request, Response>(path, noResend) per end point, in file order.\n"
      << "template <class F>\nvoid ForEachEndpoint(F&& f) {\n"
      << body.str() << (count ? "" : "  (void)f;\n") << "}\n\n}  // namespace Ludra\n";
  return out.str();
}

std::vector<std::string> SchemaSet::Dependencies(const std::string& path) const {
  std::vector<std::string> order;
  std::function<void(const std::string&)> walk = [&](const std::string& p) {
    if (std::find(order.begin(), order.end(), p) != order.end()) return;
    order.push_back(p);
    for (const auto& imp : schemas_.at(p)->imports) walk(imp);
  };
  walk(path);
  std::vector<std::string> out;
  for (const auto& p : order) out.push_back((fs::path(root_) / p).lexically_normal().string());
  return out;
}

}  // namespace Ludra::recordgen
