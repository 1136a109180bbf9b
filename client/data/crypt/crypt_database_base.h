#pragma once
// The base of the enciphered local databases (the master data and the local saves): a table
// database whose cipher is the reversible text cipher keyed by the database-key setting, so
// table names, column names and values are all stored enciphered.
#include <memory>
#include <string>

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/crypt/database_text_cipher.h"
#include "client/data/crypt/zel_sqlite_database.h"

namespace Ludra {

template <class T>
class CryptDatabaseBase : public Zel_SQLiteDatabase<T>, public ICryptLogic {
 public:
  ICryptLogic* CryptLogic() override { return this; }
  std::string Encrypt(const std::string& text) override { return Cipher().Encrypt(text); }
  std::string Decrypt(const std::string& text) override { return Cipher().Decrypt(text); }

 private:
  // Built from the key setting on first use.
  const DatabaseTextCipher& Cipher() {
    if (!cipher_) cipher_ = std::make_unique<DatabaseTextCipher>(CryptDatabaseSettings::CipherKey());
    return *cipher_;
  }
  std::unique_ptr<DatabaseTextCipher> cipher_;
};

}  // namespace Ludra
