#pragma once
// Drawn stand-ins for sprites that have no PNG. The name decides the look:
//  - the five piece colours each have their own shape and letter, so pieces read without colour:
//      red: circle "R", yellow: star "Y", blue: diamond "B", green: hexagon "G", purple: triangle "P";
//  - a name picks a colour from its words (split at '/', '_', '-', digits and camel case, any case):
//    "red", "yellow", "blue", "green", "purple"; or from a piece word ("piece", "element", "elem",
//    "ele", "gem") followed by a number 1 to 5, in that colour order ("element/3" is blue);
//  - a name of nothing but colour, piece words and numbers is a plain piece ("element/piece_red");
//    a name with other words too is a rounded tile with that colour's shape as a badge and a label
//    ("element/BoxItem_box_red": a red-badged tile "BoxItem");
//  - every other name is a rounded tile in a soft colour chosen by the name, labelled with a short
//    form of its last part: the first word (up to six letters), the initials of the next two words
//    and the number ("element/BottleHoneyLevel2" -> "BottleH2", "Reward/tool8" -> "Tool8"); the words
//    item, icon, img, image, sprite, spr, ui, bg, level, lv and small are left out of labels;
//  - the specials are pictures: a last part with the words "rocket" and "row" (or "column"/"col") is a
//    double-tipped rocket lying along its row (or standing), "bomb" a bomb with its fuse, "color"
//    (or "colour") with "ball" (or "spine") a ball of five colour wedges, "propeller" a propeller;
//  - "fx/sparkle" is the pale star that particle stand-ins scatter;
//  - the board's blockers are pictures too, chosen by the exact name ("element/NAME" for sprites,
//    "skeleton/NAME" for skeletons; the list is at the top of board/Obstacle.h): a crate with one
//    iron strap per level above the first ("element/BoxItem_box_2") and a colour band for a coloured
//    one ("element/BoxItem_box_bule0"), a carved stone with a pip per level, a torpedo whose frost
//    thins with its number, rulers, pipes and track pieces turned by their shape number, cans and
//    bulbs in the colour of their digit, a tuft that thins and a trunk that cracks as the number
//    rises (the number there is hits taken), and so on. A known stem with a number out of its range
//    keeps the labelled tile, so a wrong name shows. The roof's quarters ("element/roof_mid_0",
//    "element/roof_left_{0,1}", "element/roof_right_{0,1}"), the jelly duck ("element/JellyDuck{0-5}")
//    the chick, monster and cage skeletons ("skeleton/chick", "skeleton/Monster", "skeleton/Cage")
//    are drawn too;
//  - the tool bar's pictures are "tool/hammer", "tool/glove", "tool/cannon", "tool/dice", "tool/lock",
//    "tool/badge", "tool/badge_plus", "tool/button", "tool/button_armed" and "tool/light";
//  - the home screen's icons are pictures by exact name: "home/coin", "home/heart", "home/potion",
//    "home/star" for its counters, "home/shop", "home/trophy", "home/house", "home/team" and
//    "home/gear" for its tabs;
//  - a blocker goal's icon "target/{goal id}" is its blocker's picture (the floors and jam, which
//    have none on the board, get one of their own); the piece goals and other icons keep their tiles;
//  - the reward pictures: "Reward/tool{1-11}" one per reward type (rocket, bomb, colour ball, hammer,
//    glove, cannon, dice, coin, unlimited lives, double reward, and a book for 11), the chests
//    "Reward/box_{kind}_small" and the chest skeletons "skeleton/UI/boxreward/boxSpine{kind}" (and
//    "...boxSpineBig") in the colour of their kind, the cell's glow "Reward/RewardLight", its
//    unlimited mark "Reward/unlimit", a tooltip's arrow "Reward/arrow", and the plain count pills
//    "Reward/numBg*" (tiles, no label);
//  - the level start screen's plain tiles: "ui/start_bg", "ui/start_bg_coin", "ui/start_tool",
//    "ui/start_tool_on", "ui/start_badge" (no label), "ui/start_tick" ("OK"), "ui/start_plus" ("+"),
//    "ui/start_lock" ("Lock"), and the win streak's progress "UI/dorrengift/jingdu_{0-3}" ("n/3").
#include <string>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

enum class PlaceholderShape {
    Circle,
    Star,
    Diamond,
    Hexagon,
    Triangle,
    Tile,
    // The specials, drawn as pictures without a letter.
    RocketRow,
    RocketColumn,
    Bomb,
    ColorBall,
    Propeller,
    // A blocker's picture (PlaceholderStyle::blocker says which).
    Blocker,
    // A home screen icon, drawn whole ("home/coin", "home/heart" ...; PlaceholderStyle::number says which).
    HomeIcon
};

