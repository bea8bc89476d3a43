/*
 * Implements the angle and rotation helpers on top of glm, taking and returning degrees and
 * converting to radians only around the glm and trigonometric calls. Degenerate input, such as a
 * zero-length axis or direction, yields a fixed result instead of a division by zero.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace ho {

float Vec3::Angle(Vector3 from, Vector3 to) {
    float lengths = glm::length(from) * glm::length(to);
    if (lengths < 1e-18f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    return glm::degrees(std::acos(glm::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)));
}

}  // namespace ho

namespace ho::Quat {

Quaternion AngleAxis(float degrees, Vector3 axis) {
    float length = glm::length(axis);
    if (length < 1e-9f) return identity;
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

static float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // -90 wraps to 270. A tiny negative angle plus 360 rounds to exactly 360, which this turns
    // into 0.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

Vector3 ToEuler(Quaternion q) {
    // Inverse of Y * X * Z: read the angles off the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; row 1 of column 2 is -sin(x).
    float sinX = -m[2][1];
    sinX = glm::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Near a pitch of 90 degrees either way, both arguments of each atan2 approach zero and yaw
    // and roll cannot be told apart.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    float length = glm::length(forward);
    if (length < 1e-9f) return identity;
    Vector3 z = forward / length;
    // The operand order matters: up cross forward gives +X, the right axis.
    Vector3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along `up`: any perpendicular right axis will do.
        x = glm::cross(std::abs(z.y) < 0.9f ? Vec3::up : Vec3::right, z);
    }
    x = glm::normalize(x);
    Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation. Without the absolute value, that pair would measure 360
    // degrees apart instead of 0.
    float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(glm::min(d, 1.0f)));
}

}  // namespace ho::Quat
