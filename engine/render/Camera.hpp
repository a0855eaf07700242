// A perspective camera on a scene object. It looks along its object's forward direction (+Z) with its
// up (+Y) toward the top of the screen; the object's scale plays no part.
//
// Screen points are in game pixels with the origin at the bottom left and y up; their third component is
// the depth: the distance of the point in front of the camera, measured along the camera's forward
// direction. A point behind the camera has a negative depth (and x, y mirrored through the screen's
// centre, as the perspective divide gives); a point in the camera's own plane is taken as just in front
// of it, so no result is ever infinite or NaN. The field of view is the vertical angle in degrees on a
// portrait screen of aspect 9:16. A narrower screen keeps that screen's horizontal extent (its vertical
// angle grows), a wider one keeps the vertical angle (its horizontal one grows with the aspect).
#pragma once

#include "core/Types.hpp"
#include "scene/World.hpp"

namespace Kiln {

class Camera : public Component {
public:
    static auto Fields() {
        return FieldList(Field("fieldOfView", &Camera::_fieldOfView), Field("nearPlane", &Camera::_nearPlane),
                         Field("farPlane", &Camera::_farPlane));
    }

    float FieldOfView() const { return _fieldOfView; } // vertical, in degrees
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearPlane() const { return _nearPlane; }
    void SetNearPlane(float distance) { _nearPlane = distance; }
    float FarPlane() const { return _farPlane; }
    void SetFarPlane(float distance) { _farPlane = distance; }

    // For the current screen of the camera's world (see ScreenSize), or for a given screen size.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
    // The inverse: the world point at that pixel and at that depth in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen, Vec2 screenSize) const;

    // World to camera space: x right, y up, z forward (the depth).
    Mat4 ViewMatrix() const;
    // Camera space to clip space. Depth maps to w, so the divide by w works in front of the camera.
    // The angle and planes are kept in a usable range (0.01 to 179 degrees, near above 0, far beyond
    // near) so the matrix stays finite whatever the fields hold.
    Mat4 ProjectionMatrix(float aspect) const;

private:
    float _fieldOfView = 60;
    float _nearPlane = 0.3f;
    float _farPlane = 1000;
};

} // namespace Kiln
