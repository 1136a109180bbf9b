#pragma once
// Time rules shared by the master tables: every "now" is the server time (UTC+9 wall clock).
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"

namespace Ludra::master_time {

// A Unix-second text as a number; none (and an error naming `what`) when it is not a decimal
// integer.
std::optional<int32_t> ParseUnixText(const std::string& text, const char* what);
// Whether the server time has reached a start text (a date-time or Unix seconds). A text that is
// neither never counts as reached (logged) instead of raising out of a lookup.
bool StartReached(const std::string& text);

}  // namespace Ludra::master_time

namespace Ludra {

// The rows of a list for which a test holds, tested while the sequence is read: every new
// iteration sees the state (the server time) of that moment.
template <class R>
class FilteredRows {
 public:
  FilteredRows(RecordList<R> rows, std::function<bool(const R&)> test) : rows_(std::move(rows)), test_(std::move(test)) {}

  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::shared_ptr<const R>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;
    iterator() = default;
    iterator(const FilteredRows* owner, size_t i) : owner_(owner), i_(i) { Skip(); }
    value_type operator*() const { return value_type(owner_->rows_, &(*owner_->rows_)[i_]); }
    iterator& operator++() {
      ++i_;
      Skip();
      return *this;
    }
    iterator operator++(int) {
      iterator t = *this;
      ++*this;
      return t;
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }

   private:
    void Skip() {
      while (owner_ && i_ < owner_->rows_->size() && !owner_->test_((*owner_->rows_)[i_])) ++i_;
    }
    const FilteredRows* owner_ = nullptr;
    size_t i_ = 0;
  };

  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, rows_->size()); }
  // The rows that pass now, as a new list.
  std::vector<std::shared_ptr<const R>> ToList() const { return {begin(), end()}; }

 private:
  RecordList<R> rows_;
  std::function<bool(const R&)> test_;
};

}  // namespace Ludra
