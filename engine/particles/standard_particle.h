#pragma once
// TStandardParticle: the physics particle of the standard emitter. It flies at its start velocity,
// pulled by a constant gravity and pushed by a constant acceleration of its own, while its look
// follows its transform and gradient.
#include "engine/particles/transgrad_particle.h"

namespace eg {

class TParticlePackage;

class TStandardParticle : public TTransGradParticle {
    EG_REFLECT(TStandardParticle)
    float StartVX = 0, StartVY = 0;  // kept for the saved layout; nothing reads them
    float vx = 0, vy = 0;            // pixels per frame
    float Force = 0;                 // gravity pull added to the velocity each frame
    int ForceAngle = 0;              // whole degrees 0 … 360
    float Acc = 0;                   // acceleration per frame (scaled by delta)
    int AccAngle = 0;                // whole degrees 0 … 360
    float AccX = 0, AccY = 0;

    Ref<TParticle> MakeNewInstance() override;
    int OnUpdate() override;
    int OnReset() override;
    // Runs the movement for the part of a life of lifeTime ms that life stands for, then sets the
    // life progress.
    int SetLife(float life, int lifeTime) override;
    virtual int Accelerate();
    virtual int UpdateMove();
    virtual int UpdateAcc();
};

// A whole-degree direction brought into 0 … 360 for the tables (720 stays a full turn, 360).
int NormaliseTableAngle(int degrees);

// Takes a free particle of the blend's list from the pool and sets it up; none when the pool is
// exhausted.
Ref<TStandardParticle> CreateStandardParticle(TParticlePackage& package, const Ref<TAppImage>& image, int x, int y,
                                              float vx, float vy, int delay, int life, int blend, float force,
                                              int forceAngle, const Ref<TTransform>& transform,
                                              const Ref<TGradient>& gradient, float acc, int accAngle, int isLocked);

void RegisterStandardParticleClass();

}  // namespace eg
