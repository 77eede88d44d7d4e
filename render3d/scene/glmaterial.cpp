/*
 * Holds the materials that set OpenGL render state, the named library materials they can defer to,
 * the collection and library that hold those, the library's binary archive format, and the shader
 * base class. A TGLMaterial either applies its own face colours, culling, blending, fog and
 * lighting options and textures, or, once SetLibMaterialName finds a name in its library, hands
 * ApplyToRenderState and RevertRenderState to that TGLLibMaterial. A library material keeps a
 * users_ list of materials and other library materials registered on it, and pushes changes to
 * them through NotifyUsers and NotifyUsersOfTexMapChange. A shader keeps its own list of library
 * materials and wraps their apply and unapply in the order ApplyOrder picks. Apply and revert are
 * called in pairs around drawing and share depth counters kept in TRenderContextInfo.
 */
#include "render3d/scene/glmaterial.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glstate.h"
#include "render3d/opengl/xopengl.h"
#include "render3d/persistence/applicationfileio.h"
#include "render3d/scene/glscene.h"

namespace gl3d {

// --- materials ---

TGLMaterial::TGLMaterial(TPersistent* owner)
    : TGLUpdateAbleObject(owner), front_(std::make_unique<TGLFaceProperties>(this)) {}

TGLMaterial::~TGLMaterial() {
  // Unregistering here keeps the library material's users_ free of a pointer to this destroyed
  // object.
  if (currentLibMaterial_) currentLibMaterial_->UnregisterUser(this);
}

TGLFaceProperties& TGLMaterial::BackProperties() {
  // Back properties are created on first access. HasBackProperties can test for them without
  // creating them.
  if (!back_) back_ = std::make_unique<TGLFaceProperties>(this);
  return *back_;
}

TGLTexture& TGLMaterial::Texture() {
  // Created on first access, like the back properties. HasTexture tests for it without allocating.
  if (!texture_) texture_ = std::make_unique<TGLTexture>(this);
  return *texture_;
}

TGLTextureEx& TGLMaterial::TextureEx() {
  if (!textureEx_) textureEx_ = std::make_unique<TGLTextureEx>(this);
  return *textureEx_;
}

void TGLMaterial::Assign(const TPersistent* source) {
  auto* m = dynamic_cast<const TGLMaterial*>(source);
  // A source that is not a material goes to the base class.
  if (!m) return TGLUpdateAbleObject::Assign(source);
  // Back properties and the main texture are dropped when the source lacks them, so the target
  // matches the source's allocations as well as its values.
  if (m->back_)
    BackProperties().Assign(m->back_.get());
  else
    back_.reset();
  front_->Assign(m->front_.get());
  blendingMode_ = m->blendingMode_;
  materialOptions_ = m->materialOptions_;
  if (m->texture_)
    Texture().Assign(m->texture_.get());
  else
    texture_.reset();
  faceCulling_ = m->faceCulling_;
  materialLibrary_ = m->materialLibrary_;
  // Resolves the copied name against the copied library, which registers this material on the
  // match.
  SetLibMaterialName(m->libMaterialName_);
  // TextureEx() allocates on demand on both sides, so the const source has to be cast. After this
  // both materials own an extended texture list.
  TextureEx().Assign(&const_cast<TGLMaterial*>(m)->TextureEx());
  PropagateChange(this);
}

// The sender is ignored. A scene-object owner gets the change, a library-material owner passes it
// to all of its users, and any other owner, or no owner, drops it.
void TGLMaterial::PropagateChange(TObject*) {
  if (!Owner()) return;
  if (auto* object = dynamic_cast<TGLBaseSceneObject*>(Owner()))
    object->PropagateChange(this);
  else if (auto* lib = dynamic_cast<TGLLibMaterial*>(Owner()))
    lib->NotifyUsers();
}

void TGLMaterial::NotifyTexMapChange() {
  if (!Owner()) return;
  // A scene-object owner drops its display list, so the next draw rebuilds it with the new texture
  // mapping.
  if (auto* object = dynamic_cast<TGLBaseSceneObject*>(Owner()))
    object->InvalidateDisplayList();
  else if (auto* lib = dynamic_cast<TGLLibMaterial*>(Owner()))
    lib->NotifyUsersOfTexMapChange();
}

void TGLMaterial::SetFrontProperties(const TGLFaceProperties& p) {
  // Always propagates, even when the copied values equal the current ones.
  front_->Assign(&p);
  PropagateChange(this);
}

void TGLMaterial::SetBackProperties(const TGLFaceProperties& p) {
  BackProperties().Assign(&p);
  PropagateChange(this);
}

void TGLMaterial::SetBlendingMode(TBlendingMode v) {
  // The setters for blending, options and culling stay silent when the value is unchanged.
  if (v == blendingMode_) return;
  blendingMode_ = v;
  PropagateChange(this);
}

void TGLMaterial::SetMaterialOptions(std::uint8_t v) {
  if (v == materialOptions_) return;
  materialOptions_ = v;
  PropagateChange(this);
}

void TGLMaterial::SetFaceCulling(TFaceCulling v) {
  if (v == faceCulling_) return;
  faceCulling_ = v;
  PropagateChange(this);
}

void TGLMaterial::SetTexture(const TGLTexture* texture) {
  // Unlike the other setters, this one does not call PropagateChange.
  if (!texture)
    texture_.reset();
  else
    Texture().Assign(texture);
}

void TGLMaterial::SetMaterialLibrary(TGLMaterialLibrary* library) {
  materialLibrary_ = library;
  // Looks up the stored name in the new library. A null library resolves to nothing and detaches
  // from the current library material.
  SetLibMaterialName(libMaterialName_);
}

void TGLMaterial::SetLibMaterialName(const std::string& name) {
  // The lookup runs before the name is stored.
  TGLLibMaterial* found =
      materialLibrary_ ? materialLibrary_->Materials().MaterialByName(name) : nullptr;
  // The name is kept even when the lookup fails, so a later SetMaterialLibrary can still resolve
  // it.
  libMaterialName_ = name;
  // An unchanged target means no re-registration and no notification. Switching from "A" to "B"
  // unregisters from A, registers on B, then notifies.
  if (found == currentLibMaterial_) return;
  if (currentLibMaterial_) currentLibMaterial_->UnregisterUser(this);
  currentLibMaterial_ = found;
  if (currentLibMaterial_) currentLibMaterial_->RegisterUser(this);
  NotifyTexMapChange();
}

// Called from the library material's destructor. It does not call UnregisterUser because that
// destructor clears its own users list.
void TGLMaterial::DetachFromLibrary() {
  materialLibrary_ = nullptr;
  libMaterialName_.clear();
  currentLibMaterial_ = nullptr;
}

bool TGLMaterial::NeedsBlending() {
  // A resolved library material decides alone. Of the own modes, opaque and the two alpha-test
  // modes draw without blending.
  if (currentLibMaterial_) return currentLibMaterial_->Material().NeedsBlending();
  return blendingMode_ == bmTransparency || blendingMode_ == bmAdditive ||
         blendingMode_ == bmModulate;
}

void TGLMaterial::PrepareTexture() {
  // A handle is made only for an enabled texture.
  if (texture_ && texture_->Enabled()) texture_->EnsureHandle();
}

void TGLMaterial::ReleaseTextureHandle() {
  if (texture_) texture_->DestroyHandles();
}

void TGLMaterial::UpdateExtraTextureMatrices() {
  if (textureEx_) textureEx_->RecalcTextureMatrices();
}

void TGLMaterial::ApplyToRenderState(TRenderContextInfo& rci) {
  // With a library material resolved, none of this material's own settings reach the render state.
  if (currentLibMaterial_) return currentLibMaterial_->Apply(rci);
  TGLStateCache& states = *rci.States;
  // Lighting is switched off only if it is on. The counter records the switch so RevertRenderState
  // turns lighting back on when the count returns to zero.
  if ((materialOptions_ & moNoLighting) && states.IsStateEnabled(stLighting)) {
    states.DisableState(stLighting);
    ++rci.LightingOffDepth;
  }
  // Tested after the option above, so a moNoLighting material takes the unlit path.
  if (states.IsStateEnabled(stLighting))
    front_->Apply(rci, GL_FRONT);
  else
    front_->ApplyNoLighting(rci, GL_FRONT);

  const bool cullEnabled = states.IsStateEnabled(stCullFace);
  bool backFaces = false;
  // fcBufferDefault follows rci.BufferFaceCulling. Whenever culling ends up off, back faces are
  // visible and get their own properties.
  switch (faceCulling_) {
    case fcBufferDefault:
      if (rci.BufferFaceCulling) {
        if (!cullEnabled) states.EnableState(stCullFace);
      } else {
        if (cullEnabled) states.DisableState(stCullFace);
        backFaces = true;
      }
      break;
    case fcCull:
      if (!cullEnabled) states.EnableState(stCullFace);
      break;
    case fcNoCull:
      if (cullEnabled) states.DisableState(stCullFace);
      backFaces = true;
      break;
  }
  // BackProperties() creates default back properties if the material had none.
  if (backFaces) BackProperties().Apply(rci, GL_BACK);

  // When NoBlendChanges is set, the blend and alpha-test states are left as the caller set them.
  if (!rci.NoBlendChanges) {
    switch (blendingMode_) {
      case bmOpaque:
        states.DisableState(stBlend);
        states.DisableState(stAlphaTest);
        break;
      case bmTransparency:
        states.EnableState(stBlend);
        states.EnableState(stAlphaTest);
        GL().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case bmAdditive:
        states.EnableState(stBlend);
        states.EnableState(stAlphaTest);
        GL().glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
      // Blending is off and fragments whose alpha is below 0.5 are discarded. RevertRenderState
      // resets the alpha function to GL_GREATER 0.
      case bmAlphaTest50:
        states.DisableState(stBlend);
        states.EnableState(stAlphaTest);
        GL().glAlphaFunc(GL_GEQUAL, 0.5f);
        break;
      case bmAlphaTest100:
        states.DisableState(stBlend);
        states.EnableState(stAlphaTest);
        GL().glAlphaFunc(GL_GEQUAL, 1.0f);
        break;
      // The destination is multiplied by the source colour, for example 0.5 × 0.8 = 0.4 per
      // channel.
      case bmModulate:
        states.EnableState(stBlend);
        states.EnableState(stAlphaTest);
        GL().glBlendFunc(GL_DST_COLOR, GL_ZERO);
        break;
    }
  }
  // Fog uses the same on-only-if-on scheme as lighting, with its own counter.
  if ((materialOptions_ & moIgnoreFog) && states.IsStateEnabled(stFog)) {
    states.DisableState(stFog);
    ++rci.FogOffDepth;
  }
  // No extended list: the main texture if present. A main texture with extended unit 0 disabled:
  // the main texture. Otherwise the extended units, if any, so an enabled unit 0 wins over the
  // main texture.
  if (!textureEx_) {
    if (texture_) texture_->Apply(rci);
  } else if (texture_ && !textureEx_->IsTextureEnabled(0)) {
    texture_->Apply(rci);
  } else if (textureEx_->Count() > 0) {
    textureEx_->Apply(rci);
  }
}

// Returns the library material's UnApply result when one is resolved. The material's own path
// always returns false.
bool TGLMaterial::RevertRenderState(TRenderContextInfo& rci) {
  if (currentLibMaterial_) return currentLibMaterial_->UnApply(rci);
  TGLStateCache& states = *rci.States;
  if (blendingMode_ == bmAlphaTest50 || blendingMode_ == bmAlphaTest100)
    GL().glAlphaFunc(GL_GREATER, 0);
  if ((materialOptions_ & moNoLighting) && rci.LightingOffDepth > 0) {
    if (--rci.LightingOffDepth == 0) states.EnableState(stLighting);
  }
  if ((materialOptions_ & moIgnoreFog) && rci.FogOffDepth > 0) {
    if (--rci.FogOffDepth == 0) states.EnableState(stFog);
  }
  // Mirrors the choice in ApplyToRenderState. The main texture is unapplied only when it exists,
  // is not disabled, and extended unit 0 is not enabled.
  if (!texture_ || texture_->Disabled() || (textureEx_ && textureEx_->IsTextureEnabled(0))) {
    if (textureEx_) textureEx_->UnApply(rci);
  } else {
    texture_->UnApply(rci);
  }
  return false;
}

// --- library materials ---

TGLLibMaterial::TGLLibMaterial(TCollection* collection)
    : TCollectionItem(collection),
      material_(std::make_unique<TGLMaterial>(this)),
      textureOffset_(std::make_unique<TGLCoordinates>(this, THomogVector{0, 0, 0, 0}, csUnknown)),
      textureScale_(std::make_unique<TGLCoordinates>(this, THomogVector{1, 1, 1, 0}, csUnknown)) {
  // Names start as "LibMaterial", made unique in the owning collection, for example "LibMaterial1"
  // when the plain name is taken.
  auto* owner = dynamic_cast<TGLLibMaterials*>(collection);
  name_ = owner ? owner->MakeUniqueName("LibMaterial") : "LibMaterial";
  nameHashKey_ = ComputeNameHashKey(name_);
  // A missing texture file is looked up through DoTextureNeeded, which applies the library's
  // handler and search paths.
  material_->Texture().OnTextureNeeded = [this](TObject* sender, std::string& name) {
    DoTextureNeeded(sender, name);
  };
  // Any change to offset or scale rebuilds the texture matrix and notifies users.
  textureOffset_->OnNotifyChange = [this](TObject*) { RecalcTextureMatrix(); };
  textureScale_->OnNotifyChange = [this](TObject*) { RecalcTextureMatrix(); };
}

TGLLibMaterial::~TGLLibMaterial() {
  // The shader and second-texture registrations are dropped before users are detached.
  SetShader(nullptr);
  SetTexture2Name("");
  // Material users lose their library link. Library materials using this one as a second texture
  // forget both the pointer and the name.
  for (TObject* user : std::vector<TObject*>(users_)) {
    if (auto* m = dynamic_cast<TGLMaterial*>(user)) {
      m->DetachFromLibrary();
    } else if (auto* l = dynamic_cast<TGLLibMaterial*>(user)) {
      l->libMatTexture2_ = nullptr;
      l->texture2Name_.clear();
    }
  }
  users_.clear();
}

TGLLibMaterials* TGLLibMaterial::Owner() const {
  return dynamic_cast<TGLLibMaterials*>(Collection());
}

std::int32_t TGLLibMaterial::ComputeNameHashKey(const std::string& name) {
  // Starts at the length, then each byte gives h = 2h + b modulo 2^32. For "ab": 2, then 4 + 97 =
  // 101, then 202 + 98 = 300.
  std::uint32_t h = std::uint32_t(name.size());
  for (unsigned char b : name) h = 2 * h + b;
  return std::int32_t(h);
}

void TGLLibMaterial::Assign(const TPersistent* source) {
  if (auto* l = dynamic_cast<const TGLLibMaterial*>(source)) {
    // The copied name is made unique in this item's collection. Shader and users are not copied.
    name_ = Owner() ? Owner()->MakeUniqueName(l->name_) : l->name_;
    nameHashKey_ = ComputeNameHashKey(name_);
    material_->Assign(l->material_.get());
    textureOffset_->Assign(l->textureOffset_.get());
    textureScale_->Assign(l->textureScale_.get());
    texture2Name_ = l->texture2Name_;
    RecalcTextureMatrix();
    return;
  }
  TCollectionItem::Assign(source);
}

void TGLLibMaterial::SetName(const std::string& name) {
  if (name == name_) return;
  TGLLibMaterials* owner = Owner();
  // The name is kept as given while the library is loading, when the item has no collection, or
  // when the lookup finds this item. Otherwise it is suffixed, for example "Stone" → "Stone1" when
  // another item holds "Stone".
  if ((owner && owner->Library() && owner->Library()->IsLoading) || !owner ||
      owner->MaterialByName(name) == this)
    name_ = name;
  else
    name_ = owner->MakeUniqueName(name);
  nameHashKey_ = ComputeNameHashKey(name_);
}

void TGLLibMaterial::SetTextureOffset(const TGLCoordinates& c) {
  textureOffset_->SetFromVector(c.AsVector());
  RecalcTextureMatrix();
}

void TGLLibMaterial::SetTextureScale(const TGLCoordinates& c) {
  textureScale_->SetFromVector(c.AsVector());
  RecalcTextureMatrix();
}

void TGLLibMaterial::SetTexture2Name(const std::string& name) {
  if (name == texture2Name_) return;
  // The resolved second texture is released. Apply resolves the new name lazily.
  if (libMatTexture2_) {
    libMatTexture2_->UnregisterUser(this);
    libMatTexture2_ = nullptr;
  }
  texture2Name_ = name;
  NotifyUsers();
}

void TGLLibMaterial::SetShader(TGLShader* shader) {
  if (shader == shader_) return;
  if (shader_) shader_->UnregisterUser(this);
  shader_ = shader;
  if (shader_) shader_->RegisterUser(this);
  NotifyUsers();
}

void TGLLibMaterial::UnregisterUser(TObject* user) {
  // Removes one occurrence. RegisterUser does not check for duplicates, so a user added twice
  // stays registered once.
  auto it = std::find(users_.begin(), users_.end(), user);
  if (it != users_.end()) users_.erase(it);
}

void TGLLibMaterial::NotifyUsers() {
  // The flag breaks cycles. If A uses B as a second texture and B uses A, A notifies B, and B's
  // call back to A returns at once. TClear resets the flag on every exit, including exceptions.
  if (notifying_) return;
  notifying_ = true;
  struct TClear {
    bool& flag;
    ~TClear() { flag = false; }
  } clear{notifying_};
  // The size is re-read on each pass.
  for (size_t i = 0; i < users_.size(); ++i) {
    if (auto* m = dynamic_cast<TGLMaterial*>(users_[i]))
      m->PropagateChange(this);
    else if (auto* l = dynamic_cast<TGLLibMaterial*>(users_[i]))
      l->NotifyUsers();
  }
}

void TGLLibMaterial::NotifyUsersOfTexMapChange() {
  if (notifying_) return;
  notifying_ = true;
  struct TClear {
    bool& flag;
    ~TClear() { flag = false; }
  } clear{notifying_};
  for (size_t i = 0; i < users_.size(); ++i) {
    if (auto* m = dynamic_cast<TGLMaterial*>(users_[i]))
      m->NotifyTexMapChange();
    else if (auto* l = dynamic_cast<TGLLibMaterial*>(users_[i]))
      l->NotifyUsersOfTexMapChange();
  }
}

void TGLLibMaterial::RecalcTextureMatrix() {
  // Offset (0,0,0,0) with scale (1,1,1,0) counts as identity. Apply then leaves the texture matrix
  // alone, and textureMatrix_ keeps its last value.
  if (textureOffset_->EqualsVector({0, 0, 0, 0}) && textureScale_->EqualsVector({1, 1, 1, 0})) {
    identity_ = true;
  } else {
    identity_ = false;
    textureMatrix_ = ScaleTranslationMatrix(textureScale_->AsVector(), textureOffset_->AsVector());
  }
  NotifyUsers();
}

void TGLLibMaterial::Loaded() {
  RecalcTextureMatrix();
  // Rebuilds the main matrix and then the extended units' matrices once loading is done.
  material_->UpdateExtraTextureMatrices();
}

void TGLLibMaterial::DestroyHandles() {
  // A loop of second-texture names would never end; each item is visited once.
  std::vector<TGLLibMaterial*> seen;
  for (TGLLibMaterial* item = this;
       item && std::find(seen.begin(), seen.end(), item) == seen.end();) {
    seen.push_back(item);
    item->material_->ReleaseTextureHandle();
    // The chain moves to the item named as this one's second texture. It ends at an empty name, a
    // missing collection or an unknown name.
    item = item->texture2Name_.empty() || !item->Owner()
               ? nullptr
               : item->Owner()->MaterialByName(item->texture2Name_);
  }
}

void TGLLibMaterial::Apply(TRenderContextInfo& rci) {
  // TEnd makes EndTexCoordMappingUpdate run on every return, including the shader-only early
  // return.
  BeginTexCoordMappingUpdate();
  struct TEnd {
    ~TEnd() { EndTexCoordMappingUpdate(); }
  } end;
  // saoShaderFirst applies the shader before the material, saoShaderOnly replaces the material
  // with the shader, and saoShaderLast applies it after.
  if (shader_) {
    if (shader_->ApplyOrder() == saoShaderFirst)
      shader_->Apply(rci, this);
    else if (shader_->ApplyOrder() == saoShaderOnly)
      return shader_->Apply(rci, this);
  }
  bool useTexture2 = false;
  // The second texture needs multitexture support and a permitted second unit.
  if (!texture2Name_.empty() && GLCaps.ARB_multitexture && !SecondTextureUnitForbidden()) {
    // The second texture is resolved on first use and registered on, so changes to it reach this
    // item. An unknown name is cleared so it is not looked up every frame.
    if (!libMatTexture2_ && Owner()) {
      libMatTexture2_ = Owner()->MaterialByName(texture2Name_);
      if (libMatTexture2_)
        libMatTexture2_->RegisterUser(this);
      else
        texture2Name_.clear();
    }
    // Used only when the second library material has an enabled main texture.
    useTexture2 = libMatTexture2_ && libMatTexture2_->material_->HasTexture() &&
                  libMatTexture2_->material_->Texture().Enabled();
  }
  if (useTexture2) {
    if (!identity_) rci.States->SetTextureMatrix(textureMatrix_);
    material_->ApplyToRenderState(rci);
    TGLTexture& second = libMatTexture2_->material_->Texture();
    second.ApplyAsTexture2(rci, libMatTexture2_);
    // If the second texture's mapping is not user-defined, the main mapping is used. If both are
    // user-defined, both are. If only the second is, the second is.
    if (second.MappingMode() != tmmUser)
      SetTexCoordMappingMain();
    else if (material_->Texture().Enabled() && material_->Texture().MappingMode() == tmmUser)
      SetTexCoordMappingDual();
    else
      SetTexCoordMappingSecond();
  } else {
    // Without a second texture, the matrix is set only for an enabled main texture.
    if (material_->HasTexture() && material_->Texture().Enabled() && !identity_)
      rci.States->SetTextureMatrix(textureMatrix_);
    material_->ApplyToRenderState(rci);
  }
  if (shader_ && shader_->ApplyOrder() == saoShaderLast) shader_->Apply(rci, this);
}

bool TGLLibMaterial::UnApply(TRenderContextInfo& rci) {
  bool result = false;
  if (shader_) {
    // A shader-last shader is unapplied first. A true result means it wants another pass, so the
    // material state stays applied and true is returned.
    if (shader_->ApplyOrder() == saoShaderLast)
      result = shader_->UnApply(rci);
    else if (shader_->ApplyOrder() == saoShaderOnly)
      return shader_->UnApply(rci);
  }
  if (result) return true;
  // Unapplied whenever a second texture is resolved, without re-checking its enabled state.
  if (libMatTexture2_ && !SecondTextureUnitForbidden()) {
    libMatTexture2_->material_->Texture().UnApplyAsTexture2(rci, libMatTexture2_);
    SetTexCoordMappingMain();
  }
  material_->RevertRenderState(rci);
  // Same condition as the set in the non-second-texture path of Apply.
  if (material_->HasTexture() && material_->Texture().Enabled() && !identity_)
    rci.States->ResetTextureMatrix();
  // A shader-first shader is unapplied last, and its result is returned.
  if (shader_ && shader_->ApplyOrder() == saoShaderFirst) return shader_->UnApply(rci);
  return result;
}

void TGLLibMaterial::DoTextureNeeded(TObject*, std::string& fileName) {
  TGLMaterialLibrary* library = Owner() ? Owner()->Library() : nullptr;
  if (!library) return;
  // The library's handler runs first and may rewrite the name.
  if (library->OnTextureNeeded) library->OnTextureNeeded(library, fileName);
  // A name containing ':' or starting with a backslash is taken as complete and left as is.
  if (fileName.find(':') != std::string::npos || (!fileName.empty() && fileName[0] == '\\')) return;
  for (const std::string& path : library->TexturePathList()) {
    // Paths carry the stored backslash; on this system it is the directory separator too.
    std::string dir = path;
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    // For path "tex\" and "a.png", candidate is "tex\a.png" for the file-IO hooks and onDisk is
    // "tex/a.png" for the filesystem. The first hit wins. With no hit the name is left unchanged.
    std::string candidate = dir + fileName;
    std::string onDisk = dir.substr(0, dir.size() - 1) + "/" + fileName;
    if (FileIOHooksAssigned() && FileStreamExists(candidate)) {
      fileName = candidate;
      return;
    }
    if (std::filesystem::exists(onDisk)) {
      fileName = onDisk;
      return;
    }
  }
}

// --- library material collection ---

TGLLibMaterials::TGLLibMaterials(TGLMaterialLibrary* library)
    : TCollection(library,
                  [](TCollection* c) -> std::unique_ptr<TCollectionItem> {
                    // The collection's Add creates TGLLibMaterial items through this factory.
                    return std::make_unique<TGLLibMaterial>(c);
                  }),
      library_(library) {}

void TGLLibMaterials::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TGLLibMaterials*>(source)) {
    Clear();
    // Each copy's name passes MakeUniqueName against the items copied before it, so duplicate
    // names in the source come out suffixed.
    for (int i = 0; i < other->Count(); ++i) AddMaterial()->Assign(other->ItemAt(i));
    return;
  }
  TCollection::Assign(source);
}

