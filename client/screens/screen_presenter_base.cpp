/*
 * Supplies empty default steps for a screen and sends the move and back wrappers to four shared
 * steps, each started as a coroutine on the presenter.
 */
#include "client/screens/screen_presenter_base.h"

#include <memory>

namespace Ludra {
namespace {
// The co_return makes this function a coroutine; without it there would be no sequence to hand to
// the caller.
engine::Steps Done() { co_return; }
}  // namespace

engine::Steps ScreenPresenterBase::OnInitialize() { return Done(); }
engine::Steps ScreenPresenterBase::OnPrepareInEnumerator() { return Done(); }
engine::Steps ScreenPresenterBase::BeforeInEnumerator() { return Done(); }
engine::Steps ScreenPresenterBase::OnInEnumerator() { return Done(); }
engine::Steps ScreenPresenterBase::BeforeOutEnumerator() { return Done(); }
engine::Steps ScreenPresenterBase::OnOutEnumerator() { return Done(); }
engine::Steps ScreenPresenterBase::OnMoveEndEnumerator() { return Done(); }
engine::Steps ScreenPresenterBase::OnBackEndEnumerator() { return Done(); }

engine::Steps ScreenPresenterBase::RunHosted(engine::Steps steps) {
  // The steps are moved into the coroutine, so the wrapper keeps just the handle and waits on it.
  engine::Coroutine running = StartCoroutine(std::move(steps));
  co_yield running;
}

// The inner step is a virtual call, so a derived override is what gets hosted. Moving in and
// coming back share it; a screen that must tell them apart has to override the wrapper itself.
engine::Steps ScreenPresenterBase::BeforeMoveInEnumerator() { return RunHosted(BeforeInEnumerator()); }
engine::Steps ScreenPresenterBase::OnMoveInEnumerator() { return RunHosted(OnInEnumerator()); }
engine::Steps ScreenPresenterBase::BeforeMoveOutEnumerator() { return RunHosted(BeforeOutEnumerator()); }
engine::Steps ScreenPresenterBase::OnMoveOutEnumerator() { return RunHosted(OnOutEnumerator()); }
engine::Steps ScreenPresenterBase::BeforeBackInEnumerator() { return RunHosted(BeforeInEnumerator()); }
engine::Steps ScreenPresenterBase::OnBackInEnumerator() { return RunHosted(OnInEnumerator()); }
engine::Steps ScreenPresenterBase::BeforeBackOutEnumerator() { return RunHosted(BeforeOutEnumerator()); }
engine::Steps ScreenPresenterBase::OnBackOutEnumerator() { return RunHosted(OnOutEnumerator()); }

}  // namespace Ludra
