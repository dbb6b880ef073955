/*
 * Walks the stage's trees depth first and records for each active node its path, text,
 * window-pixel box and whether a tap gets through, then writes the records as JSON lines.
 * SurveyScene starts Survey at the roots with the screen height needed to flip y, and Survey
 * passes each node's path down to its children. The text and tap helpers share one idea of a
 * control: a node with a pointer or focus handler.
 */
#include "engine/headless/SceneDump.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/frame/EngineContext.h"
#include "engine/io/Json.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenRoot.h"
#include "engine/ui/Text.h"

namespace twinspot {
namespace {

bool IsTapHandler(const Component* c) {
    return dynamic_cast<const IPointerHandler*>(c) != nullptr || dynamic_cast<const IFocusHandler*>(c) != nullptr;
}

// Counts disabled handlers too, so a control that is switched off keeps its label to itself.
bool IsControl(const Node& node) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        if (IsTapHandler(node.ComponentAt(i))) {
            return true;
        }
    }
    return false;
}

// The result points into the Text component's own string, so copy it before the text can change.
const std::string* OwnText(const Node& node) {
    const Text* text = node.GetComponent<Text>();
    return text != nullptr && text->IsActiveAndEnabled() && !text->GetText().empty() ? &text->GetText() : nullptr;
}

// The first text shown in the subtree, depth first, leaving out nested controls.
const std::string* InnerText(const Node& node) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const Node& child = *node.Child(i);
        // Skipping the whole child control keeps its label from being taken as the text of the
        // control around it.
        if (!child.ActiveInHierarchy() || child.IsDestroying() || IsControl(child)) {
            continue;
        }
        if (const std::string* text = OwnText(child)) {
            return text;
        }
        if (const std::string* text = InnerText(child)) {
            return text;
        }
    }
    return nullptr;
}

// A button answers for itself; any other handler depends on the canvas groups around the node.
bool Reacts(const Node& node, const Component& handler) {
    if (const auto* button = dynamic_cast<const Button*>(&handler)) {
        return button->IsInteractable();
    }
    return CanvasGroup::InteractableAt(node);
}

bool ReceivesTaps(const Stage& stage, Node& node) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        const Component* c = node.ComponentAt(i);
        if (!IsTapHandler(c) || !c->IsActiveAndEnabled() || !Reacts(node, *c)) {
            continue;
        }
        const Vector2 centre = node.TransformPoint(node.GetRect().Center());
        // The first handler that reacts decides the result: if the tap goes elsewhere, later
        // handlers on this node are not tried.
        return EventSystem::TapTarget(stage, centre) == c;
    }
    return false;
}

void Survey(const Stage& stage, Node& node, const std::string& parentPath, int screenHeight,
            std::vector<SceneNodeView>& out) {
    if (!node.ActiveInHierarchy() || node.IsDestroying()) {
        return;
    }
    SceneNodeView view;
    view.node = &node;
    view.name = node.Name();
    view.path = parentPath.empty() ? node.Name() : parentPath + "/" + node.Name();
    const std::string* text = OwnText(node);
    if (text == nullptr && IsControl(node)) {
        text = InnerText(node);
    }
    if (text != nullptr) {
        view.text = *text;
    }
    const Rect bounds = node.WorldBounds();
    // World y points up and window y down, so the upper edge is the height minus YMax. The edges
    // are rounded, not the size, so nodes that share an edge also meet in pixels. With height 720
    // and y from 100 to 150.4, top is 569.6 rounded to 570, bottom is 620, and the height is 50.
    const long left = std::lround(bounds.x);
    const long top = std::lround(static_cast<float>(screenHeight) - bounds.YMax());
    view.rect = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::lround(bounds.XMax()) - left),
                 static_cast<int>(std::lround(static_cast<float>(screenHeight) - bounds.y) - top)};
    view.interactable = ReceivesTaps(stage, node);
    if (const ScreenRoot* root = ScreenRoot::Of(node)) {
        view.window = root->GetNode().Name();
    }
    // Copied before the view is moved into the list; the recursion may also reallocate that list,
    // so a reference into it would not last.
    const std::string path = view.path;
    out.push_back(std::move(view));
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Survey(stage, *node.Child(i), path, screenHeight, out);
    }
}

} // namespace

std::vector<SceneNodeView> SurveyScene(const Stage& stage) {
    std::vector<SceneNodeView> out;
    const int height = stage.Context().GetScreen().Height();
    for (std::size_t i = 0; i < stage.RootCount(); ++i) {
        Survey(stage, *stage.Root(i), {}, height, out);
    }
    return out;
}

std::string SceneNodeJson(const SceneNodeView& view) {
    nlohmann::json line;
    line["path"] = view.path;
    line["name"] = view.name;
    line["text"] = view.text ? nlohmann::json(*view.text) : nlohmann::json(nullptr);
    line["rect"] = view.rect;
    line["interactable"] = view.interactable;
    line["window"] = view.window ? nlohmann::json(*view.window) : nlohmann::json(nullptr);
    return Json::Dump(line);
}

bool WriteSceneDump(const Stage& stage, const std::string& path, std::string& error) {
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::error_code ignored; // a folder that cannot be made shows as a file that cannot be opened
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // Binary mode keeps '\n' as one byte on Windows too.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open the file";
        return false;
    }
    for (const SceneNodeView& view : SurveyScene(stage)) {
        out << SceneNodeJson(view) << '\n';
    }
    // Pushes out buffered data first, so that a late write error such as a full disk shows in the
    // check below.
    out.flush();
    if (!out) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

} // namespace twinspot
