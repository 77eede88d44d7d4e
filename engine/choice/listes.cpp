// The candidate list of a node below the root: the played-moves zone around the search path,
// the life-and-death points of the root, the points around the last moves, the eye-shape points
// near the path, the ameliorator's points and, at depth 2, the best replies found so far.

#include "engine/board/collecteurs.h"
#include "engine/board/etat.h"
#include "engine/choice/anticipation.h"
#include "engine/choice/recherche.h"
#include "engine/territory/candidats.h"
#include "engine/territory/etat.h"
#include "engine/territory/phasefin.h"

namespace moteur {

namespace {

// Rebuilds the played-moves zone for a node of depth d; deeper nodes keep their parent's.
void zonedunoeud(TContexteRecherche& c, int32_t d) {
  const auto zone = [&](int32_t distance) {
    marquevoisinagecoupsjoues(c.plateaurecherche, c.cheminrecherche, d, distance);
  };
  if (c.secondepasse != 0) {
    if (d == 2) zone(niveaureel > 2 ? 2 : 1);
    if (d == 3 || d == 4) zone(1);
    return;
  }
  if (procedurefinpartie != 0) return;
  if (d == 2) {
    if (niveaureel > 3)
      zonecoupsjoues = carteuns;
    else
      zone(niveaureel == 1 ? 1 : 2);
  } else if (d == 3 || d == 4) {
    zone(1);
  }
}

bool videdanszone(const TContexteRecherche& c, const TPoint& p) {
  if (p.x == 0) return false;
  const int32_t i = indice(p.x, p.y);
  return c.plateaurecherche[i] == vide && zonecoupsjoues[i] != 0;
}

}  // namespace

void listeprofonde(TContexteRecherche& c, TListeNoeud& liste, TCarte& travail, int32_t d,
                   uint8_t joueur, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   const TPoint& pointko, TCarte& carteyeuxsauvee) {
  TPlateau& goban = c.plateaurecherche;
  const TPoint racine = c.cheminrecherche[1];
  zonedunoeud(c, d);

  if (d < 3 || procedurefinpartie != 0) {
    if (d == 2)
      for (int32_t k = 1; k <= c.meilleurscoupsjoueur.nombre(); ++k) {
        const TPoint p = c.meilleurscoupsjoueur[k];
        if (videdanszone(c, p) && positiondansliste(c.listevieoumort, p.x, p.y) == 0)
          ajoutesiplace(liste, p.x, p.y);
      }
    for (int32_t k = 1; k <= c.listevieoumort.nombre(); ++k)
      if (videdanszone(c, c.listevieoumort[k]))
        ajoutesiplace(liste, c.listevieoumort[k].x, c.listevieoumort[k].y);
    if (d == 2 && racine.x != 0) {
      const int32_t r = indice(racine.x, racine.y);
      if (goban[r] == c.ordi && infochaines[r].libertes < 4 && c.longemur == 0)
        coupsdefensechainefaible(goban, c.secondepasse, liste, pointko, racine.x, racine.y);
    }
  } else {
    for (int32_t k = 1; k <= c.listechaineprofondeur2.nombre(); ++k) {
      const TPoint p = c.listechaineprofondeur2[k];
      if (p.x != 0 && goban[indice(p.x, p.y)] == vide) ajoutesiplace(liste, p.x, p.y);
    }
  }

  const TCarte& tue = joueur == c.ordi ? c.cartes.testtueordi : c.cartes.testtuejoueur;
  testtue(0, tue, travail, goban, c.plateauracine, liste, joueur, x1, y1, x2, y2, pointko);

  if (d < 4) {
    ajoutecoupsvoisinsduchemin(goban, c.cheminrecherche, pointko, liste, c.ordi, c.joueur, joueur,
                               d);
    ajoutelibertessurvie(c.cartes.survieordi, c.cartes.surviejoueur, goban, d, liste, pointko,
                         c.cheminrecherche);
  } else if (d == 4 && c.drapeaudefense > 0 && racine.x != 0) {
    // The reply left the root move's chain capturable: its liberties and those of its weak
    // neighbours are where the defence is read at depth 4.
    const int32_t r = indice(racine.x, racine.y);
    if (goban[r] == c.ordi && pionsmorts[r] == 0) {
      c.cartedefense4 = cartezero;
      chainemarquelibertesetvoisinsfaibles(goban, c.cartedefense4, racine.x, racine.y, 0);
    }
  }

  if (c.secondepasse != 0)
    for (int32_t k = 1; k <= c.candidatsprofonds.nombre(); ++k) {
      const TPoint p = c.candidatsprofonds[k];
      if (p.x != 0 && goban[indice(p.x, p.y)] == vide && !liste.pleine())
        ajoutecoup(p.x, p.y, liste);
    }

  if (d == 2) {
    carteyeuxsauvee = carteyeux;
    for (int32_t k = 1; k <= c.meilleuresreponses.nombre(); ++k) {
      const TPoint p = c.meilleuresreponses[k];
      if (p.x != 0 && goban[indice(p.x, p.y)] == vide && !liste.pleine())
        ajoutecoup(p.x, p.y, liste);
    }
    c.coupsmeurtriersjoueur.marques = cartezero;
    c.coupsmeurtriersjoueur.liste.vide();
    c.coupsmeurtriersjoueur.ajoutes = 0;
    restreintcandidatsdebut(c.meilleuresreponses, goban, liste, c.cartes.somme,
                            c.cartes.sommejoueur, c.zonegrandspointsordi, c.zonegrandspointsjoueur,
                            c.grandspointsjoueur, c.grandspointsordi, racine.x, racine.y);
    classecoupsparessai(c.cartes.sommejoueur, joueur, autrecouleur(joueur), liste, goban, 2);
    if (niveaureel == 1 && liste.nombre() > 4) liste[0].x = 4;
  } else if (d == 3 || d == 4) {
    classecoupsparessai(cartenulleentiers, joueur, autrecouleur(joueur), liste, goban, d);
  }
}

}  // namespace moteur
