/*
 * Builds new vectors and colours from the components of others, through static functions that keep
 * no state. Arguments come in by value, so a caller's vector or colour stays as it was and the
 * result must be assigned to take effect.
 */
#pragma once
// Component shuffles and single-component replacements of vectors and colours.

#include "engine/core/Math.h"

namespace Tamsel {

class Swizzle {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using Color = engine::Color;

    Swizzle() = delete;

    static Vector2 Vec2(Vector3 vec) { return {vec.x, vec.y}; }
    static Vector2 Vec2(float xy) { return {xy, xy}; }
    static Vector3 Vec3(float xyz) { return {xyz, xyz, xyz}; }
    static Vector3 Vec3(Vector2 xy, float z) { return {xy.x, xy.y, z}; }
    // The pair shifts by one slot: x = 1 with yz = (2, 3) gives (1, 2, 3), so yz.x lands in y.
    static Vector3 Vec3(float x, Vector2 yz) { return {x, yz.x, yz.y}; }
    static Vector3 Vec3(Vector2 vec) { return {vec.x, vec.y, 0.0f}; }

    static Vector2 SetX(Vector2 vec, float x) { return {x, vec.y}; }
    static Vector2 SetY(Vector2 vec, float y) { return {vec.x, y}; }
    static Vector3 SetX(Vector3 vec, float x) { return {x, vec.y, vec.z}; }
    static Vector3 SetY(Vector3 vec, float y) { return {vec.x, y, vec.z}; }
    static Vector3 SetZ(Vector3 vec, float z) { return {vec.x, vec.y, z}; }
    static Vector3 SetXY(Vector3 vec, Vector2 xy) { return {xy.x, xy.y, vec.z}; }
    static Vector3 SetYZ(Vector3 vec, Vector2 yz) { return {vec.x, yz.x, yz.y}; }

    static Color SetR(Color c, float r) { return {r, c.g, c.b, c.a}; }
    static Color SetG(Color c, float g) { return {c.r, g, c.b, c.a}; }
    static Color SetB(Color c, float b) { return {c.r, c.g, b, c.a}; }
    static Color SetA(Color c, float a) { return {c.r, c.g, c.b, a}; }
    // The alpha of rgb is dropped in favour of a, which gives the same result as SetA.
    static Color SetRGB(Color rgb, float a) { return {rgb.r, rgb.g, rgb.b, a}; }
    static Color SetRGB(float r, float g, float b, float a) { return {r, g, b, a}; }
};

}  // namespace Tamsel
