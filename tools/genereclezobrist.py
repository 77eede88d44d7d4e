#!/usr/bin/env python3
"""Writes engine/board/clezobrist.cpp, the frozen Zobrist key tables of the engine.

The first five keys of each table are fixed; the other 356 come from a splitmix64 generator
with a fixed seed, skipping 0 and any value already used in any table, so that all keys are
distinct. Every hash-keyed data base is built with these tables: regenerate only on purpose.

    python3 tools/genereclezobrist.py > engine/board/clezobrist.cpp
"""

FIXES = {
    "clezobristblanc": [-1034560838, 2070473981, -126689627, -117596359, 173488001],
    "clezobristnoir": [-965776485, 2061181605, 861437727, -928367860, -283583641],
    "clezobristvide": [870406126, -1941881353, 1549797330, -229595293, 295708857],
}
TRAIT = -1441351763
GRAINE = 0x7E55A603D1A2B3C5
MASQUE = (1 << 64) - 1


def splitmix64(etat):
    while True:
        etat = (etat + 0x9E3779B97F4A7C15) & MASQUE
        z = etat
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASQUE
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASQUE
        yield z ^ (z >> 31)


def signe32(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v >= 1 << 31 else v


def main():
    pris = {TRAIT}
    for cles in FIXES.values():
        pris.update(cles)
    generateur = splitmix64(GRAINE)
    tables = {}
    for nom, fixes in FIXES.items():
        cles = list(fixes)
        while len(cles) < 361:
            v = signe32(next(generateur) >> 32)
            if v == 0 or v in pris:
                continue
            pris.add(v)
            cles.append(v)
        tables[nom] = cles

    print("// The engine's Zobrist keys, frozen. Written by tools/genereclezobrist.py; every")
    print("// hash-keyed data base depends on these exact values.")
    print()
    print('#include "engine/board/hachage.h"')
    print()
    print("namespace moteur {")
    for nom, cles in tables.items():
        print()
        print(f"const std::array<int32_t, 361> {nom} = {{")
        for debut in range(0, 361, 6):
            ligne = ", ".join(str(c) for c in cles[debut:debut + 6])
            print(f"    {ligne},")
        print("};")
    print()
    print(f"const int32_t clezobristtrait = {TRAIT};")
    print()
    print("}  // namespace moteur")


if __name__ == "__main__":
    main()