TGLLibMaterial* TGLLibMaterials::MaterialByName(const std::string& name) const {
  const std::int32_t key = TGLLibMaterial::ComputeNameHashKey(name);
  for (int i = 0; i < Count(); ++i) {
    TGLLibMaterial* item = ItemAt(i);
    // The cheap key comparison runs before the string comparison. Equal keys still need equal
    // names.
    if (item->NameHashKey() == key && item->Name() == name) return item;
  }
  return nullptr;
}

std::string TGLLibMaterials::MakeUniqueName(const std::string& baseName) const {
  // If "Mat" and "Mat1" are taken, the result is "Mat2". The collection is finite, so the loop
  // ends.
  if (!MaterialByName(baseName)) return baseName;
  for (int i = 1;; ++i) {
    std::string candidate = baseName + std::to_string(i);
    if (!MaterialByName(candidate)) return candidate;
  }
}

void TGLLibMaterials::Loaded() {
  for (int i = 0; i < Count(); ++i) ItemAt(i)->Loaded();
}

void TGLLibMaterials::DestroyHandles() {
  for (int i = 0; i < Count(); ++i) ItemAt(i)->DestroyHandles();
}

void TGLLibMaterials::PrepareTextures() {
  for (int i = 0; i < Count(); ++i) ItemAt(i)->PrepareTexture();
}

