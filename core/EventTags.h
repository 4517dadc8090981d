/*
 * Holds each bus tag as a string constant, ties some of them to a payload type through EventKey,
 * and lists those keys with their runtime type in a table. Sending by key lets the compiler check
 * the payload; sending by string makes EventManager search the table while running. A new typed
 * tag therefore needs a constant, a key and a table row: without the row, sends by name go
 * unchecked.
 */
#pragma once
// Every tag of the event bus, in one place so that a sender and its listeners cannot drift apart; the
// tags that carry a payload of a known type, or none, also as typed tags.
#include <iterator>
#include <string>
#include <string_view>
#include <typeinfo>

#include "core/ConfigRecords.h"
#include "engine/Math.h"

// A tag with the type of the payload its listeners unpack (void: none). Sent by it, another payload
// type does not compile; sent by its name, the bus logs it.
template <class P>
struct EventKey {
    // Not owned. The keys below point at string literals, which live as long as the program.
    const char* name;
};

namespace EventTag {
// A tag that has no typed key below may be sent with any payload, and a wrong one is not logged:
// the listener just reads its fallback.
inline constexpr const char* ChangeCoin = "ChangeCoin";
inline constexpr const char* ChangePotion = "ChangePotion";
inline constexpr const char* ChangeExp = "ChangeExp";
inline constexpr const char* OnUpdateLife = "OnUpdateLife";
inline constexpr const char* OnUpdateFreeLivesNum = "OnUpdateFreeLivesNum";
inline constexpr const char* FlyLives = "FlyLives";
inline constexpr const char* OnGetReward = "OnGetReward";
inline constexpr const char* ui_pop_event = "ui_pop_event";
inline constexpr const char* HideBtn = "HideBtn";
inline constexpr const char* DEBUG_ADD_LOG = "DEBUG_ADD_LOG";
inline constexpr const char* ON_CHANGE_LANGUAGE = "ON_CHANGE_LANGUAGE";
inline constexpr const char* show_top_panel = "show_top_panel";
inline constexpr const char* CloseEvent = "CloseEvent";
inline constexpr const char* StartButtonAction = "StartButtonAction";
inline constexpr const char* BoostClick = "BoostClick";
inline constexpr const char* BuyToolAction = "BuyToolAction";
inline constexpr const char* HidePanel = "HidePanel";
inline constexpr const char* ChangeColor = "ChangeColor";
inline constexpr const char* ChangeOvenOpenState = "ChangeOvenOpenState";
inline constexpr const char* ExtendCactusAction = "ExtendCactusAction";
inline constexpr const char* AlienRollback = "AlienRollback";
// The text has a space where the constant has an underscore. Listeners match on the text, so
// always go through a constant instead of retyping the name.
inline constexpr const char* check_fall = "check fall";
inline constexpr const char* fall_end = "fall end";
inline constexpr const char* decor_begin = "decor_begin";
inline constexpr const char* decor_claim = "decor_claim";
inline constexpr const char* decor_close = "decor_close";
inline constexpr const char* decor_end = "decor_end";
inline constexpr const char* update_decor_progress = "update_decor_progress";
inline constexpr const char* AreaCompleted = "AreaCompleted";
inline constexpr const char* update_decor_complete = "update_decor_complete";
inline constexpr const char* unlock_next_room = "unlock_next_room";
inline constexpr const char* show_decor_view = "show_decor_view";
inline constexpr const char* ChangeName = "ChangeName";
inline constexpr const char* AddProgress = "AddProgress";
inline constexpr const char* PageToView = "PageToView";
inline constexpr const char* RefreshBtn = "RefreshBtn";
inline constexpr const char* RefreshDot = "RefreshDot";
inline constexpr const char* UpdataMainVideo = "UpdataMainVideo";
inline constexpr const char* BuyGoodSuccess = "BuyGoodSuccess";
inline constexpr const char* HideSpecial = "HideSpecial";
inline constexpr const char* buy_grandpa_pack = "buy_grandpa_pack";
inline constexpr const char* BuyVesmarPass = "BuyVesmarPass";
inline constexpr const char* ShowActiveGoldPass = "ShowActiveGoldPass";
inline constexpr const char* get_carnie_lv = "get_carnie_lv";
inline constexpr const char* UnlockNextStep = "UnlockNextStep";
inline constexpr const char* BookEnd = "BookEnd";
inline constexpr const char* ChangeChamption = "ChangeChamption";
inline constexpr const char* skyrace_update_btn = "skyrace_update_btn";
inline constexpr const char* SkyRaceOver = "SkyRaceOver";
inline constexpr const char* SkyRaceOwnRank = "SkyRaceOwnRank";
inline constexpr const char* ChangeTeamLogo = "ChangeTeamLogo";
inline constexpr const char* KickOutEvent = "KickOutEvent";
inline constexpr const char* team_message_tip = "team_message_tip";
inline constexpr const char* select_opponent = "select_opponent";
inline constexpr const char* ActtractListUpdate = "ActtractListUpdate";
inline constexpr const char* update_battle_dot = "update_battle_dot";
inline constexpr const char* GetRandomOpponent = "GetRandomOpponent";
inline constexpr const char* GetRandomRevengeUpdate = "GetRandomRevengeUpdate";
inline constexpr const char* ShowBanner = "ShowBanner";
inline constexpr const char* DestryBannerAd = "DestryBannerAd";
inline constexpr const char* RequestNextBannerAdDelay = "RequestNextBannerAdDelay";
inline constexpr const char* VideoCallback = "VideoCallback";
inline constexpr const char* VideoLoaded = "VideoLoaded";
inline constexpr const char* BettaEditorChessClick = "BettaEditorChessClick";
}  // namespace EventTag

