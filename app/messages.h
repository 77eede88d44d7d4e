#pragma once
// The main window's own messages, which the avatar job queue, the computer player's worker
// and the game flow post to it (never send), and the worker's two modes.

#include <cstdint>

namespace tessaro {

// The main window's own messages (posted, never sent).
inline constexpr int32_t MsgHumainTourne = 1224;
inline constexpr int32_t MsgCoupAdversaire = 1225;
inline constexpr int32_t MsgDecompteFini = 1226;
inline constexpr int32_t MsgOrdiTourne = 1227;
inline constexpr int32_t MsgPierreRetiree = 1228;
inline constexpr int32_t MsgAfficheTexte = 1229;
inline constexpr int32_t MsgHumainPoseNoir = 1230;
inline constexpr int32_t MsgHumainPoseBlanc = 1231;
inline constexpr int32_t MsgOrdiPoseNoir = 1232;
inline constexpr int32_t MsgOrdiPoseBlanc = 1233;
inline constexpr int32_t MsgFermer = 1234;
inline constexpr int32_t MsgAjusterVue = 1235;
inline constexpr int32_t MsgCurseur = 1236;

// Thread modes.
inline constexpr uint8_t modeCoup = 1;
inline constexpr uint8_t modeDecompte = 3;

}  // namespace tessaro
