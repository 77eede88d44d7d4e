/*
 * Holds texture sources and turns them into OpenGL textures. Image classes (blank, persistent
 * picture, picture file, cube map, float data) build a 32-bit bitmap on demand for a given target,
 * and report each change to the owning TGLTexture through NotifyImageChange. TGLTexture keeps one
 * image, a change mask (1 for pixels, 2 for parameters) and a GL handle. EnsureHandle acquires,
 * configures and uploads only while the mask is set; Apply and UnApply, or their unit-N forms,
 * bind the texture with its mapping and environment. TGLTextureEx holds items that each put a
 * texture on one unit with an optional offset/scale texture matrix, and a name registry lets a
 * texture swap its image class.
 */
#include "render3d/scene/gltexture.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glstate.h"
#include "render3d/opengl/glutils.h"
#include "render3d/opengl/xopengl.h"
#include "render3d/persistence/applicationfileio.h"
#include "render3d/scene/glmaterial.h"
#include "render3d/scene/glscenebuffer.h"
#include "render3d/scene/glsetter.h"

namespace gl3d {

// Used when a texture's own format is tfDefault. If this is tfDefault too, OpenGLInternalFormat
// falls back to RGBA; compression resolves the same way.
TGLTextureFormat DefaultTextureFormat = tfRGBA;
TGLTextureCompression DefaultTextureCompression = tcNone;

// --- pictures ---

void TGLPicture::Assign(const TPersistent* source) {
  // A null source empties the picture.
  if (!source) return Clear();
  if (auto* p = dynamic_cast<const TGLPicture*>(source)) return SetGraphic(p->graphic_);
  TPersistent::Assign(source);
}

void TGLPicture::SetGraphic(const QImage& image) {
  graphic_ = image;
  // Every graphic change fires OnChange, which the image classes below hook.
  if (OnChange) OnChange();
}

void TGLPicture::LoadFromFile(const std::string& fileName) {
  std::optional<QImage> image = LoadGraphicFromFile(fileName);
  // A file that cannot be loaded throws and leaves the graphic unchanged.
  if (!image) throw ETexture("Could not open file: " + fileName);
  SetGraphic(*image);
}

// --- texture images ---

TGLTextureImage::TGLTextureImage(TGLTexture* owner)
    : TGLUpdateAbleObject(owner), ownerTexture_(owner) {}

void TGLTextureImage::PropagateChange(TObject*) {
  // Changes go straight to the owning texture and set its pixel bit, so the next EnsureHandle
  // re-uploads.
  if (ownerTexture_) ownerTexture_->NotifyImageChange();
}

void TGLTextureImage::LoadImageFile(const std::string& fileName) {
  std::string name = fileName;
  // Only gives the OnTextureNeeded hook a chance to see the name; the base class reads nothing.
  DoTextureNeeded(name);
}

void TGLTextureImage::ImageChanged() {
  // The cached bitmap is dropped first, so the next AcquireBitmap builds a fresh one.
  ReleaseBitmap();
  PropagateChange(this);
}

// Blank and float-data images.

void TGLBlankImage::Assign(const TPersistent* source) {
  // An exact type match is required; a subclass of TGLBlankImage goes to the base Assign instead.
  if (source && typeid(*source) == typeid(*this)) {
    auto* b = static_cast<const TGLBlankImage*>(source);
    width_ = b->width_;
    height_ = b->height_;
    ImageChanged();
    return;
  }
  TGLTextureImage::Assign(source);
}

std::string TGLBlankImage::Description() const {
  return "Blank Image (" + std::to_string(width_) + "x" + std::to_string(height_) + ")";
}

void TGLBlankImage::SetWidth(int w) {
  if (w == width_) return;
  // Sizes below 1 are raised to 1.
  width_ = std::max(w, 1);
  ImageChanged();
}

void TGLBlankImage::SetHeight(int h) {
  if (h == height_) return;
  height_ = std::max(h, 1);
  ImageChanged();
}

TGLBitmap32* TGLBlankImage::AcquireBitmap(GLenum) {
  // Built lazily at the stored size and kept until ReleaseBitmap; the target is ignored.
  if (!bitmap_) {
    bitmap_ = std::make_unique<TGLBitmap32>();
    bitmap_->SetWidth(width_);
    bitmap_->SetHeight(height_);
  }
  return bitmap_.get();
}

void TGLBlankImage::SaveImageFile(const std::string& fileName) {
  // Text format: the file tag, then Width= and Height= lines, separated by CRLF.
  WriteStringToFile(fileName, std::string(FileTag()) + "\r\nWidth=" + std::to_string(width_) +
                                  "\r\nHeight=" + std::to_string(height_));
}

void TGLBlankImage::LoadImageFile(const std::string& fileName) {
  std::string name = fileName;
  DoTextureNeeded(name);
  // A missing file is not an error; the size stays as it was.
  if (!FileStreamExists(name)) return;
  std::string text;
  ReadFileToString(name, text);
  std::istringstream lines(text);
  std::string line;
  // The whole text must be an integer. "12" gives 12, while "12px" or an empty value throws
  // EConvertError.
  auto value = [](const std::string& s) {
    try {
      std::size_t used = 0;
      const int v = std::stoi(s, &used);
      if (used != s.size()) throw std::invalid_argument(s);
      return v;
    } catch (const std::exception&) {
      throw EConvertError("'" + s + "' is not a valid integer value");
    }
  };
  // Both values are parsed before either is stored, so a bad file leaves the size as it was.
  int width = width_, height = height_;
  // Unknown lines are ignored and a repeated key keeps its last value. A trailing CR is stripped
  // so CRLF files parse.
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("Width=", 0) == 0)
      width = value(line.substr(6));
    else if (line.rfind("Height=", 0) == 0)
      height = value(line.substr(7));
  }
  width_ = width;
  height_ = height;
}

// Picture images.

TGLPictureImage::TGLPictureImage(TGLTexture* owner) : TGLTextureImage(owner) {
  // Every change of the held picture goes through PictureChanged.
  picture_.OnChange = [this] { PictureChanged(); };
}