namespace TypedTag {
// For a void key the table stores typeid(void), which is also what an empty std::any reports. A
// send by name with no payload therefore passes the check.
inline constexpr EventKey<void> ChangeCoin{EventTag::ChangeCoin};
inline constexpr EventKey<void> ChangeExp{EventTag::ChangeExp};
inline constexpr EventKey<void> ChangePotion{EventTag::ChangePotion};
// std::any keeps the exact type. By name, the integer 1 is a mismatch here, and a listener asking
// for a bool gets its fallback.
inline constexpr EventKey<bool> show_top_panel{EventTag::show_top_panel};  // true: the top bar above
// Sent by key, the argument is converted to int before it is packed. Sent by name, a size_t index
// stays a size_t and is reported.
inline constexpr EventKey<int> RefreshBtn{EventTag::RefreshBtn};           // the page index
inline constexpr EventKey<void> OnUpdateLife{EventTag::OnUpdateLife};
inline constexpr EventKey<void> HideBtn{EventTag::HideBtn};
inline constexpr EventKey<void> ON_CHANGE_LANGUAGE{EventTag::ON_CHANGE_LANGUAGE};
inline constexpr EventKey<void> ChangeColor{EventTag::ChangeColor};
inline constexpr EventKey<void> ChangeOvenOpenState{EventTag::ChangeOvenOpenState};
inline constexpr EventKey<void> ExtendCactusAction{EventTag::ExtendCactusAction};
inline constexpr EventKey<void> AlienRollback{EventTag::AlienRollback};
inline constexpr EventKey<engine::Vec3> BoostClick{EventTag::BoostClick};  // the picked cell: row, column
inline constexpr EventKey<PopUIData::Condistion> ui_pop_event{EventTag::ui_pop_event};
// By key, a literal such as "hello" becomes a std::string. By name it would be packed as a const
// char* and listeners reading a string would miss it.
inline constexpr EventKey<std::string> DEBUG_ADD_LOG{EventTag::DEBUG_ADD_LOG};  // one console line
}  // namespace TypedTag

// The payload type of each typed tag, for the check of payloads sent by name.
struct EventPayloadType {
    // Compared by characters with the tag being sent, so the pointer need not be the same one.
    const char* tag;
    // A type_info object lasts for the whole program, so the pointer stays valid. Compare the
    // objects and not their addresses, since C++ does not promise a single object per type.
    const std::type_info* type;
};
// Takes the type from the key itself, so a row cannot disagree with the key it describes.
template <class P>
constexpr EventPayloadType PayloadTypeOf(const EventKey<P>& key) {
    return {key.name, &typeid(P)};
}
// clang-format off
inline constexpr EventPayloadType kEventPayloadTypes[] = {
    PayloadTypeOf(TypedTag::ChangeCoin),
    PayloadTypeOf(TypedTag::ChangeExp),
    PayloadTypeOf(TypedTag::ChangePotion),
    PayloadTypeOf(TypedTag::show_top_panel),
    PayloadTypeOf(TypedTag::RefreshBtn),
    PayloadTypeOf(TypedTag::OnUpdateLife),
    PayloadTypeOf(TypedTag::HideBtn),
    PayloadTypeOf(TypedTag::ON_CHANGE_LANGUAGE),
    PayloadTypeOf(TypedTag::ChangeColor),
    PayloadTypeOf(TypedTag::ChangeOvenOpenState),
    PayloadTypeOf(TypedTag::ExtendCactusAction),
    PayloadTypeOf(TypedTag::AlienRollback),
    PayloadTypeOf(TypedTag::BoostClick),
    PayloadTypeOf(TypedTag::ui_pop_event),
    PayloadTypeOf(TypedTag::DEBUG_ADD_LOG),
};
// clang-format on
constexpr bool PayloadTagsUnique() {
    // Starting j at i + 1 checks each pair once and never a row against itself: 15 rows make 105
    // comparisons. The string_view makes it a comparison of characters, since comparing the
    // pointers would not show whether two texts are equal.
    for (size_t i = 0; i < std::size(kEventPayloadTypes); ++i)
        for (size_t j = i + 1; j < std::size(kEventPayloadTypes); ++j)
            if (std::string_view(kEventPayloadTypes[i].tag) == kEventPayloadTypes[j].tag) return false;
    return true;
}
// TriggerEvent stops at the first row with the tag, so a second row for it would never be used. A
// duplicate stops the build instead.
static_assert(PayloadTagsUnique(), "one payload type per tag");

// The two tags the board pieces use.
namespace EventType {
// The same texts as EventTag::check_fall and EventTag::fall_end, so a listener added under one
// name hears events sent under the other. Nothing checks that they agree: change both together.
inline constexpr const char* CHECK_FALL = "check fall";
inline constexpr const char* FALL_END = "fall end";
}  // namespace EventType
