#pragma once
// Ready-made popups: the simple tweened popup, whose contents scale, move and fade in when it
// opens and out when it closes, and the popup resource loader, which loads one more asset tied
// to its own object.
#include <functional>
#include <memory>
#include <string>

#include "client/ui/framework/popup/zel_popup_base.h"
#include "engine/tween/tween.h"

namespace Zel::UI::Popup {

class Zel_SimplePopupBase : public Zel_PopupBase {
 public:
  struct TransformData {
    float duration = 0;
    float scaleTo = 1;
    float alphaTo = 1;
    float positionX = 0, positionY = 0;
    engine::tween::Ease easing = engine::tween::Ease::Linear;

    TransformData() = default;
    TransformData(float d, float s, float a, float x, float y, engine::tween::Ease e)
        : duration(d), scaleTo(s), alphaTo(a), positionX(x), positionY(y), easing(e) {}
    float ScaleTo() const { return scaleTo; }
    void SetScaleTo(float v) { scaleTo = v; }
    static float ClampScale(float s) { return s < 0.01f ? 0.01f : s; }
    static TransformData Default() { return {0, 1, 1, 0, 0, engine::tween::Ease::Linear}; }
    static TransformData Set(float d, float s, float a, float x, float y) {
      return {d, ClampScale(s), a, x, y, engine::tween::Ease::Linear};
    }
    static bool IsPossibleMove(const TransformData& current, const TransformData& target) {
      if (target.duration <= 0) return false;
      return current.scaleTo != target.scaleTo || current.alphaTo != target.alphaTo || current.positionX != target.positionX ||
             current.positionY != target.positionY;
    }
  };

  Zel_SimplePopupBase() = default;
  Zel_SimplePopupBase(const Zel_SimplePopupBase& o) : Zel_PopupBase(o) {}

  virtual void OnPushCloseButton() { Close(); }
  Zel_SimplePopupBase* OptionSetTransformData(const TransformData& hideTransform, const TransformData& showTransform) {
    hideTransformData = hideTransform;
    showTransformData = showTransform;
    return this;
  }

  TransformData hideTransformData{0.25f, 0.5f, 0, 0, 0, engine::tween::Ease::InQuint};
  TransformData showTransformData{0.25f, 1, 1, 0, 0, engine::tween::Ease::OutQuint};

 protected:
  void OnFinalize() override;
  engine::Steps OnInitializeOnce() override { return Zel_PopupBase::OnInitializeOnce(); }
  void OnOpenBefore() override;
  engine::Steps OnOpenPopupStart() override;
  engine::Steps OnOpenPopupComplete() override;
  void OnCloseBefore() override;
  engine::Steps OnClosePopupStart() override;
  engine::Steps OnClosePopupComplete() override;
  void OnChangedPopupActive(bool isActive) override;

 private:
  void SetTransformParams(const TransformData& d);
  void StartTween(const TransformData& from, const TransformData& to, std::function<void()> completeTween);
  void StopTween();
  engine::tween::Tween currentScaleToTween, currentPositionToTween, currentValueToTween;
};

class Zel_SimplePopup : public Zel_SimplePopupBase {
 public:
  using Zel_SimplePopupBase::Zel_SimplePopupBase;
};

class Zel_PopupResourceLoaderBase : public engine::MonoBehaviour {
 public:
  Zel_PopupResourceLoaderBase() = default;
  Zel_PopupResourceLoaderBase(const Zel_PopupResourceLoaderBase& o)
      : engine::MonoBehaviour(o), popupObject(std::make_shared<ResourceControl::Zel_PopupObject>(*o.popupObject)) {}
  const std::shared_ptr<ResourceControl::Zel_PopupObject>& PopupObject() const { return popupObject; }

  template <class T>
  void LoadAsset(std::function<void(T*)> endAction) {
    LoadAsset<T>(popupObject, gameObject(), std::move(endAction));
  }
  template <class T>
  void LoadAsset(const std::string& assetKey, const std::string& assetName, const std::string& subAssetName,
                 std::function<void(T*)> endAction) {
    popupObject->SetAssetName(assetName);
    popupObject->SetSubAssetName(subAssetName);
    popupObject->SetAssetKey(assetKey);
    LoadAsset<T>(std::move(endAction));
  }
  template <class T>
  static void LoadAsset(std::shared_ptr<ResourceControl::Zel_PopupObject> targetResObj, engine::GameObject* dependant,
                        std::function<void(T*)> loadEndAction) {
    ResourceControl::Zel_ResourceManager::Instance()->LoadAsset<T>(std::move(targetResObj), dependant, std::move(loadEndAction),
                                                                   0, 0);
  }

 private:
  std::shared_ptr<ResourceControl::Zel_PopupObject> popupObject = std::make_shared<ResourceControl::Zel_PopupObject>();
};

class Zel_PopupResourceLoader : public Zel_PopupResourceLoaderBase {
 public:
  using Zel_PopupResourceLoaderBase::Zel_PopupResourceLoaderBase;
};

}  // namespace Zel::UI::Popup
