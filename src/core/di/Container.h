#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/types/TypeName.h"

namespace twinspot {

class Container;

// An object that takes its collaborators from the container after it was made.
template <class T>
concept Injectable = requires(T& object, Container& container) { object.Inject(container); };

// Raised when a type is resolved that nothing binds, or that depends on itself while being made.
class ResolveError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The dependency-injection container. A scene's container has the application's container as parent:
// what it does not bind is looked up there.
// - BindSingle<T, Interfaces...>(): one shared instance, made on first resolve, reachable as T and as
//   every listed interface. BindInterfacesTo<T, Interfaces...>() is the same without binding T itself.
// - BindInstance<T, Interfaces...>(object): an instance made elsewhere (scene objects register this way).
// - BindTransient<T>(factory): a new object on every resolve.
// A made object is handed to Inject (which calls its Inject(Container&) when it declares one).
// Singles this container made are disposed (when they are disposable) and released in reverse order of
// creation by Dispose() or the destructor; the destructor then lets go of the bindings (and the instances
// they hold) newest first, so that an object never outlives one it was bound after.
class Container {
public:
    template <class T>
    using Factory = std::function<std::shared_ptr<T>(Container&)>;

    explicit Container(Container* parent = nullptr) : _parent(parent) {}
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    template <class T, class... Interfaces>
    void BindSingle() {
        BindSingle<T, Interfaces...>(Factory<T>(&MakeDefault<T>));
    }
    template <class T, class... Interfaces>
    void BindSingle(Factory<T> factory) {
        auto single = MakeSingle<T>(std::move(factory));
        AddSingleBinding<T, T>(single);
        (AddSingleBinding<Interfaces, T>(single), ...);
    }

    template <class T, class... Interfaces>
    void BindInterfacesTo() {
        BindInterfacesTo<T, Interfaces...>(Factory<T>(&MakeDefault<T>));
    }
    template <class T, class... Interfaces>
    void BindInterfacesTo(Factory<T> factory) {
        static_assert(sizeof...(Interfaces) > 0, "name the interfaces to bind");
        auto single = MakeSingle<T>(std::move(factory));
        (AddSingleBinding<Interfaces, T>(single), ...);
    }

    template <class T, class... Interfaces>
    void BindInstance(std::shared_ptr<T> instance) {
        auto single = std::make_shared<Single>();
        single->instance = instance;
        single->made = true;
        AddSingleBinding<T, T>(single);
        (AddSingleBinding<Interfaces, T>(single), ...);
    }

    template <class T>
    void BindTransient(Factory<T> factory) {
        Bind(typeid(T), TypeName<T>(), [factory = std::move(factory)](Container& c) -> std::shared_ptr<void> {
            auto object = factory(c);
            c.Inject(*object);
            return object;
        });
    }

    template <class T>
    bool HasBinding() const {
        return Find(typeid(T)) != nullptr;
    }

    // The bound object; raises ResolveError naming the type when nothing binds it.
    template <class T>
    std::shared_ptr<T> Resolve() {
        auto object = TryResolve<T>();
        if (!object) {
            throw ResolveError("Container: nothing is bound for type " + TypeName<T>());
        }
        return object;
    }

    // The bound object, or nullptr when nothing binds the type.
    template <class T>
    std::shared_ptr<T> TryResolve() {
        const Binding* binding = Find(typeid(T));
        return binding ? std::static_pointer_cast<T>(binding->provide(*binding->owner)) : nullptr;
    }

    template <class T>
    void Inject(T& object) {
        if constexpr (Injectable<T>) {
            object.Inject(*this);
        }
    }

    // Disposes and releases the singles this container made, newest first. Bindings stay; a later
    // resolve makes a new instance.
    void Dispose();

    Container* Parent() const { return _parent; }

private:
    struct Single {
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>(Container&)> make;
        std::function<void()> dispose;
        bool made = false;
        bool making = false;
    };

    struct Binding {
        Container* owner;
        std::function<std::shared_ptr<void>(Container&)> provide;
    };

    template <class T>
    static std::shared_ptr<T> MakeDefault(Container& c) {
        if constexpr (std::is_constructible_v<T, Container&>) {
            return std::make_shared<T>(c);
        } else if constexpr (std::is_default_constructible_v<T>) {
            return std::make_shared<T>();
        } else {
            static_assert(std::is_default_constructible_v<T>,
                          "give BindSingle a factory: the type has no constructor the container can call");
            return nullptr;
        }
    }

    template <class T>
    std::shared_ptr<Single> MakeSingle(Factory<T> factory) {
        auto single = std::make_shared<Single>();
        single->make = [factory = std::move(factory)](Container& c) -> std::shared_ptr<void> {
            if (!factory) {
                throw ResolveError("no factory is bound for " + TypeName<T>());
            }
            std::shared_ptr<T> object = factory(c);
            c.Inject(*object);
            return object;
        };
        single->dispose = [weak = std::weak_ptr<Single>(single)] {
            if (auto s = weak.lock()) {
                DisposeIfDisposable(std::static_pointer_cast<T>(s->instance).get());
            }
        };
        return single;
    }

    template <class T>
    static void DisposeIfDisposable(T* object);

    template <class Interface, class T>
    void AddSingleBinding(const std::shared_ptr<Single>& single) {
        Bind(typeid(Interface), TypeName<Interface>(), [single](Container& owner) -> std::shared_ptr<void> {
            auto object = std::static_pointer_cast<T>(owner.ProvideSingle(single, TypeName<T>()));
            return std::static_pointer_cast<Interface>(object);
        });
    }

    void Bind(const std::type_info& type, const std::string& name,
              std::function<std::shared_ptr<void>(Container&)> provide);
    const Binding* Find(const std::type_info& type) const;
    std::shared_ptr<void> ProvideSingle(const std::shared_ptr<Single>& single, const std::string& name);

    Container* _parent;
    std::unordered_map<std::type_index, Binding> _bindings;
    std::vector<std::type_index> _bindingOrder; // first binding of each type, oldest first
    std::vector<std::shared_ptr<Single>> _madeSingles; // in order of creation
};

} // namespace twinspot

#include "core/lifetime/IDisposableObject.h"

template <class T>
void twinspot::Container::DisposeIfDisposable(T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
        if (auto* disposable = dynamic_cast<IDisposableObject*>(object)) {
            disposable->Dispose();
        }
    }
}
