#pragma once
// The engine's umbrella header: tools, benchmarks and the application include only this.

// Engine foundation: records, state, the chain table and play, walks, hashing, set-up.
#include "engine/board/chaines.h"
#include "engine/board/coupdessai.h"
#include "engine/board/enveloppe.h"
#include "engine/board/etat.h"
#include "engine/board/hachage.h"
#include "engine/board/initialisation.h"
#include "engine/board/niveau.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/symetries.h"
#include "engine/board/trace.h"
#include "engine/board/types.h"
// Board primitives.
#include "engine/board/autoatari.h"
#include "engine/board/collecteurs.h"
#include "engine/board/expansions.h"
#include "engine/board/jeu.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/oeil.h"
#include "engine/board/ouverture.h"
#include "engine/board/regions.h"
#include "engine/board/voisins.h"
// Links between stones and chains.
#include "engine/board/chaineliee.h"
#include "engine/board/connexions.h"
#include "engine/board/libertesliees.h"
#include "engine/board/liens.h"
#include "engine/board/liensbord.h"
// Influence, walls, territory and moyo.
#include "engine/board/etatterritoire.h"
#include "engine/board/extension.h"
#include "engine/board/influence.h"
#include "engine/board/moyo.h"
#include "engine/board/murs.h"
#include "engine/board/mursliens.h"
#include "engine/board/territoire.h"

// Tactical reading.
#include "engine/reading/comptage.h"
#include "engine/reading/coupentete.h"
#include "engine/reading/course.h"
#include "engine/reading/decisionvie.h"
#include "engine/reading/escaliers.h"
#include "engine/reading/etat.h"
#include "engine/reading/fuitestatique.h"
#include "engine/reading/lecturecapture.h"
#include "engine/reading/lecturelocale.h"
#include "engine/reading/lecturevie.h"
#include "engine/reading/lecturevie2.h"
#include "engine/reading/lecturezone.h"
#include "engine/reading/liensessai.h"
#include "engine/reading/passescapture.h"
#include "engine/reading/prenables.h"
#include "engine/reading/seki.h"
#include "engine/reading/separation.h"
#include "engine/reading/sequences.h"
#include "engine/reading/statutchaine.h"
#include "engine/reading/tactique.h"
#include "engine/reading/yeux.h"

// Connection and cutting analysis.
#include "engine/connection/etat.h"
#include "engine/connection/distances.h"
#include "engine/connection/generateurs.h"
#include "engine/connection/testslocaux.h"
#include "engine/connection/lectureconnexion.h"
#include "engine/connection/groupes.h"

// Group strength.
#include "engine/strength/comptage.h"

// Territory, ko and pass criteria, and the candidate lists of the move search.
#include "engine/territory/etat.h"
#include "engine/territory/contexte.h"
#include "engine/territory/ko.h"
#include "engine/territory/passe.h"
#include "engine/territory/candidats.h"

// The Go move choice: entries, driver, search and final count.
#include "engine/choice/etat.h"
#include "engine/choice/entree.h"
#include "engine/choice/pilote.h"
#include "engine/choice/recherche.h"
#include "engine/choice/comptage.h"
#include "engine/choice/livres.h"

// Atari Go.
#include "engine/atarigo/bases.h"
#include "engine/atarigo/decision.h"
#include "engine/atarigo/etat.h"
#include "engine/atarigo/hasard.h"
#include "engine/atarigo/parties.h"
#include "engine/atarigo/solveur.h"
