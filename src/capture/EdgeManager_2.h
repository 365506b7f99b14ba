#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "capture/HitInfo.h"
#include "capture/Line.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Prefab;
class SceneObject;
}  // namespace platform

// Owns the board's outline (the "edge"): a closed ring of points in the board plane and one segment
// object per ring segment, on the layer "Edge", which the characters find with downward rays. A split
// cuts the ring along an excursion's path; the piece with the smaller perimeter is handed back as the
// captured polygon and the other becomes the new outline. Scene manager singleton.
class EdgeManager_2 : public platform::Component {
  public:
    static platform::Ref<EdgeManager_2> Instance;

    // Scene-set.
    std::shared_ptr<const platform::Prefab> edgePrefab;  // one segment: 1 unit along local Z, centred
    std::vector<platform::Ref<platform::SceneObject>> edgesPoints;  // corner markers, in ring order
    float pointsHight = 0.0f;                                       // world Y of every outline and path point

    // State.
    std::vector<platform::Vec3> points;  // the outline ring, in list order
    std::vector<Line> lines;             // record i is segment i while i < points.size(); never shrinks

    void Awake() override;  // takes Instance, builds the outline and its segment objects

    // Cuts the outline along the path (turn points from the exit side to the entry side; its Y is set
    // to pointsHight and its order may be reversed in place). Returns the captured piece, or nothing
    // when the split fails, in which case the outline and segment objects are exactly as before.
    std::optional<std::vector<platform::Vec3>> SplitEdge(std::vector<platform::Vec3>& _splitLine,
                                                         HitInfo _hitInfo);
    Line GetLineWithTransform(
        const platform::SceneObject* _lineTransform) const;  // last match, else first record
    bool CheckNeigbors(const platform::SceneObject* _edgeTransformA,
                       const platform::SceneObject* _edgeTranformB) const;  // ends touch (approximately)

    // Steps, public for tests and tools.
    void setPoints();             // the ring from the corner markers
    void SetEdges();              // segment objects and records follow the ring
    void CreateEdge(int _count);  // appends _count segment objects and records
    void SetPointsHight(std::vector<platform::Vec3>& _list) const;  // every Y := pointsHight, in place
    // Nearest sampled point over the active records (the first points.size()); sets _line to the record.
    // Throws std::out_of_range without any record. Equally near segments keep the lower index.
    platform::Vec3 GetClosestLineTo(const platform::Vec3& _point, Line& _line) const;
    static void GetRangeClockWise(const std::vector<platform::Vec3>& ring, int a, int b,
                                  std::vector<platform::Vec3>& range);  // ring[a..b] forward, wrapping
    void GetRangeClockWise(int a, int b, std::vector<platform::Vec3>& range) const;    // over points
    static float CalculeDistance(const std::vector<platform::Vec3>& _points);          // closed perimeter, 3D
    bool GetEdgeInfo(const platform::SceneObject* _edgeTransfrom, Line& _edge) const;  // first record of it

  private:
    int ActiveLineCount() const;  // records that describe the current ring
    int ClosestLineIndex(const platform::Vec3& _point, platform::Vec3& closest) const;  // active records only
    std::optional<std::vector<platform::Vec3>> TrySplit(std::vector<platform::Vec3>& _splitLine,
                                                        const HitInfo& _hitInfo,
                                                        std::vector<platform::Vec3>& newOutline) const;
    platform::SceneObject& MakeSegmentObject();
};
