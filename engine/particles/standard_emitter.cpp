/*
 * Emits particles that fly under physics. EmitParticle draws a point, a speed and direction, an
 * acceleration and a look, turns them into a start position and velocity, and passes them to
 * CreateStandardParticle with the emitter's package. The ten physics settings are copied, saved
 * and loaded after the basic emitter data, each at a fixed position inside its named entry.
 */
#include "engine/particles/standard_emitter.h"

#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "platform/os/system.h"
#include "engine/particles/particles_state.h"

namespace eg {

TStandardEmitter::TStandardEmitter() {
    // The base named the object while it was only a TGameObject.
    Name.clear();
    CreateNewGameObject(*this);
}

Ref<TGameObject> TStandardEmitter::Instantiate() { return New<TStandardEmitter>(); }

Ref<TStandardEmitter> CreateStandardEmitter() {
    auto e = New<TStandardEmitter>();
    return e;
}

Ref<TParticle> TStandardEmitter::GetParticleInstance() { return New<TStandardParticle>(); }

// The draws share one random source, so changing their order changes which values a seeded run
// gives to each particle.
Ref<TParticle> TStandardEmitter::EmitParticle(int delay) {
    TDim& p = *particlesState.RandomDim;
    if (EmittShape) EmittShape->GetRandomDim(p, *this);
    else p.x = p.y = 0;
    const float force = static_cast<float>(Rnd(EmitForceStart, EmitForceEnd));
    // Takes half the width off the centre and adds a random part of the full width. With the
    // defaults -90 and 32 that is -106 to -74 degrees, before the emitter's own Rotation turns the
    // whole cone.
    const float angle = EmitRotation - EmitRotationWide * 0.5f + static_cast<float>(Rnd(0, EmitRotationWide)) + Rotation;
    const float acc = static_cast<float>(Rnd(AccelerationStart, AccelerationEnd));
    // The same cone rule for the push: the defaults 45 and 64 give 13 to 77 degrees plus Rotation.
    const float accAngle =
        AccelerationAngle - AccelerationWide * 0.5f + static_cast<float>(Rnd(0, AccelerationWide)) + Rotation;
    Ref<TTransform> transform = PickTransform();
    Ref<TGradient> gradient = PickGradient();
    int px, py, locked;
    if (auto lock = GetLockedObject()) {
        // A locked particle is placed relative to the lock object. With the emitter at x 150, the
        // lock at 100 and a shape point of 5, px is 55; unlocked it would be 155. The offset is
        // turned into a whole number before the shape point is added.
        px = SaturatingInt(p.x + static_cast<float>(SaturatingInt(x - lock->x)));
        py = SaturatingInt(p.y + static_cast<float>(SaturatingInt(y - lock->y)));
        locked = 1;
    } else {
        px = SaturatingInt(x + p.x);
        py = SaturatingInt(y + p.y);
        locked = 0;
    }
    const int life = RandomLife();
    Ref<TAppImage> image = GetParticleImage();
    // Tested after the draws, so an emitter without a package still uses up random numbers;
    // TRoutedEmitter tests its package first.
    if (!Package) return nullptr;
    // Speed and angle become a velocity: speed 2 at -90 degrees gives vx 0 and vy -2, which is
    // upwards. A Gravity of 5 is passed on as a pull of 0.5, and its direction turns with the
    // emitter's Rotation. The two angles are made whole because the particle looks them up in
    // degree tables.
    return CreateStandardParticle(*Package, image, px, py, force * static_cast<float>(Cos(angle)),
                                  force * static_cast<float>(Sin(angle)), delay, life, ParticleBlend, Gravity * 0.1f,
                                  SaturatingInt(GravityAngle + Rotation), transform, gradient, acc,
                                  SaturatingInt(accAngle), locked);
}

// Writes into o from this emitter. A new physics setting has to be added here as well as to
// saving, loading and registration, or copies lose it.
int TStandardEmitter::CopyStandardEmitterData(TStandardEmitter& o) {
    o.EmitRotation = EmitRotation;
    o.EmitRotationWide = EmitRotationWide;
    o.EmitForceStart = EmitForceStart;
    o.EmitForceEnd = EmitForceEnd;
    o.Gravity = Gravity;
    o.GravityAngle = GravityAngle;
    o.AccelerationStart = AccelerationStart;
    o.AccelerationEnd = AccelerationEnd;
    o.AccelerationAngle = AccelerationAngle;
    o.AccelerationWide = AccelerationWide;
    return 0;
}

// The direction is from this emitter into other; if other is not a standard emitter, nothing is
// copied.
int TStandardEmitter::CopyOwn(const Ref<TGameObject>& other) {
    auto o = Cast<TStandardEmitter>(other);
    if (!o) return 0;
    CopyEmitterData(*o);
    CopyBasicEmitterData(*o);
    CopyStandardEmitterData(*o);
    return CopyTransGradData(*o);
}

// The last number is the value's position inside the entry. LoadStandardEmitterData reads by the
// same positions, so changing one side alone would mix up the settings of saved emitters.
int TStandardEmitter::SaveStandardEmitterData(const Ref<TBlockFile>& bf) {
    AddFloatToBlock(bf, "Emission", EmitRotation, 0);
    AddFloatToBlock(bf, "Emission", EmitRotationWide, 1);
    AddFloatToBlock(bf, "Emission", EmitForceStart, 2);
    AddFloatToBlock(bf, "Emission", EmitForceEnd, 3);
    AddFloatToBlock(bf, "Gravity", Gravity, 0);
    AddFloatToBlock(bf, "Gravity", GravityAngle, 1);
    AddFloatToBlock(bf, "Acceleration", AccelerationStart, 0);
    AddFloatToBlock(bf, "Acceleration", AccelerationEnd, 1);
    AddFloatToBlock(bf, "Acceleration", AccelerationAngle, 2);
    AddFloatToBlock(bf, "Acceleration", AccelerationWide, 3);
    return 0;
}

// Overwrites all ten settings, so the defaults from the constructor do not outlive a load.
int TStandardEmitter::LoadStandardEmitterData(const Ref<TBlockFile>& bf) {
    EmitRotation = GetBfFloat(bf, "Emission", 0);
    EmitRotationWide = GetBfFloat(bf, "Emission", 1);
    EmitForceStart = GetBfFloat(bf, "Emission", 2);
    EmitForceEnd = GetBfFloat(bf, "Emission", 3);
    Gravity = GetBfFloat(bf, "Gravity", 0);
    GravityAngle = GetBfFloat(bf, "Gravity", 1);
    AccelerationStart = GetBfFloat(bf, "Acceleration", 0);
    AccelerationEnd = GetBfFloat(bf, "Acceleration", 1);
    AccelerationAngle = GetBfFloat(bf, "Acceleration", 2);
    AccelerationWide = GetBfFloat(bf, "Acceleration", 3);
    return 0;
}

int TStandardEmitter::SaveEmitterClass(const Ref<TBlockFile>& bf) {
    SaveBasicEmitterData(bf);
    SaveTransGradEmitter(bf);
    return SaveStandardEmitterData(bf);
}

// Runs in the same order as SaveEmitterClass: basic data, then look, then physics.
int TStandardEmitter::LoadEmitterClass(const Ref<TBlockFile>& bf) {
    LoadBasicEmitterData(bf);
    LoadTransGradEmitter(bf);
    return LoadStandardEmitterData(bf);
}

void RegisterStandardEmitterClass() {
    ClassInfo& c = RegisterClassOf<TStandardEmitter>("TStandardEmitter", "TTransGradEmitter");
    EG_FIELD(c, TStandardEmitter, EmitRotation);
    EG_FIELD(c, TStandardEmitter, EmitRotationWide);
    EG_FIELD(c, TStandardEmitter, EmitForceStart);
    EG_FIELD(c, TStandardEmitter, EmitForceEnd);
    EG_FIELD(c, TStandardEmitter, Gravity);
    EG_FIELD(c, TStandardEmitter, GravityAngle);
    EG_FIELD(c, TStandardEmitter, AccelerationStart);
    EG_FIELD(c, TStandardEmitter, AccelerationEnd);
    EG_FIELD(c, TStandardEmitter, AccelerationAngle);
    EG_FIELD(c, TStandardEmitter, AccelerationWide);
}

}  // namespace eg
