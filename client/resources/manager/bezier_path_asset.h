#pragma once
// A bundle's curve set for gather flights (`bezier_path`): the flight time, the easing, the
// curves' two inner control points each, and optional fixed start and target points.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/resources/manager/assets.h"
#include "engine/anim/animation_curve.h"
#include "engine/math.h"

namespace Zel::ResourceControl {

class BezierPathAsset : public DataAsset {
 public:
  float Time = 1.0f;
  std::optional<engine::AnimationCurve> AnimCurve;
  std::vector<std::pair<engine::Vector3, engine::Vector3>> BezierKeyList;  // (p1, p2) of each curve
  bool IsTargetPosition = false;
  engine::Vector3 TargetPosition{0, 0, 0};
  bool IsStartPosition = false;
  engine::Vector3 StartPosition{0, 0, 0};

  // {"time":0.6,"animCurve":[[0,0],[1,1]],"bezierKeyList":[{"p1":[x,y,z],"p2":[x,y,z]}],
  //  "isTargetPosition":false,"targetPosition":[x,y,z],"isStartPosition":false,"startPosition":[x,y,z]}
  // Every key is optional; a document that is not such an object is refused with `error`.
  static bool Parse(const std::string& json, BezierPathAsset& out, std::string* error);
};

}  // namespace Zel::ResourceControl
