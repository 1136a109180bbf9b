#pragma once
// The running application: its folders, platform, version, display and quit request.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class RuntimePlatform { WindowsPlayer = 2, Android = 11, LinuxPlayer = 13, LinuxEditor = 16 };
enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Application {
 public:
  static const std::string& persistentDataPath();
  static const std::string& temporaryCachePath();
  static const std::string& streamingAssetsPath();
  static const std::string& dataPath();
  static RuntimePlatform platform();
  static const std::string& version();
  static const std::string& productName();
  static const std::string& identifier();
  // False in the game; a test that plays the editor's part sets it (each engine run starts false).
  static bool isEditor();
  static void SetIsEditor(bool v);
  static bool isPlaying();
  static bool isQuitting();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool runInBackground();
  static void SetRunInBackground(bool v);
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability r);
  // Requests the end of the run: quit notifications go out at the end of the frame.
  static void Quit(int exit_code = 0);
  static int exitCode();
  // Hands a URL to the platform opener installed in the engine options (none: nothing opens).
  static void OpenURL(const std::string& url);
};

enum class ScreenOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5
};

class Screen {
 public:
  static int width();
  static int height();
  static void SetResolution(int w, int h, bool fullscreen);
  static bool fullScreen();
  // Facts of the device's screen, recorded values a test may set (each run starts from the
  // defaults: 160 dpi, landscape left, a safe area covering the whole screen).
  static float dpi();
  static void SetDpi(float dpi);
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation o);
  // The part of the screen that no notch or rounded corner covers, in pixels from the
  // bottom-left corner. Until one is set it follows the resolution.
  static Rect safeArea();
  static void SetSafeArea(const Rect& r);
  static void ClearSafeArea();
  static int sleepTimeout();
  static void SetSleepTimeout(int v);
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
};

// The engine's system copy buffer (the clipboard of a desktop build; empty at each run's start).
class GUIUtility {
 public:
  static const std::string& systemCopyBuffer();
  static void SetSystemCopyBuffer(std::string text);
};

// Facts of the device, recorded values a test may set (each run starts from the defaults below).
class SystemInfo {
 public:
  struct Facts {
    std::string deviceModel = "ludra headless";
    std::string deviceName = "ludra";
    std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
    std::string operatingSystem = "Linux";
    int32_t systemMemorySize = 4096;  // MB
    std::string graphicsDeviceName = "headless";
    std::string graphicsDeviceVendor = "ludra";
    int32_t graphicsMemorySize = 1024;  // MB
    int32_t processorCount = 8;
    std::string processorType = "x86_64";
    bool supportsGyroscope = true;
    bool supportsAccelerometer = true;
    bool supportsLocationService = false;
  };
  static const std::string& deviceModel();
  static const std::string& deviceName();
  static const std::string& deviceUniqueIdentifier();
  static const std::string& operatingSystem();
  static int32_t systemMemorySize();
  static const std::string& graphicsDeviceName();
  static const std::string& graphicsDeviceVendor();
  static int32_t graphicsMemorySize();
  static int32_t processorCount();
  static const std::string& processorType();
  static bool supportsGyroscope();
  static bool supportsAccelerometer();
  static bool supportsLocationService();
  static const Facts& facts();
  static void SetFacts(const Facts& f);
};

// The device's displays. The first is the main one; it follows the screen's resolution unless a
// test records other sizes.
class Display {
 public:
  int32_t systemWidth = 1920, systemHeight = 1080;        // the panel's native size
  int32_t renderingWidth = 1920, renderingHeight = 1080;  // what is drawn
  static Display main();
  static std::vector<Display> displays();
  static void SetDisplays(std::vector<Display> displays);  // empty: back to the default
};

class QualitySettings {
 public:
  static int GetQualityLevel();
  static void SetQualityLevel(int level, bool apply_expensive_changes = true);
  static int vSyncCount();
  static void SetVSyncCount(int v);
};

}  // namespace engine
