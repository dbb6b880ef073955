#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "assets/Storage.h"
#include "core/events/Delegate.h"
#include "engine/assets/AssetOperation.h"

namespace twinspot {

class Container;

// A shared handle of one loaded address. Listeners are called once, when the load has ended.
class IAsset {
public:
    using LoadedListener = Delegate<void(IAsset&)>;

    virtual ~IAsset() = default;

    // Takes the routine runner, the store and the container; the manager calls it for a new handle.
    virtual void Inject(Container& container) = 0;

    // The loaded object (empty until loaded, when nothing was found, or after Unload).
    virtual const std::shared_ptr<void>& Object() const = 0;
    virtual std::type_index ObjectType() const = 0;
    virtual LoadingStatus Status() const = 0;
    virtual const std::string& Path() const = 0;
    // The addressable store's handle of the finished load (empty before, and after Unload).
    virtual const AssetHandle& StoreHandle() const = 0;

    // The object as a U when it is one; otherwise empty.
    template <class U>
    std::shared_ptr<U> Get() const {
        return Object() && ObjectType() == std::type_index(typeid(U)) ? std::static_pointer_cast<U>(Object())
                                                                      : nullptr;
    }

    // Called at once when the load has already succeeded, else when it does.
    virtual void AddListener(LoadedListener onLoaded) = 0;
    // Once: back to NotStarted for good, the object given back to its store.
    virtual void Unload() = 0;
    virtual void LoadAsync(const std::string& path, Storage storage) = 0;
    virtual IAsset& Load(const std::string& path, Storage storage) = 0;
};

} // namespace twinspot