// --- library ---

TGLMaterialLibrary::TGLMaterialLibrary(TComponent* owner)
    : TGLCadenceAbleComponent(owner), materials_(std::make_unique<TGLLibMaterials>(this)) {}

// Items are destroyed here, so each destructor detaches its users while the collection still
// exists.
TGLMaterialLibrary::~TGLMaterialLibrary() { materials_->Clear(); }

void TGLMaterialLibrary::SetTexturePaths(const std::string& paths) {
  texturePathList_.clear();
  texturePaths_ = paths;
  std::size_t start = 0;
  // The <= test lets the last piece run to the end of the string. After it, start becomes size + 1
  // and the loop stops.
  while (start <= paths.size()) {
    std::size_t end = paths.find(';', start);
    if (end == std::string::npos) end = paths.size();
    std::string piece = paths.substr(start, end - start);
    // Any byte at or below the space character counts as blank and is trimmed from both ends.
    auto blank = [](unsigned char c) { return c <= ' '; };
    while (!piece.empty() && blank(static_cast<unsigned char>(piece.back()))) piece.pop_back();
    std::size_t first = 0;
    while (first < piece.size() && blank(static_cast<unsigned char>(piece[first]))) ++first;
    piece.erase(0, first);
    if (!piece.empty()) {
      if (piece.back() != '\\') piece += '\\';
      texturePathList_.push_back(piece);
    }
    start = end + 1;
  }
}

