#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/bots/DifferencesData.h"
#include "gameplay/match/GameplayResult.h"
#include "gameplay/pictures/LevelData.h"

namespace twinspot {

class ITimer;
class Opponent;
class WindowBase;

// The signals of a match, sent through the scene's signal bus and delivered inside the sending call.

// The match's images are loaded and play begins.
struct GameStartedSignal {};

struct RoundSwitchedSignal {
    std::int32_t currentRound = 0;
    const RoundData* roundData = nullptr;
};

struct PictureSwitchedSignal {
    std::int32_t currentPicture = 0;
    std::int32_t totalPictures = 0;
    const PictureData* pictureData = nullptr;
};

struct IgnoreClicksSignal {
    bool IgnoreClicks = false;
};

// The player may start tapping the picture.
struct GamePlayStartedSignal {};
struct UpdatePictureUiSignal {};

// The match record publishes each fact of a match once, after its own state is up to date: a find by
// the player (PlayerMatchFoundSignal) or by a bot (DifferenceFoundSignal), then the finder's
// ScoreChangedSignal when the find earned points; a tap that missed; a picture's end; a round cleared by a bot.

// The player found a difference; point is that difference in image pixels of the first image.
struct PlayerMatchFoundSignal {
    DifferencesData differenceData;
    Point point;
};

// A bot found a difference.
struct DifferenceFoundSignal {
    DifferencesData DifferenceData;
};

struct ScoreChangedSignal {
    Opponent* opponent = nullptr;
};

// A tap on the picture hit no difference (screen position, for the miss indicator).
struct PictureMissedSignal {
    Vector2 screenPosition;
};

// How the play of a picture ended.
enum class PictureOutcome : std::int32_t {
    Won,
    LostToBot,
    Left
};

// The play of the current picture ended; sent at once, before any closing animation.
struct PictureEndedSignal {
    PictureOutcome outcome = PictureOutcome::Won;
};

// A lost picture shows where the differences the player did not find were (image pixels of the
// current picture), before the match's end is shown.
struct MissedDifferencesRevealSignal {
    std::vector<Point> points;
};

// A bot has found every difference of the round's last picture.
struct AllRoundDifferencesFoundedSignal {};
// A picture ended and its closing animation is over (or it was abandoned).
struct FinishPictureSignal {};

// A burst of misses is punished: play waits for the timer; warningLeft penalties remain before a block.
struct OpenMissClickWindowSignal {
    std::shared_ptr<ITimer> timer;
    std::int32_t warningLeft = 0;
};

struct OpenNoTriesWindowSignal {};
struct OpenExitConfirmWindowSignal {};
struct ExitAndLoseGameSignal {};

struct PictureOrientationSignal {
    twinspot::Orientation Orientation = Orientation::Vertical;
};

struct UsedAimTipSignal {};
struct UsedCompassTipSignal {};
struct UsedZoomTipSignal {};

struct GameFinishedSignal {
    GameplayResult result;
};

struct GameplayFinishedSignal {};

struct PlayButtonPressSignal {
    std::optional<std::int32_t> levelNumber;
};

struct StartGamePlaySignal {};
struct TournamentPressSignal {};
struct ZoomSignal {};

// Coins are short: the coin shop opens; PrevWindow is the shop window to return to, if any.
struct OpenBankSignal {
    WindowBase* PrevWindow = nullptr;
};

// The map's add-energy button: the pre-booster shop opens.
struct OpenPreBoosterOffersSignal {};

// The map's settings button: the settings view opens.
struct OpenSettingWindowSignal {};

// The settings' (or profile's) sign-in entry: the save-progress window opens.
struct OpenSaveProgressWindowSignal {};

// The map's advertisement button: the ads controller runs its rewarded video.
struct RequestAdSignal {};

// The booster shop opens for one booster (its currency id: "Energy", "Aim", "Compass" or "Zoom");
// PrevWindow is the shop window to return to, if any.
struct OpenBoosterShopSignal {
    std::string Currency;
    WindowBase* PrevWindow = nullptr;
};

// The coin shop lists all of its offers.
struct ShowMoreSignal {};

} // namespace twinspot
