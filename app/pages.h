#pragma once
// The help and credits pages: HTML the executable carries (RCDATA "HELPFR", "HELPEN",
// "CREDITSFR", "CREDITSEN"), written to a local file when opened and shown in the user's
// browser. French users get the French page, everyone else the English one.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/langues.h"

namespace tessaro {

enum class TPage { Aide, Credits };

// Whether the current language is French: its text 1 is "Français".
bool LangueFrancaise(const TLangues& langues);

// Where the pages are written: $XDG_CACHE_HOME/Tessaro3D/pages (~/.cache/Tessaro3D/pages),
// or the temporary folder when there is no home.
std::filesystem::path PagesFolder();
// The local file of the page.
std::filesystem::path PageFile(TPage page, bool french);
// Its address, with "#anchor" when one is given.
std::string PageAddress(TPage page, bool french, std::string_view anchor = {});

// Opens an address in the browser; true when it could (OpenUrl by default).
using TOuvreurPage = std::function<bool(const std::string& address)>;

// Writes the page from the resources and opens it. False, with the reason in the words of
// `textes`, when it is missing, cannot be written or no program opens it.
inline constexpr int32_t textePageAbsente = 166;
inline constexpr int32_t textePageNonOuverte = 167;
bool OpenPage(TPage page, bool french, std::string_view anchor, TSourceTextes& textes,
              std::string& error, const TOuvreurPage& ouvre = {});

}  // namespace tessaro
