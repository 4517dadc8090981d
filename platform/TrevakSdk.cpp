/*
 * Fills a record for a game moment, turns it into JSON and passes the text on. The report methods
 * read the shared state in Global, SingleData and WalletData, set only the fields that matter and
 * go through TrevakEvent; user properties go through ToAndroidTrevakUserData. Only those two
 * transport methods test for the bridge, which is why counting and saving go on without one. Spans
 * are measured from times kept in Global, such as life_login_time, so these have to be set before
 * the reports that use them.
 */
#include "platform/TrevakSdk.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/DebugMgr.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

using MyFramework::DebugMgr;

namespace {

using Text = std::optional<std::string>;

// Turns an empty text into no value, so that the JSON leaves the field out.
Text NonEmpty(std::string s) {
    if (s.empty()) return std::nullopt;
    return s;
}

SingleData& Single() {
    return SaveManager::Instance().GetSingleData();
}

WalletData& Wallet() {
    return SaveManager::Instance().GetWalletData();
}

// The day a login is counted for: year and day of the year, so that the same day a year later is a
// new day. A record written before the year was kept holds the day alone and still matches it.
int LoginDayKey(const engine::DateTime& now) {
    // The day of the year is at most 366, so the two parts never overlap: 1 March 2025 is day 60
    // and gives 2025 * 1000 + 60 = 2025060.
    return now.Year() * 1000 + now.DayOfYear();
}

bool SameLoginDay(int stored, const engine::DateTime& now) {
    // A full key for a present-day year is in the millions, so it cannot be mistaken for a bare
    // day from 1 to 366.
    return stored == LoginDayKey(now) || stored == now.DayOfYear();
}

}  // namespace

std::string ToTrevakJson(const TrevakEventData& data) {
    engine::json::WriteOptions options;
    options.omitDefaults = true;
    return engine::json::ToText(data, options);
}

std::string ToTrevakJson(const TrevakUserData* data) {
    if (!data) return "null";
    engine::json::WriteOptions options;
    options.omitDefaults = true;
    return engine::json::ToText(*data, options);
}

void TrevakSdk::InitSDK() {
    javaSdkTool = AnalyticsServices::MakeBridge();
    engine::Log::Info("TrevakSdk: started; reports go to the bridge");
}

// --- transport ---

void TrevakSdk::TrevakEvent(const std::string& eventName, const TrevakEventData& eventdata) {
    // Built before the bridge is tested, so that the debug log can show the reports that are
    // dropped too.
    const std::string json = ToTrevakJson(eventdata);
    if (Global::isDebug)
        DebugMgr::Log("TrevakSdk: " + eventName + " " + json +
                      (javaSdkTool ? "" : " (not started: dropped)"));
    if (!javaSdkTool) return;
    if (!Global::isDebug) engine::Log::Info("TrevakSdk: " + eventName);
    // The local copy keeps the bridge alive until this method returns, even if javaSdkTool is
    // replaced during the call.
    std::shared_ptr<TrevakBridge> bridge = javaSdkTool;
    AnalyticsServices::Call("TrevakSdk", [&] { bridge->EventData(eventName, json); });
}

void TrevakSdk::ToAndroidTrevakUserData(std::shared_ptr<TrevakUserData> userdata, int type) {
    // A null record is allowed and becomes the text "null"; AppDataUpdata relies on it.
    const std::string json = ToTrevakJson(userdata.get());
    const char* method = type == 0 ? "TrevakUserSetOnce" : type == 1 ? "TrevakUserUpdate" : "TrevakUserAdd";
    if (Global::isDebug) DebugMgr::Log(std::string("TrevakSdk: ") + method + " " + json);
    if (!javaSdkTool) return;
    std::shared_ptr<TrevakBridge> bridge = javaSdkTool;
    AnalyticsServices::Call("TrevakSdk", [&] {
        if (type == 0)
            bridge->TrevakUserSetOnce(json);
        else if (type == 1)
            bridge->TrevakUserUpdate(json);
        else
            bridge->TrevakUserAdd(json);
    });
}

// Sends one counter, chosen by name, as an addition. total_login and total_ad_num step by 1 and
// ignore num, which is why their callers pass 0; total_revenue takes price, and the two time
// counters take num. A name outside the chain sends a record with no field set.
void TrevakSdk::UserDataAdd(const std::string& dataname, int num, float price) {
    auto data = std::make_shared<TrevakUserData>();
    if (dataname == "total_revenue")
        data->total_revenue = price;
    else if (dataname == "total_login")
        data->total_login = 1;
    else if (dataname == "total_ad_num")
        data->total_ad_num = 1;
    else if (dataname == "total_ad_time")
        data->total_ad_time = num;
    else if (dataname == "total_session_time")
        data->total_session_time = num;
    ToAndroidTrevakUserData(data, 2);
}

