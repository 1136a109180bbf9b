#pragma once
// The device's record of store purchases registered with the game server and not yet completed:
// one row per store product, holding the purchase transaction id the server issued, from the
// registration's answer until the server has answered the completion. It lets an interrupted
// purchase resume after a restart with the id it was registered under.
//
// The file "pd" in the persistent data folder, enciphered like every local database, with a
// rollback journal at synchronous FULL (a row that reports written survives a power loss) and
// one transaction per operation. Only product and transaction ids are kept: never a receipt,
// signature or token. A missing file is recreated empty with its table; a file that is not a
// usable database is moved aside (logged) and recreated, the restore then registers the pending
// store purchases again and the server's once-per-order check keeps them from being granted twice.
#include <optional>
#include <string>

#include "client/data/crypt/crypt_database_base.h"
#include "engine/records.h"

namespace Ludra {

struct PurchaseData {
  std::string ProductId;
  std::string PurchaseTransactionId;
  ENGINE_RECORD(PurchaseData, ProductId, PurchaseTransactionId)
};

class PurchaseDatabase : public CryptDatabaseBase<PurchaseDatabase> {
 public:
  static constexpr const char* PurchaseDbFileName = "pd";
  // The suffix of a broken file moved aside (followed by the server's unix time).
  static constexpr const char* BrokenFileSuffix = ".broken-";

  std::string ExtensionDbFilePath() override;

  // Replaces any row of the product with one holding the transaction id (one transaction).
  void CreateData(const std::string& productId, const std::string& purchaseTransactionId);
  // Deletes the product's row; nothing without one.
  void RemoveData(const std::string& productId);
  std::optional<PurchaseData> GetDataByProductId(const std::string& productId);

 protected:
  void InitializeDatabase() override;

 private:
  // Before every operation: a file not yet checked that is not usable is moved aside; a file
  // that is missing is created with its table.
  void EnsureFile();
  std::string path_, checkedPath_;
};

}  // namespace Ludra