void TGLPictureImage::Assign(const TPersistent* source) {
  // Sources are tried in order: a persistent image, a bare picture, then a 32-bit bitmap converted
  // to an image. Anything else goes to the base Assign.
  if (auto* p = dynamic_cast<const TGLPersistentImage*>(source))
    return picture_.Assign(&p->Picture());
  if (auto* p = dynamic_cast<const TGLPicture*>(source)) return picture_.Assign(p);
  if (auto* b = dynamic_cast<const TGLBitmap32*>(source))
    return picture_.SetGraphic(b->CreateWindowBitmap());
  TGLTextureImage::Assign(source);
}

TGLBitmap32* TGLPictureImage::AcquireBitmap(GLenum) {
  if (!bitmap_) {
    bitmap_ = std::make_unique<TGLBitmap32>();
    // The RGBA bitmap is built once from the picture and kept until released.
    bitmap_->AssignFromImage(picture_.Graphic());
  }
  return bitmap_.get();
}

std::string TGLPersistentImage::Description() const {
  return "Image data is stored in its original format with other form resources,ie. in the window "
         "layouts at "
         "design-time, and embedded in the executable at run-time.";
}

void TGLPersistentImage::SaveImageFile(const std::string& fileName) {
  WriteStringToFile(fileName, SaveBMPImage(picture_.Graphic()));
}

void TGLPersistentImage::LoadImageFile(const std::string& fileName) {
  std::string name = fileName;
  DoTextureNeeded(name);
  std::optional<QImage> image;
  // A loader exception counts as a failed load, so every failure ends in the same ETexture below.
  try {
    image = LoadGraphicFromFile(name);
  } catch (const Exception&) {
    image.reset();
  }
  if (image) return picture_.SetGraphic(*image);
  // On failure the picture is emptied before the throw. The message names the requested file, not
  // a name changed by OnTextureNeeded.
  picture_.Clear();
  throw ETexture("Could not open file: " + fileName);
}

// Picture-file images.

void TGLPicFileImage::Assign(const TPersistent* source) {
  if (auto* p = dynamic_cast<const TGLPicFileImage*>(source)) {
    // Only the file name is copied; the picture is loaded later from that name.
    fileName_ = p->fileName_;
    return;
  }
  TGLPictureImage::Assign(source);
}

void TGLPicFileImage::SetPictureFileName(const std::string& name) {
  if (name == fileName_) return;
  fileName_ = name;
  // A new name earns a fresh load attempt, so the missing flag is reset.
  missing_ = false;
  ImageChanged();
}

void TGLPicFileImage::ImageChanged() {
  // OnChange is detached while the picture is cleared, so clearing raises no picture change; the
  // base ImageChanged then notifies once.
  auto event = std::exchange(picture_.OnChange, nullptr);
  picture_.Clear();
  bitmap_.reset();
  picture_.OnChange = std::move(event);
  TGLPictureImage::ImageChanged();
}

TGLBitmap32* TGLPicFileImage::AcquireBitmap(GLenum target) {
  // A picture already in memory, or no name at all, takes the picture image path. Otherwise the
  // file is loaded now.
  if (picture_.Width() > 0 || fileName_.empty()) return TGLPictureImage::AcquireBitmap(target);
  // TRestore puts the handler back on every exit, so the loading and clearing below raise no
  // change notifications.
  auto event = std::exchange(picture_.OnChange, nullptr);
  struct TRestore {
    TGLPicture& p;
    std::function<void()>& e;
    ~TRestore() { p.OnChange = std::move(e); }
  } restore{picture_, event};
  std::string name = fileName_;
  DoTextureNeeded(name);
  std::optional<QImage> image;
  // A name that does not resolve to an existing file leaves the picture empty and sets missing_.
  // The resulting bitmap is empty, and UploadImage skips it.
  if (FileStreamExists(name)) image = LoadGraphicFromFile(name);
  if (image) {
    picture_.SetGraphic(*image);
  } else {
    picture_.Clear();
    missing_ = true;
  }
  bitmap_ = std::make_unique<TGLBitmap32>();
  bitmap_->AssignFromImage(picture_.Graphic());
  // Only the RGBA copy stays in memory between uploads.
  picture_.Clear();
  return bitmap_.get();
}

void TGLPicFileImage::SaveImageFile(const std::string& fileName) {
  // The saved file holds the picture's name, not its pixels.
  WriteStringToFile(fileName, fileName_);
}

void TGLPicFileImage::LoadImageFile(const std::string& fileName) {
  TGLTextureImage::LoadImageFile(fileName);
  const std::int64_t size = GetFileSizeByName(fileName);
  // A file of 1 to 511 bytes with no NUL byte is read as a saved name and becomes the picture file
  // name. Any other file names itself.
  if (size > 0 && size < 512) {
    std::string text;
    ReadFileToString(fileName, text);
    if (text.find('\0') == std::string::npos) return SetPictureFileName(text);
  }
  SetPictureFileName(fileName);
}

// Cube-map images.

TGLCubeMapImage::TGLCubeMapImage(TGLTexture* owner) : TGLTextureImage(owner) {
  // A change to any of the six faces counts as a change of the whole image.
  for (auto& face : faces_) face.OnChange = [this] { ImageChanged(); };
}

void TGLCubeMapImage::Assign(const TPersistent* source) {
  if (auto* c = dynamic_cast<const TGLCubeMapImage*>(source)) {
    for (int i = 0; i < 6; ++i) {
      // Each face's handler is detached while the face is replaced, so copying six faces raises
      // one ImageChanged instead of six.
      auto event = std::exchange(faces_[size_t(i)].OnChange, nullptr);
      faces_[size_t(i)].SetGraphic(c->faces_[size_t(i)].Graphic());
      faces_[size_t(i)].OnChange = std::move(event);
    }
    ImageChanged();
    return;
  }
  TGLTextureImage::Assign(source);
}

TGLBitmap32* TGLCubeMapImage::AcquireBitmap(GLenum target) {
  // The face index follows the cube target order. Positive X, or any other target, is face 0; -X,
  // +Y, -Y, +Z and -Z are faces 1 to 5.
  int face = 0;
  switch (target) {
    case GL_TEXTURE_CUBE_MAP_NEGATIVE_X_ARB: face = 1; break;
    case GL_TEXTURE_CUBE_MAP_POSITIVE_Y_ARB: face = 2; break;
    case GL_TEXTURE_CUBE_MAP_NEGATIVE_Y_ARB: face = 3; break;
    case GL_TEXTURE_CUBE_MAP_POSITIVE_Z_ARB: face = 4; break;
    case GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB: face = 5; break;
    default: break;
  }
  // A fresh bitmap each call, flipped vertically as it is filled from the face.
  bitmap_ = std::make_unique<TGLBitmap32>();
  bitmap_->VerticalReverseOnAssignFromBitmap = true;
  bitmap_->AssignFromImage(faces_[size_t(face)].Graphic());
  return bitmap_.get();
}

