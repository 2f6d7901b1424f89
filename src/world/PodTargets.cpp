#include "world/PodTargets.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "foundation/Layers.h"
#include "foundation/Trigonometrics.h"
#include "world/PodBase.h"
#include "world/PodBehaviour.h"

namespace Tamsel {

namespace {

// Candidate cells reach this much farther than the shapes, against rounding at cell edges.
constexpr float Slack = 0.01f;
constexpr int MaxCellsPerSide = 256;

// Clamped into [0, count - 1]; NaN reads as 0.
inline int CellIndex(float f, int count) {
    f = std::floor(f);
    if (!(f > 0.0f)) return 0;
    if (f >= static_cast<float>(count - 1)) return count - 1;
    return static_cast<int>(f);
}

}  // namespace

// Only this file finds cells: defined before their use, so that they fold into the loops.
inline int PodTargets::Column(const Grid& grid, float x) {
    return CellIndex((x - grid.minX) * grid.inverseCell, grid.columns);
}

inline int PodTargets::Row(const Grid& grid, float y) {
    return CellIndex((y - grid.minY) * grid.inverseCell, grid.rows);
}

void PodTargets::Forget() {
    gathered = false;
}

PodTargets::Grid& PodTargets::Current() {
    static Grid grid;
    const double now = engine::Time::fixedTime();
    const int frame = engine::Time::frameCount();
    if (!gathered || now != gatheredAt || frame != gatheredFrame) {
        Gather(grid);
        gathered = true;
        gatheredAt = now;
        gatheredFrame = frame;
    }
    return grid;
}

void PodTargets::Gather(Grid& grid) {
    grid.pods.clear();
    grid.stamps.clear();
    grid.x.clear();
    grid.y.clear();
    grid.radius.clear();
    grid.maxRadius = 0.0f;
    float maxX = 0.0f, maxY = 0.0f;
    for (const engine::Ref<PodBase>& ref : PodBase::activePods) {
        // Only plain pods burst at a touch: spike pods need the body itself.
        auto* pod = dynamic_cast<PodBehaviour*>(ref.get());
        if (!pod || !pod->isEntityActive()) continue;
        const auto* c = pod->gameObject().GetComponent<engine::CircleCollider2D>();
        if (!c || !c->isActiveAndEnabled() || c->gameObject().layer() != Layers::Entity) continue;
        const engine::Transform& t = c->gameObject().transform();
        const engine::Vector3 s = t.lossyScale();
        const engine::Vector3 at = t.TransformPoint({c->offset().x, c->offset().y, 0.0f});
        const float r = c->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(r)) continue;
        if (grid.pods.empty()) {
            grid.minX = maxX = at.x;
            grid.minY = maxY = at.y;
        }
        grid.minX = std::min(grid.minX, at.x);
        grid.minY = std::min(grid.minY, at.y);
        maxX = std::max(maxX, at.x);
        maxY = std::max(maxY, at.y);
        grid.maxRadius = std::max(grid.maxRadius, r);
        grid.pods.emplace_back(pod);
        grid.stamps.push_back(t.changeStamp());
        grid.x.push_back(at.x);
        grid.y.push_back(at.y);
        grid.radius.push_back(r);
    }

    // About one pod a cell, from one to two pods wide (a few strays far out must not coarsen
    // the cells where the pods crowd), and never more than MaxCellsPerSide a side. Empty cells
    // cost nothing: a row's run of cells is one range of the sorted pods.
    const int n = static_cast<int>(grid.pods.size());
    const float w = maxX - grid.minX, h = maxY - grid.minY;
    float cell = std::sqrt(std::max(w * h, 1.0f) / static_cast<float>(std::max(n, 1)));
    cell = std::clamp(cell, 2.0f * grid.maxRadius, 4.0f * grid.maxRadius);
    cell = std::max({cell, 0.25f, w / (MaxCellsPerSide - 1), h / (MaxCellsPerSide - 1)});
    grid.cell = cell;
    grid.inverseCell = 1.0f / cell;
    grid.columns = n > 0 ? static_cast<int>(w / cell) + 1 : 0;
    grid.rows = n > 0 ? static_cast<int>(h / cell) + 1 : 0;

    // Counting sort of the pods into their cells.
    grid.cellStart.assign(static_cast<size_t>(grid.columns * grid.rows + 1), 0);
    grid.byCell.resize(static_cast<size_t>(n));
    std::vector<int>& start = grid.cellStart;
    auto cellOf = [&grid](int i) {
        return Row(grid, grid.y[static_cast<size_t>(i)]) * grid.columns +
               Column(grid, grid.x[static_cast<size_t>(i)]);
    };
    for (int i = 0; i < n; ++i) ++start[static_cast<size_t>(cellOf(i) + 1)];
    for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (int i = 0; i < n; ++i) grid.byCell[static_cast<size_t>(fill[static_cast<size_t>(cellOf(i))]++)] = i;
}

