// The main window: its components, the start-up, the actions and their states, the mouse,
// the wheel and the keys, the cursor, the languages and the closing.
#include "app/ficheprincipale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/ficheapropos.h"
#include "app/outils.h"
#include "app/pages.h"
#include "engine/moteur.h"
#include "platform/resources.h"

namespace tessaro {

using namespace gl3d;

namespace {

// The focal lengths the zoom keeps to: a focal length of 0 or less has no view at all.
constexpr float kFocaleMin = 1.0f;
// Together with kFocaleMin, this is the range to which Zoome clamps the camera's focal length,
// whatever the wheel or a drag adds.
constexpr float kFocaleMax = 20000.0f;

// Creates a named action that belongs to the list and shows the image at the given index of the
// list's images.
TUniAction* NouvelleAction(TUniActionList* liste, const char* name, int image) {
  auto* action = CreateNamed<TUniAction>(liste, name);
  action->SetActionList(liste);
  action->SetImageIndex(image);
  return action;
}

}  // namespace

// Registered once, on the first call, with the same type returned afterwards; `event` compares
// posted events against it.
QEvent::Type TMessageFenetre::Type() {
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// What the rules ask of the window, in board coordinates.
class TFichePrincipale::THote : public TGameHost {
 public:
  explicit THote(TFichePrincipale& f) : f_(f) {}
  // The rules give board coordinates, which BoardToScene converts to the scene's for each call.
  void PlaceStone(int32_t x, int32_t y, uint8_t colour) override {
    f_.PlaceStone(f_.BoardToScene(x), f_.BoardToScene(y), colour);
  }
  void RemoveStone(int32_t x, int32_t y) override {
    f_.RemoveStone(f_.BoardToScene(x), f_.BoardToScene(y));
  }
  // The state is a cursor number that ChoisirCurseur maps: 0 and 1 are colours to move, 2 is
  // forbidden, 3 rotation, 4 zoom and 5 waiting.
  void SetCursorState(int32_t state) override { f_.ChoisirCurseur(static_cast<uint8_t>(state)); }
  void ShowMessage(const std::u16string& text) override { f_.ShowModalMessage(text); }
  std::u16string Text(int32_t n) override { return f_.langues_.Texte(n); }
  // The animation calls are dropped until FormCreate has made the list.
  void AddTurn(int32_t x, int32_t y, TAvatar avatar) override {
    if (f_.listeAnimation_) f_.listeAnimation_->AddTurn(x, y, 0, Acteur(avatar));
  }
  void AddWalk(int32_t sx, int32_t sy, int32_t x, int32_t y, TAvatar avatar) override {
    if (f_.listeAnimation_) f_.listeAnimation_->AddWalk(sx, sy, x, y, Acteur(avatar));
  }
  void AddThink(uint8_t mode, TAvatar avatar) override {
    if (f_.listeAnimation_) f_.listeAnimation_->AddThink(mode, Acteur(avatar), 0);
  }
  void AddStartThread(uint8_t mode, TAvatar avatar) override {
    if (f_.listeAnimation_) f_.listeAnimation_->AddStartThread(mode, Acteur(avatar), 0);
  }
  // A local move of a network game, to the peer.
  void SendLine(const std::string& line) override {
    if (f_.FrameChat) f_.FrameChat->SendLine(line);
  }

 private:
  // The human's avatar is GLActor1, the one the keys steer and its camera follows; any other
  // avatar is GLActor2.
  gl3d::TGLActor* Acteur(TAvatar a) const {
    return a == TAvatar::Humain ? f_.GLActor1 : f_.GLActor2;
  }
  TFichePrincipale& f_;
};

// What the network frame asks of the window.
class TFichePrincipale::THoteReseauFenetre : public THoteReseau {
 public:
  explicit THoteReseauFenetre(TFichePrincipale& f) : f_(f) {}
  std::u16string Text(int32_t n) override { return f_.langues_.Texte(n); }
  void ShowMessage(const std::u16string& text) override { f_.ShowModalMessage(text); }
  const TPartie& Partie() const override { return *f_.partie_; }
  bool CommencePartieRecue(const TConfig2& settings) override {
    // Settings the rules refuse leave the game and the view as they were. The set-up draws
    // its stones with the new game's settings (one colour), so these come first.
    if (!TPartie::PartieJouable(settings)) return false;
    f_.partie_->ConfigJeu = settings;
    f_.SetupBoard(settings, true);
    // The result tells the frame whether the game started.
    return f_.partie_->StartGame(settings);
  }
  // Only the settings change; the board and the game in progress stay as they are.
  void GardeConfigurationRecue(const TConfig2& settings) override {
    f_.partie_->ConfigJeu = settings;
  }
  // A move received from the peer is played as the opponent's, and OpponentMove's result goes back
  // to the frame.
  int32_t JoueCoupPair(int32_t x, int32_t y) override { return f_.OpponentMove(x, y); }

 private:
  TFichePrincipale& f_;
};

// ---- creation --------------------------------------------------------------------------------

TFichePrincipale::TFichePrincipale(TOptions options)
    : TUniForm(nullptr), options_(std::move(options)) {
  setObjectName(QStringLiteral("FichePrincipale"));
  // The base is a dialog: the main window is a plain top-level window with the usual buttons.
  setWindowFlags(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The order matters: the game needs its host, and the host only holds a reference to the window.
  hote_ = std::make_unique<THote>(*this);
  hoteReseau_ = std::make_unique<THoteReseauFenetre>(*this);
  partie_ = std::make_unique<TPartie>(*hote_);
  // The components exist before FormCreate loads anything into them.
  CreeComposants();
  FormCreate();
  // The application's help (the Help buttons of its message boxes) is the help page.
  UniApplication().OnHelp = [fenetre = QPointer<TFichePrincipale>(this)](int, const WideString&) {
    return fenetre && fenetre->MontreAide();
  };
}

void TFichePrincipale::CreeComposants() {
  // racine3D_ owns the scene, cadencer, effects, shaders and material libraries, so they all go
  // together in the destructor.
  racine3D_ = std::make_unique<TComponent>(nullptr);
  CreeActions();
  CreeBarreOutils();

  GLSceneViewer1 = new TGLSceneViewer(this);
  GLSceneViewer1->setObjectName(QStringLiteral("GLSceneViewer1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The tool bar is on top and the view takes all the rest (stretch 1).
  layout->addWidget(UniToolBar1);
  layout->addWidget(GLSceneViewer1, 1);

  // A 300-pixel panel outside any layout, placed by resizeEvent and hidden at first.
  UniPanel1 = CreateNamed<TUniPanel>(this, "UniPanel1");
  UniPanel1->setFixedWidth(300);
  // The view draws in a native window of its own: the panel above it needs one too.
  UniPanel1->setAttribute(Qt::WA_NativeWindow);
  // Its own margin-free layout, for whatever is put inside the panel.
  auto* place = new QVBoxLayout(UniPanel1);
  place->setContentsMargins(0, 0, 0, 0);
  UniPanel1->setVisible(false);

  // The scene and GLCamera1 must exist before the buffer settings and the camera are given to the
  // view.
  CreeScene();
  TGLSceneBuffer& buffer = GLSceneViewer1->Buffer();
  buffer.SetBackgroundColor(clMoneyGreen);  // pale green, RGB (192, 220, 192)
  buffer.SetDepthPrecision(dp32bits);
  buffer.SetShadeModel(smSmooth);
  // Before each frame the filtering is adapted. After a frame, sceneRendue_ lets MouseDown pick
  // objects.
  buffer.BeforeRender = [this](TObject*) { AdapteFiltrageAuRendu(); };
  buffer.AfterRender = [this](TObject*) { sceneRendue_ = true; };
  GLSceneViewer1->SetCamera(GLCamera1);
  GLSceneViewer1->OnMouseDown = [this](QMouseEvent* e) { MouseDown(e); };
  GLSceneViewer1->OnMouseMove = [this](QMouseEvent* e) { MouseMove(e); };
  GLSceneViewer1->OnMouseUp = [this](QMouseEvent* e) { MouseUp(e); };
  GLSceneViewer1->OnMouseWheel = [this](QWheelEvent* e) { MouseWheel(e); };
  // The view's native window takes the keys while it has the focus: the window sees them first.
  GLSceneViewer1->NativeWindow()->installEventFilter(this);

  // Once a second, Timer1Timer writes the frame rate to the title and resets the count.
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  GLCadencer1 = new TGLCadencer(racine3D_.get());
  GLCadencer1->SetName("GLCadencer1");
  GLCadencer1->SetScene(GLScene1);
  // ASAP mode, but disabled; while it is enabled, Occupe reports the window busy and the actions
  // turn off.
  GLCadencer1->SetMode(cmASAP);
  GLCadencer1->SetEnabled(false);

  GLLightningFXManager1 = new TGLLightningFXManager(racine3D_.get());
  GLLightningFXManager1->SetName("GLLightningFXManager1");
  GLLightningFXManager1->SetMaxpoints(64);
  GLLightningFXManager1->GlowSize = 0.1f;
  GLLightningFXManager1->OuterColor().SetRGBA(0, 0, 1, 0);
  GLLightningFXManager1->CoreColor().SetRGBA(0.917647f, 0.917647f, 0.678431f, 1);
  GLLightningFXManager1->Disabled = false;
  GLLightningFXManager1->Core = true;
  GLLightningFXManager1->Glow = false;
  GLLightningFXManager1->Wildness = 1;
  // Values in [0, 1) drawn from aleaEclair_, so the lightning never consumes alea_'s numbers.
  GLLightningFXManager1->SetRandomGenerator(
      [this] { return std::uniform_real_distribution<double>(0, 1)(aleaEclair_); });
  GLLightningFXManager1->SetCadencer(GLCadencer1);

  UniOpenDialog1 = CreateNamed<TUniOpenDialog>(this, "UniOpenDialog1");
  UniSaveDialog1 = CreateNamed<TUniSaveDialog>(this, "UniSaveDialog1");
  UniPopupMenu1 = CreateNamed<TUniPopupMenu>(this, "UniPopupMenu1");
  // The language menu takes its flags from ImageList2, and the tool bar takes its pictures from
  // ImageList1.
  UniPopupMenu1->SetImages(&ImageList2);
}

void TFichePrincipale::CreeActions() {
  UniActionList1 = CreateNamed<TUniActionList>(this, "UniActionList1");
  UniActionList1->SetImages(&ImageList1);
  // Every update recomputes all the actions at once and marks the update handled.
  UniActionList1->OnUpdate = [this](TUniAction&, bool& handled) {
    UniActionList1Update();
    handled = true;
  };
  // The number is each action's image in ImageList1; LoadLanguages later appends the flags after
  // the glyphs.
  aNouvellePartie = NouvelleAction(UniActionList1, "aNouvellePartie", 0);
  aOuvrir = NouvelleAction(UniActionList1, "aOuvrir", 1);
  aSauver = NouvelleAction(UniActionList1, "aSauver", 2);
  aPass = NouvelleAction(UniActionList1, "aPass", 3);
  aAnnuler = NouvelleAction(UniActionList1, "aAnnuler", 4);
  aRedimensionner = NouvelleAction(UniActionList1, "aRedimensionner", 5);
  aAide = NouvelleAction(UniActionList1, "aAide", 6);
  aAPropos = NouvelleAction(UniActionList1, "aAPropos", 7);
  aQuit = NouvelleAction(UniActionList1, "aQuit", 8);
  aQuit->SetHint(u"Exit");
  aAnimer = NouvelleAction(UniActionList1, "aAnimer", 2);
  aTest = NouvelleAction(UniActionList1, "aTest", 9);
  aLangue = NouvelleAction(UniActionList1, "aLangue", -1);

  aNouvellePartie->OnExecute = [this](TUniAction&) { NouvellePartie(); };
  aOuvrir->OnExecute = [this](TUniAction&) { aOuvrirExecute(); };
  aSauver->OnExecute = [this](TUniAction&) { aSauverExecute(); };
  aPass->OnExecute = [this](TUniAction&) { aPassExecute(); };
  aAnnuler->OnExecute = [this](TUniAction&) { aAnnulerExecute(); };
  aRedimensionner->OnExecute = [this](TUniAction&) { aRedimensionnerExecute(); };
  aAide->OnExecute = [this](TUniAction&) { aAideExecute(); };
  aAPropos->OnExecute = [this](TUniAction&) { aAProposExecute(); };
  aQuit->OnExecute = [this](TUniAction&) { close(); };
  aAnimer->OnExecute = [this](TUniAction&) { FitBoardToWindow(); };
  aTest->OnExecute = [this](TUniAction&) { aLangueExecute(); };
  aLangue->OnExecute = [this](TUniAction&) { aLangueExecute(); };
}

void TFichePrincipale::CreeBarreOutils() {
  UniToolBar1 = CreateNamed<TUniToolBar>(this, "UniToolBar1");
  UniToolBar1->setFixedHeight(36);
  UniToolBar1->SetButtonSize(31, 30);
  UniToolBar1->SetImages(&ImageList1);
  // Each button is appended in call order, so the calls below give the tool bar's order.
  const auto bouton = [this](const char* name, TUniAction* action) {
    auto* b = CreateNamed<TUniToolButton>(UniToolBar1, name);
    UniToolBar1->AddButton(b);
    if (action) b->SetAction(action);
    return b;
  };
  const auto separateur = [&](const char* name) {
    TUniToolButton* b = bouton(name, nullptr);
    b->SetStyle(TToolButtonStyle::tbsSeparator);
    return b;
  };
  bouton("UniToolButton1", aNouvellePartie);
  bouton("UniToolButton3", aOuvrir);
  bouton("UniToolButton4", aSauver);
  UniToolButton2 = separateur("UniToolButton2");
  bouton("UniToolButton5", aPass);
  bouton("UniToolButton6", aAnnuler);
  UniToolButton9 = separateur("UniToolButton9");
  bouton("UniToolButton7", aRedimensionner);
  bouton("UniToolButton8", aAide);
  bouton("UniToolButton10", aAPropos);
  // The language button has no action: SelectLanguage sets its image, and its click opens the
  // language menu.
  UniToolButton15 = bouton("UniToolButton15", nullptr);
  UniToolButton15->SetImageIndex(10);
  UniToolButton15->OnClick = [this] { aLangueExecute(); };
  UniToolButton11 = separateur("UniToolButton11");
  bouton("UniToolButton12", aQuit);
  UniToolButton13 = separateur("UniToolButton13");
}

void TFichePrincipale::CreeScene() {
  GLScene1 = new TGLScene(racine3D_.get());
  GLScene1->SetName("GLScene1");
  TGLSceneRootObject& objets = GLScene1->Objects();

  // With a cut-off of 180 the light shines in every direction; the shadow plane casts its shadows
  // from it.
  GLLightSource1 = objets.AddNewChild<TGLLightSource>();
  GLLightSource1->SetPosition({15, 15, 15, 1});
  GLLightSource1->SetSpotCutOff(180);
  GLLightSource1->SetSpotDirection({1, 1, -1, 0});

  // Holds both avatars and the four stone models; its children are what cast shadows on the plane.
  GLDummyCubePions = objets.AddNewChild<TGLDummyCube>();
  GLDummyCubePions->SetCubeSize(1);
  GLActor1 = GLDummyCubePions->AddNewChild<TGLActor>();
  GLActor1->Interval = 30;
  // Each frame, the animation list advances this avatar by dt at vitesseMarche_.
  GLActor1->OnProgress = [this](TObject*, double dt, double) {
    if (listeAnimation_) listeAnimation_->Walk(GLActor1, dt, vitesseMarche_);
    // The avatar's own camera follows it.
    GLCamera2->Position().SetX(GLActor1->Position().X());
    GLCamera2->Position().SetY(GLActor1->Position().Y());
  };
  // An invisible cube 2 units above the avatar, the target of its camera.
  GLCube2 = GLActor1->AddNewChild<TGLCube>();
  GLCube2->SetVisible(false);
  GLCube2->Material().FrontProperties().Diffuse().SetColorVector(ColorBlack);
  GLCube2->SetPosition({0, 0, 2, 1});
  GLCamera2 = GLActor1->AddNewChild<TGLCamera>();
  GLCamera2->SetFocalLength(50);
  GLCamera2->SetDepthOfView(100);
  GLCamera2->SetTargetObject(GLCube2);
  GLCamera2->SetCameraStyle(csInfinitePerspective);
  GLCamera2->SetPosition({0, 0, 2, 1});
  // At first it looks along z; FormCreate then pitches it by -90.
  GLCamera2->SetDirection({0, 0, 1, 0});
  GLCamera2->SetUp({1, 0, 0, 0});
  GLActor2 = GLDummyCubePions->AddNewChild<TGLActor>();
  GLActor2->SetAnimationMode(aamLoop);
  GLActor2->Interval = 30;
  GLActor2->OnProgress = [this](TObject*, double dt, double) {
    if (listeAnimation_) listeAnimation_->Walk(GLActor2, dt, vitesseMarche_);
  };
  GLFreeFormPionNoir = GLDummyCubePions->AddNewChild<TGLFreeForm>();
  GLFreeFormPionBlanc = GLDummyCubePions->AddNewChild<TGLFreeForm>();
  // The greyed stones are drawn as wireframe.
  GLFreeFormNoirGrise = GLDummyCubePions->AddNewChild<TGLFreeForm>();
  GLFreeFormNoirGrise->Material().FrontProperties().SetPolygonMode(pmLines);
  GLFreeFormBlancGrise = GLDummyCubePions->AddNewChild<TGLFreeForm>();
  GLFreeFormBlancGrise->Material().FrontProperties().SetPolygonMode(pmLines);

  GLDirectOpenGL1 = objets.AddNewChild<TGLDirectOpenGL>();
  GLDirectOpenGL1->SetUseBuildList(false);
  GLDirectOpenGL1->SetBlend(false);

  // The board is a 10 by 10 plane, which PointSousPixel also intersects to find the clicked point.
  GLShadowPlane1 = objets.AddNewChild<TGLShadowPlane>();
  GLShadowPlane1->Material().FrontProperties().Diffuse().SetColorVector({1, 1, 0.8824f, 1});
  GLShadowPlane1->SetWidth(10);
  GLShadowPlane1->SetHeight(10);
  GLShadowPlane1->SetShadowingObject(GLDummyCubePions);
  GLShadowPlane1->SetShadowedLight(GLLightSource1);
  GLShadowPlane1->ShadowColor().SetColorVector({0.65f, 0.49f, 0.24f, 1});
  // The shadows are clipped to the plane's area with the scissor test.
  GLShadowPlane1->SetShadowOptions(spoScissor);
  // The grid comes after the board: its antialiased lines blend with the wood they lie on.
  // Drawn before it, their edges blended with the background and kept the board off them.
  GLDummyCubeLignes = objets.AddNewChild<TGLDummyCube>();

  GLDummyCubeCarre = objets.AddNewChild<TGLDummyCube>();
  GLFreeFormLevier = objets.AddNewChild<TGLFreeForm>();

  // The main camera looks at the board from (0, -15, 15); aRedimensionnerExecute restores that
  // position for odd board sizes.
  GLCamera1 = objets.AddNewChild<TGLCamera>();
  GLCamera1->SetFocalLength(200);
  GLCamera1->SetDepthOfView(100);
  GLCamera1->SetTargetObject(GLShadowPlane1);
  GLCamera1->SetPosition({0, -15, 15, 1});

  // The material libraries and their shaders.
  GLCelShader1 = new TGLCelShader(racine3D_.get());
  GLCelShader1->SetCelShaderOptions(csoOutlines | csoTextured | csoNoBuildShadeTexture);
  GLCelShader1->SetOutlineWidth(2);
  GLCelShader1->Loaded();
  GLOutlineShader1 = new TGLOutlineShader(racine3D_.get());
  GLOutlineShader1->LineColor().SetRGBA(0.25f, 0.25f, 0.25f, 1);
  GLOutlineShader1->SetLineWidth(2);
  GLBumpShader1 = new TGLBumpShader(racine3D_.get());
  GLBumpShader1->SetBumpMethod(bmDot3TexCombiner);
  GLBumpShader1->SetBumpSpace(bsObject);
  GLBumpShader1->SetSpecularMode(smOff);
  GLBumpShader1->SetParallaxOffset(0.04f);

  GLMaterialLibrary1 = new TGLMaterialLibrary(racine3D_.get());
  TGLLibMaterial* inutilise = GLMaterialLibrary1->Materials().AddMaterial();
  inutilise->SetName("LibMaterial");
  inutilise->Material().FrontProperties().SetShininess(64);
  inutilise->Material().FrontProperties().Specular().SetColorVector({0.2f, 0.2f, 0.2f, 1});
  inutilise->SetShader(GLBumpShader1);

  GLMaterialLibrary2 = new TGLMaterialLibrary(racine3D_.get());
  // Adds a named material to the second library. Textured materials get a dim emission and an
  // anisotropic texture modulated by the lighting.
  const auto materiau = [this](const char* name, TGLShader* shader, bool textured) {
    TGLLibMaterial* m = GLMaterialLibrary2->Materials().AddMaterial();
    m->SetName(name);
    if (shader) m->SetShader(shader);
    if (textured) {
      m->Material().FrontProperties().Emission().SetColorVector({0.2f, 0.2f, 0.2f, 1});
      TGLTexture& t = m->Material().Texture();
      t.SetTextureMode(tmModulate);
      t.SetFilteringQuality(tfAnisotropic);
      t.SetEnabled(true);
    }
    return m;
  };
  materiau("LibMaterialActor1", GLOutlineShader1, true);
  materiau("LibMaterialActor2", GLCelShader1, true);
  materiau("LibMaterialPionBlanc", nullptr, true)
      ->Material()
      .FrontProperties()
      .Diffuse()
      .SetColorVector(ColorWhite);
  materiau("LibMaterialPionNoir", nullptr, true)
      ->Material()
      .FrontProperties()
      .Diffuse()
      .SetColorVector(ColorWhite);
  materiau("LibMaterialTerriNoir", nullptr, false);
  materiau("LibMaterialLevier", GLOutlineShader1, true);
}

// ---- start-up --------------------------------------------------------------------------------

void TFichePrincipale::Signale(std::string erreur) {
  // Start-up errors are kept until showEvent can show them all in one box.
  erreursDemarrage_.emplace_back(std::move(erreur));
}

// A deferred text is kept as its number and arguments, and is worded only when shown, in the
// language chosen by then.
void TFichePrincipale::Signale(TTexteDiffere erreur) {
  erreursDemarrage_.emplace_back(std::move(erreur));
}

std::vector<std::string> TFichePrincipale::ErreursDemarrage() const {
  // Deferred texts are worded in the current language; plain strings pass through as they are.
  std::vector<std::string> erreurs;
  for (const auto& e : erreursDemarrage_)
    erreurs.push_back(std::holds_alternative<std::string>(e)
                          ? std::get<std::string>(e)
                          : WideToUTF8(langues_.Texte(std::get<TTexteDiffere>(e))));
  return erreurs;
}

void TFichePrincipale::FormCreate() {
  // No computer move is under way at start-up.
  partie_->OrdiReflechit = 0;
  TTexteDiffere erreur;
  // A book that fails to load is reported, and the start-up goes on.
  if (!LoadJosekiBook(19, &erreur)) Signale(erreur);
  if (!LoadFusekiBook(19, &erreur)) Signale(erreur);
  // The engines read their tables from the executable: the Atari Go opening and crosscut
  // tables and the Go engine's 9 x 9 position base.
  moteur::fixelecteurbaseatarigo(
      [](const std::string& nom) { return platform::LoadResource("RCDATA", nom); });
  ajustement_ = false;
  // The glyphs must be in ImageList1 before LoadLanguages appends the flags.
  LoadGlyphsAndTextures();
  LoadLanguages();
  // The buttons take their pictures when the list is given: give it again, now that it is full.
  UniToolBar1->SetImages(&ImageList1);
  // Places the network panel now that the tool bar has its height.
  resizeEvent(nullptr);
  // There is no picking before the first frame and no drag under way.
  sceneRendue_ = rotation_ = zoom_ = false;
  premierDemarrage_ = true;
  // Reads the settings and the language, which UpdateHints then uses to word the hints.
  OuvreReglages();
  UpdateHints();
  // Made after the actors exist, with the window serving as its animation host.
  listeAnimation_ =
      std::make_unique<TListeAnimation>(*GLCadencer1, static_cast<THoteAnimation&>(*this));
  listeAnimation_->AddActor(GLActor1, false);
  listeAnimation_->AddActor(GLActor2, false);
  SetDefaultFontFace(*this, QString::fromLatin1(kPoliceFenetres));
  LoadCursors();
  vitesseMarche_ = 5.0;
  // A seed given in the options makes the rolls repeatable; otherwise the clock seeds them.
  alea_.seed(options_.Graine ? *options_.Graine
                             : static_cast<uint32_t>(
                                   std::chrono::steady_clock::now().time_since_epoch().count()));
  // Seeded from a copy, so that the stones' rolls stay those of the seed alone.
  aleaEclair_.seed(std::mt19937(alea_)());
  LoadModels();
  GLCamera2->PitchBy(-90);
  GLShadowPlane1->ShadowColor().SetColorVector({0.65f, 0.49f, 0.24f, 1});
  // A sound output given in the options is used instead of the platform's.
  sortieSon_ = options_.Sortie ? std::move(options_.Sortie) : platform::CreateSoundOutput();
  controleurSon_ = std::make_unique<TControleurSon>(*sortieSon_);
  controleurSon_->AddSound("COURSWAV", "Son_Run", true, true, 1);
  // Sets the actions' first states before the timer starts.
  UniActionList1Update();
  Timer1->start();
}

void TFichePrincipale::showEvent(QShowEvent* event) {
  TUniForm::showEvent(event);
  // Only the first show runs the set-up below.
  if (dejaMontre_) return;
  dejaMontre_ = true;
  // The view's context exists from now on, so that picking works before the first paint.
  GLSceneViewer1->Loaded();
  // The dialog opens once the window is on the screen, from the event loop.
  QTimer::singleShot(0, this, [this] {
    if (!erreursDemarrage_.empty()) {
      std::string texte;
      // The errors are joined one per line, so "a" and "b" give "a\nb".
      for (const std::string& e : ErreursDemarrage()) texte += (texte.empty() ? "" : "\n") + e;
      ShowModalMessage(UTF8ToWide(texte));
    }
    if (options_.DialogueAuDemarrage)
      NouvellePartie();
    else
      premierDemarrage_ = false;
  });
}

void TFichePrincipale::OuvreReglages() {
  // A file given in the options overrides the usual settings path.
  const std::filesystem::path chemin =
      options_.FichierIni.empty() ? SettingsFilePath() : options_.FichierIni;
  std::string erreur;
  // A file that cannot be read leaves the game in the default language: its refusal is
  // worded in that language too.
  langues_.Selectionne(langueDefaut);
  fichierIni_ = OpenSettingsFile(chemin, *hote_, erreur);
  int32_t langue = langueDefaut;
  // The language count bounds the index read from the file, and is at least 1 even when no
  // language loaded.
  if (fichierIni_)
    ReadIni(*fichierIni_, ConfigEditee, langue, std::max(1, langues_.Count()));
  else
    Signale(erreur);
  // Selecting the language also writes the settings, which does nothing when no file was opened.
  SelectLanguage(langue);
}

void TFichePrincipale::EcritReglages() {
  std::string erreur;
  // A settings file refused or not created at start-up was reported then, with its reason:
  // the game runs on the defaults and leaves that file alone, without a box after each dialog.
  if (!fichierIni_) return;
  if (WriteIni(*fichierIni_, ConfigEditee, langues_.Courante(), *hote_, erreur)) return;
  const std::u16string message = u"IniFile Error\n" + UTF8ToWide(erreur);
  // Until the window shows, a message box would stop the start-up in the middle.
  if (dejaMontre_)
    ShowModalMessage(message);
  else
    Signale(WideToUTF8(message));
}

// ---- closing ---------------------------------------------------------------------------------

void TFichePrincipale::AttendTravailleur() {
  // Blocks until the worker ends, then frees it; with no worker it only resets a null pointer.
  if (threadPilo_) threadPilo_->Attend();
  threadPilo_.reset();
}

void TFichePrincipale::closeEvent(QCloseEvent* event) {
  // A computer move under way is abandoned: the engine and the worker must be done with the
  // game, the books and the record before any of them goes.
  if (threadPilo_) {
    // The engine's abandon flag is set atomically so that the search stops. It is cleared once the
    // worker has ended, ready for the next search.
    std::atomic_ref<uint8_t>(moteur::abandonrecherche).store(1);
    AttendTravailleur();
    std::atomic_ref<uint8_t>(moteur::abandonrecherche).store(0);
  }
  // From now on, `event` swallows the posted engine messages.
  fermeture_ = true;
  GLCadencer1->SetEnabled(false);
  Timer1->stop();
  TUniForm::closeEvent(event);
}

TFichePrincipale::~TFichePrincipale() {
  // The network frame calls into the game: it goes before the game does.
  LibereFrameChat();
  if (threadPilo_) {
    std::atomic_ref<uint8_t>(moteur::abandonrecherche).store(1);
    AttendTravailleur();
    std::atomic_ref<uint8_t>(moteur::abandonrecherche).store(0);
  }
  GLCadencer1->SetEnabled(false);
  // The books go once no worker can read them.
  FreeJosekiBook();
  FreeFusekiBook();
  // The animation list uses the cadencer and the actors, and the sound controller uses sortieSon_,
  // so each goes before what it uses.
  listeAnimation_.reset();
  controleurSon_.reset();
  sortieSon_.reset();
  // The view goes before the scene it shows.
  delete GLSceneViewer1;
  GLSceneViewer1 = nullptr;
  // Frees the scene, cadencer, effects, shaders and libraries that it owns.
  racine3D_.reset();
  partie_.reset();
  fichierIni_.reset();
}

// ---- actions ---------------------------------------------------------------------------------

bool TFichePrincipale::Occupe() const {
  // Busy while an animation runs, while ajustement_ is set, or while the computer thinks.
  return GLCadencer1->Enabled() || ajustement_ || partie_->OrdiReflechit.load() != 0;
}

bool TFichePrincipale::AucunCoupLegal() const {
  const TPartie& p = *partie_;
  // True only on the human's turn when no point is legal; Atari Go needs this to allow a pass.
  return p.TraitPartie == couleurHumain_ && !p.ACoupLegal(couleurHumain_);
}

void TFichePrincipale::UniActionList1Update() {
  const TPartie& p = *partie_;
  const bool libre = !Occupe();
  // A disabled action is also hidden, so the tool bar shows only what can be done.
  const auto etat = [](TUniAction* a, bool actif) {
    a->SetEnabled(actif);
    a->SetVisible(actif);
  };
  etat(aNouvellePartie, libre);
  etat(aOuvrir, libre);
  // Saving stays off while TraitPartie is personne.
  etat(aSauver, libre && p.TraitPartie != personne);
  etat(aAnnuler, libre && p.CanUndo());
  // Go offers the pass whenever the window is free (it does nothing but on the player's
  // turn); Atari Go only to a player who has no point left to play.
  const bool go = p.ConfigJeu.Game == jeuGo;
  etat(aPass, libre && (go || AucunCoupLegal()));
  etat(aRedimensionner, libre);
  etat(aAide, libre);
  etat(aAPropos, libre);
  // Each separator shows only while a button of the group before it is visible.
  UniToolButton2->setVisible(aNouvellePartie->Visible() || aOuvrir->Visible() ||
                             aSauver->Visible());
  UniToolButton9->setVisible(aPass->Visible() || aAnnuler->Visible());
  UniToolButton15->setVisible(libre);
  UniToolButton11->setVisible(aRedimensionner->Visible() || aAide->Visible() ||
                              aAPropos->Visible() || UniToolButton15->isVisible());
  // Quit and the language choice stay available while the window is busy.
  aQuit->SetEnabled(true);
  aLangue->SetEnabled(true);
}

void TFichePrincipale::aPassExecute() {
  // A pass is a move at board point 0, given in scene coordinates like a click.
  if (partie_->TraitPartie == couleurHumain_) HumanMove(BoardToScene(0), BoardToScene(0));
}

void TFichePrincipale::aAnnulerExecute() {
  if (partie_->CanUndo()) partie_->UndoLastTwoMoves();
}

void TFichePrincipale::aRedimensionnerExecute() {
  // For size 9 the points lie at -4 to 4 around the origin. For size 8 they lie at -4 to 3,
  // centred on -0.5, hence the half-unit shift.
  if (taillePlateau_ % 2 != 0)
    GLCamera1->SetPosition({0, -15, 15, 1});
  else
    GLCamera1->SetPosition({-0.5f, -15.5f, 15, 1});
  FitBoardToWindow();
}

void TFichePrincipale::aAideExecute() { MontreAide(); }

bool TFichePrincipale::MontreAide() {
  std::string erreur;
  // On success no box appears; the error is shown only when the page could not be opened. The
  // result also answers the Help button of message boxes.
  if (OpenPage(TPage::Aide, LangueFrancaise(langues_), {}, *hote_, erreur, options_.OuvreurPages))
    return true;
  ShowModalMessage(UTF8ToWide(erreur));
  return false;
}

void TFichePrincipale::aAProposExecute() {
  // A modal box on the stack, freed when it closes.
  TFicheAPropos2 apropos(langues_, this, options_.OuvreurPages);
  apropos.ShowModal();
}

void TFichePrincipale::aLangueExecute() {
  // The menu opens at the separator after the language button.
  const QPoint coin = UniToolButton11->mapToGlobal(QPoint(0, 0));
  UniPopupMenu1->Popup(coin.x(), coin.y());
}

// ---- languages -------------------------------------------------------------------------------

void TFichePrincipale::LoadLanguages() {
  // Rebuilds the menu; item i is language i and shows image i of ImageList2.
  UniPopupMenu1->Items().Clear();
  std::string erreur;
  if (!langues_.Charge(erreur)) Signale(erreur);
  for (int i = 0; i < langues_.Count(); ++i) {
    const TLangue& langue = langues_.Langue(i);
    auto* item = new TUniMenuItem(UniPopupMenu1);
    item->SetCaption(langue.Nom);
    // The tag carries the language's index to the click handler.
    item->Tag = i;
    item->SetImageIndex(i);
    item->OnClick = [this](TUniMenuItem& sender) { SelectLanguage(sender.Tag); };
    const QPixmap menu = LoadBitmapResource(langue.GlypheMenu.c_str());
    const QPixmap barre = LoadBitmapResource(langue.GlypheBarre.c_str());
    // A missing flag is reported by its menu glyph's name, but it is still added, so the image
    // indices stay in step with the languages.
    if (menu.isNull() || barre.isNull())
      Signale({texteDrapeauAbsent, {UTF8ToWide(langue.GlypheMenu)}});
    ImageList2.Add(menu);
    ImageList1.Add(barre);
    UniPopupMenu1->Items().Add(item);
  }
}

void TFichePrincipale::SelectLanguage(int32_t index) {
  // An index that the language list refuses changes nothing, not even the settings file.
  if (!langues_.Selectionne(index)) return;
  UpdateHints();
  // The flags are the last Count() images of ImageList1. With 11 images and 3 languages, language
  // 1 uses image 11 - 3 + 1 = 9.
  UniToolButton15->SetImageIndex(ImageList1.Count() + index - langues_.Count());
  if (FrameChat) FrameChat->MettreAJourLangue();
  EcritReglages();
}

void TFichePrincipale::UpdateHints() {
  TUniAction* const actions[] = {aNouvellePartie, aOuvrir, aSauver,  aPass, aAnnuler,
                                 aRedimensionner, aAide,   aAPropos, aQuit, aLangue};
  // Texts 3 to 12 are the ten actions' hints, in the array's order; text 12, the language hint, is
  // shared with its button.
  for (int i = 0; i < 10; ++i) actions[i]->SetHint(langues_.Texte(3 + i));
  UniToolButton15->SetHint(langues_.Texte(12));
}

// ---- window events ---------------------------------------------------------------------------

bool TFichePrincipale::event(QEvent* event) {
  // Engine messages arrive as this custom event type; once closing has started they are swallowed
  // without being handled.
  if (event->type() == TMessageFenetre::Type()) {
    if (!fermeture_) TraiteMessage(static_cast<const TMessageFenetre&>(*event));
    return true;
  }
  return TUniForm::event(event);
}

void TFichePrincipale::resizeEvent(QResizeEvent* event) {
  // A null event, as FormCreate sends, skips the base handler and only places the panel.
  if (event) TUniForm::resizeEvent(event);
  // The network frame's panel stays at the right edge, just under the tool bar.
  UniPanel1->move(width() - UniPanel1->width(), UniToolBar1->height());
}

void TFichePrincipale::Timer1Timer() {
  char titre[64];
  // The count is reset each second, so the figure shown is the rate over the last second.
  std::snprintf(titre, sizeof titre, "Tessaro3D %.2f FPS ", GLSceneViewer1->FramesPerSecond());
  SetCaption(UTF8ToWide(titre));
  GLSceneViewer1->ResetFrameCounter();
}

void TFichePrincipale::ShowModalMessage(const std::u16string& text) { ShowWideMessage(text); }

// ---- cursor ----------------------------------------------------------------------------------

void TFichePrincipale::ChoisirCurseur(uint8_t state) {
  QCursor curseur;
  const auto perso = [this](size_t n) {
    // Cursor n of the loaded set, or the arrow when that cursor was not loaded.
    return n < curseurs_.size() ? curseurs_[n] : QCursor(Qt::ArrowCursor);
  };
  switch (state) {
    // For states 0 and 1, the custom cursor shows only when the human plays white (state 0) or
    // black (state 1); otherwise the wait cursor shows.
    case 0: curseur = couleurHumain_ == moteur::blanc ? perso(1) : QCursor(Qt::WaitCursor); break;
    case 1: curseur = couleurHumain_ == moteur::noir ? perso(2) : QCursor(Qt::WaitCursor); break;
    case 2: curseur = QCursor(Qt::ForbiddenCursor); break;
    case 3: curseur = perso(3); break;
    case 4: curseur = perso(4); break;
    case 5: curseur = QCursor(Qt::WaitCursor); break;
    // Any other state leaves both the cursor and etatCurseur_ as they were.
    default: return;
  }
  etatCurseur_ = state;
  // Set on the view's native window, which shows its own cursor over the scene.
  GLSceneViewer1->NativeWindow()->setCursor(curseur);
}

void TFichePrincipale::SetCursorForColourToMove() { ChoisirCurseur(partie_->TraitPartie); }

// ---- mouse and keys --------------------------------------------------------------------------

void TFichePrincipale::MouseDown(QMouseEvent* event) {
  const int x = int(event->position().x()), y = int(event->position().y());
  lastX_ = x, lastY_ = y;
  // A right press starts zooming. A left press on the lever starts rotating, once the scene has
  // been drawn and can be picked.
  if (event->buttons() & Qt::RightButton) {
    zoom_ = true;
    ChoisirCurseur(4);
  } else if (sceneRendue_) {
    if (GLSceneViewer1->Buffer().PickObjectAt(x, y) == GLFreeFormLevier) {
      rotation_ = true;
      ChoisirCurseur(3);
    }
  }
}

void TFichePrincipale::MouseMove(QMouseEvent* event) {
  const int x = int(event->position().x()), y = int(event->position().y());
  // Only vertical motion counts: dragging up by 10 pixels orbits or zooms by 10.
  if (rotation_)
    GLSceneViewer1->Camera()->OrbitTarget(float(lastY_ - y), 0);
  else if (zoom_)
    Zoome(float(lastY_ - y));
  lastX_ = x, lastY_ = y;
}

void TFichePrincipale::MouseUp(QMouseEvent* event) {
  // Releasing after a drag only ends the drag; a plain click plays on the board.
  if (rotation_ || zoom_) {
    rotation_ = zoom_ = false;
    SetCursorForColourToMove();
    return;
  }
  ClicPlateau(int(event->position().x()), int(event->position().y()));
}

// A wheel notch of 120 gives 24 units of focal length.
void TFichePrincipale::MouseWheel(QWheelEvent* event) { Zoome(float(event->angleDelta().y() / 5)); }

void TFichePrincipale::Zoome(float delta) {
  TGLCamera* camera = GLSceneViewer1->Camera();
  if (!camera) return;
  // For example, a focal length of 10 and a delta of -24 give 1, not -14.
  camera->SetFocalLength(std::clamp(camera->FocalLength() + delta, kFocaleMin, kFocaleMax));
}

std::optional<std::pair<int32_t, int32_t>> TFichePrincipale::PointSousPixel(int x, int y) {
  TGLSceneBuffer& buffer = GLSceneViewer1->Buffer();
  TGLCamera* camera = GLSceneViewer1->Camera();
  if (!camera) return std::nullopt;
  // Screen y runs down while the view's runs up, hence height - y.
  THomogVector rayon =
      buffer.ScreenToCameraRay({float(x), float(GLSceneViewer1->height() - y), 0, 1});
  HomogNormalizeInPlace(rayon);
  THomogVector impact;
  if (!GLShadowPlane1->IntersectRay(camera->GetWorldPosition(), rayon, &impact))
    return std::nullopt;
  // The impact is rounded to the nearest scene point, then shifted to board points 1 to size: on
  // 9x9, scene -4 gives 1 and 4 gives 9. Points off the board give nothing.
  const int32_t sx = int32_t(std::lround(impact.x)), sy = int32_t(std::lround(impact.y));
  const int32_t bx = sx + taillePlateau_ / 2 + 1, by = sy + taillePlateau_ / 2 + 1;
  if (bx < 1 || bx > taillePlateau_ || by < 1 || by > taillePlateau_) return std::nullopt;
  return std::pair{bx, by};
}

void TFichePrincipale::ClicPlateau(int x, int y) {
  const auto point = PointSousPixel(x, y);
  // Clicks off the board or out of turn are ignored.
  if (!point || partie_->TraitPartie != couleurHumain_) return;
  HumanMove(BoardToScene(point->first), BoardToScene(point->second));
}

void TFichePrincipale::FormKeyDown(int key) {
  switch (key) {
    case Qt::Key_Return:
    // The keys steer the human's avatar: Enter queues a turn, up and down move it, and left and
    // right roll it by 45 degrees.
    case Qt::Key_Enter: listeAnimation_->AddTurn(0, 0, 0, GLActor1); break;
    case Qt::Key_Up: GLActor1->MoveAlongUp(-1); break;
    case Qt::Key_Down: GLActor1->MoveAlongUp(1); break;
    case Qt::Key_Left: GLActor1->RollBy(-45); break;
    case Qt::Key_Right: GLActor1->RollBy(45); break;
    default: break;
  }
}

void TFichePrincipale::keyPressEvent(QKeyEvent* event) {
  FormKeyDown(event->key());
  // The form is a dialog underneath, which Escape would close: the main window stays.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  TUniForm::keyPressEvent(event);
}

bool TFichePrincipale::eventFilter(QObject* watched, QEvent* event) {
  // Keys that reach the view's native window are handled here as well, then left to the base
  // filter.
  if (watched == GLSceneViewer1->NativeWindow() && event->type() == QEvent::KeyPress)
    FormKeyDown(static_cast<QKeyEvent*>(event)->key());
  return TUniForm::eventFilter(watched, event);
}

// ---- the computer player and the sound -------------------------------------------------------

void TFichePrincipale::StartWorker(uint8_t mode) {
  // Set here, before the worker exists: the actions are off from this very moment.
  partie_->OrdiReflechit = 1;
  // A previous worker is waited for and freed before the new one replaces it.
  AttendTravailleur();
  // The worker's answer is posted to the window as an event, so the reply is handled on the
  // window's thread. The values are copied before r is moved into the message.
  auto poste = [this](TReponseMoteur r) {
    const int32_t message = r.message, x = r.x, y = r.y;
    QCoreApplication::postEvent(
        this, new TMessageFenetre(message, x, y, std::make_shared<TReponseMoteur>(std::move(r))));
  };
  threadPilo_ = std::make_unique<TThreadPilo>(RequeteDePartie(*partie_, mode), poste);
  std::string erreur;
  // If the thread cannot start, a failed reply of the same kind is posted, so the failure reaches
  // the window by the same path as an answer.
  if (!threadPilo_->Lance(erreur)) {
    threadPilo_.reset();
    auto echec = std::make_shared<TReponseMoteur>();
    echec->message = mode == modeDecompte ? MsgDecompteFini : MsgCoupAdversaire;
    echec->echec = true;
    echec->erreur =
        WideToUTF8(FormatTexte(langues_.Texte(texteFilNeDemarrePas), {UTF8ToWide(erreur)}));
    Poste(echec->message, 0, 0, echec);
  }
}

void TFichePrincipale::RequestRunSound(const TGLActor* avatar, bool add) {
  // Sounds are requested only once the controller exists.
  if (controleurSon_) controleurSon_->RequestSound("Son_Run", avatar, add);
}

void TFichePrincipale::Poste(int32_t message, int32_t wparam, int32_t lparam,
                             std::shared_ptr<const TReponseMoteur> reponse) {
  // postEvent takes ownership of the event; the reply is shared, so it can outlive this call.
  QCoreApplication::postEvent(this,
                              new TMessageFenetre(message, wparam, lparam, std::move(reponse)));
}

}  // namespace tessaro
