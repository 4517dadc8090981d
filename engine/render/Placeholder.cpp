/*
 * Turns a picture name into a style and a style into an SDL surface painted by code.
 * PlaceholderFor tries exact name tables first, then splits the name into words and falls back to
 * a labelled tile; the first match wins, so the order of its tests matters. DrawPlaceholder picks
 * a painter from the style, fills a buffer of float colours and packs it into 32-bit pixels. The
 * painters work with signed distances, negative inside a shape, from which edge smoothing, rim and
 * shadow all follow. Parts are painted back to front, so swapping two paint calls changes what
 * hides what.
 */
#include "engine/render/Placeholder.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/Fonts.h"

namespace engine {

namespace {
// A word's index plus one is its piece colour, 1 to 5. The order has to agree with PieceShape,
// PieceColour and the letters "RYBGP" used for piece labels.
const char* kColourWords[] = {"red", "yellow", "blue", "green", "purple"};
const char* kPieceWords[] = {"piece", "element", "elem", "ele", "gem"};
const char* kSkipWords[] = {"item", "icon", "img",   "image", "sprite", "spr",
                            "ui",   "bg",   "level", "lv",    "small"};

// Tokens splits wherever digits and letters meet, so a token is either digits throughout or
// letters throughout. That is why the test of its first character is enough to set the number
// flag.
struct Token {
    std::string text;  // as written
    std::string lower;
    bool number;
};

// Cuts a name at characters that are neither letters nor digits, between letters and digits, and
// where a capital follows a small letter. "BoxItem_red0" becomes Box, Item, red, 0. A run of
// capitals is not cut from the word after it, so "UIPanel" stays one token.
std::vector<Token> Tokens(const std::string& s) {
    std::vector<Token> out;
    std::string cur;
    auto push = [&] {
        if (cur.empty()) return;
        // The cast to unsigned char is needed because the character tests are undefined for
        // negative values, which a plain char can hold for bytes above 127.
        Token t{cur, cur, std::isdigit(static_cast<unsigned char>(cur[0])) != 0};
        std::transform(t.lower.begin(), t.lower.end(), t.lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        out.push_back(t);
        cur.clear();
    };
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = s[i];
        if (!std::isalnum(c)) {
            push();
            continue;
        }
        if (!cur.empty()) {
            unsigned char p = cur.back();
            bool digitChange = (std::isdigit(c) != 0) != (std::isdigit(p) != 0);
            bool camel = std::isupper(c) && std::islower(p);
            if (digitChange || camel) push();
        }
        cur += char(c);
    }
    // The last token has no separator after it, so it has to be pushed here or it would be lost.
    // An empty token is ignored by push, which makes the repeated calls harmless.
    push();
    return out;
}

template <size_t N>
int IndexOf(const char* (&words)[N], const std::string& w) {
    // The comparison is exact, so callers pass the lower-case form of a token. The result is -1
    // when the word is absent, and index 0 is a real hit, so test with >= 0.
    for (size_t i = 0; i < N; ++i)
        if (w == words[i]) return int(i);
    return -1;
}

// Unpacks 0xRRGGBB into fractions of 1 with full opacity. 0xf2c14e gives 242, 193 and 78 over 255.
// Bits above the lowest 24 are dropped, so an alpha byte put there would have no effect.
Color Hex(unsigned rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}

// Soft tile colours.
const unsigned kPalette[] = {0x8ecae6, 0xa3d9a5, 0xf6bd60, 0xf28482, 0xcdb4db, 0x84a59d,
                             0xf7a072, 0x90be6d, 0x9bb1ff, 0xe5989b, 0x6fb3b8, 0xd4a373};
}  // namespace

// Pairs each colour with a shape of its own, which lets colours be told apart by outline as well.
// It serves the pieces, the corner badge of tiles and the emblems on blockers, so a change here
// alters all three.
PlaceholderShape PieceShape(int colour) {
    switch (colour) {
        case 1:
            return PlaceholderShape::Circle;
        case 2:
            return PlaceholderShape::Star;
        case 3:
            return PlaceholderShape::Diamond;
        case 4:
            return PlaceholderShape::Hexagon;
        case 5:
            return PlaceholderShape::Triangle;
        default:
            return PlaceholderShape::Tile;
    }
}

// Colours count from 1, the array from 0. Numbers outside 1 to 5, 0 for "no colour" among them,
// give grey instead of an index past the array.
Color PieceColour(int colour) {
    static const unsigned c[] = {0xe85d5d, 0xf5c842, 0x4a90e2, 0x5cbf6a, 0xa06cd5};
    return colour >= 1 && colour <= 5 ? Hex(c[colour - 1]) : Hex(0xbbbbbb);
}

namespace {
// The special a sprite name shows, from the words of its last part; Tile for none.
PlaceholderShape SpecialShape(const std::string& last) {
    // The words are collected first and judged after the loop, because a rocket needs a direction
    // and a colour ball needs two words, in either order. "rocket_col_1" gives a column rocket,
    // while "rocket" alone gives none. Bomb and propeller are decided by a single word and return
    // at once.
    bool rocket = false, row = false, column = false, color = false, ball = false;
    for (auto& t : Tokens(last)) {
        rocket |= t.lower == "rocket";
        row |= t.lower == "row";
        column |= t.lower == "column" || t.lower == "col";
        color |= t.lower == "color" || t.lower == "colour";
        ball |= t.lower == "ball" || t.lower == "spine";
        if (t.lower == "bomb") return PlaceholderShape::Bomb;
        if (t.lower == "propeller") return PlaceholderShape::Propeller;
    }
    // If a name holds both direction words, the column wins because it is tested first.
    if (rocket && column) return PlaceholderShape::RocketColumn;
    if (rocket && row) return PlaceholderShape::RocketRow;
    if (color && ball) return PlaceholderShape::ColorBall;
    return PlaceholderShape::Tile;
}
}  // namespace

namespace {
// ------------------------------------------------------------ blocker names

struct BlockerName {
    const char* stem;  // the last part in lower case, without its trailing number
    BlockerPicture picture;
    // lo alone decides whether a row is numbered, so a numbered row has to set both ends. A single
    // accepted number is written as equal ends, such as 2, 2.
    int lo = -1, hi = -1;  // the number's range; -1: no number
    int colour = 0;        // a colour word's colour; -1: the number is the colour digit
};

// Stems are in lower case because BlockerFor lowers the name before it compares. A stem may stand
// twice when one row takes the bare name and the other a number: "steelruler_head" is the first
// picture, "steelruler_head2" the second, and "steelruler_head1" matches neither.
const BlockerName kBlockerSprites[] = {
    {"boxitem_box_", BlockerPicture::Crate, 0, 5},
    {"boxitem_box_red", BlockerPicture::Crate, 0, 5, 1},
    {"boxitem_box_yellow", BlockerPicture::Crate, 0, 5, 2},
    {"boxitem_box_bule", BlockerPicture::Crate, 0, 5, 3},
    {"boxitem_box_green", BlockerPicture::Crate, 0, 5, 4},
    {"boxitem_box_pink", BlockerPicture::Crate, 0, 5, 5},
    {"toaster", BlockerPicture::Toaster},
    {"toaster_close", BlockerPicture::ToasterClosed},
    {"stone_carving_dog", BlockerPicture::Stone, 1, 9},
    {"pan", BlockerPicture::CupboardKey},
    {"icetorpedo_", BlockerPicture::IceTorpedo, 0, 5},
    {"ruler_head", BlockerPicture::RulerHead},
    {"ruler_body", BlockerPicture::RulerBody},
    {"ruler_item", BlockerPicture::RulerItem},
    {"ruler_end", BlockerPicture::RulerEnd},
    {"steelruler_head", BlockerPicture::SteelRulerHead},
    {"steelruler_head", BlockerPicture::SteelRulerHead2, 2, 2},
    {"steelruler_body", BlockerPicture::SteelRulerBody},
    {"steelruler_item", BlockerPicture::SteelRulerItem},
    {"steelruler_end", BlockerPicture::SteelRulerEnd},
    {"bubblegun_head", BlockerPicture::GunHead},
    {"bubblegun_body", BlockerPicture::GunBody, 1, 4},
    {"bubblegun_corner", BlockerPicture::GunCorner, 1, 4},
    {"macaroon", BlockerPicture::Macaroon, 0, 1},
    {"macaroon_head", BlockerPicture::TrackHead, 1, 4},
    {"macaroon_body", BlockerPicture::TrackBody, 1, 4},
    {"macaroon_corner", BlockerPicture::TrackCorner, 1, 4},
    {"macaroon_arrow", BlockerPicture::TrackArrow, 1, 4},
    {"curtain_lock", BlockerPicture::CurtainLock, 0, 5},
    {"curtain_leaf", BlockerPicture::CurtainLeaf},
    {"curtain_bar", BlockerPicture::CurtainBar},
    {"curtain_chain", BlockerPicture::CurtainChain},
    {"grass", BlockerPicture::GrassTuft, 1, 5},
    {"trunk_", BlockerPicture::Trunk, 1, 5},
    {"book_cabinet", BlockerPicture::BookCabinet},
    {"book", BlockerPicture::Book},
    {"refrigerator", BlockerPicture::Fridge},
    {"fridge_can_a", BlockerPicture::FridgeCanA, 1, 5, -1},
    {"fridge_can_b", BlockerPicture::FridgeCanB, 1, 5, -1},
    {"firework_can", BlockerPicture::FireworkCan, 1, 4, -1},
    {"lamp_bg", BlockerPicture::LampBoard},
    {"lamp_a", BlockerPicture::LampA, 1, 5, -1},
    {"lamp_b", BlockerPicture::LampB, 1, 5, -1},
    {"basketball_stand", BlockerPicture::HoopStand},
    {"basketball_window", BlockerPicture::HoopWindow},
    {"basketball_ball", BlockerPicture::Basketball},
    {"cactus_bg", BlockerPicture::CactusPot},
    {"cactus_head", BlockerPicture::CactusHead, 0, 3},
    {"cactus_flower", BlockerPicture::CactusFlower, 0, 3},
    {"fruittree_bg", BlockerPicture::TreeBlossom},
    {"fruittree_bg", BlockerPicture::TreeGreen, 2, 2},
    {"fruittree_petal", BlockerPicture::TreePetal},
    {"fruittree_leaf", BlockerPicture::TreeLeaf},
    {"fruittree_stamen", BlockerPicture::TreeStamen},
    {"fruittree_fruit", BlockerPicture::TreeFruit, 1, 3},
    {"popcorn", BlockerPicture::PopcornPiece},
    {"item_hat", BlockerPicture::MagicHat},
    {"roof_mid_", BlockerPicture::RoofMid, 0, 0},
    {"roof_left_", BlockerPicture::RoofLeft, 0, 1},
    {"roof_right_", BlockerPicture::RoofRight, 0, 1},
    {"jellyduck", BlockerPicture::JellyDuck, 0, 5},
    {"exit_arrow", BlockerPicture::ExitArrow},
};

// Searched for names under "skeleton/", by the same rules as the sprite table. A stem may stand in
// both tables, as basketball_ball does, because the folder chooses the table before the search
// begins.
const BlockerName kBlockerSkeletons[] = {
    {"cookiebox", BlockerPicture::CookieBox},
    {"magicbox", BlockerPicture::MagicBox},
    {"carrotpot", BlockerPicture::CarrotPot},
    {"flowerbed", BlockerPicture::FlowerBed},
    {"missileobs", BlockerPicture::Missile},
    {"coffeemachine", BlockerPicture::CoffeeMachine},
    {"popcornbag", BlockerPicture::PopcornBag, 1, 2},
    {"chick_house", BlockerPicture::ChickHouse},
    {"popcornmachine", BlockerPicture::PopcornMachine},
    {"alienobs", BlockerPicture::Alien},
    {"fireworkobs", BlockerPicture::FireworkBox},
    {"basketball_ball", BlockerPicture::Basketball},
    {"chick", BlockerPicture::Chick},
    {"monster", BlockerPicture::Monster},
    {"cage", BlockerPicture::Cage},
};

// A blocker goal's icon: the sprite or skeleton name of its blocker's picture, or a picture of its
// own for the covers that have none on the board.
struct GoalIcon {
    int id;
    const char* name;
    BlockerPicture own = BlockerPicture::None;
};

// clang-format off
const GoalIcon kGoalIcons[] = {
    {6, "element/BoxItem_box_0"},
    {7, nullptr, BlockerPicture::GrassFloor},
    {8, "element/book_cabinet"},
    {9, "element/Toaster"},
    {11, "element/fridge_can_a1"},
    {12, "element/stone_carving_dog1"},
    {13, "element/grass1"},
    {14, nullptr, BlockerPicture::Jam},
    {15, "element/trunk_1"},
    {18, "skeleton/chick"},
    {19, "element/BoxItem_box_red0"},
    {20, "element/ruler_item"},
    {24, "element/firework_can1"},
    {25, "element/pan"},
    {26, "skeleton/chick_house"},
    {29, "element/icetorpedo_0"},
    {30, "element/lamp_a1"},
    {31, "skeleton/monster"},
    {32, "element/steelruler_item"},
    {33, "skeleton/CookieBox"},
    {35, "skeleton/CarrotPot"},
    {37, "element/basketball_ball"},
    {38, "element/roof_left_0"},
    {40, "element/popcorn"},
    {41, "skeleton/CoffeeMachine"},
    {42, nullptr, BlockerPicture::SpreadingGrass},
    {44, "element/cactus_head0"},
    {46, "element/JellyDuck5"},
    {47, "skeleton/AlienObs"},
    {48, "element/fruittree_bg"},
    {49, "element/bubblegun_head"},
    {50, nullptr, BlockerPicture::TileFloor},
    {52, "element/macaroon1"},
};
// clang-format on

bool BlockerFor(const std::string& name, PlaceholderStyle& st);
// The reward pictures (their block is below the blocker pictures).
bool RewardPictureFor(const std::string& name, PlaceholderStyle& st);

// The tool bar's pictures, by the exact last part of "tool/NAME".
const BlockerName kToolSprites[] = {
    {"hammer", BlockerPicture::ToolHammer},
    {"glove", BlockerPicture::ToolGlove},
    {"cannon", BlockerPicture::ToolCannon},
    {"dice", BlockerPicture::ToolDice},
    {"lock", BlockerPicture::ToolLock},
    {"badge", BlockerPicture::ToolBadge},
    {"badge_plus", BlockerPicture::ToolBadgePlus},
    {"button", BlockerPicture::ToolButton},
    {"button_armed", BlockerPicture::ToolButtonArmed},
    {"light", BlockerPicture::ToolLight},
};

// "target/{id}" of a blocker goal.
bool GoalIconFor(const std::string& last, PlaceholderStyle& st) {
    // One or two digits and nothing else. The length limit keeps the number within 0 to 99, so the
    // conversion below cannot overflow, and a leading zero is accepted: "07" finds the same row as
    // "7".
    if (last.empty() || last.size() > 2 ||
        !std::all_of(last.begin(), last.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; }))
        return false;
    int id = std::atoi(last.c_str());
    for (const GoalIcon& g : kGoalIcons) {
        if (g.id != id) continue;
        // Calls back into BlockerFor, which called this function. The names in the table begin
        // with "element/" or "skeleton/", so the second call goes to a name table and ends there;
        // a "target/" name in a row could loop without end.
        if (g.name) return BlockerFor(g.name, st);
        st.shape = PlaceholderShape::Blocker;
        st.blocker = g.own;
        st.fill = Hex(0xc98a4b);
        return true;
    }
    // An id without a row is not an error. PlaceholderFor carries on and makes a tile labelled
    // with the number.
    return false;
}

// Works on its own copy, byte by byte, so the caller's string keeps its case. BlockerFor relies on
// that, since PlaceholderFor still needs the capitals of the name to split it into words.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The blocker picture an exact name stands for; false for any other name.
bool BlockerFor(const std::string& name, PlaceholderStyle& st) {
    // Exactly one slash is accepted. A bare name and a deeper path such as "element/a/b" are both
    // refused here and go on to the word-based fallback.
    size_t slash = name.find('/');
    if (slash == std::string::npos || name.find('/', slash + 1) != std::string::npos) return false;
    std::string folder = Lower(name.substr(0, slash)), last = Lower(name.substr(slash + 1));
    const BlockerName* table = nullptr;
    size_t count = 0;
    if (folder == "element") {
        table = kBlockerSprites;
        count = sizeof kBlockerSprites / sizeof kBlockerSprites[0];
    } else if (folder == "skeleton") {
        table = kBlockerSkeletons;
        count = sizeof kBlockerSkeletons / sizeof kBlockerSkeletons[0];
    } else if (folder == "target") {
        return GoalIconFor(last, st);
    } else if (folder == "tool") {
        table = kToolSprites;
        count = sizeof kToolSprites / sizeof kToolSprites[0];
    } else {
        return false;
    }
    // Walks back over the trailing digits. "trunk_3" splits into "trunk_" and "3", so the
    // underscore belongs to the stem, and the stems in the table have to include it.
    size_t cut = last.size();
    while (cut > 0 && std::isdigit(static_cast<unsigned char>(last[cut - 1]))) --cut;
    std::string stem = last.substr(0, cut), digits = last.substr(cut);
    // Without digits, or with more than two, the number becomes -1. That lies below the start of
    // every range, so "trunk_123" fails the range test instead of being cut to a smaller number.
    int number = digits.empty() || digits.size() > 2 ? -1 : std::atoi(digits.c_str());
    for (size_t i = 0; i < count; ++i) {
        const BlockerName& b = table[i];
        bool numbered = b.lo >= 0;
        // For a numbered row the stem must match, digits must be present and the number must be in
        // range. For a plain row the whole last part must match, digits included, so "book1" is
        // not taken for "book".
        if (numbered ? stem != b.stem || digits.empty() || number < b.lo || number > b.hi : last != b.stem)
            continue;
        st.shape = PlaceholderShape::Blocker;
        st.blocker = b.picture;
        // Plain rows store -1, even when the name could be read with digits. The painters that
        // take a number are reached through rows with a range, and it is this range that keeps
        // their array indexes and counts within bounds.
        st.number = numbered ? number : -1;
        // A colour of -1 in the row means that the digit is the colour: "fridge_can_a3" gives 3,
        // blue. Otherwise the row's own colour stands: "boxitem_box_red2" keeps 2 as its number
        // and has colour 1.
        st.pieceColour = b.colour < 0 ? number : b.colour;
        // One wood tone for each match. DrawBlocker chooses its own colours and does not read this
        // fill.
        st.fill = Hex(0xc98a4b);
        return true;
    }
    return false;
}

// --- the home screen's icons, and the tutorial's hand and arrow, drawn whole ---
constexpr const char* kHomeIcons[] = {"home/coin", "home/heart",          "home/potion", "home/star",
                                      "home/shop", "home/trophy",         "home/house",  "home/team",
                                      "home/gear", "skeleton/guide/hand", "guide/arrow"};

bool HomeIconFor(const std::string& name, PlaceholderStyle& st) {
    // The match is exact, case included. The position in the list becomes the style's number, and
    // DrawHomeIcon switches on it, so a new icon belongs at the end of the list together with a
    // new case there.
    for (size_t i = 0; i < std::size(kHomeIcons); ++i) {
        if (name != kHomeIcons[i]) continue;
        st.shape = PlaceholderShape::HomeIcon;
        st.number = int(i);
        st.fill = Hex(0xf2c14e);
        return true;
    }
    return false;
}
}  // namespace

// ------------------------------------------------------------ level start screen pictures
// Plain tiles for the start screen's panels and booster states (the count or mark is the tile's own
// short label, or the screen's text), and the win streak's progress as "n/3".
bool StartScreenPictureFor(const std::string& name, PlaceholderStyle& st) {
    // The full name is the key. A row's label is copied even when empty, so a tile with no text
    // gets an empty label and not one made from its name.
    static const struct {
        const char* name;
        unsigned rgb;
        const char* label;
    } kTiles[] = {
        {"ui/start_bg", 0xfff4e0, ""},    {"ui/start_bg_coin", 0xffe29a, ""},
        {"ui/start_tool", 0xd6ecc8, ""},  {"ui/start_tool_on", 0xffd54a, ""},
        {"ui/start_badge", 0x4b3275, ""}, {"ui/start_tick", 0x3f9e48, "OK"},
        {"ui/start_plus", 0xf08c28, "+"}, {"ui/start_lock", 0x9a9a9a, "Lock"},
    };
    for (const auto& t : kTiles)
        if (name == t.name) {
            st.shape = PlaceholderShape::Tile;
            st.fill = Hex(t.rgb);
            st.label = t.label;
            return true;
        }
    // One digit from 0 to 3 must follow the prefix, and the length test makes sure that nothing
    // else does: a name ending in "_12" is refused although its last character is in range.
    constexpr std::string_view streak = "UI/dorrengift/jingdu_";
    if (name.starts_with(streak) && name.size() == streak.size() + 1 && name.back() >= '0' &&
        name.back() <= '3') {
        st.shape = PlaceholderShape::Tile;
        // The digit over 3 is the mixing weight from pale pink to strong pink, so 0 keeps the pale
        // end, 2 goes two thirds of the way and 3 reaches the strong colour.
        st.fill = Color::Lerp(Hex(0xf3d6dc), Hex(0xe8507a), float(name.back() - '0') / 3);
        st.label = std::string(1, name.back()) + "/3";
        return true;
    }
    return false;
}

