/*
 * Plays the opening of a reward box as one sequence built in Show: the box opens, the items fly to
 * their placeholders one after another, the rewards are paid out by flights, and the window
 * closes. OnTap only sets a flag that the sequence reads, and _blockTaps decides when it may. The
 * sequence, the item flights and the payout are handed to a watcher so that Cancel can stop them
 * together; their callbacks capture this object, which is why OnDestroy cancels too.
 */
#include "ui/tournament/UIReceiveTournamentReward.h"

#include <algorithm>

#include "core/flow/CompositeFuture.h"
#include "core/flow/FutureUtils.h"
#include "core/flow/SequenceFuture.h"
#include "economy/rewards/PopupRewardElement.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/utils/NodeUtilities.h"
#include "ui/results/UiTweens.h"
#include "ui/tournament/RewardKinds.h"

namespace twinspot {
namespace {

void SetShown(Node* node, bool shown) {
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

void SetShown(Text* text, bool shown) {
    if (text != nullptr) {
        text->GetNode().SetActive(shown);
    }
}

// Relies on the item having a child named "Icon"; without it, or without an Image on it, the
// result is null.
Image* IconOf(Node& item) {
    Node* icon = item.Find("Icon");
    return icon != nullptr ? icon->GetComponent<Image>() : nullptr;
}

} // namespace

UIReceiveTournamentReward::~UIReceiveTournamentReward() = default;

void UIReceiveTournamentReward::SetElements(const Elements& elements) {
    _view = elements.view;
    _boxTop = elements.boxTop;
    _boxBottom = elements.boxBottom;
    _tapToOpenText = elements.tapToOpenText;
    _tapToClaimText = elements.tapToClaimText;
    _rewardsContainer = elements.rewardsContainer;
    _rewardItemTemplate = elements.rewardItemTemplate;
    _placeholderTemplate = elements.placeholderTemplate;
    _rewardItemAppearPosition = elements.rewardItemAppearPosition;
}

void UIReceiveTournamentReward::Show(std::vector<RewardItemInfo> rewards, std::int32_t boxRank,
                                     std::function<void()> done) {
    // Stops an earlier showing before its data is replaced, since its steps read _rewardInfos by
    // index and would otherwise meet the new list.
    Cancel();
    _rewardInfos = std::move(rewards);
    _boxRank = boxRank;
    _done = std::move(done);
    _isShown = true;
    SetShown(_view.Get(), true);
    PrepareBox(boxRank);

    auto sequence = std::make_shared<SequenceFuture>();
    sequence->AddFuture(FutureUtils::WaitWhile([this] { return _wasTap; }));
    sequence->AddFuture(UiTweens::Action([this] {
        // Clearing the flag and blocking taps keeps a tap made during the opening from counting at
        // the claim step.
        _wasTap = false;
        _blockTaps = true;
        SetShown(_tapToOpenText.Get(), false);
    }));
    // Opening: the closed box swells and fades back, leaving the stage to the rewards.
    if (Image* top = _boxTop.Get()) {
        Node& box = top->GetNode();
        sequence->AddFuture(UiTweens::Together({UiTweens::Scale(box, Vector3::One(), Vector3::One() * OPEN_SCALE, _timing.openTime),
                                                UiTweens::Fade(*top, 1.0f, OPEN_ALPHA, _timing.openTime)}));
    }
    sequence->AddFuture(UiTweens::Action([this] { MakePlaceholders(); }));
    sequence->AddFuture(UiTweens::Wait(DELAY_BEFORE_ITEMS));
    for (std::size_t i = 0; i < _rewardInfos.size(); ++i) {
        // The flight is made only when this step runs, because its placeholder does not exist
        // while the sequence is being built. It runs beside the sequence, which merely waits out
        // the fly time and the pause, so an item that cannot be made still takes its turn.
        sequence->AddFuture(UiTweens::Action([this, i] {
            if (FuturePtr flight = FlyItem(i)) {
                _futureWatcher.current->AddFuture(flight);
                flight->Run();
            }
        }));
        sequence->AddFuture(UiTweens::Wait(_timing.rewardItemFlyTime));
        sequence->AddFuture(UiTweens::Wait(_timing.delayBetweenRewardItems));
    }
    sequence->AddFuture(UiTweens::Action([this] {
        _blockTaps = false;
        SetShown(_tapToClaimText.Get(), true);
    }));
    if (Text* claim = _tapToClaimText.Get()) {
        sequence->AddFuture(UiTweens::Fade(*claim, 0.0f, 1.0f, _timing.tapToClaimAppearTime));
    }
    sequence->AddFuture(FutureUtils::WaitWhile([this] { return _wasTap; }));
    sequence->AddFuture(UiTweens::Action([this] {
        _blockTaps = true;
        SetShown(_tapToClaimText.Get(), false);
    }));
    sequence->AddFuture(UiTweens::Action([this] { PayRewards(); }));
    sequence->AddFuture(FutureUtils::WaitWhile([this] { return _flightsLaunched; }));
    sequence->AddFuture(UiTweens::Wait(DELAY_AFTER_FLIGHTS));
    // A cancelled sequence must not close: Show cancels the previous showing while the old _done
    // is still stored, and Close would call it.
    sequence->AddListener([this](IFuture& ended) {
        if (!ended.IsCancelled()) {
            Close();
        }
    });
    _futureWatcher.current->AddFuture(sequence);
    sequence->Run();
}

// Returns the window to its closed-box state, undoing the scale and fade that an earlier opening
// left on the top image.
void UIReceiveTournamentReward::PrepareBox(std::int32_t boxRank) {
    if (Node* container = _rewardsContainer.Get()) {
        TransformExtensions::DestroyAllChildren(*container);
    }
    _placeholders.clear();
    _items.clear();
    const BoxSprites* sprites = nullptr;
    if (!_boxSprites.empty()) {
        // With 3 sprite sets, rank 5 uses the last one (index 2) and rank -1 the first.
        sprites = &_boxSprites[static_cast<std::size_t>(
            std::clamp(boxRank, 0, static_cast<std::int32_t>(_boxSprites.size()) - 1))];
    }
    if (Image* top = _boxTop.Get()) {
        top->SetAlpha(1.0f);
        top->GetNode().SetLocalScale(Vector3::One());
        if (sprites != nullptr) {
            top->SetSprite(sprites->top);
        }
    }
    if (Image* bottom = _boxBottom.Get(); bottom != nullptr && sprites != nullptr) {
        bottom->SetSprite(sprites->bottom);
    }
    SetShown(_tapToOpenText.Get(), true);
    SetShown(_tapToClaimText.Get(), false);
    _wasTap = false;
    _flightsLaunched = false;
    _blockTaps = false;
}

void UIReceiveTournamentReward::MakePlaceholders() {
    Node* container = _rewardsContainer.Get();
    Node* placeholder = _placeholderTemplate.Get();
    if (container == nullptr || placeholder == nullptr) {
        return;
    }
    // Centres the row: three placeholders sit at -1, 0 and 1 spacings, two at -0.5 and 0.5. With
    // no rewards size() - 1 wraps, but the loop does not run and the value goes unused.
    const float first = -PLACEHOLDER_SPACING * static_cast<float>(_rewardInfos.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < _rewardInfos.size(); ++i) {
        Node* node = Node::Instantiate(*placeholder, container);
        node->SetActive(true);
        node->SetAnchoredPosition({first + PLACEHOLDER_SPACING * static_cast<float>(i), 0.0f});
        _placeholders.emplace_back(node);
    }
}

FuturePtr UIReceiveTournamentReward::FlyItem(std::size_t index) {
    Node* placeholder = index < _placeholders.size() ? _placeholders[index].Get() : nullptr;
    Node* itemTemplate = _rewardItemTemplate.Get();
    const auto kind = RewardKinds::FromType(_rewardInfos[index].type);
    if (placeholder == nullptr || itemTemplate == nullptr || !kind) {
        // An empty entry keeps _items in step with _rewardInfos, so that PayRewards pairs an item
        // with its own reward.
        _items.emplace_back();
        return nullptr;
    }
    Node* item = Node::Instantiate(*itemTemplate, placeholder);
    item->SetActive(true);
    if (auto* element = item->GetComponent<PopupRewardElement>()) {
        element->Setup(*kind, _rewardInfos[index].amount);
    }
    _items.emplace_back(item);
    const Vector3 end = placeholder->Position();
    const Node* appear = _rewardItemAppearPosition.Get();
    // Without an appear position the item starts where it ends and only grows.
    const Vector3 start = appear != nullptr ? appear->Position() : end;
    item->SetLocalScale(Vector3{});
    return UiTweens::Together({UiTweens::Move(*item, {start.x, start.y}, {end.x, end.y}, _timing.rewardItemFlyTime),
                               UiTweens::Scale(*item, Vector3{}, Vector3::One(), _timing.rewardItemFlyTime)});
}

void UIReceiveTournamentReward::PayRewards() {
    std::vector<FlyRewardInfo> flights;
    for (std::size_t i = 0; i < _rewardInfos.size() && i < _items.size(); ++i) {
        Node* item = _items[i].Get();
        Image* icon = item != nullptr ? IconOf(*item) : nullptr;
        // A reward whose item was not made still joins the flights, with a null icon and node, so
        // its type and amount are handed on.
        flights.push_back(FlyRewardInfo{_rewardInfos[i].type, _rewardInfos[i].amount, Ref<Image>(icon),
                                        Ref<Node>(item)});
    }
    Node* parent = _view.Get();
    if (_currencies == nullptr || parent == nullptr || flights.empty()) {
        // No launch future will exist to set the flag, so it is set here for the sequence step
        // that reads it.
        _flightsLaunched = true;
        return;
    }
    FuturePtr launches = _flyRewards.Run(*_currencies, *parent, flights);
    launches->AddListener([this](IFuture&) { _flightsLaunched = true; });
    _futureWatcher.current->AddFuture(launches);
}

void UIReceiveTournamentReward::OnTap() {
    if (!_blockTaps) {
        _wasTap = true;
    }
}

void UIReceiveTournamentReward::Close() {
    _isShown = false;
    SetShown(_view.Get(), false);
    // The callback is taken out and _done cleared before the call, so a callback that shows the
    // window again can store a new one without losing it.
    if (auto done = std::move(_done)) {
        _done = nullptr;
        done();
    }
}

void UIReceiveTournamentReward::Cancel() {
    // The old watcher is replaced before its futures are cancelled, so a future added by a
    // listener meanwhile goes to the new one. Cancel neither calls _done nor hides the view.
    auto watcher = std::move(_futureWatcher.current);
    _futureWatcher.current = std::make_unique<FutureWatcher>();
    watcher->CancelFutures();
    _flyRewards.CancelFlights();
}

void UIReceiveTournamentReward::OnDestroy() { Cancel(); }

} // namespace twinspot
