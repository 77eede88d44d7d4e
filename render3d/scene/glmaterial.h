// How a surface is drawn: face colours, blending, fog and lighting options, face culling and
// texture (TGLMaterial); named materials gathered in a library, which a material may use
// instead of its own settings, with a texture matrix, a second texture and an optional shader
// (TGLLibMaterial, TGLMaterialLibrary); and the shader base class.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render3d/opengl/glcontext.h"
#include "render3d/persistence/persistentclasses.h"
#include "render3d/scene/glcolor.h"
#include "render3d/scene/gltexture.h"

namespace gl3d {

class TGLMaterialLibrary;
class TGLLibMaterial;
class TGLLibMaterials;
class TGLShader;
struct TRenderContextInfo;

// Opaque and the two alpha-test modes draw without blending. Transparency, additive and modulate
// blend. Values are stored in archives as integers in this order.
enum TBlendingMode : std::uint8_t {
  bmOpaque,
  bmTransparency,
  bmAdditive,
  bmAlphaTest50,
  bmAlphaTest100,
  bmModulate
};
// Bit flags combined in an std::uint8_t. Archive reading keeps only these two bits.
enum TMaterialOption : std::uint8_t { moIgnoreFog = 1, moNoLighting = 2 };
// fcBufferDefault follows the render buffer's culling setting. The other two force culling on or
// off.
enum TFaceCulling : std::uint8_t { fcBufferDefault, fcCull, fcNoCull };

// Owned by a scene object or a library material, and reports changes to whichever owns it. While
// ResolvedLibMaterial is set, drawing uses that library material instead of this one's settings.
class TGLMaterial : public TGLUpdateAbleObject {
 public:
  explicit TGLMaterial(TPersistent* owner);
  ~TGLMaterial() override;
  TGLMaterial(const TGLMaterial&) = delete;
  TGLMaterial& operator=(const TGLMaterial&) = delete;
  const char* ClassName() const override { return "TGLMaterial"; }

  void Assign(const TPersistent* source) override;
  void PropagateChange(TObject* sender) override;
  void NotifyTexMapChange();

  TGLFaceProperties& FrontProperties() { return *front_; }
  TGLFaceProperties& BackProperties();
  bool HasBackProperties() const { return back_ != nullptr; }
  void SetFrontProperties(const TGLFaceProperties& p);
  void SetBackProperties(const TGLFaceProperties& p);
  TBlendingMode BlendingMode() const { return blendingMode_; }
  void SetBlendingMode(TBlendingMode v);
  std::uint8_t MaterialOptions() const { return materialOptions_; }
  void SetMaterialOptions(std::uint8_t v);
  // Sets the options without the change check or propagation.
  void SetMaterialOptionsDirect(std::uint8_t v) { materialOptions_ = v; }
  TFaceCulling FaceCulling() const { return faceCulling_; }
  void SetFaceCulling(TFaceCulling v);
  TGLTexture& Texture();
  bool HasTexture() const { return texture_ != nullptr; }
  void SetTexture(const TGLTexture* texture);  // nullptr frees the texture
  TGLTextureEx& TextureEx();
  bool HasTextureEx() const { return textureEx_ != nullptr; }
  TGLMaterialLibrary* MaterialLibrary() const { return materialLibrary_; }
  void SetMaterialLibrary(TGLMaterialLibrary* library);
  const std::string& LibMaterialName() const { return libMaterialName_; }
  void SetLibMaterialName(const std::string& name);
  // The library material found for LibMaterialName. It is null when there is no library or the
  // name is unknown.
  TGLLibMaterial* ResolvedLibMaterial() const { return currentLibMaterial_; }
  void DetachFromLibrary();

  bool NeedsBlending();
  void PrepareTexture();
  void ReleaseTextureHandle();
  void UpdateExtraTextureMatrices();
  // Must be followed by RevertRenderState on the same context info. The lighting and fog depth
  // counters there depend on the pairing.
  void ApplyToRenderState(TRenderContextInfo& rci);
  bool RevertRenderState(TRenderContextInfo& rci);

