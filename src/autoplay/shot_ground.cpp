/*
 * Answers distance and overlap questions about the ground from an index built once in the
 * constructor. Outlines become edges, each filed in every column its box touches, and queries
 * visit only the columns near the point. The columns hold indices into the edge list, so that list
 * must not change after indexing. A separate list of points sorted by x serves the peak query.
 */
#include "autoplay/shot_ground.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/outline.h"

namespace autoplay {

namespace {

constexpr float kColumnWidth = 1;  // world units, unless the course is too wide for
constexpr int kMaxColumns = 4096;  // columns at most

// How far p lies outside the box (0 inside).
float DistanceToBox(b2Vec2 p, const b2AABB& box) {
    float dx = std::max({box.lowerBound.x - p.x, 0.0f, p.x - box.upperBound.x});
    float dy = std::max({box.lowerBound.y - p.y, 0.0f, p.y - box.upperBound.y});
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

ShotGround::ShotGround(const std::vector<GroundLoop>& loops) {
    for (const GroundLoop& g : loops) {
        // Cleaned up exactly as the game's polygon colliders clean their outlines.
        Loop loop;
        loop.friction = g.friction;
        loop.restitution = g.restitution;
        std::vector<b2Vec2>& pts = loop.points;
        engine::SolidOutline(g.points, pts);
        // An outline left with fewer than three points encloses nothing and adds no edges, points
        // or loop.
        if (pts.size() < 3) continue;
        for (size_t i = 0; i < pts.size(); ++i) {
            Edge& e = edges_.emplace_back();
            e.shape.SetTwoSided(pts[i], pts[(i + 1) % pts.size()]);
            e.box.lowerBound = b2Min(e.shape.m_vertex1, e.shape.m_vertex2);
            e.box.upperBound = b2Max(e.shape.m_vertex1, e.shape.m_vertex2);
        }
        byX_.insert(byX_.end(), pts.begin(), pts.end());
        loops_.push_back(std::move(loop));
    }
    // PeakBetween's binary search relies on this order.
    std::sort(byX_.begin(), byX_.end(), [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x; });
    IndexColumns();
}

// The clamp comes before the cast because converting an out-of-range float to int is undefined;
// NaN would pass through the clamp, so it is caught first.
int ShotGround::Column(float x) const {
    float c = std::floor((x - left_) / columnWidth_);
    if (std::isnan(c)) return -1;
    return static_cast<int>(std::clamp(c, -1.0f, static_cast<float>(columns_)));
}

float ShotGround::ColumnStart(int column) const { return left_ + static_cast<float>(column) * columnWidth_; }

void ShotGround::IndexColumns() {
    if (edges_.empty()) return;
    float lo = edges_.front().box.lowerBound.x, hi = edges_.front().box.upperBound.x;
    for (const Edge& e : edges_) {
        lo = std::min(lo, e.box.lowerBound.x);
        hi = std::max(hi, e.box.upperBound.x);
    }
    left_ = lo;
    // Dividing by one less than the maximum leaves room for the extra column added below, which
    // holds the rightmost points. A course 8190 wide gets columns 2 wide, and 8190 / 2 + 1 = 4096
    // of them.
    columnWidth_ = std::max(kColumnWidth, (hi - lo) / static_cast<float>(kMaxColumns - 1));
    columns_ = static_cast<int>(std::floor((hi - lo) / columnWidth_)) + 1;
    std::vector<std::vector<int>> lists(static_cast<size_t>(columns_));
    for (size_t i = 0; i < edges_.size(); ++i) {
        int a = std::max(0, Column(edges_[i].box.lowerBound.x));
        int b = std::min(columns_ - 1, Column(edges_[i].box.upperBound.x));
        for (int c = a; c <= b; ++c) lists[static_cast<size_t>(c)].push_back(static_cast<int>(i));
    }
    // Running totals with a leading 0: lists of 2, 0 and 3 edges give 0, 2, 2, 5, so an empty
    // column has equal start and end.
    columnStart_.assign(1, 0);
    for (const std::vector<int>& list : lists) {
        columnEdges_.insert(columnEdges_.end(), list.begin(), list.end());
        columnStart_.push_back(static_cast<int>(columnEdges_.size()));
        // Starts inside out so that the first Combine takes over the edge's box; an empty column
        // keeps it and looks too far away to be searched.
        b2AABB box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
        for (int i : list) box.Combine(edges_[static_cast<size_t>(i)].box);
        columnBox_.push_back(box);
    }
}

bool ShotGround::Overlaps(b2Vec2 centre, float radius) const {
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at;
    at.Set(centre, 0);
    const b2Transform ground(b2Vec2_zero, b2Rot(0));
    // Includes the edge's own skin and the slop, so the cheap box check does not discard an edge
    // the exact test could accept. Without edges last is -1 and the loop does not run.
    const float reach = radius + b2_polygonRadius + b2_linearSlop;
    int first = std::max(0, Column(centre.x - reach)), last = std::min(columns_ - 1, Column(centre.x + reach));
    for (int c = first; c <= last; ++c) {
        for (int k = columnStart_[static_cast<size_t>(c)]; k < columnStart_[static_cast<size_t>(c) + 1]; ++k) {
            const Edge& e = edges_[static_cast<size_t>(columnEdges_[static_cast<size_t>(k)])];
            if (centre.x < e.box.lowerBound.x - reach || centre.x > e.box.upperBound.x + reach ||
                centre.y < e.box.lowerBound.y - reach || centre.y > e.box.upperBound.y + reach)
                continue;
            // The exact test the game's physics makes, for the few edges within reach.
            if (b2TestOverlap(&e.shape, 0, &circle, 0, ground, at)) return true;
        }
    }
    return false;
}

float ShotGround::Clearance(b2Vec2 p, float limit) const {
    // Distances are measured to the bare segment while the surface lies one polygon radius outside
    // it, so the limit is widened here and the radius taken off at the end. The result can be
    // slightly negative on the line itself.
    float best = limit + b2_polygonRadius;
    auto look = [&](int c) {
        if (c < 0 || c >= columns_ || DistanceToBox(p, columnBox_[static_cast<size_t>(c)]) >= best) return;
        for (int k = columnStart_[static_cast<size_t>(c)]; k < columnStart_[static_cast<size_t>(c) + 1]; ++k) {
            const Edge& e = edges_[static_cast<size_t>(columnEdges_[static_cast<size_t>(k)])];
            if (DistanceToBox(p, e.box) < best) best = std::min(best, engine::DistanceToSegment(p, e.shape.m_vertex1, e.shape.m_vertex2));
        }
    };
    // Column by column outwards from p's own, until the next ones lie farther off than the
    // nearest edge found so far.
    const int home = Column(p.x);
    look(home);
    for (int ring = 1;; ++ring) {
        // The near side of a column on the left is where its right neighbour starts. These gaps
        // grow with each ring while best only shrinks, so the loop ends. From home -1 or columns_,
        // a point outside the course still walks inwards from the nearest column.
        bool left = home - ring >= 0 && p.x - ColumnStart(home - ring + 1) < best;
        bool right = home + ring < columns_ && ColumnStart(home + ring) - p.x < best;
        if (!left && !right) break;
        if (left) look(home - ring);
        if (right) look(home + ring);
    }
    return std::min(best - b2_polygonRadius, limit);
}

// Only outline points count: an edge crossing the range with both ends outside it adds nothing.
float ShotGround::PeakBetween(float x0, float x1) const {
    auto it = std::lower_bound(byX_.begin(), byX_.end(), x0, [](const b2Vec2& p, float x) { return p.x < x; });
    float peak = -1e30f;
    for (; it != byX_.end() && it->x <= x1; ++it) peak = std::max(peak, it->y);
    return peak;
}

// The comparison is strict, and 1e30 comes back when nothing lies higher. For points at -500, 2
// and 3 with a floor of -200, the answer is 2.
float ShotGround::LowestAbove(float floor) const {
    float lowest = 1e30f;
    for (const Loop& loop : loops_)
        for (const b2Vec2& v : loop.points)
            if (v.y > floor) lowest = std::min(lowest, v.y);
    return lowest;
}

}  // namespace autoplay
