/*
 * Builds UI subtrees in small steps: a child node is created and given its rectangle, then a
 * graphic and a behaviour are added to it. Place and Stretch make the nodes, Fill and Label add a
 * graphic to a node that exists already, and MakeButton chains all four.
 */
#include "engine/ui/SceneKit.h"

#include "engine/anchors/Anchor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace twinspot::SceneKit {

Node* Place(Node& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position) {
    Node* node = parent.AddChild(name);
    node->SetPivot(anchor);
    node->SetFixed(anchor, size, position);
    return node;
}

Node* Stretch(Node& parent, const std::string& name, float left, float bottom, float right, float top) {
    Node* node = parent.AddChild(name);
    node->SetStretch(left, bottom, right, top);
    return node;
}

Image* Fill(Node& node, Color color, const std::shared_ptr<Sprite>& sprite) {
    auto* image = node.AddComponent<Image>();
    image->SetColor(color);
    // Without a sprite the image keeps its default type and shows the plain colour. A sprite with
    // a zero border has nothing to slice, so it is drawn as Simple.
    if (sprite != nullptr) {
        image->SetSprite(sprite);
        image->SetType(sprite->Border().IsZero() ? Image::Type::Simple : Image::Type::Sliced);
    }
    return image;
}

Text* Label(Node& node, const std::string& text, float size, TextAlignment alignment, Color color) {
    auto* label = node.AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetColor(color);
    // A caption covers its whole button, so it must not take the hits meant for the panel beneath.
    label->SetRaycastTarget(false);
    return label;
}

Button* MakeButton(Node& parent, const std::string& name, const std::string& caption, Vector2 anchor, Vector2 size,
                   Vector2 position, Color color, const std::shared_ptr<Sprite>& panel, float captionSize) {
    Node* node = Place(parent, name, anchor, size, position);
    Fill(*node, color, panel);
    auto* button = node->AddComponent<Button>();
    node->AddComponent<Anchor>(name);
    Node* captionNode = Stretch(*node, "Caption");
    Label(*captionNode, caption, captionSize, TextAlignment::MiddleCenter);
    return button;
}

} // namespace twinspot::SceneKit
