/*
 * Turns queued tooltip requests into live frames, once per frame step. CreateTooltip only records
 * a request; Update first clears on a press and then creates what was queued, an order that keeps
 * a new tooltip from being destroyed by a press seen in the same step. Created frames are
 * remembered in _activeTooltips so that the next clear can destroy them.
 */
#include "ui/tooltips/TooltipsService.h"

#include "core/log/Log.h"
#include "engine/frame/EngineContext.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/utils/NodeUtilities.h"
#include "ui/tooltips/ITooltipContent.h"
#include "ui/tooltips/TooltipBase.h"

namespace twinspot {
namespace {

bool AnyPressThisFrame(const Input& input) {
    if (input.AnyKeyDown() || input.GetMouseButtonDown(0)) {
        return true;
    }
    // A touch counts only in its Began phase, so a finger that rests or moves does not match here.
    for (int i = 0; i < input.TouchCount(); ++i) {
        if (input.GetTouch(i).phase == TouchPhase::Began) {
            return true;
        }
    }
    return false;
}

} // namespace

void TooltipsService::CreateTooltip(Node& content, Node& origin, std::any args) {
    _createQueue.push_back(Request{&content, &origin, std::move(args)});
}

void TooltipsService::ClearAllTooltips() {
    for (const auto& tooltip : _activeTooltips) {
        if (TooltipBase* frame = tooltip.Get()) {
            Node::Destroy(&frame->GetNode());
        }
    }
    _activeTooltips.clear();
}

void TooltipsService::Update() {
    if (AnyPressThisFrame(Engine().GetInput())) {
        ClearAllTooltips();
    }
    // Creations queued while these run wait for the next step.
    std::vector<Request> queue;
    // Swapping empties the member before the loop, so a Fill that queues another tooltip cannot
    // grow the vector being walked.
    queue.swap(_createQueue);
    for (const Request& request : queue) {
        Create(request);
    }
}

void TooltipsService::Create(const Request& request) {
    const Node* content = request.content.Get();
    const Node* origin = request.origin.Get();
    Canvas* canvas = _parentCanvas.Get();
    // A request whose nodes or canvas are not available at this point is dropped without a log.
    if (content == nullptr || origin == nullptr || canvas == nullptr) {
        return;
    }
    const Vector3 world = origin->Position();
    const Vector2 screen{world.x, world.y};
    // On a screen 1920 high an origin at y 1200 takes the top frame, and one at exactly 960 the
    // bottom one.
    TooltipBase* frameTemplate =
        screen.y > static_cast<float>(Engine().GetScreen().Height()) * 0.5f ? _tooltipBaseTop.Get() : _tooltipBaseBottom.Get();
    if (frameTemplate == nullptr) {
        Log::Error("TooltipsService", "no tooltip frame template");
        return;
    }
    Node* frameNode = Node::Instantiate(frameTemplate->GetNode(), &canvas->GetNode());
    frameNode->SetActive(true);
    auto* frame = frameNode->GetComponent<TooltipBase>();
    _activeTooltips.emplace_back(frame);
    Node* container = frame->ContentContainer() != nullptr ? frame->ContentContainer() : frameNode;
    Node* filled = Node::Instantiate(*content, container);
    filled->SetActive(true);
    if (auto* fillable = filled->GetComponent<ITooltipContent>()) {
        fillable->Fill(request.args);
    }
    frameNode->SetAnchoredPosition(CanvasPositioningExtensions::ScreenToCanvasPosition(*canvas, screen));
    frame->Appear();
}

} // namespace twinspot
