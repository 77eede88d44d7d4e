/*
 * Maps each page and language to a resource name and a file name, and picks a per-user cache
 * folder from the environment. OpenPage writes the page's resource into that folder, then passes
 * its file URL to the browser opener. Each failing step turns into a message in the caller's
 * interface texts rather than an exception for the caller.
 */
#include "app/pages.h"

#include <cstdlib>
#include <exception>
#include <optional>

#include <QUrl>

#include "app/lecturefichier.h"
#include "app/outils.h"
#include "platform/resources.h"
#include "widgets/unifiles.h"
#include "widgets/unisysutils.h"

namespace tessaro {

namespace {

const char* ResourceName(TPage page, bool french) {
  if (page == TPage::Aide) return french ? "HELPFR" : "HELPEN";
  return french ? "CREDITSFR" : "CREDITSEN";
}

const char* FileName(TPage page, bool french) {
  if (page == TPage::Aide) return french ? "help_fr.html" : "help_en.html";
  return french ? "credits_fr.html" : "credits_en.html";
}

}  // namespace

bool LangueFrancaise(const TLangues& langues) { return langues.Texte(1) == u"Fran\u00E7ais"; }

std::filesystem::path PagesFolder() {
  // Only absolute values are taken; an unset, empty or relative variable falls through to the next
  // choice.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && *cache == '/')
    return std::filesystem::path(cache) / "Tessaro3D" / "pages";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home == '/')
    return std::filesystem::path(home) / ".cache" / "Tessaro3D" / "pages";
  return std::filesystem::temp_directory_path() / "Tessaro3D" / "pages";
}

std::filesystem::path PageFile(TPage page, bool french) {
  return PagesFolder() / FileName(page, french);
}

std::string PageAddress(TPage page, bool french, std::string_view anchor) {
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(PageFile(page, french).string()));
  if (!anchor.empty())
    url.setFragment(QString::fromUtf8(anchor.data(), static_cast<qsizetype>(anchor.size())));
  return url.toString().toStdString();
}

bool OpenPage(TPage page, bool french, std::string_view anchor, TSourceTextes& textes,
              std::string& error, const TOuvreurPage& ouvre) {
  const std::optional<std::string> html =
      platform::LoadResource("RCDATA", ResourceName(page, french));
  if (!html) {
    // Text 166, with the resource name that was not found.
    error = MessageTexte(textes, textePageAbsente, {UTF8ToWide(ResourceName(page, french))});
    return false;
  }
  // Written each time: a newer version of the program brings its own pages.
  try {
    // Does nothing when the folder already exists.
    std::filesystem::create_directories(PagesFolder());
    WriteFileAtomically(PageFile(page, french), *html);
  } catch (const EFileError& e) {
    error = MessageErreurFichier(textes, e);
    return false;
  } catch (const std::filesystem::filesystem_error& e) {
    // The folder could not be made: the file in it cannot be written, for the system's reason.
    error = MessageTexte(
        textes, texteEcritureImpossible,
        {NomFichierAffiche(PageFile(page, french)), SysErrorMessageW(e.code().value())});
    return false;
  } catch (const std::exception& e) {
    error = e.what();  // none the file routines raise: the library's own words
    return false;
  }
  const std::string address = PageAddress(page, french, anchor);
  // An injected opener takes the place of OpenUrl when one is given.
  if (!(ouvre ? ouvre(address) : OpenUrl(address))) {
    // Text 167, with the address the opener refused.
    error = MessageTexte(textes, textePageNonOuverte, {UTF8ToWide(address)});
    return false;
  }
  return true;
}

}  // namespace tessaro
