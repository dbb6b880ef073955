/*
 * Feeds queued pointer, wheel, key and text input through whole frames and checks what buttons,
 * groups, scroll views, input fields and the input state itself make of it. Events wait in the
 * queue until Step runs a frame, so a test queues, steps and then reads. Events queued before the
 * same Step share a frame, which the tests use for quick clicks and for adding up wheel notches.
 * Stage positions grow upwards, so dragging a scroll view towards larger y moves its content up
 * and brings lower rows into view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

class PointerEventsTest : public test::StageFixture {
protected:
    Button* MakeButton(const char* name, Vector2 centre, int& clicks, Node* parent = nullptr) {
        Node* node = Box(name, centre, {200, 100}, parent);
        node->AddComponent<Image>();
        auto* button = node->AddComponent<Button>();
        button->OnClick().Add([&clicks] { ++clicks; }).Release();
        return button;
    }
};

TEST_F(PointerEventsTest, AButtonClicksWhenPressedAndReleasedOverItWithPressFeedback) {
    int clicks = 0;
    Button* button = MakeButton("B", {500, 500}, clicks);
    auto* image = button->GetNode().GetComponent<Image>();
    Step();

    // The button covers x 400 to 600 and y 450 to 550, so this point is well inside it, and the
    // release at (900, 900) further down is well outside.
    engine->GetInput().QueuePointerDown({510, 505});
    Step();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_LT(image->Tint().r, 1.0f) << "pressed tint";
    EXPECT_FLOAT_EQ(button->GetNode().LocalScale().x, button->PressScale());
    engine->GetInput().QueuePointerUp({510, 505});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(button->GetNode().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(image->Tint().r, 1.0f);

    // Pressed and released between two frames (a quick click in a window): still one click.
    engine->GetInput().QueuePointerDown({510, 505});
    engine->GetInput().QueuePointerUp({510, 505});
    // Both edges land in one frame, so a button that looked just at whether the pointer is held
    // when the frame runs would miss the click.
    Step();
    EXPECT_TRUE(engine->GetInput().GetMouseButtonDown(0));
    EXPECT_TRUE(engine->GetInput().GetMouseButtonUp(0));
    EXPECT_EQ(clicks, 2);
    // A further frame without input must not repeat the click.
    Step();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(button->GetNode().LocalScale().x, 1.0f);

    // Released elsewhere: no click.
    engine->GetInput().QueuePointerDown({510, 505});
    Step();
    engine->GetInput().QueuePointerUp({900, 900});
    Step();
    EXPECT_EQ(clicks, 2);
    EXPECT_FLOAT_EQ(button->GetNode().LocalScale().x, 1.0f);
}

TEST_F(PointerEventsTest, GroupsAndCoversDecideWhetherAClickArrives) {
    int clicks = 0;
    Node* panel = Box("Panel", {500, 500}, {600, 600});
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* button = MakeButton("B", {500, 500}, clicks, panel);
    Step();
    // The group sits on the parent panel, so its state has to reach the button below it: the tap
    // is ignored and the tint shows it.
    group->SetInteractable(false);
    Tap({500, 500});
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(button->GetNode().GetComponent<Image>()->Tint().a, 1.0f) << "disabled tint";
    group->SetInteractable(true);
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);

    // A cover above takes the press; once it stops blocking, the button gets it again.
    Node* cover = Box("Cover", {500, 500}, {800, 800});
    // Added after the panel as its sibling, the cover lies on top, and its 800 units hide the
    // whole button.
    cover->AddComponent<Image>();
    auto* coverGroup = cover->AddComponent<CanvasGroup>();
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    coverGroup->SetBlocksRaycasts(false);
    Tap({500, 500});
    EXPECT_EQ(clicks, 2);
    // The label on a button is not a target: the press reaches the button through it.
    Node* label = Box("Label", {500, 500}, {100, 40}, &button->GetNode());
    label->AddComponent<Text>()->SetRaycastTarget(false);
    Tap({500, 500});
    EXPECT_EQ(clicks, 3);
}

TEST_F(PointerEventsTest, DraggingAScrollViewMovesItsContentWithinBoundsAndCancelsTheClick) {
    Node* view = Box("View", {540, 960}, {400, 300});
    // The image gives the view something to be hit on where no row lies: the second press, at y
    // 900, lands on it once the row has moved up to 1200.
    view->AddComponent<Image>();
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // Without inertia the content stays exactly where the drag leaves it, so its position can be
    // compared with the pointer's path.
    scroll->SetInertia(false);
    Node* content = view->AddChild("Content");
    // The content hangs from the top edge of the view, so its anchored y is 0 at the top and
    // equals the distance scrolled. With 900 units of content in a view of 300, the travel is 600.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 900});
    scroll->SetContent(content);
    int clicks = 0;
    Button* row = MakeButton("Row", {540, 1000}, clicks, content);
    static_cast<void>(row);
    Step();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f) << "starts at the top";

    engine->GetInput().QueuePointerDown({540, 1000});
    Step();
    // Ten moves of 20 carry the pointer from 1000 to 1200, past the view's top edge at 1110, and
    // the content follows the whole 200. The normalized position runs from 1 at the top to 0 at
    // the bottom, so it ends at about 0.667.
    for (int y = 1020; y <= 1200; y += 20) {
        engine->GetInput().QueuePointerMove({540, static_cast<float>(y)});
        Step();
    }
    engine->GetInput().QueuePointerUp({540, 1200});
    Step();
    EXPECT_EQ(clicks, 0) << "a drag is not a click";
    EXPECT_NEAR(content->AnchoredPosition().y, 200.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 200.0f / 600.0f, 1e-4f);

    // Dragging far beyond the end stops at the bottom of the content.
    engine->GetInput().QueuePointerDown({540, 900});
    Step();
    engine->GetInput().QueuePointerMove({540, 950});
    Step();
    // The pointer travels 1000 units in all with just 400 of travel left, so the content has to be
    // held at 600.
    engine->GetInput().QueuePointerMove({540, 1900});
    Step();
    engine->GetInput().QueuePointerUp({540, 1900});
    Step();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    // Half of the 600 units is 300. A position outside 0 to 1 is clamped, so -3 reads back as 0.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 300.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(-3.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(PointerEventsTest, AFlungScrollViewGlidesSlowsDownAndStopsWithinItsBoundsAndTheWheelScrollsIt) {
    Node* view = Box("View", {540, 960}, {400, 300});
    view->AddComponent<Image>();
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    Node* content = view->AddChild("Content");
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 900}); // 600 units of travel
    scroll->SetContent(content);
    std::vector<float> changes;
    scroll->OnValueChanged().Add([&changes](Vector2 normalized) { changes.push_back(normalized.y); }).Release();
    Step();
    // Each move gets a frame of its own, so the view sees a steady speed, and the release comes at
    // the last position and adds no movement.
    const auto fling = [this](float from, float step, int moves) {
        engine->GetInput().QueuePointerDown({540, from});
        Step();
        for (int i = 1; i <= moves; ++i) {
            engine->GetInput().QueuePointerMove({540, from + step * static_cast<float>(i)});
            Step();
        }
        engine->GetInput().QueuePointerUp({540, from + step * static_cast<float>(moves)});
        Step();
    };

    // 50 units at 10 a frame: enough speed to glide on, too little to reach the end at 600.
    fling(960, 10, 5);
    const float released = content->AnchoredPosition().y;
    const float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 0.0f);
    Step(10);
    EXPECT_GT(content->AnchoredPosition().y, released + 10.0f) << "it glides on after the release";
    EXPECT_LT(scroll->Velocity().y, speed) << "and slows down";
    // 600 frames leave ample time for the glide to die out. The exact comparison requires the
    // speed to become zero, not merely small.
    Step(600);
    EXPECT_EQ(scroll->Velocity().y, 0.0f) << "until it stops";
    const float rest = content->AnchoredPosition().y;
    Step(5);
    EXPECT_EQ(content->AnchoredPosition().y, rest);
    EXPECT_LT(rest, 600.0f);

    // 300 units at 100 a frame, starting just inside the view's lower edge at 810. The glide must
    // run into the end of the content and lose its speed there.
    fling(830, 100, 3);
    Step(600);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f) << "a hard fling ends at the bottom";
    EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1e-3f);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);

    // One wheel notch away from the user shows what is above, by the scroll sensitivity.
    engine->GetInput().QueuePointerMove({540, 960});
    // The pointer was moved first because the fling left it at y 1130, above the view's top edge
    // at 1110, where the wheel would miss the view.
    engine->GetInput().QueueWheel(1.0f);
    Step();
    EXPECT_NEAR(content->AnchoredPosition().y, 600.0f - ScrollRect::DEFAULT_SCROLL_SENSITIVITY, 1e-3f);
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back(), scroll->VerticalNormalizedPosition()) << "every move is reported";
}

TEST_F(PointerEventsTest, AnInputFieldTakesTypedTextWhenFocused) {
    Node* node = Box("Field", {500, 500}, {400, 80});
    node->AddComponent<Image>();
    auto* field = node->AddComponent<InputField>();
    Node* textNode = node->AddChild("Text");
    auto* text = textNode->AddComponent<Text>();
    field->SetTextComponent(text);
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetCharacterLimit(4);
    std::string ended;
    field->OnEndEdit().Add([&ended](const std::string& value) { ended = value; }).Release();
    Step();

    // Text that arrives without focus is dropped rather than kept for later, so the typing after
    // the tap starts from an empty field.
    engine->GetInput().QueueText("12");
    Step();
    EXPECT_EQ(field->GetText(), "") << "not focused yet";
    Tap({500, 500});
    EXPECT_TRUE(field->IsFocused());
    // The minus leads and stays, 1 stays, the letter goes, 2 stays, the point goes, 3 is the
    // fourth character, and 4 and 5 are over the limit.
    engine->GetInput().QueueText("-1a2.345");
    Step();
    EXPECT_EQ(field->GetText(), "-123") << "digits only, a leading minus, at most four characters";
    // No release is queued here, so the key stays down until the Cyrillic part below lets it go.
    engine->GetInput().QueueKey(KeyCode::Backspace, true);
    Step();
    EXPECT_EQ(field->GetText(), "-12");
    engine->GetInput().QueueKey(KeyCode::Return, true);
    Step();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, "-12");
    EXPECT_EQ(text->GetText(), "-12");

    // Cyrillic counts in characters, not bytes.
    field->SetContentType(InputField::ContentType::Standard);
    // These letters take two bytes each in UTF-8, so a limit of 3 counted in bytes would cut the
    // second one in half.
    field->SetCharacterLimit(3);
    field->SetText("Жёлтый");
    EXPECT_EQ(field->GetText(), "Жёл");
    // Backspace takes a whole letter, never half of its bytes; the placeholder shows only for an empty,
    // unfocused field.
    Node* placeholder = node->AddChild("Placeholder");
    field->SetPlaceholder(placeholder);
    Tap({500, 500});
    ASSERT_TRUE(field->IsFocused());
    engine->GetInput().QueueKey(KeyCode::Backspace, false); // still held from above
    Step();
    engine->GetInput().QueueKey(KeyCode::Backspace, true);
    Step();
    EXPECT_EQ(field->GetText(), "Жё");
    EXPECT_FALSE(placeholder->ActiveSelf());
    // Two letters are left and three presses are sent, so the last one meets an empty field and
    // must do no harm. The release comes first each time because the key is still down from the
    // press before.
    for (int i = 0; i < 3; ++i) {
        engine->GetInput().QueueKey(KeyCode::Backspace, false);
        Step();
        engine->GetInput().QueueKey(KeyCode::Backspace, true);
        Step();
    }
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(placeholder->ActiveSelf()) << "still focused";
    engine->GetInput().QueueKey(KeyCode::Escape, true);
    Step();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(placeholder->ActiveSelf());
}

TEST_F(PointerEventsTest, CtrlDragBecomesATwoFingerPinchAndTheWheelStaysTheWheel) {
    Input& input = engine->GetInput();
    input.QueuePointerMove({300, 400});
    input.QueueWheel(1.0f);
    input.QueueWheel(0.5f);
    Step();
    EXPECT_EQ(input.TouchCount(), 0) << "the wheel makes no fingers";
    EXPECT_FLOAT_EQ(input.MouseScrollDelta().y, 1.5f) << "the frame's notches add up";
    Step();
    EXPECT_FLOAT_EQ(input.MouseScrollDelta().y, 0.0f) << "they belong to the frame they came in";
    input.QueuePinch(4.0f);
    Step();
    ASSERT_EQ(input.TouchCount(), 2);
    // The pinch lasts one frame, so both touches are read before the next Step, after which the
    // count is 0. Taking deltaPosition off a position gives where that finger was before, so the
    // gap between the two can be compared.
    const Touch& a = input.GetTouch(0);
    const Touch& b = input.GetTouch(1);
    const float now = b.position.x - a.position.x;
    const float before = (b.position.x - b.deltaPosition.x) - (a.position.x - a.deltaPosition.x);
    EXPECT_NEAR(now - before, 4.0f, 1e-3f);
    EXPECT_NEAR((a.position.x + b.position.x) / 2.0f, 300.0f, 1e-3f) << "around the cursor";
    Step();
    EXPECT_EQ(input.TouchCount(), 0);

    input.SetCtrlHeld(true);
    input.QueuePointerDown({500, 500});
    Step();
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // The second finger is the pointer reflected through the press point: 20 to the right of 500
    // puts it 20 to the left, at 480.
    input.QueuePointerMove({520, 500});
    Step();
    EXPECT_EQ(input.GetTouch(1).position, (Vector2{480, 500})) << "mirrored about the press point";
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
    // Ctrl is let go before the release is queued, and the first finger must still end as a touch
    // in that frame.
    input.SetCtrlHeld(false);
    input.QueuePointerUp({520, 500});
    Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

} // namespace
} // namespace twinspot
