#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "core/events/Delegate.h"
#include "core/types/TypeName.h"

namespace twinspot {

// Raised by IFuture::Cast and IFuture::StaticCast when the future is not of the requested type.
class InvalidCastError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A one-shot asynchronous operation: started once by Run, it ends either done (Complete) or cancelled
// (Cancel) and tells its listeners. Futures are reference counted: hold them in std::shared_ptr.
//
// Listeners take the future that fires them. Listener identity is the delegate's: one bound with
// Listener::Bind(owner, &Owner::Method) equals any other bound the same way, so an owner can remove its
// listener by building an equal one again. Adding an equal listener twice registers it twice.
class IFuture : public std::enable_shared_from_this<IFuture> {
public:
    using Listener = Delegate<void(IFuture&)>;

    IFuture() = default;
    IFuture(const IFuture&) = delete;
    IFuture& operator=(const IFuture&) = delete;
    virtual ~IFuture() = default;

    virtual bool IsCancelled() const = 0;
    virtual bool IsDone() const = 0;
    virtual bool WasRun() const = 0;

    // Called once the future was started; at once when it already was.
    virtual IFuture& AddListenerOnRun(Listener listener) = 0;
    // Called when the future completes or is cancelled; at once when it already ended.
    virtual IFuture& AddListener(Listener listener) = 0;
    // Called after the AddListener listeners; at once when the future already ended.
    virtual IFuture& AddListenerOnFinalize(Listener listener) = 0;
    // Each removes the most recent registration equal to the listener, if any.
    virtual void RemoveListenerOnRun(const Listener& listener) = 0;
    virtual void RemoveListener(const Listener& listener) = 0;
    virtual void RemoveListenerOnFinalize(const Listener& listener) = 0;

    virtual void Cancel() = 0;
    // Starts the future unless it ran or ended already; returns the future either way.
    virtual IFuture& Run() = 0;
    // A done or cancelled future becomes new again (true); any other is left alone (false). The promise
    // flag and the listener lists stay, except the run listeners of a use that ended without running:
    // they were never to be called, and the next user of a pooled future would otherwise call them.
    virtual bool Reuse() = 0;

    // This future as a T; raises InvalidCastError when it is not one.
    template <class T>
    T& Cast() {
        return StaticCast<T>(*this);
    }

    template <class T>
    static T& StaticCast(IFuture& future) {
        if (auto* cast = dynamic_cast<T*>(&future)) {
            return *cast;
        }
        throw InvalidCastError(CastMessage(typeid(future), TypeName<T>()));
    }

    // An empty pointer casts to an empty pointer; a future that is not a T raises InvalidCastError.
    template <class T>
    static std::shared_ptr<T> StaticCast(const std::shared_ptr<IFuture>& future) {
        if (!future) {
            return nullptr;
        }
        if (auto cast = std::dynamic_pointer_cast<T>(future)) {
            return cast;
        }
        const IFuture& actual = *future;
        throw InvalidCastError(CastMessage(typeid(actual), TypeName<T>()));
    }

private:
    static std::string CastMessage(const std::type_info& from, const std::string& to) {
        return "IFuture: a " + DemangledName(from) + " is not a " + to;
    }
};

using FuturePtr = std::shared_ptr<IFuture>;

} // namespace twinspot
