#pragma once
// A scene's own entry point for the scene loader: the steps it runs when it becomes the current
// scene or stops being it, and the cameras that stay off until the scene is activated.
#include "engine/component.h"
#include "engine/steps.h"

namespace Zel::SceneControl {

class IOnActiveBegin {
 public:
  virtual ~IOnActiveBegin() = default;
  virtual engine::Steps OnActiveBegin() = 0;
};
class IOnActiveEnd {
 public:
  virtual ~IOnActiveEnd() = default;
  virtual engine::Steps OnActiveEnd() = 0;
};
class IOnActivated {
 public:
  virtual ~IOnActivated() = default;
  virtual void OnActivated() = 0;
};
class IOnDeactiveBegin {
 public:
  virtual ~IOnDeactiveBegin() = default;
  virtual engine::Steps OnDeactiveBegin() = 0;
};
class IOnDeactiveEnd {
 public:
  virtual ~IOnDeactiveEnd() = default;
  virtual engine::Steps OnDeactiveEnd() = 0;
};

// One per scene. The loader advances these sequences by hand, one step per frame, so they wait
// by yielding frames, never by yielding a wait value.
class Zel_SceneBase : public engine::MonoBehaviour,
                      public IOnActiveBegin,
                      public IOnActiveEnd,
                      public IOnActivated,
                      public IOnDeactiveBegin,
                      public IOnDeactiveEnd {
 public:
  bool isStarted() const { return isStarted_; }
  // Waits frame by frame until the engine has started the object.
  engine::Steps OnActiveBegin() override;
  engine::Steps OnActiveEnd() override { return engine::Steps::Empty(); }
  void OnActivated() override {}
  engine::Steps OnDeactiveBegin() override { return engine::Steps::Empty(); }
  engine::Steps OnDeactiveEnd() override { return engine::Steps::Empty(); }
  void Start() override { isStarted_ = true; }

 private:
  bool isStarted_ = false;
};

// On a camera object of a scene: the camera is switched off when the object is made and set back
// to its former state when the loader activates the scene.
class Zel_SceneCameraBase : public engine::MonoBehaviour {
 public:
  void Awake() override;
  virtual void BackState();
  bool beforeEnabled() const { return beforeEnabled_; }
  bool isBackUpState() const { return isBackUpState_; }

 private:
  engine::Ref<engine::Behaviour> cachedCamera_;
  bool beforeEnabled_ = false;
  bool isBackUpState_ = false;
};

class Zel_SceneCamera : public Zel_SceneCameraBase {};

}  // namespace Zel::SceneControl