void TGLCubeMapImage::SaveImageFile(const std::string& fileName) {
  // Layout: a two-byte header, then the six faces as complete BMP files in face order.
  std::string bytes("\x00\x01", 2);
  for (const auto& face : faces_) bytes += SaveBMPImage(face.Graphic());
  WriteStringToFile(fileName, bytes);
}

void TGLCubeMapImage::LoadImageFile(const std::string& fileName) {
  std::string name = fileName;
  DoTextureNeeded(name);
  std::string bytes;
  ReadFileToString(name, bytes);
  std::size_t pos = 2;
  std::array<QImage, 6> images;
  for (auto& image : images) {
    // Each face is a whole BMP file whose header gives its size.
    if (bytes.size() < pos + 6) throw EInvalidGraphic("Bitmap image is not valid");
    std::uint32_t size = 0;
    // Each face's size comes from the BMP file-size field at byte 2 of its header, read in host
    // byte order. A size under 6 or past the end of the data rejects the file, which keeps every
    // face inside the data.
    std::memcpy(&size, bytes.data() + pos + 2, 4);
    if (size < 6 || size > bytes.size() - pos) throw EInvalidGraphic("Bitmap image is not valid");
    image = LoadBMPImage(bytes.substr(pos, size));
    pos += size;
  }
  // Faces are replaced only after all six parse, so a bad file leaves the cube unchanged. Each
  // replacement fires ImageChanged.
  for (int i = 0; i < 6; ++i) faces_[size_t(i)].SetGraphic(images[size_t(i)]);
}

// Registry.

namespace {
std::vector<std::pair<std::string, TTextureImageFactory>>& ImageClasses() {
  // Built-in classes, created on first use. SetImage and SetImageClassName look names up here.
  static std::vector<std::pair<std::string, TTextureImageFactory>> classes = {
      {"TGLBlankImage", [](TGLTexture* o) -> TGLTextureImage* { return new TGLBlankImage(o); }},
      {"TGLPersistentImage",
       [](TGLTexture* o) -> TGLTextureImage* { return new TGLPersistentImage(o); }},
      {"TGLPicFileImage", [](TGLTexture* o) -> TGLTextureImage* { return new TGLPicFileImage(o); }},
      {"TGLCubeMapImage", [](TGLTexture* o) -> TGLTextureImage* { return new TGLCubeMapImage(o); }},
      {"TGLFloatDataImage",
       [](TGLTexture* o) -> TGLTextureImage* { return new TGLFloatDataImage(o); }},
  };
  return classes;
}
}  // namespace

void RegisterTextureImageClass(const std::string& className, TTextureImageFactory factory) {
  // Appends only. A name already present keeps resolving to its first entry, since the lookup
  // returns the first match.
  ImageClasses().emplace_back(className, factory);
}

TTextureImageFactory FindTextureImageClass(const std::string& className) {
  for (const auto& [name, factory] : ImageClasses())
    if (name == className) return factory;
  // nullptr for an unknown name; both callers in this file turn that into ETexture.
  return nullptr;
}

// --- textures ---

TGLTexture::TGLTexture(TPersistent* owner)
    : TGLUpdateAbleObject(owner),
      image_(new TGLPersistentImage(this)),
      envColor_(this, ColorTransparent) {
  // The image's texture-needed requests are forwarded to the texture's own handler. Every new
  // image has to be hooked again.
  HookImage();
}

TGLTexture::~TGLTexture() { handle_.ReleaseHandleInDestructor(); }

void TGLTexture::HookImage() {
  image_->OnTextureNeeded = [this](TObject* sender, std::string& name) {
    if (OnTextureNeeded) OnTextureNeeded(sender, name);
  };
}

void TGLTexture::ReplaceImage(TGLTextureImage* image) {
  // The old image is destroyed here, and HookImage rewires the forwarding on the new one.
  image_.reset(image);
  HookImage();
}

void TGLTexture::Assign(const TPersistent* source) {
  if (!source) {
    // Assigning null disables the texture, resets the image to an empty persistent image, and
    // marks both pixels and parameters as changed.
    disabled_ = true;
    SetImage(nullptr);
    changes_ = 3;
    return;
  }
  if (auto* t = dynamic_cast<const TGLTexture*>(source)) {
    // Without this check the image would be assigned onto itself.
    if (t == this) return;
    imageAlpha_ = t->imageAlpha_;
    textureMode_ = t->textureMode_;
    textureWrap_ = t->textureWrap_;
    textureFormat_ = t->textureFormat_;
    compression_ = t->compression_;
    minFilter_ = t->minFilter_;
    magFilter_ = t->magFilter_;
    mappingMode_ = t->mappingMode_;
    // const_cast because the accessors create the coordinates lazily; the source gets them created
    // if it had none.
    MappingSCoordinates().Assign(&const_cast<TGLTexture*>(t)->MappingSCoordinates());
    MappingTCoordinates().Assign(&const_cast<TGLTexture*>(t)->MappingTCoordinates());
    disabled_ = t->disabled_;
    SetImage(t->image_.get());
    // Both change bits are set, so the next EnsureHandle reconfigures and re-uploads.
    changes_ = 3;
    return;
  }
  // A picture source replaces only the image content, through the current image class.
  if (auto* p = dynamic_cast<const TGLPicture*>(source)) return image_->Assign(p);
  TGLUpdateAbleObject::Assign(source);
}

void TGLTexture::AssignImage(const QImage& image) {
  // Wrapped in a temporary picture so the current image class decides how to take it.
  TGLPicture picture;
  picture.SetGraphic(image);
  image_->Assign(&picture);
}

void TGLTexture::PropagateChange(TObject* sender) {
  // A texture inside an extra-unit item tells that item first, which forwards to the material,
  // then propagates as usual.
  if (auto* item = dynamic_cast<TGLTextureExItem*>(Owner())) item->NotifyChange(sender);
  TGLUpdateAbleObject::PropagateChange(sender);
}

