#pragma once
// The in-house analytics channel: game moments become named events with a flat JSON record, and a set
// of user properties is kept (set once, overwritten or added to), all handed to the phone-side bridge
// (AnalyticsServices.h; on the desktop, lines of analytics.jsonl). It also keeps the session and
// login-day bookkeeping its reports need, in SingleData and in the preferences.
//
// Reports made before InitSDK are built and dropped; the bookkeeping still happens. Nothing is retried
// or queued, and no report ever fails its caller. With Global::isDebug every event's name and JSON go
// to the log console.
//
// This header also brings the fan-out (UserEventSdk, FirebaseSdk, the social and remote-config glue).
#include <memory>
#include <optional>
#include <string>

#include "core/BaseSingelton.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "platform/AnalyticsServices.h"
#include "platform/FaceBookMgr.h"
#include "platform/FirebaseSdk.h"
#include "platform/RemoteConfigData.h"
#include "platform/UmengSdk.h"
#include "platform/UserEventSdk.h"

// The record of one event. A field left at its type's default (0, no string) is not written, which is
// why the reports use 1 and -1 for yes and no and -1 for "none". Field order is the JSON order.
struct TrevakEventData {
    using Text = std::optional<std::string>;
    int is_first_open = 0;
    int total_login_day = 0;
    int open_times = 0;
    Text network;
    int play_time = 0;
    int is_today_firstlogin = 0;
    Text login_type;
    int between_open_with_play_time = 0;
    int current_lev = 0;
    int is_first_try = 0;
    int try_times = 0;
    int is_pay_player = 0;
    Text innertools_type;
    Text get_innertools_entry;
    Text result;
    Text current_coin;
    Text strongbox_money;
    Text fail_moves;
    int life = 0;
    int unlimited_life = 0;
    int is_buy_no_adv = 0;
    Text pay_entry;
    int total_login_time = 0;
    Text get_life;
    Text use_coins;
    Text outertools_type;
    Text get_outertools_entry;
    int is_adv_play = 0;
    Text play_entry;
    int is_get_reward = 0;
    int watch_adv_time = 0;
    int is_first_play_adv = 0;
    Text adv_value;
    int is_adv_cache_finish = 0;
    Text cache_run_scene;
    Text cache_time_interval;
    int high_adv_lose_counter = 0;
    int medium_adv_lose_counter = 0;
    Text adv_type;
    ENGINE_FIELDS(is_first_open, total_login_day, open_times, network, play_time, is_today_firstlogin,
                  login_type, between_open_with_play_time, current_lev, is_first_try, try_times,
                  is_pay_player, innertools_type, get_innertools_entry, result, current_coin, strongbox_money,
                  fail_moves, life, unlimited_life, is_buy_no_adv, pay_entry, total_login_time, get_life,
                  use_coins, outertools_type, get_outertools_entry, is_adv_play, play_entry, is_get_reward,
                  watch_adv_time, is_first_play_adv, adv_value, is_adv_cache_finish, cache_run_scene,
                  cache_time_interval, high_adv_lose_counter, medium_adv_lose_counter, adv_type)
};

