// Actors: named animations and their "AAF" lists, frame stepping, posing and the animation
// controllers.
#include "render3d/assets/glactor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glutils.h"

namespace gl3d {

namespace {

// The fields of a comma text: separated by commas; blanks and control characters around a
// field are dropped and also end an unquoted field; a field in double quotes may hold commas
// and blanks, two double quotes inside it standing for one.
std::vector<std::string> SplitCommaText(const std::string& text) {
  std::vector<std::string> fields;
  const size_t n = text.size();
  // Any byte up to and including the space character counts as blank; the unsigned cast keeps
  // bytes of 0x80 and above out of that range.
  auto blank = [&](size_t i) { return i < n && static_cast<unsigned char>(text[i]) <= ' '; };
  size_t i = 0;
  while (blank(i)) ++i;
  while (i < n) {
    std::string field;
    if (text[i] == '"') {
      ++i;
      while (i < n) {
        // Inside quotes, a doubled quote adds one quote and continues, and a single quote closes
        // the field. For example, "b,""c" yields b,"c.
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
    } else {
      while (i < n && !blank(i) && text[i] != ',') field += text[i++];
    }
    fields.push_back(std::move(field));
    while (blank(i)) ++i;
    if (i < n && text[i] == ',') {
      // A comma that is the very last character still announces a field, but the loop would end
      // before reading it; so "a," yields "a" and "".
      if (i + 1 == n) fields.emplace_back();
      do {
        ++i;
      } while (blank(i));
    }
  }
  return fields;
}

// A decimal 32-bit integer with an optional sign, and nothing else.
bool ParseInteger(const std::string& text, int& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars does not accept a leading plus, so it is skipped here. An input that is just "+"
  // then leaves an empty range and fails the check below.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // The parse fails on out-of-range values, on trailing characters such as "12x", and on empty
  // text.
  return error == std::errc() && end == last && first != last;
}

int ParseField(const std::string& text, const std::string& line) {
  int value = 0;
  if (!ParseInteger(text, value))
    throw EConvertError("Animation list: '" + text + "' is not a valid integer value (line \"" +
                        line + "\")");
  return value;
}

bool SameTextAscii(const std::string& a, const std::string& b) {
  // Only ASCII letters are folded, so matching does not depend on the locale; "Walk" equals
  // "WALK".
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

// --- animations ---

TActorAnimation::~TActorAnimation() {
  // The actor may be holding this animation as its pending smooth target; clearing it keeps the
  // actor from later reading a destroyed item.
  if (TGLActor* actor = Actor(); actor && actor->targetSmoothAnimation_ == this)
    actor->targetSmoothAnimation_ = nullptr;
}

TGLActor* TActorAnimation::Actor() const {
  // Null when the item is not in an actor's animation collection, and then FrameCount is 0.
  auto* animations = dynamic_cast<TActorAnimations*>(Collection());
  return animations ? animations->Owner() : nullptr;
}

void TActorAnimation::Assign(const TPersistent* source) {
  if (auto* animation = dynamic_cast<const TActorAnimation*>(source)) {
    name_ = animation->name_;
    startFrame_ = animation->startFrame_;
    endFrame_ = animation->endFrame_;
    reference_ = animation->reference_;
    return;
  }
  TCollectionItem::Assign(source);
}

std::string TActorAnimation::GetDisplayName() const {
  return std::to_string(Index()) + " - " + name_ + " [" + std::to_string(startFrame_) + " - " +
         std::to_string(endFrame_) + "]";
}

int TActorAnimation::FrameCount() const {
  TGLActor* actor = Actor();
  if (!actor) return 0;
  switch (reference_) {
    case aarMorph: return actor->MeshObjects().MorphTargetCount();
    case aarSkeleton: return actor->Skeleton().Frames().Count();
    case aarNone: break;
  }
  return 0;
}

void TActorAnimation::SetStartFrame(int value) {
  if (value < 0) value = 0;
  // With FrameCount 10, a value of 12 becomes 9. With no frames at all, the value ends at -1. The
  // end frame is raised so that start never exceeds end.
  if (value >= FrameCount()) value = FrameCount() - 1;
  startFrame_ = value;
  if (endFrame_ < startFrame_) endFrame_ = startFrame_;
}

void TActorAnimation::SetEndFrame(int value) {
  if (value < 0) value = 0;
  if (value >= FrameCount()) value = FrameCount() - 1;
  endFrame_ = value;
  // The start frame is lowered so that the start never exceeds the end; for example, start 8 and
  // SetEndFrame(5) leave both at 5.
  if (startFrame_ > endFrame_) startFrame_ = endFrame_;
}

void TActorAnimation::SetReference(TActorAnimationReference value) {
  if (value == reference_) return;
  reference_ = value;
  // The new reference can have a different frame count, so both bounds are clamped again through
  // the setters.
  SetStartFrame(startFrame_);
  SetEndFrame(endFrame_);
}

void TActorAnimation::SetFromText(const std::string& line) {
  const std::vector<std::string> fields = SplitCommaText(line);
  if (fields.size() < 3)
    throw EConvertError("Animation list: \"" + line +
                        "\" needs a name, a start frame and an end frame");
  // Both numbers are parsed before any field is assigned, so a bad line raises EConvertError and
  // leaves the animation unchanged.
  const int start = ParseField(fields[1], line);
  const int end = ParseField(fields[2], line);
  TActorAnimationReference reference = reference_;
  // "walk,0,15,skeleton" selects the skeleton, and an unknown fourth word keeps the current
  // reference. Exactly three fields, or more than four, select morph. The frames are taken as
  // written, without clamping.
  if (fields.size() == 4) {
    if (SameTextAscii(fields[3], "morph"))
      reference = aarMorph;
    else if (SameTextAscii(fields[3], "skeleton"))
      reference = aarSkeleton;
  } else {
    reference = aarMorph;
  }
  name_ = fields[0];
  startFrame_ = start;
  endFrame_ = end;
  reference_ = reference;
}

TActorAnimations::TActorAnimations(TGLActor* owner)
    : TCollection(owner,
                  [](TCollection* c) -> std::unique_ptr<TCollectionItem> {
                    // The factory makes the collection create TActorAnimation items, which the
                    // static_cast in ItemAt depends on.
                    return std::make_unique<TActorAnimation>(c);
                  }),
      owner_(owner) {}

TActorAnimation* TActorAnimations::ItemAt(int index) const {
  if (index < 0 || index >= Count()) throw EListError("Invalid list index");
  return static_cast<TActorAnimation*>(Items(index));
}

TActorAnimation* TActorAnimations::FindByName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i)
    if (SameTextAscii(ItemAt(i)->Name(), name)) return ItemAt(i);
  return nullptr;
}

void TActorAnimations::Assign(const TPersistent* source) {
  if (auto* animations = dynamic_cast<const TActorAnimations*>(source)) {
    // Without this guard, Clear would empty the source before it was copied.
    if (animations == this) return;
    BeginUpdate();
    Clear();
    for (int i = 0; i < animations->Count(); ++i) AddAnimation()->Assign(animations->ItemAt(i));
    EndUpdate();
    return;
  }
  TCollection::Assign(source);
}

void TActorAnimations::LoadAnimationList(TStream& stream) {
  std::string header, countLine;
  ReadLineCRLF(stream, header);  // any header is accepted
  ReadLineCRLF(stream, countLine);
  int count = 0;
  if (!ParseInteger(countLine, count))
    throw EConvertError("Animation list: the count line \"" + countLine + "\" is not an integer");
  // Every line is read and checked before the collection changes.
  TActorAnimations read(owner_);
  for (int i = 0; i < count; ++i) {
    std::string line;
    if (!ReadLineCRLF(stream, line))
      throw EConvertError("Animation list: " + std::to_string(count) + " animations announced, " +
                          std::to_string(i) + " present");
    read.AddAnimation()->SetFromText(line);
  }
  BeginUpdate();
  Clear();
  for (int i = 0; i < read.Count(); ++i) AddAnimation()->Assign(read.ItemAt(i));
  EndUpdate();
}

void TActorAnimations::SaveAnimationList(TStream& stream) const {
  // Writes the header and count lines that LoadAnimationList reads back, and always writes the
  // fourth field.
  std::string text = "AAF\r\n" + std::to_string(Count()) + "\r\n";
  for (int i = 0; i < Count(); ++i) {
    const TActorAnimation* a = ItemAt(i);
    text += a->Name() + "," + std::to_string(a->StartFrame()) + "," +
            std::to_string(a->EndFrame()) + "," +
            (a->Reference() == aarSkeleton ? "skeleton" : "morph") + "\r\n";
  }
  stream.WriteBuffer(text.data(), text.size());
}

// --- the actor ---

TGLActor::TGLActor(TComponent* owner)
    : TGLBaseMesh(owner), animations_(std::make_unique<TActorAnimations>(this)) {
  // The pose changes at every step: the geometry is drawn directly, never compiled.
  SetObjectStyle(ObjectStyle() | sfImmediate);
}

TGLActor::~TGLActor() {
  // The controllers hear of it through their free notification.
  targetSmoothAnimation_ = nullptr;
  // The animations are destroyed here, while the actor is still whole, because each animation's
  // destructor reaches back to the actor through its collection.
  animations_.reset();
}

int TGLActor::FrameCount() {
  switch (reference_) {
    case aarMorph: return MeshObjects().MorphTargetCount();
    case aarSkeleton: return Skeleton().Frames().Count();
    case aarNone: break;
  }
  return 0;
}

void TGLActor::SetStartFrame(int value) {
  // Unlike the animation's setter, a value outside the frames is ignored rather than clamped. The
  // current frame is pulled into the new range.
  if (value < 0 || value >= FrameCount()) return;
  startFrame_ = value;
  if (endFrame_ < startFrame_) endFrame_ = startFrame_;
  if (currentFrame_ < startFrame_) SetCurrentFrame(startFrame_);
}

void TGLActor::SetEndFrame(int value) {
  if (value < 0 || value >= FrameCount()) return;
  endFrame_ = value;
  if (currentFrame_ > endFrame_) SetCurrentFrame(endFrame_);
}

void TGLActor::SetReference(TActorAnimationReference value) {
  if (value == reference_) return;
  reference_ = value;
  InvalidateDisplayList();
}

void TGLActor::SetCurrentFrame(int value) {
  if (value == currentFrame_) return;
  const int count = FrameCount();
  // Clamped to 0 .. FrameCount - 1, and the sub-frame progress restarts at 0.
  if (value > count - 1) value = count - 1;
  if (value < 0) value = 0;
  currentFrame_ = value;
  currentFrameDelta_ = 0;
  switch (animationMode_) {
    case aamPlayOnce:
      // Play-once stops on reaching the end frame. Bounce turns around at each end: with start 2
      // and end 5, reaching 5 switches to backward and reaching 2 switches to forward.
      if (currentFrame_ == endFrame_) animationMode_ = aamNone;
      break;
    case aamBounceForward:
      if (currentFrame_ == endFrame_) animationMode_ = aamBounceBackward;
      break;
    case aamBounceBackward:
      if (currentFrame_ == startFrame_) animationMode_ = aamBounceForward;
      break;
    default: break;
  }
  InvalidateDisplayList();
  if (OnFrameChanged) OnFrameChanged(this);
}

void TGLActor::SetOptions(std::uint8_t value) {
  if (value == options_) return;
  options_ = value;
  InvalidateDisplayList();
}

int TGLActor::NextFrameIndex() {
  // A pending smooth switch makes the target's first frame the next one, so interpolation blends
  // toward the new animation before it takes over.
  if (targetSmoothAnimation_ && animationMode_ != aamExternal)
    return targetSmoothAnimation_->StartFrame();
  switch (animationMode_) {
    case aamNone:
    case aamPlayOnce: return std::min(currentFrame_ + 1, endFrame_);
    case aamLoop:
    case aamBounceForward:
      if (currentFrame_ + 1 <= endFrame_) return currentFrame_ + 1;
      // Wraps past the end; with start 2, end 5 and current 5, this gives min(5, 2) = 2.
      return std::min(endFrame_, currentFrame_ + startFrame_ - endFrame_);
    case aamBounceBackward:
    case aamLoopBackward:
      if (currentFrame_ - 1 >= startFrame_) return currentFrame_ - 1;
      // Wraps below the start; with start 2, end 5 and current 2, this gives max(2, 5) = 5.
      return std::max(startFrame_, endFrame_ - (startFrame_ - currentFrame_));
    case aamExternal: break;
  }
  return currentFrame_;
}

void TGLActor::AdvanceFrames(int count) {
  for (int i = 0; i < count; ++i) {
    SetCurrentFrame(NextFrameIndex());
    // Both callbacks are checked after every single step, so a range with start equal to end fires
    // both.
    if (OnEndFrameReached && currentFrame_ == endFrame_) OnEndFrameReached(this);
    if (OnStartFrameReached && currentFrame_ == startFrame_) OnStartFrameReached(this);
  }
}

void TGLActor::SwitchToAnimation(TActorAnimation* animation, bool smooth) {
  if (!animation) return;
  if (smooth) {
    // A smooth switch only records the target; AdvanceTime applies it once the next whole frame is
    // due.
    targetSmoothAnimation_ = animation;
    currentFrameDelta_ = 0;
    return;
  }
  // The reference is set first so the new bounds are checked against its frame count; the current
  // frame is set last, inside the new range.
  SetReference(animation->Reference());
  SetStartFrame(animation->StartFrame());
  SetEndFrame(animation->EndFrame());
  SetCurrentFrame(animation->StartFrame());
}

void TGLActor::SwitchToAnimation(int index, bool smooth) {
  if (index >= 0 && index < animations_->Count())
    SwitchToAnimation(animations_->ItemAt(index), smooth);
}

void TGLActor::SwitchToAnimation(const std::string& name, bool smooth) {
  SwitchToAnimation(animations_->FindByName(name), smooth);
}

std::string TGLActor::CurrentAnimation() const {
  for (int i = 0; i < animations_->Count(); ++i) {
    const TActorAnimation* a = animations_->ItemAt(i);
    // Matched by frame range alone, so the first animation with this range is named; the result is
    // empty when none matches.
    if (a->StartFrame() == startFrame_ && a->EndFrame() == endFrame_) return a->Name();
  }
  return {};
}

void TGLActor::SynchronizeWith(TGLActor* reference) {
  if (!reference) return;
  const int count = FrameCount();
  // Only frames that exist in this actor are copied, and a frame out of range keeps its own value.
  if (reference->startFrame_ < count) startFrame_ = reference->startFrame_;
  if (reference->endFrame_ < count) endFrame_ = reference->endFrame_;
  if (reference->currentFrame_ < count) currentFrame_ = reference->currentFrame_;
  reference_ = reference->reference_;
  currentFrameDelta_ = reference->currentFrameDelta_;
  animationMode_ = reference->animationMode_;
  frameInterpolation_ = reference->frameInterpolation_;
  // The reference's pointer belongs to its own collection, so the target is looked up by name in
  // this actor's list.
  targetSmoothAnimation_ = reference->targetSmoothAnimation_
                               ? animations_->FindByName(reference->targetSmoothAnimation_->Name())
                               : nullptr;
  if (Skeleton().Frames().Count() > 0 && reference->Skeleton().Frames().Count() > 0)
    Skeleton().SyncWith(reference->Skeleton());
}

void TGLActor::LoadFromStream(const std::string& fileName, TStream& stream) {
  TGLBaseMesh::LoadFromStream(fileName, stream);
  // A load from a named file starts with no animations and no pending switch.
  if (!fileName.empty()) {
    targetSmoothAnimation_ = nullptr;
    animations_->Clear();
  }
}

void TGLActor::MeshLoaded() {
  startFrame_ = 0;
  // The whole frame range is selected; with no frames the end frame becomes -1.
  endFrame_ = FrameCount() - 1;
  currentFrame_ = 0;
  if (OnFrameChanged) OnFrameChanged(this);
  TGLBaseMesh::MeshLoaded();
}

void TGLActor::AdvanceTime(const TProgressTimes& progressTimes) {
  TGLBaseMesh::AdvanceTime(progressTimes);
  if (animationMode_ == aamNone || Interval <= 0 || startFrame_ == endFrame_ || FrameCount() < 2)
    return;
  // The progress in frames grows by deltaTime * 1000 / Interval; for example, 0.25 with Interval
  // 100 adds 2.5.
  currentFrameDelta_ = float(currentFrameDelta_ + progressTimes.deltaTime * 1000 / Interval);
  // Only a total strictly above 1 steps; 2.5 steps two frames and keeps 0.5. Without
  // interpolation, nothing is redrawn until a frame changes.
  if (currentFrameDelta_ > 1) {
    if (targetSmoothAnimation_) {
      TActorAnimation* animation = targetSmoothAnimation_;
      targetSmoothAnimation_ = nullptr;
      // The target is cleared before the switch so that NextFrameIndex returns to normal stepping
      // from the target's start frame.
      SwitchToAnimation(animation, false);
    }
    const float whole = std::trunc(currentFrameDelta_);
    const float fraction = currentFrameDelta_ - whole;
    AdvanceFrames(int(whole));
    currentFrameDelta_ = fraction;
    InvalidateDisplayList();
  } else if (frameInterpolation_ != afpNone) {
    InvalidateDisplayList();
  }
}

void TGLActor::DrawCurrentFrame(TRenderContextInfo& rci) {
  const int next = NextFrameIndex();
  switch (reference_) {
    case aarMorph:
      if (next >= 0) {
        if (frameInterpolation_ == afpLinear)
          MeshObjects().LerpMorph(currentFrame_, next, currentFrameDelta_);
        else
          MeshObjects().MorphTo(currentFrame_);
      }
      break;
    case aarSkeleton:
      if (Skeleton().Frames().Count() > 0) {
        // The actor's own frame pair enters the blend with weight 1, followed by one entry from
        // each controller that supplies one.
        if (controlers_ && animationMode_ != aamExternal) {
          std::vector<TBlendedLerpInfo> blend(1);
          if (next < 0 || frameInterpolation_ == afpNone)
            blend[0] = {currentFrame_, currentFrame_, 0, 1};
          else
            blend[0] = {currentFrame_, next, currentFrameDelta_, 1};
          for (TGLBaseAnimationControler* controler : *controlers_) {
            TBlendedLerpInfo entry;
            if (controler->FillBlendEntry(entry)) blend.push_back(entry);
          }
          Skeleton().BlendFrames(blend);
        } else if (next >= 0 && animationMode_ != aamExternal) {
          if (frameInterpolation_ == afpLinear)
            Skeleton().LerpFrames(currentFrame_, next, currentFrameDelta_);
          else
            Skeleton().SetCurrentFrame(*Skeleton().Frames().ItemAt(currentFrame_));
        }
        Skeleton().DeformMeshes(options_ & aoSkeletonNormalizeNormals);
      }
      break;
    case aarNone: break;
  }
  TGLBaseMesh::DrawGeometry(rci);
  if (OverlaySkeleton()) {
    // The bones are drawn over the mesh with depth testing off. TPop pops the attributes even if
    // DrawBones throws.
    GL().glPushAttrib(GL_ENABLE_BIT);
    GL().glDisable(GL_DEPTH_TEST);
    struct TPop {
      ~TPop() { GL().glPopAttrib(); }
    } pop;
    Skeleton().RootBones().DrawBones(rci);
  }
}

void TGLActor::Assign(const TPersistent* source) {
  TGLBaseMesh::Assign(source);
  if (auto* actor = dynamic_cast<const TGLActor*>(source)) {
    // The animations are copied before SynchronizeWith, which looks up the smooth target by name
    // in this list.
    animations_->Assign(actor->animations_.get());
    animationMode_ = actor->animationMode_;
    SynchronizeWith(const_cast<TGLActor*>(actor));
  }
}

void TGLActor::RegisterControler(TGLBaseAnimationControler* controler) {
  if (!controlers_) controlers_ = std::make_unique<std::vector<TGLBaseAnimationControler*>>();
  controlers_->push_back(controler);
  // The free notification lets Notification drop the controller from the list when the controller
  // is destroyed.
  FreeNotification(controler);
}

void TGLActor::UnregisterControler(TGLBaseAnimationControler* controler) {
  if (!controlers_) return;
  // Erase-remove drops every copy of the pointer. The list is released once empty, so
  // DrawCurrentFrame falls back to plain frame interpolation.
  controlers_->erase(std::remove(controlers_->begin(), controlers_->end(), controler),
                     controlers_->end());
  TComponent::RemoveFreeNotification(controler);
  if (controlers_->empty()) controlers_.reset();
}

void TGLActor::Notification(TComponent* component, TOperation operation) {
  // A removed component is erased from the controller list whether or not it was ever registered.
  if (operation == opRemove && controlers_) {
    controlers_->erase(std::remove(controlers_->begin(), controlers_->end(), component),
                       controlers_->end());
    if (controlers_->empty()) controlers_.reset();
  }
  TGLBaseMesh::Notification(component, operation);
}

// --- controllers ---

TGLBaseAnimationControler::~TGLBaseAnimationControler() {
  // Unregistering removes this controller from the actor's blend list before the controller's
  // memory goes.
  if (actor_) actor_->UnregisterControler(this);
  actor_ = nullptr;
}

void TGLBaseAnimationControler::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (actor_) NotifyActor();
}

void TGLBaseAnimationControler::SetActor(TGLActor* actor) {
  if (actor == actor_) return;
  // The controller is detached from the previous actor before joining the new one, so it is never
  // in two lists.
  if (actor_) actor_->UnregisterControler(this);
  actor_ = actor;
  if (actor_) {
    actor_->RegisterControler(this);
    NotifyActor();
  }
}

void TGLBaseAnimationControler::NotifyActor() {
  // The actor is notified through PropagateChange, so it draws the changed blend.
  if (actor_) actor_->PropagateChange(actor_);
}

void TGLBaseAnimationControler::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component == actor_) actor_ = nullptr;
  TComponent::Notification(component, operation);
}

