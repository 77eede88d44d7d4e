#pragma once
// TFichePrincipale: the game's main window. A tool bar with the game's actions over the 3D
// view of the board and the two avatars; the language menu; the settings file; the avatars'
// job queue; the computer player's worker; the board view and the window's own messages; the
// Save and Load actions. The rules (TPartie) report to it through TGameHost.
//
// Start-up builds the window's components in code, in the order of its layout (the grid
// after the board, so that its antialiased lines blend with the wood), loads the
// pictures, models, languages and settings, and then (once the window shows) opens the
// new-game dialog; cancelling that first dialog closes the program.
//
// Its code lives in four files: ficheprincipale.cpp (start-up, components, actions, mouse and
// keyboard, languages, closing), ficheprincipale_plateau.cpp (the board in the scene and the
// messages), ficheprincipale_parties.cpp (new game, save, load) and
// ficheprincipale_ressources.cpp (pictures and models from the resources).

#include <QEvent>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/config.h"
#include "app/framechat.h"
#include "app/langues.h"
#include "app/listeanimation.h"
#include "app/messages.h"
#include "app/pages.h"
#include "app/reglages.h"
#include "app/regles.h"
#include "app/son.h"
#include "app/threadpilo.h"
#include "render3d/assets/glactor.h"
#include "render3d/assets/glbumpshader.h"
#include "render3d/assets/glcadencer.h"
#include "render3d/assets/glcelshader.h"
#include "render3d/assets/glmesh.h"
#include "render3d/assets/gloutlineshader.h"
#include "render3d/periphery/gllightningfx.h"
#include "render3d/scene/globjects.h"
#include "render3d/scene/glshadowplane.h"
#include "render3d/scene/glviewer.h"
#include "widgets/uniactions.h"
#include "widgets/unicomctrls.h"
#include "widgets/unidialogs.h"
#include "widgets/uniextctrls.h"
#include "widgets/uniforms.h"
#include "widgets/unimenus.h"

namespace tessaro {

// Interface texts of the start-up errors: a resource of the program missing or damaged (its
// name, and the reader's reason), and the computer player's thread that cannot start.
inline constexpr int32_t texteImageAbsente = 158;
inline constexpr int32_t texteImageIllisible = 159;
inline constexpr int32_t texteModeleAbsent = 160;
inline constexpr int32_t texteAnimationsAbsentes = 161;
inline constexpr int32_t texteModeleIllisible = 162;
inline constexpr int32_t texteGlypheAbsent = 163;
inline constexpr int32_t texteCurseurAbsent = 164;
inline constexpr int32_t texteDrapeauAbsent = 165;
inline constexpr int32_t texteFilNeDemarrePas = 168;

// One of the window's own messages, posted as an event (thread-safe, kept in order).
class TMessageFenetre : public QEvent {
 public:
  static QEvent::Type Type();
  TMessageFenetre(int32_t message, int32_t wparam, int32_t lparam,
                  std::shared_ptr<const TReponseMoteur> reponse = {})
      : QEvent(Type()),
        Message(message),
        WParam(wparam),
        LParam(lparam),
        Reponse(std::move(reponse)) {}
  const int32_t Message;
  const int32_t WParam;
  const int32_t LParam;
  // The worker's answer (1225, 1226 from the worker): failure, scores, territory map.
  const std::shared_ptr<const TReponseMoteur> Reponse;
};

// The star points of a board from 9x9 up: lines 3 (4 above 11x11), the middle and their mirror.
bool IsStarPoint(int32_t size, int32_t x, int32_t y);

// Whether the OpenGL renderer named `renderer` (GL_RENDERER) draws on the processor.
bool RasteriseurLogiciel(std::string_view renderer);

class TFichePrincipale : public TUniForm, private THoteAnimation {
 public:
  struct TOptions {
    // The settings file; empty: Tessaro3D.ini beside the executable (SettingsFilePath).
    std::filesystem::path FichierIni;
    // The seed of the stones' rolls; none: from the clock.
    std::optional<uint32_t> Graine;
    // Opens the new-game dialog once the window shows (the program's start).
    bool DialogueAuDemarrage = true;
    // The sound output; nullptr: the system's.
    std::unique_ptr<platform::TSoundOutput> Sortie;
    // The local addresses the network frame knows itself by; empty: the system's.
    TFrameChat::TListeAdresses AdressesLocales;
    // Opens the help and credits pages in the browser; empty: the system's (OpenUrl).
    TOuvreurPage OuvreurPages;
  };

