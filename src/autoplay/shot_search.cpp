#include "autoplay/shot_search.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "autoplay/bracket.h"
#include "autoplay/shot_carry.h"
#include "autoplay/shot_force.h"
#include "autoplay/shot_sim.h"

namespace autoplay {

namespace {

// Launch angles tried for a forward shot, the likeliest first.
constexpr float kAngles[] = {45, 30, 60, 20, 75, 38, 52, 68, 25, 82, 15, 35, 56, 64, 86, 10};
// A hole cut by the edge of the view takes a ball that drops in steeply: touching the far wall
// would put it back on the tee.
constexpr float kSteepAngles[] = {84, 80, 87, 76, 82, 86, 78, 72, 88, 68, 60, 45, 30};
constexpr float kEdgeRoom = 1.2f;  // a hole bottom this close to the view's edge is cut by it
// Drags tried at each angle when looking for a shot that rolls in, as multiples of the drag a
// plain parabola would need.
constexpr float kLadder[] = {0.6f, 0.8f, 1.0f, 1.2f, 1.45f, 1.75f};
constexpr int kRobust = 3;  // of the four slightly wrong shots, this many must sink too
// A carry whose slightly wrong shots all drop this far inside the cup's opening is played at once.
constexpr float kSureMargin = 0.05f;
constexpr float kCarryAngle = 72;  // the launch angle tried first for a carry
constexpr int kRollSteps = 5;

engine::Vec2 HoleTarget(const HoleSpec& h) { return {h.bottom.x, std::min(h.leftRim.y, h.rightRim.y)}; }

struct Trial {
    float angle = 45, length = kMinDragLength;
    ShotOutcome outcome;
    float cost = 2e6f;
};

// One search: the trials played so far and the best of them.
class Search {
public:
    Search(const ShotSetup& setup, const DragLimits& limits, int maxSimulations)
        : setup_(setup), limits_(limits), sim_(setup), maxSimulations_(maxSimulations) {
        target_ = HoleTarget(setup.hole);
        aim_ = setup.hole.bottom.x;
        side_ = target_.x >= setup.ball.position.x ? 1.0f : -1.0f;
        float room = side_ > 0 ? setup.viewRight - setup.hole.bottom.x : setup.hole.bottom.x - setup.viewLeft;
        atEdge_ = room < kEdgeRoom;
        if (atEdge_) {
            aim_ -= side_ * 0.1f;  // clear of the far wall
            angles_.assign(std::begin(kSteepAngles), std::end(kSteepAngles));
        } else {
            angles_.assign(std::begin(kAngles), std::end(kAngles));
        }
    }

    ShotChoice Run() {
        CarryScan();
        RollScan();
        // A miss was played only until it was clear that it misses: play it out to see where it rests.
        if (best_.outcome.decided) {
            best_.outcome = sim_.Simulate(ShotForce(DragForShot(best_.angle, best_.length), setup_.forcePerUnit));
            best_.cost = ShotCost(best_.outcome, setup_);
        }
        ShotChoice c;
        c.angle = best_.angle;
        c.dragLength = best_.length;
        c.drag = DragForShot(best_.angle, best_.length);
        c.predicted = best_.outcome;
        c.cost = best_.cost;
        c.simulations = sim_.Simulations();
        return c;
    }

private:
    bool BudgetLeft() const { return !done_ && sim_.Simulations() < maxSimulations_; }
    float Angle(float base) const { return side_ > 0 ? base : 180 - base; }

    Trial Play(float angle, float length) {
        Trial t{angle, length, {}, 0};
        t.outcome = sim_.Simulate(ShotForce(DragForShot(angle, length), setup_.forcePerUnit), ShotSimulator::Until::Decided);
        t.cost = ShotCost(t.outcome, setup_);
        return t;
    }

    // Every trial goes through here: a sunk one is checked for how well it stands small errors.
    void Consider(const Trial& t) {
        if (t.outcome.sunk) {
            int r = Robustness(t);
            if (r > bestRobustness_) {
                best_ = t;
                bestRobustness_ = r;
            }
            if (r >= kRobust) done_ = true;
        } else if (bestRobustness_ < 0 && t.cost < best_.cost) {
            best_ = t;
        }
    }

    // The game will not play the shot quite as the trial did: count the near misses that sink
    // too, stopping once the count is good enough or can no longer be.
    int Robustness(const Trial& t) {
        const float dl[] = {1 + kLengthError, 1 - kLengthError, 1, 1};
        const float da[] = {0, 0, kAngleError, -kAngleError};
        int sunk = 0;
        for (int i = 0; i < 4 && sunk < kRobust && i - sunk <= 4 - kRobust; ++i) {
            float length = std::min(t.length * dl[i], MaxDragLength(t.angle + da[i], limits_));
            if (Play(t.angle + da[i], length).outcome.sunk) ++sunk;
        }
        return sunk;
    }

    // The drag whose launch speed reaches the hole on a plain parabola (no wind, no roll), or
    // -1 when the hole lies above the launch line.
    float BallisticLength(float base) const {
        float dx = std::fabs(target_.x - setup_.ball.position.x);
        float dy = target_.y - setup_.ball.position.y;
        float a = base * engine::kDegToRad;
        float g = std::fabs(setup_.gravity.y) * setup_.ball.gravityScale;
        float c = std::cos(a);
        float denom = 2 * c * c * (dx * std::tan(a) - dy);
        if (denom <= 0 || g <= 0) return -1;
        float v = std::sqrt(g * dx * dx / denom);
        // One physics step of the shot force gives the launch speed.
        return v * setup_.ball.mass / (setup_.forcePerUnit * setup_.physicsStep);
    }