// Each helper fills st only when it accepts the name, so after a refusal the same st is passed on
// untouched. The exact tables have to come before the word rules: "home/star" or "element/trunk_1"
// would otherwise end as a labelled tile.
PlaceholderStyle PlaceholderFor(const std::string& name) {
    PlaceholderStyle st;
    if (HomeIconFor(name, st)) return st;
    if (StartScreenPictureFor(name, st)) return st;
    if (name == "fx/sparkle") {  // what particle stand-ins scatter
        st.shape = PlaceholderShape::Star;
        st.fill = {1, 0.93f, 0.55f, 1};
        return st;
    }
    if (BlockerFor(name, st)) return st;
    auto tokens = Tokens(name);
    int colour = 0;
    // Starts false for a name without tokens, so an empty name cannot pass for a piece. Any word
    // that is not a colour, a piece word, a number or "normal" clears it, and folder names count
    // as well.
    bool onlyPieceWords = !tokens.empty();
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        int ci = IndexOf(kColourWords, t.lower);
        int pi = IndexOf(kPieceWords, t.lower);
        // The first colour found wins, and a colour word seen earlier also blocks the digit rule
        // below. In "gem_red_4" the colour is 1 and the 4 is ignored.
        if (ci >= 0 && !colour) colour = ci + 1;
        // A digit counts as a colour just when it directly follows a piece word, as in "gem3". The
        // size test admits one digit alone, so "gem12" and "gem03" set no colour.
        if (pi >= 0 && i + 1 < tokens.size() && tokens[i + 1].number && !colour) {
            int n = std::atoi(tokens[i + 1].text.c_str());
            if (n >= 1 && n <= 5 && tokens[i + 1].text.size() == 1) colour = n;
        }
        if (ci < 0 && pi < 0 && !t.number && t.lower != "normal") onlyPieceWords = false;
    }
    // The label: words of the last path part.
    std::string last =
        name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    // Builds the tile's label from up to six letters of the first useful word, the initials of up
    // to two more, and the first number. "reward_panel_close2" gives "RewardPC2".
    std::string first, initials, number;
    for (auto& t : Tokens(last)) {
        if (t.number) {
            if (number.empty()) number = t.text;
            continue;
        }
        // Words that say little about the picture are left out. The colour is left out as well,
        // because it already shows in the tile's tint and badge.
        if (IndexOf(kSkipWords, t.lower) >= 0 || IndexOf(kColourWords, t.lower) >= 0) continue;
        if (first.empty()) {
            first = t.text.substr(0, 6);
            first[0] = char(std::toupper(static_cast<unsigned char>(first[0])));
        } else if (initials.size() < 2) {
            initials += char(std::toupper(static_cast<unsigned char>(t.text[0])));
        }
    }
    // Tested before the colour rule, so a coloured rocket or bomb is drawn as the special and not
    // as a plain piece. It looks at the last path part alone; a folder called "rocket" has no
    // effect.
    if (auto special = SpecialShape(last); special != PlaceholderShape::Tile) {
        st.shape = special;
        st.fill = Hex(0xf0643c);
        return st;
    }
    // Both conditions are needed. "element/red" is a piece, whereas "red_curtain" holds a foreign
    // word and becomes a tile tinted red with a badge.
    if (colour && onlyPieceWords) {
        st.shape = PieceShape(colour);
        st.pieceColour = colour;
        st.fill = PieceColour(colour);
        // colour is 1 to 5 at this point, so the index stays inside the letters: 3 picks "B".
        st.label = std::string(1, "RYBGP"[colour - 1]);
        return st;
    }
    st.shape = PlaceholderShape::Tile;
    st.pieceColour = colour;
    // Hashes each byte of the full name to choose a palette entry. Unsigned arithmetic wraps by
    // definition, so a name gets the same tile colour in each run, and different names usually
    // look different on one screen.
    unsigned h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    st.fill = colour ? Color::Lerp(PieceColour(colour), Color::white(), 0.55f)
                     : Hex(kPalette[h % (sizeof kPalette / sizeof kPalette[0])]);
    st.label = first + initials + number;
    // A name made up of skipped words without a number, such as "ui/bg", leaves nothing to show
    // and gets a question mark.
    if (st.label.empty()) st.label = number.empty() ? "?" : number;
    // Runs last and may overwrite the reward, fill and number of the finished tile. The result is
    // ignored on purpose of the fallback: when the name is no reward, the tile built above stands.
    RewardPictureFor(name, st);
    return st;
}

// ------------------------------------------------------------ drawing