void TrevakSdk::UserDataSetOnce() {
    auto data = std::make_shared<TrevakUserData>();
    // Without a profile hook the default Profile has an empty googleId, so account_id is left out.
    Profile p = profile ? profile() : Profile{};
    data->account_id = NonEmpty(p.googleId);
    DeviceFacts& device = AnalyticsServices::Device();
    // Declared outside the lambda: a text the device does not deliver stays empty, and its
    // property is left out.
    std::string id, area;
    AnalyticsServices::Call("TrevakSdk", [&] {
        id = device.DeviceId();
        area = device.Area();
    });
    data->device_id = NonEmpty(id);
    data->first_login_time = CurrrentTime();
    data->channel = "google play";
    data->area = NonEmpty(area);
    ToAndroidTrevakUserData(data, 0);
}

// The unnamed argument only selects this overload, which sends the first-payment properties
// instead of the account and device ones. SetPurchasingEvent calls it for each purchase without
// checking for an earlier one, so keeping the first values is up to the set-once call of the
// bridge.
void TrevakSdk::UserDataSetOnce(const std::string&) {
    auto data = std::make_shared<TrevakUserData>();
    data->first_pay_time = CurrrentTime();
    data->first_pay_lev = Wallet().curLevel;
    ToAndroidTrevakUserData(data, 0);
}

void TrevakSdk::UserDataUpdata() {
    auto data = std::make_shared<TrevakUserData>();
    Profile p = profile ? profile() : Profile{};
    // A 0 would vanish from the JSON as a default, so a player without a team is sent as -1 in
    // both fields.
    data->team = p.teamId != 0 ? 1 : -1;
    data->team_id = p.teamId != 0 ? p.teamId : -1;
    data->last_login_time = CurrrentTime(Global::life_login_time);
    data->last_pay_time = CurrrentTime(Single().last_iap_time);
    data->current_coin = Wallet().coin;
    data->current_lev = Wallet().curLevel;
    ToAndroidTrevakUserData(data, 1);
}

void TrevakSdk::AppDataUpdata() {
    ToAndroidTrevakUserData(nullptr, 1);
}

// --- reports ---

void TrevakSdk::SetFristLoginGameEvent() {
    TrevakEventData data;
    // The preference is written on the first pass, so is_first_open is 1 once and -1 on later
    // opens for as long as the preferences last.
    if (engine::Prefs::GetInt("is_first_install", 0) == 0) {
        data.is_first_open = 1;
        engine::Prefs::SetInt("is_first_install", 1);
    } else {
        data.is_first_open = -1;
    }
    // This text is sent unless Network() returns another, so the field is present even when the
    // device call fails.
    std::string network = "No NetWork";
    AnalyticsServices::Call("TrevakSdk", [&] { network = AnalyticsServices::Device().Network(); });
    data.network = network;
    // Counts this login, and the day if it is new, before the record goes out, so a player's first
    // open already reports day 1.
    data.total_login_day = LoginDayToSend(true);
    TrevakEvent("open_app", data);
    UserDataSetOnce();
    AppDataUpdata();
    UserDataUpdata();
    UserDataAdd("total_login", 0, 0);
}

void TrevakSdk::SetEndGameEvent() {
    // A session ends once: losing focus and then quitting without regaining it is one session.
    if (closedSession_ == Global::life_login_time) return;
    // Marked by the session's start time, so a later session is reported only if life_login_time
    // has been given a new value.
    closedSession_ = Global::life_login_time;

    TrevakEventData data;
    data.play_time = GetTimeIntervalOfNum(Global::life_login_time);
    data.current_lev = Wallet().curLevel;
    TrevakEvent("close_app", data);
    SingleData& single = Single();
    // Added as long long and then capped, since an int sum could overflow: INT_MAX plus 60 stays
    // INT_MAX.
    single.total_login_time =
        int(std::min<long long>(INT_MAX, (long long)single.total_login_time + data.play_time));
    SaveManager::Instance().SaveGameData();
    UserDataAdd("total_session_time", single.total_login_time, 0);
}

void TrevakSdk::SetLevelStartEvent() {
    // A champion sends neither "level_begin" nor "level"; SetLevelEndEvent makes the same test.
    if (Wallet().isChampion) return;
    TrevakEventData data;
    data.between_open_with_play_time = GetTimeIntervalOfNum(Global::life_login_time);
    data.current_lev = Wallet().curLevel;
    TrevakEvent("level_begin", data);
}