  explicit TFichePrincipale(TOptions options);
  TFichePrincipale() : TFichePrincipale(TOptions{}) {}
  ~TFichePrincipale() override;

  // ---- components, under their layout names ----
  TUniToolBar* UniToolBar1;
  TUniToolButton* UniToolButton2;   // separator after New, Load, Save
  TUniToolButton* UniToolButton9;   // separator after Pass, Undo
  TUniToolButton* UniToolButton15;  // the language button
  TUniToolButton* UniToolButton11;  // separator before Quit
  TUniToolButton* UniToolButton13;  // separator after Quit
  gl3d::TGLSceneViewer* GLSceneViewer1;
  TUniPanel* UniPanel1;             // the network frame's place, hidden
  TFrameChat* FrameChat = nullptr;  // the network frame of a network game, else nullptr

  gl3d::TGLScene* GLScene1;
  gl3d::TGLLightSource* GLLightSource1;
  gl3d::TGLDummyCube* GLDummyCubePions;
  gl3d::TGLActor* GLActor1;
  gl3d::TGLCube* GLCube2;
  gl3d::TGLCamera* GLCamera2;
  gl3d::TGLActor* GLActor2;
  gl3d::TGLFreeForm* GLFreeFormPionNoir;
  gl3d::TGLFreeForm* GLFreeFormPionBlanc;
  gl3d::TGLFreeForm* GLFreeFormNoirGrise;
  gl3d::TGLFreeForm* GLFreeFormBlancGrise;
  gl3d::TGLDummyCube* GLDummyCubeLignes;
  gl3d::TGLDirectOpenGL* GLDirectOpenGL1;
  gl3d::TGLShadowPlane* GLShadowPlane1;
  gl3d::TGLDummyCube* GLDummyCubeCarre;
  gl3d::TGLFreeForm* GLFreeFormLevier;
  gl3d::TGLCamera* GLCamera1;

  QTimer* Timer1;
  gl3d::TGLCadencer* GLCadencer1;
  TUniActionList* UniActionList1;
  TUniAction* aNouvellePartie;
  TUniAction* aOuvrir;
  TUniAction* aSauver;
  TUniAction* aPass;
  TUniAction* aAnnuler;
  TUniAction* aRedimensionner;
  TUniAction* aAide;
  TUniAction* aAPropos;
  TUniAction* aQuit;
  TUniAction* aAnimer;
  TUniAction* aTest;
  TUniAction* aLangue;
  gl3d::TGLMaterialLibrary* GLMaterialLibrary1;
  gl3d::TGLMaterialLibrary* GLMaterialLibrary2;
  gl3d::TGLCelShader* GLCelShader1;
  gl3d::TGLOutlineShader* GLOutlineShader1;
  gl3d::TGLBumpShader* GLBumpShader1;
  gl3d::TGLLightningFXManager* GLLightningFXManager1;  // on the cadencer, drawn by no object
  TUniOpenDialog* UniOpenDialog1;
  TUniSaveDialog* UniSaveDialog1;
  TUniPopupMenu* UniPopupMenu1;
  TImageList ImageList1{24, 24};  // the actions' glyphs, then the languages' tool-bar glyphs
  TImageList ImageList2{26, 16};  // the languages' menu glyphs

