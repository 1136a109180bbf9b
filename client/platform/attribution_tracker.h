#pragma once
// Installs and completed purchases reported to the attribution service: started once per
// process, then one revenue event per purchase the purchase manager confirms.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Ludra {

class AttributionTracker {
 public:
  static constexpr int32_t Environment = 1;  // production
  static constexpr int32_t LogLevel = 3;     // info
  static constexpr const char* DefaultCurrency = "JPY";

  // The service account's keys (settings of the build).
  static std::string& AppToken();
  static std::string& DefaultPurchaseEventToken();

  static void InitializeOnlyOnce();
  static bool IsInitialized();
  // Exactly the product's event token (the default one for a product the table lacks), the
  // revenue and its currency ("JPY" when the store gives none) and the store's transaction id.
  static void TrackPurchaseEvent(const std::string& productId, double amount, const std::string& transactionId,
                                 const std::string& currency);
};

struct PurchaseEventTokenTable {
  // Product id → event token of the demo catalogue (a setting of the build).
  static std::map<std::string, std::string>& ProductIdToEventMap();
  // None for an empty id or one the table lacks.
  static std::optional<std::string> PurchaseEventTokenByProductId(const std::string& productId);
};

}  // namespace Ludra