void TrevakSdk::SetLevelEndEvent(const std::string& result) {
    if (Wallet().isChampion) return;
    TrevakEventData data;
    data.result = result;
    data.current_coin = GetStringCoinData(Wallet().coin);
    data.is_pay_player = Single().is_IAP_player;
    // Taken from Global, whereas "level_begin" reads the wallet's level, so the two need not
    // agree.
    data.current_lev = Global::curLevel;
    TrevakEvent("level", data);
}

void TrevakSdk::SetClickRewardADSEvent(int is_ads_play, const std::string& reward_ads_entry) {
    TrevakEventData data;
    data.is_pay_player = Single().is_IAP_player;
    data.is_buy_no_adv = Single().is_buy_noads;
    data.is_adv_play = is_ads_play;
    data.current_lev = Global::curLevel;
    data.adv_value = NonEmpty(GetUnitLabel(Global::adIndexofReward));
    data.play_entry = reward_ads_entry;
    data.current_coin = GetStringCoinData(Wallet().coin);
    // The seconds since cache_time_reward are sent as a bucket rather than a number: 45 gives
    // "30~90s".
    data.cache_time_interval = GetTimeIntervalOfString(GetTimeIntervalOfNum(Global::cache_time_reward));
    TrevakEvent("click_reward_adv", data);
    UserDataAdd("total_ad_num", 0, 0);
    // The presence of the key, not its value, marks the first played video as reported, so
    // "reward_adv" goes out from here once while the preferences last. A click with no video to
    // play does not use it up.
    if (is_ads_play == 1 && !engine::Prefs::HasKey("fristvideo")) {
        engine::Prefs::SetInt("fristvideo", 1);
        SetFristShowRewardADS();
    }
}

void TrevakSdk::SetFristShowRewardADS() {
    TrevakEventData data;
    data.is_first_play_adv = 1;
    TrevakEvent("reward_adv", data);
}

void TrevakSdk::SetCloseRewardADS(int is_get_reward) {
    TrevakEventData data;
    data.is_get_reward = is_get_reward;
    // Counted from the time SetWatchAdvTime stored, so that method has to run when the video
    // starts, before this one.
    data.watch_adv_time = GetTimeIntervalOfNum(Global::watch_adv_time);
    // Entry 0 is not consulted.
    data.is_adv_cache_finish =
        Global::is_adv_cache_finish[1] == 1 || Global::is_adv_cache_finish[2] == 1 ? 1 : -1;
    TrevakEvent("close_adv", data);
    // Time watched without earning the reward appears in "close_adv" but is not added to the
    // player's total.
    if (is_get_reward == 1) UserDataAdd("total_ad_time", data.watch_adv_time, 0);
}

void TrevakSdk::SetInterstitialEvent(int is_ads_play) {
    TrevakEventData data;
    data.is_adv_play = is_ads_play;
    data.current_lev = Global::curLevel;
    TrevakEvent("insert_adv", data);
}

void TrevakSdk::SetBannerEvent(int is_ads_play) {
    TrevakEventData data;
    data.is_adv_play = is_ads_play;
    data.current_lev = Global::curLevel;
    data.adv_value = NonEmpty(GetUnitLabel(Global::adIndexofBanner));
    TrevakEvent("banner_adv", data);
}

void TrevakSdk::ADSCacheEvent(int is_cache_finish, const std::string& cache_run_scene, int highads_fail,
                              int mediumads_fail, const std::string& ads_type) {
    // Any type other than "reward_adv" takes the interstitial's unit index and has no medium
    // counter: with 2 medium failures a rewarded video sends 2 and the other types send -1.
    const bool reward = ads_type == "reward_adv";
    TrevakEventData data;
    data.cache_run_scene = cache_run_scene;
    data.is_adv_cache_finish = is_cache_finish;
    data.adv_value = NonEmpty(GetUnitLabel(reward ? Global::adIndexofReward : Global::adIndexofInter));
    data.high_adv_lose_counter = highads_fail >= 1 ? highads_fail : -1;
    data.medium_adv_lose_counter = reward && mediumads_fail >= 1 ? mediumads_fail : -1;
    data.adv_type = ads_type;
    TrevakEvent("adv_cache", data);
}

