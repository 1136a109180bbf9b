#pragma once
// An item icon with a badge (the belongings list marks new or usable items with it). The badge's
// text is its localised label; it starts hidden.
#include <string>

#include "client/screens/footer_presenter.h"
#include "client/screens/common/icons/icons.h"

namespace Ludra {

class NotiItemIcon : public ItemIcon {
 public:
  static constexpr const char* PrefabPath = "NotiItemIcon";
  // The badge's label (localised).
  static constexpr const char* NotiLabelKey = "NotiItemIcon_NotiLabel";
  NotiItemIcon() = default;
  NotiItemIcon(const NotiItemIcon& o) : ItemIcon(o), _notiIconView(o._notiIconView) {}
  engine::Ref<NotiView> _notiIconView;
  void RemapReferences(const engine::CloneMap& map) override;
  // The item icon's own set-up, then the badge gets its label and is hidden.
  void Initialize() override;
  void SetNotiIconActive(bool active);
  bool IsNotiIconActive() const { return _notiIconView && _notiIconView->IsNotiActive(); }
  std::string DumpState() const;
};

// The built-in tree of the icon ("NotiItemIcon": the item icon's parts and a badge) and its dump
// describer.
void RegisterNotiItemIconTemplate();

}  // namespace Ludra
