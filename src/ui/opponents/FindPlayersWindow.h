#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "gameplay/states/screens/IFindPlayersWindow.h"

namespace twinspot {

class Container;
class IFuture;
class LocalisationManager;
class Node;
class OpponentItem;
class PlayerInfoController;
class Sprite;
class Text;
class Tournament;

// The matchmaking scene before the first round (the rivals turn up one by one) and the elimination
// scene before each later round (the participant who left slides away, and a line says who).
class FindPlayersWindow final : public ComponentOf<FindPlayersWindow>, public IFindPlayersWindow {
public:
    // The window's round text takes " 1/3" (with its leading space), so its pattern has none of its own.
    static constexpr const char* TEXT_ROUND = "find_players.round";
    // Says who left before a later round; {0} is the participant's name.
    static constexpr const char* TEXT_KNOCKED_OUT = "find_players.knocked_out";
    static constexpr float MIN_SEARCH_WAIT = 1.0f;
    static constexpr float MAX_SEARCH_WAIT = 3.0f;
    static constexpr float WAIT_BEFORE_HIDE = 0.5f;
    static constexpr float REMOVAL_PAUSE = 1.0f;

    // What the window shows of a participant. Kept by value: the participant who left may be gone by
    // the time the elimination scene shows him.
    struct Shown {
        const Opponent* opponent = nullptr;
        std::string name;
        std::shared_ptr<Sprite> portrait;
    };

    struct Elements {
        Node* view = nullptr;
        Text* roundText = nullptr;
        Text* picturesCountText = nullptr;
        Text* diffCountText = nullptr;
        Text* knockedOutText = nullptr;
        Node* playerItemTemplate = nullptr;
        Node* opponentItemTemplate = nullptr;
        Node* playerContainer = nullptr;
        Node* itemContainer = nullptr;
        float itemSpacing = 190.0f;
    };

    FindPlayersWindow() = default;
    ~FindPlayersWindow() override;

    void SetElements(const Elements& elements);
    void Inject(Container& container);

    void Show(std::int32_t currentRound, std::int32_t totalRound, std::int32_t picturesCount, std::int32_t diffCount,
              const std::vector<Opponent*>& opponents, std::function<void()> hideCallback) override;
    void Hide() override;

    bool IsShown() const;
    const std::vector<Shown>& ShownOpponents() const { return _opponents; }
    const std::optional<Shown>& RemovedOpponent() const { return _removedOpponent; }
    // The opponent items on show, top to bottom (the player's item not included).
    std::vector<OpponentItem*> Items() const;

protected:
    void OnDestroy() override;

private:
    Routine Appear(std::vector<Opponent*> participants);
    Routine Removal();
    OpponentItem* CreateItem(const Node& itemTemplate, Node& parent, const Shown& who, std::size_t slot);
    void TakeCohortName(Opponent& bot, std::size_t index);
    void StopRoutine();
    void DestroyItems();

    Ref<Node> _view;
    Ref<Text> _localisationRound;
    Ref<Text> _picturesCountText;
    Ref<Text> _diffCountText;
    Ref<Text> _knockedOutText;
    Ref<Node> _playerItemTemplate;
    Ref<Node> _opponentItemTemplate;
    Ref<Node> _playerContainer;
    Ref<Node> _itemContainer;
    float _itemSpacing = 190.0f;
    Fresh<std::vector<Ref<OpponentItem>>> _items;
    Fresh<Ref<OpponentItem>> _playerItem;
    Fresh<std::vector<Shown>> _opponents;
    Fresh<std::optional<Shown>> _removedOpponent;
    Fresh<std::function<void()>> _hideCallback;
    Fresh<std::shared_ptr<IFuture>> _routine;
    Fresh<Tournament*> _tournament;
    Fresh<PlayerInfoController*> _playerInfo;
    Fresh<LocalisationManager*> _localisationManager;
};

} // namespace twinspot
