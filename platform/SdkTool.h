#pragma once
// The ad facade of the game's screens: interstitials between screens, and a rewarded video without a
// button (no one is told when it ends).
#include <string>

#include "core/BaseSingelton.h"

class SdkTool : public BaseSingelton<SdkTool> {
public:
    std::string m_intertStatusStr;
    std::string m_videoStatusStr;
    int m_insertFailCount = 0;

    // Shows an interstitial when one is ready, unless the player removed the adverts.
    void ShowInsertAd(const std::string& status);
    bool HasVideoAd();
    void ShowVideoAd(const std::string& status);
    void VideoComplete();
    void VideFail();
    void VideoLoaded();
};
