/*
 * Keeps the one-time token and viewer id of a store session and passes window sizes on to the
 * native window. Both values are taken from the launch arguments when first asked for and then
 * held in one shared state. While the keeper runs, an interval timer requests a new token, which
 * replaces the held one on success. Starting stops a previous run first, and stopping ends both
 * the timer and a request under way.
 */
#include "client/platform/pc_store.h"

#include "client/protocol/clients/manage_api_utility.h"
#include "engine/log.h"
#include "engine/rx/disposable.h"
#include "engine/rx/rx.h"
#include "engine/run_reset_value.h"
#include "sdk/pcstore/pcstore.h"

namespace Ludra {

namespace {
struct PcStoreSessionState {
  engine::rx::Disposable intervalDisposer;
  engine::rx::Disposable apiCallDisposer;
  std::string onetimeToken;
  std::string viewerId;
};
PcStoreSessionState& PcStoreSession() {
  static engine::RunResetValue<PcStoreSessionState> s;
  return *s;
}

void PcStoreRefreshToken() {
  auto& s = PcStoreSession();
  // Lets go of the previous request before its handle is overwritten, so at most one refresh is
  // subscribed at a time.
  if (s.apiCallDisposer) s.apiCallDisposer.Dispose();
  s.apiCallDisposer = engine::rx::FromCoroutine([] {
                        return ManageApiUtility::RequestVelkUpdatetokenEnumerator(
                            [](const std::string& token) {
                              // The token itself never reaches the log.
                              engine::Debug::Log("pc store: the one-time token was refreshed");
                              PcStoreSession().onetimeToken = token;
                            },
                            [](int32_t code) {
                              engine::Debug::LogError("pc store: the token refresh failed (code " + std::to_string(code) +
                                                      "); the old token stays");
                            });
                      }).Subscribe();
}
}  // namespace

using Args = PcStoreSessionKeeper::PcStoreLaunchArguments;

std::optional<Args> Args::Load() { return Load(DEFAULT_PREFIX); }
std::optional<Args> Args::Load(const std::string& prefix) { return Parse(&sdk::pcstore::LaunchArguments::Get(), prefix); }

// With the default prefix, "-velk_viewer_id=42" is cut to "viewer_id=42" and sets ViewerId to
// "42". Arguments without the prefix or with an unknown key are passed over, so the result can
// hold empty fields. When a key is repeated, the last one wins.
std::optional<Args> Args::Parse(const std::vector<std::string>* args, const std::string& prefix) {
  if (!args || args->size() < 2) return std::nullopt;
  Args parsed;
  for (size_t i = 1; i < args->size(); ++i) {
    const std::string& arg = (*args)[i];
    if (!arg.starts_with(prefix)) continue;
    const std::string rest = arg.substr(prefix.size());
    auto take = [&](const char* key, std::string& field) {
      if (!rest.starts_with(key)) return false;
      field = rest.substr(std::string(key).size());
      return true;
    };
    if (!take(KEY_VIEWER_ID, parsed.ViewerId) && !take(KEY_ONETIME_TOKEN, parsed.OnetimeToken))
      take(KEY_ACCESS_TOKEN, parsed.AccessToken);
  }
  return parsed;
}

// The arguments are read only while no token is held, so a refreshed token is not replaced by the
// one from launch. If the launch gave none, each call looks again.
std::string PcStoreSessionKeeper::OnetimeToken() {
  auto& s = PcStoreSession();
  if (s.onetimeToken.empty())
    if (auto args = Args::Load()) s.onetimeToken = args->OnetimeToken;
  return s.onetimeToken;
}

std::string PcStoreSessionKeeper::ViewerId() {
  auto& s = PcStoreSession();
  if (s.viewerId.empty())
    if (auto args = Args::Load()) s.viewerId = args->ViewerId;
  return s.viewerId;
}

void PcStoreSessionKeeper::Start() {
  Stop();
  engine::Debug::LogWarning("pc store: the session keeper starts");
  PcStoreSession().intervalDisposer =
      engine::rx::Interval(static_cast<float>(INTERVAL_SECONDS), true).Subscribe([](const int64_t&) { PcStoreRefreshToken(); });
}

void PcStoreSessionKeeper::Stop() {
  engine::Debug::LogWarning("pc store: the session keeper stops");
  auto& s = PcStoreSession();
  // Each handle is replaced by an empty one after disposal, because IsRunning() tests the handle
  // itself. The token and viewer id are kept, so they can still be read after a stop.
  if (s.apiCallDisposer) {
    s.apiCallDisposer.Dispose();
    s.apiCallDisposer = {};
  }
  if (s.intervalDisposer) {
    s.intervalDisposer.Dispose();
    s.intervalDisposer = {};
  }
}

bool PcStoreSessionKeeper::IsRunning() { return static_cast<bool>(PcStoreSession().intervalDisposer); }

void WindowSizeNative::Set(int32_t fixedW, int32_t fixedH, int32_t minW, int32_t minH) {
  sdk::pcstore::Window::Set(fixedW, fixedH, minW, minH);
}
void WindowSizeNative::Reset() { sdk::pcstore::Window::Reset(); }
void WindowSizeNative::RevertSize() { sdk::pcstore::Window::RevertSize(); }

void ScreenAdjust::Awake() { WindowSizeNative::Set(fixedWidth, fixedHeight, minWidth, minHeight); }
void ScreenAdjust::OnApplicationQuit() { WindowSizeNative::Reset(); }

}  // namespace Ludra