namespace {
// A point or a vector with y pointing up. DrawSdf and ShapeDistance use it in pixels, the Canvas
// shapes in units of R, so values from the two sides must not be mixed.
struct P {
    float x, y;
};

// Keeps the smallest squared distance to an edge and takes the root once at the end. The sign
// starts as outside and flips for each edge that crosses the point's level on one side, so the
// corners may run either way round. It needs at least one corner, and two equal corners in a row
// would divide by zero.
float PolygonDistance(P p, const std::vector<P>& v) {
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    float s = 1;
    // j trails i and starts at the last corner, which closes the outline without repeating the
    // first point in the list.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        P e{v[j].x - v[i].x, v[j].y - v[i].y}, w{p.x - v[i].x, p.y - v[i].y};
        // The projection onto the edge is held within 0 to 1, so beyond an edge's end the distance
        // is measured to the corner and not to the endless line.
        float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        P b{w.x - e.x * t, w.y - e.y * t};
        d = std::min(d, b.x * b.x + b.y * b.y);
        // c1 and c2 ask whether the edge passes the point's height, c3 on which side of the edge
        // the point lies. All three true is a crossing one way, all three false a crossing the
        // other way.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// With inner above zero the points alternate between the two radii, which makes a star of n tips.
// Regular(5, r, 90, inner) gives ten points 36 degrees apart, the first one a tip pointing
// straight up.
std::vector<P> Regular(int n, float r, float startDeg, float inner = 0) {
    std::vector<P> v;
    int count = inner > 0 ? n * 2 : n;
    for (int i = 0; i < count; ++i) {
        float a = (startDeg + 360.0f * float(i) / float(count)) * 3.14159265f / 180.0f;
        float rr = inner > 0 && (i % 2) ? inner : r;
        v.push_back({rr * std::cos(a), rr * std::sin(a)});
    }
    return v;
}

// Signed distance in pixels (negative inside), y up, centred.
float ShapeDistance(PlaceholderShape s, P p, float R) {
    switch (s) {
        case PlaceholderShape::Circle:
            return std::sqrt(p.x * p.x + p.y * p.y) - R;
        case PlaceholderShape::Star: {
            static thread_local std::vector<P> v;
            static thread_local float vr = -1;
            // This function runs for each pixel, so the corners are kept and rebuilt only when R
            // changes. The start value of -1 forces the first build, and thread_local gives each
            // thread its own copy.
            if (vr != R) v = Regular(5, R * 1.02f, 90, R * 0.5f), vr = R;
            return PolygonDistance(p, v) - R * 0.06f;
        }
        case PlaceholderShape::Diamond: {
            float r = R * 0.94f;
            // |x| + |y| grows faster than the true distance by the square root of two; the factor
            // 0.7071 corrects that, so the edge smoothing stays one pixel wide. The last term
            // moves the outline outwards by a tenth of R.
            return (std::fabs(p.x) + std::fabs(p.y) - r) * 0.7071f - R * 0.1f;
        }
        case PlaceholderShape::Hexagon: {
            static thread_local std::vector<P> v;
            static thread_local float vr = -1;
            if (vr != R) v = Regular(6, R * 0.92f, 0), vr = R;
            return PolygonDistance(p, v) - R * 0.08f;
        }
        case PlaceholderShape::Triangle: {
            static thread_local std::vector<P> v;
            static thread_local float vr = -1;
            if (vr != R) {
                v = Regular(3, R * 1.0f, 90);
                // A triangle centred on its corners reaches R upwards but just half of R
                // downwards. Lowering it by 0.14 R and widening it by as much puts the top at R
                // and the base at -0.78 R, which looks centred.
                for (auto& q : v) q.y -= R * 0.14f;
                vr = R;
            }
            return PolygonDistance(p, v) - R * 0.14f;
        }
        case PlaceholderShape::Tile: {
            float r = R * 0.38f;
            // A rounded box is a smaller box grown by the corner radius. ox and oy measure the
            // distance outside it, the min term gives the depth inside it, and subtracting r does
            // the growing.
            float qx = std::fabs(p.x) - (R - r), qy = std::fabs(p.y) - (R - r);
            float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
        }
        default:  // the specials are drawn apart
            return 1;
    }
}

// Components are fractions of 1, and the colour is not multiplied by its alpha. Over depends on
// this, and the packing at the end of DrawPlaceholder writes the same form.
struct Rgba {
    float r, g, b, a;
};

// "Over" compositing of straight-alpha colours.
Rgba Over(Rgba dst, Rgba src) {
    // Half-transparent black over opaque white gives alpha 1 and 0.5 in each channel. Dividing by
    // the resulting alpha keeps the colour straight, and the test for zero avoids dividing by it
    // where both inputs are fully clear.
    float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return {0, 0, 0, 0};
    return {(src.r * src.a + dst.r * dst.a * (1 - src.a)) / a,
            (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a,
            (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a, a};
}

// One shape given by its signed distance (pixels, negative inside) and its colour at each point,
// with a soft shadow, lighter top, gloss and darker rim.
template <class Dist, class Fill>
void DrawSdf(std::vector<Rgba>& px, int size, float cx, float cy, float R, Dist dist, Fill fillAt,
             bool shadow, bool tile = false) {
    // The rim is 7 percent of R but at least one and a half pixels, so small icons keep a visible
    // edge.
    float outline = std::max(1.5f, R * 0.07f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at the middle of the pixel and turns y round, because rows count downwards
            // while the shapes have y up. With cx and cy at 50, pixel 0, 0 is the point -49.5,
            // 49.5.
            P p{x + 0.5f - cx, cy - (y + 0.5f)};
            Rgba& o = px[size_t(y * size + x)];
            if (shadow) {
                // Asking for the distance a little higher up moves the shadow down by 0.06 R. It
                // fades over 0.08 R and is at most 22 percent black. It goes down before the
                // shape, which then covers most of it.
                float ds = dist(P{p.x, p.y + R * 0.06f});
                float a = std::clamp(0.5f - ds / (R * 0.08f), 0.0f, 1.0f) * 0.22f;
                if (a > 0) o = Over(o, {0, 0, 0, a});
            }
            float d = dist(p);
            // Turns distance into coverage over one pixel: half on the outline, full from half a
            // pixel inside, none from half a pixel outside. This holds only if dist returns
            // pixels, so functions that work in other units must scale their result back.
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0) continue;
            Color fill = fillAt(p);
            Rgba dark{fill.r * 0.62f, fill.g * 0.62f, fill.b * 0.62f, 1};
            // Lighter at the top, a soft gloss in the upper left, a darker rim.
            float t = std::clamp(0.5f + p.y / (2 * R), 0.0f, 1.0f);
            // A vertical shade: up to 22 percent towards white at the top and 10 percent darker at
            // the bottom. A channel of 0.5 becomes 0.61 at the top and 0.45 at the bottom.
            Rgba c{fill.r + (1 - fill.r) * 0.22f * t - fill.r * 0.1f * (1 - t),
                   fill.g + (1 - fill.g) * 0.22f * t - fill.g * 0.1f * (1 - t),
                   fill.b + (1 - fill.b) * 0.22f * t - fill.b * 0.1f * (1 - t), 1};
            float gloss;
            if (tile) {
                // A band along the top, so that the tile stretches cleanly in nine slices.
                float band = (p.y - R * 0.55f) / (R * 0.3f);
                // The band also fades out between 0.6 R and 0.8 R to either side, so the corner
                // slices stay free of it.
                gloss = std::clamp(1 - band * band, 0.0f, 1.0f) * 0.3f *
                        std::clamp((R * 0.8f - std::fabs(p.x)) / (R * 0.2f), 0.0f, 1.0f);
            } else {
                float gx = (p.x + R * 0.3f) / (R * 0.45f), gy = (p.y - R * 0.42f) / (R * 0.22f);
                gloss = std::clamp(1 - (gx * gx + gy * gy), 0.0f, 1.0f) * 0.45f;
            }
            c = Over(c, {1, 1, 1, gloss});
            // Measures how far the point is from the inner side of the rim: full darkening near
            // the outline, none deeper than the rim's width, with one pixel of blending between
            // them.
            float rim = std::clamp(d + outline + 0.5f, 0.0f, 1.0f);
            c = Over(c, {dark.r, dark.g, dark.b, rim});
            // Coverage goes in last, after gloss and rim were mixed on an opaque colour, so that
            // the edge is softened once and not once per layer.
            c.a = cover;
            o = Over(o, c);
        }
}

void DrawShape(std::vector<Rgba>& px, int size, PlaceholderShape shape, Color fill, float cx, float cy,
               float R, bool shadow) {
    // A plain piece is the general painter with one constant colour. The last argument selects the
    // stretchable gloss band for tiles and the round gloss for the other shapes.
    DrawSdf(
        px, size, cx, cy, R, [&](P p) { return ShapeDistance(shape, p, R); }, [&](P) { return fill; }, shadow,
        shape == PlaceholderShape::Tile);
}

// A bar with round ends along x. The radius comes on top of halfLength, so the full reach to each
// side is the sum of both.
float Capsule(P p, float halfLength, float radius) {
    float x = std::max(std::fabs(p.x) - halfLength, 0.0f);
    return std::sqrt(x * x + p.y * p.y) - radius;
}

float Ellipse(P p, float a, float b) {
    // Close enough to a distance for shapes this size: the scaled circle's distance.
    float k = std::sqrt((p.x * p.x) / (a * a) + (p.y * p.y) / (b * b));
    return (k - 1) * std::min(a, b);
}

// Turns the sample point clockwise, which makes the drawn shape appear turned the other way. At 90
// degrees the point above the centre is looked up on the right, so something pointing right is
// drawn pointing up.
P Turn(P p, float deg) {
    float a = deg * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    return {p.x * c + p.y * s, -p.x * s + p.y * c};
}

// The five specials: drawn pictures rather than labelled tiles, so that a board reads at a glance.
void DrawSpecial(std::vector<Rgba>& px, int size, PlaceholderShape shape, float c, float R) {
    switch (shape) {
        case PlaceholderShape::RocketRow:
        case PlaceholderShape::RocketColumn: {
            float turn = shape == PlaceholderShape::RocketColumn ? 90 : 0;
            // Arrow tips at both ends, then the body, then a pale stripe along it.
            std::vector<P> tip = {{R * 0.56f, R * 0.56f}, {R * 1.04f, 0}, {R * 0.56f, -R * 0.56f}};
            auto tips = [&](P p) {
                P q = Turn(p, turn);
                // Mirrors the point across the middle, so a single triangle serves as the tip at
                // both ends of the rocket.
                q.x = std::fabs(q.x);
                return PolygonDistance(q, tip) - R * 0.06f;
            };
            DrawSdf(
                px, size, c, c, R, tips, [](P) { return Hex(0xffc93c); }, true);
            DrawSdf(
                px, size, c, c, R, [&](P p) { return Capsule(Turn(p, turn), R * 0.4f, R * 0.34f); },
                [](P) { return Hex(0xf0643c); }, false);
            DrawSdf(
                px, size, c, c, R, [&](P p) { return Capsule(Turn(p, turn), R * 0.32f, R * 0.09f); },
                [](P) { return Hex(0xffe7c2); }, false);
            break;
        }
        case PlaceholderShape::Bomb: {
            // The body sits a little left of and below the middle, which leaves room for the neck
            // and the spark in the upper right corner.
            P centre{-R * 0.05f, -R * 0.1f};
            DrawSdf(
                px, size, c, c, R,
                [&](P p) {
                    // The neck is turned by -45 degrees so that it lies across the line from the
                    // body to the spark. It is painted before the body, which hides its lower
                    // part.
                    return Capsule(Turn({p.x - R * 0.42f, p.y - R * 0.5f}, -45), R * 0.12f, R * 0.1f);
                },
                [](P) { return Hex(0x9aa3ad); }, true);
            DrawSdf(
                px, size, c, c, R,
                [&](P p) {
                    return std::sqrt((p.x - centre.x) * (p.x - centre.x) +
                                     (p.y - centre.y) * (p.y - centre.y)) -
                           R * 0.8f;
                },
                [](P) { return Hex(0x3b4656); }, true);
            static const std::vector<P> spark = Regular(5, 1, 90, 0.45f);
            DrawSdf(
                px, size, c, c, R,
                [&](P p) {
                    P q{(p.x - R * 0.62f) / (R * 0.3f), (p.y - R * 0.7f) / (R * 0.3f)};
                    // The spark is a star of radius 1, so the point is scaled down by 0.3 R to
                    // look it up. The distance then has to be scaled up by the same factor, or the
                    // star's edge would smear over many pixels.
                    return PolygonDistance(q, spark) * R * 0.3f;
                },
                [](P) { return Hex(0xffb13b); }, false);
            break;
        }
        case PlaceholderShape::ColorBall: {
            // Five wedges in the piece colours around a white heart.
            DrawSdf(
                px, size, c, c, R, [&](P p) { return std::sqrt(p.x * p.x + p.y * p.y) - R * 0.9f; },
                [&](P p) {
                    float r = std::sqrt(p.x * p.x + p.y * p.y);
                    if (r < R * 0.28f) return Color{1, 1, 1, 1};
                    // Adding 90 degrees makes the first wedge start straight below the centre. A
                    // point to the right has angle 0, becomes 90, falls into wedge 1 and takes
                    // colour 2, yellow.
                    float a = std::atan2(p.y, p.x) * 180.0f / 3.14159265f + 90;
                    // Negative angles are lifted by a full turn first. The remainder guards the
                    // case where rounding brings the angle to exactly 360, which would otherwise
                    // give a sixth wedge.
                    int k = int(std::floor((a < 0 ? a + 360 : a) / 72.0f)) % 5;
                    return PieceColour(k + 1);
                },
                true);
            break;
        }
        case PlaceholderShape::Propeller: {
            // Three ellipses a third of a turn apart, the first pointing up. Taking the smallest
            // distance joins them into one shape, so they share a single shadow and no rim lines
            // show where they overlap.
            auto blades = [&](P p) {
                float d = 1e9f;
                for (int i = 0; i < 3; ++i) {
                    P q = Turn(p, 90 + 120.0f * float(i));
                    d = std::min(d, Ellipse({q.x - R * 0.5f, q.y}, R * 0.5f, R * 0.22f));
                }
                return d;
            };
            DrawSdf(
                px, size, c, c, R, blades, [](P) { return Hex(0x2bb3a3); }, true);
            DrawSdf(
                px, size, c, c, R, [&](P p) { return std::sqrt(p.x * p.x + p.y * p.y) - R * 0.2f; },
                [](P) { return Hex(0xf5c842); }, false);
            break;
        }
        default:
            break;
    }
}
}  // namespace

// ------------------------------------------------------------ blocker pictures

namespace {
// Shapes in units of R (the picture's half size is kExtent), y up, centred: a signed distance and
// the box it can cover, so that painting a small part touches only its own pixels.
constexpr float kExtent = 0.5f / 0.42f;

// In units of R, with y0 the lower and y1 the upper edge. Canvas::Paint visits just this box plus
// a small margin, so a box that is too small cuts the shape off.
struct Bounds {
    float x0, y0, x1, y1;
};
// A distance function together with the box around its inside. Distances are in units of R here;
// Canvas::Paint multiplies them by R before it works out coverage. Union, Cut and Clip build new
// shapes by taking over the functions of their parts.
struct Sh {
    std::function<float(P)> d;
    Bounds b;
};

// The numbers are captured by value, because the returned shape is called long after these
// arguments are gone. The other shape builders do the same.
Sh Circle(float x, float y, float r) {
    return {[=](P p) { return std::hypot(p.x - x, p.y - y) - r; }, {x - r, y - r, x + r, y + r}};
}
// Takes half sizes, so the box spans twice hw by twice hh. The corner radius is limited to the
// smaller half size; asking for a larger one simply gives fully round ends.
Sh RBox(float x, float y, float hw, float hh, float r) {
    r = std::min({r, hw, hh});
    return {[=](P p) {
                float qx = std::fabs(p.x - x) - (hw - r), qy = std::fabs(p.y - y) - (hh - r);
                float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {x - hw, y - hh, x + hw, y + hh}};
}
// A line with round ends of radius r. When both ends are the same point the length is zero, and
// the guard turns the shape into a circle instead of dividing by zero.
Sh Seg(float ax, float ay, float bx, float by, float r) {
    return {[=](P p) {
                float ex = bx - ax, ey = by - ay, wx = p.x - ax, wy = p.y - ay, l = ex * ex + ey * ey;
                float t = l > 0 ? std::clamp((wx * ex + wy * ey) / l, 0.0f, 1.0f) : 0;
                return std::hypot(wx - ex * t, wy - ey * t) - r;
            },
            {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r}};
}
// round pushes the outline outwards on all sides and rounds the corners, so a triangle with round
// 0.05 is drawn 0.05 bigger than its points. The box is widened by the same amount. dx and dy move
// the points, which lets stars made by Regular be placed off centre.
Sh Poly(std::vector<P> v, float round = 0, float dx = 0, float dy = 0) {
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (auto& q : v) {
        q.x += dx, q.y += dy;
        b = {std::min(b.x0, q.x - round), std::min(b.y0, q.y - round), std::max(b.x1, q.x + round),
             std::max(b.y1, q.y + round)};
    }
    return {[v = std::move(v), round](P p) { return PolygonDistance(p, v) - round; }, b};
}
Sh Ell(float x, float y, float a, float b) {
    return {[=](P p) { return Ellipse({p.x - x, p.y - y}, a, b); }, {x - a, y - b, x + a, y + b}};
}
// w is half the width of the band: radius 0.7 with w 0.05 covers 0.65 to 0.75. The middle stays
// open.
Sh Ring(float x, float y, float r, float w) {
    return {[=](P p) { return std::fabs(std::hypot(p.x - x, p.y - y) - r) - w; },
            {x - r - w, y - r - w, x + r + w, y + r + w}};
}
// The nearer of two shapes. Parts joined this way get one common rim and shadow, while the same
// parts painted one by one would show an outline where they overlap.
Sh Union(Sh a, Sh b) {
    Bounds u{std::min(a.b.x0, b.b.x0), std::min(a.b.y0, b.b.y0), std::max(a.b.x1, b.b.x1),
             std::max(a.b.y1, b.b.y1)};
    return {[a = std::move(a.d), b = std::move(b.d)](P p) { return std::min(a(p), b(p)); }, u};
}
// Keeps what lies in a and outside b. Cutting can only shrink a, so a's box still fits. A hole
// made like this is truly empty and lets through what was painted earlier.
Sh Cut(Sh a, Sh b) {
    return {[a = std::move(a.d), b = std::move(b.d)](P p) { return std::max(a(p), -b(p)); }, a.b};
}
// Keeps what lies in both. The box is the overlap of the two; when they do not meet, its edges
// cross and there is no area to paint.
Sh Clip(Sh a, Sh b) {
    Bounds i{std::max(a.b.x0, b.b.x0), std::max(a.b.y0, b.b.y0), std::min(a.b.x1, b.b.x1),
             std::min(a.b.y1, b.b.y1)};
    return {[a = std::move(a.d), b = std::move(b.d)](P p) { return std::max(a(p), b(p)); }, i};
}

// Bits to be combined with |. kSolid means shading and rim but neither shadow nor gloss, so those
// are added where wanted, usually the shadow on the largest part of a picture only.
enum PaintFlags { kFlat = 0, kShade = 1, kRim = 2, kShadow = 4, kGloss = 8, kSolid = kShade | kRim };

// As Hex, with an opacity. Values below 1 serve for glass, glow and highlights; Canvas::Paint
// applies them to the whole part, its rim included.
Color Rgb(unsigned rgb, float a = 1) {
    Color c = Hex(rgb);
    c.a = a;
    return c;
}

// Paints shapes given in units of R into a square pixel buffer that it borrows, so the buffer must
// outlive it and keep its size. turn and flip stay in force for later calls of Paint until they
// are changed back.
struct Canvas {
    std::vector<Rgba>& px;
    int size;
    float c, R;
    int turn = 0;       // quarter turns counter-clockwise of what is painted next
    bool flip = false;  // mirrored left to right (before the turn)

    // The shape's own point for a picture point.
    P ToShape(P u) const {
        // Undoes the turns first and the mirroring second, the reverse of ToPicture. With one turn
        // the picture point 0, 1 is looked up at 1, 0, so the right end of a shape shows at the
        // top.
        for (int i = 0; i < turn; ++i) u = {u.y, -u.x};
        if (flip) u.x = -u.x;
        return u;
    }
    // Mirrors first and turns second. One turn takes a box from 0, 0 to 1, 0.5 into one from -0.5,
    // 0 to 0, 1. The ends are swapped along the way so that the first corner stays the lower left
    // one.
    Bounds ToPicture(Bounds b) const {
        if (flip) b = {-b.x1, b.y0, -b.x0, b.y1};
        for (int i = 0; i < turn; ++i) b = {-b.y1, b.x0, -b.y0, b.x1};
        return b;
    }

    void Paint(const Sh& s, const std::function<Color(P)>& colourAt, int flags) {
        Bounds b = ToPicture(s.b);
        // The shadow reaches below the shape by its offset of 0.07 and half its blur of 0.04, so
        // it needs a wider margin than the smoothed edge does.
        float m = (flags & kShadow) ? 0.2f : 0.05f;
        // The limits are clamped to the buffer because several pictures run past their edge on
        // purpose to join a neighbour. For the rows the upper edge of the box gives the first row,
        // since rows count downwards.
        int x0 = std::max(0, int(std::floor(c + (b.x0 - m) * R)));
        int x1 = std::min(size, int(std::ceil(c + (b.x1 + m) * R)));
        int y0 = std::max(0, int(std::floor(c - (b.y1 + m) * R)));
        int y1 = std::min(size, int(std::ceil(c - (b.y0 - m) * R)));
        float outline = std::max(1.2f, R * 0.05f);
        // Shade and gloss divide by the size of the box; the lower limit covers boxes with next to
        // no height or width.
        float h = std::max(b.y1 - b.y0, 0.01f), w = std::max(b.x1 - b.x0, 0.01f);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                P u{(x + 0.5f - c) / R, (c - (y + 0.5f)) / R};
                Rgba& o = px[size_t(y * size + x)];
                if (flags & kShadow) {
                    // The shift is made in the picture, before the point is turned into the shape,
                    // so the shadow falls downwards however the shape is turned or mirrored.
                    float ds = s.d(ToShape({u.x, u.y + 0.07f})) * R;
                    float a = std::clamp(0.5f - ds / (R * 0.08f), 0.0f, 1.0f) * 0.22f;
                    if (a > 0) o = Over(o, {0, 0, 0, a});
                }
                P q = ToShape(u);
                float d = s.d(q) * R;
                float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover <= 0) continue;
                // The colour is asked for at the shape's own point, so stripes and folds turn with
                // the shape.
                Color f = colourAt(q);
                Rgba col{f.r, f.g, f.b, 1};
                if (flags & kShade) {
                    // The shade uses the picture point and not the shape's, so the light comes
                    // from above for turned parts too. It runs over the height of the part itself,
                    // so small parts get the full range.
                    float t = std::clamp((u.y - b.y0) / h, 0.0f, 1.0f);
                    col = {f.r + (1 - f.r) * 0.2f * t - f.r * 0.14f * (1 - t),
                           f.g + (1 - f.g) * 0.2f * t - f.g * 0.14f * (1 - t),
                           f.b + (1 - f.b) * 0.2f * t - f.b * 0.14f * (1 - t), 1};
                }
                if (flags & kGloss) {
                    // The gloss is a soft ellipse placed by the box: about a third in from the
                    // left and a quarter down from the top, scaled with the part's width and
                    // height.
                    float gx = (u.x - (b.x0 + w * 0.32f)) / (w * 0.2f);
                    float gy = (u.y - (b.y1 - h * 0.24f)) / (h * 0.12f);
                    col = Over(col, {1, 1, 1, std::clamp(1 - (gx * gx + gy * gy), 0.0f, 1.0f) * 0.5f});
                }
                if (flags & kRim) {
                    float rim = std::clamp(d + outline + 0.5f, 0.0f, 1.0f);
                    col = Over(col, {f.r * 0.6f, f.g * 0.6f, f.b * 0.6f, rim});
                }
                // Coverage and the colour's own opacity are multiplied in at the end, so a
                // translucent part has a translucent rim as well.
                col.a = cover * f.a;
                o = Over(o, col);
            }
    }
    void Paint(const Sh& s, Color col, int flags = kSolid) {
        Paint(
            s, [col](P) { return col; }, flags);
    }
    // The piece colour's own shape, so that colours read without colour vision too.
    void Emblem(int colour, float x, float y, float r, bool disc = true) {
        // Colours outside 1 to 5 leave no mark, so a caller may pass 0 for "no colour".
        if (colour < 1 || colour > 5) return;
        if (disc) Paint(Circle(x, y, r * 1.3f), Rgb(0xfffdf7), kSolid);
        // DrawShape takes pixels with y down, hence the conversion and the minus sign. It goes
        // around turn and flip, so an emblem stays upright and in its place on a turned canvas.
        DrawShape(px, size, PieceShape(colour), PieceColour(colour), c + x * R, c - y * R, r * R, false);
    }
};

// A scattered but repeatable fraction between 0 and 1, also for negative sines, since floor rounds
// down. The same index and salt give the same value, so a picture looks the same each time it is
// drawn; different salts keep position, height and lean independent.
float Hash01(int i, int salt) {
    float v = std::sin(float(i) * 12.9898f + float(salt) * 78.233f) * 43758.5453f;
    return v - std::floor(v);
}

// A heading or shape number 1 down, 2 up, 3 right, 4 left as quarter turns from "right".
int TurnOf(int direction) {
    // The turns run counter-clockwise, so up is one turn from right, left is two and down is
    // three. Other numbers mean right.
    switch (direction) {
        case 1:
            return 3;
        case 2:
            return 1;
        case 4:
            return 2;
        default:
            return 0;
    }
}

const float kE = kExtent + 0.1f;  // past the picture's edge, for parts that join their neighbours

// straps comes from the digit in the sprite name, 0 to 5, and colour is 0 for a plain crate.
// Ribbon and emblem are painted last, over the straps.
void Crate(Canvas& cv, int straps, int colour) {
    Color wood = Rgb(0xc98a4b), dark = Rgb(0x8a5a2b);
    cv.Paint(RBox(0, 0, 0.98f, 0.98f, 0.14f), wood, kSolid | kShadow);
    cv.Paint(RBox(0, 0, 0.72f, 0.72f, 0.04f), Rgb(0xe2ae72), kShade);
    for (float y : {-0.24f, 0.24f}) cv.Paint(RBox(0, y, 0.72f, 0.022f, 0), dark, kFlat);
    // The beam's round ends would stick out over the frame, so it is clipped to the inner panel.
    cv.Paint(Clip(Seg(-0.72f, -0.72f, 0.72f, 0.72f, 0.11f), RBox(0, 0, 0.72f, 0.72f, 0)), wood, kSolid);
    for (float x : {-0.85f, 0.85f})
        for (float y : {-0.85f, 0.85f}) cv.Paint(Circle(x, y, 0.055f), Rgb(0x6b4422), kFlat);
    for (int i = 0; i < straps; ++i) {
        // Spreads the straps evenly between -0.64 and 0.64 without using the ends: one strap sits
        // at 0, two sit at about -0.21 and 0.21.
        float y = -0.64f + 1.28f * float(i + 1) / float(straps + 1);
        cv.Paint(RBox(0, y, 1.0f, 0.075f, 0.03f), Rgb(0x5d6673), kSolid);
        for (float x : {-0.82f, 0.82f}) cv.Paint(Circle(x, y, 0.04f), Rgb(0xd0d7de), kFlat);
    }
    if (colour) {
        cv.Paint(RBox(0, 0, 0.2f, 1.0f, 0.05f), PieceColour(colour), kSolid);
        cv.Emblem(colour, 0, 0, 0.22f);
    }
}

// The slices of bread are painted before the body, which hides their lower halves. The closed form
// leaves the bread out, narrows the slots, lowers the lever and turns the dial the other way.
void Toaster(Canvas& cv, bool closed) {
    Color body = closed ? Rgb(0xb7aaa4) : Rgb(0xe76f51);
    if (!closed)
        for (float x : {-0.33f, 0.33f}) cv.Paint(RBox(x, 0.48f, 0.22f, 0.36f, 0.14f), Rgb(0xf3cf8e));
    for (float x : {-0.62f, 0.62f}) cv.Paint(RBox(x, -0.86f, 0.14f, 0.07f, 0.04f), Rgb(0x4a3a35), kFlat);
    cv.Paint(RBox(0, -0.2f, 0.95f, 0.64f, 0.32f), body, kSolid | kShadow | kGloss);
    for (float x : {-0.33f, 0.33f})
        cv.Paint(RBox(x, 0.32f, 0.26f, closed ? 0.03f : 0.055f, 0.03f), Rgb(0x3d2b25), kFlat);
    float ly = closed ? -0.55f : 0.1f;
    cv.Paint(Seg(0.95f, -0.2f, 1.08f, ly, 0.05f), Rgb(0x555555), kFlat);
    cv.Paint(Circle(1.08f, ly, 0.1f), Rgb(0x333333), kSolid);
    cv.Paint(Circle(0, -0.36f, 0.17f), Rgb(0xfff3e0), kSolid);
    cv.Paint(Seg(0, -0.36f, closed ? -0.1f : 0.1f, -0.24f, 0.03f), Rgb(0x3d2b25), kFlat);
}

void Stone(Canvas& cv, int level) {
    Color stone = Rgb(0x9ba3ab), carve = Rgb(0x6c747c);
    cv.Paint(Poly({{-0.75f, -0.88f},
                   {0.72f, -0.92f},
                   {1.0f, -0.35f},
                   {0.92f, 0.5f},
                   {0.45f, 0.94f},
                   {-0.5f, 0.92f},
                   {-0.96f, 0.42f},
                   {-1.0f, -0.4f}},
                  0.06f),
             stone, kSolid | kShadow);
    // A dog's head carved into it.
    cv.Paint(Union(Circle(0, 0.22f, 0.34f),
                   Union(Seg(-0.28f, 0.48f, -0.44f, 0.12f, 0.1f), Seg(0.28f, 0.48f, 0.44f, 0.12f, 0.1f))),
             carve, kFlat);
    cv.Paint(Ell(0, 0.08f, 0.17f, 0.12f), stone, kFlat);
    // Eyes and muzzle are painted in the stone's own colour over the dark head, so they look left
    // standing and not carved.
    for (float x : {-0.13f, 0.13f}) cv.Paint(Circle(x, 0.3f, 0.045f), stone, kFlat);
    cv.Paint(Circle(0, 0.13f, 0.05f), Rgb(0x4a5057), kFlat);
    // Five sockets a row, one lit per level.
    int slots = level > 5 ? 10 : 5;
    for (int i = 0; i < slots; ++i) {
        // Fills rows of five from the bottom up. Level 7 has ten sockets, seven of them lit: the
        // whole lower row and two in the upper one. Levels up to 5 show a single row.
        float x = (float(i % 5) - 2) * 0.36f, y = -0.6f + 0.34f * float(i / 5);
        cv.Paint(Circle(x, y, 0.17f), carve, kFlat);
        if (i < level) cv.Paint(Circle(x, y, 0.14f), Rgb(0xfff8e1), kShade);
    }
}

// The handle is painted first so that the round pan covers its inner end. The golden key is laid
// over both: a ring, a shaft and two teeth along the same diagonal.
void CupboardKey(Canvas& cv) {
    cv.Paint(Seg(0.3f, -0.3f, 1.0f, -0.98f, 0.11f), Rgb(0x8b5a2b), kSolid | kShadow);
    cv.Paint(Circle(-0.18f, 0.12f, 0.8f), Rgb(0x3b4351), kSolid | kShadow);
    cv.Paint(Circle(-0.18f, 0.12f, 0.64f), Rgb(0x5b6472), kShade);
    Color gold = Rgb(0xf2c14e);
    cv.Paint(Ring(-0.55f, 0.42f, 0.19f, 0.075f), gold);
    cv.Paint(Seg(-0.42f, 0.29f, 0.22f, -0.35f, 0.07f), gold);
    cv.Paint(Seg(0.08f, -0.21f, 0.22f, -0.07f, 0.055f), gold);
    cv.Paint(Seg(0.2f, -0.33f, 0.34f, -0.19f, 0.055f), gold);
}

// The level is the thickness of the ice, 0 to 5. Torpedo and fins are the same at each level; the
// frost is added on top of them.
void IceTorpedo(Canvas& cv, int level) {
    Sh body = Seg(-0.55f, 0, 0.42f, 0, 0.36f);
    Sh nose = Poly({{0.4f, 0.35f}, {1.02f, 0}, {0.4f, -0.35f}}, 0.05f);
    cv.Paint(Poly({{-0.42f, 0.28f}, {-0.98f, 0.72f}, {-0.9f, 0.22f}}, 0.03f), Rgb(0x3e5c7e), kSolid);
    cv.Paint(Poly({{-0.42f, -0.28f}, {-0.98f, -0.72f}, {-0.9f, -0.22f}}, 0.03f), Rgb(0x3e5c7e), kSolid);
    cv.Paint(body, Rgb(0x5b7fa6), kSolid | kShadow | kGloss);
    cv.Paint(nose, Rgb(0xd9534f), kSolid);
    cv.Paint(RBox(0.05f, 0, 0.06f, 0.36f, 0.02f), Rgb(0xf5c842), kFlat);
    if (level <= 0) return;
    // Frost: a pale crust, crystals and icicles, all thinning with the level.
    float edge = -1.05f + 2.1f * float(level) / 5.0f;
    // The crust covers the hull from the tail up to edge, which moves from about -0.63 at level 1
    // to 1.05 at level 5. The box is built from its two ends, -1.1 and edge, and the clip keeps
    // the frost on body and nose.
    cv.Paint(Clip(Union(body, nose), RBox((edge - 1.1f) / 2, 0, (edge + 1.1f) / 2, 1, 0)),
             Rgb(0xe3f4ff, 0.8f), kFlat);
    // One position for each level. The loop below indexes this list by level, so more levels would
    // need more entries.
    const P flakes[] = {{-0.35f, 0.12f}, {0.2f, -0.1f}, {0.45f, 0.14f}, {-0.1f, 0.2f}, {-0.55f, -0.14f}};
    for (int i = 0; i < level; ++i)
        cv.Paint(Poly(Regular(6, 0.14f, 90, 0.05f), 0.01f, flakes[i].x, flakes[i].y), Rgb(0xffffff), kFlat);
    for (int i = 0; i < level; ++i) {
        float x = -0.6f + 0.27f * float(i);
        cv.Paint(Poly({{x - 0.07f, -0.3f}, {x + 0.07f, -0.3f}, {x, -0.62f - 0.06f * float(i % 2)}}, 0.01f),
                 Rgb(0xd6efff), kSolid);
    }
}

void Ruler(Canvas& cv, BlockerPicture part) {
    // Tests a range of enum values, so the steel parts have to stay together in BlockerPicture,
    // with SteelRulerHead first and SteelRulerEnd last.
    bool steel = part >= BlockerPicture::SteelRulerHead && part <= BlockerPicture::SteelRulerEnd;
    Color band = steel ? Rgb(0x9fb0c3) : Rgb(0xf5c842), tick = steel ? Rgb(0x3e4a59) : Rgb(0x6b5418);
    bool head = part == BlockerPicture::RulerHead || part == BlockerPicture::SteelRulerHead ||
                part == BlockerPicture::SteelRulerHead2;
    bool end = part == BlockerPicture::RulerEnd || part == BlockerPicture::SteelRulerEnd;
    bool item = part == BlockerPicture::RulerItem || part == BlockerPicture::SteelRulerItem;
    // An end piece is painted like a head and mirrored, so its round side lies on the right; the
    // second steel head is mirrored too. Everything below is written for a ruler whose closed side
    // is on the left.
    cv.flip = part == BlockerPicture::SteelRulerHead2 || end;
    float left = head || end ? -0.9f : -kE;
    // The band runs from left to past the picture's right edge. Middle parts pass the left edge as
    // well, so that parts in neighbouring cells meet without a gap. Only closed parts have round
    // corners.
    cv.Paint(RBox((left + kE) / 2, 0, (kE - left) / 2, 0.48f, head || end ? 0.4f : 0), band,
             kSolid | kShadow);
    float step = item ? 0.3f : 0.15f;
    for (int i = -8; i <= 8; ++i) {
        float x = float(i) * step;
        // Skips ticks that would land on the round head, and those beyond the visible edge. Even
        // steps get the longer tick.
        if (x < left + 0.5f || x > kExtent) continue;
        float len = item ? (i % 2 ? 0.2f : 0.42f) : (i % 2 ? 0.14f : 0.26f);
        cv.Paint(Seg(x, 0.48f, x, 0.48f - len, 0.025f), tick, kFlat);
    }
    if (item)
        for (float x : {-0.6f, 0.0f, 0.6f}) cv.Paint(RBox(x, -0.22f, 0.08f, 0.08f, 0.03f), tick, kFlat);
    if (steel)
        for (float x : {-0.75f, 0.75f})
            if (x > left + 0.5f) cv.Paint(Circle(x, -0.28f, 0.06f), Rgb(0xe4ebf2), kSolid);
    if (head) {
        cv.Paint(Circle(-0.5f, 0, 0.24f), steel ? Rgb(0x4a6fa5) : Rgb(0xe85d5d), kSolid | kGloss);
        cv.Paint(Poly({{-0.62f, 0}, {-0.42f, 0.14f}, {-0.42f, -0.14f}}), Rgb(0xffffff), kFlat);
    }
    if (end) cv.Paint(Circle(-0.5f, 0, 0.13f), steel ? Rgb(0x55606e) : Rgb(0x8a6d1f), kFlat);
    // The canvas keeps its mirroring, so it is put back for whatever is painted next.
    cv.flip = false;
}

// A pipe along "right", with its joints; `bubbles` gives the flow's sense.
void Pipe(Canvas& cv, Color pipe, Color joint, float half, bool bubbles) {
    // The pipe passes both edges of the picture without round ends, so straight parts and bends in
    // neighbouring cells join. half is half its thickness, and the joints stand out by 0.06 on
    // either side.
    cv.Paint(RBox(0, 0, kE, half, 0), pipe, kSolid | kShadow);
    for (float x : {-0.62f, 0.62f}) cv.Paint(RBox(x, 0, 0.08f, half + 0.06f, 0.03f), joint, kSolid);
    if (bubbles) {
        cv.Paint(Circle(0.3f, 0, half * 0.55f), Rgb(0xffffff, 0.8f), kRim);
        cv.Paint(Circle(-0.1f, 0.04f, half * 0.3f), Rgb(0xffffff, 0.7f), kRim);
    } else {
        for (float x : {-0.3f, 0.05f})
            cv.Paint(Poly({{x - 0.12f, 0.2f}, {x + 0.1f, 0}, {x - 0.12f, -0.2f}}, 0.03f), joint, kFlat);
    }
}

// A quarter of a ring centred on the upper right corner. Its middle line leaves the picture at the
// middle of the top edge and of the right edge, where a straight Pipe of the same half thickness
// carries on.
void Bend(Canvas& cv, Color pipe, Color joint, float half) {
    // Joins the top and right edges (shape 1); the others are turns of it.
    cv.Paint(Clip(Ring(kExtent, kExtent, kExtent, half), RBox(0, 0, kExtent, kExtent, 0)), pipe,
             kSolid | kShadow);
    cv.Paint(RBox(0, kExtent - 0.12f, half + 0.06f, 0.08f, 0.03f), joint, kSolid);
    cv.Paint(RBox(kExtent - 0.12f, 0, 0.08f, half + 0.06f, 0.03f), joint, kSolid);
}

// Counter-clockwise from the top right corner come top left, bottom left and bottom right. That is
// why shape 4 needs two turns and shape 3 needs three.
int BendTurn(int shape) {  // 1 top-right, 2 top-left, 3 bottom-right, 4 bottom-left
    switch (shape) {
        case 2:
            return 1;
        case 3:
            return 3;
        case 4:
            return 2;
        default:
            return 0;
    }
}

// The barrel is painted first and the round body over its inner end. It is drawn pointing right,
// and DrawBlocker does not turn it.
void GunHead(Canvas& cv) {
    Color teal = Rgb(0x3fb6c0);
    cv.Paint(RBox(0.5f, 0, 0.45f, 0.2f, 0.06f), Rgb(0x2a8c95), kSolid | kShadow);
    cv.Paint(RBox(0.92f, 0, 0.07f, 0.28f, 0.03f), Rgb(0xf5c842), kSolid);
    cv.Paint(Circle(-0.3f, 0, 0.62f), teal, kSolid | kShadow | kGloss);
    cv.Paint(Circle(-0.42f, 0.18f, 0.15f), Rgb(0xffffff), kSolid);
    cv.Paint(Circle(-0.37f, 0.18f, 0.07f), Rgb(0x1d3b40), kFlat);
    // The first element names its type, and the bare braces after it take that type; without it
    // the loop would not compile.
    for (auto [x, y, r] : {std::tuple{0.72f, 0.55f, 0.17f}, {1.0f, 0.3f, 0.1f}, {0.42f, 0.88f, 0.12f}})
        cv.Paint(Circle(x, y, r), Rgb(0xe6fbff, 0.85f), kRim | kGloss);
}

// Level 1 shows two smaller macaroons, the upper painted over the lower, and level 0 a single
// large one. The helper paints lower shell, cream and upper shell in that order, scaled by s.
void Macaroon(Canvas& cv, int level) {
    auto one = [&](float y, float s, Color shell) {
        cv.Paint(Ell(0, y - 0.28f * s, 0.82f * s, 0.3f * s), shell, kSolid | kShadow);
        cv.Paint(RBox(0, y, 0.78f * s, 0.1f * s, 0.1f * s), Rgb(0xfff3e3), kSolid);
        cv.Paint(Ell(0, y + 0.26f * s, 0.82f * s, 0.34f * s), shell, kSolid | kGloss);
    };
    if (level >= 1) {
        one(-0.42f, 0.78f, Rgb(0x9ee0c4));
        one(0.38f, 0.78f, Rgb(0xf29bb8));
    } else {
        one(0, 1.0f, Rgb(0xf29bb8));
    }
}

// The start of a track: a round end left of the middle and a straight part that runs off the right
// edge to meet the next cell. DrawBlocker sets the turn beforehand.
void TrackHead(Canvas& cv) {
    Color track = Rgb(0xe7c08f), rail = Rgb(0xb98b5a);
    cv.Paint(Union(RBox((kE - 0.2f) / 2, 0, (kE + 0.2f) / 2, 0.34f, 0), Circle(-0.2f, 0, 0.34f)), track,
             kSolid | kShadow);
    cv.Paint(Ring(-0.2f, 0, 0.17f, 0.05f), rail, kFlat);
    for (float x : {0.35f, 0.75f}) cv.Paint(RBox(x, 0, 0.1f, 0.04f, 0.02f), rail, kFlat);
}

void TrackArrow(Canvas& cv) {
    cv.Paint(Poly({{-0.6f, 0.16f},
                   {0.05f, 0.16f},
                   {0.05f, 0.42f},
                   {0.65f, 0},
                   {0.05f, -0.42f},
                   {0.05f, -0.16f},
                   {-0.6f, -0.16f}},
                  0.04f),
             Rgb(0xfffaf0), kSolid | kShadow);
}

// Numbers 0 to 4 stand for the piece colours 1 to 5, hence n + 1. Number 5 has no piece colour and
// shows a bottle instead of the emblem.
void CurtainLock(Canvas& cv, int n) {
    Color metal = Rgb(0xaab4bf);
    // The clip box starts at the ring's middle, which leaves the upper half as the shackle. Two
    // short legs carry it down to where the body covers them.
    cv.Paint(Clip(Ring(0, 0.25f, 0.42f, 0.1f), RBox(0, 0.72f, 0.6f, 0.47f, 0)), metal);
    for (float x : {-0.42f, 0.42f}) cv.Paint(Seg(x, 0.25f, x, 0.0f, 0.1f), metal);
    Color body = n <= 4 ? PieceColour(n + 1) : Rgb(0x6cc4a1);
    cv.Paint(RBox(0, -0.35f, 0.72f, 0.55f, 0.18f), body, kSolid | kShadow | kGloss);
    if (n <= 4) {
        cv.Emblem(n + 1, 0, -0.35f, 0.22f);
    } else {  // the bottle window
        cv.Paint(Circle(0, -0.35f, 0.33f), Rgb(0xfffdf7));
        cv.Paint(Union(RBox(0, -0.45f, 0.15f, 0.18f, 0.07f), RBox(0, -0.2f, 0.06f, 0.1f, 0.02f)),
                 Rgb(0x2f7d5d));
    }
}

void CurtainLeaf(Canvas& cv) {
    Sh cloth = RBox(0, 0.15f, kE, 1.05f, 0);
    // Adds five scallops along the hem. The limit is a little above 1.2 because adding 0.6
    // repeatedly in floating point might overshoot 1.2 and lose the last one.
    for (float x = -1.2f; x <= 1.21f; x += 0.6f) cloth = Union(std::move(cloth), Circle(x, -0.85f, 0.3f));
    cv.Paint(
        cloth,
        [](P p) {
            // Darkens the cloth in folds between 60 and 100 percent. The wave repeats about every
            // 1.2 units, brightest at the middle and darkest near 0.6. The part is painted without
            // kShade, as the folds already model the light.
            float k = 0.8f + 0.2f * std::cos(p.x * 3.14159265f * 1.67f);
            Color c = Rgb(0xc0392b);
            return Color{c.r * k, c.g * k, c.b * k, 1};
        },
        kRim | kShadow);
    cv.Paint(RBox(0, -0.62f, kE, 0.05f, 0), Rgb(0xf5c842), kFlat);
}

void CurtainBar(Canvas& cv) {
    Color gold = Rgb(0xd9a441);
    cv.Paint(RBox(0, 0, kE, 0.2f, 0.2f), gold, kSolid | kShadow | kGloss);
    for (float x : {-0.95f, 0.95f}) cv.Paint(Circle(x, 0, 0.3f), gold, kSolid | kGloss);
    for (float x : {-0.45f, 0.45f}) cv.Paint(RBox(x, 0, 0.05f, 0.24f, 0.02f), Rgb(0xa8792a), kFlat);
}

// The upper and lower bars pass the picture's edges, so cells stacked on each other form one
// chain. The open link is painted last and lies over the ends of both.
void CurtainChain(Canvas& cv) {
    Color metal = Rgb(0x9aa3ad);
    cv.Paint(RBox(0, -0.75f, 0.09f, 0.5f, 0.09f), metal, kSolid);
    cv.Paint(RBox(0, 1.05f, 0.09f, 0.3f, 0.09f), metal, kSolid);
    Sh oval = Ell(0, 0.2f, 0.34f, 0.6f);
    cv.Paint(Cut(oval, Ell(0, 0.2f, 0.2f, 0.45f)), metal, kSolid | kShadow);
}

void GrassTuft(Canvas& cv, int taken) {
    cv.Paint(Ell(0, -0.78f, 0.98f, 0.3f), Rgb(0x8b5e3c), kSolid | kShadow);
    // Each step taken removes three blades: 18 remain for number 1 and 6 for number 5. The soil is
    // painted first so that the blades stand in front of it.
    int blades = 3 + 3 * (6 - taken);
    const unsigned greens[] = {0x5cbf4a, 0x3f9e3a, 0x7dd35f};
    for (int i = 0; i < blades; ++i) {
        // Even spacing plus a small repeatable offset, so that the tuft looks natural without
        // changing from one drawing to the next. Height and lean use other salts and so vary
        // independently.
        float x = -0.8f + 1.6f * (float(i) + 0.5f) / float(blades) + (Hash01(i, 1) - 0.5f) * 0.1f;
        float h = 0.8f + 0.7f * Hash01(i, 2), lean = (Hash01(i, 3) - 0.5f) * 0.6f;
        cv.Paint(Poly({{x - 0.09f, -0.72f}, {x + 0.09f, -0.72f}, {x + lean, -0.72f + h}}, 0.02f),
                 Rgb(greens[i % 3]), kSolid);
    }
}

void Trunk(Canvas& cv, int taken) {
    cv.Paint(Circle(0, 0, 0.98f), Rgb(0x7a5230), kSolid | kShadow);
    cv.Paint(Circle(0, 0, 0.8f), Rgb(0xe3b77f), kShade);
    // Growth rings fall from 5 to 1 as the number rises from 1 to 5, while the cracks below rise
    // from none to four.
    int rings = 6 - taken;
    for (int i = 0; i < rings; ++i)
        cv.Paint(Ring(0, 0, 0.7f * float(i + 1) / float(rings) - 0.02f, 0.025f), Rgb(0xae7b46), kFlat);
    cv.Paint(Circle(0, 0, 0.06f), Rgb(0x8a5a2b), kFlat);
    for (int k = 0; k < taken - 1; ++k) {
        // Cracks start at 35 degrees and lie 95 degrees apart, so four of them spread around the
        // whole trunk.
        float a = (35.0f + 95.0f * float(k)) * 3.14159265f / 180.0f;
        // d points along the crack and n across it. The two middle points are pushed to opposite
        // sides of d, which gives the zigzag.
        P d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        P p0{d.x * 0.1f, d.y * 0.1f}, p1{d.x * 0.4f + n.x * 0.08f, d.y * 0.4f + n.y * 0.08f},
            p2{d.x * 0.65f - n.x * 0.06f, d.y * 0.65f - n.y * 0.06f}, p3{d.x * 0.95f, d.y * 0.95f};
        for (auto [a0, a1] : {std::pair{p0, p1}, {p1, p2}, {p2, p3}})
            cv.Paint(Seg(a0.x, a0.y, a1.x, a1.y, 0.035f), Rgb(0x4a2e17), kFlat);
    }
}

// The cabinet is painted empty: a frame, a dark inside and two shelves. Book is a picture of its
// own.
void BookCabinet(Canvas& cv) {
    cv.Paint(RBox(0, -0.04f, 0.98f, 1.0f, 0.06f), Rgb(0x8b5a2b), kSolid | kShadow);
    cv.Paint(RBox(0, -0.06f, 0.82f, 0.86f, 0.02f), Rgb(0x4a2e17), kFlat);
    for (float y : {-0.34f, 0.3f}) cv.Paint(RBox(0, y, 0.86f, 0.05f, 0.01f), Rgb(0xa86d36), kSolid);
    cv.Paint(RBox(0, 1.0f, 1.06f, 0.09f, 0.03f), Rgb(0x6e4522), kSolid);
    for (float x : {-0.8f, 0.8f}) cv.Paint(RBox(x, -1.08f, 0.1f, 0.06f, 0.02f), Rgb(0x6e4522), kFlat);
}

void Book(Canvas& cv) {
    cv.Paint(RBox(0, 0, 0.42f, 0.92f, 0.08f), Rgb(0x3f7cc9), kSolid | kShadow | kGloss);
    for (float y : {-0.6f, 0.6f}) cv.Paint(RBox(0, y, 0.42f, 0.05f, 0), Rgb(0xf5c842), kFlat);
    cv.Paint(RBox(0, 0.08f, 0.26f, 0.18f, 0.04f), Rgb(0xfff3e0), kSolid);
}

void Fridge(Canvas& cv) {
    cv.Paint(RBox(0, 0, 0.8f, 1.06f, 0.18f), Rgb(0xe4f2f7), kSolid | kShadow | kGloss);
    cv.Paint(RBox(0, 0.36f, 0.8f, 0.025f, 0), Rgb(0x9fb3bd), kFlat);
    cv.Paint(Seg(0.58f, 0.55f, 0.58f, 0.85f, 0.05f), Rgb(0x7d8d96), kSolid);
    cv.Paint(Seg(0.58f, -0.1f, 0.58f, 0.2f, 0.05f), Rgb(0x7d8d96), kSolid);
    cv.Paint(Circle(-0.45f, 0.72f, 0.08f), Rgb(0xe85d5d), kSolid);
}

// The white band across the can serves as the background of the emblem, so the emblem is drawn
// without its disc.
void Can(Canvas& cv, int colour) {
    cv.Paint(RBox(0, 0, 0.48f, 0.82f, 0.12f), PieceColour(colour), kSolid | kShadow | kGloss);
    cv.Paint(Ell(0, 0.8f, 0.44f, 0.1f), Rgb(0xcfd6dc), kSolid);
    cv.Paint(RBox(0, -0.02f, 0.48f, 0.3f, 0), Rgb(0xffffff, 0.85f), kFlat);
    cv.Emblem(colour, 0, -0.02f, 0.2f, false);
}

void Jar(Canvas& cv, int colour) {
    cv.Paint(RBox(0, -0.14f, 0.7f, 0.72f, 0.32f), PieceColour(colour), kSolid | kShadow | kGloss);
    cv.Paint(RBox(0, 0.7f, 0.56f, 0.15f, 0.05f), Rgb(0xd8dee4), kSolid);
    cv.Emblem(colour, 0, -0.14f, 0.24f);
}

void FireworkCan(Canvas& cv, int colour) {
    // The stripes are clipped to a second box with the same numbers as the tube, so a change of
    // the tube's size has to be made in both.
    Sh tube = RBox(0, -0.15f, 0.42f, 0.76f, 0.06f);
    cv.Paint(tube, PieceColour(colour), kSolid | kShadow);
    for (float y : {-0.75f, -0.2f, 0.35f})
        cv.Paint(Clip(Seg(-0.5f, y - 0.2f, 0.5f, y + 0.2f, 0.06f), RBox(0, -0.15f, 0.42f, 0.76f, 0.06f)),
                 Rgb(0xffffff, 0.75f), kFlat);
    cv.Paint(Poly({{-0.5f, 0.6f}, {0.5f, 0.6f}, {0, 1.02f}}, 0.03f), Rgb(0xf5c842), kSolid);
    cv.Paint(Seg(0, 1.02f, 0.16f, 1.14f, 0.035f), Rgb(0x3b3b3b), kFlat);
    cv.Emblem(colour, 0, -0.2f, 0.2f);
}

void LampBoard(Canvas& cv) {
    cv.Paint(RBox(0, 0, 1.02f, 1.02f, 0.15f), Rgb(0x2c3e64), kSolid | kShadow);
    cv.Paint(Cut(RBox(0, 0, 0.92f, 0.92f, 0.1f), RBox(0, 0, 0.86f, 0.86f, 0.07f)), Rgb(0xf5c842), kFlat);
    for (float y0 : {0.45f, -0.3f})
        for (int i = 0; i < 8; ++i) {
            // Draws each wire as eight short pieces that follow a sine. Neighbouring pieces share
            // an end, and their round ends hide the joints.
            float xa = -0.86f + 0.215f * float(i), xb = xa + 0.215f;
            auto wy = [&](float x) { return y0 + 0.12f * std::sin(x * 4.0f); };
            cv.Paint(Seg(xa, wy(xa), xb, wy(xb), 0.025f), Rgb(0x121a30), kFlat);
        }
}

// The standing lamp has a faint glow behind it and shows its socket below. The hanging one has a
// cable that starts above the picture's edge, so it joins what is above, and a bulb drawn out to a
// point.
void Bulb(Canvas& cv, int colour, bool hanging) {
    Color col = PieceColour(colour);
    if (!hanging) {
        cv.Paint(Circle(0, 0.14f, 0.92f), Color{col.r, col.g, col.b, 0.22f}, kFlat);
        cv.Paint(RBox(0, -0.7f, 0.3f, 0.22f, 0.06f), Rgb(0xaab4bf), kSolid);
        for (float y : {-0.62f, -0.76f}) cv.Paint(RBox(0, y, 0.3f, 0.02f, 0), Rgb(0x7d8791), kFlat);
        cv.Paint(Circle(0, 0.14f, 0.62f), col, kSolid | kGloss);
        cv.Emblem(colour, 0, 0.14f, 0.22f);
    } else {
        cv.Paint(Seg(0, kE, 0, 0.7f, 0.03f), Rgb(0x121a30), kFlat);
        cv.Paint(RBox(0, 0.72f, 0.22f, 0.17f, 0.05f), Rgb(0x5d6673), kSolid);
        cv.Paint(Union(Circle(0, 0.12f, 0.5f), Poly({{-0.4f, -0.18f}, {0.4f, -0.18f}, {0, -0.98f}}, 0.08f)),
                 col, kSolid | kShadow | kGloss);
        cv.Emblem(colour, 0, 0.1f, 0.2f);
    }
}

// The net is painted before the orange ring, which covers its upper ends. Its strings draw
// together downwards, from 0.17 apart to 0.1 apart.
void HoopStand(Canvas& cv) {
    cv.Paint(RBox(0, -0.62f, 0.08f, 0.5f, 0.03f), Rgb(0x6b7480), kSolid | kShadow);
    cv.Paint(RBox(0, 0.4f, 0.98f, 0.6f, 0.08f), Rgb(0xf5f7fa), kSolid | kShadow);
    cv.Paint(Cut(RBox(0, 0.22f, 0.38f, 0.3f, 0.02f), RBox(0, 0.22f, 0.3f, 0.22f, 0)), Rgb(0xe85d5d), kFlat);
    for (int i = -2; i <= 2; ++i)
        cv.Paint(Seg(float(i) * 0.17f, -0.1f, float(i) * 0.1f, -0.55f, 0.02f), Rgb(0xffffff), kFlat);
    cv.Paint(Seg(-0.3f, -0.34f, 0.3f, -0.34f, 0.02f), Rgb(0xffffff), kFlat);
    cv.Paint(Cut(Ell(0, -0.08f, 0.46f, 0.11f), Ell(0, -0.08f, 0.36f, 0.05f)), Rgb(0xf07f2c), kSolid);
}

void HoopWindow(Canvas& cv) {
    // The pane is translucent and flat and still casts a shadow. The frame painted next is a box
    // with its middle cut out, so the pane stays visible.
    cv.Paint(RBox(0, 0, 1.0f, 1.0f, 0.1f), Rgb(0xbfe3ff, 0.6f), kShadow);
    cv.Paint(Cut(RBox(0, 0, 1.0f, 1.0f, 0.1f), RBox(0, 0, 0.88f, 0.88f, 0.05f)), Rgb(0x6b7480), kSolid);
    cv.Paint(RBox(0, 0, 0.04f, 0.9f, 0), Rgb(0x6b7480), kFlat);
    cv.Paint(Seg(-0.7f, 0.1f, -0.3f, 0.6f, 0.06f), Rgb(0xffffff, 0.8f), kFlat);
    cv.Paint(Seg(0.2f, -0.5f, 0.6f, 0.0f, 0.04f), Rgb(0xffffff, 0.8f), kFlat);
}

void Basketball(Canvas& cv) {
    Sh ball = Circle(0, 0, 0.86f);
    cv.Paint(ball, Rgb(0xf07f2c), kSolid | kShadow | kGloss);
    Color seam = Rgb(0x3b2a20);
    cv.Paint(Seg(0, -0.86f, 0, 0.86f, 0.035f), seam, kFlat);
    cv.Paint(Seg(-0.86f, 0, 0.86f, 0, 0.035f), seam, kFlat);
    // The curved seams are parts of two large rings centred outside the ball, clipped to the
    // ball's own circle.
    for (float x : {-1.15f, 1.15f})
        cv.Paint(Clip(Ring(x, 0, 0.78f, 0.035f), Circle(0, 0, 0.86f)), seam, kFlat);
}

void CactusPot(Canvas& cv) {
    cv.Paint(Poly({{-0.76f, 0.2f}, {0.76f, 0.2f}, {0.56f, -0.96f}, {-0.56f, -0.96f}}, 0.05f), Rgb(0xd9774b),
             kSolid | kShadow);
    cv.Paint(RBox(0, -0.3f, 0.62f, 0.05f, 0), Rgb(0xf6e7d0), kFlat);
    cv.Paint(RBox(0, 0.3f, 0.9f, 0.16f, 0.06f), Rgb(0xe88b5d), kSolid);
    cv.Paint(Ell(0, 0.44f, 0.74f, 0.1f), Rgb(0xf2d49b), kFlat);
}

// With a higher number the stem gets slimmer, from a half width of 0.58 down to 0.43, and carries
// more rows of spines, from two up to five. The divisor n + 1 is at least 1 because the table's
// range starts at 0.
void CactusHead(Canvas& cv, int n) {
    float hw = 0.58f - 0.05f * float(n);
    cv.Paint(RBox(0, -0.1f, hw, 0.9f, hw * 0.9f), Rgb(0x4caf50), kSolid | kShadow);
    for (float x : {-hw * 0.45f, 0.0f, hw * 0.45f})
        cv.Paint(Seg(x, -0.85f, x, 0.5f, 0.025f), Rgb(0x388e3c), kFlat);
    for (int i = 0; i < n + 2; ++i) {
        float y = -0.7f + 1.2f * float(i) / float(n + 1);
        for (float x : {-hw * 0.7f, hw * 0.7f}) cv.Paint(Circle(x, y, 0.04f), Rgb(0xffffff), kFlat);
    }
}

void CactusFlower(Canvas& cv, int n) {
    int petals = 5 + n;
    for (int i = 0; i < petals; ++i) {
        float a = 2 * 3.14159265f * float(i) / float(petals) + 1.5708f;
        // Just the first petal casts a shadow, since the shadows of later ones would darken the
        // petals already painted. The flower has five petals plus its number.
        cv.Paint(Circle(std::cos(a) * 0.5f, std::sin(a) * 0.5f, 0.3f), Rgb(0xf06292),
                 kSolid | (i ? 0 : kShadow));
    }
    cv.Paint(Circle(0, 0, 0.28f), Rgb(0xffd54f), kSolid | kGloss);
}

void Tree(Canvas& cv, bool blossom) {
    cv.Paint(Poly({{-0.2f, -1.05f}, {0.2f, -1.05f}, {0.12f, -0.2f}, {-0.12f, -0.2f}}, 0.03f), Rgb(0x8b5a2b),
             kSolid | kShadow);
    // The four circles are joined before painting so that the crown has one outline. Blossoming
    // and green trees share this shape and differ in the colours of crown and spots.
    Sh crown = Union(Union(Circle(-0.5f, 0.2f, 0.5f), Circle(0.5f, 0.2f, 0.5f)),
                     Union(Circle(0, 0.55f, 0.55f), Circle(0, 0.05f, 0.5f)));
    cv.Paint(crown, blossom ? Rgb(0xf3b6c8) : Rgb(0x6dbb5a), kSolid | kShadow);
    const P spots[] = {{-0.55f, 0.3f}, {0.4f, 0.45f}, {-0.1f, 0.75f}, {0.55f, 0.05f}, {-0.25f, 0.1f}};
    for (auto s : spots)
        cv.Paint(Circle(s.x, s.y, 0.1f), blossom ? Rgb(0xffffff, 0.8f) : Rgb(0x3f8f3a), kFlat);
}

void TreePetal(Canvas& cv) {
    cv.Paint(Union(Circle(0, -0.22f, 0.46f), Poly({{-0.4f, -0.02f}, {0.4f, -0.02f}, {0, 0.86f}}, 0.05f)),
             Rgb(0xf48fb1), kSolid | kShadow | kGloss);
}

void TreeLeaf(Canvas& cv) {
    cv.Paint(Seg(-0.5f, -0.5f, -0.85f, -0.85f, 0.05f), Rgb(0x6b4a2a), kFlat);
    // The leaf is what two large circles have in common: a lens with its points on the rising
    // diagonal, where the vein and the stalk are laid as well.
    cv.Paint(Clip(Circle(0.5f, -0.5f, 0.95f), Circle(-0.5f, 0.5f, 0.95f)), Rgb(0x5cb85c), kSolid | kShadow);
    cv.Paint(Seg(-0.5f, -0.5f, 0.45f, 0.45f, 0.03f), Rgb(0x3d8b3d), kFlat);
}

void TreeStamen(Canvas& cv) {
    for (int i = 0; i < 8; ++i) {
        float a = 2 * 3.14159265f * float(i) / 8;
        float x = std::cos(a) * 0.82f, y = std::sin(a) * 0.82f;
        cv.Paint(Seg(0, 0, x, y, 0.035f), Rgb(0xf9a825), kFlat);
        cv.Paint(Circle(x, y, 0.1f), Rgb(0xff8f00), kSolid);
    }
    // Painted last so that the centre covers the place where the eight threads meet.
    cv.Paint(Circle(0, 0, 0.45f), Rgb(0xffd54f), kSolid | kShadow | kGloss);
}

void TreeFruit(Canvas& cv, int n) {
    // Ripens as the number falls: 3 a small green fruit, 1 a big red apple.
    const float sizes[] = {0.8f, 0.62f, 0.46f};
    const unsigned colours[] = {0xe53935, 0xffa726, 0x9ccc65};
    // The arrays start at 0 and the number at 1, so n must be 1 to 3, which is the range of the
    // fruit's row in the table. The size then scales stalk, leaf and fruit together.
    float s = sizes[n - 1];
    cv.Paint(Seg(0, 0.5f * s, 0.1f, 0.95f * s, 0.05f), Rgb(0x6b4a2a), kFlat);
    cv.Paint(Ell(0.28f, 0.9f * s, 0.2f, 0.09f), Rgb(0x5cb85c), kSolid);
    cv.Paint(Union(Circle(-0.26f * s, 0, 0.74f * s), Circle(0.26f * s, 0, 0.74f * s)), Rgb(colours[n - 1]),
             kSolid | kShadow | kGloss);
}

void PopcornPiece(Canvas& cv) {
    for (auto [x, y, r] : {std::tuple{0.0f, 0.3f, 0.45f},
                           {-0.34f, -0.12f, 0.42f},
                           {0.34f, -0.16f, 0.4f},
                           {0.02f, -0.5f, 0.32f}})
        cv.Paint(Circle(x, y, r), Rgb(0xfff3c4), kSolid | kShadow);
    for (auto [x, y] : {std::pair{0.12f, 0.42f}, {-0.4f, -0.02f}, {0.3f, -0.3f}})
        cv.Paint(Circle(x, y, 0.1f), Rgb(0xf5c842), kFlat);
}

void MagicHat(Canvas& cv) {
    Color felt = Rgb(0x2b2b36);
    cv.Paint(Ell(0, -0.58f, 0.95f, 0.2f), felt, kSolid | kShadow);
    cv.Paint(RBox(0, 0.02f, 0.56f, 0.62f, 0.08f), felt, kSolid | kGloss);
    cv.Paint(RBox(0, -0.38f, 0.56f, 0.11f, 0), Rgb(0x8e5bd6), kFlat);
    for (auto [x, y] : {std::pair{0.75f, 0.75f}, {-0.78f, 0.5f}})
        cv.Paint(Poly(Regular(4, 0.16f, 90, 0.05f), 0, x, y), Rgb(0xf5c842), kFlat);
}

// The cookies are painted before the box so that they seem to stick out of it. The chips are
// placed and sized by each cookie's radius.
void CookieBox(Canvas& cv) {
    for (auto [x, y, r] : {std::tuple{-0.42f, 0.6f, 0.28f}, {0.08f, 0.72f, 0.3f}, {0.5f, 0.6f, 0.26f}}) {
        cv.Paint(Circle(x, y, r), Rgb(0xd9a066), kSolid);
        cv.Paint(Circle(x - r * 0.3f, y + r * 0.2f, r * 0.16f), Rgb(0x5d3a1a), kFlat);
        cv.Paint(Circle(x + r * 0.35f, y - r * 0.15f, r * 0.14f), Rgb(0x5d3a1a), kFlat);
    }
    cv.Paint(RBox(0, -0.28f, 0.9f, 0.62f, 0.2f), Rgb(0x5b8def), kSolid | kShadow | kGloss);
    cv.Paint(RBox(0, 0.38f, 0.98f, 0.13f, 0.07f), Rgb(0x3d6fd1), kSolid);
    cv.Paint(Circle(0, -0.3f, 0.32f), Rgb(0xfffdf7), kSolid);
    cv.Paint(Circle(0, -0.3f, 0.22f), Rgb(0xd9a066), kSolid);
}

void MagicBox(Canvas& cv) {
    cv.Paint(RBox(0, -0.28f, 0.82f, 0.62f, 0.08f), Rgb(0x8e5bd6), kSolid | kShadow);
    cv.Paint(RBox(0, -0.28f, 0.12f, 0.62f, 0), Rgb(0xf5c842), kFlat);
    cv.Paint(RBox(0, 0.42f, 0.95f, 0.16f, 0.06f), Rgb(0x6e3fb8), kSolid);
    cv.Paint(Poly(Regular(5, 0.34f, 90, 0.15f), 0.02f, 0, -0.3f), Rgb(0xf5c842), kSolid);
    for (auto [x, y] : {std::pair{0.62f, 0.85f}, {-0.65f, 0.8f}, {0.1f, 0.95f}})
        cv.Paint(Poly(Regular(4, 0.14f, 90, 0.04f), 0, x, y), Rgb(0xfff59d), kFlat);
}

// Leaves, then root, for each carrot, and the pot afterwards. The roots reach down to -0.3 and
// vanish behind the pot's upper edge.
void CarrotPot(Canvas& cv) {
    for (float x : {-0.38f, 0.05f, 0.42f}) {
        cv.Paint(Seg(x, 0.34f, x - 0.16f, 0.86f, 0.07f), Rgb(0x4caf50), kSolid);
        cv.Paint(Seg(x, 0.34f, x + 0.12f, 0.92f, 0.07f), Rgb(0x66bb6a), kSolid);
        cv.Paint(Poly({{x - 0.19f, 0.36f}, {x + 0.19f, 0.36f}, {x, -0.3f}}, 0.04f), Rgb(0xf28c28), kSolid);
    }
    cv.Paint(RBox(0, -0.45f, 0.75f, 0.5f, 0.3f), Rgb(0xb5651d), kSolid | kShadow);
    cv.Paint(RBox(0, 0.04f, 0.86f, 0.12f, 0.06f), Rgb(0xc97a35), kSolid);
}

void FlowerBed(Canvas& cv) {
    const unsigned heads[] = {0xf06292, 0xffd54f, 0xba68c8};
    for (int i = 0; i < 3; ++i) {
        float x = -0.55f + 0.55f * float(i);
        cv.Paint(Seg(x, -0.1f, x, 0.45f, 0.04f), Rgb(0x43a047), kFlat);
        for (int k = 0; k < 5; ++k) {
            float a = 2 * 3.14159265f * float(k) / 5 + 1.5708f;
            cv.Paint(Circle(x + std::cos(a) * 0.14f, 0.55f + std::sin(a) * 0.14f, 0.11f), Rgb(heads[i]),
                     kSolid);
        }
        cv.Paint(Circle(x, 0.55f, 0.08f), Rgb(0xfff3c4), kFlat);
    }
    // The planter comes after the flowers and hides the lower ends of the stems.
    cv.Paint(Poly({{-1.0f, -0.08f}, {1.0f, -0.08f}, {0.8f, -0.9f}, {-0.8f, -0.9f}}, 0.04f), Rgb(0xa8703a),
             kSolid | kShadow);
    for (float y : {-0.35f, -0.62f}) cv.Paint(RBox(0, y, 0.86f, 0.02f, 0), Rgb(0x7a4f26), kFlat);
    cv.Paint(Ell(0, -0.08f, 0.95f, 0.08f), Rgb(0x5a3a1c), kFlat);
}

// Flame and fins go first so that the body covers their inner edges, and the nose goes last over
// the body's rounded top.
void Missile(Canvas& cv) {
    Color red = Rgb(0xd84343);
    cv.Paint(Poly({{-0.14f, -0.72f}, {0.14f, -0.72f}, {0, -1.12f}}, 0.02f), Rgb(0xffb13b), kFlat);
    cv.Paint(Poly({{-0.26f, -0.3f}, {-0.62f, -0.86f}, {-0.26f, -0.7f}}, 0.03f), red);
    cv.Paint(Poly({{0.26f, -0.3f}, {0.62f, -0.86f}, {0.26f, -0.7f}}, 0.03f), red);
    cv.Paint(RBox(0, -0.05f, 0.28f, 0.7f, 0.26f), Rgb(0xe8ecef), kSolid | kShadow | kGloss);
    cv.Paint(Poly({{-0.27f, 0.5f}, {0.27f, 0.5f}, {0, 1.1f}}, 0.04f), red);
    cv.Paint(Circle(0, 0.16f, 0.13f), Rgb(0x4a90e2), kSolid);
}

void CoffeeMachine(Canvas& cv) {
    cv.Paint(RBox(0, 0, 0.8f, 0.98f, 0.15f), Rgb(0x4e4a57), kSolid | kShadow);
    cv.Paint(RBox(0, 0.76f, 0.8f, 0.22f, 0.12f), Rgb(0x6d6878), kSolid);
    cv.Paint(RBox(0, -0.1f, 0.62f, 0.55f, 0.06f), Rgb(0x2b2830), kFlat);
    cv.Paint(RBox(0, 0.36f, 0.13f, 0.1f, 0.03f), Rgb(0x9aa3ad), kSolid);
    for (auto [x, col] : {std::pair{-0.5f, 0xe85d5dU}, {-0.26f, 0x5cbf6aU}})
        cv.Paint(Circle(x, 0.76f, 0.07f), Rgb(col), kSolid);
    cv.Paint(RBox(0, -0.7f, 0.5f, 0.05f, 0.02f), Rgb(0x9aa3ad), kFlat);
    cv.Paint(Ring(0.32f, -0.4f, 0.12f, 0.04f), Rgb(0xffffff));
    cv.Paint(RBox(0, -0.42f, 0.3f, 0.24f, 0.1f), Rgb(0xffffff), kSolid);
    cv.Paint(Ell(0, -0.2f, 0.25f, 0.05f), Rgb(0x7b4a22), kFlat);
    for (float x : {-0.12f, 0.12f})
        for (int i = 0; i < 3; ++i) {
            float y = -0.05f + 0.14f * float(i);
            // The steam zigzags: odd pieces lean the other way, so each piece begins where the one
            // below it ended.
            cv.Paint(Seg(x + (i % 2 ? 0.05f : -0.05f), y, x + (i % 2 ? -0.05f : 0.05f), y + 0.14f, 0.025f),
                     Rgb(0xffffff, 0.7f), kFlat);
        }
}

void PopcornBag(Canvas& cv, int type) {
    // Three turns counter-clockwise equal one clockwise, so the bag's open top points right.
    cv.turn = type == 2 ? 3 : 0;  // lying across two cells
    for (auto [x, y, r] : {std::tuple{-0.4f, 0.55f, 0.22f},
                           {0.0f, 0.7f, 0.28f},
                           {0.38f, 0.55f, 0.22f},
                           {-0.18f, 0.88f, 0.19f},
                           {0.22f, 0.9f, 0.19f}})
        cv.Paint(Circle(x, y, r), Rgb(0xfff3c4), kSolid);
    // Stripes a quarter of a unit wide. Adding 2 keeps the value positive within the bag, since
    // the remainder of a negative number could be -1. The stripes follow the bag when it lies down
    // because the point is the shape's own.
    cv.Paint(
        Poly({{-0.56f, 0.46f}, {0.56f, 0.46f}, {0.42f, -0.96f}, {-0.42f, -0.96f}}, 0.04f),
        [](P p) { return int(std::floor((p.x + 2) * 4)) % 2 ? Rgb(0xe53935) : Rgb(0xfafafa); },
        kSolid | kShadow);
    cv.Paint(Poly(Regular(5, 0.2f, 90, 0.09f), 0.01f, 0, -0.3f), Rgb(0xf5c842), kSolid);
    // Puts the canvas upright again, as the turn would otherwise stay in force for later calls.
    cv.turn = 0;
}

void ChickHouse(Canvas& cv) {
    cv.Paint(Ell(0, -0.95f, 0.95f, 0.09f), Rgb(0xf2d49b), kFlat);
    cv.Paint(RBox(0, -0.4f, 0.76f, 0.56f, 0.06f), Rgb(0xd9a45b), kSolid | kShadow);
    for (float y : {-0.6f, -0.2f}) cv.Paint(RBox(0, y, 0.76f, 0.02f, 0), Rgb(0xa8703a), kFlat);
    cv.Paint(Poly({{-1.02f, 0.1f}, {1.02f, 0.1f}, {0, 0.98f}}, 0.05f), Rgb(0xc0392b), kSolid | kShadow);
    cv.Paint(Circle(0, -0.42f, 0.3f), Rgb(0x4a2e17), kFlat);
    cv.Paint(Circle(0, -0.44f, 0.2f), Rgb(0xffd54f), kSolid);
    for (float x : {-0.07f, 0.07f}) cv.Paint(Circle(x, -0.38f, 0.03f), Rgb(0x222222), kFlat);
    cv.Paint(Poly({{-0.05f, -0.46f}, {0.05f, -0.46f}, {0, -0.54f}}), Rgb(0xf57c00), kFlat);
}

void PopcornMachine(Canvas& cv) {
    for (auto [x, y] : {std::pair{-0.45f, -0.3f},
                        {-0.15f, -0.32f},
                        {0.15f, -0.3f},
                        {0.45f, -0.32f},
                        {-0.3f, -0.1f},
                        {0.0f, -0.12f},
                        {0.3f, -0.1f},
                        {-0.1f, 0.08f},
                        {0.2f, 0.06f}})
        cv.Paint(Circle(x, y, 0.15f), Rgb(0xfff3c4), kSolid);
    // The glass is translucent and painted over the popcorn, which therefore shows through. Base
    // and roof follow and hide the edges of the glass and the outer pieces.
    cv.Paint(RBox(0, 0.02f, 0.75f, 0.5f, 0.06f), Rgb(0xcfeaff, 0.45f), kRim);
    cv.Paint(Seg(-0.55f, 0.35f, -0.3f, 0.1f, 0.03f), Rgb(0xffffff, 0.8f), kFlat);
    cv.Paint(RBox(0, -0.72f, 0.82f, 0.26f, 0.08f), Rgb(0xd32f2f), kSolid | kShadow);
    cv.Paint(Poly({{-0.9f, 0.52f}, {0.9f, 0.52f}, {0.6f, 0.92f}, {-0.6f, 0.92f}}, 0.04f), Rgb(0xd32f2f),
             kSolid);
    cv.Paint(Circle(0, 1.02f, 0.1f), Rgb(0xf5c842), kSolid);
    for (float x : {-0.55f, 0.55f}) cv.Paint(Circle(x, -1.0f, 0.12f), Rgb(0x333333), kSolid);
    cv.Paint(Poly(Regular(5, 0.16f, 90, 0.07f), 0.01f, 0, -0.72f), Rgb(0xf5c842), kFlat);
}

void Alien(Canvas& cv) {
    cv.Paint(Ell(0, 0.2f, 0.3f, 0.32f), Rgb(0x7ed957), kSolid);
    for (float x : {-0.12f, 0.12f}) cv.Paint(Ell(x, 0.24f, 0.08f, 0.11f), Rgb(0x1d2b1a), kFlat);
    cv.Paint(Seg(0, 0.5f, 0.16f, 0.76f, 0.03f), Rgb(0x5cae3a), kFlat);
    cv.Paint(Circle(0.16f, 0.8f, 0.06f), Rgb(0xe85d5d), kSolid);
    // The dome is the upper part of a circle, translucent and painted over the alien; the saucer
    // after it hides the dome's lower edge.
    cv.Paint(Clip(Circle(0, -0.05f, 0.6f), RBox(0, 0.4f, 0.62f, 0.45f, 0)), Rgb(0xcdeaff, 0.45f), kRim);
    cv.Paint(Ell(0, -0.25f, 1.06f, 0.32f), Rgb(0x9fa8b3), kSolid | kShadow | kGloss);
    for (int i = -2; i <= 2; ++i) cv.Paint(Circle(float(i) * 0.36f, -0.3f, 0.07f), Rgb(0xffeb3b), kSolid);
}

void FireworkBox(Canvas& cv) {
    for (float x : {-0.55f, -0.18f, 0.18f, 0.55f})
        cv.Paint(Seg(x, 0.2f, x + 0.06f, 0.5f, 0.03f), Rgb(0x333333), kFlat);
    cv.Paint(RBox(0, -0.35f, 0.96f, 0.56f, 0.08f), Rgb(0xa4161a), kSolid | kShadow);
    cv.Paint(RBox(0, 0.18f, 0.99f, 0.06f, 0.02f), Rgb(0xf5c842), kFlat);
    for (float x : {-0.48f, 0.48f})
        cv.Paint(Poly(Regular(5, 0.24f, 90, 0.1f), 0.01f, x, -0.38f), Rgb(0xf5c842));
    for (int i = 0; i < 8; ++i) {
        float a = 2 * 3.14159265f * float(i) / 8;
        cv.Paint(Seg(std::cos(a) * 0.08f, -0.38f + std::sin(a) * 0.08f, std::cos(a) * 0.2f,
                     -0.38f + std::sin(a) * 0.2f, 0.025f),
                 Rgb(0xffe082), kFlat);
    }
}

// A quarter of a roof cell: two rows of clay shingles, laid in bond so that quarters side by side
// join into one roof. The side pieces add the fascia board of the roof's edge, the top corner also
// the ridge. Every pixel is covered: the roof hides what lies under it.
void Roof(Canvas& cv, bool side, bool top) {
    const float h = kExtent / 2;
    // An opaque ground beneath the shingles fills the narrow gaps between them.
    cv.Paint(RBox(0, 0, kE, kE, 0), Rgb(0x8e3b2a), kFlat);
    // A shingle: square at the top, its lower edge rounded, so that the rows read as scallops.
    auto shingle = [h](float x, float y) {
        // Slightly narrower than its half of the picture, which leaves a dark joint on either
        // side.
        float w = h - 0.03f;
        return Union(RBox(x, y + h * 0.3f, w, h * 0.7f, 0), Ell(x, y - h * 0.05f, w, h * 0.92f));
    };
    for (float x : {-kExtent, 0.0f, kExtent}) cv.Paint(shingle(x, -h), Rgb(0xbf4e37), kShade | kRim);
    // The upper row is shifted by half a shingle against the lower one and painted after it, so
    // its rounded edges overlap the row below.
    for (float x : {-h, h}) cv.Paint(shingle(x, h), Rgb(0xc8553d), kShade | kRim);
    if (!side) return;
    Color board = Rgb(0x6e4522);
    // The board is drawn along the left edge. The right side of a roof is made by the same code
    // with the canvas mirrored, which DrawBlocker sets up.
    cv.Paint(RBox(-kExtent + 0.16f, 0, 0.16f, kE, 0), board, kSolid);
    if (top) {
        cv.Paint(RBox(0, kExtent - 0.16f, kE, 0.16f, 0), board, kSolid);
        cv.Paint(Circle(-kExtent + 0.16f, kExtent - 0.16f, 0.2f), Rgb(0x8b5a2b), kSolid);
    }
}

// A jelly duck over its 2 x 2 block: the more layers of jelly it has left, the fuller and wobblier
// the jelly around it.
void JellyDuck(Canvas& cv, int layers) {
    // Scales duck and jelly together, from 0.62 without layers to 0.97 with five. Even at 0 a
    // faint jelly is left, with an opacity of 0.35.
    const float s = 0.62f + 0.07f * float(layers);
    Color duck = Rgb(0xffd54f);
    // The jelly: a wobbly dome, its wobbles growing with its layers.
    int bumps = 6 + layers;
    float wob = 0.02f * float(layers);
    Sh jelly = Ell(0, -0.12f * s, 1.0f * s, 0.86f * s);
    for (int i = 0; i < bumps; ++i) {
        float a = 2 * 3.14159265f * float(i) / float(bumps);
        // Adds overlapping circles around the dome. As they are joined before painting, the
        // translucent jelly gets an even tone; separate circles would be darker where they
        // overlap.
        jelly = Union(std::move(jelly),
                      Circle(std::cos(a) * 0.84f * s, -0.12f * s + std::sin(a) * 0.7f * s, 0.2f * s + wob));
    }
    cv.Paint(jelly, Rgb(0x9be7ff, 0.35f + 0.08f * float(layers)), kRim | kShadow);
    // The duck inside.
    cv.Paint(Ell(0.12f * s, -0.34f * s, 0.62f * s, 0.4f * s), duck, kSolid);
    cv.Paint(Poly({{0.6f * s, -0.2f * s}, {0.86f * s, 0.08f * s}, {0.72f * s, -0.46f * s}}, 0.03f), duck,
             kSolid);
    cv.Paint(Circle(-0.3f * s, 0.24f * s, 0.34f * s), duck, kSolid | kGloss);
    cv.Paint(Ell(0.16f * s, -0.3f * s, 0.3f * s, 0.17f * s), Rgb(0xffc107), kSolid);
    cv.Paint(Ell(-0.7f * s, 0.18f * s, 0.18f * s, 0.08f * s), Rgb(0xff8f00), kSolid);
    cv.Paint(Circle(-0.38f * s, 0.32f * s, 0.06f * s), Rgb(0x222222), kFlat);
    // Bubbles caught in the jelly, one a layer.
    for (int i = 0; i < layers; ++i)
        cv.Paint(Circle((Hash01(i, 7) - 0.5f) * 1.5f * s, (Hash01(i, 8) - 0.5f) * 1.2f * s, 0.07f * s),
                 Rgb(0xffffff, 0.7f), kFlat);
    cv.Paint(Ell(-0.45f * s, 0.55f * s, 0.22f * s, 0.08f * s), Rgb(0xffffff, 0.55f), kFlat);
}

// The goal icons of covers: a patch of lawn, one with runners reaching out, a spoon of jam, a floor
// of tiles.
void GrassFloor(Canvas& cv, bool spreading) {
    cv.Paint(RBox(0, 0, 0.95f, 0.95f, 0.2f), Rgb(0x6dbb5a), kSolid | kShadow);
    for (int i = 0; i < 12; ++i) {
        // Twelve tufts at scattered but repeatable places, all within 0.7 of the middle along each
        // axis so that they stay on the lawn.
        float x = -0.7f + 1.4f * Hash01(i, 4), y = -0.7f + 1.4f * Hash01(i, 5);
        cv.Paint(Poly({{x - 0.07f, y - 0.1f}, {x + 0.07f, y - 0.1f}, {x, y + 0.18f}}), Rgb(0x3f8f3a), kFlat);
    }
    if (!spreading) return;
    for (int i = 0; i < 4; ++i) {
        // The runners leave towards the four corners, at 45, 135, 225 and 315 degrees. They start
        // within the lawn's edge and end outside it.
        float a = 3.14159265f * (0.25f + 0.5f * float(i));
        float x = std::cos(a) * 0.95f, y = std::sin(a) * 0.95f;
        cv.Paint(Seg(x * 0.7f, y * 0.7f, x * 1.12f, y * 1.12f, 0.07f), Rgb(0x2e7d32), kSolid);
        cv.Paint(Circle(x * 1.12f, y * 1.12f, 0.13f), Rgb(0x9ccc65), kSolid);
    }
}

void Jam(Canvas& cv) {
    cv.Paint(Union(Ell(0, -0.2f, 0.9f, 0.6f), Union(Circle(-0.5f, 0.25f, 0.35f), Circle(0.35f, 0.3f, 0.4f))),
             Rgb(0xc2185b), kSolid | kShadow | kGloss);
    for (auto [x, y] : {std::pair{-0.3f, -0.3f}, {0.3f, -0.1f}, {0.0f, 0.2f}})
        cv.Paint(Ell(x, y, 0.09f, 0.06f), Rgb(0x880e4f), kFlat);
}

void TileFloor(Canvas& cv) {
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row. Tiles 0 and 3 lie on one
        // diagonal and are light, 1 and 2 are dark, which gives a checkerboard. Only the first one
        // is given a shadow.
        float x = i % 2 ? 0.48f : -0.48f, y = i / 2 ? 0.48f : -0.48f;
        cv.Paint(RBox(x, y, 0.44f, 0.44f, 0.06f), i == 0 || i == 3 ? Rgb(0xd7ccc8) : Rgb(0x8d6e63),
                 kSolid | (i ? 0 : kShadow));
    }
}

// The mark of an exit: a chevron pointing down, out of the board.
void ExitArrow(Canvas& cv) {
    Color green = Rgb(0x43a047);
    // Both strokes are joined into one shape, so no rim line crosses the tip of the chevron.
    cv.Paint(Union(Seg(-0.6f, 0.35f, 0, -0.25f, 0.16f), Seg(0, -0.25f, 0.6f, 0.35f, 0.16f)), green,
             kSolid | kShadow);
}

// The chick that walks to the exit, and the monster that climbs.
void Chick(Canvas& cv) {
    Color yellow = Rgb(0xffd54f), orange = Rgb(0xff8f00);
    for (float x : {-0.22f, 0.22f}) cv.Paint(Seg(x, -0.7f, x, -0.95f, 0.05f), orange, kFlat);
    cv.Paint(Ell(0, -0.3f, 0.72f, 0.5f), yellow, kSolid | kShadow);
    cv.Paint(Ell(0.5f, -0.28f, 0.28f, 0.16f), Rgb(0xffc107), kSolid);
    cv.Paint(Circle(-0.1f, 0.42f, 0.46f), yellow, kSolid | kGloss);
    cv.Paint(Seg(-0.1f, 0.86f, 0.06f, 1.02f, 0.05f), yellow, kSolid);
    for (float x : {-0.3f, 0.08f}) cv.Paint(Circle(x, 0.5f, 0.07f), Rgb(0x222222), kFlat);
    cv.Paint(Poly({{-0.2f, 0.34f}, {0.0f, 0.34f}, {-0.1f, 0.2f}}, 0.02f), orange, kSolid);
    for (float x : {-0.46f, 0.26f}) cv.Paint(Ell(x, 0.32f, 0.08f, 0.05f), Rgb(0xff8a80, 0.7f), kFlat);
}

void Monster(Canvas& cv) {
    Color fur = Rgb(0x7e57c2);
    for (float s : {-1.0f, 1.0f})
        cv.Paint(Poly({{0.38f * s, 0.62f}, {0.62f * s, 0.64f}, {0.6f * s, 1.02f}}, 0.03f), Rgb(0xfff3e0));
    cv.Paint(
        Union(Ell(0, -0.1f, 0.86f, 0.82f), Union(Circle(-0.5f, -0.75f, 0.22f), Circle(0.5f, -0.75f, 0.22f))),
        fur, kSolid | kShadow);
    cv.Paint(Circle(0, 0.18f, 0.34f), Rgb(0xffffff), kSolid);
    cv.Paint(Circle(0.05f, 0.15f, 0.16f), Rgb(0x2e7d32), kFlat);
    cv.Paint(Circle(0.08f, 0.12f, 0.08f), Rgb(0x111111), kFlat);
    // The clip removes the upper part of the ellipse, which leaves a mouth with a straight top
    // from which the two teeth hang.
    cv.Paint(Clip(Ell(0, -0.42f, 0.42f, 0.22f), RBox(0, -0.6f, 0.5f, 0.2f, 0)), Rgb(0x3b1f5c), kFlat);
    for (float x : {-0.2f, 0.2f})
        cv.Paint(Poly({{x - 0.08f, -0.42f}, {x + 0.08f, -0.42f}, {x, -0.56f}}), Rgb(0xffffff), kFlat);
}

// A cage over a piece: bars the piece shows through, a lock in front.
void Cage(Canvas& cv) {
    Color steel = Rgb(0x8c96a3);
    // The frame's middle is cut out and nothing is painted behind the bars, so the gaps stay clear
    // and the picture can be laid over a piece.
    cv.Paint(Cut(RBox(0, 0, 1.0f, 1.0f, 0.16f), RBox(0, 0, 0.86f, 0.86f, 0.1f)), steel, kSolid | kShadow);
    for (float x : {-0.5f, -0.17f, 0.17f, 0.5f}) cv.Paint(RBox(x, 0, 0.045f, 0.88f, 0.02f), steel, kSolid);
    cv.Paint(RBox(0, 0.1f, 0.88f, 0.045f, 0.02f), steel, kSolid);
    cv.Paint(Cut(Circle(0, -0.42f, 0.2f), Circle(0, -0.42f, 0.12f)), Rgb(0xc9a227), kSolid);
    cv.Paint(RBox(0, -0.6f, 0.24f, 0.18f, 0.05f), Rgb(0xf5c842), kSolid | kGloss);
    cv.Paint(Circle(0, -0.6f, 0.05f), Rgb(0x5d4a1a), kFlat);
}

// ------------------------------------------------------------ the tool bar

void ToolHammer(Canvas& cv) {
    // The handle comes first; the head is painted across its top end.
    cv.Paint(Seg(0, -0.88f, 0, 0.3f, 0.12f), Rgb(0xb07a3c), kSolid | kShadow);
    cv.Paint(RBox(0, 0.5f, 0.68f, 0.27f, 0.07f), Rgb(0x7d8794), kSolid | kShadow | kGloss);
    cv.Paint(RBox(-0.62f, 0.5f, 0.08f, 0.3f, 0.03f), Rgb(0x5b6472), kSolid);
    cv.Paint(RBox(0, 0.5f, 0.12f, 0.29f, 0.02f), Rgb(0xd9534f), kFlat);
}

void ToolGlove(Canvas& cv) {
    Color red = Rgb(0xe0523f);
    cv.Paint(Ell(-0.56f, 0.02f, 0.2f, 0.36f), red, kSolid | kShadow);
    cv.Paint(Ell(0.06f, 0.12f, 0.52f, 0.66f), red, kSolid | kShadow | kGloss);
    for (int k = 0; k < 3; ++k)
        cv.Paint(Seg(-0.18f + 0.24f * float(k), 0.5f, -0.18f + 0.24f * float(k), 0.12f, 0.025f),
                 Rgb(0xa8362a), kFlat);
    cv.Paint(RBox(0.06f, -0.7f, 0.5f, 0.17f, 0.08f), Rgb(0xfff4e0), kSolid);
}

void ToolCannon(Canvas& cv) {
    // The barrel is painted before the wheel, so the wheel stands in front of it. The ring marks
    // the open mouth at the barrel's upper right end.
    cv.Paint(Seg(-0.55f, -0.2f, 0.52f, 0.42f, 0.27f), Rgb(0x454c59), kSolid | kShadow | kGloss);
    cv.Paint(Ring(0.56f, 0.44f, 0.27f, 0.09f), Rgb(0x2c313b));
    cv.Paint(Circle(-0.2f, -0.5f, 0.36f), Rgb(0x9a6432), kSolid | kShadow);
    cv.Paint(Circle(-0.2f, -0.5f, 0.1f), Rgb(0x5e3a1a), kFlat);
    cv.Paint(Seg(-0.78f, -0.3f, -0.95f, -0.05f, 0.04f), Rgb(0xf2c14e), kFlat);
}

void ToolDice(Canvas& cv) {
    cv.Paint(RBox(0, 0, 0.74f, 0.74f, 0.2f), Rgb(0xfdfbf6), kSolid | kShadow | kGloss);
    const P pips[] = {{0, 0}, {-0.38f, 0.38f}, {0.38f, -0.38f}, {0.38f, 0.38f}, {-0.38f, -0.38f}};
    for (const P& q : pips) cv.Paint(Circle(q.x, q.y, 0.13f), Rgb(0x2f3440), kFlat);
}

void ToolLock(Canvas& cv) {
    // The clip keeps the upper half of the ring as the shackle; the body painted next covers its
    // lower ends.
    cv.Paint(Clip(Ring(0, 0.18f, 0.4f, 0.12f), RBox(0, 0.55f, 0.6f, 0.4f, 0)), Rgb(0x9aa3ad), kSolid);
    cv.Paint(RBox(0, -0.32f, 0.62f, 0.46f, 0.12f), Rgb(0xe8b33a), kSolid | kShadow | kGloss);
    cv.Paint(Circle(0, -0.22f, 0.13f), Rgb(0x5b3f12), kFlat);
    cv.Paint(Seg(0, -0.24f, 0, -0.55f, 0.06f), Rgb(0x5b3f12), kFlat);
}

// Both forms share the disc. The plain one is red and left empty, the plus form is green with a
// white cross made of two strokes.
void ToolBadge(Canvas& cv, bool plus) {
    cv.Paint(Circle(0, 0, 0.9f), Rgb(plus ? 0x4caf50 : 0xe0413a), kSolid | kShadow);
    if (!plus) return;
    cv.Paint(Seg(-0.45f, 0, 0.45f, 0, 0.13f), Rgb(0xffffff), kFlat);
    cv.Paint(Seg(0, -0.45f, 0, 0.45f, 0.13f), Rgb(0xffffff), kFlat);
}

void ToolButton(Canvas& cv, bool armed) {
    // The halo is larger than the button and painted first, so it shows as a glowing edge of about
    // 0.12 around it.
    if (armed) cv.Paint(RBox(0, 0, 0.98f, 0.98f, 0.36f), Rgb(0xfff3a0, 0.8f), kFlat);
    cv.Paint(RBox(0, 0, 0.86f, 0.86f, 0.3f), Rgb(armed ? 0xffd45c : 0xfff1dc), kSolid | kShadow | kGloss);
}

void ToolLight(Canvas& cv) {
    cv.Paint(Circle(0, 0, 0.92f), Rgb(0xfff6c0, 0.35f), kFlat);
    cv.Paint(Ring(0, 0, 0.82f, 0.1f), Rgb(0xffe27a, 0.9f), kFlat);
}

// Sends the style's picture to its painter with the number and colour that BlockerFor stored. Turn
// and flip set here are not put back, so a Canvas must be used for one picture only, as
// DrawPlaceholder does.
void DrawBlocker(Canvas& cv, const PlaceholderStyle& st) {
    int n = st.number;
    switch (st.blocker) {
        case BlockerPicture::Crate:
            return Crate(cv, n, st.pieceColour);
        case BlockerPicture::Toaster:
        case BlockerPicture::ToasterClosed:
            return Toaster(cv, st.blocker == BlockerPicture::ToasterClosed);
        case BlockerPicture::Stone:
            return Stone(cv, n);
        case BlockerPicture::CupboardKey:
            return CupboardKey(cv);
        case BlockerPicture::IceTorpedo:
            return IceTorpedo(cv, n);
        case BlockerPicture::RulerHead:
        case BlockerPicture::RulerBody:
        case BlockerPicture::RulerItem:
        case BlockerPicture::RulerEnd:
        case BlockerPicture::SteelRulerHead:
        case BlockerPicture::SteelRulerHead2:
        case BlockerPicture::SteelRulerBody:
        case BlockerPicture::SteelRulerItem:
        case BlockerPicture::SteelRulerEnd:
            return Ruler(cv, st.blocker);
        case BlockerPicture::GunHead:
            return GunHead(cv);
        case BlockerPicture::GunBody:
            // The painter draws the part facing right, and the turn applied beforehand points it
            // where the number says. Gun and track share Pipe and Bend and differ in colours,
            // thickness and the marks along the pipe.
            cv.turn = TurnOf(n);
            return Pipe(cv, Rgb(0x3fb6c0), Rgb(0x2a8c95), 0.3f, true);
        case BlockerPicture::GunCorner:
            cv.turn = BendTurn(n);
            return Bend(cv, Rgb(0x3fb6c0), Rgb(0x2a8c95), 0.3f);
        case BlockerPicture::Macaroon:
            return Macaroon(cv, n);
        case BlockerPicture::TrackHead:
            cv.turn = TurnOf(n);
            return TrackHead(cv);
        case BlockerPicture::TrackBody:
            cv.turn = TurnOf(n);
            return Pipe(cv, Rgb(0xe7c08f), Rgb(0xb98b5a), 0.34f, false);
        case BlockerPicture::TrackCorner:
            cv.turn = BendTurn(n);
            return Bend(cv, Rgb(0xe7c08f), Rgb(0xb98b5a), 0.34f);
        case BlockerPicture::TrackArrow:
            cv.turn = TurnOf(n);
            return TrackArrow(cv);
        case BlockerPicture::CurtainLock:
            return CurtainLock(cv, n);
        case BlockerPicture::CurtainLeaf:
            return CurtainLeaf(cv);
        case BlockerPicture::CurtainBar:
            return CurtainBar(cv);
        case BlockerPicture::CurtainChain:
            return CurtainChain(cv);
        case BlockerPicture::GrassTuft:
            return GrassTuft(cv, n);
        case BlockerPicture::Trunk:
            return Trunk(cv, n);
        case BlockerPicture::BookCabinet:
            return BookCabinet(cv);
        case BlockerPicture::Book:
            return Book(cv);
        case BlockerPicture::Fridge:
            return Fridge(cv);
        case BlockerPicture::FridgeCanA:
            // For the cans, the jar, the firework and the lamps the number is the colour digit, so
            // it can be passed straight on as the piece colour.
            return Can(cv, n);
        case BlockerPicture::FridgeCanB:
            return Jar(cv, n);
        case BlockerPicture::FireworkCan:
            return FireworkCan(cv, n);
        case BlockerPicture::LampBoard:
            return LampBoard(cv);
        case BlockerPicture::LampA:
        case BlockerPicture::LampB:
            return Bulb(cv, n, st.blocker == BlockerPicture::LampB);
        case BlockerPicture::HoopStand:
            return HoopStand(cv);
        case BlockerPicture::HoopWindow:
            return HoopWindow(cv);
        case BlockerPicture::Basketball:
            return Basketball(cv);
        case BlockerPicture::CactusPot:
            return CactusPot(cv);
        case BlockerPicture::CactusHead:
            return CactusHead(cv, n);
        case BlockerPicture::CactusFlower:
            return CactusFlower(cv, n);
        case BlockerPicture::TreeBlossom:
        case BlockerPicture::TreeGreen:
            return Tree(cv, st.blocker == BlockerPicture::TreeBlossom);
        case BlockerPicture::TreePetal:
            return TreePetal(cv);
        case BlockerPicture::TreeLeaf:
            return TreeLeaf(cv);
        case BlockerPicture::TreeStamen:
            return TreeStamen(cv);
        case BlockerPicture::TreeFruit:
            return TreeFruit(cv, n);
        case BlockerPicture::PopcornPiece:
            return PopcornPiece(cv);
        case BlockerPicture::MagicHat:
            return MagicHat(cv);
        case BlockerPicture::RoofMid:
            return Roof(cv, false, false);
        case BlockerPicture::RoofRight:
            // The right side is the left side mirrored, so it sets the flip and goes on into the
            // left case deliberately.
            cv.flip = true;
            [[fallthrough]];
        case BlockerPicture::RoofLeft:
            // Number 0 is the top corner, which gets the ridge as well as the side board; number 1
            // gets the side board alone.
            return Roof(cv, true, n == 0);
        case BlockerPicture::JellyDuck:
            return JellyDuck(cv, n);
        case BlockerPicture::ExitArrow:
            return ExitArrow(cv);
        case BlockerPicture::GrassFloor:
        case BlockerPicture::SpreadingGrass:
            return GrassFloor(cv, st.blocker == BlockerPicture::SpreadingGrass);
        case BlockerPicture::Jam:
            return Jam(cv);
        case BlockerPicture::TileFloor:
            return TileFloor(cv);
        case BlockerPicture::CookieBox:
            return CookieBox(cv);
        case BlockerPicture::MagicBox:
            return MagicBox(cv);
        case BlockerPicture::CarrotPot:
            return CarrotPot(cv);
        case BlockerPicture::FlowerBed:
            return FlowerBed(cv);
        case BlockerPicture::Missile:
            return Missile(cv);
        case BlockerPicture::CoffeeMachine:
            return CoffeeMachine(cv);
        case BlockerPicture::PopcornBag:
            return PopcornBag(cv, n);
        case BlockerPicture::ChickHouse:
            return ChickHouse(cv);
        case BlockerPicture::PopcornMachine:
            return PopcornMachine(cv);
        case BlockerPicture::Alien:
            return Alien(cv);
        case BlockerPicture::FireworkBox:
            return FireworkBox(cv);
        case BlockerPicture::Chick:
            return Chick(cv);
        case BlockerPicture::Monster:
            return Monster(cv);
        case BlockerPicture::Cage:
            return Cage(cv);
        case BlockerPicture::ToolHammer:
            return ToolHammer(cv);
        case BlockerPicture::ToolGlove:
            return ToolGlove(cv);
        case BlockerPicture::ToolCannon:
            return ToolCannon(cv);
        case BlockerPicture::ToolDice:
            return ToolDice(cv);
        case BlockerPicture::ToolLock:
            return ToolLock(cv);
        case BlockerPicture::ToolBadge:
        case BlockerPicture::ToolBadgePlus:
            return ToolBadge(cv, st.blocker == BlockerPicture::ToolBadgePlus);
        case BlockerPicture::ToolButton:
        case BlockerPicture::ToolButtonArmed:
            return ToolButton(cv, st.blocker == BlockerPicture::ToolButtonArmed);
        case BlockerPicture::ToolLight:
            return ToolLight(cv);
        case BlockerPicture::None:
            return;
    }
}
}  // namespace

