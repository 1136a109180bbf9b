/*
 * Passes a camera depth from presenter to view to camera, and stops quietly where a link is unset.
 */
#include "client/screens/ui_presenter.h"

namespace Ludra {

void UIView::SetUICameraDepth(float depth) {
  if (engine::Camera* camera = UICamera()) camera->depth = depth;
}

void UIPresenter::SetUICameraDepth(float depth) {
  if (_view) _view->SetUICameraDepth(depth);
}

}  // namespace Ludra