TGLLibMaterial* TGLMaterialLibrary::LibMaterialByName(const std::string& name) const {
  return materials_->MaterialByName(name);
}

namespace {
// Trilinear mipmapped minification, linear magnification, modulate mode, enabled.
void SetTextureMaterialDefaults(TGLLibMaterial* item) {
  TGLTexture& t = item->Material().Texture();
  t.SetMinFilter(miLinearMipmapLinear);
  t.SetMagFilter(maLinear);
  t.SetTextureMode(tmModulate);
  t.SetDisabled(false);
}
}  // namespace

TGLLibMaterial* TGLMaterialLibrary::AddTextureMaterial(const std::string& name,
                                                       const std::string& fileName,
                                                       bool persistent) {
  TGLLibMaterial* item = materials_->AddMaterial();
  item->SetName(name);
  SetTextureMaterialDefaults(item);
  TGLTexture& t = item->Material().Texture();
  // A persistent image holds the loaded picture, which the archive can store. An empty file name
  // leaves it empty. Otherwise only the file name is recorded.
  if (persistent) {
    t.SetImageClassName("TGLPersistentImage");
    if (!fileName.empty()) t.Image()->LoadImageFile(fileName);
  } else {
    t.SetImageClassName("TGLPicFileImage");
    static_cast<TGLPicFileImage*>(t.Image())->SetPictureFileName(fileName);
  }
  return item;
}

