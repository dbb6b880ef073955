#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Node;
class Text;
class UICheckMark;

// The difference counter above the pictures: one check mark per difference of the picture, centred in a
// row, and the number checked.
class UiTotalDifferences final : public ComponentOf<UiTotalDifferences> {
public:
    // template: an inactive node with a UICheckMark; row: the marks' parent; spacing: from one mark's
    // centre to the next.
    void SetElements(Node* markTemplate, Node* row, Text* countText, float spacing);

    // Destroys every mark and makes count unchecked ones.
    void Setup(std::int32_t count);
    // Checks mark id (a number outside the row is ignored) and shows how many are checked.
    void SetVisibleMark(std::int32_t id);

    std::int32_t CheckedCount() const;
    std::size_t MarkCount() const { return _marks.size(); }
    UICheckMark* Mark(std::size_t index) const { return _marks[index].Get(); }

private:
    void ShowCount();

    Ref<Node> _markTemplate;
    Ref<Node> _row;
    Ref<Text> _countText;
    float _spacing = 80.0f;
    Fresh<std::vector<Ref<UICheckMark>>> _marks;
};

} // namespace twinspot
