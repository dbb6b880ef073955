#pragma once

#include <map>
#include <utility>
#include <vector>

#include "core/log/Log.h"
#include "core/utils/Format.h"

namespace twinspot {

// A map that a serializer able to store only lists can save: before saving, the pairs are copied into
// the key and value lists; after loading, the map is rebuilt from them.
template <class Key, class Value, class Map = std::map<Key, Value>>
class SerializableDictionary {
public:
    Map& Dictionary() { return _dictionary; }
    const Map& Dictionary() const { return _dictionary; }

    // The stored form, read and written by the serializer.
    std::vector<Key>& Keys() { return _keys; }
    const std::vector<Key>& Keys() const { return _keys; }
    std::vector<Value>& Values() { return _values; }
    const std::vector<Value>& Values() const { return _values; }

    // Refills the lists from the map in its enumeration order, pair by pair.
    void OnBeforeSerialize() {
        _keys.clear();
        _values.clear();
        for (const auto& [key, value] : _dictionary) {
            _keys.push_back(key);
            _values.push_back(value);
        }
    }

    // Rebuilds the map from the lists in list order. Lists of different lengths, or a key given twice,
    // are logged as errors and leave the map empty.
    void OnAfterDeserialize() {
        _dictionary.clear();
        if (_keys.size() != _values.size()) {
            Log::Error(COMPONENT, Format::Indexed("there are {0} _keys and {1} _values after deserialization. "
                                                  "Make sure that both key and value types are serializable.",
                                                  _keys.size(), _values.size()));
            return;
        }
        for (std::size_t i = 0; i < _keys.size(); ++i) {
            if (!_dictionary.emplace(_keys[i], _values[i]).second) {
                _dictionary.clear();
                Log::Error(COMPONENT, Format::Indexed("the key at position {0} is a duplicate after "
                                                      "deserialization; the dictionary is left empty.",
                                                      i));
                return;
            }
        }
    }

private:
    static constexpr const char* COMPONENT = "SerializableDictionary";

    std::vector<Key> _keys;
    std::vector<Value> _values;
    Map _dictionary;
};

} // namespace twinspot
