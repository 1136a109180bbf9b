#pragma once
// A map that iterates in insertion order (a replaced value keeps its place; a removed key
// leaves the order of the rest unchanged). Look-ups are hashed.
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zel::Common {

template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  bool contains(const K& k) const { return index_.count(k) != 0; }
  iterator find(const K& k) {
    auto it = index_.find(k);
    return it == index_.end() ? items_.end() : items_.begin() + it->second;
  }
  const_iterator find(const K& k) const {
    auto it = index_.find(k);
    return it == index_.end() ? items_.end() : items_.begin() + it->second;
  }
  V& at(const K& k) {
    auto it = find(k);
    if (it == end()) throw std::out_of_range("OrderedMap: no such key");
    return it->second;
  }
  const V& at(const K& k) const {
    auto it = find(k);
    if (it == end()) throw std::out_of_range("OrderedMap: no such key");
    return it->second;
  }
  V& operator[](const K& k) {
    auto it = find(k);
    if (it != end()) return it->second;
    index_.emplace(k, items_.size());
    items_.emplace_back(k, V{});
    return items_.back().second;
  }
  // False when the key was there already (its value is left alone).
  bool emplace(const K& k, V v) {
    if (contains(k)) return false;
    index_.emplace(k, items_.size());
    items_.emplace_back(k, std::move(v));
    return true;
  }
  void insert_or_assign(const K& k, V v) { (*this)[k] = std::move(v); }
  bool erase(const K& k) {
    auto it = index_.find(k);
    if (it == index_.end()) return false;
    size_t i = it->second;
    index_.erase(it);
    items_.erase(items_.begin() + i);
    for (auto& [key, idx] : index_)
      if (idx > i) --idx;
    return true;
  }
  void clear() {
    items_.clear();
    index_.clear();
  }

 private:
  std::vector<value_type> items_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace Zel::Common