    // How far past (positive) or short of (negative) the hole the ball ends, along the shot.
    float RestMiss(const Trial& t) const {
        float err = (t.outcome.last.x - target_.x) * side_;
        if (t.outcome.reset) err = std::copysign(std::max(std::fabs(err), 10.0f), err);
        return err;
    }

    // First the carry: at each launch angle the drag whose flight drops into the cup, worked out
    // on the flight model alone. One that forgives plenty of aiming error is played in the world
    // at once; the others wait and are played afterwards, the most forgiving first.
    void CarryScan() {
        CarryAim aim(setup_, sim_.Ground(), limits_, aim_);
        std::vector<Carry> carries;
        for (float base : CarryAngles()) {
            if (!BudgetLeft()) return;
            float guess = BallisticLength(base);
            if (guess < 0) continue;
            Carry c;
            // The plain parabola leaves out damping and wind: start from the drag that the
            // carries found so far needed beyond it.
            if (!aim.Find(Angle(base), guess * guessScale_, c)) continue;
            guessScale_ = c.length / guess;
            if (c.margin < kSureMargin) carries.push_back(c);
            else Consider(Play(c.angle, c.length));
        }
        std::stable_sort(carries.begin(), carries.end(), [](const Carry& a, const Carry& b) { return a.margin > b.margin; });
        for (const Carry& c : carries) {
            if (!BudgetLeft()) return;
            Consider(Play(c.angle, c.length));
        }
    }

    // A ball dropping in steeply stays in the cup best: the steep angles are tried first.
    std::vector<float> CarryAngles() const {
        std::vector<float> order = angles_;
        if (!atEdge_)
            std::stable_sort(order.begin(), order.end(), [](float a, float b) {
                return std::fabs(a - kCarryAngle) < std::fabs(b - kCarryAngle);
            });
        return order;
    }

    // Then shots that roll in: at each angle a ladder of drags; then, between two neighbours
    // that end short of and past the hole, a narrowing down.
    void RollScan() {
        std::vector<std::vector<Trial>> ladders;
        for (float base : angles_) {
            float guess = BallisticLength(base);
            if (guess < 0) continue;
            float angle = Angle(base), maxLen = MaxDragLength(angle, limits_);
            std::vector<Trial>& ladder = ladders.emplace_back();
            for (float k : kLadder) {
                if (!BudgetLeft()) return;
                float length = std::clamp(guess * k, kMinDragLength, maxLen);
                if (!ladder.empty() && length <= ladder.back().length + 1e-3f) continue;
                ladder.push_back(Play(angle, length));
                Consider(ladder.back());
            }
        }
        for (const std::vector<Trial>& ladder : ladders)
            for (size_t i = 0; i + 1 < ladder.size(); ++i) Narrow(ladder[i], ladder[i + 1]);
    }

    void Narrow(const Trial& lo, const Trial& hi) {
        Bracket bracket{lo.length, hi.length, RestMiss(lo), RestMiss(hi)};
        if (!(bracket.missLo < 0 && bracket.missHi > 0) || lo.outcome.sunk || hi.outcome.sunk) return;
        for (int k = 0; k < kRollSteps && BudgetLeft(); ++k) {
            // Kept well away from the ends: rest positions jump where the ball rolls into another dip.
            Trial mid = Play(lo.angle, bracket.FalsePosition(0.2f));
            Consider(mid);
            if (mid.outcome.sunk) return;
            bracket.Narrow(mid.length, RestMiss(mid));
        }
    }

    const ShotSetup& setup_;
    DragLimits limits_;
    ShotSimulator sim_;
    int maxSimulations_;
    engine::Vec2 target_{};
    float aim_ = 0;         // where a carry should drop through the height of the rims
    float guessScale_ = 1;  // the drag a carry needed, over that of the plain parabola
    float side_ = 1;        // +1 when the hole lies to the right of the ball
    bool atEdge_ = false;
    std::vector<float> angles_;
    Trial best_;
    int bestRobustness_ = -1;  // sunk neighbours of the best sunk trial; -1 while none sank
    bool done_ = false;
};

}  // namespace

float ShotCost(const ShotOutcome& o, const ShotSetup& setup) {
    if (o.sunk) return 0;
    if (o.lost) return 1e6f;
    engine::Vec2 target = HoleTarget(setup.hole);
    float cost = std::fabs(o.rest.x - target.x) + 0.25f * std::fabs(o.rest.y - target.y);
    // Past the hole the next shot goes back towards the ball's own tee; short of it is easier.
    bool past = (o.rest.x - target.x) * (target.x - setup.ball.position.x) > 0;
    if (past) cost *= 1.25f;
    if (o.reset) cost += 5;  // a stroke spent for nothing
    return cost + 0.01f;     // never as good as a sunk shot
}

ShotChoice FindBestShot(const ShotSetup& setup, const DragLimits& limits, int maxSimulations) {
    return Search(setup, limits, maxSimulations).Run();
}

}  // namespace autoplay
