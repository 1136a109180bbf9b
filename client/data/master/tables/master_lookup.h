#pragma once
// Whole-table reads and in-memory searches shared by the master repositories. Every list is the
// master database's cached list; a row handed out keeps that list alive.
#include <functional>
#include <memory>
#include <vector>

#include "client/data/master/db/master_data_database.h"

namespace Ludra::master_lookup {

// Every row of R's table, in stored order (read from the file once per database object).
template <class R>
RecordList<R> All() {
  return MasterDataDatabase::Instance()->FetchTable<R>();
}

// The first row, in stored order, for which `match` holds; null when none.
template <class R, class Match>
std::shared_ptr<const R> First(const RecordList<R>& all, Match&& match) {
  for (const R& r : *all)
    if (match(r)) return std::shared_ptr<const R>(all, &r);
  return nullptr;
}
template <class R, class Match>
std::shared_ptr<const R> First(Match&& match) {
  return First<R>(All<R>(), std::forward<Match>(match));
}

// A new list of the rows for which `match` holds, in stored order.
template <class R, class Match>
std::vector<std::shared_ptr<const R>> Where(Match&& match) {
  RecordList<R> all = All<R>();
  std::vector<std::shared_ptr<const R>> out;
  for (const R& r : *all)
    if (match(r)) out.emplace_back(all, &r);
  return out;
}

// One read with search pairs (Part of the database's cache like every other condition).
template <class R>
std::shared_ptr<const R> One(const char* column, WhereValue value) {
  return MasterDataDatabase::Instance()->FetchOne<R>(std::vector<SearchMasterData>{{column, std::move(value)}});
}
template <class R>
RecordList<R> AllWith(const char* column, WhereValue value) {
  return MasterDataDatabase::Instance()->FetchAll<R>(std::vector<SearchMasterData>{{column, std::move(value)}});
}

}  // namespace Ludra::master_lookup
