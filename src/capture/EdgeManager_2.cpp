#include "capture/EdgeManager_2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "capture/MathUtility.h"
#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Singleton.h"

using platform::Vec3;

platform::Ref<EdgeManager_2> EdgeManager_2::Instance;

namespace {

using Points = std::vector<Vec3>;

// How near the samples of segment a-b can come to p at most: the exact distance to the segment less a
// margin far above the rounding of a sampled point and of its distance. NaN or infinite for coordinates
// that are not finite, and then nothing is passed over.
double NearestFloor(const Vec3& a, const Vec3& b, const Vec3& p) {
    const double ax = a.x, ay = a.y, az = a.z;
    const double dx = double(b.x) - ax, dy = double(b.y) - ay, dz = double(b.z) - az;
    const double px = double(p.x) - ax, py = double(p.y) - ay, pz = double(p.z) - az;
    const double length2 = dx * dx + dy * dy + dz * dz;
    const double t = length2 > 0.0 ? std::clamp((px * dx + py * dy + pz * dz) / length2, 0.0, 1.0) : 0.0;
    const double ex = px - t * dx, ey = py - t * dy, ez = pz - t * dz;
    const double scale = std::max({std::fabs(ax), std::fabs(ay), std::fabs(az), std::fabs(double(b.x)),
                                   std::fabs(double(b.y)), std::fabs(double(b.z)), std::fabs(double(p.x)),
                                   std::fabs(double(p.y)), std::fabs(double(p.z))});
    return std::sqrt(ex * ex + ey * ey + ez * ez) - 1e-4 * (1.0 + scale);
}

// Index of the first point exactly equal to p, or -1: the outline is searched by exact equality.
int IndexOf(const Points& list, const Vec3& p) {
    const auto it = std::find(list.begin(), list.end(), p);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Inserts p before the first point exactly equal to before; false when there is none.
bool InsertBefore(Points& list, const Vec3& before, const Vec3& p) {
    const int at = IndexOf(list, before);
    if (at < 0) return false;
    list.insert(list.begin() + at, p);
    return true;
}

void InsertAt(Points& list, const int at, const Points& items) {
    list.insert(list.begin() + at, items.begin(), items.end());
}

}  // namespace

void EdgeManager_2::Awake() {
    platform::ClaimSceneSingleton(Instance, *this);
    lines.clear();
    setPoints();
    SetEdges();
}

void EdgeManager_2::setPoints() {
    points = {};
    for (std::size_t i = 0; i < edgesPoints.size(); ++i) {
        const platform::SceneObject* object = edgesPoints[i].Get();
        if (!object) {  // a marker that is gone leaves no corner: a setup error, said once here
            platform::Log::Error("EdgeManager_2: corner marker " + std::to_string(i) +
                                 " of edgesPoints is missing; the outline leaves it out");
            continue;
        }
        const Vec3 p = object->transform().Position();
        points.push_back({p.x, pointsHight, p.z});
    }
}

void EdgeManager_2::SetEdges() {
    const std::size_t n = points.size();
    if (lines.size() < n) CreateEdge(static_cast<int>(n - lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line& record = lines[i];
        platform::SceneObject* object = record.lineTransform.Get();
        if (i >= n) {
            if (object) object->SetActive(false);
            continue;
        }
        const std::size_t j = i < n - 1 ? i + 1 : 0;
        const Vec3 d = points[j] - points[i];
        if (object) {
            object->SetActive(true);
            platform::Transform& t = object->transform();
            t.SetPosition((points[i] + points[j]) * 0.5f);
            t.SetRotation(platform::Quat::Facing(d));
            const Vec3 scale = t.LocalScale();
            t.SetLocalScale({scale.x, scale.y, d.Length() + 0.2f});
        }
        record.Set(points[i], points[j]);
    }
}

void EdgeManager_2::CreateEdge(const int _count) {
    for (int k = 0; k < _count; ++k) lines.emplace_back(Vec3::Zero(), Vec3::Zero(), &MakeSegmentObject());
}

platform::SceneObject& EdgeManager_2::MakeSegmentObject() {
    if (edgePrefab) return engine().Instantiate(*edgePrefab);
    // Without a template the outline still works for splits; only the rays have nothing to hit.
    platform::Log::Error("EdgeManager_2: no segment template; segments get bare objects");
    platform::SceneObject& bare = engine().CreateObject("Edge");
    if (const int layer = engine().settings().NameToLayer("Edge"); layer >= 0) bare.SetLayer(layer);
    return bare;
}

void EdgeManager_2::SetPointsHight(Points& _list) const {
    for (Vec3& p : _list) p = {p.x, pointsHight, p.z};
}

int EdgeManager_2::ActiveLineCount() const {
    return static_cast<int>(std::min(points.size(), lines.size()));
}

int EdgeManager_2::ClosestLineIndex(const Vec3& _point, Vec3& closest) const {
    // Only the records of the current ring: the ones past it hold the ends of an outline that is gone,
    // and a cut placed on them would be inserted next to points that no longer bound the board.
    const int count = ActiveLineCount();
    const Line& first = lines.at(0);  // no record at all is an out-of-range error, never a stray read
    const auto floorOf = [&](const int i) {
        const Line& record = lines[static_cast<std::size_t>(i)];
        return NearestFloor(record.from, record.to, _point);
    };
    const auto sample = [&](const int i) {
        const Line& record = lines[static_cast<std::size_t>(i)];
        return MathUtility::GetClosestPointInLine(record.from, record.to, _point);
    };
    // Sampling a segment costs a thousand distances: the segments that cannot come nearer than the
    // sampled point of the one that comes nearest are passed over. The first one is always sampled, as
    // it starts the search.
    int nearest = 0;
    double nearestFloor = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count; ++i)
        if (const double floor = floorOf(i); floor < nearestFloor) {
            nearestFloor = floor;
            nearest = i;
        }
    const Vec3 nearestSample = count > 0 ? sample(nearest) : Vec3::Zero();
    const float reach = platform::Distance(nearestSample, _point);
    int best = 0;
    closest = nearest == 0 && count > 0 ? nearestSample
                                        : MathUtility::GetClosestPointInLine(first.from, first.to, _point);
    for (int i = 1; i < count; ++i) {
        if (i != nearest && floorOf(i) > reach) continue;  // false for NaN: then it is sampled
        const Vec3 cand = i == nearest ? nearestSample : sample(i);
        if (platform::Distance(closest, _point) > platform::Distance(cand, _point)) {
            best = i;
            closest = cand;
        }
    }
    return best;
}

Vec3 EdgeManager_2::GetClosestLineTo(const Vec3& _point, Line& _line) const {
    Vec3 closest;
    _line = lines[static_cast<std::size_t>(ClosestLineIndex(_point, closest))];
    return closest;
}

void EdgeManager_2::GetRangeClockWise(const Points& ring, const int a, const int b, Points& range) {
    if (b > a) {
        range.assign(ring.begin() + a, ring.begin() + b + 1);
        return;
    }
    range.clear();
    range.insert(range.end(), ring.begin() + a, ring.end());
    range.insert(range.end(), ring.begin(), ring.begin() + b + 1);
}

void EdgeManager_2::GetRangeClockWise(const int a, const int b, Points& range) const {
    GetRangeClockWise(points, a, b, range);
}

float EdgeManager_2::CalculeDistance(const Points& _points) {
    const std::size_t n = _points.size();
    float sum = 0.0f;
    for (std::size_t i = 0; i < n; ++i) sum += platform::Distance(_points[i], _points[(i + 1) % n]);
    return sum;
}

bool EdgeManager_2::GetEdgeInfo(const platform::SceneObject* _edgeTransfrom, Line& _edge) const {
    for (const Line& record : lines)
        if (record.lineTransform.Get() == _edgeTransfrom) {
            _edge = record;
            return true;
        }
    _edge = Line();
    return false;
}

Line EdgeManager_2::GetLineWithTransform(const platform::SceneObject* _lineTransform) const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->lineTransform.Get() == _lineTransform) return *it;
    return lines.empty() ? Line() : lines.front();
}

