#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace twinspot {

// A process-wide registry of user-interface elements by string id, so that code (the tutorial) can
// find elements of other screens without holding references to them. Entries keep registration order;
// a new entry takes the place of the most recently removed one, as a hash map with a free list would.
class AnchorSystem {
public:
    static constexpr const char* DEFAULT = "default";

    // Empty id: nullopt. An id not registered yet: the id. Otherwise "{id}_{n}" with n one more than
    // the number of registered ids beginning with id.
    static std::optional<std::string> VerifyId(const std::string& id);
    // Adds the element unless id is empty or already registered.
    static void Register(const std::string& id, Node* element);
    static void Unregister(const std::string& id);
    static void Clear();
    // Without index: the last registered element whose id begins with id. Index 1: the element under
    // exactly id if registered, else the first such element. Another index n: the element under
    // "{id}_{n}". Otherwise (empty id, no candidate) the "default" element, or nullptr.
    static Node* GetAnchor(const std::string& id, std::optional<int> index = std::nullopt);
    // GetAnchor(id) without index; whether it found a live element.
    static bool TryGetAnchor(const std::string& id, Node*& target);
    // The element registered under exactly id (live), or nullptr.
    static Node* Exact(const std::string& id);
    static std::size_t Count();

private:
    struct Entry {
        std::string id;
        NodeRef element;
        bool used = false;
    };
    static std::vector<Entry>& Entries();
    static std::vector<std::size_t>& FreeSlots();
    static Entry* Find(const std::string& id);
};

} // namespace twinspot
