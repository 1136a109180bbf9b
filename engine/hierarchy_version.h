#pragma once
// A count of changes to the shape of object trees: an object re-parented, moved among its
// siblings, destroyed, or a component added to or removed from an object. Positions, activity
// and enabled flags do not count. Caches that hold what sits where in a tree (the event system's
// hit-test structure) compare it to know when to read the tree again.
#include <cstdint>

namespace engine {

uint64_t HierarchyVersion();
// Called by the object model at each such change.
void NoteHierarchyChanged();

}  // namespace engine
