#pragma once
// The guild top's level-up popups: the effect that closes itself after `closeTime` seconds once it
// has opened ("GuildLevelUpEffectPopup"), and the simple popup with an attention line under its
// text ("GuildSimplePopup").
#include <functional>
#include <string>

#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "engine/rx/disposable.h"
#include "engine/ui/text.h"

namespace Ludra {

class GuildLevelUpEffectPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "GuildLevelUpEffectPopup";
  static void RegisterTemplate();
  float closeTime = 1.0f;

 protected:
  engine::Steps OnOpenPopupComplete() override;
  void OnDestroy() override;

 private:
  engine::rx::Disposable closeTimer_;
};

class GuildSimplePopup : public Popups::LudraSimplePopup {
 public:
  static constexpr const char* PrefabPath = "GuildSimplePopup";
  static void RegisterTemplate();
  engine::Ref<engine::Text> attentionText;
  void RemapReferences(const engine::CloneMap& map) override;
  void SetAttenition(const std::string& text);
  // Opens one with the title, text and attention; OK closes it; `closed` runs once it has closed
  // (at once when it cannot open).
  static GuildSimplePopup* Show(const std::string& title, const std::string& text, const std::string& attention,
                                std::function<void()> closed);
};

}  // namespace Ludra
