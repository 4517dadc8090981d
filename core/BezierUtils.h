#pragma once
// Points along quadratic and cubic Bézier curves, and the sampled paths that curved flights follow
// (goal items, level-end coins, potions on the decoration screen).
#include <vector>

#include "core/BaseSingelton.h"
#include "engine/Math.h"

class BezierUtils : public BaseSingelton<BezierUtils> {
public:
    float _pointCount = 50;

    static engine::Vec3 Bezier2(engine::Vec3 startPos, engine::Vec3 controlPos, engine::Vec3 endPos,
                                float t) {
        float u = 1 - t;
        return startPos * (u * u) + controlPos * (2 * t * u) + endPos * (t * t);
    }
    static engine::Vec3 Bezier3(engine::Vec3 startPos, engine::Vec3 controlPos1, engine::Vec3 controlPos2,
                                engine::Vec3 endPos, float t) {
        float u = 1 - t;
        return startPos * (u * u * u) + controlPos1 * (3 * t * u * u) + controlPos2 * (3 * t * t * u) +
               endPos * (t * t * t);
    }

    // _pointCount points at t = (i + 1) / _pointCount: the start is left out (the flier is there
    // already) and the last point is the end.
    std::vector<engine::Vec3> Bezier3Path(engine::Vec3 startPos, engine::Vec3 controlPos,
                                          engine::Vec3 controlPos2, engine::Vec3 endPos) const {
        std::vector<engine::Vec3> path;
        int n = int(_pointCount);
        if (n > 0) path.reserve(size_t(n));  // one block for a flight's path, not seven
        for (int i = 0; i < n; ++i)
            path.push_back(Bezier3(startPos, controlPos, controlPos2, endPos, float(i + 1) / _pointCount));
        return path;
    }
    std::vector<engine::Vec3> Bezier2Path(engine::Vec3 startPos, engine::Vec3 controlPos,
                                          engine::Vec3 endPos) const {
        std::vector<engine::Vec3> path;
        int n = int(_pointCount);
        if (n > 0) path.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            path.push_back(Bezier2(startPos, controlPos, endPos, float(i + 1) / _pointCount));
        return path;
    }
};
