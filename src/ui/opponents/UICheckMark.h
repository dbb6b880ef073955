#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Node;

// One check mark of a row of differences: a holder (the empty slot) and the mark drawn over it.
class UICheckMark final : public ComponentOf<UICheckMark> {
public:
    void SetElements(Node* holder, Node* mark);

    bool StatusMark() const { return _statusMark; }
    // Stores the flag and shows or hides the mark.
    void SetMarkStatus(bool status);
    // Hides the holder and clears the mark.
    void Refresh();
    void SetEnableHolder(bool status);

private:
    Ref<Node> _holder;
    Ref<Node> _mark;
    bool _statusMark = false;
};

} // namespace twinspot