void TGLTexture::SetImage(const TGLTextureImage* image) {
  if (!image) {
    ReplaceImage(new TGLPersistentImage(this));
    NotifyImageChange();
    return;
  }
  // When the source's dynamic type differs, a new image is created from the registry by the
  // source's ClassName. Every image class used this way must be registered.
  if (typeid(*image) != typeid(*image_)) {
    TTextureImageFactory factory = FindTextureImageClass(image->ClassName());
    if (!factory) throw ETexture(std::string("Unknown texture image class ") + image->ClassName());
    ReplaceImage(factory(this));
  }
  image_->Assign(image);
}

void TGLTexture::SetImageClassName(const std::string& name) {
  // Empty or current names are ignored, and an unknown name throws before the image is touched.
  if (name.empty() || name == image_->ClassName()) return;
  TTextureImageFactory factory = FindTextureImageClass(name);
  if (!factory) throw ETexture("Unknown texture image class " + name);
  ReplaceImage(factory(this));
  NotifyImageChange();
}

void TGLTexture::NotifyImageChange() {
  // Bit 1 marks pixels to re-upload and bit 2 parameters to reapply. EnsureHandle acts when either
  // is set.
  changes_ |= 1;
  PropagateChange(this);
}

void TGLTexture::NotifyParamsChange() {
  changes_ |= 2;
  PropagateChange(this);
}

#define GL3D_PARAM_SETTER(Name, field, notify) GL3D_SETTER(TGLTexture, Name, field, notify())
// Sampling, wrap, format and compression settings set the parameter bit. Alpha, brightness and
// gamma are applied to the pixels at upload, so they set the pixel bit.
GL3D_PARAM_SETTER(TextureMode, textureMode_, NotifyParamsChange)
GL3D_PARAM_SETTER(TextureWrap, textureWrap_, NotifyParamsChange)
GL3D_PARAM_SETTER(TextureFormat, textureFormat_, NotifyParamsChange)
GL3D_PARAM_SETTER(MinFilter, minFilter_, NotifyParamsChange)
GL3D_PARAM_SETTER(MagFilter, magFilter_, NotifyParamsChange)
GL3D_PARAM_SETTER(Compression, compression_, NotifyParamsChange)
GL3D_PARAM_SETTER(FilteringQuality, filteringQuality_, NotifyParamsChange)
GL3D_PARAM_SETTER(ImageAlpha, imageAlpha_, NotifyImageChange)
GL3D_PARAM_SETTER(ImageBrightness, imageBrightness_, NotifyImageChange)
GL3D_PARAM_SETTER(ImageGamma, imageGamma_, NotifyImageChange)
#undef GL3D_PARAM_SETTER

void TGLTexture::SetNormalMapScale(float v) {
  if (v == normalMapScale_) return;
  normalMapScale_ = v;
  // The scale only affects normal-map conversion, so other formats need no re-upload.
  if (textureFormat_ == tfNormalMap) NotifyImageChange();
}

void TGLTexture::SetMappingMode(TGLTextureMappingMode v) {
  if (v == mappingMode_) return;
  // Entering or leaving tmmUser changes whether coordinates are generated, so the owning material
  // gets NotifyTexMapChange. tmmSphere to tmmEyeLinear only propagates, while tmmUser to tmmSphere
  // notifies the material. If the owner is not a TGLMaterial, such a switch notifies no one.
  const bool switchesGeneration = (v == tmmUser) != (mappingMode_ == tmmUser);
  mappingMode_ = v;
  if (switchesGeneration) {
    if (auto* m = dynamic_cast<TGLMaterial*>(Owner())) m->NotifyTexMapChange();
  } else {
    PropagateChange(this);
  }
}

TGLCoordinates4& TGLTexture::MappingSCoordinates() {
  // Created on first use with the plane (1,0,0,0); the T plane defaults to the same values.
  if (!mapS_) mapS_ = std::make_unique<TGLCoordinates4>(this, THomogVector{1, 0, 0, 0}, csVector);
  return *mapS_;
}

TGLCoordinates4& TGLTexture::MappingTCoordinates() {
  if (!mapT_) mapT_ = std::make_unique<TGLCoordinates4>(this, THomogVector{1, 0, 0, 0}, csVector);
  return *mapT_;
}

void TGLTexture::SetDisabled(bool v) {
  // A notification is sent even when the value is unchanged. A material or extra-unit owner gets
  // NotifyTexMapChange, another owner gets nothing, and no owner means a plain propagation.
  if (v != disabled_) disabled_ = v;
  if (!Owner()) return PropagateChange(this);
  if (auto* m = dynamic_cast<TGLMaterial*>(Owner()))
    m->NotifyTexMapChange();
  else if (auto* item = dynamic_cast<TGLTextureExItem*>(Owner()))
    item->NotifyTexMapChange();
}

void TGLTexture::DestroyHandles() {
  // Once the handle is gone, both change bits force a full setup and upload when a handle is next
  // needed; the memory size becomes unknown.
  if (handle_.Handle() != 0) handle_.ReleaseHandle();
  changes_ = 3;
  requiredMemorySize_ = -1;
}

GLuint TGLTexture::EnsureHandle() {
  // Work happens only when there is no handle yet or something changed; otherwise the cached
  // handle is returned.
  if (handle_.Handle() == 0 || changes_ != 0) {
    if (handle_.Handle() == 0) handle_.AcquireHandle();
    const GLenum target = image_->TextureTarget();
    // Without cube map support the handle exists but nothing is bound or uploaded, and the change
    // bits are still cleared.
    const bool cubeUnsupported = target == GL_TEXTURE_CUBE_MAP_ARB && !GLCaps.ARB_texture_cube_map;
    if (!cubeUnsupported) {
      GL().glBindTexture(target, handle_.Handle());
      SetupParameters(target);
    }
    changes_ = 0;
    if (!cubeUnsupported) {
      if (target == GL_TEXTURE_CUBE_MAP_ARB) {
        auto* cube = static_cast<TGLCubeMapImage*>(image_.get());
        const int w = cube->Face(0).Width();
        // Faces upload only when all six are square with face 0's width. One 256x128 face, or an
        // empty face 0, leaves the cube map without data.
        bool square = w > 0;
        for (int i = 0; i < 6 && square; ++i)
          square = cube->Face(i).Width() == w && cube->Face(i).Height() == w;
        if (square)
          for (GLenum t = GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB;
               t <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB; ++t)
            UploadImage(t);
      } else {
        UploadImage(target);
      }
    }
  }
  return handle_.Handle();
}

