#pragma once

#include "ui/profile/UiSaveProgress.h"

namespace twinspot {

struct OpenLoadingSaveProgressSignal;

// The save-progress window over the loading screen: opened by the loading screen's sign-in button
// (OpenLoadingSaveProgressSignal) rather than from the settings; a sign-in that links an account closes it and
// takes the player on to the map (LoadingSignInDoneSignal). A link that could not fetch the saved progress
// keeps the window open, so that the player reads why.
class LoadingScreenUiSaveProgress final : public ComponentOf<LoadingScreenUiSaveProgress, UiSaveProgress> {
public:
    void Inject(Container& container);

protected:
    bool OpensOnSignal() const override { return false; }
    void OnLinked(const std::string& problem) override;
    void OnDestroy() override;

private:
    void OnOpen(const OpenLoadingSaveProgressSignal&);

    Fresh<Connection> _open;
};

} // namespace twinspot
