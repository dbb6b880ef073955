/*
 * Keeps the node tree, its activity and its layout. A parent owns its children and the stage owns
 * the roots; Siblings picks the right list for either case. Activity flows down through
 * RefreshActive, which also triggers the components' lifecycle calls. Rectangles and matrices are
 * not cached: Resolve computes them from the ancestors at each request, so changes to anchors,
 * size or parent show at once.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "core/log/Log.h"
#include "engine/scene/Stage.h"

namespace twinspot {
namespace {

// Sizes the array on the stack in Resolve; longer chains are handled there by recursion.
constexpr std::size_t MAX_CHAIN = 64;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Direction of the transformed x axis in degrees: a = 0, b = 1 gives 90.
float AngleOf(const Affine2D& m) { return std::atan2(m.b, m.a) * 57.29578f; }

} // namespace

Node::Node(std::string name, Stage& stage) : _name(std::move(name)), _stage(&stage) {}

Node::~Node() = default;

Node* Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(std::move(name), *_stage);
    Node* raw = child.get();
    raw->InsertInto(this, std::move(child));
    // Runs only after the child is in the tree, so that lifecycle calls see its parent.
    raw->RefreshActive(_activeInHierarchy);
    return raw;
}

Node* Node::Instantiate(const Node& original, Node* parent) {
    CloneMap map;
    auto copy = CloneTree(original, parent != nullptr ? *parent->_stage : *original._stage, map);
    // References are remapped before RefreshActive below, so Awake and OnEnable of the copies
    // already see the cloned subtree. With no parent, the copy becomes a root of the original's
    // stage.
    map.RemapNotedRefs();
    Node* raw = copy.get();
    raw->InsertInto(parent, std::move(copy));
    raw->RefreshActive(parent == nullptr || parent->_activeInHierarchy);
    return raw;
}

std::unique_ptr<Node> Node::CloneTree(const Node& original, Stage& stage, CloneMap& map) {
    auto copy = std::make_unique<Node>(original._name, stage);
    map.Add(&original, copy.get());
    copy->_activeSelf = original._activeSelf;
    copy->_anchorMin = original._anchorMin;
    copy->_anchorMax = original._anchorMax;
    copy->_pivot = original._pivot;
    copy->_anchoredPosition = original._anchoredPosition;
    copy->_sizeDelta = original._sizeDelta;
    copy->_localScale = original._localScale;
    copy->_localRotation = original._localRotation;
    copy->_localDepth = original._localDepth;
    for (const auto& component : original._components) {
        if (component->_destroying) {
            continue;
        }
        std::unique_ptr<Component> cloned;
        {
            // The recording covers Clone alone: Refs constructed in it are noted and Fresh members
            // start anew, while copies made elsewhere stay ordinary.
            const CloneMap::Recording recording(map);
            cloned = component->Clone();
        }
        map.Add(component.get(), cloned.get());
        // No lifecycle yet: the tree is incomplete and its Refs may still point at the originals.
        copy->AttachComponent(std::move(cloned), false);
    }
    for (const auto& child : original._children) {
        if (child->_destroying) {
            continue;
        }
        auto clonedChild = CloneTree(*child, stage, map);
        clonedChild->_parent = copy.get();
        copy->_children.push_back(std::move(clonedChild));
    }
    return copy;
}

void Node::Destroy(Node* node) {
    if (node != nullptr) {
        node->_stage->ScheduleDestroy(node);
    }
}

void Node::Destroy(Component* component) {
    if (component != nullptr) {
        component->GetNode()._stage->ScheduleDestroy(component);
    }
}

std::vector<std::unique_ptr<Node>>& Node::Siblings() const {
    return _parent != nullptr ? _parent->_children : _stage->_roots;
}

// The returned pointer is the node's only owner, so dropping it destroys the node. When the node
// is not in its list, the result is null and _parent stays unchanged.
std::unique_ptr<Node> Node::DetachFromOwner() {
    auto& siblings = Siblings();
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
    if (it == siblings.end()) {
        return nullptr;
    }
    auto self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    return self;
}

void Node::InsertInto(Node* parent, std::unique_ptr<Node> self) {
    // Must come first, because Siblings chooses the list by _parent.
    _parent = parent;
    Siblings().push_back(std::move(self));
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // Such a move would make the node its own ancestor, and the walks up the parents would not
    // end.
    if (parent == this || (parent != nullptr && parent->IsChildOf(this))) {
        Log::Error("Node", "cannot move '" + _name + "' under itself or its own descendant");
        return;
    }
    // Taken before detaching, while the old ancestors still determine it.
    const Affine2D world = WorldMatrix();
    auto self = DetachFromOwner();
    if (self == nullptr) {
        return;
    }
    InsertInto(parent, std::move(self));
    if (worldPositionStays) {
        const Affine2D parentWorld = parent != nullptr ? parent->WorldMatrix() : Affine2D{};
        Affine2D inverse;
        // If the new parent's matrix has no inverse, for example at zero scale, the node still
        // moves but keeps its local values.
        if (parentWorld.TryInvert(inverse)) {
            const Affine2D local = inverse * world;
            // Scale is the length of each transformed axis: a = 0, b = 2, c = -3, d = 0 gives
            // scale 2 by 3 and a rotation of 90 degrees.
            const float sx = Length(local.a, local.b);
            const float sy = Length(local.c, local.d);
            _localRotation = AngleOf(local);
            _localScale = {sx, sy, _localScale.z};
            SetLocalPosition(Vector3({local.tx, local.ty}, _localDepth));
        }
    }
    RefreshActive(parent == nullptr || parent->_activeInHierarchy);
}

std::size_t Node::SiblingIndex() const {
    const auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

// The index is the final place, counted after removal, and is clamped to the end: in A, B, C, D,
// moving A to 2 gives B, C, A, D.
void Node::SetSiblingIndex(std::size_t index) {
    auto& siblings = Siblings();
    const std::size_t from = SiblingIndex();
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from == to) {
        return;
    }
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(Siblings().size() - 1); }

// Descends one level per part and takes the first child of that name, active or not, without going
// back to try a later namesake. An empty path gives nullptr.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current != nullptr) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current == this ? nullptr : current);
}

Node* Node::FindDeep(std::string_view name) {
    if (_name == name) {
        return this;
    }
    for (const auto& child : _children) {
        if (Node* found = child->FindDeep(name)) {
            return found;
        }
    }
    return nullptr;
}

void Node::MarkDontDestroyOnLoad() {
    Node* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    // The mark sits on the root, so DontDestroyOnLoad gives one answer for a whole tree, and a
    // node moved elsewhere follows its new root.
    root->_dontDestroyOnLoad = true;
}

bool Node::DontDestroyOnLoad() const {
    const Node* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    return root->_dontDestroyOnLoad;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* p = _parent; p != nullptr; p = p->_parent) {
        if (p == ancestor) {
            return true;
        }
    }
    return false;
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActive(_parent == nullptr || _parent->_activeInHierarchy);
}

void Node::RefreshActive(bool parentActive) {
    const bool now = parentActive && _activeSelf;
    // The descendants depend on this node only through this value, so an unchanged value ends the
    // walk. Activating a node under an inactive parent stops here.
    if (now == _activeInHierarchy) {
        return;
    }
    // Stored before the loops because Component::Refresh reads it.
    _activeInHierarchy = now;
    // Index loops: a lifecycle call may add components or children.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _components[i]->Refresh();
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        // Passes the field and not now, since a component's callback may have changed it through
        // SetActive.
        _children[i]->RefreshActive(_activeInHierarchy);
    }
}

void Node::AttachComponent(std::unique_ptr<Component> component, bool runLifecycle) {
    // Refresh reaches the node through this pointer, so it is set first.
    component->_node = this;
    Component* raw = component.get();
    _components.push_back(std::move(component));
    if (runLifecycle) {
        raw->Refresh();
    }
}

// Runs the destroy callbacks of this node's components before those of its children; nothing is
// freed here. CloneTree skips children already marked.
void Node::TearDown() {
    _destroying = true;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _components[i]->RunDestroy();
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->TearDown();
    }
}

void Node::SetFixed(Vector2 anchor, Vector2 size, Vector2 position) {
    // With both anchors at one point the parent's size drops out, and the size delta is the size
    // itself.
    _anchorMin = anchor;
    _anchorMax = anchor;
    _sizeDelta = size;
    _anchoredPosition = position;
}

void Node::SetStretch(float left, float bottom, float right, float top) {
    _anchorMin = {0.0f, 0.0f};
    _anchorMax = {1.0f, 1.0f};
    _sizeDelta = {-(left + right), -(bottom + top)};
    // The position moves the pivot, so the margins are weighted by it. With a parent 100 wide,
    // left 10, right 20 and pivot 0.5, the width is 70 and the offset -5: the pivot lands at 45
    // and the edges at 10 and 80. A pivot changed later needs a new call.
    _anchoredPosition = {left * (1.0f - _pivot.x) - right * _pivot.x, bottom * (1.0f - _pivot.y) - top * _pivot.y};
}

Rect Node::ComputeRect(const Rect& parentRect) const {
    const float w = (_anchorMax.x - _anchorMin.x) * parentRect.width + _sizeDelta.x;
    const float h = (_anchorMax.y - _anchorMin.y) * parentRect.height + _sizeDelta.y;
    // The rectangle is in the node's own space with the pivot at the origin: width 70 and pivot
    // 0.5 start at -35.
    return {-_pivot.x * w, -_pivot.y * h, w, h};
}

Affine2D Node::LocalMatrix(const Rect& parentRect) const {
    // The offset is measured from a point between the anchors, placed there by the pivot.
    const float refX = parentRect.x + (_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x) * parentRect.width;
    const float refY = parentRect.y + (_anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y) * parentRect.height;
    return Affine2D::TRS({refX + _anchoredPosition.x, refY + _anchoredPosition.y}, _localRotation,
                         {_localScale.x, _localScale.y});
}

Rect Node::ParentRect() const { return _parent != nullptr ? _parent->GetRect() : Rect{}; }

void Node::Resolve(Rect& rect, Affine2D& world) const {
    // Top-down over the chain of ancestors: each level needs its parent's rectangle.
    std::array<const Node*, MAX_CHAIN> chain{};
    std::size_t count = 0;
    const Node* p = this;
    for (; p != nullptr && count < MAX_CHAIN; p = p->_parent) {
        chain[count++] = p;
    }
    Rect parentRect{};
    world = Affine2D{};
    // In a chain of 70, the nearest 64 nodes are held here and the recursion resolves the upper 6.
    if (p != nullptr) {
        // Deeper than the chain holds: the part above comes from the remaining ancestors.
        const Node* top = chain[count - 1]->_parent;
        top->Resolve(parentRect, world);
    }
    while (count-- > 0) {
        // The matrix needs the parent's rectangle, which the next step replaces with this node's
        // own.
        world = world * chain[count]->LocalMatrix(parentRect);
        parentRect = chain[count]->ComputeRect(parentRect);
    }
    rect = parentRect;
}

Rect Node::GetRect() const {
    Rect rect;
    Affine2D world;
    Resolve(rect, world);
    return rect;
}

Affine2D Node::WorldMatrix() const {
    Rect rect;
    Affine2D world;
    Resolve(rect, world);
    return world;
}

Vector3 Node::LocalPosition() const {
    const Affine2D local = LocalMatrix(ParentRect());
    return {local.tx, local.ty, _localDepth};
}

void Node::SetLocalPosition(Vector3 position) {
    const Affine2D local = LocalMatrix(ParentRect());
    // Shifts by the difference, which leaves the anchors alone: at offset 10 and local x 60, a
    // target of 80 gives offset 30.
    _anchoredPosition = {_anchoredPosition.x + position.x - local.tx, _anchoredPosition.y + position.y - local.ty};
    _localDepth = position.z;
}

void Node::SetSize(Vector2 size) {
    const Rect parent = ParentRect();
    // Reverses ComputeRect: anchors 0 to 1 in a parent 200 wide need a delta of -50 for a width of
    // 150.
    _sizeDelta = {size.x - (_anchorMax.x - _anchorMin.x) * parent.width,
                  size.y - (_anchorMax.y - _anchorMin.y) * parent.height};
}

Vector3 Node::Position() const {
    const Affine2D world = WorldMatrix();
    return {world.tx, world.ty, 0.0f};
}

void Node::SetPosition(Vector3 world) {
    const Affine2D parentWorld = _parent != nullptr ? _parent->WorldMatrix() : Affine2D{};
    Affine2D inverse;
    if (!parentWorld.TryInvert(inverse)) {
        return;
    }
    // The given z is ignored and the node keeps its depth. Without an inverse above, the node
    // stays where it is.
    SetLocalPosition(Vector3(inverse.Apply(world.XY()), _localDepth));
}

std::array<Vector3, 4> Node::GetWorldCorners() const {
    const Rect r = GetRect();
    const Affine2D m = WorldMatrix();
    // The corners go round the rectangle from minimum x and y, with maximum y next.
    return {Vector3(m.Apply({r.x, r.y})), Vector3(m.Apply({r.x, r.YMax()})), Vector3(m.Apply({r.XMax(), r.YMax()})),
            Vector3(m.Apply({r.XMax(), r.y}))};
}

Rect Node::WorldBounds() const {
    const auto corners = GetWorldCorners();
    Vector2 min = corners[0].XY();
    Vector2 max = min;
    for (const auto& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    // The box is aligned to the axes, so it grows with rotation: a square of side 2 turned by 45
    // degrees gives about 2.83.
    return Rect::FromMinMax(min, max);
}

Vector2 Node::LossyScale() const {
    const Affine2D m = WorldMatrix();
    return {Length(m.a, m.b), Length(m.c, m.d)};
}

bool Node::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    Affine2D inverse;
    if (!WorldMatrix().TryInvert(inverse)) {
        local = {};
        return false;
    }
    // The result is relative to the pivot, the same space as GetRect.
    local = inverse.Apply(screen);
    return true;
}

} // namespace twinspot
