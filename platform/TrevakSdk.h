#pragma once
// The in-house analytics channel. The desktop build has no bridge to hand events to: each report is
// logged by name and dropped.
#include <string_view>

#include "core/BaseSingelton.h"

class TrevakSdk : public BaseSingelton<TrevakSdk> {
public:
    void InitSDK();
    // "open_app", once per run at boot.
    void SetFristLoginGameEvent();
    // "close_app", when the app loses focus or quits.
    void SetEndGameEvent();

    bool hasBridge() const { return false; }

private:
    void Drop(std::string_view eventName);
};
