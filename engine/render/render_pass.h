#pragma once
// The render pass: a frame phase after PreRender (engine/engine.h). Every enabled camera on an
// active object, by depth and then creation order:
//   1. OnPreCull of the callback behaviours on the camera's object;
//   2. culling: every active and enabled renderer whose layer is in the camera's culling mask
//      and whose bounds touch the camera's frustum is drawn; for each drawn renderer, every
//      enabled callback behaviour on the renderer's object gets OnWillRenderObject with
//      Camera::current() set to the camera;
//   3. OnPreRender, then OnPostRender of the callback behaviours on the camera's object;
//   4. image effects: the enabled image-effect behaviours on the camera's object, in component
//      order, each get (source, destination): the first source is a temporary target of the
//      camera's pixel size (its target texture's, when set), each destination is the next
//      effect's source, and the last one is the camera's target texture or the screen (null).
// Each camera keeps what it drew (Camera::drawnRenderers); Renderer::isVisible tells whether any
// camera drew a renderer in the latest pass. The pass installs itself the first time a 3D
// renderer, a callback or image-effect behaviour or a render texture is made in a run.
#include <memory>
#include <string>

#include "engine/render/render_texture.h"

namespace engine {

class Camera;

// Render call-backs a behaviour may take (derive alongside MonoBehaviour).
class IRenderCallbacks {
 public:
  IRenderCallbacks();
  IRenderCallbacks(const IRenderCallbacks&);
  IRenderCallbacks& operator=(const IRenderCallbacks&) { return *this; }
  virtual ~IRenderCallbacks();
  virtual void OnPreCull() {}
  virtual void OnPreRender() {}
  virtual void OnPostRender() {}
  // A renderer on this behaviour's object is about to be drawn by Camera::current().
  virtual void OnWillRenderObject() {}
};

// An image effect on a camera's object (derive alongside MonoBehaviour).
class IImageEffect {
 public:
  IImageEffect();
  IImageEffect(const IImageEffect&);
  IImageEffect& operator=(const IImageEffect&) { return *this; }
  virtual ~IImageEffect();
  virtual void OnRenderImage(const RenderTexturePtr& source, const RenderTexturePtr& destination) = 0;
};

namespace render {
// Installs the render pass and the dump lines of the render share for this engine run.
void EnsureInstalled();
// Runs the pass now (what the Render phase does every frame).
void RunRenderPass();
// The frame count of the latest pass (-1 before the first).
int64_t lastPassFrame();
}  // namespace render

}  // namespace engine