// ------------------------------------------------------------ reward pictures

namespace {
// "Reward/tool{type}" by reward type (1 rocket ... 11 the event book).
const RewardPicture kRewardTools[] = {
    RewardPicture::Rocket,       RewardPicture::Bomb,  RewardPicture::ColorBall,
    RewardPicture::Hammer,       RewardPicture::Glove, RewardPicture::Cannon,
    RewardPicture::Dice,         RewardPicture::Coin,  RewardPicture::UnlimitedLives,
    RewardPicture::DoubleReward, RewardPicture::Book,
};

// Chest colours by kind, 1 to 6.
const unsigned kChestColours[] = {0xc98a4b, 0x7fa7c9, 0xf2c14e, 0x9b6bd1, 0x5cb85c, 0xe05d5d};

// At most three digits, so NumberOf stays below 1000 and cannot overflow. Empty text is refused,
// because all_of would accept it.
bool AllDigits(std::string_view s) {
    return !s.empty() && s.size() <= 3 &&
           std::all_of(s.begin(), s.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; });
}

// Expects digits only, which its callers check with AllDigits first. Leading zeros do no harm:
// "042" gives 42.
int NumberOf(std::string_view digits) {
    int n = 0;
    for (char ch : digits) n = n * 10 + (ch - '0');
    return n;
}

