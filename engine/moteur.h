#pragma once
// The engine's umbrella header: tools, benchmarks and the application include only this.

#include "engine/board/types.h"
#include "engine/board/etat.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/chaines.h"
#include "engine/board/trace.h"
#include "engine/board/enveloppe.h"
#include "engine/board/niveau.h"
#include "engine/board/initialisation.h"
#include "engine/board/symetries.h"
#include "engine/board/hachage.h"
#include "engine/board/voisins.h"
#include "engine/board/autoatari.h"
#include "engine/board/jeu.h"
#include "engine/board/collecteurs.h"
