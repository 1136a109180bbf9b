#pragma once
// The emblem picker: one cell per frame, symbol and colour the guild may use (the server decides
// which), a preview of the current choice, and decide or cancel. Whoever opens it fills the
// lists and the current values and copies them back on decide.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/core/util/event.h"
#include "client/data/master/tables/other_master.h"
#include "client/screens/common/icons/guild_emblem.h"
#include "client/ui/framework/image/image_groups.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/toggles.h"
#include "engine/rx/rx.h"
#include "engine/ui/text.h"

namespace Ludra {

// A frame cell: its name and a preview in the frame's own display colour.
class GuildFrameObject : public engine::MonoBehaviour {
 public:
  engine::Ref<ToggleImageCustom> toggle;
  engine::Ref<engine::Text> nameText;
  engine::Ref<GuildEmblemSymbol> preview;
  GuildFrameObject() = default;
  GuildFrameObject(const GuildFrameObject& o)
      : engine::MonoBehaviour(o), toggle(o.toggle), nameText(o.nameText), preview(o.preview) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void UpdateByMaster(const MasterLegionEmblemFrame& frame);
};

class GuildColorObject : public engine::MonoBehaviour {
 public:
  engine::Ref<ToggleImageCustom> toggle;
  engine::Ref<engine::Image> colorImage;
  GuildColorObject() = default;
  GuildColorObject(const GuildColorObject& o) : engine::MonoBehaviour(o), toggle(o.toggle), colorImage(o.colorImage) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void UpdateByMaster(const MasterLegionEmblemColor& color);
};

class GuildSymbolObject : public engine::MonoBehaviour {
 public:
  engine::Ref<ToggleImageCustom> toggle;
  engine::Ref<GuildEmblemSymbol> preview;
  GuildSymbolObject() = default;
  GuildSymbolObject(const GuildSymbolObject& o) : engine::MonoBehaviour(o), toggle(o.toggle), preview(o.preview) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void UpdateByMaster(const MasterLegionEmblemSymbol& symbol);
};

class GuildEmblemEditPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "GuildEmblemEditPopup";
  static void RegisterTemplate();

  engine::Ref<GuildEmblem> preview;
  engine::Ref<SingleSelectToggleGroup> frameGroup, symbolGroup, colorGroup;
  engine::Ref<engine::Transform> frameRoot, symbolRoot, colorRoot;
  engine::Ref<GuildFrameObject> frameTemplate;
  engine::Ref<GuildSymbolObject> symbolTemplate;
  engine::Ref<GuildColorObject> colorTemplate;
  engine::Ref<LudraButton> decideButton, cancelButton;
  Zel::Common::Event<GuildEmblemEditPopup*> OnDecide;

  void RemapReferences(const engine::CloneMap& map) override;

  engine::rx::ReactiveProperty<std::shared_ptr<const MasterLegionEmblemFrame>>& CurrentFrame() { return *currentFrame_; }
  engine::rx::ReactiveProperty<std::shared_ptr<const MasterLegionEmblemSymbol>>& CurrentSymbol() { return *currentSymbol_; }
  engine::rx::ReactiveProperty<std::shared_ptr<const MasterLegionEmblemColor>>& CurrentColor() { return *currentColor_; }

  // One cell per record, in the order given, its toggle valued by the record's id.
  void SetAvailableFrames(const std::vector<MasterLegionEmblemFrame>& records);
  void SetAvailableSymbols(const std::vector<MasterLegionEmblemSymbol>& records);
  void SetAvailableColors(const std::vector<MasterLegionEmblemColor>& records);

  // The cells made so far (tests and the layout read them).
  const std::vector<engine::Ref<GuildFrameObject>>& FrameCells() const { return frameCells_; }
  const std::vector<engine::Ref<GuildSymbolObject>>& SymbolCells() const { return symbolCells_; }
  const std::vector<engine::Ref<GuildColorObject>>& ColorCells() const { return colorCells_; }

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  template <class Record>
  using Current = std::shared_ptr<engine::rx::ReactiveProperty<std::shared_ptr<const Record>>>;
  Current<MasterLegionEmblemFrame> currentFrame_;
  Current<MasterLegionEmblemSymbol> currentSymbol_;
  Current<MasterLegionEmblemColor> currentColor_;
  std::vector<engine::Ref<GuildFrameObject>> frameCells_;
  std::vector<engine::Ref<GuildSymbolObject>> symbolCells_;
  std::vector<engine::Ref<GuildColorObject>> colorCells_;
  engine::rx::CompositeDisposable disposables_;
};

}  // namespace Ludra
