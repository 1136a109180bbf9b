// What the object tree dump shows of the image effects and the visibility probe.
#include <cstdio>
#include <string>

#include "client/characters3d/postprocess/bloom_post_effect.h"
#include "engine/game_object.h"
#include "client/characters3d/postprocess/postprocessing.h"
#include "client/characters3d/postprocess/radial_blur.h"
#include "client/characters3d/postprocess/visible_is_target_camera.h"
#include "engine/component_describer.h"

namespace Ludra {

namespace {

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string MaterialText(const std::shared_ptr<engine::Material>& m) {
  return m ? "material=\"" + m->name() + "\"" : std::string("material=none");
}

}  // namespace

// Hands the engine one callback per component type that turns its state into a line of text.
// Install runs this through a static, so it happens once per process and not once per run. A
// callback must cope with a component that is only partly set up, hence the texts for no material,
// no blur centre and no camera.
void RegisterPostProcessDescribers() {
  engine::RegisterComponentDescriber<PostprocessingRadialBlur>([](const PostprocessingRadialBlur& b) {
    std::string out = MaterialText(b.material) + " blurFactor=" + Num(b.blurFactor) + " noBlurRadius=" + Num(b.noBlurRadius) +
                      " softBlurRadius=" + Num(b.softBlurRadius) + " rate=" + std::to_string(b.raidalBlurRate);
    out +=
        b.isBlurCenterSet ? " center=(" + Num(b.cennterInScreenUV.x) + "," + Num(b.cennterInScreenUV.y) + ")" : " center=unset";
    // The lock is read from the parameter last given to the component, while the numbers above are
    // the component's own current values.
    if (b.parameter().radialBlur.IsBlurCenterLock) out += " locked";
    return out;
  });
  engine::RegisterComponentDescriber<PostprocessingChromaticAberration>([](const PostprocessingChromaticAberration& c) {
    std::string out = MaterialText(c.material);
    const auto& p = c.parameter();
    switch (p.chromaticAberration.DistortionType) {
      case PostprocessingDefine::DistortionType::Radial:
        out += " radial distort=" + Num(c.distortFactor) + " center=(" + Num(p.generic.PosInScreenUV.x) + "," +
               Num(p.generic.PosInScreenUV.y) + ")";
        if (p.chromaticAberration.InvertRGBOrder) out += " inverted";
        break;
      case PostprocessingDefine::DistortionType::AssignedDirection:
        out += " directions r=" + Num(c.rDistortFactor) + " g=" + Num(c.gDistortFactor) + " b=" + Num(c.bDistortFactor);
        break;
      // The type can hold a number that neither case names, as when it is cast from an integer; 2
      // then shows as type=2 instead of vanishing from the dump.
      default: out += " type=" + std::to_string(static_cast<int>(p.chromaticAberration.DistortionType)); break;
    }
    return out;
  });
  engine::RegisterComponentDescriber<BloomPostEffect>([](const BloomPostEffect& b) {
    std::string out = "iteration=" + std::to_string(b._iteration) + " threshold=" + Num(b._threshold) +
                      " softThreshold=" + Num(b._softThreshold) + " intensity=" + Num(b._intensity);
    if (b._debug) out += " debug";
    return out;
  });
  engine::RegisterComponentDescriber<RadialBlur>([](const RadialBlur& r) {
    return "strength=" + Num(r.BlurStrength()) + " dist=" + Num(r.BlurDist()) +
           " iterations=" + std::to_string(r.BlurIterations()) + " pos=(" + Num(r.BlurPosX()) + "," + Num(r.BlurPosY()) +
           ") rate=" + std::to_string(r.RenderTextureSamplingRate());
  });
  engine::RegisterComponentDescriber<VisibleIsTargetCamera>([](const VisibleIsTargetCamera& v) {
    engine::Camera* cam = v.drawingTargetCamera();
    // The visibility is the last published value, which trails the drawing by a frame.
    return std::string(v.IsVisible().Value() ? "visible" : "notVisible") +
           " camera=" + (cam ? "\"" + cam->gameObject()->name() + "\"" : std::string("none"));
  });
}

}  // namespace Ludra
