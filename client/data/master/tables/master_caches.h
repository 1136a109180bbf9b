#pragma once
// The caches the master repositories keep of their own, and the order in which start-up fills
// them once a master file is in place.
namespace Ludra::master_caches {

// Drops the repositories' own lists (game configuration, unit rarity limit breaks,
// achievements); the wake-up level runs it before its clear-caches event.
void ClearRepositoryCaches();
// Reads the skill tables and the skill limit-break conditions into the database's cache.
void PreCacheSkills();
// Reads the character episodes, the main story and the key stories, in that order.
void PreCacheStories();
// Runs as the master database object goes away, before its cache is dropped.
void OnDatabaseFinalize();

}  // namespace Ludra::master_caches