 private:
  // front_ exists from construction. back_ is created on first use.
  std::unique_ptr<TGLFaceProperties> front_, back_;
  TBlendingMode blendingMode_ = bmOpaque;
  std::unique_ptr<TGLTexture> texture_;
  std::unique_ptr<TGLTextureEx> textureEx_;
  // Not owned. It is cleared by DetachFromLibrary when the resolved library material is destroyed.
  TGLMaterialLibrary* materialLibrary_ = nullptr;
  std::string libMaterialName_;
  std::uint8_t materialOptions_ = 0;
  TFaceCulling faceCulling_ = fcBufferDefault;
  // Registered as a user on the pointed-to library material for as long as it is set.
  TGLLibMaterial* currentLibMaterial_ = nullptr;
};

// An item of TGLLibMaterials. It owns a material, offset and scale coordinates, and a texture
// matrix rebuilt when they change. It can name another item as a second texture, and it tells
// registered users about changes.
class TGLLibMaterial : public TCollectionItem {
 public:
  explicit TGLLibMaterial(TCollection* collection);
  ~TGLLibMaterial() override;
  const char* ClassName() const override { return "TGLLibMaterial"; }
  void Assign(const TPersistent* source) override;
  std::string GetDisplayName() const override { return name_; }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  // Kept in step with name_ by every name change, and used to speed up MaterialByName.
  std::int32_t NameHashKey() const { return nameHashKey_; }
  static std::int32_t ComputeNameHashKey(const std::string& name);
  TGLMaterial& Material() { return *material_; }
  void SetMaterial(const TGLMaterial& material) { material_->Assign(&material); }
  TGLCoordinates& TextureOffset() { return *textureOffset_; }
  TGLCoordinates& TextureScale() { return *textureScale_; }
  void SetTextureOffset(const TGLCoordinates& c);
  void SetTextureScale(const TGLCoordinates& c);
  bool TextureMatrixIsIdentity() const { return identity_; }
  const TMatrix4& TextureMatrix() const { return textureMatrix_; }
  const std::string& Texture2Name() const { return texture2Name_; }
  void SetTexture2Name(const std::string& name);
  TGLShader* Shader() const { return shader_; }
  void SetShader(TGLShader* shader);
  int Tag = 0;

  // Does not check for duplicates, unlike TGLShader::RegisterUser.
  void RegisterUser(TObject* user) { users_.push_back(user); }
  void UnregisterUser(TObject* user);
  const std::vector<TObject*>& Users() const { return users_; }
  void NotifyUsers();
  void NotifyUsersOfTexMapChange();
  void RecalcTextureMatrix();
  void Loaded();
  void PrepareTexture() { material_->PrepareTexture(); }
  void DestroyHandles();
  void Apply(TRenderContextInfo& rci);
  bool UnApply(TRenderContextInfo& rci);
  void DoTextureNeeded(TObject* sender, std::string& fileName);
  TGLLibMaterials* Owner() const;

 private:
  friend class TGLMaterialLibrary;
  // Users are not owned. Each one is a TGLMaterial or a TGLLibMaterial.
  std::vector<TObject*> users_;
  std::string name_;
  std::int32_t nameHashKey_ = 0;
  std::unique_ptr<TGLMaterial> material_;
  std::unique_ptr<TGLCoordinates> textureOffset_, textureScale_;
  // True while offset and scale are at their defaults. textureMatrix_ is only meaningful when this
  // is false.
  bool identity_ = true;
  TMatrix4 textureMatrix_ = IdentityMatrix;
  std::string texture2Name_;
  TGLShader* shader_ = nullptr;
  // Set during either notification method to stop re-entry through cyclic users.
  bool notifying_ = false;
  // Resolved lazily from texture2Name_ in Apply. Reset when the name changes or the target is
  // destroyed.
  TGLLibMaterial* libMatTexture2_ = nullptr;
};

// Items are looked up by name with a linear scan. Names are made unique on creation and assignment
// unless the library is loading.
class TGLLibMaterials : public TCollection {
 public:
  explicit TGLLibMaterials(TGLMaterialLibrary* library);
  const char* ClassName() const override { return "TGLLibMaterials"; }
  void Assign(const TPersistent* source) override;
  TGLLibMaterial* AddMaterial() { return static_cast<TGLLibMaterial*>(Add()); }
  TGLLibMaterial* ItemAt(int index) const { return static_cast<TGLLibMaterial*>(Items(index)); }
  TGLLibMaterial* MaterialByName(const std::string& name) const;
  std::string MakeUniqueName(const std::string& baseName) const;
  TGLMaterialLibrary* Library() const { return library_; }
  void Loaded();
  void DestroyHandles();
  void PrepareTextures();