TGLLibMaterial* TGLMaterialLibrary::AddBitmapMaterial(const std::string& name,
                                                      const QImage& bitmap) {
  TGLLibMaterial* item = materials_->AddMaterial();
  item->SetName(name);
  SetTextureMaterialDefaults(item);
  item->Material().Texture().AssignImage(bitmap);
  return item;
}

// --- library archive ---

namespace {
bool HasArchivedImage(TGLMaterial& m) {
  // Only an enabled texture whose persistent image holds a graphic is stored in the archive.
  if (!m.HasTexture() || !m.Texture().Enabled()) return false;
  auto* image = dynamic_cast<TGLPersistentImage*>(m.Texture().Image());
  return image && image->Picture().HasGraphic();
}

// Colours and coordinates are stored as their first 12 bytes. Diffuse is written with 16 so that
// its fourth component is kept.
void WriteRGB(TVirtualWriter& w, const TGLColor& c) { w.Write(c.ColorVectorAddress(), 12); }
void WriteXYZ(TVirtualWriter& w, TGLCoordinates& c) { w.Write(c.VectorAddress(), 12); }
void ReadRGB(TVirtualReader& r, TGLColor& c) { r.Read(&c.DirectColor().x, 12); }
void ReadXYZ(TVirtualReader& r, TGLCoordinates& c) {
  // The fourth component already in the vector is kept, and only the first 12 bytes are
  // overwritten.
  THomogVector v = c.AsVector();
  r.Read(&v.x, 12);
  c.StoreVector(v);
}

void WriteFace(TVirtualWriter& w, const TGLFaceProperties& f) {
  WriteRGB(w, f.Ambient());
  w.Write(f.Diffuse().ColorVectorAddress(), 16);
  WriteRGB(w, f.Emission());
  WriteRGB(w, f.Specular());
  // Shininess is stored as a single byte.
  const std::uint8_t shininess = std::uint8_t(f.Shininess());
  w.Write(&shininess, 1);
  w.WriteInteger(f.PolygonMode());
}

void ReadFaceColors(TVirtualReader& r, TGLFaceProperties& f) {
  ReadRGB(r, f.Ambient());
  r.Read(&f.Diffuse().DirectColor().x, 16);
  ReadRGB(r, f.Emission());
  ReadRGB(r, f.Specular());
}

void ReadFaceRest(TVirtualReader& r, TGLFaceProperties& f) {
  std::uint8_t shininess = 0;
  r.Read(&shininess, 1);
  f.SetShininessDirect(shininess);
  const int mode = r.ReadInteger();
  // A mode outside pmFill..pmPoints stops the read with EFilerException.
  if (mode < pmFill || mode > pmPoints)
    throw EFilerException("Invalid polygon mode " + std::to_string(mode));
  f.SetPolygonMode(TPolygonMode(mode));
}

QImage ReadArchivedImage(TVirtualReader& r) { return LoadBMPImage(r.ReadString()); }
}  // namespace

