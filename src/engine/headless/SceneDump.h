#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace twinspot {

class Node;
class Stage;

// What a tester sees of one active node: where it is, what it shows and whether a tap reaches it.
struct SceneNodeView {
    Node* node = nullptr;
    std::string path; // the names from the root, joined by "/"
    std::string name;
    // Its text component's string; for a control without one, the first text shown inside it (not
    // inside a nested control). Nothing when it shows no text or an empty one.
    std::optional<std::string> text;
    // The node's bounds in window pixels: x, y from the top-left corner, width, height.
    std::array<int, 4> rect{};
    // It has a tap handler that reacts now (enabled, in interactable groups) and a tap at its centre
    // reaches that handler (nothing above it takes the tap).
    bool interactable = false;
    // The name of the screen or window root it belongs to, if any.
    std::optional<std::string> window;
};

// Every active node of the stage's trees, parents before children, roots in order.
std::vector<SceneNodeView> SurveyScene(const Stage& stage);

// One node as a compact JSON object: "path", "name", "text" (or null), "rect", "interactable",
// "window" (or null).
std::string SceneNodeJson(const SceneNodeView& view);

// Writes the survey as JSON lines, one object per node, making the file's folder when missing. False
// with the reason when the file cannot be written.
bool WriteSceneDump(const Stage& stage, const std::string& path, std::string& error);

} // namespace twinspot
