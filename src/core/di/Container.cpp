/*
 * Keeps the table from types to providers and the life cycle of single instances. A lookup climbs
 * from a container to its parents, and the provider then runs with the container that owns the
 * binding, so a parent's single is made and released by the parent. Disposal walks the list of
 * made singles from its back.
 */
#include "core/di/Container.h"

#include "core/log/Log.h"

namespace twinspot {

Container::~Container() {
    Dispose();
    for (auto type = _bindingOrder.rbegin(); type != _bindingOrder.rend(); ++type) {
        _bindings.erase(*type);
    }
}

void Container::Bind(const std::type_info& type, const std::string& name,
                     std::function<std::shared_ptr<void>(Container&)> provide) {
    // Passes a copy, since the rebinding branch still needs the provider.
    auto [it, inserted] = _bindings.try_emplace(std::type_index(type), Binding{this, provide});
    if (inserted) {
        _bindingOrder.emplace_back(type);
    } else {
        // Rebinding replaces: the newest binding wins, as installers layered over each other expect.
        Log::Warning("Container", "rebinding type " + name);
        // The type keeps its first place in the binding order.
        it->second = Binding{this, std::move(provide)};
    }
}

const Container::Binding* Container::Find(const std::type_info& type) const {
    for (const Container* c = this; c != nullptr; c = c->_parent) {
        if (auto it = c->_bindings.find(std::type_index(type)); it != c->_bindings.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

std::shared_ptr<void> Container::ProvideSingle(const std::shared_ptr<Single>& single, const std::string& name) {
    if (single->made) {
        return single->instance;
    }
    if (single->making) {
        throw ResolveError("Container: type " + name + " depends on itself while it is being made");
    }
    single->making = true;
    try {
        single->instance = single->make(*this);
    } catch (...) {
        // Without this reset, a retry after a failed make would be reported as a cycle.
        single->making = false;
        throw;
    }
    single->making = false;
    single->made = true;
    // Singles resolved during the make are already listed, so dependencies are disposed after
    // their dependents.
    _madeSingles.push_back(single);
    return single->instance;
}

void Container::Dispose() {
    while (!_madeSingles.empty()) {
        auto single = std::move(_madeSingles.back());
        _madeSingles.pop_back();
        if (single->dispose) {
            single->dispose();
        }
        single->instance.reset();
        single->made = false;
    }
}

} // namespace twinspot
