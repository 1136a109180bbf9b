#pragma once
// Helpers for maps, lists and sequences: look-ups with defaults, building maps from sequences,
// random picks and swaps. They work on any map with find/end/operator[] (OrderedMap where the
// order of entries matters, std::unordered_map otherwise).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "client/core/util/ordered_map.h"

namespace Zel::Common {

template <class TKey, class TValue>
struct KeyAndValue {
  TKey Key{};
  TValue Value{};
};

struct DictionaryExtensions {
  template <class Map, class K, class V>
  static V GetValueOrDefault(const Map& map, const K& key, V defaultValue) {
    auto it = map.find(key);
    return it == map.end() ? defaultValue : it->second;
  }
  // A new default value when absent; the map is not changed.
  template <class Map, class K>
  static auto GetValueOrNew(const Map& map, const K& key) {
    using V = std::decay_t<decltype(map.find(key)->second)>;
    auto it = map.find(key);
    return it == map.end() ? V{} : it->second;
  }
  template <class Map, class K>
  static auto GetListOrDefault(const Map& map, const K& key) {
    return GetValueOrNew(map, key);
  }
  template <class Map, class K, class V>
  static void AddOrCreateList(Map& map, const K& key, V value) {
    map[key].push_back(std::move(value));
  }
  template <class Map, class K, class V>
  static void AddOrReplace(Map& map, const K& key, V value) {
    map[key] = std::move(value);
  }
  // The default key when no entry holds `value`; otherwise the key of the first entry, in
  // the map's order, whose value has the same hash as `value`.
  template <class Map, class K, class V>
  static K GetKeyOrDefault(const Map& map, const V& value, K defaultKey) {
    bool held = std::any_of(map.begin(), map.end(), [&](const auto& e) { return e.second == value; });
    if (!held) return defaultKey;
    size_t h = std::hash<V>{}(value);
    for (const auto& e : map)
      if (std::hash<V>{}(e.second) == h) return e.first;
    return defaultKey;
  }
};

struct DictionaryFactory {
  // map[keyMap(e)] = e for each element in order: a later element replaces an earlier one.
  template <class Seq, class KeyMap>
  static auto CreateDictionary(const Seq& sequence, KeyMap keyMap) {
    using E = std::decay_t<decltype(*std::begin(sequence))>;
    using K = std::decay_t<decltype(keyMap(std::declval<const E&>()))>;
    OrderedMap<K, E> map;
    for (const auto& e : sequence) map[keyMap(e)] = e;
    return map;
  }
  template <class Seq, class KeyMap, class ValueMap>
  static auto CreateDictionary(const Seq& sequence, KeyMap keyMap, ValueMap valueMap) {
    using E = std::decay_t<decltype(*std::begin(sequence))>;
    using K = std::decay_t<decltype(keyMap(std::declval<const E&>()))>;
    using V = std::decay_t<decltype(valueMap(std::declval<const E&>()))>;
    OrderedMap<K, V> map;
    for (const auto& e : sequence) map[keyMap(e)] = valueMap(e);
    return map;
  }
  template <class Seq, class KeyMap, class ValueMap>
  static auto CreateListDictionary(const Seq& sequence, KeyMap keyMap, ValueMap valueMap) {
    using E = std::decay_t<decltype(*std::begin(sequence))>;
    using K = std::decay_t<decltype(keyMap(std::declval<const E&>()))>;
    using V = std::decay_t<decltype(valueMap(std::declval<const E&>()))>;
    OrderedMap<K, std::vector<V>> map;
    for (const auto& e : sequence) map[keyMap(e)].push_back(valueMap(e));
    return map;
  }
};

// The shared random generator of these helpers; seedable for tests.
struct RandomUtility {
  static std::mt19937_64& Generator();
  static void Seed(uint64_t seed) { Generator().seed(seed); }
  // One of the enumeration's declared values, drawn uniformly (its default value when none).
  template <class E>
  static E Random(const std::vector<E>& declaredValues) {
    if (declaredValues.empty()) return E{};
    std::uniform_int_distribution<size_t> pick(0, declaredValues.size() - 1);
    return declaredValues[pick(Generator())];
  }
};

struct EnumerableRandomExtensions {
  // A new list of the elements in a uniformly random order.
  template <class Seq>
  static auto Shuffle(const Seq& sequence) {
    std::vector<std::decay_t<decltype(*std::begin(sequence))>> out(std::begin(sequence), std::end(sequence));
    std::shuffle(out.begin(), out.end(), RandomUtility::Generator());
    return out;
  }
  // Nothing for an empty sequence.
  template <class Seq>
  static auto RandomElementAt(const Seq& sequence) {
    using E = std::decay_t<decltype(*std::begin(sequence))>;
    std::vector<E> items(std::begin(sequence), std::end(sequence));
    if (items.empty()) return std::optional<E>();
    std::uniform_int_distribution<size_t> pick(0, items.size() - 1);
    return std::optional<E>(items[pick(RandomUtility::Generator())]);
  }
};

struct SwapUtility {
  template <class T>
  static void Swap(T& a, T& b) {
    std::swap(a, b);
  }
  // Raises std::out_of_range before any change when an index is outside the list.
  template <class T>
  static void SwapListItem(std::vector<T>& list, size_t indexA, size_t indexB) {
    if (indexA >= list.size() || indexB >= list.size()) throw std::out_of_range("SwapListItem: index out of range");
    std::swap(list[indexA], list[indexB]);
  }
  template <class T>
  static void SwapProperty(const T& a, const T& b, const std::function<void(const T&)>& setterA,
                           const std::function<void(const T&)>& setterB) {
    T oldA = a, oldB = b;
    setterA(oldB);
    setterB(oldA);
  }
};

}  // namespace Zel::Common