  // ---- the game ----
  TPartie& Partie() { return *partie_; }
  TListeAnimation& ListeAnimation() { return *listeAnimation_; }
  const TLangues& Langues() const { return langues_; }
  int32_t LangueCourante() const { return langues_.Courante(); }
  // The settings the new-game dialog, the settings file and the save-file reader start from.
  TConfig2 ConfigEditee;
  int32_t TaillePlateau() const { return taillePlateau_; }
  uint8_t CouleurAdversaire() const { return couleurAdversaire_; }
  uint8_t CouleurHumainPlateau() const { return couleurHumain_; }
  bool Occupe() const;
  int32_t EtatCurseur() const { return etatCurseur_; }
  const std::u16string& TexteResultat() const { return texteResultat_; }
  double VitesseMarche() const { return vitesseMarche_; }
  // The errors of the start-up (missing resources, settings file), shown once the window shows;
  // worded in the current language.
  std::vector<std::string> ErreursDemarrage() const;

  // ---- actions and handlers ----
  void NouvellePartie();
  void aOuvrirExecute();
  void aSauverExecute();
  // The files of Load and Save, once chosen in their dialogs.
  bool ChargePartie(const std::filesystem::path& file);
  bool SauvePartie(const std::filesystem::path& chosen);
  void aPassExecute();
  void aAnnulerExecute();
  void aRedimensionnerExecute();
  void aAideExecute();
  void aAProposExecute();
  void aLangueExecute();
  void UniActionList1Update();
  void SelectLanguage(int32_t index);
  void UpdateHints();

  // ---- the board view (scene coordinates) ----
  void SetupBoard(const TConfig2& settings, bool placeSetupStones);
  void PlaceStone(int32_t sceneX, int32_t sceneY, uint8_t colour);
  // Every stone of the board within the size the view is set up for.
  void PlaceStones(const moteur::TPlateau& plateau);
  void RemoveStone(int32_t sceneX, int32_t sceneY) override;
  // The stone at the point, dead: colour is the dead stone's own (grey black for white).
  void MarkDeadStone(int32_t sceneX, int32_t sceneY, uint8_t colour);
  void AddTerritoryMarker(int32_t sceneX, int32_t sceneY, uint8_t colour);
  void ViderPlateau();
  void HumanMove(int32_t sceneX, int32_t sceneY);
  // The opponent's move; the rules' result code. A refusal shows text 44 against the
  // computer; in a network game the network frame notes it.
  int32_t OpponentMove(int32_t x, int32_t y);
  void ShowFinalCount(const TReponseMoteur& reponse);
  void FitBoardToWindow();
  int32_t BoardToScene(int32_t v) const { return v - taillePlateau_ / 2 - 1; }
  int32_t SceneToBoard(double v) const;
  // The proxies of the stones shown, in child order.
  std::vector<gl3d::TGLProxyObject*> Pierres() const;

  // ---- mouse, keyboard, cursor ----
  // A click of the board at the window pixel (x, y): the human's move there when it is one.
  void ClicPlateau(int x, int y);
  // The board point (1-based) under the window pixel, or nothing off the board.
  std::optional<std::pair<int32_t, int32_t>> PointSousPixel(int x, int y);
  void ChoisirCurseur(uint8_t state);
  void FormKeyDown(int key);

  // The worker of the current request, nullptr when none.
  TThreadPilo* ThreadPilo() const { return threadPilo_.get(); }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class THote;
  class THoteReseauFenetre;

  // start-up
  void CreeComposants();
  void CreeActions();
  void CreeBarreOutils();
  void CreeScene();
  void FormCreate();
  void LoadGlyphsAndTextures();
  void LoadModels();
  void LoadCursors();
  void LoadLanguages();
  // Once the first frame is being drawn: the stones' filtering on a software rasteriser.
  void AdapteFiltrageAuRendu();
  void OuvreReglages();
  void EcritReglages();
  // A start-up error already worded, or an interface text worded when the errors are shown.
  void Signale(std::string erreur);
  void Signale(TTexteDiffere erreur);