void TrevakSdk::SetPurchasingEvent(const std::string& IAP_entry, float price) {
    SingleData& single = Single();
    // Done before the record is filled, so that the first purchase already reports its player as
    // paying and UserDataUpdata below finds the payment time.
    if (single.is_IAP_player != 1) {
        single.last_iap_time = engine::Clock::Now();
        single.is_IAP_player = 1;
        SaveManager::Instance().SaveGameData();
    }
    TrevakEventData data;
    data.is_pay_player = single.is_IAP_player;
    data.current_lev = Wallet().curLevel;
    data.current_coin = GetStringCoinData(Wallet().coin);
    data.pay_entry = IAP_entry;
    data.is_buy_no_adv = single.is_buy_noads;
    // Passing false leaves total_login_num alone, but a purchase made after midnight still counts
    // the new day.
    data.total_login_day = LoginDayToSend(false);
    // SetEndGameEvent adds a session to the saved total when it ends, so the running one is added
    // here for the report only, without storing it: 600 s saved and 120 s in this session send
    // 720.
    data.total_login_time = int(std::min<long long>(
        INT_MAX, (long long)single.total_login_time + GetTimeIntervalOfNum(Global::life_login_time)));
    TrevakEvent("pay", data);
    UserDataSetOnce(IAP_entry);
    UserDataUpdata();
    UserDataAdd("total_revenue", 0, price);
}

void TrevakSdk::SetRemoveAds() {
    WalletData& wallet = Wallet();
    SingleData& single = Single();
    // The two flags live in different records: the wallet's holds back interstitials in SdkTool,
    // the other goes into the reports. If only one of them is set, both are written again and
    // saved.
    if (wallet.removeAds && single.is_buy_noads == 1) return;
    wallet.removeAds = true;
    single.is_buy_noads = 1;
    SaveManager::Instance().SaveGameData();
}

void TrevakSdk::SetWatchAdvTime() {
    Global::watch_adv_time = engine::Clock::Now();
}

// --- bookkeeping ---

int TrevakSdk::GetMaxDay(bool is_frist, bool is_add) {
    SingleData& single = Single();
    const engine::DateTime now = engine::Clock::Now();
    // A bare day that matches is left as it is, and the next different day replaces it with a full
    // key. A stored 60 counts nothing on day 60; on day 61 of 2025 it becomes 2025061 and
    // total_login_day rises by 1.
    if (SameLoginDay(single.is_open_app_day, now)) {
        single.today_first_open = -1;
    } else {
        single.is_open_app_day = LoginDayKey(now);
        single.total_login_day += 1;
        single.today_first_open = 1;
    }
    if (is_add) single.total_login_num += 1;
    SaveManager::Instance().SaveGameData();
    return is_frist ? single.total_login_day : single.total_login_num;
}

int TrevakSdk::LoginDayToSend(bool count) {
    // The second step finds the day counted; it only marks the open as not the day's first.
    int day = GetMaxDay(true, count);
    // The repeat passes false so that the login is not counted twice.
    return day != 0 ? GetMaxDay(true, false) : -1;
}

// --- labels and buckets ---

std::string TrevakSdk::GetUnitLabel(int index) {
    static const char* const kLabels[] = {"high", "middle", "low"};
    // An index the ad manager never sets has no label; the field is left out.
    return index >= 0 && index < 3 ? kLabels[index] : "";
}

std::string TrevakSdk::GetStringCoinData(int c) {
    // The limits are inclusive and tested upwards: 1000 falls in the first bucket and 1001 in the
    // second. A negative balance lands in the first as well.
    if (c <= 1000) return "0~1000";
    if (c <= 2000) return "1001~2000";
    if (c <= 3000) return "2001~3000";
    if (c <= 5000) return "3001~5000";
    if (c <= 7000) return "5001~7000";
    if (c <= 9000) return "7001~9000";
    if (c <= 12000) return "9001~12000";
    if (c <= 15000) return "12001~15000";
    return ">15000";
}

std::string TrevakSdk::GetTimeIntervalOfString(int s) {
    // Only this limit is inclusive: 30 gives "0~30s", while 90 gives "90~180s" and 180 gives
    // ">180s".
    if (s <= 30) return "0~30s";
    if (s < 90) return "30~90s";
    if (s < 180) return "90~180s";
    return ">180s";
}

int TrevakSdk::GetTimeIntervalOfNum(engine::DateTime since) {
    double s = (engine::Clock::Now() - since).TotalSeconds();
    // A clock put back gives no negative spans, and a time never set no overflow.
    if (!(s > 0)) return 0;
    // The cap comes before the cast because converting a double too large for int is undefined.
    // The fraction is cut off: 59.9 becomes 59.
    return s >= double(INT_MAX) ? INT_MAX : int(s);
}

std::string TrevakSdk::CurrrentTime() {
    return CurrrentTime(engine::Clock::Now());
}

std::string TrevakSdk::CurrrentTime(engine::DateTime t) {
    // A four-digit year gives 19 characters, as in 2025-03-01 08:05:09, which leaves room to
    // spare.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return buf;
}

std::string TrevakSdk::GetStrongBoxMoney(int money) {
    if (money < 100) return "0~100";
    if (money < 200) return "101~200";
    if (money < 300) return "201~300";
    if (money < 400) return "301~400";
    return "401~500";
}
