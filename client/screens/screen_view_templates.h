#pragma once
// The built-in trees of the screen system's own views (the fade curtain, the counted loading icon
// with its bar, the spinning indicator) and their dump describers. Start-up registers them; the
// owners register them too when a template is missing, so a bare engine run still has them.

namespace Ludra {

void RegisterScreenViewTemplates();

}  // namespace Ludra
