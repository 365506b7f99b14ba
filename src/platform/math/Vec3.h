#pragma once

namespace platform {

// Three float32 components in world units; +Y is up, the board lies in the XZ plane.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(const float _x, const float _y, const float _z) : x(_x), y(_y), z(_z) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(const float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(const float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3& o) const = default;  // exact compare, no epsilon: list searches

    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const;                                 // Euclidean length
    Vec3 Normalized() const;                              // zero stays zero
    constexpr Vec3 Scaled(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }  // component-wise
};

constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Distance(const Vec3& a, const Vec3& b);                       // Euclidean, in 3D
bool ApproxEqual(const Vec3& a, const Vec3& b);                     // squared distance below 9.99999944e-11
inline bool ApproxUnequal(const Vec3& a, const Vec3& b) { return !ApproxEqual(a, b); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);                   // t clamped to 0..1
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);          // t as given
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);  // never past target

}  // namespace platform
