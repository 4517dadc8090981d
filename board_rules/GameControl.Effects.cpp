// The board's bursts: each copies a named asset of the bundle "effect" under the effect layer and
// lets it go after its time. What a burst method shows is the row of board::kEffects named after it,
// found by the method's own name while compiling. None of them changes the board.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "board/GameControl.h"
#include "board_rules/EffectKinds.h"
#include "core/ABManager.h"
#include "core/AudioManger.h"
#include "engine/Resources.h"

using engine::GameObject;
using engine::Vec3;

namespace {
// The colour words of asset names, by colour 1-5.
const char* const kColourWords[] = {"Red", "Yellow", "Blue", "Green", "Purple"};
// The bounds match kColourWords, which is read at variant - 1: 1 reads index 0 and 5 reads index
// 4, while 0 or 6 would read outside the array.
bool IsColour(int v) {
    return v >= 1 && v <= 5;
}
// A cleared piece's burst is named by its colour's digit: the digit goes onto the name in place, with
// no second string made for it.
std::string WithNumber(const char* asset, int n) {
    // Adding to '0' gives a digit only for 0-9; 10 would give ':'. Other numbers are written out
    // in full, so 12 appends "12" and -1 appends "-1".
    if (n < 0 || n > 9) return asset + std::to_string(n);
    std::string name(asset);
    name += char('0' + n);
    return name;
}
}  // namespace

// Turns a row and a number into an asset name. BuildersOf uses it to fill its cache and PlayEffect
// uses it when it goes by name, so both ways agree on what a number means.
std::string board::EffectAsset(const EffectKind& kind, int variant) {
    switch (kind.variant) {
        case EffectVariant::None:
            return kind.asset;
        case EffectVariant::Number:
            return WithNumber(kind.asset, variant);
        case EffectVariant::Colour:
            // Unlike a Number row, a Colour row accepts only 1-5. Anything else leaves the switch
            // and takes the row's `otherwise`.
            if (IsColour(variant)) return WithNumber(kind.asset, variant);
            break;
        case EffectVariant::ColourWord:
            // Colours count from 1 and the array from 0, so variant 2 reads index 1 and appends
            // "Yellow".
            if (IsColour(variant)) return std::string(kind.asset) + kColourWords[variant - 1];
            break;
    }
    // Reached when a colour is out of range. The null check is needed because a std::string must
    // not be built from a null pointer.
    return kind.otherwise ? kind.otherwise : "";
}

// Places a burst by name, in the action root's local space with z forced to 0. The removal is
// scheduled here, so the returned pointer is good only until `seconds` have passed, and it is null
// when nothing was made.
GameObject* GameControl::SpawnEffect(const std::string& asset, Vec3 localPos, float seconds) {
    GameObject* go = BoardEffect(asset, m_actionRoot.Get(), {localPos.x, localPos.y, 0});
    if (go) engine::Destroy(go, seconds);
    return go;
}

