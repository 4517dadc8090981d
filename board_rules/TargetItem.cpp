#include "board_rules/TargetItem.h"

#include <array>
#include <cstring>
#include <vector>

#include "core/BezierUtils.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTween.h"

using engine::Ease;
using engine::GameObject;
using engine::Vec3;

namespace goals {

namespace {
constexpr float kIconSize = 60;  // a goal box's size

GameObject* IconTemplate(GameObject* parent) {
    GameObject* go = GameObject::CreateUI("Image", parent);
    go->transform.SetSizeDelta({kIconSize, kIconSize});
    go->AddComponent<engine::Image>()->raycastTarget = false;
    return go;
}

// A score popup: the event's picture with the points beside it, faded as a whole.
engine::TemplateBuilder ScorePopup(std::string name, std::string sprite) {
    return [name, sprite](GameObject* parent) {
        GameObject* go = GameObject::CreateUI(name, parent);
        go->transform.SetSizeDelta({110, 60});
        go->AddComponent<engine::CanvasGroup>();
        GameObject* pic = GameObject::CreateUI("icon", go);
        pic->transform.SetSizeDelta({56, 56});
        pic->transform.SetLocalPosition({-26, 0, 0});
        auto* img = pic->AddComponent<engine::Image>();
        img->SetSprite(sprite);
        img->raycastTarget = false;
        GameObject* label = GameObject::CreateUI("Text", go);
        label->transform.SetSizeDelta({60, 50});
        label->transform.SetLocalPosition({30, 0, 0});
        auto* t = label->AddComponent<engine::Text>();
        t->fontSize = 34;
        t->fontStyle = engine::FontStyle::Bold;
        t->alignment = engine::TextAnchor::MiddleLeft;
        t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        t->color = engine::Color::white();
        t->raycastTarget = false;
        return go;
    };
}

// Four floats worked on at once (x, y, z and a spare lane): each lane is the same float arithmetic, in
// the same order, as Vec3's operators do it one coordinate at a time.
typedef float Lanes __attribute__((vector_size(16)));

Lanes ToLanes(Vec3 v) {
    return Lanes{v.x, v.y, v.z, 0};
}

Lanes Spread(float f) {
    return Lanes{f, f, f, f};
}

// The curve's weights at t = (i + 1) / count for each point of a path, as BezierUtils::Bezier3 takes
// them, each spread over the four lanes: the same numbers every flight, worked out again only when
// the point count changes.
struct CurveWeights {
    float count = 0;
    std::vector<std::array<Lanes, 4>> w;
};

const std::vector<std::array<Lanes, 4>>& WeightsFor(float count) {
    static CurveWeights cached;
    if (cached.w.empty() || std::memcmp(&cached.count, &count, sizeof count) != 0) {
        cached.count = count;
        cached.w.clear();
        const int n = int(count);
        for (int i = 0; i < n; ++i) {
            float t = float(i + 1) / count;
            float u = 1 - t;
            cached.w.push_back(
                {Spread(u * u * u), Spread(3 * t * u * u), Spread(3 * t * t * u), Spread(t * t * t)});
        }
    }
    return cached.w;
}
}  // namespace

void FlightPaths(Vec3 start, Vec3 control1, Vec3 otherControl1, Vec3 control2, Vec3 end,
                 std::vector<Vec3>& path, std::vector<Vec3>* other) {
    // The shared terms are multiplied once, the sums kept in Bezier3's order; a flight sends dozens of
    // points a path, so all three coordinates of a point are worked at once.
    const auto& weights = WeightsFor(BezierUtils::Instance()._pointCount);
    const Lanes s = ToLanes(start), c1 = ToLanes(control1), o1 = ToLanes(otherControl1),
                c2 = ToLanes(control2), e = ToLanes(end);
    const size_t n = weights.size();
    path.resize(n);
    if (other) other->resize(n);
    Vec3* out = path.data();
    Vec3* outOther = other ? other->data() : nullptr;
    for (size_t i = 0; i < n; ++i) {
        const auto& k = weights[i];
        const Lanes a = s * k[0];
        const Lanes c = c2 * k[2];
        const Lanes d = e * k[3];
        const Lanes p = a + c1 * k[1] + c + d;
        out[i] = {p[0], p[1], p[2]};
        if (outOther) {
            const Lanes q = a + o1 * k[1] + c + d;
            outOther[i] = {q[0], q[1], q[2]};
        }
    }
}

namespace {
// Scale joined into a flight at a time counted from the sequence's start (played by the sequence
// itself when it is the node's own: its target is set first).
void ScaleAt(engine::SequenceRef& seq, float at, GameObject* node, float to, float seconds) {
    seq.InsertScale(at, &node->transform, Vec3(to, to, to), seconds);
}
}  // namespace

void RegisterGoalAssets() {
    engine::Resources::RegisterTemplate("target/Image", IconTemplate);
    engine::Resources::RegisterTemplate("game_prefabs/bookPrefab", ScorePopup("bookPrefab", "game/book"));
    engine::Resources::RegisterTemplate("game_prefabs/dronekPrefab",
                                        ScorePopup("dronekPrefab", "game/drone"));
}

GameObject* MakeIcon(GameObject* parent, int type, Vec3 localPos) {
    // A move sends dozens of icons: the names are made once, not per icon.
    static const std::string kTemplate = "target/Image";
    static std::array<std::string, 64> spriteNames;
    GameObject* go = engine::Resources::Instantiate(kTemplate, parent);
    if (!go) return nullptr;
    if (auto* img = go->GetComponent<engine::Image>()) {
        if (type < 0 || type >= int(spriteNames.size())) {
            img->SetSprite("target/" + std::to_string(type));
        } else {
            std::string& name = spriteNames[size_t(type)];
            if (name.empty()) name = "target/" + std::to_string(type);
            img->SetSprite(name);
        }
    }
    go->transform.SetLocalPosition(localPos);
    return go;
}

engine::SequenceRef StandardFlight(GameObject* node, Vec3 goalWorld, int r, int lv, GameObject* shadow,
                                   std::function<void()> landed) {
    const int n = lv < 10 ? lv : 10;
    const float wait = 0.01f * float(n);
    const float d = 0.8f + 0.05f * float(n);
    const float s = r < 3 ? -1.0f : 1.0f;
    const Vec3 P = node->transform.position();
    const Vec3 control2 = P + Vec3{-1.5f * s, 2, 0};
    std::vector<Vec3> path, shadowPath;
    FlightPaths(P, P + Vec3{-2 * s, -2, 0},
                shadow ? shadow->transform.position() - Vec3{2 * s, 2.2f, 0} : Vec3{}, control2, goalWorld,
                path, shadow ? &shadowPath : nullptr);

    engine::Ref<GameObject> shadowRef(shadow);
    if (shadow) {
        auto seq = engine::Sequence();
        seq.SetTarget(shadow);
        seq.AppendInterval(wait);
        seq.AppendPath(&shadow->transform, std::move(shadowPath), d, Ease::InQuad);
        ScaleAt(seq, wait + 0.1f, shadow, 1.5f, 0.4f);
        ScaleAt(seq, wait + d - 0.5f, shadow, 1, 0.3f);
    }

    auto seq = engine::Sequence();
    seq.SetTarget(node);
    seq.AppendInterval(wait);
    seq.AppendPath(&node->transform, std::move(path), d, Ease::InQuad);
    ScaleAt(seq, wait + 0.1f, node, 1.6f, 0.3f);
    ScaleAt(seq, wait + d - 0.4f, node, 1, 0.3f);
    seq.AppendCallback([shadowRef, landed = std::move(landed)] {
        if (shadowRef) engine::Destroy(shadowRef.Get());
        if (landed) landed();
    });
    return seq;
}

engine::SequenceRef CoinFlight(GameObject* node, Vec3 goalWorld, int c, std::function<void()> landed) {
    const float y = node->transform.localPosition().y;
    const float D = 0.7f - 0.015f * float(c);
    auto seq = engine::Sequence();
    seq.SetTarget(node);
    seq.AppendInterval(engine::Random::Range(0.0f, 0.1f));
    seq.AppendScale(&node->transform, Vec3(1.2f, 1.2f, 1.2f), 0.15f);
    seq.Join(engine::DOLocalMoveY(node, y + 60, 0.15f));
    seq.Append(engine::DOLocalMoveY(node, y + 30, 0.15f));
    const float jump = seq.Duration();
    seq.Append(engine::DOJump(node, goalWorld, 1, 1, D));
    seq.JoinScale(&node->transform, Vec3(2, 2, 2), 0.3f);
    ScaleAt(seq, jump + D - 0.4f, node, 1, 0.3f);
    seq.AppendCallback(std::move(landed));
    return seq;
}

engine::SequenceRef CookieFlight(GameObject* node, Vec3 goalWorld, int c, std::function<void()> landed) {
    const float y = node->transform.localPosition().y;
    const float D = 0.7f - 0.015f * float(c) + engine::Random::Range(0.0f, 0.2f);
    engine::Ref<GameObject> self(node);
    auto seq = engine::Sequence();
    seq.SetTarget(node);
    seq.Insert(0, engine::DOLocalRotate(node, {0, 0, 0}, 0.5f));
    seq.AppendInterval(0.1f + engine::Random::Range(0.0f, 0.1f));
    seq.AppendCallback([self] {
        if (self) self->SetActive(true);
    });
    seq.AppendScale(&node->transform, Vec3(1, 1, 1), 0.2f);
    seq.Join(engine::DOLocalMoveY(node, y + 90, 0.2f));
    seq.Append(engine::DOLocalMoveY(node, y + 60, 0.15f));
    const float jump = seq.Duration();
    seq.Append(engine::DOJump(node, goalWorld, 1, 1, D));
    seq.JoinScale(&node->transform, Vec3(2, 2, 2), 0.3f);
    ScaleAt(seq, jump + D - 0.4f, node, 1, 0.4f);
    seq.AppendCallback(std::move(landed));
    return seq;
}

engine::SequenceRef MonsterFlight(GameObject* node, Vec3 goalWorld, int c, std::function<void()> landed) {
    const float y = node->transform.localPosition().y;
    const float D = engine::Random::Range(0.6f, 0.8f) - 0.015f * float(c);
    auto seq = engine::Sequence();
    seq.SetTarget(node);
    seq.AppendInterval(engine::Random::Range(0.0f, 0.1f));
    seq.Append(engine::DOLocalMoveY(node, y + 60, 0.15f));
    seq.Append(engine::DOLocalMoveY(node, y + 30, 0.15f));
    seq.Append(engine::DOJump(node, goalWorld, 1, 1, D));
    seq.AppendScale(&node->transform, Vec3(0.8f, 0.8f, 0.8f), 0.1f);
    seq.AppendCallback(std::move(landed));
    return seq;
}

namespace {
// The icon fades out as it goes in; an icon without an image just takes the time.
void FadeIn(engine::SequenceRef& seq, GameObject* node) {
    if (auto* img = node->GetComponent<engine::Image>())
        seq.Append(engine::DOFade(img, 0, 0.1f));
    else
        seq.AppendInterval(0.1f);
}

// A piece's icon hops up, jumps into a blocker that collects it (built by `jump` for the flight's
// length) growing as it goes, shrinks back `shrinkLead` seconds before it lands and fades in.
engine::SequenceRef CollectFlight(GameObject* node, const std::function<engine::TweenRef(float)>& jump,
                                  float grow, float shrinkLead, std::function<void()> landed) {
    const float y = node->transform.localPosition().y;
    auto seq = engine::Sequence();
    seq.SetTarget(node);
    seq.AppendInterval(engine::Random::Range(0.0f, 0.1f));
    seq.Append(engine::DOLocalMoveY(node, y + 40, 0.15f));
    const float start = seq.Duration();
    const float D = 0.5f + engine::Random::Range(0.0f, 0.2f);
    seq.Append(jump(D));
    seq.JoinScale(&node->transform, Vec3(1.5f, 1.5f, 1.5f), grow);
    ScaleAt(seq, start + D - shrinkLead, node, 0.6f, shrinkLead);
    FadeIn(seq, node);
    seq.AppendCallback(std::move(landed));
    return seq;
}
}  // namespace

engine::SequenceRef WindowFlight(GameObject* node, Vec3 lockWorld, std::function<void()> landed) {
    auto jump = [&](float D) { return engine::DOJump(node, lockWorld - Vec3{0, 0.3f, 0}, 1.6f, 1, D); };
    return CollectFlight(node, jump, 0.2f, 0.3f, std::move(landed));
}

engine::SequenceRef MissileFlight(GameObject* node, Vec3 landingLocal, std::function<void()> landed) {
    auto jump = [&](float D) { return engine::DOLocalJump(&node->transform, landingLocal, -100, 1, D); };
    return CollectFlight(node, jump, 0.3f, 0.2f, std::move(landed));
}

}  // namespace goals