 private:
  // The library passed at construction. It is used for IsLoading, texture paths and the
  // texture-needed handler.
  TGLMaterialLibrary* library_;
};

// Owns the material collection. It also holds the texture search paths and reads and writes the
// collection in its binary archive format.
class TGLMaterialLibrary : public TGLCadenceAbleComponent {
 public:
  explicit TGLMaterialLibrary(TComponent* owner = nullptr);
  ~TGLMaterialLibrary() override;
  const char* ClassName() const override { return "TGLMaterialLibrary"; }

  TGLLibMaterials& Materials() { return *materials_; }
  void SetMaterials(const TGLLibMaterials& materials) { materials_->Assign(&materials); }
  const std::string& TexturePaths() const { return texturePaths_; }
  void SetTexturePaths(const std::string& paths);
  // Trimmed, non-empty pieces of TexturePaths, each ending in a backslash.
  const std::vector<std::string>& TexturePathList() const { return texturePathList_; }
  // Called first when a library material's texture file is needed, and may rewrite the name.
  TTextureNeededEvent OnTextureNeeded;
  // Makes ReadMaterials update items of matching names and append the rest, instead of clearing
  // the collection first.
  bool DoNotClearOnLoad = false;
  // True while the library is being built from a stored layout: names are kept as stored.
  bool IsLoading = false;

  void Loaded() { materials_->Loaded(); }
  void ReleaseMaterials() { materials_->DestroyHandles(); }
  TGLLibMaterial* LibMaterialByName(const std::string& name) const;
  TGLLibMaterial* AddTextureMaterial(const std::string& name, const std::string& fileName,
                                     bool persistent = true);
  TGLLibMaterial* AddBitmapMaterial(const std::string& name, const QImage& bitmap);

  void WriteMaterials(TVirtualWriter& writer) const;
  // The version is checked before anything is cleared; an unreadable archive raises the
  // reader's errors and keeps the items read so far.
  void ReadMaterials(TVirtualReader& reader);
  void SaveToStream(TStream& stream) const;
  void LoadFromStream(TStream& stream);

 private:
  std::unique_ptr<TGLLibMaterials> materials_;
  std::string texturePaths_;
  std::vector<std::string> texturePathList_;
};

// Where a shader's apply and unapply fall around the library material's own state. The default is
// last.
enum TShaderApplyOrder : std::uint8_t { saoShaderFirst, saoShaderLast, saoShaderOnly };

// Users are library materials registered through SetShader. Subclasses provide ShaderApply and
// ShaderUnApply, and may set up and tear down resources tied to a rendering context.
class TGLShader : public TGLUpdateAbleComponent {
 public:
  explicit TGLShader(TComponent* owner = nullptr);
  ~TGLShader() override;
  const char* ClassName() const override { return "TGLShader"; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  TShaderApplyOrder ApplyOrder() const { return applyOrder_; }
  bool Active() const { return active_; }
  bool Initialized() const { return initialized_; }
  void PropagateChange(TObject* sender) override;
  void RegisterUser(TGLLibMaterial* user);
  void UnregisterUser(TGLLibMaterial* user);
  void EnsureInitialized();
  void ReleaseResources();
  void Apply(TRenderContextInfo& rci, TObject* sender);
  bool UnApply(TRenderContextInfo& rci);

 protected:
  virtual void ShaderApply(TRenderContextInfo& rci, TObject* sender) = 0;
  // Returns true to ask for another drawing pass.
  virtual bool ShaderUnApply(TRenderContextInfo& rci) = 0;
  // Called from EnsureInitialized after the handle is acquired. TearDownResources is its
  // counterpart on release.
  virtual void SetUpResources() {}
  virtual void TearDownResources() {}
  void SetApplyOrder(TShaderApplyOrder order) { applyOrder_ = order; }

 private:
  bool enabled_ = true;
  // Becomes null during destruction, which the user methods check.
  std::unique_ptr<std::vector<TGLLibMaterial*>> users_;
  std::unique_ptr<TGLVirtualHandle> handle_;
  TShaderApplyOrder applyOrder_ = saoShaderLast;
  bool active_ = false;
  // True between SetUpResources and TearDownResources.
  bool initialized_ = false;
};

}  // namespace gl3d