void TGLTexture::SetupParameters(GLenum target) {
  GL().glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  // Unpack state is reset so that bitmap rows are read tightly from the start, with 4-byte
  // alignment.
  GL().glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  GL().glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  GL().glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  GL().glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  // Both tables are indexed by the filter enum values, so their order must follow those enums.
  static const GLint minFilters[] = {GL_NEAREST,
                                     GL_LINEAR,
                                     GL_NEAREST_MIPMAP_NEAREST,
                                     GL_LINEAR_MIPMAP_NEAREST,
                                     GL_NEAREST_MIPMAP_LINEAR,
                                     GL_LINEAR_MIPMAP_LINEAR};
  static const GLint magFilters[] = {GL_NEAREST, GL_LINEAR};
  // Float formats always clamp to the edge and use nearest filtering. The exception is Float16
  // when ATI_texture_float is available, which uses the chosen filters.
  if (IsFloatFormat()) {
    GL().glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    GL().glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const bool filtered = GLCaps.ATI_texture_float && textureFormat_ == tfRGBAFloat16;
    GL().glTexParameteri(target, GL_TEXTURE_MIN_FILTER,
                         filtered ? minFilters[minFilter_] : GL_NEAREST);
    GL().glTexParameteri(target, GL_TEXTURE_MAG_FILTER,
                         filtered ? magFilters[magFilter_] : GL_NEAREST);
    return;
  }
  const GLint clamp =
      (GLCaps.GLVersion1_2 || GLCaps.EXT_texture_edge_clamp) ? GL_CLAMP_TO_EDGE : GL_CLAMP;
  // S repeats for twBoth or twHorizontal and T for twBoth or twVertical; any other wrap value
  // clamps both.
  const GLint s = (textureWrap_ == twBoth || textureWrap_ == twHorizontal) ? GL_REPEAT : clamp;
  const GLint t = (textureWrap_ == twBoth || textureWrap_ == twVertical) ? GL_REPEAT : clamp;
  GL().glTexParameteri(target, GL_TEXTURE_WRAP_S, s);
  GL().glTexParameteri(target, GL_TEXTURE_WRAP_T, t);
  GL().glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilters[minFilter_]);
  GL().glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magFilters[magFilter_]);
  if (GLCaps.EXT_texture_filter_anisotropic)
    GL().glTexParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                         filteringQuality_ == tfIsotropic ? 1 : 2);
}

GLenum TGLTexture::OpenGLInternalFormat() const {
  // tfDefault resolves to the global default, and if that is tfDefault as well, to RGBA.
  TGLTextureFormat format = textureFormat_ == tfDefault ? DefaultTextureFormat : textureFormat_;
  if (format == tfDefault) format = tfRGBA;
  TGLTextureCompression compression = tcNone;
  // Compression is considered only when ARB_texture_compression exists; tcDefault resolves the
  // same way as the format.
  if (GLCaps.ARB_texture_compression) {
    compression = compression_ == tcDefault ? DefaultTextureCompression : compression_;
    if (compression == tcDefault) compression = tcNone;
  }
  if (format == tfRGBAFloat16 || format == tfRGBAFloat32) {
    // Without ATI_texture_float the NV float formats are used instead of the ARB ones.
    if (!GLCaps.ATI_texture_float)
      return format == tfRGBAFloat16 ? GL_FLOAT_RGBA16_NV : GL_FLOAT_RGBA32_NV;
    return format == tfRGBAFloat16 ? GL_RGBA16F_ARB : GL_RGBA32F_ARB;
  }
  // Both tables are indexed by the format's enum value, so their order must follow
  // TGLTextureFormat.
  static const GLenum plain[] = {GL_RGBA8,      GL_RGB8,   GL_RGBA8,      GL_RGB5,
                                 GL_RGBA4,      GL_ALPHA8, GL_LUMINANCE8, GL_LUMINANCE8_ALPHA8,
                                 GL_INTENSITY8, GL_RGB8};
  static const GLenum compressed[] = {
      GL_COMPRESSED_RGBA_ARB,      GL_COMPRESSED_RGB_ARB,
      GL_COMPRESSED_RGBA_ARB,      GL_COMPRESSED_RGB_ARB,
      GL_COMPRESSED_RGBA_ARB,      GL_COMPRESSED_ALPHA_ARB,
      GL_COMPRESSED_LUMINANCE_ARB, GL_COMPRESSED_LUMINANCE_ALPHA_ARB,
      GL_COMPRESSED_INTENSITY_ARB, GL_COMPRESSED_RGB_ARB};
  if (compression == tcNone) return plain[format];
  // Choosing compression also sets the driver hint: tcStandard gives GL_DONT_CARE, tcHighQuality
  // GL_NICEST, and others GL_FASTEST.
  const GLenum hint = compression == tcStandard      ? GL_DONT_CARE
                      : compression == tcHighQuality ? GL_NICEST
                                                     : GL_FASTEST;
  GL().glHint(GL_TEXTURE_COMPRESSION_HINT_ARB, hint);
  return compressed[format];
}