// Gets a style that PlaceholderFor has already made into a labelled tile. It changes that style
// only when it returns true. Names are compared with case, unlike those of blockers.
bool RewardPictureFor(const std::string& fullName, PlaceholderStyle& st) {
    // Returns true so that a match can be written as one return statement. A number left out is
    // stored as -1.
    auto set = [&](RewardPicture p, unsigned fill, int number = -1) {
        st.reward = p;
        st.fill = Hex(fill);
        st.number = number;
        return true;
    };
    constexpr std::string_view tool = "Reward/tool", box = "Reward/box_", small = "_small",
                               spine = "skeleton/UI/boxreward/boxSpine";
    const std::string_view name = fullName;
    if (name.starts_with(tool) && AllDigits(name.substr(tool.size()))) {
        int type = NumberOf(name.substr(tool.size()));
        // Types count from 1. Type 0 is refused, so such a name keeps its plain tile and the array
        // is not read before its start.
        if (type < 1) return false;
        // A type past the table shows the book: something to claim, though no one knows what.
        RewardPicture p = type <= 11 ? kRewardTools[type - 1] : RewardPicture::Book;
        return set(p, type == 8 ? 0xf2c14e : 0x8ecae6);
    }
    // The length test demands something between the two parts. "Reward/box_small" begins and ends
    // as required, but both parts share one underscore, and without the test the length computed
    // below would wrap around.
    if (name.starts_with(box) && name.ends_with(small) && name.size() > box.size() + small.size()) {
        std::string_view kind = name.substr(box.size(), name.size() - box.size() - small.size());
        if (!AllDigits(kind)) return false;
        int k = NumberOf(kind);
        // The colour index is held within the six chest colours, while the number is stored as
        // read. RewardChest limits it again for its studs, so kind 9 shows the sixth colour and
        // six studs.
        return set(RewardPicture::Chest, kChestColours[std::clamp(k, 1, 6) - 1], k);
    }
    if (name.starts_with(spine)) {
        std::string_view rest = name.substr(spine.size());
        // The big chest has no number. It gets a colour of its own and is given 6, so that its lid
        // carries the full row of studs.
        if (rest == "Big") return set(RewardPicture::Chest, 0x3fb6c0, 6);
        if (!AllDigits(rest)) return false;
        int k = NumberOf(rest);
        return set(RewardPicture::Chest, kChestColours[std::clamp(k, 1, 6) - 1], k);
    }
    if (name == "Reward/RewardLight") return set(RewardPicture::Light, 0xfff3b0);
    if (name == "Reward/unlimit") return set(RewardPicture::Unlimit, 0x4a90d9);
    if (name == "Reward/arrow") return set(RewardPicture::Arrow, 0xfff5e6);
    if (name.starts_with("Reward/numBg")) {
        // The count pills stretch as tiles; the count itself is the cell's text.
        bool coin = name.find("coin") != std::string_view::npos;
        bool inner = name.starts_with("Reward/numBg2");
        // Two yes-or-no choices give four colours: gold tones for coins and violet ones otherwise,
        // each with a lighter inner and a darker outer form.
        st.fill = coin ? (inner ? Hex(0xf6d77a) : Hex(0x9a6a1c)) : (inner ? Hex(0x9d7fd6) : Hex(0x4b3275));
        // Removes the label that PlaceholderFor made from the name. The shape stays a tile and no
        // reward picture is set.
        st.label.clear();
        return true;
    }
    return false;
}

