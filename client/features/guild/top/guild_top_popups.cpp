/*
 * Builds and drives two guild popups from templates registered under their prefab paths. The
 * effect popup shows a fixed text and closes itself by a timer that starts once its opening steps
 * have ended. The simple popup adds an attention text to the common title, text and OK layout. Its
 * Show fills a new copy, hooks the caller's callback to the closed event and opens it.
 * RegisterTemplate has to run before Show, which otherwise finds no template.
 */
#include "client/features/guild/top/guild_top_popups.h"

#include <memory>
#include <utility>

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/screens/common/popup/simple_popup_builder.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/rx/rx.h"

namespace Ludra {

engine::Steps GuildLevelUpEffectPopup::OnOpenPopupComplete() {
  engine::Steps base = LudraPopupBase::OnOpenPopupComplete();
  co_yield base;
  // The timer can fire after the popup is gone, so the callback holds a checked reference and not
  // a bare `this`.
  engine::Ref<GuildLevelUpEffectPopup> self(this);
  closeTimer_ = engine::rx::Timer(closeTime).Subscribe([self](const int64_t&) {
    if (self) self->Close();
  });
}

void GuildLevelUpEffectPopup::OnDestroy() {
  // Stopping the timer before the base teardown keeps a popup closed early from being asked to
  // close again.
  closeTimer_.Dispose();
  LudraPopupBase::OnDestroy();
}

void GuildLevelUpEffectPopup::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    using namespace PopupLayout;
    GuildLevelUpEffectPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<GuildLevelUpEffectPopup>(PrefabPath, 500, false, p, inner);
    MakeText("LevelUp", inner, {}, {500, 120})->SetText("LEVEL UP");
    return root;
  });
}

void GuildSimplePopup::RemapReferences(const engine::CloneMap& map) {
  Popups::LudraSimplePopup::RemapReferences(map);
  map.Remap(attentionText);
}

void GuildSimplePopup::SetAttenition(const std::string& text) {
  if (engine::Text* t = attentionText.get()) t->SetText(text);
}

GuildSimplePopup* GuildSimplePopup::Show(const std::string& title, const std::string& text, const std::string& attention,
                                         std::function<void()> closed) {
  // The configure step, the closed event and the failure branch below share one callback, so
  // whichever runs first takes it.
  auto once = std::make_shared<std::function<void()>>(std::move(closed));
  GuildSimplePopup* popup = engine::Templates::Has(PrefabPath) ? LudraPopupManager::CreateOncePopup<GuildSimplePopup>(
                                                                     PrefabPath,
                                                                     [title, text, attention, once](GuildSimplePopup* p) {
                                                                       p->SetTitleText(title);
                                                                       p->SetText(text);
                                                                       p->SetAttenition(attention);
                                                                       p->SetOkButton(nullptr);
                                                                       p->closedEvent.Add([once] {
                                                                         // The function is moved out and the shared slot set
                                                                         // to null before the call. A second closed event, or
                                                                         // one raised from inside the callback, then finds an
                                                                         // empty function and cannot run it twice. The
                                                                         // explicit null is needed because a moved-from
                                                                         // std::function has no guaranteed state.
                                                                         auto f = std::move(*once);
                                                                         *once = nullptr;
                                                                         Zel::Common::SafeCall(f);
                                                                       });
                                                                     })
                                                               : nullptr;
  // Without a popup the caller's flow still goes on: `closed` runs before Show returns, and the
  // result is null, so callers must check it.
  if (!popup) {
    Zel::Common::DebugLog::LogWarning(std::string("guild: no popup ") + PrefabPath);
    auto f = std::move(*once);
    Zel::Common::SafeCall(f);
    return nullptr;
  }
  popup->Open();
  return popup;
}

void GuildSimplePopup::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    Popups::SimplePopupLayout layout;
    layout.height = 560;
    layout.textHeight = 100;
    layout.buttonY = -150;
    engine::GameObject* root = Popups::BuildSimplePopupTemplate<GuildSimplePopup>(PrefabPath, layout);
    auto* popup = root->GetComponent<GuildSimplePopup>();
    // The attention text goes under the same parent as the main text, so both positions are
    // measured from one origin.
    engine::Transform* parent = popup->_text->transform()->parent();
    popup->attentionText = PopupLayout::MakeText("AttentionText", parent, {0, -60}, {500, 60});
    return root;
  });
}

}  // namespace Ludra
