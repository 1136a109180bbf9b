#pragma once
// Backgrounds: one full-area view per (background id, situation id) of a row's Arg1 and Arg2,
// made from the template view on first use. A fade-in of a background removes every other
// background when it has completed, so the new one covers the old until it is fully opaque; a
// fade-out keeps the view registered.
#include <cstdint>
#include <string>

#include "client/story/framework/zel_adventure_views.h"
#include "engine/component.h"
#include "engine/steps.h"

namespace Zel::Adventure {

class LudraAdventureBackgroundView : public Zel_AdventureBackgroundViewBase {
 public:
  // Loads the image of the row's background (Arg1) and situation (Arg2); ends when the load
  // reports, whatever it says.
  engine::Steps Load(const Zel_AdventureUniversalData& data) override;
  engine::Steps Load(int32_t backgroundId, int32_t situationId);
  // Activates the view and tweens the alpha from 0 to 1 (whatever it was) over `time`.
  engine::Steps ShowEnumerator(float time);
  // Tweens the alpha from 1 to 0 over `time`, then deactivates the view.
  engine::Steps HideEnumerator(float time);
  float Alpha() const { return imageCustom ? imageCustom->color().a : 0.0f; }
};

class LudraAdventureBackgroundManager : public Zel_AdventureBackgroundManagerBase {
 public:
  // The row's view name: the background key of Arg1 and Arg2 (a script error when either is not
  // a decimal integer).
  static std::string GetViewName(const Zel_AdventureUniversalData& data);
  // The row's view, made (hidden) when missing.
  Zel_AdventureBackgroundViewBase* GetView(const Zel_AdventureUniversalData& data) override;
  LudraAdventureBackgroundView* GetLudraView(const Zel_AdventureUniversalData& data);
  LudraAdventureBackgroundView* FindView(const std::string& name) const;
  engine::Steps Load(const Zel_AdventureUniversalData& data) override;
  // Shows the row's background at once.
  engine::Steps SetBackGround(const Zel_AdventureUniversalData& data) override;
  // Fades the row's background in (then removes every other one) or out, in the row's Time.
  engine::Steps SetVisibleEnumerator(const Zel_AdventureUniversalData& data, bool isShow);
  // Removes the row's background when it is registered.
  void Remove(const Zel_AdventureUniversalData& data);

 private:
  engine::Steps FadeIn(std::string name, engine::Steps show);
  engine::Steps FadeOut(std::string name, engine::Steps hide);
  void RemoveNamed(const std::string& name);
};

}  // namespace Zel::Adventure