void TGLMaterialLibrary::WriteMaterials(TVirtualWriter& w) const {
  // Order: version 2, count, then per item the name, an image flag and optional BMP string, front
  // and back faces, blending, options size and byte, offset, scale, second-texture name, and per
  // extended unit a flag, optional image, index, offset and scale.
  w.WriteInteger(2);
  w.WriteInteger(materials_->Count());
  for (int i = 0; i < materials_->Count(); ++i) {
    TGLLibMaterial* item = materials_->ItemAt(i);
    TGLMaterial& m = item->Material();
    w.WriteString(item->Name());
    const bool hasImage = HasArchivedImage(m);
    w.WriteBoolean(hasImage);
    if (hasImage)
      w.WriteString(
          SaveBMPImage(static_cast<TGLPersistentImage*>(m.Texture().Image())->Picture().Graphic()));
    WriteFace(w, m.FrontProperties());
    // BackProperties() creates back properties on the material if it had none.
    WriteFace(w, m.BackProperties());
    w.WriteInteger(m.BlendingMode());
    // The options block size is always 1.
    w.WriteInteger(1);
    const std::uint8_t options = m.MaterialOptions();
    w.Write(&options, 1);
    WriteXYZ(w, item->TextureOffset());
    WriteXYZ(w, item->TextureScale());
    w.WriteString(item->Texture2Name());
    // TextureEx() likewise creates an empty extended list when absent.
    TGLTextureEx& ex = m.TextureEx();
    w.WriteInteger(ex.Count());
    for (int k = 0; k < ex.Count(); ++k) {
      TGLTextureExItem* unit = ex.Item(k);
      const bool unitImage =
          unit->Texture().Enabled() && dynamic_cast<TGLPersistentImage*>(unit->Texture().Image()) &&
          static_cast<TGLPersistentImage*>(unit->Texture().Image())->Picture().HasGraphic();
      w.WriteBoolean(unitImage);
      if (unitImage)
        w.WriteString(SaveBMPImage(
            static_cast<TGLPersistentImage*>(unit->Texture().Image())->Picture().Graphic()));
      w.WriteInteger(unit->TextureIndex());
      WriteXYZ(w, unit->TextureOffset());
      WriteXYZ(w, unit->TextureScale());
    }
  }
}