namespace {
// The builders of a row's bursts, found by name once per row and number instead of on every burst (a
// cleared piece shows two): the row's asset for numbers 0-9, and its `before`. Found again when the
// bundles change; a name the bundle lacks goes the way of the name, which logs it.
struct RowBuilders {
    // Marks that a number has been looked up, whether or not it was found. Without it a null in
    // `asset` could not be told from a number not asked for yet.
    bool looked[10] = {};
    // Borrowed pointers, not owned: they are kept only as long as BuildersOf keeps the bundle they
    // came from.
    const engine::TemplateBuilder* asset[10] = {};
    // One per row is enough, since the name in `before` does not depend on the number.
    const engine::TemplateBuilder* before = nullptr;
};

const engine::TemplateBuilder* Found(engine::AssetBundle* fx, const std::string& name) {
    return fx ? fx->Template(name) : nullptr;
}

// Applies what the row asks for after the copy exists. Both ways through PlayEffect end here, so a
// new kind of finish needs adding only once. A null copy passes through as null.
GameObject* Finish(const board::EffectKind& kind, GameObject* go, Vec3 at) {
    if (!go) return nullptr;
    // Rows marked `world` were spawned at local zero, and `at` is taken as a world position only
    // here. The row's offset is added only for the other rows.
    if (kind.world) go->transform.SetPosition(at);
    switch (kind.finish) {
        case board::EffectFinish::None:
            break;
        case board::EffectFinish::Upright: {
            float parent = go->parent() ? go->parent()->transform.worldRotationZ() : 0;
            // Cancels the parent's turn so that the burst ends at 90 degrees in the world: under a
            // parent turned by 30 the local angle is 60, and 30 + 60 = 90.
            go->transform.SetLocalEulerAngles({0, 0, 90 - parent});
            break;
        }
        case board::EffectFinish::HalfSize:
            go->transform.SetLocalScale({0.5f, 0.5f, 0.5f});
            break;
        case board::EffectFinish::SecondPart:
            // Children count from 0, so GetChild(1) is the second one and needs at least two
            // children to exist.
            if (go->childCount() > 1) go->GetChild(1)->SetActive(true);
            break;
    }
    return go;
}

// Both builders of (row, variant), or false when either one must be asked for by name.
bool BuildersOf(size_t row, int variant, const engine::TemplateBuilder*& asset,
                const engine::TemplateBuilder*& before) {
    // These statics outlive any one board, so what was found is reused across levels until the
    // bundle generation changes.
    static std::vector<RowBuilders> rows;
    static uint64_t seen = 0;
    // Held for as long as the cached pointers are, so that the bundle they point into is not
    // released under them.
    static std::shared_ptr<engine::AssetBundle> fx;
    const board::EffectKind& kind = board::kEffects[row];
    if (kind.variant == board::EffectVariant::None) variant = 0;  // the number picks nothing
    // The arrays have ten slots. A number outside them is not an error: the caller then builds the
    // name, which WithNumber can do for any int.
    if (variant < 0 || variant > 9) return false;
    // The empty check covers the first call, when the generation could happen to equal the
    // starting 0 of `seen`. If the bundle is not cached, nothing is stored, so the next burst
    // tries again.
    if (rows.empty() || seen != ABManager::Generation()) {
        // A bundle not open yet is opened (and a missing one logged) by the names' way.
        if (!ABManager::Instance().IsCached("effect")) return false;
        fx = ABManager::Instance().GetBundle("effect");
        seen = ABManager::Generation();
        // Drops every pointer and every `looked` mark of the earlier bundle at once. This must
        // follow each change of `fx`, before any row is read. One entry per row of kEffects keeps
        // rows[row] in range.
        rows.assign(std::size(board::kEffects), {});
    }
    RowBuilders& r = rows[row];
    if (!r.looked[variant]) {
        // Set before the search, so a name that is not found is searched for once per generation
        // rather than on every burst.
        r.looked[variant] = true;
        std::string name = board::EffectAsset(kind, variant);
        r.asset[variant] = name.empty() ? nullptr : Found(fx.get(), name);
        // Shared by the row's numbers, so once found it is not searched for again when another
        // number comes up.
        if (kind.before && !r.before) r.before = Found(fx.get(), kind.before);
    }
    asset = r.asset[variant];
    before = r.before;
    // A row with a `before` needs both builders. If one is lacking, both bursts go by name, so a
    // burst is never made half one way and half the other.
    return asset && (before || !kind.before);
}
}  // namespace

// Shows one row's burst at `at` and returns the main copy, or null. It uses the cached builders
// when BuildersOf has them and otherwise builds the names. The two branches must keep the same
// order and results: `before`, the main burst, the sound, then Finish.
GameObject* GameControl::PlayEffect(size_t row, Vec3 at, int variant) {
    const board::EffectKind& kind = board::kEffects[row];
    const engine::TemplateBuilder *built = nullptr, *builtBefore = nullptr;
    if (BuildersOf(row, variant, built, builtBefore)) {
        // As SpawnEffect makes them, without the names.
        Vec3 local = kind.world ? Vec3{} : at + kind.offset;
        auto spawn = [&](const engine::TemplateBuilder& b) {
            GameObject* parent = m_actionRoot.Get();
            // With no action root nothing is built. The sound below still plays, and Finish hands
            // the null back.
            GameObject* fx = parent ? b(parent) : nullptr;
            if (fx) {
                fx->transform.SetLocalPosition({local.x, local.y, 0});
                // The `before` burst and the main one share the row's time, each with its own
                // scheduled removal.
                engine::Destroy(fx, kind.seconds);
            }
            return fx;
        };
        // The result is dropped on purpose: only the main burst goes through Finish and back to
        // the caller.
        if (builtBefore) spawn(*builtBefore);
        GameObject* go = spawn(*built);
        if (kind.sound) AudioManger::getInstance().PlaySound(kind.sound);
        return Finish(kind, go, at);
    }
    std::string asset = board::EffectAsset(kind, variant);
    // An empty name ends the call ahead of `before` and the sound, so such a burst is neither seen
    // nor heard.
    if (asset.empty()) return nullptr;
    Vec3 local = kind.world ? Vec3{} : at + kind.offset;
    if (kind.before) SpawnEffect(kind.before, local, kind.seconds);
    GameObject* go = SpawnEffect(asset, local, kind.seconds);
    if (kind.sound) AudioManger::getInstance().PlaySound(kind.sound);
    return Finish(kind, go, at);
}

