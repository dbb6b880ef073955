/*
 * Lays out a centred row of check marks and keeps the shown number in step with them. The number
 * is recounted from the marks' own flags each time and not stored, so checking the same mark twice
 * counts once. Setup has to run before SetVisibleMark, which ignores ids that have no mark yet.
 */
#include "ui/opponents/UiTotalDifferences.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "ui/opponents/UICheckMark.h"

namespace twinspot {

void UiTotalDifferences::SetElements(Node* markTemplate, Node* row, Text* countText, float spacing) {
    _markTemplate = markTemplate;
    _row = row;
    _countText = countText;
    _spacing = spacing;
}

void UiTotalDifferences::Setup(std::int32_t count) {
    for (const auto& mark : _marks) {
        if (UICheckMark* alive = mark.Get()) {
            Node::Destroy(&alive->GetNode());
        }
    }
    _marks.clear();
    // The list is empty here, so the text goes back to 0 even when the row or the template is
    // missing and the method returns early.
    ShowCount();
    Node* row = _row.Get();
    const Node* markTemplate = _markTemplate.Get();
    if (row == nullptr || markTemplate == nullptr) {
        return;
    }
    // 4 marks at spacing 80 stand at -120, -40, 40 and 120.
    const float first = -0.5f * static_cast<float>(count - 1) * _spacing;
    for (std::int32_t i = 0; i < count; ++i) {
        Node* node = Node::Instantiate(*markTemplate, row);
        node->SetName("Mark_" + std::to_string(i));
        node->SetAnchoredPosition({first + static_cast<float>(i) * _spacing, 0.0f});
        node->SetActive(true);
        auto* mark = node->GetComponent<UICheckMark>();
        if (mark != nullptr) {
            mark->SetEnableHolder(true);
            mark->SetMarkStatus(false);
            _marks.emplace_back(mark);
        }
        ShowCount();
    }
}

void UiTotalDifferences::SetVisibleMark(std::int32_t id) {
    if (id < 0 || static_cast<std::size_t>(id) >= _marks.size()) {
        return;
    }
    if (UICheckMark* mark = _marks[static_cast<std::size_t>(id)].Get()) {
        mark->SetMarkStatus(true);
    }
    ShowCount();
}

std::int32_t UiTotalDifferences::CheckedCount() const {
    std::int32_t checked = 0;
    for (const auto& mark : _marks) {
        // A reference whose mark is gone counts as unchecked.
        checked += mark && mark->StatusMark() ? 1 : 0;
    }
    return checked;
}

void UiTotalDifferences::ShowCount() {
    if (Text* text = _countText.Get()) {
        text->SetText(std::to_string(CheckedCount()));
    }
}

} // namespace twinspot
