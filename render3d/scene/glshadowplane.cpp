/*
 * Renders a plane that carries the flattened shadow of one object, or of the whole scene, cast by
 * one light. RenderContent first draws the plane: with its material, into the stencil only, or
 * invisibly when transparent. It then redraws the caster through a planar projection matrix in the
 * single shadow colour, with materials, texturing, lighting and fog off. The stencil keeps the
 * shadow on the plane's pixels and is zeroed where shadow is blended; the scissor limits work to
 * the plane's screen rectangle. Free notifications on caster and light drop the references when
 * either is destroyed.
 */
#include "render3d/scene/glshadowplane.h"

#include "render3d/opengl/glcalls.h"
#include "render3d/scene/glscenebuffer.h"

namespace gl3d {

TGLShadowPlane::TGLShadowPlane(TComponent* owner)
    : TGLPlane(owner), shadowColor_(this, {0, 0, 0, 0.5f}) {
  // The plane is rendered in immediate mode, with no display list.
  SetObjectStyle(ObjectStyle() | sfImmediate);
}

TGLShadowPlane::~TGLShadowPlane() {
  // Clearing both references removes this plane's free notifications from the caster and the
  // light.
  SetShadowingObject(nullptr);
  SetShadowedLight(nullptr);
}

void TGLShadowPlane::SetShadowingObject(TGLBaseSceneObject* object) {
  if (object == shadowingObject_) return;
  if (shadowingObject_) shadowingObject_->RemoveFreeNotification(this);
  shadowingObject_ = object;
  if (shadowingObject_) shadowingObject_->AddFreeNotification(this);
  PropagateChange(this);
}

void TGLShadowPlane::SetShadowedLight(TGLLightSource* light) {
  if (light == shadowedLight_) return;
  if (shadowedLight_) shadowedLight_->RemoveFreeNotification(this);
  shadowedLight_ = light;
  if (shadowedLight_) shadowedLight_->AddFreeNotification(this);
  PropagateChange(this);
}

void TGLShadowPlane::SetShadowOptions(std::uint8_t options) {
  if (options == shadowOptions_) return;
  shadowOptions_ = options;
  PropagateChange(this);
}

void TGLShadowPlane::ObjectFreed(TGLBaseSceneObject* object) {
  // The listener entry is already gone: only the reference is dropped.
  if (object == shadowingObject_) shadowingObject_ = nullptr;
  if (object == shadowedLight_) shadowedLight_ = nullptr;
  PropagateChange(this);
}

void TGLShadowPlane::Assign(const TPersistent* source) {
  if (auto* p = dynamic_cast<const TGLShadowPlane*>(source)) {
    shadowOptions_ = p->shadowOptions_;
    SetShadowingObject(p->shadowingObject_);
    SetShadowedLight(p->shadowedLight_);
    SetShadowColor(p->shadowColor_);
  }
  TGLPlane::Assign(source);
}

void TGLShadowPlane::RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) {
  // Re-entry guard: drawing the whole scene as caster reaches this plane again. TRestore clears
  // the flag and restores InProxy on every exit.
  if (rendering_) return;
  rendering_ = true;
  const bool savedInProxy = rci.InProxy;
  struct TRestore {
    bool& flag;
    TRenderContextInfo& rci;
    bool inProxy;
    ~TRestore() {
      flag = false;
      rci.InProxy = inProxy;
    }
  } restore{rendering_, rci, savedInProxy};
  // InProxy stays set while the plane and its shadow are drawn, and is restored before the
  // children.
  rci.InProxy = true;
  TGLSceneBuffer* buffer = rci.Buffer;
  // Only the front side is drawn: the eye must lie on the side the plane's world direction points
  // to.
  if (drawSelf && buffer &&
      HomogDot(HomogDifference(rci.EyePosition, GetWorldPosition()), GetWorldDirection()) > 0) {
    // Saves the enable flags toggled below, so glPopAttrib restores them.
    GL().glPushAttrib(GL_ENABLE_BIT);
    if (shadowOptions_ & spoScissor) {
      const float d = PointDistance(rci.EyePosition);
      // The scissor is used only when the eye is outside the bounding sphere, where a projected
      // screen rectangle is meaningful. The rectangle grows by one pixel and is clipped to the
      // viewport.
      if (GetScaledBoundingRadius() < d) {
        TGLRect rect = GetProjectedScreenRect();
        InflateIntRect(rect, 1, 1);
        IntersectIntRect(rect,
                         MakeIntRect(0, 0, buffer->ViewPort().Width, buffer->ViewPort().Height));
        GL().glScissor(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        GL().glEnable(GL_SCISSOR_TEST);
      }
    }
    if (shadowOptions_ & spoUseStencil) {
      // The stencil is cleared, and the plane then writes 1 wherever it is rasterised, whether or
      // not the depth test passes.
      GL().glClearStencil(0);
      GL().glClear(GL_STENCIL_BUFFER_BIT);
      GL().glEnable(GL_STENCIL_TEST);
      GL().glStencilFunc(GL_ALWAYS, 1, 1);
      GL().glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    }
    if (shadowOptions_ & spoIgnoreZ) GL().glDisable(GL_DEPTH_TEST);
    GL().glDisable(GL_ALPHA_TEST);
    if (shadowOptions_ & spoTransparent) {
      // A transparent plane writes only the stencil: colour and depth writes are off during its
      // own draw.
      GL().glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      GL().glDepthMask(GL_FALSE);
      DrawGeometry(rci);
      GL().glDepthMask(GL_TRUE);
      GL().glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    } else {
      Material().ApplyToRenderState(rci);
      // Material passes repeat while RevertRenderState asks for another pass.
      do {
        DrawGeometry(rci);
      } while (Material().RevertRenderState(rci));
    }
    // Shadows are not objects: drawn in a picking pass, their projected geometry (flattened
    // through a matrix that maps points near the light's plane far away) would hide the real
    // objects under hits of any depth.
    if (shadowedLight_ && rci.Pass != rpPicking) {
      GL().glPushMatrix();
      GL().glLoadIdentity();
      GL().glLoadMatrixf(buffer->ModelViewMatrix().data());
      THomogVector light;
      // A parallel light becomes a point 1e10 units along its spot direction, so the projection
      // rays are almost parallel.
      if (shadowedLight_->LightStyle() == lsParallel)
        light = HomogScaled(shadowedLight_->SpotDirection().AsVector(), 1e10f);
      else
        light = shadowedLight_->GetWorldPosition();
      TMatrix4 shadow;
      // The shadow matrix flattens geometry onto the plane given by its world position and
      // direction, as seen from the light position.
      PlanarShadowMatrix(GetWorldPosition(), GetWorldDirection(), light, shadow);
      GL().glMultMatrixf(shadow.data());
      TMatrix4 projected;
      // The model view times the shadow matrix is read back and pushed on the buffer, so objects
      // asking the buffer get the projected matrix. The GL matrix is then rebuilt from the
      // buffer's view and the shadow matrix again.
      GL().glGetFloatv(GL_MODELVIEW_MATRIX, projected.data());
      GL().glLoadMatrixf(buffer->ModelViewMatrix().data());
      buffer->PushModelViewMatrix(projected);
      GL().glDisable(GL_CULL_FACE);
      GL().glEnable(GL_NORMALIZE);
      // A negative polygon offset pulls the shadow toward the eye so it does not z-fight with the
      // plane.
      GL().glPolygonOffset(-1, -1);
      GL().glEnable(GL_POLYGON_OFFSET_FILL);
      const bool savedNoMaterials = rci.NoMaterials;
      // NoMaterials, together with texturing, lighting and fog switched off, makes every caster
      // draw in the one shadow colour.
      rci.NoMaterials = true;
      GL().glDisable(GL_TEXTURE_2D);
      GL().glDisable(GL_LIGHTING);
      GL().glDisable(GL_FOG);
      GL().glColor4fv(shadowColor_.ColorVectorAddress());
      if (shadowOptions_ & spoUseStencil) {
        GL().glEnable(GL_BLEND);
        GL().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blending is limited to pixels where the plane wrote 1, and each drawn pixel resets its
        // stencil to 0. Overlapping caster faces therefore darken a pixel only once.
        GL().glStencilFunc(GL_EQUAL, 1, 1);
        GL().glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
      }
      GL().glMultMatrixf(shadow.data());
      // finish undoes the pushes in reverse order and runs on both the normal and the error path.
      auto finish = [&] {
        rci.NoMaterials = savedNoMaterials;
        buffer->PopModelViewMatrix();
        GL().glLoadMatrixf(buffer->ModelViewMatrix().data());
        GL().glPopMatrix();
      };
      try {
        if (OnBeginRenderingShadows) OnBeginRenderingShadows(this);
        if (shadowingObject_) {
          // The caster's full world placement is rebuilt on top of the shadow matrix, because the
          // caster's RenderContent draws without applying its own matrix.
          if (shadowingObject_->Parent())
            GL().glMultMatrixf(shadowingObject_->Parent()->GetWorldMatrix().data());
          GL().glMultMatrixf(shadowingObject_->GetLocalMatrix().data());
          shadowingObject_->RenderContent(rci, true, shadowingObject_->GetChildCount() > 0);
        } else if (Scene()) {
          // Without a caster the whole scene is drawn as shadow. That scene includes this plane,
          // which the rendering_ guard stops.
          Scene()->Objects().RenderContent(rci, true, true);
        }
        if (OnEndRenderingShadows) OnEndRenderingShadows(this);
      } catch (...) {
        finish();
        // On error the attribute stack is also popped before rethrowing.
        GL().glPopAttrib();
        throw;
      }
      finish();
    }
    GL().glPopAttrib();
  }
  rci.InProxy = savedInProxy;
  if (drawChildren && GetChildCount() > 0) RenderChildRange(0, GetChildCount() - 1, rci);
}

}  // namespace gl3d
