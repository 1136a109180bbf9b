#pragma once
// Composite formatting: a format text with numbered placeholders "{index[,alignment][:format]}"
// filled from a list of arguments; "{{" and "}}" stand for single braces.
//
// Number formats: "D<n>" (zero-padded integer), "F<n>" (fixed point), "N<n>" (digit groups,
// fixed point), "X<n>" / "x<n>" (hexadecimal integer), and custom patterns of '0' (digit),
// '#' (optional digit), '.' (decimal point), ',' between digits (digit groups), quoted or
// backslash-escaped literals, with up to three sections "positive;negative;zero". A float is
// first rounded to 7 significant digits (a double to 15), as printf's "%.7G" does, and the
// format is then applied to those digits, halves away from zero: a float 10.15 with one
// decimal is "10.2", whatever its binary value. Hexadecimal writes the argument's own width
// (a 32-bit -1 is "FFFFFFFF"). Without a format an integer is written in decimal and a float
// in the shortest text that reads back to the same value.
// Texts ignore the format; truth values are "True" and "False".
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Zel::Common {

// A format text that does not fit its arguments: a bad placeholder, or an index beyond them.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FormatArg {
 public:
  FormatArg(std::string s) : v_(std::move(s)) {}
  FormatArg(const char* s) : v_(std::string(s ? s : "")) {}
  FormatArg(bool b) : v_(std::string(b ? "True" : "False")) {}
  FormatArg(float f) : v_(f) {}
  FormatArg(double d) : v_(d) {}
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
  FormatArg(I i) : bits_(static_cast<int>(sizeof(I) * 8)) {
    if constexpr (std::is_unsigned_v<I>)
      v_ = static_cast<uint64_t>(i);
    else
      v_ = static_cast<int64_t>(i);
  }

  // The argument written with `format` (empty: the default form).
  std::string Format(const std::string& format) const;

 private:
  std::variant<int64_t, uint64_t, float, double, std::string> v_;
  int bits_ = 64;  // an integer's own width, for hexadecimal
};

struct StringFormatUtility {
  // Raises FormatException when the format does not fit the arguments.
  static std::string Fmt(const std::string& format, const std::vector<FormatArg>& args);
};

// One value in one number format ("N0", "00", "F2", ...), as a placeholder would write it.
std::string FormatNumber(double value, const std::string& format);
std::string FormatNumber(int64_t value, const std::string& format);
std::string FormatNumber(uint64_t value, const std::string& format);
std::string FormatNumber(float value, const std::string& format);

}  // namespace Zel::Common
