/*
 * Tracks a scene's root nodes through weak references, so a root destroyed elsewhere drops out of
 * the lookups, as does one already marked for destruction.
 */
#include "engine/scenes/Scene.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace twinspot {

void Scene::Adopt(Node* root) {
    if (root == nullptr) {
        return;
    }
    // A dead reference gives null and so cannot match root.
    const bool known = std::any_of(_roots.begin(), _roots.end(), [&](const Ref<Node>& r) { return r.Get() == root; });
    if (!known) {
        _roots.emplace_back(root);
    }
}

std::vector<Node*> Scene::Roots() const {
    std::vector<Node*> roots;
    for (const auto& root : _roots) {
        if (root && !root->IsDestroying()) {
            roots.push_back(root.Get());
        }
    }
    return roots;
}

Node* Scene::FindRoot(const std::string& name) const {
    for (const auto& root : _roots) {
        if (root && !root->IsDestroying() && root->Name() == name) {
            return root.Get();
        }
    }
    return nullptr;
}

void Scene::DestroyRoots() {
    for (const auto& root : _roots) {
        if (root && !root->IsDestroying()) {
            Node::Destroy(root.Get());
        }
    }
    // Destroy only schedules, so the nodes outlive this call, but the scene forgets them at once.
    _roots.clear();
}

} // namespace twinspot
