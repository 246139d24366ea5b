#pragma once
// A bare Bullet world set up the way Bullet's own samples do, for the physics benchmarks to run
// beside the engine's world with the same bodies.

#include <btBulletDynamicsCommon.h>

struct BareBulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};
