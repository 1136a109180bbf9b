#pragma once
// Settings of the enciphered local databases, shared by the client and the master-file builder.
// Each has a built-in default; an application may replace it before the first database opens.
// The values are secrets: they are never logged or shown.
#include <string>

namespace Ludra {

class CryptDatabaseSettings {
 public:
  // The key of the reversible text cipher of table names, column names and values (its UTF-8
  // form must be 16, 24 or 32 bytes).
  static const std::string& CipherKey();
  static void SetCipherKey(std::string key);
  // The five-character key that names the check columns of guarded tables.
  static const std::string& CheckColumnKey();
  static void SetCheckColumnKey(std::string key);
  // Back to the built-in defaults.
  static void Reset();
};

}  // namespace Ludra
