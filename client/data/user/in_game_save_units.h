#pragma once
// A unit's entry of the battle snapshot as the in-game save holds it: a JSON object kept as it
// was read or written. Its records belong to the battle, which builds on this library; the
// battle's save library gives them their typed form and checks their content.
#include <boost/json/value.hpp>

namespace Ludra {

using InGameSavedUnitEntry = boost::json::value;

}  // namespace Ludra
