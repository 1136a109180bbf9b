#pragma once
// A guild's emblem drawn from its three master choices: the frame's fore- and background images
// and the symbol (`GuildEmblemSymbol`), and the ribbon under it (`GuildEmblemRibbon`); the
// colour tints the frame's backgrounds and the ribbon. The guild top, recruit cells, friend lists
// and profiles all draw through `GuildEmblem`.
#include <cstdint>
#include <string>
#include <vector>

#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/transform.h"

namespace Ludra {

struct MasterLegionEmblemColor;

// The colour of a colour row (opaque white when its code is unreadable).
engine::Color GuildEmblemColorOf(const MasterLegionEmblemColor& row);

class GuildEmblemSymbol : public engine::MonoBehaviour {
 public:
  static constexpr int32_t DefaultSymbolIconId = 1;

  engine::Ref<LudraImageCustom> symbolImage;
  std::vector<engine::Ref<LudraImageCustom>> frontImages, backImages;

  GuildEmblemSymbol() = default;
  GuildEmblemSymbol(const GuildEmblemSymbol& o)
      : engine::MonoBehaviour(o), symbolImage(o.symbolImage), frontImages(o.frontImages), backImages(o.backImages) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // A symbol part as the templates hold one: the symbol image, one foreground, one background.
  static GuildEmblemSymbol* Build(const std::string& name, engine::Transform* parent);

  void SetSymbol(int32_t id);
  void SetFrame(int32_t id);
  // Only the frame's backgrounds take the colour; the foregrounds and the symbol keep theirs.
  void SetColor(const engine::Color& color);

  // The image keys last asked for (empty before any).
  const std::string& SymbolKey() const { return symbolKey_; }
  const std::string& FrameForegroundKey() const { return frameForegroundKey_; }
  const std::string& FrameBackgroundKey() const { return frameBackgroundKey_; }

 private:
  std::string symbolKey_, frameForegroundKey_, frameBackgroundKey_;
};

class GuildEmblemRibbon : public engine::MonoBehaviour {
 public:
  engine::Ref<LudraImageCustom> backImage;
  GuildEmblemRibbon() = default;
  GuildEmblemRibbon(const GuildEmblemRibbon& o) : engine::MonoBehaviour(o), backImage(o.backImage) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(backImage); }
  static GuildEmblemRibbon* Build(const std::string& name, engine::Transform* parent);
  void SetColor(const engine::Color& color);
};

class GuildEmblem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> symbolRoot, ribbonRoot;
  engine::Ref<GuildEmblemSymbol> symbolTemplate;
  engine::Ref<GuildEmblemRibbon> ribbonTemplate;
  engine::Ref<LudraButton> button;

  GuildEmblem() = default;
  GuildEmblem(const GuildEmblem& o)
      : engine::MonoBehaviour(o), symbolRoot(o.symbolRoot), ribbonRoot(o.ribbonRoot), symbolTemplate(o.symbolTemplate),
        ribbonTemplate(o.ribbonTemplate), button(o.button), symbol_(o.symbol_), ribbon_(o.ribbon_) {}
  void RemapReferences(const engine::CloneMap& map) override;
  // An emblem as the templates hold one: the two roots with their hidden part templates, and a
  // button when `withButton`.
  static GuildEmblem* Build(const std::string& name, engine::Transform* parent, bool withButton = false);

  void SetFrame(int32_t frameId);
  void SetSymbol(int32_t symbolId);
  void SetColor(const engine::Color& color);
  // A colour id without its master row changes nothing.
  void SetColor(int32_t colorId);
  void SetEnableButton(bool enable);

  // The instances made from the templates (null until first needed, or when they cannot be).
  GuildEmblemSymbol* Symbol() const { return symbol_.get(); }
  GuildEmblemRibbon* Ribbon() const { return ribbon_.get(); }

 private:
  GuildEmblemSymbol* EnsureSymbol();
  GuildEmblemRibbon* EnsureRibbon();
  engine::Ref<GuildEmblemSymbol> symbol_;
  engine::Ref<GuildEmblemRibbon> ribbon_;
};

}  // namespace Ludra