void TGLMaterialLibrary::ReadMaterials(TVirtualReader& r) {
  const int version = r.ReadInteger();
  // Versions 0 to 2 are read.
  if (version < 0 || version > 2) RaiseArchiveVersionError(ClassName(), version);
  if (!DoNotClearOnLoad) materials_->Clear();
  const int count = r.ReadInteger();
  if (count < 0) throw EFilerException("Invalid material count " + std::to_string(count));
  for (int i = 0; i < count; ++i) {
    const std::string name = r.ReadString();
    // With DoNotClearOnLoad, an existing item of the same name is updated in place. Otherwise new
    // items are appended.
    TGLLibMaterial* item = DoNotClearOnLoad ? LibMaterialByName(name) : nullptr;
    if (r.ReadBoolean()) {
      const QImage bitmap = ReadArchivedImage(r);
      if (item)
        item->Material().Texture().AssignImage(bitmap);
      else
        item = AddBitmapMaterial(name, bitmap);
    }
    // An entry without an image and without a match becomes a plain new item. SetName may suffix
    // the name unless IsLoading is set.
    if (!item) {
      item = materials_->AddMaterial();
      item->SetName(name);
    }
    TGLMaterial& m = item->Material();
    ReadFaceColors(r, m.FrontProperties());
    // Version 0 stores only the front colours.
    if (version >= 1) {
      ReadFaceRest(r, m.FrontProperties());
      ReadFaceColors(r, m.BackProperties());
      ReadFaceRest(r, m.BackProperties());
      const int blending = r.ReadInteger();
      if (blending < bmOpaque || blending > bmModulate)
        throw EFilerException("Invalid blending mode " + std::to_string(blending));
      m.SetBlendingMode(TBlendingMode(blending));
      // The options are one byte; a larger size is read as far as it fits and the rest skipped.
      const int optionsSize = r.ReadInteger();
      if (optionsSize < 0)
        throw EFilerException("Invalid options size " + std::to_string(optionsSize));
      r.CheckAvailable(optionsSize);
      std::uint8_t options = 0;
      if (optionsSize > 0) r.Read(&options, 1);
      for (int k = 1; k < optionsSize; ++k) {
        std::uint8_t skipped;
        r.Read(&skipped, 1);
      }
      // Only the two known option bits are kept. They are set without propagating a change.
      m.SetMaterialOptionsDirect(std::uint8_t(options & (moIgnoreFog | moNoLighting)));
      ReadXYZ(r, item->TextureOffset());
      ReadXYZ(r, item->TextureScale());
      item->SetTexture2Name(r.ReadString());
    }
    if (version >= 2) {
      const int units = r.ReadInteger();
      if (units < 0) throw EFilerException("Invalid texture unit count " + std::to_string(units));
      for (int k = 0; k < units; ++k) {
        // Units are appended to any the material already has.
        TGLTextureExItem* unit = m.TextureEx().Add();
        if (r.ReadBoolean()) {
          unit->Texture().AssignImage(ReadArchivedImage(r));
          unit->Texture().SetEnabled(true);
        }
        // The index is read even when no image was stored.
        unit->SetTextureIndex(r.ReadInteger());
        ReadXYZ(r, unit->TextureOffset());
        ReadXYZ(r, unit->TextureScale());
      }
    }
  }
}

