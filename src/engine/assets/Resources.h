#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/Addressables.h"

namespace twinspot {

// The built-in resources: assets named by a path inside the content folder without the file extension
// ("Localisation/English" finds "Localisation/English.json"). The extensions tried depend on the type
// asked for; a path that already names a file is used as it is. Loads share the store's handles and
// references, so a handle is given back with Release here or on the store. Main thread only.
class Resources {
public:
    explicit Resources(Addressables& store);

    // The file extensions (with the dot) tried for T, in order.
    template <class T>
    void RegisterExtensions(std::vector<std::string> extensions) {
        _extensions[std::type_index(typeid(T))] = std::move(extensions);
    }

    template <class T>
    AssetHandle Load(std::string_view path) {
        return _store.LoadAsset<T>(AddressOf(path, std::type_index(typeid(T))));
    }
    template <class T>
    AssetHandle LoadAsync(std::string_view path) {
        return _store.LoadAssetAsync<T>(AddressOf(path, std::type_index(typeid(T))));
    }
    void Release(const AssetHandle& handle) { _store.Release(handle); }

    // The store address the path stands for (the first existing file with a known extension).
    std::string AddressOf(std::string_view path, std::type_index type) const;

private:
    Addressables& _store;
    std::map<std::type_index, std::vector<std::string>> _extensions;
};

} // namespace twinspot