// A box of half sizes (a, b) about (x, y), its long side along the unit direction (ux, uy).
Sh TurnedBox(float x, float y, float ux, float uy, float a, float b, float round) {
    // The short side's direction is the long one turned by a quarter. The corners are the centre
    // plus or minus both half sizes, so a direction that is not of length 1 would scale the box.
    float vx = -uy, vy = ux;
    return Poly({{x - ux * a - vx * b, y - uy * a - vy * b},
                 {x + ux * a - vx * b, y + uy * a - vy * b},
                 {x + ux * a + vx * b, y + uy * a + vy * b},
                 {x - ux * a + vx * b, y - uy * a + vy * b}},
                round);
}

void RewardRocket(Canvas& cv) {
    // Flame first, then fins, hull and nose, so that each part covers the inner edge of the one
    // before it.
    cv.Paint(Poly({{-0.2f, -0.5f}, {0.2f, -0.5f}, {0, -1.12f}}, 0.05f), Rgb(0xffb13b), kSolid);
    cv.Paint(Poly({{-0.08f, -0.5f}, {0.08f, -0.5f}, {0, -0.85f}}, 0.02f), Rgb(0xfff1a8), kFlat);
    for (float s : {-1.0f, 1.0f})
        cv.Paint(Poly({{s * 0.28f, 0.0f}, {s * 0.66f, -0.62f}, {s * 0.26f, -0.48f}}, 0.04f), Rgb(0xd9483b),
                 kSolid | kShadow);
    cv.Paint(RBox(0, 0.02f, 0.32f, 0.58f, 0.3f), Rgb(0xf1f3f6), kSolid | kShadow | kGloss);
    cv.Paint(Poly({{-0.3f, 0.5f}, {0.3f, 0.5f}, {0, 1.12f}}, 0.05f), Rgb(0xd9483b), kSolid);
    cv.Paint(Circle(0, 0.14f, 0.17f), Rgb(0x5b6472), kFlat);
    cv.Paint(Circle(0, 0.14f, 0.12f), Rgb(0x6ec6ff), kShade | kGloss);
}

