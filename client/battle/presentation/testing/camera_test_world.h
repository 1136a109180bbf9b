#pragma once
// The camera tests' world: a resource manager over the resources layer's folder "server", camera
// clips published there one bundle per key (as the game ships them), and the camera rig made
// from its template.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/resources/manager/asset_bundle.h"
#include "client/resources/testing/resource_test_world.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "engine/application.h"
#include "engine/resources.h"
#include "engine/test_world.h"

namespace Ludra::camera_testing {

// One linear curve from v0 at 0 to v1 at `length`.
inline std::string Curve(const std::string& path, const std::string& property, float v0, float v1, float length) {
  return R"({"path":")" + path + R"(","property":")" + property + R"(","keys":[{"time":0,"value":)" + std::to_string(v0) +
         R"(,"inTangent":0,"outTangent":)" + std::to_string((v1 - v0) / length) + R"(},{"time":)" + std::to_string(length) +
         R"(,"value":)" + std::to_string(v1) + R"(,"inTangent":)" + std::to_string((v1 - v0) / length) + R"(,"outTangent":0}]})";
}

// A camera clip: the position marker moves linearly from `cam0` to `cam1`, the aim from `aim0` to
// `aim1` over `length` seconds; the field of view (position marker's scale z) goes from `fov0` to
// `fov1`, the aim's roll is `roll` throughout.
struct CameraClip {
  std::string name;
  engine::Vector3 cam0, cam1;
  engine::Vector3 aim0, aim1;
  float fov0 = 30, fov1 = 30;
  float roll = 0;
  float length = 1;
  std::string path = "";  // the animated object's child holding the markers ("" the rig)
};
inline std::string ClipDocument(const CameraClip& s) {
  std::string cam = s.path + (s.path.empty() ? "" : "/") + "ReadCameraPos";
  std::string aim = s.path + (s.path.empty() ? "" : "/") + "ReadAim";
  std::string curves = Curve(cam, "localPosition.x", s.cam0.x, s.cam1.x, s.length) + "," +
                       Curve(cam, "localPosition.y", s.cam0.y, s.cam1.y, s.length) + "," +
                       Curve(cam, "localPosition.z", s.cam0.z, s.cam1.z, s.length) + "," +
                       Curve(cam, "localScale.z", s.fov0, s.fov1, s.length) + "," +
                       Curve(aim, "localPosition.x", s.aim0.x, s.aim1.x, s.length) + "," +
                       Curve(aim, "localPosition.y", s.aim0.y, s.aim1.y, s.length) + "," +
                       Curve(aim, "localPosition.z", s.aim0.z, s.aim1.z, s.length) + "," +
                       Curve(aim, "localEulerAngles.z", s.roll, s.roll, s.length);
  return R"({"name":")" + s.name + R"(","length":)" + std::to_string(s.length) + R"(,"curves":[)" + curves + "]}";
}

class CameraWorld : public Zel::ResourceControl::testing::ResourceTestWorld {
 public:
  explicit CameraWorld(double dt = 1.0 / 60.0, int width = 1920, int height = 1080)
      : ResourceTestWorld(dt, /*untilFrames=*/2000, /*fetchFrames=*/0) {
    engine::Screen::SetResolution(width, height, true);
    RegisterBattleCameraTemplates();
  }

  void PublishCommonClip(const CameraClip& clip) {
    Publish(std::string("InGameCameraClip/Common/") + clip.name, "clip", ClipDocument(clip));
  }

  // The rig from its template, initialised with its camera and with its clips loaded.
  engine::GameObject* MakeRig() {
    rig = engine::InstantiateTemplate(BattleCameraRig::TemplatePath);
    presenter = rig->GetComponent<InGameCommonCameraPresenter>();
    view = rig->GetComponent<InGameCommonCameraView>();
    camera = BattleCameraRig::MainCamera(rig);
    presenter->Initialize(camera);
    auto done = std::make_shared<bool>(false);
    presenter->StartCoroutine(Done(presenter->LoadInGameCommonAnimationClipEnumerator(), done));
    Until([done] { return *done; });
    return rig;
  }
  static engine::Steps Done(engine::Steps inner, std::shared_ptr<bool> done) {
    co_yield inner;
    *done = true;
  }

  engine::GameObject* rig = nullptr;
  InGameCommonCameraPresenter* presenter = nullptr;
  InGameCommonCameraView* view = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace Ludra::camera_testing
