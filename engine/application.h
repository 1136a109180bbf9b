#pragma once
// The running application: its folders, platform, version, display and quit request.
#include <cstdint>
#include <string>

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
  static bool isEditor() { return false; }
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

class Screen {
 public:
  static int width();
  static int height();
  static void SetResolution(int w, int h, bool fullscreen);
  static bool fullScreen();
  static float dpi();
  static int sleepTimeout();
  static void SetSleepTimeout(int v);
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
};

class QualitySettings {
 public:
  static int GetQualityLevel();
  static void SetQualityLevel(int level, bool apply_expensive_changes = true);
  static int vSyncCount();
  static void SetVSyncCount(int v);
};

}  // namespace engine
