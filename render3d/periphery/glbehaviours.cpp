/*
 * Two behaviours that move a scene object at each progress tick, and the damping they use. The
 * inertia holds a translation speed plus turn, roll and pitch speeds. It can damp them, then adds
 * speed times elapsed time to its owner's position and angles. The acceleration only adds to the
 * speed of its owner's inertia, creating one when none exists, so the inertia does the moving.
 * Each class writes version 0 before its data and refuses any other version when reading. Both
 * item classes are registered during static initialisation.
 */
#include "render3d/periphery/glbehaviours.h"

#include <cmath>

#include "render3d/persistence/persistentclasses.h"

namespace gl3d {

// --- damping ---

void TGLDamping::Assign(const TPersistent* source) {
  auto* d = dynamic_cast<const TGLDamping*>(source);
  // Any other source goes to the base class.
  if (!d) return TGLUpdateAbleObject::Assign(source);
  Constant = d->Constant, Linear = d->Linear, Quadratic = d->Quadratic;
}

// Euler steps of at most 0.01 s: deltaTime 0.025 runs steps of 0.01, 0.01 and 0.005, each
// subtracting (C + L·v + Q·v²)·dt. With C = 1 and a speed of 2, the result is 1.975. The result
// may drop below 0, and a deltaTime of 0 or less returns the speed unchanged.
double TGLDamping::Calculate(double speed, double deltaTime) const {
  constexpr double step = 0.01;
  double remaining = deltaTime;
  while (remaining > 0) {
    const double dt = remaining > step ? step : remaining;
    speed -= (Constant + Linear * speed + Quadratic * speed * speed) * dt;
    remaining -= dt;
  }
  return speed;
}

void TGLDamping::WriteToFiler(TVirtualWriter& writer) const {
  writer.WriteInteger(0);
  // An all-zero damping is written as a single false flag with no floats.
  const bool any = Constant != 0 || Linear != 0 || Quadratic != 0;
  writer.WriteBoolean(any);
  if (!any) return;
  writer.WriteFloat(Constant);
  writer.WriteFloat(Linear);
  writer.WriteFloat(Quadratic);
}

void TGLDamping::ReadFromFiler(TVirtualReader& reader) {
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(ClassName(), version);
  // These stay zero when the flag is false, so a damping saved as all zero reads back as all zero.
  float values[3] = {0, 0, 0};
  if (reader.ReadBoolean())
    for (float& v : values) v = float(reader.ReadFloat());
  Constant = values[0], Linear = values[1], Quadratic = values[2];
}

// --- inertia ---

TGLBInertia::TGLBInertia(TXCollection* owner)
    : TGLBehaviour(owner),
      translationSpeed_(this, {0, 0, 0, 0}, csVector),
      translationDamping_(this),
      rotationDamping_(this) {}

void TGLBInertia::Assign(const TPersistent* source) {
  if (auto* i = dynamic_cast<const TGLBInertia*>(source)) {
    Mass = i->Mass;
    translationSpeed_.Assign(&i->translationSpeed_);
    TurnSpeed = i->TurnSpeed, RollSpeed = i->RollSpeed, PitchSpeed = i->PitchSpeed;
    DampingEnabled = i->DampingEnabled;
    translationDamping_.Assign(&i->translationDamping_);
    rotationDamping_.Assign(&i->rotationDamping_);
  }
  // Runs for every source, after the fields are copied when the source is an inertia.
  TGLBehaviour::Assign(source);
}

// The w component accumulates too; DoProgress clears w only in its velocity copy.
void TGLBInertia::ApplyTranslationAcceleration(double deltaTime, const THomogVector& acceleration) {
  THomogVector v = translationSpeed_.AsVector();
  v.x = float(v.x + deltaTime * acceleration.x);
  v.y = float(v.y + deltaTime * acceleration.y);
  v.z = float(v.z + deltaTime * acceleration.z);
  v.w = float(v.w + deltaTime * acceleration.w);
  translationSpeed_.SetFromVector(v);
}

namespace {
// A rotation speed damped towards 0 from its own side, never past it.
float DampTowardsZero(const TGLDamping& damping, float speed, double deltaTime) {
  // A negative speed is damped as its mirror and negated back. Crossing 0 stops at 0: with
  // Constant 10, a speed of 0.05 over 0.01 s gives -0.05, returned as 0.
  if (speed > 0) {
    const double v = damping.Calculate(speed, deltaTime);
    return v > 0 ? float(v) : 0;
  }
  const double v = -damping.Calculate(-speed, deltaTime);
  return v < 0 ? float(v) : 0;
}
}  // namespace

void TGLBInertia::DoProgress(const TProgressTimes& progressTimes) {
  const double dt = progressTimes.deltaTime;
  THomogVector velocity{0, 0, 0, 0};
  if (DampingEnabled) {
    // Damping acts on the length, and scaling by damped / s keeps the direction: (3, 4, 0) with
    // length 5 damped to 4 scales by 0.8 to (2.4, 3.2, 0).
    const double s = translationSpeed_.GetLength();
    if (s > 0) {
      const double damped = translationDamping_.Calculate(s, dt);
      if (damped > 0) {
        translationSpeed_.ScaleXYZ(float(damped / s));
        velocity = translationSpeed_.AsVector();
      } else {
        // Damped to or past 0, the speed is cleared instead of being reversed.
        translationSpeed_.SetFromVector({0, 0, 0, 0});
      }
    }
    TurnSpeed = DampTowardsZero(rotationDamping_, TurnSpeed, dt);
    RollSpeed = DampTowardsZero(rotationDamping_, RollSpeed, dt);
    PitchSpeed = DampTowardsZero(rotationDamping_, PitchSpeed, dt);
  } else {
    velocity = translationSpeed_.AsVector();
  }
  TGLBaseSceneObject* object = OwnerBaseSceneObject();
  // Speeds are damped even when there is no owner; only the movement needs one.
  if (!object) return;
  // Clearing w in the copy keeps the speed's w out of the position.
  velocity.w = 0;
  object->Position().AddScaledVector(velocity, float(dt));
  // Angles grow by speed × dt with no wrapping here.
  object->SetTurnAngle(float(object->TurnAngle() + TurnSpeed * dt));
  object->SetRollAngle(float(object->RollAngle() + RollSpeed * dt));
  object->SetPitchAngle(float(object->PitchAngle() + PitchSpeed * dt));
}

void TGLBInertia::WriteItemData(TVirtualWriter& writer) const {
  TGLBehaviour::WriteItemData(writer);
  // Written after the base data; ReadItemData must read in exactly this order.
  writer.WriteInteger(0);
  writer.WriteFloat(Mass);
  translationSpeed_.WriteData(writer);
  writer.WriteFloat(TurnSpeed);
  writer.WriteFloat(RollSpeed);
  writer.WriteFloat(PitchSpeed);
  writer.WriteBoolean(DampingEnabled);
  translationDamping_.WriteToFiler(writer);
  rotationDamping_.WriteToFiler(writer);
}

void TGLBInertia::ReadItemData(TVirtualReader& reader) {
  TGLBehaviour::ReadItemData(reader);
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(ClassName(), version);
  // Into a scratch inertia: a failed read leaves this one as it was.
  TGLBInertia scratch(nullptr);
  scratch.Mass = float(reader.ReadFloat());
  scratch.translationSpeed_.ReadData(reader);
  scratch.TurnSpeed = float(reader.ReadFloat());
  scratch.RollSpeed = float(reader.ReadFloat());
  scratch.PitchSpeed = float(reader.ReadFloat());
  scratch.DampingEnabled = reader.ReadBoolean();
  scratch.translationDamping_.ReadFromFiler(reader);
  scratch.rotationDamping_.ReadFromFiler(reader);
  Mass = scratch.Mass;
  translationSpeed_.StoreVector(scratch.translationSpeed_.AsVector());
  TurnSpeed = scratch.TurnSpeed, RollSpeed = scratch.RollSpeed, PitchSpeed = scratch.PitchSpeed;
  DampingEnabled = scratch.DampingEnabled;
  translationDamping_.Assign(&scratch.translationDamping_);
  rotationDamping_.Assign(&scratch.rotationDamping_);
}

// Returns the object's existing inertia, or makes a new one with the behaviours collection as its
// owner.
TGLBInertia* GetOrCreateInertia(TGLBaseSceneObject* object) {
  TGLBehaviours& behaviours = object->Behaviours();
  const int index = behaviours.IndexOfItemClass(XCollectionClassOf<TGLBInertia>());
  if (index >= 0) return static_cast<TGLBInertia*>(behaviours.ItemAt(index));
  return new TGLBInertia(&behaviours);
}

// --- acceleration ---

TGLBAcceleration::TGLBAcceleration(TXCollection* owner)
    : TGLBehaviour(owner), acceleration_(this, {0, 0, 0, 0}, csVector) {}

void TGLBAcceleration::Assign(const TPersistent* source) {
  if (auto* a = dynamic_cast<const TGLBAcceleration*>(source))
    acceleration_.Assign(&a->acceleration_);
  TGLBehaviour::Assign(source);
}

void TGLBAcceleration::DoProgress(const TProgressTimes& progressTimes) {
  TGLBaseSceneObject* object = OwnerBaseSceneObject();
  if (!object) return;
  // Only the speed changes here. The position moves in the inertia's own DoProgress, so within one
  // tick the effect depends on which behaviour progresses first.
  GetOrCreateInertia(object)->ApplyTranslationAcceleration(progressTimes.deltaTime,
                                                           acceleration_.AsVector());
}

void TGLBAcceleration::WriteItemData(TVirtualWriter& writer) const {
  TGLBehaviour::WriteItemData(writer);
  writer.WriteInteger(0);
  acceleration_.WriteData(writer);
}

void TGLBAcceleration::ReadItemData(TVirtualReader& reader) {
  TGLBehaviour::ReadItemData(reader);
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(ClassName(), version);
  acceleration_.ReadData(reader);
}

namespace {
// Its constructor runs once during static initialisation and registers both classes so they can be
// found by class.
struct TRegisterBehaviours {
  TRegisterBehaviours() {
    AddXCollectionItemClass(XCollectionClassOf<TGLBInertia>());
    AddXCollectionItemClass(XCollectionClassOf<TGLBAcceleration>());
  }
} registerBehaviours;
}  // namespace

}  // namespace gl3d
