#pragma once
// Soft clipping of list graphics: each graphic gets a material whose shader fades it out towards
// the edges of a clip rectangle given in screen fractions. Image and text materials are shared
// per list through a dictionary (sprite asset key or font material name); plain graphics get one
// material each. The shaders and their eight properties are fixed below.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/material.h"

namespace Ludra {
class LudraImageCustom;
}
namespace Ludra {
class LudraTextMeshProText;
}

namespace Ludra::ScrollView {

enum class SoftClipDirection : int32_t { Vertical = 0, Horizontal = 1 };

// The clip rectangle's edges and the soft edge's width, as fractions of the screen width or
// height measured from the screen's bottom-left corner.
struct SoftClipData {
  float SoftnessTop = 0, SoftnessBottom = 0, SoftnessRight = 0, SoftnessLeft = 0;
  float MinY = 0, MaxY = 0, MinX = 0, MaxX = 0;
  SoftClipDirection Direction = SoftClipDirection::Vertical;
};

using SoftClipMaterialDictionary = std::map<std::string, std::shared_ptr<engine::Material>>;

struct SoftClipMaterialUtility {
  static constexpr const char* ImageShaderName = "UI/Default_SoftClip";
  static constexpr const char* TextShaderName = "TextMeshPro/Mobile/Distance Field_Ludra_SoftClip";
  static constexpr const char* GraphicShaderName = "UI/Graphic_Ludra_SoftClip";
  static constexpr const char* ClipRight = "_ClipRight";
  static constexpr const char* ClipLeft = "_ClipLeft";
  static constexpr const char* ClipTop = "_ClipTop";
  static constexpr const char* ClipBottom = "_ClipBottom";
  static constexpr const char* SoftnessRight = "_SoftnessRight";
  static constexpr const char* SoftnessLeft = "_SoftnessLeft";
  static constexpr const char* SoftnessTop = "_SoftnessTop";
  static constexpr const char* SoftnessBottom = "_SoftnessBottom";

  // Registers the three soft-clip shaders with the running engine (idempotent).
  static void RegisterShaders();
  // Only a graphic still on its default material is switched (to a material of its own).
  static void ChangeGraphicMaterialToSoftClipMaterial(engine::Graphic* graphic, const SoftClipData& data);
  // Writes the four properties of the clip's axis; an unknown direction writes nothing.
  static void SetupSoftClipData(engine::Material* material, const SoftClipData& data);
  // Waits for the image's sprite, then shares one material per sprite asset key.
  static engine::Steps ChangeLudraImageMaterialToSoftClipMaterialEnumerator(Ludra::LudraImageCustom* image,
                                                                            std::shared_ptr<SoftClipMaterialDictionary> dic,
                                                                            SoftClipData data);
  // Waits for the text's font container, for its material change to end and for its properties
  // to settle, then shares one soft-clip copy per font material name.
  static engine::Steps ChangeTextMaterialToSoftClipMaterialEnumerator(Ludra::LudraTextMeshProText* text,
                                                                      std::shared_ptr<SoftClipMaterialDictionary> dic,
                                                                      SoftClipData data);
  // Clips one graphic: a game image or a game text through its step sequence, started on
  // `owner` (the running sequence is answered), any other graphic at once (none is answered).
  static std::optional<engine::Coroutine> SoftClip(engine::MonoBehaviour* owner, engine::Graphic* graphic,
                                                   const std::shared_ptr<SoftClipMaterialDictionary>& dic,
                                                   const SoftClipData& data);
};

// On every game list cell: soft-clips every graphic its canvas draws each time the cell is
// filled, after the cell has had its first frame. A refill stops the material changes still
// waiting from the previous one.
class LudraScrollViewCellCommon : public Zel::Common::MonoBase {
 public:
  LudraScrollViewCellCommon() = default;
  LudraScrollViewCellCommon(const LudraScrollViewCellCommon& o) : Zel::Common::MonoBase(o), _canvas(o._canvas) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Zel::Common::MonoBase::RemapReferences(map);
    map.Remap(_canvas);
  }
  void OnSetupSoftClip(std::shared_ptr<SoftClipMaterialDictionary> dic, const SoftClipData& data);
  size_t RunningMaterialChanges() const;

  engine::Ref<engine::Canvas> _canvas;

 protected:
  void OnStart() override { _isCalledStartEvent = true; }

 private:
  engine::Steps SetupSoftClip(std::shared_ptr<SoftClipMaterialDictionary> dic, SoftClipData data);
  std::vector<engine::Coroutine> _changeMaterialCoroutines;
  bool _isCalledStartEvent = false;
};

}  // namespace Ludra::ScrollView
