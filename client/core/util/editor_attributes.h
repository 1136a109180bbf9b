#pragma once
// Markers that tell a scene editor how to show a field. They do nothing at run time; a type
// keeps them beside the fields they describe, for tools that read its declarations.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Zel::Common {

// Shown read-only.
struct Zel_ReadOnlyAttribute {};
struct ReadOnlyAttribute {};
// Shown as a set of flags.
struct Zel_EnumFlagsAttribute {};
// Excluded from validation.
struct IgnoreValidAttribute {};

// Shown as a pop-up offering these integers.
class Zel_IntPopupAttribute {
 public:
  explicit Zel_IntPopupAttribute(std::vector<int32_t> values) : values_(std::move(values)) {}
  const std::vector<int32_t>& Values() const { return values_; }

 private:
  std::vector<int32_t> values_;
};

// Shown as a pop-up whose texts the named method supplies.
class Zel_StringPopupFunctionAttribute {
 public:
  explicit Zel_StringPopupFunctionAttribute(std::string functionName) : function_name_(std::move(functionName)) {}
  const std::string& FunctionName() const { return function_name_; }

 private:
  std::string function_name_;
};

}  // namespace Zel::Common
