#pragma once
// The ad manager. The desktop build has no ad SDK: it starts nothing and no banner view ever exists.
#include "core/BaseSingelton.h"

class AdmobSDKMono : public SingletonMonoBase<AdmobSDKMono> {
public:
    // Banners are to stay hidden; set only when a banner view was there to hide.
    static inline bool isBannerHide = false;

    void Init();
    void HideBanner();
};
