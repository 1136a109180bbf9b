#pragma once
// The co-op rejoin of the resume check: the question, then the saved room reconnected and the
// move its first deciding message asks for (kept apart: the transport's declarations and the
// screen system's do not meet in one file).
namespace Ludra {

void InstallBattleRejoin();

}  // namespace Ludra