void PodTargets::AttackCircle(engine::Vector2 center, float radius, PlayerBehaviour* player) {
    const Grid& grid = Current();
    if (grid.pods.empty() || !(radius > 0.0f)) return;
    const float reach = radius + grid.maxRadius + Slack;
    const float x0 = center.x - reach, x1 = center.x + reach;
    const float y0 = center.y - reach, y1 = center.y + reach;
    const float maxX = grid.minX + grid.cell * static_cast<float>(grid.columns);
    const float maxY = grid.minY + grid.cell * static_cast<float>(grid.rows);
    if (x1 < grid.minX || y1 < grid.minY || x0 > maxX || y0 > maxY) return;
    hits.clear();
    const int c0 = Column(grid, x0), c1 = Column(grid, x1);
    for (int row = Row(grid, y0), last = Row(grid, y1); row <= last; ++row) {
        for (int k = grid.cellStart[static_cast<size_t>(row * grid.columns + c0)],
                 end = grid.cellStart[static_cast<size_t>(row * grid.columns + c1 + 1)];
             k < end; ++k) {
            const int i = grid.byCell[static_cast<size_t>(k)];
            const float dx = grid.x[static_cast<size_t>(i)] - center.x;
            const float dy = grid.y[static_cast<size_t>(i)] - center.y;
            const float r = radius + grid.radius[static_cast<size_t>(i)];
            if (dx * dx + dy * dy < r * r) hits.push_back(i);
        }
    }
    Burst(grid, player);
}

void PodTargets::AttackBox(engine::Vector2 center, engine::Vector2 size, float angle,
                           PlayerBehaviour* player) {
    const Grid& grid = Current();
    if (grid.pods.empty()) return;
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    const float c = Trigonometrics::CosDeg(angle), s = Trigonometrics::SinDeg(angle);
    // The box lies within the capsule around its long axis, as wide as its short half: the
    // candidates are the pods within that capsule's reach, row of cells by row of cells.
    const engine::Vector2 axis = hy >= hx ? engine::Vector2{-s, c} * hy : engine::Vector2{c, s} * hx;
    engine::Vector2 a = center - axis, b = center + axis;
    if (a.y > b.y) std::swap(a, b);
    const float reach = std::min(hx, hy) + grid.maxRadius + Slack;
    const float maxX = grid.minX + grid.cell * static_cast<float>(grid.columns);
    const float maxY = grid.minY + grid.cell * static_cast<float>(grid.rows);
    if (b.y + reach < grid.minY || a.y - reach > maxY || std::max(a.x, b.x) + reach < grid.minX ||
        std::min(a.x, b.x) - reach > maxX)
        return;
    const float dy = b.y - a.y;
    hits.clear();
    for (int row = Row(grid, a.y - reach), last = Row(grid, b.y + reach); row <= last; ++row) {
        // The part of the axis that comes within reach of this row of cells.
        const float bandLow = grid.minY + grid.cell * static_cast<float>(row) - reach;
        const float bandHigh = bandLow + grid.cell + 2.0f * reach;
        float t0 = 0.0f, t1 = 1.0f;
        if (dy > 0.0f) {
            t0 = std::clamp((bandLow - a.y) / dy, 0.0f, 1.0f);
            t1 = std::clamp((bandHigh - a.y) / dy, 0.0f, 1.0f);
        }
        const float xa = a.x + (b.x - a.x) * t0, xb = a.x + (b.x - a.x) * t1;
        const float x0 = std::min(xa, xb) - reach, x1 = std::max(xa, xb) + reach;
        if (x1 < grid.minX || x0 > maxX) continue;
        for (int k = grid.cellStart[static_cast<size_t>(row * grid.columns + Column(grid, x0))],
                 end = grid.cellStart[static_cast<size_t>(row * grid.columns + Column(grid, x1) + 1)];
             k < end; ++k) {
            const int i = grid.byCell[static_cast<size_t>(k)];
            // The pod's centre in the box's frame, then its distance from the box.
            const float px = grid.x[static_cast<size_t>(i)] - center.x;
            const float py = grid.y[static_cast<size_t>(i)] - center.y;
            const float ox = std::max(std::fabs(px * c + py * s) - hx, 0.0f);
            const float oy = std::max(std::fabs(py * c - px * s) - hy, 0.0f);
            const float r = grid.radius[static_cast<size_t>(i)];
            if (ox * ox + oy * oy < r * r) hits.push_back(i);
        }
    }
    Burst(grid, player);
}

void PodTargets::Burst(const Grid& grid, PlayerBehaviour* player) {
    if (hits.empty()) return;
    // A burst may set off another attack: this one's list is its own.
    std::vector<int> mine;
    mine.swap(hits);
    for (int i : mine) {
        PodBehaviour* pod = grid.pods[static_cast<size_t>(i)].get();
        // Moved by code since the gathering (taken again from its pool, say): seen next step.
        if (!pod || !pod->isEntityActive() ||
            pod->gameObject().transform().changeStamp() != grid.stamps[static_cast<size_t>(i)])
            continue;
        pod->OnPlayerHit(player, false, false);
    }
    mine.clear();
    if (hits.empty()) hits.swap(mine);
}

}  // namespace Tamsel