void TGLTexture::UploadImage(GLenum target) {
  TGLBitmap32* bitmap = image_->AcquireBitmap(target);
  // No bitmap, or an empty one, leaves the texture without data.
  if (!bitmap || bitmap->IsEmpty()) return;
  const GLenum internalFormat = OpenGLInternalFormat();
  // Conversions run in a fixed order: normal map, alpha, brightness, then gamma. The normal map
  // wraps its borders only along the axes where the texture repeats.
  if (textureFormat_ == tfNormalMap)
    bitmap->HeightToNormalMap(normalMapScale_,
                              textureWrap_ == twBoth || textureWrap_ == twHorizontal,
                              textureWrap_ == twBoth || textureWrap_ == twVertical);
  switch (imageAlpha_) {
    case tiaDefault: break;
    case tiaAlphaFromIntensity:
    case tiaLuminance: bitmap->SetAlphaFromIntensity(); break;
    case tiaSuperBlackTransparent: bitmap->SetAlphaTransparentColor(0); break;
    case tiaLuminanceSqrt:
      // The sqrt variants first derive alpha from intensity, then replace it with its square root;
      // the inverse variants then invert that alpha.
      bitmap->SetAlphaFromIntensity(), bitmap->SetAlphaFromSqrtIntensity();
      break;
    case tiaOpaque: bitmap->SetAlphaConstant(255); break;
    case tiaTopLeftPointColorTransparent: {
      std::uint32_t first = 0;
      // The first pixel's 32-bit value becomes the colour keyed to transparent.
      std::memcpy(&first, bitmap->Data(), 4);
      bitmap->SetAlphaTransparentColorAsInt(first);
      break;
    }
    case tiaInverseLuminance: bitmap->SetAlphaFromIntensity(), bitmap->InvertAlpha(); break;
    case tiaInverseLuminanceSqrt:
      bitmap->SetAlphaFromIntensity(), bitmap->SetAlphaFromSqrtIntensity(), bitmap->InvertAlpha();
      break;
  }
  if (imageBrightness_ != 1) bitmap->BrightnessCorrection(imageBrightness_);
  if (imageGamma_ != 1) bitmap->GammaCorrection(imageGamma_);
  // Any error left by earlier calls is raised before the upload, so errors read afterwards belong
  // to the upload.
  RaiseIfGLError();
  bitmap->UploadAsTexture(target, minFilter_, texWidth_, texHeight_, internalFormat);
  GLint size = -1;
  GL().glGetTexLevelParameteriv(target, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &size);
  // If the compressed-size query raises a GL error, the size is recorded as -1, unknown, and
  // pending errors are drained.
  requiredMemorySize_ = GL().glGetError() != GL_NO_ERROR ? -1 : size;
  DrainGLErrors();
  // The bitmap is released after each upload; the next upload rebuilds it from the image.
  image_->ReleaseBitmap();
}

void TGLTexture::LoadCubeMapTextureMatrix(TRenderContextInfo& rci) {
  // For an orthonormal matrix the transpose is the inverse, so transposing the orthonormalized
  // model view gives the inverse view rotation for generated eye-space vectors.
  TMatrix4 m = *rci.ModelViewMatrix;
  OrthonormalizeMatrix(m);
  // Loads the transpose of a matrix, through the extension when present, otherwise by transposing
  // by hand.
  auto loadTransposed = [](const TMatrix4& matrix) {
    if (GLCaps.ARB_transpose_matrix && GL().glLoadTransposeMatrixfARB) {
      GL().glLoadTransposeMatrixfARB(matrix.data());
    } else {
      TMatrix4 t = matrix;
      MatrixTransposeInPlace(t);
      GL().glLoadMatrixf(t.data());
    }
  };
  TMatrix4 mt = m;
  MatrixTransposeInPlace(mt);
  switch (mappingMode_) {
    case tmmCubeMapReflection:
    // Reflection and normal maps load the transpose of m, which is the inverse view rotation.
    case tmmCubeMapNormal: loadTransposed(m); break;
    case tmmCubeMapLight0:
      // Light0 mapping uses the first light's orthonormalized world matrix, transposed, times the
      // inverse view rotation. With no light, nothing is loaded.
      if (rci.Scene && rci.Scene->FirstLight()) {
        TMatrix4 light;
        rci.Scene->FirstLight()->CopyWorldMatrix(light);
        OrthonormalizeMatrix(light);
        loadTransposed(light);
        GL().glMultMatrixf(mt.data());
      }
      break;
    case tmmCubeMapCamera: {
      TMatrix4 cam;
      // Camera mapping builds a basis from the view direction and up, with right = up x direction,
      // and applies its transpose before the inverse view rotation.
      const TAffineVector d{rci.ViewDirection.x, rci.ViewDirection.y, rci.ViewDirection.z};
      const TAffineVector u{rci.ViewUp.x, rci.ViewUp.y, rci.ViewUp.z};
      const TAffineVector r = AffineCross(u, d);
      cam[0] = {r.x, r.y, r.z, 0};
      cam[1] = {-d.x, -d.y, -d.z, 0};
      cam[2] = {u.x, u.y, u.z, 0};
      cam[3] = {0, 0, 0, 1};
      loadTransposed(cam);
      GL().glMultMatrixf(mt.data());
      break;
    }
    default: break;
  }
}

void TGLTexture::Apply(TRenderContextInfo& rci) {
  // A disabled texture turns off both 2D and rectangle texturing and still sets the main
  // coordinate mapping.
  if (disabled_) {
    rci.States->DisableState(stTexture2D);
    rci.States->DisableState(stTextureRect);
    SetTexCoordMappingMain();
    return;
  }
  const GLenum target = image_->TextureTarget();
  // 2D and rectangle targets are enabled through the state cache and bound on unit 0. Cube maps
  // also load the texture matrix, then return to model view matrix mode.
  if (target == GL_TEXTURE_2D || target == GL_TEXTURE_RECTANGLE_NV) {
    rci.States->EnableState(target == GL_TEXTURE_2D ? stTexture2D : stTextureRect);
    rci.States->BindTextureCached(0, target, EnsureHandle());
  } else if (GLCaps.ARB_texture_cube_map) {
    rci.States->EnableState(stTextureCubeMap);
    rci.States->BindTextureCached(0, target, EnsureHandle());
    GL().glMatrixMode(GL_TEXTURE);
    LoadCubeMapTextureMatrix(rci);
    GL().glMatrixMode(GL_MODELVIEW);
  }
  // Indexed by textureMode_: decal, modulate, blend and replace, in enum order.
  static const GLint modes[] = {GL_DECAL, GL_MODULATE, GL_BLEND, GL_REPLACE};
  GL().glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, modes[textureMode_]);
  GL().glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColor_.ColorVectorAddress());
  ApplyMappingMode();
  SetTexCoordMappingMain();
}

