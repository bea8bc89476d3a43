#pragma once
// The engine's maths vocabulary. Axes follow the convention the game code is written
// against: +X right, +Y up, +Z forward; angles in the API are degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ho {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;
using Color = glm::vec4;

// A half and a whole turn, in radians.
inline constexpr float PI = 3.14159265358979f;
inline constexpr float TAU = 2.0f * PI;

namespace Vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};

// Angle in degrees (0..180) between two directions; 0 when either is zero.
float Angle(Vector3 from, Vector3 to);
}  // namespace Vec3

namespace Quat {
inline const Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation about `axis` (need not be unit length) by `degrees`.
Quaternion AngleAxis(float degrees, Vector3 axis);
// Rotation by Euler angles in degrees, applied about Z, then X, then Y.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
// Euler angles in degrees (each in [0, 360)) that Euler() turns back into `q`.
Vector3 ToEuler(Quaternion q);
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vec3::up);
// Angle in degrees between two rotations.
float Angle(Quaternion a, Quaternion b);
}  // namespace Quat

}  // namespace ho