// __func__ has to be written in each method's own body, because inside a shared helper it would
// give the helper's name. Renaming a method therefore means renaming its row too. Here `type`
// becomes the variant that EffectAsset reads.
void GameControl::BoxAction(int r, int c, int type) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c), type);
}

void GameControl::HengAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::ShuAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::BombAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::BigBombAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::FlyAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

// The digit belongs to the method's name and so selects a separate row. It is not a variant and
// never reaches EffectAsset.
void GameControl::FlyAction2(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::FlyHit(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::BuildAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::BuildAction2(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::JamBgAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::RoofAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::ObstacleAction1(int r, int c, int type) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c), type);
}

void GameControl::ObstacleAction2(int r, int c, int type) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c), type);
}

void GameControl::VaseAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

// Takes a point instead of a cell, so GetPoint is skipped. The row decides how the point is read:
// as a world position if it is marked `world`, else as local to the action root with the row's
// offset added.
void GameControl::GrassAction1(Vec3 pos) {
    PlayEffect(board::EffectRow(__func__), pos);
}

void GameControl::GrassAction2(Vec3 pos) {
    PlayEffect(board::EffectRow(__func__), pos);
}

void GameControl::GrassAction3(Vec3 pos) {
    PlayEffect(board::EffectRow(__func__), pos);
}

void GameControl::GrassAction4(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::GrassAction5(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::GrassPurpleAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::GrassAction0(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::BookShelfAction1(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::BookShelfAction2(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::BookShelfAction3(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::StoneAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::TrunkAction1(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::TrunkAction2(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::TrunkAction3(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::PawAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

// The point counts as a world position only through the row's `world` flag, not through the
// parameter's name, so the two have to agree.
void GameControl::MedcineAction(Vec3 worldPos, int type) {
    PlayEffect(board::EffectRow(__func__), worldPos, type);
}

void GameControl::MedcineDoneAction(Vec3 pos) {
    PlayEffect(board::EffectRow(__func__), pos);
}

void GameControl::HammerAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

// Belongs to no cell: it starts from the origin, and for a row not marked `world` the row's offset
// alone decides where it shows.
void GameControl::SmokeAction() {
    PlayEffect(board::EffectRow(__func__), {0, 0, 0});
}

void GameControl::FlowerPotAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::FlowerPotAction2(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::ChickHouseAction1(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::ChickHouseAction2(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::ChickEggAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::RingBoxAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::RingBoxOpenAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::PigAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::PigAction1(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::PigAction2(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::RulerAction1(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::RulerAction2(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::KeyFrameAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::RoctAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::LanternAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::IceAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::IceAction2(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::LampFrameAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::SteelRulerAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::SteelRulerAction2(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::CandyVanAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::OvenAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::CarrotAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::CageAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::BagAction1(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::BagAction2(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::BasketBallAction1(Vec3 pos) {
    PlayEffect(board::EffectRow(__func__), pos);
}

void GameControl::BasketBallAction2(Vec3 pos) {
    PlayEffect(board::EffectRow(__func__), pos);
}

void GameControl::BallJumpAction(Vec3 pos) {
    PlayEffect(board::EffectRow(__func__), pos);
}

void GameControl::PorconMatchineAction(Vec3 pos) {
    PlayEffect(board::EffectRow(__func__), pos);
}

void GameControl::PorconBagAction(Vec3 pos) {
    PlayEffect(board::EffectRow(__func__), pos);
}

void GameControl::PizzaAction1(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::PizzaAction2(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::CactusAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::JellyDuckAction(Vec3 pos) {
    PlayEffect(board::EffectRow(__func__), pos);
}

void GameControl::AlienAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}

void GameControl::PetalPieceAction(Vec3 pos) {
    PlayEffect(board::EffectRow(__func__), pos);
}

void GameControl::LeafPieceAction(Vec3 pos) {
    PlayEffect(board::EffectRow(__func__), pos);
}

void GameControl::ApplePieceAction(Vec3 pos) {
    PlayEffect(board::EffectRow(__func__), pos);
}

void GameControl::BubbleAction(int r, int c) {
    PlayEffect(board::EffectRow(__func__), GetPoint(r, c));
}