void TGLTexture::ApplyMappingMode() {
  // Turns on S and T generation in the given mode, plus R for cube maps. UnApplyMappingMode holds
  // the matching disables.
  auto gen = [](GLenum mode, bool withR) {
    GL().glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GLint(mode));
    GL().glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GLint(mode));
    if (withR) GL().glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, GLint(mode));
    GL().glEnable(GL_TEXTURE_GEN_S);
    GL().glEnable(GL_TEXTURE_GEN_T);
    if (withR) GL().glEnable(GL_TEXTURE_GEN_R);
  };
  switch (mappingMode_) {
    case tmmUser: break;
    case tmmObjectLinear:
    case tmmEyeLinear: {
      // Object-linear and eye-linear modes take their planes from the S and T mapping coordinates.
      const GLenum plane = mappingMode_ == tmmObjectLinear ? GL_OBJECT_PLANE : GL_EYE_PLANE;
      gen(mappingMode_ == tmmObjectLinear ? GL_OBJECT_LINEAR : GL_EYE_LINEAR, false);
      GL().glTexGenfv(GL_S, plane, MappingSCoordinates().VectorAddress());
      GL().glTexGenfv(GL_T, plane, MappingTCoordinates().VectorAddress());
      break;
    }
    case tmmSphere: gen(GL_SPHERE_MAP, false); break;
    case tmmCubeMapReflection:
    case tmmCubeMapCamera:
      // Cube modes generate coordinates only with cube map support.
      if (GLCaps.ARB_texture_cube_map) gen(GL_REFLECTION_MAP_ARB, true);
      break;
    case tmmCubeMapNormal:
    case tmmCubeMapLight0:
      if (GLCaps.ARB_texture_cube_map) gen(GL_NORMAL_MAP_ARB, true);
      break;
  }
}

void TGLTexture::UnApplyMappingMode() {
  // tmmUser generated nothing, so nothing is disabled. Otherwise R is disabled too, whether or not
  // it was enabled.
  if (mappingMode_ == tmmUser) return;
  GL().glDisable(GL_TEXTURE_GEN_S);
  GL().glDisable(GL_TEXTURE_GEN_T);
  GL().glDisable(GL_TEXTURE_GEN_R);
}

void TGLTexture::UnApply(TRenderContextInfo& rci) {
  // Mirrors Apply: a disabled texture enabled nothing.
  if (disabled_) return;
  // The enabled target is read back from the state cache: cube first, then 2D, otherwise
  // rectangle. The cube case also resets the texture matrix that Apply loaded.
  if (rci.States->IsStateEnabled(stTextureCubeMap)) {
    rci.States->DisableState(stTextureCubeMap);
    GL().glMatrixMode(GL_TEXTURE);
    GL().glLoadIdentity();
    GL().glMatrixMode(GL_MODELVIEW);
  } else if (rci.States->IsStateEnabled(stTexture2D)) {
    rci.States->DisableState(stTexture2D);
  } else {
    rci.States->DisableState(stTextureRect);
  }
  UnApplyMappingMode();
}

void TGLTexture::ApplyAsTexture2(TRenderContextInfo& rci, TGLLibMaterial* libMaterial) {
  // Unit numbers are 1-based here: texture 2 is GL unit 1.
  ApplyAsTextureN(2, rci, libMaterial);
}

void TGLTexture::UnApplyAsTexture2(TRenderContextInfo& rci, TGLLibMaterial* libMaterial) {
  UnApplyAsTextureN(2, rci, libMaterial);
}

void TGLTexture::ApplyAsTextureN(int n, TRenderContextInfo& rci, TGLLibMaterial* libMaterial) {
  // Needs the multitexture entry point; n = 3 selects GL_TEXTURE2.
  if (disabled_ || !GL().glActiveTextureARB) return;
  GL().glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + n - 1));
  const GLenum target = image_->TextureTarget();
  if (target == GL_TEXTURE_2D) {
    GL().glEnable(target);
    rci.States->BindTextureCached(n - 1, target, EnsureHandle());
    // A library material's texture matrix is loaded only when it is not identity.
    if (libMaterial && !libMaterial->TextureMatrixIsIdentity()) {
      GL().glMatrixMode(GL_TEXTURE);
      GL().glLoadMatrixf(libMaterial->TextureMatrix().data());
      GL().glMatrixMode(GL_MODELVIEW);
    }
  } else if (GLCaps.ARB_texture_cube_map) {
    // Any non-2D target is treated as a cube map here, with the inverse view rotation as its
    // texture matrix.
    GL().glEnable(target);
    rci.States->BindTextureCached(n - 1, target, EnsureHandle());
    GL().glMatrixMode(GL_TEXTURE);
    TMatrix4 m = *rci.ModelViewMatrix;
    OrthonormalizeMatrix(m);
    MatrixTransposeInPlace(m);
    GL().glLoadMatrixf(m.data());
    GL().glMatrixMode(GL_MODELVIEW);
  }
  static const GLint modes[] = {GL_DECAL, GL_MODULATE, GL_BLEND, GL_REPLACE};
  GL().glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, modes[textureMode_]);
  GL().glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColor_.ColorVectorAddress());
  ApplyMappingMode();
  // Unit 0 is made active again so later calls address the main texture.
  GL().glActiveTextureARB(GL_TEXTURE0_ARB);
}

void TGLTexture::UnApplyAsTextureN(int n, TRenderContextInfo&, TGLLibMaterial* libMaterial) {
  if (!GL().glActiveTextureARB) return;
  GL().glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + n - 1));
  UnApplyMappingMode();
  const GLenum target = image_->TextureTarget();
  // The texture matrix is reset in exactly the cases where ApplyAsTextureN loaded one.
  if (target != GL_TEXTURE_2D || (libMaterial && !libMaterial->TextureMatrixIsIdentity())) {
    GL().glMatrixMode(GL_TEXTURE);
    GL().glLoadIdentity();
    GL().glMatrixMode(GL_MODELVIEW);
  }
  GL().glDisable(target);
  GL().glActiveTextureARB(GL_TEXTURE0_ARB);
}

// --- extra texture units ---

TGLTextureExItem::TGLTextureExItem(TCollection* collection)
    : TCollectionItem(collection),
      texture_(std::make_unique<TGLTexture>(this)),
      textureIndex_(collection ? collection->Count() : 0),
      offset_(std::make_unique<TGLCoordinates>(this, THomogVector{0, 0, 0, 0}, csUnknown)),
      scale_(std::make_unique<TGLCoordinates>(this, THomogVector{1, 1, 1, 0}, csUnknown)) {
  // Offset or scale edits recompute the texture matrix, which also notifies the material. The unit
  // index starts as the collection's count at construction, or 0 without a collection.
  offset_->OnNotifyChange = [this](TObject*) { RecalcTextureMatrix(); };
  scale_->OnNotifyChange = [this](TObject*) { RecalcTextureMatrix(); };
}