void RewardBomb(Canvas& cv) {
    cv.Paint(Seg(0.38f, 0.5f, 0.62f, 0.86f, 0.06f), Rgb(0x8b5a2b), kFlat);
    cv.Paint(TurnedBox(0.36f, 0.46f, 0.7071f, 0.7071f, 0.14f, 0.18f, 0.04f), Rgb(0x6c7a89), kSolid);
    cv.Paint(Circle(-0.06f, -0.12f, 0.8f), Rgb(0x2f3a4a), kSolid | kShadow | kGloss);
    // The band is a wide box clipped to the same circle as the body, so it ends exactly at the
    // outline; the two circles have to be changed together.
    cv.Paint(Clip(Circle(-0.06f, -0.12f, 0.8f), RBox(-0.06f, -0.12f, 0.9f, 0.13f, 0)), Rgb(0xd9483b), kFlat);
    cv.Paint(Poly(Regular(5, 0.24f, 90, 0.1f), 0.01f, 0.68f, 0.94f), Rgb(0xffd23f), kSolid);
}

void RewardColorBall(Canvas& cv) {
    // The same division into five wedges as for the colour ball on the board, starting straight
    // down. It is painted without kShade so that the piece colours stay true.
    cv.Paint(
        Circle(0, 0, 0.92f),
        [](P p) {
            float a = std::atan2(p.y, p.x) * 180.0f / 3.14159265f + 90;
            int k = int(std::floor((a < 0 ? a + 360 : a) / 72.0f)) % 5;
            return PieceColour(k + 1);
        },
        kRim | kShadow | kGloss);
    cv.Paint(Circle(0, 0, 0.3f), Rgb(0xffffff), kSolid | kGloss);
}

void RewardHammer(Canvas& cv) {
    // Nearly of length 1, as TurnedBox needs. The head uses -uy, ux, which is this direction
    // turned by a quarter, so it stands square on the handle.
    const float ux = 0.63f, uy = 0.78f;  // along the handle
    cv.Paint(Seg(-0.62f, -0.86f, 0.26f, 0.24f, 0.12f), Rgb(0xc98a4b), kSolid | kShadow);
    cv.Paint(Seg(-0.62f, -0.86f, -0.36f, -0.54f, 0.14f), Rgb(0x3b4351), kSolid);
    cv.Paint(TurnedBox(0.32f, 0.34f, -uy, ux, 0.64f, 0.27f, 0.06f), Rgb(0x8c96a3), kSolid | kShadow | kGloss);
    // Moves 0.58 from the middle along the head, whose half length is 0.64, and puts a darker
    // striking face there.
    cv.Paint(TurnedBox(0.32f - uy * 0.58f, 0.34f + ux * 0.58f, -uy, ux, 0.1f, 0.3f, 0.04f), Rgb(0x5d6673),
             kSolid);
}

void RewardGlove(Canvas& cv) {
    Color red = Rgb(0xe04848);
    cv.Paint(RBox(0.08f, -0.74f, 0.5f, 0.24f, 0.08f), Rgb(0xf5f5f5), kSolid | kShadow);
    cv.Paint(Ell(0.1f, 0.16f, 0.66f, 0.72f), red, kSolid | kShadow | kGloss);
    cv.Paint(Ell(-0.56f, -0.04f, 0.24f, 0.36f), red, kSolid);
    cv.Paint(Seg(-0.3f, 0.3f, -0.3f, -0.3f, 0.03f), Rgb(0xa82c2c), kFlat);
    cv.Paint(RBox(0.08f, -0.6f, 0.5f, 0.04f, 0.02f), Rgb(0xc9c9c9), kFlat);
}

void RewardCannon(Canvas& cv) {
    cv.Paint(Seg(-0.62f, -0.2f, 0.52f, 0.42f, 0.28f), Rgb(0x3b4351), kSolid | kShadow | kGloss);
    cv.Paint(Circle(0.6f, 0.46f, 0.32f), Rgb(0x2a303a), kSolid);
    cv.Paint(Circle(0.62f, 0.47f, 0.17f), Rgb(0x0f1115), kFlat);
    cv.Paint(Seg(-0.72f, -0.26f, -0.9f, -0.36f, 0.08f), Rgb(0x2a303a), kFlat);
    cv.Paint(Circle(-0.2f, -0.52f, 0.42f), Rgb(0x9a6a3a), kSolid | kShadow);
    cv.Paint(Ring(-0.2f, -0.52f, 0.28f, 0.05f), Rgb(0x6b4422), kFlat);
    // Four lines through the hub, 45 degrees apart, make eight spokes. The hub is painted
    // afterwards and hides the crossing.
    for (int i = 0; i < 4; ++i) {
        float a = float(i) * 3.14159265f / 4;
        cv.Paint(Seg(-0.2f - 0.28f * std::cos(a), -0.52f - 0.28f * std::sin(a), -0.2f + 0.28f * std::cos(a),
                     -0.52f + 0.28f * std::sin(a), 0.035f),
                 Rgb(0x6b4422), kFlat);
    }
    cv.Paint(Circle(-0.2f, -0.52f, 0.09f), Rgb(0xf2c14e), kSolid);
}

