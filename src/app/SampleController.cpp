/*
 * Drives the sample scene: two buttons change a click counter, and a few nodes move with the
 * clock. Wire must run first, as it finds the nodes by name and connects the buttons; the other
 * methods work through the references it stored and skip those that are empty. Both button
 * handlers end up in ShowClicks, which rewrites the counter's text.
 */
#include "app/SampleController.h"

#include <cmath>
#include <cstdio>

#include "core/futures/FuturePool.h"
#include "core/log/Log.h"
#include "engine/animation/AlphaEasingFuture.h"
#include "engine/animation/ScaleBounceTransformFuture.h"
#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineContext.h"
#include "engine/ui/Button.h"

namespace twinspot {

// Nodes that are not found are skipped, so a scene may leave some out. A PlayButton or ResetButton
// that does exist must carry a Button component.
void SampleController::Wire(Node& root) {
    if (Node* n = root.FindDeep("ClickCount")) {
        _clickText = Ref<Text>(n->GetComponent<Text>());
    }
    _zoomed = Ref<Node>(root.FindDeep("ZoomedPicture"));
    if (Node* n = root.FindDeep("Spinner")) {
        _spinner = Ref<Image>(n->GetComponent<Image>());
    }
    if (Node* n = root.FindDeep("Subtitle")) {
        _subtitle = Ref<Text>(n->GetComponent<Text>());
    }
    _play = Ref<Node>(root.FindDeep("PlayButton"));
    if (Node* n = root.FindDeep("Picture")) {
        _picture = Ref<Image>(n->GetComponent<Image>());
    }
    if (Node* play = _play.Get()) {
        play->GetComponent<Button>()->OnClick().Add(this, &SampleController::OnPlay).Release();
    }
    if (Node* reset = root.FindDeep("ResetButton")) {
        reset->GetComponent<Button>()->OnClick().Add(this, &SampleController::OnReset).Release();
    }
    _label.reserve(32);
}

void SampleController::Start() { ShowClicks(); }

void SampleController::OnPlay() {
    ++_clicks;
    Log::Info("Sample", "button 'PlayButton' clicked (" + std::to_string(_clicks) + ")");
    ShowClicks();
    if (Text* text = _clickText.Get()) {
        FuturePool::Take<ScaleBounceTransformFuture>()
            ->Initialize(&text->GetNode(), Vector3::One(), Vector3(1.3f, 1.3f, 1.0f), 0.3f)
            .Run();
    }
}

void SampleController::OnReset() {
    _clicks = 0;
    Log::Info("Sample", "button 'ResetButton' clicked");
    ShowClicks();
    if (Image* picture = _picture.Get()) {
        FuturePool::Take<ImageAlphaEasingFuture>()->Initialize(picture, 0.2f, 1.0f, 0.6f).Run();
    }
}

void SampleController::ShowClicks() {
    if (Text* text = _clickText.Get()) {
        _label = "Clicks: " + std::to_string(_clicks) + " <sprite name=coin>";
        text->SetText(_label);
    }
}

// Logs where the play button is, in whole pixels, so that something outside the program can aim a
// click at it.
void SampleController::LogLayout() {
    const Node* play = _play.Get();
    if (play == nullptr) {
        return;
    }
    const Vector2 centre = play->TransformPoint(play->GetRect().Center());
    char line[160];
    const Screen& screen = Engine().GetScreen();
    // The y is flipped against the screen height: on a screen 600 high, a centre at y = 150 is
    // logged as 450.
    std::snprintf(line, sizeof line, "layout %dx%d: PlayButton at %.0f %.0f", screen.Width(), screen.Height(),
                  static_cast<double>(centre.x), static_cast<double>(static_cast<float>(screen.Height()) - centre.y));
    Log::Info("Sample", line);
}

void SampleController::Update() {
    // Logs the layout only when the screen's generation differs from the last one seen, not every
    // frame.
    if (const std::uint64_t generation = Engine().GetScreen().Generation(); _screenGeneration != generation) {
        _screenGeneration = generation;
        LogLayout();
    }
    const auto t = static_cast<float>(Time::Now());
    if (Node* zoomed = _zoomed.Get()) {
        // The two speeds differ, so the picture follows a looping path within 260 by 180 units of
        // its anchor, repeating after about 63 seconds.
        zoomed->SetAnchoredPosition({260.0f * std::sin(t * 0.7f), 180.0f * std::cos(t * 0.5f)});
    }
    if (Image* spinner = _spinner.Get()) {
        // Fills once every 2 seconds and starts over: at t = 3 the amount is 1.5 modulo 1, or 0.5.
        spinner->SetFillAmount(std::fmod(t * 0.5f, 1.0f));
    }
    if (Text* subtitle = _subtitle.Get()) {
        // Swings between 0.4 and 1, so the subtitle never fades out completely.
        subtitle->SetAlpha(0.7f + 0.3f * std::sin(t * 2.0f));
    }
}

} // namespace twinspot
