#pragma once
// The small scene-wide managers that start-up creates and every return to the title keeps: the
// input event system's owner, the device back key, local push, remote push, and the screen
// resolution the device started with.
#include <cstdint>
#include <functional>
#include <string>

#include "client/core/app/zel_singleton.h"

namespace Ludra {

// Owns the engine's input event system, so taps reach the UI from the first scene on.
class EventSystemManager : public Zel::Common::Zel_SingletonBehaviour<EventSystemManager> {
 public:
  void Initialize();
  bool IsInitialized() const { return initialized_; }

 private:
  bool initialized_ = false;
};

// The device back key: an open popup takes it (the popup manager), otherwise the current screen.
class AndroidBackKeyManager : public Zel::Common::Zel_SingletonBehaviour<AndroidBackKeyManager> {
 public:
  void Initilize() { initialized_ = true; }
  bool IsInitialized() const { return initialized_; }
  void Update() override;

 private:
  bool initialized_ = false;
};

class LocalPushManager : public Zel::Common::Zel_SingletonBehaviour<LocalPushManager> {
 public:
  void Initialize();
};

// Registers with the remote push service once and keeps the device token it hands out.
class RemotePushManager : public Zel::Common::Zel_SingletonBehaviour<RemotePushManager> {
 public:
  void Initialize();
  const std::string& DeviceToken() const { return deviceToken_; }

 private:
  std::string deviceToken_;
};

// The resolution the device started with, before any quality setting scales it.
struct ResolutionQualitySetting {
  static void SetInitialDisplaySystemResolution(int32_t width, int32_t height);
  static void SetInitialResolution(int32_t width, int32_t height);
  static int32_t InitialSystemWidth();
  static int32_t InitialSystemHeight();
  static int32_t InitialWidth();
  static int32_t InitialHeight();
};

}  // namespace Ludra
