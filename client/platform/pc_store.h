#pragma once
// The PC store editions: the launcher's arguments with the session keeper that refreshes the
// one-time token every hour, and the window's fixed and minimum size. Nothing in this build
// starts them; they are built for the PC editions.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace Ludra {

class PcStoreSessionKeeper {
 public:
  static constexpr int32_t INTERVAL_SECONDS = 3600;

  struct PcStoreLaunchArguments {
    static constexpr const char* DEFAULT_PREFIX = "-velk_";
    static constexpr const char* KEY_VIEWER_ID = "viewer_id=";
    static constexpr const char* KEY_ONETIME_TOKEN = "onetime_token=";
    static constexpr const char* KEY_ACCESS_TOKEN = "access_token=";
    std::string ViewerId;
    std::string AccessToken;
    std::string OnetimeToken;

    static std::optional<PcStoreLaunchArguments> Load();
    static std::optional<PcStoreLaunchArguments> Load(const std::string& prefix);
    // None when there are fewer than two arguments (the first is the program path).
    static std::optional<PcStoreLaunchArguments> Parse(const std::vector<std::string>* args, const std::string& prefix);
  };

  static std::string OnetimeToken();
  static std::string ViewerId();
  // Stops a running keeper, then refreshes the token every INTERVAL_SECONDS (first tick one
  // interval after the start).
  static void Start();
  static void Stop();
  static bool IsRunning();
};

// The native window glue of the PC editions.
struct WindowSizeNative {
  static void Set(int32_t fixedW, int32_t fixedH, int32_t minW, int32_t minH);
  static void Reset();
  static void RevertSize();
};

// Fixes the window's size when made, restores it when the game quits.
class ScreenAdjust : public engine::MonoBehaviour {
 public:
  int32_t fixedWidth = 1334;
  int32_t fixedHeight = 750;
  int32_t minWidth = 480;
  int32_t minHeight = 270;

  void Awake() override;
  void OnApplicationQuit() override;
};

}  // namespace Ludra
