#pragma once

#include <utility>

namespace twinspot::DictionaryExtensions {

// Appends `value` to the list stored under `key` in a map from key to list, creating the list first
// when the key is absent.
template <class Map, class Key, class Value>
void Add(Map& dictionary, Key&& key, Value&& value) {
    dictionary.try_emplace(std::forward<Key>(key)).first->second.push_back(std::forward<Value>(value));
}

} // namespace twinspot::DictionaryExtensions
