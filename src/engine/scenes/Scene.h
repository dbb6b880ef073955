#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace twinspot {

class Node;

// A loaded scene: its name, build index and the root nodes it owns. The roots a scene's builder creates
// are its own; roots made later (a popup instantiated at the top level) join with Adopt. Unloading the
// scene destroys them.
class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }

    void Adopt(Node* root);
    // The roots still alive, in creation order.
    std::vector<Node*> Roots() const;
    // The first alive root with that name, or nullptr.
    Node* FindRoot(const std::string& name) const;

private:
    friend class SceneManager;

    void DestroyRoots();

    std::string _name;
    int _buildIndex;
    bool _loaded = false;
    std::vector<Ref<Node>> _roots;
};

} // namespace twinspot
