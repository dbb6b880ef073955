/*
 * Holds the entries in one static vector and reuses its slots through a stack of free indices.
 * Removal blanks a slot instead of erasing it, so the stacked indices stay valid and every scan
 * has to skip entries not marked used. Lookups are linear, and prefix lookups depend on slot
 * order.
 */
#include "engine/anchors/AnchorSystem.h"

#include <algorithm>

namespace twinspot {
namespace {

// compare stops at the end of a shorter text, so a text shorter than the prefix is just a
// mismatch.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

} // namespace

std::vector<AnchorSystem::Entry>& AnchorSystem::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::vector<std::size_t>& AnchorSystem::FreeSlots() {
    static std::vector<std::size_t> slots;
    return slots;
}

AnchorSystem::Entry* AnchorSystem::Find(const std::string& id) {
    for (auto& e : Entries()) {
        if (e.used && e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

std::optional<std::string> AnchorSystem::VerifyId(const std::string& id) {
    if (id.empty()) {
        return std::nullopt;
    }
    if (Find(id) == nullptr) {
        return id;
    }
    // The count goes by prefix, so longer ids raise the number too: with "shop" and "shopkeeper"
    // registered, a second "shop" becomes "shop_3".
    const auto count = std::count_if(Entries().begin(), Entries().end(),
                                     [&](const Entry& e) { return e.used && StartsWith(e.id, id); });
    return id + "_" + std::to_string(count + 1);
}

void AnchorSystem::Register(const std::string& id, Node* element) {
    if (id.empty() || Find(id) != nullptr) {
        return;
    }
    Entry entry{id, NodeRef(element), true};
    // Reuse affects scan order: with three entries and slot 0 freed, the next one lands in slot 0,
    // and slot 2 is still the last match for GetAnchor.
    auto& free = FreeSlots();
    if (!free.empty()) {
        Entries()[free.back()] = std::move(entry);
        free.pop_back();
    } else {
        Entries().push_back(std::move(entry));
    }
}

void AnchorSystem::Unregister(const std::string& id) {
    if (id.empty()) {
        return;
    }
    auto& entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].used && entries[i].id == id) {
            entries[i] = Entry{};
            FreeSlots().push_back(i);
            return;
        }
    }
}

void AnchorSystem::Clear() {
    Entries().clear();
    // Both lists must be emptied together, as a leftover index would make Register write outside
    // the empty vector.
    FreeSlots().clear();
}

Node* AnchorSystem::GetAnchor(const std::string& id, std::optional<int> index) {
    if (!id.empty()) {
        const Entry* first = nullptr;
        const Entry* last = nullptr;
        const Entry* exact = nullptr;
        for (const auto& e : Entries()) {
            if (e.used && StartsWith(e.id, id)) {
                first = first != nullptr ? first : &e;
                last = &e;
                exact = e.id == id ? &e : exact;
            }
        }
        if (last != nullptr) {
            if (!index.has_value()) {
                return last->element.Get();
            }
            // VerifyId gives the first holder the plain id and numbers later ones from 2, so index
            // 1 means the unnumbered entry.
            if (*index == 1) {
                return (exact != nullptr ? exact : first)->element.Get();
            }
            // A number without an entry falls through to the default element, although other
            // entries matched the prefix.
            if (const Entry* numbered = Find(id + "_" + std::to_string(*index))) {
                return numbered->element.Get();
            }
        }
    }
    const Entry* fallback = Find(DEFAULT);
    return fallback != nullptr ? fallback->element.Get() : nullptr;
}

bool AnchorSystem::TryGetAnchor(const std::string& id, Node*& target) {
    target = GetAnchor(id);
    return target != nullptr;
}

Node* AnchorSystem::Exact(const std::string& id) {
    const Entry* e = Find(id);
    return e != nullptr ? e->element.Get() : nullptr;
}

std::size_t AnchorSystem::Count() {
    return static_cast<std::size_t>(std::count_if(Entries().begin(), Entries().end(), [](const Entry& e) { return e.used; }));
}

} // namespace twinspot
