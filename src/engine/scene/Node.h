#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/utils/Vector2.h"
#include "engine/math/Affine2D.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Stage;

// An element of the scene: a name, an active flag, children, components and a rectangle transform.
// Layout: the node's rectangle is placed inside its parent's rectangle by the anchors (fractions of the
// parent), the pivot (a fraction of the node's own rectangle), the anchored position (pivot offset from
// the anchor reference point) and the size delta (size beyond the anchors' span). World coordinates are
// screen pixels with the origin at the bottom-left and y up.
class Node final : public Object {
public:
    // Nodes are made by their stage (Stage::CreateRoot) or their parent (AddChild, Instantiate).
    Node(std::string name, Stage& stage);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    // A new child at the end of this node's children.
    Node* AddChild(std::string name);
    // A deep copy of original with its components, placed under parent (a root of original's stage when
    // parent is null).
    static Node* Instantiate(const Node& original, Node* parent);
    // Destroys the node (and its subtree) or the component at the end of the current frame.
    static void Destroy(Node* node);
    static void Destroy(Component* component);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Stage& GetStage() const { return *_stage; }
    bool IsDestroying() const { return _destroying; }
    // Marks this node's root to outlive scene changes (scene unloading leaves marked roots alone).
    void MarkDontDestroyOnLoad();
    bool DontDestroyOnLoad() const;

    // Hierarchy.
    Node* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    Node* Child(std::size_t index) const { return _children[index].get(); }
    // Moves the node under parent (to the stage's roots when null). With worldPositionStays the node keeps
    // its world position, rotation and scale; otherwise it keeps its local values.
    void SetParent(Node* parent, bool worldPositionStays = false);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of child names ("Panel/Title"), or nullptr.
    Node* Find(std::string_view path) const;
    // The first node of that name in the subtree (this node included, depth first), or nullptr.
    Node* FindDeep(std::string_view name);
    bool IsChildOf(const Node* ancestor) const;

    // Activity.
    void SetActive(bool active);
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }

    // Rectangle transform.
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    Vector3 LocalScale() const { return _localScale; }
    float LocalRotation() const { return _localRotation; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    void SetPivot(Vector2 v) { _pivot = v; }
    void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }
    void SetLocalScale(Vector3 v) { _localScale = v; }
    void SetLocalScale(float uniform) { _localScale = {uniform, uniform, uniform}; }
    // Degrees counter-clockwise about the screen axis.
    void SetLocalRotation(float degrees) { _localRotation = degrees; }
    // Anchors and pivot at one point of the parent (fractions), with a fixed size.
    void SetFixed(Vector2 anchor, Vector2 size, Vector2 position = {});
    // Anchors spanning the whole parent with the given insets (left, bottom, right, top).
    void SetStretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

    // The pivot's position in the parent's rectangle space; z is the stored depth.
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 position);
    Vector2 Size() const { return GetRect().Size(); }
    // Sets the size delta so that the rectangle gets this size with the current anchors.
    void SetSize(Vector2 size);

    // The node's rectangle in its own space (origin at the pivot).
    Rect GetRect() const;
    // The same rectangle for a given parent rectangle.
    Rect ComputeRect(const Rect& parentRect) const;
    // Node space to parent space for a given parent rectangle.
    Affine2D LocalMatrix(const Rect& parentRect) const;
    Affine2D WorldMatrix() const;

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    // World corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The world scale along the node's own axes.
    Vector2 LossyScale() const;
    Vector2 TransformPoint(Vector2 local) const { return WorldMatrix().Apply(local); }
    // False when the node's plane is degenerate (a zero scale); local is then zero.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    // The world-space bounding box of the corners.
    Rect WorldBounds() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned), true);
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    // This node's component of type T or the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n != nullptr; n = n->_parent) {
            if (T* found = n->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // Every component of type T in the subtree, depth first (inactive nodes only when asked).
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                out.push_back(typed);
            }
        }
        for (const auto& child : _children) {
            child->GetComponentsInChildren(out, includeInactive);
        }
    }
    std::size_t ComponentCount() const { return _components.size(); }
    Component* ComponentAt(std::size_t index) const { return _components[index].get(); }

private:
    friend class Stage;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> component, bool runLifecycle);
    void RefreshActive(bool parentActive);
    std::unique_ptr<Node> DetachFromOwner();
    void InsertInto(Node* parent, std::unique_ptr<Node> self);
    std::vector<std::unique_ptr<Node>>& Siblings() const;
    Rect ParentRect() const;
    // The node's rectangle and its node-to-world map.
    void Resolve(Rect& rect, Affine2D& world) const;
    static std::unique_ptr<Node> CloneTree(const Node& original, Stage& stage, CloneMap& map);
    // Marks the subtree as going away; runs OnDisable and OnDestroy.
    void TearDown();

    std::string _name;
    Stage* _stage;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
    bool _dontDestroyOnLoad = false;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector3 _localScale = Vector3::One();
    float _localRotation = 0.0f;
    float _localDepth = 0.0f;
};

using NodeRef = Ref<Node>;

} // namespace twinspot