void TGLTextureExItem::Assign(const TPersistent* source) {
  if (auto* item = dynamic_cast<const TGLTextureExItem*>(source)) {
    texture_->Assign(item->texture_.get());
    textureIndex_ = item->textureIndex_;
    offset_->Assign(item->offset_.get());
    scale_->Assign(item->scale_.get());
    // The matrix is rebuilt from the copied offset and scale.
    RecalcTextureMatrix();
    return;
  }
  TCollectionItem::Assign(source);
}

void TGLTextureExItem::SetTexture(const TGLTexture& t) {
  texture_->Assign(&t);
  NotifyChange(this);
}

void TGLTextureExItem::SetTextureIndex(int index) {
  // Negative indices become 0, and the material is notified even when the index is unchanged.
  index = std::max(index, 0);
  if (index != textureIndex_) textureIndex_ = index;
  NotifyChange(this);
}

void TGLTextureExItem::SetTextureOffset(const TGLCoordinates& c) {
  offset_->Assign(&c);
  NotifyChange(this);
}

void TGLTextureExItem::SetTextureScale(const TGLCoordinates& c) {
  scale_->Assign(&c);
  NotifyChange(this);
}

void TGLTextureExItem::NotifyChange(TObject* sender) {
  // Only a collection owned by a TGLMaterial is notified.
  if (auto* m = Collection() ? dynamic_cast<TGLMaterial*>(Collection()->GetOwner()) : nullptr)
    m->PropagateChange(sender);
}

void TGLTextureExItem::NotifyTexMapChange() {
  if (auto* m = Collection() ? dynamic_cast<TGLMaterial*>(Collection()->GetOwner()) : nullptr)
    m->NotifyTexMapChange();
}

void TGLTextureExItem::RecalcTextureMatrix() {
  // Offset 0 and scale 1 keep identity_ set, so Apply loads identity and skips the stored matrix.
  // Otherwise the scale-translation matrix is stored.
  if (offset_->EqualsVector({0, 0, 0, 0}) && scale_->EqualsVector({1, 1, 1, 0})) {
    identity_ = true;
  } else {
    identity_ = false;
    matrix_ = ScaleTranslationMatrix(scale_->AsVector(), offset_->AsVector());
  }
  NotifyChange(this);
}

void TGLTextureExItem::Apply(TRenderContextInfo& rci) {
  // applied_ records whether this call pushed the texture matrix, so UnApply pops only what Apply
  // pushed.
  applied_ = false;
  if (!texture_->Enabled()) return;
  if (GL().glActiveTextureARB) {
    // The item's unit texture matrix is pushed and replaced, then unit 0 is made active again.
    GL().glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + textureIndex_));
    GL().glMatrixMode(GL_TEXTURE);
    GL().glPushMatrix();
    if (identity_)
      GL().glLoadIdentity();
    else
      GL().glLoadMatrixf(matrix_.data());
    GL().glMatrixMode(GL_MODELVIEW);
    GL().glActiveTextureARB(GL_TEXTURE0_ARB);
  }
  // Index 0 uses the main Apply. Index k >= 1 uses the 1-based ApplyAsTextureN(k+1), so index 1
  // reaches unit 1 through ApplyAsTexture2.
  if (textureIndex_ == 0)
    texture_->Apply(rci);
  else if (textureIndex_ == 1)
    texture_->ApplyAsTexture2(rci, nullptr);
  else
    texture_->ApplyAsTextureN(textureIndex_ + 1, rci, nullptr);
  applied_ = true;
}

void TGLTextureExItem::UnApply(TRenderContextInfo& rci) {
  if (!applied_) return;
  // Texture state is undone first, then the pushed matrix is popped on the same unit.
  if (textureIndex_ == 0)
    texture_->UnApply(rci);
  else if (textureIndex_ == 1)
    texture_->UnApplyAsTexture2(rci, nullptr);
  else
    texture_->UnApplyAsTextureN(textureIndex_ + 1, rci, nullptr);
  if (GL().glActiveTextureARB) {
    GL().glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + textureIndex_));
    GL().glMatrixMode(GL_TEXTURE);
    GL().glPopMatrix();
    GL().glMatrixMode(GL_MODELVIEW);
    GL().glActiveTextureARB(GL_TEXTURE0_ARB);
  }
  applied_ = false;
}

TGLTextureEx::TGLTextureEx(TPersistent* material)
    : TCollection(material, [](TCollection* c) -> std::unique_ptr<TCollectionItem> {
        // Each new item is created as a TGLTextureExItem.
        return std::make_unique<TGLTextureExItem>(c);
      }) {}

void TGLTextureEx::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TGLTextureEx*>(source)) {
    // Items are rebuilt: the old ones are cleared, and one new item per source item is assigned
    // from it.
    Clear();
    for (int i = 0; i < other->Count(); ++i) Add()->Assign(other->Item(i));
    return;
  }
  TCollection::Assign(source);
}

void TGLTextureEx::RecalcTextureMatrices() {
  for (int i = 0; i < Count(); ++i) Item(i)->RecalcTextureMatrix();
}

bool TGLTextureEx::IsTextureEnabled(int index) const {
  for (int i = 0; i < Count(); ++i)
    if (Item(i)->TextureIndex() == index && Item(i)->Texture().Enabled()) return true;
  return false;
}

void TGLTextureEx::Apply(TRenderContextInfo& rci) {
  if (!GLCaps.ARB_multitexture) return;
  GLint units = 0;
  // Items whose unit is at or beyond the GL unit count are skipped entirely.
  GL().glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
  unsigned mask = 0;
  for (int i = 0; i < Count(); ++i) {
    TGLTextureExItem* item = Item(i);
    if (item->TextureIndex() >= units) continue;
    item->Apply(rci);
    // Units other than 0 with user mapping are collected in a bit mask. Items on units 1 and 3
    // give 0b1010, which is 10, passed to AddTexCoordMappingUnits.
    if (item->TextureIndex() > 0 && item->Texture().MappingMode() == tmmUser)
      mask |= 1u << item->TextureIndex();
  }
  if (mask) AddTexCoordMappingUnits(mask);
}

void TGLTextureEx::UnApply(TRenderContextInfo& rci) {
  if (!GLCaps.ARB_multitexture) return;
  // Every item is asked; an item that was not applied returns at once through its applied_ flag.
  for (int i = 0; i < Count(); ++i) Item(i)->UnApply(rci);
}

}  // namespace gl3d