void TGLAnimationControler::SetAnimationName(const std::string& name) {
  if (name == animationName_) return;
  animationName_ = name;
  NotifyActor();
}

void TGLAnimationControler::SetRatio(float value) {
  // Clamped to 0–1 before the comparison, so 1.5 and 1 count as the same value.
  value = std::clamp(value, 0.0f, 1.0f);
  if (value == ratio_) return;
  ratio_ = value;
  NotifyActor();
}

void TGLAnimationControler::NotifyActor() {
  // Without a name there is nothing to blend, so no change is propagated.
  if (!animationName_.empty()) TGLBaseAnimationControler::NotifyActor();
}

bool TGLAnimationControler::FillBlendEntry(TBlendedLerpInfo& entry) {
  if (!Enabled() || !Actor()) return false;
  TActorAnimation* animation = Actor()->Animations().FindByName(animationName_);
  if (!animation) return false;
  const int start = animation->StartFrame(), end = animation->EndFrame();
  // The ends are taken exactly, so a ratio of 1 never pairs the end frame with the frame after it.
  if (ratio_ == 0) {
    entry = {start, start, 0, 1};
  } else if (ratio_ == 1) {
    entry = {end, end, 0, 1};
  } else {
    // With start 10, end 20 and ratio 0.35, x is 13.5, giving frames 13 and 14 with a lerp factor
    // of 0.5.
    const double x = double(end - start) * ratio_ + start;
    entry.frameIndex1 = int(std::trunc(x));
    entry.frameIndex2 = entry.frameIndex1 + 1;
    entry.lerpFactor = float(x - std::trunc(x));
    entry.weight = 1;
  }
  entry.externalRotations = nullptr;
  entry.externalQuaternions = nullptr;
  return true;
}

}  // namespace gl3d
