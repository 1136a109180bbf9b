#pragma once
// The guild area's hooks: the chat client behind the footer's badge, the UI root's quit close,
// the title reset and the profile merge, and the screens the chat client opens.

namespace Ludra {

void InstallGuild();

}  // namespace Ludra
