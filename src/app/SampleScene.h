#pragma once

namespace twinspot {

class Node;
class Stage;

// The engine's sample scene: a letterboxed picture, English and Russian texts, buttons with press
// feedback, a scroll view, a masked and zoomed picture, a text field and a few animations.
// Node names used by tests and scripts: "PlayButton", "ResetButton", "ClickCount", "Letterbox",
// "Picture", "ZoomView", "ScrollView", "Content", "NameField", "Spinner", "Pulse".
namespace SampleScene {

Node* Build(Stage& stage);

} // namespace SampleScene
} // namespace twinspot