bool EdgeManager_2::CheckNeigbors(const platform::SceneObject* _edgeTransformA,
                                  const platform::SceneObject* _edgeTranformB) const {
    Line a, b;
    GetEdgeInfo(_edgeTransformA, a);
    GetEdgeInfo(_edgeTranformB, b);
    return platform::ApproxEqual(a.from, b.to) || platform::ApproxEqual(b.from, a.to);
}

std::optional<Points> EdgeManager_2::SplitEdge(Points& _splitLine, const HitInfo _hitInfo) {
    SetPointsHight(_splitLine);
    Points newOutline;
    std::optional<Points> captured = TrySplit(_splitLine, _hitInfo, newOutline);
    if (!captured) return std::nullopt;  // nothing was touched: the outline stays as it was
    points = std::move(newOutline);
    SetEdges();
    return captured;
}

// Works on copies only; the outline and the segment objects change after it has succeeded. The one
// in-place edit, reversing the path, happens after every lookup that can fail.
std::optional<Points> EdgeManager_2::TrySplit(Points& _splitLine, const HitInfo& _hitInfo,
                                              Points& newOutline) const {
    if (ActiveLineCount() == 0) return std::nullopt;
    Points a, b;
    Points w = points;

    Vec3 exitXZ, enterXZ;
    const int exitIndex = ClosestLineIndex(_hitInfo.exitPoint, exitXZ);
    const int enterIndex = ClosestLineIndex(_hitInfo.enterPoint, enterXZ);
    const Line& lineExit = lines[static_cast<std::size_t>(exitIndex)];
    const Line& lineEnter = lines[static_cast<std::size_t>(enterIndex)];
    const float h = lineExit.from.y;
    const Vec3 exitPt{exitXZ.x, h, exitXZ.z};
    const Vec3 enterPt{enterXZ.x, h, enterXZ.z};

    if (exitIndex == enterIndex) {
        // A pocket: both ends on one segment.
        a.reserve(_splitLine.size() + 2);
        a.push_back(exitPt);
        a.insert(a.end(), _splitLine.begin(), _splitLine.end());
        a.push_back(enterPt);
        if (!InsertBefore(w, lineExit.to, exitPt)) return std::nullopt;
        if (platform::Distance(lineExit.to, exitPt) < platform::Distance(lineExit.to, enterPt)) {
            const int at = IndexOf(w, lineExit.to) - 1;
            if (at < 0) return std::nullopt;
            w.insert(w.begin() + at, enterPt);
        } else if (!InsertBefore(w, lineEnter.to, enterPt)) {
            return std::nullopt;
        }
        const int iExit = IndexOf(w, exitPt);
        const int iEnter = IndexOf(w, enterPt);
        b = w;
        if (iExit > iEnter) {
            std::reverse(_splitLine.begin(), _splitLine.end());
            InsertAt(b, iExit, _splitLine);
        } else if (iExit < iEnter) {
            InsertAt(b, iEnter, _splitLine);
        }
    } else {
        if (!InsertBefore(w, lineExit.to, exitPt)) return std::nullopt;
        if (!InsertBefore(w, lineEnter.to, enterPt)) return std::nullopt;
        const int iExit = IndexOf(w, exitPt);
        const int iEnter = IndexOf(w, enterPt);
        GetRangeClockWise(w, iExit, iEnter, a);
        GetRangeClockWise(w, iEnter, iExit, b);
        if (!_splitLine.empty()) {
            b.insert(b.end(), _splitLine.begin(), _splitLine.end());
            std::reverse(_splitLine.begin(), _splitLine.end());
            a.insert(a.end(), _splitLine.begin(), _splitLine.end());
        }
    }

    if (CalculeDistance(a) < CalculeDistance(b)) {
        newOutline = std::move(b);
    } else {
        newOutline = std::move(a);
        a = std::move(b);
    }
    return a;
}

BOARDCUT_REGISTER_COMPONENT(EdgeManager_2, "EdgeManager_2") {
    type.Field("edgePrefab", &EdgeManager_2::edgePrefab)
        .Field("edgesPoints", &EdgeManager_2::edgesPoints)
        .Field("pointsHight", &EdgeManager_2::pointsHight);
}
