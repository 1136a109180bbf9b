#pragma once
// The enumerations and the parameter record of the timed image effects of battle directions
// (`PostprocessingRadialBlur`, `PostprocessingChromaticAberration`). The camera post-process clip
// hands the record whole to the effect it added, then drives the record's curves by its progress.
#include <cstdint>

#include "engine/anim/animation_curve.h"
#include "engine/math.h"

namespace Ludra {

struct PostprocessingDefine {
  // Which component the camera post-process clip adds.
  enum class PostprocessingType : int32_t { RadialBlur = 0, ChromaticAberration = 1 };
  // How the clip finds the effect's centre (read by the clip, not by the effects).
  enum class CenterType : int32_t {
    PosInGame = 0,
    EnemyParts = 1,
    PlayerParts = 2,
    EnemyOffset = 3,
    PlayerOffset = 4,
    ScreenUV = 5
  };
  enum class SkillType : int32_t { Single = 0, All = 1 };
  enum class DistortionType : int32_t { Radial = 0, AssignedDirection = 1 };
};

struct PostprocessingSetting {
  struct GenericParam {
    PostprocessingDefine::CenterType CenterType = PostprocessingDefine::CenterType::PosInGame;
    float Factor = 0;                    // a plain strength value the effects do not read
    engine::AnimationCurve FactorCurve;  // chromatic aberration strength (radial mode)
    engine::Vector2 PosInScreenUV;       // centre in screen coordinates 0..1 (chromatic aberration)
    engine::Vector3 PosInWord;           // centre as a world position (radial blur)
  };
  struct RadialBlurParam {
    engine::AnimationCurve blurFactor;
    engine::AnimationCurve noBlurRadius;
    engine::AnimationCurve softBlurRadius;
    engine::AnimationCurve xyRatio;
    bool IsBlurCenterLock = false;  // keep the screen centre once it has been worked out
  };
  struct ChromaticAberrationParam {
    PostprocessingDefine::DistortionType DistortionType = PostprocessingDefine::DistortionType::Radial;
    engine::Vector3 AngleRGB;  // the R, G and B displacement directions as angles in degrees
    engine::AnimationCurve RFactor;
    engine::AnimationCurve GFactor;
    engine::AnimationCurve BFactor;
    bool InvertRGBOrder = false;  // radial mode
  };
  // A value record, copied whole into the effect.
  struct PostProcessingParam {
    GenericParam generic;
    RadialBlurParam radialBlur;
    ChromaticAberrationParam chromaticAberration;
  };
};

}  // namespace Ludra
