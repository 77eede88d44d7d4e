// The main window's pictures and models, all carried by the executable: the tool-bar glyphs,
// the textures of the board, the avatars, the stones and the lever, the MD3 models with the
// avatars' animation lists, and the four cursors. A resource that is missing or damaged is
// reported once the window shows; the game goes on without that picture or model.
#include <QImage>
#include <QPixmap>

#include <exception>
#include <map>
#include <optional>
#include <sstream>

#include "app/ficheprincipale.h"
#include "platform/resources.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/scene/jpegimage.h"

namespace tessaro {

using namespace gl3d;

namespace {

// A JPEG picture among the RCDATA resources; a null image, with the reason, when it cannot be had.
QImage LoadJpegResource(const std::string& name, TTexteDiffere& erreur) {
  const auto octets = platform::LoadResource("RCDATA", name);
  if (!octets) {
    erreur = {texteImageAbsente, {UTF8ToWide(name)}};
    return {};
  }
  try {
    return LoadJPEGImage(*octets);
  } catch (const std::exception& e) {
    erreur = {texteImageIllisible, {UTF8ToWide(name), UTF8ToWide(e.what())}};
    return {};
  }
}

// Loads an MD3 model (and an animation list for an actor) from the resources into the mesh;
// false, with the reason, when a resource is missing or damaged: the mesh keeps what it had.
bool LoadModelResource(TGLBaseMesh& mesh, const std::string& resource, const std::string& fileName,
                       const std::string& animations, TTexteDiffere& erreur) {
  const auto modele = platform::LoadResource("RCDATA", resource);
  if (!modele) {
    erreur = {texteModeleAbsent, {UTF8ToWide(resource)}};
    return false;
  }
  std::optional<std::string> liste;
  if (!animations.empty()) {
    liste = platform::LoadResource("RCDATA", animations);
    if (!liste) {
      erreur = {texteAnimationsAbsentes, {UTF8ToWide(animations)}};
      return false;
    }
  }
  try {
    TMemoryStream flux(*modele);
    mesh.LoadFromStream(fileName, flux);
    if (liste) {
      TMemoryStream fluxListe(*liste);
      static_cast<TGLActor&>(mesh).Animations().LoadAnimationList(fluxListe);
    }
  } catch (const std::exception& e) {
    erreur = {texteModeleIllisible, {UTF8ToWide(resource), UTF8ToWide(e.what())}};
    return false;
  }
  return true;
}

}  // namespace

void TFichePrincipale::LoadGlyphsAndTextures() {
  for (const char* nom :
       {"glyphnouveau", "glyphouvrir", "glyphenregistrersous", "glyphpass", "glyphannuler",
        "glyphredimensionner", "glyphaide", "glyphinformations", "glyphquitter"}) {
    const QPixmap glyphe = LoadBitmapResource(nom);
    if (glyphe.isNull()) Signale({texteGlypheAbsent, {UTF8ToWide(nom)}});
    ImageList1.Add(glyphe);
  }
  TTexteDiffere erreur;
  const QImage plateau = LoadJpegResource("TEXTUREPLATEAU", erreur);
  if (plateau.isNull()) {
    Signale(erreur);
  } else {
    TGLTexture& t = GLShadowPlane1->Material().Texture();
    t.AssignImage(plateau);
    t.SetTextureMode(tmModulate);
    t.SetEnabled(true);
  }
  const std::pair<const char*, int> textures[] = {
      {"HUMAINTEX", 0}, {"AITEX", 1}, {"PIONBLANCTEX", 2}, {"PIONNOIRTEX", 3}, {"LEVIERTEX", 5}};
  for (const auto& [nom, index] : textures) {
    const QImage image = LoadJpegResource(nom, erreur);
    if (image.isNull()) {
      Signale(erreur);
      continue;
    }
    GLMaterialLibrary2->Materials().ItemAt(index)->Material().Texture().AssignImage(image);
  }
}

void TFichePrincipale::LoadModels() {
  TTexteDiffere erreur;
  // The avatars, drawn through their library materials and shaders.
  const auto avatar = [&](TGLActor& acteur, const char* modele, const char* fichier,
                          const char* liste, const char* materiau) {
    acteur.Animations().Clear();
    acteur.Skeleton().ClearContents();
    acteur.MeshObjects().Clear();
    if (!LoadModelResource(acteur, modele, fichier, liste, erreur)) Signale(erreur);
    acteur.Material().Texture().SetEnabled(true);
    acteur.Material().SetMaterialLibrary(GLMaterialLibrary2);
    acteur.Material().SetLibMaterialName(materiau);
    acteur.SetAnimationMode(aamLoop);
    acteur.Position().SetZ(0);
    ScaleToRadius(acteur, 2.0f);
  };
  avatar(*GLActor1, "HUMAINMD3", "HUMAIN.MD3", "HUMAINTXT", "LibMaterialActor1");
  avatar(*GLActor2, "AIMD3", "AI.MD3", "AITXT", "LibMaterialActor2");

  // The four master stones: the two that the board shows, textured through their library
  // materials, and the two grey ones of the dead stones, drawn as lines in their own colours.
  const auto pierre = [&](TGLFreeForm& forme, const char* modele, const char* fichier,
                          const char* materiau) {
    if (!LoadModelResource(forme, modele, fichier, "", erreur)) Signale(erreur);
    if (materiau) {
      forme.Material().SetMaterialLibrary(GLMaterialLibrary2);
      forme.Material().SetLibMaterialName(materiau);
    }
    ScaleToRadius(forme, 0.2f);
  };
  pierre(*GLFreeFormPionNoir, "PIONNOIRMD3", "PIONNOIR.MD3", "LibMaterialPionNoir");
  GLFreeFormPionNoir->Material().FrontProperties().Diffuse().SetColorVector(
      {0.38f, 0.38f, 0.38f, 1});
  GLFreeFormPionNoir->SetPosition({0, 0, -1, 1});
  pierre(*GLFreeFormPionBlanc, "PIONBLANCMD3", "PIONBLANC.MD3", "LibMaterialPionBlanc");
  GLFreeFormPionBlanc->Material().FrontProperties().Ambient().SetColorVector({0.8f, 0.8f, 0.8f, 1});
  GLFreeFormPionBlanc->Material().FrontProperties().Diffuse().SetColorVector(ColorWhite);
  GLFreeFormPionBlanc->Position().SetZ(0.1f);
  pierre(*GLFreeFormNoirGrise, "PIONNOIRMD3", "PIONNOIR.MD3", nullptr);
  GLFreeFormNoirGrise->Material().FrontProperties().Diffuse().SetColorVector(
      {0.38f, 0.38f, 0.38f, 1});
  GLFreeFormNoirGrise->SetPosition({0, 0, -1, 1});
  pierre(*GLFreeFormBlancGrise, "PIONBLANCMD3", "PIONBLANC.MD3", nullptr);
  GLFreeFormBlancGrise->Material().FrontProperties().Ambient().SetColorVector(
      {0.66f, 0.69f, 0.69f, 1});
  GLFreeFormBlancGrise->Material().FrontProperties().Diffuse().SetColorVector(ColorWhite);
  GLFreeFormBlancGrise->SetPosition({0, 0, -1, 1});

  // The lever that turns the camera.
  if (!LoadModelResource(*GLFreeFormLevier, "LEVIERMD3", "LEVIER.MD3", "", erreur)) Signale(erreur);
  GLFreeFormLevier->Material().Texture().SetEnabled(true);
  GLFreeFormLevier->Material().SetMaterialLibrary(GLMaterialLibrary2);
  GLFreeFormLevier->Material().SetLibMaterialName("LibMaterialLevier");
  GLFreeFormLevier->SetPosition({5, 5, 0.8f, 1});
  ScaleToRadius(*GLFreeFormLevier, 1.5f);
  TurnObjectBy(*GLFreeFormLevier, 90);
}

void TFichePrincipale::LoadCursors() {
  // "NAME,x,y" lines: the pixel each cursor points with.
  std::map<std::string, QPoint> pointes;
  if (const auto texte = platform::LoadResource("CURSOR", "HOTSPOTS")) {
    std::istringstream lignes(*texte);
    std::string ligne;
    while (std::getline(lignes, ligne)) {
      if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
      const auto a = ligne.find(','), b = ligne.rfind(',');
      if (a == std::string::npos || b == a) continue;
      try {
        pointes[ligne.substr(0, a)] =
            QPoint(std::stoi(ligne.substr(a + 1, b - a - 1)), std::stoi(ligne.substr(b + 1)));
      } catch (const std::exception&) {
      }
    }
  }
  curseurs_.assign(1, QCursor(Qt::ArrowCursor));
  for (const char* nom : {"SOURISBLANCHE", "SOURISNOIRE", "SOURISTOURNE", "SOURISZOOM"}) {
    QPixmap image;
    if (const auto octets = platform::LoadResource("CURSOR", nom))
      image.loadFromData(reinterpret_cast<const uchar*>(octets->data()),
                         static_cast<uint>(octets->size()));
    if (image.isNull()) {
      Signale({texteCurseurAbsent, {UTF8ToWide(nom)}});
      curseurs_.emplace_back(Qt::ArrowCursor);
      continue;
    }
    const QPoint p = pointes.count(nom) ? pointes[nom] : QPoint(0, 0);
    curseurs_.emplace_back(image, p.x(), p.y());
  }
}

bool RasteriseurLogiciel(std::string_view renderer) {
  for (const std::string_view nom : {"llvmpipe", "softpipe", "swrast"})
    if (renderer.find(nom) != std::string_view::npos) return true;
  return false;
}

// A software rasteriser spends half of a full board's frame filtering the stones' textures
// anisotropically, for a picture that cannot be told apart at the size a stone is drawn: there
// the stones are filtered isotropically. The avatars, the lever and the board keep their
// filtering, and a graphics card keeps it everywhere.
void TFichePrincipale::AdapteFiltrageAuRendu() {
  if (filtrageAdapte_) return;
  filtrageAdapte_ = true;
  const auto* nom = reinterpret_cast<const char*>(gl3d::GL().glGetString(GL_RENDERER));
  if (!nom || !RasteriseurLogiciel(nom)) return;
  for (const char* materiau : {"LibMaterialPionBlanc", "LibMaterialPionNoir"})
    if (gl3d::TGLLibMaterial* m = GLMaterialLibrary2->LibMaterialByName(materiau))
      m->Material().Texture().SetFilteringQuality(gl3d::tfIsotropic);
}

}  // namespace tessaro