// The reward widgets' pictures. A reward picture keeps the shape and label its name gives a tile (what
// the logs and older checks read) and is drawn whole, without the label.
enum class RewardPicture {
    None,
    Rocket,
    Bomb,
    ColorBall,
    Hammer,
    Glove,
    Cannon,
    Dice,
    Coin,
    UnlimitedLives,
    DoubleReward,
    Book,   // type 11, and the fallback of a type out of the table
    Chest,  // number: the kind
    Light,
    Unlimit,
    Arrow  // a tooltip's arrow, pointing up
};

// The blockers' pictures, one per part a player must recognise.
enum class BlockerPicture {
    None,
    Crate,
    Toaster,
    ToasterClosed,
    Stone,
    CupboardKey,
    IceTorpedo,
    RulerHead,
    RulerBody,
    RulerItem,
    RulerEnd,
    SteelRulerHead,
    SteelRulerHead2,
    SteelRulerBody,
    SteelRulerItem,
    SteelRulerEnd,
    GunHead,
    GunBody,
    GunCorner,
    Macaroon,
    TrackHead,
    TrackBody,
    TrackCorner,
    TrackArrow,
    CurtainLock,
    CurtainLeaf,
    CurtainBar,
    CurtainChain,
    GrassTuft,
    Trunk,
    BookCabinet,
    Book,
    Fridge,
    FridgeCanA,
    FridgeCanB,
    FireworkCan,
    LampBoard,
    LampA,
    LampB,
    HoopStand,
    HoopWindow,
    Basketball,
    CactusPot,
    CactusHead,
    CactusFlower,
    TreeBlossom,
    TreeGreen,
    TreePetal,
    TreeLeaf,
    TreeStamen,
    TreeFruit,
    PopcornPiece,
    MagicHat,
    RoofMid,
    RoofLeft,   // 0: the top corner, 1: the side
    RoofRight,  // the left one mirrored
    JellyDuck,  // its number is the layers of jelly left
    ExitArrow,  // under an exit cell, pointing out of the board
    // goal icons of covers that have no blocker picture of their own
    GrassFloor,
    SpreadingGrass,
    Jam,
    TileFloor,
    // skeletons
    CookieBox,
    MagicBox,
    CarrotPot,
    FlowerBed,
    Missile,
    CoffeeMachine,
    PopcornBag,
    ChickHouse,
    PopcornMachine,
    Alien,
    FireworkBox,
    Chick,
    Monster,
    Cage,
    // the tool bar ("tool/NAME"): the four tools, the lock of a tool not yet unlocked, the count badge
    // and its "+" when none is left, the button idle and armed, and the armed button's highlight
    ToolHammer,
    ToolGlove,
    ToolCannon,
    ToolDice,
    ToolLock,
    ToolBadge,
    ToolBadgePlus,
    ToolButton,
    ToolButtonArmed,
    ToolLight
};

struct PlaceholderStyle {
    PlaceholderShape shape = PlaceholderShape::Tile;
    int pieceColour = 0;  // 1 red .. 5 purple, 0 none
    Color fill;
    std::string label;  // drawn on tiles; the letter on pieces
    BlockerPicture blocker = BlockerPicture::None;
    int number = -1;  // a blocker name's trailing number (level, shape, colour digit), -1 for none
    RewardPicture reward = RewardPicture::None;
    // Pieces, specials and blockers are pictures drawn whole; tiles stretch in nine slices.
    bool isPiece() const { return shape != PlaceholderShape::Tile || isReward(); }
    bool isSpecial() const {
        return shape >= PlaceholderShape::RocketRow && shape <= PlaceholderShape::Propeller;
    }
    bool isBlocker() const { return shape == PlaceholderShape::Blocker; }
    bool isReward() const { return reward != RewardPicture::None; }
};

PlaceholderStyle PlaceholderFor(const std::string& spriteName);
// The shape of a piece colour (1 to 5).
PlaceholderShape PieceShape(int colour);
Color PieceColour(int colour);

// A picture of `size` x `size` pixels (ARGB8888). Tiles leave the label out: it is drawn as text at
// the tile's size so that it stays crisp.
SDL_Surface* DrawPlaceholder(const PlaceholderStyle& style, int size);

}  // namespace engine
