/*
 * Keeps one check mark's flag and the visibility of its two nodes; each node is null-checked by
 * itself, so the flag is stored even when the mark's node is missing.
 */
#include "ui/opponents/UICheckMark.h"

#include "engine/scene/Node.h"

namespace twinspot {

void UICheckMark::SetElements(Node* holder, Node* mark) {
    _holder = holder;
    _mark = mark;
}

void UICheckMark::SetMarkStatus(bool status) {
    _statusMark = status;
    if (Node* mark = _mark.Get()) {
        mark->SetActive(status);
    }
}

void UICheckMark::Refresh() {
    SetEnableHolder(false);
    SetMarkStatus(false);
}

void UICheckMark::SetEnableHolder(bool status) {
    if (Node* holder = _holder.Get()) {
        holder->SetActive(status);
    }
}

} // namespace twinspot