void TGLMaterialLibrary::SaveToStream(TStream& stream) const {
  TBinaryWriter writer(stream);
  WriteMaterials(writer);
}

void TGLMaterialLibrary::LoadFromStream(TStream& stream) {
  TBinaryReader reader(stream);
  ReadMaterials(reader);
}

// --- shaders ---

TGLShader::TGLShader(TComponent* owner)
    : TGLUpdateAbleComponent(owner),
      users_(std::make_unique<std::vector<TGLLibMaterial*>>()),
      handle_(std::make_unique<TGLVirtualHandle>()) {}

TGLShader::~TGLShader() {
  // The handle is marked as released during destruction before resources are freed.
  handle_->ReleaseHandleInDestructor();
  ReleaseResources();
  // users_ is null from here on, so the SetShader(nullptr) calls below find UnregisterUser and
  // PropagateChange doing nothing to it.
  std::unique_ptr<std::vector<TGLLibMaterial*>> users = std::move(users_);
  for (auto it = users->rbegin(); it != users->rend(); ++it) (*it)->SetShader(nullptr);
}

void TGLShader::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  PropagateChange(this);
}

void TGLShader::PropagateChange(TObject*) {
  // Users are notified in reverse order. Freeing resources afterwards makes the next Apply set
  // them up again.
  if (users_)
    for (auto it = users_->rbegin(); it != users_->rend(); ++it) (*it)->NotifyUsers();
  ReleaseResources();
}

void TGLShader::RegisterUser(TGLLibMaterial* user) {
  // A user is added only once.
  if (users_ && std::find(users_->begin(), users_->end(), user) == users_->end())
    users_->push_back(user);
}

void TGLShader::UnregisterUser(TGLLibMaterial* user) {
  if (users_) users_->erase(std::remove(users_->begin(), users_->end(), user), users_->end());
}

void TGLShader::EnsureInitialized() {
  if (handle_->Handle() != 0) return;
  // The handle carries no GL object. Name 1 only marks resources as set up, and its destroy
  // callback tears them down if that has not happened yet.
  handle_->OnAllocate = [](TGLVirtualHandle*, GLuint& name) { name = 1; };
  handle_->OnDestroy = [this](TGLVirtualHandle*, GLuint& name) {
    if (initialized_) {
      initialized_ = false;
      TearDownResources();
    }
    name = 0;
  };
  handle_->AcquireHandle();
  // Resources are set up only after the handle is acquired.
  SetUpResources();
  initialized_ = true;
}

void TGLShader::ReleaseResources() {
  if (handle_->Handle() == 0 || !initialized_) return;
  TGLContext* context = handle_->RenderingContext();
  // The handle's context is made current only if it is not already, and restored on both normal
  // and exceptional exit.
  const bool activated = context && !context->IsActive();
  if (activated) context->Activate();
  try {
    // Cleared before teardown, so the handle's destroy callback during ReleaseHandle does not tear
    // down a second time.
    initialized_ = false;
    TearDownResources();
  } catch (...) {
    if (activated) context->Deactivate();
    throw;
  }
  if (activated) context->Deactivate();
  handle_->ReleaseHandle();
}

void TGLShader::Apply(TRenderContextInfo& rci, TObject* sender) {
  // A disabled shader applies nothing but is still marked active.
  if (enabled_) {
    if (handle_->Handle() == 0) EnsureInitialized();
    ShaderApply(rci, sender);
  }
  active_ = true;
}

bool TGLShader::UnApply(TRenderContextInfo& rci) {
  if (!enabled_) {
    active_ = false;
    return false;
  }
  // True asks the caller to draw again. The shader stays active until it returns false.
  const bool again = ShaderUnApply(rci);
  if (!again) active_ = false;
  return again;
}

}  // namespace gl3d
