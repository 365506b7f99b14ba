// libFuzzer target: bytes become an outline (rectilinear or arbitrary, raw float bits allowed), a path
// and the exit and entry points; the outline split runs in a headless engine. It must not crash, and a
// split that fails must leave the outline, its records and its segment objects exactly as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "capture/EdgeManager_2.h"
#include "capture/HitInfo.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "support/CornerOutline.h"

using platform::Vec3;

namespace {

class Bytes {
  public:
    Bytes(const std::uint8_t* data, const std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    float Small() { return static_cast<float>(static_cast<std::int8_t>(Byte())) / 4.0f; }  // quarter units
    float Raw() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = bits << 8 | Byte();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // Mostly small values; a raw float (any bits, NaN and infinities included) when the flag says so.
    float Coordinate(const bool raw) { return raw && (Byte() & 7) == 0 ? Raw() : Small(); }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A closed rectilinear ring: alternating x and z moves from the origin, then one move that lines the
// last corner up with the origin, so that the closing segment is axis-aligned too.
std::vector<Vec3> RectilinearRing(Bytes& in, const int corners) {
    std::vector<Vec3> ring{{0, 0, 0}};
    float x = 0, z = 0;
    bool lastMovedX = false;
    for (int i = 1; i < corners - 1; ++i) {
        lastMovedX = i % 2 == 1;
        (lastMovedX ? x : z) += in.Small();
        ring.push_back({x, 0, z});
    }
    if (ring.size() > 1) ring.push_back(lastMovedX ? Vec3{x, 0, 0} : Vec3{0, 0, z});
    return ring;
}

struct Snapshot {
    std::vector<Vec3> points;
    std::vector<Vec3> ends;  // from and to of every record
    std::vector<const platform::SceneObject*> objects;
    std::vector<Vec3> places;  // position, then local scale, of every segment object
    std::vector<bool> active;
};

Snapshot Take(const EdgeManager_2& edge) {
    Snapshot s;
    s.points = edge.points;
    for (const Line& line : edge.lines) {
        s.ends.push_back(line.from);
        s.ends.push_back(line.to);
        const platform::SceneObject* object = line.lineTransform.Get();
        s.objects.push_back(object);
        if (!object) continue;
        s.places.push_back(object->transform().Position());
        s.places.push_back(object->transform().LocalScale());
        s.active.push_back(object->ActiveSelf());
    }
    return s;
}

// Bitwise, so that NaN coordinates compare equal to themselves.
bool Same(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0);
}

bool Same(const Snapshot& a, const Snapshot& b) {
    return Same(a.points, b.points) && Same(a.ends, b.ends) && a.objects == b.objects && Same(a.places, b.places) &&
           a.active == b.active;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    Bytes in(data, size);
    const std::uint8_t mode = in.Byte();
    const bool rectilinear = (mode & 1) != 0, raw = (mode & 2) != 0;
    const int corners = in.Byte() % 24;
    const int pathLength = in.Byte() % 12;

    std::vector<Vec3> ring;
    if (rectilinear) {
        ring = RectilinearRing(in, corners);
    } else {
        for (int i = 0; i < corners; ++i) ring.push_back({in.Coordinate(raw), in.Coordinate(raw), in.Coordinate(raw)});
    }
    std::vector<Vec3> path;
    for (int i = 0; i < pathLength; ++i) path.push_back({in.Coordinate(raw), 0, in.Coordinate(raw)});
    HitInfo hit{{in.Coordinate(raw), 0, in.Coordinate(raw)}, {in.Coordinate(raw), 0, in.Coordinate(raw)}};
    if ((mode & 4) != 0 && !ring.empty()) hit.exitPoint = ring[in.Byte() % ring.size()];
    if ((mode & 8) != 0 && !ring.empty()) hit.enterPoint = ring[in.Byte() % ring.size()];

    platform::Engine engine;
    support::OutlineStyle style;
    style.pointsHight = (mode & 16) != 0 ? in.Small() : 0.0f;
    EdgeManager_2* edge = &support::CornerOutline::Build(engine, ring, style);

    // Two splits in a row: the second one cuts an outline the first has made.
    for (int round = 0; round < 2; ++round) {
        const Snapshot before = Take(*edge);
        std::vector<Vec3> line = path;
        const auto captured = edge->SplitEdge(line, hit);
        if (!captured && !Same(before, Take(*edge))) std::abort();  // a failed split changed the outline
        hit = {{in.Coordinate(raw), 0, in.Coordinate(raw)}, {in.Coordinate(raw), 0, in.Coordinate(raw)}};
    }
    engine.Step();
    return 0;
}
