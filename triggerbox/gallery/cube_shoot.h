#pragma once

#include "engine/core/behaviour.h"

namespace Quillon::Demo {

// Holds its cube still until ShootCube launches it toward the main camera with an impulse of
// (camera − cube) × velocity: twice as far is twice as hard, a negative velocity sends it away.
class CubeShoot : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CubeShoot>& t);

    void OnBegin() override;
    void ShootCube(float velocity);
};

// Launches every CubeShoot on its object and its active descendants at once.
class CubeShootController : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CubeShootController>& t);

    void ShootCubes(float velocity);
};

} // namespace Quillon::Demo
