/*
 * Starts the attribution SDK once and reports purchases to it as revenue events, choosing each
 * event's token from a product table. The tokens and the table sit in function-local statics
 * returned by reference, so they can be changed at run time.
 */
#include "client/platform/attribution_tracker.h"

#include "sdk/tracking/attribution_tracking.h"

namespace Ludra {

std::string& AttributionTracker::AppToken() {
  static std::string token = "ludra0demo01";
  return token;
}

std::string& AttributionTracker::DefaultPurchaseEventToken() {
  static std::string token = "dflt01";
  return token;
}

void AttributionTracker::InitializeOnlyOnce() {
  // The SDK's own started state is the guard, so repeated calls do nothing. A token assigned after
  // the start is therefore not picked up here.
  if (IsInitialized()) return;
  sdk::tracking::AttributionConfig config;
  config.appToken = AppToken();
  config.environment = Environment;
  config.logLevel = LogLevel;
  sdk::tracking::AttributionTracking::Start(config);
}

bool AttributionTracker::IsInitialized() { return sdk::tracking::AttributionTracking::IsStarted(); }

void AttributionTracker::TrackPurchaseEvent(const std::string& productId, double amount, const std::string& transactionId,
                                            const std::string& currency) {
  sdk::tracking::RevenueEvent event;
  // A product missing from the table is still reported, under the default token.
  event.eventToken = PurchaseEventTokenTable::PurchaseEventTokenByProductId(productId).value_or(DefaultPurchaseEventToken());
  event.revenue = amount;
  event.currency = currency.empty() ? DefaultCurrency : currency;
  event.transactionId = transactionId;
  sdk::tracking::AttributionTracking::TrackRevenue(event);
}

std::map<std::string, std::string>& PurchaseEventTokenTable::ProductIdToEventMap() {
  static std::map<std::string, std::string> map = {
      {"ludra.stone.60", "stn060"},   {"ludra.stone.300", "stn300"},  {"ludra.stone.980", "stn980"},
      {"ludra.stone.3000", "stn3k0"}, {"ludra.stone.5000", "stn5k0"}, {"ludra.stone.10000", "stn10k"},
      {"ludra.vip.pass", "vippas"},   {"ludra.expboost.7", "expb07"},
  };
  return map;
}

std::optional<std::string> PurchaseEventTokenTable::PurchaseEventTokenByProductId(const std::string& productId) {
  if (productId.empty()) return std::nullopt;
  const auto& map = ProductIdToEventMap();
  // Uses find because indexing would insert an empty token for an unknown product.
  auto it = map.find(productId);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

}  // namespace Ludra
