#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Image;
class Node;
class SignalBus;
class Sprite;

// One avatar entry of the profile window: the picture and a frame shown while it is the selection.
class ProfileIconElement final : public ComponentOf<ProfileIconElement> {
public:
    ProfileIconElement() = default;

    void SetElements(Image* picture, Node* frame);
    void Initialize(SignalBus* signalBus, std::shared_ptr<Sprite> picture, bool selected, int id);

    // The entry's button: always tells ClickAvaSignal; an entry that was not selected shows its frame,
    // becomes the selection and tells SelectAvaSignal.
    void Select();
    void DeSelect();
    // Shows or hides the frame without telling anyone (the window marks the current avatar so).
    void SetSelected(bool selected);

    int Id() const { return _id; }
    bool IsSelected() const { return _selected; }

private:
    void ShowFrame(bool shown);

    Ref<Image> _picture;
    Ref<Node> _frame;
    SignalBus* _signalBus = nullptr;
    int _id = 0;
    bool _selected = false;
};

} // namespace twinspot