void RewardDice(Canvas& cv) {
    cv.Paint(RBox(0, 0, 0.86f, 0.86f, 0.24f), Rgb(0xfdfdfd), kSolid | kShadow | kGloss);
    for (auto [x, y] : {std::pair{-0.44f, 0.44f}, {0.44f, 0.44f}, {-0.44f, -0.44f}, {0.44f, -0.44f}})
        cv.Paint(Circle(x, y, 0.14f), Rgb(0x2f3a4a), kFlat);
    cv.Paint(Circle(0, 0, 0.16f), Rgb(0xd9483b), kFlat);
}

void RewardCoin(Canvas& cv) {
    cv.Paint(Circle(0, 0, 0.92f), Rgb(0xf2c14e), kSolid | kShadow | kGloss);
    cv.Paint(Ring(0, 0, 0.7f, 0.05f), Rgb(0xc9922a), kFlat);
    cv.Paint(Poly(Regular(5, 0.44f, 90, 0.2f), 0.02f), Rgb(0xffe08a), kSolid);
}

void RewardLives(Canvas& cv) {
    // Two circles for the lobes and a rounded triangle for the point, joined so that no inner
    // edges show.
    Sh heart = Union(Union(Circle(-0.34f, 0.24f, 0.42f), Circle(0.34f, 0.24f, 0.42f)),
                     Poly({{-0.72f, 0.1f}, {0.72f, 0.1f}, {0, -0.82f}}, 0.06f));
    cv.Paint(heart, Rgb(0xe84a5f), kSolid | kShadow | kGloss);
    // The rings overlap slightly in the middle and read as an infinity sign.
    for (float x : {-0.2f, 0.2f}) cv.Paint(Ring(x, 0.06f, 0.17f, 0.05f), Rgb(0xffffff), kFlat);
}

void RewardDouble(Canvas& cv) {
    // A round notch is cut from the middle of each short side, which gives the ticket its outline;
    // the shadow follows the notches too.
    Sh ticket = Cut(Cut(RBox(0, 0, 1.0f, 0.64f, 0.14f), Circle(-1.0f, 0, 0.2f)), Circle(1.0f, 0, 0.2f));
    cv.Paint(ticket, Rgb(0x7d4fc4), kSolid | kShadow | kGloss);
    cv.Paint(Circle(-0.3f, -0.06f, 0.32f), Rgb(0xf2c14e), kSolid);
    cv.Paint(Circle(0.12f, 0.06f, 0.32f), Rgb(0xf2c14e), kSolid | kGloss);
    cv.Paint(Poly({{0.52f, 0.0f},
                   {0.72f, 0.36f},
                   {0.92f, 0.0f},
                   {0.8f, 0.0f},
                   {0.8f, -0.34f},
                   {0.64f, -0.34f},
                   {0.64f, 0.0f}},
                  0.02f),
             Rgb(0x6fd66f), kSolid);
}

void RewardBook(Canvas& cv) {
    // The pages are set a little to the right and below, so they show past the cover that is
    // painted over them.
    cv.Paint(RBox(0.1f, -0.06f, 0.7f, 0.86f, 0.06f), Rgb(0xfff6e0), kSolid | kShadow);
    cv.Paint(RBox(0, 0.04f, 0.7f, 0.86f, 0.1f), Rgb(0x2a9d8f), kSolid | kGloss);
    cv.Paint(RBox(-0.56f, 0.04f, 0.1f, 0.86f, 0.04f), Rgb(0x1f7268), kFlat);
    cv.Paint(Poly({{0.2f, 0.9f}, {0.38f, 0.9f}, {0.38f, 0.3f}, {0.29f, 0.4f}, {0.2f, 0.3f}}), Rgb(0xe84a5f),
             kFlat);
    cv.Paint(Circle(0.5f, -0.6f, 0.32f), Rgb(0xffffff), kSolid);
    cv.Paint(Seg(0.5f, -0.6f, 0.5f, -0.42f, 0.035f), Rgb(0x2f3a4a), kFlat);
    cv.Paint(Seg(0.5f, -0.6f, 0.64f, -0.6f, 0.035f), Rgb(0x2f3a4a), kFlat);
}

void RewardChest(Canvas& cv, const PlaceholderStyle& st) {
    // The colours come from the style's fill, which differs by kind. The bands are the same colour
    // mixed 45 percent towards a dark brown, so they suit any chest colour.
    Color body = st.fill, band = Color::Lerp(st.fill, Color{0.15f, 0.1f, 0.08f, 1}, 0.45f);
    cv.Paint(RBox(0, -0.36f, 0.98f, 0.52f, 0.1f), body, kSolid | kShadow);
    // The lid is the upper half of an ellipse whose middle lies at the lid's lower edge. The
    // straps below are clipped to the same ellipse, so that they follow its curve.
    cv.Paint(Clip(Ell(0, 0.16f, 0.98f, 0.62f), RBox(0, 0.48f, 0.98f, 0.32f, 0)), body, kSolid | kGloss);
    cv.Paint(RBox(0, 0.14f, 0.98f, 0.06f, 0.02f), band, kFlat);
    for (float x : {-0.62f, 0.62f}) {
        cv.Paint(RBox(x, -0.36f, 0.1f, 0.52f, 0.02f), band, kFlat);
        cv.Paint(Clip(RBox(x, 0.48f, 0.1f, 0.34f, 0), Ell(0, 0.16f, 0.98f, 0.62f)), band, kFlat);
    }
    cv.Paint(RBox(0, 0.0f, 0.18f, 0.22f, 0.05f), Rgb(0xf7d774), kSolid);
    cv.Paint(Circle(0, 0.04f, 0.06f), Rgb(0x3d2b25), kFlat);
    cv.Paint(Seg(0, 0.02f, 0, -0.1f, 0.03f), Rgb(0x3d2b25), kFlat);
    // One stud on the lid per kind, so the kinds differ without their colours too.
    int studs = std::clamp(st.number, 1, 6);
    for (int i = 0; i < studs; ++i) {
        // Centres the row of studs: one stud sits at 0, three sit at -0.2, 0 and 0.2.
        float x = (float(i) - float(studs - 1) / 2) * 0.2f;
        cv.Paint(Circle(x, 0.52f, 0.06f), Rgb(0xfff3c4), kSolid);
    }
}

void RewardLight(Canvas& cv) {
    cv.Paint(
        Circle(0, 0, 1.15f),
        [](P p) {
            // The radius is limited to 1 because the smoothed edge lies slightly outside the
            // circle, and raising a negative base to the power 1.3 has no real result.
            float r = std::min(1.0f, std::hypot(p.x, p.y) / 1.15f);
            // The cosine of eight times the angle peaks eight times around the circle, giving
            // eight rays. Between them the light falls to 20 percent of its strength and not to
            // nothing.
            float rays = 0.6f + 0.4f * std::cos(8 * std::atan2(p.y, p.x));
            Color c = Rgb(0xfff3b0);
            c.a = 0.7f * std::pow(1 - r, 1.3f) * rays;
            return c;
        },
        kFlat);
}

void RewardUnlimit(Canvas& cv) {
    cv.Paint(Circle(0, 0, 0.9f), Rgb(0x4a90d9), kSolid | kShadow | kGloss);
    for (float x : {-0.3f, 0.3f}) cv.Paint(Ring(x, 0, 0.24f, 0.08f), Rgb(0xffffff), kFlat);
}

void RewardArrow(Canvas& cv, const PlaceholderStyle& st) {
    // Takes its colour from the style, unlike most painters here, and has a rim without shading,
    // so it stays a flat mark.
    cv.Paint(Poly({{-0.9f, -0.6f}, {0.9f, -0.6f}, {0, 0.7f}}, 0.08f), st.fill, kRim);
}

// Chest and arrow also need the style, for fill and number; the other painters have fixed colours.
// The style's shape plays no part in the choice.
void DrawReward(Canvas& cv, const PlaceholderStyle& st) {
    switch (st.reward) {
        case RewardPicture::Rocket:
            return RewardRocket(cv);
        case RewardPicture::Bomb:
            return RewardBomb(cv);
        case RewardPicture::ColorBall:
            return RewardColorBall(cv);
        case RewardPicture::Hammer:
            return RewardHammer(cv);
        case RewardPicture::Glove:
            return RewardGlove(cv);
        case RewardPicture::Cannon:
            return RewardCannon(cv);
        case RewardPicture::Dice:
            return RewardDice(cv);
        case RewardPicture::Coin:
            return RewardCoin(cv);
        case RewardPicture::UnlimitedLives:
            return RewardLives(cv);
        case RewardPicture::DoubleReward:
            return RewardDouble(cv);
        case RewardPicture::Book:
            return RewardBook(cv);
        case RewardPicture::Chest:
            return RewardChest(cv, st);
        case RewardPicture::Light:
            return RewardLight(cv);
        case RewardPicture::Unlimit:
            return RewardUnlimit(cv);
        case RewardPicture::Arrow:
            return RewardArrow(cv, st);
        case RewardPicture::None:
            return;
    }
}
}  // namespace

namespace {

// The home screen's icons, by their index in kHomeIcons.
void DrawHomeIcon(Canvas& cv, int which) {
    // The flags of a picture's main parts. Smaller details use kSolid or kFlat so that they cast
    // no shadow on the part beneath them.
    const int lit = kSolid | kShadow;
    switch (which) {
        case 0: {  // a coin
            cv.Paint(Circle(0, 0, 0.92f), Rgb(0xe0a82e), lit);
            cv.Paint(Circle(0, 0, 0.7f), Rgb(0xf7d36a), kShade);
            cv.Paint(Ring(0, 0, 0.7f, 0.05f), Rgb(0xc98f22), kFlat);
            cv.Paint(RBox(0, 0, 0.13f, 0.42f, 0.1f), Rgb(0xfff1b8), kFlat);
            break;
        }
        case 1: {  // a heart
            Sh heart = Union(Union(Circle(-0.42f, 0.28f, 0.5f), Circle(0.42f, 0.28f, 0.5f)),
                             Poly({{-0.88f, 0.12f}, {0.88f, 0.12f}, {0, -0.88f}}, 0.06f));
            cv.Paint(heart, Rgb(0xe2474f), lit | kGloss);
            break;
        }
        case 2: {  // a potion flask
            cv.Paint(RBox(0, 0.55f, 0.2f, 0.3f, 0.06f), Rgb(0xd9eef7), lit);
            cv.Paint(RBox(0, 0.88f, 0.27f, 0.1f, 0.05f), Rgb(0x9a6a3c), kSolid);
            cv.Paint(Circle(0, -0.28f, 0.64f), Rgb(0xd9eef7), lit);
            // The liquid is a circle a little smaller than the flask, clipped to the part below
            // -0.22, which gives it a level surface and leaves a rim of glass.
            cv.Paint(Clip(Circle(0, -0.28f, 0.54f), RBox(0, -0.62f, 0.6f, 0.4f, 0)), Rgb(0x4fb6ea), kShade);
            cv.Paint(Circle(-0.22f, -0.05f, 0.1f), Rgb(0xffffff, 0.8f), kFlat);
            break;
        }
        case 3:  // the player's star
            cv.Paint(Poly(Regular(5, 0.96f, 90, 0.44f), 0.06f), Rgb(0x7cc8f5), lit | kGloss);
            break;
        case 4: {  // a shopping bag
            // Cutting away the lower half of the ring leaves the handle as an arch; the bag
            // painted next covers its ends.
            cv.Paint(Cut(Ring(0, 0.3f, 0.32f, 0.07f), RBox(0, 0, 0.5f, 0.3f, 0)), Rgb(0x8a5a2b), kSolid);
            cv.Paint(RBox(0, -0.28f, 0.72f, 0.6f, 0.14f), Rgb(0xf08a4b), lit);
            cv.Paint(RBox(0, -0.2f, 0.5f, 0.08f, 0.04f), Rgb(0xffd9b8), kFlat);
            break;
        }
        case 5: {  // a trophy
            Color gold = Rgb(0xf2c14e);
            cv.Paint(Ring(-0.58f, 0.42f, 0.22f, 0.07f), gold, kSolid);
            cv.Paint(Ring(0.58f, 0.42f, 0.22f, 0.07f), gold, kSolid);
            cv.Paint(Poly({{-0.62f, 0.82f}, {0.62f, 0.82f}, {0.3f, 0.02f}, {-0.3f, 0.02f}}, 0.06f), gold,
                     lit);
            cv.Paint(RBox(0, -0.28f, 0.1f, 0.3f, 0.03f), Rgb(0xd9a13a), kSolid);
            cv.Paint(RBox(0, -0.7f, 0.48f, 0.14f, 0.05f), Rgb(0x8a5a2b), lit);
            break;
        }
        case 6: {  // a house
            cv.Paint(RBox(0, -0.38f, 0.66f, 0.52f, 0.06f), Rgb(0xfff3e0), lit);
            cv.Paint(Poly({{-0.98f, 0.1f}, {0, 0.9f}, {0.98f, 0.1f}}, 0.06f), Rgb(0xd0583f), lit);
            cv.Paint(RBox(0, -0.58f, 0.18f, 0.32f, 0.05f), Rgb(0x8a5a2b), kSolid);
            break;
        }
        case 7: {  // two team mates
            // The mate at the back is painted first, so the front one overlaps it. The clip cuts
            // each body off straight at the bottom.
            cv.Paint(Clip(Ell(0.38f, -0.5f, 0.42f, 0.48f), RBox(0.38f, -0.3f, 0.5f, 0.32f, 0)), Rgb(0x3f8f6b),
                     lit);
            cv.Paint(Circle(0.38f, 0.32f, 0.26f), Rgb(0xf4c9a0), lit);
            cv.Paint(Clip(Ell(-0.32f, -0.52f, 0.48f, 0.52f), RBox(-0.32f, -0.3f, 0.56f, 0.34f, 0)),
                     Rgb(0x4fae84), lit);
            cv.Paint(Circle(-0.32f, 0.36f, 0.3f), Rgb(0xf8d6b4), lit);
            break;
        }
        case 8: {  // a gear
            Color steel = Rgb(0xb8bcc6);
            for (int k = 0; k < 8; ++k) {
                float a = 3.14159265f * float(k) / 4;
                // The teeth begin at 0.5 with a radius of 0.14, so they stay clear of the hole of
                // radius 0.24. The disc painted over them hides their inner ends.
                cv.Paint(Seg(0.5f * std::cos(a), 0.5f * std::sin(a), 0.84f * std::cos(a), 0.84f * std::sin(a),
                             0.14f),
                         steel, kSolid);
            }
            cv.Paint(Cut(Circle(0, 0, 0.64f), Circle(0, 0, 0.24f)), steel, lit);
            break;
        }
        case 9: {  // the tutorial's hand, its finger pointing up at the spot
            Color skin = Rgb(0xffe0c2), edge = Rgb(0x8a5a3c);
            cv.Paint(RBox(-0.2f, 0.28f, 0.15f, 0.5f, 0.14f), edge, kSolid);
            // A smaller copy in the skin colour over the darker one leaves an outline of 0.05. The
            // palm below is built the same way.
            cv.Paint(RBox(-0.2f, 0.28f, 0.1f, 0.45f, 0.1f), skin, kShade);
            cv.Paint(RBox(0.05f, -0.4f, 0.5f, 0.42f, 0.22f), edge, kSolid | kShadow);
            cv.Paint(RBox(0.05f, -0.4f, 0.45f, 0.37f, 0.18f), skin, kShade);
            for (int k = 0; k < 3; ++k)
                cv.Paint(Ring(0.02f + 0.2f * float(k), -0.06f, 0.09f, 0.025f), edge, kFlat);
            cv.Paint(Circle(-0.2f, 0.68f, 0.05f), Rgb(0xffffff, 0.7f), kFlat);
            break;
        }
        case 10:  // the tutorial's arrow, pointing up (its object turns it to where it points)
            cv.Paint(RBox(0, -0.38f, 0.2f, 0.44f, 0.06f), Rgb(0xf2a33a), kSolid | kShadow);
            cv.Paint(Poly({{-0.62f, -0.02f}, {0, 0.9f}, {0.62f, -0.02f}}, 0.06f), Rgb(0xf2a33a),
                     kSolid | kShadow);
            cv.Paint(RBox(-0.07f, -0.4f, 0.05f, 0.34f, 0.04f), Rgb(0xffe2a8), kFlat);
            break;
        default:
            break;
    }
}

}  // namespace

// Returns a new surface that the caller has to free, or null when SDL cannot create one. size is
// the side of the square in pixels, and the proportions of the picture scale with it.
SDL_Surface* DrawPlaceholder(const PlaceholderStyle& st, int size) {
    std::vector<Rgba> px(size_t(size * size), Rgba{0, 0, 0, 0});
    float c = size / 2.0f;
    float R = size * 0.42f;
    // Rewards have to be tested first: their style still carries the tile shape given by
    // PlaceholderFor, so a later test would draw them as plain tiles.
    if (st.isReward()) {
        Canvas cv{px, size, c, R};
        DrawReward(cv, st);
    } else if (st.isBlocker()) {
        // Blockers span their whole square, as the tiles they replace did.
        Canvas cv{px, size, c, size * 0.42f};
        DrawBlocker(cv, st);
    } else if (st.shape == PlaceholderShape::HomeIcon) {
        Canvas cv{px, size, c, size * 0.44f};
        DrawHomeIcon(cv, st.number);
    } else if (st.isSpecial()) {
        // The specials have painters that work directly in pixels, so no Canvas is made for them.
        DrawSpecial(px, size, st.shape, c, R);
    } else if (st.isPiece()) {
        DrawShape(px, size, st.shape, st.fill, c, c, R, true);
    } else {
        // Tiles fill their rectangle (they are drawn in nine slices); the badge sits inside a corner.
        DrawShape(px, size, PlaceholderShape::Tile, st.fill, c, c, size * 0.47f, true);
        // A tile with a piece colour gets that colour's shape as a small badge near the upper left
        // corner. DrawShape takes pixels with y down here, so a small value means the top.
        if (st.pieceColour)
            DrawShape(px, size, PieceShape(st.pieceColour), PieceColour(st.pieceColour), size * 0.16f,
                      size * 0.16f, size * 0.085f, false);
    }
    // The format has to agree with the packing below: alpha in the highest byte, then red, green
    // and blue.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* row = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < size; ++y) {
        // pitch is the length of a row in bytes and may exceed four times the width, so rows are
        // found by bytes and only then read as 32-bit pixels.
        auto* p = reinterpret_cast<Uint32*>(row + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            Rgba q = px[size_t(y * size + x)];
            // Limits to 0 to 1 and rounds to the nearest step: 0.5 becomes 128. Without the limit,
            // a value slightly above 1 would spill into the neighbouring channel.
            auto b = [](float v) { return Uint32(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            p[x] = b(q.a) << 24 | b(q.r) << 16 | b(q.g) << 8 | b(q.b);
        }
    }
    // Only pieces have their letter written into the picture. The label of a tile stays in the
    // style and is not drawn here.
    if (st.isPiece() && !st.isSpecial() && !st.isReward() && !st.label.empty()) {
        // Without the font the picture is still returned, just without its letter. The font
        // belongs to the cache in Fonts and must not be closed here.
        if (TTF_Font* f = Fonts::Get(int(size * 0.3f), true, false, false)) {
            SDL_Color white{255, 255, 255, 235}, shade{0, 0, 0, 90};
            SDL_Surface* sh = TTF_RenderUTF8_Blended(f, st.label.c_str(), shade);
            SDL_Surface* tx = TTF_RenderUTF8_Blended(f, st.label.c_str(), white);
            if (sh && tx) {
                // The triangle is widest near its base, so its letter is set 8 percent lower to
                // sit where there is room.
                float yOff = st.shape == PlaceholderShape::Triangle ? size * 0.08f : 0;
                SDL_Rect r{int(c - tx->w / 2.0f), int(c - tx->h / 2.0f + yOff), tx->w, tx->h};
                // The dark copy is one pixel to the right and two down, and is blitted first, so
                // it reads as the letter's shadow.
                SDL_Rect rs{r.x + 1, r.y + 2, r.w, r.h};
                SDL_SetSurfaceBlendMode(sh, SDL_BLENDMODE_BLEND);
                SDL_SetSurfaceBlendMode(tx, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(sh, nullptr, s, &rs);
                SDL_BlitSurface(tx, nullptr, s, &r);
            }
            // Tested one by one, because either rendering can fail while the other succeeded and
            // still needs freeing.
            if (sh) SDL_FreeSurface(sh);
            if (tx) SDL_FreeSurface(tx);
        }
    }
    return s;
}

}  // namespace engine