  // messages
  void TraiteMessage(const TMessageFenetre& m);
  void MessageCoupAdversaire(const TMessageFenetre& m);
  void MessagePose(gl3d::TGLActor* avatar, const TMessageFenetre& m, uint8_t colour);
  void Poste(int32_t message, int32_t wparam, int32_t lparam,
             std::shared_ptr<const TReponseMoteur> reponse = {});
  void AttendTravailleur();
  // The avatar's jobs of one move: turn, walk, turn toward the other avatar, the removals, the put.
  void QueueMove(gl3d::TGLActor* avatar, gl3d::TGLActor* other, int32_t sceneX, int32_t sceneY,
                 uint8_t colour, const TListePrises& captured, bool pass);
  void PasseOrdinateur();
  void PlaceAvatarsAfterLoad();
  // The network frame of a new network game, in its panel.
  void CreeFrameChat(const TConfig2& config);
  void LibereFrameChat();

  // input
  void MouseDown(QMouseEvent* event);
  void MouseMove(QMouseEvent* event);
  void MouseUp(QMouseEvent* event);
  void MouseWheel(QWheelEvent* event);
  void Zoome(float delta);
  void Timer1Timer();
  void ShowModalMessage(const std::u16string& text);
  // The help page in the current language; false, with a message, when it cannot be shown.
  bool MontreAide();
  bool AucunCoupLegal() const;

  // THoteAnimation
  void PostMessage(int32_t message, int32_t wparam, int32_t lparam) override {
    Poste(message, wparam, lparam);
  }
  bool EstAvatarHumain(const gl3d::TGLActor* avatar) const override { return avatar == GLActor1; }
  uint8_t CouleurHumain() const override { return couleurHumain_; }
  void StartWorker(uint8_t mode) override;
  void RequestRunSound(const gl3d::TGLActor* avatar, bool add) override;
  void UpdateActions() override { UniActionList1Update(); }
  void SetCursorForColourToMove() override;
  void ShowQueueError(const std::u16string& text) override { ShowModalMessage(text); }

  TOptions options_;
  std::unique_ptr<gl3d::TComponent> racine3D_;  // owns the scene's components
  std::unique_ptr<THote> hote_;
  std::unique_ptr<THoteReseau> hoteReseau_;
  std::unique_ptr<TPartie> partie_;
  std::unique_ptr<TListeAnimation> listeAnimation_;
  std::unique_ptr<platform::TSoundOutput> sortieSon_;
  std::unique_ptr<TControleurSon> controleurSon_;
  std::unique_ptr<TFichierIni> fichierIni_;
  std::unique_ptr<TThreadPilo> threadPilo_;
  TLangues langues_;
  std::vector<QCursor> curseurs_;  // 1 to 4: white stone, black stone, rotate, zoom
  std::mt19937 alea_;
  // The lightning bolt's draws, apart from the stones': a bolt is computed at every cadencer
  // step, so sharing alea_ would make the stones' rolls depend on the frame rate.
  std::mt19937 aleaEclair_;

  int lastX_ = 0, lastY_ = 0;
  int32_t taillePlateau_ = 9;
  double vitesseMarche_ = 5.0;
  std::u16string texteResultat_;
  bool premierDemarrage_ = true;  // until the first new-game dialog closes
  bool dejaMontre_ = false;
  bool sceneRendue_ = false;
  bool filtrageAdapte_ = false;
  bool rotation_ = false;
  bool zoom_ = false;
  bool ajustement_ = false;
  uint8_t couleurAdversaire_ = 0;
  uint8_t couleurHumain_ = 1;
  int32_t etatCurseur_ = 5;
  bool fermeture_ = false;
  std::vector<std::variant<std::string, TTexteDiffere>> erreursDemarrage_;
};

}  // namespace tessaro