// A record of user properties, written as TrevakEventData is.
struct TrevakUserData {
    using Text = std::optional<std::string>;
    Text account_id;
    Text device_id;
    Text channel;
    Text current_version;
    Text area;
    Text register_time;
    int team = 0;
    int team_id = 0;
    Text first_login_time;
    Text last_login_time;
    int total_login = 0;
    int active_days = 0;
    int total_session_time = 0;
    int is_iap_player = 0;
    int is_buy_noads = 0;
    Text first_pay_time;
    Text last_pay_time;
    int first_pay_lev = 0;
    Text first_iap_enrty;
    int click_iap_times = 0;
    float total_revenue = 0;
    int total_iap_times = 0;
    int is_goldpass_player = 0;
    int life = 0;
    int current_coin = 0;
    Text money;
    Text strongbox_money;
    int db_bombs = 0;
    int db_elimination = 0;
    int color_balls = 0;
    int hammer = 0;
    int crossdrill = 0;
    int bombs = 0;
    int pinwheel = 0;
    int unlimited_life = 0;
    Text decorate_progress;
    int current_lev = 0;
    int play_times = 0;
    int get_specfurniture_times = 0;
    int total_ad_num = 0;
    int reward_ads_finish_times = 0;
    int insert_ads_show_times = 0;
    int total_ad_time = 0;
    ENGINE_FIELDS(account_id, device_id, channel, current_version, area, register_time, team, team_id,
                  first_login_time, last_login_time, total_login, active_days, total_session_time,
                  is_iap_player, is_buy_noads, first_pay_time, last_pay_time, first_pay_lev, first_iap_enrty,
                  click_iap_times, total_revenue, total_iap_times, is_goldpass_player, life, current_coin,
                  money, strongbox_money, db_bombs, db_elimination, color_balls, hammer, crossdrill, bombs,
                  pinwheel, unlimited_life, decorate_progress, current_lev, play_times,
                  get_specfurniture_times, total_ad_num, reward_ads_finish_times, insert_ads_show_times,
                  total_ad_time)
};

// The JSON texts the channel hands over: compact, fields in order, defaults left out.
std::string ToTrevakJson(const TrevakEventData& data);
// "null" for no record.
std::string ToTrevakJson(const TrevakUserData* data);

class TrevakSdk : public BaseSingelton<TrevakSdk> {
public:
    // The bridge; none before InitSDK.
    std::shared_ptr<TrevakBridge> javaSdkTool;

    // What the social profile gives the user properties; the team folder sets it (the channel sits
    // below it). Unset: no account and no team.
    struct Profile {
        std::string googleId;
        int teamId = 0;
    };
    static inline Profile (*profile)() = nullptr;

    void InitSDK();

    // Transport.
    void TrevakEvent(const std::string& eventName, const TrevakEventData& eventdata);
    // type 0 set once, 1 update, any other add.
    void ToAndroidTrevakUserData(std::shared_ptr<TrevakUserData> userdata, int type);
    void UserDataAdd(const std::string& dataname, int num, float price);
    void UserDataSetOnce();
    void UserDataSetOnce(const std::string& dataname);
    void UserDataUpdata();
    void AppDataUpdata();

    // Reports.
    void SetFristLoginGameEvent();
    void SetEndGameEvent();
    void SetLevelStartEvent();
    void SetLevelEndEvent(const std::string& result);
    void SetClickRewardADSEvent(int is_ads_play, const std::string& reward_ads_entry);
    void SetFristShowRewardADS();
    void SetCloseRewardADS(int is_get_reward);
    void SetInterstitialEvent(int is_ads_play);
    void SetBannerEvent(int is_ads_play);
    void ADSCacheEvent(int is_cache_finish, const std::string& cache_run_scene, int highads_fail,
                       int mediumads_fail, const std::string& ads_type);
    void SetPurchasingEvent(const std::string& IAP_entry, float price);
    void SetRemoveAds();
    // A rewarded video starts to show: "close_adv" counts its watching time from here.
    void SetWatchAdvTime();

    // The login-day step: counts a new day of the year (and, with is_add, a login) and saves. Returns
    // total_login_day with is_frist, else total_login_num.
    int GetMaxDay(bool is_frist, bool is_add);

    // Labels and buckets.
    static std::string GetUnitLabel(int index);
    static std::string GetStringCoinData(int coin);
    static std::string GetTimeIntervalOfString(int seconds);
    static int GetTimeIntervalOfNum(engine::DateTime since);
    static std::string CurrrentTime();
    static std::string CurrrentTime(engine::DateTime time);
    static std::string GetStrongBoxMoney(int money);

    bool hasBridge() const { return javaSdkTool != nullptr; }

private:
    // total_login_day as "open_app" and "pay" send it: -1 for none.
    int LoginDayToSend(bool count);

    // The start of the last session "close_app" reported.
    engine::DateTime closedSession_ = engine::DateTime::MaxValue();
};
